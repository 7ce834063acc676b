#include "gui/plan/plan_image.h"

#include "gui/canvas/text_cache.h"
#include "gui/canvas/tiles.h"
#include "gui/canvas/workers.h"

#include "core/plan/plan_document.h"
#include "core/plan/zoom.h"

#include <QObject>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace beb::gui {

// Where the worker threads leave finished tiles for the interface thread.
// It outlives the picture while tasks hold it; a picture gone takes none.
struct PlanImage::Inbox {
    struct Arrival {
        std::uint64_t id = 0, generation = 0;
        QImage image;
    };
    std::mutex m;
    std::vector<Arrival> arrivals;
    // The picture's, on the interface thread, while the picture lives: the
    // tasks tell it a tile is there.
    QObject* receiver = nullptr;
    PlanImage* image = nullptr;
};

PlanImage::PlanImage() : inbox_(std::make_shared<Inbox>()), receiver_(std::make_unique<QObject>()) {
    inbox_->receiver = receiver_.get();
    inbox_->image = this;
}

PlanImage::~PlanImage() {
    std::lock_guard l(inbox_->m);
    inbox_->receiver = nullptr;
    inbox_->image = nullptr;
    inbox_->arrivals.clear();
}

QSize PlanImage::Whole(const Key& key) {
    return QSize(int(std::ceil(key.area.width() * key.scale)), int(std::ceil(key.area.height() * key.scale)));
}

QRect PlanImage::TileRect(int tx, int ty, QSize whole) {
    return QRect(tx * kTile, ty * kTile, kTile, kTile) & QRect(QPoint(0, 0), whole);
}

