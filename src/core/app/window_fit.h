#pragma once
#include "core/app/tiling.h"

namespace beb {

// The frame a window manager puts around a window's inner area: borders and
// title bar, in pixels.
struct WindowFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Before a window is shown the platform may not know its frame yet; a
// window is placed as if it had at least this one (a title bar and borders).
inline constexpr WindowFrame kLeastFrame{6, 34, 6, 6};

// The larger of two frames, side by side.
WindowFrame WiderFrame(const WindowFrame& a, const WindowFrame& b);

// Where a window whose inner area is `inner` opens on a screen whose free
// area is `screen`: as large as asked, but never larger than the screen
// leaves inside the frame; where it is asked, moved only as far as needed
// to lie wholly on the screen, frame and all. A window larger than the
// screen shows its content scrolled (or laid out smaller) in the area given.
TileRect FitWindow(const TileRect& inner, const WindowFrame& frame, const TileRect& screen);

// Whether the window in `inner` with its frame lies wholly inside `screen`.
bool WindowOnScreen(const TileRect& inner, const WindowFrame& frame, const TileRect& screen);

} // namespace beb
