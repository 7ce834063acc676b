#include "gui/canvas/band_replay.h"

#include "gui/canvas/qtcanvas.h"

#include "core/base/display_list.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QThread>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

namespace beb::gui {

namespace {

// Threads that stay for the program's life, so that the fonts and shaped
// texts each keeps (QtCanvas keeps them per thread) serve every repaint.
class BandWorkers {
public:
    explicit BandWorkers(int workers) : naechstes_(std::size_t(workers) + 1, 0) {
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this, i] { loop(i + 1); });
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
    // waits for all; the first exception goes on to the caller. Fixed, job i
    // runs on thread i modulo threads() (0 is the calling one), so that the
    // same part of a picture meets the texts its thread has shaped before;
    // else each thread takes the next job as it is free.
    void run(int n, const std::function<void(int)>& job, bool fest = false) {
        std::lock_guard one(runM_);
        std::unique_lock l(m_);
        job_ = &job;
        next_ = 0;
        count_ = n;
        open_ = n;
        fest_ = fest;
        for (std::size_t w = 0; w < naechstes_.size(); ++w) naechstes_[w] = int(w);
        failed_ = nullptr;
        l.unlock();
        work_.notify_all();
        l.lock();
        while (hatArbeit(0)) take(l, 0);
        done_.wait(l, [&] { return open_ == 0; });
        job_ = nullptr;
        count_ = 0;
        if (std::exception_ptr e = std::exchange(failed_, nullptr)) std::rethrow_exception(e);
    }

private:
    // Called with m_ locked.
    bool hatArbeit(int w) const { return fest_ ? naechstes_[std::size_t(w)] < count_ : next_ < count_; }

