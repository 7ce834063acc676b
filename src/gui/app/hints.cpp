/*
 * Keeps a widget's hint in a dynamic property and reports the one under the mouse through a
 * callback. setHint needs no link to the watcher: Qt announces the changed property as an event,
 * which HintWatcher sees as an event filter.
 */
#include "gui/app/hints.h"

#include <QEvent>
#include <QWidget>

namespace beb::gui {

namespace {
const char* const kHint = "bebHint";
}

void setHint(QWidget* w, const QString& hint) { w->setProperty(kHint, hint); }

QString hintAt(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QString h = w->property(kHint).toString();
        if (!h.isEmpty()) return h;
    }
    return {};
}

HintWatcher::HintWatcher(QWidget* window, std::function<void(const QString&)> show)
    : QObject(window), window_(window), show_(std::move(show)) {}

bool HintWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave: {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != window_) return false;
        // Moving from a child back onto its parent brings no Enter for the parent, so Leave makes
        // the parent current. Leaving a window without a parent gives null and thus an empty hint.
        under_ = event->type() == QEvent::Enter ? w : w->parentWidget();
        show_(hintAt(under_));
        return false;
    }
    case QEvent::DynamicPropertyChange: {
        // The hint of the widget under the mouse, or of one it inherits its
        // hint from, changed.
        if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() != kHint) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !under_ || (w != under_ && !w->isAncestorOf(under_))) return false;
        show_(hintAt(under_));
        return false;
    }
    default:
        return false;
    }
}

} // namespace beb::gui
