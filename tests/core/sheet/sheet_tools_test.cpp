/*
 * Runs the sheet tools against a title block and compares what they draw, or what they change in
 * it, with fixed expectations. The drawing functions write to a recording canvas, which keeps the
 * calls in order with pen, brush and font spelled out, so a test can check a whole line, a
 * position or just a colour. The canvas collects until it is cleared, so tests that draw in
 * several rounds call Clear in between. The inverting variants are also checked for leaving the
 * canvas modes as they should be, even when they throw.
 */
#include "core/base/errors.h"
#include "core/base/recording_canvas.h"
#include "core/plan/preview.h"
#include "core/sheet/sheet_tools.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace beb;
using beb::sheettest::FakeHost;

namespace {

// The member order matters: s is initialised from host, so host has to be declared first.
// GoogleTest builds a new fixture for each test, so changes to s or the canvas do not carry over.
struct SheetTools : ::testing::Test {
    FakeHost host;
    TSchriftfeld s{host};
    RecordingCanvas c;

    std::vector<std::string> Lines() const { return c.Lines(); }
    // The recorded lines that start with op.
    std::vector<std::string> Ops(const std::string& op) const {
        std::vector<std::string> r;
        // The added space makes the operation name match as a whole word, so one name cannot match
        // a longer one that begins with it.
        for (const auto& l : c.Lines())
            if (l.rfind(op + " ", 0) == 0) r.push_back(l);
        return r;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> r;
        for (const auto& k : c.Calls())
            if (k.op == "TextOut") r.push_back(k.text);
        return r;
    }
    // Gives the first match, or nullptr when the text was not drawn. The pointer leads into the
    // canvas's own call list, so use it before the next Clear or drawing call.
    const RecordingCanvas::Call* Text(const std::string& t) const {
        for (const auto& k : c.Calls())
            if (k.op == "TextOut" && k.text == t) return &k;
        return nullptr;
    }
    // A pen or copy mode left inverting would spoil whatever is drawn next on the same canvas.
    void ExpectNormalModes() const {
        EXPECT_EQ(c.Pen.Mode, TPenMode::pmCopy);
        EXPECT_EQ(c.CopyMode, TCopyMode::cmSrcCopy);
    }
};

} // namespace

TEST_F(SheetTools, RowLineBandEdges) {
    TGesamtVerb& r = s.GV[1];
    r.GVx1AN = 10;
    r.GVx2AN = 50;
    r.GVyAN = 100;
    // The band is half open in both directions: x from 10 up to but not including 50, y from 90 up
    // to but not including 110, which is 10 either side of the line at 100.
    const struct {
        int x, y;
        bool hit;
    } faelle[] = {{10, 90, true},  {49, 109, true}, {50, 100, false}, {20, 110, false},
                  {9, 100, false}, {20, 89, false}};
    for (int umgekehrt = 0; umgekehrt < 2; ++umgekehrt) {
        // The second round swaps the two ends, so the hit test must not depend on which end is the
        // left one.
        if (umgekehrt) std::swap(r.GVx1AN, r.GVx2AN); // tested over the same band
        for (const auto& f : faelle)
            EXPECT_EQ(PointInShapeGV(s, {f.x, f.y}, 1, 1), f.hit) << f.x << "," << f.y << " " << umgekehrt;
    }
    // Scaled and rounded half to even: 10 * 0.25 = 2.5 -> 2, 50 * 0.25 = 12.5 -> 12.
    EXPECT_TRUE(PointInShapeGV(s, {2, 25}, 0.25, 1));
    // Half-up rounding would give 3 and 13, so x 2 would miss and x 12 would hit. The two checks
    // together pin the rounding down.
    EXPECT_FALSE(PointInShapeGV(s, {12, 25}, 0.25, 1));
    // A row the title block does not hold is a miss.
    EXPECT_FALSE(PointInShapeGV(s, {20, 100}, 1, 5));
    EXPECT_FALSE(PointInShapeGV(s, {20, 100}, 1, -1));
}

