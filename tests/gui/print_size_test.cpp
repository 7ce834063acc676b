// A printed text has one size in millimetres on every device: the plan and
// the cover sheet printed through the dialogs' own printers (made as the
// dialogs make them) onto a real print queue (a CUPS PDF printer, started by
// scripts/print-queue.sh) and with Qt's "print to file", against the
// "PDF-Datei" output. The texts and their places are read back from the
// PDFs with pdftotext.
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/print/print_walk.h"
#include "gui/services/qthost.h"
#include "gui/canvas/localfiles.h"
#include "gui/print/print_editor_dialog.h"
#include "gui/sheet/cover_dialog.h"
#include "process_dir.h"
#include "recording_messages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using namespace beb;
using namespace beb::gui;

namespace {

const QString kQueue = QStringLiteral("kelvor-pdf");
const QString kQueueOut = QStringLiteral("/var/spool/cups-pdf/kelvor");

// A word of a PDF page and its box, in millimetres from the page's top left.
struct Wort {
    QString text;
    QRectF box;
};
struct Seite {
    QSizeF mm;
    std::vector<Wort> woerter;
};

Seite Lesen(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    Seite s;
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return s;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    constexpr double kMm = 25.4 / 72;
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"")).match(html);
    if (page.hasMatch()) s.mm = QSizeF(page.captured(1).toDouble() * kMm, page.captured(2).toDouble() * kMm);
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        s.woerter.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * kMm, m.captured(2).toDouble() * kMm),
                                                   QPointF(m.captured(3).toDouble() * kMm, m.captured(4).toDouble() * kMm))});
    }
    return s;
}

// How a printout differs from the reference: each word of the printout is
// matched with the nearest word of the same text in the reference. On the
// same printer kind (genau) a word has its height and place to a few
// hundredths; between the kinds, whose fonts step by whole points of
// their own resolution, a height may differ by such a step (never by a
// factor of the resolution), the baseline stays and a word within a
// longer text moves along it by what the words before it grew.
QStringList Unterschiede(const Seite& druck, const Seite& bezug, bool genau) {
    QStringList out;
    if (std::abs(druck.mm.width() - bezug.mm.width()) > 1 || std::abs(druck.mm.height() - bezug.mm.height()) > 1)
        out << QStringLiteral("page %1 x %2 mm against %3 x %4 mm")
                   .arg(druck.mm.width())
                   .arg(druck.mm.height())
                   .arg(bezug.mm.width())
                   .arg(bezug.mm.height());
    std::multimap<QString, const Wort*> nachText;
    for (const Wort& w : bezug.woerter) nachText.emplace(w.text, &w);
    std::size_t gefunden = 0;
    for (const Wort& w : druck.woerter) {
        const Wort* best = nullptr;
        double abstand = 1e9;
        for (auto [a, e] = nachText.equal_range(w.text); a != e; ++a) {
            const QPointF d = a->second->box.center() - w.box.center();
            const double l = std::hypot(d.x(), d.y());
            if (l < abstand) abstand = l, best = a->second;
        }
        if (!best) continue;
        ++gefunden;
        // A word turned upright (the footer along the margin) runs along y.
        const bool stehend = w.box.height() > 1.5 * w.box.width() && w.text.size() > 1;
        const double hoehe = stehend ? w.box.width() / best->box.width() : w.box.height() / best->box.height();
        const double dx = stehend ? std::abs(w.box.right() - best->box.right())
                                  : std::abs(w.box.center().x() - best->box.center().x());
        const double dy = stehend ? std::abs(w.box.center().y() - best->box.center().y())
                                  : std::abs(w.box.bottom() - best->box.bottom());
        const bool gut = genau ? std::abs(hoehe - 1) < 0.03 && dx < 0.3 && dy < 0.3
                               : hoehe > 0.7 && hoehe < 1.43 && (stehend ? dx < 1.5 && dy < 20 : dx < 20 && dy < 1.5);
        if (!gut)
            out << QStringLiteral("\"%1\" %2 mm high at %3, %4 against %5 mm at %6, %7")
                       .arg(w.text)
                       .arg(w.box.height(), 0, 'f', 2)
                       .arg(w.box.left(), 0, 'f', 1)
                       .arg(w.box.bottom(), 0, 'f', 1)
                       .arg(best->box.height(), 0, 'f', 2)
                       .arg(best->box.left(), 0, 'f', 1)
                       .arg(best->box.bottom(), 0, 'f', 1);
    }
    // Most words are found again (a text cut with "…" may be cut elsewhere).
    if (gefunden * 10 < druck.woerter.size() * 9 || druck.woerter.size() < 20) {
        QStringList einige;
        for (std::size_t i = 0; i < std::min<std::size_t>(8, druck.woerter.size()); ++i) einige << druck.woerter[i].text;
        out << QStringLiteral("%1 of %2 words found in the reference (%3 there): %4")
                   .arg(gefunden)
                   .arg(druck.woerter.size())
                   .arg(bezug.woerter.size())
                   .arg(einige.join(QLatin1Char(' ')));
    }
    return out;
}

