/*
 * Records a drawing as display lists in drawing order and paints pictures from them on worker
 * threads. PlanDrawingOf wraps a document's paint functions as callbacks; Record plays them, one
 * list for the beginning, one for each part and one for each run of the end, taking lists over
 * from an earlier scene where nothing they depend on changed. index() then files the lists by
 * extent in a grid, through which Meeting finds those an area needs, and Differences compares two
 * scenes list by list. The order of parts_ is the drawing order, so threads may finish in any
 * order but their results are put together by number.
 */
#include "gui/plan/plan_scene.h"

#include "gui/canvas/qtcanvas.h"
#include "gui/canvas/tiles.h"
#include "gui/canvas/workers.h"

#include "core/plan/plan_document.h"
#include "core/plan/plan_paint.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>

namespace beb::gui {

namespace {

// Right and Bottom lie outside the rectangle, so equal edges already make it empty; reversed edges
// count as empty too.
bool Leer(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// Rectangles that only share an edge do not meet: 0 to 256 and 256 to 512 have no unit in common.
bool Treffen(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// A canvas that measures, on a thread of its own: texts are sized as the
// tiles draw them (a picture of 32-bit pixels, no transform), and what may
// show is visible, or everything.
struct Measuring {
    explicit Measuring(const TRect& visible) : image(1, 1, QImage::Format_RGB32), painter(&image), canvas(painter) {
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        constexpr double kAll = 1e9;
        // The width and height are taken in double, since Right - Left of far apart edges can
        // overflow 32 bits.
        canvas.SichtbarAls(Leer(visible) ? QRectF(-kAll, -kAll, 2 * kAll, 2 * kAll)
                                         : QRectF(visible.Left, visible.Top, double(visible.Right) - visible.Left,
                                                  double(visible.Bottom) - visible.Top));
    }
    // The order of these members matters: the painter is built on the image and the canvas on the
    // painter, and they go in reverse.
    QImage image;
    QPainter painter;
    QtCanvas canvas;
};

// The end's runs: at most kEndRuns, so that a scene's parts do not depend
// on the machine's threads.
constexpr std::size_t kEndRuns = 8;

// Without endRange this is 0 and Record falls back to end as a single run. Otherwise 3 elements
// give 3 runs and 100 give 8.
std::size_t EndRuns(const PlanDrawing& d) { return d.endRange ? std::min(kEndRuns, d.ends) : 0; }

} // namespace

PlanDrawing PlanDrawingOf(PlanDocument& doc, double zoom, bool timerRunning) {
    // The callbacks share this list, which keeps the vector alive but not the TVs it points to.
    // The drawing must therefore not be used once doc is gone or a TV in the list is deleted.
    auto tvs = std::make_shared<std::vector<TTeilVerb*>>(PaintPlanTVs(doc));
    PlanDrawing d;
    d.begin = [&doc, zoom, timerRunning](Canvas& c) { PaintPlanBegin(doc, c, zoom, timerRunning); };
    d.parts = tvs->size();
    d.part = [&doc, zoom, tvs](Canvas& c, std::size_t i) { PaintPlanTV(doc, *(*tvs)[i], c, zoom); };
    // The end whole and in runs draws one order of its elements.
    auto order = std::make_shared<std::vector<PlanEndElement>>(PaintPlanEndOrder(doc));
    d.ends = order->size();
    d.endRange = [&doc, zoom, order](Canvas& c, std::size_t from, std::size_t to) {
        PaintPlanEndRange(doc, c, zoom, *order, from, to);
    };
    // The range function is captured as a copy, since d itself is a local that is returned.
    d.end = [r = d.endRange, n = d.ends](Canvas& c) { r(c, 0, n); };
    d.mark = [tvs](std::size_t i) { return PartMark{(*tvs)[i], (*tvs)[i]->Zeichenmarke}; };
    d.stand = doc.ZeichenStandAlle();
    return d;
}

// The values are given by position, so they must stay in the order in which StartState declares
// its fields.
PlanScene::StartState PlanScene::StateOf(const Canvas& c) {
    return {c.Pen, c.Brush, c.Font, c.TextAlign, c.TextCellHeight, c.PenPos, c.CopyMode, c.DruckSchriftFaktor, c.Bilder};
}

// Counterpart of StateOf. A field added to StartState has to be set here as well, or a part would
// start without what the beginning set.
void PlanScene::Give(const StartState& s, Canvas& c) {
    c.Pen = s.pen;
    c.Brush = s.brush;
    c.Font = s.font;
    c.TextAlign = s.align;
    c.TextCellHeight = s.cellHeight;
    c.PenPos = s.penPos;
    c.CopyMode = s.copyMode;
    c.DruckSchriftFaktor = s.druckSchriftFaktor;
    c.Bilder = s.bilder;
}

// Three stages: the beginning on the calling thread, then parts and end runs on workers, then a
// check in order that each end run started from the right state. failed is written only on an
// error, so it has to come in empty. The zoom is not compared with that of before: the caller
// passes a scene of the same zoom.
std::shared_ptr<const PlanScene> PlanScene::Record(const PlanDrawing& d, const PlanScene* before,
                                                   const TRect& visible, std::exception_ptr& failed) {
    auto scene = std::make_shared<PlanScene>();
    scene->visible_ = visible;
    scene->stand_ = d.stand;
    const bool nurSichtbar = !Leer(visible);
    auto neu = [&](Canvas& mass) {
        auto l = std::make_shared<DisplayList>(mass);
        l->NurWasZeigt(nurSichtbar);
        return l;
    };
    Measuring haupt(visible);
    // Where a part throws, the drawing is recorded on one canvas again and
    // stops there, as it does on one canvas.
    auto nacheinander = [&] {
        // One list takes everything, each part starting from the state the one ahead left.
        // reusable_ stays false, so a later Record takes no part from this scene.
        std::shared_ptr<DisplayList> l = neu(haupt.canvas);
        try {
            if (d.begin) d.begin(*l);
            for (std::size_t i = 0; i < d.parts && d.part; ++i) d.part(*l, i);
            if (d.end) d.end(*l);
            else if (d.endRange) d.endRange(*l, 0, d.ends);
        } catch (...) {
            failed = std::current_exception();
        }
        l->Finish();
        scene->parts_ = {{l, {}}};
        scene->hasBegin_ = true;
        scene->index();
        return scene;
    };
    std::shared_ptr<DisplayList> anfang = neu(haupt.canvas);
    try {
        if (d.begin) d.begin(*anfang);
    } catch (...) {
        // What the beginning drew up to its error is all there is.
        failed = std::current_exception();
        anfang->Finish();
        scene->parts_ = {{anfang, {}}};
        scene->hasBegin_ = true;
        scene->index();
        return scene;
    }
    // This is the state each part is given before it draws, and part of what decides whether old
    // lists still fit.
    scene->start_ = StateOf(*anfang);
    const std::size_t n = d.part ? d.parts : 0;
    std::vector<std::shared_ptr<const DisplayList>> listen(n);
    std::vector<PartMark> marken(n);
    // The parts of the scene before that are unchanged.
    const bool nehmen = before && before->reusable_ && d.mark && before->stand_ == d.stand &&
                        before->start_ == scene->start_ && before->visible_ == visible;
    // Holds pointers into before->parts_, so before must live through the call. The beginning and
    // the end runs have no element and are not entered; they are recorded anew each time.
    std::unordered_map<const void*, const Part*> alt;
    if (nehmen)
        for (const Part& p : before->parts_)
            if (p.mark.element) alt.emplace(p.mark.element, &p);
    std::vector<std::size_t> offen;
    for (std::size_t i = 0; i < n; ++i) {
        marken[i] = d.mark ? d.mark(i) : PartMark{};
        if (const auto it = alt.find(marken[i].element); it != alt.end() && it->second->mark.mark == marken[i].mark)
            listen[i] = it->second->list;
        else
            offen.push_back(i);
    }
    // The end follows the last part: the thread that records it (first)
    // records the end's first run after it. The end's other runs start from
    // the states they started from in the scene before, on any thread, and
    // are kept where that is the state the run ahead of them left (else
    // recorded again from it); without a scene before, the first thread
    // records them all in turn.
    const std::size_t laeufe = EndRuns(d);
    const std::size_t r = laeufe > 0 ? laeufe : (d.end ? 1 : 0);
    const bool mitEnde = r > 0;
    auto lauf = [&](Canvas& c, std::size_t j) {
        // Neighbouring runs share their bound, so no element is lost or drawn twice. With 20
        // elements in 8 runs, run 0 is 0 to 2, run 1 is 2 to 5 and run 7 is 17 to 20.
        if (laeufe > 0) d.endRange(c, d.ends * j / r, d.ends * (j + 1) / r);
        else d.end(c);
    };
    // Old start states are only a guess at the new ones and need the same number of runs; the loop
    // after the workers checks them.
    const bool raten = r > 1 && before && before->endStarts_.size() == r;
    // The last part leaves the shared queue because job 0 records it itself, just ahead of the
    // end. Left in the queue, it would be recorded twice into the same slot.
    const bool letzterOffen = n > 0 && !offen.empty() && offen.back() == n - 1;
    if (letzterOffen && mitEnde) offen.pop_back();
    std::vector<std::shared_ptr<DisplayList>> enden(r);
    std::vector<StartState> endStarts(r);
    // One char for each flag, not bool: vector<bool> packs flags into shared words, and threads
    // setting neighbouring ones would collide.
    std::vector<char> fehler(n, 0), endFehler(r, 0);
    // Run 0 belongs to job 0, so the runs handed out start at 1.
    std::atomic<std::size_t> naechster{0}, naechsterLauf{1};
    constexpr std::size_t kJe = 4; // parts a thread takes at once
    auto aufnehmen = [&](Measuring& m, std::size_t i) {
        std::shared_ptr<DisplayList> l = neu(m.canvas);
        Give(scene->start_, *l);
        try {
            d.part(*l, i);
        } catch (...) {
            fehler[i] = 1;
        }
        l->Finish();
        // No lock is needed: each number is handed out once, so no two threads write the same
        // slot.
        listen[i] = std::move(l);
    };
    auto endeAufnehmen = [&](Measuring& m, std::size_t j, const StartState& ab) {
        std::shared_ptr<DisplayList> l = neu(m.canvas);
        Give(ab, *l);
        // Kept for the check below and, through endStarts_, as the guess for the next recording.
        endStarts[j] = ab;
        try {
            lauf(*l, j);
        } catch (...) {
            endFehler[j] = 1;
        }
        l->Finish();
        enden[j] = std::move(l);
    };
    const std::size_t vorab = raten ? r - 1 : 0;
    // One job for each batch of parts, each guessed run and the end's first run, within the number
    // of worker threads. With 10 open parts, 8 guessed runs and an end that is 3 + 7 + 1 = 11.
    const int jobs = std::max(
        1, std::min(WorkerThreads(), int((offen.size() + kJe - 1) / kJe + vorab) + (mitEnde ? 1 : 0)));
    OnWorkers(jobs, [&](int k) {
        // Each job measures on its own painter, as a QPainter must not be used by several threads
        // at once.
        Measuring m(visible);
        if (k == 0 && mitEnde) {
            if (letzterOffen) aufnehmen(m, n - 1);
            // A last part taken from the scene before is already in its slot, so its closing state
            // can be read at once. With no parts the end follows the beginning.
            endeAufnehmen(m, 0, StateOf(n > 0 ? static_cast<const Canvas&>(*listen[n - 1]) : *anfang));
            if (!raten)
                for (std::size_t j = 1; j < r; ++j) endeAufnehmen(m, j, StateOf(*enden[j - 1]));
        }
        if (raten)
            for (;;) {
                const std::size_t j = naechsterLauf.fetch_add(1);
                if (j >= r) break;
                endeAufnehmen(m, j, before->endStarts_[j]);
            }
        for (;;) {
            // Each call claims the next four numbers. The counter may run past the end, which
            // tells a thread to stop.
            const std::size_t von = naechster.fetch_add(kJe);
            if (von >= offen.size()) break;
            for (std::size_t t = von; t < std::min(von + kJe, offen.size()); ++t) aufnehmen(m, offen[t]);
        }
    });
    auto geworfen = [](const std::vector<char>& f) { return std::find(f.begin(), f.end(), char(1)) != f.end(); };
    // Parts recorded apart do not show where a drawing on one canvas would have stopped, so one
    // error discards them all and the drawing is recorded in sequence.
    if (geworfen(fehler) || geworfen(endFehler)) return nacheinander();
    // Ascending order is essential: a run recorded again here may end in another state, and the
    // next one is compared with that new state.
    for (std::size_t j = 1; j < r; ++j)
        if (const StartState ab = StateOf(*enden[j - 1]); !(endStarts[j] == ab)) endeAufnehmen(haupt, j, ab);
    if (geworfen(endFehler)) return nacheinander();
    anfang->Finish();
    // The beginning gets number 0 even if it drew nothing, then the parts, then the end runs;
    // Differences relies on these positions.
    scene->hasBegin_ = true;
    scene->parts_.push_back({anfang, {}});
    for (std::size_t i = 0; i < n; ++i) scene->parts_.push_back({listen[i], marken[i]});
    for (std::shared_ptr<DisplayList>& e : enden) scene->parts_.push_back({std::move(e), {}});
    scene->hasEnd_ = mitEnde;
    scene->endStarts_ = std::move(endStarts);
    scene->reusable_ = bool(d.mark);
    scene->index();
    return scene;
}

// Goes over the extents twice: first for the whole extent, which sets the grid's origin and size,
// then to enter each list in the squares it meets. Lists with an empty extent are left out and so
// never found by Meeting.
void PlanScene::index() {
    TRect alle{};
    for (const Part& p : parts_) {
        const TRect b = p.list->Bounds();
        if (Leer(b)) continue;
        alle = Leer(alle) ? b
                          : TRect{std::min(alle.Left, b.Left), std::min(alle.Top, b.Top), std::max(alle.Right, b.Right),
                                  std::max(alle.Bottom, b.Bottom)};
    }
    cells_.clear();
    wide_.clear();
    if (Leer(alle)) return;
    // Rounds down for negative values too, where plain division would round towards zero: 255
    // gives 0, -1 and -256 give -1, -257 gives -2.
    auto zelle = [](std::int64_t v) { return std::int32_t(v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell)); };
    cellX0_ = zelle(alle.Left);
    cellY0_ = zelle(alle.Top);
    // The last unit inside is Right - 1, so an extent from 0 to 256 takes one square, not two.
    cellsX_ = zelle(std::int64_t(alle.Right) - 1) - cellX0_ + 1;
    cellsY_ = zelle(std::int64_t(alle.Bottom) - 1) - cellY0_ + 1;
    // A grid of more squares than parts says little: one square then.
    if (std::int64_t(cellsX_) * cellsY_ > std::int64_t(4 * parts_.size() + 64)) cellsX_ = cellsY_ = 0;
    // When the counts were set to 0, cells_ stays empty and each list with an extent goes to
    // wide_, to be tested one by one. Ten lists allow 4 * 10 + 64 = 104 squares.
    cells_.resize(std::size_t(cellsX_) * std::size_t(cellsY_));
    constexpr std::int64_t kBreit = 64; // squares from which a part is wide
    for (std::uint32_t k = 0; k < parts_.size(); ++k) {
        const TRect b = parts_[k].list->Bounds();
        if (Leer(b)) continue;
        const std::int32_t x0 = zelle(b.Left) - cellX0_, x1 = zelle(std::int64_t(b.Right) - 1) - cellX0_;
        const std::int32_t y0 = zelle(b.Top) - cellY0_, y1 = zelle(std::int64_t(b.Bottom) - 1) - cellY0_;
        // A list over 8 x 8 squares is still entered in each of them; one over 9 x 8 = 72 goes to
        // wide_.
        if (cells_.empty() || std::int64_t(x1 - x0 + 1) * (y1 - y0 + 1) > kBreit) {
            wide_.push_back(k);
            continue;
        }
        for (std::int32_t y = y0; y <= y1; ++y)
            for (std::int32_t x = x0; x <= x1; ++x) cells_[std::size_t(y) * std::size_t(cellsX_) + std::size_t(x)].push_back(k);
    }
}

// The grid gives candidates, the extents decide. The pointers returned belong to this scene and
// are good only while it lives.
std::vector<const DisplayList*> PlanScene::Meeting(const TRect& area) const {
    std::vector<std::uint32_t> k = wide_;
    if (!cells_.empty() && !Leer(area)) {
        auto zelle = [](std::int64_t v) { return std::int64_t(v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell)); };
        // Cut to the grid on all sides; an area wholly beside it leaves the first bound above the
        // last, and the loops do not run.
        const std::int64_t x0 = std::max<std::int64_t>(zelle(area.Left) - cellX0_, 0);
        const std::int64_t x1 = std::min<std::int64_t>(zelle(std::int64_t(area.Right) - 1) - cellX0_, cellsX_ - 1);
        const std::int64_t y0 = std::max<std::int64_t>(zelle(area.Top) - cellY0_, 0);
        const std::int64_t y1 = std::min<std::int64_t>(zelle(std::int64_t(area.Bottom) - 1) - cellY0_, cellsY_ - 1);
        for (std::int64_t y = y0; y <= y1; ++y)
            for (std::int64_t x = x0; x <= x1; ++x) {
                const auto& c = cells_[std::size_t(y) * std::size_t(cellsX_) + std::size_t(x)];
                k.insert(k.end(), c.begin(), c.end());
            }
        // A list over several squares comes up several times, and wide_ stands ahead of the rest.
        // Sorting by number restores the drawing order and lets unique drop the repeats.
        std::sort(k.begin(), k.end());
        k.erase(std::unique(k.begin(), k.end()), k.end());
    }
    std::vector<const DisplayList*> out;
    for (const std::uint32_t i : k)
        if (Treffen(parts_[i].list->Bounds(), area)) out.push_back(parts_[i].list.get());
    return out;
}

PlanScene::Change PlanScene::Differences(const PlanScene& before, const PlanScene& after) {
    Change c;
    const auto& a = before.parts_;
    const auto& b = after.parts_;
    // Lists are compared by position, so both scenes need the same make-up; another visible area
    // may have left out other calls.
    if (a.size() != b.size() || before.hasBegin_ != after.hasBegin_ || before.hasEnd_ != after.hasEnd_ ||
        before.visible_ != after.visible_) {
        c.all = true;
        return c;
    }
    // Only the element counts here: a changed mark on the same element is still the same part, and
    // its lists are compared below.
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].mark.element != b[k].mark.element) {
            // Parts put in, left out or in another order.
            c.all = true;
            return c;
        }
    for (std::size_t k = 0; k < a.size(); ++k) {
        // The same list in both means Record took it over, so there is nothing to compare.
        if (a[k].list == b[k].list) continue;
        // A part within the drawing has drawing under it.
        const bool vorne = k == 0 && after.hasBegin_;
        for (const TRect& r : DisplayList::Differences(*a[k].list, *b[k].list, 64, vorne)) c.areas.push_back(r);
    }
    return c;
}