TEST_F(SheetTools, MoveToolShiftsOnlyWhatLiesBeyondTheCut) {
    s.NAxGW = 100;
    s.NAyGW = 200;
    s.GV[0].GVyAN = 300;
    s.GV[0].GVx1AN = 300;
    TGesamtVerb& r = s.GV[1];
    // Against the cut at 100, 200 the values 101 and 201 lie one beyond, and 99 lies one short.
    r.GVx1AN = 101;
    r.GVx2AN = 99;
    r.GVyAN = 201;

    GWSchieben(s, 100, 200, 30, 0);
    EXPECT_EQ(s.NAxGW, 100); // equal to the cut: stays
    EXPECT_EQ(s.NAyGW, 200);
    EXPECT_EQ(r.GVx1AN, 131); // 1 mm beyond: moves
    EXPECT_EQ(r.GVx2AN, 99);
    EXPECT_EQ(r.GVyAN, 201); // no vertical displacement, nothing moves vertically
    EXPECT_EQ(s.GV[0].GVx1AN, 300); // row 0 never moves

    // Now only the vertical displacement counts: with the cut at 199, 200 becomes 195 and 201
    // becomes 196. Row 0 stays at 300 although it lies beyond the cut as well.
    GWSchieben(s, 0, 199, 0, -5);
    EXPECT_EQ(s.NAxGW, 100); // no horizontal displacement, even left of the cut
    EXPECT_EQ(s.NAyGW, 195);
    EXPECT_EQ(r.GVyAN, 196);
    EXPECT_EQ(s.GV[0].GVyAN, 300);

    // An overflow moves nothing at all.
    r.GVx2AN = INT_MAX;
    EXPECT_THROW(GWSchieben(s, 0, 0, 1, 1), ERangeError);
    // 100 lies beyond the cut at 0 and would have become 101. It must stay, as must the others, so
    // a failed move leaves no half-shifted title block behind.
    EXPECT_EQ(s.NAxGW, 100);
    EXPECT_EQ(s.NAyGW, 195);
    EXPECT_EQ(r.GVx1AN, 131);
}

TEST_F(SheetTools, StatusStripWithoutRows) {
    // The mouse position 123, 45 appears only as text. The strip's position 10, 5 comes out
    // doubled, so the first box starts at 20,10 and the state box 200 pixels further right.
    Zeiger(s, c, TDarstellung::stPlan, 123, 45, 10, 5, false, false, false);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "Rectangle 20,10 124,30 pen=$000000FF/psSolid/1/pmCopy brush=$00FFFFFF/bsSolid",
                  "TextOut 22,12 \"Maus 123 , 45\" font=Arial/10/$00000000/-/esc=0/w=0 align=left,top "
                  "brush=$00FFFFFF/bsSolid",
                  "Rectangle 220,10 456,30 pen=$000000FF/psSolid/1/pmCopy brush=$00FFFFFF/bsSolid",
                  "TextOut 234,13 \"Berechnung eingeschalten F9->aus\" font=Arial/10/$000000FF/-/esc=0/w=0 "
                  "align=left,top brush=$00FFFFFF/bsSolid",
              }));

    // One row (GVAnzahl 1) shows no row either, even with the display on.
    s.GVAnzahl = 1;
    c.Clear();
    Zeiger(s, c, TDarstellung::stPlan, 0, 0, 0, 0, true, false, false);
    // The two boxes are the mouse box and the state box. Row 0 gets none, just as the move tool
    // leaves it alone.
    EXPECT_EQ(Ops("Rectangle").size(), 2u);
}

TEST_F(SheetTools, StatusStripStates) {
    // rech takes precedence: when it is set, text and background are the same whatever setz says.
    // Without it, setz chooses between the white "on" and the yellow "off" box.
    const struct {
        bool setz, rech;
        const char* text;
        TColor grund;
    } faelle[] = {{false, false, "Berechnung eingeschalten F9->aus", clWhite},
                  {true, false, "Berechnung ausgeschalten F9->ein", clYellow},
                  {false, true, "Berechnung ständig eingeschalten", clWhite},
                  {true, true, "Berechnung ständig eingeschalten", clWhite}};
    for (const auto& f : faelle) {
        c.Clear();
        Zeiger(s, c, TDarstellung::stPlan, 0, 0, 0, 0, false, f.setz, f.rech);
        // With the row display off the calls are mouse box, mouse text, state box, state text, so
        // the state sits at index 2 and 3.
        const auto& box = c.Calls().at(2);
        const auto& text = c.Calls().at(3);
        EXPECT_EQ(box.brush.Color, f.grund) << f.text;
        EXPECT_EQ(text.text, f.text);
        EXPECT_EQ(text.brush.Color, f.grund);
        EXPECT_EQ(text.font.Color, clRed);
    }
}

