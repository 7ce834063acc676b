#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "gui/calc/formula_editor_dialog.h"
#include "gui/sheet/project_editor_dialog.h"
#include "plan_test_support.h"
#include "screenshot.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QCheckBox>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::FixedHost;
using beb::test::shot;

} // namespace

class ProjDlgTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheStarterModelWithCaptionsAndTab() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        doc.Schriftfeld->SchriftfeldAnzeige = 4;
        TPlanbez d(nullptr, &host);
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);
        QCOMPARE(d.PageControlPlan()->currentIndex(), int(PlanbezTab::GV));
        QVERIFY(d.windowTitle().endsWith(QStringLiteral(" 297x420")));
        QCOMPARE(d.ButtonGVNeu()->text(), QStringLiteral("neue Gesamtverbindung ") +
                                              QString::number(doc.Schriftfeld->GVAnzahl));
        QCOMPARE(d.CBGrenze()->count(), 128);
        QCOMPARE(d.CBGrenze()->itemText(22), QStringLiteral("Lichtabdrücksignale"));
        QVERIFY(d.LabelAddB()->text().startsWith(QStringLiteral("Ist = ")));
        QVERIFY(d.CBGVAnfang()->count() > 0); // the starter model has TVs

        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        shot(d, "projdlg_gv.png");
        d.PageControlPlan()->setCurrentIndex(int(PlanbezTab::Bauvorhaben));
        shot(d, "projdlg_bau.png");
    }

    void actionsWriteTheTitleBlock() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        TPlanbez d(nullptr, &host);
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);

        d.EditBSZeile(0)->setText(QStringLiteral("Bf Neu"));
        QCOMPARE(QString::fromStdString(doc.Schriftfeld->Bahnhof1.t), QStringLiteral("Bf Neu"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Bf Neu 297x420"));

        d.PlanMax()->button(0)->click();
        QCOMPARE(doc.Schriftfeld->PlanBreite, 210);
        QCOMPARE(d.windowTitle(), QStringLiteral("Bf Neu 297x210"));

        const int vorher = doc.Schriftfeld->GVAnzahl;
        d.ButtonGVNeu()->click();
        QCOMPARE(doc.Schriftfeld->GVAnzahl, vorher + 1);
        QCOMPARE(d.CBGVNr()->currentText(), QString::number(vorher));
        QVERIFY(!d.ButtonGVLoe()->isHidden());

        // The unreachable tab sends the user back to "Format".
        d.PageControlPlan()->setCurrentIndex(int(PlanbezTab::SA));
        QCOMPARE(d.PageControlPlan()->currentIndex(), int(PlanbezTab::Format));
        QCOMPARE(d.PageControlPlan()->tabText(int(PlanbezTab::SA)), QStringLiteral("a.B.."));

        // The formula editor's answer is stored and evaluated.
        d.formulaEditor = [](QWidget*, double& ist, std::string& f, std::int32_t, std::int32_t, bool) {
            f = "(+TF9)";
            ist = 3;
            return true;
        };
        d.ButtonGVB()->click();
        QCOMPARE(d.ButtonGVB()->text(), QStringLiteral("(+TF9)"));
    }

    void aNewPlanGetsARevisedTitleBlock() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSchriftfeld& s = *doc.Schriftfeld;
        s.schDarst = 2;
        TPlanbez d(nullptr, &host);
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);
        QVERIFY(d.RGsfFormat()->button(0)->isEnabled());

        d.RGsfFormat()->button(1)->click(); // a draft cannot have the 2005 layout
        QCOMPARE(s.schDarst, 0);
        QCOMPARE(d.RGsfFormat()->checkedId(), 0);
        d.EditBarcode()->setText(QStringLiteral("0123456789"));
        QCOMPARE(QString::fromStdString(s.Barcode), QStringLiteral("0123456789"));
        d.ButtonIndex(1)->click();
        QCOMPARE(QString::fromStdString(s.Indexx[0].IndexText), QStringLiteral("01"));
        QVERIFY(!d.ButtonIndex(2)->isHidden());
        d.ButtonIndex(2)->click();
        d.ButtonAend(1)->click();
        d.ButtonSchAnf()->click();
        QCOMPARE(d.SchAendGitter()->rowCount(), 1);
        QCOMPARE(d.SchAendGitter()->item(0, 2)->text(), QString::number(s.PlanBreite - 185));
        d.gitterZelle(1, 4); // the width editor lies over its cell
        auto* breite = d.findChild<QLineEdit*>(QStringLiteral("EditAbstandSch"));
        QVERIFY(breite && !breite->isHidden());
        breite->setText(QStringLiteral("80"));
        emit breite->editingFinished();
        QCOMPARE(s.SchAD[1].w, 80);
        QVERIFY(breite->isHidden());
        d.CBblauStempelWahl()->setCurrentIndex(2);
        emit d.CBblauStempelWahl()->activated(2);
        QCOMPARE(s.BlauInfo, 2);
        d.EntwurfRadioG()->button(1)->click();
        QVERIFY(!s.EntwurfBest);
        d.CBBilddatei()->click();
        QVERIFY(d.CBSchriftrot()->isHidden());
        QVERIFY(!d.CBGelbunter()->isHidden());
        d.CBBilddatei()->click();
        QVERIFY(!d.CBSchriftrot()->isHidden());

        // The first change row, typed in.
        auto feld = [&](const char* name, const char* text) {
            auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(name));
            QVERIFY(e);
            e->setText(QString::fromUtf8(text));
        };
        feld("EditAendZeile1", "Kabeltrasse km 12,3 verlegt");
        QVERIFY(!d.findChild<QLineEdit*>(QStringLiteral("EditAendBe"))->isHidden());
        feld("EditAendZeile2", "Schutzabstand ergänzt");
        feld("EditAendBe", "Meier");
        feld("EditAendPr", "Schulze");
        QCOMPARE(QString::fromStdString(s.Aend[0].AendZeile2), QStringLiteral("Schutzabstand ergänzt"));
        QCOMPARE(QString::fromStdString(s.Aend[0].Prafer), QStringLiteral("Schulze"));
        feld("EditSchAend1", "Signal verschoben");

        // Screenshots of every tab and the revised plan in both layouts when asked for.
        const QByteArray ordner = qgetenv("BEB_SHOT_DIR");
        if (!ordner.isEmpty()) {
            const QString o = QString::fromLocal8Bit(ordner);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            for (int i = 0; i < 5; ++i) {
                d.PageControlPlan()->setCurrentIndex(i);
                d.grab().save(o + QStringLiteral("/tab%1.png").arg(i));
            }
            std::string fehler;
            QVERIFY(DateiAbSpeichern(doc, (o + QStringLiteral("/rev2006.beb")).toStdString(), fehler));
            d.RGsfFormat()->button(1)->click(); // as built: the 2005 layout stays
            QCOMPARE(s.schDarst, 1);
            QVERIFY(DateiAbSpeichern(doc, (o + QStringLiteral("/rev2005.beb")).toStdString(), fehler));
        }
    }

    void formulaEditorInsertsAndDeletesTerms() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TPlanbez d(nullptr, &host);
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);
        const TSchriftfeld& s = *doc.Schriftfeld;
        QVERIFY(s.TVAnzahl > 0);

        TFormel f;
        f.prepare(s, "", 250, 1, false);
        QCOMPARE(f.CBBKEinf()->count(), 2 * s.TVAnzahl);
        QVERIFY(f.ButtonBKEinf()->isHidden());
        f.CBBKEinf()->setCurrentIndex(0);
        emit f.CBBKEinf()->activated(0);
        QVERIFY(!f.ButtonBKEinf()->isHidden());
        f.ButtonBKEinf()->click();
        const QString term = QStringLiteral("(+TF") + QString::fromStdString(s.TVTT[1].TVText) + QStringLiteral(")");
        QCOMPARE(f.LabelGVNeu()->text(), QStringLiteral("GV 1 = ") + term);
        QVERIFY(f.LabelBer()->text().startsWith(QStringLiteral("Berechnung GV 1 Ist= ")));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        shot(f, "projdlg_formel.png");

        QCOMPARE(f.LBBKLoe()->count(), 1);
        emit f.LBBKLoe()->itemClicked(f.LBBKLoe()->item(0));
        if (const QByteArray ordner = qgetenv("BEB_SHOT_DIR"); !ordner.isEmpty())
            f.grab().save(QString::fromLocal8Bit(ordner) + QStringLiteral("/formel.png"));
        f.ButtonBKLoe()->click();
        QCOMPARE(f.LabelGVNeu()->text(), QStringLiteral("GV 1 = ()"));
    }
};

QTEST_MAIN(ProjDlgTest)
#include "projdlg_dialog_test.moc"
