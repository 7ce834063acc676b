#include "core/base/recording_canvas.h"
#include "core/track/track.h"
#include "linedraw_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beb;
using beb::test::Kurz;

namespace {

using Lines = std::vector<std::string>;

// A shown track of the given kind at Null = (10, 20), not marked.
TGleis Track(TEArt art) {
    TGleis g;
    g.WeArt = art;
    g.WeichenArtSetzen();
    g.Null = {10, 20};
    g.GlSkizzeZeigen = true;
    g.SetMarked(false);
    return g;
}

Lines Draw(TGleis& g, TDarstellung d = TDarstellung::stPlan, double zoom = 10) {
    RecordingCanvas c;
    g.Paint(c, zoom, d, 0, 0);
    return Kurz(c);
}

const RecordingCanvas::Call& FirstPolygon(const RecordingCanvas& c, std::size_t skip = 0) {
    for (const auto& k : c.Calls())
        if (k.op == "Polygon" && skip-- == 0) return k;
    throw std::runtime_error("no polygon");
}

} // namespace

// The default switch at zoom 10, origin (100, 200) on the device.
TEST(TrackDraw, DefaultSwitchDrawsItsMarkersLabelAndLegs) {
    TGleis g = Track(TEArt::Weiche);
    EXPECT_EQ(Draw(g), (Lines{
                           "L 100,210 100,190",            // bisector tick through M along leg A
                           "P 100,200 150,200 135,235",    // drive triangle towards C and D
                           "L 150,200 135,235",            // its closing line
                           "L 50,210 50,190",              // switch start across leg A at 5 mm
                           "L 180,200 157,257",            // So12 marker at 8 mm
                           "T 120,90 ",                    // label at (2, -8 - Round(8/3))
                           "L 100,200 0,200",              // leg A
                           "L 100,200 200,200",            // leg C
                           "L 100,200 171,271",            // leg D
                       }));
    RecordingCanvas c;
    g.Paint(c, 10, TDarstellung::stPlan, 0, 0);
    const auto& tri = FirstPolygon(c);
    EXPECT_EQ(tri.brush.Style, TBrushStyle::bsSolid); // remote-controlled drive
    EXPECT_EQ(tri.brush.Color, clBlack);
    EXPECT_EQ(c.Calls()[5].font.Escapement, 0);      // label angle 180 reads upright
}

TEST(TrackDraw, SwitchedOffTrackDrawsNothingButItsAnglesAreFolded) {
    for (int variant = 0; variant < 2; ++variant) {
        TGleis g = Track(TEArt::Weiche);
        if (variant == 0)
            g.BezText.ist = false;
        else
            g.GlSkizzeZeigen = false;
        g.GlSchA.Winkel = 370;
        g.GlSchD.Winkel = -90;
        EXPECT_TRUE(Draw(g).empty());
        EXPECT_EQ(g.GlSchA.Winkel, 10);
        EXPECT_EQ(g.GlSchD.Winkel, 270);
    }
}

TEST(TrackDraw, MarkedTrackShowsFrameAndEndSquaresOnlyOnThePlan) {
    TGleis g = Track(TEArt::Weiche);
    g.SetMarked(true);
    g.GlSchA.VFarbe = clGreen;
    for (TGlSch* l : {&g.GlSchA, &g.GlSchB, &g.GlSchC, &g.GlSchD}) TGleis::SchenkelPunkt(*l);
    RecordingCanvas c;
    g.Paint(c, 10, TDarstellung::stPlan, 0, 0);
    // Frame of all four legs' ends (hidden B too) and M grown by 5: -15..15, -12..12.
    const Lines k = Kurz(c);
    ASSERT_GE(k.size(), 4u);
    EXPECT_EQ(k[0], "P -50,80 250,80 250,320 -50,320");
    EXPECT_EQ(c.Calls()[0].pen.Color, clRed);
    EXPECT_EQ(c.Calls()[0].pen.Style, TPenStyle::psDot);
    EXPECT_EQ(c.Calls()[0].brush.Style, TBrushStyle::bsClear);
    // Squares at the stored leg ends A (-10, 0), C (10, 0), D (7, 7); B is hidden.
    EXPECT_EQ(k[1], "Rectangle -10,190 10,210");
    EXPECT_EQ(c.Calls()[1].brush.Color, clGreen);
    EXPECT_EQ(c.Calls()[1].pen.Color, clBlack);
    EXPECT_EQ(k[2], "Rectangle 190,190 210,210");
    EXPECT_EQ(k[3], "Rectangle 160,260 180,280");
    EXPECT_EQ(k.size(), 9u + 4u);

    // The printout has neither, and its y axis points up.
    const Lines p = Draw(g, TDarstellung::stDruck);
    EXPECT_EQ(p.size(), 9u);
    EXPECT_EQ(p.front(), "L 100,-210 100,-190");
}

