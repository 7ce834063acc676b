// The window with files from outside: pictures that are FIFOs, file names
// that are no UTF-8, and two windows on one file.
#include "core/base/files.h"
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "gui/services/file_dialog.h"
#include "gui/app/mainwindow.h"
#include "gui/services/qthost.h"
#include "gui/canvas/localfiles.h"
#include "gui/app/bebplanform.h"
#include "gui/print/print_editor_dialog.h"
#include "gui/sheet/cover_dialog.h"
#include "recording_messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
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

    // Names cross into Qt and back as the very bytes, whatever they hold;
    // shown, a byte that is no UTF-8 reads as the replacement character.
    void fileNamesKeepTheirBytes() {
        struct Case {
            std::string raw;
            QString shown;
        } const cases[] = {
            {"Pl\xe4n.beb", QStringLiteral("Pl\uFFFDn.beb")},
            {"Pl\xc3\xa4n.beb", QStringLiteral("Plän.beb")},
            {"/a\xff/\xc3/\xed\xa0\x80.beb", QStringLiteral("/a\uFFFD/\uFFFD/\uFFFD\uFFFD\uFFFD.beb")}, // cut, surrogate
            {"\xf0\x9f\x98\x80\xc0\xaf", QStringLiteral("\U0001F600\uFFFD\uFFFD")}, // overlong "/"
            {"", QString()},
        };
        for (const Case& c : cases) {
            QCOMPARE(fileNameFromQt(fileNameToQt(c.raw)), c.raw);
            QCOMPARE(fileNameShown(c.raw), c.shown);
            QCOMPARE(fileNameForeign(c.raw), c.shown.contains(QChar(QChar::ReplacementCharacter)));
        }
        // A typed text is UTF-8, never a byte of its own.
        QCOMPARE(fileNameFromQt(QStringLiteral("Plän.beb")), std::string("Pl\xc3\xa4n.beb"));
    }

    // With a Latin-1 "Pl\xe4n.beb" and a UTF-8 "Plän.beb" side by side, each
    // window opens and saves its own file, and the caption tells them apart.
    void aLatin1FileNameOpensAndSavesItself() {
        QCOMPARE(::mkdir(raw("zwei").c_str(), 0700), 0);
        const std::string latin1 = savedPlan("zwei/Pl\xe4n.beb");
        const std::string utf8 = savedPlan("zwei/Pl\xc3\xa4n.beb");
        const std::vector<std::uint8_t> utf8Bytes = ReadWholeFile(utf8);
        TBebPlanForm* plan = open(fileNameToQt(latin1));
        QCOMPARE(msgs.texts, std::vector<std::string>{});
        QCOMPARE(plan->document().FFileName, latin1);
        QCOMPARE(plan->windowTitle(), fileNameShown(latin1) + QStringLiteral(" Status:20"));
        QVERIFY(plan->windowTitle().endsWith(QStringLiteral("/Pl\uFFFDn.beb Status:20")));
        plan->document().Schriftfeld->Blattzahl = 7;
        plan->document().Changed = true;
        QVERIFY(plan->CmSaveClick());
        QVERIFY(!plan->document().Changed);
        QCOMPARE(ReadWholeFile(utf8), utf8Bytes);
        QVERIFY(ReadWholeFile(latin1) != utf8Bytes);
        // Only the two plans: no temporary left (Qt's own listing would miss the Latin-1 one).
        const std::filesystem::path zwei(raw("zwei"));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(zwei), std::filesystem::directory_iterator()),
                 std::ptrdiff_t(2));
    }

    // The file dialogs list a Latin-1 name, hand back its bytes when it is
    // picked, and take a typed "Plän.beb" as a new UTF-8 name: the Latin-1
    // file is neither replaced nor asked about.
    void theFileDialogsListAndKeepForeignNames() {
        const std::string folder = raw("dialoge");
        QCOMPARE(::mkdir(folder.c_str(), 0700), 0);
        const std::string latin1 = savedPlan("dialoge/Pl\xe4n.beb");
        FileDialogSetup setup;
        setup.filters = {QStringLiteral("Beeinflussungsdatei (*.beb)")};
        setup.folder = folder;
        {
            TDateiDialog open(nullptr, setup);
            QCOMPARE(open.shownNames(), QStringList{QStringLiteral("Pl\uFFFDn.beb")});
            QVERIFY(open.pick(QStringLiteral("Pl\uFFFDn.beb")));
            QVERIFY(open.tryAccept());
            QCOMPARE(open.chosen(), latin1);
        }
        setup.save = true;
        setup.defaultSuffix = QStringLiteral("beb");
        QStringList asked;
        const auto saveAs = [&](const QString& typed) {
            TDateiDialog save(nullptr, setup);
            save.confirm = [&](const QString& q) {
                asked << q;
                return true;
            };
            save.typeName(typed);
            return save.tryAccept() ? save.chosen() : std::string("-");
        };
        QCOMPARE(saveAs(QStringLiteral("Plän.beb")), folder + "/Pl\xc3\xa4n.beb");
        QCOMPARE(saveAs(QStringLiteral("Plän")), folder + "/Pl\xc3\xa4n.beb"); // the suffix added
        QCOMPARE(asked, QStringList{});
        // Picked, the existing Latin-1 file is asked about before it is replaced.
        {
            TDateiDialog save(nullptr, setup);
            save.confirm = [&](const QString& q) {
                asked << q;
                return false;
            };
            QVERIFY(save.pick(QStringLiteral("Pl\uFFFDn.beb")));
            QVERIFY(!save.tryAccept());
            QCOMPARE(asked.size(), 1);
        }

        // The window's "Speichern unter" through the dialog itself.
        auto* plan = qobject_cast<TBebPlanForm*>(main->NewWindow());
        plan->NeuesModell();
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<TDateiDialog*>(QApplication::activeModalWidget())) {
                d->openFolder(folder);
                d->typeName(QStringLiteral("Plän.beb"));
                if (!d->tryAccept()) d->reject();
            }
        });
        const std::vector<std::uint8_t> before = ReadWholeFile(latin1);
        QVERIFY(plan->CmSaveAsClick());
        QCOMPARE(plan->document().FFileName, folder + "/Pl\xc3\xa4n.beb");
        QCOMPARE(ReadWholeFile(latin1), before);
        QVERIFY(IsRegularFile(folder + "/Pl\xc3\xa4n.beb"));
    }

    // The sketch to load and the PDF beside the plan keep the bytes of a
    // Latin-1 folder and plan name.
    void aLatin1FolderHoldsTheSketchAndThePdf() {
        const std::string folder = raw("Entw\xfcrfe");
        QCOMPARE(::mkdir(folder.c_str(), 0700), 0);
        const std::string sketch = folder + "/Skizze\xe4.bebufw";
        const int fd = ::open(sketch.c_str(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        ::close(fd);
        auto* plan = qobject_cast<TBebPlanForm*>(main->NewWindow());
        plan->skizzeFileChooser = [&](QWidget*) { return fileNameToQt(sketch); };
        QCOMPARE(plan->SkizzeDateiWaehlen(), sketch);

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
        QCOMPARE(fileNameFromQt(suggested), folder + "/Pl\xe4n.pdf");
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const std::vector<std::uint8_t> pdf = ReadWholeFile(folder + "/Pl\xe4n.pdf");
        QVERIFY(pdf.size() > 4 && std::string(pdf.begin(), pdf.begin() + 4) == "%PDF");
        QCOMPARE(msgs.texts, std::vector<std::string>{});
    }

    // The cover sheet's PDF is asked for in the program's own save dialog,
    // beside the plan (a Latin-1 folder), and written there; without a plan
    // name the dialog starts where the save dialogs start.
    void theCoverSheetPdfGoesBesideThePlanThroughTheOwnDialog() {
        const std::string folder = raw("Deckbl\xe4tter");
        QCOMPARE(::mkdir(folder.c_str(), 0700), 0);
        PlanDocument doc(host);
        doc.NeuesModell();
        for (const std::string& plan : {folder + "/Pl\xe4n.beb", std::string()}) {
            TDeckBlatt d;
            // The name first: an empty one turns a printer with queues about back to them.
            d.printer().setOutputFileName(QString());
            d.printer().setOutputFormat(QPrinter::PdfFormat);
            d.prepare(*doc.Schriftfeld, plan);
            FileDialogSetup asked;
            std::string startedIn;
            QTimer::singleShot(0, [&] {
                if (auto* f = qobject_cast<TDateiDialog*>(QApplication::activeModalWidget())) {
                    asked = f->setup();
                    startedIn = f->folder();
                    f->typeName(QStringLiteral("Inhalt"));
                    if (!plan.empty()) QVERIFY(f->tryAccept());
                    else f->reject();
                }
            });
            d.ButtonTestSeiteClick();
            QCOMPARE(asked.caption, QStringLiteral("Deckblatt speichern"));
            QCOMPARE(asked.filters, QStringList{"PDF-Datei (*.pdf)"});
            QCOMPARE(asked.name, std::string("Deckblatt.pdf"));
            if (plan.empty()) {
                QCOMPARE(startedIn, fileNameFromQt(QDir::currentPath()));
                continue;
            }
            QCOMPARE(startedIn, folder);
            const std::vector<std::uint8_t> pdf = ReadWholeFile(folder + "/Inhalt.pdf");
            QVERIFY(pdf.size() > 4 && std::string(pdf.begin(), pdf.begin() + 4) == "%PDF");
        }
        QCOMPARE(msgs.texts, std::vector<std::string>{});
    }


    // none where a save dialog starts; "Speichern unter" refuses their
    // names, so no rescue write ever replaces a plan a window holds.
    void eachWindowWritesItsOwnRescueFile() {
        QtHost qt;
        const std::string data = qt.rescueDir();
        QCOMPARE(data, std::string(qgetenv("HOME").constData()) + "/.local/share/Kelvor");
        THauptForm window(qt, msgs);
        auto* a = qobject_cast<TBebPlanForm*>(window.NewWindow());
        auto* b = qobject_cast<TBebPlanForm*>(window.NewWindow());
        a->NeuesModell();
        b->NeuesModell();
        QCOMPARE(a->document().Dateiretter, data + "/Rettungsdatei.beb");
        QCOMPARE(b->document().Dateiretter, data + "/Rettungsdatei-2.beb");
        QVERIFY(qt.programDir() != data && qt.writableDir() != data);

        msgs.clear();
        a->saveFileChooser = [&](QWidget*, const QString&) { return fileNameToQt(b->document().Dateiretter); };
        QVERIFY(!a->CmSaveAsClick());
        QCOMPARE(msgs.texts, std::vector<std::string>{RettungsnameText(b->document().Dateiretter)});
        QCOMPARE(a->document().FFileName, std::string());
        QVERIFY(!IsRegularFile(b->document().Dateiretter));
        for (QMdiSubWindow* w : window.mdiArea()->subWindowList())
            if (auto* p = qobject_cast<TBebPlanForm*>(w)) p->document().Changed = false;
    }

    // Without HOME the program has no folder of its own: it says so once,
    // writes no rescue file and no mark, and nothing lands in "/".
    void withoutHomeNothingIsWrittenAndThatIsSaidOnce() {
        const QByteArray home = qgetenv("HOME");
        qunsetenv("HOME");
        QtHost qt;
        QCOMPARE(qt.userDir(), std::string());
        QCOMPARE(qt.rescueDir(), std::string());
        msgs.clear();
        {
            THauptForm window(qt, msgs);
            const std::string notice = OwnFolderNotice(qt);
            QVERIFY(notice.find("HOME ist nicht gesetzt") != std::string::npos);
            QCOMPARE(std::count(msgs.texts.begin(), msgs.texts.end(), notice), std::ptrdiff_t(1));
            auto* plan = qobject_cast<TBebPlanForm*>(window.NewWindow());
            plan->NeuesModell();
            QCOMPARE(plan->document().Dateiretter, std::string());
            plan->document().Changed = false;
        }
        qputenv("HOME", home);
        QVERIFY(!QFile::exists(QStringLiteral("/.config/Kelvor")));
        QVERIFY(!QFile::exists(QStringLiteral("/.local/share/Kelvor")));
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
