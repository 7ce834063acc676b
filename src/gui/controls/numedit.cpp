#include "gui/controls/numedit.h"

#include "core/dialogs/controls.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QToolTip>

namespace beb::gui {

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    // Connected before any form's handler: the last good number follows
    // every text that reads as one, however it was written.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        const std::string s = t.toStdString();
        if (const auto v = NumEditParse(s)) {
            lastGood_ = *v;
            if (refused_) Mark(false);
        } else if (NumEditPending(s)) {
            if (refused_) Mark(false);
        } else if (!refused_) {
            Mark(true);
        }
    });
}

std::int32_t TNumEdit::Number() {
    const std::string t = text().toStdString();
    if (const auto v = NumEditParse(t)) return *v;
    if (!refused_ && !NumEditPending(t)) Mark(true);
    return lastGood_;
}

void TNumEdit::setNumber(std::int32_t value) {
    lastGood_ = value;
    setText(QString::fromStdString(NumEditText(value)));
    if (refused_) Mark(false);
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // The dialog may have put its kept number back already (with its signals
    // blocked); only a text still refused or empty goes back to the last
    // good number.
    const std::string t = text().toStdString();
    if (const auto v = NumEditParse(t)) {
        lastGood_ = *v;
        if (refused_) Mark(false);
    } else {
        setNumber(lastGood_);
    }
}

void TNumEdit::Mark(bool refused) {
    refused_ = refused;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, refused ? QColor(0xC0, 0xC0, 0xC0) : QApplication::palette(this).color(QPalette::Base));
    setPalette(pal);
    if (quiet_) return;
    const QString msg = refused ? QString::fromStdString(NumEditRefused(text().toStdString(), lastGood_)) : QString();
    setToolTip(msg);
    if (refused && isVisible()) QToolTip::showText(mapToGlobal(QPoint(0, height())), msg, this);
    else if (!refused) QToolTip::hideText();
}

TNumUpDown::TNumUpDown(TNumEdit* edit, QWidget* parent, std::int32_t lo, std::int32_t hi)
    : QWidget(parent), edit_(edit) {
    setRange(lo, hi);
    const QRect g = edit->geometry();
    setGeometry(g.right() + 1, g.top(), 13, g.height());
    auto* up = up_ = new QToolButton(this);
    auto* down = down_ = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    const int h = g.height() / 2;
    up->setGeometry(0, 0, 13, h);
    down->setGeometry(0, h, 13, g.height() - h);
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
    // The arrows are the mouse's way; Tab goes from field to field, and the
    // arrow keys in the field step it.
    up->setFocusPolicy(Qt::NoFocus);
    down->setFocusPolicy(Qt::NoFocus);
    edit->installEventFilter(this);
}

bool TNumUpDown::eventFilter(QObject* watched, QEvent* e) {
    if (watched == edit_ && e->type() == QEvent::KeyPress && isEnabled() && isVisible()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            step(k->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TNumUpDown::setRange(std::int32_t lo, std::int32_t hi) {
    lo_ = lo;
    hi_ = std::max(lo, hi);
}

void TNumUpDown::step(int d) {
    if (onStep) return onStep(d);
    const std::int64_t v = std::int64_t(edit_->Number()) + d;
    edit_->setNumber(std::int32_t(std::clamp<std::int64_t>(v, lo_, hi_)));
}

} // namespace beb::gui
