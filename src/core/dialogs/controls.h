#pragma once
#include "core/base/color.h"
#include "core/base/types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace beb {

// Integer edit field. A text reads as a number when it is one: an optional
// sign and digits within the 32-bit range, blanks around. Nothing else is
// read: a point or a comma ("12.5" is no 125), letters, too many digits, and
// an empty field or a lone minus, which hold no number yet (the field keeps
// the number it had and shows it again when it is left).
std::optional<std::int32_t> NumEditParse(std::string_view text);
// The field holds no number yet: empty (or blanks), or a lone minus.
bool NumEditPending(std::string_view text);
// The number a shown text stands for, 0 where it reads as none (an up-down
// stepping from a text the dialog wrote).
std::int32_t NumEditRead(std::string_view text);
// The text the field shows for a number.
std::string NumEditText(std::int32_t value);
// What a whole-number field says about a text it refused; kept is the value
// the field goes on holding.
std::string NumEditRefused(std::string_view text, std::int32_t kept);

// The 16-colour palette pop-up.
struct ColorPalette {
    static constexpr std::int32_t Width = 76;
    static constexpr std::int32_t Height = 108;
    static constexpr std::int32_t SeparatorShadowY = 77;
    static constexpr std::int32_t SeparatorHighlightY = 78;
    static constexpr std::string_view MoreCaption = "&Andere...";
    // System colours of the pop-up: the cell outline and the light separator.
    static constexpr TColor WindowFrame = TColor(0xFF000006u);
    static constexpr TColor BtnHighlight = TColor(0xFF000014u);

    // Cell colours, index = 4 * row + column.
    static const std::array<TColor, 16>& Colors();
    // Cell rectangle (right and bottom edges outside).
    static TRect Cell(int index);
    // The "&Andere..." button.
    static TRect MoreButton() { return {3, 84, 73, 104}; }
    // The cell under a client point, or -1.
    static int CellAt(TPoint p);
    // The outline drawn around a cell under the mouse.
    static TRect Outline(int index);
};

enum class TSelectedResult : std::uint8_t { srOk, srCancel, srMore };

// What closing the palette reports.
struct PaletteClose {
    TSelectedResult result = TSelectedResult::srCancel;
    TColor color = 0;
    bool operator==(const PaletteClose&) const = default;
};

// The palette's mouse and keys while it holds the mouse. Each event answers
// whether the palette closes and with what.
class ColorSelectorLogic {
public:
    // The cell outlined under the mouse, -1 for none; kept between uses.
    int ActColor = -1;

    // The outline moves: the cell that loses it and the one that gets it
    // (each -1 for none); nothing changes when the cell stays the same.
    struct OutlineChange {
        int oldCell = -1;
        int newCell = -1;
    };
    std::optional<OutlineChange> MouseMove(TPoint p);
    std::optional<PaletteClose> LeftDown(TPoint p) const;
    std::optional<PaletteClose> LeftUp(TPoint p) const;
    // Esc cancels, A asks for the full colour dialog; other keys do nothing.
    std::optional<PaletteClose> KeyDown(int key) const;
    // The mouse capture was taken away.
    static PaletteClose CancelMode() { return {TSelectedResult::srCancel, 0}; }
};

// The colour button.
struct ColorButton {
    static constexpr std::int32_t Width = 40;
    static constexpr std::int32_t Height = 20;

    // Where the palette opens for a button whose top-left corner is at
    // buttonTopLeft on the screen: directly below, one pixel apart.
    static TPoint PalettePos(TPoint buttonTopLeft, std::int32_t buttonHeight) {
        return {buttonTopLeft.X, buttonTopLeft.Y + buttonHeight + 1};
    }

    // Geometry of the button face inside the client rectangle.
    struct Face {
        TRect swatch;                 // filled with the colour, black outline
        TPoint shadowFrom, shadowTo;  // divider line in the shadow colour
        TPoint lightFrom, lightTo;    // divider line in the highlight colour
        std::array<TPoint, 3> arrow;  // filled triangle
    };
    static Face FaceOf(TRect client, bool pressed);
};

// The colour value of a colour button: a change is reported only when the
// value differs.
class ColorValue {
public:
    TColor Color() const { return color_; }
    // True when the colour changed (and the button fires its change event).
    bool SetColor(TColor c) {
        if (c == color_) return false;
        color_ = c;
        return true;
    }

private:
    TColor color_ = clWhite;
};

} // namespace beb
