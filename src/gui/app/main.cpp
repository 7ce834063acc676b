#include "gui/app/mainwindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvor"));
    beb::gui::THauptForm w;
    w.showMaximized();
    return QApplication::exec();
}
