#pragma once
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <string>

class QPainter;

namespace beb {
class Canvas;
}

namespace beb::gui {

// The plan drawn once into an image and kept until it may look different.
// Scrolling, uncovering the window and the overlays of hovering and
// dragging then copy pixels instead of drawing the whole plan again, which
// on a plan of a thousand TVs takes a large part of a second.
//
// What may change the picture without an edit is part of the key; an edit
// must call invalidate().
class PlanImage {
public:
    struct Key {
        double zoom = 1.0;
        bool timerRunning = false;
        int dragMode = 0;
        bool changed = false;      // saving clears it, and the title block shows the file
        std::string fileName;
        QSize area;                // the drawing area's size
        bool operator==(const Key&) const = default;
    };

    // Images larger than this keep only what the window shows and a margin.
    static constexpr std::int64_t kMaxPixels = 24'000'000;

    void invalidate() { valid_ = false; }
    bool holds(const QRect& r, const Key& key) const { return valid_ && key == key_ && kept_.contains(r); }

    // Copies the part r of the plan (drawing-area coordinates) to out at
    // r's place. The plan is drawn first when the kept image is out of date
    // or does not cover r: the whole area if it is small enough, else
    // visible grown by a quarter of its size on each side. paint draws the plan
    // onto a canvas whose origin is the area's; if it throws, what was
    // drawn is shown, nothing is kept and the exception goes on.
    void draw(QPainter& out, const QRect& r, const QRect& visible, const Key& key,
              const std::function<void(Canvas&)>& paint);

private:
    QImage image_;
    QRect kept_;
    Key key_;
    bool valid_ = false;
};

} // namespace beb::gui
