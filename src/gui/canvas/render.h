#pragma once
#include "core/base/canvas.h"
#include "core/base/types.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <string>

class QIODevice;
class QPainter;

namespace beb::gui {

// Draws a sheet on a canvas at the given zoom (device units per plan
// millimetre) for the given target.
using SheetPainter = std::function<void(Canvas& canvas, double zoom, TDarstellung target)>;

// The zoom of a new plan window and of a rendered picture.
inline constexpr double kRenderZoom = 3.0;
// Logical units per plan millimetre under the printer's metric mapping.
inline constexpr double kPrintZoom = 10.0;
// Resolution of PDF files.
inline constexpr int kPrintDpi = 600;

// The page of a sheet of widthMm x heightMm with no margins.
QPageLayout sheetPage(double widthMm, double heightMm);

// Writes a file the program makes (a printout, a picture) as a plan is
// saved: make writes the contents into memory, which then go to a
// temporary file beside file, synced and renamed over it (WriteFileAtomic).
// A name holding a folder, FIFO, device or the plan's own file (planFile,
// in the file system's bytes) is refused before make runs. On failure
// whatever stood at the name stays, and error says why.
bool writeOutputFile(const QString& file, const std::string& planFile,
                     const std::function<bool(QIODevice& out, QString* error)>& make, QString* error);

// Writes one page drawn by drawPage (at 600 dpi) as a PDF file through
// writeOutputFile, named as the file dialogs carry a name (fileNameFromQt
// gives its bytes).
bool writePdfFile(const QString& file, const QPageLayout& page,
                  const std::function<bool(QPainter& painter, QString* error)>& drawPage, QString* error,
                  const std::string& planFile = {});

// Renders a sheet of widthMm x heightMm into outPath: a .png as the plan
// window shows it (white, at pngZoom, target stPlan), a .pdf as the
// printout (one page of the sheet's size at 600 dpi, metric mapping, target
// stDruck). Written through writeOutputFile (never over planFile). Returns
// false with a message in error when the file cannot be written or its type
// is neither.
bool renderSheet(const SheetPainter& paint, double widthMm, double heightMm, const QString& outPath,
                 QString* error = nullptr, double pngZoom = kRenderZoom, const std::string& planFile = {});

} // namespace beb::gui
