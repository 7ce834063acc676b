#include "gui/app/mainwindow.h"

#include <QMdiArea>
#include <QtTest>

class MainWindowSmoke : public QObject {
    Q_OBJECT
private slots:
    void opensAndCloses() {
        beb::gui::THauptForm w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Kelvor"));
        QVERIFY(w.mdiArea() != nullptr);
        QVERIFY(w.close());
    }
};

QTEST_MAIN(MainWindowSmoke)
#include "mainwindow_smoke.moc"
