// The total-connection table and the labels on the plan.
#include "core/base/numeric.h"
#include "sheetdraw_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace beb::sheettest {
namespace {

// Paints a small sheet onto a recording canvas and checks the recorded calls: positions, colours,
// alignment and texts of the table, and of the label drawn across the plan. The fixture puts one
// connection at index 1, from x 100 to 200 at y 150; index 0 is a placeholder that gives neither a
// table row nor a label. A test changes the sheet, paints it and looks up calls by text or corner
// points. Paint works at the default zoom, where a millimetre is one device unit; tests calling
// PaintSheet with zoom 10 expect ten units per millimetre.
struct GVDrawTest : ::testing::Test {
    FakeHost host;
    TSchriftfeld s{host};
    GVDrawTest() {
        s.schDarst = 2;
        s.GWZeigen = true;
        s.GVFarbe = clNavy;
        TGesamtVerb& g = s.GV[1];
        g.GVx1AN = 100;
        g.GVx2AN = 200;
        g.GVyAN = 150;
    }
    // Looks the entry up afresh at each call, so it stays usable after GV is resized or grows. A
    // reference kept across such a change could dangle.
    TGesamtVerb& g() { return s.GV[1]; }
    void Paint(RecordingCanvas& c, TDarstellung d = TDarstellung::stPlan) { PaintSheet(s, c, {.target = d}); }
};

TEST_F(GVDrawTest, TableGeometryOnScreenAndPrinter) {
    struct Case {
        TDarstellung target;
        int rows; // GVAnzahl
        std::array<int, 9> widths;
    };
    s.NAxAE = 2; // "von bis" 47 mm, 37.6 on paper
    // Paper shrinks the three text columns to 0.8: 47 becomes 37.6 and rounds to 38, 90 becomes
    // 72, 60 becomes 48. The number column (8) and the voltage columns (20) keep their widths.
    const Case cases[] = {
        {TDarstellung::stPlan, 2, {8, 47, 90, 60, 20, 20, 60, 20, 20}},
        {TDarstellung::stPlan, 1, {8, 47, 90, 60, 20, 20, 60, 20, 20}},
        {TDarstellung::stDruck, 3, {8, 38, 72, 48, 20, 20, 48, 20, 20}},
    };
    // A copy, not a reference: the resize(1) in the loop destroys entry 1 before the next case is
    // filled from it.
    const TGesamtVerb zeile = g();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rows);
        s.GV.resize(1);
        s.GV.resize(std::size_t(k.rows), zeile);
        s.GVAnzahl = k.rows;
        RecordingCanvas c;
        Paint(c, k.target);
        // The printer's y axis points up, so sheet positions reach it negated.
        const int sign = k.target == TDarstellung::stDruck ? -1 : 1;
        int W = 0;
        for (int w : k.widths) W += w;
        // Title and column heads take 6 mm each, and so does each entry after the placeholder: 12
        // + (rows - 1) * 6. Two entries give 18 mm, the placeholder alone 12.
        const int H = (k.rows + 1) * 6;
        // The stored area keeps positive sheet coordinates on the printer too; only the drawn
        // calls are mirrored.
        EXPECT_EQ(s.Bereich2, (TRect{250, 200, 250 + W, 200 + H}));
        // Mirroring swaps top and bottom, hence min and max. With three entries H is 24: the paper
        // frame runs from -224 to -200, while two entries on screen run from 200 to 218.
        const Call* frame = FindBox(c, "Polygon", 250, std::min(200, sign * (200 + H)), 250 + W,
                                    std::max(200 * sign, sign * (200 + H)));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->pen.Color, clNavy);
        EXPECT_EQ(frame->brush.Style, TBrushStyle::bsClear);
        // Column heads centred in their columns, each with its right line.
        int x = 250;
        const char* heads[9] = {"Nr.", "von bis", "Technik", "Anteile", "Grenze", "Ist", "Anteile", "Grenze", "Ist"};
        for (int i = 0; i < 9; ++i) {
            // Three heads occur twice, once for each load case, so it is enough that one of the
            // matches sits in this column.
            const auto found = Texts(c, heads[i]);
            const double mitte = x + k.widths[std::size_t(i)] / 2.0;
            EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                    [&](const Call* t) { return At(t) == TPoint{Round((long double)mitte), sign * 207}; }))
                << heads[i];
            x += k.widths[std::size_t(i)];
            // The ninth column has no line of its own to look for; the frame closes it.
            if (i < 8) {
                EXPECT_TRUE(FindLine(c, x, sign * 206, x, sign * (200 + H))) << heads[i];
            }
        }
        EXPECT_EQ(Texts(c, "Auswahl   treffen - Auswahl treffen").size(), std::size_t(k.rows - 1));
    }
}

