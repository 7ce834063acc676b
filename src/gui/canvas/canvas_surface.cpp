/*
 * Paints a widget white on each paint event, then runs the stored drawing over it through a
 * canvas.
 */
#include "gui/canvas/canvas_surface.h"

#include "gui/canvas/qtcanvas.h"

#include <QPainter>

#include <exception>
#include <utility>

namespace beb::gui {

CanvasSurface::CanvasSurface(std::function<void(Canvas&)> draw, QWidget* parent)
    : QWidget(parent), draw_(std::move(draw)) {}

void CanvasSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Canvas and painter end with this event, so the drawing must not keep the reference.
    QtCanvas canvas(painter, CanvasMapping::screen());
    try {
        draw_(canvas);
    } catch (const std::exception&) {
        // What was drawn up to the error stays.
    }
}

} // namespace beb::gui
