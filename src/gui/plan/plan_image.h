#pragma once
#include "gui/plan/plan_scene.h"

#include <QImage>
#include <QRegion>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QObject;
class QPainter;

namespace beb {
class PlanDocument;
}

namespace beb::gui {

// The plan window's picture: tiles of kTile device pixels at the zoom
// shown, painted off the interface thread from the plan's scene (its
// recordings at that zoom, which never change once made) and kept until
// an edit changes what they show. The interface thread records the scene
// (on the worker threads, waiting for them) when the plan or the zoom
// changed, and puts finished tiles on the screen; a tile not yet there
// shows the picture of the zoom before, scaled, or white.
//
// States (docs/architecture.md, "The plan window's picture"):
//   none -> shown: the first paint records the scene and asks for tiles;
//   an edit or a key that changes the drawing -> recorded again, tiles
//   where it changed dropped; a new zoom or size -> the tiles stand in;
//   a tile that arrives -> kept, its place repainted; idle -> what is far
//   from the view goes.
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
        QSize area;                // the drawing area's logical size
        double scale = 1.0;        // device pixels a logical pixel: the screen's ratio
        bool operator==(const Key&) const = default;
    };

    // A tile asked for arrived and is kept: its place (logical) is to be
    // painted again. Called on the interface thread.
    std::function<void(const QRect&)> arrived;

    // Paints the part r (logical drawing-area coordinates) of the plan onto
    // out, which maps logical pixels to the device as key.scale says: the
    // tiles at hand, elsewhere the stand-in or white. The tiles missing
    // within visible are asked for first, then those around it. A drawing
    // that throws: what it drew up to the error is painted here and now,
    // nothing is kept, and the exception goes on.
    void paint(QPainter& out, const QRect& r, const QRect& visible, const Key& key, const PlanDrawing& drawing);
    void paint(QPainter& out, const QRect& r, const QRect& visible, const Key& key,
               const std::function<void(Canvas&)>& drawing) {
        paint(out, r, visible, key, PlanDrawing{drawing, 0, {}, {}});
    }

    // Draw everything anew next time.
    void invalidate() {
        scene_.reset();
        tiles_.clear();
        dirty_.clear();
    }
    // The plan may have changed anywhere: record it all and paint where it
    // differs from what the tiles show.
    void edited() {
        stale_ = true;
        marked_ = false;
    }
    // Only the parts whose marks (or the drawing's stand) differ from the
    // kept ones have changed: those are recorded, and the plan compared.
    void editedMarked() {
        if (!stale_) marked_ = true;
        stale_ = true;
    }

    // Whether tiles asked for have not arrived yet.
    bool pending() const { return !asked_.empty(); }
    // Waits for the tiles asked for and keeps them, without arrived (tests,
    // the bench, a window that must show the plan at once).
    void settle();
    // Whether every tile of r is at hand for key.
    bool holds(const QRect& r, const Key& key) const;
    // Once idle: the tiles beyond what shows and a tile around it, and the
    // stand-in, go; free tile memory beyond what shows goes back.
    void trim(const QRect& visible);
    // The memory the picture holds, in MB by name, for the window's account.
    std::vector<std::pair<const char*, double>> memory() const;

private:
    struct Inbox;
    using Tiles = std::unordered_map<std::uint64_t, QImage>;
    static std::uint64_t Id(int tx, int ty) { return std::uint64_t(std::uint32_t(tx)) << 32 | std::uint32_t(ty); }
    // The device pixels of the whole picture of key.
    static QSize Whole(const Key& key);
    // Device rectangle of tile (tx, ty) within whole.
    static QRect TileRect(int tx, int ty, QSize whole);
    // Brings the scene up to key and drawing; false, painting what was
    // drawn onto out, when the drawing failed (failed set).
    bool bringUp(QPainter& out, const QRect& r, const Key& key, const PlanDrawing& drawing, std::exception_ptr& failed);
    void ask(int tx, int ty);
    // Keeps the tiles that arrived and tells arrived where, but not within
    // painting (being painted now).
    void take(const QRect* painting);

    std::shared_ptr<Inbox> inbox_;
    std::unique_ptr<QObject> receiver_;
    std::shared_ptr<const PlanScene> scene_;
    Key key_;
    std::uint64_t generation_ = 0;
    bool stale_ = false, marked_ = false;
    Tiles tiles_;
    // Tiles an edit changed in part: the device pixels to paint again over
    // what the tile shows (white until they arrive).
    std::unordered_map<std::uint64_t, QRegion> dirty_;
    std::unordered_map<std::uint64_t, std::uint64_t> asked_; // tile -> generation asked for
    // The tiles of the zoom before, standing in until the new ones arrive.
    Key standInKey_;
    Tiles standIn_;
};

// The key of doc's picture at zoom for a drawing area of the whole plan's
// size, the drag mode, changed flag and file name as the document has them.
PlanImage::Key PlanKeyOf(const PlanDocument& doc, double zoom, bool timerRunning, double scale = 1.0);

// An edit of doc asks image for a new drawing: only the parts whose marks the
// edit stepped are recorded anew when it said it marked what it changed
// (PlanDocument::NurMarkierteGeaendert), else everything.
void PlanEdited(PlanImage& image, PlanDocument& doc);

} // namespace beb::gui