    // Called with l locked; returns with it locked.
    void take(std::unique_lock<std::mutex>& l, int w) {
        int i = 0;
        if (fest_) {
            i = naechstes_[std::size_t(w)];
            naechstes_[std::size_t(w)] += threads();
        } else {
            i = next_++;
        }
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

    void loop(int w) {
        std::unique_lock l(m_);
        for (;;) {
            work_.wait(l, [&] { return stop_ || hatArbeit(w); });
            if (stop_) break;
            take(l, w);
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
    bool fest_ = false;
    std::vector<int> naechstes_; // in fixed runs, each thread's next job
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

Zeilenarbeit::Zeilenarbeit(const std::vector<std::uint64_t>& ab, const std::vector<std::uint64_t>& bis)
    : ab_(ab.size() + 1, 0), bis_(ab.size() + 1, 0) {
    for (std::size_t y = 0; y < ab.size(); ++y) {
        ab_[y + 1] = ab_[y] + ab[y];
        bis_[y + 1] = bis_[y] + (y < bis.size() ? bis[y] : 0);
    }
}

std::vector<std::int32_t> GleicheArbeit(const Zeilenarbeit& work, std::int32_t top, int n,
                                        const std::vector<double>& anteile) {
    const std::size_t rows = work.rows();
    if (rows == 0) return {top, top};
    const std::size_t teile = std::size_t(std::max(n, 1));
    std::vector<double> anteil(teile, 1.0);
    for (std::size_t j = 0; j < teile && j < anteile.size(); ++j)
        if (anteile[j] > 0 && std::isfinite(anteile[j])) anteil[j] = anteile[j];
    // Each band in turn takes rows while its work stays within limit times
    // its share; the least limit that leaves no row over is searched.
    auto legen = [&](double limit, std::vector<std::int32_t>* kanten) {
        std::size_t t = 0;
        for (std::size_t j = 0; j < teile && t < rows; ++j) {
            const double grenze = limit * anteil[j];
            if (double(work.band(t, t + 1)) > grenze) return false;
            std::size_t lo = t + 1, hi = rows; // the band ends at lo at least, at hi at most
            while (lo < hi) {
                const std::size_t mitte = lo + (hi - lo + 1) / 2;
                if (double(work.band(t, mitte)) <= grenze)
                    lo = mitte;
                else
                    hi = mitte - 1;
            }
            t = lo;
            if (kanten) kanten->push_back(top + std::int32_t(t));
        }
        return t == rows;
    };
    double lo = 0, hi = double(work.band(0, rows)) / anteil[0]; // one band for all fits
    for (int k = 0; k < 64 && hi - lo > hi * 1e-9; ++k) {
        const double mitte = (lo + hi) / 2;
        (legen(mitte, nullptr) ? hi : lo) = mitte;
    }
    std::vector<std::int32_t> kanten{top};
    if (!legen(hi, &kanten)) kanten = {top, top + std::int32_t(rows)};
    return kanten;
}

Bandplan BaenderPlanen(const Zeilenarbeit& zeilen, std::int32_t top, const Zeilenarbeit& spalten, std::int32_t left,
                       int n, const std::vector<double>& anteile) {
    // Bands narrower than this drew again too much of what reaches into them.
    constexpr std::size_t kSchmalste = 16;
    auto planen = [&](const Zeilenarbeit& w, std::int32_t anfang, bool quer) {
        const int soll = int(std::clamp<std::size_t>(w.rows() / kSchmalste, 1, std::size_t(std::max(n, 1))));
        Bandplan p{quer, GleicheArbeit(w, anfang, soll, anteile), 0};
        for (std::size_t j = 0; j + 1 < p.kanten.size(); ++j) {
            const double anteil = j < anteile.size() && anteile[j] > 0 && std::isfinite(anteile[j]) ? anteile[j] : 1.0;
            const double a = double(w.band(std::size_t(p.kanten[j] - anfang), std::size_t(p.kanten[j + 1] - anfang)));
            p.laengste = std::max(p.laengste, a / anteil);
        }
        return p;
    };
    Bandplan z = planen(zeilen, top, false);
    Bandplan s = planen(spalten, left, true);
    // Rows unless columns are clearly better, as the work is a rough guess.
    return s.laengste * 5 < z.laengste * 4 ? s : z;
}

std::vector<double> Tempi::anteile() const {
    std::lock_guard l(m_);
    if (tempo_.empty() || std::any_of(tempo_.begin(), tempo_.end(), [](double t) { return !(t > 0); })) return {};
    // Within a factor of two of the mean: one odd run must not starve a thread.
    const double mittel = std::accumulate(tempo_.begin(), tempo_.end(), 0.0) / double(tempo_.size());
    std::vector<double> anteile;
    for (const double t : tempo_) anteile.push_back(std::clamp(t, mittel / 2, mittel * 2));
    return anteile;
}

void Tempi::merken(const std::vector<double>& arbeit, const std::vector<double>& dauer) {
    std::lock_guard l(m_);
    if (tempo_.size() < arbeit.size()) tempo_.resize(arbeit.size(), 0.0);
    for (std::size_t i = 0; i < arbeit.size() && i < dauer.size(); ++i) {
        // Runs too short to time say nothing.
        if (!(dauer[i] >= 2) || !(arbeit[i] > 0)) continue;
        const double t = arbeit[i] / dauer[i];
        tempo_[i] = tempo_[i] > 0 ? (tempo_[i] + t) / 2 : t;
    }
}

Tempi& MalTempi() {
    static Tempi t;
    return t;
}

Tempi& AufnahmeTempi() {
    static Tempi t;
    return t;
}

void OnWorkers(int n, const std::function<void(int)>& job, bool fest) {
    // One job runs here: waking the threads for it would only make it wait.
    if (n == 1) return job(0);
    Workers().run(n, job, fest);
}

int WorkerThreads() { return Workers().threads(); }

bool WorkersRunning() {
    std::lock_guard l(poolM);
    return pool != nullptr;
}

void OnEveryWorker(const std::function<void()>& f) {
    BandWorkers& w = Workers();
    // Fixed, job i runs on thread i.
    w.run(w.threads(), [&](int) { f(); }, true);
}

namespace {

// The thread of the idle work (ImLeerlauf), joined before the next and at
// the application's end.
std::mutex leerlaufM;
std::thread leerlauf;
std::atomic<bool> leerlaufLaeuft{false};

void LeerlaufAbwarten() {
    std::lock_guard l(leerlaufM);
    if (leerlauf.joinable()) leerlauf.join();
}

std::unique_ptr<BandWorkers> PoolNehmen() {
    std::lock_guard l(poolM);
    return std::move(pool);
}

} // namespace

void StopBandWorkers() {
    LeerlaufAbwarten();
    PoolNehmen().reset();
}

bool ImLeerlauf(bool faedenBeenden, std::function<void()> job, std::function<void()> fertig) {
    std::lock_guard l(leerlaufM);
    // Still at the one before (returning memory may take seconds on a busy
    // machine): the interface thread does not wait for it, the next idle
    // time does this.
    if (leerlaufLaeuft) return false;
    if (leerlauf.joinable()) leerlauf.join();
    leerlaufLaeuft = true;
    // The threads end, each dropping its fonts, beside the interface
    // thread; a picture drawn meanwhile makes new ones.
    std::shared_ptr<BandWorkers> alte = faedenBeenden ? std::shared_ptr<BandWorkers>(PoolNehmen()) : nullptr;
    QPointer<QCoreApplication> app = QCoreApplication::instance();
    leerlauf = std::thread([alte = std::move(alte), job = std::move(job), fertig = std::move(fertig), app]() mutable {
        alte.reset();
        if (job) job();
        if (fertig && app) QMetaObject::invokeMethod(app, std::move(fertig), Qt::QueuedConnection);
        leerlaufLaeuft = false;
    });
    return true;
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

    // The part to draw: all, or the bounds of the areas.
    const QRect feld = areas.empty() ? whole : dirty.boundingRect();
    const TRect rahmen = Logisch(feld, origin);
    BandWorkers& workers = Workers();
    std::vector<TRect> flaechen;
    for (const QRect& r : dirty) flaechen.push_back(Logisch(r, origin));
    // Of an indexed list only the calls its index finds for the areas are
    // looked at: a piece of a large plan would else look at every call.
    std::vector<std::uint32_t> auswahl;
    const bool indiziert = !areas.empty() && list.IndexLohnt(flaechen);
    if (indiziert) auswahl = list.Kandidaten(flaechen);
    // A small piece goes on fewer threads: each thread more is one more to
    // wait for, and on a busy machine that is longer than the piece takes.
    constexpr std::size_t kAufrufeJeFaden = 4096;
    const int faeden =
        indiziert ? int(std::clamp<std::size_t>(auswahl.size() / kAufrufeJeFaden, 1, std::size_t(workers.threads())))
                  : workers.threads();
    auto laufen = [&](int anzahl, const std::function<void(int)>& job, bool fest = false) {
        if (faeden > 1 && anzahl > 1) return workers.run(anzahl, job, fest);
        for (int k = 0; k < anzahl; ++k) job(k);
    };
    // Each thread takes a stretch of the list for the work per row and
    // column and then for the calls of each band; a few calls are quicker
    // gone through here than the threads woken for them.
    constexpr std::size_t kAufrufeHier = std::size_t(1) << 15;
    const std::size_t n = indiziert ? auswahl.size() : list.Calls().size();
    const std::size_t strecken = n < kAufrufeHier ? 1 : std::size_t(faeden);
    std::vector<DisplayList::Arbeit> arbeit(strecken);
    laufen(int(strecken), [&](int k) {
        const std::size_t s = std::size_t(k);
        arbeit[s] = indiziert ? list.Work(rahmen, flaechen, auswahl, n * s / strecken, n * (s + 1) / strecken)
                              : list.Work(rahmen, flaechen, n * s / strecken, n * (s + 1) / strecken);
    });
    auto summe = [&](DisplayList::Profil DisplayList::Arbeit::*profil) {
        const std::size_t laenge = (arbeit[0].*profil).ab.size();
        std::vector<std::uint64_t> ab(laenge, 0), bis(laenge, 0);
        for (const auto& a : arbeit)
            for (std::size_t y = 0; y < laenge; ++y) {
                ab[y] += (a.*profil).ab[y];
                bis[y] += (a.*profil).bis[y];
            }
        return Zeilenarbeit(ab, bis);
    };
    const Zeilenarbeit zeilen = summe(&DisplayList::Arbeit::zeilen), spalten = summe(&DisplayList::Arbeit::spalten);
    const std::vector<double> anteile = MalTempi().anteile();
    const Bandplan plan =
        BaenderPlanen(zeilen, rahmen.Top, spalten, rahmen.Left, faeden, anteile);
    const std::vector<std::int32_t>& kanten = plan.kanten;
    const int bands = int(kanten.size()) - 1;
    std::vector<double> dauer(std::size_t(bands), 0.0);
    std::vector<std::vector<std::vector<std::uint32_t>>> eimer(strecken);
    laufen(int(strecken), [&](int k) {
        const std::size_t s = std::size_t(k);
        eimer[s] = indiziert ? list.Bands(kanten, flaechen, auswahl, n * s / strecken, n * (s + 1) / strecken, plan.spalten)
                             : list.Bands(kanten, flaechen, n * s / strecken, n * (s + 1) / strecken, plan.spalten);
    });
    uchar* bits = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    const QImage::Format format = image.format();
    // Every band paints into the same pixels through an image of its own
    // over them, clipped to its rows (columns): the geometry is that of one
    // painter on the whole image, and no two bands write the same pixel.
    // Band i is drawn on thread i each time: its texts are shaped there already.
    auto malen = [&](int i) {
        const QRect streifen = plan.spalten ? QRect(kanten[std::size_t(i)] - origin.x(), 0,
                                                    kanten[std::size_t(i) + 1] - kanten[std::size_t(i)], whole.height())
                                            : QRect(0, kanten[std::size_t(i)] - origin.y(), whole.width(),
                                                    kanten[std::size_t(i) + 1] - kanten[std::size_t(i)]);
        const QRegion band = areas.empty() ? QRegion(streifen) : dirty.intersected(streifen);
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
        // The texts go into the band's pixels straight; the rest through Qt.
        canvas.Direkt(band);
        std::vector<std::uint32_t> aufrufe;
        for (const auto& e : eimer) aufrufe.insert(aufrufe.end(), e[std::size_t(i)].begin(), e[std::size_t(i)].end());
        // What later text cells cover in this band is not drawn at all.
        const auto start = std::chrono::steady_clock::now();
        list.Replay(canvas, list.Unverdeckt(aufrufe, Logisch(band.boundingRect(), origin)), only);
        dauer[std::size_t(i)] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    laufen(bands, malen, true);
    const Zeilenarbeit& profil = plan.spalten ? spalten : zeilen;
    const std::int32_t anfang = plan.spalten ? rahmen.Left : rahmen.Top;
    std::vector<double> bandArbeit(std::size_t(bands), 0);
    for (int i = 0; i < bands; ++i)
        bandArbeit[std::size_t(i)] = double(
            profil.band(std::size_t(kanten[std::size_t(i)] - anfang), std::size_t(kanten[std::size_t(i) + 1] - anfang)));
    MalTempi().merken(bandArbeit, dauer);
}

} // namespace beb::gui
