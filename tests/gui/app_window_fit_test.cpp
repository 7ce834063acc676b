// Every window of the program on a 1366 x 768 screen: it opens wholly on
// the screen, title bar and all, and a window that fits keeps its size.
#include "core/app/window_fit.h"
#include "core/base/host.h"
#include "core/tv/teilverb.h"
#include "gui/app/application.h"
#include "gui/app/dialogregistry.h"
#include "gui/app/mainwindow.h"
#include "gui/calc/matrix_window_dialog.h"
#include "recording_messages.h"

#include "laptop_screen.h"
#include "tv_fixtures.h"

#include <QPushButton>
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
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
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
            if (designed.width() <= 1366 - 12 && designed.height() <= 768 - 40)
                QCOMPARE(d->size(), designed);
            d->hide();
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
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
        const QRect knopf(drucken->mapTo(&d, QPoint(0, 0)), drucken->size());
        QVERIFY(d.rect().contains(knopf));
        QVERIFY(drucken->width() >= drucken->fontMetrics().horizontalAdvance(drucken->text()));
        if (const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR"); !dir.isEmpty())
            d.grab().save(dir + QStringLiteral("/fit_matte.png"));
    }
};

BEB_LAPTOP_TEST_MAIN(WindowFitTest)
#include "app_window_fit_test.moc"
