// Signal symbols, labels and selection frames, checked as recorded canvas calls.
#include "core/base/errors.h"
#include "core/base/recording_canvas.h"
#include "core/signal/signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace beb {
namespace {

using TD = TDarstellung;

// Recorded lines with the common parts shortened: black "K", white "W",
// solid pens and copy mode left out.
std::vector<std::string> Short(const RecordingCanvas& rc, bool withText = false) {
    // Turns the recorder's full lines into the compact form the expectations are written in:
    // pen=$00000000/psSolid/1 becomes pen=K/1, while a dotted pen keeps its style, so a selection
    // frame still stands out.
    std::vector<std::string> out;
    for (const auto& c : rc.Calls()) {
        // Labels are dropped unless asked for, because the fixture gives each signal the name "X"
        // and its TextOut would otherwise turn up in every list of figures.
        if (!withText && c.op == "TextOut") continue;
        std::string l = c.line;
        for (auto [from, to] : {std::pair<std::string, std::string>{"$00000000", "K"},
                                {"$00FFFFFF", "W"},
                                {"/psSolid", ""},
                                {"/pmCopy", ""}}) {
            // Searching again from the start replaces each occurrence, since one line can carry
            // the same colour for both pen and brush. The loop ends because no replacement
            // contains the text it stands for.
            for (std::size_t p; (p = l.find(from)) != std::string::npos;) l.replace(p, from.size(), to);
        }
        out.push_back(l);
    }
    return out;
}

// A signal of the kind with the defaults a new one gets, its foot at plan
// (10, 10), painted at zoom 10 so the device origin is (100, 100).
struct Fixture {
    // The signal and its recorder stay accessible, so a test can change the signal between paints
    // and read the unshortened calls of the latest paint from rc.
    TSignal s;
    RecordingCanvas rc;
    // The order matters: SiArt must be set before SignalArtSetzen, which works on the chosen kind,
    // and tweak runs last so that its values override those defaults instead of being overwritten
    // by them.
    explicit Fixture(TEArt kind, const std::function<void(TSignal&)>& tweak = {}) {
        s.Null = {10, 10};
        s.BezText.t = "X";
        s.SiArt = kind;
        s.SignalArtSetzen();
        // The km label is off by default because its leader is a Line, not a TextOut, so it would
        // pass the text filter in Short and end up among the symbol's figures.
        s.kmText.ist = false;
        if (tweak) tweak(s);
    }
    // Clearing first keeps repeated paints from piling up in the recorder. The returned lines are
    // without text; tests that need labels, fonts or pen styles go to rc afterwards.
    std::vector<std::string> paint(TD target = TD::stPlan, std::int32_t xm = 0, std::int32_t ym = 0) {
        rc.Clear();
        s.Paint(rc, 10, target, xm, ym);
        return Short(rc);
    }
};

using Lines = std::vector<std::string>;

// The background, mast and foot of a light signal with L 6, B 2, H 4 at angle 0.
const char* kBg = "Polygon 210,70 210,130 90,130 90,70 pen=W/1 brush=W/bsSolid";
// Lengths are multiplied by the zoom of 10: L 6 puts the mast end at 160, and a round head with H
// 4 then spans 160 to 200. The foot reaches half of B 2, that is 10, to either side, and the
// background ends at 100 + 10 * (6 + 4 + 1) = 210.
const char* kMast = "Line 100,100 160,100 pen=K/1";
const char* kFoot = "Line 100,90 100,110 pen=K/1";

// Each row paints a fresh fixture and compares the complete list, so an extra figure, a missing
// one or a changed order fails. Order counts because filled figures cover what was drawn before
// them, which is why the white background comes first.
TEST(SignalSymbol, EveryKindDrawsItsFigures) {
    struct Case {
        const char* name;
        TEArt kind;
        // An empty function leaves the defaults of SignalArtSetzen in place; the fixture tests for
        // emptiness before calling it.
        std::function<void(TSignal&)> tweak;
        Lines expected;
    };
    const Case cases[] = {
        {"Hl", TEArt::HlSignal, {}, {kBg, kMast, kFoot, "Ellipse 160,80 200,120 pen=K/1 brush=W/bsSolid"}},
        {"Hl lit and moving",
         TEArt::HlSignal,
         [](TSignal& s) { s.SAntrieb.Verb3.Ist = s.SAntrieb.ZFahrt.Ist = true; },
         {kBg, kMast, kFoot, "Ellipse 160,80 200,120 pen=K/1 brush=K/bsSolid",
          "Pie 160,80 200,120 160,100 200,100 pen=K/1 brush=K/bsSolid"}},
        {"shunting",
         TEArt::RangierSig,
         {},
         {kBg, kMast, kFoot, "Polygon 170,80 170,120 160,120 160,80 pen=K/1 brush=K/bsSolid",
          "Line 140,80 190,120 pen=$000000FF/1"}},
        {"semaphore",
         TEArt::FormSignal,
         {},
         {"Polygon 210,80 210,150 90,150 90,80 pen=W/1 brush=W/bsSolid", "Line 100,100 200,100 pen=K/1", kFoot,
          "Polygon 200,100 200,140 190,140 190,100 pen=K/1 brush=K/bsSolid",
          "Polygon 170,100 170,110 130,110 130,100 pen=K/1 brush=K/bsSolid"}},
        {"blocking",
         TEArt::SperrSignal,
         {},
         {kBg, kMast, kFoot, "Ellipse 160,80 200,120 pen=K/1 brush=W/bsSolid", "Line 180,120 180,80 pen=K/1"}},
        {"interlocking higher than 2 m, no construction",
         TEArt::Stellwerk,
         {},
         {"Polygon 40,60 160,60 160,140 40,140 pen=W/5 brush=W/bsSolid",
          "Polygon 40,60 160,60 160,140 40,140 pen=K/1 brush=W/bsSolid",
          "Polygon 50,70 150,70 150,130 50,130 pen=K/1 brush=K/bsClear"}},
        {"axle counter",
         TEArt::Achszaehler,
         {},
         {"Polygon 135,85 135,115 65,115 65,85 pen=W/1 brush=W/bsSolid", "Line 130,100 70,100 pen=K/1",
          "Ellipse 107,92 123,108 pen=K/1 brush=K/bsSolid", "Ellipse 77,92 93,108 pen=K/1 brush=K/bsSolid"}},
        {"contact",
         TEArt::Kontakt,
         {},
         {"Polygon 70,70 130,70 130,130 70,130 pen=W/1 brush=W/bsSolid",
          "Polygon 85,85 115,85 100,120 pen=K/1 brush=K/bsSolid"}},
        {"cable distributor",
         TEArt::Kabelvert,
         {},
         {"Polygon 70,70 130,70 130,130 70,130 pen=W/1 brush=W/bsSolid",
          "Ellipse 80,80 120,120 pen=K/1 brush=W/bsSolid"}},
        {"loop",
         TEArt::Schleife,
         {},
         {"Polygon 180,80 180,120 20,120 20,80 pen=W/1 brush=W/bsSolid", "Line 20,80 20,120 pen=K/1",
          "Line 180,80 180,120 pen=K/1", "Line 20,80 80,80 pen=K/1", "Line 120,80 180,80 pen=K/1",
          "Line 20,120 80,120 pen=K/1", "Line 120,120 180,120 pen=K/1", "Line 80,80 120,120 pen=K/1",
          "Line 80,120 120,80 pen=K/1"}},
        {"Ks multi-section: stadium reaching 4B, background to L + H + 5",
         TEArt::KsSignal,
         {},
         {"Polygon 250,70 250,130 90,130 90,70 pen=W/1 brush=W/bsSolid", kMast, kFoot,
          "Arc 160,80 200,120 180,80 180,120 pen=K/1", "Arc 200,80 240,120 220,120 220,80 pen=K/1",
          "Line 220,80 180,80 pen=K/1", "Line 180,120 220,120 pen=K/1"}},
        {"Ks main signal moving: square half and far quarter on the +q side",
         TEArt::KsSignal,
         [](TSignal& s) {
             // Status picks the Ks head. With 2 the square half lies next to the mast, x 160 to
             // 180, and the round half beyond it. The head is 4 long instead of the 8 of the
             // multi-section form, so the background ends at 210 rather than 250.
             s.SAntrieb.ZFahrt.Status = 2;
             s.SAntrieb.ZFahrt.Ist = true;
         },
         {kBg, kMast, kFoot, "Pie 160,80 200,120 180,120 200,100 pen=W/0 brush=K/bsSolid",
          "Polygon 180,100 180,120 160,120 160,100 pen=W/1 brush=K/bsSolid", "Line 180,100 180,120 pen=K/2",
          "Line 160,100 180,100 pen=K/1", "Arc 160,80 200,120 180,120 180,80 pen=K/1", "Line 180,80 160,80 pen=K/1",
          "Line 160,120 180,120 pen=K/1", "Line 160,120 160,80 pen=K/1"}},
        {"Ks distant signal lit",
         TEArt::KsSignal,
         [](TSignal& s) {
             // With 4 the halves swap places: the round one touches the mast, the square one fills
             // 180 to 200. Verb3.Ist fills both in black, and the outline is drawn afterwards on
             // top of the fill.
             s.SAntrieb.ZFahrt.Status = 4;
             s.SAntrieb.Verb3.Ist = true;
         },
         {kBg, kMast, kFoot, "Pie 160,80 200,120 180,80 180,120 pen=W/1 brush=K/bsSolid",
          "Line 180,80 180,120 pen=K/2", "Polygon 200,80 200,120 180,120 180,80 pen=K/1 brush=K/bsSolid",
          "Arc 160,80 200,120 180,80 180,120 pen=K/1", "Line 200,80 200,120 pen=K/1", "Line 200,80 180,80 pen=K/1",
          "Line 180,120 200,120 pen=K/1"}},
        {"Ks with an unknown function has no head",
         TEArt::KsSignal,
         [](TSignal& s) { s.SAntrieb.ZFahrt.Status = 5; },
         {kBg, kMast, kFoot}},
        {"Hv multi-section",
         TEArt::HvSignal,
         {},
         {kBg, kMast, kFoot, "Ellipse 119,88 131,100 pen=K/1 brush=W/bsSolid",
          "Ellipse 160,80 200,120 pen=K/0 brush=W/bsSolid", "Ellipse 139,100 151,112 pen=K/1 brush=W/bsSolid"}},
        {"Hv distant signal shows only its two lamps",
         TEArt::HvSignal,
         [](TSignal& s) { s.SAntrieb.ZFahrt.Status = 4; },
         {kBg, kMast, kFoot, "Ellipse 119,88 131,100 pen=K/1 brush=W/bsSolid",
          "Ellipse 139,100 151,112 pen=K/1 brush=W/bsSolid"}},
        {"Hv main signal without any flag shows mast and foot only",
         TEArt::HvSignal,
         [](TSignal& s) {
             s.SAntrieb.ZFahrt.Status = 2;
             // This has to be cleared in the tweak, after SignalArtSetzen has run, so that no
             // default can bring the flag back. Neither head nor lamps are then expected.
             s.SAntrieb.Stellbar.Ist = false;
         },
         {kBg, kMast, kFoot}},
        {"Hl with invalidity cross after the label",
         TEArt::HlSignal,
         [](TSignal& s) {
             s.SAntrieb.Unkreuz.Ist = true;
             // The cross takes its pen from VFarbe and runs along the two diagonals of the head's
             // box, 160,80 to 200,120. Colours are recorded as blue, green, red, so clRed reads
             // $000000FF.
             s.SAntrieb.Unkreuz.VFarbe = clRed;
         },
         {kBg, kMast, kFoot, "Ellipse 160,80 200,120 pen=K/1 brush=W/bsSolid", "Line 160,80 200,120 pen=$000000FF/1",
          "Line 160,120 200,80 pen=$000000FF/1"}},
    };
    for (const Case& c : cases) {
        // The case name is attached to any failure below, since the compared lists alone don't
        // tell which row they belong to.
        SCOPED_TRACE(c.name);
        Fixture f(c.kind, c.tweak);
        EXPECT_EQ(f.paint(), c.expected);
    }
}

// The style function is checked on its own first, including numbers outside its range, which give
// a clear brush. A painted building then shows that the style reaches the canvas.
TEST(SignalSymbol, InterlockingHatchFollowsConstruction) {
    EXPECT_EQ(TSignal::StwBauformStil(0), TBrushStyle::bsDiagCross);
    EXPECT_EQ(TSignal::StwBauformStil(1), TBrushStyle::bsFDiagonal);
    for (int n : {2, 3, -1, 99}) EXPECT_EQ(TSignal::StwBauformStil(n), TBrushStyle::bsClear);

    // Without "StwHoehe>2m" only the background and the building are drawn.
    Fixture f(TEArt::Stellwerk, [](TSignal& s) {
        // Switching Zwerg off removes the black outline from 40,60 to 160,140 that the table case
        // expects between background and building. Status 0 gives the building the bsDiagCross
        // brush in place of bsClear.
        s.SAntrieb.Zwerg = false;
        s.SAntrieb.Stellbar.Status = 0;
    });
    EXPECT_EQ(f.paint(), (Lines{"Polygon 40,60 160,60 160,140 40,140 pen=W/5 brush=W/bsSolid",
                                "Polygon 50,70 150,70 150,130 50,130 pen=K/1 brush=K/bsDiagCross"}));
}

// A turn by 90 degrees maps an offset (x, y) from the foot to (-y, x) in device units. The
// background corner 210,70 is (110, -30) from 100,100, becomes (30, 110) and lands on 130,210.
TEST(SignalSymbol, MastFrameTurnsSheetAxesStay) {
    // At 90 degrees the mast points down the sheet and the head lies to its left.
    Fixture hl(TEArt::HlSignal, [](TSignal& s) { s.SMast.Winkel = 90; });
    EXPECT_EQ(hl.paint(), (Lines{"Polygon 130,210 70,210 70,90 130,90 pen=W/1 brush=W/bsSolid",
                                 "Line 100,100 100,160 pen=K/1", "Line 110,100 90,100 pen=K/1",
                                 "Ellipse 80,160 120,200 pen=K/1 brush=W/bsSolid"}));

    // The contact is drawn along the sheet's axes, so its triangle must come out the same whatever
    // angle the mast has.
    Fixture at0(TEArt::Kontakt), at90(TEArt::Kontakt, [](TSignal& s) { s.SMast.Winkel = 90; });
    EXPECT_EQ(at0.paint(), at90.paint());

    // An angle out of the turn draws as its fold; the plan is brought up to
    // date with it folded, painting leaves it.
    for (const auto& [stored, folded] : {std::pair{-90, 270}, {400, 40}, {359, 359}, {720, 0}}) {
        // The init capture copies the value into w because a structured binding can't be captured
        // directly by a lambda before C++20.
        Fixture f(TEArt::HlSignal, [w = stored](TSignal& s) { s.SMast.Winkel = w; });
        Fixture g(TEArt::HlSignal, [w = folded](TSignal& s) { s.SMast.Winkel = w; });
        EXPECT_EQ(f.paint(), g.paint()) << stored;
        // Paint folds the angle for drawing alone, so the stored value must survive it.
        // BereicheSetzen below is the call that writes the fold back: -90 becomes 270 and 400
        // becomes 40.
        EXPECT_EQ(f.s.SMast.Winkel, stored);
        f.s.BereicheSetzen();
        EXPECT_EQ(f.s.SMast.Winkel, folded) << stored;
    }
}

// In the plan, either switch being off or a shifted origin suppresses the whole signal, not just
// the part it names. The list target paints despite both switches and the shift of 7.
TEST(SignalSymbol, GateHidesSymbolAndLabels) {
    struct Case {
        const char* name;
        std::function<void(TSignal&)> tweak;
        TD target;
        std::int32_t xm;
        bool drawn;
    };
    const Case cases[] = {
        {"plan", {}, TD::stPlan, 0, true},
        {"print", {}, TD::stDruck, 0, true},
        {"sketch off", [](TSignal& s) { s.SigSkizzeZeigen = false; }, TD::stPlan, 0, false},
        {"name off", [](TSignal& s) { s.BezText.ist = false; }, TD::stPlan, 0, false},
        {"shifted origin", {}, TD::stPlan, 5, false},
        {"list ignores the switches", [](TSignal& s) { s.SigSkizzeZeigen = s.BezText.ist = false; }, TD::stListe, 7,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(TEArt::HlSignal, c.tweak);
        // With the km label enabled, a hidden case also proves that neither this text nor its
        // leader slips past the gate.
        f.s.kmText.ist = true;
        f.paint(c.target, c.xm, 0);
        EXPECT_EQ(!f.rc.Calls().empty(), c.drawn);
    }
}

TEST(SignalSymbol, ListTargetsUseTheListOrigin) {
    Fixture f(TEArt::HlSignal);
    f.s.kmText.ist = true;
    // The signal's own foot at (10, 10) plays no part here: x is 30 * 10 = 300, and y 460 is (40 +
    // 2 * 3) * 10, so NAySigTab counts as 3. Index 1 is the mast, after the background.
    const Lines lines = f.paint(TD::stListe, 30, 40);
    // Origin (30, 40 + 2 * NAySigTab) in plan units.
    EXPECT_EQ(lines[1], "Line 300,460 360,460 pen=K/1");
    // The km label belongs to the plan and the paper only.
    for (const auto& c : f.rc.Calls()) EXPECT_NE(c.text, f.s.kmText.t);
}

// The last three calls of a paint are the name, the km text and its leader, so they are addressed
// from the end, independent of how many figures the symbol needs.
TEST(SignalSymbol, LabelsAndKmLeader) {
    Fixture f(TEArt::HlSignal, [](TSignal& s) {
        s.kmText.ist = true;
        s.kmText.t = "1,250";
        // Strike-out appears as /S/ in the recorded font, where the km text has /-/. Farbe becomes
        // the text colour and HFarbe the brush behind it.
        s.BezText.durchstr = true;
        s.BezText.Farbe = clBlue;
        s.BezText.HFarbe = clYellow;
    });
    f.paint(TD::stPlan);
    const auto& calls = f.rc.Calls();
    // An ASSERT is needed rather than an EXPECT: with fewer than three calls the unsigned
    // subtractions below would wrap around and index outside the vector.
    ASSERT_GE(calls.size(), 3u);
    const auto& name = calls[calls.size() - 3];
    const auto& km = calls[calls.size() - 2];
    // Name at foot + (-5, 3), horizontal, from its anchor to the right.
    EXPECT_EQ(name.line, "TextOut 50,130 \"X\" font=Arial/40/$00FF0000/S/esc=0/w=0 align=left,bottom "
                         "brush=$0000FFFF/bsSolid");
    // km label at 10 along its angle of 90, reading upward and ending at the anchor.
    EXPECT_EQ(km.line, "TextOut 100,200 \"1,250\" font=Arial/40/$00000000/-/esc=900/w=0 align=right,bottom "
                       "brush=$00FFFFFF/bsSolid");
    // The leader starts at the km anchor, 10 plan units from the foot, and runs 20 more, 200 to
    // 400 in device units.
    EXPECT_EQ(Short(f.rc).back(), "Line 100,200 100,400 pen=K/1");

    // On paper the leader is 15 long and y points up.
    f.rc.Clear();
    f.s.Paint(f.rc, 10, TD::stDruck, 0, 0);
    // With y upward the anchor is at -(10 + 10) * 10 = -200, and 15 units further gives -350. The
    // pen is 2 wide here instead of 1.
    EXPECT_EQ(Short(f.rc).back(), "Line 100,-200 100,-350 pen=K/2");
}

// Frames are recorded ahead of the symbol, so the symbol is painted over them. The steps share one
// signal, and each later check builds on the flags set before it.
TEST(SignalSymbol, SelectionFramesOnScreenOnly) {
    Fixture f(TEArt::Kabelvert, [](TSignal& s) {
        s.SetMarked(true);
        s.kmText.ist = true;
    });
    Lines lines = f.paint(TD::stPlan);
    // FPoints of a point-like kind is (-5, -5, 5, 5); the km frame follows.
    EXPECT_EQ(lines[0], "Polygon 50,50 150,50 150,150 50,150 pen=$000000FF/psDot/1 brush=W/bsClear");
    // The expected corners are computed from the signal's own area, taken relative to the foot, so
    // this checks that the frame matches Bereichkm and doesn't fix the area's size.
    const TRect& k = f.s.Bereichkm;
    EXPECT_EQ(lines[1], "Polygon " + std::to_string(100 + 10 * k.Left) + "," + std::to_string(100 + 10 * k.Top) +
                            " " + std::to_string(100 + 10 * k.Right) + "," + std::to_string(100 + 10 * k.Top) + " " +
                            std::to_string(100 + 10 * k.Right) + "," + std::to_string(100 + 10 * k.Bottom) + " " +
                            std::to_string(100 + 10 * k.Left) + "," + std::to_string(100 + 10 * k.Bottom) +
                            " pen=$000000FF/psDot/1 brush=W/bsClear");
    EXPECT_EQ(lines[2].rfind("Polygon 70,70", 0), 0u); // the symbol follows

    // Dragging the symbol: grey box with a maroon border and the new position.
    f.s.ZiehSigStandort = true;
    // Without the km label its frame, which held index 1 above, no longer comes between the
    // selection frame and the dragging box.
    f.s.kmText.ist = false;
    lines = f.paint(TD::stPlan);
    // The text has to be included this time, because the new position is written with TextOut.
    const Lines withText = Short(f.rc, true);
    EXPECT_EQ(withText[1], "Polygon 50,50 150,50 150,150 50,150 pen=$00000080/psDot/2 brush=$00808080/bsSolid");
    EXPECT_EQ(withText[2], "TextOut 70,-30 \"5,5\" font=Arial/50/$000000FF/-/esc=0/w=0 align=left,top brush=W/bsSolid");

    // Not marked, or on paper: no frames.
    for (TD target : {TD::stDruck, TD::stListe}) {
        // The signal is still marked and still being dragged, so this covers the dragging box as
        // well as the selection frame. Both use a dotted pen, which is what the loop looks for.
        f.paint(target);
        for (const auto& c : f.rc.Calls()) EXPECT_NE(c.pen.Style, TPenStyle::psDot);
    }
    // Dragging stays switched on, so the missing dotted pens show that the box also depends on the
    // mark.
    f.s.SetMarked(false);
    f.paint(TD::stPlan);
    for (const auto& c : f.rc.Calls()) EXPECT_NE(c.pen.Style, TPenStyle::psDot);
}

TEST(SignalSymbol, CoordinateOverflowEndsThePaint) {
    Fixture f(TEArt::HlSignal);
    // Adding the shift of 5 to this foot gives 2147483651, beyond the 32-bit limit of 2147483647.
    // Zoom 1 rules out the scaling as the cause. The error must reach the caller, although a
    // shifted plan origin draws nothing at ordinary coordinates.
    f.s.Null.X = std::numeric_limits<std::int32_t>::max() - 1;
    EXPECT_THROW(f.s.Paint(f.rc, 1, TD::stPlan, 5, 0), ERangeError);
}

} // namespace
} // namespace beb
