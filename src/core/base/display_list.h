#pragma once
#include "core/base/canvas.h"

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace beb {

// Where two rectangles overlap; empty (right <= left or bottom <= top) when
// they do not.
TRect Schnitt(const TRect& a, const TRect& b);

// A drawing kept as the canvas calls it made, to be drawn again later, in
// parts or on several canvases at once. Text sizes and visibility come from
// the canvas it stands in for (the measuring canvas), so a drawing recorded
// here lays out exactly as it would have there.
//
// Every call keeps a bounding rectangle in logical units that surely holds
// all it paints: replaying only the calls that meet an area paints that
// area exactly as replaying them all. Once finished (Finish) a list never
// changes, and any number of threads may replay it at once.
class DisplayList : public Canvas {
public:
    enum class Op : std::uint8_t { Line, Polyline, Polygon, Rectangle, FillRect, Ellipse, Pie, Arc, Text, Picture };

    struct Call {
        Op op;
        std::uint32_t state;  // index into the states
        std::uint32_t first;  // first point
        std::uint32_t count;  // number of points
        std::uint32_t text;   // index into the texts (Text and Picture)
        TRect bounds;         // logical units, Right and Bottom excluded
    };

    // The state a call is drawn with.
    struct State {
        CanvasPen pen;
        CanvasBrush brush;
        CanvasFont font;
        std::int32_t align = 0;
        std::int32_t cellHeight = 0;
        bool operator==(const State&) const = default;
    };

    explicit DisplayList(Canvas& measure) : measure_(&measure) {}
    // The canvas that sizes the texts of what is recorded from now on.
    void Measure(Canvas& measure) { measure_ = &measure; }
    // Keeps only the calls that may show on the measuring canvas (its
    // Zeigt): a list recorded to paint a part of a drawing need not hold
    // the rest. Clear keeps the setting.
    void NurWasZeigt(bool an) { nurWasZeigt_ = an; }

    std::int32_t PixelsPerInch() const override { return measure_->PixelsPerInch(); }
    void Polyline(const std::vector<TPoint>& pts) override;
    void Polygon(const std::vector<TPoint>& pts) override;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void FillRect(const TRect& r) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
             std::int32_t x4, std::int32_t y4) override;
    void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
             std::int32_t x4, std::int32_t y4) override;
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
    void StretchDraw(const TRect& r, const std::string& fileName) override;
    TSize TextExtent(const std::string& text) override;
    bool Zeigt(const TRect& r) override { return measure_->Zeigt(r); }

    // The recording is complete: the measuring canvas is let go, the
    // memory fitted to what was drawn, and a large list indexed by rows so
    // that a small area finds what meets it without looking at every call.
    void Finish();

    // Draws the calls whose bounds meet one of the areas (all calls when
    // areas is empty) onto target, in their order and with their state.
    void Replay(Canvas& target, const std::vector<TRect>& areas = {}) const;
    // The same for the calls with the given indices (ascending) only.
    void Replay(Canvas& target, const std::vector<std::uint32_t>& calls, const std::vector<TRect>& areas) const;
    // Draws call i onto target; state is the state drawn last (none at
    // first: the largest value), set anew where the call's differs.
    void Draw(Canvas& target, std::uint32_t i, std::uint32_t& state) const;
    // The indices (ascending) of the calls whose bounds meet one of the areas.
    std::vector<std::uint32_t> Meeting(const std::vector<TRect>& areas) const;

    // A call of one of several lists.
    struct Stroke {
        const DisplayList* list;
        std::uint32_t call;
    };
    // Of the calls of lists, in their order, those that meet area and may
    // show there: a call wholly under the opaque text cells of later calls
    // is left out, as drawing it would change no pixel there. Only where
    // the measuring canvas told the cells (see Canvas::TextGrund).
    static std::vector<Stroke> Uncovered(const std::vector<const DisplayList*>& lists, const TRect& area);

    // The bounds of what differs between two drawings: where one draws
    // something the other does not draw the same way, calls put in or left
    // out included (the rest is matched again past them). Replaying the new
    // drawing over those areas (cleared first) turns a picture of the old
    // one into a picture of the new one. A rectangle that is not filled
    // counts by its edges. More than maxAreas areas are merged, those
    // closest to each other first.
    // Lists that are a stretch within a drawing (vorne false) have drawing
    // under them: a white rectangle there counts by its bounds.
    static std::vector<TRect> Differences(const DisplayList& before, const DisplayList& after,
                                          std::size_t maxAreas = 64, bool vorne = true);

    const std::vector<Call>& Calls() const { return calls_; }
    // The bounds of all calls; an empty rectangle when nothing was drawn.
    TRect Bounds() const { return bounds_; }
    // The memory the list holds, for the window's account of its memory
    // (counted once when finished).
    std::size_t Bytes() const;
    // Empty and in a new canvas's state.
    void Clear();

protected:
    void DoLine(TPoint from, TPoint to) override;

private:
    void add(Op op, const TPoint* pts, std::size_t n, TRect bounds, std::uint32_t text = 0);
    TRect figureBounds(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    TRect pointBounds(const TPoint* pts, std::size_t n) const;
    bool sameCall(std::size_t i, const DisplayList& other, std::size_t j,
                  const std::vector<std::uint32_t>& stateMap) const;
    std::vector<std::uint32_t> stateMap(const DisplayList& to) const;
    bool isState(std::uint32_t i) const;
    std::uint32_t stateIndex();
    std::uint32_t keepText(const std::string& text);
    static bool meets(const Call& c, const std::vector<TRect>& areas);
    // The calls meeting area, ascending: through the rows where indexed.
    void meeting(const TRect& area, std::vector<std::uint32_t>& out) const;

    // Rows of kZeile logical units each (a finished list of many calls):
    // a call is listed in every row it meets, one that meets more than
    // kHoch rows in hoch only.
    static constexpr std::int32_t kZeile = 64;
    static constexpr std::int64_t kHoch = 16;
    static constexpr std::size_t kIndexAb = 2048;
    std::int32_t zeile0_ = 0; // the first row's number
    std::vector<std::vector<std::uint32_t>> zeilen_;
    std::vector<std::uint32_t> hoch_;

    Canvas* measure_;
    bool nurWasZeigt_ = false;
    std::vector<Call> calls_;
    std::vector<TPoint> points_;
    std::vector<std::string> texts_;
    std::vector<State> states_; // each state once
    // The calls that paint an opaque cell, ascending, and the pixels it surely covers.
    std::vector<std::pair<std::uint32_t, TRect>> gruende_;
    std::unordered_multimap<std::size_t, std::uint32_t> stateByHash_;
    std::uint32_t current_ = std::numeric_limits<std::uint32_t>::max();
    TRect bounds_{};
    std::size_t bytes_ = 0; // once finished
};

} // namespace beb
