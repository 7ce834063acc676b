#include "gui/app/mainwindow.h"

#include <QMdiArea>
#include <QStatusBar>

namespace beb::gui {

THauptForm::THauptForm(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Kelvor"));
    mdi_->setBackground(QColor(192, 220, 192)); // clMoneyGreen
    setCentralWidget(mdi_);
    statusBar();
    resize(1024, 768);
}

} // namespace beb::gui
