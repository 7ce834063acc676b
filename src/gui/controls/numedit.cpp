#include "gui/controls/numedit.h"

#include "core/dialogs/controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QToolTip>

namespace beb::gui {

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    // Connected before any form's handler: the last good number follows
    // every text that reads as one, however it was written.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        std::string s = t.toStdString();
        if (const auto v = NumEditParse(s)) {
            lastGood_ = *v;
            if (refused_) Mark(false);
        } else if (!refused_) {
            Mark(true);
        }
    });
}

std::int32_t TNumEdit::Number() {
    std::string t = text().toStdString();
    const auto v = NumEditParse(t);
    const QString cleaned = QString::fromStdString(t);
    if (v) {
        if (cleaned != text()) setText(cleaned);
        return *v;
    }
    if (!refused_) Mark(true);
    return lastGood_;
}

void TNumEdit::setNumber(std::int32_t value) {
    lastGood_ = value;
    setText(QString::fromStdString(NumEditText(value)));
    if (refused_) Mark(false);
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (refused_) setNumber(lastGood_);
}

void TNumEdit::Mark(bool refused) {
    refused_ = refused;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, refused ? QColor(0xC0, 0xC0, 0xC0) : QApplication::palette(this).color(QPalette::Base));
    setPalette(pal);
    const QString msg = refused ? QString::fromStdString(NumEditRefused(text().toStdString(), lastGood_)) : QString();
    setToolTip(msg);
    if (refused && isVisible()) QToolTip::showText(mapToGlobal(QPoint(0, height())), msg, this);
    else if (!refused) QToolTip::hideText();
}

} // namespace beb::gui
