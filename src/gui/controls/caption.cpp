#include "gui/controls/caption.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

namespace beb::gui {

void setFittedCaption(QAbstractButton* b, const QString& text) {
    const QFontMetrics fm(b->font());
    const int platz = b->width() - 8;
    QString zeigen = text;
    if (fm.horizontalAdvance(text) > platz) {
        // Break where a blank or a sign of a formula lies nearest the middle.
        int best = -1;
        for (int i = 1; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c != QLatin1Char(' ') && c != QLatin1Char('+') && c != QLatin1Char('-')) continue;
            if (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2)) best = i;
        }
        QString eins = best > 0 ? text.left(best).trimmed() : text;
        QString zwei = best > 0 ? text.mid(best).trimmed() : QString();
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
    b->setToolTip(zeigen == text ? QString() : text);
}

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent, int width) : QLabel(text, parent) {
    // However its text grows, the label keeps its width.
    setMaximumWidth(width);
    resize(width, sizeHint().height());
}

void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect();
    const QString gezeigt = fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width());
    setToolTip(gezeigt == text() ? QString() : text());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, int(alignment()), gezeigt);
}

} // namespace beb::gui