TEST_F(GVDrawTest, RowValuesLimitsAndRootSign) {
    g().AnfBez = "Sig A";
    g().EndBez = "Sig B";
    g().GVAddB = "sqrt(T1^2+T2^2)";
    g().GVAddK = "T1+T2";
    g().GVBetrieb = 250;
    g().GVBB = 250; // equal: red in the table
    g().GVKurz = 400;
    g().GVKK = 399.94;
    RecordingCanvas c;
    PaintSheet(s, c, {.zoom = 10});
    // Columns: 8, 75, 90, 60, 20, 20, 60, 20, 20 from x = 250.
    const int y = 2000 + 70 + 60;
    // x is the table's left edge, the 8 mm number column and half of the 75 mm column. y is 213
    // mm: 12 mm of title and heads, then 1 mm into the row.
    EXPECT_EQ(At(FindText(c, "Sig A - Sig B")), (TPoint{2500 + 80 + 375, y}));
    const Call* anteile = FindText(c, "T1^2+T2^2");
    ASSERT_TRUE(anteile);
    EXPECT_EQ(At(anteile), (TPoint{4230 + 300, y}));
    EXPECT_EQ(At(FindText(c, "T1+T2")), (TPoint{5230 + 300, y}));
    // The root sign over the cell, its top at the row's top line.
    EXPECT_TRUE(FindLine(c, 4240, 2140, 4250, 2140));
    ASSERT_TRUE(FindLine(c, 4250, 2140, 4250, 2175));
    EXPECT_EQ(FindLine(c, 4250, 2140, 4250, 2175)->pen.Width, 2);
    EXPECT_TRUE(FindLine(c, 4260, 2125, 4800, 2125));
    EXPECT_TRUE(FindLine(c, 4800, 2125, 4800, 2135));

    const auto grenze = Texts(c, "250,0 V");
    ASSERT_EQ(grenze.size(), 2u);
    // Right-aligned 1 mm inside the limit column's right edge: 4230 + 600 + 200 is the edge, 5020
    // the anchor.
    EXPECT_EQ(At(grenze[0]), (TPoint{4230 + 600 + 200 - 10, y}));
    EXPECT_EQ(RecordingCanvas::FormatAlign(grenze[0]->align), "right,top");
    EXPECT_EQ(grenze[0]->font.Color, clNavy);
    // The second match is the result itself. The table turns red as soon as the result reaches its
    // limit, whereas the label on the plan accepts equality and warns only above it.
    EXPECT_EQ(grenze[1]->font.Color, clRed);
    EXPECT_EQ(FindText(c, "399,9 V")->font.Color, clNavy);
    EXPECT_EQ(FindText(c, "400,0 V")->font.Color, clNavy);
    EXPECT_TRUE(FindLine(c, 2500, 2180, 2500 + 3730, 2180));

    // Any formula beginning with "s" loses five characters in front and one
    // behind; a short one leaves nothing.
    g().GVAddB = "s";
    g().GVAddK = "sqrt(T1)";
    RecordingCanvas d;
    PaintSheet(s, d, {.zoom = 10});
    EXPECT_EQ(At(FindText(d, "T1")), (TPoint{5530, y}));
    const auto leer = Texts(d, "");
    EXPECT_TRUE(std::any_of(leer.begin(), leer.end(), [&](const Call* t) { return At(t) == TPoint{4530, y}; }));
    EXPECT_TRUE(FindLine(d, 4240, 2140, 4250, 2140));
    EXPECT_TRUE(FindLine(d, 5240, 2140, 5250, 2140));
}

