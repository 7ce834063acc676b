#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/sheet/schriftfeld.h"
#include "core/tv/teilverb.h"
#include "gui/calc/matrix_window_dialog.h"
#include "gui/controls/numedit.h"
#include "gui/sheet/cover_dialog.h"
#include "form_kinds.h"
#include "screenshot.h"
#include "tv_fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::shot;

// The shared TV with its two rails counted and 0,8 kA, as the calculation left it.
TTeilVerb TVMitKettenwerk() {
    TTeilVerb tv = beb::test::TVMitKettenwerk();
    tv.TVBRech.Own()[1].SchienenTVzahl = 2;
    tv.TVBRech.Own()[1].Ergebnis.Berechnet();
    tv.ITVB = 0.8;
    return tv;
}

} // namespace

class MiscDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void coverSheetEditsTheContents() {
        DefaultHost host;
        host.useSystemClock = false;
        PlanDocument doc(host);
        TSchriftfeld& s = *doc.Schriftfeld;
        TDeckBlatt d;
        d.prepare(s);
        QCOMPARE(d.windowTitle(), QStringLiteral("Inhaltsverzeichnis Blatt 1"));
        const int vorher = s.InhaltZahl;
        d.ButtonInhaltAnf()->click();
        QCOMPARE(s.InhaltZahl, vorher + 1);
        QCOMPARE(d.InhaltGitter()->rowCount(), s.InhaltZahl - 1);
        QCOMPARE(d.InhaltGitter()->horizontalHeaderItem(1)->text(), QStringLiteral("Bezeichnung"));
        d.EditUeberschrift()->setText(QStringLiteral("Unterlagen"));
        QCOMPARE(QString::fromStdString(s.Inhalt[0].InhText), QStringLiteral("Unterlagen"));
        // A pasted tab and a character the file cannot hold show as they are stored.
        d.EditUeberschrift()->setText(QStringLiteral("Teil\t\tΩ"));
        QCOMPARE(d.EditUeberschrift()->text(), QStringLiteral("Teil ?"));
        QCOMPARE(QString::fromStdString(s.Inhalt[0].InhText), QStringLiteral("Teil ?"));

        // A cell is edited in the editor the grid opens over it.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTableWidget* g = d.InhaltGitter();
        g->setCurrentCell(0, 1);
        g->editItem(g->item(0, 1));
        auto* zelle = g->viewport()->findChild<QLineEdit*>();
        QVERIFY(zelle);
        zelle->setText(QStringLiteral("Lage\nplan"));
        QTest::keyClick(zelle, Qt::Key_Return);
        QTRY_COMPARE(QString::fromStdString(s.Inhalt[1].InhText), QStringLiteral("Lage plan"));
        QCOMPARE(g->item(0, 1)->text(), QStringLiteral("Lage plan"));

        // The corrections move the margins; the up-down steps them.
        const QString links = d.findChild<QLabel*>(QStringLiteral("LabelRandLinks"))->text();
        d.SEVersatzX()->setText(QStringLiteral("3"));
        QCOMPARE(d.editor().XKorr, 3);
        QVERIFY(d.findChild<QLabel*>(QStringLiteral("LabelRandLinks"))->text() != links);

        QVERIFY(d.ButtonDeckDruck()->text().startsWith(QStringLiteral("Deckblatt auf  ")));
        // A cancelled print dialog prints nothing and still closes.
        d.printChooser = [](QWidget*, QPrinter&) { return false; };
        shot(d, "misc_deckblatt.png");
        d.ButtonDeckDruck()->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // Opening the cover sheet and closing it by its close box or Esc
    // writes nothing into the plan.
    void coverSheetOpenedAndClosedLeavesThePlan() {
        DefaultHost host;
        host.useSystemClock = false;
        PlanDocument doc(host);
        doc.NeuesModell();
        const std::vector<std::uint8_t> vorher = WritePlan(doc);
        for (const bool esc : {false, true}) {
            TDeckBlatt d;
            d.prepare(*doc.Schriftfeld);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            if (esc) QTest::keyClick(&d, Qt::Key_Escape);
            else d.close();
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QVERIFY(WritePlan(doc) == vorher);
        }
    }

    // Every control of the window's list has its widget, named after it.
    void couplingMatrixHasAWidgetForEveryControl() {
        TMatteDialog d;
        QCOMPARE(beb::test::ControlsWithoutTheirWidget<MatrixCtl>(&d), QStringList());
    }

