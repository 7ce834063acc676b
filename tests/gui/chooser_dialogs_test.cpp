/*
 * Drives the two modal choosers, TKappaDialog and TrfKabelDialog, through their real widgets with
 * simulated keys and clicks, then checks captions, filtering, source switching and the value
 * handed back. Tests that need no result open a dialog with Oeffnen and sometimes show it. Tests
 * of the result call Edit, which returns when the dialog closes, so the user's actions must be
 * queued on a zero timer beforehand. Most expected names and numbers come from the sample file
 * read by Sample(), so changing that file changes the expectations here. The last test reaches the
 * chooser through the main window and its dialog registry.
 */
#include "core/base/host.h"
#include "gui/app/appdialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/calc/kappa_chooser_dialog.h"
#include "gui/calc/rfkabel_chooser_dialog.h"
#include "form_kinds.h"
#include "recording_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <sstream>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::RecordingMessages;

// Reads the file anew on each call, so no test sees another's changes. Rows are addressed by index
// throughout: row 1 is "Beheim - Dorfstädt", with 0.0165 for 16,7 Hz and 0.0099 for 50 Hz.
KappaDatei Sample() { return LeseKappaDatei(std::string(BEB_TEST_DATA) + "/chooser/kappa819.csv"); }

// A cell without an item yields an empty string, so the list keeps one entry per row and a gap
// shows up in the comparison instead of crashing.
QStringList column(const QTableWidget* g, int col) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) out << (g->item(r, col) ? g->item(r, col)->text() : QString());
    return out;
}

QStringList buttonTexts(const QButtonGroup* g) {
    QStringList out;
    for (const QAbstractButton* b : g->buttons()) out << b->text();
    return out;
}

// Closes the modal dialog that is open next with Esc.
void escapeSoon(QDialog* d) {
    // Call this before the modal dialog is opened: the timer fires once that dialog's event loop
    // runs. With d as context the key is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, d, [d] { QTest::keyClick(d, Qt::Key_Escape); });
}

} // namespace

