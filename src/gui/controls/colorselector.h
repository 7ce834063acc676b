#pragma once
#include "core/dialogs/controls.h"

#include <QWidget>

#include <functional>

namespace beb::gui {

// The 16-colour palette pop-up of a colour button. While it is open it holds
// the mouse: a press outside closes it without a choice (the press reaches
// nothing else), a release over a cell chooses that colour, "&Andere..." or
// the A key ask for the full colour dialog, Esc cancels. FOnSelected is
// called once per opening.
class TColorSelector : public QWidget {
    Q_OBJECT
public:
    explicit TColorSelector(QWidget* owner = nullptr);

    std::function<void(TSelectedResult, TColor)> FOnSelected;
    int ActColor() const { return logic_.ActColor; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void select(PaletteClose c);

    ColorSelectorLogic logic_;
    bool done_ = true;
};

} // namespace beb::gui
