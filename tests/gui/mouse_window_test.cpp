#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "gui/app/dialogregistry.h"
#include "gui/app/mainwindow.h"
#include "gui/plan/bebplanform.h"
#include "gui/plan/multiselect_dialog.h"
#include "process_dir.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {

class Recording : public MessageService {
public:
    std::vector<std::string> texts;
    MsgAnswer show(const std::string& text, MsgKind) override {
        texts.push_back(text);
        return MsgAnswer::Ok;
    }
};

QList<QPair<QString, QString>> itemsOf(const QMenu* m) {
    QList<QPair<QString, QString>> out;
    for (const QAction* a : m->actions())
        if (!a->isSeparator()) out.append({a->text(), a->shortcut().toString()});
    return out;
}

} // namespace

class MouseWindowTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    Recording msgs;
    std::unique_ptr<THauptForm> main;

    TBebPlanForm* newPlan() {
        auto* plan = qobject_cast<TBebPlanForm*>(main->NewWindow());
        plan->NeuesModell();
        plan->document().Dateiretter = (beb::test::ProcessDir() / "Rettungsdatei.beb").string();
        return plan;
    }

private slots:
    void init() {
        main = std::make_unique<THauptForm>(host, msgs);
        registerApplicationDialogs(main->dialogs());
        main->dialogs().createAll(main.get());
        main->resize(1000, 800);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        msgs.texts.clear();
    }
    void cleanup() {
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
            if (auto* p = qobject_cast<TBebPlanForm*>(s)) p->document().Changed = false;
        main.reset();
        elementEditors() = ElementEditors{};
    }

    void menusAndShortcuts() {
        TBebPlanForm& plan = *newPlan();
        QCOMPARE(itemsOf(plan.BearbeitungMenu()),
                 (QList<QPair<QString, QString>>{{"Geamtverbindungsanzeige", "F7"},
                                                 {"Profilanzeige", "F8"},
                                                 {"Berechnung aktiv", "F9"},
                                                 {"Schriftfeld", "F10"},
                                                 {"alle Objekte", "F11"}}));
        QCOMPARE(itemsOf(plan.EinrichtenMenu()),
                 (QList<QPair<QString, QString>>{{"grafische Liste", ""}, {"Lageplanskizze", ""}}));
        QVERIFY(plan.BerechnungAktivAction()->isChecked());
        QVERIFY(!plan.LageplanAction()->isVisible());
        plan.GrafListeAction()->trigger();
        QVERIFY(plan.LageplanAction()->isVisible());
        QVERIFY(plan.document().GrafListe);
        QVERIFY(plan.document().Changed);
    }

    void rightClickOnEmptySpotCancelledAddsNothing() {
        TBebPlanForm& plan = *newPlan();
        int asked = 0;
        plan.neuObjektChooser = [&](TElement& g, TEArt& a, std::string& t) {
            ++asked;
            g = TElement::Signal;
            a = TEArt::HlSignal;
            t = "N";
            return true;
        };
        QWidget* shown = nullptr;
        elementEditors().signal = [&](QWidget* dlg, TSignal&, PlanDocument&, const DialogRequest&) {
            shown = dlg;
            return false; // "Abbruch"
        };
        TSignal* before = plan.document().Signalkette;
        QTest::mouseClick(plan.Planflaeche(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(asked, 1);
        QCOMPARE(shown, main->dialogs().find("SignalElemEdit"));
        QVERIFY(shown);
        QCOMPARE(plan.document().Signalkette, before);
        QCOMPARE(msgs.texts, std::vector<std::string>{});
    }

    void rightClickOnEmptySpotRunsTheRegisteredEditor() {
        TBebPlanForm& plan = *newPlan();
        plan.neuObjektChooser = [&](TElement& g, TEArt& a, std::string& t) {
            g = TElement::Stemp;
            a = TEArt::Anmerkung;
            t = "x";
            return true;
        };
        int edited = 0;
        bool neu = false;
        elementEditors().stempel = [&](QWidget* dlg, TStempel& e, PlanDocument&, const DialogRequest& r) -> bool {
            ++edited;
            neu = r.Neu && dlg != nullptr;
            e.BezText.t = "bearbeitet";
            return true;
        };
        const std::size_t n = StempelChain::Count(plan.document().StempelKette);
        QTest::mouseClick(plan.Planflaeche(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(edited, 1);
        QVERIFY(neu);
        QCOMPARE(StempelChain::Count(plan.document().StempelKette), n + 1);
    }

    // The window keeps its picture of the plan: an edit draws it anew,
    // the mouse only moves its overlays over it.
    void thePictureFollowsEditsNotTheMouse() {
        TBebPlanForm& plan = *newPlan();
        auto shot = [&] {
            QCoreApplication::processEvents();
            // Below the mouse position's display, which is an overlay too.
            return plan.Planflaeche()->grab(QRect(0, 20, 400, 280)).toImage();
        };
        const QImage sketch = shot();
        plan.GrafListeAction()->trigger();
        const QImage list = shot();
        QVERIFY(list != sketch);
        plan.GrafListeAction()->trigger(); // the plan was changed already: only the edit's repaint tells
        QCOMPARE(shot(), sketch);

        plan.document().Schriftfeld->GrafListeSp = true; // behind the window's back
        QTest::mouseMove(plan.Planflaeche(), QPoint(200, 150));
        QTest::mouseMove(plan.Planflaeche(), QPoint(210, 160));
        QCOMPARE(shot(), sketch);
        plan.Neuzeichnen();
        QCOMPARE(shot(), list);
    }

    void moveToolButtonArmsTimerAndSwitchesOffOnRelease() {
        TBebPlanForm& plan = *newPlan();
        plan.ToolButtonSchieben()->click();
        QVERIFY(plan.interaction().Einf());
        QVERIFY(plan.ToolButtonSchieben()->isChecked());
        QVERIFY(plan.BebplanNeu()->isActive());
        QCOMPARE(plan.BebplanNeu()->interval(), 1000);
        QTest::mousePress(plan.Planflaeche(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
        QCOMPARE(plan.document().DragMode, TDragModes::dmSchieben);
        QTest::mouseRelease(plan.Planflaeche(), Qt::LeftButton, Qt::NoModifier, QPoint(390, 160));
        QVERIFY(!plan.interaction().Einf());
        QVERIFY(!plan.ToolButtonSchieben()->isChecked());
        QVERIFY(!plan.BebplanNeu()->isActive());
        QCOMPARE(plan.document().DragMode, TDragModes::dmNichts);
    }

    void printRunsThroughTheCalculationSwitch() {
        TBebPlanForm& plan = *newPlan();
        int printed = 0;
        plan.printDialog = [&] { ++printed; };
        plan.document().DatenSetzen = true;
        plan.ButtonDrucken()->click();
        QCOMPARE(printed, 1);
        QVERIFY(!plan.document().DatenSetzen);
        QVERIFY(plan.BerechnungAktivAction()->isChecked());
    }

    void multiSelectListReturnsClickedEntry() {
        TBebPlanForm& plan = *newPlan();
        TMfach m;
        m.Fuellen(plan.document());
        QVERIFY(m.LBSignal()->count() > 0);
        QListWidgetItem* item = m.LBSignal()->item(0);
        m.LBSignal()->itemClicked(item);
        QVERIFY(m.ButtonWahlOk()->text().endsWith(QStringLiteral(" ändern")));
        QCOMPARE(m.Auswahl().MAuswahl, TElement::Signal);
        QVERIFY(QString::fromStdString(m.Auswahl().MBez).startsWith("SI"));
    }
};

QTEST_MAIN(MouseWindowTest)
#include "mouse_window_test.moc"