// The page as a grey picture of 50 dpi (pdftoppm), for printouts whose
// texts cannot be read back (the queue's PDF printer keeps no text).
QImage Bild(const QString& pdf) {
    const QString stamm = QString::fromStdString((beb::test::TestDir() / "seite").string()) +
                          QString::number(QDateTime::currentMSecsSinceEpoch());
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stamm});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
    return QImage(stamm + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The share of one picture's ink with no ink of the other within a pixel
// (either way round): a text of another size leaves much of it alone. Pages
// a point apart in size (the queue rounds to whole points) differ by a
// pixel row at most: the area both have is compared.
double Abweichung(const QImage& a, const QImage& b) {
    if (a.isNull() || b.isNull() || std::abs(a.width() - b.width()) > 2 || std::abs(a.height() - b.height()) > 2)
        return 1;
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    const auto tinte = [&](const QImage& i, int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && i.constScanLine(y)[x] < 128;
    };
    const auto allein = [&](const QImage& i, const QImage& j) {
        std::size_t ink = 0, ohne = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!tinte(i, x, y)) continue;
                ++ink;
                bool da = false;
                for (int dy = -1; dy <= 1 && !da; ++dy)
                    for (int dx = -1; dx <= 1 && !da; ++dx) da = tinte(j, x + dx, y + dy);
                ohne += !da;
            }
        return ink ? double(ohne) / double(ink) : 1.0;
    };
    return std::max(allein(a, b), allein(b, a));
}

// Keeps a printout for a look by eye where BEB_SCREENSHOT_DIR names a folder.
void Zeigen(const QString& pdf, const QString& name) {
    if (const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR"); !dir.isEmpty())
        QFile::copy(pdf, dir + QLatin1Char('/') + name);
}

// The queue's file of the job named title, once it is there and whole.
QString Warten(const QString& title) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 90000) {
        const QStringList files =
            QDir(kQueueOut).entryList({title + QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        if (!files.isEmpty()) {
            const QString f = kQueueOut + QLatin1Char('/') + files.first();
            // cups-pdf writes it in place: whole once it ends with its marker.
            QFile in(f);
            if (in.open(QIODevice::ReadOnly) && in.size() > 16) {
                in.seek(in.size() - 16);
                if (in.readAll().contains("%%EOF")) return f;
            }
        }
        QThread::msleep(200);
    }
    return {};
}

} // namespace

class PrintSizeTest : public QObject {
    Q_OBJECT

    QtHost host;
    std::string dir;
    std::string name; // the plan's file name: unique, so that the queue's files are told apart

    // The plan with texts of every kind: the sample plan of the tests.
    std::unique_ptr<PlanDocument> plan() {
        auto doc = std::make_unique<PlanDocument>(host);
        beb::test::RecordingMessages msg;
        LoadFromFile(*doc, std::string(BEB_TEST_DATA) + "/plans/rich.beb", msg);
        doc->FFileName = dir + "/" + name + ".beb";
        return doc;
    }

    // Prints with the print dialog as a user does: the printer kind chosen,
    // then "Drucken". ziel: the PDF file for "PDF-Datei"; for the plotter
    // the dialog's printer is set up as prepare says.
    bool drucken(PlanDocument& doc, int kind, const std::function<void(QPrinter&)>& einrichten, const QString& ziel) {
        PrintSettings settings;
        TDruckerDialog d(nullptr, &host, &settings);
        QStringList fehler;
        d.showMessage = [&](const EditorMessage& m) {
            if (m.kind == MessageKind::Error) fehler << QString::fromStdString(m.text);
        };
        d.pdfFileChooser = [&](QWidget*, const QString&) { return ziel; };
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, false);
        d.RGDrucker()->button(kind)->click();
        if (einrichten) einrichten(d.printer());
        d.DruckButtonClick();
        if (!fehler.isEmpty()) qWarning() << fehler;
        return d.result() == QDialog::Accepted;
    }

    // The plotter with Qt's "print to file", as its dialog leaves the
    // printer: the file named there.
    bool inDateiDrucken(PlanDocument& doc, const QString& datei) {
        return drucken(
            doc, 0,
            [&](QPrinter& p) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(datei);
            },
            QString());
    }

    static bool queueLaeuft() { return QPrinterInfo::availablePrinterNames().contains(kQueue); }

    // Without the queue a developer's run may go on (with a message); CI
    // needs it.
    static bool queueNoetig() {
        if (queueLaeuft()) return true;
        const QString warum = QStringLiteral("the print queue %1 is not running: scripts/print-queue.sh starts it "
                                             "(as root or through sudo)")
                                  .arg(kQueue);
        if (qEnvironmentVariableIsSet("CI")) QTest::qFail(qPrintable(warum), __FILE__, __LINE__);
        else QTest::qSkip(qPrintable(warum), __FILE__, __LINE__);
        return false;
    }