TEST_F(SheetTools, StatusStripRowsAgainstTheirLimits) {
    // resize gives the new row only to places that did not exist before. GVAnzahl is a separate
    // count and has to be set along with it.
    s.GV.resize(3, TSchriftfeld::NeueGVZeile(1));
    s.GVAnzahl = 3;
    s.GV[1].GVText = "12";
    s.GV[1].GVBetrieb = 250;
    s.GV[1].GVBB = 250;      // equal to the limit: black
    s.GV[1].GVKurz = 1000;
    s.GV[1].GVKK = 1234.5;   // above: red
    s.GV[2].GVText = "7";
    // Row 2 keeps the limits that NeueGVZeile gave it. 250.1 is expected in red, so its limit must
    // lie below that.
    s.GV[2].GVBB = 250.1;
    s.GV[2].GVKK = 0;

    Zeiger(s, c, TDarstellung::stPlan, 0, 0, 0, 0, true, false, false);
    // Voltages are written with one decimal, a decimal comma and a dot for thousands, so 1234.5
    // becomes 1.234,5. The rows start at index 1 and come between the mouse text and the state
    // text.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Maus 0 , 0", " GV 12", " 250,0V", " 1.234,5V", " GV 7", " 250,1V",
                                                  " 0,0V", "Berechnung eingeschalten F9->aus"}));
    EXPECT_EQ(Text(" 250,0V")->font.Color, clBlack);
    EXPECT_EQ(Text(" 1.234,5V")->font.Color, clRed);
    EXPECT_EQ(Text(" 250,1V")->font.Color, clRed);
    // Positions are doubled here too: the value stands at x 316 and its row label at 266, 50
    // pixels to the left.
    EXPECT_EQ(Text(" 250,1V")->pts[0], (TPoint{2 * (80 + 78), 2}));
    EXPECT_EQ(Text(" GV 7")->pts[0], (TPoint{2 * (80 + 53), 2}));
    // The state box is drawn last, over the second row's box.
    EXPECT_EQ(c.Calls().back().text, "Berechnung eingeschalten F9->aus");

    // A longer text is cut to six characters with the prefix.
    s.GV[1].GVText = "12345";
    c.Clear();
    Zeiger(s, c, TDarstellung::stPlan, 0, 0, 0, 0, true, false, false);
    // " GV 12345" keeps its leading space, "GV", the second space and two digits, which makes six
    // characters.
    EXPECT_NE(Text(" GV 12"), nullptr);
}

TEST_F(SheetTools, WaitingPicturePresent) {
    host.pictures["S1_beb.bmp"] = HostServices::Size{200, 50};
    Pausenbild(s, c, TDarstellung::stPlan, 0, 10);
    ASSERT_EQ(c.Calls().size(), 4u);
    // The picture of 200 by 50 is drawn at twice its size, from 200,220 to 600,320. The offset of
    // 10 is doubled as well and moves it down by 20. The yellow box reaches 8 pixels beyond it on
    // each side.
    EXPECT_EQ(c.Calls()[0].line, "Rectangle 192,212 608,328 pen=$000000FF/psSolid/3/pmCopy brush=$0000FFFF/bsSolid");
    EXPECT_EQ(c.Calls()[1].line, "StretchDraw 200,220 600,320 \"S1_beb.bmp\"");
    EXPECT_EQ(c.Calls()[2].text, "Warte, bis das Bild verschwindet.");
    // This line is drawn first but stands below the other one, at y 264 against 250.
    EXPECT_EQ(c.Calls()[2].pts[0], (TPoint{384, 264}));
    EXPECT_EQ(c.Calls()[3].text, "Die Berechnung erfordert bei dieser Datenmenge etwas Zeit.");
    EXPECT_EQ(c.Calls()[3].pts[0], (TPoint{280, 250}));
    EXPECT_EQ(c.Calls()[3].font.Color, clRed);
    EXPECT_EQ(c.Calls()[3].brush.Color, clYellow);
}

