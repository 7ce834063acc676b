#pragma once
#include <QAbstractButton>
#include <QLabel>
#include <QString>

class QFontMetrics;
class QWidget;

namespace beb::gui {

// What a button, check box, group box or tab shows of its caption: a single
// "&" marks the short-cut key and is not drawn, "&&" draws one "&".
QString captionShown(const QString& caption);
// A text the user typed as such a caption: every "&" doubled (CaptionText).
QString captionText(const QString& userText);
// A tool tip that shows its text as it stands, also where it looks like
// markup ("<b>"), which Qt would otherwise draw as rich text.
QString plainToolTip(const QString& text);
// Sets a window's title to the text as it stands: "[*]" in a name would
// otherwise be taken for Qt's mark of a changed document.
void setShownTitle(QWidget* w, const QString& text);

// A caption of fixed words around a name (NameCaption: the name stands at
// nameAt, nameLength characters long, in caption form) fitted to a width:
// the name loses its middle to "…" until the whole shows; the fixed words
// always stay. The caption itself when it fits.
QString fitNameCaption(const QFontMetrics& fm, const QString& caption, int nameAt, int nameLength, int width);
// Where the style puts a button's caption and icon.
QRect captionContents(const QAbstractButton* b);
// The room a button's caption has: the width the style gives its text.
int captionRoom(const QAbstractButton* b);

// Shows a caption on a button of fixed size without clipping it: a caption
// wider than the button is broken into two lines at the blank or sign
// nearest its middle, and a line still too wide is elided. The whole text
// stays readable as the tool tip.
void setFittedCaption(QAbstractButton* b, const QString& text);

// A label of a fixed width whose text, when longer, loses its middle (the
// ends of "GV1:  Anfang - Ende" tell most), never running over what stands
// beside it; the whole text is its tool tip.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    ElidingLabel(const QString& text, QWidget* parent, int width);
    // What the label draws of its text.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace beb::gui
