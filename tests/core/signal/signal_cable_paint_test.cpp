// A signal's cable line, rF diagram and field-strength table, checked as
// recorded canvas calls.
#include "core/base/recording_canvas.h"
#include "core/signal/signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace beb {
namespace {

using TD = TDarstellung;

// Signal "A" at (20, 40) with a cable at y 60 to the cable distributor "B7"
// at (120, 30); diagram origin (30, 150), table at (200, 20).
struct SignalCableDrawing : ::testing::Test {
    TSignal a, b;
    RecordingCanvas rc;

    SignalCableDrawing() {
        a.Null = {20, 40};
        a.BezText.t = "A";
        a.kmText.ist = false;
        a.SKabel.SigyRf = 60;
        a.KabelBez = "S12";
        a.Prf(1, false); // "rF 600"
        a.NAxrF = 30;
        a.NAyrF = 150;
        a.NAxFeldStark = 200;
        a.NAyFeldStark = 20;
        a.KabelNachbar = &b;
        b.Null = {120, 30};
        b.BezText.t = "B7";
        b.SiArt = TEArt::Kabelvert;
    }
    void paint(TD target = TD::stPlan, double zoom = 1) {
        rc.Clear();
        a.Paint(rc, zoom, target, 0, 0);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : rc.Calls())
            if (c.op == "TextOut") out.push_back(c.text);
        return out;
    }
    bool hasText(const std::string& t) const {
        const auto all = texts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    // Recorded lines that start with the prefix.
    std::vector<std::string> linesStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : rc.Lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

// The hit frames are set where the plan is brought up to date, from the
// table as it is now (a frame of nothing shown is empty: a click where a
// table was hits nothing, as in the plan reopened); painting leaves them
// (and every other field) alone.
TEST_F(SignalCableDrawing, HitRectangles) {
    const TRect untouched{1, 2, 3, 4};
    struct Case {
        bool rf, table;
        TRect bereich2;
    };
    // Diagram box (0, 10, 185, 120); the table box (180, -20) grown by the
    // table's size: 174 wide, its header's two rows of 6.
    const Case cases[] = {
        {false, false, {}},
        {true, false, {0, 10, 185, 120}},
        {false, true, {180, -20, 354, -8}},
        {true, true, {0, -20, 354, 120}},
    };
    for (const Case& c : cases) {
        a.rfZeigen = c.rf;
        a.FeldstarkZeigen = c.table;
        a.Bereich2 = untouched;
        a.Bereich3 = untouched;
        a.BereicheSetzen();
        EXPECT_EQ(a.Bereich2, c.bereich2) << c.rf << c.table;
        EXPECT_EQ(a.Bereich3, (TRect{20, 54, 120, 68}));
        const TSignal vorher = a;
        for (TD target : {TD::stPlan, TD::stDruck, TD::stListe, TD::stListDruck}) paint(target);
        EXPECT_EQ(a.Bereich2, vorher.Bereich2);
        EXPECT_EQ(a.Bereich3, vorher.Bereich3);
        EXPECT_EQ(a.SMast.Winkel, vorher.SMast.Winkel);
    }

    // Without a partner the cable has no box; diagram and table are not
    // drawn, yet their hit box is set.
    a.KabelNachbar = nullptr;
    a.Bereich3 = untouched;
    a.FeldstarkZeigen = false;
    a.BereicheSetzen();
    EXPECT_EQ(a.Bereich3, TRect{});
    EXPECT_EQ(a.Bereich2, (TRect{0, 10, 185, 120}));
    paint();
    EXPECT_TRUE(texts() == std::vector<std::string>{"A"});

    // Positions at the edge of the plane: the frames stay at the edge.
    a.NAxFeldStark = INT32_MAX;
    a.FeldstarkZeigen = true;
    a.rfZeigen = false;
    a.BereicheSetzen();
    EXPECT_EQ(a.Bereich2.Right, INT32_MAX);
}

TEST_F(SignalCableDrawing, CableLabelBySwitches) {
    struct Case {
        bool bez, kennzahl, ueber;
        std::vector<std::string> lines;
    };
    const std::string above = "TextOut 50,111 \"S12\"";
    const Case cases[] = {
        {false, false, false, {"TextOut 50,119 \" (KV B7)\""}},
        {true, true, false, {"TextOut 50,119 \"S12 rF 600  (KV B7)\""}},
        {true, false, true, {above, "TextOut 50,119 \" (KV B7)\""}},
        {false, true, true, {"TextOut 50,119 \"rF 600  (KV B7)\""}},
    };
    for (const Case& c : cases) {
        a.KabelBezZeigen = c.bez;
        a.KennzahlZeigen = c.kennzahl;
        a.KabelueberKZ = c.ueber;
        paint(TD::stPlan, 2);
        std::vector<std::string> got;
        for (const auto& l : linesStarting("TextOut 50,1")) got.push_back(l.substr(0, l.find(" font=")));
        EXPECT_EQ(got, c.lines) << c.bez << c.kennzahl << c.ueber;
    }
    // Bottom-left, cable colour on white.
    const auto label = *std::find_if(rc.Calls().begin(), rc.Calls().end(),
                                     [](const auto& c) { return c.text == "rF 600  (KV B7)"; });
    EXPECT_EQ(label.align, TA_LEFT | TA_BOTTOM);
    EXPECT_EQ(label.font.Color, clBlue);
    EXPECT_EQ(label.brush, (CanvasBrush{clWhite, TBrushStyle::bsSolid}));
}

TEST_F(SignalCableDrawing, LineDotsAndEarthMarks) {
    a.SKabel.Erdung = true;
    a.BezText.ist = false; // symbol hidden: the cable needs the name shown
    paint();
    EXPECT_TRUE(rc.Calls().empty());

    a.BezText.ist = true;
    a.SiArt = TEArt::Kontakt;
    paint();
    const std::string pen = " pen=$00FF0000/psSolid/1/pmCopy";
    const std::vector<std::string> expected = {
        "Line 20,60 120,60" + pen,
        "Ellipse 19,59 21,61" + pen + " brush=$00FF0000/bsSolid",
        "Ellipse 119,59 121,61" + pen + " brush=$00FF0000/bsSolid",
        "Line 20,60 20,65" + pen,   "Line 17,65 23,65" + pen,   "Line 18,66 22,66" + pen,
        "Line 19,67 21,67" + pen,   "Line 120,60 120,65" + pen, "Line 117,65 123,65" + pen,
        "Line 118,66 122,66" + pen, "Line 119,67 121,67" + pen,
    };
    std::vector<std::string> got;
    for (const auto& c : rc.Calls())
        if (c.op != "TextOut" && c.pen.Color == clBlue) got.push_back(c.line);
    EXPECT_EQ(got, expected);
}

TEST_F(SignalCableDrawing, CableOnPlanAndPaperOnlyDiagramEverywhere) {
    a.rfZeigen = true;
    const std::string title = " Reduktionsfaktor - Werteverlauf, Kennzahl rF 600";
    for (TD target : {TD::stPlan, TD::stDruck, TD::stListe, TD::stEdit}) {
        paint(target);
        const bool paper = target == TD::stPlan || target == TD::stDruck;
        EXPECT_EQ(hasText(" (KV B7)"), paper) << int(target);
        EXPECT_TRUE(hasText(title)) << int(target);
    }
    // The sketch switch hides the cable, not the diagram.
    a.SigSkizzeZeigen = false;
    paint();
    EXPECT_FALSE(hasText(" (KV B7)"));
    EXPECT_TRUE(hasText(title));
}

TEST_F(SignalCableDrawing, DiagramAxesAndCurves) {
    a.rfZeigen = true;
    paint();
    // Field-strength labels: none at 700.
    std::vector<std::string> axis;
    for (const auto& c : rc.Calls())
        if (c.op == "TextOut" && c.align == (TA_LEFT | TA_BOTTOM) && c.pts[0].Y == 157) axis.push_back(c.text);
    EXPECT_EQ(axis, (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "200",
                                              "300", "400", "500", "600", "800"}));
    for (const char* t : {"0", "0,1", "0,5", "1,0", "E [V/km]", "r", "K"}) EXPECT_TRUE(hasText(t)) << t;
    // The axis: origin at the plan point (30, 150), one unit 0.88.
    EXPECT_EQ(linesStarting("Line 28,150 197,150 pen=$00FF0000/psSolid/2").size(), 1u);
    // "A401": one red segment fewer than squares; its flat 50 Hz default
    // draws neither curve nor legend.
    a.Prf(4, false);
    a.rF50Zeigen = true;
    paint();
    auto count = [&](const char* op, TColor col) {
        return std::count_if(rc.Calls().begin(), rc.Calls().end(),
                             [&](const auto& c) { return c.op == op && c.pen.Color == col; });
    };
    EXPECT_EQ(count("Line", clRed), a.rfAnzahl - 1);
    EXPECT_EQ(count("Polygon", clRed), a.rfAnzahl);
    EXPECT_EQ(a.rfAnz5, 2);
    EXPECT_EQ(count("Polygon", clBlue), 2); // only the two arrow heads
    EXPECT_FALSE(hasText(" 50 Hz"));

    // With a real 50 Hz curve ("rF 600"): blue triangles and the legend.
    a.Prf(1, false);
    paint();
    EXPECT_EQ(count("Polygon", clBlue), 2 + a.rfAnz5);
    EXPECT_TRUE(hasText(" 16,7 Hz"));
    EXPECT_TRUE(hasText(" 50 Hz"));

    // One point: one square, no segment. It sits at E 100, rF 0.5.
    a.rfxWerte = {100};
    a.rfyWerte = {0.5};
    a.rfAnzahl = 1;
    a.rF50Zeigen = false;
    paint();
    EXPECT_EQ(count("Line", clRed), 0);
    EXPECT_EQ(linesStarting("Polygon 117,105 119,105 119,107 117,107 pen=$000000FF").size(), 1u);
    // No point: axes, grid, arrows and title only.
    a.rfAnzahl = 0;
    paint();
    EXPECT_EQ(count("Polygon", clRed) + count("Line", clRed), 0);
}

TEST_F(SignalCableDrawing, FieldStrengthTable) {
    a.FeldstarkZeigen = true;
    a.KabelBezZeigen = true;
    TrFFeld e;
    e.Bez = "TV1";
    e.SystemOrd = 1;
    e.UB = 1234.5;
    e.UK = 10;
    e.ll1 = 2.5;
    e.LPlus = true;
    a.KVU = {e};
    a.KVUZahl = 1;
    a.UBZ = 100;
    a.rFKBZ = 0.875;
    a.UK350 = 5; // the third system shows too, only from its K3 voltage
    a.Feldlaenge = 2.5;
    paint();

    const TSignal::FeldTabelle m = a.FeldTabelleMasse(TD::stPlan);
    EXPECT_EQ(m.ze, 6);
    EXPECT_EQ(m.b, 174);
    EXPECT_EQ(m.zu, 6);
    EXPECT_EQ(m.z, (std::array<std::int32_t, 4>{25, 0, 25, 0}));
    EXPECT_EQ(m.h, 68);
    EXPECT_EQ(a.FeldTabelleMasse(TD::stDruck).ze, 5);

    auto at = [&](const std::string& t) -> TPoint {
        for (const auto& c : rc.Calls())
            if (c.op == "TextOut" && c.text == t) return c.pts[0];
        ADD_FAILURE() << "no text " << t;
        return {};
    };
    EXPECT_EQ(at("Kabel S12 Signal A - KV B7 (rF 600) "), (TPoint{287, 21}));
    EXPECT_EQ(at("Kabellänge"), (TPoint{361, 27}));
    EXPECT_EQ(at("TV1  zentrales Netz/16,7Hz"), (TPoint{202, 33}));
    EXPECT_EQ(at("1.234,5 V"), (TPoint{288, 33}));
    EXPECT_EQ(at("2,500 km"), (TPoint{372, 33}));
    EXPECT_EQ(at("+"), (TPoint{352, 33}));
    EXPECT_EQ(at("Gesamtspannung zentrales Netz"), (TPoint{202, 40}));
    EXPECT_EQ(at("Reduktion zentrales Netz"), (TPoint{202, 52}));
    EXPECT_EQ(at("0,88"), (TPoint{287, 52}));
    EXPECT_EQ(at("Gesamtspannung 3.System"), (TPoint{202, 65}));
    EXPECT_FALSE(hasText("Gesamtspannung dezentrales Netz"));
    // The first block ends one unit above the second.
    EXPECT_EQ(linesStarting("Line 200,63 374,63").size(), 1u);
    EXPECT_EQ(linesStarting("Line 200,64 374,64").size(), 1u);
    // Right border from the top, column edges from under the title.
    EXPECT_EQ(linesStarting("Line 374,20 374,88").size(), 1u);
    EXPECT_EQ(linesStarting("Line 270,26 270,88").size(), 1u);
}

TEST_F(SignalCableDrawing, TableRowHeightOnPaperAndEmptyTable) {
    a.FeldstarkZeigen = true;
    EXPECT_EQ(a.FeldTabelleMasse(TD::stDruck).ze, 5);
    EXPECT_EQ(a.FeldTabelleMasse(TD::stDruck).h, 10); // no rows, no blocks: it ends under the column heads
    // Printing sets no frame: the screen's table, whatever was printed.
    paint(TD::stDruck);
    a.BereicheSetzen();
    EXPECT_EQ(a.Bereich2.Bottom - a.Bereich2.Top, 12);
    // A contribution of an unknown system keeps its row, without a system text.
    TrFFeld e;
    e.Bez = "X";
    e.SystemOrd = 9;
    a.KVU = {e};
    a.KVUZahl = 1;
    paint();
    EXPECT_TRUE(hasText("X "));
}

TEST_F(SignalCableDrawing, CountsBeyondTheArraysAreNotRead) {
    a.rfZeigen = a.FeldstarkZeigen = true;
    a.rfAnzahl = 50;
    a.KVUZahl = 3; // KVU is empty
    paint();
    EXPECT_EQ(a.FeldTabelleMasse(TD::stPlan).zu, 0);
}

} // namespace
} // namespace beb
