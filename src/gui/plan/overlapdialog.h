#pragma once
#include "core/plan/hittest.h"

#include <QDialog>

#include <vector>

class QPushButton;

namespace beb::gui {

// "Mehrfachauswahl": the question which of the overlapping elements under the
// mouse is meant. The message stands at the top, under it one button per
// candidate, stacked at full width, candidate 1 first. The answer is the
// pressed button's modal result; closing without a button answers mrCancel.
class TOverlapDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kButtonHeight = 22;

    TOverlapDialog(const OverlapDialog& d, QWidget* parent = nullptr);

    // Shows the dialog modally and returns the modal result of the choice.
    std::int32_t ask();
    // The buttons shown, in candidate order.
    const std::vector<QPushButton*>& Buttons() const { return buttons_; }

protected:
    // Return and Enter choose the candidate whose button has the focus.
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::vector<QPushButton*> buttons_;
    std::int32_t result_;
};

} // namespace beb::gui
