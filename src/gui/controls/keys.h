#pragma once
#include "core/dialogs/control_view.h"

#include <optional>

class QKeyEvent;
class QWidget;

namespace beb::gui {

// Return and Enter press the button that has the focus in window, as Space
// does; true when a button took the key. Dialogs whose buttons are no
// default buttons call it from their key handler.
bool pressFocusedButton(QWidget* window, const QKeyEvent* e);

// The way a key asks a dialog to close: Esc, and Return or Enter that reach
// the dialog from an edit field (one that takes the key keeps it); nothing
// for any other key.
std::optional<CloseWay> closeWayOfKey(const QKeyEvent* e, const QWidget* focus);

} // namespace beb::gui