// A list shared by two scenes is counted in both, so the sum over scenes can exceed the memory in
// use.
std::size_t PlanScene::Bytes() const {
    std::size_t n = sizeof(*this);
    for (const Part& p : parts_) n += p.list->Bytes();
    for (const auto& c : cells_) n += c.capacity() * sizeof(std::uint32_t);
    return n;
}

// QRect's right() and bottom() are the last pixels inside, hence the + 1 before dividing. At scale
// 2, pixels 10 to 29 give the units 5 to 15, widened to 4 and 16.
QImage PaintOnce(const PlanDrawing& drawing, const QRect& area, QSize whole, double scale) {
    // What shows of the area, in logical units (and a unit more all round).
    const TRect sicht{std::int32_t(std::floor(area.left() / scale)) - 1, std::int32_t(std::floor(area.top() / scale)) - 1,
                      std::int32_t(std::ceil((area.right() + 1) / scale)) + 1,
                      std::int32_t(std::ceil((area.bottom() + 1) / scale)) + 1};
    std::exception_ptr failed;
    const std::shared_ptr<const PlanScene> scene = PlanScene::Record(drawing, nullptr, sicht, failed);
    QImage bild(area.size(), QImage::Format_RGB32);
    if (bild.isNull()) return bild;
    // In bands of rows on the worker threads, as the window paints its
    // tiles: each band's pixels are the whole picture's there.
    const std::vector<const DisplayList*> listen = scene->Meeting(sicht);
    constexpr int kBand = 64;
    // Rounded up, so the last band may be lower: 130 rows make bands of 64, 64 and 2.
    const int baender = (area.height() + kBand - 1) / kBand;
    // Taken once ahead of the jobs, since bits() may detach the picture's data and must not be
    // called from several threads.
    uchar* const zeilen = bild.bits();
    const qsizetype bpl = bild.bytesPerLine();
    OnWorkers(baender, [&](int i) {
        const int oben = i * kBand, hoehe = std::min(kBand, area.height() - oben);
        const QRect teil(area.left(), area.top() + oben, area.width(), hoehe);
        QImage band = PartOf(zeilen, bpl, area.topLeft(), teil);
        PaintArea(listen, teil, whole, scale, band);
    });
    // An error from the recording is thrown on the calling thread after the bands are done, so the
    // caller gets no half-drawn picture.
    if (failed) std::rethrow_exception(failed);
    return bild;
}

} // namespace beb::gui
