/*
 * Drives the plan window through the main window as a user would, with clicks, wheel turns, key
 * presses and menu entries, and checks labels, pixels, messages and files on disk. Each test works
 * on a main window built anew by init() and torn down by cleanup(), while the temporary folder and
 * the message recorder live on from test to test. Questions are answered from a queue filled
 * beforehand, and save dialogs are replaced by a callback or closed by a timer, so nothing waits
 * for a person. Files written by a test are loaded again into a separate document to prove their
 * content.
 */
#include "plan_test_support.h"
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "gui/app/hints.h"
#include "gui/app/mainwindow.h"
#include "gui/services/file_dialog.h"
#include "gui/controls/caption.h"
#include "gui/app/bebplanform.h"
#include "gui/plan/overlapdialog.h"
#include "gui/sheet/cover_dialog.h"
#include "recording_messages.h"

#include <QDir>
#include <QPushButton>
#include <QToolBar>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <QSet>
#include <QtTest>

#include <deque>
#include <functional>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::RecordingMessages;

// Clicks the button the given number of times and notes the zoom label after each click. The zoom
// stays where the last click left it, so a following call goes on from there.
QStringList labelsAfter(TBebPlanForm& plan, QToolButton* button, int presses) {
    QStringList out;
    for (int i = 0; i < presses; ++i) {
        button->click();
        out << plan.Label1()->text();
    }
    return out;
}

// Leaves separators out, so a position in this list equals a position in actions() only up to the
// first separator.
QList<QPair<QString, QString>> itemsOf(const QMenu* m) {
    QList<QPair<QString, QString>> out;
    for (const QAction* a : m->actions())
        if (!a->isSeparator()) out.append({a->text(), a->shortcut().toString()});
    return out;
}

// One key press as the system delivers it (QTest would press the modifier separately).
void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods) {
    // The modifier travels inside the event: for the Shift key itself the caller passes
    // ShiftModifier as well. sendEvent delivers at once, so the effect can be checked on the next
    // line.
    QKeyEvent ev(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(target, &ev);
}

// The angle is in eighths of a degree, so 120 is one notch of a common wheel, and negative values
// turn towards the user, which scrolls down. The pixel delta is left null, so the angle is the
// sole measure of the turn.
void sendWheel(QWidget* target, int angle) {
    const QPointF at(10, 10);
    QWheelEvent ev(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &ev);
}

// Loads into a document and a recorder of its own, so the plan under test and the messages it is
// checked for stay untouched. Each index is followed by a blank: two signals give "SI1 SI2 " with
// a blank at the end, and an empty chain gives an empty string.
std::string readBackSignals(const HostServices& host, const QString& path) {
    PlanDocument doc(host);
    RecordingMessages quiet;
    beb::LoadFromFile(doc, path.toStdString(), quiet);
    std::string ids;
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) ids += s->FIndex + " ";
    return ids;
}

} // namespace

// QtTest runs the slots in the order they are declared, with init() before and cleanup() after
// each. One test depends on that order: closeQueryOutcomes expects an empty temporary folder, so a
// slot placed before it must not leave files there.
class PlanWindowTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    // Collects text and kind of each message and hands out the queued answers. The main window is
    // built with it, so it is declared before main and destroyed after it.
    RecordingMessages msgs;
    std::unique_ptr<THauptForm> main;
    // Shared by all tests of the run. A name used twice finds the earlier file again unless it is
    // removed first.
    QTemporaryDir tmp;

    // Opens a window and fills it with a new model, which starts at zoom 3 with the signals SI1
    // and SI2. Tests that load a file call NewWindow() themselves and skip the new model.
    TBebPlanForm* newPlan() {
        auto* plan = qobject_cast<TBebPlanForm*>(main->NewWindow());
        plan->NeuesModell();
        return plan;
    }
    // Builds the name only; neither the file nor a folder inside it is created.
    QString path(const char* name) const { return tmp.filePath(QString::fromUtf8(name)); }

