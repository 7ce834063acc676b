/*
 * Turns captions between the text a user reads and the form with "&" marks, and shortens them to
 * the room a widget has. Widths are measured on the text as drawn where a caption carries marks,
 * and the marks are put back afterwards. Where a button or label shows less than its text, the
 * whole goes into the tool tip, escaped if Qt would read it as markup.
 */
#include "gui/controls/caption.h"

#include "core/dialogs/control_view.h"
#include "gui/controls/qstr.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QWidget>

#include <cstdlib>

namespace beb::gui {

// "A&&B &C" gives "A&B C"; a lone "&" at the very end is dropped.
QString captionShown(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            out += QLatin1Char('&');
            ++i;
        }
    }
    return out;
}

QString captionText(const QString& userText) { return qs(CaptionText(us(userText))); }

QString plainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    // Escaping keeps the signs of the markup visible, and the pre style keeps blanks and line
    // breaks that rich text would fold together.
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void setShownTitle(QWidget* w, const QString& text) {
    QString t = text;
    // Qt draws a doubled "[*]" as one literal "[*]".
    t.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (w->windowTitle() != t) w->setWindowTitle(t);
}

QString fitNameCaption(const QFontMetrics& fm, const QString& caption, int nameAt, int nameLength, int width) {
    if (fm.horizontalAdvance(captionShown(caption)) <= width) return caption;
    if (nameAt < 0 || nameLength <= 0 || nameAt + nameLength > caption.size()) return caption;
    const QString before = caption.left(nameAt);
    const QString after = caption.mid(nameAt + nameLength);
    // Shortened in its shown form and doubled again at the end, so the cut cannot split a "&&" and
    // leave a short-cut mark. With width 100 and fixed words of 60, the name gets 40. Fixed words
    // wider than the width leave it 0, and the result is then still too wide.
    const QString name = captionShown(caption.mid(nameAt, nameLength));
    const int fixed = fm.horizontalAdvance(captionShown(before + after));
    QString kurz = fm.elidedText(name, Qt::ElideMiddle, std::max(0, width - fixed));
    // Never nothing: the ellipsis at least tells that a name stood there.
    if (kurz.isEmpty()) kurz = QString(QChar(0x2026));
    return before + captionText(kurz) + after;
}

QRect captionContents(const QAbstractButton* b) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    o.icon = b->icon();
    o.iconSize = b->iconSize();
    // Any button that is neither a check box nor a radio button is measured as a push button.
    QStyle::SubElement e = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) e = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b)) e = QStyle::SE_RadioButtonContents;
    return b->style()->subElementRect(e, &o, b);
}

int captionRoom(const QAbstractButton* b) {
    int room = captionContents(b).width();
    if (!b->icon().isNull()) room -= b->iconSize().width() + 4;
    return room;
}

void setFittedCaption(QAbstractButton* b, const QString& text) {
    const QFontMetrics fm(b->font());
    const int platz = b->width() - 8;
    QString zeigen = text;
    if (fm.horizontalAdvance(text) > platz) {
        // Break where a blank or a sign of a formula lies nearest the middle.
        int best = -1;
        // Starts at 1 so that the first line is not empty. "Anfang + Ende" has 13 characters and
        // its middle at 6, where a blank stands: the lines become "Anfang" and "+ Ende". Of two
        // equally near places the earlier stays.
        for (int i = 1; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c != QLatin1Char(' ') && c != QLatin1Char('+') && c != QLatin1Char('-')) continue;
            if (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2)) best = i;
        }
        QString eins = best > 0 ? text.left(best).trimmed() : text;
        QString zwei = best > 0 ? text.mid(best).trimmed() : QString();
        // Two lines of spacing 17 need a height of 34; on a lower button, or without a place to
        // break, one elided line is shown.
        const bool zweiZeilen = !zwei.isEmpty() && 2 * fm.lineSpacing() <= b->height();
        if (zweiZeilen) {
            eins = fm.elidedText(eins, Qt::ElideRight, platz);
            zwei = fm.elidedText(zwei, Qt::ElideRight, platz);
            zeigen = eins + QLatin1Char('\n') + zwei;
        } else {
            zeigen = fm.elidedText(text, Qt::ElideRight, platz);
        }
    }
    if (b->text() != zeigen) b->setText(zeigen);
    b->setToolTip(zeigen == text ? QString() : plainToolTip(text));
}

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent, int width) : QLabel(text, parent) {
    // However its text grows, the label keeps its width.
    setMaximumWidth(width);
    resize(width, sizeHint().height());
}

// text() keeps the whole text; the cut follows the present width and font at each call, so nothing
// needs updating after a resize.
QString ElidingLabel::shownText() const { return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()); }

void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect();
    const QString gezeigt = shownText();
    setToolTip(gezeigt == text() ? QString() : plainToolTip(text()));
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, int(alignment()), gezeigt);
}

} // namespace beb::gui
