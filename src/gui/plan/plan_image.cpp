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
#include <numeric>
#include <exception>
#include <limits>
#include <memory>

namespace beb::gui {

PlanImage::PlanImage() = default;
PlanImage::~PlanImage() = default;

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
        if (bereich) canvas.NurBereich(*bereich);
    }
    QImage view;
    QPainter painter;
    QtCanvas canvas;
};

// An empty list measured on measure: the one given, cleared, or a new one.
void Bereit(std::unique_ptr<DisplayList>& list, Canvas& measure) {
    if (list) {
        list->Clear();
        list->Measure(measure);
    } else {
        list = std::make_unique<DisplayList>(measure);
    }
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

// The picture around drawn in pieces of about drawn's size (a million
// pixels at least), the one to paint first last: the rows next to drawn
// first, below and above, then those beside it.
std::vector<TRect> RestStuecke(const QRect& ganz, const QRect& drawn) {
    const TRect g = Logisch(drawn), k = Logisch(ganz);
    const std::int64_t gross = std::max<std::int64_t>(std::int64_t(drawn.width()) * drawn.height(), 1 << 20);
    std::vector<TRect> stuecke;
    auto streifen = [&](std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, bool vonUnten) {
        if (l >= r || t >= b) return;
        const auto zeilen = std::int32_t(std::clamp<std::int64_t>(gross / (r - l), 1, b - t));
        std::vector<TRect> teile;
        for (std::int32_t y = t; y < b; y += zeilen) teile.push_back({l, y, r, std::min(b, y + zeilen)});
        if (vonUnten) std::reverse(teile.begin(), teile.end());
        stuecke.insert(stuecke.end(), teile.begin(), teile.end());
    };
    streifen(k.Left, g.Bottom, k.Right, k.Bottom, false);
    streifen(k.Left, k.Top, k.Right, g.Top, true);
    streifen(g.Right, g.Top, k.Right, g.Bottom, false);
    streifen(k.Left, g.Top, g.Left, g.Bottom, false);
    std::reverse(stuecke.begin(), stuecke.end());
    return stuecke;
}

} // namespace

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
    return d;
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