TEST_F(SheetTools, WaitingPictureFoundBesideThePlan) {
    s.PfadDatei = "/plaene/nord.beb";
    // Only the path in the plan's own folder is known to the host, so the picture is found by
    // joining the folder of PfadDatei with the file name.
    host.pictures["/plaene/S1_beb.bmp"] = HostServices::Size{200, 50};
    Pausenbild(s, c, TDarstellung::stPlan, 0, 0);
    EXPECT_EQ(Ops("StretchDraw"), (std::vector<std::string>{"StretchDraw 200,200 600,300 \"/plaene/S1_beb.bmp\""}));
}

TEST_F(SheetTools, WaitingPictureMissing) {
    // No picture is registered with the host, so the box falls back to the default area 200,200 to
    // 600,300 with a margin of 2 pixels, and two lines of text take the picture's place.
    Pausenbild(s, c, TDarstellung::stPlan, 0, 0);
    EXPECT_TRUE(Ops("StretchDraw").empty());
    EXPECT_EQ(Ops("Rectangle"),
              (std::vector<std::string>{
                  "Rectangle 198,198 602,302 pen=$000000FF/psSolid/1/pmCopy brush=$0000FFFF/bsSolid"}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Bilddatei S1_beb.bmp fehlt auf dem aktuellen Pfad vom Programm.",
                                                  "Ich rechne trotzdem weiter, es dauert eben."}));
    EXPECT_EQ(c.Calls()[1].pts[0], (TPoint{210, 210}));
    EXPECT_EQ(c.Calls()[2].pts[0], (TPoint{210, 224}));
}

TEST_F(SheetTools, CutLinesOfTheMoveTool) {
    s.SchiebeFarbe = clBlue;
    // At zoom 2 the current position 100, 50 gives the cross at 200,100, and the start 70, 50
    // gives the one at 140,100. The label shows the displacement 30,0 and stands 4 pixels right of
    // and 16 above the moving cross. Colours are recorded with blue in the high byte, so clBlue
    // reads $00FF0000.
    Schieben(s, c, 2, TDarstellung::stPlan, 100, 50, 30, 0, 70, 50, 420, 297);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Line 0,100 840,100 pen=$00FF0000/psSolid/1/pmCopy",
                           "Line 200,0 200,594 pen=$00FF0000/psSolid/1/pmCopy",
                           "Line 0,100 840,100 pen=$00FF0000/psSolid/1/pmCopy",
                           "Line 140,0 140,594 pen=$00FF0000/psSolid/1/pmCopy",
                           "TextOut 204,84 \"30,0\" font=Arial/10/$00FF0000/-/esc=0/w=0 align=left,top "
                           "brush=$00FFFFFF/bsSolid",
                       }));

    // The inverting pass takes the moving cross and its label away and
    // leaves the canvas in its normal modes.
    c.Clear();
    // The arguments are the same as above, yet the start cross at x 140 is not drawn again, so it
    // stays on the plan.
    XorSchieben(s, c, 2, TDarstellung::stPlan, 100, 50, 30, 0, 70, 50, 420, 297);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Line 0,100 840,100 pen=$00FF0000/psSolid/1/pmNotXor",
                           "Line 200,0 200,594 pen=$00FF0000/psSolid/1/pmNotXor",
                           "TextOut 204,84 \"30,0\" font=Arial/10/$00FFFFFF/-/esc=0/w=0 align=left,top "
                           "brush=$00FFFFFF/bsSolid",
                       }));
    ExpectNormalModes();
}

