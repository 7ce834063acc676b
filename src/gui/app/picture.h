#pragma once
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace beb::gui {

// The program picture of the splash window and the about box.
QPixmap programPicture(QSize size);
// The program's window icon: a mast with its contact wire.
QIcon programIcon();

// A silver panel with a raised outer bevel, a border and a lowered inner bevel.
class BevelPanel : public QWidget {
public:
    BevelPanel(QWidget* parent, int borderWidth, bool outerRaised);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int border_;
    bool outerRaised_;
};

// A raised bevel line (two pixel rows light over dark).
class BevelLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace beb::gui
