#include "core/app/editor_registry.h"
#include "core/base/cp1252.h"
#include "core/base/dump.h"
#include "core/base/recording_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/sheet/cover.h"
#include "core/sheet/sheet_dump.h"

#include "plan_test_support.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace beb;

namespace {

using C = CoverCtl;

PrinterCaps Drucker(int offX, int offY, int dpi = 600) {
    PrinterCaps c;
    c.LogPixelsX = c.LogPixelsY = dpi;
    c.HorzSize = 200;
    c.VertSize = 287;
    c.PhysicalOffsetX = offX;
    c.PhysicalOffsetY = offY;
    c.Name = "Laser";
    return c;
}

EditText Getippt(const std::string& t) { return {t, int(charCount(t)), 0, 0}; }

struct Cover : ::testing::Test {
    sheettest::FakeHost host;
    TSchriftfeld s{host};
    CoverSheetEditor e;

    void Zeilen(int n) {
        s.Inhalt.resize(1);
        for (int i = 1; i < n; ++i) {
            TInhaltZeile z;
            z.InhText = "Zeile" + std::to_string(i);
            z.Nummer = 99;
            s.Inhalt.push_back(z);
        }
        s.InhaltZahl = n;
    }
    std::string Text(C c) const { return e.View()[c].text; }
};

TEST_F(Cover, MarginsFollowThePrinterOffsetsInPixelsOver254) {
    Zeilen(2);
    e.Edit(s, Drucker(100, 0, 300));
    EXPECT_EQ(e.linkerRand, 4);
    EXPECT_EQ(e.VSRand.Left, 16);
    EXPECT_EQ(Text(C::LabelHeftRand), "HeftRand 20");
    EXPECT_EQ(Text(C::ButtonDeckDruck), "Deckblatt auf  Laser drucken");
    EXPECT_EQ(Text(C::LabelAufloesung), "Auflösung: 300x300dpi");
    EXPECT_EQ(Text(C::GBDruckerRand), "druckbarer Bereich von Laser");
    EXPECT_EQ(e.View().caption, "Inhaltsverzeichnis Blatt 1");

    e.DruckerAbfrage(Drucker(600, 0));
    EXPECT_EQ(e.linkerRand, 24);
    EXPECT_EQ(e.VSRand.Left, 24);
    EXPECT_EQ(Text(C::LabelHeftRand), "HeftRand 24");
    // 205 > 200 + 24 fails, so the right edge keeps the sheet margin.
    EXPECT_EQ(e.VSRand.Right, 210 - 5 - 24);
    EXPECT_EQ(Text(C::LabelRandRechts), "--Rand rechts 205");

    // A correction queries the printer last handed in once more.
    e.DruckerAbfrage(Drucker(100, 0));
    e.Text(C::SEVersatzX, Getippt("3"));
    EXPECT_EQ(e.linkerRand, 7);
    EXPECT_EQ(Text(C::LabelRandLinks), "Rand links: 7");
    const auto texte = e.TestSeitenTexte();
    EXPECT_EQ(texte[3].text, "Versatz am linken Blattrand nach rechts: 4 mm  Korrektur: 3 mm");
    EXPECT_EQ(texte.size(), 11u);
}

TEST_F(Cover, RowOperationsKeepCountAndLimit) {
    Zeilen(5);
    e.Edit(s, Drucker(0, 0));
    e.Choose(C::InhaltGitter, 2, "");
    e.Click(C::ButtonInhaltKop);
    ASSERT_EQ(s.InhaltZahl, 6);
    EXPECT_EQ(s.Inhalt[2].InhText, "Zeile2");
    EXPECT_EQ(s.Inhalt[3].InhText, "Zeile2");
    EXPECT_EQ(s.Inhalt[4].InhText, "Zeile3");

    e.Click(C::ButtonInhaltEinf);
    EXPECT_EQ(s.Inhalt[2].InhText, "Beeinflussungsdiagramm");
    EXPECT_EQ(s.Inhalt[2].InhDatum, "10.12.2026");
    EXPECT_EQ(s.Inhalt[2].Seitenzahl, 3);

    Zeilen(18);
    e.Choose(C::InhaltGitter, 1, "");
    e.Click(C::ButtonInhaltAnf);
    EXPECT_EQ(s.InhaltZahl, 19);
    CoverView v = e.View();
    EXPECT_FALSE(v[C::ButtonInhaltAnf].visible);
    EXPECT_FALSE(v[C::ButtonInhaltEinf].visible);
    for (C c : {C::ButtonInhaltKop, C::ButtonInhaltAnf, C::ButtonInhaltEinf}) e.Click(c);
    EXPECT_EQ(s.InhaltZahl, 19);
    EXPECT_EQ(s.Inhalt.size(), 19u);

    Zeilen(2);
    e.Choose(C::InhaltGitter, 1, "");
    e.Click(C::ButtonInhaltLoe);
    EXPECT_EQ(s.InhaltZahl, 2);
    EXPECT_FALSE(e.View()[C::ButtonInhaltLoe].visible);
}

TEST_F(Cover, ViewCaptionsAndGrid) {
    Zeilen(5);
    s.Inhalt[3].IArt = 2;
    s.Inhalt[4].IArt = 7;
    e.Edit(s, Drucker(0, 0));
    e.Choose(C::InhaltGitter, 3, "");
    CoverView v = e.View();
    EXPECT_EQ(v[C::ButtonInhaltAnf].text, "nach Zeile 4 anfügen");
    EXPECT_EQ(v[C::ButtonInhaltEinf].text, "vor Zeile 3 einfügen");
    EXPECT_EQ(v[C::ButtonInhaltLoe].text, "Zeile 3 löschen");
    EXPECT_EQ(v[C::ButtonInhaltKop].text, "Zeile 3 kopieren");
    const GridView& g = v[C::InhaltGitter].grid;
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.row, 3);
    EXPECT_EQ(g.Cell(1, 0), "1"); // the position, not Nummer
    EXPECT_EQ(g.Cell(3, 4), "Ausbau/gelb hinterl.");
    EXPECT_EQ(g.Cell(4, 4), "");
    // The number column is no entry; the texts and the kind are.
    EXPECT_EQ(g.EditOf(1, 0), nullptr);
    ASSERT_NE(g.EditOf(1, 4), nullptr);
    EXPECT_EQ(g.EditOf(1, 4)->items.size(), 3u);
    EXPECT_EQ(g.EditOf(1, 1)->rule.capacity, 100u);
    e.Choose(C::InhaltGitter, 1, "");
    EXPECT_FALSE(e.View()[C::ButtonInhaltEinf].visible);

