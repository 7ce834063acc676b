#pragma once
#include "core/base/canvas.h"
#include "core/base/types.h"

namespace beb::gui {

// A sheet of the drawing primitives for a person to look at: texts in four
// directions with their anchors, every alignment, pies and arcs, a Code 39
// bar code, pen and brush styles. Drawn only through the element base's
// primitives, so the screen and the printout show the same card.
inline constexpr double kTestCardWidthMm = 297.0;
inline constexpr double kTestCardHeightMm = 210.0;

void drawTestCard(Canvas& canvas, double zoom, TDarstellung target);

} // namespace beb::gui
