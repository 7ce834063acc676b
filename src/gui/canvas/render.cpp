/*
 * Turns a sheet drawn by a callback into a PNG or PDF file. renderSheet checks the size, picks the
 * format from the path's ending and wraps the caller's paint function in a QtCanvas, with screen
 * mapping for an image and metric mapping for a PDF. Both ways end in writeOutputFile, which
 * collects the output in memory and writes the file once drawing has succeeded. Failures travel
 * back as false plus a message in the optional error string.
 */
#include "gui/canvas/render.h"

#include "core/base/files.h"
#include "core/base/numeric.h"
#include "gui/canvas/localfiles.h"
#include "gui/canvas/qtcanvas.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <exception>
#include <vector>

namespace beb::gui {

namespace {

bool fail(QString* error, const QString& message) {
    if (error) *error = message;
    return false;
}

QString undrawable(const std::exception& e) {
    return QStringLiteral("Der Plan kann nicht gezeichnet werden: ") + QString::fromUtf8(e.what());
}

} // namespace

// ExactMatch keeps Qt from swapping a nearly matching size for a standard one. Portrait leaves
// width and height as given, even for a sheet wider than it is high.
QPageLayout sheetPage(double widthMm, double heightMm) {
    return QPageLayout(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool writeOutputFile(const QString& file, const std::string& planFile,
                     const std::function<bool(QIODevice& out, QString* error)>& make, QString* error) {
    // Opened by the name the file system holds, as every other file: Qt
    // cannot name a folder whose name is no UTF-8 (an old Latin-1 name).
    const std::string path = fileNameFromQt(file);
    std::string why;
    // Refused before anything is drawn: nothing at the name is opened.
    if (!OutputTargetOk(path, planFile, why)) return fail(error, QString::fromStdString(why));
    QByteArray data;
    {
        // The inner block ends the buffer before its bytes are read; data must outlive it.
        QBuffer out(&data);
        out.open(QIODevice::WriteOnly);
        // The message is make's own here, and a file already at the path stays as it was.
        if (!make(out, error)) return false;
    }
    const std::vector<std::uint8_t> bytes(data.begin(), data.end());
    if (!WriteFileAtomic(path, bytes, why)) return fail(error, QString::fromStdString(why));
    return true;
}

bool writePdfFile(const QString& file, const QPageLayout& page,
                  const std::function<bool(QPainter& painter, QString* error)>& drawPage, QString* error,
                  const std::string& planFile) {
    return writeOutputFile(
        file, planFile,
        [&](QIODevice& out, QString* e) {
            QPdfWriter writer(&out);
            // Must equal the resolution renderSheet gives the metric mapping, or the drawing no
            // longer fits the page's scale.
            writer.setResolution(kPrintDpi);
            writer.setPageLayout(page);
            QPainter painter;
            if (!painter.begin(&writer))
                return fail(e, QStringLiteral("Die PDF-Datei kann nicht angelegt werden: ") + file);
            // Kept until the painter has ended: end() stands first in the test below so that it
            // runs even after a failed drawing, whose own message is then not overwritten.
            const bool ok = drawPage(painter, e);
            // The page's end is written either way; a drawing that failed is no file.
            if (!painter.end() && ok)
                return fail(e, QStringLiteral("Die PDF-Datei kann nicht angelegt werden: ") + file);
            return ok;
        },
        error);
}

bool renderSheet(const SheetPainter& paint, double widthMm, double heightMm, const QString& outPath,
                 QString* error, double pngZoom, const std::string& planFile) {
    // Written as !(x > 0) so that NaN is refused too; the upper bound is 100 m.
    if (!(widthMm > 0) || !(heightMm > 0) || widthMm > 100000 || heightMm > 100000)
        return fail(error, QStringLiteral("Ungültige Blattgröße"));
    const QString lower = outPath.toLower();
    if (lower.endsWith(QLatin1String(".png"))) {
        return writeOutputFile(
            outPath, planFile,
            [&](QIODevice& out, QString* e) {
                // The paint box of the plan window: sheet size times zoom, truncated.
                const int w = Trunc((long double)widthMm * pngZoom);
                // For example, 297 mm at zoom 1.5 gives 445.5, so 445 pixels.
                const int h = Trunc((long double)heightMm * pngZoom);
                QImage img(w, h, QImage::Format_RGB32);
                if (img.isNull())
                    return fail(e, QStringLiteral("Das Bild ist mit %1 x %2 Pixeln zu groß.").arg(w).arg(h));
                // A new QImage's pixels are uninitialised.
                img.fill(Qt::white);
                {
                    // The painter has to be finished before the image is saved, hence the block.
                    QPainter painter(&img);
                    painter.setRenderHint(QPainter::TextAntialiasing, true);
                    QtCanvas canvas(painter, CanvasMapping::screen());
                    try {
                        paint(canvas, pngZoom, TDarstellung::stPlan);
                    } catch (const std::exception& ex) {
                        return fail(e, undrawable(ex));
                    }
                }
                // This encodes into memory; disk errors surface later, in writeOutputFile.
                if (!img.save(&out, "PNG"))
                    return fail(e, QStringLiteral("Das Bild kann nicht angelegt werden: ") + outPath);
                return true;
            },
            error);
    }
    if (lower.endsWith(QLatin1String(".pdf"))) {
        return writePdfFile(
            outPath, sheetPage(widthMm, heightMm),
            [&](QPainter& painter, QString* e) {
                // pngZoom plays no part here: a PDF is painted at kPrintZoom.
                QtCanvas canvas(painter, CanvasMapping::metric(kPrintDpi, kPrintDpi));
                try {
                    paint(canvas, kPrintZoom, TDarstellung::stDruck);
                    return true;
                } catch (const std::exception& ex) {
                    // Caught inside the callback, so writePdfFile still ends its painter in order.
                    return fail(e, undrawable(ex));
                }
            },
            error, planFile);
    }
    return fail(error, QStringLiteral("Ausgabe muss auf .png oder .pdf enden"));
}

} // namespace beb::gui