// A result that rounds to its limit shows the digits that tell them apart,
// so that its colour never contradicts its figure; one that is no result
// shows so in red.
TEST_F(GVDrawTest, IstBesideItsLimit) {
    g().GVBetrieb = 250;
    // One decimal would print this as 250,0 beside a limit of 250,0 and yet in navy; three
    // decimals show it is still below.
    g().GVBB = 249.995;
    g().GVKurz = 400;
    g().GVKK = 400.004;
    RecordingCanvas c;
    PaintSheet(s, c, {.zoom = 10});
    ASSERT_TRUE(FindText(c, "249,995 V"));
    EXPECT_EQ(FindText(c, "249,995 V")->font.Color, clNavy);
    ASSERT_TRUE(FindText(c, "400,004 V"));
    EXPECT_EQ(FindText(c, "400,004 V")->font.Color, clRed);

    g().GVFehlerB = "TF1 Fahrstrom ausgeschaltet";
    RecordingCanvas d;
    PaintSheet(s, d, {.zoom = 10});
    EXPECT_FALSE(FindText(d, "249,995 V"));
    ASSERT_TRUE(FindText(d, "ungültig"));
    EXPECT_EQ(FindText(d, "ungültig")->font.Color, clRed);
}

TEST_F(GVDrawTest, DraggedTableAndHiddenTable) {
    s.ZiehGVTab = true;
    g().EAnzeige = "Technik";
    RecordingCanvas c;
    Paint(c);
    // 373 mm wide, as NAxAE keeps its default here and the second column is 75 mm instead of 47.
    // The height of 18 is title, heads and one row.
    const Call* schatten = FindBox(c, "Polygon", 250, 200, 623, 218);
    ASSERT_TRUE(schatten);
    EXPECT_EQ(schatten->brush.Color, clGray);
    EXPECT_EQ(schatten->pen.Style, TPenStyle::psDot);
    EXPECT_EQ(schatten->pen.Color, clMaroon);
    const Call* lage = FindText(c, "250,200");
    EXPECT_EQ(At(lage), (TPoint{252, 192}));
    EXPECT_EQ(lage->font.Color, clRed);

    // Switches off the table alone; the label depends on EAnzeige, which is still set.
    s.GWZeigen = false;
    s.ZiehGVTab = false;
    RecordingCanvas d;
    Paint(d);
    EXPECT_FALSE(FindText(d, "Gesamtverbindung(en)"));
    EXPECT_TRUE(FindText(d, "GV Auswahl treffen")); // the label stays
}

TEST_F(GVDrawTest, LabelTexts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string anzeige;
        bool zeile2;
        double bb, kk;
        std::string label;
        // Lines below the label start at 153, 3 mm under the connection's y of 150, and follow at
        // 4 mm steps. Lines that are not needed leave no gap, so the warning may stand at 153 or
        // 161.
        std::vector<std::pair<std::string, int>> below; // text and its y
    };
    const std::string grenze = "Betriebsfall=250,0V/max=250,0V";
    const std::string kurz = "Kurzschlußfall=1.500,0V/max=1.500,0V";
    const std::string ueber = "Grenzwert(e) überschritten!";
    const Case cases[] = {
        {"Verbindung", false, 0, 0, "Gesamtverbindung 1", {}},
        {"Technik", false, 0, 0, "GV Auswahl treffen", {}},
        // Equal to the limit is within it.
        {"Grenze", false, 250, 1500, "GV " + grenze + "   " + kurz, {}},
        // Just above it: the figure shows the decimal that makes it so.
        {"Grenze", false, 250.04, 0, "GV Betriebsfall=250,04V/max=250,0V   Kurzschlußfall=0,0V/max=1.500,0V  " + ueber,
         {}},
        {"Grenze", true, 0, 1600, "GV Betriebsfall=0,0V/max=250,0V   Kurzschlußfall=1.600,0V/max=1.500,0V",
         {{ueber, 153}}},
        {"komplett", false, 250, 1500, "GV Auswahl treffen " + grenze + "   " + kurz, {}},
        {"komplett", true, 250, 1500, "GV Auswahl treffen", {{grenze, 153}, {kurz, 157}}},
        {"komplett", true, 251, 1500, "GV Auswahl treffen",
         {{"Betriebsfall=251,0V/max=250,0V", 153}, {kurz, 157}, {ueber, 161}}},
        // A result that is no number counts as over its limit.
        {"Technik", false, nan, 0, "GV Auswahl treffen  " + ueber, {}},
        {"Unbekannt", false, 0, 0, "", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.anzeige + " " + k.label);
        g().EAnzeige = k.anzeige;
        g().GVZeile2AN = k.zeile2;
        g().GVBB = k.bb;
        g().GVKK = k.kk;
        RecordingCanvas c;
        Paint(c);
        const Call* label = nullptr;
        // The label is found by its place, 10 mm right of the left end and 1 mm above y, and not
        // by its text: an unknown EAnzeige still draws one, with empty text.
        for (const Call& t : c.Calls())
            if (t.op == "TextOut" && t.pts[0] == TPoint{110, 149}) label = &t;
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text, k.label);
        EXPECT_EQ(RecordingCanvas::FormatAlign(label->align), "left,bottom");
        EXPECT_EQ(label->font.Color, clMaroon);
        EXPECT_EQ(label->brush.Color, clWhite);
        for (const auto& [text, y] : k.below) {
            const auto found = Texts(c, text);
            ASSERT_EQ(found.size(), 1u) << text;
            EXPECT_EQ(At(found[0]), (TPoint{110, y}));
        }
        // The warning is a text of its own only when it stands below. On a single line it is the
        // tail of the label, which a search for the whole text does not match.
        const bool ueberUnten = !k.below.empty() && k.below.back().first == ueber;
        EXPECT_EQ(Texts(c, ueber).size(), ueberUnten ? 1u : 0u);
    }
}

