#include "gui/services/aktionslog.h"

#include "core/tv/tv_context.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMouseEvent>
#include <QObject>
#include <QResizeEvent>
#include <QSocketNotifier>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <csignal>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace beb::gui::aktionslog {

namespace {

using Uhr = std::chrono::steady_clock;

double Ms(Uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long RssMb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

double Mb(std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

// The page faults of the process so far: memory new to it, or given back
// and taken again, costs one each.
long Seitenfehler() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

std::string Art(const QEvent& e) {
    auto knopf = [](Qt::MouseButton b) {
        switch (b) {
        case Qt::LeftButton: return " links";
        case Qt::RightButton: return " rechts";
        case Qt::MiddleButton: return " mitte";
        default: return "";
        }
    };
    switch (e.type()) {
    case QEvent::MouseButtonPress: return std::string("druecken") + knopf(static_cast<const QMouseEvent&>(e).button());
    case QEvent::MouseButtonDblClick:
        return std::string("doppelklick") + knopf(static_cast<const QMouseEvent&>(e).button());
    case QEvent::MouseButtonRelease:
        return std::string("loslassen") + knopf(static_cast<const QMouseEvent&>(e).button());
    case QEvent::MouseMove:
        return static_cast<const QMouseEvent&>(e).buttons() != Qt::NoButton ? "ziehen" : "bewegen";
    case QEvent::Wheel: return "rad";
    case QEvent::Resize: return "groesse";
    case QEvent::KeyPress: {
        const auto& k = static_cast<const QKeyEvent&>(e);
        const QString name = QKeySequence(k.key()).toString();
        return "taste " + (name.isEmpty() ? QString::number(k.key()) : name).toStdString();
    }
    default: return {};
    }
}

class Log : public QObject {
public:
    explicit Log(std::FILE* out) : out_(out) {}

    void beginn(const std::string& art, bool bisGemalt = false) {
        if (offen_) return;
        offen_ = true;
        bisGemalt_ = bisGemalt;
        art_ = art;
        start_ = letztes_ = Uhr::now();
        cpu_ = CpuMs();
        rechnen_ = RechenzeitBisher().ms;
        schritt_ = Uhr::duration::zero();
        bild_.reset();
    }
    void gemalt() {
        if (offen_ && !bild_) {
            bild_ = Uhr::now() - start_;
            bildCpu_ = CpuMs() - cpu_;
        }
    }
    // The loop is about to wait. The action ends here unless drawing
    // follows: Qt paints a window some milliseconds after its update was
    // asked for, from a timer, so the action ends only once the loop has
    // waited kRuhe without anything drawn, at the last idle point before.
    void leerlauf() {
        // A forwarded event reaches the widget in the dispatch that brought
        // it; a later event may lie at the same address (Qt keeps the
        // window system's events on the stack), so the mark ends here.
        gesehen_ = nullptr;
        if (!offen_) return;
        schritt();
        if (bisGemalt_ && !bild_) return;
        for (const auto& b : beschaeftigt_)
            if (b.second()) return;
        if (ruhe_.isActive() && zeichnen_ == stand_) return; // nothing drawn since: that idle point stands
        ende_ = Uhr::now();
        cpuEnde_ = CpuMs();
        rechnenEnde_ = RechenzeitBisher().ms;
        stand_ = zeichnen_;
        ruhe_.start(kRuhe, this);
    }
    // The loop woke: the time it waited is no step.
    void wach() { letztes_ = Uhr::now(); }

    std::vector<std::pair<const QObject*, std::function<bool()>>> beschaeftigt_;
    std::vector<std::pair<const QObject*, std::function<std::vector<std::pair<QString, QPoint>>()>>> ziele_;
    std::vector<std::pair<const QObject*, std::function<std::vector<std::pair<const char*, double>>()>>> speicher_;

    void flush() { std::fflush(out_); }
    // The places a script may click, asked for by it (SIGUSR1), between
    // actions: listing them costs the window time no action should carry.
    void zieleZeilen() {
        for (const auto& z : ziele_)
            for (const auto& [name, p] : z.second())
                std::fprintf(out_, "ziel %s=%d,%d\n", name.toUtf8().constData(), p.x(), p.y());
        std::fprintf(out_, "ziele ende\n");
        std::fflush(out_);
    }
    // After an action, the line goes with the action's and its targets in
    // one write: a reader takes the targets of the last action line it sees.
    void speicherZeile(const char* anlass, double ms = -1) {
        const struct mallinfo2 m = mallinfo2();
        std::fprintf(out_, "speicher anlass=%s rss_mb=%ld heap_mb=%.1f belegt_mb=%.1f frei_mb=%.1f seitenfehler=%ld",
                     anlass, RssMb(), Mb(m.arena + m.hblkhd), Mb(m.uordblks + m.hblkhd), Mb(m.fordblks),
                     Seitenfehler());
        if (ms >= 0) std::fprintf(out_, " ms=%.1f", ms);
        for (const auto& s : speicher_)
            for (const auto& [name, wert] : s.second()) std::fprintf(out_, " %s=%.1f", name, wert);
        std::fprintf(out_, "\n");
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == this) return false; // its own timer
        if (offen_) {
            schritt();
            if (Zeichnen(watched, *e)) ++zeichnen_;
        }
        if (e->spontaneous() && e != gesehen_ && Eingabe(watched, *e)) {
            const std::string art = Art(*e);
            if (!art.empty()) {
                gesehen_ = e;
                // An action that was only waiting whether drawing follows
                // ended at its idle point.
                if (offen_ && ruhe_.isActive() && zeichnen_ == stand_) abschliessen();
                beginn(art);
            }
        }
        return QObject::eventFilter(watched, e);
    }
    void timerEvent(QTimerEvent* e) override {
        if (e->timerId() != ruhe_.timerId()) return;
        ruhe_.stop();
        if (offen_ && zeichnen_ == stand_) abschliessen();
    }

private:
    static constexpr int kRuhe = 60; // ms; Qt's update timer waits 5

    // What starts an action: input, and the main window's size changed by
    // the window system while it shows (maximised, resized; a dialog's
    // first size is part of the action that opened it).
    static bool Eingabe(QObject* watched, const QEvent& e) {
        if (e.type() != QEvent::Resize) return true;
        const auto* w = qobject_cast<const QMainWindow*>(watched);
        return w && w->isVisible() && static_cast<const QResizeEvent&>(e).oldSize().isValid();
    }

    // Events of drawing: the timer of a window's update, its request, the
    // paint and exposure.
    static bool Zeichnen(QObject* watched, const QEvent& e) {
        switch (e.type()) {
        case QEvent::UpdateRequest:
        case QEvent::Paint:
        case QEvent::Expose: return true;
        case QEvent::Timer: return watched->isWindowType();
        default: return false;
        }
    }

    void abschliessen() {
        offen_ = false;
        ruhe_.stop();
        char bild[32] = "-", bildCpu[32] = "-";
        if (bild_) std::snprintf(bild, sizeof bild, "%.1f", Ms(*bild_));
        if (bild_) std::snprintf(bildCpu, sizeof bildCpu, "%.1f", bildCpu_);
        std::fprintf(out_,
                     "aktion=%s ms=%.1f bild_ms=%s schritt_ms=%.1f cpu_ms=%.1f rechnen_ms=%.1f rss_mb=%ld "
                     "bild_cpu_ms=%s\n",
                     art_.c_str(), Ms(ende_ - start_), bild, Ms(schritt_), cpuEnde_ - cpu_, rechnenEnde_ - rechnen_,
                     RssMb(), bildCpu);
        speicherZeile("aktion");
        std::fflush(out_);
    }

    // The time since the last event or idle point belongs to one step.
    void schritt() {
        const Uhr::time_point jetzt = Uhr::now();
        schritt_ = std::max(schritt_, jetzt - letztes_);
        letztes_ = jetzt;
    }

    std::FILE* out_;
    bool offen_ = false;
    bool bisGemalt_ = false; // the action ends only after the plan window painted
    std::string art_;
    Uhr::time_point start_, letztes_, ende_;
    double cpu_ = 0, cpuEnde_ = 0;
    double rechnen_ = 0, rechnenEnde_ = 0; // the calculations' time so far (RechenzeitBisher)
    QBasicTimer ruhe_;                     // runs while the action waits whether drawing follows
    long zeichnen_ = 0, stand_ = 0;        // drawing events counted; their count at the idle point
    Uhr::duration schritt_{};
    std::optional<Uhr::duration> bild_;
    double bildCpu_ = 0; // the processor time until the first paint (all threads), ms
    const QEvent* gesehen_ = nullptr;
};

Log* log_ = nullptr;
int anfrage_[2] = {-1, -1}; // SIGUSR1 writes to [1]; the loop reads [0]

void Angefragt(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = write(anfrage_[1], &c, 1);
}

template <class V> void Entfernen(V& v, const QObject* owner) {
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& e) { return e.first == owner; }), v.end());
}

} // namespace

