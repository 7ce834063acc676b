#pragma once
#include <QObject>

class QCoreApplication;

namespace beb::gui {

// The mouse wheel changes only a control that has the focus: over a combo
// box, a number or date field, a slider or a list that the user has not
// clicked into, a notch scrolls what holds the control (the dialog's
// scroll area, the plan) and leaves the control's value alone. One rule for
// every window of the application.
class WheelFocusRule : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the rule on the application, once.
void installWheelFocusRule(QCoreApplication& app);

} // namespace beb::gui
