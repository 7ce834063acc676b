#pragma once
#include <QWidget>

#include <functional>

namespace beb {
class Canvas;
}

namespace beb::gui {

// A white surface that a drawing of core paints through QtCanvas on every
// paint event. A drawing that fails stays as far as it came.
class CanvasSurface : public QWidget {
public:
    CanvasSurface(std::function<void(Canvas&)> draw, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<void(Canvas&)> draw_;
};

} // namespace beb::gui
