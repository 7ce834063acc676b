#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "gui/app/dialogregistry.h"
#include "gui/print/druckdialog.h"
#include "gui/print/optionsdialog.h"
#include "gui/print/printpreview.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {

// A program folder in a temporary folder; the folder is writable.
class DirHost : public DefaultHost {
public:
    std::string dir;
    std::string programDir() const override { return dir; }
    std::string writableDir() const override { return dir; }
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

class PrintDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    DirHost host;

    QString ini() const { return tmp.filePath(QStringLiteral("beb.ini")); }

private slots:
    void init() {
        QVERIFY(tmp.isValid());
        host.dir = tmp.path().toStdString();
        QFile::remove(ini());
    }

    void startsFromTheSettingsFileAndShowsThePdfSheet() {
        writeAll(ini(), "[Drucker]\nPlottmaxX=1189\nPlottmaxY=841\n[Stempel]\nNeuerPlan=0\n");
        PrintSettings s;
        s.SchriftFaktor = 1.3;
        TDruckerDialog d(nullptr, &host, &s);
        QCOMPARE(s.maxGrenzeX, 1189);
        QCOMPARE(s.NeuerPlanStempel, false);
        QCOMPARE(s.SchriftFaktor, 1.2); // the first query selects "PDF-Datei"
        QCOMPARE(d.NEmaxGrenzeX()->text(), QStringLiteral("1189"));
        QCOMPARE(d.EditSchriftFaktor()->text(), QStringLiteral("1,2"));
        QCOMPARE(d.RGDrucker()->checkedId(), 1);

        PlanDocument doc(host);
        doc.NeuesModell();
        d.prepare(doc, 594, 420, false);
        QCOMPARE(d.DruckButton()->text(), QStringLiteral("vom Plan 594x420 Bereich 594x420 plotten"));
        QCOMPARE(d.DruckerEinrichten()->text(), QStringLiteral("PDF-Datei Plottformat einrichten oder Drucker wählen"));
    }

    void controlsWriteTheSettings() {
        PrintSettings s;
        TDruckerDialog d(nullptr, &host, &s);
        d.RGDrucker()->button(0)->click();
        QCOMPARE(int(s.DruckerArt), 2);
        QCOMPARE(s.SchriftFaktor, 2.3);
        QCOMPARE(d.EditSchriftFaktor()->text(), QStringLiteral("2,3"));
        d.RGDrucker()->button(1)->click();
        QCOMPARE(int(s.DruckerArt), 1);
        QCOMPARE(d.EditSchriftFaktor()->text(), QStringLiteral("1,2"));

        d.EditSchriftFaktor()->clear();
        QTest::keyClicks(d.EditSchriftFaktor(), QStringLiteral(",x"));
        QCOMPARE(d.EditSchriftFaktor()->text(), QStringLiteral(","));
        QCOMPARE(s.SchriftFaktor, 1.2); // not a number: the factor stays
        QTest::keyClicks(d.EditSchriftFaktor(), QStringLiteral("8"));
        QCOMPARE(s.SchriftFaktor, 0.8);

        d.NEmaxGrenzeX()->selectAll();
        QTest::keyClicks(d.NEmaxGrenzeX(), QStringLiteral("2000"));
        QCOMPARE(d.NEmaxGrenzeX()->text(), QStringLiteral("1600"));
        QCOMPARE(s.maxGrenzeX, 1600);
        d.NEmaxGrenzeY()->selectAll();
        QTest::keyClicks(d.NEmaxGrenzeY(), QStringLiteral("1300"));
        QCOMPARE(d.NEmaxGrenzeY()->text(), QStringLiteral("1200"));
        QCOMPARE(s.maxGrenzeY, 1200);
    }

    void everyCloseUpdatesAnExistingSettingsFileOnly() {
        PrintSettings s;
        {
            TDruckerDialog d(nullptr, &host, &s);
            d.reject();
        }
        QVERIFY(!QFile::exists(ini()));

        writeAll(ini(), "; mine\n");
        TDruckerDialog d(nullptr, &host, &s);
        d.RGDrucker()->button(0)->click();
        d.reject();
        QCOMPARE(readAll(ini()), QByteArray("; mine\n[Drucker]\nDruckFormat=1\nPlottmaxX=1600\nPlottmaxY=1200\n"
                                             "[Stempel]\nNeuerPlan=1\n"));
        d.RGDrucker()->button(1)->click();
        d.show();
        d.close(); // the window's close box
        QVERIFY(readAll(ini()).contains("DruckFormat=2\n"));
    }

