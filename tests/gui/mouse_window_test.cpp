/*
 * Drives plan windows inside a real main window with simulated clicks, keys and triggered actions,
 * then compares the document, the dialogs and the picture with what should follow. Each test gets
 * a main window of its own, built with the shared host and message recorder and torn down
 * afterwards. Element editors are swapped for small functions that note the call and answer
 * confirm or cancel, so no editor waits for input. Where a dialog does run modally, its handling
 * is queued on a timer before the call that opens it, because that call returns only once the
 * dialog is closed.
 */
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/signal/signal.h"
#include "gui/app/appdialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/app/bebplanform.h"
#include "gui/plan/multiselect_dialog.h"
#include "gui/plan/overlapdialog.h"
#include "gui/signal/signal_editor_dialog.h"
#include "process_dir.h"
#include "recording_messages.h"

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::RecordingMessages;

// Gives text and shortcut in menu order without the separators, so an expected list also fixes the
// order of the entries. An action without a shortcut gives an empty string.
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
    RecordingMessages msgs;
    // Declared after host and msgs, which its constructor takes by reference: members are
    // destroyed in reverse order, so both outlive the window.
    std::unique_ptr<THauptForm> main;

    TBebPlanForm* newPlan() {
        auto* plan = qobject_cast<TBebPlanForm*>(main->NewWindow());
        plan->NeuesModell();
        // Set after NeuesModell and before the plan is handed out, so a test works with a path
        // under ProcessDir() from its first edit on.
        plan->document().Dateiretter = (beb::test::ProcessDir() / "Rettungsdatei.beb").string();
        return plan;
    }
    // The plan window opens its signals (stamps) with `open` in place of
    // their dialog.
    void openSignalsWith(ElementOpener<TSignal> open) { main->dialogs().replaceOpener(std::move(open)); }
    // The element type of the opener picks the editor that is replaced. The replacement sits in
    // this window's dialogs, and init registers the ordinary ones again for the next test.
    void openStampsWith(ElementOpener<TStempel> open) { main->dialogs().replaceOpener(std::move(open)); }