TEST(TrackDraw, DriveDecidesTheTriangleFill) {
    // A crossing has no drives: both triangles hollow, their closing lines drawn.
    TGleis k = Track(TEArt::Kreuzung);
    RecordingCanvas c;
    k.Paint(c, 10, TDarstellung::stPlan, 0, 0);
    EXPECT_EQ(FirstPolygon(c, 0).brush.Style, TBrushStyle::bsClear);
    EXPECT_EQ(FirstPolygon(c, 1).brush.Style, TBrushStyle::bsClear);
    const Lines kk = Kurz(c);
    EXPECT_EQ(kk[1], "P 100,200 150,200 135,235");
    EXPECT_EQ(kk[2], "L 150,200 135,235");
    EXPECT_EQ(kk[3], "P 100,200 50,200 65,165");
    EXPECT_EQ(kk[4], "L 50,200 65,165");

    TGleis o = Track(TEArt::Weiche);
    o.WAB.Antrieb = TAntrieb::Ortsbed;
    o.WAB.AFarbe = clBlue;
    c.Clear();
    o.Paint(c, 10, TDarstellung::stPlan, 0, 0);
    EXPECT_EQ(FirstPolygon(c).brush.Style, TBrushStyle::bsBDiagonal);
    EXPECT_EQ(FirstPolygon(c).brush.Color, clBlue);
    EXPECT_EQ(FirstPolygon(c).pen.Color, clBlue);
}

TEST(TrackDraw, DoubleSlipSwitchDrawsBothSlipLinesFromHalfAngles) {
    TGleis g = Track(TEArt::DKW);
    g.WAB.So12Farbe = clTeal;
    RecordingCanvas c;
    g.Paint(c, 10, TDarstellung::stPlan, 0, 0);
    const Lines k = Kurz(c);
    // bisector at 202.5 degrees, both ends' triangles and closing lines,
    // slip lines at 157.5/67.5 and 247.5/-22.5, both So12 markers, label, four legs.
    ASSERT_EQ(k.size(), 1u + 4u + 2u + 2u + 1u + 4u);
    EXPECT_EQ(k[0], "L 96,209 104,191");
    EXPECT_EQ(k[5], "L 54,219 119,246");
    EXPECT_EQ(k[6], "L 81,154 146,181");
    EXPECT_EQ(c.Calls()[5].pen.Color, clTeal);
    EXPECT_EQ(k[7], "L 180,200 157,257"); // So12 of the A/B end, across C and D
    EXPECT_EQ(k[8], "L 20,200 43,143");   // and of the C/D end, across A and B

    // A single slip switch has only the first slip line.
    TGleis e = Track(TEArt::EKW);
    const Lines ke = Draw(e);
    EXPECT_EQ(ke.size(), k.size() - 1);
    EXPECT_EQ(ke[5], "L 54,219 119,246");
}

TEST(TrackDraw, DerailerDrawsBlockLineAndArrowInsteadOfTheDrive) {
    TGleis g = Track(TEArt::GspRe);
    g.GlSchB.Lang = 4;
    g.GlSchB.Winkel = 90;
    g.WAB.WAFarbe = clMaroon;
    RecordingCanvas c;
    g.Paint(c, 10, TDarstellung::stPlan, 0, 0);
    // No bisector, drive triangle or So12 marker: only the A/B end has points
    // and the derailer turns its So12 off.
    EXPECT_EQ(Kurz(c), (Lines{
                           "T 120,90 ",
                           "P 93,174 93,226 107,226 107,174", // block across leg C, r = 8/3
                           "L 100,160 100,240",               // line along leg B, both ways
                           "P 100,240 106,220 94,220",        // arrow head at B's end
                           "L 100,200 0,200",
                           "L 100,200 100,240",
                           "L 100,200 200,200",
                       }));
    EXPECT_EQ(c.Calls()[1].brush.Style, TBrushStyle::bsSolid);
    EXPECT_EQ(c.Calls()[2].pen.Color, clMaroon);
    EXPECT_EQ(c.Calls()[3].brush.Color, clMaroon);
}

TEST(TrackDraw, LegPenFollowsTheTrackKind) {
    TGleis g = Track(TEArt::Weiche);
    g.GlSchC.GleisArt = TGleisArt::PerspektivGleis;
    g.GlSchD.GleisArt = TGleisArt::keinGleis;
    RecordingCanvas c;
    g.Paint(c, 10, TDarstellung::stPlan, 0, 0);
    const auto& calls = c.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 2].pen.Style, TPenStyle::psDot);
    EXPECT_EQ(calls.back().pen.Style, TPenStyle::psClear);
}

TEST(TrackDraw, AnzeigeDrawsAboutTheGivenCentreWithEndSquares) {
    TGleis g = Track(TEArt::Weiche);
    g.GlSkizzeZeigen = false; // no visibility test here
    g.GlSchA.Winkel = 540;    // and no folding
    TGleis::SchenkelPunkt(g.GlSchA);
    RecordingCanvas c;
    g.Anzeige(c, 10, TDarstellung::stDruck, 5, 6);
    const Lines k = Kurz(c);
    EXPECT_EQ(k[0], "Rectangle -60,-50 -40,-70"); // leg A's stored end (-10, 0) about (5, 6)
    EXPECT_EQ(g.GlSchA.Winkel, 540);
    EXPECT_EQ(k.back(), "L 50,-60 121,-131");      // leg D on the printer's upward y
}