    void couplingMatrixShowsTheCase() {
        TTeilVerb tv = TVMitKettenwerk();
        TMatteDialog d;
        d.prepare(tv, 1);
        QCOMPARE(d.windowTitle(), QStringLiteral("Koppelmatrix vom Abschnitt 1"));
        QVERIFY(!d.ButtonKurzschluss()->isVisibleTo(&d));
        QVERIFY(d.ButtonFahrstrom()->isVisibleTo(&d));
        QCOMPARE(d.LabelStrom()->text(), QStringLiteral("Fahrstrom: 0,800 kA"));
        QVERIFY(d.LabelErgebnis()->text().startsWith(QStringLiteral(" --> U-Realteil=")));
        QCOMPARE(d.MAGitter()->horizontalHeaderItem(0)->text(), QStringLiteral("Nr"));
        QVERIFY(!d.MemoMatrix()->toPlainText().isEmpty());
        QCOMPARE(d.LabelZeigerZoom()->text(), QStringLiteral(" 3,0 "));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Every coefficient, current and check value reads whole on one line.
        QTableWidget* g = d.MAGitter();
        QVERIFY(!g->wordWrap());
        int coefficients = 0;
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c) {
                const QTableWidgetItem* it = g->item(r, c);
                if (!it || it->text().isEmpty()) continue;
                if (it->text().contains(QLatin1Char(',')) && it->text().size() > 4) ++coefficients;
                QVERIFY2(g->fontMetrics().horizontalAdvance(it->text()) + 4 <= g->columnWidth(c),
                         qPrintable(it->text()));
                QVERIFY(g->visualRect(g->model()->index(r, c)).height() >= g->fontMetrics().height());
            }
        QVERIFY(coefficients > 0);
        shot(d, "misc_matte.png");
        if (const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR"); !dir.isEmpty())
            d.grab().save(dir + QStringLiteral("/matrix_grid.png"));
        bool gefragt = false;
        d.printChooser = [&](QWidget*, QPrinter&) { return gefragt = true, false; };
        d.ButtonDrucken()->click();
        QVERIFY(gefragt);
    }

    // A coefficient is typed into its cell: only the keys of a number get in,
    // Return ends the entry and goes no further, the log takes the value and
    // the cell shows the calculated value again.
    void couplingMatrixCellTakesAValueAndKeepsItsKeys() {
        for (const Qt::Key ende : {Qt::Key_Tab, Qt::Key_Return}) {
            TTeilVerb tv = TVMitKettenwerk();
            TMatteDialog d;
            d.prepare(tv, 1);
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QTableWidget* g = d.MAGitter();
            // Grid row 1, column 1: the first coefficient (the header is row 0).
            const QString vorher = g->item(0, 1)->text();
            QVERIFY(!(g->item(0, 0)->flags() & Qt::ItemIsEditable));
            QVERIFY(g->item(0, 1)->flags() & Qt::ItemIsEditable);
            g->setFocus();
            g->setCurrentCell(0, 1);
            QTest::keyClick(g, Qt::Key_F2);
            auto* wert = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(wert);
            wert->clear();
            QTest::keyClicks(wert, QStringLiteral("-1a,5x"));
            QCOMPARE(wert->text(), QStringLiteral("-1,5"));
            QTest::keyClick(wert, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(wert->selectedText(), QStringLiteral("-1,5"));
            const QString strom = d.LabelStrom()->text();
            QTest::keyClick(wert, ende);
            QTRY_VERIFY2(d.MemoMatrix()->toPlainText().contains(QStringLiteral("du hast für a11 den Wert -1,5 eingegeben")),
                         qPrintable(d.MemoMatrix()->toPlainText()));
            QCOMPARE(g->item(0, 1)->text(), vorher);
            // Return went no further: no case button ran, the window stays open.
            QVERIFY(d.isVisible());
            QCOMPARE(d.LabelStrom()->text(), strom);
        }
    }

    // Esc closes the window; the matrices go.
    void couplingMatrixClosesOnEscape() {
        TTeilVerb tv = TVMitKettenwerk();
        TMatteDialog d;
        QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
        d.MatrixEdit(tv, 1);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.MAGitter()->rowCount(), 0);
    }
};

QTEST_MAIN(MiscDialogsTest)
#include "misc_dialogs_test.moc"
