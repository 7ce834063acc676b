#pragma once
// Small drawing and geometry services of the title block that the plan
// window and the dialog preview use: the hit test of the total-connection
// row lines, the status strip under the mouse, the cut lines and drag frames
// of the move and drag tools, the shift of the stored positions by the move
// tool, the waiting picture and the preview's hit marker. The print-area
// frame lives with the dialog preview (core/plan/preview.h). Only
// GWSchieben changes the title block; the rest only draws.
//
// Coordinates are plan millimetres; every figure goes through the element
// base's primitives, which scale and round. The inverting variants draw with
// pen mode NotXor and leave the canvas in its normal copy mode and pen mode
// Copy when they return, even when drawing fails.
#include "core/base/canvas.h"
#include "core/base/types.h"
#include "core/sheet/schriftfeld.h"

#include <cstdint>
#include <string>

namespace beb {

// File name of the waiting picture.
inline constexpr const char* kPausenbildDatei = "S1_beb.bmp";

// True when the point (pixels at scale OLAZ) lies within 10 mm above or below
// the line of total-connection row GVLauf, over its x range (right and bottom
// edges excluded). A row index that names no row is a miss.
bool PointInShapeGV(const TSchriftfeld& s, TPoint TestPoint, double OLAZ, std::int32_t GVLauf);

// Hit marker of the dialog preview: a green square with red outline around
// (x0, y0).
void OSATreffer(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0,
                std::int32_t y0);
// The same square drawn inverting.
void XOROSATreffer(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0,
                   std::int32_t y0);

// The status strip at the top-left corner of the visible plan, at scale 2
// with the origin (xPos, yPos): mouse position, optionally the results of the
// total-connection rows against their limits, and the calculation state.
void Zeiger(const TSchriftfeld& s, Canvas& c, TDarstellung PDarSt, std::int32_t xMaus, std::int32_t yMaus,
            std::int32_t xPos, std::int32_t yPos, bool ZeigerAnz, bool DatenSetz, bool DatenRech);
// The texts of the calculation state box, for hosts that show them elsewhere.
std::string ZeigerZustandText(bool DatenSetz, bool DatenRech);

// The waiting picture shown before a long recalculation, at scale 2 with the
// origin (xPos, yPos). The picture is looked up in the current folder, then
// beside the plan (PfadDatei) and the program; when none exists a yellow box
// says so. An unreadable picture draws nothing in its place.
void Pausenbild(const TSchriftfeld& s, Canvas& c, TDarstellung PDarSt, std::int32_t xPos, std::int32_t yPos);

// Cut lines of the move tool through the moving cross (x0, y0) and the fixed
// cross (x2, y2) across the sheet breite x hoehe, with the label "x1,y1".
void Schieben(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0,
              std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::int32_t breite, std::int32_t hoehe);
// Takes the moving cross and its label away again (drawn inverting).
void XorSchieben(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0,
                 std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 std::int32_t breite, std::int32_t hoehe);

// Drag frame: the frame ZP shifted by (x1, y1) with its corner marker, the
// cut lines of Schieben and the label of the shifted corner.
void Ziehen(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0, std::int32_t y0,
            std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t breite,
            std::int32_t hoehe, const TRect& ZP);
// The inverting pass of the drag frame.
void XorZiehen(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0,
               std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
               std::int32_t breite, std::int32_t hoehe, const TRect& ZP);

// The move tool on the title block: the total-connection table and the row
// lines (rows 1 on) that lie strictly beyond the cut point (x0, y0) move by
// (x1, y1); a zero displacement moves nothing on its axis. ERangeError when a
// position would overflow; then nothing has moved.
void GWSchieben(TSchriftfeld& s, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

} // namespace beb
