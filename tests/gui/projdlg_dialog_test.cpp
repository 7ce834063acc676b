#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "gui/calc/formeleditor.h"
#include "gui/sheet/projektdialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {

// With BEB_SCREENSHOT_DIR set, a picture of the widget is saved there, for looking at.
void shot(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR");
    if (!dir.isEmpty()) w.grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

DefaultHost FixedHost() {
    DefaultHost h;
    h.useSystemClock = false;
    return h;
}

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
        f.ButtonBKLoe()->click();
        QCOMPARE(f.LabelGVNeu()->text(), QStringLiteral("GV 1 = ()"));
    }
};

QTEST_MAIN(ProjDlgTest)
#include "projdlg_dialog_test.moc"
