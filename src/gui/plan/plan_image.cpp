#include "gui/plan/plan_image.h"

#include "gui/canvas/qtcanvas.h"

#include <QPainter>

#include <exception>

namespace beb::gui {

void PlanImage::draw(QPainter& out, const QRect& r, const QRect& visible, const Key& key,
                     const std::function<void(Canvas&)>& paint) {
    if (r.isEmpty()) return;
    if (!holds(r, key)) {
        const QRect whole(QPoint(0, 0), key.area);
        QRect area = whole;
        if (std::int64_t(whole.width()) * whole.height() > kMaxPixels) {
            const QRect v = visible.isEmpty() ? r : visible;
            area = v.adjusted(-v.width() / 4, -v.height() / 4, v.width() / 4, v.height() / 4).united(r) & whole;
            if (std::int64_t(area.width()) * area.height() > kMaxPixels) area = r;
        }
        if (area.isEmpty()) area = r;
        valid_ = false;
        if (image_.size() != area.size()) image_ = QImage(area.size(), QImage::Format_RGB32);
        if (image_.isNull()) return;
        image_.fill(Qt::white);
        std::exception_ptr failed;
        {
            QPainter painter(&image_);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.translate(-area.topLeft());
            QtCanvas canvas(painter, CanvasMapping::screen());
            try {
                paint(canvas);
            } catch (...) {
                failed = std::current_exception();
            }
        }
        kept_ = area;
        key_ = key;
        valid_ = !failed;
        out.drawImage(r.topLeft(), image_, r.translated(-area.topLeft()));
        if (failed) std::rethrow_exception(failed);
        return;
    }
    out.drawImage(r.topLeft(), image_, r.translated(-kept_.topLeft()));
}

} // namespace beb::gui
