#include "gui/canvas/render.h"

#include "core/base/numeric.h"
#include "gui/canvas/qtcanvas.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <exception>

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

bool renderSheet(const SheetPainter& paint, double widthMm, double heightMm, const QString& outPath,
                 QString* error, double pngZoom) {
    if (!(widthMm > 0) || !(heightMm > 0) || widthMm > 100000 || heightMm > 100000)
        return fail(error, QStringLiteral("Ungültige Blattgröße"));
    const QString lower = outPath.toLower();
    if (lower.endsWith(QLatin1String(".png"))) {
        // The paint box of the plan window: sheet size times zoom, truncated.
        const int w = Trunc((long double)widthMm * pngZoom);
        const int h = Trunc((long double)heightMm * pngZoom);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter painter(&img);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            QtCanvas canvas(painter, CanvasMapping::screen());
            try {
                paint(canvas, pngZoom, TDarstellung::stPlan);
            } catch (const std::exception& e) {
                return fail(error, undrawable(e));
            }
        }
        if (!img.save(outPath, "PNG")) return fail(error, QStringLiteral("Datei kann nicht geschrieben werden: ") + outPath);
        return true;
    }
    if (lower.endsWith(QLatin1String(".pdf"))) {
        QPdfWriter writer(outPath);
        writer.setResolution(kPrintDpi);
        writer.setPageSize(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(error, QStringLiteral("Datei kann nicht geschrieben werden: ") + outPath);
        QtCanvas canvas(painter, CanvasMapping::metric(kPrintDpi));
        try {
            paint(canvas, kPrintZoom, TDarstellung::stDruck);
        } catch (const std::exception& e) {
            // No half-drawn sheet is left behind.
            painter.end();
            QFile::remove(outPath);
            return fail(error, undrawable(e));
        }
        if (!painter.end()) return fail(error, QStringLiteral("Datei kann nicht geschrieben werden: ") + outPath);
        return true;
    }
    return fail(error, QStringLiteral("Ausgabe muss auf .png oder .pdf enden"));
}

} // namespace beb::gui
