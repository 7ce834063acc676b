#pragma once
#include <QAbstractButton>
#include <QLabel>
#include <QString>

namespace beb::gui {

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

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace beb::gui
