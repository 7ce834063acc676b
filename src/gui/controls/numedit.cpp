#include "gui/controls/numedit.h"

#include "core/dialogs/controls.h"

namespace beb::gui {

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {}

std::int32_t TNumEdit::Number() {
    std::string t = text().toStdString();
    const std::int32_t v = NumEditRead(t);
    const QString cleaned = QString::fromStdString(t);
    if (cleaned != text()) setText(cleaned);
    return v;
}

void TNumEdit::setNumber(std::int32_t value) { setText(QString::fromStdString(NumEditText(value))); }

} // namespace beb::gui