private slots:
    // Qt Test calls this before each test function. The dialogs are registered before createAll,
    // and the recorder is emptied last, so that a test which expects no messages does not see
    // those of the start.
    void init() {
        main = std::make_unique<THauptForm>(host, msgs);
        registerApplicationDialogs(main->dialogs());
        main->dialogs().createAll(main.get());
        main->resize(1000, 800);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        msgs.texts.clear();
    }
    // Runs after a failed test as well. The Changed mark is taken off each open plan first, so
    // that the main window does not go down with plans that still count as edited.
    void cleanup() {
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
            if (auto* p = qobject_cast<TBebPlanForm*>(s)) p->document().Changed = false;
        main.reset();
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
        // One trigger has to do three things: make the other view's action visible, which was
        // checked as hidden just above, set the document's list flag and mark the plan as changed.
        plan.GrafListeAction()->trigger();
        QVERIFY(plan.LageplanAction()->isVisible());
        QVERIFY(plan.document().GrafListe);
        QVERIFY(plan.document().Changed);
    }

    void rightClickOnEmptySpotCancelledAddsNothing() {
        TBebPlanForm& plan = *newPlan();
        int asked = 0;
        // Stands in for the question of what to create: it fills in the element group, the kind
        // and the text, and its true lets the creation go on to the editor.
        plan.neuObjektChooser = [&](TElement& g, TEArt& a, std::string& t) {
            ++asked;
            g = TElement::Signal;
            a = TEArt::HlSignal;
            t = "N";
            return true;
        };
        QWidget* shown = nullptr;
        openSignalsWith([&](QWidget* dlg, TSignal&, PlanDocument&, const DialogRequest&) {
            shown = dlg;
            return false; // "Abbruch"
        });
        // The head of the signal chain is remembered, because a cancelled creation must leave the
        // chain starting at the same element.
        TSignal* before = plan.document().Signalkette;
        // The point near the corner must hit no element, since the chooser is only of use for an
        // empty spot; asked being 1 confirms that it was reached.
        QTest::mouseClick(plan.Planflaeche(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(asked, 1);
        // The replaced opener is still handed the registered signal dialog, which shows that the
        // click went through the dialog registry.
        QCOMPARE(shown, static_cast<QWidget*>(main->dialogs().get<TSignalElemEdit>()));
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
        openStampsWith([&](QWidget* dlg, TStempel& e, PlanDocument&, const DialogRequest& r) -> bool {
            ++edited;
            // Both conditions go into one flag: the request must say that the element is new, and
            // a dialog must have been passed along.
            neu = r.Neu && dlg != nullptr;
            e.BezText.t = "bearbeitet";
            return true;
        });
        // Counted before the click, as a new plan may already hold stamps. Confirming must add
        // exactly one, so n becomes n + 1.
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
        // Pending events are handled first, so that a repaint an edit has asked for takes place
        // before the picture is taken. The part compared is 400 wide and 280 high, from y = 20
        // down.
        auto shot = [&] {
            QCoreApplication::processEvents();
            // The tiles of what shows, painted beside this thread.
            plan.Planflaeche()->zeigenSofort();
            // Below the mouse position's display, which is an overlay too.
            return plan.Planflaeche()->grab(QRect(0, 20, 400, 280)).toImage();
        };
        const QImage sketch = shot();
        plan.GrafListeAction()->trigger();
        const QImage list = shot();
        QVERIFY(list != sketch);
        plan.GrafListeAction()->trigger(); // the plan was changed already: only the edit's repaint tells
        QCOMPARE(shot(), sketch);

        // The field is set directly and nobody is told, so from here on the document asks for the
        // list while the window still holds the sketch.
        plan.document().Schriftfeld->GrafListeSp = true; // behind the window's back
        QTest::mouseMove(plan.Planflaeche(), QPoint(200, 150));
        QTest::mouseMove(plan.Planflaeche(), QPoint(210, 160));
        // Had a mouse move drawn the plan anew, the list would show here. Only the PlanGeaendert
        // that follows may bring it up.
        QCOMPARE(shot(), sketch);
        plan.interaction().PlanGeaendert();
        QCOMPARE(shot(), list);
    }

    // One click on the button starts the move mode, and one drag uses it up: the press sets the
    // drag mode, and the release 90 pixels to the right and 10 down clears mode, button and timer
    // together.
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
        // Set to true beforehand, so that finding it false afterwards proves the print path
        // cleared it. The calculation switch must be on again by then.
        plan.document().DatenSetzen = true;
        plan.ButtonDrucken()->click();
        QCOMPARE(printed, 1);
        QVERIFY(!plan.document().DatenSetzen);
        QVERIFY(plan.BerechnungAktivAction()->isChecked());
    }

    void multiSelectListReturnsClickedEntry() {
        TBebPlanForm& plan = *newPlan();
        // This list is never shown. It is filled from the plan and its click signal is emitted by
        // hand, so neither layout nor focus plays a part.
        TMfach m;
        m.Fuellen(plan.document());
        QVERIFY(m.LBSignal()->count() > 0);
        QListWidgetItem* item = m.LBSignal()->item(0);
        m.LBSignal()->itemClicked(item);
        QVERIFY(m.ButtonWahlOk()->text().endsWith(QStringLiteral(" ändern")));
        QCOMPARE(m.editor().View()[MfachCtl::LBSignal].itemIndex, 0);
        QVERIFY(m.ButtonWahlOk()->text() != QStringLiteral("Element auswählen"));
    }

    // "alle Objekte" opens the entry chosen with the mouse or the keyboard,
    // and nothing when the list is left without a choice.
    void allElementsOpensTheEntryChosenAnyWay() {
        struct Case {
            const char* what;
            // What the user does in the list; answers the row chosen, -1 for none.
            std::function<int(TMfach&)> act;
        };
        // visualItemRect answers in coordinates of the viewport, which is why the clicks on a row
        // go to viewport() and not to the list itself.
        const auto atRow = [](QListWidget* l, int row) { return l->visualItemRect(l->item(row)).center(); };
        const Case cases[] = {
            {"arrow keys, Return",
             [](TMfach& m) {
                 m.LBSignal()->setFocus();
                 QTest::keyClick(m.LBSignal(), Qt::Key_Down);
                 QTest::keyClick(m.LBSignal(), Qt::Key_Down);
                 // The row is read instead of assumed, since it depends on where the list stood
                 // when it got the focus. It is read before Return, which closes the dialog.
                 const int row = m.LBSignal()->currentRow();
                 QTest::keyClick(m.LBSignal(), Qt::Key_Return);
                 return row;
             }},
            // The first entry the list stands on as it gets the focus.
            {"Return on the first entry without moving",
             [](TMfach& m) {
                 m.LBSignal()->setFocus();
                 QTest::keyClick(m.LBSignal(), Qt::Key_Return);
                 return 0;
             }},
            {"click, Return",
             [&](TMfach& m) {
                 QTest::mouseClick(m.LBSignal()->viewport(), Qt::LeftButton, {}, atRow(m.LBSignal(), 1));
                 QTest::keyClick(m.LBSignal(), Qt::Key_Return);
                 return 1;
             }},
            {"click, button",
             [&](TMfach& m) {
                 QTest::mouseClick(m.LBSignal()->viewport(), Qt::LeftButton, {}, atRow(m.LBSignal(), 0));
                 QTest::mouseClick(m.ButtonWahlOk(), Qt::LeftButton);
                 return 0;
             }},
            {"double click", [&](TMfach& m) {
                 // Press, release, and the second press as a double click.
                 QWidget* v = m.LBSignal()->viewport();
                 QTest::mouseClick(v, Qt::LeftButton, {}, atRow(m.LBSignal(), 1));
                 QTest::mouseDClick(v, Qt::LeftButton, {}, atRow(m.LBSignal(), 1));
                 QTest::mouseRelease(v, Qt::LeftButton, {}, atRow(m.LBSignal(), 1));
                 return 1;
             }},
            {"arrow key, Esc",
             [](TMfach& m) {
                 // The arrow key makes a row current before the list is left, so this checks that
                 // a row merely reached is not taken for a choice.
                 m.LBSignal()->setFocus();
                 QTest::keyClick(m.LBSignal(), Qt::Key_Down);
                 QTest::keyClick(m.LBSignal(), Qt::Key_Escape);
                 return -1;
             }},
            {"arrow key, close box",
             [](TMfach& m) {
                 m.LBSignal()->setFocus();
                 QTest::keyClick(m.LBSignal(), Qt::Key_Down);
                 m.close();
                 return -1;
             }},
        };
        for (const Case& k : cases) {
            TBebPlanForm& plan = *newPlan();
            plan.Planflaeche()->grab(); // the first paint lays the elements out
            const std::vector<std::uint8_t> before = WritePlan(plan.document());
            QString opened = QStringLiteral("nothing");
            // Replaced again in every round, because the function holds a reference to this
            // round's own variable.
            openSignalsWith([&](QWidget*, TSignal& s, PlanDocument&, const DialogRequest&) {
                opened = QString::fromStdString(s.FIndex);
                return false; // "Abbruch"
            });
            // Starts at -2, which no case answers. If the timer's function never gets as far as
            // the act, expected stays "nothing" and the check on row fails, because only -1 may go
            // without an entry.
            int row = -2;
            bool closed = false;
            // Fires inside the event loop of the modal list, when that list is the active modal
            // widget. A failed check in here only leaves this function, so the results are judged
            // outside.
            QTimer::singleShot(0, this, [&] {
                auto* m = qobject_cast<TMfach*>(QApplication::activeModalWidget());
                QVERIFY(m);
                m->activateWindow();
                QVERIFY(m->LBSignal()->count() >= 2);
                row = k.act(*m);
                // Noted before the reject below, which only keeps a case that left the list open
                // from blocking the run; such a case still fails on closed.
                closed = !m->isVisible();
                if (m->isVisible()) m->reject();
            });
            plan.interaction().ObjekteAlle();
            QVERIFY2(closed, k.what);
            QString expected = QStringLiteral("nothing");
            const TSignal* s = plan.document().Signalkette;
            // Row i of the list stands for the i-th signal of the chain: row 0 is the head, row 1
            // takes one step along FSINachF. For -1 no step is taken and expected stays "nothing".
            for (int i = 0; s && i < row; ++i) s = s->FSINachF;
            if (row >= 0 && s) expected = QString::fromStdString(s->FIndex);
            QVERIFY2(row == -1 || expected != QStringLiteral("nothing"), k.what);
            QCOMPARE(opened, expected);
            // Choosing and leaving changed nothing of the plan.
            QCOMPARE(WritePlan(plan.document()), before);
        }
    }

    // The status bar names what lies under the mouse as it is after an edit:
    // a renamed element by its new name, before the mouse moves again.
    void theStatusBarFollowsARenameAtOnce() {
        TBebPlanForm& plan = *newPlan();
        plan.Planflaeche()->grab(); // the first paint lays the elements out
        TSignal& s = *plan.document().Signalkette;
        // The name is made distinctive first, as the scan below recognises the element by finding
        // this text in the hint.
        s.BezText.t = "Esig Q7";
        plan.interaction().PlanGeaendert();
        QPoint at;
        // Tries points 3 pixels apart until the hint names the signal. The scan starts at 4, so a
        // point found is never (0, 0), which isNull would take for not found.
        for (int y = 4; y < 800 && at.isNull(); y += 3)
            for (int x = 4; x < 1200 && at.isNull(); x += 3) {
                plan.interaction().MouseMove(false, x, y);
                if (plan.interaction().Hinweis().find(s.BezText.t) != std::string::npos) at = QPoint(x, y);
            }
        QVERIFY(!at.isNull());
        // The scan called the interaction directly; this move goes through the window, so that the
        // status bar gets its text the usual way.
        QTest::mouseMove(plan.Planflaeche(), at);
        const QString alt = main->statusBar()->currentMessage();
        QVERIFY2(alt.contains(QString::fromStdString(s.BezText.t)), qPrintable(alt));
        // The new name contains an ampersand, which must appear in the status bar as it is. No
        // mouse event follows, so the text can only come from PlanGeaendert.
        s.BezText.t = "Esig S&H";
        plan.interaction().PlanGeaendert();
        QVERIFY2(main->statusBar()->currentMessage().contains(QStringLiteral("Esig S&H")),
                 qPrintable(main->statusBar()->currentMessage()));
    }

    // A press where elements lie on top of each other asks which is meant;
    // left with Esc or its close box, the press ends there: nothing is
    // marked, opened or changed.
    void overlapChoiceLeftWithoutAButtonChoosesNothing() {
        for (const bool esc : {true, false}) {
            TBebPlanForm& plan = *newPlan();
            plan.Planflaeche()->grab(); // the first paint lays the elements out
            QPoint at;
            // Looks for a point where at least two elements are hit, in steps of 6 pixels, and
            // stops at the first. Without such a point the question would not come up and the test
            // could show nothing.
            for (int y = 4; y < 800 && at.isNull(); y += 6)
                for (int x = 4; x < 1200 && at.isNull(); x += 6) {
                    plan.interaction().MouseMove(false, x, y);
                    if (plan.interaction().Hit().MFAnzahl >= 2) at = QPoint(x, y);
                }
            QVERIFY(!at.isNull());
            const std::vector<std::uint8_t> before = WritePlan(plan.document());
            int opened = 0;
            openSignalsWith([&](QWidget*, TSignal&, PlanDocument&, const DialogRequest&) {
                ++opened;
                return false;
            });
            bool asked = false;
            // Queued before the click, which does not return while the dialog is open. If another
            // dialog came up it is rejected, so that the run goes on and asked reports the
            // failure.
            QTimer::singleShot(0, this, [&] {
                auto* d = qobject_cast<TOverlapDialog*>(QApplication::activeModalWidget());
                asked = d != nullptr;
                if (!d) {
                    // Whatever else opened: out of the way, the test has failed.
                    if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
                    return;
                }
                d->activateWindow();
                if (esc) QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
                else d->close();
            });
            QMouseEvent move(QEvent::MouseMove, at, plan.Planflaeche()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            // sendEvent delivers the move before it returns, so Hit() already describes this point
            // in the check below and when the button goes down.
            QCoreApplication::sendEvent(plan.Planflaeche(), &move);
            QCOMPARE(plan.interaction().Hit().MFAnzahl >= 2, true);
            QTest::mouseClick(plan.Planflaeche(), Qt::RightButton, Qt::NoModifier, at);
            QVERIFY(asked);
            // Three separate traces of a choice are ruled out: a selected element, an opened
            // signal editor and a change in the bytes the plan would be written as.
            QCOMPARE(plan.interaction().Auswahl().PlanObjekt, TElement::Nichts);
            QCOMPARE(opened, 0);
            QCOMPARE(WritePlan(plan.document()), before);
        }
    }

    // The list is one dialog for every plan: what was chosen in one plan's
    // list is not opened when another plan's list is left with the button
    // alone, nor when the same plan's list opens again.
    void allElementsNeverOpensAChoiceOfAnEarlierOpening() {
        TBebPlanForm& first = *newPlan();
        TBebPlanForm& second = *newPlan();
        QStringList opened;
        openSignalsWith([&](QWidget*, TSignal& s, PlanDocument&, const DialogRequest&) {
            opened << QString::fromStdString(s.FIndex);
            return false;
        });
        // The action is copied into the timer's function, because it runs only after inList has
        // returned. A list still open afterwards is rejected, so that ObjekteAlle can return.
        auto inList = [this](std::function<void(TMfach&)> act) {
            QTimer::singleShot(0, this, [act] {
                auto* m = qobject_cast<TMfach*>(QApplication::activeModalWidget());
                QVERIFY(m);
                act(*m);
                if (m->isVisible()) m->reject();
            });
        };
        // The first opening makes a real choice, row 0 confirmed with the button, so that there is
        // something a later opening could wrongly reuse.
        inList([](TMfach& m) {
            m.LBSignal()->itemClicked(m.LBSignal()->item(0));
            m.ButtonWahlOk()->click();
        });
        first.interaction().ObjekteAlle();
        QCOMPARE(opened, QStringList{QString::fromStdString(first.document().Signalkette->FIndex)});
        // The other plan comes first, then the one in which the choice was made; in both the
        // button is pressed with nothing selected.
        for (TBebPlanForm* plan : {&second, &first}) {
            inList([](TMfach& m) {
                QCOMPARE(m.ButtonWahlOk()->text(), QStringLiteral("Element auswählen"));
                QCOMPARE(m.LBSignal()->selectedItems().size(), 0);
                m.ButtonWahlOk()->click();
            });
            plan->interaction().ObjekteAlle();
        }
        // Still the single entry of the first opening: a choice carried over in either round would
        // have made it 2 or 3.
        QCOMPARE(opened.size(), 1);
    }
};

QTEST_MAIN(MouseWindowTest)
#include "mouse_window_test.moc"
