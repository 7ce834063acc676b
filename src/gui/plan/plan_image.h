#pragma once
#include "core/base/canvas.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;

namespace beb {
class DisplayList;
class PlanDocument;
}

namespace beb::gui {

class Zeilenarbeit;

// Which element a part draws and its change mark: while both and the
// drawing's `stand` stay, the part draws the same calls.
struct PartMark {
    const void* element = nullptr;
    std::uint64_t mark = 0;
};

// A drawing in three parts: begin, then parts that do not depend on each
// other's drawing (recorded apart on several threads and joined in their
// order), then end.
struct PlanDrawing {
    PlanDrawing() = default;
    PlanDrawing(std::function<void(Canvas&)> b, std::size_t n, std::function<void(Canvas&, std::size_t)> p,
                std::function<void(Canvas&)> e)
        : begin(std::move(b)), parts(n), part(std::move(p)), end(std::move(e)) {}

    std::function<void(Canvas&)> begin;
    std::size_t parts = 0;
    std::function<void(Canvas&, std::size_t)> part;
    std::function<void(Canvas&)> end;
    // When given, a part recorded before is used again after an edit while
    // its mark and stand are the same (and zoom, kept area and the canvas's
    // state after begin): only the parts marked since are recorded.
    std::function<PartMark(std::size_t)> mark;
    std::uint64_t stand = 0;
    // When given, the end a few of its elements at a time: endRange over
    // consecutive ranges of 0 up to endCount(), on one canvas, draws what
    // end draws. Asked for only when the end is drawn: on a large plan,
    // listing its elements walks tens of thousands of them, and a drawing
    // is made for every idle step.
    std::function<std::size_t()> endCount;
    std::function<void(Canvas&, std::size_t, std::size_t)> endRange;
};

// The plan window's drawing of doc: the title block first, each TV a part,
// marked with the document's change marks.
PlanDrawing PlanDrawingOf(PlanDocument& doc, double zoom, bool timerRunning);

// An area of a picture still to paint, in pieces from the side next to what
// is drawn: rows from its top, or from its bottom, or, where spalten is
// given (the work of its columns from links on), columns from its left.
struct RestFeld {
    TRect r;
    bool vonUnten = false;
    std::shared_ptr<const Zeilenarbeit> spalten;
    std::int32_t links = 0;
};
// A piece to paint and about how much drawing it takes (as
// DisplayList::Work counts it).
struct RestStueck {
    TRect r;
    double arbeit = 0;
};
// Cuts the next piece off the last of felder (not empty), from list's
// drawing (indexed): whole rows of the index, as many as hold at most
// arbeit (at least one, at most about pixel pixels). A row that holds more
// than arbeit is cut off as a field of its own, painted by columns, each of
// at most arbeit (at least kSpalte wide). A field painted wholly goes.
// Pieces cut only at the index's rows draw again less of what crosses them.
RestStueck NaechstesStueck(const DisplayList& list, std::vector<RestFeld>& felder, double arbeit, std::int64_t pixel);
inline constexpr std::int32_t kSpalte = 16;

// The plan drawn once into an image and kept until it may look different.
// Scrolling, uncovering the window and the overlays of hovering and
// dragging then copy pixels instead of drawing the whole plan again, which
// on a plan of a thousand TVs takes a large part of a second.
//
// What may change the picture without an edit is part of the key; an edit
// must call edited(). The picture keeps the drawing it shows as calls: after
// an edit the plan is drawn into a new list and only where the two differ is
// the picture painted again, so that changing one TV repaints one TV.
// Painting itself is spread over worker threads in bands.
class PlanImage {
public:
    PlanImage();
    ~PlanImage();
    PlanImage(const PlanImage&) = delete;
    PlanImage& operator=(const PlanImage&) = delete;

    struct Key {
        double zoom = 1.0;
        bool timerRunning = false;
        int dragMode = 0;
        bool changed = false;      // saving clears it, and the title block shows the file
        std::string fileName;
        QSize area;                // the drawing area's size
        bool operator==(const Key&) const = default;
    };

