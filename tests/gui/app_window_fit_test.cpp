// Every window of the program on a 1366 x 768 screen: it opens wholly on
// the screen, title bar and all, and a window that fits keeps its size.
#include "core/app/window_fit.h"
#include "core/base/host.h"
#include "core/tv/teilverb.h"
#include "gui/app/application.h"
#include "gui/app/dialogregistry.h"
#include "gui/app/mainwindow.h"
#include "gui/app/messages.h"
#include "gui/app/screenfit.h"
#include "gui/calc/matrix_window_dialog.h"
#include "recording_messages.h"

#include "laptop_screen.h"
#include "tv_fixtures.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QScreen>
#include <QWindow>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::RecordingMessages;

TileRect rectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Why the shown window w does not lie wholly on its screen with the frame
// the platform gave it, or empty. (The fit itself reserves a title bar.)
QString offScreen(QWidget* w) {
    WindowFrame frame;
    if (const QWindow* h = w->windowHandle()) {
        const QMargins m = h->frameMargins();
        frame = {m.left(), m.top(), m.right(), m.bottom()};
    }
    const QRect screen = w->screen()->availableGeometry();
    if (WindowOnScreen(rectOf(w->geometry()), frame, rectOf(screen))) return {};
    QString s;
    QDebug(&s) << w->objectName() << w->geometry() << "on" << screen;
    return s;
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    RecordingMessages msgs;

private slots:
    void initTestCase() {
        useProgramFont(*qApp);
        // 1366 x 768 pixels, at 100 % or, with QT_SCALE_FACTOR, at 150 %.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSizeF pixel = QSizeF(screen->size()) * screen->devicePixelRatio();
        QVERIFY(std::abs(pixel.width() - 1366) <= 2 && std::abs(pixel.height() - 768) <= 2);
    }

    void everyWindowOpensWhollyOnTheScreen() {
        THauptForm main(host, msgs);
        registerApplicationDialogs(main.dialogs());
        main.dialogs().createAll(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QStringList faults;
        if (const QString f = offScreen(&main); !f.isEmpty()) faults << f;
        for (const std::string& name : main.dialogs().createdOrder()) {
            QWidget* d = main.dialogs().find(name);
            if (!d) continue;
            const QSize designed = d->size();
            // Far off the screen, as a window placed for a larger screen would be.
            d->move(1200, 700);
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            if (const QString f = offScreen(d); !f.isEmpty()) faults << f;
            // A dialog that scrolls its content shows it.
            if (auto* r = d->findChild<QWidget*>(QStringLiteral("FensterRollfeld")); r && !r->isVisible())
                faults << QString::fromStdString(name) + QStringLiteral(" scrolls a hidden content");
            if (const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR"); !dir.isEmpty())
                d->grab().save(dir + QStringLiteral("/fit_%1_%2.png")
                                         .arg(QString::fromStdString(name))
                                         .arg(qRound(d->devicePixelRatio() * 100)));
            const QSize frei = d->screen()->availableGeometry().size();
            if (designed.width() <= frei.width() - 12 && designed.height() <= frei.height() - 40)
                QCOMPARE(d->size(), designed);
            d->hide();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A message box opens centred on the window it speaks for, and a file
    // name too long for the screen loses its middle, not its end.
    void messageBoxesCentreOnTheirWindowAndKeepLongNamesWhole() {
        QWidget parent;
        parent.setGeometry(60, 60, 700, 420);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        ScreenFitter fitter;
        qApp->installEventFilter(&fitter);
        const QString pfad = QStringLiteral("/home/anwender/") + QString(60, QLatin1Char('a')) + QStringLiteral("/") +
                             QString(60, QLatin1Char('b')) + QStringLiteral("/Riesa–Großenhain.beb");
        QString text, tip;
        QRect wo;
        QTimer::singleShot(100, [&] {
            if (auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = mb->text();
                tip = mb->toolTip();
                wo = mb->geometry();
                mb->done(QMessageBox::Ok);
            }
        });
        showMessageBox(&parent, QStringLiteral("Hilfe-Datei nicht gefunden\n") + pfad, MsgKind::Information);
        qApp->removeEventFilter(&fitter);
        QVERIFY(text.startsWith(QStringLiteral("Hilfe-Datei nicht gefunden\n/home/anwender/")));
        QVERIFY(text.endsWith(QStringLiteral("Riesa–Großenhain.beb")));
        QVERIFY(text.contains(QChar(0x2026)));
        QVERIFY(tip.endsWith(pfad));
        const QPoint abstand = wo.center() - parent.geometry().center();
        QVERIFY2(std::abs(abstand.x()) <= 40 && std::abs(abstand.y()) <= 40,
                 qPrintable(QStringLiteral("%1,%2").arg(abstand.x()).arg(abstand.y())));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(wo));
    }

    void couplingMatrixShowsItsPrintButtonWhole() {
        THauptForm main(host, msgs);
        // A section of a catenary with two rails, so that the case computes.
        TTeilVerb tv = test::TVMitKettenwerk();
        tv.TVBRech[1].SchienenTVzahl = 2;
        tv.TVBRech[1].Ergebnis.Berechnet();
        tv.ITVB = 0.8;
        TMatteDialog d(&main);
        d.prepare(tv, 1);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY2(offScreen(&d).isEmpty(), qPrintable(offScreen(&d)));
        QPushButton* drucken = d.ButtonDrucken();
        QVERIFY(drucken->isVisible());
        // Within the window, or, where the window is smaller than its
        // content, within what it scrolls.
        auto* inhalt = d.findChild<QWidget*>(QStringLiteral("FensterInhalt"));
        QWidget* innen = inhalt ? inhalt : static_cast<QWidget*>(&d);
        const QRect knopf(drucken->mapTo(innen, QPoint(0, 0)), drucken->size());
        QVERIFY(innen->rect().contains(knopf));
        QVERIFY(drucken->width() >= drucken->fontMetrics().horizontalAdvance(drucken->text()));
        if (const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR"); !dir.isEmpty())
            d.grab().save(dir + QStringLiteral("/fit_matte.png"));
    }
};

BEB_LAPTOP_TEST_MAIN(WindowFitTest)
#include "app_window_fit_test.moc"