TEST_F(GVDrawTest, LabelLineNameAndDrag) {
    g().EAnzeige = "Technik";
    TGesamtVerb zwei = g();
    zwei.GVText = "2";
    zwei.EAnzeige.clear(); // not shown
    s.GV.push_back(zwei);
    // Counts the placeholder, so both real entries are within range and the second is left out for
    // its empty EAnzeige alone.
    s.GVAnzahl = 3;
    s.ZiehGVAnzeige = true;
    s.GVIndex = 1;
    RecordingCanvas c;
    PaintSheet(s, c, {.zoom = 10});
    const Call* name = FindText(c, "GV 1");
    EXPECT_EQ(At(name), (TPoint{980, 1490}));
    EXPECT_EQ(RecordingCanvas::FormatAlign(name->align), "right,bottom");
    EXPECT_FALSE(FindText(c, "GV 2"));
    // The end marks are 3 by 1 mm and centred on the dimension line, which runs 3 mm above the
    // connection's y, at 1470.
    const Call* links = FindBox(c, "Polygon", 1000, 1465, 1030, 1475);
    ASSERT_TRUE(links);
    EXPECT_EQ(links->brush.Color, clMaroon);
    EXPECT_EQ(links->brush.Style, TBrushStyle::bsSolid);
    EXPECT_TRUE(FindBox(c, "Polygon", 1970, 1465, 2000, 1475));
    EXPECT_TRUE(FindLine(c, 1000, 1470, 2000, 1470));
    EXPECT_TRUE(FindLine(c, 1000, 1450, 1000, 1500));
    EXPECT_TRUE(FindLine(c, 2000, 1450, 2000, 1500));
    // The drag box spans the connection's full width and 10 mm to either side of its y.
    const Call* zieh = FindBox(c, "Polygon", 1000, 1400, 2000, 1600);
    ASSERT_TRUE(zieh);
    EXPECT_EQ(zieh->brush.Color, clGray);

    // Dragging is still on, but now for the other entry, so the first must lose its box.
    s.GVIndex = 2;
    RecordingCanvas d;
    PaintSheet(s, d, {.zoom = 10});
    EXPECT_FALSE(FindBox(d, "Polygon", 1000, 1400, 2000, 1600));

    // Only the placeholder row: no label at all.
    s.GV.resize(1);
    s.GVAnzahl = 1;
    RecordingCanvas e;
    PaintSheet(s, e, {.zoom = 10});
    EXPECT_FALSE(HasTextContaining(e, "GV "));
}

} // namespace
} // namespace beb::sheettest