// Qt Test runs each private slot as a test of its own. The dialogs are locals of the slots, so
// choices do not carry over between tests; the clipboard is the one thing written here that
// outlives its test.
class ChooserDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Every control of each chooser's list has its widget, named after it.
    void everyControlHasItsWidget() {
        TKappaDialog k(nullptr, Sample());
        QCOMPARE(beb::test::ControlsWithoutTheirWidget<KappaCtl>(&k), QStringList());
        TrfKabelDialog r(nullptr, Sample());
        QCOMPARE(beb::test::ControlsWithoutTheirWidget<RfKabelCtl>(&r), QStringList());
    }

    void kappaShowsItsCaptionsAndTheFileLines() {
        RecordingMessages msgs;
        TKappaDialog d(nullptr, Sample(), &msgs);
        const ChooserControls& c = d.controls();
        // Building the dialog from a readable file must report nothing; the recorder would hold
        // the text otherwise.
        QVERIFY(msgs.texts.empty());
        QCOMPARE(d.size(), QSize(718, 606));
        QCOMPARE(c.RGKappawahl->title(), QStringLiteral("Auswahl"));
        QCOMPARE(buttonTexts(c.quelle),
                 (QStringList{"Tabelle", "Tabele Erdreich/Versorgungsgebiet", "freie Eingabe"}));
        QCOMPARE(c.RGFrequenz->title(), QStringLiteral("FrequenzSystem/3.Netz"));
        QCOMPARE(buttonTexts(c.frequenz), (QStringList{"16 2/3 Hz", "50 Hz"}));
        QCOMPARE(c.LabelVorwahl->text(), QStringLiteral("Vorwahl"));
        QCOMPARE(c.LabelSiemens->text(), QStringLiteral("S/m"));

        const QTableWidget* g = d.KappaStrGitter();
        QStringList kopf;
        for (int i = 0; i < 4; ++i) kopf << g->horizontalHeaderItem(i)->text();
        QCOMPARE(kopf, (QStringList{"Nr", "Strecke", "Kappa 16,7Hz", "Kappa 50Hz"}));
        QCOMPARE(g->columnWidth(1), 290);
        QCOMPARE(column(g, 0), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(g->item(1, 1)->text(), QStringLiteral("Beheim - Dorfstädt"));
        // Values appear with a decimal comma and three decimals here, while the soil grid below
        // shows four.
        QCOMPARE(g->item(0, 2)->text(), QStringLiteral("0,020 S/m"));
        QCOMPARE(c.LabelAnzahl->text(), QStringLiteral("ausgewählte Strecken: 4"));
        QCOMPARE(c.LabelStreckeWahl->text(), QStringLiteral("Strecke aus der Liste wählen"));

        const QTableWidget* e = d.KappaErdreichGitter();
        QCOMPARE(e->rowCount(), 11);
        QCOMPARE(e->columnWidth(1), 390);
        // Row 0 of the soil grid carries the heading in an ordinary cell, so the 11 rows are one
        // heading and ten soils, and the last soil is row 10.
        QCOMPARE(e->item(0, 1)->text(), QStringLiteral("Art des Erdreichs"));
        QCOMPARE(column(e, 2).last(), QStringLiteral("0,0330 S/m"));
    }

    // The filter field turns letters to capitals and narrows the grid on each change; the count
    // label follows the rows left.
    void kappaFilterAndKeys() {
        TKappaDialog d(nullptr, Sample());
        d.Oeffnen(0.02, true);
        d.show();
        QLineEdit* f = d.controls().EditStreckeVorwahl;
        QTest::keyClicks(f, QStringLiteral("b1-"));
        QCOMPARE(f->text(), QStringLiteral("B")); // digits and signs are no letters
        // A pasted text passes the same rule as the keys.
        QApplication::clipboard()->setText(QStringLiteral("eh1"));
        // The clipboard text is refused as a whole because of its digit. If just the digit were
        // dropped, the field would now read BEH.
        f->paste();
        QCOMPARE(f->text(), QStringLiteral("B"));
        // The first hit has the B in its second name, so the filter looks beyond the start of the
        // line's text.
        QCOMPARE(column(d.KappaStrGitter(), 1), (QStringList{"Aheim - Beheim - Zeheim", "Beheim - Dorfstädt"}));
        QCOMPARE(d.controls().LabelAnzahl->text(), QStringLiteral("ausgewählte Strecken: 2"));
        QTest::keyClicks(f, QStringLiteral("ehei"));
        QCOMPARE(d.KappaStrGitter()->rowCount(), 2);
        // Select all and delete empties the field, and an empty filter brings back all four lines.
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Backspace);
        QCOMPARE(d.KappaStrGitter()->rowCount(), 4);

        // Choosing a row names the line and its values on the button.
        d.KappaStrGitter()->setCurrentCell(2, 1);
        QCOMPARE(d.controls().LabelStreckeWahl->text(), QStringLiteral("Ostfeld - Westkamp - Nordau - Süddorf"));
        QCOMPARE(d.controls().LabelKappaWahl->text(), QStringLiteral("Kappa 16,7Hz: 0,050 S/m  Kappa 50Hz: 0,030 S/m"));
        QCOMPARE(d.controls().ButtonKappa->text(), QStringLiteral("Kappa 16,7Hz: 0,050 S/m übernehmen"));
        // The dialog was opened with true, which selects 16,7 Hz, so the first of the two values
        // counts. QCOMPARE compares doubles with a small tolerance, so the parsed decimal need not
        // match bit for bit.
        QCOMPARE(d.chooser().Ergebnis(), 0.05);
    }

    void kappaSourcesAndFreeEntry() {
        // An empty KappaDatei stands for a missing file: the grid then holds a notice in row 0
        // instead of lines, and the other two sources stay usable.
        TKappaDialog d(nullptr, KappaDatei{});
        d.Oeffnen(0.1, false);
        // Children of a dialog that is not shown report isVisible() as false, so without this call
        // the negative checks below would pass for the wrong reason.
        d.show();
        QCOMPARE(d.KappaStrGitter()->item(0, 1)->text(), QStringLiteral("die Datei kappa819.csv fehlt"));
        QVERIFY(d.KappaStrGitter()->isVisible());
        QVERIFY(!d.KappaErdreichGitter()->isVisible());
        // The false passed to Oeffnen selects the button with id 1, 50 Hz; true selects id 0, 16
        // 2/3 Hz.
        QVERIFY(d.controls().frequenz->button(1)->isChecked());

        d.controls().quelle->button(1)->click();
        QVERIFY(!d.KappaStrGitter()->isVisible());
        QVERIFY(!d.controls().GBStrecken->isVisible());
        QVERIFY(d.KappaErdreichGitter()->isVisible());
        // Row 10 gives 0,0200 at 50 Hz; the same row gives 0.033 at 16,7 Hz, as a later test
        // checks.
        d.KappaErdreichGitter()->setCurrentCell(10, 1);
        QCOMPARE(d.controls().ButtonKappa->text(), QStringLiteral("Kappa 50Hz: 0,0200 S/m übernehmen"));

        d.controls().quelle->button(2)->click();
        QVERIFY(d.controls().GBEingabe->isVisible());
        QVERIFY(!d.KappaErdreichGitter()->isVisible());
        QLineEdit* e = d.controls().EditKappavorgabe;
        // The free entry starts from the value chosen last, 0.02 from the soil row, and not from
        // the 0.1 the dialog was opened with.
        QCOMPARE(e->text(), QStringLiteral("0,020"));
        e->selectAll();
        // Traced key by key: 0 stays, the point becomes a comma, x and the minus are dropped, 7
        // and 5 stay, which leaves 0,75.
        QTest::keyClicks(e, QStringLiteral("0.x-75")); // the point is the decimal comma
        QCOMPARE(e->text(), QStringLiteral("0,75"));
        QCOMPARE(d.controls().ButtonKappa->text(), QStringLiteral("Kappa 50Hz: 0,7500 S/m übernehmen"));
        QCOMPARE(d.chooser().Ergebnis(), 0.75);
    }

    // Esc and the close box cancel: the caller keeps its value, whatever was
    // chosen. The take-over button hands back the value it names.
    void kappaCancelKeepsTheCallersValue() {
        TKappaDialog d(nullptr, Sample());
        // One dialog serves both passes and the accepted run below, so reopening after a cancel is
        // covered too.
        for (const bool closeBox : {false, true}) {
            double k = 0.0456;
            double chosen = 0;
            QTimer::singleShot(0, &d, [&d, &chosen, closeBox] {
                d.KappaStrGitter()->setCurrentCell(1, 1);
                // Read while the dialog is still open, to prove that a choice really had been made
                // before the cancel; otherwise an unchanged k would show nothing.
                chosen = d.chooser().Ergebnis();
                if (closeBox) d.close();
                else QTest::keyClick(&d, Qt::Key_Escape);
            });
            d.Edit(k, false);
            QCOMPARE(chosen, 0.0099);
            QCOMPARE(k, 0.0456);
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }

        // Choices stay: the 50 Hz system chosen and a line picked.
        double k = 0.0456;
        QTimer::singleShot(0, &d, [&d] {
            d.KappaStrGitter()->setCurrentCell(1, 1);
            d.controls().ButtonKappa->click();
        });
        // Same row and frequency as in the cancelled passes, but closed by the button, so 0.0099
        // now replaces 0.0456 in k.
        d.Edit(k, false);
        QCOMPARE(k, 0.0099);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // A row chosen with the arrow keys is chosen as a click chooses it, and
    // Return takes it over; a double click chooses and takes over at once.
    // Tabbing into a grid chooses nothing.
    void kappaKeysChooseAsTheMouseDoes() {
        TKappaDialog d(nullptr, Sample());
        double k = 0.5;
        QString before;
        QStringList rows, labels;
        QTimer::singleShot(0, &d, [&] {
            QTableWidget* g = d.KappaStrGitter();
            g->setFocus(Qt::TabFocusReason);
            // Taken after the grid has focus and before the first key, so it shows that focus
            // alone picks no line.
            before = d.controls().LabelStreckeWahl->text();
            // With no current row the first Down lands on row 0, so the keys visit rows 0, 1, 2
            // and 1 again. The final Up proves that moving back chooses as well.
            for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
                QTest::keyClick(g, key);
                rows << g->item(g->currentRow(), 1)->text();
                labels << d.controls().LabelStreckeWahl->text();
            }
            QTest::keyClick(g, Qt::Key_Return);
            // Reached with the dialog open if Return did not take the row over. Closing it lets
            // Edit return, so the test fails on the Accepted check instead of hanging.
            if (d.isVisible()) d.close();
        });
        d.Edit(k, true);
        QCOMPARE(before, QStringLiteral("Strecke aus der Liste wählen"));
        // Compares the whole sequence, so the label must have followed each key press and not just
        // the last one.
        QCOMPARE(labels, rows);
        QCOMPARE(labels.last(), QStringLiteral("Beheim - Dorfstädt"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(k, 0.0165);

        // Opened anew, the list marks no line: the value handed in is on the button.
        d.Oeffnen(0.02, true);
        QCOMPARE(d.KappaStrGitter()->selectedItems().size(), 0);
        QCOMPARE(d.controls().LabelStreckeWahl->text(), QStringLiteral("Strecke aus der Liste wählen"));

        QTimer::singleShot(0, &d, [&d] {
            d.controls().quelle->button(1)->click();
            QTableWidget* e = d.KappaErdreichGitter();
            // visualItemRect gives viewport coordinates, which is why the clicks go to the
            // viewport and not to the table. The soil source is selected first so that the grid is
            // visible and laid out.
            const QRect cell = e->visualItemRect(e->item(10, 1));
            // A widget's double click comes after the press of its first click.
            QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(e->viewport(), Qt::LeftButton, {}, cell.center());
            if (d.isVisible()) d.close();
        });
        d.Edit(k, true);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(k, 0.033);
    }

    // A free entry that is no conductivity is not taken over: Return keeps
    // the chooser open with one message, and the value the button names stays.
    void kappaFreeEntryRefusedOnReturn() {
        // No message recorder is passed here, so the refusal opens a real QMessageBox that
        // something has to close.
        TKappaDialog d(nullptr, Sample());
        double k = 0.07;
        QStringList texts;
        bool open = false;
        QTimer::singleShot(0, &d, [&d, &texts, &open] {
            d.controls().quelle->button(2)->click();
            QLineEdit* e = d.controls().EditKappavorgabe;
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_0);
            texts << e->text();
            // Sending Return blocks while the message box is open; the next line runs after the
            // polling timer below has accepted it.
            QTest::keyClick(e, Qt::Key_Return);
            open = d.isVisible();
            texts << e->text();
            // The refused entry has gone back to 0,070, so the button takes over 0.07 and the
            // dialog closes as accepted.
            d.controls().ButtonKappa->click();
        });
        int boxes = 0;
        // Polls every 10 ms for a visible message box, since the test has no pointer to it. It
        // must be started before Edit, because the queued lambda is stuck inside the box until
        // this timer acts.
        QTimer messageBoxes;
        QObject::connect(&messageBoxes, &QTimer::timeout, [&boxes] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    // accept() hides the box at once, so the next tick does not count it again and
                    // boxes equals the number of messages shown.
                    ++boxes;
                    box->accept();
                }
        });
        messageBoxes.start(10);
        d.Edit(k, true);
        QVERIFY(open);
        QCOMPARE(texts, (QStringList{"0", "0,070"}));
        QCOMPARE(boxes, 1);
        QCOMPARE(k, 0.07);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    void fileErrorIsReportedByBothChoosers() {
        // The second line writes 0.5 with a point where the other values have a comma. Reading
        // fails there, yet the line before it is kept, so the grid ends up with one row.
        std::istringstream in("A - B;0,02;0,01\nC - D;0.5;0,3\n");
        KappaDatei datei;
        LeseKappaZeilen(in, datei);
        RecordingMessages msgs;
        TKappaDialog k(nullptr, datei, &msgs);
        TrfKabelDialog r(nullptr, datei, &msgs);
        // Both dialogs share one recorder, and each reports the failure once from its constructor,
        // which makes two equal entries.
        QCOMPARE(msgs.texts, (std::vector<std::string>(2, "Est ist ein Fehler aufgetreten, der Prozess wird beendet.")));
        QCOMPARE(k.KappaStrGitter()->rowCount(), 1);
        QCOMPARE(k.KappaStrGitter()->item(0, 1)->text(), QStringLiteral("A - B"));
    }

    void cableChooserListsTheCablesAndHandsBackItsValue() {
        TrfKabelDialog d(nullptr, Sample());
        QCOMPARE(d.size(), QSize(905, 606));
        QComboBox* cb = d.CBRfKabel2();
        QCOMPARE(cb->count(), 35);
        QCOMPARE(cb->itemText(0), QStringLiteral("ohne Reduktion"));
        QCOMPARE(cb->itemText(34), QStringLiteral("AJ-PLEB2Y Kurve I"));
        // Index -1 means that no cable has been chosen yet and shows the placeholder; it is
        // distinct from entry 0, "ohne Reduktion", which is a choice.
        QCOMPARE(cb->currentIndex(), -1);
        QCOMPARE(cb->placeholderText(), QStringLiteral("ohne"));
        QCOMPARE(d.findChild<QLabel*>("Label13")->text(), QStringLiteral("Kennzahl Reduktionsfaktor"));
        QCOMPARE(d.findChild<QWidget*>("Kabelflaeche")->size(), QSize(1000, 600));

        double k = 0.05;
        QTimer::singleShot(0, &d, [&d, cb] {
            cb->setCurrentIndex(3);
            // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user,
            // so the signal is sent by hand to imitate one.
            emit cb->activated(3);
            d.controls().frequenz->button(1)->click();
            QTest::keyClicks(d.controls().EditStreckeVorwahl, QStringLiteral("a"));
            d.controls().ButtonKappa->click();
        });
        d.Edit(k, true);
        // No line was picked, so switching the frequency and filtering leave the value at 0.05.
        // The cable index travels separately, through chooser().Kabel().
        QCOMPARE(k, 0.05);
        QCOMPARE(d.controls().EditStreckeVorwahl->text(), QStringLiteral("A"));
        QCOMPARE(d.chooser().Kabel(), 3);
        QCOMPARE(d.controls().EditKappavorgabe->text(), QStringLiteral("0,050"));
    }

    // Opened as the program opens them, with no value yet: the free entry
    // is empty and says so, and takes a value typed.
    void freeEntryWithoutAValueSaysSo() {
        TrfKabelDialog r(nullptr, Sample());
        // A value of 0 stands for no value yet, so the field stays empty instead of showing 0,000.
        r.Oeffnen(0, true);
        QLineEdit* e = r.controls().EditKappavorgabe;
        QCOMPARE(e->text(), QString());
        QCOMPARE(e->placeholderText(), QStringLiteral("kein Wert"));
        TKappaDialog k(nullptr, Sample());
        // Small values get a fourth decimal: with three, 0.0004 would read 0,000.
        k.Oeffnen(0.0004, true);
        QCOMPARE(k.controls().EditKappavorgabe->text(), QStringLiteral("0,0004"));
        QCOMPARE(k.controls().EditKappavorgabe->placeholderText(), QString());
    }

    // With BEB_SCREENSHOT_DIR set, both choosers are saved as pictures there.
    void screenshots() {
        const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("BEB_SCREENSHOT_DIR not set");
        TKappaDialog k(nullptr, Sample());
        k.Oeffnen(0.033, true);
        k.show();
        k.KappaStrGitter()->setCurrentCell(1, 1);
        // Waits until the window system has exposed the window, so that the first picture is taken
        // of a dialog actually on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        // save() returns false if the file cannot be written, so a directory that does not exist
        // fails the test.
        QVERIFY(k.grab().save(dir + "/kappa_lines.png"));
        k.controls().quelle->button(1)->click();
        k.KappaErdreichGitter()->setCurrentCell(10, 1);
        QVERIFY(k.grab().save(dir + "/kappa_soil.png"));
        k.controls().quelle->button(2)->click();
        QVERIFY(k.grab().save(dir + "/kappa_free.png"));
        TrfKabelDialog r(nullptr, Sample());
        r.Oeffnen(0.05, true);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        QVERIFY(r.grab().save(dir + "/rfkabel.png"));
        r.Oeffnen(0, true);
        QVERIFY(r.grab().save(dir + "/rfkabel_ohne_wert.png"));
    }

    // Follows the program's own route: the dialogs are registered, then created with the main
    // window as owner, and kappaChooser goes from empty to callable along the way.
    void registryMakesBothAndWiresTheMenu() {
        DefaultHost host;
        RecordingMessages msgs;
        THauptForm w(host, msgs);
        QVERIFY(!w.kappaChooser);
        registerApplicationDialogs(w.dialogs());
        w.dialogs().createAll(&w);
        auto* k = w.dialogs().get<TKappaDialog>();
        QVERIFY(k);
        QVERIFY(w.dialogs().get<TrfKabelDialog>());
        QVERIFY(bool(w.kappaChooser));
        w.kkaa = 0.3;
        // Must be queued before KappaAusListe, which opens the chooser modally and returns after
        // Esc has closed it; the cancel leaves kkaa at 0.3.
        escapeSoon(k);
        w.KappaAusListe();
        QCOMPARE(w.kkaa, 0.3);
        QVERIFY(k->controls().frequenz->button(0)->isChecked());
    }
};

// Supplies main() with the application object that widgets need. The include after it brings in
// the meta-object code, which moc writes to a separate file for a Q_OBJECT class defined in a
// .cpp.
QTEST_MAIN(ChooserDialogsTest)
#include "chooser_dialogs_test.moc"
