/*
 * Turns a plan and its layout into one printed page, on a printer or in a PDF file. The caps
 * functions describe the sheet beforehand, in pixels and whole millimetres. Both print paths end
 * in the same drawing helper, which maps the painter's dpi to metric units; a printer set to write
 * into a file is passed on to the PDF path.
 */
#include "gui/print/printjob.h"

#include "core/base/numeric.h"
#include "core/plan/plan_document.h"
#include "gui/canvas/localfiles.h"
#include "gui/canvas/qtcanvas.h"

#include <QPainter>
#include <QPrinter>

#include <exception>
#include <string>

namespace beb::gui {

namespace {

// Always returns false, so a caller can store the reason and leave in one statement; a null error
// drops the text.
bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

int mm(double v) { return Round(v); }

// Draws; an error in the drawing comes back as its text.
bool draw(PlanDocument& doc, const PrintLayout& layout, QPainter& painter, double dpi, QString* error) {
    // Exceptions stop here, because the printer path needs the false result to abort its job.
    try {
        // Texts take the size of the printer kind, never the driver's resolution.
        QtCanvas canvas(painter, CanvasMapping::metric(dpi, layout.SchriftDpi));
        PrintPlan(doc, canvas, layout);
        return true;
    } catch (const std::exception& e) {
        return fail(error, QString::fromUtf8(e.what()));
    }
}

} // namespace

PrinterCaps printerCaps(const QPrinter& printer) {
    const int dpi = printer.resolution();
    const QPageLayout page = printer.pageLayout();
    const QRect full = page.fullRectPixels(dpi);
    // Without full-page printing the painter starts at the printable area.
    const QRect paint = printer.fullPage() ? full : page.paintRectPixels(dpi);
    const QRectF paintMm = printer.fullPage() ? page.fullRect(QPageLayout::Millimeter)
                                              : page.paintRect(QPageLayout::Millimeter);
    PrinterCaps c;
    c.LogPixelsX = c.LogPixelsY = dpi;
    c.PhysicalWidth = full.width();
    c.PhysicalHeight = full.height();
    c.HorzSize = mm(paintMm.width());
    c.VertSize = mm(paintMm.height());
    // Margins of one inch at 600 dpi give offsets of 600; with full-page printing both are 0.
    c.PhysicalOffsetX = paint.left();
    c.PhysicalOffsetY = paint.top();
    c.Name = printer.printerName().isEmpty() ? std::string("PDF-Datei") : printer.printerName().toStdString();
    return c;
}

PrinterCaps pdfCaps(const QPageLayout& page) {
    // The rectangle follows the orientation: A4 gives 210 by 297, landscape 297 by 210.
    const QRectF r = page.fullRect(QPageLayout::Millimeter);
    return PdfPageCaps(mm(r.width()), mm(r.height()));
}

QPageLayout filePage(const QPrinter& printer) {
    QPageLayout page = printer.pageLayout();
    // The minimum goes to zero first, since setMargins rejects margins below it.
    page.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    page.setMargins(QMarginsF(0, 0, 0, 0));
    return page;
}

QString printerFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

bool printPlanOnPrinter(PlanDocument& doc, const PrintLayout& layout, QPrinter& printer, QString* error) {
    // Qt's "print to file" would write straight over the name: it goes the
    // way every file of the program goes.
    if (const QString file = printerFile(printer); !file.isEmpty())
        return printPlanToPdf(doc, layout, filePage(printer), file, error);
    // The job is named after the plan in the printer's queue.
    const std::string& name = doc.FFileName;
    const std::size_t slash = name.rfind('/');
    // "plaene/Haus" becomes "Haus". The name is set before begin, which opens the job.
    printer.setDocName(name.empty() ? QStringLiteral("Plan")
                                    : fileNameToQt(slash == std::string::npos ? name : name.substr(slash + 1)));
    QPainter painter;
    if (!painter.begin(&printer)) return fail(error, QStringLiteral("Der Drucker kann nicht drucken."));
    if (!draw(doc, layout, painter, printer.resolution(), error)) {
        // Abort comes before end, which would otherwise complete the job with a half-drawn page.
        printer.abort();
        painter.end();
        return false;
    }
    // Ending the painter finishes the job and can fail too, so success is reported only after it.
    if (!painter.end()) return fail(error, QStringLiteral("Der Drucker kann nicht drucken."));
    return true;
}

bool printPlanToPdf(PlanDocument& doc, const PrintLayout& layout, const QPageLayout& page, const QString& file,
                    QString* error) {
    // The plan's own file name goes along so that writePdfFile can refuse it as the target.
    return writePdfFile(
        file, page, [&](QPainter& painter, QString* e) { return draw(doc, layout, painter, kPdfDpi, e); }, error,
        doc.FFileName);
}

} // namespace beb::gui
