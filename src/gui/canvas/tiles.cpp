#include "gui/canvas/tiles.h"

#include "gui/canvas/qtcanvas.h"

#include <QPainter>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>

namespace beb::gui {

namespace {

// A thread's rows of a picture of the whole width: address room for a
// tile's rows, of which only the first kTile pixels of each are written.
// Its pages that are never written take no memory.
struct Strip {
    void* base = nullptr;
    std::size_t bytes = 0;
    ~Strip() {
        if (base) munmap(base, bytes);
    }
    uchar* rows(std::size_t need) {
        if (need > bytes) {
            if (base) munmap(base, bytes);
            base = mmap(nullptr, need, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (base == MAP_FAILED) {
                base = nullptr;
                bytes = 0;
                return nullptr;
            }
            bytes = need;
        }
        return static_cast<uchar*>(base);
    }
};
thread_local Strip strip;

std::int32_t Abwaerts(double v) { return std::int32_t(std::clamp(std::floor(v), -1e9, 1e9)); }
std::int32_t Aufwaerts(double v) { return std::int32_t(std::clamp(std::ceil(v), -1e9, 1e9)); }

} // namespace

void PaintArea(const std::vector<const DisplayList*>& lists, const QRect& area, QSize whole, double scale, QImage& out) {
    out.fill(Qt::white);
    const QRect feld = area & QRect(QPoint(0, 0), whole);
    if (feld.isEmpty() || !(scale > 0)) return;
    // The calls that reach the area's pixels, in logical units (and one more all round).
    const TRect logisch{Abwaerts(feld.left() / scale) - 1, Abwaerts(feld.top() / scale) - 1,
                        Aufwaerts((feld.right() + 1) / scale) + 1, Aufwaerts((feld.bottom() + 1) / scale) + 1};
    const std::vector<DisplayList::Stroke> striche = DisplayList::Uncovered(lists, logisch);
    const qsizetype bpl = qsizetype(whole.width()) * 4;
    uchar* zeilen = strip.rows(std::size_t(feld.height()) * std::size_t(bpl));
    if (!zeilen) return;
    // Pixel (x, y) of the whole picture lies at the area's place in the
    // strip: only those of the area are ever touched.
    const auto anfang = reinterpret_cast<std::uintptr_t>(zeilen) - std::uintptr_t(feld.top()) * std::uintptr_t(bpl) -
                        std::uintptr_t(feld.left()) * 4;
    QImage ganz(reinterpret_cast<uchar*>(anfang), whole.width(), whole.height(), bpl, QImage::Format_RGB32);
    {
        QPainter p(&ganz);
        p.setClipRect(feld);
        p.fillRect(feld, Qt::white);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        // A pen and brush of this thread's own: the painter's defaults are
        // shared by all threads, and counting their users would make every
        // tile wait on the others.
        p.setPen(QPen(QColor(0, 0, 0)));
        p.setBrush(QBrush(QColor(255, 255, 255)));
        p.setWorldTransform(QTransform(scale, 0, 0, scale, 0, 0));
        QtCanvas canvas(p, CanvasMapping::screen());
        // The texts go into the pixels straight where they can.
        canvas.Direkt(QRegion(feld));
        const DisplayList* liste = nullptr;
        std::uint32_t zustand = std::numeric_limits<std::uint32_t>::max();
        for (const DisplayList::Stroke& s : striche) {
            if (s.list != liste) {
                liste = s.list;
                zustand = std::numeric_limits<std::uint32_t>::max();
            }
            liste->Draw(canvas, s.call, zustand);
        }
    }
    const int dx = feld.left() - area.left(), dy = feld.top() - area.top();
    for (int y = 0; y < feld.height(); ++y)
        std::memcpy(out.scanLine(y + dy) + qsizetype(dx) * 4, zeilen + qsizetype(y) * bpl, std::size_t(feld.width()) * 4);
}

QImage PartOf(uchar* bits, qsizetype bpl, QPoint origin, const QRect& r) {
    return QImage(bits + qsizetype(r.top() - origin.y()) * bpl + qsizetype(r.left() - origin.x()) * 4, r.width(),
                  r.height(), bpl, QImage::Format_RGB32);
}

namespace {

// Blocks of two megabytes, each room for eight tiles.
constexpr std::size_t kBlock = std::size_t(2) << 20;
constexpr std::size_t kSlot = std::size_t(kTile) * kTile * 4;
constexpr std::size_t kSlots = kBlock / kSlot;

class Pool {
public:
    void* take() {
        std::lock_guard l(m_);
        if (frei_.empty() && !neuerBlock()) return nullptr;
        void* p = frei_.back();
        frei_.pop_back();
        --freiIm_[blockOf(p)];
        ++benutzt_;
        return p;
    }
    void give(void* p) {
        std::lock_guard l(m_);
        frei_.push_back(p);
        ++freiIm_[blockOf(p)];
        --benutzt_;
    }
    TileMemory now() {
        std::lock_guard l(m_);
        return {benutzt_ * kSlot, frei_.size() * kSlot};
    }
    void release(std::size_t keep) {
        std::lock_guard l(m_);
        std::size_t behalten = 0;
        for (auto it = freiIm_.begin(); it != freiIm_.end();) {
            if (it->second != kSlots || behalten + kBlock <= keep) {
                if (it->second == kSlots) behalten += kBlock;
                ++it;
                continue;
            }
            void* block = it->first;
            std::erase_if(frei_, [&](void* s) { return blockOf(s) == block; });
            munmap(block, kBlock);
            it = freiIm_.erase(it);
        }
    }

private:
    static void* blockOf(void* slot) {
        return reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(slot) & ~std::uintptr_t(kBlock - 1));
    }
    bool neuerBlock() {
        // Aligned to its size, so that the kernel can give it as one huge page.
        void* roh = mmap(nullptr, 2 * kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (roh == MAP_FAILED) return false;
        const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(roh);
        const std::uintptr_t b = (a + kBlock - 1) & ~std::uintptr_t(kBlock - 1);
        if (b > a) munmap(roh, b - a);
        if (b + kBlock < a + 2 * kBlock) munmap(reinterpret_cast<void*>(b + kBlock), a + 2 * kBlock - b - kBlock);
        void* block = reinterpret_cast<void*>(b);
#if defined(MADV_HUGEPAGE)
        // Only advice: without huge pages the memory is used as it is.
        (void)madvise(block, kBlock, MADV_HUGEPAGE);
#endif
        for (std::size_t k = kSlots; k-- > 0;) frei_.push_back(static_cast<char*>(block) + k * kSlot);
        freiIm_[block] = kSlots;
        return true;
    }

    std::mutex m_;
    std::vector<void*> frei_;
    std::map<void*, std::size_t> freiIm_; // free slots per block
    std::size_t benutzt_ = 0;
};

Pool& ThePool() {
    static Pool* p = new Pool; // outlives every tile, also those freed at exit
    return *p;
}

} // namespace

QImage TileImage(QSize size) {
    if (size.isEmpty() || size.width() > kTile || size.height() > kTile) return QImage(size, QImage::Format_RGB32);
    void* slot = ThePool().take();
    if (!slot) return QImage(size, QImage::Format_RGB32);
    return QImage(
        static_cast<uchar*>(slot), size.width(), size.height(), qsizetype(size.width()) * 4, QImage::Format_RGB32,
        [](void* p) { ThePool().give(p); }, slot);
}

TileMemory TileMemoryNow() { return ThePool().now(); }

void TileMemoryRelease(std::size_t keep) { ThePool().release(keep); }

} // namespace beb::gui
