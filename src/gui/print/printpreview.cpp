#include "gui/print/printpreview.h"

#include "core/base/numeric.h"
#include "core/plan/plan_document.h"
#include "gui/canvas/qtcanvas.h"

#include <QPainter>

#include <algorithm>
#include <exception>

namespace beb::gui {

PrintPreview::PrintPreview(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PrintPreview::setPlan(PlanDocument* doc, const PrintLayout& layout, int plotX, int plotY, int boxW, int boxH) {
    doc_ = doc;
    layout_ = layout;
    plotX_ = plotX;
    plotY_ = plotY;
    const int fx = std::max(plotX, layout.PlanBreite);
    const int fy = std::max(plotY, layout.PlanHoehe);
    // Fitted by the box height on both axes, as the dialog always did; an
    // empty extent keeps the zoom.
    if (fx > 0 && fy > 0 && boxW > 0 && boxH > 0)
        zoom_ = double(fy) / boxH >= double(fx) / boxW ? double(boxH) / fy : double(boxH) / fx;
    zoom_ = std::clamp(zoom_, 0.3, 8.0);
    resize(std::max(1, Trunc((long double)fx * zoom_)), std::max(1, Trunc((long double)fy * zoom_)));
    update();
}

void PrintPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (doc_) {
        // The printer's metric mapping shrunk to the preview: 0.1 mm units,
        // y up, fonts sized as on a 600 dpi printer.
        CanvasMapping m = CanvasMapping::metric(96.0);
        m.scale = zoom_ / kPrintZoom;
        try {
            QtCanvas canvas(painter, m);
            PrintPlan(*doc_, canvas, layout_);
        } catch (const std::exception&) {
            // The print button reports drawing errors; the preview shows what it drew.
        }
    }
    if (plotX_ > 0 && plotY_ > 0) {
        painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0, 0, plotX_ * zoom_ - 1, plotY_ * zoom_ - 1));
    }
}

} // namespace beb::gui
