#include "core/dialogs/controls.h"

#include <gtest/gtest.h>

#include <optional>

using namespace beb;

// A whole-number field reads a text only when it is one: a point or a
// comma is never dropped (12.5 is no 125), and an emptied field (or a lone
// minus) holds no number yet rather than 0. Reading leaves the text as it is.
TEST(DlgNumEdit, ReadsOnlyWholeNumbers) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
        bool pending;
    };
    for (const Case& c : {Case{"", std::nullopt, true}, Case{" ", std::nullopt, true}, Case{"-", std::nullopt, true},
                          Case{"1.5", std::nullopt, false}, Case{"12.5", std::nullopt, false},
                          Case{"1.234", std::nullopt, false}, Case{"1.2.3", std::nullopt, false},
                          Case{"12,5", std::nullopt, false}, Case{".", std::nullopt, false}, Case{"-7", -7, false},
                          Case{" 42 ", 42, false}, Case{"2147483647", 2147483647, false},
                          Case{"2147483648", std::nullopt, false}, Case{"-2147483648", -2147483647 - 1, false},
                          Case{"abc", std::nullopt, false}}) {
        EXPECT_EQ(NumEditParse(c.text), c.value) << c.text;
        EXPECT_EQ(NumEditPending(c.text), c.pending) << c.text;
        // An up-down steps from a shown text; one that is no number counts as 0.
        EXPECT_EQ(NumEditRead(c.text), c.value.value_or(0)) << c.text;
    }
    EXPECT_EQ(NumEditText(-42), "-42");
    EXPECT_EQ(NumEditText(1000000), "1000000");
    EXPECT_EQ(NumEditRefused("12.5", 120), "'12.5' ist keine ganze Zahl; es bleibt 120");
}

TEST(DlgColorPalette, CellsAndHitTests) {
    EXPECT_EQ(ColorPalette::Cell(0), (TRect{3, 3, 18, 18}));
    EXPECT_EQ(ColorPalette::Cell(15), (TRect{57, 57, 72, 72}));
    EXPECT_EQ(ColorPalette::Cell(6), (TRect{39, 21, 54, 36}));
    EXPECT_EQ(ColorPalette::Colors()[6], clFuchsia);
    EXPECT_EQ(ColorPalette::Colors()[9], clSilver);
    EXPECT_EQ(ColorPalette::Outline(0), (TRect{2, 2, 19, 19}));
    struct Case {
        TPoint p;
        int cell;
    };
    // Left and top edges inside, right and bottom outside; the gaps hit nothing.
    for (const Case& c : {Case{{3, 3}, 0}, Case{{17, 17}, 0}, Case{{18, 3}, -1}, Case{{21, 3}, 1}, Case{{71, 71}, 15},
                          Case{{72, 71}, -1}, Case{{2, 10}, -1}, Case{{-5, -5}, -1}, Case{{40, 90}, -1}})
        EXPECT_EQ(ColorPalette::CellAt(c.p), c.cell) << c.p.X << "," << c.p.Y;
}

TEST(DlgColorSelector, MouseAndKeysDecideTheResult) {
    ColorSelectorLogic s;
    using R = TSelectedResult;
    // Moving over a cell outlines it; staying in it changes nothing.
    auto ch = s.MouseMove({5, 5});
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->oldCell, -1);
    EXPECT_EQ(ch->newCell, 0);
    EXPECT_FALSE(s.MouseMove({6, 6}));
    ch = s.MouseMove({23, 5});
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->oldCell, 0);
    EXPECT_EQ(ch->newCell, 1);
    EXPECT_EQ(s.MouseMove({200, 5})->newCell, -1);
    EXPECT_EQ(s.ActColor, -1);

    // Pressing on a cell decides nothing; the release does.
    EXPECT_FALSE(s.LeftDown({5, 5}));
    EXPECT_EQ(s.LeftUp({5, 23}), (PaletteClose{R::srOk, clBlue}));
    EXPECT_EQ(s.LeftUp({100, 100}), (PaletteClose{R::srCancel, 0}));
    EXPECT_EQ(s.LeftUp({18, 5}), (PaletteClose{R::srCancel, 0})); // the gap between cells
    // A press outside the pop-up cancels at once; on "&Andere..." asks for more.
    EXPECT_EQ(s.LeftDown({-1, 10}), (PaletteClose{R::srCancel, 0}));
    EXPECT_EQ(s.LeftDown({76, 10}), (PaletteClose{R::srCancel, 0}));
    EXPECT_EQ(s.LeftDown({3, 84}), (PaletteClose{R::srMore, 0}));
    EXPECT_EQ(s.LeftDown({73, 84}), std::nullopt);
    EXPECT_EQ(s.KeyDown(27), (PaletteClose{R::srCancel, 0}));
    EXPECT_EQ(s.KeyDown(65), (PaletteClose{R::srMore, 0}));
    EXPECT_EQ(s.KeyDown(66), std::nullopt);
}

TEST(DlgColorButton, ChangeOnlyOnADifferentValueAndFaceGeometry) {
    ColorValue v;
    EXPECT_EQ(v.Color(), clWhite);
    EXPECT_FALSE(v.SetColor(clWhite));
    EXPECT_TRUE(v.SetColor(clRed));
    EXPECT_FALSE(v.SetColor(clRed));

    EXPECT_EQ(ColorButton::PalettePos({100, 50}, 20), (TPoint{100, 71}));
    const ColorButton::Face f = ColorButton::FaceOf({0, 0, 40, 20}, false);
    EXPECT_EQ(f.swatch, (TRect{4, 4, 24, 16}));
    EXPECT_EQ(f.shadowFrom, (TPoint{27, 4}));
    EXPECT_EQ(f.lightTo, (TPoint{28, 16}));
    EXPECT_EQ(f.arrow[0], (TPoint{31, 9}));
    EXPECT_EQ(f.arrow[1], (TPoint{33, 11}));
    EXPECT_EQ(ColorButton::FaceOf({0, 0, 40, 20}, true).swatch, (TRect{5, 5, 25, 17}));
}
