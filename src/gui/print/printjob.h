#pragma once
#include "core/print/print_editor.h"
#include "core/print/print_walk.h"
#include "gui/canvas/render.h"

#include <QPageLayout>
#include <QString>

#include <string>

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

// The printer's page as a PDF file holds it: its size and orientation, no
// margins (a file has no unprintable edge).
QPageLayout filePage(const QPrinter& printer);
// Where the printer writes into a file of its own (Qt's "print to file"):
// its name, else empty.
QString printerFile(const QPrinter& printer);

// Prints the plan on the printer (one page). False, with the reason in
// error, when the job could not start or the drawing failed; a failed
// drawing aborts the job. A printer that prints to a file writes it as
// printPlanToPdf does, on its page.
bool printPlanOnPrinter(PlanDocument& doc, const PrintLayout& layout, QPrinter& printer, QString* error);
// Writes the printout as a PDF file of the given page at 600 dpi (through
// writePdfFile: never over the plan's own file).
bool printPlanToPdf(PlanDocument& doc, const PrintLayout& layout, const QPageLayout& page, const QString& file,
                    QString* error);

} // namespace beb::gui