void Einrichten(QApplication& app) {
    const char* ziel = std::getenv("BEB_AKTIONSLOG");
    if (!ziel || !*ziel || log_) return;
    std::FILE* out = std::string(ziel) == "-" ? stderr : std::fopen(ziel, "a");
    if (!out) return;
    log_ = new Log(out);
    log_->setParent(&app);
    app.installEventFilter(log_);
    // A script tells from this line that it asks for the places.
    std::fprintf(out, "protokoll ziele=auf_anfrage\n");
    std::fflush(out);
    if (pipe2(anfrage_, O_NONBLOCK | O_CLOEXEC) == 0) {
        auto* n = new QSocketNotifier(anfrage_[0], QSocketNotifier::Read, log_);
        QObject::connect(n, &QSocketNotifier::activated, log_, [] {
            char puffer[64];
            while (read(anfrage_[0], puffer, sizeof puffer) > 0) {
            }
            log_->zieleZeilen();
        });
        struct sigaction sa {};
        sa.sa_handler = Angefragt;
        sa.sa_flags = SA_RESTART;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGUSR1, &sa, nullptr);
    }
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, log_, [] { log_->leerlauf(); });
        QObject::connect(d, &QAbstractEventDispatcher::awake, log_, [] { log_->wach(); });
    }
}

