/*
 * Keeps a window's inner area, together with its frame, within a screen's free area.
 */
#include "core/app/window_fit.h"

#include <algorithm>

namespace beb {

WindowFrame WiderFrame(const WindowFrame& a, const WindowFrame& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

TileRect FitWindow(const TileRect& inner, const WindowFrame& frame, const TileRect& screen) {
    TileRect r;
    // The size comes first because x1 and y1 depend on it; it stays at least 1 even where the
    // frame fills the screen.
    r.w = std::max(1, std::min(inner.w, screen.w - frame.left - frame.right));
    r.h = std::max(1, std::min(inner.h, screen.h - frame.top - frame.bottom));
    // The inner area's lowest and highest places that keep the frame on screen.
    const int x0 = screen.x + frame.left, x1 = screen.x + screen.w - frame.right - r.w;
    const int y0 = screen.y + frame.top, y1 = screen.y + screen.h - frame.bottom - r.h;
    // x0 is applied last, so it wins on too small a screen. Width 300 asked at 700 on 0 to 800,
    // border 6, gives 494.
    r.x = std::max(x0, std::min(inner.x, x1));
    r.y = std::max(y0, std::min(inner.y, y1));
    return r;
}

bool WindowOnScreen(const TileRect& inner, const WindowFrame& frame, const TileRect& screen) {
    // Touching edges count as inside.
    return inner.x - frame.left >= screen.x && inner.y - frame.top >= screen.y &&
           inner.x + inner.w + frame.right <= screen.x + screen.w &&
           inner.y + inner.h + frame.bottom <= screen.y + screen.h;
}

} // namespace beb