    // The whole plan is painted while what shows and its margin are at
    // least 1/kGanzAb of it; else only they are, and the plan is recorded
    // for scrolling: painting the rest of a large sheet at every new zoom
    // took most of the processor time of a zoom step, and its memory.
    static constexpr std::int64_t kGanzAb = 2;
    // A plan larger than this at its zoom is kept in a picture of the part
    // alone (where a pixel may differ from the whole picture's, see kept_).
    static constexpr std::int64_t kMaxPixels = 128'000'000;
    // What a step of drawRest aims to take: input arriving meanwhile waits
    // for one step, and a frame is 16 ms.
    static constexpr double kSchrittMs = 8.0;
    // From this many parts, or from this many calls in the drawing shown
    // before (parts that draw much, as on multi-conductor plans), a new zoom
    // first shows the picture it had, scaled, and draws what shows once
    // idle: recording and painting them at the new zoom takes longer than a
    // step.
    static constexpr std::size_t kVorschauTeile = 200;
    static constexpr std::size_t kVorschauAufrufe = 16384;

    // Whether drawRest has work for the idle window: the rest of the area
    // beyond what the window showed first (and a margin), or making memory
    // ready for the next edit's recording.
    bool restPending() const { return (rest_ || vorhalten_) && valid_ && !stale_; }
    // A step of drawing the whole area, for a window that is idle after a
    // paint that drew only what shows (or a stand-in): a new zoom or plan
    // shows sooner, and scrolling afterwards copies pixels. Each step takes
    // about kSchrittMs by the pace of the one before: steps record a few
    // parts each, join them a run a step, then paint a piece of rows next
    // to what is drawn; restPending() stays true until the last. Within the
    // part drawn before, the whole picture is the same pixel for pixel.
    // Nothing happens unless restPending() and key is the kept one; any
    // other drawing starts the rest anew. The last step, or the only one
    // after a paint of the whole area, makes the memory ready for the next
    // edit's recording. A drawing that throws leaves the part drawn before;
    // the exception is returned.
    std::exception_ptr drawRest(const Key& key, const PlanDrawing& drawing);

    // What the last step of drawRest painted (drawing-area coordinates), for
    // the window to show.
    QRect neuGemalt() const { return neuGemalt_; }
    // What the last step of drawRest did, for the window's log of steps:
    // "aufnehmen", "fuegen", "ende", "malen", "vorhalten" (nullptr: nothing).
    const char* schrittArt() const { return schrittArt_; }

    // The memory the picture and each kind of its recordings hold, in MB
    // by name, for the window's account of its memory.
    std::vector<std::pair<const char*, double>> Speicher() const;

    // Draw everything anew next time.
    void invalidate() {
        valid_ = false;
        partsValid_ = false;
    }
    // The plan may have changed: record it all and compare it with the kept
    // drawing next time.
    void edited() {
        stale_ = true;
        partsValid_ = false;
    }
    // Only the parts whose marks (or the drawing's stand) differ from the
    // kept ones have changed: those are recorded, and the plan compared.
    void editedMarked() { stale_ = true; }
    bool holds(const QRect& r, const Key& key) const {
        return valid_ && !stale_ && key == key_ && gemalt_.contains(r);
    }

