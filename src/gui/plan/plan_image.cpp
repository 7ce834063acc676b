#include "gui/plan/plan_image.h"

#include "gui/canvas/band_replay.h"
#include "gui/canvas/qtcanvas.h"

#include "core/base/display_list.h"

#include <QPainter>

#include <exception>

namespace beb::gui {

PlanImage::PlanImage() = default;
PlanImage::~PlanImage() = default;

std::unique_ptr<DisplayList> PlanImage::record(const std::function<void(Canvas&)>& paint, std::exception_ptr& failed) {
    // Texts are measured, and what cannot show is left out, as on the picture.
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(-kept_.topLeft());
    QtCanvas measure(painter, CanvasMapping::screen());
    // The list before the last is used again: its memory is already there.
    std::unique_ptr<DisplayList> list = std::move(spare_);
    if (list) {
        list->Clear();
        list->Measure(measure);
    } else {
        list = std::make_unique<DisplayList>(measure);
    }
    if (list_) list->Reserve(*list_);
    try {
        paint(*list);
    } catch (...) {
        failed = std::current_exception();
    }
    return list;
}

void PlanImage::draw(QPainter& out, const QRect& r, const QRect& visible, const Key& key,
                     const std::function<void(Canvas&)>& paint) {
    if (r.isEmpty()) return;
    std::exception_ptr failed;
    // An edit, or a key that changes what the plan shows but not where: paint
    // again only where the drawing differs.
    if (valid_ && list_ && key.zoom == key_.zoom && key.area == key_.area && kept_.contains(r) &&
        (stale_ || !(key == key_))) {
        std::unique_ptr<DisplayList> neu = record(paint, failed);
        stale_ = false;
        key_ = key;
        if (failed) {
            image_.fill(Qt::white);
            ReplayInBands(*neu, image_, kept_.topLeft());
            valid_ = false;
            list_.reset();
        } else {
            std::vector<TRect> areas = DisplayList::Differences(*list_, *neu);
            std::int64_t flaeche = 0;
            for (const TRect& a : areas) flaeche += std::int64_t(a.Right - a.Left) * (a.Bottom - a.Top);
            if (flaeche * 2 > std::int64_t(kept_.width()) * kept_.height()) {
                // Much has changed: one pass over the whole picture is cheaper.
                image_.fill(Qt::white);
                ReplayInBands(*neu, image_, kept_.topLeft());
            } else if (!areas.empty()) {
                ReplayInBands(*neu, image_, kept_.topLeft(), areas);
            }
            spare_ = std::move(list_);
            list_ = std::move(neu);
        }
        out.drawImage(r.topLeft(), image_, r.translated(-kept_.topLeft()));
        if (failed) std::rethrow_exception(failed);
        return;
    }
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
        stale_ = false;
        if (list_) spare_ = std::move(list_);
        if (image_.size() != area.size()) image_ = QImage(area.size(), QImage::Format_RGB32);
        if (image_.isNull()) return;
        image_.fill(Qt::white);
        kept_ = area;
        std::unique_ptr<DisplayList> neu = record(paint, failed);
        ReplayInBands(*neu, image_, area.topLeft());
        key_ = key;
        valid_ = !failed;
        if (valid_) list_ = std::move(neu);
        out.drawImage(r.topLeft(), image_, r.translated(-area.topLeft()));
        if (failed) std::rethrow_exception(failed);
        return;
    }
    out.drawImage(r.topLeft(), image_, r.translated(-kept_.topLeft()));
}

} // namespace beb::gui
