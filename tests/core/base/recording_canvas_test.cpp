// The recording canvas and the canvas helpers.
#include "core/base/canvas.h"
#include "core/base/recording_canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace beb {
namespace {

TEST(RecordingCanvas, LinesCarryTheStateOfTheirCall) {
    RecordingCanvas c;
    c.Pen.Color = clRed;
    c.MoveTo(1, 2);
    c.LineTo(3, 4);
    // Changed between two lines on purpose: the first must keep pmCopy in the record, which shows
    // that the state is copied at the call and not looked up when the text is made.
    c.Pen.Mode = TPenMode::pmNotXor;
    c.LineTo(5, 6);
    c.Brush.Style = TBrushStyle::bsClear;
    c.FillRect({0, 0, 4, 4});
    c.Font.Bold = true;
    c.Font.StrikeOut = true;
    c.TextAlign = TA_CENTER | TA_BASELINE;
    c.TextOut(7, 8, "Zug");
    c.Polyline({{0, 0}, {1, 1}});
    // The position is still the end of the last LineTo: neither the text nor the polyline moves
    // the pen.
    EXPECT_EQ(c.PenPos, (TPoint{5, 6}));
    EXPECT_EQ(c.Text(), "Line 1,2 3,4 pen=$000000FF/psSolid/1/pmCopy\n"
                        "Line 3,4 5,6 pen=$000000FF/psSolid/1/pmNotXor\n"
                        "FillRect 0,0 4,4 brush=$00FFFFFF/bsClear\n"
                        "TextOut 7,8 \"Zug\" font=Arial/8/$00000000/BS/esc=0/w=0 align=center,baseline "
                        "brush=$00FFFFFF/bsClear\n"
                        "Polyline 0,0 1,1 pen=$000000FF/psSolid/1/pmNotXor\n");
}

TEST(RecordingCanvas, FixedTextMetrics) {
    RecordingCanvas screen;
    screen.Font.Size = 9; // 12 pixels at 96 dpi
    // The sum is 2834, and 2834 * 12 / 1000 = 34.008 gives 34. The two-byte letters ö and ß count
    // as one character each.
    EXPECT_EQ(screen.FontEmHeight(), 12);
    // G 778 + r 333 + ö 556 + ß 611 + e 556 thousandths of 12 pixels.
    EXPECT_EQ(screen.TextExtent("Größe"), (TSize{34, 12}));
    EXPECT_EQ(screen.TextWidth(""), 0);
    screen.Font.Size = 8; // 10.67 rounds to 11
    EXPECT_EQ(screen.TextHeight("x"), 11);
    // A width set on the font replaces the table of letter widths: 3 letters * 7 = 21.
    screen.Font.Width = 7;
    EXPECT_EQ(screen.TextWidth("abc"), 21);

    // With 600 in place of 96 the height is 3 * 600 / 72 = 25.
    RecordingCanvas printer(600);
    printer.Font.Size = 3; // 25 units of 0.1 mm
    EXPECT_EQ(printer.FontEmHeight(), 25);
    printer.Font.Size = 0;
    EXPECT_EQ(printer.TextExtent("abc"), (TSize{0, 0}));
}

TEST(CanvasHelpers, SystemColoursResolved) {
    EXPECT_EQ(ResolveSystemColor(clWindow), clWhite);
    EXPECT_EQ(ResolveSystemColor(clWindowText), clBlack);
    EXPECT_EQ(ResolveSystemColor(clBtnFace), RGBColor(240, 240, 240));
    EXPECT_EQ(ResolveSystemColor(TColor(0x8000000F)), RGBColor(240, 240, 240)); // the older sentinel form
    EXPECT_EQ(ResolveSystemColor(TColor(0xFF0000FE)), clBlack);
    EXPECT_EQ(ResolveSystemColor(clMoneyGreen), RGBColor(192, 220, 192));
    // clNone stands for no colour, so it must come back unchanged.
    EXPECT_EQ(ResolveSystemColor(clNone), clNone);
}

TEST(CanvasHelpers, Code39Table) {
    const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
    std::set<std::string> seen;
    for (char ch : chars) {
        const char* p = Code39Pattern(ch);
        ASSERT_NE(p, nullptr) << ch;
        const std::string s = p;
        ASSERT_EQ(s.size(), 9u) << ch;
        // Counting starts at 1 for that gap. Six narrow elements of 1 module and three wide ones
        // of 3 make 15, so each character takes 16.
        int wide = 0, modules = 1; // the gap after the character
        for (char e : s) {
            wide += e == 'w';
            modules += e == 'w' ? 3 : 1;
        }
        EXPECT_EQ(wide, 3) << ch;
        EXPECT_EQ(modules, kCode39ModulesPerChar) << ch;
        // Two characters with one pattern could not be told apart when read, so each must be new
        // to the set.
        EXPECT_TRUE(seen.insert(s).second) << "pattern twice: " << ch;
    }
    EXPECT_STREQ(Code39Pattern('*'), "nwnnwnwnn");
    EXPECT_STREQ(Code39Pattern('a'), Code39Pattern('A'));
    EXPECT_EQ(Code39Pattern('#'), nullptr);
    // This byte is negative where char is signed, so the lookup must not use it as an index as it
    // stands.
    EXPECT_EQ(Code39Pattern('\xC3'), nullptr);
}

} // namespace
} // namespace beb