    // Copies the part r of the plan (drawing-area coordinates) to out at
    // r's place. The plan is drawn first when the kept image is out of date
    // or does not cover r: visible grown by a quarter of its size on each
    // side, or the whole area where that is much of it; after edited(),
    // or when only what the key shows changed, it is compared instead. The
    // drawing draws the plan onto a canvas whose origin is the area's; if it
    // throws, what was drawn is shown, nothing is kept and the exception
    // goes on.
    void draw(QPainter& out, const QRect& r, const QRect& visible, const Key& key, const PlanDrawing& drawing);
    void draw(QPainter& out, const QRect& r, const QRect& visible, const Key& key,
              const std::function<void(Canvas&)>& paint) {
        draw(out, r, visible, key, PlanDrawing{paint, 0, {}, {}});
    }

private:
    // Draws the plan into a new list measured on image_; what throws is
    // recorded up to there and passed on through failed.
    // With vorab only the first vorab of the parts still to record are
    // recorded and kept, for the next recording to take (reuse): the list
    // then holds nothing of the parts, and teileOffen_ tells whether parts
    // are left to record.
    // With vorab the beginning is drawn only when the parts kept did not
    // start from its state: it is the same every step.
    std::unique_ptr<DisplayList> record(const PlanDrawing& drawing, std::exception_ptr& failed, bool reuse,
                                        std::size_t vorab = 0);
    // Records the parts on the worker threads, each into a list of its own,
    // or takes the one kept when it is unchanged (reuse), joins them into
    // the list in order, and records the end after them.
    void recordParts(DisplayList& list, const PlanDrawing& drawing, uchar* bits, bool reuse, std::size_t vorab);
    // Records the plan anew and paints where it differs from the kept list.
    std::exception_ptr paintDifferences(const Key& key, const PlanDrawing& drawing);
    // After an edit that marked a few parts: records the beginning, those
    // parts and the end, puts them into the kept list in place of what they
    // drew before and adds where they differ to areas; false, having
    // changed nothing, where the kept list is not joined from the same
    // parts as they start now (or many changed, or a recording failed).
    bool ersetzen(const PlanDrawing& drawing, std::vector<TRect>& areas);
    // Chooses the area to keep and paints what of it shows first; false
    // when no image of that size can be had.
    bool paintAll(const QRect& r, const QRect& visible, const Key& key, const PlanDrawing& drawing,
                  std::exception_ptr& failed);
    // Keeps a picture of the whole plan to hold ziel and paints the part
    // drawn of it; false when no image of that size can be had.
    bool paintArea(const QRect& ziel, const QRect& drawn, const QRect& visible, const Key& key,
                   const PlanDrawing& drawing, std::exception_ptr& failed);
    // Of a plan kept in part, once the whole plan is recorded (see
    // aufnahme_): area kept instead, what is new of it painted from the
    // kept list and the rows no longer kept given back; false when that
    // cannot be done.
    bool verschieben(const QRect& area, const Key& key);
    // What the rest records: the whole plan, also where only a part of it
    // is painted (for scrolling).
    QRect ganzeAufnahme() const;
    // Where the canvases that record measure may show, in the picture's
    // pixels: aufnahme_, when that is not the whole picture.
    std::optional<QRectF> messBereich() const;
    // Paints list_ where it changed (areas of the drawing), within what is
    // drawn: the whole part drawn where that is much of it.
    void malenWo(const std::vector<TRect>& geaendert);
    // Paints list over the whole part drawn.
    void malenGanz(const DisplayList& list);
    // Gives the memory of the picture's rows outside behalten back (they read
    // as black after).
    void zeilenFreigeben(const QRect& behalten);
    // Forgets the steps of the rest taken so far.
    void restAbbrechen();
    // A step of making spare_ ready to record the whole plan into.
    void vorhalten();

