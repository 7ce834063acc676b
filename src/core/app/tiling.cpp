/*
 * Divides an area among windows, either as strips that fill it or as icon cells stacked in rows
 * from the bottom edge up.
 */
#include "core/app/tiling.h"

#include <algorithm>

namespace beb {

std::vector<TileRect> TileRects(int count, int width, int height, TileMode mode) {
    std::vector<TileRect> r;
    if (count <= 0) return r;
    width = std::max(width, 0);
    height = std::max(height, 0);
    const long long n = count;
    const long long side = mode == TileMode::SideBySide ? width : height;
    for (long long i = 0; i < n; ++i) {
        // Each piece ends where the next begins, so rounding leaves no gap: 100 shared by 3 gives
        // edges 0, 33, 66, 100.
        const int a = int(side * i / n);
        const int b = int(side * (i + 1) / n);
        if (mode == TileMode::SideBySide)
            r.push_back({a, 0, b - a, height});
        else
            r.push_back({0, a, width, b - a});
    }
    return r;
}

std::vector<TileRect> IconRects(int count, int iconW, int iconH, int width, int height) {
    std::vector<TileRect> r;
    if (count <= 0 || iconW <= 0 || iconH <= 0) return r;
    const int perRow = std::max(1, width / iconW);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int col = i % perRow;
        // Rows beyond the area's height get a negative y.
        r.push_back({col * iconW, height - (row + 1) * iconH, iconW, iconH});
    }
    return r;
}

} // namespace beb
