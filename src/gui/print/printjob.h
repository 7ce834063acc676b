#pragma once
#include "core/print/print_editor.h"
#include "core/print/print_walk.h"

#include <QPageLayout>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace beb {
class PlanDocument;
}

namespace beb::gui {

// Resolution of PDF printouts (the one the printer query takes for them).
inline constexpr int kPdfDpi = kPdfPageDpi;

// What a printer reports about its sheet, resolution and printable area.
PrinterCaps printerCaps(const QPrinter& printer);
// A PDF page of the given layout: the whole page prints.
PrinterCaps pdfCaps(const QPageLayout& page);
// The page of a sheet of widthMm x heightMm with no margins.
QPageLayout sheetPage(int widthMm, int heightMm);

// Prints the plan on the printer (one page). False, with the reason in
// error, when the job could not start or the drawing failed; a failed
// drawing aborts the job.
bool printPlanOnPrinter(PlanDocument& doc, const PrintLayout& layout, QPrinter& printer, QString* error);
// Writes the printout as a PDF file of the given page at 600 dpi.
bool printPlanToPdf(PlanDocument& doc, const PrintLayout& layout, const QPageLayout& page, const QString& file,
                    QString* error);
// Writes one page drawn by drawPage (at 600 dpi) as a PDF file, named as the
// file dialogs carry a name (fileNameFromQt gives its bytes). A failed
// drawing leaves no file, and its reason in error.
bool writePdfFile(const QString& file, const QPageLayout& page,
                  const std::function<bool(QPainter& painter, QString* error)>& drawPage, QString* error);

} // namespace beb::gui
