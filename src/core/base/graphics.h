#pragma once
#include <cstdint>

namespace beb {

// Pen, brush and pen-mode values of the drawing layer, named as the element
// drawings use them.
enum class TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum class TBrushStyle : std::uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum class TPenMode : std::uint8_t { pmCopy, pmNotXor, pmXor, pmNot };

// Windows text-alignment flags.
constexpr int TA_LEFT = 0;
constexpr int TA_RIGHT = 2;
constexpr int TA_CENTER = 6;
constexpr int TA_TOP = 0;
constexpr int TA_BOTTOM = 8;
constexpr int TA_BASELINE = 24;

} // namespace beb
