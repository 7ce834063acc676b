#pragma once
#include "core/base/canvas.h"
#include "core/base/big_memory.h"

#include <cstdint>
#include <functional>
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
// area exactly as replaying them all.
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
    // the rest, and on a large plan holding it was most of the recording's
    // time. Clear keeps the setting.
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

    // Draws the calls whose bounds meet one of the areas (all calls when
    // areas is empty) onto target, in their order and with their state.
    void Replay(Canvas& target, const std::vector<TRect>& areas = {}) const;
    // The same for the calls with the given indices (ascending) only.
    void Replay(Canvas& target, const std::vector<std::uint32_t>& calls, const std::vector<TRect>& areas) const;
    // The indices of the calls whose bounds meet one of the areas.
    std::vector<std::uint32_t> Meeting(const std::vector<TRect>& areas) const;
    // For each of n bands of equal height between top and bottom (logical
    // units), the indices of the calls that meet it and one of the areas
    // (when there are areas), of those from index from up to to.
    std::vector<std::vector<std::uint32_t>> Bands(std::int32_t top, std::int32_t bottom, int n,
                                                  const std::vector<TRect>& areas = {}, std::size_t from = 0,
                                                  std::size_t to = std::numeric_limits<std::size_t>::max()) const;
    // The same for the bands between ascending edges: band j holds the rows
    // (or the columns) from edges[j] up to edges[j + 1].
    std::vector<std::vector<std::uint32_t>> Bands(const std::vector<std::int32_t>& edges,
                                                  const std::vector<TRect>& areas = {}, std::size_t from = 0,
                                                  std::size_t to = std::numeric_limits<std::size_t>::max(),
                                                  bool spalten = false) const;
    // The same, of the calls among auswahl[from] up to auswahl[to] (ascending
    // indices, as Kandidaten gives them) instead of the calls from up to to.
    std::vector<std::vector<std::uint32_t>> Bands(const std::vector<std::int32_t>& edges,
                                                  const std::vector<TRect>& areas,
                                                  const std::vector<std::uint32_t>& auswahl, std::size_t from,
                                                  std::size_t to, bool spalten = false) const;
    // How much drawing starts (ab) and ends (bis) in each row and in each
    // column of within, of the calls from index from up to to that meet one
    // of the areas (when there are areas): a call counts in the first and in
    // the last of the rows (columns) it meets, a text by its length, as its
    // glyphs are most of its cost. A band draws every call that meets it,
    // so its work is what starts before its end less what ended before it.
    struct Profil {
        std::vector<std::uint32_t> ab, bis;
    };
    struct Arbeit {
        Profil zeilen, spalten;
    };
    Arbeit Work(const TRect& within, const std::vector<TRect>& areas = {}, std::size_t from = 0,
                std::size_t to = std::numeric_limits<std::size_t>::max()) const;
    Arbeit Work(const TRect& within, const std::vector<TRect>& areas, const std::vector<std::uint32_t>& auswahl,
                std::size_t from, std::size_t to) const;

    // An index of the calls by rows, so that a small area of a large
    // drawing finds what meets it without looking at every call: the calls
    // not yet indexed are indexed, up to to. A list growing by appending is
    // indexed as it grows; Clear forgets the index.
    void Indizieren(std::size_t to = std::numeric_limits<std::size_t>::max());
    // Whether calls are indexed.
    bool Indiziert() const { return index_.bis > 0; }
    // The indices (ascending) of the calls that meet one of the areas: found
    // through the index, and among the calls beyond it.
    std::vector<std::uint32_t> Kandidaten(const std::vector<TRect>& areas) const;
    // Whether Kandidaten is worth it for areas: the rows they meet list a
    // small part of the calls (else looking at every call, on all threads,
    // is quicker than gathering and sorting most of them).
    bool IndexLohnt(const std::vector<TRect>& areas) const;
    // The height of the index's rows, in logical units, from 0.
    static constexpr std::int32_t kIndexZeile = 32;
    // About how much drawing the rows from top up to bottom take, as Work
    // counts it, from the calls the index lists in them (a row of the index
    // met in part counts in part): enough to size pieces of a picture by.
    double IndexArbeit(std::int32_t top, std::int32_t bottom) const;

    // Of the given calls (ascending), those that may show within area: a
    // call wholly under the opaque text cells of later calls among them is
    // left out, as drawing it would change no pixel there. Only where the
    // measuring canvas told the cells (see Canvas::TextGrund).
    std::vector<std::uint32_t> Unverdeckt(const std::vector<std::uint32_t>& calls, const TRect& area) const;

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

    // A whole plan's calls and points are the largest lists: their memory is GrossAllokator's.
    using Aufrufe = std::vector<Call, GrossAllokator<Call>>;
    const Aufrufe& Calls() const { return calls_; }
    // The bounds of all calls; an empty rectangle when nothing was drawn.
    TRect Bounds() const;
    // The memory the list holds (its room, not only what it uses), for the
    // window's account of its memory.
    std::size_t Bytes() const;
    // Empty and in a new canvas's state, keeping the memory for the next drawing.
    void Clear();
    // Adds the calls of other after these, as if they had been drawn here.
    void Append(const DisplayList& other);
    // Where a stretch of the drawing starts: its first call, point, text
    // and opaque cell.
    struct Stelle {
        std::size_t calls = 0, points = 0, texts = 0, gruende = 0;
    };
    // The stretches the list was joined from: what was drawn before the
    // first Append, then each list appended (with what was drawn directly
    // after it); none before the first Append.
    std::size_t Abschnitte() const { return abschnitte_.size(); }
    // Stretch k as a list of its own, as it was when appended (out is
    // cleared first).
    void Abschnitt(std::size_t k, DisplayList& out) const;
    // Stretch k replaced by the calls of teil, as if teil had been appended
    // there: the calls before and after stay in their order, and the index
    // (if any) changes only in the rows the old and the new calls meet,
    // besides the numbers of the calls after them. An edit of one part of a
    // large drawing then costs about what that part costs.
    void Ersetzen(std::size_t k, const DisplayList& teil);
    // Append of each of parts in turn; the copying runs as parallel(n, job)
    // runs job(0) .. job(n - 1), on several threads or one after the other.
    using Parallel = std::function<void(int, const std::function<void(int)>&)>;
    void AppendAll(const std::vector<const DisplayList*>& parts, const Parallel& parallel);
    // Room for as much as like holds and a quarter more, so that drawing a
    // plan again, with a little more on it, does not grow the list.
    void Reserve(const DisplayList& like);
    // Room for these calls and those of parts, and a quarter more, so that
    // joining them a few at a time never moves what was joined before.
    void Reserve(const std::vector<const DisplayList*>& parts);
    // Empty, with the room Reserve gives in memory already written to: a
    // list kept for the next drawing, prepared while the program is idle.
    void Vorhalten(const DisplayList& like);
    // The same in steps, for a program that stays responsive meanwhile:
    // the first step (ab 0) empties the list and gives it the room, each
    // writes about seiten pages of memory, and returns where the next goes
    // on, or kBereit after the last.
    static constexpr std::size_t kBereit = std::numeric_limits<std::size_t>::max();
    std::size_t Vorhalten(const DisplayList& like, std::size_t ab, std::size_t seiten);

