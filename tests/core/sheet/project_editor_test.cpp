#include "core/plan/chain.h"
#include "core/base/numtext.h"
#include "core/sheet/project_editor.h"
#include "core/sheet/sheet_tables.h"
#include "core/tv/teilverb.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <functional>
#include <optional>
#include <string>

using namespace beb;
using beb::sheettest::FakeHost;

namespace {

using C = ProjCtl;

EditText Typed(const std::string& t) { return EditText{t, int(t.size()), 0, 0}; }


using TVChain = Chain<TTeilVerb, &TTeilVerb::FTVNachF, &TTeilVerb::FTVVorG>;

struct Plan {
    FakeHost host;
    TSchriftfeld s{host};
    std::deque<TTeilVerb> tvs;
    TTeilVerb* head = nullptr;
    ProjectEditor ed{host};

    TTeilVerb& AddTV(const std::string& nr, double B, double K, const std::string& anf, std::int32_t xAnf,
                     const std::string& end, std::int32_t xEnd) {
        TTeilVerb& t = tvs.emplace_back();
        t.TV = nr;
        t.UTVRB = B;
        t.UTVRK = K;
        t.UTVRK3 = 0;
        // Values as a calculation left them, the short circuit on.
        t.TKS1 = true;
        t.Ergebnis.Berechnet();
        t.TVAbschnitt[1].AnfBez = anf;
        t.TVAbschnitt[1].NAxKabel = xAnf;
        t.TVAbschnitt[0].AnfBez = end;
        t.TVAbschnitt[0].NAxKabel = xEnd;
        TVChain::Add(head, &t);
        return t;
    }
    PlanbezTab Open() { return ed.Oeffnen(s, head); }

