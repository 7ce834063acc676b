/*
 * Builds a frameless modal window of fixed size that closes itself by a single-shot timer. The
 * constructor lays out the panel and sets the timer without starting it; the show event centres
 * the window and starts the count, and the timeout slot accepts the dialog.
 */
#include "gui/app/splash.h"

#include "core/app/startup.h"
#include "gui/app/picture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace beb::gui {

TStartbildForm::TStartbildForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("StartbildForm"));
    setFixedSize(412, 189);
    setModal(true);
    auto* panel = new BevelPanel(this, 5, true);
    panel->setGeometry(rect());

    auto* picture = new QLabel(panel);
    picture->setGeometry(16, 19, 377, 102);
    picture->setPixmap(programPicture(QSize(377, 102)));

    auto* bez = new QLabel(QStringLiteral("Erstellen eines Beeinflussungsmodells"), panel);
    bez->setObjectName(QStringLiteral("BezLabel"));
    bez->move(16, 128);
    bez->adjustSize();

    version_ = new QLabel(panel);
    version_->setObjectName(QStringLiteral("VersionLabel"));
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(8);
    version_->setFont(small);
    version_->setText(QString::fromUtf8(SplashVersionText()));
    version_->move(311, 128);
    version_->adjustSize();

    auto* line = new BevelLine(panel);
    line->setGeometry(10, 150, 383, 3);

    auto* loading = new QLabel(QStringLiteral("wird geladen..."), panel);
    loading->move(180, 158);
    loading->adjustSize();

    timer_->setObjectName(QStringLiteral("TimerStart"));
    timer_->setInterval(2000);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &TStartbildForm::TimerStartTimer);
}

void TStartbildForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The window's own screen comes first, then the primary one; with neither, the position stays
    // as it is. Subtracting the centre of rect() turns the screen's centre into the window's top
    // left corner.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    // Started here so that the 2 s count from the showing, not from the construction; another show
    // event starts them anew.
    timer_->start();
}

void TStartbildForm::TimerStartTimer() {
    repaint();
    accept();
}

} // namespace beb::gui