protected:
    void DoLine(TPoint from, TPoint to) override;

private:
    void add(Op op, const TPoint* pts, std::size_t n, TRect bounds, std::uint32_t text = 0);
    TRect figureBounds(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    TRect pointBounds(const TPoint* pts, std::size_t n) const;
    bool sameCall(std::size_t i, const DisplayList& other, std::size_t j,
                  const std::vector<std::uint32_t>& stateMap) const;
    bool isState(std::uint32_t i) const;
    std::uint32_t stateIndex();
    std::uint32_t stateIndex(const State& s);
    std::uint32_t keepText(const std::string& text);
    void draw(Canvas& target, const Call& c, std::uint32_t& current) const;
    // About how long drawing c takes, in the time of half a line.
    std::uint32_t Aufwand(const Call& c) const;
    static bool meets(const Call& c, const std::vector<TRect>& areas);
    // Bands and Work of the calls jeder(f) hands to f, in ascending order.
    template <class Jeder>
    std::vector<std::vector<std::uint32_t>> bandsOf(const std::vector<std::int32_t>& edges,
                                                    const std::vector<TRect>& areas, bool spalten,
                                                    const Jeder& jeder) const;
    template <class Jeder> Arbeit workOf(const TRect& within, const std::vector<TRect>& areas, const Jeder& jeder) const;

    // The rows of the index: kZeile logical units each, clamped to the first
    // and the last; a call is listed in every row it meets, one that meets
    // more than kHoch rows in hoch only.
    static constexpr std::int32_t kZeile = kIndexZeile;
    static constexpr std::int64_t kZeilenMax = std::int64_t(1) << 16;
    static constexpr std::int64_t kHoch = 16;
    struct Zeilenindex {
        std::vector<std::vector<std::uint32_t>> zeilen;
        std::vector<std::uint32_t> hoch;
        std::vector<std::uint64_t> arbeit; // of the calls listed in each row
        std::size_t bis = 0; // the calls before are indexed
    };
    Zeilenindex index_;
    // Adds the calls from up to to to the rows of the index.
    void indexDazu(std::size_t from, std::size_t to);
    // Takes the calls from up to to out of the index.
    void indexWeg(std::size_t from, std::size_t to);
    Stelle ende() const { return {calls_.size(), points_.size(), textCount_, gruende_.size()}; }
    Stelle abschnittEnde(std::size_t k) const { return k + 1 < abschnitte_.size() ? abschnitte_[k + 1] : ende(); }
    std::vector<Stelle> abschnitte_;

    Canvas* measure_;
    bool nurWasZeigt_ = false;
    Aufrufe calls_;
    std::vector<TPoint, GrossAllokator<TPoint>> points_;
    std::vector<std::string, GrossAllokator<std::string>> texts_; // the first textCount_ are this drawing's
    std::size_t textCount_ = 0;
    std::vector<State> states_;      // each state once
    // The calls that paint an opaque cell, ascending, and the pixels it surely covers.
    std::vector<std::pair<std::uint32_t, TRect>, GrossAllokator<std::pair<std::uint32_t, TRect>>> gruende_;
    std::unordered_multimap<std::size_t, std::uint32_t> stateByHash_;
    std::uint32_t current_ = std::numeric_limits<std::uint32_t>::max();
};

} // namespace beb
