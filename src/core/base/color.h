/*
 * Packs a colour into one signed 32-bit integer and takes it apart again. Red sits in the lowest
 * byte, so hex literals read blue, green, red: clMaroon, 0x000080, is a red of 128. A system
 * colour carries a number in its low bytes instead of channels, so IsSystemColor has to be asked
 * before ColorR, ColorG and ColorB mean anything.
 */
#pragma once
#include <cstdint>

namespace beb {

// TColor: 0x00BBGGRR; high byte 0x80 or 0xFF marks a system colour sentinel,
// resolved only by the canvas.
using TColor = std::int32_t;

// Components must lie in 0..255, since they are merged without masking. RGBColor(255, 251, 240)
// gives 0xF0FBFF.
constexpr TColor RGBColor(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = RGBColor(192, 220, 192);
constexpr TColor clSkyBlue = RGBColor(166, 202, 240);
constexpr TColor clCream = RGBColor(255, 251, 240);
constexpr TColor clMedGray = RGBColor(160, 160, 164);

// System colour sentinels (0xFF0000nn).
constexpr TColor clScrollBar = TColor(0xFF000000u);
constexpr TColor clBackground = TColor(0xFF000001u);
constexpr TColor clWindow = TColor(0xFF000005u);
constexpr TColor clWindowText = TColor(0xFF000008u);
constexpr TColor clBtnFace = TColor(0xFF00000Fu);
constexpr TColor clHighlight = TColor(0xFF00000Du);
constexpr TColor clHighlightText = TColor(0xFF00000Eu);
constexpr TColor clBtnShadow = TColor(0xFF000010u);
constexpr TColor clGrayText = TColor(0xFF000011u);
constexpr TColor clBtnText = TColor(0xFF000012u);
constexpr TColor clInfoBk = TColor(0xFF000018u);
// clNone and clDefault have the high bytes 0x1F and 0x20, so IsSystemColor is false for them.
// Compare by value first: by channels alone clNone reads as white and clDefault as black.
constexpr TColor clNone = TColor(0x1FFFFFFF);
constexpr TColor clDefault = TColor(0x20000000);

constexpr bool IsSystemColor(TColor c) {
    auto hi = (std::uint32_t(c) >> 24) & 0xFF;
    return hi == 0x80 || hi == 0xFF;
}
constexpr int ColorR(TColor c) { return c & 0xFF; }
constexpr int ColorG(TColor c) { return (c >> 8) & 0xFF; }
constexpr int ColorB(TColor c) { return (c >> 16) & 0xFF; }

} // namespace beb