std::unique_ptr<DisplayList> PlanImage::record(const PlanDrawing& drawing, std::exception_ptr& failed, bool reuse,
                                               bool vorab) {
    uchar* const bits = image_.bits(); // before any painter holds the image
    // Texts are measured, and what cannot show is left out, as on the picture.
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(-kept_.topLeft());
    QtCanvas measure(painter, CanvasMapping::screen());
    if (const std::optional<QRectF> b = messBereich()) measure.NurBereich(*b);
    // The list before the last is used again: its memory is already there.
    std::unique_ptr<DisplayList> list = std::move(spare_);
    Bereit(list, measure);
    if (list_) list->Reserve(*list_);
    try {
        if (drawing.begin) drawing.begin(*list);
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

void PlanImage::recordParts(DisplayList& list, const PlanDrawing& drawing, uchar* bits, bool reuse, bool vorab) {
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
    if (vorab) todo.resize(todo.size() / 2);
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
                Bereit(own, measure);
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
        Bereit(endList_, mass.canvas);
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
    // What the end drew up to its error is there; the drawing fails.
    if (endeFehler) std::rethrow_exception(endeFehler);
}

std::optional<QRectF> PlanImage::messBereich() const {
    if (gemalt_ == kept_) return std::nullopt;
    return QRectF(gemalt_.translated(-kept_.topLeft()));
}

void PlanImage::restAbbrechen() {
    vorhalten_ = false;
    // Painted pieces lie outside gemalt_ and are drawn again.
    if (restList_) spare_ = std::move(restList_);
    restStuecke_.clear();
    restVorab_ = false;
}

void PlanImage::malenGanz(const DisplayList& list) {
    if (gemalt_ == kept_) {
        image_.fill(Qt::white);
        ReplayInBands(list, image_, kept_.topLeft());
    } else {
        ReplayInBands(list, image_, kept_.topLeft(), {Logisch(gemalt_)});
    }
}

std::exception_ptr PlanImage::paintDifferences(const Key& key, const PlanDrawing& drawing) {
    restAbbrechen();
    std::exception_ptr failed;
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
    // Only within what is drawn: beyond, the lists hold nothing, and the
    // picture there waits for the rest.
    const TRect g = Logisch(gemalt_);
    std::vector<TRect> areas;
    std::int64_t flaeche = 0; // how much of the drawn picture they cover
    for (const TRect& a : DisplayList::Differences(*list_, *neu)) {
        const TRect b = Schnitt(a, g);
        if (b.Left >= b.Right || b.Top >= b.Bottom) continue;
        areas.push_back(b);
        flaeche += (std::int64_t(b.Right) - b.Left) * (std::int64_t(b.Bottom) - b.Top);
    }
    if (flaeche * 2 > std::int64_t(gemalt_.width()) * gemalt_.height()) {
        // Much has changed: one pass over the whole picture is cheaper.
        malenGanz(*neu);
    } else if (!areas.empty()) {
        ReplayInBands(*neu, image_, kept_.topLeft(), areas);
    }
    spare_ = std::move(list_);
    list_ = std::move(neu);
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
    if (ganz > kMaxPixels) {
        // Only what shows, and the margin if it fits, is ever kept.
        if (teil > kMaxPixels) area = r;
        return paintArea(area, area, key, drawing, failed);
    }
    // Drawing the whole plan first keeps a new zoom or a new window blank
    // for most of a second: what shows is drawn now, into the picture of
    // the whole area, and the rest once the window is idle. The picture is
    // the whole one from the start, clipped: an edge of the picture through
    // a thin line can move its pixels, a clip cannot.
    if (teil * 2 >= ganz || !whole.contains(area)) area = whole;
    return paintArea(whole, area, key, drawing, failed);
}

bool PlanImage::paintArea(const QRect& area, const QRect& drawn, const Key& key, const PlanDrawing& drawing,
                          std::exception_ptr& failed) {
    valid_ = false;
    stale_ = false;
    if (image_.size() != area.size()) {
        // The old picture goes first, so that the new one can take its
        // memory: growing the heap instead maps every page of it anew.
        image_ = QImage();
        image_ = GrossesBild(area.size());
    }
    if (image_.isNull()) return false;
    restAbbrechen();
    kept_ = area;
    gemalt_ = drawn;
    rest_ = drawn != area;
    std::unique_ptr<DisplayList> neu = record(drawing, failed, false);
    malenGanz(*neu);
    key_ = key;
    valid_ = !failed;
    // The list shown before keeps its memory for the next drawing.
    if (valid_) std::swap(list_, neu);
    spare_ = std::move(neu);
    if (!valid_) list_.reset();
    vorhalten_ = valid_ && !rest_ && (!spare_ || spare_->Calls().capacity() < list_->Calls().size());
    return true;
}

std::exception_ptr PlanImage::drawRest(const Key& key, const PlanDrawing& drawing) {
    if (!restPending() || !(key == key_)) return nullptr;
    if (!rest_) {
        vorhalten();
        return nullptr;
    }
    if (!restList_) {
        // First the whole plan is recorded, in two steps: its first
        // recording measures every text for the first time. The picture
        // around what shows follows in pieces, each a step of its own, so
        // that input waits for one piece at most.
        const QRect vorher = gemalt_;
        gemalt_ = kept_;
        std::exception_ptr failed;
        const bool vorab = !restVorab_ && drawing.mark && drawing.parts >= 2;
        std::unique_ptr<DisplayList> neu = record(drawing, failed, restVorab_, vorab);
        gemalt_ = vorher;
        if (vorab && !failed) {
            restVorab_ = true;
            spare_ = std::move(neu);
            return nullptr;
        }
        if (failed) {
            rest_ = false; // not tried again until the plan is drawn anew
            spare_ = std::move(neu);
            return failed;
        }
        restList_ = std::move(neu);
        restStuecke_ = RestStuecke(kept_, gemalt_);
        return nullptr;
    }
    if (!restStuecke_.empty()) {
        ReplayInBands(*restList_, image_, kept_.topLeft(), {restStuecke_.back()});
        restStuecke_.pop_back();
    }
    if (restStuecke_.empty()) {
        gemalt_ = kept_;
        rest_ = false;
        spare_ = std::move(list_);
        list_ = std::move(restList_);
        // The list of the part shown first is small.
        vorhalten();
    }
    return nullptr;
}

void PlanImage::vorhalten() {
    vorhalten_ = false;
    if (!list_) return;
    // The next edit records the whole plan: into new memory, it took ten
    // times as long.
    if (!spare_) spare_ = std::make_unique<DisplayList>(static_cast<Canvas&>(*list_)); // measured anew before use
    spare_->Vorhalten(*list_);
}

void PlanImage::draw(QPainter& out, const QRect& r, const QRect& visible, const Key& key,
                     const PlanDrawing& drawing) {
    if (r.isEmpty()) return;
    std::exception_ptr failed;
    if (valid_ && list_ && key.zoom == key_.zoom && key.area == key_.area && gemalt_.contains(r) &&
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