bool An() { return log_ != nullptr; }

void Beginn(const char* art) {
    if (log_) log_->beginn(art, true);
}

void Gemalt() {
    if (log_) log_->gemalt();
}

void Beschaeftigt(QObject* owner, std::function<bool()> f) {
    if (!log_) return;
    log_->beschaeftigt_.emplace_back(owner, std::move(f));
    QObject::connect(owner, &QObject::destroyed, log_, [owner] { Entfernen(log_->beschaeftigt_, owner); });
}

void Ziele(QObject* owner, std::function<std::vector<std::pair<QString, QPoint>>()> f) {
    if (!log_) return;
    log_->ziele_.emplace_back(owner, std::move(f));
    QObject::connect(owner, &QObject::destroyed, log_, [owner] { Entfernen(log_->ziele_, owner); });
}

void Speicher(QObject* owner, std::function<std::vector<std::pair<const char*, double>>()> f) {
    if (!log_) return;
    log_->speicher_.emplace_back(owner, std::move(f));
    QObject::connect(owner, &QObject::destroyed, log_, [owner] { Entfernen(log_->speicher_, owner); });
}

void SpeicherZeile(const char* anlass, double ms) {
    if (!log_) return;
    log_->speicherZeile(anlass, ms);
    log_->flush();
}

} // namespace beb::gui::aktionslog
