#pragma once
#include <vector>

namespace beb {

struct TileRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const TileRect&) const = default;
};

enum class TileMode {
    SideBySide,     // "Nebeneinander": full height, the width shared
    OneAboveOther,  // "Untereinander": full width, the height shared
};

// Places count windows in an area of width × height; the pieces fill it
// without gaps, the earlier ones taking the smaller share of a remainder.
std::vector<TileRect> TileRects(int count, int width, int height, TileMode mode);

// Places count minimised windows of iconW × iconH along the bottom of the
// area, left to right, starting a new row above when a row is full ("Symbole").
std::vector<TileRect> IconRects(int count, int iconW, int iconH, int width, int height);

} // namespace beb