    QImage image_;
    std::unique_ptr<DisplayList> list_;  // what image_ shows
    std::unique_ptr<DisplayList> spare_; // the one before, kept for its memory
    std::unique_ptr<DisplayList> endList_; // the end, recorded beside the join
    std::unique_ptr<DisplayList> altList_; // a stretch of list_ before an edit replaces it
    // Each part's last recording by the element it draws, valid for
    // partsStand_ and the kept area; lists no longer used keep their memory.
    struct KeptPart {
        std::uint64_t mark = 0;
        std::unique_ptr<DisplayList> list;
    };
    std::unordered_map<const void*, KeptPart> parts_;
    std::vector<std::unique_ptr<DisplayList>> spareParts_;
    std::uint64_t partsStand_ = 0;
    bool partsValid_ = false;
    // The canvas's state after begin that the kept parts started from.
    struct StartState {
        CanvasPen pen;
        CanvasBrush brush;
        CanvasFont font;
        std::int32_t align = 0;
        std::int32_t cellHeight = 0;
        TPoint penPos;
        bool operator==(const StartState&) const = default;
    };
    static StartState StateOf(const Canvas& c);
    static void Setzen(Canvas& c, const StartState& s);
    StartState partsStart_;
    // What a list joined from the beginning, every part and the end holds:
    // each part's mark, in order, and what they were recorded from.
    struct Gefuegt {
        bool gueltig = false;
        std::vector<PartMark> marken;
        StartState start;
        std::uint64_t stand = 0;
        QRect aufnahme;
    };
    Gefuegt listGefuegt_;  // of list_
    Gefuegt restGefuegt_;  // of restList_
    Gefuegt joinGefuegt_;  // of the list the last recording joined
    bool stale_ = false;
    // The picture's area: the whole plan's, also where only a part of it is
    // painted (ziel_). Qt's raster engine clips a line or a shape's edge to
    // the picture in the picture's coordinates, so that a picture cut to
    // the part, at any of its sides, places a pixel here and there
    // otherwise (also tens of pixels in, not only at its edge); a clip
    // within the whole picture does not. Only the rows written take memory.
    // Beyond kMaxPixels, the part's area.
    QRect kept_;
    QRect ziel_;   // what it is to hold drawn: all of kept_, or what shows and a margin
    QRect gemalt_; // what of ziel_ is drawn: all of it, or what showed first
    QRect aufnahme_; // what the kept recordings hold: gemalt_, or all of the plan
    // Where the picture of the zoom before stands in, scaled, until the
    // steps once idle have drawn it (what shows first, sicht_); empty when
    // none does.
    QRect vorschau_, sicht_;
    QRect neuGemalt_;
    const char* schrittArt_ = nullptr;
    Key key_;
    bool valid_ = false;
    bool rest_ = false; // gemalt_ is not all of ziel_, or the whole plan is not recorded, and drawRest has not tried yet
    bool vorhalten_ = false; // spare_ is to be made ready for the next recording
    std::size_t vorhaltenAb_ = 0, vorhaltenSeiten_ = 0; // its steps: where the next goes on, and how many pages
    std::unique_ptr<DisplayList> restList_; // the whole plan, for the rest
    bool restVorab_ = false; // some of its parts recorded and kept already
    bool teileOffen_ = false; // the last recording with vorab left parts to record
    // The rest goes in steps that each take about kSchrittMs, so that input
    // arriving meanwhile waits no longer: parts recorded a step, calls
    // joined a step, drawing painted a step, each by the pace of the step
    // before.
    std::size_t restJe_ = 0;
    double restArbeit_ = 0; // as DisplayList::IndexArbeit counts it
    // The most pixels of a piece: a white one still costs its filling.
    static constexpr std::int64_t kStueckPixel = std::int64_t(1) << 21;
    // The areas around what showed first still to paint, the next last.
    std::vector<RestFeld> restStuecke_;
    // The pieces to paint around what is drawn (or, under a stand-in, what
    // shows and its margin), into restStuecke_.
    void restFelder();
    // A step of joining the parts the rest recorded into fuegen_: the
    // beginning, a run of parts, or the end (then the list is restList_);
    // false, having done nothing, where the parts kept are not all of
    // them. An end that throws ends the rest with failed.
    bool fuegen(const PlanDrawing& drawing, std::exception_ptr& failed);
    std::unique_ptr<DisplayList> fuegen_;
    std::vector<const DisplayList*> fuegenTeile_;
    Gefuegt fuegenGefuegt_;
    std::size_t fuegenAb_ = 0;
    std::size_t restAufrufe_ = 0; // calls joined a step
    // The end's elements recorded into endList_ so far, and how many a step.
    std::size_t endeAb_ = 0, restEnde_ = 0;
};


// The key of doc's picture at zoom for a drawing area of the whole plan's
// size, the drag mode, changed flag and file name as the document has them.
PlanImage::Key PlanKeyOf(const PlanDocument& doc, double zoom, bool timerRunning);

// Where each of runs runs of n parts starts, and n at the end: run k goes
// to thread k modulo threads and takes parts as that thread's share of
// anteile (even where none is given); each run has at least one part
// (runs <= n).
std::vector<std::size_t> Laeufe(std::size_t n, std::size_t runs, int threads, const std::vector<double>& anteile);

// Records drawing into a new list measured on bild, whose pixel (0, 0) is
// the drawing's point origin, as the picture records a plan: begin, then
// the parts on the worker threads, each from the canvas state begin left,
// joined in order, then end from the state the last part left. Only the
// calls that may show on bild are kept. Where a part throws, the whole is
// recorded on one canvas again and throws there.
std::unique_ptr<DisplayList> RecordSpread(QImage& bild, QPoint origin, const PlanDrawing& drawing);

// An edit of doc asks image for a new drawing: only the parts whose marks the
// edit stepped are recorded anew when it said it marked what it changed
// (PlanDocument::NurMarkierteGeaendert), else everything.
void PlanEdited(PlanImage& image, PlanDocument& doc);

} // namespace beb::gui
