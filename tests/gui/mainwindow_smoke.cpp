/*
 * Shows the main window with a message service that answers Ok without a box, then checks that it
 * gets onto the screen, carries its title, has an MDI area and agrees to close.
 */
#include "core/base/host.h"
#include "gui/app/mainwindow.h"

#include <QMdiArea>
#include <QtTest>

class MainWindowSmoke : public QObject {
    Q_OBJECT
private slots:
    void opensAndCloses() {
        struct Quiet : beb::MessageService {
            beb::MsgAnswer show(const std::string&, beb::MsgKind) override { return beb::MsgAnswer::Ok; }
        } quiet;
        beb::DefaultHost host;
        beb::gui::THauptForm w(host, quiet);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Kelvor"));
        QVERIFY(w.mdiArea() != nullptr);
        QVERIFY(w.close());
    }
};

QTEST_MAIN(MainWindowSmoke)
#include "mainwindow_smoke.moc"
