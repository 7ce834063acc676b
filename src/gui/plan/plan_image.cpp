#include "gui/plan/plan_image.h"

#include "gui/canvas/band_replay.h"
#include "gui/canvas/qtcanvas.h"

#include "core/base/big_memory.h"
#include "core/base/display_list.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_paint.h"
#include "core/plan/zoom.h"

#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>
#include <exception>
#include <limits>
#include <memory>
#include <tuple>

namespace beb::gui {

PlanImage::PlanImage() = default;
PlanImage::~PlanImage() = default;

std::vector<std::pair<const char*, double>> PlanImage::Speicher() const {
    auto von = [](const std::unique_ptr<DisplayList>& l) { return l ? l->Bytes() : std::size_t(0); };
    std::size_t teile = 0, reserveTeile = 0;
    for (const auto& [element, teil] : parts_) teile += von(teil.list);
    for (const auto& l : spareParts_) reserveTeile += von(l);
    auto mb = [](std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); };
    // Of the picture, the rows of what it is to hold (only they are written).
    const qsizetype bild = image_.isNull() ? 0 : image_.bytesPerLine() * (ziel_ & kept_).height();
    return {{"bild_mb", mb(std::size_t(std::max<qsizetype>(bild, 0)))},
            {"liste_mb", mb(von(list_))},
            {"reserve_mb", mb(von(spare_))},
            {"rest_mb", mb(von(restList_) + von(fuegen_) + von(endList_))},
            {"teile_mb", mb(teile)},
            {"reserveteile_mb", mb(reserveTeile)}};
}

