#pragma once
#include "core/dialogs/field_rules.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QLineEdit;
class QWidget;

namespace beb::gui {

// Who checks a field's value besides its characters.
enum class FieldCheck : unsigned char {
    // The field itself: a text that does not read within the bounds when the
    // field is left goes back to the text it had on entry, with one message.
    Value,
    // The dialog's editor holds or refuses values and says so itself; the
    // field only filters what is typed, pasted or dropped.
    Chars,
    // The dialog's editor says what it refuses; the field, when left holding
    // a text outside its bounds, goes back to the text it had on entry
    // without a message of its own, so that field and plan agree.
    Restore,
};

// Gives an edit field its description: typed, pasted and dropped text (and
// text the program writes) passes the description's rule (FieldEnter); a
// refused entry leaves the text the field had when the user entered it, with
// one message at the field. The binding lives as long as the field.
void BindField(QLineEdit* e, const FieldRule& rule, FieldCheck check = FieldCheck::Value);
// The description bound to a field, or null.
const FieldRule* BoundField(const QLineEdit* e);

// Binds every edit field below root: by object name from the table, else a
// whole-number field (TNumEdit) as kWholeField and any other as kFreeTextField.
// Edits inside combo boxes and spin boxes are theirs, not the dialog's.
// Answers how many fields were bound.
int BindFields(QWidget* root, std::initializer_list<std::pair<const char*, FieldRule>> table,
               FieldCheck check = FieldCheck::Value);

// Where a field's message goes. By default it becomes the field's tool tip
// and shows beside it; tests count them. An empty message takes it back.
using FieldMessageSink = std::function<void(QLineEdit*, const QString&)>;
// Sets the sink; an empty function restores the default. Answers the old one.
FieldMessageSink SetFieldMessageSink(FieldMessageSink sink);

} // namespace beb::gui
