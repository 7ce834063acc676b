#include "gui/plan/overlapdialog.h"

#include "gui/services/aktionslog.h"
#include "gui/services/messages.h"
#include "gui/controls/caption.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/keys.h"
#include "gui/controls/qstr.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace beb::gui {

namespace {
constexpr int kMargin = 8;
constexpr int kIcon = 32;

// Where candidate i first differs from the most alike of the others; 0
// when another is the same.
int ErsteAbweichung(const QStringList& alle, qsizetype i) {
    const QString& text = alle[i];
    int d = 0;
    for (qsizetype j = 0; j < alle.size(); ++j) {
        if (j == i) continue;
        const QString& o = alle[j];
        int k = 0;
        while (k < text.size() && k < o.size() && text[k] == o[k]) ++k;
        if (k == text.size() && k == o.size()) return 0;
        d = std::max(d, k);
    }
    return d;
}

} // namespace

QString ElideKeepingDifference(const QFontMetrics& fm, const QString& text, int differsAt, int width) {
    if (fm.horizontalAdvance(text) <= width) return text;
    const QString ellipsis(QChar(0x2026));
    const QString mitte = fm.elidedText(text, Qt::ElideMiddle, width);
    // The middle elided keeps both ends: good when the difference lies in
    // one of them.
    const int cut = mitte.indexOf(ellipsis);
    if (cut < 0 || differsAt < cut || differsAt >= text.size() - (mitte.size() - cut - 1)) return mitte;
    // Else the beginning (the kind of element) and the text from a little
    // before the difference on, elided at its end when still too long.
    const int ab = std::max(0, differsAt - 6);
    for (int kopf = std::min<int>(ab, text.indexOf(QLatin1Char(' '), 1) + 1); kopf >= 0; --kopf) {
        const QString anfang = text.left(kopf) + ellipsis;
        const QString rest = fm.elidedText(text.mid(ab), Qt::ElideRight, width - fm.horizontalAdvance(anfang));
        // The difference itself must still show.
        if (rest.size() > differsAt - ab + 1 || kopf == 0) return kopf == 0 && ab == 0 ? rest : anfang + rest;
    }
    return mitte;
}

TOverlapDialog::TOverlapDialog(const OverlapDialog& d, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MFMessageDlg"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    binder_ = std::make_unique<EditorBinder<OverlapEditor>>(editor_);
    binder_->showMessage = [this](const EditorMessage& m) { showEditorMessage(this, m); };
    binder_->shown = [this](const EditorView<OverlapCtl>& v) {
        setShownTitle(this, qs(v.caption));
        fitCaptions();
    };
    binder_->close = [this](bool accepted) { QDialog::done(accepted ? Accepted : Rejected); };

    auto* icon = new QLabel(this);
    icon->setObjectName(qs(CtlName(OverlapCtl::Symbol)));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(kIcon, kIcon));
    icon->setGeometry(kMargin, kMargin, kIcon, kIcon);
    binder_->bind(int(OverlapCtl::Symbol), icon);
    auto* message = new QLabel(this);
    message->setObjectName(qs(CtlName(OverlapCtl::Message)));
    message->setWordWrap(true);
    binder_->bind(int(OverlapCtl::Message), message);
    for (int nr = 1; nr <= 9; ++nr) {
        auto* pb = new QPushButton(this);
        pb->setObjectName(qs(CtlName(KandidatKnopf(nr))));
        // No default button: a bare Return goes to the focused one.
        pb->setAutoDefault(false);
        binder_->bind(int(KandidatKnopf(nr)), pb);
        buttons_.push_back(pb);
    }
    editor_.Open(d);
    layoutOpening();
    // For a script driving the window: the candidates' buttons, "wahl1" on.
    aktionslog::Ziele(this, [this] {
        std::vector<std::pair<QString, QPoint>> z;
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (buttons_[i]->isVisible())
                z.emplace_back(QStringLiteral("wahl%1").arg(i + 1), buttons_[i]->mapToGlobal(buttons_[i]->rect().center()));
        return z;
    });
}

TOverlapDialog::~TOverlapDialog() = default;

void TOverlapDialog::layoutOpening() {
    binder_->show();
    const OverlapDialog& d = editor_.Dialog();
    const int width = std::max(d.Width, 2 * kMargin + 120);
    auto* message = qobject_cast<QLabel*>(binder_->widget(int(OverlapCtl::Message)));
    const int textLeft = 2 * kMargin + kIcon;
    const int textWidth = width - textLeft - kMargin;
    const int textHeight = std::max(kIcon, message->heightForWidth(textWidth));
    message->setGeometry(textLeft, kMargin, textWidth, textHeight);

    int y = kMargin + textHeight + kMargin;
    shown_.clear();
    for (QPushButton* pb : buttons_) {
        if (pb->isHidden()) continue;
        pb->setGeometry(kMargin, y, width - 2 * kMargin, kButtonHeight);
        shown_.push_back(pb);
        y += kButtonHeight;
    }
    // The height grows by one button row per candidate; the message never
    // gets cut, whatever the font.
    const int needed = y + kMargin;
    setFixedSize(width, d.Height > 0 ? std::max(d.Height, needed) : needed);
    if (!shown_.empty()) shown_.front()->setFocus();
    fitCaptions();
}

void TOverlapDialog::fitCaptions() {
    const OverlapDialog& d = editor_.Dialog();
    QStringList alle;
    for (std::size_t i = 0; i < buttons_.size() && i < d.Buttons.size(); ++i) alle << qs(d.Buttons[i].Caption);
    for (std::size_t i = 0; i < std::size_t(alle.size()); ++i) {
        QPushButton* pb = buttons_[i];
        if (pb->width() <= 0) continue;
        const QString& text = alle[qsizetype(i)];
        const QString zeigen = captionText(
            ElideKeepingDifference(pb->fontMetrics(), text, ErsteAbweichung(alle, qsizetype(i)), captionRoom(pb)));
        if (pb->text() != zeigen) pb->setText(zeigen);
        pb->setToolTip(plainToolTip(text));
    }
}

void TOverlapDialog::closeAs(CloseWay how) {
    if (binder_->tryClose(how)) QDialog::done(editor_.View().accepted ? Accepted : Rejected);
}

void TOverlapDialog::done(int r) { closeAs(r == Accepted ? CloseWay::Ok : CloseWay::Cancel); }

void TOverlapDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        closeAs(CloseWay::Escape);
        return;
    }
    // The buttons are no default buttons (none is the answer to a bare
    // Return), so Return reaches the dialog and goes to the focused one.
    if (pressFocusedButton(this, e)) return;
    QDialog::keyPressEvent(e);
}

std::int32_t TOverlapDialog::ask() {
    editor_.Open(editor_.Dialog());
    layoutOpening();
    return exec() == QDialog::Accepted ? editor_.Result() : mrCancel;
}

} // namespace beb::gui
