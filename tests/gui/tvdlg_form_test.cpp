#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/tv/tv_editor_dialog.h"
#include "plan_test_support.h"
#include "screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::FixedHost;

// Opens the dialog on the starter model's TV, runs act while it is shown,
// then closes it with "alles klar".
void EditWith(TTVElemEdit& d, PlanDocument& doc, std::function<void()> act) {
    QTimer::singleShot(0, &d, [&d, act] {
        act();
        if (d.isVisible()) d.OKButton()->click();
    });
    d.Edit(doc, *doc.TVKette, 150, 100);
}

template <class W> W* Get(const TTVElemEdit& d, const char* name) {
    W* w = qobject_cast<W*>(d.Control(name));
    if (!w) qFatal("no control %s", name);
    return w;
}

} // namespace

class TVDlgFormTest : public QObject {
    Q_OBJECT

private slots:
    void captionsPagesAndReferenceLine() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TTVElemEdit d;
        EditWith(d, doc, [&] {
            QCOMPARE(d.windowTitle(), QStringLiteral("Teilverbindung Signale ändern (Objekt: TV1) max Anzahl [1] "));
            QCOMPARE(d.OKButton()->text(), QStringLiteral("alles klar"));
            QTabWidget* pages = d.PageControlTV();
            QCOMPARE(pages->count(), 4);
            QCOMPARE(pages->tabText(0), QStringLiteral("Anordnung"));
            QCOMPARE(pages->tabText(3), QStringLiteral("Abstand"));
            QCOMPARE(pages->currentIndex(), 3);
            QCOMPARE(d.KabelAbstand()->horizontalHeaderItem(1)->text(), QStringLiteral("Bezeichnung"));
            QCOMPARE(d.KabelAbstand()->item(0, 0)->text(), QStringLiteral("K1.1"));
            QCOMPARE(d.SpannungsGrid()->item(1, 0)->text(), QStringLiteral("Fahrstrom"));
            beb::test::shot(d, "tvdlg_abstand.png");

            pages->setCurrentIndex(0); // as the user picks the tab
            auto* neu = Get<QLabel>(d, "LabelSigneu");
            QCOMPARE(neu->text(), QStringLiteral("zuerst die Bezugsstrecke auswählen"));
            auto* lines = Get<QComboBox>(d, "CBTVStreckeBezug");
            QVERIFY(lines->isVisible());
            beb::test::shot(d, "tvdlg_anordnung.png");
            lines->activated(0);
            QVERIFY(!lines->isVisible());
            QCOMPARE(Get<QPushButton>(d, "StreckenwahlButton")->text(),
                     QStringLiteral("Bezugsstrecke A-Stadt - B-Stadt verlassen"));
            QCOMPARE(doc.TVKette->StrBezugSystemt, std::string("ST1"));
            beb::test::shot(d, "tvdlg_anordnung_linie.png");
        });
        QVERIFY(!doc.TVKette->Marked());
    }

    void typedCurrentIsClampedAndDeleteCloses() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TTVElemEdit d;
        EditWith(d, doc, [&] {
            d.PageControlTV()->setCurrentIndex(2);
            auto* ik = Get<QLineEdit>(d, "EditIK");
            ik->setFocus();
            ik->selectAll();
            QTest::keyClicks(ik, "12a34"); // the letter never reaches the field
            QCOMPARE(doc.TVKette->ITVK, 999.999);
            QCOMPARE(ik->text(), QStringLiteral("999,999"));
            QCOMPARE(Get<QLabel>(d, "LabelFehlerStrom")->text(), QStringLiteral("Eingabe zu groß (max 1000)"));
            Get<QCheckBox>(d, "CBKS1")->click();
            Get<QCheckBox>(d, "CCBLinieKS1")->click();
            Get<QCheckBox>(d, "CCBBlitzKS1")->click();
            QVERIFY(doc.TVKette->TKS1 && doc.TVKette->KS1Zeigen && doc.TVKette->BlitzKS1);
            QVERIFY(Get<QLineEdit>(d, "NENAyBlitzKS1")->isVisible());
            beb::test::shot(d, "tvdlg_kurzschluss.png");
            d.PageControlTV()->setCurrentIndex(1);
            Get<QCheckBox>(d, "CBUfw")->click();
            Get<QCheckBox>(d, "CCBLinieUfw")->click();
            QVERIFY(doc.TVKette->UfwZeigen);
            beb::test::shot(d, "tvdlg_fahrstrom.png");
            d.PageControlTV()->setCurrentIndex(0);
            Get<QPushButton>(d, "ButtonTVLoe")->click();
            QVERIFY(!d.isVisible());
        });
        QVERIFY(doc.TVKette->TVtot);
    }

    // A click into the section grid opens the cell's editor over it; leaving
    // the editor writes the cell back and hides it again.
    void cellEditorOpensOverTheGridAndWritesBack() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TTVElemEdit d;
        EditWith(d, doc, [&] {
            QTableWidget* grid = d.KabelAbstand();
            auto* abstand = Get<QLineEdit>(d, "EditAbstand");
            QVERIFY(!abstand->isVisible());
            const QRect cell = grid->visualRect(grid->model()->index(0, 6));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QVERIFY(abstand->isVisible());
            QVERIFY(!Get<QLineEdit>(d, "EditkmAb")->isVisible());
            QCOMPARE(abstand->text(), grid->item(0, 6)->text());
            QCOMPARE(abstand->palette().color(QPalette::Base), toQColor(clSkyBlue));
            abstand->setFocus();
            abstand->selectAll();
            QTest::keyClicks(abstand, "7,x"); // only digits and a minus reach the cell
            QCOMPARE(abstand->text(), QStringLiteral("7"));
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason); // leaving the cell
            QApplication::sendEvent(abstand, &out);
            QVERIFY(!abstand->isVisible());
            QCOMPARE(doc.TVKette->TVAbschnitt[1].EndAbstand, 7);
            QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("7"));
        });
    }

    // While a kilometre field is being typed, Enter does not close.
    void enterHeldBackAndErrorListChoice() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TTVElemEdit d;
        EditWith(d, doc, [&] {
            d.PageControlTV()->setCurrentIndex(1);
            auto* km = Get<QLineEdit>(d, "EditkmUfw");
            km->setFocus();
            km->selectAll();
            QTest::keyClicks(km, "-");
            QTest::keyClick(km, Qt::Key_Return);
            QVERIFY(d.isVisible());
            d.PageControlTV()->setCurrentIndex(0);
            QCOMPARE(d.PageControlTV()->currentIndex(), 0);
            // An entry of the error list stays chosen; with no boundary
            // signal chosen it offers nothing to remove.
            auto* fehler = Get<QListWidget>(d, "ListBoxFehler");
            QVERIFY(fehler->count() > 1);
            fehler->itemClicked(fehler->item(1));
            QCOMPARE(fehler->currentRow(), 1);
            QVERIFY(!Get<QPushButton>(d, "SignallosButton")->isVisible());
        });
    }
};

QTEST_MAIN(TVDlgFormTest)
#include "tvdlg_form_test.moc"
