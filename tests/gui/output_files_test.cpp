// Every file the program makes from a plan (the printout's PDF, Qt's print
// to file, the cover sheet's PDF, a rendered PNG or PDF) is written as the
// plan is: beside the target, synced, renamed over it. Whatever stands at a
// name that is no regular file, or is the open plan's own file, is refused
// before anything is opened; a failed write leaves the old file and says why.
#include "core/base/files.h"
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "gui/services/qthost.h"
#include "gui/canvas/localfiles.h"
#include "gui/canvas/render.h"
#include "gui/print/print_editor_dialog.h"
#include "gui/print/printjob.h"
#include "gui/sheet/cover_dialog.h"
#include "process_dir.h"

#include <QPrinter>
#include <QtTest>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace beb;
using namespace beb::gui;

namespace {

std::string Lesen(const std::string& path) {
    const std::vector<std::uint8_t> b = ReadWholeFile(path);
    return std::string(b.begin(), b.end());
}

std::string Art(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISREG(st.st_mode)) return "file";
    if (S_ISDIR(st.st_mode)) return "folder";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (S_ISCHR(st.st_mode)) return "device";
    if (S_ISLNK(st.st_mode)) return "link";
    return "other";
}

// Files larger than this cannot be written while it holds (as on a full
// disk: the write fails part way).
class Dateigrenze {
public:
    explicit Dateigrenze(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &vorher_);
        altesSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = vorher_;
        r.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~Dateigrenze() {
        ::setrlimit(RLIMIT_FSIZE, &vorher_);
        std::signal(SIGXFSZ, altesSignal_);
    }

private:
    rlimit vorher_{};
    void (*altesSignal_)(int) = nullptr;
};

} // namespace

class OutputFilesTest : public QObject {
    Q_OBJECT

    QtHost host;
    std::string dir;
    std::unique_ptr<PlanDocument> doc;

    // One way the program writes an output of the open plan to target;
    // false with the message shown.
    struct Weg {
        const char* was;
        std::function<bool(OutputFilesTest& t, const std::string& target, std::string& message)> schreiben;
    };

    static bool druckDialog(OutputFilesTest& t, const std::string& target, std::string& message, bool plotter) {
        PrintSettings settings;
        settings.DruckerArt = plotter ? 2 : 1;
        TDruckerDialog d(nullptr, &t.host, &settings);
        std::vector<EditorMessage> said;
        d.showMessage = [&](const EditorMessage& m) { said.push_back(m); };
        bool gefragt = false;
        d.pdfFileChooser = [&](QWidget*, const QString&) {
            gefragt = true;
            return fileNameToQt(target);
        };
        if (plotter) {
            // As Qt's print dialog leaves it after "print to file".
            d.printer().setOutputFormat(QPrinter::PdfFormat);
            d.printer().setOutputFileName(fileNameToQt(target));
        }
        d.prepare(*t.doc, t.doc->PlanmaxBreite, t.doc->PlanmaxHoehe, false);
        d.DruckButtonClick();
        // The name typed in the printer's own dialog is not asked again.
        if (plotter && gefragt) message = "asked for a file name again";
        for (const EditorMessage& m : said)
            if (m.kind == MessageKind::Error) message = m.text;
        return d.result() == QDialog::Accepted && !(plotter && gefragt);
    }

    // A picture of a sheet (bebtool render), of the kind its name ends in.
    static bool gerendert(OutputFilesTest& t, const std::string& f, std::string& m) {
        QString error;
        const bool ok = renderSheet([](Canvas& c, double, TDarstellung) { c.Rectangle(0, 0, 10, 10); }, 100, 50,
                                    fileNameToQt(f), &error, kRenderZoom, t.doc->FFileName);
        m = error.toStdString();
        return ok;
    }

    static std::vector<Weg> wege() {
        return {
            {"print dialog, PDF-Datei",
             [](OutputFilesTest& t, const std::string& f, std::string& m) { return druckDialog(t, f, m, false); }},
            {"print dialog, plotter printing to a file",
             [](OutputFilesTest& t, const std::string& f, std::string& m) { return druckDialog(t, f, m, true); }},
            {"cover sheet",
             [](OutputFilesTest& t, const std::string& f, std::string& m) {
                 TDeckBlatt d;
                 // The name first: an empty one turns a printer with queues about back to them.
                 d.printer().setOutputFileName(QString());
                 d.printer().setOutputFormat(QPrinter::PdfFormat);
                 d.pdfFileChooser = [&](QWidget*, const QString&) { return fileNameToQt(f); };
                 d.prepare(*t.doc->Schriftfeld, t.doc->FFileName);
                 QString error;
                 d.showError = [&](const QString& e) { error = e; };
                 d.ButtonTestSeiteClick();
                 m = error.toStdString();
                 return error.isEmpty();
             }},
            {"rendered PNG", gerendert},
            {"rendered PDF", gerendert},
        };
    }

    // The name each way writes: PNG or PDF.
    static std::string endung(const Weg& w) { return std::string(w.was) == "rendered PNG" ? ".png" : ".pdf"; }

private slots:
    void init() {
        dir = beb::test::TestDir().string();
        doc = std::make_unique<PlanDocument>(host);
        doc->NeuesModell();
        std::string error;
        doc->FFileName = dir + "/plan.beb";
        QVERIFY(DateiAbSpeichern(*doc, doc->FFileName, error));
    }

