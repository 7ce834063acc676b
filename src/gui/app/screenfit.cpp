#include "gui/app/screenfit.h"

#include "core/app/window_fit.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace beb::gui {

namespace {

TileRect rectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

} // namespace

// The dialog's content, as it was laid out, goes into a scroll area that
// fills the dialog, so that the dialog can be smaller than its content: on
// a small screen, or at a large scale, every control can still be reached.
// Done once per dialog, when it first does not fit.
QScrollArea* InsRollfeld(QWidget* w) {
    if (auto* da = w->findChild<QScrollArea*>(QStringLiteral("FensterRollfeld"), Qt::FindDirectChildrenOnly))
        return da;
    const QSize entworfen = w->size().expandedTo(w->minimumSize());
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("FensterInhalt"));
    if (QLayout* l = w->layout()) {
        // The layout goes over with the widgets it holds, and lays them out
        // in what the window has, down to the size they ask for: a text
        // view that scrolls by itself is not scrolled a second time, its
        // lower edge and scroll bar out of sight, nor squeezed to a line.
        inhalt->setMinimumSize(l->sizeHint().boundedTo(entworfen).expandedTo(w->minimumSize()));
        inhalt->setLayout(l);
    } else {
        inhalt->setMinimumSize(entworfen);
    }
    const QList<QWidget*> kinder = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* k : kinder) {
        if (k == inhalt || k->isWindow()) continue;
        const QRect wo = k->geometry();
        const bool zeigen = !k->isHidden();
        // A control no one gave a size takes its own again as it shows: its
        // text or font may yet change (a style sheet's font comes with the
        // new parent), and a size fixed here would cut it.
        const bool eigeneGroesse = !k->testAttribute(Qt::WA_Resized);
        k->setParent(inhalt);
        if (eigeneGroesse) k->move(wo.topLeft());
        else k->setGeometry(wo);
        if (zeigen) k->show();
    }
    auto* rollfeld = new QScrollArea(w);
    rollfeld->setObjectName(QStringLiteral("FensterRollfeld"));
    rollfeld->setFrameShape(QFrame::NoFrame);
    rollfeld->setWidgetResizable(true);
    rollfeld->setWidget(inhalt);
    auto* lage = new QVBoxLayout(w);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(rollfeld);
    // The dialog may be showing already (its children were shown before
    // its show event): what is new here shows by itself.
    inhalt->show();
    rollfeld->show();
    return rollfeld;
}

void fitToScreen(QWidget* w, bool move) {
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
        // A dialog smaller than its content scrolls it; a dialog of fixed
        // size may then be smaller too, up to its designed size.
        if (qobject_cast<QDialog*>(w) && (fit.w < was.w || fit.h < was.h)) {
            const QSize gross = w->size().expandedTo(w->minimumSize());
            InsRollfeld(w);
            w->setMinimumSize(std::min(gross.width(), 200), std::min(gross.height(), 150));
            w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        // A window that insists on more than the screen has keeps it; the
        // test of every window at the smallest screen finds it.
        w->resize(fit.w, fit.h);
    }
    // move() places the frame's corner (once the platform knows the frame),
    // the fit is the inner area's: the frame is put where the frame taken
    // for the fit begins, so a thinner real frame only moves the window in.
    if (move && (fit.x != was.x || fit.y != was.y)) w->move(fit.x - frame.left, fit.y - frame.top);
}

ScreenFitter::ScreenFitter(QObject* parent) : QObject(parent) {}

bool ScreenFitter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
            if (qobject_cast<QDialog*>(w) && !w->testAttribute(Qt::WA_Moved)) {
                // A dialog that no one placed centres itself on its parent
                // as it shows (a message box also takes its size then):
                // moving it here would pin it to the screen's corner. It
                // is made to fit now and brought on to the screen after.
                fitToScreen(w, false);
            } else {
                fitToScreen(w);
            }
            // Until the window manager has framed the window its frame is
            // a guess: a window placed by its inner area at the screen's
            // top lost its title bar above it. Fitted again once framed.
            QPointer<QWidget> later(w);
            for (const int ms : {0, 250})
                QTimer::singleShot(ms, w, [later] {
                    if (later && later->isVisible()) fitToScreen(later);
                });
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace beb::gui