    // The first message of an action, if any.
    std::optional<std::string> Gesagt() const {
        if (ed.Messages().empty()) return std::nullopt;
        return ed.Messages().front().text;
    }
    // A sheet count typed: false with the refusal.
    bool Blattzahl(const std::string& text, std::string& fehler) {
        ed.ClearMessages();
        ed.Text(C::EditBlattzahl, Typed(text));
        if (const auto m = Gesagt()) fehler = *m;
        return !Gesagt();
    }
    // A number typed: what the field holds then.
    std::int32_t Zahl(C c, std::int32_t v) {
        ed.Text(c, Typed(std::to_string(v)));
        return std::stoi(ed.View()[c].text);
    }
};

TEST(ProjDlgEditor, NewTitleBlockOpensWithCaptionAndOneUnchosenRow) {
    Plan p;
    p.s.Bahnhof1.t.clear();
    EXPECT_EQ(p.Open(), PlanbezTab::Format);
    const auto& v = p.ed.stand();
    EXPECT_EQ(v.caption, "neue(r) Bahnhof/Betriebstelle/Bahnübergang 297x420");
    EXPECT_EQ(v.gv.nrListe, std::vector<std::string>{"1"});
    EXPECT_EQ(v.gv.grenzeText, "Auswahl treffen");
    EXPECT_FALSE(v.gv.loeSichtbar);
    EXPECT_EQ(v.gv.neuCaption, "neue Gesamtverbindung 2");
    EXPECT_EQ(v.gv.buttonGVB, "Teilverbindungen für den Betriebsfall zuweisen");
    EXPECT_EQ(v.gv.labelAddB, "Ist = 0,0V");
    EXPECT_EQ(v.gv.fehlerBI, "Zuweisung der TV fehlen");
    EXPECT_EQ(v.gv.labelBetrieb, "Soll = 250 V");

    p.ed.Text(C::EditBSZeile1, Typed("Bf X"));
    EXPECT_EQ(p.ed.stand().caption, "Bf X 297x420");
    p.ed.Choose(C::PlanMax, 0, "");
    EXPECT_EQ(p.ed.stand().caption, "Bf X 297x210");
    EXPECT_EQ(p.s.PlanBreite, 210);
}

TEST(ProjDlgEditor, TabChoiceOnOpeningAndTheUnreachableTab) {
    Plan p;
    const struct {
        int anzeige;
        PlanbezTab tab;
    } faelle[] = {{1, PlanbezTab::Bearbeitung}, {2, PlanbezTab::GV},     {3, PlanbezTab::Verfasser},
                  {4, PlanbezTab::GV},          {5, PlanbezTab::Format}};
    for (const auto& f : faelle) {
        p.s.SchriftfeldAnzeige = f.anzeige;
        EXPECT_EQ(p.Open(), f.tab) << f.anzeige;
    }
    // The tab the dialog closed on comes again.
    p.ed.Choose(C::PageControlPlan, int(PlanbezTab::Bauvorhaben), "Bauvorhaben");
    p.ed.Close(CloseWay::Escape);
    p.s.SchriftfeldAnzeige = 0;
    EXPECT_EQ(p.Open(), PlanbezTab::Bauvorhaben);
    EXPECT_EQ(p.ed.View()[C::PageControlPlan].itemIndex, int(PlanbezTab::Bauvorhaben));
    p.ed.Choose(C::PageControlPlan, int(PlanbezTab::SA), "a.B.");
    const ControlView tabs = p.ed.View()[C::PageControlPlan];
    EXPECT_EQ(tabs.itemIndex, int(PlanbezTab::Format));
    EXPECT_EQ(tabs.items[std::size_t(PlanbezTab::SA)], "a.B..");
}

TEST(ProjDlgEditor, LayoutBarcodeAndPictureRules) {
    Plan p;
    p.s.schDarst = 0;
    p.s.Barcode = "123456789";
    p.Open();
    EXPECT_EQ(p.ed.stand().barcodeFehler, "Barcode unvollständig");
    EXPECT_TRUE(p.ed.stand().barcodeSilber);
    p.s.Barcode = "1234567890";
    p.ed.Refresh();
    EXPECT_EQ(p.ed.stand().barcodeFehler, "");
    EXPECT_FALSE(p.ed.stand().barcodeSilber);

    p.s.schDarst = 1;
    p.ed.Refresh();
    EXPECT_FALSE(p.ed.stand().projektEditsAn);
    EXPECT_FALSE(p.ed.stand().barcodeSichtbar);
    p.s.schDarst = 2; // "ohne" leaves the controls as they were
    p.ed.Refresh();
    EXPECT_FALSE(p.ed.stand().projektEditsAn);

    // A picture with its option off shows nothing; the view drops nothing
    // (unticking the option does).
    p.s.EPSchriftfeld = false;
    p.s.SchriftBild = "bild.bmp";
    p.s.SchriftBildBreite = 20;
    p.ed.Refresh();
    EXPECT_EQ(p.s.SchriftBild, "bild.bmp");
    EXPECT_FALSE(p.ed.View()[C::LabelBilddatei].visible);
    p.s.EPSchriftfeld = true;
    p.s.SchriftBild = "weg.bmp";
    p.ed.Refresh();
    EXPECT_EQ(p.ed.stand().labelBilddatei, "Datei weg.bmp fehlt");
}

TEST(ProjDlgEditor, BlattzahlAndDates) {
    Plan p;
    p.Open();
    std::string fehler;
    // An emptied whole-number field holds no number yet: nothing is stored.
    const std::int32_t blattzahl = p.s.Blattzahl;
    EXPECT_FALSE(p.Blattzahl("", fehler));
    EXPECT_EQ(p.s.Blattzahl, blattzahl);
    EXPECT_TRUE(p.Blattzahl("12", fehler));
    EXPECT_FALSE(p.Blattzahl("12a", fehler));
    EXPECT_EQ(p.s.Blattzahl, 12);
    EXPECT_FALSE(fehler.empty());

    p.ed.Text(C::DateTPPruef, Typed(DateToStr(TDate{2025, 3, 4})));
    EXPECT_EQ(p.s.PruefDatum, "04.03.2025");
    // A stored text that is no date shows today and stays stored.
    p.s.ZeichDatum = "3/4/25";
    p.ed.Refresh();
    EXPECT_EQ(p.ed.stand().datum[2].day, p.host.day.day);
    EXPECT_EQ(p.s.ZeichDatum, "3/4/25");
    EXPECT_FALSE(ParseDateText("31.02.2024"));
    EXPECT_FALSE(ParseDateText("29.02.2023"));
    EXPECT_TRUE(ParseDateText("29.02.2024"));
    EXPECT_FALSE(ParseDateText("1.2."));
}

TEST(ProjDlgEditor, NewAndDeletedRows) {
    Plan p;
    p.Open();
    p.ed.Click(C::ButtonGVNeu);
    p.ed.Click(C::ButtonGVNeu);
    EXPECT_EQ(p.s.GVIndex, 3);
    EXPECT_EQ(p.s.GV[2].GVText, "2");
    EXPECT_EQ(p.s.GV[3].GVText, "3");
    EXPECT_EQ(p.ed.stand().gv.nrListe, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(p.ed.stand().gv.loeCaption, "Gesamtververbindung 3 löschen");

    // An index beyond the list chooses nothing (INT_MAX overflowed).
    for (int fern : {3, INT_MAX, -1, INT_MIN}) {
        p.ed.Choose(C::CBGVNr, fern, "");
        EXPECT_EQ(p.s.GVIndex, 3) << fern;
    }
    p.ed.Choose(C::CBGVNr, 1, "");
    EXPECT_EQ(p.s.GVIndex, 2);
    p.ed.Click(C::ButtonGVLoe);
    EXPECT_EQ(p.s.GVAnzahl, 3);
    EXPECT_EQ(p.s.GV[2].GVText, "3"); // the designation moves with the row
    EXPECT_EQ(p.s.GVIndex, 1);

    p.ed.Click(C::ButtonGVLoe);
    p.ed.Choose(C::CBGrenze, 22, "");
    EXPECT_EQ(p.s.GV[1].GVBetrieb, 80);
    EXPECT_EQ(p.s.GV[1].GVKurz, 400);
    p.ed.Click(C::ButtonGVLoe); // the only row is reset
    EXPECT_EQ(p.s.GVAnzahl, 2);
    EXPECT_EQ(p.s.GV[1].GVTechnik, "Auswahl treffen");
    EXPECT_EQ(p.s.GV[1].GVBetrieb, 250);
    EXPECT_EQ(p.s.GV[1].VGVFarbe, 0x000080);
}

TEST(ProjDlgEditor, BoundaryListsAndLabelPositions) {
    Plan p;
    p.AddTV("1", 10, 100, "A1", 10, "A0", 15);
    p.AddTV("2", 20, 200, "B1", 20, "B0", 25);
    p.AddTV("3", 30, 300, "A1", 30, "C0", 35);
    p.Open();
    const auto& gv = p.ed.stand().gv;
    EXPECT_EQ(gv.anfangListe, (std::vector<std::string>{"A1", "B1", "A1"}));
    EXPECT_EQ(gv.endeListe, (std::vector<std::string>{"A0", "A1", "B0", "B1", "C0", "A1"}));
    p.ed.Choose(C::CBGVAnfang, 0, "");
    EXPECT_EQ(p.s.GV[1].AnfBez, "A1");
    EXPECT_EQ(p.s.GV[1].GVx1AN, 30); // the later TV wins
    p.s.GV[1].GVx2AN = 7;
    p.ed.Choose(C::CBGVEnde, 3, ""); // a start name chosen as end
    EXPECT_EQ(p.s.GV[1].EndBez, "B1");
    EXPECT_EQ(p.s.GV[1].GVx2AN, 7);
    p.ed.Choose(C::CBGVEnde, 2, "");
    EXPECT_EQ(p.s.GV[1].GVx2AN, 25);
    EXPECT_EQ(p.ed.stand().gv.labelGVxPlan, "xPlan GV1:  von 30 bis 25");
}

TEST(ProjDlgEditor, CurrentRowIsEvaluatedAndChecked) {
    Plan p;
    p.AddTV("1", 50, 100, "", 0, "", 0);
    p.AddTV("2", 30.1, 300, "", 0, "", 0);
    p.Open();
    p.ed.Choose(C::CBGrenze, 22, ""); // 80 V / 400 V
    p.ed.GVFormelUebernehmen(false, "(+TF1+TF2)", 0);
    EXPECT_DOUBLE_EQ(p.s.GV[1].GVBB, 80.1);
    EXPECT_EQ(p.ed.stand().gv.labelAddB, "Ist = 80,1V");
    EXPECT_EQ(p.ed.stand().gv.fehlerBI, "Grenzwert überschritten");
    EXPECT_EQ(p.ed.stand().gv.buttonGVB, "(+TF1+TF2)");

    // A later TV result is seen at the next refresh.
    p.tvs[1].UTVRB = 10;
    DatenAkku(p.head, p.s);
    EXPECT_DOUBLE_EQ(p.s.GV[1].GVBB, 60);
}

TEST(ProjDlgEditor, ClampsAndShortTexts) {
    Plan p;
    p.Open();
    const auto maxY = p.s.Planhoehe > 0 ? p.s.Planhoehe : kStandardPrintSettings.maxGrenzeY;
    EXPECT_EQ(p.Zahl(C::NEGVyAN, maxY + 5), maxY);
    EXPECT_EQ(p.s.GV[1].GVyAN, maxY);
    p.ed.Text(C::EditGVBez, Typed("123"));
    EXPECT_EQ(p.s.GV[1].GVText, "12");
    p.ed.Choose(C::CBGVAnzeige, 3, "");
    EXPECT_EQ(p.s.GV[1].EAnzeige, "Grenze");
    EXPECT_TRUE(p.ed.stand().gv.yANSichtbar);
    p.ed.Text(C::EditBSZeile2, Typed(std::string(60, 'x')));
    EXPECT_EQ(p.s.Bahnhof2.t.size(), 50u);
}

// Places stay on the sheet of the title block in hand, whatever the plot
// limits the dialog is handed.
TEST(ProjDlgEditor, PositionsStayOnTheSheet) {
    Plan p;
    PrintSettings plot;
    plot.maxGrenzeX = 1600;
    plot.maxGrenzeY = 5;
    p.ed.SetPrintSettings(&plot);
    p.s.PlanBreite = 594;
    p.s.Planhoehe = 420;
    p.Open();
    EXPECT_EQ(p.Zahl(C::NEGVyAN, 600), 420);
    EXPECT_EQ(p.Zahl(C::NENAxGW, 800), 594);
    EXPECT_EQ(p.Zahl(C::NENAyGW, 600), 420);
    EXPECT_EQ(p.Zahl(C::NENAxGW, 500), 500);
    EXPECT_EQ(p.Zahl(C::NENAyGW, 10), 10);
}

// A damaged file's rows and indexes: the view reads them safely and writes
// nothing; the first action makes them whole.
TEST(ProjDlgEditor, DamagedRowsAndIndexStaySafe) {
    Plan p;
    p.s.GV.resize(1);
    p.s.GVAnzahl = 5;
    p.s.GVIndex = 9;
    p.s.Indexx.clear();
    p.s.Aend.clear();
    p.s.AendZahl = 4;
    p.Open();
    EXPECT_EQ(p.s.GVAnzahl, 5);
    EXPECT_EQ(p.s.GVIndex, 9);
    EXPECT_EQ(p.ed.stand().gv.nrListe, std::vector<std::string>{"1"});
    EXPECT_EQ(p.ed.stand().labelIndexSpalte, "Spalte 1");
    EXPECT_EQ(p.ed.stand().labelAendZeile, "1von1");
    p.ed.Click(C::ButtonGVNeu);
    EXPECT_EQ(p.s.GVAnzahl, 3);
    EXPECT_EQ(p.s.GVIndex, 2);
    EXPECT_EQ(p.s.AendZahl, 0);
    EXPECT_EQ(p.s.Indexx.size(), 1u);
}

} // namespace

namespace {

TEST(ProjDlgEditor, PartiesAndReturnConductorChoice) {
    Plan p;
    p.Open();
    p.s.ANFirmenIndex = 0;
    p.ed.Text(C::EditAuftragnehmer1, Typed(std::string(kAuftragnehmerFirmen[1])));
    EXPECT_EQ(p.s.ANFirmenIndex, 2);
    p.ed.Text(C::EditAuftragnehmer1, Typed("Andere Firma")); // keeps the logo
    EXPECT_EQ(p.s.ANFirmenIndex, 2);
    p.ed.Text(C::EditBauherr3, Typed("BH"));
    EXPECT_EQ(p.ed.stand().bauherr[2], "BH");
    p.ed.Choose(C::RGSeilFaktor, 1, "");
    EXPECT_FALSE(p.s.rE2018);
    EXPECT_EQ(p.ed.stand().seilFaktor, 1);
}

} // namespace

namespace {

// Every edit reaches its own field of the title block through the one verb,
// and the view shows the field back on its own control.
TEST(ProjDlgEditor, EachEditWritesItsFieldAndShowsItBack) {
    Plan p;
    p.Open();
    const TSchriftfeld& s = p.s;
    const struct {
        C ctl;
        const char* text;
        const std::string* feld;
    } faelle[] = {
        {C::EditBSZeile1, "Bf A", &s.Bahnhof1.t},        {C::EditBSZeile4, "Z4", &s.Bahnhof4.t},
        {C::EditPlannummer, "P-1", &s.Plannummer.t},      {C::EditBlatt, "3", &s.Blatt.t},
        {C::EditBauvorhaben, "Neubau", &s.BauStrecke.t},  {C::EditBeruhend, "alt", &s.Beruhend},
        {C::EditErsatzfuer, "E1", &s.Ersatzfuer},         {C::EditErsatzdurch, "E2", &s.Ersatzdurch},
        {C::EditPruef, "Prüfer", &s.Pruefer},             {C::EditUeberp, "Ü", &s.Einsteller},
        {C::EditVerf2, "V2", &s.Planverfasser2},          {C::EditAuftragnehmer3, "A3", &s.Auftragnehmer3},
        {C::EditBauherr1, "B1", &s.Bauherr1},             {C::EditBarcode, "0123456789", &s.Barcode},
        {C::EditAendZeile1, "Zeile eins", &s.Aend[0].AendZeile1},
        {C::EditAendUeDatum, "01/27", &s.Aend[0].AendUeDatum},
    };
    for (const auto& f : faelle) {
        p.ed.Text(f.ctl, Typed(f.text));
        EXPECT_EQ(*f.feld, f.text) << int(f.ctl);
        EXPECT_EQ(p.ed.View()[f.ctl].text, f.text) << int(f.ctl);
    }
    EXPECT_TRUE(p.ed.Messages().empty());
    EXPECT_EQ(p.ed.View().caption, "Bf A 297x420");

    // Dates pass as their short text; one that is no date changes nothing.
    p.ed.Text(C::DateTPZeich, Typed("02.01.2026"));
    EXPECT_EQ(s.ZeichDatum, "02.01.2026");
    p.ed.Text(C::DateTPZeich, Typed("30.02.2026"));
    EXPECT_EQ(s.ZeichDatum, "02.01.2026");
    EXPECT_EQ(p.ed.View()[C::DateTPZeich].text, "02.01.2026");
}

// Refusals and warnings reach the form as messages of the action, and a
// refused entry stays as typed.
TEST(ProjDlgEditor, RefusalsAndWarningsAreSaid) {
    Plan p;
    p.Open();
    p.ed.Text(C::EditBlattzahl, Typed("12"));
    p.ed.ClearMessages();
    p.ed.Text(C::EditBlattzahl, Typed("12a"));
    EXPECT_EQ(p.s.Blattzahl, 12);
    ASSERT_EQ(p.ed.Messages().size(), 1u);
    EXPECT_EQ(p.ed.Messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(p.ed.View()[C::EditBlattzahl].keepTyped);

    p.ed.ClearMessages();
    p.s.Barcode = "123";
    p.ed.Choose(C::EntwurfRadioG, 1, "Bestand"); // an incomplete bar code keeps the draft
    EXPECT_TRUE(p.s.EntwurfBest);
    ASSERT_EQ(p.ed.Messages().size(), 1u);
    EXPECT_EQ(p.ed.Messages()[0].kind, MessageKind::Warning);

    p.ed.ClearMessages();
    p.s.GV.resize(std::size_t(TSchriftfeld::kMaxGVZeilen));
    p.s.GVAnzahl = TSchriftfeld::kMaxGVZeilen;
    p.ed.Click(C::ButtonGVNeu);
    ASSERT_EQ(p.ed.Messages().size(), 1u);
    EXPECT_EQ(p.ed.Messages()[0].kind, MessageKind::Warning);
    EXPECT_EQ(p.s.GVAnzahl, TSchriftfeld::kMaxGVZeilen);
}

// The change grid's cells take their entries through the Cell verb: the
// mark "x", the position and width by their rules (a number that is none
// refused, one beyond the sheet held), the kind from its list; every cell
// but the number is marked editable.
TEST(ProjDlgEditor, GridCellsEnterThroughTheirRule) {
    Plan p;
    PrintSettings plot;
    plot.maxGrenzeX = 700;
    plot.maxGrenzeY = 500;
    p.ed.SetPrintSettings(&plot);
    p.Open();
    p.ed.Click(C::ButtonSchAnf);
    p.ed.Click(C::ButtonSchAnf);
    p.ed.Choose(C::SchAendGitter, 1, "1");
    EXPECT_EQ(p.s.SchZahl, 1);
    const GridView g = p.ed.View()[C::SchAendGitter].grid;
    EXPECT_EQ(g.row, 1);
    EXPECT_EQ(g.EditOf(1, 0), nullptr);
    ASSERT_NE(g.EditOf(2, 4), nullptr);
    EXPECT_EQ(g.EditOf(2, 4)->rule.max, 420); // the sheet's width, within the plot
    ASSERT_NE(g.EditOf(1, 5), nullptr);
    EXPECT_EQ(g.EditOf(1, 5)->kind, CellEdit::Kind::Choice);

    const TAendSchrift& e = p.s.SchAD[2];
    const auto kein = std::optional<MessageKind>();
    const struct {
        int col, index;
        const char* text;
        std::function<std::int64_t()> stored;
        std::int64_t expected;
        std::optional<MessageKind> said;
        const char* shown;
    } faelle[] = {
        {4, -1, "80", [&] { return e.w; }, 80, kein, "80"},
        {4, -1, "-5", [&] { return e.w; }, 0, MessageKind::Warning, "0"},
        {2, -1, "99999999999", [&] { return e.x; }, e.x, MessageKind::Error, ""},
        {2, -1, "2147483647", [&] { return e.x; }, 420, MessageKind::Warning, "420"},
        {3, -1, "", [&] { return e.y; }, e.y, MessageKind::Error, ""}, // holds no number yet
        {1, -1, "X", [&] { return e.ist; }, 0, MessageKind::Warning, ""}, // only "x" marks it
        {1, -1, "x", [&] { return e.ist; }, 1, kein, "x"},
        {5, 3, "durchstr.", [&] { return e.Durch; }, 1, kein, "x"},
        {5, -1, "neu", [&] { return e.Durch; }, 0, kein, ""},
        {5, -1, "kaputt", [&] { return e.Durch; }, 0, MessageKind::Error, ""},
    };
    for (const auto& f : faelle) {
        p.ed.ClearMessages();
        const std::int64_t vorher = f.stored();
        p.ed.Cell(C::SchAendGitter, 2, f.col, f.index, f.text);
        EXPECT_EQ(f.stored(), f.expected) << f.text;
        const ProjView v = p.ed.View();
        if (f.said) {
            ASSERT_EQ(v.messages.size(), 1u) << f.text;
            EXPECT_EQ(v.messages[0].kind, *f.said) << f.text;
        } else {
            EXPECT_TRUE(v.messages.empty()) << f.text;
        }
        // A refused entry: the cell shows the entry's value again.
        const std::string shown = *f.shown ? f.shown : std::to_string(vorher);
        if (f.col >= 2 && f.col <= 4) EXPECT_EQ(v[C::SchAendGitter].grid.Cell(2, f.col), shown) << f.text;
        else EXPECT_EQ(v[C::SchAendGitter].grid.Cell(2, f.col), f.shown) << f.text;
    }
    EXPECT_EQ(p.s.SchZahl, 2) << "a cell entered makes its entry current";
}

// Number fields: held at their bounds (places on the sheet, within the plot
// limits handed in); a text that reads as the value kept stays typed.
TEST(ProjDlgEditor, NumberFieldsHoldTheirBoundsAndKeepWhatReadsTheSame) {
    Plan p;
    PrintSettings plot;
    plot.maxGrenzeX = 700;
    plot.maxGrenzeY = 500;
    p.ed.SetPrintSettings(&plot);
    p.Open();
    const TSchriftfeld& s = p.s;
    const struct {
        C ctl;
        const std::int32_t* feld;
        const char* typed;
        std::int32_t stored;
        bool kept;
    } faelle[] = {
        {C::NEGVyAN, &s.GV[1].GVyAN, "600", 297, false},  {C::NEGVyAN, &s.GV[1].GVyAN, "-", 297, true},
        {C::NEGVyAN, &s.GV[1].GVyAN, "12", 12, true},     {C::NENAxGW, &s.NAxGW, "800", 420, false},
        {C::NENAxGW, &s.NAxGW, "0350", 350, true},        {C::NENAyGW, &s.NAyGW, "", 200, true}, // emptied: nothing stored
        {C::NEGVAEBreit, &s.NAxAE, "2000", 1000, false}, {C::NEGVFKBreit, &s.NAxFK, "-30", -30, true},
    };
    for (const auto& f : faelle) {
        p.ed.Text(f.ctl, Typed(f.typed));
        EXPECT_EQ(*f.feld, f.stored) << f.typed;
        const ControlView v = p.ed.View()[f.ctl];
        EXPECT_EQ(v.keepTyped, f.kept) << f.typed;
        EXPECT_EQ(v.text, std::to_string(f.stored)) << f.typed;
    }
    const ProjView v = p.ed.View();
    EXPECT_EQ(v[C::NENAxGW].upDownMax, 420);
    EXPECT_EQ(v[C::NEGVyAN].upDownMax, 297);
    EXPECT_EQ(v[C::NEGVyAN].upDownMin, 0);
    EXPECT_EQ(v[C::NEGVTEBreit].upDownMin, -1000);
}

} // namespace

namespace {

// A colour chosen shows on its button at once (the view followed the title
// block only at the next refresh, and the button went back to the old colour).
TEST(ProjDlgEditor, ChosenColoursShowAtOnce) {
    Plan p;
    p.Open();
    p.ed.Click(C::ButtonSchAnf);
    const struct {
        C ctl;
        std::function<TColor()> stored;
    } faelle[] = {
        {C::ColorGV, [&] { return p.s.GV[1].VGVFarbe; }},
        {C::ColorGVHint, [&] { return p.s.GV[1].HGVFarbe; }},
        {C::CFarbeSCHvorn, [&] { return p.s.SchAD[1].VSchFarbe; }},
        {C::CFarbeSchHinten, [&] { return p.s.SchAD[1].HSchFarbe; }},
    };
    for (const auto& f : faelle) {
        p.ed.Color(f.ctl, clTeal);
        EXPECT_EQ(f.stored(), clTeal) << CtlName(f.ctl);
        EXPECT_EQ(p.ed.View()[f.ctl].color, clTeal) << CtlName(f.ctl);
    }
}

} // namespace
