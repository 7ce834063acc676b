#pragma once
#include "core/base/canvas.h"
#include "core/base/display_list.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace beb {
class PlanDocument;
}

namespace beb::gui {

// Which element a part draws and its change mark: while both and the
// drawing's `stand` stay, the part draws the same calls.
struct PartMark {
    const void* element = nullptr;
    std::uint64_t mark = 0;
};

// A drawing in three parts: begin, then parts that do not depend on each
// other's drawing (recorded apart on several threads), then end, from the
// state the last part left. An end given as a run of elements (endRange
// draws those from..to, as end draws them all) is recorded in runs on
// several threads, each from the state the run before it leaves.
struct PlanDrawing {
    PlanDrawing() = default;
    PlanDrawing(std::function<void(Canvas&)> b, std::size_t n, std::function<void(Canvas&, std::size_t)> p,
                std::function<void(Canvas&)> e)
        : begin(std::move(b)), parts(n), part(std::move(p)), end(std::move(e)) {}

    std::function<void(Canvas&)> begin;
    std::size_t parts = 0;
    std::function<void(Canvas&, std::size_t)> part;
    std::function<void(Canvas&)> end;
    std::size_t ends = 0;
    std::function<void(Canvas&, std::size_t from, std::size_t to)> endRange;
    // When given, a part recorded before at the same zoom is used again
    // after an edit while its mark and stand are the same (and the canvas's
    // state after begin): only the parts marked since are recorded.
    std::function<PartMark(std::size_t)> mark;
    std::uint64_t stand = 0;
};

// The plan window's drawing of doc: the title block first, each TV a part,
// marked with the document's change marks.
PlanDrawing PlanDrawingOf(PlanDocument& doc, double zoom, bool timerRunning);

// What a drawing looks like at one zoom: each part's recording, which never
// changes once made, with its extent, and an index of the extents, so that
// a tile finds the parts that reach it. Any thread may paint from it.
class PlanScene {
public:
    struct Part {
        std::shared_ptr<const DisplayList> list;
        PartMark mark;
    };
    // begin, the parts, end, in drawing order (begin and end may be empty).
    const std::vector<Part>& Parts() const { return parts_; }
    // The lists whose extents meet area (logical units), in drawing order.
    std::vector<const DisplayList*> Meeting(const TRect& area) const;
    // Where the drawing differs from before's: the areas to paint again
    // (logical units); all of them when the two are not made of the same
    // parts in the same order.
    struct Change {
        bool all = false;
        std::vector<TRect> areas;
    };
    static Change Differences(const PlanScene& before, const PlanScene& after);
    // The memory its recordings hold.
    std::size_t Bytes() const;

    // Records drawing, measured on a picture of whole device pixels, scale
    // device pixels a logical unit (measured as the tiles paint). What may
    // not show on visible (logical units; empty: everything) is left out
    // (a dialog's preview box). The parts of before that are unchanged are
    // taken again. A part that throws: the drawing is recorded again on one
    // canvas, up to the error, and failed tells it; such a scene is not
    // taken again.
    static std::shared_ptr<const PlanScene> Record(const PlanDrawing& drawing, const PlanScene* before,
                                                   const TRect& visible, std::exception_ptr& failed);

private:
    void index();
    // A canvas's state that a drawing reads: the state every part starts
    // from (the one begin leaves), and each run of the end.
    struct StartState {
        CanvasPen pen;
        CanvasBrush brush;
        CanvasFont font;
        std::int32_t align = 0;
        std::int32_t cellHeight = 0;
        TPoint penPos;
        TCopyMode copyMode = TCopyMode::cmSrcCopy;
        double druckSchriftFaktor = 0;
        const PictureFinder* bilder = nullptr;
        bool operator==(const StartState&) const = default;
    };
    static StartState StateOf(const Canvas& c);
    static void Give(const StartState& s, Canvas& c);

    std::vector<Part> parts_;
    // The state each run of the end started from, for the next recording
    // to start its runs from before the run ahead of it is recorded.
    std::vector<StartState> endStarts_;
    bool hasBegin_ = false, hasEnd_ = false;
    bool reusable_ = false; // its parts may be taken again
    StartState start_;
    std::uint64_t stand_ = 0;
    TRect visible_{};
    // The extent index: squares of kCell logical units, each with the
    // parts (by number, ascending) whose extents meet it; a part over many
    // squares is in wide.
    static constexpr std::int32_t kCell = 256;
    std::int32_t cellX0_ = 0, cellY0_ = 0, cellsX_ = 0, cellsY_ = 0;
    std::vector<std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> wide_;
};

// Records drawing as PlanScene::Record does and paints area (device pixels
// of a picture of whole pixels, scale a logical unit) from it, white
// first: a dialog's preview, which keeps nothing.
QImage PaintOnce(const PlanDrawing& drawing, const QRect& area, QSize whole, double scale);

} // namespace beb::gui