namespace {

// A canvas for measuring on a thread of its own: a painter of its own over
// the picture's pixels, which it never draws on, so that sizes and
// visibility are the picture's.
struct Messflaeche {
    Messflaeche(uchar* bits, const QImage& bild, QPoint ursprung, const std::optional<QRectF>& bereich)
        : view(bits, bild.width(), bild.height(), bild.bytesPerLine(), bild.format()), painter(&view),
          canvas(painter, CanvasMapping::screen()) {
        // The canvas reads the painter's transform only when it measures.
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.translate(-ursprung);
        if (bereich) canvas.SichtbarAls(*bereich);
    }
    QImage view;
    QPainter painter;
    QtCanvas canvas;
};

// An empty list measured on measure: the one given, cleared, or a new one.
// teil: the list is measured for a part of the picture (its measuring
// canvas told so), and keeps only what may show there.
void Bereit(std::unique_ptr<DisplayList>& list, Canvas& measure, bool teil) {
    if (list) {
        list->Clear();
        list->Measure(measure);
    } else {
        list = std::make_unique<DisplayList>(measure);
    }
    list->NurWasZeigt(teil);
}


TRect Logisch(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

// A picture whose pixels are memory for large buffers: the whole plan's
// picture is written page by page as its parts are painted.
QImage GrossesBild(QSize size) {
    struct Block {
        void* p;
        std::size_t n;
    };
    const std::int64_t bpl = std::int64_t(std::max(size.width(), 0)) * 4;
    const std::int64_t n = bpl * std::max(size.height(), 0);
    if (n <= 0 || n > std::numeric_limits<int>::max()) return QImage(size, QImage::Format_RGB32);
    try {
        auto* b = new Block{GrossHolen(std::size_t(n)), std::size_t(n)};
        return QImage(
            static_cast<uchar*>(b->p), size.width(), size.height(), qsizetype(bpl), QImage::Format_RGB32,
            [](void* info) {
                auto* blk = static_cast<Block*>(info);
                GrossGeben(blk->p, blk->n);
                delete blk;
            },
            b);
    } catch (const std::bad_alloc&) {
        return QImage();
    }
}

using Uhr = std::chrono::steady_clock;

double MsSeit(Uhr::time_point start) {
    return std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
}

// How much the next step takes on, from what the last did (menge in dauer
// ms): about kSchrittMs worth, growing at most fourfold a step, as the first
// steps of a new zoom are slow (every text measured for the first time).
template <class T> T Naechste(T menge, double dauer, T mindestens, T hoechstens) {
    const double soll = double(menge) * PlanImage::kSchrittMs / std::max(dauer, 0.25);
    return T(std::clamp(soll, double(mindestens), std::min(double(hoechstens), 4.0 * double(menge))));
}

} // namespace

namespace {
std::int32_t Abwaerts(std::int32_t y, std::int32_t z) { return y >= 0 ? y / z : -((-y + z - 1) / z); }
std::int32_t Aufwaerts(std::int32_t y, std::int32_t z) { return -Abwaerts(-y, z); }
} // namespace

RestStueck NaechstesStueck(const DisplayList& list, std::vector<RestFeld>& felder, double arbeit, std::int64_t pixel) {
    RestFeld& f = felder.back();
    const std::int32_t breite = f.r.Right - f.r.Left, hoehe = f.r.Bottom - f.r.Top;
    if (f.spalten) {
        // Columns from the left, the most whose work fits, at least kSpalte.
        auto arbeitBis = [&](std::int32_t w) {
            return double(f.spalten->band(std::size_t(f.r.Left - f.links), std::size_t(f.r.Left + w - f.links)));
        };
        std::int32_t lo = std::min(kSpalte, breite), hi = breite;
        while (lo < hi) {
            const std::int32_t mitte = lo + (hi - lo + 1) / 2;
            if (arbeitBis(mitte) <= arbeit)
                lo = mitte;
            else
                hi = mitte - 1;
        }
        const RestStueck st{{f.r.Left, f.r.Top, f.r.Left + lo, f.r.Bottom}, arbeitBis(lo)};
        f.r.Left += lo;
        if (f.r.Left >= f.r.Right) felder.pop_back();
        return st;
    }
    // Rows up to the k-th edge of the index's rows from the side next to
    // what is drawn.
    constexpr std::int32_t z = DisplayList::kIndexZeile;
    const bool vonUnten = f.vonUnten;
    auto zeilenBis = [&](std::int64_t k) {
        const std::int64_t h = vonUnten ? std::int64_t(f.r.Bottom) - (std::int64_t(Aufwaerts(f.r.Bottom, z)) - k) * z
                                        : (std::int64_t(Abwaerts(f.r.Top, z)) + k) * z - f.r.Top;
        return std::int32_t(std::min<std::int64_t>(h, hoehe));
    };
    auto stueckVon = [&](std::int32_t zeilen) {
        TRect st = f.r;
        if (vonUnten)
            st.Top = f.r.Bottom - zeilen;
        else
            st.Bottom = f.r.Top + zeilen;
        return st;
    };
    auto arbeitVon = [&](std::int32_t zeilen) {
        const TRect st = stueckVon(zeilen);
        return list.IndexArbeit(st.Top, st.Bottom);
    };
    const std::int64_t reihen = std::int64_t(Aufwaerts(f.r.Bottom, z)) - Abwaerts(f.r.Top, z);
    const std::int64_t hoechstens = std::clamp<std::int64_t>(pixel / std::max(breite, 1), 1, hoehe);
    // The most rows of the index whose work fits and whose pixels do.
    std::int64_t lo = 1, hi = reihen;
    while (lo < hi) {
        const std::int64_t mitte = lo + (hi - lo + 1) / 2;
        if (zeilenBis(mitte) <= hoechstens && arbeitVon(zeilenBis(mitte)) <= arbeit)
            lo = mitte;
        else
            hi = mitte - 1;
    }
    const std::int32_t zeilen = zeilenBis(lo);
    const TRect st = stueckVon(zeilen);
    const double a = arbeitVon(zeilen);
    if (vonUnten)
        f.r.Bottom = st.Top;
    else
        f.r.Top = st.Bottom;
    if (f.r.Top >= f.r.Bottom) felder.pop_back();
    if (a <= arbeit || breite < 2 * kSpalte) return {st, a};
    // One row holds more than a step's work: it is painted by columns,
    // sized by the work each holds.
    const std::vector<TRect> flaeche{st};
    const std::vector<std::uint32_t> auswahl = list.Kandidaten(flaeche);
    const DisplayList::Arbeit w = list.Work(st, flaeche, auswahl, 0, auswahl.size());
    auto spalten = std::make_shared<const Zeilenarbeit>(std::vector<std::uint64_t>(w.spalten.ab.begin(), w.spalten.ab.end()),
                                                        std::vector<std::uint64_t>(w.spalten.bis.begin(), w.spalten.bis.end()));
    felder.push_back({st, false, std::move(spalten), st.Left});
    return NaechstesStueck(list, felder, arbeit, pixel);
}

std::vector<std::size_t> Laeufe(std::size_t n, std::size_t runs, int threads, const std::vector<double>& anteile) {
    std::vector<std::size_t> ab{0};
    if (runs == 0) return ab;
    std::vector<double> gewicht(runs, 1.0);
    for (std::size_t k = 0; k < runs && threads > 0; ++k) {
        const std::size_t t = k % std::size_t(threads);
        if (t < anteile.size() && anteile[t] > 0 && std::isfinite(anteile[t])) gewicht[k] = anteile[t];
    }
    const double summe = std::accumulate(gewicht.begin(), gewicht.end(), 0.0);
    double bisher = 0;
    for (std::size_t k = 0; k + 1 < runs; ++k) {
        bisher += gewicht[k];
        // At least one part a run, and none past the end.
        const auto bis = std::size_t(std::llround(double(n) * bisher / summe));
        ab.push_back(std::clamp(bis, ab.back() + 1, n - (runs - 1 - k)));
    }
    ab.push_back(n);
    return ab;
}

PlanDrawing PlanDrawingOf(PlanDocument& doc, double zoom, bool timerRunning) {
    auto tvs = std::make_shared<std::vector<TTeilVerb*>>(PaintPlanTVs(doc));
    PlanDrawing d;
    d.begin = [&doc, zoom, timerRunning](Canvas& c) { PaintPlanBegin(doc, c, zoom, timerRunning); };
    d.parts = tvs->size();
    d.part = [&doc, zoom, tvs](Canvas& c, std::size_t i) { PaintPlanTV(doc, *(*tvs)[i], c, zoom); };
    d.end = [&doc, zoom](Canvas& c) { PaintPlanEnd(doc, c, zoom); };
    d.mark = [tvs](std::size_t i) { return PartMark{(*tvs)[i], (*tvs)[i]->Zeichenmarke}; };
    d.stand = doc.ZeichenStandAlle();
    // Listed once, when the end is first drawn from this drawing.
    auto ende = std::make_shared<std::optional<std::vector<PlanEndElement>>>();
    auto liste = [&doc, ende]() -> const std::vector<PlanEndElement>& {
        if (!*ende) *ende = PaintPlanEndOrder(doc);
        return **ende;
    };
    d.endCount = [liste] { return liste().size(); };
    d.endRange = [&doc, zoom, liste](Canvas& c, std::size_t from, std::size_t to) {
        PaintPlanEndRange(doc, c, zoom, liste(), from, to);
    };
    return d;
}

namespace {
void ParallelAnhaengen(int n, const std::function<void(int)>& job) { OnWorkers(n, job); }

// All of from's state a drawing reads: CopyCanvasState's, the copy mode,
// the printer's font factor and where pictures are found.
void ZustandGeben(const Canvas& from, Canvas& to) {
    CopyCanvasState(from, to);
    to.CopyMode = from.CopyMode;
    to.DruckSchriftFaktor = from.DruckSchriftFaktor;
    to.Bilder = from.Bilder;
}
} // namespace

std::unique_ptr<DisplayList> RecordSpread(QImage& bild, QPoint origin, const PlanDrawing& drawing) {
    uchar* const bits = bild.bits(); // before any painter holds the picture
    Messflaeche haupt(bits, bild, origin, std::nullopt);
    const std::size_t n = drawing.part ? drawing.parts : 0;
    // Only what may show on bild is kept: a preview box shows a few dozen
    // of a plan's TVs, and joining every call of the others into one list
    // took most of a dialog's opening.
    auto neu = [](Canvas& mass) {
        auto l = std::make_unique<DisplayList>(mass);
        l->NurWasZeigt(true);
        return l;
    };
    auto list = neu(haupt.canvas);
    if (drawing.begin) drawing.begin(*list);
    std::vector<std::unique_ptr<DisplayList>> teile(n);
    std::vector<char> fehler(n, 0);
    const int threads = WorkerThreads();
    const std::size_t runs = std::min<std::size_t>(n, std::size_t(4 * threads));
    const std::vector<std::size_t> ab = Laeufe(n, runs, threads, AufnahmeTempi().anteile());
    if (runs > 0)
        OnWorkers(
            int(runs),
            [&](int k) {
                // Each run on the same thread each time, whose fonts have
                // measured its texts before.
                Messflaeche mass(bits, bild, origin, std::nullopt);
                for (std::size_t i = ab[std::size_t(k)]; i < ab[std::size_t(k) + 1]; ++i) {
                    teile[i] = neu(mass.canvas);
                    ZustandGeben(*list, *teile[i]);
                    try {
                        drawing.part(*teile[i], i);
                    } catch (...) {
                        fehler[i] = 1;
                        return;
                    }
                }
            },
            true);
    if (std::find(fehler.begin(), fehler.end(), char(1)) != fehler.end()) {
        // Drawn on one canvas, the drawing stops at the part that throws.
        list = neu(haupt.canvas);
        if (drawing.begin) drawing.begin(*list);
        for (std::size_t i = 0; i < n; ++i) drawing.part(*list, i);
        if (drawing.end) drawing.end(*list);
        return list;
    }
    std::vector<const DisplayList*> join;
    join.reserve(n + 1);
    for (const auto& t : teile) join.push_back(t.get());
    if (drawing.end) {
        // From the state the last part left.
        auto ende = neu(haupt.canvas);
        const Canvas& vorEnde = join.empty() ? static_cast<const Canvas&>(*list) : *join.back();
        ZustandGeben(vorEnde, *ende);
        drawing.end(*ende);
        teile.push_back(std::move(ende));
        join.push_back(teile.back().get());
    }
    list->AppendAll(join, ParallelAnhaengen);
    return list;
}

PlanImage::Key PlanKeyOf(const PlanDocument& doc, double zoom, bool timerRunning) {
    PlanImage::Key k;
    k.zoom = zoom;
    k.timerRunning = timerRunning;
    k.dragMode = int(doc.DragMode);
    k.changed = doc.Changed;
    k.fileName = doc.FFileName;
    k.area = QSize(PlanPixels(doc.PlanmaxBreite, zoom), PlanPixels(doc.PlanmaxHoehe, zoom));
    return k;
}

void PlanEdited(PlanImage& image, PlanDocument& doc) {
    if (doc.ZeichnenNachEdit())
        image.editedMarked();
    else
        image.edited();
}

PlanImage::StartState PlanImage::StateOf(const Canvas& c) {
    return {c.Pen, c.Brush, c.Font, c.TextAlign, c.TextCellHeight, c.PenPos};
}

void PlanImage::Setzen(Canvas& c, const StartState& s) {
    c.Pen = s.pen;
    c.Brush = s.brush;
    c.Font = s.font;
    c.TextAlign = s.align;
    c.TextCellHeight = s.cellHeight;
    c.PenPos = s.penPos;
}

std::unique_ptr<DisplayList> PlanImage::record(const PlanDrawing& drawing, std::exception_ptr& failed, bool reuse,
                                               std::size_t vorab) {
    uchar* const bits = image_.bits(); // before any painter holds the image
    joinGefuegt_ = Gefuegt{};
    // Texts are measured, and what cannot show is left out, as on the picture.
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(-kept_.topLeft());
    QtCanvas measure(painter, CanvasMapping::screen());
    const std::optional<QRectF> b = messBereich();
    if (b) measure.SichtbarAls(*b);
    // The list before the last is used again: its memory is already there.
    std::unique_ptr<DisplayList> list = std::move(spare_);
    Bereit(list, measure, b.has_value());
    // Parts recorded ahead need only the state the beginning leaves: when
    // the parts kept started from it, the beginning is not drawn again.
    const bool ohneAnfang = vorab > 0 && reuse && partsValid_ && drawing.mark && drawing.stand == partsStand_;
    if (list_ && vorab == 0) list->Reserve(*list_);
    try {
        if (ohneAnfang)
            Setzen(*list, partsStart_);
        else if (drawing.begin)
            drawing.begin(*list);
        if (drawing.parts > 0 && drawing.part) {
            recordParts(*list, drawing, bits, reuse, vorab);
        } else {
            partsValid_ = false;
            if (drawing.end) drawing.end(*list);
        }
    } catch (...) {
        failed = std::current_exception();
        partsValid_ = false;
    }
    return list;
}

void PlanImage::recordParts(DisplayList& list, const PlanDrawing& drawing, uchar* bits, bool reuse, std::size_t vorab) {
    // A part kept from the last recording is used when nothing it draws
    // has changed since: its mark, the whole plan's stand and what it
    // started from are the same.
    const StartState start = StateOf(list);
    const std::optional<QRectF> bereich = messBereich();
    reuse = reuse && partsValid_ && drawing.mark && drawing.stand == partsStand_ && start == partsStart_;
    partsValid_ = false;
    std::unordered_map<const void*, KeptPart> before = std::move(parts_);
    parts_.clear();
    std::vector<DisplayList*> lists(drawing.parts, nullptr);
    std::vector<std::size_t> todo;
    std::vector<std::unique_ptr<DisplayList>> fresh(drawing.parts);
    // The marks as the parts start: a part that marks itself while it draws
    // is drawn again next time.
    std::vector<PartMark> marks(drawing.parts);
    for (std::size_t i = 0; i < drawing.parts; ++i) {
        const PartMark m = marks[i] = drawing.mark ? drawing.mark(i) : PartMark{};
        if (reuse) {
            if (auto it = before.find(m.element); it != before.end() && it->second.list && it->second.mark == m.mark) {
                lists[i] = it->second.list.get();
                if (m.element) parts_.emplace(m.element, std::move(it->second));
                continue;
            }
        }
        todo.push_back(i);
    }
    teileOffen_ = vorab > 0 && todo.size() > vorab;
    if (teileOffen_) todo.resize(vorab);
    // The lists no longer kept lend their memory to the parts recorded now.
    for (auto& [element, kept] : before)
        if (kept.list) spareParts_.push_back(std::move(kept.list));
    before.clear();
    for (std::size_t i : todo) {
        if (spareParts_.empty()) {
            fresh[i] = nullptr;
        } else {
            fresh[i] = std::move(spareParts_.back());
            spareParts_.pop_back();
        }
    }
    // Runs of parts, four per thread, each thread's spread over the plan so
    // that no thread gets only the slow ones, and sized to its pace.
    const int threads = WorkerThreads();
    const std::size_t runs = std::min<std::size_t>(todo.size(), std::size_t(4 * threads));
    const std::vector<std::size_t> ab = Laeufe(todo.size(), runs, threads, AufnahmeTempi().anteile());
    std::vector<std::exception_ptr> failed(drawing.parts);
    std::vector<char> done(drawing.parts, 0);
    if (runs > 0) {
        std::vector<double> dauer(runs, 0.0);
        // Each run on the same thread each time, whose fonts have measured
        // its texts before.
        auto aufnehmen = [&](int k) {
            const auto start = std::chrono::steady_clock::now();
            Messflaeche mass(bits, image_, kept_.topLeft(), bereich);
            QtCanvas& measure = mass.canvas;
            for (std::size_t t = ab[std::size_t(k)]; t < ab[std::size_t(k) + 1]; ++t) {
                const std::size_t i = todo[t];
                std::unique_ptr<DisplayList>& own = fresh[i];
                Bereit(own, measure, bereich.has_value());
                // Each part starts in the state the drawing has after its beginning.
                CopyCanvasState(list, *own);
                done[i] = 1;
                try {
                    drawing.part(*own, i);
                } catch (...) {
                    failed[i] = std::current_exception();
                    break;
                }
            }
            dauer[std::size_t(k)] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        OnWorkers(int(runs), aufnehmen, true);
        std::vector<double> arbeit(std::size_t(threads), 0.0), zeit(std::size_t(threads), 0.0);
        for (std::size_t k = 0; k < runs; ++k) {
            arbeit[k % std::size_t(threads)] += double(ab[k + 1] - ab[k]);
            zeit[k % std::size_t(threads)] += dauer[k];
        }
        // Only a recording that kept every thread busy tells the paces.
        if (runs == std::size_t(4 * threads)) AufnahmeTempi().merken(arbeit, zeit);
    }
    if (vorab) {
        // Kept for the next recording, which joins them with the rest; a
        // part that failed is recorded again there and fails there.
        for (std::size_t i : todo) {
            const PartMark& m = marks[i];
            if (done[i] && !failed[i] && m.element && !parts_.contains(m.element))
                parts_.emplace(m.element, KeptPart{m.mark, std::move(fresh[i])});
            else if (fresh[i])
                spareParts_.push_back(std::move(fresh[i]));
        }
        partsValid_ = bool(drawing.mark);
        partsStand_ = drawing.stand;
        partsStart_ = start;
        return;
    }
    // Joined in order, on the threads; a failed part ends the drawing
    // there, as it would have drawn on one thread.
    std::vector<const DisplayList*> join;
    std::size_t bad = drawing.parts;
    for (std::size_t i = 0; i < drawing.parts; ++i) {
        if (!lists[i]) {
            if (!done[i]) break; // behind a failed part of its run: never drawn
            lists[i] = fresh[i].get();
        }
        join.push_back(lists[i]);
        if (failed[i]) {
            bad = i;
            break;
        }
    }
    // The end follows the last part, in the state that part left; it is
    // recorded on one thread while the others join the parts.
    const bool mitEnde = drawing.end && bad == drawing.parts;
    const Canvas& vorEnde = join.empty() ? static_cast<const Canvas&>(list) : *join.back();
    bool endeDa = false;
    std::exception_ptr endeFehler;
    auto ende = [&] {
        endeDa = true;
        Messflaeche mass(bits, image_, kept_.topLeft(), bereich);
        Bereit(endList_, mass.canvas, bereich.has_value());
        CopyCanvasState(vorEnde, *endList_);
        try {
            drawing.end(*endList_);
        } catch (...) {
            endeFehler = std::current_exception();
        }
    };
    list.AppendAll(join, [&](int n, const std::function<void(int)>& job) {
        const int eins = mitEnde && !endeDa ? 1 : 0;
        OnWorkers(n + eins, [&](int k) {
            if (k < eins)
                ende();
            else
                job(k - eins);
        });
    });
    if (mitEnde && !endeDa) ende();
    if (mitEnde)
        list.AppendAll({endList_.get()}, [](int n, const std::function<void(int)>& job) {
            for (int k = 0; k < n; ++k) job(k);
        });
    if (bad < drawing.parts) {
        for (auto& f : fresh)
            if (f) spareParts_.push_back(std::move(f));
        std::rethrow_exception(failed[bad]);
    }
    for (std::size_t i : todo) {
        const PartMark& m = marks[i];
        if (m.element && !parts_.contains(m.element)) {
            parts_.emplace(m.element, KeptPart{m.mark, std::move(fresh[i])});
        } else {
            spareParts_.push_back(std::move(fresh[i]));
        }
    }
    partsValid_ = bool(drawing.mark);
    partsStand_ = drawing.stand;
    partsStart_ = start;
    if (mitEnde && !endeFehler && drawing.mark) joinGefuegt_ = {true, std::move(marks), start, drawing.stand, aufnahme_};
    // What the end drew up to its error is there; the drawing fails.
    if (endeFehler) std::rethrow_exception(endeFehler);
}

std::optional<QRectF> PlanImage::messBereich() const {
    if (aufnahme_ == kept_) return std::nullopt;
    return QRectF(aufnahme_.translated(-kept_.topLeft()));
}

void PlanImage::zeilenFreigeben(const QRect& behalten) {
    // Whole pages within the rows above and below: the memory goes back to
    // the system, and a page written again is new.
    const qsizetype bpl = image_.bytesPerLine();
    auto freigeben = [&](int von, int bis) {
        if (von >= bis) return;
        FreiGeben(image_.bits() + qsizetype(von) * bpl, std::size_t(qsizetype(bis - von) * bpl));
    };
    const int oben = std::clamp(behalten.top() - kept_.top(), 0, image_.height()),
              unten = std::clamp(behalten.bottom() + 1 - kept_.top(), 0, image_.height());
    freigeben(0, oben);
    freigeben(unten, image_.height());
}

void PlanImage::restAbbrechen() {
    vorhalten_ = false;
    vorhaltenAb_ = 0;
    vorhaltenSeiten_ = 0;
    // Painted pieces lie outside gemalt_ and are drawn again.
    if (restList_) spare_ = std::move(restList_);
    restStuecke_.clear();
    restVorab_ = false;
    teileOffen_ = false;
    restJe_ = 0;
    restArbeit_ = 0;
    vorschau_ = QRect();
    neuGemalt_ = QRect();
    if (fuegen_ && !spare_) spare_ = std::move(fuegen_);
    fuegen_.reset();
    fuegenTeile_.clear();
    fuegenAb_ = 0;
    restAufrufe_ = 0;
    endeAb_ = 0;
    restEnde_ = 0;
}

void PlanImage::malenGanz(const DisplayList& list) {
    if (gemalt_ == kept_) {
        image_.fill(Qt::white);
        ReplayInBands(list, image_, kept_.topLeft());
    } else {
        ReplayInBands(list, image_, kept_.topLeft(), {Logisch(gemalt_)});
    }
}

bool PlanImage::ersetzen(const PlanDrawing& drawing, std::vector<TRect>& areas) {
    const Gefuegt& g = listGefuegt_;
    if (!list_ || !g.gueltig || !drawing.mark || !drawing.begin || !drawing.part || !drawing.end || drawing.parts == 0 ||
        g.marken.size() != drawing.parts || list_->Abschnitte() != drawing.parts + 2 || drawing.stand != g.stand ||
        aufnahme_ != g.aufnahme)
        return false;
    // The parts marked since; the last one's recording gives the state the
    // end starts from, so it is recorded again unless it is kept.
    std::vector<std::size_t> todo;
    std::vector<PartMark> marks(drawing.parts);
    for (std::size_t i = 0; i < drawing.parts; ++i) {
        const PartMark m = marks[i] = drawing.mark(i);
        if (m.element != g.marken[i].element) return false; // parts put in, left out or in another order
        if (m.mark != g.marken[i].mark) todo.push_back(i);
    }
    // Many parts: joining them all again is as quick.
    if (todo.size() > std::max<std::size_t>(drawing.parts / 8, 4)) return false;
    const std::size_t letzter = drawing.parts - 1;
    const auto kept = parts_.find(marks[letzter].element);
    const bool letzterDa = kept != parts_.end() && kept->second.list && kept->second.mark == marks[letzter].mark;
    if (!letzterDa && (todo.empty() || todo.back() != letzter)) todo.push_back(letzter);
    const bool behalten = partsValid_ && partsStand_ == g.stand && partsStart_ == g.start;

    Messflaeche mass(image_.bits(), image_, kept_.topLeft(), messBereich());
    std::unique_ptr<DisplayList> anfang;
    std::vector<std::unique_ptr<DisplayList>> neu(todo.size());
    auto leihen = [&](std::unique_ptr<DisplayList>& l) {
        if (!spareParts_.empty()) {
            l = std::move(spareParts_.back());
            spareParts_.pop_back();
        }
        Bereit(l, mass.canvas, messBereich().has_value());
    };
    auto zurueck = [&] {
        for (auto& l : neu)
            if (l) spareParts_.push_back(std::move(l));
        if (anfang) spareParts_.push_back(std::move(anfang));
    };
    try {
        leihen(anfang);
        drawing.begin(*anfang);
        if (!(StateOf(*anfang) == g.start)) {
            zurueck();
            return false;
        }
        for (std::size_t t = 0; t < todo.size(); ++t) {
            leihen(neu[t]);
            CopyCanvasState(*anfang, *neu[t]);
            drawing.part(*neu[t], todo[t]);
        }
        Bereit(endList_, mass.canvas, messBereich().has_value());
        const bool letzterNeu = !todo.empty() && todo.back() == letzter;
        CopyCanvasState(letzterNeu ? *neu.back() : *kept->second.list, *endList_);
        drawing.end(*endList_);
    } catch (...) {
        // The whole recording fails there again, and tells.
        zurueck();
        return false;
    }
    // Where each stretch differs from the one it replaces; the list its old
    // calls are copied into keeps its memory for the next edit.
    Bereit(altList_, mass.canvas, false); // a copy of what the kept list holds
    auto vergleichen = [&](std::size_t k, const DisplayList& mit) {
        list_->Abschnitt(k, *altList_);
        for (const TRect& a : DisplayList::Differences(*altList_, mit, 64, k == 0)) areas.push_back(a);
        list_->Ersetzen(k, mit);
    };
    try {
        vergleichen(0, *anfang);
        for (std::size_t t = 0; t < todo.size(); ++t) vergleichen(todo[t] + 1, *neu[t]);
        vergleichen(drawing.parts + 1, *endList_);
    } catch (...) {
        // Out of memory halfway: the list is not what the picture shows.
        list_.reset();
        listGefuegt_ = Gefuegt{};
        invalidate();
        zurueck();
        throw;
    }
    // The beginning's old and new sheet give the same edges twice: each is
    // looked for once per call.
    std::sort(areas.begin(), areas.end(), [](const TRect& a, const TRect& b) {
        return std::tie(a.Top, a.Left, a.Bottom, a.Right) < std::tie(b.Top, b.Left, b.Bottom, b.Right);
    });
    areas.erase(std::unique(areas.begin(), areas.end()), areas.end());
    // The parts recorded now are kept for the next recording, as those
    // recordParts makes.
    for (std::size_t t = 0; t < todo.size(); ++t) {
        const PartMark& m = marks[todo[t]];
        listGefuegt_.marken[todo[t]] = m;
        if (!behalten || !m.element) continue;
        KeptPart& k = parts_[m.element];
        if (k.list) spareParts_.push_back(std::move(k.list));
        k = KeptPart{m.mark, std::move(neu[t])};
    }
    zurueck();
    return true;
}

void PlanImage::malenWo(const std::vector<TRect>& geaendert) {
    // Only within what is drawn: beyond, the lists hold nothing, and the
    // picture there waits for the rest.
    const TRect g = Logisch(gemalt_);
    std::vector<TRect> areas;
    std::int64_t flaeche = 0; // how much of the drawn picture they cover
    for (const TRect& a : geaendert) {
        const TRect b = Schnitt(a, g);
        if (b.Left >= b.Right || b.Top >= b.Bottom) continue;
        areas.push_back(b);
        flaeche += (std::int64_t(b.Right) - b.Left) * (std::int64_t(b.Bottom) - b.Top);
    }
    if (flaeche * 2 > std::int64_t(gemalt_.width()) * gemalt_.height()) {
        // Much has changed: one pass over the whole picture is cheaper.
        malenGanz(*list_);
    } else if (!areas.empty()) {
        ReplayInBands(*list_, image_, kept_.topLeft(), areas);
    }
}

std::exception_ptr PlanImage::paintDifferences(const Key& key, const PlanDrawing& drawing) {
    restAbbrechen();
    std::exception_ptr failed;
    if (std::vector<TRect> geaendert; ersetzen(drawing, geaendert)) {
        stale_ = false;
        key_ = key;
        malenWo(geaendert);
        return nullptr;
    }
    std::unique_ptr<DisplayList> neu = record(drawing, failed, true);
    stale_ = false;
    key_ = key;
    if (failed) {
        // What was drawn up to the error is shown; nothing is kept.
        malenGanz(*neu);
        valid_ = false;
        list_.reset();
        return failed;
    }
    const std::vector<TRect> geaendert = DisplayList::Differences(*list_, *neu);
    spare_ = std::move(list_);
    list_ = std::move(neu);
    malenWo(geaendert);
    listGefuegt_ = std::move(joinGefuegt_);
    return nullptr;
}

bool PlanImage::paintAll(const QRect& r, const QRect& visible, const Key& key, const PlanDrawing& drawing,
                         std::exception_ptr& failed) {
    const QRect whole(QPoint(0, 0), key.area);
    const QRect v = visible.isEmpty() ? r : visible;
    QRect area = v.adjusted(-v.width() / 4, -v.height() / 4, v.width() / 4, v.height() / 4).united(r) & whole;
    if (area.isEmpty()) area = r;
    const std::int64_t ganz = std::int64_t(whole.width()) * whole.height();
    const std::int64_t teil = std::int64_t(area.width()) * area.height();
    if (teil * kGanzAb < ganz && whole.contains(area)) {
        // Only what shows and the margin are painted (see kept_); the
        // whole plan is recorded once idle, for scrolling.
        if (verschieben(area, key)) return true;
        return paintArea(area, area, v, key, drawing, failed);
    }
    // What shows is much of the plan: all of it is drawn (or, at a new
    // zoom of a large plan, stands in scaled until the steps once idle
    // have drawn what shows, then the rest).
    return paintArea(whole, whole, v, key, drawing, failed);
}

QRect PlanImage::ganzeAufnahme() const { return QRect(QPoint(0, 0), key_.area); }

bool PlanImage::verschieben(const QRect& area, const Key& key) {
    // Only a picture wholly drawn, of a list of the whole plan as it is.
    if (!valid_ || stale_ || rest_ || !list_ || !(key == key_) || gemalt_ != ziel_ || !aufnahme_.contains(area) ||
        kept_ != QRect(QPoint(0, 0), key.area))
        return false;
    const QRect bleibt = area & gemalt_;
    zeilenFreigeben(area);
    ziel_ = gemalt_ = area;
    // What is new of it, in up to four rectangles around what stays.
    std::vector<TRect> neu;
    const TRect a = Logisch(area);
    if (bleibt.isEmpty()) {
        neu.push_back(a);
    } else {
        const TRect b = Logisch(bleibt);
        if (a.Top < b.Top) neu.push_back({a.Left, a.Top, a.Right, b.Top});
        if (b.Bottom < a.Bottom) neu.push_back({a.Left, b.Bottom, a.Right, a.Bottom});
        if (a.Left < b.Left) neu.push_back({a.Left, b.Top, b.Left, b.Bottom});
        if (b.Right < a.Right) neu.push_back({b.Right, b.Top, a.Right, b.Bottom});
    }
    if (!neu.empty()) ReplayInBands(*list_, image_, kept_.topLeft(), neu);
    return true;
}

bool PlanImage::paintArea(const QRect& ziel, const QRect& drawn, const QRect& visible, const Key& key,
                          const PlanDrawing& drawing, std::exception_ptr& failed) {
    // A plan of many parts at another zoom shows the picture it had, scaled,
    // at once: recording and painting what shows at a new zoom measures and
    // shapes every text of it anew, and that takes most of a second there.
    // The steps once idle then draw what shows, and the rest.
    // A stand-in itself stands in again when the zoom changes before it is
    // drawn.
    const QRect alt = vorschau_.isEmpty() ? gemalt_ : vorschau_;
    // (A zoom marks the plan edited: the picture it had still stands in.)
    const bool viel = drawing.parts >= kVorschauTeile ||
                      (drawing.parts >= 2 && drawing.mark && list_ && list_->Calls().size() >= kVorschauAufrufe);
    const bool vorschau = valid_ && viel && key.zoom != key_.zoom && key_.zoom > 0 &&
                          !alt.isEmpty();
    QImage ersatz; // the stand-in for drawn, at its size
    if (vorschau) {
        // Scaled straight from the old picture: a copy of it first took
        // longer than the scaling.
        const double f = key_.zoom / key.zoom;
        const QRect q = QRectF(drawn.x() * f, drawn.y() * f, drawn.width() * f, drawn.height() * f).toAlignedRect() & alt;
        ersatz = QImage(drawn.size(), QImage::Format_RGB32);
        if (!ersatz.isNull()) {
            ersatz.fill(Qt::white);
            QPainter p(&ersatz);
            p.translate(-drawn.topLeft());
            p.scale(1 / f, 1 / f);
            if (!q.isEmpty()) p.drawImage(QPointF(q.topLeft()), image_, q.translated(-kept_.topLeft()));
        }
    }
    valid_ = false;
    stale_ = false;
    const QRect whole(QPoint(0, 0), key.area);
    const QRect bild = std::int64_t(whole.width()) * whole.height() > kMaxPixels ? ziel : whole;
    if (image_.size() != bild.size()) {
        // The old picture goes first, so that the new one can take its
        // memory: growing the heap instead maps every page of it anew.
        image_ = QImage();
        image_ = GrossesBild(bild.size());
    } else if (ziel != bild) {
        zeilenFreigeben(ziel);
    }
    if (image_.isNull()) return false;
    // The texts of zooms no longer shown go from the threads' tables.
    if (key.zoom != key_.zoom) NeuerMassstab();
    restAbbrechen();
    kept_ = bild;
    ziel_ = ziel;
    gemalt_ = aufnahme_ = drawn;
    // Of a picture kept in part the whole plan is recorded once idle, so
    // that scrolling paints from it instead of recording again.
    rest_ = drawn != ziel || ziel != whole;
    if (vorschau && !ersatz.isNull()) {
        QPainter(&image_).drawImage(drawn.topLeft() - kept_.topLeft(), ersatz);
        vorschau_ = drawn;
        sicht_ = (visible.isEmpty() ? drawn : visible) & drawn;
        gemalt_ = QRect();
        rest_ = true;
        key_ = key;
        valid_ = true;
        // The list of the zoom before keeps its memory for the next drawing.
        spare_ = std::move(list_);
        return true;
    }
    std::unique_ptr<DisplayList> neu = record(drawing, failed, false);
    malenGanz(*neu);
    key_ = key;
    valid_ = !failed;
    // The list shown before keeps its memory for the next drawing.
    if (valid_) std::swap(list_, neu);
    spare_ = std::move(neu);
    listGefuegt_ = valid_ ? std::move(joinGefuegt_) : Gefuegt{};
    if (!valid_) list_.reset();
    vorhalten_ = valid_ && !rest_ && (!spare_ || spare_->Calls().capacity() < list_->Calls().size());
    return true;
}

void PlanImage::restFelder() {
    // Under a stand-in, what shows first, then the margin around it.
    const TRect g = Logisch(vorschau_.isEmpty() ? gemalt_ : sicht_), k = Logisch(vorschau_.isEmpty() ? ziel_ : vorschau_);
    // The one to paint first last: the rows below what shows, those above,
    // then those beside it.
    restStuecke_.clear();
    auto feld = [&](std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, bool vonUnten) {
        if (l < r && t < b) restStuecke_.push_back({{l, t, r, b}, vonUnten, nullptr, 0});
    };
    feld(k.Left, g.Top, g.Left, g.Bottom, false);
    feld(g.Right, g.Top, k.Right, g.Bottom, false);
    feld(k.Left, k.Top, k.Right, g.Top, true);
    feld(k.Left, g.Bottom, k.Right, k.Bottom, false);
    if (!vorschau_.isEmpty()) feld(g.Left, g.Top, g.Right, g.Bottom, false);
}

bool PlanImage::fuegen(const PlanDrawing& drawing, std::exception_ptr& failed) {
    const Uhr::time_point start = Uhr::now();
    const QRect vorher = aufnahme_;
    aufnahme_ = ganzeAufnahme();
    struct Zurueck {
        QRect& ziel;
        QRect wert;
        ~Zurueck() { ziel = wert; }
    } zurueck{aufnahme_, vorher};
    if (!fuegen_) {
        // The beginning, and every part as kept: else the whole recording
        // joins them in one step.
        if (!partsValid_ || drawing.stand != partsStand_) return false;
        schrittArt_ = "fuegen_anfang";
        Messflaeche mass(image_.bits(), image_, kept_.topLeft(), messBereich());
        std::unique_ptr<DisplayList> list = std::move(spare_);
        Bereit(list, mass.canvas, messBereich().has_value());
        if (list_) list->Reserve(*list_);
        std::vector<const DisplayList*> teile(drawing.parts, nullptr);
        bool ganz = true;
        try {
            if (drawing.begin) drawing.begin(*list);
            ganz = StateOf(*list) == partsStart_;
        } catch (...) {
            ganz = false;
        }
        for (std::size_t i = 0; i < drawing.parts && ganz; ++i) {
            const PartMark m = drawing.mark(i);
            const auto it = parts_.find(m.element);
            ganz = it != parts_.end() && it->second.list && it->second.mark == m.mark;
            if (ganz) teile[i] = it->second.list.get();
        }
        if (!ganz) {
            spare_ = std::move(list);
            return false;
        }
        list->Reserve(teile);
        fuegenGefuegt_ = {true, {}, partsStart_, partsStand_, aufnahme_};
        for (std::size_t i = 0; i < drawing.parts; ++i) fuegenGefuegt_.marken.push_back(drawing.mark(i));
        fuegen_ = std::move(list);
        fuegenTeile_ = std::move(teile);
        fuegenAb_ = 0;
        return true;
    }
    if (fuegenAb_ < fuegenTeile_.size()) {
        schrittArt_ = "fuegen";
        // As many calls as the pace of the step before gives a step.
        if (restAufrufe_ == 0) restAufrufe_ = 1 << 15;
        std::size_t bis = fuegenAb_, aufrufe = 0;
        while (bis < fuegenTeile_.size() && (bis == fuegenAb_ || aufrufe < restAufrufe_))
            aufrufe += fuegenTeile_[bis++]->Calls().size();
        fuegen_->AppendAll({fuegenTeile_.begin() + std::ptrdiff_t(fuegenAb_), fuegenTeile_.begin() + std::ptrdiff_t(bis)},
                           [](int n, const std::function<void(int)>& job) { OnWorkers(n, job); });
        // Indexed as it grows, so that each piece painted later looks only
        // at what meets it.
        fuegen_->Indizieren();
        fuegenAb_ = bis;
        restAufrufe_ = Naechste(std::max<std::size_t>(aufrufe, 1), MsSeit(start), std::size_t(1) << 10,
                                std::size_t(1) << 30);
        return true;
    }
    // The end, in the state the last part left, a run of its elements a
    // step: the signals and cables of a large plan are many texts, each
    // measured for the first time at a new zoom.
    schrittArt_ = "ende";
    Messflaeche mass(image_.bits(), image_, kept_.topLeft(), messBereich());
    if (endeAb_ == 0) {
        Bereit(endList_, mass.canvas, messBereich().has_value());
        CopyCanvasState(fuegenTeile_.empty() ? static_cast<const Canvas&>(*fuegen_) : *fuegenTeile_.back(), *endList_);
    } else {
        endList_->Measure(mass.canvas);
    }
    const std::size_t endeZahl = drawing.endRange && drawing.endCount ? drawing.endCount() : 0;
    const bool stueckweise = endeZahl > 0;
    if (restEnde_ == 0) restEnde_ = 16;
    const std::size_t bis = stueckweise ? std::min(endeZahl, endeAb_ + restEnde_) : 0;
    try {
        if (stueckweise)
            drawing.endRange(*endList_, endeAb_, bis);
        else if (drawing.end)
            drawing.end(*endList_);
    } catch (...) {
        failed = std::current_exception();
    }
    if (!failed && stueckweise && bis < endeZahl) {
        restEnde_ = Naechste(bis - endeAb_, MsSeit(start), std::size_t(1), endeZahl);
        endeAb_ = bis;
        return true;
    }
    endeAb_ = 0;
    fuegen_->AppendAll({endList_.get()}, [](int n, const std::function<void(int)>& job) {
        for (int k = 0; k < n; ++k) job(k);
    });
    fuegen_->Indizieren();
    fuegenTeile_.clear();
    if (failed) {
        rest_ = false; // not tried again until the plan is drawn anew
        spare_ = std::move(fuegen_);
        if (!vorschau_.isEmpty()) valid_ = false;
        vorschau_ = QRect();
        return true;
    }
    restList_ = std::move(fuegen_);
    restGefuegt_ = std::move(fuegenGefuegt_);
    restFelder();
    return true;
}

std::exception_ptr PlanImage::drawRest(const Key& key, const PlanDrawing& drawing) {
    neuGemalt_ = QRect();
    schrittArt_ = nullptr;
    if (!restPending() || !(key == key_)) return nullptr;
    if (!rest_) {
        schrittArt_ = "vorhalten";
        vorhalten();
        return nullptr;
    }
    const Uhr::time_point start = Uhr::now();
    if (!restList_) {
        // First the whole plan is recorded, a few parts a step while parts
        // are left (its first recording measures every text for the first
        // time), then joined in a step of its own. The picture around what
        // shows follows in pieces, each a step of its own.
        const QRect vorher = aufnahme_;
        aufnahme_ = ganzeAufnahme();
        std::exception_ptr failed;
        schrittArt_ = "aufnehmen";
        // A part a thread to begin with; on a busy machine, down to one part
        // a step, as every thread more is one more to wait for.
        const std::size_t anfang = std::size_t(WorkerThreads());
        const bool stueckweise = drawing.mark && drawing.parts >= 2 && (!restVorab_ || teileOffen_);
        if (!stueckweise && restVorab_ && drawing.mark) {
            // Every part is recorded: joined a run of them a step.
            aufnahme_ = vorher;
            if (fuegen(drawing, failed)) return failed;
            aufnahme_ = ganzeAufnahme();
        }
        if (restJe_ == 0) restJe_ = anfang;
        const std::size_t je = stueckweise ? restJe_ : 0;
        std::unique_ptr<DisplayList> neu = record(drawing, failed, restVorab_, je);
        aufnahme_ = vorher;
        if (stueckweise && !failed) {
            restVorab_ = true;
            spare_ = std::move(neu);
            restJe_ = Naechste(restJe_, MsSeit(start), std::size_t(1), drawing.parts);
            return nullptr;
        }
        if (failed) {
            rest_ = false; // not tried again until the plan is drawn anew
            spare_ = std::move(neu);
            // A stand-in is not kept: the next paint draws, and tells.
            if (!vorschau_.isEmpty()) valid_ = false;
            vorschau_ = QRect();
            return failed;
        }
        restList_ = std::move(neu);
        restGefuegt_ = std::move(joinGefuegt_);
        restList_->Indizieren();
        restFelder();
        return nullptr;
    }
    if (!restStuecke_.empty()) {
        schrittArt_ = "malen";
        // A piece next to what is drawn, as much drawing as the last
        // piece's pace gives a step: whole rows of the list's index, sized by
        // the work it counts in them, as a plan's rows range from empty
        // margins to tables piled on each other; a row heavier than that by
        // its columns. A white piece is cut by its pixels.
        if (restArbeit_ == 0) restArbeit_ = 1 << 14;
        const RestStueck st = NaechstesStueck(*restList_, restStuecke_, restArbeit_, kStueckPixel);
        const TRect stueck = st.r;
        const double arbeit = st.arbeit;
        ReplayInBands(*restList_, image_, kept_.topLeft(), {stueck});
        neuGemalt_ = QRect(stueck.Left, stueck.Top, stueck.Right - stueck.Left, stueck.Bottom - stueck.Top);
        // A piece cut short by its pixels or its field tells the pace only
        // when it took too long.
        const double ms = MsSeit(start);
        if (arbeit * 2 >= restArbeit_ || ms > kSchrittMs)
            restArbeit_ = Naechste(std::max(arbeit, 1.0), ms, 1.0, 1e15);
    }
    if (restStuecke_.empty() && !vorschau_.isEmpty()) {
        // What shows and its margin are drawn, from the whole plan's
        // recording: as after any new zoom once idle.
        gemalt_ = vorschau_;
        aufnahme_ = ganzeAufnahme();
        list_ = std::move(restList_);
        listGefuegt_ = std::move(restGefuegt_);
        vorschau_ = QRect();
        restVorab_ = teileOffen_ = false;
        restJe_ = 0;
        rest_ = gemalt_ != ziel_;
        vorhalten_ = !rest_;
        return nullptr;
    }
    if (restStuecke_.empty()) {
        gemalt_ = ziel_;
        aufnahme_ = ganzeAufnahme();
        rest_ = false;
        spare_ = std::move(list_);
        list_ = std::move(restList_);
        listGefuegt_ = std::move(restGefuegt_);
        // The list of the part shown first is small: made ready in a step
        // of its own.
        vorhalten_ = true;
    }
    return nullptr;
}

void PlanImage::vorhalten() {
    if (!list_) {
        vorhalten_ = false;
        return;
    }
    // The next edit records the whole plan: into new memory, it took ten
    // times as long. Some pages a step, as many as the pace of the step
    // before gives.
    const Uhr::time_point start = Uhr::now();
    if (!spare_) spare_ = std::make_unique<DisplayList>(static_cast<Canvas&>(*list_)); // measured anew before use
    if (vorhaltenSeiten_ == 0) vorhaltenSeiten_ = 256;
    const std::size_t ab = vorhaltenAb_;
    vorhaltenAb_ = spare_->Vorhalten(*list_, ab, vorhaltenSeiten_);
    if (vorhaltenAb_ == DisplayList::kBereit) {
        vorhalten_ = false;
        vorhaltenAb_ = 0;
        return;
    }
    vorhaltenSeiten_ = Naechste(vorhaltenAb_ - ab, MsSeit(start), std::size_t(16), std::size_t(1) << 24);
}

void PlanImage::draw(QPainter& out, const QRect& r, const QRect& visible, const Key& key,
                     const PlanDrawing& drawing) {
    if (r.isEmpty()) return;
    std::exception_ptr failed;
    if (valid_ && !stale_ && !vorschau_.isEmpty() && key == key_ && vorschau_.contains(r)) {
        // The stand-in until the steps once idle have drawn what shows.
    } else if (valid_ && list_ && key.zoom == key_.zoom && key.area == key_.area && gemalt_.contains(r) &&
        (stale_ || !(key == key_))) {
        // An edit, or a key that changes what the plan shows but not where.
        failed = paintDifferences(key, drawing);
    } else if (!holds(r, key) && !paintAll(r, visible, key, drawing, failed)) {
        return;
    }
    out.drawImage(r.topLeft(), image_, r.translated(-kept_.topLeft()));
    if (failed) std::rethrow_exception(failed);
}

} // namespace beb::gui
