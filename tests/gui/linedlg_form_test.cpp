#include "core/base/host.h"
#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "gui/controls/numedit.h"
#include "gui/line/line_editor_dialog.h"
#include "form_kinds.h"
#include "plan_test_support.h"

#include <QApplication>
#include <QTimer>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::FixedHost;

template <class T> T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

} // namespace

class LineDlgFormTest : public QObject {
    Q_OBJECT

private slots:
    // Every control of the editor's list has its widget, named after it and
    // of its kind; only the track grid's column chooser, which has no widget
    // of its own, goes without a kind.
    void everyControlHasItsWidget() {
        TStreckenElemEdit d;
        QCOMPARE(beb::test::ControlsWithoutTheirWidget<LineCtl>(&d), QStringList());
        QStringList ohneArt;
        for (std::size_t i = 0; i < std::size_t(LineCtl::Count); ++i)
            if (CtlKind(LineCtl(i)) == ControlKind::Unknown) ohneArt << QString::fromLatin1(CtlName(LineCtl(i)).data());
        QCOMPARE(ohneArt, QStringList{QStringLiteral("GleisGridSpalte")});
    }

    void captionsOfTheStarterLine() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TStreckenElemEdit d;
        TStrecke* s = doc.StreckeKette;
        s->StreckeAnzeige = 1;
        d.Open(s, doc, 150, 60);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));

        QCOMPARE(d.windowTitle(), QString::fromStdString("Strecke " + s->BezText.t + " ändern (Objekt: " + s->FIndex +
                                                         ") max Anzahl [1]"));
        QCOMPARE(d.PageControlStrecke()->currentIndex(), 0);
        QCOMPARE(d.PageControlStrecke()->tabText(4), QStringLiteral("Rückleiterseile"));
        QCOMPARE(Child<QLineEdit>(&d, "kmEndeEdit")->text(), QStringLiteral("200,000"));
        QCOMPARE(Child<QPushButton>(&d, "ButtonStrLoe")->text(), QString::fromStdString(s->BezText.t + " löschen"));
        QCOMPARE(Child<QPushButton>(&d, "ButtonKappaTeilen")->text(), QStringLiteral("Zeile 1 teilen"));
        QTableWidget* kappa = d.Grid(LineGrid::Kappa);
        QCOMPARE(kappa->horizontalHeaderItem(5)->text(), QStringLiteral("Kappa"));
        QCOMPARE(kappa->rowCount(), 1);
        QVERIFY(d.PanelOLA()->isHidden());

        const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            d.PageControlStrecke()->setCurrentIndex(1);
            d.grab().save(dir + QStringLiteral("/linedlg_kappa.png"));
            d.PageControlStrecke()->setCurrentIndex(0);
            d.grab().save(dir + QStringLiteral("/linedlg_anordnung.png"));
            TStrecke* ref = doc.NewStrecke();
            ref->FIndex = "ST9";
            ref->BezText.t = "Bezug";
            ref->Beproo = true;
            doc.StreckeAdd(ref);
            d.Editor().Check(LineCtl::CCBFahrltgAn, true);
            d.Editor().Choose(LineCtl::CBBezugStr, 0, "Bezug");
            d.Editor().Choose(LineCtl::CBOLASpiegel, 1, "");
            d.PageControlStrecke()->setCurrentIndex(3);
            d.grab().save(dir + QStringLiteral("/linedlg_profil.png"));
            d.PageControlStrecke()->setCurrentIndex(0);
        }
        d.Close();
        QVERIFY(!s->Marked());
    }

    void splitAndKmInput() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TStreckenElemEdit d;
        TStrecke* s = doc.StreckeKette;
        d.Open(s, doc, 150, 60);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));

        QTest::mouseClick(Child<QPushButton>(&d, "ButtonKappaTeilen"), Qt::LeftButton);
        QTableWidget* kappa = d.Grid(LineGrid::Kappa);
        QCOMPARE(kappa->rowCount(), 2);
        QCOMPARE(kappa->item(0, 4)->text(), QString::fromStdString(FormatFloat("#,##0.000", s->Kappa[1].Endkm)));
        QCOMPARE(s->KappaZahl(), 3);

        // A km above the limit: held and reported; Return in the field takes
        // the km and does not close the dialog.
        d.PageControlStrecke()->setCurrentIndex(0);
        QLineEdit* ende = Child<QLineEdit>(&d, "kmEndeEdit");
        ende->setFocus();
        ende->setText(QStringLiteral("1200"));
        QCOMPARE(s->PlanStrecke.Endekm, 999.999);
        QCOMPARE(Child<QLabel>(&d, "LabelFehler")->text(), QStringLiteral("Eingabe zu groß (max 1000)"));
        QTest::keyClick(ende, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QCOMPARE(ende->text(), QStringLiteral("999,999"));
        ende->setText(QStringLiteral("120"));
        QCOMPARE(Child<QLabel>(&d, "LabelFehler")->text(), QString());

        // The rope page appends a rope; its list of messages stays empty.
        QTest::mouseClick(Child<QPushButton>(&d, "ButtonSeilAnf"), Qt::LeftButton);
        QCOMPARE(d.Grid(LineGrid::Seil)->rowCount(), 1);
        QCOMPARE(Child<QPushButton>(&d, "ButtonSeilAnf")->text(), QStringLiteral("nach Zeile 1 anfügen"));
        QCOMPARE(Child<QListWidget>(&d, "LBSeileFehler")->count(), 0);
        // Each page's list of messages shows what the editor's check found
        // (a Kappa row reaching past the line's end), once the form shows a view.
        d.Editor().Cell(LineCtl::KappaGrid, 1, 4, -1, "300");
        d.PageControlStrecke()->setCurrentIndex(1);
        {
            const LineView v = d.Editor().View();
            const std::pair<LineCtl, const char*> lists[] = {{LineCtl::LBKappaFehler, "LBKappaFehler"},
                                                             {LineCtl::LBGleisFehler, "LBGleisFehler"},
                                                             {LineCtl::LBErderFehler, "LBErderFehler"},
                                                             {LineCtl::LBFehlFehler, "LBFehlFehler"}};
            std::size_t shown = 0;
            for (const auto& [c, name] : lists) {
                auto* list = Child<QListWidget>(&d, name);
                QCOMPARE(list->count(), int(v[c].items.size()));
                for (int i = 0; i < list->count(); ++i)
                    QCOMPARE(list->item(i)->text(), QString::fromStdString(v[c].items[std::size_t(i)]));
                shown += v[c].items.size();
            }
            QVERIFY(shown > 0);
        }

        // Deleting the line closes the dialog.
        QTest::mouseClick(Child<QPushButton>(&d, "ButtonStrLoe"), Qt::LeftButton);
        QVERIFY(s->Strecketot);
        QVERIFY(!d.isVisible());
        d.Close();
    }

    // An entry confirmed with Tab reaches the grid while the next cell's
    // editor is open: every other cell shows the new value at once, and
    // wrong entries in the plain fields give one message, not a box per key.
    void gridRefreshAfterTabAndRefusedEntries() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TStreckenElemEdit d;
        TStrecke* s = doc.StreckeKette;
        d.Open(s, doc, 150, 60);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.PageControlStrecke()->setCurrentIndex(1);
        QTest::mouseClick(Child<QPushButton>(&d, "ButtonKappaTeilen"), Qt::LeftButton);
        QTableWidget* kappa = d.Grid(LineGrid::Kappa);
        QCOMPARE(kappa->rowCount(), 2);

        kappa->setFocus();
        kappa->setCurrentCell(0, 4);
        kappa->editItem(kappa->item(0, 4));
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(cell);
        cell->setText(QStringLiteral("50"));
        QTest::keyClick(cell, Qt::Key_Tab);
        QTRY_COMPARE(s->Kappa[1].Endkm, 50.0);
        QTest::qWait(50);
        // The next cell's editor is open.
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QVERIFY(kappa->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(kappa->item(0, 4)->text(), QStringLiteral("50,000"));
        QCOMPARE(kappa->item(1, 2)->text(), QStringLiteral("50,000"));
        const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR");
        if (!dir.isEmpty()) d.grab().save(dir + QStringLiteral("/linedlg_after_tab.png"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

        // A letter in a km field never enters it: no box; a text that still
        // is no number gets one message beside it and the km stays.
        int boxes = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget(); m && m != &d) {
                ++boxes;
                m->close();
            }
        });
        closer.start(20);
        d.PageControlStrecke()->setCurrentIndex(0);
        QLineEdit* bezug = Child<QLineEdit>(&d, "BezugkmEdit");
        bezug->setFocus();
        bezug->selectAll();
        QTest::keyClicks(bezug, QStringLiteral("1a2"));
        QTest::qWait(100);
        QCOMPARE(boxes, 0);
        QCOMPARE(bezug->text(), QStringLiteral("12"));
        QCOMPARE(s->PlanStrecke.Bezugkm, 12.0);
        QTest::keyClicks(bezug, QStringLiteral("-"));
        QCOMPARE(bezug->text(), QStringLiteral("12-"));
        QCOMPARE(s->PlanStrecke.Bezugkm, 12.0); // the last text that was a number
        QCOMPARE(Child<QLabel>(&d, "LabelFehler")->text(), QStringLiteral("'12-' ist keine Zahl"));

        // A comma in a whole-number field keeps the last good number.
        auto* x = Child<TNumEdit>(&d, "NEStrTextX");
        x->setText(QStringLiteral("120"));
        QCOMPARE(s->BezText.x, 120);
        x->setText(QStringLiteral("12,5"));
        QCOMPARE(s->BezText.x, 120);
        QVERIFY(x->Refused());
        QVERIFY(x->toolTip().contains(QStringLiteral("es bleibt 120")));
        QCOMPARE(boxes, 0);
        d.Close();
    }

    // The page control and the track grid's profile column are the form's
    // own: a switch to the profile page without the multi-conductor
    // calculation falls back to "Gleise", and a click on the profile column
    // opens that profile with its panel.
    void pagesAndProfileColumnReachTheEditor() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TStreckenElemEdit d;
        TStrecke* s = doc.StreckeKette;
        s->Beproo = false;
        d.Open(s, doc, 150, 60);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTabWidget* pages = d.PageControlStrecke();
        pages->setCurrentIndex(3);
        QCOMPARE(pages->currentIndex(), 2);
        QCOMPARE(pages->tabText(3), QStringLiteral("kein Profil"));
        QVERIFY(d.PanelOLA()->isHidden());

        auto* mehrleiter = Child<QCheckBox>(&d, "CCBFahrltgAn");
        mehrleiter->click();
        QVERIFY(s->Beproo);
        QTableWidget* gleis = d.Grid(LineGrid::Gleis);
        QVERIFY(!gleis->isColumnHidden(6));
        const QRect cell = gleis->visualRect(gleis->model()->index(0, 6));
        QTest::mouseClick(gleis->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(pages->currentIndex(), 3);
        QCOMPARE(pages->tabText(3), QStringLiteral("Fahrleitung"));
        QVERIFY(!d.PanelOLA()->isHidden());
        QCOMPARE(Child<QLabel>(&d, "LabelBild")->text(), QStringLiteral("Zeile/Bild 1 (zweigl.)"));
        d.Close();
    }
};

QTEST_MAIN(LineDlgFormTest)
#include "linedlg_form_test.moc"
