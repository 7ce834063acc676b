#pragma once
#include "core/base/display_list.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <vector>

namespace beb::gui {

// Pieces of a picture painted apart, on any thread, that together are the
// picture one painter paints whole.

// The side of a tile, in device pixels.
inline constexpr int kTile = 256;

// Paints into out (area's size) what the drawing of lists (in their order)
// puts into area, a part of a picture of whole device pixels whose device
// pixel is 1 / scale logical units: white first, then every call that
// meets the area and is not covered there by later opaque text cells.
// Qt's raster engine cuts lines and shapes at the edges of the image it
// paints on, so a picture cut to the part would place a pixel here and
// there otherwise; the area is painted in a picture of the whole size
// whose rows outside the area are never touched.
void PaintArea(const std::vector<const DisplayList*>& lists, const QRect& area, QSize whole, double scale, QImage& out);

// The pixels r of a 32-bit image (its top left pixel at origin, its rows
// bpl bytes apart, starting at bits) as an image that writes into them: for
// painting parts of one image on several threads, each its own part.
QImage PartOf(uchar* bits, qsizetype bpl, QPoint origin, const QRect& r);

// An image for a tile (at most kTile by kTile), its pixels in blocks the
// program keeps for tiles: taken again when a tile goes, and offered to
// the kernel as huge pages, as a page new to the process costs a fault.
QImage TileImage(QSize size);
// The memory of tiles: held by tiles, and kept free for the next ones.
struct TileMemory {
    std::size_t used = 0, free = 0;
};
TileMemory TileMemoryNow();
// Gives the blocks no tile uses back to the system, but keep bytes of them.
void TileMemoryRelease(std::size_t keep);

} // namespace beb::gui
