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
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <algorithm>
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

template <class W> W* Get(const TTVElemEdit& d, TVCtl c) {
    W* w = qobject_cast<W*>(d.Control(c));
    if (!w) qFatal("no control %s", std::string(CtlName(c)).c_str());
    return w;
}

// A cell's editor commits after the key that left it, and the grid hands the
// entry on after that: two rounds of posted events.
void settle() {
    for (int i = 0; i < 2; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The editor open over a cell of the grid.
QLineEdit* CellEditor(QTableWidget* grid) {
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

// Closes every message box that comes up, counting them and keeping their texts.
struct BoxCloser {
    explicit BoxCloser(QWidget* dialog) {
        QObject::connect(&timer, &QTimer::timeout, [this, dialog] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); m && m != dialog) {
                texts << m->text();
                m->close();
            }
        });
        timer.start(20);
    }
    QTimer timer;
    QStringList texts;
};

} // namespace

class TVDlgFormTest : public QObject {
    Q_OBJECT

private slots:
    void captionsPagesAndReferenceLine() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        const std::string linieVorher = doc.TVKette->StrBezugSystemt;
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
            auto* neu = Get<QLabel>(d, TVCtl::LabelSigneu);
            QCOMPARE(neu->text(), QStringLiteral("zuerst die Bezugsstrecke auswählen"));
            auto* lines = Get<QComboBox>(d, TVCtl::CBTVStreckeBezug);
            QVERIFY(lines->isVisible());
            beb::test::shot(d, "tvdlg_anordnung.png");
            lines->activated(0);
            QVERIFY(!lines->isVisible());
            // The line's name gives way in its middle; what the button does
            // stays readable, and the tool tip holds the whole caption.
            auto* wahl = Get<QPushButton>(d, TVCtl::StreckenwahlButton);
            QVERIFY2(wahl->text().startsWith(QStringLiteral("Bezugsstrecke A-")) &&
                         wahl->text().endsWith(QStringLiteral("Stadt verlassen")),
                     qPrintable(wahl->text()));
            QCOMPARE(wahl->toolTip(), QStringLiteral("Bezugsstrecke A-Stadt - B-Stadt verlassen"));
            // The dialog's working copy holds it; the plan at OK.
            d.Within([&] { QCOMPARE(doc.TVKette->StrBezugSystemt, std::string("ST1")); });
            QCOMPARE(doc.TVKette->StrBezugSystemt, linieVorher);
            beb::test::shot(d, "tvdlg_anordnung_linie.png");
        });
        QVERIFY(!doc.TVKette->Marked());
        QCOMPARE(doc.TVKette->StrBezugSystemt, std::string("ST1"));
    }

    void typedCurrentIsClampedAndDeleteCloses() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TTVElemEdit d;
        EditWith(d, doc, [&] {
            d.PageControlTV()->setCurrentIndex(2);
            auto* ik = Get<QLineEdit>(d, TVCtl::EditIK);
            ik->setFocus();
            ik->selectAll();
            QTest::keyClicks(ik, "12a34"); // the letter never reaches the field
            d.Within([&] { QCOMPARE(doc.TVKette->ITVK, 999.999); });
            QCOMPARE(ik->text(), QStringLiteral("999,999"));
            QCOMPARE(Get<QLabel>(d, TVCtl::LabelFehlerStrom)->text(), QStringLiteral("Eingabe zu groß (max 1000)"));
            Get<QCheckBox>(d, TVCtl::CBKS1)->click();
            Get<QCheckBox>(d, TVCtl::CCBLinieKS1)->click();
            Get<QCheckBox>(d, TVCtl::CCBBlitzKS1)->click();
            d.Within([&] { QVERIFY(doc.TVKette->TKS1 && doc.TVKette->KS1Zeigen && doc.TVKette->BlitzKS1); });
            QVERIFY(Get<QLineEdit>(d, TVCtl::NENAyBlitzKS1)->isVisible());
            beb::test::shot(d, "tvdlg_kurzschluss.png");
            d.PageControlTV()->setCurrentIndex(1);
            Get<QCheckBox>(d, TVCtl::CBUfw)->click();
            Get<QCheckBox>(d, TVCtl::CCBLinieUfw)->click();
            d.Within([&] { QVERIFY(doc.TVKette->UfwZeigen); });
            beb::test::shot(d, "tvdlg_fahrstrom.png");
            d.PageControlTV()->setCurrentIndex(0);
            Get<QPushButton>(d, TVCtl::ButtonTVLoe)->click();
            QVERIFY(!d.isVisible());
        });
        QVERIFY(doc.TVKette->TVtot);
    }

    // A cell of the section grid opens the binder's editor with the cell's
    // rule; leaving it hands the entry to the editor, which stores it or
    // refuses it with one message and shows the cell as the plan holds it.
    void cellEditorsAreTheBindersAndJudgeTheValue() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TTVElemEdit d;
        EditWith(d, doc, [&] {
            QTableWidget* grid = d.KabelAbstand();
            const QModelIndex index = grid->model()->index(0, 6);
            grid->setCurrentIndex(index);
            // A cell that takes no entry opens nothing.
            QVERIFY(!(grid->item(0, 9)->flags() & Qt::ItemIsEditable));
            QVERIFY(grid->item(0, 6)->flags() & Qt::ItemIsEditable);
            const auto enter = [&](const char* keys) {
                grid->setCurrentIndex(index);
                grid->edit(index);
                QLineEdit* editor = CellEditor(grid);
                QVERIFY(editor);
                QCOMPARE(editor->grab().toImage().pixelColor(2, editor->height() / 2), toQColor(clSkyBlue));
                editor->selectAll();
                QTest::keyClicks(editor, QString::fromLatin1(keys));
                QTest::keyClick(editor, Qt::Key_Return);
                settle();
            };
            BoxCloser boxes(&d);
            const auto abstand = [&] {
                std::int32_t a = 0;
                d.Within([&] { a = doc.TVKette->TVAbschnitt[1].EndAbstand; });
                return a;
            };
            enter("7,x"); // only digits and a minus reach the cell
            QCOMPARE(abstand(), 7);
            QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("7"));
            QCOMPARE(boxes.texts.size(), 0);
            enter("99999");
            QCOMPARE(abstand(), 7);
            QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("7"));
            QCOMPARE(boxes.texts, QStringList{QStringLiteral("Eingabe zu groß (max 10000 m); es bleibt 7")});
            // An editor left as it opened hands nothing on.
            d.Within([&] { doc.TVKette->TVAbschnitt[1].EndAbstand = 8; }); // changed meanwhile elsewhere
            grid->edit(index);
            QTest::keyClick(CellEditor(grid), Qt::Key_Return);
            settle();
            QCOMPARE(abstand(), 8);
            // A cell left for "alles klar" hands its entry on before the dialog
            // closes (the click takes the focus, so the window must have it).
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            grid->edit(index);
            QLineEdit* editor = CellEditor(grid);
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("5"));
            beb::test::shot(d, "tvdlg_zelle.png");
            QTest::mouseClick(d.OKButton(), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(doc.TVKette->TVAbschnitt[1].EndAbstand, 5);
    }

    // A whole number beyond its field's bounds is held at the bound and the
    // red label says so; leaving the field shows the stored number.
    void wholeNumberBeyondItsBoundsIsToldInTheLabel() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TTVElemEdit d;
        EditWith(d, doc, [&] {
            d.PageControlTV()->setCurrentIndex(0);
            auto* w = Get<QLineEdit>(d, TVCtl::NETextW);
            w->setFocus();
            w->selectAll();
            QTest::keyClicks(w, "99999999");
            d.Within([&] { QCOMPARE(doc.TVKette->BezText.w, 1200); });
            QCOMPARE(w->text(), QStringLiteral("99999999"));
            QCOMPARE(Get<QLabel>(d, TVCtl::LabelFehlerStrom)->text(), QStringLiteral("Eingabe zu groß (max 1200)"));
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason); // leaving the field
            QApplication::sendEvent(w, &out);
            QCOMPARE(w->text(), QStringLiteral("1200"));
            QCOMPARE(Get<QLabel>(d, TVCtl::LabelFehlerStrom)->text(), QStringLiteral("Eingabe zu groß (max 1200)"));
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
            auto* km = Get<QLineEdit>(d, TVCtl::EditkmUfw);
            km->setFocus();
            km->selectAll();
            QTest::keyClicks(km, "13");
            QTest::keyClick(km, Qt::Key_Return);
            // Enter confirmed the kilometre, as leaving the field does.
            QVERIFY(d.isVisible());
            QCOMPARE(km->text(), QStringLiteral("13,000"));
            d.Within([&] {
                QCOMPARE(doc.TVKette->MkmUfw, 13.0);
                // The window is what the switch gives: parked while it is off.
                QCOMPARE(std::min(doc.TVKette->AnfkmUfw, doc.TVKette->EndkmUfw),
                         doc.TVKette->TUfw ? 10.0 : -1100.0);
            });
            d.PageControlTV()->setCurrentIndex(0);
            QCOMPARE(d.PageControlTV()->currentIndex(), 0);
            // An entry of the error list stays chosen; with no boundary
            // signal chosen it offers nothing to remove.
            auto* fehler = Get<QListWidget>(d, TVCtl::ListBoxFehler);
            QVERIFY(fehler->count() > 1);
            fehler->itemClicked(fehler->item(1));
            QCOMPARE(fehler->currentRow(), 1);
            QVERIFY(!Get<QPushButton>(d, TVCtl::SignallosButton)->isVisible());
            // Enter anywhere else closes as "alles klar" does.
            QTest::keyClick(Get<QLineEdit>(d, TVCtl::TVNameEdit), Qt::Key_Return);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(!doc.TVKette->Marked());
    }
};

QTEST_MAIN(TVDlgFormTest)
#include "tvdlg_form_test.moc"