namespace {

// The device pixels a logical rectangle covers, at scale.
QRect Device(const QRect& r, double scale) {
    const int l = int(std::floor(r.left() * scale)), t = int(std::floor(r.top() * scale));
    const int rr = int(std::ceil((r.right() + 1) * scale)), b = int(std::ceil((r.bottom() + 1) * scale));
    return QRect(QPoint(l, t), QPoint(rr - 1, b - 1));
}

// The logical rectangle that holds the device rectangle d.
QRect Logical(const QRect& d, double scale) {
    const int l = int(std::floor(d.left() / scale)), t = int(std::floor(d.top() / scale));
    const int r = int(std::ceil((d.right() + 1) / scale)), b = int(std::ceil((d.bottom() + 1) / scale));
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

TRect ToT(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

// The tiles (first and last, both included) that device rectangle d meets.
struct Span {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
Span TilesOf(const QRect& d, QSize whole) {
    const QRect c = d & QRect(QPoint(0, 0), whole);
    if (c.isEmpty()) return {};
    return {c.left() / kTile, c.top() / kTile, c.right() / kTile, c.bottom() / kTile};
}

bool SameGeometry(const PlanImage::Key& a, const PlanImage::Key& b) {
    return a.zoom == b.zoom && a.area == b.area && a.scale == b.scale;
}

} // namespace

bool PlanImage::bringUp(QPainter& out, const QRect& r, const Key& key, const PlanDrawing& drawing,
                        std::exception_ptr& failed) {
    const bool gleich = scene_ && SameGeometry(key, key_);
    if (gleich && !stale_ && key == key_) return true;
    const QSize whole = Whole(key);
    std::shared_ptr<const PlanScene> vorher = gleich ? scene_ : nullptr;
    if (!gleich) {
        // Another zoom or size: the tiles at hand stand in until the new
        // ones arrive (those of the one before, when none arrived yet).
        if (!tiles_.empty() && key_.zoom > 0) {
            standIn_ = std::move(tiles_);
            standInKey_ = key_;
        }
        tiles_.clear();
        dirty_.clear();
        // Its memory goes before the next is recorded, which takes it again.
        scene_.reset();
        if (key.zoom != key_.zoom) NextZoom();
    }
    // Parts are taken again unless an edit said anything may have changed.
    const bool nehmen = vorher && (!stale_ || marked_);
    std::shared_ptr<const PlanScene> neu = PlanScene::Record(drawing, nehmen ? vorher.get() : nullptr, TRect{}, failed);
    stale_ = marked_ = false;
    ++generation_;
    {
        std::lock_guard l(inbox_->m);
        inbox_->arrivals.clear();
    }
    asked_.clear();
    if (failed) {
        // What was drawn up to the error shows; nothing is kept.
        const QRect d = Device(r, key.scale) & QRect(QPoint(0, 0), whole);
        QImage bild(d.size(), QImage::Format_RGB32);
        if (!bild.isNull() && !d.isEmpty()) {
            PaintArea(neu->Meeting(ToT(Logical(d, key.scale))), d, whole, key.scale, bild);
            out.save();
            out.setWorldTransform(QTransform::fromScale(1 / key.scale, 1 / key.scale) * out.worldTransform());
            out.drawImage(d.topLeft(), bild);
            out.restore();
        }
        scene_.reset();
        tiles_.clear();
        dirty_.clear();
        key_ = key;
        return false;
    }
    if (vorher && !tiles_.empty()) {
        // Only where the drawing changed is painted again: a selection
        // frame's edges, not the tiles they cross.
        const PlanScene::Change c = PlanScene::Differences(*vorher, *neu);
        if (c.all) {
            tiles_.clear();
            dirty_.clear();
        } else {
            for (const TRect& a : c.areas) {
                const QRect d = Device(QRect(QPoint(a.Left, a.Top), QPoint(a.Right - 1, a.Bottom - 1)), key.scale);
                const Span s = TilesOf(d, whole);
                for (int ty = s.y0; ty <= s.y1; ++ty)
                    for (int tx = s.x0; tx <= s.x1; ++tx)
                        if (tiles_.contains(Id(tx, ty))) dirty_[Id(tx, ty)] += d & TileRect(tx, ty, whole);
            }
        }
    }
    scene_ = std::move(neu);
    key_ = key;
    return true;
}

void PlanImage::ask(int tx, int ty) {
    const std::uint64_t id = Id(tx, ty);
    const auto dirty = dirty_.find(id);
    const auto kept = tiles_.find(id);
    if (kept != tiles_.end() && dirty == dirty_.end()) return;
    if (const auto it = asked_.find(id); it != asked_.end() && it->second == generation_) return;
    asked_[id] = generation_;
    const QSize whole = Whole(key_);
    const QRect d = TileRect(tx, ty, whole);
    // A tile changed in part keeps its other pixels, which the new drawing
    // shares; the parts are painted again, each as the whole picture has it.
    QImage alt;
    QRegion neu(d);
    if (kept != tiles_.end() && dirty != dirty_.end()) {
        alt = kept->second;
        neu = dirty->second.rectCount() <= 8 ? dirty->second : QRegion(dirty->second.boundingRect());
    }
    Post([inbox = inbox_, scene = scene_, id, generation = generation_, d, whole, scale = key_.scale, alt, neu] {
        {
            std::lock_guard l(inbox->m);
            if (!inbox->receiver) return;
        }
        QImage tile = TileImage(d.size());
        if (tile.isNull()) return;
        if (alt.isNull() || alt.size() != tile.size()) {
            PaintArea(scene->Meeting(ToT(Logical(d, scale))), d, whole, scale, tile);
        } else {
            const qsizetype bpl = tile.bytesPerLine();
            for (int y = 0; y < d.height(); ++y)
                std::memcpy(tile.scanLine(y), alt.constScanLine(y), std::size_t(d.width()) * 4);
            uchar* const zeilen = tile.bits();
            for (const QRect& r : neu) {
                QImage teil = PartOf(zeilen, bpl, d.topLeft(), r);
                PaintArea(scene->Meeting(ToT(Logical(r, scale))), r, whole, scale, teil);
            }
        }
        std::lock_guard l(inbox->m);
        if (!inbox->receiver) return;
        inbox->arrivals.push_back({id, generation, std::move(tile)});
        // Posted while the receiver is surely there; a receiver gone drops it.
        if (inbox->arrivals.size() == 1)
            QMetaObject::invokeMethod(inbox->receiver, [image = inbox->image] { image->take(nullptr); },
                                      Qt::QueuedConnection);
    });
}

void PlanImage::take(const QRect* painting) {
    std::vector<Inbox::Arrival> da;
    {
        std::lock_guard l(inbox_->m);
        da.swap(inbox_->arrivals);
    }
    const QSize whole = Whole(key_);
    for (Inbox::Arrival& a : da) {
        const auto it = asked_.find(a.id);
        if (a.generation != generation_ || it == asked_.end() || it->second != a.generation) continue;
        asked_.erase(it);
        tiles_[a.id] = std::move(a.image);
        dirty_.erase(a.id);
        const int tx = int(a.id >> 32), ty = int(a.id & 0xffffffffu);
        const QRect wo = Logical(TileRect(tx, ty, whole), key_.scale);
        if (arrived && !(painting && painting->contains(wo))) arrived(wo);
    }
}

void PlanImage::settle() {
    WaitForPosted();
    const QRect alles(QPoint(0, 0), key_.area);
    take(&alles);
}

void PlanImage::paint(QPainter& out, const QRect& r, const QRect& visible, const Key& key, const PlanDrawing& drawing) {
    if (r.isEmpty()) return;
    std::exception_ptr failed;
    if (!bringUp(out, r, key, drawing, failed)) std::rethrow_exception(failed);
    take(&r);
    const QSize whole = Whole(key);
    const double s = key.scale;
    const QRect d = Device(r, s);
    const Span span = TilesOf(d, whole);
    QRegion fehlt;
    out.save();
    // Tiles are placed in device pixels, one to one: where the area lies
    // half a device pixel off (a scroll position at 125 %), all of them a
    // whole pixel off by the same rounding, not each by its own.
    const QTransform geraet = out.deviceTransform();
    const QTransform nurGeraet = out.worldTransform().inverted() * geraet;
    const QPointF o = (QTransform::fromScale(1 / s, 1 / s) * geraet).map(QPointF(0, 0));
    const QTransform basis =
        QTransform::fromTranslate(std::floor(o.x() + 0.5), std::floor(o.y() + 0.5)) * nurGeraet.inverted();
    out.setWorldTransform(basis);
    for (int ty = span.y0; ty <= span.y1; ++ty)
        for (int tx = span.x0; tx <= span.x1; ++tx) {
            const QRect t = TileRect(tx, ty, whole);
            if (const auto it = tiles_.find(Id(tx, ty)); it != tiles_.end()) {
                out.drawImage(t.topLeft(), it->second);
                if (const auto w = dirty_.find(it->first); w != dirty_.end()) fehlt += w->second & d;
            } else {
                fehlt += t & d;
            }
        }
    if (!fehlt.isEmpty()) {
        out.setClipRegion(fehlt);
        out.fillRect(fehlt.boundingRect(), Qt::white);
        if (!standIn_.empty() && standInKey_.zoom > 0) {
            // Old device pixels to new ones.
            const double k = key.zoom * s / (standInKey_.zoom * standInKey_.scale);
            const QSize alt = Whole(standInKey_);
            const QRect quelle(QPoint(int(std::floor(fehlt.boundingRect().left() / k)),
                                      int(std::floor(fehlt.boundingRect().top() / k))),
                               QPoint(int(std::ceil((fehlt.boundingRect().right() + 1) / k)),
                                      int(std::ceil((fehlt.boundingRect().bottom() + 1) / k))));
            const Span a = TilesOf(quelle, alt);
            out.setWorldTransform(QTransform::fromScale(k, k) * basis);
            for (int ty = a.y0; ty <= a.y1; ++ty)
                for (int tx = a.x0; tx <= a.x1; ++tx)
                    if (const auto it = standIn_.find(Id(tx, ty)); it != standIn_.end())
                        out.drawImage(TileRect(tx, ty, alt).topLeft(), it->second);
        }
    }
    out.restore();
    // What shows first, then a tile around it, for scrolling.
    const QRect v = Device(visible.isEmpty() ? r : visible, s);
    const Span sicht = TilesOf(v, whole);
    for (int ty = sicht.y0; ty <= sicht.y1; ++ty)
        for (int tx = sicht.x0; tx <= sicht.x1; ++tx) ask(tx, ty);
    const Span rand = TilesOf(v.adjusted(-kTile, -kTile, kTile, kTile), whole);
    for (int ty = rand.y0; ty <= rand.y1; ++ty)
        for (int tx = rand.x0; tx <= rand.x1; ++tx) ask(tx, ty);
}

bool PlanImage::holds(const QRect& r, const Key& key) const {
    if (!scene_ || stale_ || !(key == key_)) return false;
    const QSize whole = Whole(key);
    const Span s = TilesOf(Device(r, key.scale), whole);
    for (int ty = s.y0; ty <= s.y1; ++ty)
        for (int tx = s.x0; tx <= s.x1; ++tx)
            if (!tiles_.contains(Id(tx, ty)) || dirty_.contains(Id(tx, ty))) return false;
    return true;
}

void PlanImage::trim(const QRect& visible) {
    standIn_.clear();
    const QSize whole = Whole(key_);
    const Span s = TilesOf(Device(visible, key_.scale).adjusted(-kTile, -kTile, kTile, kTile), whole);
    const auto fern = [&](const auto& t) {
        const int tx = int(t.first >> 32), ty = int(t.first & 0xffffffffu);
        return tx < s.x0 || tx > s.x1 || ty < s.y0 || ty > s.y1;
    };
    std::erase_if(tiles_, fern);
    std::erase_if(dirty_, fern);
    // As much free as the tiles kept take: the next zoom's tiles come while these stand in.
    TileMemoryRelease(tiles_.size() * std::size_t(kTile) * kTile * 4);
}

std::vector<std::pair<const char*, double>> PlanImage::memory() const {
    auto mb = [](std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); };
    std::size_t kacheln = 0, ersatz = 0;
    for (const auto& [id, t] : tiles_) kacheln += std::size_t(t.sizeInBytes());
    for (const auto& [id, t] : standIn_) ersatz += std::size_t(t.sizeInBytes());
    return {{"kacheln_mb", mb(kacheln)},
            {"ersatz_mb", mb(ersatz)},
            {"szene_mb", mb(scene_ ? scene_->Bytes() : 0)},
            {"kachelspeicher_frei_mb", mb(TileMemoryNow().free)}};
}

PlanImage::Key PlanKeyOf(const PlanDocument& doc, double zoom, bool timerRunning, double scale) {
    PlanImage::Key k;
    k.zoom = zoom;
    k.timerRunning = timerRunning;
    k.dragMode = int(doc.DragMode);
    k.changed = doc.Changed;
    k.fileName = doc.FFileName;
    k.area = QSize(PlanPixels(doc.PlanmaxBreite, zoom), PlanPixels(doc.PlanmaxHoehe, zoom));
    k.scale = scale;
    return k;
}

void PlanEdited(PlanImage& image, PlanDocument& doc) {
    if (doc.ZeichnenNachEdit())
        image.editedMarked();
    else
        image.edited();
}

} // namespace beb::gui