    e.Cell(C::InhaltGitter, 1, 4, 1, "Einbau/rot");
    EXPECT_EQ(s.Inhalt[1].IArt, 1);
    e.Cell(C::InhaltGitter, 1, 4, 5, "");
    EXPECT_EQ(s.Inhalt[1].IArt, 1);
    // A damaged count is evened out with the list before any row is touched.
    s.InhaltZahl = 40;
    e.Choose(C::InhaltGitter, 30, "");
    e.Click(C::ButtonInhaltLoe);
    EXPECT_EQ(s.InhaltZahl, 4);
}

// Typed, pasted or chosen, a text is stored as its record holds it and shown
// as it is stored: a run of control characters is one blank, a character
// outside Windows-1252 the "?" it is saved as, the rest beyond the capacity
// cut off.
TEST_F(Cover, TextsAreStoredAndShownAsTheirRecordHoldsThem) {
    const std::string lang(150, 'x');
    const struct {
        C ctl;
        int col; // grid column, 0 for the heading
        std::string typed;
        std::string stored;
    } faelle[] = {
        {C::EditUeberschrift, 0, "Unterlagen", "Unterlagen"},
        {C::EditUeberschrift, 0, "Teil\t1\r\n\nNeu", "Teil 1 Neu"},
        {C::EditUeberschrift, 0, "Ω = 5 Ohm", "? = 5 Ohm"},
        {C::EditUeberschrift, 0, "Plan \xF0\x9F\x98\x80 ok", "Plan ? ok"},
        {C::EditUeberschrift, 0, lang, std::string(100, 'x')},
        {C::InhaltGitter, 1, "Lage\nplan", "Lage plan"},
        {C::InhaltGitter, 1, "Ωmega", "?mega"},
        {C::InhaltGitter, 1, lang, std::string(100, 'x')},
        {C::InhaltGitter, 2, "1.1.2027\t\t", "1.1.2027 "},
        {C::InhaltGitter, 2, lang, std::string(20, 'x')},
        {C::InhaltGitter, 3, "Anlage\r\n2 €", "Anlage 2 €"},
        {C::InhaltGitter, 3, lang, std::string(20, 'x')},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typed);
        Zeilen(3);
        e.Edit(s, Drucker(0, 0));
        std::string gespeichert, gezeigt;
        if (f.col == 0) {
            e.Text(f.ctl, Getippt(f.typed));
            gespeichert = s.Inhalt[0].InhText;
            gezeigt = Text(f.ctl);
        } else {
            e.Cell(f.ctl, 2, f.col, -1, f.typed);
            const TInhaltZeile& z = s.Inhalt[2];
            gespeichert = f.col == 1 ? z.InhText : f.col == 2 ? z.InhDatum : z.InhAnlage;
            gezeigt = e.View()[f.ctl].grid.Cell(2, f.col);
        }
        EXPECT_EQ(gespeichert, f.stored);
        EXPECT_EQ(gezeigt, f.stored);
        EXPECT_TRUE(e.View().messages.empty());
    }
    // The caret stays where it was in the cleaned text: "ab\t\tc|" becomes "ab c|".
    Zeilen(2);
    e.Edit(s, Drucker(0, 0));
    e.Text(C::EditUeberschrift, EditText{"ab\t\tc", 5, 0, 0});
    EXPECT_EQ(e.View()[C::EditUeberschrift].caret, 4);
    EXPECT_EQ(e.View()[C::EditUeberschrift].rule.capacity, 100u);
}

