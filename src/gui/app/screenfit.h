#pragma once
#include <QObject>

class QWidget;

namespace beb::gui {

// Opens a window wholly on its screen: no larger than the screen's free
// area leaves inside the window's frame (its content then scrolls or is
// laid out smaller), and moved on to the screen where it would stick out.
// Maximised and full-screen windows are the platform's business. Without
// move the window only gets its size.
void fitToScreen(QWidget* window, bool move = true);

// Watches the application: every window and dialog is fitted to its screen
// each time it is shown. The main window installs one for the program.
class ScreenFitter : public QObject {
    Q_OBJECT
public:
    explicit ScreenFitter(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace beb::gui