    void printsThePlanToAPdfFile() {
        PrintSettings s;
        TDruckerDialog d(nullptr, &host, &s);
        PlanDocument doc(host);
        doc.NeuesModell();
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, false);
        const QString out = tmp.filePath(QStringLiteral("plan.pdf"));
        QString suggested;
        d.pdfFileChooser = [&](QWidget*, const QString& s) {
            suggested = s;
            return out;
        };
        QVERIFY(d.printsToPdf());
        d.DruckButtonClick();
        QCOMPARE(suggested, QStringLiteral("Plan.pdf"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const QByteArray pdf = readAll(out);
        QVERIFY(pdf.startsWith("%PDF"));
        // One A3 landscape page: 420 x 297 mm.
        QVERIFY(pdf.contains("/MediaBox [0 0 1191"));

        // Cancelling the file choice prints nothing and keeps the dialog open.
        QFile::remove(out);
        d.setResult(0);
        d.pdfFileChooser = [](QWidget*, const QString&) { return QString(); };
        d.DruckButtonClick();
        QVERIFY(!QFile::exists(out));
        QCOMPARE(d.result(), 0);
    }

    void previewDrawsThePrintout() {
        PrintSettings s;
        TDruckerDialog d(nullptr, &host, &s);
        PlanDocument doc(host);
        doc.NeuesModell();
        d.prepare(doc, 420, 297, false);
        PrintPreview* p = d.preview();
        // Fitted by the box height: 400 / 420.
        QVERIFY(qAbs(p->zoom() - 400.0 / 420) < 1e-9);
        QCOMPARE(p->size(), QSize(399, 282)); // truncated, as the paint box always was
        const QImage img = p->grab().toImage();
        // Inside the sheet frame: the starter line and its texts.
        int inked = 0;
        for (int y = 5; y < 120; ++y)
            for (int x = 5; x < 390; ++x)
                if (qGray(img.pixel(x, y)) < 200) ++inked;
        QVERIFY(inked > 100);
    }

    void setUpSwitchesThePreviewToTheGraphicList() {
        PrintSettings s;
        TDruckerDialog d(nullptr, &host, &s);
        PlanDocument doc(host);
        d.prepare(doc, 420, 297, false);
        bool asked = false;
        d.printerSetup = [&](QWidget*, QPrinter&) {
            asked = true;
            return false;
        };
        d.DruckerEinrichtenClick();
        QVERIFY(asked);
        QVERIFY(d.editor().PreviewGrafListe);
        QVERIFY(!d.editor().Layout().DrGrafListe); // the printout keeps the plan's switch
    }

    void optionsComeBackHoweverTheDialogCloses() {
        PrintSettings s;
        TOption o(nullptr, &s);
        bool gl = true, san = false;
        QTimer::singleShot(0, &o, [&o] { o.close(); });
        o.Edit(gl, san, 0);
        QCOMPARE(gl, true);
        QCOMPARE(san, false);

        QTimer::singleShot(0, &o, [&o] {
            o.CCBGrafListe()->click();
            o.reject();
        });
        o.Edit(gl, san, 0);
        QCOMPARE(gl, false);
        QCOMPARE(san, false);
    }

    void bothDialogsAreApplicationWide() {
        DialogRegistry r;
        registerApplicationDialogs(r);
        QWidget owner;
        r.createAll(&owner);
        QVERIFY(r.get<TDruckerDialog>("DruckerDialog"));
        QVERIFY(r.get<TOption>("Option"));
    }

    void showPrintDialogWithoutMainWindowOpensItsOwn() {
        PlanDocument doc(host);
        doc.NeuesModell();
        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            if (auto* d = qobject_cast<TDruckerDialog*>(QApplication::activeModalWidget())) {
                shown = d->windowTitle() == QStringLiteral("Drucken");
                d->reject();
            }
        });
        showPrintDialog(nullptr, doc);
        QVERIFY(shown);
    }
};

QTEST_MAIN(PrintDialogTest)
#include "print_dialog_test.moc"
