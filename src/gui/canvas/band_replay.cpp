#include "gui/canvas/band_replay.h"

#include "gui/canvas/qtcanvas.h"

#include "core/base/display_list.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace beb::gui {

namespace {

// Threads that stay for the program's life, so that the fonts and shaped
// texts each keeps (QtCanvas keeps them per thread) serve every repaint.
class BandWorkers {
public:
    explicit BandWorkers(int workers) {
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { loop(); });
    }
    ~BandWorkers() {
        {
            std::lock_guard l(m_);
            stop_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    int threads() const { return int(threads_.size()) + 1; }

    // Runs job(0) .. job(n - 1) on the workers and the calling thread and
    // waits for all; the first exception goes on to the caller.
    void run(int n, const std::function<void(int)>& job) {
        std::lock_guard one(runM_);
        std::unique_lock l(m_);
        job_ = &job;
        next_ = 0;
        count_ = n;
        open_ = n;
        failed_ = nullptr;
        l.unlock();
        work_.notify_all();
        l.lock();
        while (next_ < count_) take(l);
        done_.wait(l, [&] { return open_ == 0; });
        job_ = nullptr;
        count_ = 0;
        if (std::exception_ptr e = std::exchange(failed_, nullptr)) std::rethrow_exception(e);
    }

private:
    // Called with l locked; returns with it locked.
    void take(std::unique_lock<std::mutex>& l) {
        const int i = next_++;
        const std::function<void(int)>* job = job_;
        l.unlock();
        std::exception_ptr e;
        try {
            (*job)(i);
        } catch (...) {
            e = std::current_exception();
        }
        l.lock();
        if (e && !failed_) failed_ = e;
        if (--open_ == 0) done_.notify_all();
    }

    void loop() {
        std::unique_lock l(m_);
        for (;;) {
            work_.wait(l, [&] { return stop_ || next_ < count_; });
            if (stop_) break;
            take(l);
        }
        l.unlock();
        // The fonts must go while the application that made them is there.
        ClearTextCache();
    }

    std::mutex runM_;
    std::mutex m_;
    std::condition_variable work_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int next_ = 0, count_ = 0, open_ = 0;
    bool stop_ = false;
    std::exception_ptr failed_;
    std::vector<std::thread> threads_;
};

std::mutex poolM;
std::unique_ptr<BandWorkers> pool;

BandWorkers& Workers() {
    std::lock_guard l(poolM);
    if (!pool) {
        int workers = 0;
        // Text needs the application's font system; without it everything
        // stays on the calling thread.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            workers = std::clamp(QThread::idealThreadCount(), 1, 8) - 1;
        pool = std::make_unique<BandWorkers>(workers);
        // Once per application: its end stops the workers.
        static const QCoreApplication* angemeldet = nullptr;
        if (QCoreApplication* app = QCoreApplication::instance(); app && app != angemeldet) {
            angemeldet = app;
            qAddPostRoutine(StopBandWorkers);
        }
    }
    return *pool;
}

TRect Logisch(const QRect& r, QPoint origin) {
    return {r.left() + origin.x(), r.top() + origin.y(), r.right() + 1 + origin.x(), r.bottom() + 1 + origin.y()};
}

} // namespace

void OnWorkers(int n, const std::function<void(int)>& job) { Workers().run(n, job); }

int WorkerThreads() { return Workers().threads(); }

void StopBandWorkers() {
    std::unique_ptr<BandWorkers> p;
    {
        std::lock_guard l(poolM);
        p = std::move(pool);
    }
}

void ReplayInBands(const DisplayList& list, QImage& image, QPoint origin, const std::vector<TRect>& areas) {
    if (image.isNull()) return;
    const QRect whole = image.rect();
    QRegion dirty;
    for (const TRect& a : areas) {
        // Areas may reach far beyond the image; they are cut to it first.
        auto bis = [](std::int64_t v, std::int64_t lo, std::int64_t hi) { return int(std::clamp(v, lo, hi)); };
        const int l = bis(std::int64_t(a.Left) - origin.x(), 0, whole.width());
        const int t = bis(std::int64_t(a.Top) - origin.y(), 0, whole.height());
        const int r = bis(std::int64_t(a.Right) - origin.x(), 0, whole.width());
        const int b = bis(std::int64_t(a.Bottom) - origin.y(), 0, whole.height());
        if (r > l && b > t) dirty += QRect(l, t, r - l, b - t);
    }
    if (!areas.empty() && dirty.isEmpty()) return;

    // The rows to draw: all, or those of the areas.
    const QRect rows = areas.empty() ? whole : dirty.boundingRect();
    BandWorkers& workers = Workers();
    // Twice as many bands as threads, so a band dense with text does not
    // keep the others waiting.
    const int bands = std::clamp(rows.height() / 16, 1, 2 * workers.threads());
    // Each band gets the calls that meet it (and the areas): each thread
    // sorts a stretch of the list, and a band takes its calls from every
    // stretch in turn.
    std::vector<TRect> flaechen;
    for (const QRect& r : dirty) flaechen.push_back(Logisch(r, origin));
    const std::size_t strecken = std::size_t(workers.threads()), n = list.Calls().size();
    std::vector<std::vector<std::vector<std::uint32_t>>> eimer(strecken);
    workers.run(int(strecken), [&](int k) {
        const std::size_t s = std::size_t(k);
        eimer[s] = list.Bands(origin.y() + rows.top(), origin.y() + rows.bottom() + 1, bands, flaechen,
                              n * s / strecken, n * (s + 1) / strecken);
    });
    uchar* bits = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    const QImage::Format format = image.format();
    // Every band paints into the same pixels through an image of its own
    // over them, clipped to its rows: the geometry is that of one painter
    // on the whole image, and no two bands write the same pixel.
    workers.run(bands, [&](int i) {
        const int y0 = rows.top() + rows.height() * i / bands, y1 = rows.top() + rows.height() * (i + 1) / bands;
        const QRegion band = areas.empty() ? QRegion(0, y0, whole.width(), y1 - y0)
                                           : dirty.intersected(QRect(0, y0, whole.width(), y1 - y0));
        if (band.isEmpty()) return;
        QImage view(bits, whole.width(), whole.height(), bpl, format);
        QPainter p(&view);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        // A pen and brush of this thread's own: the painter's defaults are
        // shared by all threads, and counting their users would make every
        // band wait on the others.
        p.setPen(QPen(QColor(0, 0, 0)));
        p.setBrush(QBrush(QColor(255, 255, 255)));
        p.setClipRegion(band);
        if (!areas.empty())
            for (const QRect& r : band) p.fillRect(r, Qt::white);
        std::vector<TRect> only;
        for (const QRect& r : band) only.push_back(Logisch(r, origin));
        p.translate(-origin);
        QtCanvas canvas(p, CanvasMapping::screen());
        std::vector<std::uint32_t> aufrufe;
        for (const auto& e : eimer) aufrufe.insert(aufrufe.end(), e[std::size_t(i)].begin(), e[std::size_t(i)].end());
        // What later text cells cover in this band is not drawn at all.
        list.Replay(canvas, list.Unverdeckt(aufrufe, Logisch(band.boundingRect(), origin)), only);
    });
}

} // namespace beb::gui
