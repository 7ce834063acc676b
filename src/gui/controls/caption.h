#pragma once
#include <QAbstractButton>
#include <QString>

namespace beb::gui {

// Shows a caption on a button of fixed size without clipping it: a caption
// wider than the button is broken into two lines at the blank or sign
// nearest its middle, and a line still too wide is elided. The whole text
// stays readable as the tool tip.
void setFittedCaption(QAbstractButton* b, const QString& text);

} // namespace beb::gui
