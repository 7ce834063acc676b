#include "gui/print/printjob.h"

#include "core/base/numeric.h"
#include "gui/canvas/localfiles.h"
#include "gui/canvas/qtcanvas.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace beb::gui {

namespace {

bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

int mm(double v) { return Round(v); }

// Draws; an error in the drawing comes back as its text.
bool draw(PlanDocument& doc, const PrintLayout& layout, QPainter& painter, double dpi, QString* error) {
    try {
        // Text sizes follow the device's own resolution (see CanvasMapping).
        QtCanvas canvas(painter, CanvasMapping::metric(dpi));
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
    c.PhysicalOffsetX = paint.left();
    c.PhysicalOffsetY = paint.top();
    c.Name = printer.printerName().isEmpty() ? std::string("PDF-Datei") : printer.printerName().toStdString();
    return c;
}

PrinterCaps pdfCaps(const QPageLayout& page) {
    const QRectF r = page.fullRect(QPageLayout::Millimeter);
    return PdfPageCaps(mm(r.width()), mm(r.height()));
}

QPageLayout sheetPage(int widthMm, int heightMm) {
    return QPageLayout(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool printPlanOnPrinter(PlanDocument& doc, const PrintLayout& layout, QPrinter& printer, QString* error) {
    QPainter painter;
    if (!painter.begin(&printer)) return fail(error, QStringLiteral("Der Drucker kann nicht drucken."));
    if (!draw(doc, layout, painter, printer.resolution(), error)) {
        printer.abort();
        painter.end();
        return false;
    }
    if (!painter.end()) return fail(error, QStringLiteral("Der Drucker kann nicht drucken."));
    return true;
}

bool printPlanToPdf(PlanDocument& doc, const PrintLayout& layout, const QPageLayout& page, const QString& file,
                    QString* error) {
    return writePdfFile(
        file, page, [&](QPainter& painter, QString* e) { return draw(doc, layout, painter, kPdfDpi, e); }, error);
}

bool writePdfFile(const QString& file, const QPageLayout& page,
                  const std::function<bool(QPainter& painter, QString* error)>& drawPage, QString* error) {
    const QString cannot = QStringLiteral("Datei kann nicht geschrieben werden: ") + file;
    // Opened by the name the file system holds, as every other file: Qt
    // cannot name a folder whose name is no UTF-8 (an old Latin-1 name).
    const std::string path = fileNameFromQt(file);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fail(error, cannot);
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, cannot);
    }
    bool ok = false;
    {
        QPdfWriter writer(&out);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(page);
        QPainter painter;
        if (!painter.begin(&writer)) {
            ok = fail(error, cannot);
        } else {
            ok = drawPage(painter, error);
            if (!painter.end() && ok) ok = fail(error, cannot);
        }
    }
    out.close();
    if (ok && out.error() != QFileDevice::NoError) ok = fail(error, cannot);
    // A half-drawn printout is no printout.
    if (!ok) ::unlink(path.c_str());
    return ok;
}

} // namespace beb::gui