    void anOutputReplacesTheOldFileWhole() {
        for (const Weg& w : wege()) {
            const std::string ziel = dir + "/neu" + endung(w);
            std::string fehler;
            QVERIFY(WriteFileAtomic(ziel, {'a', 'l', 't'}, fehler));
            std::string m;
            QVERIFY2(w.schreiben(*this, ziel, m), (std::string(w.was) + ": " + m).c_str());
            const std::string inhalt = Lesen(ziel);
            QVERIFY2(inhalt.rfind(endung(w) == ".png" ? "\x89PNG" : "%PDF", 0) == 0, w.was);
            // A PDF written whole ends with its end marker.
            if (endung(w) == ".pdf") QVERIFY2(inhalt.find("%%EOF") != std::string::npos, w.was);
            // Nothing else is left beside it.
            int n = 0;
            for (const auto& e : std::filesystem::directory_iterator(dir))
                n += e.path().filename().string().rfind("neu", 0) == 0;
            QCOMPARE(n, 1);
            std::filesystem::remove(ziel);
        }
    }

    // What stands at the name is refused, and stays as it was.
    void whatIsNoRegularFileOrThePlanItselfIsRefused() {
        struct Ziel {
            const char* was;
            std::function<std::string(const std::string& endung)> machen; // the name
            const char* grund;                                              // in the message
        };
        // A name (stamm and the ending) that is a link, or with hart a
        // second name, to ziel.
        const auto verweis = [&](const char* stamm, const std::string& ziel, bool hart) {
            return [this, stamm, ziel, hart](const std::string& e) {
                const std::string p = dir + "/" + stamm + e;
                if (hart) std::filesystem::create_hard_link(ziel, p);
                else std::filesystem::create_symlink(ziel, p);
                return p;
            };
        };
        const Ziel ziele[] = {
            {"a folder",
             [&](const std::string& e) {
                 const std::string p = dir + "/ordner" + e;
                 std::filesystem::create_directory(p);
                 return p;
             },
             "kann nicht gespeichert werden"},
            {"a FIFO",
             [&](const std::string& e) {
                 const std::string p = dir + "/pipe" + e;
                 ::mkfifo(p.c_str(), 0600);
                 return p;
             },
             "keine gewöhnliche Datei"},
            {"a device (through a link)", verweis("geraet", "/dev/null", false), "keine gewöhnliche Datei"},
            {"the plan's own file under another name", verweis("auch-plan", dir + "/plan.beb", true),
             "Datei des offenen Plans"},
            {"a link to the plan's own file", verweis("verweis", dir + "/plan.beb", false), "Datei des offenen Plans"},
            {"a missing folder", [&](const std::string& e) { return dir + "/fehlt/x" + e; }, "nicht vorhanden"},
        };
        const std::string planVorher = Lesen(dir + "/plan.beb");
        QStringList fehler;
        int n = 0;
        for (const Weg& w : wege())
            for (const Ziel& z : ziele) {
                // A name of its own for each: what a case leaves must not meet the next.
                const std::string ziel = z.machen(std::to_string(++n) + endung(w));
                const std::string artVorher = Art(ziel);
                std::string m;
                // A FIFO must never hold the program: refused at once, never opened.
                const auto start = std::chrono::steady_clock::now();
                const bool ok = w.schreiben(*this, ziel, m);
                const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const QString fall = QStringLiteral("%1 at %2").arg(w.was, z.was);
                if (ok) fehler << fall + QStringLiteral(": written");
                if (m.find(z.grund) == std::string::npos)
                    fehler << fall + QStringLiteral(": message \"%1\"").arg(QString::fromStdString(m));
                if (Art(ziel) != artVorher) fehler << fall + QStringLiteral(": now a ") + QString::fromStdString(Art(ziel));
                if (s > 20) fehler << fall + QStringLiteral(": took %1 s").arg(s);
            }
        QCOMPARE(Lesen(dir + "/plan.beb"), planVorher);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
    }

    // A write that fails part way (a full disk, a size limit) keeps the old
    // file whole and says why.
    void aFailedWriteKeepsTheOldFile() {
        int k = 0;
        for (const Weg& w : wege()) {
            // A folder of its own, where nothing but the old file stands.
            const std::string ordner = dir + "/fall" + std::to_string(++k);
            std::filesystem::create_directory(ordner);
            const std::string ziel = ordner + "/alt" + endung(w);
            std::string fehler;
            QVERIFY(WriteFileAtomic(ziel, {'a', 'l', 't'}, fehler));
            std::string m;
            bool ok = true;
            {
                const Dateigrenze grenze(200);
                ok = w.schreiben(*this, ziel, m);
            }
            QVERIFY2(!ok, w.was);
            QCOMPARE(Lesen(ziel), std::string("alt"));
            QVERIFY2(m.find("kann nicht gespeichert werden: ") != std::string::npos, (std::string(w.was) + ": " + m).c_str());
            QVERIFY2(m.find(SystemFehlerText(EFBIG)) != std::string::npos, (std::string(w.was) + ": " + m).c_str());
            QCOMPARE(std::distance(std::filesystem::directory_iterator(ordner), std::filesystem::directory_iterator()), 1);
        }
    }
};

QTEST_MAIN(OutputFilesTest)
#include "output_files_test.moc"
