// The element drawing primitives, checked as recorded canvas calls.
#include "core/base/atom.h"
#include "core/base/canvas.h"
#include "core/base/errors.h"
#include "core/base/recording_canvas.h"
#include "core/base/text_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace beb {
namespace {

using TD = TDarstellung;

class Primitives : public ::testing::Test {
protected:
    void text(std::uint8_t mode, TD target, std::int32_t align, double x0, double y0, double x1, double y1,
              double h, double angle, const std::string& t, double zoom, TColor bg = clSilver,
              bool strike = false) {
        atom.TextZeichnen(rc, mode, target, bg, TBrushStyle::bsSolid, clBlue, TPenStyle::psSolid, align, strike, x0,
                          y0, x1, y1, h, angle, t, zoom);
    }
    void figur(std::uint8_t kind, TD target, std::int32_t width, double X, double Y, double ax, double ay, double bx,
               double by, double cx = 0, double cy = 0, double dx = 0, double dy = 0, double zoom = 1,
               TColor bg = clYellow, const std::string& name = {}) {
        atom.FigurZeichnen(rc, kind, target, bg, TBrushStyle::bsSolid, clRed, TPenStyle::psDot, width, X, Y, ax, ay,
                           bx, by, cx, cy, dx, dy, name, zoom);
    }
    const RecordingCanvas::Call& last() { return rc.Calls().back(); }

