#include "core/base/canvas.h"

#include <cstdlib>

namespace beb {

std::int32_t Canvas::FontEmHeight() const {
    // The font height the original derived from a point size: MulDiv rounds
    // half away from zero.
    const std::int64_t num = std::int64_t(Font.Size) * PixelsPerInch();
    const std::int64_t q = (std::llabs(num) * 2 + 72) / 144;
    return std::int32_t(q);
}

void CopyCanvasState(const Canvas& from, Canvas& to) {
    to.Pen = from.Pen;
    to.Brush = from.Brush;
    to.Font = from.Font;
    to.TextAlign = from.TextAlign;
    to.TextCellHeight = from.TextCellHeight;
    to.PenPos = from.PenPos;
}

TColor ResolveSystemColor(TColor c) {
    if (!IsSystemColor(c)) return c;
    // The classic desktop scheme; the index is the low byte of the sentinel.
    switch (std::uint32_t(c) & 0xFF) {
    case 0x00: return RGBColor(200, 200, 200); // scroll bar
    case 0x01: return RGBColor(0, 0, 0);       // desktop
    case 0x02: return RGBColor(153, 180, 209); // active caption
    case 0x03: return RGBColor(191, 205, 219); // inactive caption
    case 0x04: return RGBColor(240, 240, 240); // menu
    case 0x05: return clWhite;                 // window
    case 0x06: return RGBColor(100, 100, 100); // window frame
    case 0x07: return clBlack;                 // menu text
    case 0x08: return clBlack;                 // window text
    case 0x09: return clBlack;                 // caption text
    case 0x0A: return RGBColor(180, 180, 180); // active border
    case 0x0B: return RGBColor(244, 247, 252); // inactive border
    case 0x0C: return RGBColor(171, 171, 171); // application workspace
    case 0x0D: return RGBColor(0, 120, 215);   // highlight
    case 0x0E: return clWhite;                 // highlight text
    case 0x0F: return RGBColor(240, 240, 240); // button face
    case 0x10: return RGBColor(160, 160, 160); // button shadow
    case 0x11: return RGBColor(109, 109, 109); // grey text
    case 0x12: return clBlack;                 // button text
    case 0x13: return RGBColor(67, 78, 84);    // inactive caption text
    case 0x14: return clWhite;                 // button highlight
    case 0x15: return RGBColor(105, 105, 105); // 3D dark shadow
    case 0x16: return RGBColor(227, 227, 227); // 3D light
    case 0x17: return clBlack;                 // info text
    case 0x18: return RGBColor(255, 255, 225); // info background
    default: return clBlack;
    }
}

const char* Code39Pattern(char c) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    switch (c) {
    case '0': return "nnnwwnwnn";
    case '1': return "wnnwnnnnw";
    case '2': return "nnwwnnnnw";
    case '3': return "wnwwnnnnn";
    case '4': return "nnnwwnnnw";
    case '5': return "wnnwwnnnn";
    case '6': return "nnwwwnnnn";
    case '7': return "nnnwnnwnw";
    case '8': return "wnnwnnwnn";
    case '9': return "nnwwnnwnn";
    case 'A': return "wnnnnwnnw";
    case 'B': return "nnwnnwnnw";
    case 'C': return "wnwnnwnnn";
    case 'D': return "nnnnwwnnw";
    case 'E': return "wnnnwwnnn";
    case 'F': return "nnwnwwnnn";
    case 'G': return "nnnnnwwnw";
    case 'H': return "wnnnnwwnn";
    case 'I': return "nnwnnwwnn";
    case 'J': return "nnnnwwwnn";
    case 'K': return "wnnnnnnww";
    case 'L': return "nnwnnnnww";
    case 'M': return "wnwnnnnwn";
    case 'N': return "nnnnwnnww";
    case 'O': return "wnnnwnnwn";
    case 'P': return "nnwnwnnwn";
    case 'Q': return "nnnnnnwww";
    case 'R': return "wnnnnnwwn";
    case 'S': return "nnwnnnwwn";
    case 'T': return "nnnnwnwwn";
    case 'U': return "wwnnnnnnw";
    case 'V': return "nwwnnnnnw";
    case 'W': return "wwwnnnnnn";
    case 'X': return "nwnnwnnnw";
    case 'Y': return "wwnnwnnnn";
    case 'Z': return "nwwnwnnnn";
    case '-': return "nwnnnnwnw";
    case '.': return "wwnnnnwnn";
    case ' ': return "nwwnnnwnn";
    case '*': return "nwnnwnwnn";
    case '$': return "nwnwnwnnn";
    case '/': return "nwnwnnnwn";
    case '+': return "nwnnnwnwn";
    case '%': return "nnnwnwnwn";
    default: return nullptr;
    }
}

} // namespace beb
