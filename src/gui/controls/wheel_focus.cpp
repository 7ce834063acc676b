#include "gui/controls/wheel_focus.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace beb::gui {

namespace {

// Controls whose value a wheel notch changes. Scroll bars are left alone:
// turning the wheel over one is scrolling.
bool ChangesValue(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w)) return false;
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

// The control a wheel event over w is meant for: w or the value control it
// belongs to (the line edit inside a spin box or an editable combo).
QWidget* ValueControl(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (ChangesValue(p)) return p;
        if (p->isWindow()) break;
    }
    return nullptr;
}

} // namespace

bool WheelFocusRule::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
    QWidget* control = ValueControl(static_cast<QWidget*>(watched));
    if (!control || control->hasFocus()) return false;
    // The notch goes to what holds the control, and on up until one takes
    // it (a scroll area scrolls, the dialog base scrolls its preview): Qt
    // hands a wheel event it did not get from the system to no parent.
    auto* we = static_cast<QWheelEvent*>(event);
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        QWheelEvent copy(p->mapFromGlobal(we->globalPosition()), we->globalPosition(), we->pixelDelta(),
                         we->angleDelta(), we->buttons(), we->modifiers(), we->phase(), we->inverted(), we->source());
        QApplication::sendEvent(p, &copy);
        if (copy.isAccepted() || p->isWindow()) break;
    }
    return true;
}

void installWheelFocusRule(QCoreApplication& app) {
    if (app.findChild<WheelFocusRule*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app.installEventFilter(new WheelFocusRule(&app));
}

} // namespace beb::gui