    TAtom atom;
    RecordingCanvas rc;
};

TEST_F(Primitives, PlainTextOnScreenAndPrinter) {
    text(9, TD::stPlan, 2, 10, 20, 0, 0, 2.5, 0, "Abc", 3);
    ASSERT_EQ(rc.Calls().size(), 1u);
    EXPECT_EQ(last().line, "TextOut 30,60 \"Abc\" font=Arial/8/$00FF0000/-/esc=0/w=0 align=left,top "
                           "brush=$00C0C0C0/bsSolid");
    EXPECT_EQ(rc.Pen.Width, 1);
    EXPECT_EQ(rc.Pen.Color, clBlue);

    rc.DruckSchriftFaktor = 1.3;
    for (TD target : {TD::stDruck, TD::stListDruck, TD::stDeckDruck}) {
        rc.Clear();
        text(9, target, 2, 10, 20, 0, 0, 2.5, 0, "Abc", 10);
        EXPECT_EQ(last().pts[0], (TPoint{100, -200}));
        EXPECT_EQ(last().font.Size, 3); // Round(25 / 10 * 1.3)
        EXPECT_EQ(rc.Pen.Width, 2);
    }
    // Each coordinate is rounded on its own before they are added: 1.5 + 2.5 at zoom 1.
    rc.Clear();
    text(9, TD::stPlan, 2, 1.5, 2.5, 2.5, 0.5, 1, 0, "x", 1);
    EXPECT_EQ(last().pts[0], (TPoint{4, 2}));
}

TEST_F(Primitives, AlignmentFlagsAndTurnOver) {
    struct Case {
        TD target;
        std::int32_t align;
        double angle;
        std::int32_t flags;
        std::int32_t esc;
    };
    const Case cases[] = {
        {TD::stPlan, 0, 180, TA_CENTER | TA_TOP, 0},
        {TD::stPlan, 2, 180, TA_LEFT | TA_TOP, 0},
        {TD::stPlan, 3, 180, TA_LEFT | TA_BOTTOM, 0},
        {TD::stPlan, 4, 180, TA_RIGHT | TA_TOP, 0},
        {TD::stPlan, 5, 180, TA_RIGHT | TA_BOTTOM, 0},
        // Alignment 1 turns texts between 61 and 239 degrees over.
        {TD::stPlan, 1, 180, TA_LEFT | TA_BOTTOM, 0},
        {TD::stPlan, 1, 0, TA_LEFT | TA_TOP, 0},
        {TD::stPlan, 1, 60, TA_LEFT | TA_BOTTOM, 2400},
        // On the printer alignment 1 turns the same texts over as on the
        // screen; the angle is then negated for the y-up mapping.
        {TD::stDruck, 1, 0, TA_LEFT | TA_TOP, 0},
        {TD::stDruck, 1, 5, TA_LEFT | TA_TOP, -50},
        {TD::stDruck, 1, 180, TA_LEFT | TA_BOTTOM, 0},
        {TD::stDruck, 1, 60, TA_LEFT | TA_BOTTOM, -2400},
        {TD::stDruck, 1, -120, TA_LEFT | TA_BOTTOM, -600},
        // Alignment 7 on the screen.
        {TD::stPlan, 7, 0, TA_LEFT | TA_BOTTOM, 0},
        {TD::stPlan, 7, 90, TA_LEFT | TA_BOTTOM, 900},
        {TD::stPlan, 7, -90, TA_RIGHT | TA_BOTTOM, 900},
        {TD::stPlan, 7, 120, TA_RIGHT | TA_BOTTOM, 3000},
        {TD::stPlan, 7, 119, TA_LEFT | TA_BOTTOM, 1190},
        // Alignment 7 on the printer mirrors the screen's limits.
        {TD::stDruck, 7, 0, TA_LEFT | TA_BOTTOM, 0},
        {TD::stDruck, 7, 90, TA_LEFT | TA_BOTTOM, 2700},
        {TD::stDruck, 7, -90, TA_RIGHT | TA_BOTTOM, 2700},
    };
    for (const Case& c : cases) {
        rc.Clear();
        text(10, c.target, c.align, 0, 0, 0, 0, 3, c.angle, "T", 1);
        SCOPED_TRACE(testing::Message() << "align " << c.align << " angle " << c.angle);
        EXPECT_EQ(last().align, c.flags);
        EXPECT_EQ(last().font.Escapement, c.esc);
        EXPECT_EQ(last().font.Orientation, c.esc);
    }
}

TEST_F(Primitives, AlignmentSixOnlyRedFontAndOthersKeepAlignment) {
    rc.TextAlign = TA_RIGHT | TA_BASELINE;
    text(9, TD::stPlan, 6, 0, 0, 0, 0, 3, 0, "T", 1);
    EXPECT_EQ(last().align, TA_RIGHT | TA_BASELINE);
    EXPECT_EQ(last().font.Color, clRed);
    EXPECT_EQ(last().pen.Color, clBlue);
    text(9, TD::stPlan, 8, 0, 0, 0, 0, 3, 0, "T", 1);
    EXPECT_EQ(last().align, TA_RIGHT | TA_BASELINE);
    EXPECT_EQ(last().font.Color, clBlue);
}

TEST_F(Primitives, RotatedTextLeavesFontUprightWithSizeAndStrikeOut) {
    rc.Font.Underline = true;
    text(10, TD::stPlan, 2, 0, 0, 0, 0, 4, 270, "Schräg", 2, clSilver, true);
    EXPECT_EQ(last().font.Escapement, 900);
    EXPECT_TRUE(last().font.StrikeOut);
    EXPECT_FALSE(last().font.Underline);
    EXPECT_EQ(rc.Font.Escapement, 0);
    EXPECT_EQ(rc.Font.Orientation, 0);
    EXPECT_EQ(rc.Font.Size, 8);
    EXPECT_TRUE(rc.Font.StrikeOut);
    // A following plain text keeps the strike-out, as the original did.
    text(9, TD::stPlan, 2, 0, 0, 0, 0, 4, 0, "b", 2);
    EXPECT_TRUE(last().font.StrikeOut);
}

TEST_F(Primitives, BarcodeFontForOneCallOnly) {
    rc.Font.Name = "Arial";
    text(12, TD::stPlan, 0, 10, 10, 0, 0, 8.75, 0, "*0123456789*", 3, clWhite, false);
    EXPECT_EQ(last().line, "TextOut 30,30 \"*0123456789*\" font=barcod39/26/$00FF0000/-/esc=0/w=24 "
                           "align=center,top brush=$00FFFFFF/bsSolid");
    EXPECT_EQ(rc.Font.Name, "Arial");
    EXPECT_EQ(rc.Font.Width, 0);
    rc.DruckSchriftFaktor = 1.2;
    text(12, TD::stDruck, 0, 10, 10, 0, 0, 8.75, 0, "*1*", 10);
    EXPECT_EQ(last().font.Size, 10); // 10.5 rounds to even
    EXPECT_EQ(last().font.Width, 80);
    EXPECT_EQ(last().pts[0], (TPoint{100, -100}));
}

TEST_F(Primitives, OtherModesOnlySetTheCanvas) {
    text(11, TD::stPlan, 4, 0, 0, 0, 0, 3, 0, "T", 1, clAqua);
    EXPECT_TRUE(rc.Calls().empty());
    EXPECT_EQ(rc.TextAlign, TA_RIGHT | TA_TOP);
    EXPECT_EQ(rc.Brush.Color, clAqua);
    EXPECT_EQ(rc.Font.Color, clBlue);
}

TEST_F(Primitives, TextCutTo150Characters) {
    std::string t;
    for (int i = 0; i < 160; ++i) t += "ä";
    text(9, TD::stPlan, 2, 0, 0, 0, 0, 3, 0, t, 1);
    std::string want;
    for (int i = 0; i < 150; ++i) want += "ä";
    EXPECT_EQ(last().text, want);
}

TEST_F(Primitives, ControlCharactersDrawnAsBlanks) {
    // Line breaks of pasted texts or texts read from files: a device would
    // drop them and glue the words.
    const std::pair<std::string, std::string> cases[] = {
        {"Zeile\nmit\rUmbruch\r\nund", "Zeile mit Umbruch und"},
        {"Tab\tda\x7F\x01", "Tab da  "},
        {"\xC2\x85NEL \xC2\xA0\xC3\xA4", " NEL \xC2\xA0\xC3\xA4"}, // C1 control, no-break space, ä
        {"\r", " "},
        {"ohne", "ohne"},
    };
    for (const auto& [in, want] : cases) {
        for (std::uint8_t mode : {9, 10}) {
            rc.Clear();
            text(mode, TD::stPlan, 2, 0, 0, 0, 0, 3, 0, in, 1);
            EXPECT_EQ(last().text, want) << int(mode);
        }
    }
}

TEST_F(Primitives, HeightFittedToAWidth) {
    // At zoom 3 a height of 3 is 9 points, a 12-pixel em; the text's
    // advance widths add up to 4837 thousandths of an em, 58 pixels.
    const std::string t = "13.997,0 V";
    EXPECT_DOUBLE_EQ(TextBreite(rc, TD::stPlan, 3, t, 3), 58.0 / 3);
    EXPECT_DOUBLE_EQ(EinpassHoehe(rc, TD::stPlan, 3, 58.0 / 3, t, 3), 3.0); // fits as it is, to the pixel
    struct Case {
        TD target;
        double zoom, breite;
    };
    rc.DruckSchriftFaktor = 1.2;
    for (const Case& c : {Case{TD::stPlan, 3, 17}, Case{TD::stPlan, 1, 9}, Case{TD::stPlan, 3, 0.1},
                          Case{TD::stDruck, 10, 1.5}, Case{TD::stListDruck, 10, 1}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " width " << c.breite);
        const double h = EinpassHoehe(rc, c.target, 3, c.breite, t, c.zoom);
        EXPECT_LT(h, 3);
        EXPECT_GT(h, 0);
        const bool kleinste = h * c.zoom * (c.target == TD::stPlan ? 1 : 0.12) < 1.5;
        if (!kleinste) {
            EXPECT_LE(TextBreite(rc, c.target, h, t, c.zoom), c.breite);
        }
        // The text as drawn at that height has the font size measured.
        rc.Clear();
        text(9, c.target, 2, 0, 0, 0, 0, h, 0, t, c.zoom);
        const std::int32_t size = last().font.Size;
        EXPECT_GE(size, 1);
        rc.Font.Size = size + 1; // one point more would not fit
        EXPECT_GT(double(rc.TextWidth(t)) / c.zoom, c.breite);
    }
    // Where no size fits, the smallest one's height (one point at zoom 3).
    EXPECT_DOUBLE_EQ(EinpassHoehe(rc, TD::stPlan, 3, 0, t, 3), 1.0 / 3);
    // The canvas's font is left as it was.
    rc.Font.Size = 7;
    rc.Font.Escapement = 900;
    EinpassHoehe(rc, TD::stPlan, 3, 5, t, 3);
    EXPECT_EQ(rc.Font.Size, 7);
    EXPECT_EQ(rc.Font.Escapement, 900);
}

// A text fitted to a cell: as it is when it fits; smaller, down to the
// least height; then cut at its end or in its middle with the ellipsis,
// never wider than the cell; nothing when not even the ellipsis fits.
TEST_F(Primitives, TextFittedToItsCell) {
    // At zoom 3 a height of 3 is 9 points, a 12-pixel em: the text is 125
    // pixels, 41.7 mm; at 8 points (an 11-pixel em) 114 pixels, 38 mm.
    const std::string t = "Bilddatei kopf.bmp fehlt";
    const std::string ell = "\xE2\x80\xA6";
    struct Case {
        double breite, minH;
        bool mitte;
        std::string text; // as drawn
        bool kleiner;     // drawn below its height
    };
    const Case cases[] = {
        {48, 2, false, t, false},
        {40, 2, false, t, true}, // smaller fits
        // At the least height (6 points, an 8-pixel em) the 20 mm cell holds
        // 60 pixels: the longest cuts are 58 and 59 pixels, one character
        // more would be 63 and 65. A cut at its end keeps the full stop.
        {20, 2, false, "Bilddatei kopf." + ell, true},
        {20, 2, true, "Bilddate" + ell + "p fehlt", true},
        {0.5, 2, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breite);
        const EingepassterText e = TextEinpassen(rc, TD::stPlan, 3, c.minH, c.breite, t, 3, c.mitte);
        EXPECT_EQ(e.text, c.text);
        EXPECT_EQ(e.hoehe < 3, c.kleiner);
        if (!e.text.empty()) {
            EXPECT_LE(TextBreite(rc, TD::stPlan, e.hoehe, e.text, 3), c.breite);
        }
    }
}

TEST_F(Primitives, ShapesAtTheirDevicePoints) {
    struct Case {
        std::uint8_t kind;
        TD target;
        double pts[10];
        double zoom;
        std::string want;
    };
    const std::string pen = " pen=$000000FF/psDot/1/pmCopy";
    const std::string penP = " pen=$000000FF/psDot/2/pmCopy";
    const std::string brush = " brush=$0000FFFF/bsSolid";
    const Case cases[] = {
        {0, TD::stPlan, {10, 10, 1, 2, 3, 4}, 2, "Line 22,24 26,28" + pen},
        {1, TD::stPlan, {10, 10, 20, 20}, 1, "Rectangle 10,10 20,20" + pen + brush},
        {2, TD::stPlan, {10, 10, 1, 2, 3, 4}, 1, "Rectangle 11,12 13,14" + pen + brush},
        {3, TD::stPlan, {10, 10, -5, -5, 5, 5}, 1, "Ellipse 5,5 15,15" + pen + brush},
        {4, TD::stPlan, {0, 0, 0, 0, 10, 10, 10, 5, 5, 0}, 1, "Pie 0,0 10,10 10,5 5,0" + pen + brush},
        {5, TD::stPlan, {0, 0, 0, 0, 10, 10, 10, 5, 5, 0}, 1, "Arc 0,0 10,10 10,5 5,0" + pen},
        {6, TD::stPlan, {1, 1, 0, 0, 4, 0, 0, 4}, 1, "Polygon 1,1 5,1 1,5" + pen + brush},
        {7, TD::stPlan, {1, 1, 0, 0, 4, 0, 4, 4, 0, 4}, 1, "Polygon 1,1 5,1 5,5 1,5" + pen + brush},
        {8, TD::stPlan, {0, 0, 0, 0, 5, 10}, 1, "Polygon 2,10 0,0 5,0" + pen + brush},
        {8, TD::stPlan, {10, 20, 1, 1, 6, 9}, 1, "Polygon 14,29 11,21 16,21" + pen + brush},
        // The printer negates y in the points, never through the canvas.
        {2, TD::stDruck, {10, 10, 1, 2, 3, 4}, 10, "Rectangle 110,-120 130,-140" + penP + brush},
        {4, TD::stListDruck, {0, 0, 0, 0, 1, 1, 1, 0.5, 0.5, 0}, 10,
         "Pie 0,0 10,-10 10,-5 5,0" + penP + brush},
        {1, TD::stDeckDruck, {1, 2, 3, 4}, 10, "Rectangle 10,-20 30,-40" + penP + " brush=$0000FFFF/bsSolid"},
    };
    for (const Case& c : cases) {
        rc.Clear();
        const double* p = c.pts;
        figur(c.kind, c.target, 1, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], c.zoom);
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        ASSERT_EQ(rc.Calls().size(), 1u);
        EXPECT_EQ(last().line, c.want);
    }
}

