/*
 * Drives the main window, its help, the about box, the splash and the dialog registry as a user or
 * the start-up would, and compares captions, messages and window states. A host object decides
 * which folders and files the program sees, and a message recorder takes the place of message
 * boxes, so both are made before the window that refers to them. File choosing and the network
 * probe are replaced through hooks, which keeps the tests free of blocking dialogs and of the
 * machine's connection. Where help is concerned, the user folder matters too: it decides whether a
 * missing help file has already been told.
 */
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "gui/app/aboutbox.h"
#include "gui/app/appdialogs.h"
#include "gui/app/helpwindow.h"
#include "gui/app/hints.h"
#include "gui/app/mainwindow.h"
#include "gui/app/plansubwindow.h"
#include "gui/services/qthost.h"
#include "gui/app/splash.h"
#include "recording_messages.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <set>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::RecordingMessages;

// Answers from memory: a file exists if its path is in the set, and the program folder is a fixed
// path, so expected messages can be written out. Tests that need a real folder derive from it and
// override programDir().
class FakeHost : public DefaultHost, public UserFolder {
public:
    std::set<std::string> files;
    // Tests that check the missing-help message put a fresh temporary folder here before making
    // the window, because being told once goes with this folder.
    std::string user = ".";
    bool fileExists(const std::string& p) const override { return files.count(p) > 0; }
    std::string programDir() const override { return "/opt/kelvor"; }
    std::string userDir() const override { return user; }
};

using Items = QList<QPair<QString, QString>>;

// Gives the items in menu order without separators; an item without a shortcut has an empty second
// string. Comparing the lists therefore checks order, caption and shortcut at once.
Items itemsOf(const QMenu* m) {
    Items out;
    for (const QAction* a : m->actions())
        if (!a->isSeparator()) out.append({a->text(), a->shortcut().toString()});
    return out;
}

QStringList barTitles(QMainWindow& w) {
    QStringList t;
    for (const QAction* a : w.menuBar()->actions()) t << a->text();
    return t;
}

// A plan window that refuses to close, as one with unsaved changes whose user cancels.
class RefusingPlanWindow : public PlanSubWindowBase {
public:
    using PlanSubWindowBase::PlanSubWindowBase;
    std::vector<MenuGroup> menus() const override { return {}; }
    void NeuesModell() override {}
    void LoadFromFile(const QString&) override {}
    bool CloseQuery() override { return false; }

protected:
    // A direct close() is refused too, so a test can get rid of this window only by deleting it.
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

} // namespace

class AppMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void menusCarryTheirCaptionsAndShortcuts() {
        FakeHost host;
        RecordingMessages msgs;
        THauptForm w(host, msgs);
        QCOMPARE(w.windowTitle(), QStringLiteral("Kelvor"));
        QCOMPARE(barTitles(w), (QStringList{"&Datei", "&Fenster", "Info"}));
        QCOMPARE(itemsOf(w.DateiMenu()), (Items{{"&Neu", ""}, {"Öffnen", "F2"}, {"&Beenden", ""}}));
        QCOMPARE(itemsOf(w.FensterMenu()),
                 (Items{{"Nebeneinander", ""}, {"Untereinander", ""}, {"Kaskade", ""}, {"Symbole", ""}}));
        QCOMPARE(itemsOf(w.InfoMenu()),
                 (Items{{"HilfeIndex", "F1"}, {"Info über Kelvor.exe", ""}, {"Kappa aus Liste wählen", ""}}));
        QCOMPARE(w.mdiArea()->background().color(), QColor(192, 220, 192));
    }

    void missingHelpFileIsToldOncePerUserAndOnF1() {
        // The text is the message, a carriage return and the program folder with the file name.
        // The host's empty set of files makes that path count as missing.
        const std::vector<std::string> told{"Hilfe-Datei nicht gefunden\r/opt/kelvor/Kelvor.txt"};
        QTemporaryDir user;
        FakeHost host;
        // The window checks for the help file in its constructor, so the folder has to be set by
        // now.
        host.user = user.path().toStdString();
        RecordingMessages msgs;
        { THauptForm w(host, msgs); }
        QCOMPARE(msgs.texts, told);
        msgs.clear();
        {
            // The next start goes on without a word; asking for help still tells.
            THauptForm w(host, msgs);
            QVERIFY(msgs.texts.empty());
            w.show();
            // F1 is a menu shortcut, and Qt matches those only in the active window; being exposed
            // would not be enough.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(&w, Qt::Key_F1);
            QCOMPARE(msgs.texts, told);
        }
        host.files.insert("/opt/kelvor/Kelvor.txt");
        msgs.clear();
        // In the old user folder the message has been told already, so silence there would prove
        // nothing. With a new folder it can only come from the file now being found.
        QTemporaryDir other;
        host.user = other.path().toStdString();
        { THauptForm w(host, msgs); }
        QVERIFY(msgs.texts.empty());
    }

    // The help shipped beside the program: the start says nothing of it, and
    // the help index (menu and F1) shows every topic with its text in a
    // window of its own beside the plans. A folder without it: the start
    // names the path, and F1 opens nothing.
    void helpIndexShowsTheShippedHelp() {
        // Both answers come from the real disk here, since the help text is read and not merely
        // looked for.
        struct ProgHost : FakeHost {
            std::string dir;
            std::string programDir() const override { return dir; }
            bool fileExists(const std::string& p) const override { return QFileInfo(QString::fromStdString(p)).isFile(); }
        } host;
        host.dir = BEB_PROGRAMM_ORDNER;
        QTemporaryDir user;
        host.user = user.path().toStdString();
        RecordingMessages msgs;
        {
            THauptForm w(host, msgs);
            QVERIFY(msgs.texts.empty());
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            // The help window is made on the first request, not at start-up.
            QCOMPARE(w.helpWindow(), nullptr);
            QTest::keyClick(&w, Qt::Key_F1);
            QVERIFY(msgs.texts.empty());
            THilfeFenster* h = w.helpWindow();
            QVERIFY(h && h->isVisible());
            QCOMPARE(h->windowTitle(), QStringLiteral("Hilfe"));
            QVERIFY(!h->isModal());
            QFile shipped(QStringLiteral(BEB_PROGRAMM_ORDNER "/Kelvor.txt"));
            QVERIFY(shipped.open(QIODevice::ReadOnly));
            // Every topic is listed under its title, none as a bare number.
            const QString shown = h->Text()->toPlainText();
            int topics = 0;
            while (!shipped.atEnd()) {
                const QString line = QString::fromUtf8(shipped.readLine()).trimmed();
                if (!line.startsWith(QStringLiteral(".topic "))) continue;
                ++topics;
                // Takes everything from the third word on: ".topic 12 Neuer Plan" gives "Neuer
                // Plan", while ".topic 12" gives an empty title and fails the next check. The line
                // break appended there makes sure that the title ends its line in the window.
                const QString title = line.section(QLatin1Char(' '), 2);
                QVERIFY2(!title.isEmpty() && shown.contains(title + QLatin1Char('\n')), qPrintable(line));
            }
            // Without a count, a file in which no topic line is recognised would pass the loop
            // unchecked.
            QVERIFY(topics > 10);
            QVERIFY(!shown.contains(QStringLiteral("Thema ")));
            QVERIFY(shown.contains(QStringLiteral("Bezeichnung des neuen Elements\nDer Name erscheint")));
            // Searching moves to the text's place; the menu item opens the same window.
            h->Suche()->setFocus();
            // No Enter is sent: the match is already selected once the last letter is typed.
            QTest::keyClicks(h->Suche(), QStringLiteral("Stellwerk"));
            QCOMPARE(h->Text()->textCursor().selectedText(), QStringLiteral("Stellwerk"));
            h->hide();
            // The first item of the Info menu is the help index. Getting the same pointer back
            // shows that the hidden window is reused and not made again.
            w.InfoMenu()->actions().front()->trigger();
            QCOMPARE(w.helpWindow(), h);
            QVERIFY(h->isVisible());
        }
        QTemporaryDir leer;
        host.dir = leer.path().toStdString();
        QTemporaryDir other;
        // A new user folder again, else the start would keep silent about the missing file.
        host.user = other.path().toStdString();
        THauptForm w(host, msgs);
        const std::vector<std::string> told{"Hilfe-Datei nicht gefunden\r" + host.dir + "/Kelvor.txt"};
        QCOMPARE(msgs.texts, told);
        msgs.clear();
        // Called directly, as this window is never shown and could not receive F1. The message
        // comes a second time although the start has just told it: an explicit request is always
        // answered.
        w.HilfeIndex();
        QCOMPARE(msgs.texts, told);
        QCOMPARE(w.helpWindow(), nullptr);
    }

    // F1 in a dialog helps with the focused control: its help context's
    // text popup where the help has one, else it says which topic has none.
    void f1InADialogHelpsWithTheFocusedControl() {
        QTemporaryDir prog;
        struct ProgHost : FakeHost {
            std::string dir;
            std::string programDir() const override { return dir; }
        } host;
        host.dir = prog.path().toStdString();
        QTemporaryDir user;
        host.user = user.path().toStdString();
        RecordingMessages msgs;
        THauptForm w(host, msgs);
        w.show();
        // Drops what the start said about the missing help file, so that only answers to F1 are
        // left to compare.
        msgs.clear();
        QDialog d(&w);
        auto* gruppe = new QWidget(&d);
        // The group carries the context and its edit field has none, so F1 in the field has to
        // look upwards through the parents.
        gruppe->setProperty("helpContext", 190);
        auto* feld = new QLineEdit(gruppe);
        auto* ok = new QPushButton(QStringLiteral("alles klar"), &d);
        // There is no layout; the button is moved down so that it does not lie on the group at the
        // origin.
        ok->move(0, 40);
        ok->setProperty("helpContext", 141);
        d.show();
        // setFocus() gives real keyboard focus only within the active window.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_F1);
        QCOMPARE(msgs.texts, std::vector<std::string>{"Keine Hilfe zum Thema 141 gefunden\r" + host.dir + "/Kelvor.txt"});

        // The file appears after a request has already failed, so the help must look again at each
        // F1 and not remember the failure. The host's set of files stays empty: the text comes
        // from the disk.
        QFile popups(prog.filePath(QStringLiteral("Kelvor.txt")));
        QVERIFY(popups.open(QIODevice::WriteOnly));
        // \xDF is ß as a single Latin-1 byte and not valid UTF-8 at this place, so the popup text
        // below also shows that the help reads such files properly. The escape ends before the t,
        // which is no hex digit.
        popups.write(".topic 141\r\nSchlie\xDFt den Dialog.\r\n.topic 190\r\nDie Vorschau des Plans.\r\n");
        popups.close();
        msgs.clear();
        QTest::keyClick(ok, Qt::Key_F1);
        QVERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("Schließt den Dialog.")));
        QVERIFY(QToolTip::text().contains(QStringLiteral("#ff0000")));
        // A control without a context of its own takes its group's.
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_F1);
        QVERIFY(QToolTip::text().contains(QStringLiteral("Die Vorschau des Plans.")));
        QVERIFY(msgs.texts.empty());
        // The tooltip belongs to the whole application and would otherwise stay up for later
        // tests.
        QToolTip::hideText();
    }

    // The first start opens the open dialog in the sample plans beside the
    // program and says so, with what Esc does.
    void startOpensInTheSamplePlans() {
        QTemporaryDir prog;
        QVERIFY(QDir(prog.path()).mkdir(QStringLiteral("Beispiele")));
        struct ProgHost : FakeHost {
            std::string dir;
            std::string programDir() const override { return dir; }
        } host;
        host.dir = prog.path().toStdString();
        RecordingMessages msgs;
        THauptForm w(host, msgs);
        QString dir;
        // Replaces the file dialog: it notes the folder it is asked to start in and returns an
        // empty path, as Esc does.
        w.openFileChooser = [&](QWidget*, const QString& d) {
            dir = d;
            return QString();
        };
        w.Abf();
        QCOMPARE(dir, prog.filePath(QStringLiteral("Beispiele")));
        // Read after the chooser has returned, so the hint must still stand once the choice is
        // cancelled.
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("Einen Plan öffnen, oder mit Esc einen neuen Plan beginnen. Beispielpläne liegen in ") +
                     prog.filePath(QStringLiteral("Beispiele")) + QStringLiteral("."));
        QCOMPARE(w.mdiArea()->subWindowList().size(), 1); // Esc: a new plan
    }

    void newAndOpenMakePlanWindows() {
        FakeHost host;
        RecordingMessages msgs;
        THauptForm w(host, msgs);
        QStringList dirs;
        QString answer;
        // The answer is captured by reference: it is empty for the first question, which counts as
        // cancelling, and names the saved plan for the second.
        w.openFileChooser = [&](QWidget*, const QString& dir) {
            dirs << dir;
            return answer;
        };
        w.MDINewClick();
        w.Abf(); // cancelled: a new plan as well
        QTemporaryDir tmp;
        answer = tmp.filePath(QStringLiteral("Nord.beb"));
        {
            // Opening needs a real plan file, so one is saved first; the block ends this document
            // before the window loads the file.
            PlanDocument plan(host);
            plan.NeuesModell();
            std::string error;
            QVERIFY(DateiAbSpeichern(plan, answer.toStdString(), error));
        }
        w.MDIOpenClick();
        // Not the program's folder: the user's documents, or the home folder.
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The documents folder may be named by the system without existing, hence the fall back to
        // the home folder.
        const QString start = QDir(docs).exists() ? docs : QDir::homePath();
        // Two questions for three windows: MDINewClick() asks for no file, Abf() and
        // MDIOpenClick() ask once each.
        QCOMPARE(dirs, (QStringList{start, start}));
        QVERIFY(w.statusBar()->currentMessage().contains(QStringLiteral("mit Esc einen neuen Plan")));
        QStringList captions;
        // Creation order keeps the captions independent of which window was activated last.
        for (QMdiSubWindow* s : w.mdiArea()->subWindowList(QMdiArea::CreationOrder)) captions << s->windowTitle();
        QCOMPARE(captions, (QStringList{"neue Datei", "neue Datei", answer + " Status:20"}));

        // NewWindow() alone gives a window without a model, which keeps its waiting caption until
        // a plan is made or loaded.
        PlanSubWindowBase* waiting = w.NewWindow();
        QVERIFY(waiting->windowTitle().startsWith("Warte, bis diese Zeile verschwindet"));
    }

    void activePlanWindowsMenuReplacesDatei() {
        FakeHost host;
        RecordingMessages msgs;
        THauptForm w(host, msgs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        PlanSubWindowBase* plan = w.NewWindow();
        w.mdiArea()->setActiveSubWindow(plan);
        QCOMPARE(barTitles(w), (QStringList{"&Datei", "Bearbeitung", "Einrichten", "&Fenster", "Info"}));
        // The plan's first menu has the same caption as the main window's, so the titles above
        // cannot tell them apart; only the menu pointers can.
        const QMenu* shown = w.menuBar()->actions().front()->menu();
        QVERIFY(shown != w.DateiMenu());
        QCOMPARE(shown, plan->menus().front().menu);
        // F2 belongs to the merged menu alone: one new window, no ambiguity.
        w.openFileChooser = [](QWidget*, const QString&) { return QString(); };
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        // The empty path from the chooser leads to a new plan window, so the first one and this
        // one make 2. A shortcut found in two menus would be ambiguous to Qt and trigger neither,
        // leaving 1.
        QCOMPARE(w.mdiArea()->subWindowList().size(), 2);
        for (QMdiSubWindow* s : w.mdiArea()->subWindowList())
            if (s != plan) s->close();
        w.mdiArea()->setActiveSubWindow(plan);
        plan->close();
        // The menu bar may change back only while events are processed, so the check is repeated
        // until it holds or times out.
        QTRY_COMPARE(w.menuBar()->actions().front()->menu(), w.DateiMenu());
    }

    void tilingSharesTheArea() {
        FakeHost host;
        RecordingMessages msgs;
        THauptForm w(host, msgs);
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        PlanSubWindowBase* a = w.NewWindow();
        PlanSubWindowBase* b = w.NewWindow();
        // Taken after the window is exposed, when the layout has settled; the tiles are measured
        // against this size.
        const QSize area = w.mdiArea()->viewport()->size();
        w.TileSideBySide();
        QCOMPARE(a->geometry(), QRect(0, 0, area.width() / 2, area.height()));
        // The halves are whole numbers and the last window takes the remainder. For a width of
        // 1001 the first covers 0 to 499 and the second 500 to 1000; QRect's right edge is left +
        // width - 1, so no gap or overlap remains.
        QCOMPARE(b->geometry().left(), area.width() / 2);
        QCOMPARE(b->geometry().right(), area.width() - 1);
        w.TileOneAboveOther();
        QCOMPARE(a->geometry(), QRect(0, 0, area.width(), area.height() / 2));
        QCOMPARE(b->geometry().bottom(), area.height() - 1);
        w.Cascade();
        // Only an offset between the corners is asked for, not how large it is.
        QVERIFY(b->geometry().topLeft() != a->geometry().topLeft());
    }

    void closingAsksEveryPlanWindow() {
        FakeHost host;
        RecordingMessages msgs;
        THauptForm w(host, msgs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.NewWindow();
        // Added after a window that is willing to close, so that closing them one by one would
        // already have lost the first when this one refuses.
        auto* refusing = new RefusingPlanWindow(&w);
        w.mdiArea()->addSubWindow(refusing);
        refusing->show();
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        // Both still being there shows that every window is asked before the first is closed.
        QCOMPARE(w.mdiArea()->subWindowList().size(), 2); // a refusal closes none
        // It ignores close events, so deletion is the only way to clear the path for the second
        // close().
        delete refusing;
        QVERIFY(w.close());
    }

    void hintsGoToTheStatusBar() {
        FakeHost host;
        RecordingMessages msgs;
        THauptForm w(host, msgs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* plan = w.NewWindow();
        auto* button = new QPushButton(plan->widget());
        setHint(button, QStringLiteral("  Plan speichern"));
        // The events are sent by hand, so the result does not depend on where the real mouse
        // pointer rests.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("  Plan speichern"));
        QCoreApplication::sendEvent(plan->widget(), &enter); // no hint of its own: the main window's
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Hauptfenster"));
        // A hint that changes under a resting mouse follows at once (the
        // drawing area's candidates at every move); one elsewhere does not.
        QCoreApplication::sendEvent(button, &enter);
        // The button was entered again just before, which makes it the control whose hint is
        // followed.
        setHint(button, QStringLiteral(" ein Objekt (Lichtsignal A)"));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral(" ein Objekt (Lichtsignal A)"));
        auto* other = new QPushButton(plan->widget());
        // This button never received an enter event, so its hint must not replace the one shown.
        setHint(other, QStringLiteral("anderswo"));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral(" ein Objekt (Lichtsignal A)"));
        QEvent leave(QEvent::Leave);
        // After leaving, the button is no longer followed: its next hint stays out of the status
        // bar, which shows the main window's again.
        QCoreApplication::sendEvent(button, &leave);
        setHint(button, QStringLiteral(" zwei Objekte"));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Hauptfenster"));
    }

    void aboutBoxTexts() {
        TAboutBox box;
        bool online = false;
        // Takes the place of the network query. It captures the flag by reference, so changing the
        // flag changes the next answer without setting the hook again.
        box.onlineProbe = [&] { return online; };
        box.FormUpdate();
        QCOMPARE(box.windowTitle(), QStringLiteral("Info"));
        QCOMPARE(box.size(), QSize(434, 257));
        QCOMPARE(box.OnlineLabel()->text(), QStringLiteral("Internetstatus: kein Netz"));
        QCOMPARE(box.VersionLabel()->text(), QStringLiteral("Version: 0.90b"));
        // The whole path is the tip; the label shows what fits, the program's
        // name always (a deep folder gives way in the middle).
        const QString pfad = "Programmpfad: " + QCoreApplication::applicationFilePath();
        QCOMPARE(box.LabelPfad()->toolTip(), pfad);
        // Measured with the label's own font, as the shortened text has to fit the width really
        // available.
        QVERIFY(QFontMetrics(box.LabelPfad()->font()).horizontalAdvance(box.LabelPfad()->text()) <=
                box.LabelPfad()->width());
        // QFileInfo takes what follows the last slash, so the caption in front does no harm:
        // "Programmpfad: /a/b/kelvor" gives "kelvor".
        QVERIFY(box.LabelPfad()->text().endsWith(QFileInfo(pfad).fileName()));
        QVERIFY(box.LabelPfad()->text().startsWith(QStringLiteral("Programmpfad: ")));
        QCOMPARE(box.Buttonok()->text(), QStringLiteral("alles klar"));
        QCOMPARE(helpContextOf(box.Buttonok()), 141);
        online = true;
        QEvent activate(QEvent::WindowActivate); // every activation asks again
        QCoreApplication::sendEvent(&box, &activate);
        QCOMPARE(box.OnlineLabel()->text(), QStringLiteral("Internetstatus: am Netz"));
        // exec() blocks, so the click is queued first and runs inside the dialog's loop.
        QTimer::singleShot(0, box.Buttonok(), &QPushButton::click);
        QCOMPARE(box.exec(), int(QDialog::Accepted));
    }

    void splashClosesItselfByItsTimer() {
        TStartbildForm splash;
        QCOMPARE(splash.TimerStart()->interval(), 2000);
        QVERIFY(splash.TimerStart()->isSingleShot());
        QCOMPARE(splash.VersionLabel()->text(), QStringLiteral("Version 0.90b"));
        QCOMPARE(splash.size(), QSize(412, 189));
        splash.show();
        // Showing the splash starts the timer; a splash never shown would not count down.
        QVERIFY(splash.TimerStart()->isActive());
        // Calls the timeout's handler directly, which spares the test the two seconds.
        splash.TimerStartTimer();
        QVERIFY(!splash.isVisible());
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }

    void registryCreatesOnceInTheOrderAdded() {
        DialogRegistry reg;
        QStringList made;
        // Each factory notes its name when it runs, not when it is added, so the list records what
        // was really created and in which order.
        auto factory = [&](const char* name) {
            return [&made, name](QWidget*) {
                made << name;
                return new QWidget;
            };
        };
        reg.add({"TPlanbez", factory("TPlanbez")});
        reg.add({"TAboutBox", factory("TAboutBox")});
        // A name taken already and an empty one are refused by an exception. Their factories note
        // "x", which must not turn up in the list below.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, reg.add({"TAboutBox", factory("x")}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, reg.add({"", factory("x")}));
        reg.createAll(nullptr);
        // The second call finds both widgets made and must not run a factory again.
        reg.createAll(nullptr);
        QCOMPARE(made, (QStringList{"TPlanbez", "TAboutBox"}));
        // The factory returns an unnamed widget, so the object name comes from the registry.
        QCOMPARE(reg.find("TAboutBox")->objectName(), QStringLiteral("TAboutBox"));
        QVERIFY(reg.find("TFormel") == nullptr);
        // createAll() was given no parent, so no one else deletes these widgets.
        for (const char* n : {"TPlanbez", "TAboutBox"}) delete reg.find(n);
    }

    // Start-up makes the application's dialogs from its one table, once
    // each, in the start-up order, each of its own class.
    void applicationDialogsInTheStartUpOrder() {
        DialogRegistry app;
        registerApplicationDialogs(app);
        QWidget owner;
        app.createAll(&owner);
        // Written out here and not read from the table, so that moving, adding or dropping an
        // entry there fails until this list is changed as well.
        const QStringList order = {
            "TDruckerDialog", "TDeckBlatt", "TKappaDialog",      "TrfKabelDialog", "TMatteDialog", "TAboutBox",
            "TNeuObjektAuswahl", "TOption", "TStreckenElemEdit", "TQuellEdit",     "TStempdialog", "TMfach",
            "TFormel",        "TPlanbez",   "TTVElemEdit",       "TGleisElemEdit", "TSignalElemEdit"};
        QStringList made;
        // Collects the classes actually built. If two names made the same class, the 17 names
        // would give only 16 classes and the size check below would fail.
        QSet<QString> classes;
        for (const std::string& name : app.createdOrder()) {
            made << QString::fromStdString(name);
            classes << QString::fromLatin1(app.find(name)->metaObject()->className());
        }
        QCOMPARE(made, order);
        // Guards the other direction: the table holds no entry that was not created.
        QCOMPARE(std::size_t(made.size()), ApplicationDialogs().size());
        QCOMPARE(classes.size(), order.size());
        QVERIFY(app.get<TAboutBox>() != nullptr);
    }
};

QTEST_MAIN(AppMainWindowTest)
#include "app_mainwindow_test.moc"
