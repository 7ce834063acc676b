#include "gui/app/placeholderplan.h"

#include "core/app/startup.h"
#include "gui/app/mainwindow.h"

#include <QMenu>

namespace beb::gui {

PlaceholderPlanWindow::PlaceholderPlanWindow(THauptForm* main)
    : PlanSubWindowBase(main), datei_(new QMenu(QStringLiteral("&Datei"), this)) {
    auto* sheet = new QWidget;
    sheet->setAutoFillBackground(true);
    QPalette pal = sheet->palette();
    pal.setColor(QPalette::Window, QColor(192, 220, 192));
    sheet->setPalette(pal);
    setWidget(sheet);
    resize(420, 297);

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
