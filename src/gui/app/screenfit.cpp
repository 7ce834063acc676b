#include "gui/app/screenfit.h"

#include "core/app/window_fit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace beb::gui {

namespace {

TileRect rectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

} // namespace

void fitToScreen(QWidget* w) {
    if (!w || !w->isWindow() || (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    const QScreen* screen = w->screen();
    if (!screen) return;
    WindowFrame frame = kLeastFrame;
    if (const QWindow* h = w->windowHandle()) {
        const QMargins m = h->frameMargins();
        frame = WiderFrame(frame, {m.left(), m.top(), m.right(), m.bottom()});
    }
    const TileRect was = rectOf(w->geometry());
    const TileRect fit = FitWindow(was, frame, rectOf(screen->availableGeometry()));
    if (fit.w != was.w || fit.h != was.h) {
        // A window that insists on more than the screen has keeps it; the
        // test of every window at the smallest screen finds it.
        w->resize(fit.w, fit.h);
    }
    // move() places the frame's corner (once the platform knows the frame),
    // the fit is the inner area's: the frame is put where the frame taken
    // for the fit begins, so a thinner real frame only moves the window in.
    if (fit.x != was.x || fit.y != was.y) w->move(fit.x - frame.left, fit.y - frame.top);
}

ScreenFitter::ScreenFitter(QObject* parent) : QObject(parent) {}

bool ScreenFitter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) fitToScreen(w);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace beb::gui
