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
#include "gui/app/qthost.h"
#include "gui/canvas/localfiles.h"
#include "gui/print/print_editor_dialog.h"
#include "gui/sheet/cover_dialog.h"
#include "process_dir.h"
#include "recording_messages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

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
// matched with the nearest word of the same text in the reference; its
// height may differ by the rounding of whole font sizes of either printer
// kind (not by a factor of the resolution), its place by a millimetre and
// a half.
QStringList Unterschiede(const Seite& druck, const Seite& bezug) {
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
        const double hoehe = w.box.height() / best->box.height();
        // Left, centre or right may stay where they are, by the alignment.
        const double dx = std::min({std::abs(w.box.left() - best->box.left()), std::abs(w.box.right() - best->box.right()),
                                    std::abs(w.box.center().x() - best->box.center().x())});
        const double dy = std::abs(w.box.bottom() - best->box.bottom());
        if (hoehe < 0.7 || hoehe > 1.43 || dx > 1.5 || dy > 1.5)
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
    if (gefunden * 10 < druck.woerter.size() * 8 || druck.woerter.size() < 20)
        out << QStringLiteral("%1 of %2 words found in the reference (%3 there)")
                   .arg(gefunden)
                   .arg(druck.woerter.size())
                   .arg(bezug.woerter.size());
    return out;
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
        QVERIFY(drucken(*doc, 0,
                        [&](QPrinter& p) {
                            p.setOutputFormat(QPrinter::PdfFormat);
                            p.setOutputFileName(datei);
                        },
                        QString()));
        const QStringList inDatei = Unterschiede(Lesen(datei), bezug);
        QVERIFY2(inDatei.isEmpty(), qPrintable(inDatei.mid(0, 10).join(QLatin1Char('\n'))));
    }

    void thePlotterPrintsOnARealQueueAsThePdfFile() {
        if (!queueNoetig()) return;
        auto doc = plan();
        QVERIFY(doc);
        const QString pdf = fileNameToQt(dir + "/pdf-datei.pdf");
        QVERIFY(drucken(*doc, 1, {}, pdf));
        int dpi = 0;
        QVERIFY(drucken(*doc, 0,
                        [&](QPrinter& p) {
                            p.setPrinterName(kQueue);
                            dpi = p.resolution();
                        },
                        QString()));
        const QString aus = Warten(QString::fromStdString(name));
        QVERIFY2(!aus.isEmpty(), "the queue wrote no file within 90 s");
        const Seite gedruckt = Lesen(aus);
        QFile::remove(aus);
        const QStringList u = Unterschiede(gedruckt, Lesen(pdf));
        QVERIFY2(u.isEmpty(), qPrintable(QStringLiteral("printer at %1 dpi:\n").arg(dpi) + u.mid(0, 10).join(QLatin1Char('\n'))));
    }

    // The cover sheet likewise: on the queue as in its PDF file.
    void theCoverSheetPrintsOnARealQueueAsItsPdfFile() {
        if (!queueNoetig()) return;
        auto doc = plan();
        QVERIFY(doc);
        const QString pdf = fileNameToQt(dir + "/deckblatt.pdf");
        {
            TDeckBlatt d;
            d.printer().setOutputFormat(QPrinter::PdfFormat);
            d.printer().setOutputFileName(QString());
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
        const Seite gedruckt = Lesen(aus);
        QFile::remove(aus);
        const QStringList u = Unterschiede(gedruckt, Lesen(pdf));
        QVERIFY2(u.isEmpty(), qPrintable(u.mid(0, 10).join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(PrintSizeTest)
#include "print_size_test.moc"
