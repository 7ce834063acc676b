#pragma once
#include "core/base/canvas.h"
#include "core/base/types.h"

#include <QString>

#include <functional>

namespace beb::gui {

// Draws a sheet on a canvas at the given zoom (device units per plan
// millimetre) for the given target.
using SheetPainter = std::function<void(Canvas& canvas, double zoom, TDarstellung target)>;

// The zoom of a new plan window and of a rendered picture.
inline constexpr double kRenderZoom = 3.0;
// Logical units per plan millimetre under the printer's metric mapping.
inline constexpr double kPrintZoom = 10.0;
// Resolution of printouts and PDF files.
inline constexpr int kPrintDpi = 600;

// Renders a sheet of widthMm x heightMm into outPath: a .png as the plan
// window shows it (white, at pngZoom, target stPlan), a .pdf as the
// printout (one page of the sheet's size at 600 dpi, metric mapping, target
// stDruck). Returns false with a message in error when the file cannot be
// written or its type is neither.
bool renderSheet(const SheetPainter& paint, double widthMm, double heightMm, const QString& outPath,
                 QString* error = nullptr, double pngZoom = kRenderZoom);

} // namespace beb::gui
