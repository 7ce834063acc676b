/*
 * Answers two questions about a key press in a dialog: whether it presses the focused button, and
 * which way of closing it asks for.
 */
#include "gui/controls/keys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

namespace beb::gui {

bool pressFocusedButton(QWidget* window, const QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    auto* b = qobject_cast<QAbstractButton*>(window->focusWidget());
    if (!b || !b->isEnabled() || !b->isVisible()) return false;
    b->click();
    return true;
}

std::optional<CloseWay> closeWayOfKey(const QKeyEvent* e, const QWidget* focus) {
    // The keypad's Enter carries KeypadModifier, so that one passes; with Shift, Ctrl or Alt held,
    // no key closes.
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier) return std::nullopt;
    if (e->key() == Qt::Key_Escape) return CloseWay::Escape;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && qobject_cast<const QLineEdit*>(focus))
        return CloseWay::Enter;
    return std::nullopt;
}

} // namespace beb::gui
