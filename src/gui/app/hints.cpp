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
    if (event->type() != QEvent::Enter && event->type() != QEvent::Leave) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != window_) return false;
    show_(hintAt(event->type() == QEvent::Enter ? w : w->parentWidget()));
    return false;
}

} // namespace beb::gui
