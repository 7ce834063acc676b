/*
 * Parses and words whole-number fields, and works out the geometry and answers of the 16-colour
 * palette and the colour button without drawing anything. The palette's hit test and outline both
 * start from the rectangles of Cell, so a change to the grid moves them together. Of the mouse and
 * key methods MouseMove alone changes state (ActColor); the others only answer whether the palette
 * closes.
 */
#include "core/dialogs/controls.h"

#include "core/base/numtext.h"

namespace beb {

std::optional<std::int32_t> NumEditParse(std::string_view text) {
    int v = 0;
    if (!TryStrToInt(text, v)) return std::nullopt;
    return v;
}

// NumEditParse refuses these texts too, so a caller that must tell "not typed yet" from "wrong"
// has to ask here first, as FieldRead does.
bool NumEditPending(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text.empty() || text == "-";
}

std::int32_t NumEditRead(std::string_view text) { return NumEditParse(text).value_or(0); }

std::string NumEditText(std::int32_t value) { return IntToStr(value); }

std::string NumEditRefused(std::string_view text, std::int32_t kept) {
    return "'" + std::string(text) + "' ist keine ganze Zahl; es bleibt " + IntToStr(kept);
}

const std::array<TColor, 16>& ColorPalette::Colors() {
    static const std::array<TColor, 16> c{clWhite, clBlack,  clRed,  clYellow, clBlue, clGreen, clFuchsia, clAqua,
                                          clMaroon, clSilver, clGray, clOlive,  clLime, clTeal,  clNavy,    clPurple};
    return c;
}

// Cells repeat every 18 pixels, 15 wide with 3 between them: index 6 is row 1, column 2 and gives
// {39, 21, 54, 36}. The index is not checked and must be 0 to 15.
TRect ColorPalette::Cell(int index) {
    const int row = index / 4;
    const int col = index % 4;
    return {3 + 18 * col, 3 + 18 * row, 18 * (col + 1), 18 * (row + 1)};
}

namespace {
bool Inside(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }
} // namespace

int ColorPalette::CellAt(TPoint p) {
    for (int i = 0; i < 16; ++i)
        if (Inside(Cell(i), p)) return i;
    return -1;
}

TRect ColorPalette::Outline(int index) {
    const TRect c = Cell(index);
    return {c.Left - 1, c.Top - 1, c.Right + 1, c.Bottom + 1};
}

// No cell (-1) is compared like a cell, so moving from cell 2 into a gap reports {2, -1} once and
// further moves in the gap report nothing.
std::optional<ColorSelectorLogic::OutlineChange> ColorSelectorLogic::MouseMove(TPoint p) {
    const int cell = ColorPalette::CellAt(p);
    if (cell == ActColor) return std::nullopt;
    OutlineChange ch{ActColor, cell};
    ActColor = cell;
    return ch;
}

// A press on a cell closes nothing yet: the colour is chosen on release, in LeftUp.
std::optional<PaletteClose> ColorSelectorLogic::LeftDown(TPoint p) const {
    if (Inside(ColorPalette::MoreButton(), p)) return PaletteClose{TSelectedResult::srMore, 0};
    if (!Inside({0, 0, ColorPalette::Width, ColorPalette::Height}, p)) return PaletteClose{TSelectedResult::srCancel, 0};
    return std::nullopt;
}

std::optional<PaletteClose> ColorSelectorLogic::LeftUp(TPoint p) const {
    const int cell = ColorPalette::CellAt(p);
    if (cell >= 0) return PaletteClose{TSelectedResult::srOk, ColorPalette::Colors()[std::size_t(cell)]};
    return PaletteClose{TSelectedResult::srCancel, 0};
}

std::optional<PaletteClose> ColorSelectorLogic::KeyDown(int key) const {
    if (key == 27) return PaletteClose{TSelectedResult::srCancel, 0};
    if (key == 65) return PaletteClose{TSelectedResult::srMore, 0};
    return std::nullopt;
}

// A 40 by 20 client, not pressed, gives r = {4, 4, 36, 16}, the swatch {4, 4, 24, 16}, divider
// lines at x 27 and 28 and an arrow from (31, 9) over (33, 11) to (35, 9). All parts derive from
// r, so a press shifts them together.
ColorButton::Face ColorButton::FaceOf(TRect client, bool pressed) {
    TRect r{client.Left + 4, client.Top + 4, client.Right - 4, client.Bottom - 4};
    if (pressed) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    Face f;
    f.swatch = {r.Left, r.Top, r.Right - 12, r.Bottom};
    f.shadowFrom = {r.Right - 9, r.Top};
    f.shadowTo = {r.Right - 9, r.Bottom};
    f.lightFrom = {r.Right - 8, r.Top};
    f.lightTo = {r.Right - 8, r.Bottom};
    const int m = r.Top + (r.Bottom - r.Top) / 2;
    f.arrow = {TPoint{r.Right - 5, m - 1}, TPoint{r.Right - 3, m + 1}, TPoint{r.Right - 1, m - 1}};
    return f;
}

} // namespace beb
