/*
 * Shows a blank sheet in place of a plan: starting a new plan or loading one only changes the
 * remembered file name and the window title, and no file is read. The menu's entries run the main
 * window's own slots, so new and open there make another window instead of refilling this one.
 */
#include "gui/app/placeholderplan.h"

#include "core/app/startup.h"
#include "core/app/zoom.h"
#include "gui/app/mainwindow.h"

#include <QApplication>
#include <QMenu>
#include <QScrollArea>

namespace beb::gui {

PlaceholderPlanWindow::PlaceholderPlanWindow(THauptForm* main)
    : PlanSubWindowBase(main), datei_(new QMenu(QStringLiteral("&Datei"), this)) {
    // A blank A3 sheet at the starting zoom on the money-green scroll box.
    auto* box = new QScrollArea;
    QPalette green = box->palette();
    green.setColor(QPalette::Window, QColor(192, 220, 192));
    box->setPalette(green);
    box->setBackgroundRole(QPalette::Window);
    auto* sheet = new QWidget;
    sheet->setAutoFillBackground(true);
    QPalette white = sheet->palette();
    white.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(white);
    // The scroll area leaves its widget's size alone by default, so this fixed size is what brings
    // up scroll bars when the box is smaller than the sheet.
    sheet->setFixedSize(PlanPixels(420, ZoomStart), PlanPixels(297, ZoomStart));
    // Each setWidget call takes ownership, so sheet and box go with this window.
    box->setWidget(sheet);
    setWidget(box);
    setWindowIcon(QApplication::windowIcon());
    resize(640, 480);

    datei_->setObjectName(QStringLiteral("PlanDatei"));
    datei_->addAction(QStringLiteral("&Neu"), main, &THauptForm::MDINewClick);
    datei_->addAction(QStringLiteral("Öffnen"), QKeySequence(Qt::Key_F2), main, &THauptForm::MDIOpenClick);
    datei_->addSeparator();
    datei_->addAction(QStringLiteral("&Beenden"), main, &THauptForm::FileExit);
}

std::vector<MenuGroup> PlaceholderPlanWindow::menus() const { return {{0, datei_}}; }

void PlaceholderPlanWindow::NeuesModell() {
    fileName_.clear();
    setWindowTitle(QString::fromUtf8(NewPlanCaption.data(), qsizetype(NewPlanCaption.size())));
}

void PlaceholderPlanWindow::LoadFromFile(const QString& fileName) {
    fileName_ = fileName;
    setWindowTitle(QString::fromStdString(FileNameCaption(fileName.toStdString())));
}

} // namespace beb::gui
