// The plan window reaches the real element dialogs through the registry.
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "gui/app/appdialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/line/line_editor_dialog.h"
#include "gui/app/bebplanform.h"
#include "gui/plan/chooser_dialog.h"
#include "gui/plan/multiselect_dialog.h"
#include "gui/sheet/project_editor_dialog.h"
#include "gui/signal/signal_editor_dialog.h"
#include "gui/stamp/stamp_editor_dialog.h"
#include "gui/track/track_editor_dialog.h"
#include "gui/tv/tv_editor_dialog.h"
#include "recording_messages.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::RecordingMessages;

// Closes the dialog that is open when the event loop next runs.
void closeModalSoon(QString* seen) {
    // The edit call that follows blocks in the dialog's own event loop, so the closing is
    // scheduled beforehand and runs inside that loop 200 ms later. With no modal widget open by
    // then nothing happens and seen keeps its former value. The string behind seen has to outlive
    // the timer.
    QTimer::singleShot(200, [seen] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            *seen = w->metaObject()->className();
            // Accepted ends the dialog's loop and lets the waiting edit call return. The class
            // name is read first, while the dialog is certain to exist.
            if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Accepted);
        }
    });
}

} // namespace

// The class is declared in a .cpp file, so the moc output has to be included at the end of it.
class DialogWiringTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    // QtTest runs all slots on one object, so the messages of the first slot are still in here
    // when the second one looks through them.
    RecordingMessages msgs;

private slots:
    // Every dialog the plan window asks the registry for is there, of the
    // kind the window takes it as, and every element kind opens its dialog.
    void everyDialogOfThePlanWindowIsRegistered() {
        THauptForm main(host, msgs);
        registerApplicationDialogs(main.dialogs());
        // createAll() makes the widgets from the entries added before it; the lookups below need
        // both steps done.
        main.dialogs().createAll(&main);
        const DialogRegistry& r = main.dialogs();
        QVERIFY(r.get<TNeuObjektAuswahl>());
        QVERIFY(r.get<TMfach>());
        QVERIFY(r.get<TGleisElemEdit>());
        QVERIFY(r.get<TSignalElemEdit>());
        QVERIFY(r.get<TStreckenElemEdit>());
        QVERIFY(r.get<TTVElemEdit>());
        QVERIFY(r.get<TStempdialog>());
        QVERIFY(r.get<TPlanbez>());
        // Each element kind opens its own dialog.
        QVERIFY(r.opener<ElementOpener<TGleis>>().first == r.get<TGleisElemEdit>());
        // The pointers are compared, so an opener that led to a second dialog of the same class
        // would fail.
        QVERIFY(r.opener<ElementOpener<TSignal>>().first == r.get<TSignalElemEdit>());
        QVERIFY(r.opener<ElementOpener<TStrecke>>().first == r.get<TStreckenElemEdit>());
        QVERIFY(r.opener<TVOpener>().first == r.get<TTVElemEdit>());
        QVERIFY(r.opener<ElementOpener<TStempel>>().first == r.get<TStempdialog>());
        QVERIFY(r.opener<SchriftfeldOpener>().first == r.get<TPlanbez>());
    }

    void elementDialogsOpenFromThePlanWindow() {
        THauptForm main(host, msgs);
        registerApplicationDialogs(main.dialogs());
        main.dialogs().createAll(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* plan = qobject_cast<TBebPlanForm*>(main.NewWindow());
        QVERIFY(plan);
        // The edits below dereference the chain heads of the document, so the new model has to be
        // in place before them.
        plan->NeuesModell();
        PlanDocument& doc = plan->document();
        DialogRequest r;
        r.x = 100;
        r.y = 100;

        QString seen;
        // The timer fires once, so it is armed anew before each edit call.
        closeModalSoon(&seen);
        QVERIFY(plan->editSignal(*doc.Signalkette, doc, r));
        QCOMPARE(seen, QStringLiteral("beb::gui::TSignalElemEdit"));

        closeModalSoon(&seen);
        QVERIFY(plan->editStrecke(*doc.StreckeKette, doc, r));
        QCOMPARE(seen, QStringLiteral("beb::gui::TStreckenElemEdit"));

        closeModalSoon(&seen);
        QVERIFY(plan->editTV(*doc.TVKette, doc, r, {}));
        QCOMPARE(seen, QStringLiteral("beb::gui::TTVElemEdit"));

        std::int32_t x = 10, y = 10;
        closeModalSoon(&seen);
        QVERIFY(plan->editSchriftfeld(doc, x, y));
        QCOMPARE(seen, QStringLiteral("beb::gui::TPlanbez"));
        // Only this wording fails the test; other recorded messages are let through.
        for (const auto& t : msgs.texts) QVERIFY2(t.find("nicht verfügbar") == std::string::npos, t.c_str());
        // Teardown of main then meets a plan without unsaved changes.
        plan->document().Changed = false;
    }
};

QTEST_MAIN(DialogWiringTest)
#include "app_dialogs_wiring_test.moc"