TEST_F(SheetTools, DragFrames) {
    s.SchiebeFarbe = clBlue;
    const TRect zp{10, 20, 40, 30};
    // The frame is zp shifted by 5, -3, so its corner 10,20 moves to 15,17. The handle reaches 2
    // pixels around that corner and the label starts 2 pixels inside it.
    Ziehen(s, c, 1, TDarstellung::stPlan, 60, 70, 5, -3, 55, 73, 420, 297, zp);
    auto l = Lines();
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0], "Polygon 15,17 45,17 45,27 15,27 pen=$000000FF/psSolid/1/pmCopy brush=$00FFFFFF/bsSolid");
    EXPECT_EQ(l[1], "Rectangle 13,15 17,19 pen=$00FFFFFF/psSolid/1/pmCopy brush=$000000FF/bsSolid");
    EXPECT_EQ(l[2], "Line 0,70 420,70 pen=$00FF0000/psSolid/1/pmCopy");
    EXPECT_EQ(l[5], "Line 55,0 55,297 pen=$00FF0000/psSolid/1/pmCopy");
    EXPECT_EQ(c.Calls()[6].text, "15,17");
    EXPECT_EQ(c.Calls()[6].pts[0], (TPoint{17, 19}));

    c.Clear();
    // This pass draws the frame at zp itself, without the shift, while the label still shows the
    // shifted corner 15,17. The cross at 55, 73 is left out, which makes five calls instead of
    // seven.
    XorZiehen(s, c, 1, TDarstellung::stPlan, 60, 70, 5, -3, 55, 73, 420, 297, zp);
    l = Lines();
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0], "Polygon 10,20 40,20 40,30 10,30 pen=$00FFFFFF/psSolid/1/pmNotXor brush=$00FFFFFF/bsSolid");
    EXPECT_EQ(l[1], "Rectangle 8,18 12,22 pen=$00FFFFFF/psSolid/1/pmNotXor brush=$000000FF/bsSolid");
    EXPECT_EQ(l[2], "Line 0,70 420,70 pen=$00FF0000/psSolid/1/pmNotXor");
    EXPECT_EQ(l[3], "Line 60,0 60,297 pen=$00FF0000/psSolid/1/pmNotXor");
    EXPECT_EQ(c.Calls()[4].text, "15,17");
    EXPECT_EQ(c.Calls()[4].font.Color, clRed);
    ExpectNormalModes();
}

TEST_F(SheetTools, InvertingPassesRestoreTheModesWhenDrawingFails) {
    // A frame whose device position does not fit an Integer cannot be drawn.
    const TRect weit{INT_MAX - 10, 0, INT_MAX, 10};
    // At zoom 3 a coordinate near INT_MAX becomes about three times the largest int, so the
    // conversion throws in the middle of the inverting pass.
    EXPECT_THROW(XorZiehen(s, c, 3, TDarstellung::stPlan, 0, 0, 0, 0, 0, 0, 420, 297, weit), ERangeError);
    ExpectNormalModes();
    EXPECT_THROW(XOROSATreffer(s, c, 3, TDarstellung::stPlan, INT_MAX, 0), ERangeError);
    ExpectNormalModes();
}

TEST_F(SheetTools, PreviewHitMarkerAndPrintArea) {
    // At zoom 2 the point 10, 20 lies at 20,40, and the marker reaches 4 pixels from it in every
    // direction. The inverting pass must cover exactly the same rectangle and differ only in the
    // pen mode.
    OSATreffer(s, c, 2, TDarstellung::stPlan, 10, 20);
    XOROSATreffer(s, c, 2, TDarstellung::stPlan, 10, 20);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Rectangle 16,36 24,44 pen=$000000FF/psSolid/1/pmCopy brush=$00008000/bsSolid",
                           "Rectangle 16,36 24,44 pen=$000000FF/psSolid/1/pmNotXor brush=$00008000/bsSolid",
                       }));
    ExpectNormalModes();

    c.Clear();
    // The scale 0.5 turns 840 by 594 into 420 by 297. The polygon runs down the left side first,
    // and the recorded order of corners is part of the check.
    Druckbereich(s, c, 0.5, 840, 594);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Polygon 0,0 0,297 420,297 420,0 pen=$000000FF/psDash/3/pmCopy "
                                                  "brush=$000000FF/bsCross"}));
}