// A correction that reads as no value within its rule stays in the field,
// silver, while the correction in force stays; leaving the field says why
// once and shows the correction in force again.
TEST_F(Cover, CorrectionsReadWithinTheirRule) {
    const struct {
        std::string typed;
        bool ok;
        std::int32_t korrektur; // XKorr afterwards (2 before)
    } faelle[] = {
        // An emptied field is no 0: the correction in force stays.
        {"-7", true, -7}, {"", false, 2}, {"10000", true, 10000}, {"10001", false, 2}, {"-", false, 2},
        {"99999999999", false, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typed);
        Zeilen(2);
        e.Edit(s, Drucker(0, 0));
        e.Text(C::SEVersatzX, Getippt("2"));
        e.Text(C::SEVersatzX, Getippt(f.typed));
        EXPECT_EQ(e.XKorr, f.korrektur);
        CoverView v = e.View();
        EXPECT_EQ(v[C::SEVersatzX].silver, !f.ok);
        EXPECT_TRUE(v.messages.empty());
        if (!f.ok) {
            EXPECT_EQ(v[C::SEVersatzX].text, f.typed);
        }
        e.Leave(C::SEVersatzX);
        v = e.View();
        EXPECT_EQ(v.messages.size(), f.ok ? 0u : 1u);
        if (!f.ok) {
            EXPECT_EQ(v.messages[0].kind, MessageKind::Error);
            EXPECT_NE(v.messages[0].text.find("es bleibt 2"), std::string::npos) << v.messages[0].text;
        }
        EXPECT_FALSE(v[C::SEVersatzX].silver);
        EXPECT_EQ(v[C::SEVersatzX].text, std::to_string(f.korrektur));
        EXPECT_TRUE(v[C::SEVersatzX].upDown);
    }
}

TEST_F(Cover, TableDrawing) {
    Zeilen(5);
    s.Inhalt[0].InhText = "Kopf";
    s.Inhalt[1].IArt = 1;
    s.Inhalt[2].IArt = 2;
    RecordingCanvas c;
    DeckBlatt(s, c, 1, TDarstellung::stPlan);
    const std::string t = c.Text();
    // Bottom line at 40 + 6 * 5 = 70.
    EXPECT_NE(t.find("Line 22,70 194,70"), std::string::npos) << t;
    EXPECT_NE(t.find("Line 194,40 194,70"), std::string::npos);
    bool rot = false, gelb = false;
    for (const auto& call : c.Calls()) {
        if (call.op != "TextOut") continue;
        EXPECT_EQ(call.font.Escapement, 0) << call.text;
        if (call.text == "Zeile1") rot = call.font.Color == 0x0000FF && !call.font.StrikeOut;
        if (call.text == "Zeile2") gelb = call.font.StrikeOut && call.brush.Color == 0x00FFFF;
    }
    EXPECT_TRUE(rot);
    EXPECT_TRUE(gelb);
    EXPECT_NE(t.find("Kopf"), std::string::npos);
}

struct CoverPlan : ::testing::Test {
    DefaultHost host = test::FixedHost();
    test::RecordingMessages messages;
    PrintSettings settings;
    PlanDocument doc{host};

    std::unique_ptr<EditorSession> Oeffnen() {
        EditorContext ctx{doc, host, messages, settings, {}, {}};
        const EditorEntry* entry = EditorByForm("TDeckBlatt");
        return entry ? entry->open(ctx) : nullptr;
    }
};

