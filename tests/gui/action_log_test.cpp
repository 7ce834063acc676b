// The program's own timing (BEB_AKTIONSLOG): an action ends at its final
// picture, the work the window does once idle and the drawing after it
// included, and nothing the log does for a driving script lies inside one.
#include "core/base/host.h"
#include "gui/services/aktionslog.h"
#include "gui/app/mainwindow.h"
#include "gui/app/bebplanform.h"
#include "recording_messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <memory>

using namespace beb;
using namespace beb::gui;

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs the loop for ms as the program's own loop does: waiting when there is
// nothing to do (QTest::qWait never blocks, so the loop would never be idle).
void runLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class ActionLogTest : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString logPath;
    qsizetype read = 0; // how much of the log the test has taken

    QString logText() const {
        QFile f(logPath);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }
    // The lines written since the last call.
    QStringList newLines() {
        const QString all = logText();
        const QString fresh = all.mid(read);
        read = all.size();
        return fresh.split('\n', Qt::SkipEmptyParts);
    }
    // Waits for the next action line and returns it; the lines before it are
    // in before.
    QString nextAction(QStringList* before = nullptr, int timeoutMs = 20000) {
        QElapsedTimer t;
        t.start();
        QStringList seen;
        while (t.elapsed() < timeoutMs) {
            runLoop(20);
            for (const QString& l : newLines()) {
                if (l.startsWith("aktion=")) {
                    if (before) *before = seen;
                    return l;
                }
                seen << l;
            }
        }
        if (before) *before = seen;
        return {};
    }
    // Shows a window and waits until its showing is logged and done.
    bool showQuiet(QMainWindow& w) {
        w.resize(300, 200);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) return false;
        runLoop(200);
        newLines();
        return true;
    }
    static double field(const QString& line, const char* name) {
        const QRegularExpression re(QStringLiteral("(?:^| )%1=([0-9.]+)").arg(QLatin1String(name)));
        const auto m = re.match(line);
        return m.hasMatch() ? m.captured(1).toDouble() : -1;
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        logPath = tmp.filePath("aktionen.log");
        qputenv("BEB_AKTIONSLOG", logPath.toLocal8Bit());
        aktionslog::Einrichten(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QVERIFY(aktionslog::An());
        QVERIFY(newLines().contains("protokoll ziele=auf_anfrage"));
    }

    // A key as the window system delivers it starts an action; the work the
    // window does once idle (in steps, as tiles arrive) and the paint that
    // follows belong to it: the line comes after the last step and its time
    // covers them all.
    void workOnceIdleAndItsPaintBelongToTheAction() {
        QMainWindow w;
        QVERIFY(showQuiet(w));

        constexpr int kSteps = 5, kStepMs = 60;
        int left = 0;
        QElapsedTimer sinceKey;
        qint64 lastStepAt = -1;
        aktionslog::Beschaeftigt(&w, [&] { return left > 0; });
        std::function<void()> step = [&] {
            if (--left > 0) QTimer::singleShot(kStepMs, &w, step);
            else {
                lastStepAt = sinceKey.elapsed();
                w.update(); // the final picture
            }
        };
        left = kSteps;
        // The key is delivered at once and opens the action; the steps are
        // timed from after it, so they lie wholly within it.
        QTest::keyClick(w.windowHandle(), Qt::Key_A);
        sinceKey.start();
        QTimer::singleShot(kStepMs, &w, step);

        const QString line = nextAction();
        QVERIFY2(line.startsWith("aktion=taste A "), qPrintable(line));
        QCOMPARE(left, 0);
        QVERIFY(lastStepAt >= 0);
        QVERIFY2(field(line, "ms") >= double(lastStepAt), qPrintable(line));
        for (const char* f : {"ms", "schritt_ms", "cpu_ms", "rechnen_ms", "rss_mb"})
            QVERIFY2(field(line, f) >= 0, f);
    }

    // The places a script may click are listed when it asks, between
    // actions: the listing is no action and lies in none.
    void targetsAreListedOnRequestOutsideAnyAction() {
        QObject owner;
        aktionslog::Ziele(&owner, [] { return std::vector<std::pair<QString, QPoint>>{{"knopf", QPoint(3, 4)}}; });
        newLines();
        std::raise(SIGUSR1);
        QTRY_VERIFY(logText().endsWith("ziele ende\n"));
        const QStringList lines = newLines();
        QVERIFY2(lines.contains("ziel knopf=3,4"), qPrintable(lines.join('|')));
        for (const QString& l : lines) QVERIFY2(!l.startsWith("aktion="), qPrintable(l));
    }

    // An opening the program starts itself ends only once the plan window
    // painted, the rest of its picture included: after the line, no tile
    // arrives and the drawing area paints no more.
    void anOpeningEndsAtThePlansFinalPicture() {
        DefaultHost host;
        beb::test::RecordingMessages msgs;
        THauptForm main(host, msgs);
        main.resize(1000, 800);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        runLoop(200);
        newLines();

        aktionslog::Beginn("oeffnen");
        auto* plan = qobject_cast<TBebPlanForm*>(main.NewWindow());
        plan->LoadFromFile(QStringLiteral(BEB_TEST_DATA "/plans/rich.beb"));
        PaintCounter paints;
        QWidget* box = plan->Planflaeche();
        box->installEventFilter(&paints);

        const QString line = nextAction();
        QVERIFY2(line.startsWith("aktion=oeffnen "), qPrintable(line));
        QVERIFY2(field(line, "bild_ms") >= 0, qPrintable(line)); // the plan painted within it
        QVERIFY(paints.paints > 0);
        const int atEnd = paints.paints;
        runLoop(500);
        QCOMPARE(paints.paints, atEnd);
        plan->document().Changed = false;
    }

    // Each size change of the main window by the window system, and each
    // key, is an action of its own, also when it follows one of its kind
    // (Qt keeps such events on the stack, at one address each time).
    void eachSizeChangeAndKeyInARowIsAnAction() {
        QMainWindow w;
        QVERIFY(showQuiet(w));
        for (const QSize size : {QSize(500, 400), QSize(600, 450), QSize(400, 300)}) {
            w.windowHandle()->resize(size);
            const QString line = nextAction();
            QVERIFY2(line.startsWith("aktion=groesse "), qPrintable(line));
        }
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(w.windowHandle(), Qt::Key_B);
            const QString line = nextAction();
            QVERIFY2(line.startsWith("aktion=taste B "), qPrintable(line));
        }
    }
};

QTEST_MAIN(ActionLogTest)
#include "action_log_test.moc"