TEST_F(Primitives, ShapeBrushRules) {
    // A line never fills; kind 1 always fills.
    atom.FigurZeichnen(rc, 0, TD::stPlan, clRed, TBrushStyle::bsSolid, clBlack, TPenStyle::psSolid, 1, 0, 0, 0, 0, 1,
                       1, 0, 0, 0, 0, "", 1);
    EXPECT_EQ(last().brush.Style, TBrushStyle::bsClear);
    atom.FigurZeichnen(rc, 1, TD::stPlan, clRed, TBrushStyle::bsClear, clBlack, TPenStyle::psSolid, 1, 0, 0, 1, 1, 0,
                       0, 0, 0, 0, 0, "", 1);
    EXPECT_EQ(last().brush.Style, TBrushStyle::bsSolid);
    // clWindow keeps the brush colour of the previous primitive, for texts too.
    figur(2, TD::stPlan, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, clLime);
    figur(2, TD::stPlan, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, clWindow);
    EXPECT_EQ(last().brush.Color, clLime);
    text(9, TD::stPlan, 2, 0, 0, 0, 0, 3, 0, "T", 1, clWindow);
    EXPECT_EQ(last().brush.Color, clLime);
    EXPECT_EQ(last().font.Color, clBlue);
}

TEST_F(Primitives, PenWidthDoubledOnPrinter) {
    figur(2, TD::stPlan, 3, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(last().pen.Width, 3);
    figur(2, TD::stDruck, 1, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(last().pen.Width, 2);
    figur(2, TD::stDruck, 0, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(last().pen.Width, 0);
    EXPECT_EQ(last().font.Color, clRed);
}

TEST_F(Primitives, PictureAndEmptyKinds) {
    figur(11, TD::stPlan, 1, 50, 80, 0, -100, 100, -50, 0, 0, 0, 0, 1, clWhite, "/gibt es nicht/bild.bmp");
    EXPECT_EQ(last().line, "StretchDraw 50,-20 150,30 \"/gibt es nicht/bild.bmp\"");
    rc.Clear();
    for (std::uint8_t k : {9, 10, 12, 255}) figur(k, TD::stPlan, 1, 0, 0, 0, 0, 1, 1);
    EXPECT_TRUE(rc.Calls().empty());
    EXPECT_EQ(rc.Pen.Style, TPenStyle::psDot); // the canvas is still set up
}

TEST_F(Primitives, DeviceValueOutOfRangeIsReported) {
    EXPECT_THROW(figur(2, TD::stPlan, 1, 3e9, 0, 0, 0, 1, 1), ERangeError);
    EXPECT_THROW(text(9, TD::stPlan, 2, 2e9, 0, 2e9, 0, 3, 0, "T", 1), ERangeError);
    EXPECT_THROW(figur(2, TD::stDruck, 0x7FFFFFFF, 0, 0, 0, 0, 1, 1), ERangeError);
}

TEST_F(Primitives, TrackLineStyleByKind) {
    struct Case {
        std::uint8_t art;
        TPenStyle want;
    };
    for (const Case& c : {Case{0, TPenStyle::psSolid}, Case{1, TPenStyle::psSolid}, Case{2, TPenStyle::psDot},
                          Case{3, TPenStyle::psDot}, Case{4, TPenStyle::psClear}, Case{9, TPenStyle::psClear}}) {
        TGlSch leg;
        leg.GleisArt = static_cast<TGleisArt>(c.art);
        EXPECT_EQ(TAtom::GleisLinienStil(leg), c.want) << int(c.art);
    }
}

} // namespace
} // namespace beb
