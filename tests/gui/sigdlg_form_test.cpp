/*
 * Works the signal editor dialog through its own widgets on the signals of a newly made model. An
 * editing test builds a fixed host, a document and a dialog, then gives EditWith a lambda that
 * runs while the dialog is open: inside it the widgets and the plan's signal are compared, after
 * it what closing left in the signal. The plan is meant to keep its values while the user types
 * and to take them on OK, so many checks come in pairs, one before and one after closing. Pictures
 * are saved only where BEB_SCREENSHOT_DIR is set.
 */
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "gui/app/appdialogs.h"
#include "gui/signal/signal_editor_dialog.h"
#include "gui/controls/field_binding.h"
#include "gui/controls/numedit.h"
#include "form_kinds.h"
#include "plan_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QMessageBox>
#include <QtTest>

#include <functional>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::FixedHost;

// Opens the dialog on a signal of the plan and lets `act` work while it is shown.
void EditWith(TSignalElemEdit& d, TSignal* s, PlanDocument& doc, std::function<void()> act) {
    // Queued before Edit because Edit does not return until the dialog is closed; the zero timer
    // fires once the dialog's own event loop runs.
    QTimer::singleShot(0, &d, [&d, act] {
        act();
        // The action may have closed the dialog itself, by the delete button or Escape; a click on
        // OK would then be one too many. A failed QCOMPARE in the action leaves only the action,
        // so OK still ends the dialog and the test does not hang.
        if (d.isVisible()) d.OKButton()->click();
    });
    d.Edit(s, doc, {70, 65});
}

// Null when the control is not a W, so W must be the widget's class or a base of it.
template <class W> W* Ctl(TSignalElemEdit& d, SigCtl c) { return qobject_cast<W*>(d.Control(c)); }

} // namespace

// QTest runs each private slot as a test of its own. The class holds no data and every slot builds
// what it needs, so the slots can be run singly and in any order.
class SigDlgFormTest : public QObject {
    Q_OBJECT

private slots:
    // Every control of the editor's list has its widget, named after it.
    void everyControlHasItsWidget() {
        TSignalElemEdit d;
        QCOMPARE(beb::test::ControlsWithoutTheirWidget<SigCtl>(&d), QStringList());
    }

    void registeredUnderItsFormName() {
        DialogRegistry r;
        registerApplicationDialogs(r);
        QWidget owner;
        // createAll builds the registered dialogs for an owner; a bare widget serves here in place
        // of the main window.
        r.createAll(&owner);
        QVERIFY(r.get<TSignalElemEdit>() != nullptr);
    }

