// The window with files from outside: pictures that are FIFOs, file names
// that are no UTF-8, and two windows on one file.
#include "core/base/files.h"
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "gui/app/mainwindow.h"
#include "gui/app/qthost.h"
#include "gui/canvas/localfiles.h"
#include "gui/plan/bebplanform.h"
#include "gui/print/print_editor_dialog.h"
#include "recording_messages.h"

#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <future>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::RecordingMessages;

// Runs f with a time limit; a reader stuck on the FIFO is released by a
// writer so that the test fails instead of hanging.
bool finishesPromptly(const std::string& fifo, const std::function<void()>& f) {
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
    const int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) ::close(w);
    done.wait();
    return false;
}

} // namespace

class HostileFilesWindowTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    RecordingMessages msgs;
    std::unique_ptr<THauptForm> main;
    QTemporaryDir tmp;

    std::string raw(const char* name) const { return fileNameFromQt(tmp.path()) + "/" + name; }
    std::string savedPlan(const char* name) const {
        PlanDocument doc(host);
        doc.NeuesModell();
        std::string error;
        const std::string p = raw(name);
        if (!DateiAbSpeichern(doc, p, error)) qFatal("%s", error.c_str());
        return p;
    }
    TBebPlanForm* open(const QString& file) {
        auto* plan = qobject_cast<TBebPlanForm*>(main->NewWindow());
        plan->LoadFromFile(file);
        return plan;
    }

private slots:
    void init() {
        main = std::make_unique<THauptForm>(host, msgs);
        msgs.clear();
        msgs.answers.clear();
    }
    void cleanup() {
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
            if (auto* p = qobject_cast<TBebPlanForm*>(s)) p->document().Changed = false;
        main.reset();
    }

    void aPictureThatIsAFifoNeverBlocks() {
        const std::string fifo = raw("bild.png");
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        const QtHost qt;
        std::optional<HostServices::Size> size{HostServices::Size{}};
        QImage img(1, 1, QImage::Format_RGB32);
        QVERIFY(finishesPromptly(fifo, [&] {
            size = qt.pictureSize(fifo);
            img = readPictureFile(fifo);
        }));
        QVERIFY(!size);
        QVERIFY(img.isNull());

        // A real picture is still measured and read.
        QImage pic(37, 11, QImage::Format_RGB32);
        pic.fill(Qt::red);
        const std::string png = raw("echt.png");
        QVERIFY(pic.save(fileNameToQt(png), "PNG"));
        size = qt.pictureSize(png);
        QVERIFY(size);
        QCOMPARE(size->width, 37);
        QCOMPARE(size->height, 11);
        QCOMPARE(readPictureFile(png).size(), QSize(37, 11));
    }

    void aLatin1FileNameOpensAndSaves() {
        const std::string latin1 = savedPlan("Pl\xe4n.beb");
        // Qt shows such a name with a replacement character (the file
        // dialog) and this program as Latin-1 (the caption); both open it.
        const QString fromDialog = QFile::decodeName(QByteArray::fromStdString(latin1));
        const QString shown = fileNameToQt(latin1);
        QVERIFY(shown.endsWith(QStringLiteral("/Plän.beb")));
        for (const QString& name : {fromDialog, shown}) {
            msgs.clear();
            TBebPlanForm* plan = open(name);
            QCOMPARE(msgs.texts, std::vector<std::string>{});
            QCOMPARE(plan->document().FFileName, latin1);
            QCOMPARE(plan->windowTitle(), shown + QStringLiteral(" Status:20"));
            plan->document().Changed = true;
            QVERIFY(plan->CmSaveClick());
            QVERIFY(!plan->document().Changed);
        }
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files).size(), 1);
    }

    // The sketch to load and the PDF beside the plan go through the same
    // conversion as the plan file, in a folder whose name is Latin-1.
    void aLatin1FolderHoldsTheSketchAndThePdf() {
        const std::string folder = raw("Entw\xfcrfe");
        QCOMPARE(::mkdir(folder.c_str(), 0700), 0);
        const std::string sketch = folder + "/Skizze\xe4.bebufw";
        const int fd = ::open(sketch.c_str(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        auto* plan = qobject_cast<TBebPlanForm*>(main->NewWindow());
        for (const QString& name : {QFile::decodeName(QByteArray::fromStdString(sketch)), fileNameToQt(sketch)}) {
            plan->skizzeFileChooser = [&](QWidget*) { return name; };
            QCOMPARE(plan->SkizzeDateiWaehlen(), sketch);
        }

        PrintSettings settings;
        TDruckerDialog d(nullptr, &host, &settings);
        PlanDocument doc(host);
        doc.NeuesModell();
        doc.FFileName = folder + "/Pl\xe4n.beb";
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, false);
        QString suggested;
        d.pdfFileChooser = [&](QWidget*, const QString& s) {
            suggested = s;
            return s;
        };
        QVERIFY(d.printsToPdf());
        d.DruckButtonClick();
        QCOMPARE(suggested, fileNameToQt(folder) + QStringLiteral("/Plän.pdf"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // A new name is written in UTF-8, into the Latin-1 folder.
        const std::vector<std::uint8_t> pdf = ReadWholeFile(folder + "/Pl\xc3\xa4n.pdf");
        QVERIFY(pdf.size() > 4 && std::string(pdf.begin(), pdf.begin() + 4) == "%PDF");
        QCOMPARE(msgs.texts, std::vector<std::string>{});
    }

    void twoWindowsOnOneFileAskBeforeOverwriting() {
        const std::string file = savedPlan("zwei.beb");
        TBebPlanForm* first = open(fileNameToQt(file));
        TBebPlanForm* second = open(fileNameToQt(file));
        QVERIFY(msgs.texts.empty());
        second->document().Schriftfeld->Blattzahl = 5;
        QVERIFY(second->CmSaveClick());
        const std::vector<std::uint8_t> secondsFile = ReadWholeFile(file);

        first->document().Changed = true;
        msgs.answers = {MsgAnswer::No};
        QVERIFY(!first->CmSaveClick());
        QCOMPARE(msgs.texts.size(), std::size_t(1)); // the question, and no error box after it
        QVERIFY(msgs.texts[0].find("von einem anderen Fenster oder Programm geändert") != std::string::npos);
        QCOMPARE(ReadWholeFile(file), secondsFile);
        QVERIFY(first->document().Changed);
    }
};

QTEST_MAIN(HostileFilesWindowTest)
#include "files_hostile_test.moc"
