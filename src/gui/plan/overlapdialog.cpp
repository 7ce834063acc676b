#include "gui/plan/overlapdialog.h"

#include "gui/controls/keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace beb::gui {

namespace {
constexpr int kMargin = 8;
constexpr int kIcon = 32;
} // namespace

TOverlapDialog::TOverlapDialog(const OverlapDialog& d, QWidget* parent) : QDialog(parent), result_(mrCancel) {
    setObjectName(QStringLiteral("MFMessageDlg"));
    setWindowTitle(QString::fromStdString(d.Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const int width = std::max(d.Width, 2 * kMargin + 120);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(kIcon, kIcon));
    icon->setGeometry(kMargin, kMargin, kIcon, kIcon);

    // The message uses line feed and carriage return between its lines.
    QString text = QString::fromStdString(d.Message);
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.remove(QLatin1Char('\r'));
    auto* message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("Message"));
    message->setWordWrap(true);
    const int textLeft = 2 * kMargin + kIcon;
    const int textWidth = width - textLeft - kMargin;
    const int textHeight = std::max(kIcon, message->heightForWidth(textWidth));
    message->setGeometry(textLeft, kMargin, textWidth, textHeight);

    int y = kMargin + textHeight + kMargin;
    for (const OverlapButton& b : d.Buttons) {
        if (!b.Visible) continue;
        auto* pb = new QPushButton(QString::fromStdString(b.Caption), this);
        pb->setAutoDefault(false);
        pb->setGeometry(kMargin, y, width - 2 * kMargin, kButtonHeight);
        pb->setToolTip(pb->text());
        const std::int32_t result = b.ModalResult;
        connect(pb, &QPushButton::clicked, this, [this, result] {
            result_ = result;
            accept();
        });
        buttons_.push_back(pb);
        y += kButtonHeight;
    }
    // The height grows by one button row per candidate; the message never
    // gets cut, whatever the font.
    const int needed = y + kMargin;
    setFixedSize(width, d.Height > 0 ? std::max(d.Height, needed) : needed);
}

void TOverlapDialog::keyPressEvent(QKeyEvent* e) {
    // The buttons are no default buttons (none is the answer to a bare
    // Return), so Return reaches the dialog and goes to the focused one.
    if (pressFocusedButton(this, e)) return;
    QDialog::keyPressEvent(e);
}

std::int32_t TOverlapDialog::ask() {
    result_ = mrCancel;
    exec();
    return result_;
}

} // namespace beb::gui