    void showsTheSignalAndWritesWhatIsTyped() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSignal* a = doc.Signalkette;
        // With 3 the dialog opens on the tab with index 2, the one checked below.
        a->SignalAnzeige = 3;
        const double kmVorher = a->kmText.km;
        // The whole plan as bytes, taken before the dialog opens: comparing it later catches a
        // change to any stored value, not just to the fields typed into. The signal is marked
        // meanwhile, so the mark must stay out of these bytes too.
        const std::vector<std::uint8_t> vorher = WritePlan(doc);
        TSignalElemEdit d;
        // Shows that the lambda ran; otherwise its checks would be skipped and the test would pass
        // without them.
        bool seen = false;
        EditWith(d, a, doc, [&] {
            seen = true;
            QCOMPARE(d.windowTitle(), QStringLiteral("Signal A ändern (Objekt: SI1) max Anzahl [2]"));
            QCOMPARE(d.PageControlSignal()->currentIndex(), 2);
            QCOMPARE(d.PageControlSignal()->tabText(1), QStringLiteral("Ausruestung"));
            QVERIFY(a->Marked());
            QCOMPARE(Ctl<QComboBox>(d, SigCtl::CBSignalNFrei)->currentText(),
                     QStringLiteral("rechten Endpunkt vom Rf-Kabel wählen"));
            QCOMPARE(Ctl<QComboBox>(d, SigCtl::CBSignalNFrei)->count(), 1);
            // isHidden asks for the widget's own hidden state, so the answer does not depend on
            // which tab is in front, as isVisible would.
            QVERIFY(Ctl<QComboBox>(d, SigCtl::CBRfKabel)->isHidden());
            QCOMPARE(Ctl<QComboBox>(d, SigCtl::CBRfKabel)->count(), 35);
            QCOMPARE(Ctl<QComboBox>(d, SigCtl::CBRfKabel)->itemText(0), QStringLiteral("ohne Reduktion rf=1"));
            QVERIFY(d.rFFeldstark()->isHidden());
            QCOMPARE(d.rFUSumme()->horizontalHeaderItem(5)->text(), QStringLiteral("Länge"));
            QCOMPARE(Ctl<QComboBox>(d, SigCtl::CBSignalart)->currentText(), QStringLiteral("Hl-Signal"));

            // Typing goes into the dialog's working copy, the plan keeps
            // what it held until OK; the key filter keeps letters out.
            d.PageControlSignal()->setCurrentIndex(0);
            auto* km = Ctl<QLineEdit>(d, SigCtl::EditkmSFuss);
            km->selectAll();
            // The letter is dropped and the comma is the decimal sign: "12a,5" becomes "12,5",
            // which OK stores as 12.5.
            QTest::keyClicks(km, "12a,5");
            QCOMPARE(km->text(), QStringLiteral("12,5"));
            QCOMPARE(a->kmText.km, kmVorher);
            auto* name = Ctl<QLineEdit>(d, SigCtl::TextEdit);
            name->selectAll();
            // The model's other signal is already called B, hence the message about two signals.
            // It only warns: OK still stores the name.
            QTest::keyClicks(name, "B");
            QCOMPARE(a->BezText.t, std::string("A"));
            QVERIFY(Ctl<QLabel>(d, SigCtl::LabelFehler)->text().startsWith(QStringLiteral("zwei Signale")));
            d.UpDownOf(SigCtl::NETextWinkel)->Down()->click();
            QCOMPARE(Ctl<QLineEdit>(d, SigCtl::NETextWinkel)->text(), QStringLiteral("0")); // the bottom of the range
            QVERIFY(WritePlan(doc) == vorher);

            // Choosing the partner shows the unlink button with the partner's key.
            d.PageControlSignal()->setCurrentIndex(2);
            auto* partner = Ctl<QComboBox>(d, SigCtl::CBSignalNFrei);
            partner->setCurrentIndex(0);
            // Setting the index from code does not emit activated, which Qt keeps for a user's
            // choice, so the test emits it itself.
            emit partner->activated(0);
            // The link exists only in the working copy so far; after OK the neighbour is the
            // second signal of the chain.
            QCOMPARE(a->KabelNachbar, nullptr);
            QCOMPARE(Ctl<QPushButton>(d, SigCtl::SignalKabelButton)->text(), QStringLiteral("Signal B trennen"));
            QVERIFY(partner->isHidden());
            QVERIFY(!Ctl<QComboBox>(d, SigCtl::CBRfKabel)->isHidden());
            // The new cable's voltages are computed at once: no reopening asked for.
            for (int r = 0; r < d.rFUSumme()->rowCount(); ++r)
                if (const auto* item = d.rFUSumme()->item(r, 0))
                    QVERIFY(item->text() != QStringLiteral("Daten erst nach erneutem Öffnen des Dialoges"));

            if (const QByteArray dir = qgetenv("BEB_SCREENSHOT_DIR"); !dir.isEmpty()) {
                for (int i = 0; i < 3; ++i) {
                    d.PageControlSignal()->setCurrentIndex(i);
                    d.grab().save(QString::fromUtf8(dir) + QStringLiteral("/sigdlg_tab%1.png").arg(i));
                }
            }
        });
        QVERIFY(seen);
        // The mark set on opening is taken back on closing, and OK must not leave a deletion
        // request behind.
        QVERIFY(!a->Marked());
        QVERIFY(!a->Signaltot);
        // OK: the plan takes what was typed and chosen.
        QCOMPARE(a->kmText.km, 12.5);
        QCOMPARE(a->BezText.t, std::string("B"));
        QCOMPARE(a->BezText.Winkel, 0);
        QCOMPARE(a->KabelNachbar, doc.Signalkette->FSINachF);
    }

    // The signal-type box shows a text of its own; leaving it (a tab change
    // takes the focus away) chooses nothing, even where that text names
    // another entry.
    void leavingTheTypeBoxChoosesNothing() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSignal* a = doc.Signalkette;
        const auto typeBefore = a->SiArt;
        TSignalElemEdit d;
        EditWith(d, a, doc, [&] {
            // The box has to be on the tab in front, or it could not take the focus.
            d.PageControlSignal()->setCurrentIndex(1);
            auto* art = Ctl<QComboBox>(d, SigCtl::CBSignalart);
            QVERIFY(art->count() > 2);
            d.activateWindow();
            art->setFocus();
            QTRY_VERIFY(art->hasFocus());
            // Any entry but the current one: entry 1, or 2 when 1 is current, which is why more
            // than two entries are required.
            const int other = art->currentIndex() == 1 ? 2 : 1;
            // In capitals the text matches the other entry only where case is ignored, the match
            // that must not count as a choice.
            art->setEditText(art->itemText(other).toUpper());
            bool asked = false; // a type change asks about the TVs: close that box rather than wait
            // Set up before the tab change, because a message box would hold that call in its own
            // event loop; the timer then fires inside it and closes the box.
            QTimer::singleShot(500, &d, [&asked] {
                if (QWidget* m = QApplication::activeModalWidget(); qobject_cast<QMessageBox*>(m)) {
                    asked = true;
                    m->close();
                }
            });
            d.PageControlSignal()->setCurrentIndex(0);
            QVERIFY(!asked);
            QVERIFY(!art->hasFocus());
            QCOMPARE(a->SiArt, typeBefore);
            QVERIFY(art->currentIndex() != other);
        });
    }

    void emptiedReductionKeepsTheStoredValue() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSignal* a = doc.Signalkette;
        a->SignalAnzeige = 3;
        a->SKabel.Mitlauf = 0.5;
        TSignalElemEdit d;
        EditWith(d, a, doc, [&] {
            auto* rk = Ctl<QLineEdit>(d, SigCtl::EditMitlauf);
            // The stored 0.5 is shown with two decimals and a comma.
            QCOMPARE(rk->text(), QStringLiteral("0,50"));
            rk->clear();
            QCOMPARE(a->SKabel.Mitlauf, 0.5);
            QCOMPARE(Ctl<QLabel>(d, SigCtl::LabelFehlerSignal)->text(), QStringLiteral("rK muss größer als 0 sein"));
            if (const QByteArray dir = qgetenv("BEB_SCREENSHOT_DIR"); !dir.isEmpty())
                d.grab().save(QString::fromUtf8(dir) + QStringLiteral("/sigdlg_rk_emptied.png"));
        });
        // OK goes through despite the error text, and the empty field is not written as 0.
        QCOMPARE(a->SKabel.Mitlauf, 0.5);
    }

    // A whole-number field takes only whole numbers: a pasted decimal is
    // refused with one message (never 125 for 12.5); an emptied field
    // stores nothing and shows the signal's number again when it is left.
    void wholeNumberFieldRefusesADecimalAndKeepsItsNumberWhenEmptied() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSignal* a = doc.Signalkette;
        a->SignalAnzeige = 1;
        a->BezText.x = 40;
        TSignalElemEdit d;
        int said = 0;
        // The sink is shared by all fields, so the former one is kept and put back below. Empty
        // messages are not counted.
        const FieldMessageSink old = SetFieldMessageSink([&](QLineEdit*, const QString& m) {
            if (!m.isEmpty()) ++said;
        });
        EditWith(d, a, doc, [&] {
            auto* x = Ctl<TNumEdit>(d, SigCtl::NETextX);
            auto* y = Ctl<TNumEdit>(d, SigCtl::NETextY);
            d.activateWindow();
            x->setFocus();
            QTRY_VERIFY(x->hasFocus());
            x->selectAll();
            // insert replaces the selection with the whole text at once, as pasting does, whereas
            // keyClicks would send one character at a time.
            x->insert(QStringLiteral("12.5"));
            QCOMPARE(x->text(), QStringLiteral("40"));
            QCOMPARE(said, 1);

            x->selectAll();
            // Inserting nothing over a selection deletes it, which empties the field as a user
            // would.
            x->insert(QString());
            QCOMPARE(x->text(), QString());
            QCOMPARE(Ctl<QLabel>(d, SigCtl::LabelFehler)->text(), QString());
            // The up-down steps from the number the signal holds.
            d.UpDownOf(SigCtl::NETextX)->Up()->click();
            // 40 + 1, counted from the held number; counting from the empty field as zero would
            // give 1.
            QCOMPARE(x->text(), QStringLiteral("41"));
            x->selectAll();
            x->insert(QString());
            y->setFocus();
            QTRY_VERIFY(y->hasFocus());
            QCOMPARE(x->text(), QStringLiteral("41"));
            // Still the one message from the refused decimal: emptying and leaving the field add
            // none.
            QCOMPARE(said, 1);
            // The plan keeps its number until OK.
            QCOMPARE(a->BezText.x, 40);
        });
        // Put back before the last check, since a failing QCOMPARE returns at once and would leave
        // a sink that refers to this function's counter.
        SetFieldMessageSink(old);
        QCOMPARE(a->BezText.x, 41);
    }

    void deleteButtonClosesWithTheDeletionRequest() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSignal* b = doc.Signalkette->FSINachF;
        TSignalElemEdit d;
        EditWith(d, b, doc, [&] {
            QCOMPARE(Ctl<QPushButton>(d, SigCtl::ButtonSigLoe)->text(), QStringLiteral("Signal B löschen"));
            // The button closes the dialog by itself, so EditWith presses no OK.
            Ctl<QPushButton>(d, SigCtl::ButtonSigLoe)->click();
            QVERIFY(!d.isVisible());
        });
        // The signal is only flagged here and can still be read through b.
        QVERIFY(b->Signaltot);
    }

    void leavingByEscCapsTheConstantFactor() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSignal* a = doc.Signalkette;
        a->SignalAnzeige = 4;
        TSignalElemEdit d;
        EditWith(d, a, doc, [&] {
            auto* rk = Ctl<QLineEdit>(d, SigCtl::EditMitlauf);
            rk->setFocus();
            rk->selectAll();
            QTest::keyClicks(rk, "1,5");
            // Held as leaving keeps it while the field shows what is typed.
            QCOMPARE(a->SKabel.Mitlauf, 1.0);
            QCOMPARE(rk->text(), QStringLiteral("1,5"));
            QCOMPARE(Ctl<QLabel>(d, SigCtl::LabelFehlerSignal)->text(), QStringLiteral("rK max 1,0"));
            // Escape closes the dialog, so no OK follows: the cap at 1.0 has to hold without it,
            // although the field still shows 1,5.
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QCOMPARE(a->SKabel.Mitlauf, 1.0);
    }

    // With BEB_SCREENSHOT_DIR set: a semaphore signal with contributions of two systems.
    void screenshotOfAFormSignal() {
        const QByteArray dir = qgetenv("BEB_SCREENSHOT_DIR");
        // Reported as skipped, not passed: the test compares nothing and only saves one picture
        // for each of the three tabs.
        if (dir.isEmpty()) QSKIP("no screenshot folder");
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSignal* a = doc.Signalkette;
        a->SiArt = TEArt::FormSignal;
        a->SignalArtSetzen();
        a->KabelNachbar = a->FSINachF;
        a->KabelBez = "S1";
        a->FeldstarkZeigen = true;
        a->rfZeigen = true;
        double kubz, kukz, kuk3z, kubd, kukd, kuk3d, kub50, kuk50, kuk350, kubs4, kuks4, kuk3s4, l = 2;
        a->rFFeld(kubz, kukz, kuk3z, kubd, kukd, kuk3d, kub50, kuk50, kuk350, kubs4, kuks4, kuk3s4, l, 100, 900, 700,
                  1, true, true, false, "1", "TV1 Signal A - Signal B");
        l = 1;
        a->rFFeld(kubz, kukz, kuk3z, kubd, kukd, kuk3d, kub50, kuk50, kuk350, kubs4, kuks4, kuk3s4, l, 40, 300, 200,
                  3, false, true, true, "2", "TV2 Signal A - Signal B");
        TSignalElemEdit d;
        EditWith(d, a, doc, [&] {
            for (int i = 0; i < 3; ++i) {
                d.PageControlSignal()->setCurrentIndex(i);
                d.grab().save(QString::fromUtf8(dir) + QStringLiteral("/sigdlg_form_tab%1.png").arg(i));
            }
        });
    }

    void emptyDesignationIsNotShown() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSignal* a = doc.Signalkette;
        a->BezText.t.clear();
        TSignalElemEdit d;
        bool shown = false;
        // Not done through EditWith, since here the dialog must not appear. Should it appear after
        // all, the timer notes it and presses OK, so that the test fails and does not wait
        // forever.
        QTimer::singleShot(0, &d, [&] {
            if (!d.isVisible()) return;
            shown = true;
            d.OKButton()->click();
        });
        d.Edit(a, doc, {0, 0});
        // Edit may return without having run an event loop; this gives the pending timer its turn
        // before the result is read.
        QCoreApplication::processEvents();
        QVERIFY(!shown);
        QCOMPARE(a->FIndex, std::string("tot"));
    }
};

QTEST_MAIN(SigDlgFormTest)
#include "sigdlg_form_test.moc"