private slots:
    void init() {
        dir = beb::test::TestDir().string();
        // Letters and digits only: the queue names its files after the title.
        name = "Druckprobe" + std::to_string(::getpid()) + "x" +
               std::to_string(QDateTime::currentMSecsSinceEpoch() % 100000000);
    }

    // The plotter's text sizes do not follow the resolution a driver
    // reports: with Qt's "print to file" (the name typed there is the file
    // written) and on a printer at whatever resolution, the plan prints as
    // the PDF file does.
    void thePlotterPrintsTheTextsOfThePdfFile() {
        auto doc = plan();
        QVERIFY(doc);
        const QString pdf = fileNameToQt(dir + "/pdf-datei.pdf");
        QVERIFY(drucken(*doc, 1, {}, pdf));
        const Seite bezug = Lesen(pdf);
        QVERIFY2(bezug.woerter.size() > 50, "pdftotext reads the PDF file");

        const QString datei = fileNameToQt(dir + "/drucken-in-datei.pdf");
        QVERIFY(inDateiDrucken(*doc, datei));
        const QStringList inDatei = Unterschiede(Lesen(datei), bezug, false);
        QVERIFY2(inDatei.isEmpty(), qPrintable(inDatei.mid(0, 10).join(QLatin1Char('\n'))));
    }

    // On a real queue, whose driver reports 1200 dpi, the plotter prints
    // the picture Qt's print to file gives, and so the PDF file's texts.
    void thePlotterPrintsOnARealQueueAsThePdfFile() {
        if (!queueNoetig()) return;
        auto doc = plan();
        QVERIFY(doc);
        const QString pdf = fileNameToQt(dir + "/pdf-datei.pdf");
        QVERIFY(drucken(*doc, 1, {}, pdf));
        const QString datei = fileNameToQt(dir + "/drucken-in-datei.pdf");
        QVERIFY(inDateiDrucken(*doc, datei));
        int dpi = 0;
        QVERIFY(drucken(*doc, 0,
                        [&](QPrinter& p) {
                            p.setPrinterName(kQueue);
                            dpi = p.resolution();
                        },
                        QString()));
        const QString aus = Warten(QString::fromStdString(name));
        QVERIFY2(!aus.isEmpty(), "the queue wrote no file within 90 s");
        // The queue's PDF printer keeps the picture, not the text: the
        // pages are compared as pictures, and the file printed to against
        // the PDF file by its words.
        const QImage seite = Bild(aus);
        Zeigen(aus, QStringLiteral("plan from the queue.pdf"));
        Zeigen(datei, QStringLiteral("plan printed to a file.pdf"));
        Zeigen(pdf, QStringLiteral("plan as PDF-Datei.pdf"));
        QFile::remove(aus);
        const double ab = Abweichung(seite, Bild(datei));
        QVERIFY2(ab < 0.1, qPrintable(QStringLiteral("printer at %1 dpi: %2 % of the ink differs").arg(dpi).arg(ab * 100)));
        const QStringList u = Unterschiede(Lesen(datei), Lesen(pdf), false);
        QVERIFY2(u.isEmpty(), qPrintable(u.mid(0, 10).join(QLatin1Char('\n'))));
    }

    // The cover sheet likewise: on the queue as in its PDF file.
    void theCoverSheetPrintsOnARealQueueAsItsPdfFile() {
        if (!queueNoetig()) return;
        auto doc = plan();
        QVERIFY(doc);
        const QString pdf = fileNameToQt(dir + "/deckblatt.pdf");
        {
            TDeckBlatt d;
            // The name first: an empty one turns a printer with queues about back to them.
            d.printer().setOutputFileName(QString());
            d.printer().setOutputFormat(QPrinter::PdfFormat);
            d.pdfFileChooser = [&](QWidget*, const QString&) { return pdf; };
            d.printChooser = [](QWidget*, QPrinter&) { return true; };
            d.prepare(*doc->Schriftfeld, doc->FFileName);
            d.ButtonDeckDruckClick();
        }
        {
            TDeckBlatt d;
            d.printer().setPrinterName(kQueue);
            d.printChooser = [](QWidget*, QPrinter&) { return true; };
            d.prepare(*doc->Schriftfeld, doc->FFileName);
            d.ButtonDeckDruckClick();
        }
        const QString aus = Warten(QStringLiteral("Deckblatt_") + QString::fromStdString(name));
        QVERIFY2(!aus.isEmpty(), "the queue wrote no file within 90 s");
        const QImage seite = Bild(aus);
        Zeigen(aus, QStringLiteral("cover sheet from the queue.pdf"));
        Zeigen(pdf, QStringLiteral("cover sheet as PDF file.pdf"));
        QFile::remove(aus);
        const double ab = Abweichung(seite, Bild(pdf));
        QVERIFY2(ab < 0.1, qPrintable(QStringLiteral("%1 % of the ink differs").arg(ab * 100)));
    }
};

QTEST_MAIN(PrintSizeTest)
#include "print_size_test.moc"
