// The rescue file survives a crash: the program is killed after a dialog's
// OK and the rescue file it leaves opens. The program is this test started
// again as a child (BEB_RETTUNG_KIND set), with the real plan window, whose
// TV dialog is replaced by one that sets the traction current it reads from
// standard input and presses OK.
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/tv/teilverb.h"
#include "gui/services/dialogregistry.h"
#include "gui/app/mainwindow.h"
#include "gui/app/bebplanform.h"
#include "process_dir.h"
#include "recording_messages.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QThread>
#include <QtTest>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::RecordingMessages;

// The child: opens the plan, then for each line on standard input edits TV1
// through its dialog's OK and answers "OK".
int Kind(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    DefaultHost host;
    RecordingMessages msgs;
    THauptForm main(host, msgs);
    double strom = 0;
    // The TV dialog: a bare widget whose opening sets the current read last.
    main.dialogs().add({"TTVElemEdit", [](QWidget* owner) { return new QWidget(owner); },
                        TVOpener([&strom](QWidget*, TTeilVerb& e, PlanDocument&, const DialogRequest&,
                                          const std::vector<std::string>&) {
                            e.ITVB = strom;
                            return true;
                        })});
    main.dialogs().createAll(&main);
    main.show();
    auto* form = qobject_cast<TBebPlanForm*>(main.NewWindow());
    if (!form) return 2;
    form->LoadFromFile(QString::fromLocal8Bit(argv[1]));
    form->document().Dateiretter = argv[2];
    form->alleObjekteChooser = [](PlanDocument&, TElement& g, TIDText& id) {
        g = TElement::TVerb;
        id = "TV1";
    };
    QSocketNotifier eingabe(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&eingabe, &QSocketNotifier::activated, [&] {
        char zeile[64];
        const ssize_t n = ::read(STDIN_FILENO, zeile, sizeof zeile - 1);
        if (n <= 0) {
            app.quit();
            return;
        }
        zeile[n] = 0;
        strom = std::atof(zeile);
        form->interaction().ObjekteAlle();
        std::printf("OK\n");
        std::fflush(stdout);
    });
    return app.exec();
}

// TV1's traction current in the rescue file; -1 without a file, -2 for one
// that does not open.
double StromIn(const std::string& path) {
    if (!std::filesystem::exists(path)) return -1;
    DefaultHost host;
    RecordingMessages msgs;
    PlanDocument doc(host);
    try {
        ReadPlan(doc, ReadWholeFile(path), msgs);
    } catch (const std::exception&) {
        return -2;
    }
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
        if (t->FIndex == "TV1") return t->ITVB;
    return -2;
}

} // namespace

class RescueKillTest : public QObject {
    Q_OBJECT

    // Sends a current to the child and waits for its OK.
    static QByteArray Ok(QProcess& kind, const char* strom) {
        kind.write(strom);
        kind.write("\n");
        while (!kind.canReadLine())
            if (!kind.waitForReadyRead(60000)) return "keine Antwort";
        return kind.readLine();
    }

private slots:
    void killedAfterAnOkLeavesARescueFileThatOpens() {
        const std::string rescue = (beb::test::ProcessDir() / "Rettungsdatei.beb").string();
        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BEB_RETTUNG_KIND"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        kind.setProcessEnvironment(env);
        kind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kind.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral(BEB_TEST_DATA "/plans/tvs.beb"), QString::fromStdString(rescue)});
        QVERIFY(kind.waitForStarted());

        // An OK reaches the disk without anything else happening in the
        // window. The wait is generous: a machine busy with sanitized builds
        // may leave the child's idle moment seconds late, which says nothing
        // about the rule checked here.
        QCOMPARE(Ok(kind, "11"), QByteArray("OK\n"));
        QDeadlineTimer frist(30000);
        double gefunden = -1;
        while ((gefunden = StromIn(rescue)) != 11 && !frist.hasExpired()) QThread::msleep(5);
        QCOMPARE(gefunden, 11.0);

        // Killed right after the next OK: the rescue file holds one OK or the
        // other, whole.
        QCOMPARE(Ok(kind, "22"), QByteArray("OK\n"));
        kind.kill();
        QVERIFY(kind.waitForFinished(60000));
        gefunden = StromIn(rescue);
        QVERIFY2(gefunden == 11 || gefunden == 22, QByteArray::number(gefunden).constData());
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("BEB_RETTUNG_KIND")) return Kind(argc, argv);
    QApplication app(argc, argv);
    RescueKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "rescue_kill_test.moc"