// The registered cover sheet opens on the plan's title block as the plan
// window opens it; opening it and closing it by the close box writes nothing,
// not even where the count and the list of rows disagree.
TEST_F(CoverPlan, OpeningAndClosingLeavesThePlanAsItWas) {
    doc.NeuesModell();
    TSchriftfeld& s = *doc.Schriftfeld;
    s.InhaltZahl = std::int32_t(s.Inhalt.size()) + 3; // a damaged pair
    const std::int32_t zahl = s.InhaltZahl;
    const std::vector<std::uint8_t> vorher = WritePlan(doc);
    auto session = Oeffnen();
    ASSERT_TRUE(session);
    AnyEditor& ed = session->Editor();
    EXPECT_EQ(ed.Name(std::size_t(C::EditUeberschrift)), "EditUeberschrift");
    EXPECT_EQ(ed.View().caption, "Inhaltsverzeichnis Blatt 1");
    ed.Close(CloseWay::Cancel);
    const AnyView v = ed.View();
    EXPECT_TRUE(v.close);
    EXPECT_FALSE(v.accepted);
    session->End(v.accepted);
    EXPECT_EQ(s.InhaltZahl, zahl);
    EXPECT_TRUE(WritePlan(doc) == vorher);
    // The contents are written as they are edited: the plan counts as changed.
    EXPECT_TRUE(doc.Changed);

    // The print button closes as confirmed.
    session = Oeffnen();
    session->Editor().Click(std::size_t(C::ButtonDeckDruck));
    EXPECT_TRUE(session->Editor().View().close);
    EXPECT_TRUE(session->Editor().View().accepted);
}

// Drawing the cover page (preview or print) leaves the title block as the
// plan's own drawing left it: the stamp place saved with the plan, the hit
// areas and the colour of a red title block.
TEST_F(CoverPlan, DrawingTheCoverPageLeavesThePlansTitleBlock) {
    doc.NeuesModell();
    TSchriftfeld& s = *doc.Schriftfeld;
    s.BlauInfo = 2;
    s.SchFarbe = clRed;
    RecordingCanvas plan;
    s.Paint(plan, 1, TDarstellung::stPlan, TRect{}, doc.PlanmaxBreite, doc.PlanmaxHoehe, 0, 0, false,
            TDragModes::dmNichts);
    const std::vector<std::uint8_t> vorher = WritePlan(doc);
    const TRect block = s.FPoints;
    const std::int32_t x = s.BlauStX, y = s.BlauStY;
    CoverSheetEditor e;
    e.Edit(s, Drucker(100, 100));
    RecordingCanvas vorschau, druck;
    e.PaintPreview(vorschau);
    e.PrintPage(druck);
    EXPECT_FALSE(vorschau.Calls().empty());
    EXPECT_FALSE(druck.Calls().empty());
    EXPECT_TRUE(WritePlan(doc) == vorher);
    EXPECT_EQ(s.FPoints, block);
    EXPECT_EQ(s.BlauStX, x);
    EXPECT_EQ(s.BlauStY, y);
    EXPECT_EQ(s.SchFarbe, clRed);
}

// Texts read from a file may hold control characters; the dump still
// writes one line per field.
TEST_F(CoverPlan, DumpWritesControlCharactersOfStoredTextsOnOneLine) {
    doc.NeuesModell();
    TSchriftfeld& s = *doc.Schriftfeld;
    ASSERT_GE(s.Inhalt.size(), 1u);
    s.Inhalt[0].InhText = "Kopf\r\nzwei\tdrei\x01\x7F";
    PlanDocument geladen(host);
    ReadPlan(geladen, WritePlan(doc), messages);
    DumpWriter d;
    DumpSchriftfeld(d, *geladen.Schriftfeld);
    const std::string text = d.text();
    EXPECT_NE(text.find(".Inhalt[0].InhText=Kopf\\r\\nzwei\\tdrei\\x01\\x7F\n"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::ptrdiff_t(d.lines().size()));
}

TEST(DumpWriter, ControlCharactersAreEscaped) {
    const struct {
        std::string value, shown;
    } faelle[] = {
        {"schlicht", "schlicht"},
        {"C:\\Pläne\\a.bmp", "C:\\Pläne\\a.bmp"},
        {"a\nb", "a\\nb"},
        {"\t\r", "\\t\\r"},
        {std::string("n\0ll", 4), "n\\x00ll"},
        {"\x1B[0m", "\\x1B[0m"},
        {"x\xC2\x81y", "x\\u0081y"},
        {"\xC2\xA0\xC3\xA4", "\xC2\xA0\xC3\xA4"}, // no-break space and "ä" stand
    };
    for (const auto& f : faelle) {
        DumpWriter d;
        d.add("k", f.value);
        ASSERT_EQ(d.lines().size(), 1u);
        EXPECT_EQ(d.lines()[0], "k=" + f.shown);
    }
}

} // namespace
