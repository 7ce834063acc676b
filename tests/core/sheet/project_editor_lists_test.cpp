#include "core/base/color.h"
#include "core/base/file_lookup.h"
#include "core/base/numtext.h"
#include "core/sheet/project_editor.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace beb;
using beb::sheettest::FakeHost;

namespace {

using C = ProjCtl;

EditText Typed(const std::string& t) { return EditText{t, int(t.size()), 0, 0}; }
// Button n (1..8) of a row of numbered buttons.
C Nr(C erste, int n) { return C(int(erste) + n - 1); }


struct Plan {
    FakeHost host; // today 10.12.2026
    TSchriftfeld s{host};
    ProjectEditor ed{host};
    const ProjectEditor::Stand& v() const { return ed.stand(); }
    void Open() { ed.Oeffnen(s, nullptr); }

    // The status chosen: the warning, if any.
    std::optional<std::string> Entwurf(int item) {
        ed.ClearMessages();
        ed.Choose(C::EntwurfRadioG, item, "");
        if (ed.Messages().empty()) return std::nullopt;
        return ed.Messages().front().text;
    }
    // A grid cell entered: false with the refusal.
    bool Zelle(int row, int col, const std::string& text, std::string& fehler) {
        ed.ClearMessages();
        ed.Cell(C::SchAendGitter, row, col, -1, text);
        if (ed.Messages().empty()) return true;
        fehler = ed.Messages().front().text;
        return false;
    }
    // The kind of an entry chosen in the list of its cell.
    void Art(int row, int art) { ed.Cell(C::SchAendGitter, row, 5, art, ProjectEditor::SchArtListe()[std::size_t(art)]); }
};

TEST(ProjDlgRevision, LayoutSwitchOnClickAndOnOpening) {
    const struct {
        bool entwurf, bild;
        int item;
        int darst;
        bool schwarz, rotSichtbar;
    } faelle[] = {
        // A draft sent back from the 2005 layout is red again where its
        // red switch is on, as its file gives it.
        {true, false, 0, 0, false, true},  {true, false, 1, 0, false, true},  {false, false, 1, 1, true, false},
        {false, false, 0, 0, false, true}, {true, true, 0, 0, false, false},  {true, true, 1, 0, false, false},
        {false, false, 2, 2, false, true}, // "ohne" leaves the red switch as the layout before left it
    };
    for (const auto& f : faelle) {
        Plan p;
        p.s.schDarst = 0;
        p.s.EntwurfBest = f.entwurf;
        p.s.EPSchriftfeld = f.bild;
        p.s.SchriffeldRot = true;
        p.s.SchFarbeSetzen();
        p.Open();
        p.ed.Choose(C::RGsfFormat, f.item, "");
        const std::string fall = std::to_string(f.entwurf) + std::to_string(f.bild) + std::to_string(f.item);
        EXPECT_EQ(p.s.schDarst, f.darst) << fall;
        EXPECT_EQ(p.v().sfFormat, f.darst) << fall;
        EXPECT_EQ(p.s.SchFarbe, f.schwarz ? clBlack : clRed) << fall;
        EXPECT_EQ(p.v().schriftrotSichtbar, f.rotSichtbar) << fall;
        EXPECT_EQ(p.v().bildSchalterSichtbar, f.bild) << fall;
    }

    // Opening shows the layout the title block holds and writes nothing: an
    // old draft with the 2005 layout keeps it until the layout is chosen; an
    // as-built plan keeps 2005 with eight row buttons.
    Plan alt;
    alt.s.schDarst = 1;
    alt.s.EntwurfBest = true;
    alt.s.SchriffeldRot = true;
    alt.s.SchFarbeSetzen();
    alt.Open();
    EXPECT_EQ(alt.s.schDarst, 1);
    EXPECT_EQ(alt.s.SchFarbe, clBlack);
    EXPECT_EQ(alt.v().sfFormat, 1);
    EXPECT_FALSE(alt.v().schriftrotSichtbar);
    alt.ed.Choose(C::RGsfFormat, 1, "");
    EXPECT_EQ(alt.s.schDarst, 0);
    EXPECT_EQ(alt.s.SchFarbe, clRed);
    EXPECT_TRUE(alt.v().projektEditsAn);
    Plan bestand;
    bestand.s.schDarst = 1;
    bestand.s.EntwurfBest = false;
    bestand.s.Aend.assign(8, TAendZeile{});
    for (auto& z : bestand.s.Aend) z.AendZeile1 = "z";
    bestand.s.AendAnzahl = 8;
    bestand.Open();
    EXPECT_EQ(bestand.s.schDarst, 1);
    EXPECT_FALSE(bestand.v().projektEditsAn);
    EXPECT_FALSE(bestand.v().barcodeSichtbar);
    EXPECT_FALSE(bestand.v().schriftrotSichtbar);
    EXPECT_TRUE(bestand.v().aendKnopf[6]);
    bestand.s.EntwurfBest = true;
    bestand.ed.Choose(C::RGsfFormat, 0, ""); // with the 2006 layout only four rows are offered
    EXPECT_FALSE(bestand.v().aendKnopf[3]);
    EXPECT_TRUE(bestand.v().aendKnopf[2]);
}

TEST(ProjDlgRevision, AsBuiltNeedsTheFullBarcodeAndThe2006Layout) {
    const struct {
        const char* barcode;
        int darst;
        bool erlaubt;
    } faelle[] = {{"1234567890", 0, true}, {"123456789", 0, false}, {"1234567890", 2, false},
                  {"1234567890", 1, false}};
    for (const auto& f : faelle) {
        Plan p;
        p.s.EntwurfBest = false; // as built, so layout 1 survives opening
        p.s.schDarst = f.darst;
        p.Open();
        p.ed.Choose(C::EntwurfRadioG, 0, "");
        p.s.Barcode = f.barcode;
        const auto warnung = p.Entwurf(1);
        EXPECT_EQ(!warnung, f.erlaubt) << f.barcode << " " << f.darst;
        EXPECT_EQ(p.s.EntwurfBest, !f.erlaubt);
        EXPECT_EQ(p.v().entwurf, f.erlaubt ? 1 : 0);
        if (warnung) {
            EXPECT_EQ(*warnung, "Zur Herstellung des Bestandes muß der Barcode vollständig und \n\r"
                                "das aktuelle Schriftfeld unter dem Reiter Format aktualisiert sein.");
        }
    }
}

TEST(ProjDlgRevision, IndexColumns) {
    Plan p;
    p.Open();
    EXPECT_FALSE(p.v().indexLoeSichtbar);
    EXPECT_FALSE(p.v().indexKnopf[0]);
    p.ed.Click(Nr(C::ButtonIndex1, 1));
    EXPECT_EQ(p.s.Indexx[0].IndexText, "01");
    EXPECT_EQ(p.s.Indexx[0].IndexDatum, "10.12.2026");
    EXPECT_EQ(p.s.Indexx[0].IndexVFarbe, clRed);
    EXPECT_EQ(p.s.IndexAnzahl, 1);
    p.s.Indexx[0].IndexVFarbe = clBlack;
    p.ed.Click(Nr(C::ButtonIndex1, 1)); // a filled column stays as it is
    EXPECT_EQ(p.s.Indexx[0].IndexVFarbe, clBlack);
    EXPECT_FALSE(p.v().indexRot);
    EXPECT_TRUE(p.v().indexKnopf[0]);
    EXPECT_TRUE(p.v().indexDatumSichtbar);

    p.ed.Click(Nr(C::ButtonIndex1, 2));
    EXPECT_EQ(p.s.IndexAnzahl, 2);
    EXPECT_EQ(p.s.Indexx[1].IndexText, "02");
    EXPECT_TRUE(p.v().indexRot);
    EXPECT_EQ(p.v().labelIndexSpalte, "Spalte 2");
    EXPECT_EQ(p.v().indexLoeCaption, "Ausgabeindex ab Spalte 2 löschen");
    EXPECT_TRUE(p.v().indexKnopf[1]);
    p.ed.Click(C::ButtonIndexLoe);
    EXPECT_EQ(p.s.IndexAnzahl, 2);
    EXPECT_EQ(p.s.Indexx[1].IndexText, "");
    EXPECT_FALSE(p.v().indexKnopf[1]);
    EXPECT_FALSE(p.v().indexDatumSichtbar);

    p.ed.Text(C::EditIndexText, Typed("A234567"));
    EXPECT_EQ(p.s.Indexx[1].IndexText, "A23456");
    p.ed.Check(C::CBIndexrot, false);
    EXPECT_EQ(p.s.Indexx[1].IndexVFarbe, clBlack);
    p.ed.Text(C::DateTPIndexSpalte, Typed(DateToStr(TDate{2027, 1, 2})));
    EXPECT_EQ(p.s.Indexx[1].IndexDatum, "02.01.2027");

    // Deleting from column 1 removes every later column.
    p.ed.Click(Nr(C::ButtonIndex1, 8));
    EXPECT_EQ(p.s.IndexAnzahl, 8);
    EXPECT_EQ(p.s.Indexx[7].IndexText, "08");
    p.ed.Click(Nr(C::ButtonIndex1, 1));
    p.ed.Click(C::ButtonIndexLoe);
    EXPECT_EQ(p.s.IndexAnzahl, 1);
    EXPECT_EQ(p.s.Indexx.size(), 1u);
    EXPECT_FALSE(p.v().indexLoeSichtbar);
}

TEST(ProjDlgRevision, ChangeRows) {
    Plan p;
    p.s.schDarst = 0; // the 2006 layout: four change rows
    p.Open();
    EXPECT_EQ(p.v().labelAendZeile, "1von1");
    EXPECT_FALSE(p.v().aendDetails);
    p.ed.Text(C::EditAendZeile1, Typed("erste"));
    EXPECT_TRUE(p.v().aendDetails);
    EXPECT_TRUE(p.v().aendKnopf[0]);
    p.ed.Click(Nr(C::ButtonAend1, 2));
    ASSERT_EQ(p.s.AendAnzahl, 2);
    EXPECT_EQ(p.s.AendZahl, 1);
    EXPECT_EQ(p.s.Aend[1].AendZeile1, "neue Revision eintragen");
    EXPECT_EQ(p.s.Aend[1].Bearber, "");
    EXPECT_EQ(p.s.Aend[1].AendBeDatum, "12/26");
    EXPECT_EQ(p.v().labelAendZeile, "2von2");
    p.ed.Text(C::EditAendBe, Typed("123456789"));
    EXPECT_EQ(p.s.Aend[1].Bearber, "12345678");
    p.ed.Check(C::CBAendrot, true);
    EXPECT_EQ(p.s.Aend[1].AendVFarbe, clRed);
    EXPECT_TRUE(p.v().aendRot);

    // Delete from row 2 of 4: two rows stay, row 2 blank but dated.
    p.ed.Click(Nr(C::ButtonAend1, 3));
    p.ed.Click(Nr(C::ButtonAend1, 4));
    EXPECT_EQ(p.s.AendAnzahl, 4);
    EXPECT_FALSE(p.v().aendKnopf[3]); // buttons 5..8 only with the 2005 layout
    p.ed.Click(Nr(C::ButtonAend1, 2));
    EXPECT_EQ(p.v().aendLoeCaption, "ab Zeile 2 löschen");
    p.ed.Click(C::ButtonAendLoe);
    ASSERT_EQ(p.s.AendAnzahl, 2);
    EXPECT_EQ(p.s.Aend[1].AendZeile1, "");
    EXPECT_EQ(p.s.Aend[1].Bearber, "");
    EXPECT_EQ(p.s.Aend[1].AendBeDatum, "12/26");

    // "1 löschen": only while row 1 is current and more rows exist.
    p.ed.Click(Nr(C::ButtonAend1, 2));
    p.ed.Click(Nr(C::ButtonAend1, 3));
    p.s.Aend[1].AendZeile1 = "zwei";
    p.s.Aend[2].AendZeile1 = "drei";
    EXPECT_FALSE(p.v().einzLoeSichtbar);
    p.ed.Click(Nr(C::ButtonAend1, 1));
    EXPECT_TRUE(p.v().einzLoeSichtbar);
    EXPECT_EQ(p.v().aendZeile1, "erste"); // row 1 is not pre-filled again
    p.ed.Click(C::ButtonEinzLoe);
    ASSERT_EQ(p.s.AendAnzahl, 2);
    EXPECT_EQ(p.s.Aend[0].AendZeile1, "zwei");
    EXPECT_EQ(p.s.Aend[1].AendZeile1, "drei");
    EXPECT_EQ(p.s.AendZahl, 0);
}

TEST(ProjDlgRevision, ChangeEntries) {
    Plan p;
    p.s.PG(1); // 420 x 297
    p.Open();
    EXPECT_FALSE(p.v().schSichtbar);
    EXPECT_FALSE(p.v().schUeberSichtbar);
    p.ed.Click(C::ButtonSchAnf);
    ASSERT_EQ(p.s.SchAnzahl, 2);
    const TAendSchrift& e1 = p.s.SchAD[1];
    EXPECT_EQ(e1.SchAnlass, "Änderung 1");
    EXPECT_EQ(e1.x, 235);
    EXPECT_EQ(e1.y, 147);
    EXPECT_EQ(e1.w, 60);
    EXPECT_TRUE(e1.ist);
    EXPECT_EQ(e1.VSchFarbe, clRed);
    EXPECT_EQ(e1.HSchFarbe, clWhite);
    EXPECT_EQ(e1.SchBearber, "SB");
    EXPECT_EQ(e1.SchPrDatum, "12/26");
    EXPECT_TRUE(p.v().schSichtbar);
    ASSERT_EQ(p.v().schGitter.size(), 2u);
    EXPECT_EQ(p.v().schGitter[1], (std::array<std::string, 6>{"1", "x", "235", "147", "60", ""}));
    EXPECT_EQ(p.v().labelSchAnlass, "Änderungszeile 1");

    p.ed.Click(C::ButtonSchAnf);
    EXPECT_EQ(p.s.SchZahl, 2);
    EXPECT_EQ(p.s.SchAD[2].SchAnlass, "Änderung 2");
    p.ed.Choose(C::SchAendGitter, 1, "");
    p.ed.Click(C::ButtonSchLoe);
    ASSERT_EQ(p.s.SchAnzahl, 2);
    EXPECT_EQ(p.s.SchAD[1].SchAnlass, "Änderung 2");
    EXPECT_EQ(p.s.SchZahl, 1);
    p.ed.Click(C::ButtonSchAnf);
    p.ed.Click(C::ButtonSchLoe); // the last one while current: the one before becomes current
    EXPECT_EQ(p.s.SchZahl, 1);

    // Cells: "x" only marks as drawn (another mark says it leaves the entry
    // undrawn); numbers go to x, y and width.
    std::string fehler;
    const struct {
        int col;
        const char* text;
        bool ok;
    } zellen[] = {{1, "X", false}, {2, "12", true}, {3, "", false}, {4, "99999999999", false}};
    const std::int32_t y = p.s.SchAD[1].y;
    for (const auto& z : zellen) EXPECT_EQ(p.Zelle(1, z.col, z.text, fehler), z.ok) << z.text;
    EXPECT_FALSE(p.s.SchAD[1].ist);
    EXPECT_EQ(p.s.SchAD[1].x, 12);
    EXPECT_EQ(p.s.SchAD[1].y, y) << "an emptied cell holds no number yet";
    EXPECT_EQ(p.s.SchAD[1].w, 60);
    EXPECT_FALSE(fehler.empty());

    const struct {
        int art;
        TColor vorn;
        bool durch;
    } arten[] = {{0, clRed, false}, {1, clBlack, false}, {2, clGray, false}, {3, clBlack, true}, {4, clGray, true}};
    for (const auto& a : arten) {
        p.s.SchAD[1].HSchFarbe = clBlue;
        p.Art(1, a.art);
        EXPECT_EQ(p.s.SchAD[1].VSchFarbe, a.vorn) << a.art;
        EXPECT_EQ(p.s.SchAD[1].HSchFarbe, clWhite);
        EXPECT_EQ(p.s.SchAD[1].Durch, a.durch);
        EXPECT_EQ(p.v().schGitter[1][5], a.durch ? "x" : "");
    }

    // Take-over into a fourth change row; with four rows nothing happens.
    p.ed.Text(C::EditSchAend1, Typed("Kabel verlegt"));
    p.ed.Text(C::EditSchBe, Typed("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(p.s.SchAD[1].SchBearber, "ABCDEFGHIJKLMNO");
    p.s.SchAD[1].ist = true;
    p.s.Aend.assign(3, TAendZeile{});
    p.s.AendAnzahl = 3;
    p.ed.Refresh();
    EXPECT_TRUE(p.v().schUeberSichtbar);
    p.ed.Click(C::ButtonSchUeber);
    ASSERT_EQ(p.s.AendAnzahl, 4);
    EXPECT_EQ(p.s.AendZahl, 3);
    EXPECT_EQ(p.s.Aend[3].AendZeile1, "Kabel verlegt");
    EXPECT_EQ(p.s.Aend[3].Bearber, "ABCDEFGH");
    EXPECT_EQ(p.s.Aend[3].AendBeDatum, "12/26");
    EXPECT_FALSE(p.s.SchAD[1].ist);
    EXPECT_FALSE(p.v().schUeberSichtbar);
    p.ed.Click(C::ButtonSchUeber);
    EXPECT_EQ(p.s.AendAnzahl, 4);

    // Deleting the only entry hides the grid.
    p.ed.Click(C::ButtonSchLoe);
    EXPECT_EQ(p.s.SchAnzahl, 1);
    EXPECT_EQ(p.s.SchZahl, 0);
    EXPECT_FALSE(p.v().schSichtbar);
}

// A title-block picture chosen in another folder is found again once the
// program has forgotten where it was chosen (a plan reopened later); one
// beside the plan keeps its bare name; a path the record cannot hold is
// said.
TEST(ProjDlgRevision, AChosenPictureIsFoundAgainAfterReopening) {
    const std::string lang = "/" + std::string(250, 'o') + "/bild.bmp";
    struct Case {
        std::string pfad;
        std::string gespeichert;
        bool gesagt;
    } cases[] = {
        {"/bilder/kopf.bmp", "/bilder/kopf.bmp", false},
        {"/plaene/kopf.bmp", "kopf.bmp", false},
        {lang, "bild.bmp", true},
    };
    for (const Case& c : cases) {
        Plan p;
        p.host.pictures[c.pfad] = HostServices::Size{3000, 2000};
        p.s.PfadDatei = "/plaene/netz.beb";
        p.Open();
        p.ed.Check(C::CBBilddatei, true);
        p.ed.Choose(C::ButtonBilddatei, 0, c.pfad);
        EXPECT_EQ(p.s.SchriftBild, c.gespeichert);
        EXPECT_EQ(p.ed.Messages().size(), c.gesagt ? 1u : 0u) << c.pfad;
        // Reopened: no folder of the choice, none remembered; the plan's own.
        p.s.SchriftBildOrdner.clear();
        ForgetPictureFolders();
        const PictureLookup l = p.s.BildNachschlagen(p.host, "/plaene");
        EXPECT_EQ(l.state, c.gesagt ? PictureLookup::Missing : PictureLookup::Found) << c.pfad;
    }
}

TEST(ProjDlgRevision, PictureBarcodeAndStamps) {
    Plan p;
    p.host.pictures["C:\\Bilder\\kopf.bmp"] = HostServices::Size{640, 480};
    p.s.schDarst = 0;
    p.s.SchriffeldRot = true;
    p.s.SchFarbeSetzen();
    p.Open();
    p.ed.Check(C::CBBilddatei, true);
    EXPECT_FALSE(p.s.SchriffeldRot);
    EXPECT_EQ(p.s.SchFarbe, clBlack); // the red switch went with the picture
    EXPECT_FALSE(p.v().schriftrotSichtbar);
    EXPECT_TRUE(p.v().bildSchalterSichtbar);
    EXPECT_EQ(p.v().labelBilddatei, "keine Datei ausgewählt");
    p.ed.Choose(C::ButtonBilddatei, 0, "C:\\Bilder\\kopf.bmp");
    EXPECT_TRUE(p.ed.Messages().empty());
    // From a folder neither beside the plan nor the program: the whole path
    // is kept, so that the plan finds the picture after reopening.
    EXPECT_EQ(p.s.SchriftBild, "C:\\Bilder\\kopf.bmp");
    EXPECT_EQ(p.s.SchriftBildBreite, 640);
    EXPECT_EQ(p.v().labelBilddatei, "Datei:C:\\Bilder\\kopf.bmp 640*480");
    p.ed.Choose(C::ButtonBilddatei, 0, "/weg/kaputt.bmp"); // the name stays, the size too
    EXPECT_EQ(MessageTexts(p.ed.Messages()),
              std::vector<std::string>{"Die Datei /weg/kaputt.bmp ist kein lesbares Bild."});
    p.ed.ClearMessages();
    EXPECT_EQ(p.s.SchriftBild, "/weg/kaputt.bmp");
    EXPECT_EQ(p.s.SchriftBildBreite, 640);
    p.ed.Check(C::CBGelbunter, true);
    p.ed.Check(C::CBDurchst, true);
    p.ed.Check(C::CBBilddatei, false);
    EXPECT_EQ(p.s.SchriftBild, "");
    EXPECT_EQ(p.s.SchriftBildBreite, 0);
    EXPECT_FALSE(p.s.SchGelbunterlegen);
    EXPECT_FALSE(p.s.SchDurchst);
    EXPECT_TRUE(p.v().schriftrotSichtbar);
    p.ed.Check(C::CBSchriftrot, true);
    EXPECT_EQ(p.s.SchFarbe, clRed);
    // Ticked and left without a picture: off, as the plan reopens it; the
    // red switch can be ticked again.
    p.ed.Check(C::CBBilddatei, true);
    EXPECT_FALSE(p.s.SchriffeldRot);
    p.ed.Close(CloseWay::Ok);
    EXPECT_FALSE(p.s.EPSchriftfeld);
    EXPECT_TRUE(p.v().schriftrotSichtbar);
    p.Open();

    // The bar code holds up to ten digits as a code (leading zeros count, an
    // empty one is incomplete); anything else is refused once and the code
    // stays. The field shows what its rule holds.
    const struct {
        const char* ein;
        const char* barcode;
        const char* said; // nullptr: nothing
    } codes[] = {
        {"9999999999", "9999999999", nullptr},
        {"0012345678", "0012345678", nullptr},
        {"12345678901", "0012345678", "'12345678901': höchstens 10 Ziffern; es bleibt 0012345678"},
        {"12a45", "0012345678", "'12a45': nur Ziffern; es bleibt 0012345678"},
        {"", "", nullptr},
        {"1,5", "", "'1,5': nur Ziffern; es bleibt leer"},
        {"12", "12", nullptr},
    };
    for (const auto& c : codes) {
        p.ed.ClearMessages();
        p.ed.Text(C::EditBarcode, Typed(c.ein));
        EXPECT_EQ(p.s.Barcode, c.barcode) << c.ein;
        EXPECT_EQ(MessageTexts(p.ed.Messages()), c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{})
            << c.ein;
        const ControlView f = p.ed.View()[C::EditBarcode];
        EXPECT_EQ(f.text, c.barcode) << c.ein;
        EXPECT_TRUE(FieldHolds(f.rule, f.text)) << c.ein;
    }
    p.ed.Check(C::CBMehrseite, true);
    EXPECT_EQ(p.s.MehrSeite, 1);
    p.ed.Choose(C::CBblauStempelWahl, 5, "");
    EXPECT_EQ(p.s.BlauInfo, 5);
    p.ed.Choose(C::CBblauStempelWahl, 0, "");
    EXPECT_EQ(p.s.BlauInfo, 0);
    p.ed.Check(C::CBNeuRotPlan, true);
    EXPECT_TRUE(p.v().neuRotPlan);
}

} // namespace
