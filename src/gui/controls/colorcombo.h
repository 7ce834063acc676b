#pragma once
#include "core/dialogs/controls.h"

#include <QPushButton>

#include <functional>
#include <optional>

namespace beb::gui {

class TColorSelector;

// A button that shows a colour and opens the 16-colour palette below itself.
// Writing Color fires OnChange exactly when the colour changes, whether the
// user chose it or code set it; clicked is the button's own business.
class TColorCombo : public QPushButton {
    Q_OBJECT
public:
    explicit TColorCombo(QWidget* parent = nullptr);

    TColor Color() const { return value_.Color(); }
    void setColor(TColor c);

    TColorSelector* ColSelector() const { return selector_; }
    // The full colour dialog behind "&Andere...": the chosen colour, or none
    // when the user cancels. Tests replace it.
    std::function<std::optional<TColor>(TColor current, QWidget* parent)> moreColors;

    // The palette's answer.
    void Selected(TSelectedResult result, TColor color);
    // Opens the palette below the button.
    void openPalette();

signals:
    void OnChange();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ColorValue value_;
    TColorSelector* selector_;
};

// The platform's colour dialog, in German, starting at the given colour.
std::optional<TColor> askColor(TColor current, QWidget* parent);

} // namespace beb::gui