private slots:
    void init() {
        main = std::make_unique<THauptForm>(host, msgs);
        main->resize(1000, 800);
        main->show();
        // Tests grab pixels and look at the focus, so they wait until the window is really on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        msgs.clear(); // the missing help file
        // An answer left over from the previous test would otherwise reply to the first question
        // of the next one.
        msgs.answers.clear();
    }
    void cleanup() {
        // A changed plan asks before it closes. Dropping the flags first leaves no question to ask
        // while the main window is torn down, also after a test that failed halfway.
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
            if (auto* p = qobject_cast<TBebPlanForm*>(s)) p->document().Changed = false;
        main.reset();
    }

    // Plus and minus go in tenths near a whole zoom and then jump to the next whole one: 3 climbs
    // to 3,4 and then to 4, and falls to 2,6 and then to 2. The label shows a decimal comma after
    // three blanks.
    void zoomButtonsStepAndSnapWithTheirLabels() {
        TBebPlanForm& plan = *newPlan();
        QCOMPARE(plan.Label1()->text(), QStringLiteral("   3"));
        QCOMPARE(plan.PlanZoomScrollBar()->value(), 3);
        // The sheet measures 420 × 297 at zoom 1, so zoom 3 gives 1260 × 891.
        QCOMPARE(plan.Planflaeche()->size(), QSize(1260, 891));

        QCOMPARE(labelsAfter(plan, plan.ZoomPlusButton(), 6),
                 (QStringList{"   3,1", "   3,2", "   3,3", "   3,4", "   4", "   4,1"}));
        // The bar knows whole zooms only: at 4,1 it stands at 4.
        QCOMPARE(plan.PlanZoomScrollBar()->value(), 4);

        plan.ZoomEinsButton()->click();
        QCOMPARE(plan.Label1()->text(), QStringLiteral("   1"));
        QCOMPARE(plan.PlanZoomScrollBar()->value(), 1);

        // The bar stood at 1, so this is a real change and its signal sets the zoom. A slider told
        // the value it already has would emit nothing.
        plan.PlanZoomScrollBar()->setValue(3); // as the user moves the bar
        QCOMPARE(plan.PlanZoom(), 3.0);
        QCOMPARE(labelsAfter(plan, plan.ZoomMinusButton(), 6),
                 (QStringList{"   2,9", "   2,8", "   2,7", "   2,6", "   2", "   1,9"}));

        plan.PlanZoomScrollBar()->setValue(0); // position 0 is the smallest zoom
        QCOMPARE(plan.Label1()->text(), QStringLiteral("   0,3"));
        // The double nearest to 0.3 lies slightly below it, so the product is just under 126 and
        // truncates to 125; rounded to double first it would be 126. The height is 297 × 0.3 =
        // 89.1, hence 89.
        QCOMPARE(plan.Planflaeche()->size(), QSize(125, 89)); // 420 × 0.3 truncated in extended precision
        QCOMPARE(plan.document().FPlanZoom, 0.3);
        // At the smallest zoom the minus button changes nothing.
        QCOMPARE(labelsAfter(plan, plan.ZoomMinusButton(), 1), QStringList{"   0,3"});
        // Below 1 the tenths run up to 0,5 before the jump to 1, one step further than between 3
        // and 4.
        QCOMPARE(labelsAfter(plan, plan.ZoomPlusButton(), 3), (QStringList{"   0,4", "   0,5", "   1"}));
        QCOMPARE(plan.PlanZoomScrollBar()->value(), 1);

        // A zoom above the range is cut to 8, and plus stays there: 420 × 8 = 3360 and 297 × 8 =
        // 2376.
        plan.SetPlanZoom(12);
        QCOMPARE(plan.Label1()->text(), QStringLiteral("   8"));
        QCOMPARE(labelsAfter(plan, plan.ZoomPlusButton(), 1), QStringList{"   8"});
        QCOMPARE(plan.Planflaeche()->size(), QSize(3360, 2376));
    }

    // One notch moves the bar by ten times the zoom: 30 at zoom 3, 20 at zoom 2.
    void wheelScrollsByTheZoomsStep() {
        TBebPlanForm& plan = *newPlan();
        // Made smaller than the 1260 × 891 sheet so that the vertical bar has room to move.
        plan.resize(500, 400);
        QScrollBar* v = plan.ScrollBebPlanBox()->verticalScrollBar();
        QVERIFY(v->maximum() > 100);
        sendWheel(plan.Planflaeche(), -120); // one notch down
        QCOMPARE(v->value(), 30);
        // Two notches in one event count double: 30 + 60 = 90.
        sendWheel(plan.Planflaeche(), -240);
        QCOMPARE(v->value(), 90);
        // The wheel must work the same over the viewport as over the sheet itself.
        sendWheel(plan.ScrollBebPlanBox()->viewport(), 120);
        QCOMPARE(v->value(), 60);
        sendWheel(plan.Planflaeche(), -60); // half a notch waits for its other half
        QCOMPARE(v->value(), 60);
        sendWheel(plan.Planflaeche(), -60);
        QCOMPARE(v->value(), 90);
        plan.ZoomEinsButton()->click();
        plan.SetPlanZoom(2);
        // A known start for the second half, whatever the zoom changes did to the bar.
        v->setValue(0);
        sendWheel(plan.Planflaeche(), -120);
        QCOMPARE(v->value(), 20);
        // Over the zoom bar the wheel scrolls the plan too and leaves the zoom.
        sendWheel(plan.PlanZoomScrollBar(), -120);
        QCOMPARE(v->value(), 40);
        QCOMPARE(plan.PlanZoom(), 2.0);
    }

    // A press with Shift held takes Queranzeige through 0, 1, 2 and back to 0, provided the
    // document's QuerAnTV points to that part.
    void shiftCyclesTheCrossSectionDisplay() {
        TBebPlanForm& plan = *newPlan();
        main->mdiArea()->setActiveSubWindow(&plan);
        // Without an active window there is no focus widget, and it could also sit outside the
        // plan; the window itself then takes the key.
        QWidget* target = QApplication::focusWidget();
        if (!target || !plan.isAncestorOf(target)) target = &plan;
        TTeilVerb* tv = plan.document().TVKette;
        pressKey(target, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(tv->Queranzeige, 0); // no display shown
        plan.document().QuerAnTV = tv;
        pressKey(target, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(tv->Queranzeige, 1);
        // Any key will do as long as Shift is held with it, here A. The same key without Shift
        // leaves the value at 2.
        pressKey(target, Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(tv->Queranzeige, 2);
        pressKey(target, Qt::Key_A, Qt::NoModifier);
        QCOMPARE(tv->Queranzeige, 2);
        pressKey(target, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(tv->Queranzeige, 0);
    }

    void theShownOrActivatedPlanTakesTheKeysWithoutAClick() {
        // Qt reports a focus widget only while one of the application's windows is active, so
        // without this wait the comparisons below would meet null.
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        TBebPlanForm& first = *newPlan();
        QCOMPARE(QApplication::focusWidget(), first.Planflaeche());
        TBebPlanForm& second = *newPlan();
        QCOMPARE(QApplication::focusWidget(), second.Planflaeche());
        // Going back to the first plan must bring the focus back to its sheet, not leave it in the
        // plan opened last.
        main->mdiArea()->setActiveSubWindow(&first);
        QCOMPARE(QApplication::focusWidget(), first.Planflaeche());
        // Shift steps the case of the cross-section the mouse found last.
        TTeilVerb* tv = first.document().TVKette;
        // Set by hand in place of a mouse move. The key then counts in the first document alone,
        // and the second stays at 0.
        first.document().QuerAnTV = tv;
        pressKey(QApplication::focusWidget(), Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(tv->Queranzeige, 1);
        QCOMPARE(second.document().TVKette->Queranzeige, 0);
    }

    // The pop-up needs three things together: the mouse over the part, the part marked, and the
    // profile display switched on. The test adds them one at a time and takes the last away again,
    // counting green pixels at each stage.
    void crossSectionPopupFollowsTheMouseShiftAndF8() {
        // A plan whose lines ask for the multi-conductor calculation and whose
        // TVs carry a current: every TV section gets a profile result.
        auto* planPtr = qobject_cast<TBebPlanForm*>(main->NewWindow());
        TBebPlanForm& plan = *planPtr;
        plan.LoadFromFile(QStringLiteral(BEB_TEST_DATA "/plans/rich.beb"));
        main->mdiArea()->setActiveSubWindow(&plan);
        PlanDocument& doc = plan.document();
        for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) s->Beproo = true;
        for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) t->ITVB = 0.8;
        // TV3 along its line (the plan's signals stand before it).
        beb::test::SignaleAufDieErsteStrecke(doc);
        // Comes after the flags, the currents and the moved signals, because the results read
        // below are calculated from them.
        doc.Recalculate();
        TTeilVerb* tv = doc.TVKette;
        while (tv && tv->FIndex != "TV3") tv = tv->FTVNachF;
        QVERIFY(tv);
        // The point below is taken between entries 1 and 2, so there must be at least three, and
        // entry 1 needs a calculated result to show.
        QVERIFY(tv->TVAbschnitt.size() > 2 && tv->TVBRech[1].TVRail);
        // Over TV3's frame alone, where it lies above its first section.
        const double z = plan.PlanZoom();
        // Intersects section 1 with the frame of the part. With a section from 100 to 200 and a
        // frame from 150 to 260 the overlap is 150 to 200; its middle 175 lies in both and becomes
        // pixel 525 at zoom 3.
        const double von = std::max<double>(tv->TVAbschnitt[1].NAxKabel, tv->FPoints.Left);
        const double bis = std::min<double>(tv->TVAbschnitt[2].NAxKabel, tv->FPoints.Right);
        QVERIFY(von < bis);
        const QPoint at(int((von + bis) / 2 * z), int((tv->FPoints.Top + tv->FPoints.Bottom) / 2.0 * z));
        auto move = [&] {
            QMouseEvent ev(QEvent::MouseMove, QPointF(at), plan.Planflaeche()->mapToGlobal(QPointF(at)), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(plan.Planflaeche(), &ev);
        };
        // Pixels of the pop-up's green frame in the visible part of the plan.
        auto green = [&] {
            // Grabbing paints the sheet anew, so the count reflects the present state. A pixel
            // counts only if its colour matches exactly.
            const QImage img = plan.Planflaeche()->grab().toImage();
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == qRgb(0, 128, 0);
            return n;
        };
        // The sheet may hold pixels of this green itself, so later counts are compared with this
        // one and not with zero.
        const int ohne = green();
        move();
        // The mouse finds the part even when it is not marked; marking decides only whether the
        // pop-up is drawn.
        QCOMPARE(doc.QuerAnTV, tv);
        QCOMPARE(green(), ohne); // not highlighted: no pop-up
        tv->SetMarked(true);
        move();
        // Kept to compare with the picture after Shift, which must differ although the mouse has
        // not moved.
        const QImage fahrstrom = plan.Planflaeche()->grab().toImage();
        QVERIFY(green() > ohne + 500);

        QWidget* target = QApplication::focusWidget();
        if (!target || !plan.isAncestorOf(target)) target = &plan;
        pressKey(target, Qt::Key_Shift, Qt::ShiftModifier);
        QCOMPARE(tv->Queranzeige, 1);
        QVERIFY(plan.Planflaeche()->grab().toImage() != fahrstrom); // the short-circuit case now

        // Found by its text, so the test does not depend on where the entry stands in the menu.
        for (QAction* a : plan.BearbeitungMenu()->actions())
            if (a->text() == QStringLiteral("Profilanzeige")) a->trigger(); // F8: off
        move();
        QCOMPARE(green(), ohne);
        doc.Changed = false;
    }

    // Goes through the outcomes of closing a plan: unchanged, Cancel, Yes without a file, Yes with
    // a failing write, No, and Yes with a good write. The window may go only when the changes are
    // saved or given up.
    void closeQueryOutcomes() {
        const std::string unnamed = "Änderungen in unbenannter Datei, die noch nicht gespeichert sind. Speichern?";
        int chooserCalls = 0;
        QString chosen;
        // Stands in for the save dialog. It reads chosen at the time of the call, so later steps
        // just assign a new name; an empty one means the dialog was cancelled.
        auto chooser = [&](QWidget*, const QString&) {
            ++chooserCalls;
            return chosen;
        };

        // Unchanged: closes without a question.
        QPointer<TBebPlanForm> plan = newPlan();
        QVERIFY(plan->close());
        QVERIFY(msgs.texts.empty());

        // Cancel keeps the window and its changes.
        plan = newPlan();
        plan->saveFileChooser = chooser;
        plan->document().Changed = true;
        msgs.answers = {MsgAnswer::Cancel};
        QVERIFY(!plan->close());
        QVERIFY(plan->document().Changed);
        QCOMPARE(msgs.texts, std::vector<std::string>{unnamed});
        QCOMPARE(msgs.kinds[0], MsgKind::Confirmation);

        // Yes on an unnamed plan, save dialog cancelled: the window stays, still changed.
        msgs.clear();
        msgs.answers = {MsgAnswer::Yes};
        // Nothing has been chosen yet, so the chooser returns an empty name and the close is
        // called off.
        QVERIFY(!plan->close());
        QCOMPARE(chooserCalls, 1);
        QVERIFY(plan->document().Changed);

        // Yes with a name whose folder does not exist: the write fails, the window stays.
        msgs.clear();
        const QString bad = path("fehlt/Plan.beb");
        chosen = bad;
        msgs.answers = {MsgAnswer::Yes};
        QVERIFY(!plan->close());
        // The question comes first, then the error of the failed write.
        QCOMPARE(msgs.texts.size(), std::size_t(2));
        QCOMPARE(msgs.kinds[1], MsgKind::Error);
        QVERIFY(plan->document().Changed);
        // A name that could not be written to is not taken over, so the plan stays unnamed and its
        // caption stays as it was.
        QVERIFY(plan->document().FFileName.empty());
        QCOMPARE(plan->windowTitle(), QStringLiteral("neue Datei"));

        // No: closes and writes nothing.
        msgs.clear();
        msgs.answers = {MsgAnswer::No};
        QVERIFY(plan->close());
        // The window is deleted later from the event loop, so the test waits for it.
        QTRY_VERIFY(plan.isNull());
        // Neither the failed write nor the No may leave a file behind. This holds only while the
        // tests before this one write nothing to the folder.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});

        // Yes with a chosen name: written, then closed.
        plan = newPlan();
        plan->saveFileChooser = chooser;
        plan->document().Changed = true;
        chosen = path("Nord.beb");
        msgs.clear();
        msgs.answers = {MsgAnswer::Yes};
        QVERIFY(plan->close());
        QCOMPARE(msgs.texts, std::vector<std::string>{unnamed});
        QCOMPARE(readBackSignals(host, chosen), std::string("SI1 SI2 "));

        // A named plan asks with its name.
        plan = newPlan();
        plan->LoadFromFile(chosen);
        // Set after loading, since the plan as loaded would close without a question.
        plan->document().Changed = true;
        msgs.clear();
        msgs.answers = {MsgAnswer::Cancel};
        QVERIFY(!plan->close());
        QCOMPARE(msgs.texts, std::vector<std::string>{"Änderungen in " + chosen.toStdString() +
                                                        ", die noch nicht gespeichert sind. Speichern?"});
    }

    // The main window asks the changed plans in turn and closes only when none of them cancels. A
    // Yes saves at once, so that file stays written even if a later answer is Cancel.
    void quittingAsksEveryWindowBeforeClosingAny() {
        // Three windows: a changed named plan, an unchanged one, a changed
        // unnamed one. Quitting closes nothing until every changed one agreed.
        struct Case {
            const char* what;
            std::deque<MsgAnswer> answers;
            // How many questions must have been put. The unchanged plan is never asked, so two is
            // the most.
            std::size_t asked;
            bool quits;
            bool firstSaved;
        };
        const Case cases[] = {
            {"No, then Cancel", {MsgAnswer::No, MsgAnswer::Cancel}, 2, false, false},
            {"Cancel at once", {MsgAnswer::Cancel}, 1, false, false},
            {"Yes, then Cancel", {MsgAnswer::Yes, MsgAnswer::Cancel}, 2, false, true},
            {"No, No", {MsgAnswer::No, MsgAnswer::No}, 2, true, false},
        };
        for (const Case& c : cases) {
            // The first round uses the main window from init(); the others need a new one, because
            // a round may have closed it or left plans open.
            if (&c != cases) {
                cleanup();
                init();
            }
            const QString named = path("Eins.beb");
            // The round that answers Yes writes this file, and the folder outlives the round, so
            // the next check of its existence would be wrong.
            QFile::remove(named);
            QPointer<TBebPlanForm> first = newPlan();
            // Gives the plan a name without writing anything, so a Yes saves there directly.
            first->document().SetFileName(named.toStdString());
            first->document().Changed = true;
            QPointer<TBebPlanForm> unchanged = newPlan();
            QPointer<TBebPlanForm> third = newPlan();
            third->document().Changed = true;
            // None of the rounds says Yes to this plan; should it be asked to save, the empty name
            // cancels without opening a dialog.
            third->saveFileChooser = [](QWidget*, const QString&) { return QString(); };
            msgs.answers = c.answers;

            QCOMPARE(main->close(), c.quits);
            QVERIFY2(msgs.texts.size() == c.asked, c.what);
            // An answer left in the queue would mean that a question was not asked.
            QVERIFY2(msgs.answers.empty(), c.what);
            QVERIFY2(QFile::exists(named) == c.firstSaved, c.what);
            if (c.quits) {
                QTRY_VERIFY(first.isNull() && unchanged.isNull() && third.isNull());
            } else {
                QVERIFY2(!first.isNull() && !unchanged.isNull() && !third.isNull(), c.what);
                QCOMPARE(main->mdiArea()->subWindowList().size(), 3);
                // Saving clears the flag; after No or Cancel the changes are still pending.
                QVERIFY2(first->document().Changed != c.firstSaved, c.what);
                QVERIFY(third->document().Changed);
                // A later close of the unsaved one asks again.
                if (!c.firstSaved) {
                    // A No given to a quit that was then cancelled is not remembered.
                    msgs.clear();
                    msgs.answers = {MsgAnswer::Cancel};
                    QVERIFY(!first->close());
                    QCOMPARE(msgs.texts.size(), std::size_t(1));
                }
            }
        }
    }

    void saveAndSaveAsWriteFilesThatReadBack() {
        TBebPlanForm& plan = *newPlan();
        // Later steps trigger entries by their position in actions(), where separators count too:
        // 2 is "Speichern" and 3 is "Speichern unter".
        QCOMPARE(itemsOf(plan.DateiMenu()), (QList<QPair<QString, QString>>{{"&Neu", ""},
                                                                              {"Öffnen", "F2"},
                                                                              {"Speichern", ""},
                                                                              {"Speichern &unter", ""},
                                                                              {"&Drucken", ""},
                                                                              {"Inhaltsverzeichnis", "F12"},
                                                                              {"&Beenden", ""}}));
        QCOMPARE(hintAt(plan.SpeicherToolButton()), QStringLiteral("  Plan speichern"));
        QCOMPARE(hintAt(plan.ZoomEinsButton()), QStringLiteral("  Plan Normalgröße"));
        QCOMPARE(hintAt(plan.PlanZoomScrollBar()), QStringLiteral("  Plan vergrößern/verkleinern"));

        QStringList offered;
        QString chosen = path("Erster.beb");
        // Notes the name the window suggests as well as answering, so the length of offered also
        // tells how often it asked.
        plan.saveFileChooser = [&](QWidget*, const QString& suggested) {
            offered << suggested;
            return chosen;
        };
        // "Speichern" without a name asks for one.
        plan.document().Changed = true;
        plan.SpeicherToolButton()->click();
        QCOMPARE(offered, QStringList{""});
        QCOMPARE(plan.windowTitle(), chosen);
        QVERIFY(!plan.document().Changed);
        QCOMPARE(readBackSignals(host, chosen), std::string("SI1 SI2 "));

        // With a name it writes there without asking.
        QFile::remove(chosen);
        plan.document().Changed = true;
        plan.DateiMenu()->actions().at(2)->trigger();
        QCOMPARE(offered.size(), 1);
        QVERIFY(QFile::exists(chosen));
        QVERIFY(!plan.document().Changed);

        // "Speichern unter" offers the current name and renames the window.
        const QString first = chosen;
        chosen = path("Zweiter.beb");
        plan.DateiMenu()->actions().at(3)->trigger();
        QCOMPARE(offered, (QStringList{"", first}));
        QCOMPARE(plan.windowTitle(), chosen);
        QCOMPARE(readBackSignals(host, chosen), std::string("SI1 SI2 "));

        // Cancelled: nothing changes.
        chosen.clear();
        plan.DateiMenu()->actions().at(3)->trigger();
        QCOMPARE(plan.windowTitle(), path("Zweiter.beb"));
        QVERIFY(msgs.texts.empty());
    }

    // A good file sets caption, zoom and model; a file that cannot be read gives one error message
    // and takes its window away again.
    void loadingNamesTheWindowOrReportsTheError() {
        const QString good = path("Gut.beb");
        {
            // Written without a window, in a scope of its own, so the load below has nothing but
            // the file to go by.
            PlanDocument doc(host);
            doc.NeuesModell();
            std::string error;
            QVERIFY(DateiAbSpeichern(doc, good.toStdString(), error));
        }
        auto* plan = qobject_cast<TBebPlanForm*>(main->NewWindow());
        // Moved away from 3 first, so the label shows that loading sets the zoom.
        plan->SetPlanZoom(5);
        plan->LoadFromFile(good);
        QCOMPARE(plan->windowTitle(), good + " Status:20");
        QCOMPARE(plan->Label1()->text(), QStringLiteral("   3"));
        QVERIFY(plan->document().Signalkette != nullptr);
        QVERIFY(msgs.texts.empty());

        const QString garbage = path("Kaputt.beb");
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keine Beeinflussungsdatei");
        f.close();
        struct Case {
            QString file;
            std::string text;
        };
        // Three ways to fail, each with its own text: readable but in the wrong format, missing,
        // and a folder in place of a file.
        for (const Case& c : {Case{garbage, "Fehler im Beeinflussungsdateiformat"},
                              Case{path("fehlt.beb"), "Die Datei " + path("fehlt.beb").toStdString() +
                                                          " kann nicht geöffnet werden: sie ist nicht vorhanden."},
                              Case{tmp.path(), "Die Datei " + tmp.path().toStdString() +
                                                   " kann nicht geöffnet werden: es ist ein Ordner, keine Datei."}}) {
            msgs.clear();
            const auto before = main->mdiArea()->subWindowList().size();
            QPointer<TBebPlanForm> failed = qobject_cast<TBebPlanForm*>(main->NewWindow());
            failed->LoadFromFile(c.file);
            // No half-loaded window stays behind with its waiting caption.
            QCOMPARE(msgs.texts, std::vector<std::string>{c.text});
            QCOMPARE(msgs.kinds[0], MsgKind::Error);
            // The failed window is only marked for deletion. This carries out the pending
            // deletions now, so the pointer can be checked without waiting.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(failed.isNull());
            QCOMPARE(main->mdiArea()->subWindowList().size(), before);
        }
    }

    // At zoom 0.3 the sheet covers columns 0 to 124 and rows 0 to 88. Column 124 is the last white
    // one, while column 126 and row 90 already lie on the green around it.
    void paintsOnWhiteInsideMoneyGreen() {
        TBebPlanForm& plan = *newPlan();
        plan.SetPlanZoom(0.3);
        plan.showMaximized();
        const QImage shot = plan.ScrollBebPlanBox()->viewport()->grab().toImage();
        // The view must be larger than the sheet, or the points outside it would not be in the
        // picture.
        QVERIFY(shot.width() > 140 && shot.height() > 100);
        QCOMPARE(QColor(shot.pixel(1, 1)), QColor(Qt::white)); // the sheet's corner, outside its frame
        QCOMPARE(QColor(shot.pixel(124, 1)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(126, 1)), QColor(192, 220, 192)); // beyond the 125 × 89 sheet
        QCOMPARE(QColor(shot.pixel(1, 90)), QColor(192, 220, 192));
    }

    void aFigureLeftOutIsToldOnceAndThePlanStaysUsable() {
        TBebPlanForm& plan = *newPlan();
        plan.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&plan));
        QCoreApplication::processEvents();
        // Nothing may have been told before the line is moved away, so the one message below
        // belongs to it.
        QVERIFY(msgs.texts.empty());
        // A line far off any sheet: its coordinates no longer fit the device.
        plan.document().StreckeKette->Null = {2000000000, 2000000000};
        plan.document().StreckeKette->PlanStrecke.GleisX = 2000000000;
        // The document was changed directly, so the window has to be told before it draws the plan
        // anew.
        plan.interaction().PlanGeaendert(); // a change from outside the interaction
        plan.Planflaeche()->repaint();
        // Painted twice on purpose: a second paint of the same plan must not add a second message.
        plan.Planflaeche()->repaint();
        QTRY_COMPARE(msgs.texts.size(), std::size_t(1));
        // The line is left out and told once; the rest of the sheet is drawn.
        QCOMPARE(msgs.texts[0], "1 Figur liegt außerhalb des Zeichenbereichs und fehlt auf dem Blatt.");
        QCOMPARE(msgs.kinds[0], MsgKind::Warning);
        plan.ZoomPlusButton()->click(); // the window goes on working
        QCOMPARE(plan.Label1()->text(), QStringLiteral("   3,1"));
        // Gives a message sent through the event loop time to arrive, so that a repeated one would
        // be caught by the final count.
        QTest::qWait(20);
        // Later edits draw the plan anew, without telling it again.
        plan.interaction().PlanGeaendert();
        plan.Planflaeche()->repaint();
        plan.Planflaeche()->repaint();
        QTest::qWait(20);
        QCOMPARE(msgs.texts.size(), std::size_t(1));
    }

    // Checks the order of the named controls on the bar and that "In" opens the cover sheet, which
    // also marks the plan as changed.
    void toolBarCarriesTheCoverSheetButton() {
        TBebPlanForm& plan = *newPlan();
        QStringList order;
        auto* bar = plan.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        // Actions without a widget and widgets without a name are passed over, so the list holds
        // just the named controls from left to right.
        for (QAction* a : bar->actions())
            if (QWidget* w = bar->widgetForAction(a))
                if (!w->objectName().isEmpty()) order << w->objectName();
        QCOMPARE(order, (QStringList{"SpeicherToolButton", "ButtonDrucken", "ToolButtonSchieben", "SpeedButton2",
                                     "SpeedButton3", "SpeedButton4", "PlanZoomScrollBar", "Label1", "ObjektButton",
                                     "SpeedButton1", "ProjekFormatButton"}));
        QCOMPARE(plan.ObjektButton()->text(), QStringLiteral("In"));
        // "In" opens the cover sheet of this plan, as F12 does.
        QString shown;
        // Set up before the click, because the click returns only when the modal dialog is closed.
        // The timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<TDeckBlatt*>(modal)) shown = d->windowTitle();
            // Closes whatever dialog is open, also an unexpected one; otherwise the click would
            // never return.
            if (modal) modal->close();
        });
        plan.document().Changed = false;
        plan.ObjektButton()->click();
        QCOMPARE(shown, QStringLiteral("Inhaltsverzeichnis Blatt 1"));
        QVERIFY(plan.document().Changed);
    }

    void saveDialogOffersPlanFilesOnce() {
        TBebPlanForm& plan = *newPlan();
        QStringList filters;
        QString suffix;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<TDateiDialog*>(QApplication::activeModalWidget())) {
                filters = d->setup().filters;
                suffix = d->setup().defaultSuffix;
                d->reject();
            }
        });
        // This plan keeps its own chooser, so the real dialog opens and blocks until the timer
        // rejects it. A rejected dialog gives an empty name.
        QVERIFY(plan.saveFileChooser(&plan, path("Plan.beb")).isEmpty());
        QCOMPARE(filters, QStringList{"Beeinflussungsdatei (*.beb)"});
        QCOMPARE(suffix, QStringLiteral("beb"));
    }

    void overlapChoiceStacksOneFullWidthButtonPerCandidate() {
        struct Case {
            std::int32_t candidates;
            int buttons;
            // Zero leaves the height unchecked.
            int height;
        };
        // At most nine buttons are shown: twelve candidates still give nine, with a tip in the
        // message.
        for (const Case& c : {Case{2, 2, 0}, Case{5, 5, 208}, Case{9, 9, 300}, Case{12, 9, 320}}) {
            PlanHitState st;
            st.MFAnzahl = c.candidates;
            // The list stops at ten entries while MFAnzahl keeps the full number, so for twelve
            // the dialog gets a count larger than its list.
            for (int i = 0; i < std::min(c.candidates, 10); ++i)
                st.MF.push_back({TEArt::HlSignal, "SI" + std::to_string(i + 1),
                                 std::to_string(i + 1) + " Lichtsignal Asig-" + std::to_string(i + 1), 0, 22});
            TOverlapDialog dlg(MehrfachauswahlDialog(st));
            dlg.show();
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Mehrfachauswahl"));
            QCOMPARE(dlg.width(), 400);
            if (c.height > 0) QCOMPARE(dlg.height(), c.height);
            QCOMPARE(int(dlg.Buttons().size()), c.buttons);
            const QWidget* message = dlg.findChild<QLabel*>(QStringLiteral("Message"));
            for (int i = 0; i < c.buttons; ++i) {
                const QPushButton* b = dlg.Buttons()[std::size_t(i)];
                // The whole designation is readable, one button under the other.
                QCOMPARE(b->text(), QString::fromStdString(st.MF[std::size_t(i)].Bez));
                QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) < b->width() - 8);
                QCOMPARE(b->height(), TOverlapDialog::kButtonHeight);
                QVERIFY(b->width() >= 380);
                // Buttons follow one another every 22 pixels without a gap: the third stands 44
                // below the first.
                QCOMPARE(b->y(), dlg.Buttons()[0]->y() + 22 * i);
                QVERIFY(b->y() >= message->geometry().bottom());
                QVERIFY(b->geometry().bottom() < dlg.height());
            }
            // With BEB_SHOTS set to a folder the dialog is also saved there as a picture to look
            // at; the checks do not depend on it.
            if (qEnvironmentVariableIsSet("BEB_SHOTS"))
                dlg.grab().save(qEnvironmentVariable("BEB_SHOTS") + QStringLiteral("/overlap%1.png").arg(c.candidates));
            if (c.candidates >= 10)
                QVERIFY(qobject_cast<const QLabel*>(message)->text().contains("Tip: erreichbare Objekte wegschieben"));
            // Each button answers its own modal result; closing answers Cancel.
            const int last = c.buttons - 1;
            // The click is queued first, since ask() blocks until the dialog has an answer.
            QTimer::singleShot(0, dlg.Buttons()[std::size_t(last)], &QPushButton::click);
            // Candidates are numbered from 1, so the button at index 8 answers 9.
            QCOMPARE(KandidatAusModalResult(dlg.ask()), last + 1);
            QTimer::singleShot(0, &dlg, &QDialog::reject);
            QCOMPARE(dlg.ask(), mrCancel);
        }
    }

    // Names longer than a button lose their middle, never what tells the
    // candidates apart: a difference at the end, or in the middle, shows.
    void longNamesKeepWhatTellsThemApart() {
        // Long enough that no button can show it whole, and the same in all names of a case, so
        // only the short parts around it differ.
        const std::string ort = "ABS Leipzig–Dresden, 2. Baustufe Riesa–Großenhain Süd-Ost";
        struct Case {
            const char* what;
            std::vector<std::string> names;
            std::vector<QString> shows; // a part each button must show
        };
        const Case cases[] = {
            {"at the end", {ort + " Nr 0", ort + " Nr 1", ort + " Nr 2"}, {"Nr 0", "Nr 1", "Nr 2"}},
            {"in the middle",
             {"Signal km 12,345 " + ort, "Signal km 12,678 " + ort, "Signal km 13,000 " + ort},
             {"12,345", "12,678", "13,000"}},
            {"deep in the middle",
             {ort + " km 12,345 " + ort, ort + " km 12,678 " + ort},
             {"12,345", "12,678"}},
        };
        for (const Case& c : cases) {
            PlanHitState st;
            st.MFAnzahl = std::int32_t(c.names.size());
            for (std::size_t i = 0; i < c.names.size(); ++i)
                st.MF.push_back({TEArt::HlSignal, "SI" + std::to_string(i + 1), c.names[i], 0, 22});
            TOverlapDialog dlg(MehrfachauswahlDialog(st));
            dlg.show();
            // Collects the captions as shown. Its size equals the number of names only if no two
            // captions are alike.
            QSet<QString> seen;
            for (std::size_t i = 0; i < c.names.size(); ++i) {
                const QPushButton* b = dlg.Buttons()[i];
                // Within the room the style draws a caption in.
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= beb::gui::captionRoom(b), c.what);
                QVERIFY2(b->text().contains(c.shows[i]), qPrintable(QString::fromUtf8(c.what) + ": " + b->text()));
                // The full name stays available as the tool tip when the caption is shortened.
                QCOMPARE(b->toolTip(), QString::fromStdString(c.names[i]));
                seen.insert(b->text());
            }
            QCOMPARE(seen.size(), qsizetype(c.names.size()));
            if (qEnvironmentVariableIsSet("BEB_SHOTS"))
                dlg.grab().save(qEnvironmentVariable("BEB_SHOTS") + QStringLiteral("/overlap_%1.png").arg(c.what));
        }
    }

    // The focused button is chosen, not the first one: with the focus on the second, Return, Enter
    // and Space all answer 2.
    void returnChoosesTheFocusedCandidate() {
        PlanHitState st;
        st.MFAnzahl = 3;
        for (int i = 0; i < 3; ++i)
            st.MF.push_back({TEArt::HlSignal, "SI" + std::to_string(i + 1), "Asig-" + std::to_string(i + 1), 0, 22});
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            TOverlapDialog dlg(MehrfachauswahlDialog(st));
            // Runs once ask() has started its event loop, when the dialog is open and can take
            // focus and keys.
            QTimer::singleShot(0, &dlg, [&dlg, key] {
                QPushButton* second = dlg.Buttons()[1];
                second->setFocus();
                QTest::keyClick(second, key);
            });
            QCOMPARE(KandidatAusModalResult(dlg.ask()), 2);
        }
    }

    // The keys choose as the mouse does, Esc chooses nothing, and an answer
    // is never that of an earlier question.
    void overlapChoiceByKeyAndEsc() {
        PlanHitState st;
        st.MFAnzahl = 3;
        for (int i = 0; i < 3; ++i)
            st.MF.push_back({TEArt::HlSignal, "SI" + std::to_string(i + 1), "Asig-" + std::to_string(i + 1), 0, 22});
        struct Case {
            const char* what;
            std::function<void(TOverlapDialog&)> act;
            int kandidat; // 0: none
        };
        const Case cases[] = {
            {"mouse on the third", [](TOverlapDialog& d) { QTest::mouseClick(d.Buttons()[2], Qt::LeftButton); }, 3},
            {"Return at once", [](TOverlapDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, 1},
            {"Tab, Return",
             [](TOverlapDialog& d) {
                 // The focus starts on the first button and Tab moves it to the second. The focus
                 // widget is fetched again for Return, so the key goes to the new one.
                 QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
                 QTest::keyClick(d.focusWidget(), Qt::Key_Return);
             },
             2},
            {"Esc", [](TOverlapDialog& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }, 0},
            {"close box", [](TOverlapDialog& d) { d.close(); }, 0},
        };
        // One dialog serves all the cases, which is what lets an old answer show up in a later
        // question.
        TOverlapDialog dlg(MehrfachauswahlDialog(st));
        for (const Case& k : cases) {
            // Each question after one that chose the second candidate.
            QTimer::singleShot(0, dlg.Buttons()[1], &QPushButton::click);
            // Leaves 2 as the latest answer. If Esc or the close box did not reset it, the next
            // question would return 2 in place of 0.
            QCOMPARE(KandidatAusModalResult(dlg.ask()), 2);
            bool closed = false;
            QTimer::singleShot(0, &dlg, [&] {
                dlg.activateWindow();
                k.act(dlg);
                // The action works at once, so a dialog still visible here did not react to it.
                closed = !dlg.isVisible();
                // Ends the question anyway, so that ask() returns and the test fails with the name
                // of the case rather than hanging.
                if (!closed) dlg.reject();
            });
            // A cancelled dialog gives candidate 0, which no button answers.
            QCOMPARE(KandidatAusModalResult(dlg.ask()), k.kandidat);
            QVERIFY2(closed, k.what);
        }
    }
};

QTEST_MAIN(PlanWindowTest)
#include "planwin_window_test.moc"
