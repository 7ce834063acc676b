/*
 * Drives the title block dialog TPlanbez and the formula editor TFormel through their real widgets
 * and checks the outcome in widget state, painted pictures and the plan's title block. A typical
 * test loads a PlanDocument with prepare(), clicks or types, then reads doc.Schriftfeld back,
 * since edits land there at once and not on closing. No state passes between tests: each slot
 * builds its own host and dialog. Modal windows block the calling code, so timers started
 * beforehand close them. Some pictures are written only when an environment variable names a
 * folder.
 */
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/sheet/schriftfeld.h"
#include "gui/calc/formula_editor_dialog.h"
#include "gui/print/print_settings.h"
#include "gui/sheet/project_editor_dialog.h"
#include "form_kinds.h"
#include "plan_test_support.h"
#include "screenshot.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QCheckBox>
#include <QTimer>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::FixedHost;
using beb::test::shot;

} // namespace

class ProjDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Every control of the editor's list has its widget, named after it and
    // of the kind the list gives it (every control has one).
    void everyControlHasItsWidget() {
        // The dialog gets a pointer to the host, so the host is declared first here and in the
        // other tests: locals are destroyed in reverse order, and the host then outlives its
        // users.
        DefaultHost host = FixedHost();
        TPlanbez d(nullptr, &host);
        // Comparing with an empty list rather than a count makes a failure print the names of the
        // controls concerned.
        QCOMPARE(beb::test::ControlsWithoutTheirWidget<ProjCtl>(&d), QStringList());
        for (std::size_t i = 0; i < std::size_t(ProjCtl::Count); ++i)
            QVERIFY2(CtlKind(ProjCtl(i)) != ControlKind::Unknown, CtlName(ProjCtl(i)).data());
    }

    void opensOnTheStarterModelWithCaptionsAndTab() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        doc.Schriftfeld->SchriftfeldAnzeige = 4;
        TPlanbez d(nullptr, &host);
        // prepare() copies the document into the widgets, so the fields of the title block have to
        // be set before it. A later change to the document shows only after another prepare(), as
        // the date test does on purpose.
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);
        QCOMPARE(d.PageControlPlan()->currentIndex(), int(PlanbezTab::GV));
        // The title gives height before width: the starter sheet is 420 wide and 297 high and
        // reads "297x420".
        QVERIFY(d.windowTitle().endsWith(QStringLiteral(" 297x420")));
        // The caption carries the current GVAnzahl because that is the number the next connection
        // gets. With GVAnzahl at 2 it ends in "2", and after the click GVAnzahl is 3 while CBGVNr
        // shows 2.
        QCOMPARE(d.ButtonGVNeu()->text(), QStringLiteral("neue Gesamtverbindung ") +
                                              QString::number(doc.Schriftfeld->GVAnzahl));
        QCOMPARE(d.CBGrenze()->count(), 128);
        // Entry 22 is a probe for the order of the list and for its umlauts, which a count alone
        // would not catch.
        QCOMPARE(d.CBGrenze()->itemText(22), QStringLiteral("Lichtabdrücksignale"));
        QVERIFY(d.LabelAddB()->text().startsWith(QStringLiteral("Ist = ")));
        QVERIFY(d.CBGVAnfang()->count() > 0); // the starter model has TVs

        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        shot(d, "projdlg_gv.png");
        d.PageControlPlan()->setCurrentIndex(int(PlanbezTab::Bauvorhaben));
        shot(d, "projdlg_bau.png");
    }

    // Long names of a total connection's ends lose their middle in the
    // label, which keeps its width and runs over no caption beside it.
    void longEndNamesStayInTheirLabel() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        // The loop runs by reference over the whole of GV, so the long names are in place
        // whichever connection the dialog opens with.
        for (TGesamtVerb& g : doc.Schriftfeld->GV) {
            g.AnfBez = "ABS Leipzig–Dresden, 2. Baustufe Riesa–Großenhain";
            g.EndBez = "Dr.-Ing. Maximilian Müller-Lüdenscheidt Südost 12";
        }
        TPlanbez d(nullptr, &host);
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* label = d.findChild<QLabel*>(QStringLiteral("LabelGVBez"));
        QVERIFY(label);
        QVERIFY(label->text().contains(QStringLiteral("Südost 12")));
        QVERIFY(label->geometry().right() < 336); // the caption "Anfang  Gesamtverbundung  Ende"
        // grab() renders the label, so the tool tip is compared after a paint has taken place.
        // text() keeps the whole string; the shortening concerns only what is painted.
        label->grab();
        QCOMPARE(label->toolTip(), label->text()); // shown shortened, whole as the tip
        d.PageControlPlan()->setCurrentIndex(int(PlanbezTab::GV));
        shot(d, "projdlg_gv_long.png");
    }

    // A reason in place of a result, a missing limit and the result message
    // in one row: side by side, none over another, each whole or shortened
    // with its whole text as the tool tip, all inside the page.
    void resultRowsKeepClearOfEachOther() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TGesamtVerb& g = doc.Schriftfeld->GV[1];
        g.GVAddB = "(+TF1*0.8+TF2*0.8+TF3*0.8)"; // terms the plan lacks, weights never written: no result, and why
        g.GVBetrieb = 0;
        doc.Schriftfeld->SchriftfeldAnzeige = 4;
        TPlanbez d(nullptr, &host);
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);
        d.PageControlPlan()->setCurrentIndex(int(PlanbezTab::GV));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        shot(d, "projdlg_gv_ist_grund.png");
        // One row of labels per list, with the result label first, since l[0] is tested for "Ist =
        // ". The labels in l keep the order of the names, so zeile[i] names the label at fault in
        // a failure message.
        for (const auto& zeile : {QStringList{"LabelAddB", "LabelBetrieb", "LabelFehlerBS", "LabelFehlerBI"},
                                  QStringList{"LabelAddK", "LabelKurz", "LabelFehlerKS", "LabelFehlerKI"}}) {
            QList<QLabel*> l;
            for (const QString& n : zeile) l.push_back(d.findChild<QLabel*>(n));
            // The null check comes before the first use: QVERIFY leaves the test at once, so a
            // renamed label gives a clean failure instead of a crash.
            for (QLabel* x : l) QVERIFY(x);
            QVERIFY(l[0]->text().startsWith(QStringLiteral("Ist = ")));
            for (int i = 0; i < l.size(); ++i) {
                QLabel* x = l[i];
                x->grab();
                // geometry() is in the parent's coordinates, so the right edge is measured against
                // the parent's width and not the dialog's.
                QVERIFY2(x->geometry().right() < x->parentWidget()->width(), qPrintable(zeile[i]));
                // Starting at i + 1 compares each pair once: four labels give 3 + 2 + 1 = 6 pairs.
                // A label without text is left out, because its rectangle may lie under another
                // one with nothing to be seen.
                for (int j = i + 1; j < l.size(); ++j)
                    if (!x->text().isEmpty() && !l[j]->text().isEmpty())
                        QVERIFY2(!x->geometry().intersects(l[j]->geometry()), qPrintable(zeile[i] + " " + zeile[j]));
                // Width of the text in pixels against the room inside the label. A text 120 pixels
                // wide in 100 pixels of room is painted shortened and must then repeat itself as
                // the tool tip; one of 80 needs no tip.
                const bool ganz = x->fontMetrics().horizontalAdvance(x->text()) <= x->contentsRect().width();
                QVERIFY2(ganz || x->toolTip() == x->text(), qPrintable(zeile[i] + ": " + x->text()));
            }
        }
        // The limit shows whole beside the reason.
        QLabel* soll = d.findChild<QLabel*>(QStringLiteral("LabelBetrieb"));
        QVERIFY(soll->fontMetrics().horizontalAdvance(soll->text()) <= soll->contentsRect().width());
        QVERIFY(d.findChild<QLabel*>(QStringLiteral("LabelAddB"))->text().contains(QStringLiteral(" fehlt")));
    }

    // Works on a bare PlanDocument without NeuesModell(), unlike the tests that need the starter
    // model's content.
    void actionsWriteTheTitleBlock() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        TPlanbez d(nullptr, &host);
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);

        // setText() emits textChanged but not textEdited, so this reaches the title block only
        // while the dialog listens to a signal that changes made by code also raise.
        d.EditBSZeile(0)->setText(QStringLiteral("Bf Neu"));
        QCOMPARE(QString::fromStdString(doc.Schriftfeld->Bahnhof1.t), QStringLiteral("Bf Neu"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Bf Neu 297x420"));

        d.PlanMax()->button(0)->click();
        QCOMPARE(doc.Schriftfeld->PlanBreite, 210);
        QCOMPARE(d.windowTitle(), QStringLiteral("Bf Neu 297x210"));

        // Taken before the click, because the new connection's number is the old count.
        const int vorher = doc.Schriftfeld->GVAnzahl;
        d.ButtonGVNeu()->click();
        QCOMPARE(doc.Schriftfeld->GVAnzahl, vorher + 1);
        QCOMPARE(d.CBGVNr()->currentText(), QString::number(vorher));
        // isHidden() tells whether the widget itself was hidden. isVisible() would be false here
        // in any case, since this dialog is never shown.
        QVERIFY(!d.ButtonGVLoe()->isHidden());

        // The unreachable tab sends the user back to "Format".
        d.PageControlPlan()->setCurrentIndex(int(PlanbezTab::SA));
        QCOMPARE(d.PageControlPlan()->currentIndex(), int(PlanbezTab::Format));
        QCOMPARE(d.PageControlPlan()->tabText(int(PlanbezTab::SA)), QStringLiteral("a.B.."));

        // The formula editor's answer is stored and evaluated.
        d.formulaEditor = [](QWidget*, double& ist, std::string& f, std::int32_t, std::int32_t, bool) {
            f = "(+TF9)";
            ist = 3;
            return true;
        };
        d.ButtonGVB()->click();
        QCOMPARE(d.ButtonGVB()->text(), QStringLiteral("(+TF9)"));
    }

    void aNewSheetSizeShowsInThePreviewAtOnce() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TPlanbez d(nullptr, &host);
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 210, 148, false);
        // The preview takes three pixels for each unit of the sheet: 420 by 297 gives 1260 by 891
        // pixels.
        QCOMPARE(d.GrundFlaeche()->size(), QSize(420 * 3, 297 * 3));
        // Columns of the preview with dark pixels: where the sheet's frame is drawn.
        auto darkColumns = [&](int from, int to) {
            // Reads the painted picture, not the widget's size, so it tells whether the frame was
            // really redrawn. qGray() weighs the colours: black gives 0 and counts as dark below
            // 80, while pure red gives 87 and does not.
            const QImage img = d.GrundFlaeche()->grab().toImage();
            int n = 0;
            for (int x = from; x < to && x < img.width(); ++x)
                for (int y = 0; y < img.height(); y += 3)
                    if (qGray(img.pixel(x, y)) < 80) {
                        // A column counts once however many dark pixels it has, hence the break.
                        // Looking at every third row is enough for a vertical line and saves time.
                        ++n;
                        break;
                    }
            return n;
        };
        d.PlanMax()->button(11)->click(); // 891*1160
        QCOMPARE(doc.Schriftfeld->PlanBreite, 1160);
        QCOMPARE(d.GrundFlaeche()->size(), QSize(1160 * 3, 891 * 3));
        QCOMPARE(d.BreiteHoehenLabel()->text(), QStringLiteral("1160,891"));
        // Looks at the last 40 columns, 3440 to 3479. A preview that had grown but still showed
        // the old frame, which ended at 1260, would have nothing dark there.
        QVERIFY(darkColumns(1160 * 3 - 40, 1160 * 3) > 0);
        d.PlanMax()->button(0)->click(); // 297*210
        QCOMPARE(d.GrundFlaeche()->size(), QSize(210 * 3, 297 * 3));
        // The same check after shrinking, now in columns 590 to 629.
        QVERIFY(darkColumns(210 * 3 - 40, 210 * 3) > 0);
        doc.Changed = false;
    }

    void deletingChangeNotesLeavesNoRowBehind() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSchriftfeld& s = *doc.Schriftfeld;
        // Slot 0 holds no note: notes 1 to 100 sit at their own index, so 101 slots are needed.
        // SchAnzahl counts slot 0 as well, and SchZahl is the number the delete button shows.
        s.SchAD.resize(101);
        for (std::int32_t r = 1; r <= 100; ++r) {
            TAendSchrift& e = s.SchAD[std::size_t(r)];
            e.ist = true;
            e.x = e.y = r;
            e.w = 60;
        }
        s.SchAnzahl = 101;
        s.SchZahl = 100;
        auto gridPicture = [&](TPlanbez& d) {
            d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 210, 148, false);
            d.PageControlPlan()->setCurrentIndex(int(PlanbezTab::Format));
            d.show();
            return QTest::qWaitForWindowExposed(&d);
        };
        TPlanbez d(nullptr, &host);
        QVERIFY(gridPicture(d));
        QCOMPARE(d.ButtonSchLoe()->text(), QStringLiteral("100 löschen"));
        // 97 of 100 notes go, so SchAnzahl falls from 101 to 4, which stands for three notes and
        // three grid rows.
        for (int i = 0; i < 97; ++i) d.ButtonSchLoe()->click();
        QCOMPARE(s.SchAnzahl, 4);
        QCOMPARE(d.SchAendGitter()->rowCount(), 3);
        // Lets pending layout and repaint events run first; otherwise the picture could show the
        // grid in a state still to be updated.
        QCoreApplication::processEvents();
        const QImage after = d.SchAendGitter()->grab().toImage();
        d.hide();
        // The same three notes in a dialog opened afresh look the same.
        TPlanbez fresh(nullptr, &host);
        QVERIFY(gridPicture(fresh));
        QCOMPARE(fresh.SchAendGitter()->rowCount(), 3);
        QCoreApplication::processEvents();
        const QImage afresh = fresh.SchAendGitter()->grab().toImage();
        // The pictures are saved before they are compared, so that they exist when the comparison
        // fails and ends the test.
        if (const QString dir = qEnvironmentVariable("BEB_SCREENSHOT_DIR"); !dir.isEmpty()) {
            after.save(dir + QStringLiteral("/projdlg_grid_after.png"));
            afresh.save(dir + QStringLiteral("/projdlg_grid_afresh.png"));
        }
        // Image equality goes by pixels, so a leftover row, a different scroll position or a stale
        // selection fails here even though the row counts agree.
        QCOMPARE(after, afresh);
        doc.Changed = false;
    }

    void aNewPlanGetsARevisedTitleBlock() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSchriftfeld& s = *doc.Schriftfeld;
        // Starts at 2 so that the refused click below is seen to set 0, and not just to leave the
        // old value alone.
        s.schDarst = 2;
        TPlanbez d(nullptr, &host);
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);
        QVERIFY(d.RGsfFormat()->button(0)->isEnabled());

        d.RGsfFormat()->button(1)->click(); // a draft cannot have the 2005 layout
        QCOMPARE(s.schDarst, 0);
        QCOMPARE(d.RGsfFormat()->checkedId(), 0);
        d.EditBarcode()->setText(QStringLiteral("0123456789"));
        QCOMPARE(QString::fromStdString(s.Barcode), QStringLiteral("0123456789"));
        // Buttons count from 1 and the stored entries from 0: button 1 fills Indexx[0]. Button 2
        // has to be on offer afterwards, since the next click uses it.
        d.ButtonIndex(1)->click();
        QCOMPARE(QString::fromStdString(s.Indexx[0].IndexText), QStringLiteral("01"));
        QVERIFY(!d.ButtonIndex(2)->isHidden());
        d.ButtonIndex(2)->click();
        d.ButtonAend(1)->click();
        d.ButtonSchAnf()->click();
        QCOMPARE(d.SchAendGitter()->rowCount(), 1);
        // A new note starts at the sheet's width less 185, so a sheet 420 wide gives 235 in column
        // 2.
        QCOMPARE(d.SchAendGitter()->item(0, 2)->text(), QString::number(s.PlanBreite - 185));
        // The width cell opens its editor with the cell's rule; Return takes it.
        d.SchAendGitter()->editItem(d.SchAendGitter()->item(0, 4));
        // The grid creates a cell's editor on demand as a child of its viewport, so it can be
        // found only after editItem().
        auto* breite = d.SchAendGitter()->viewport()->findChild<QLineEdit*>();
        QVERIFY(breite);
        breite->setText(QStringLiteral("80"));
        QTest::keyClick(breite, Qt::Key_Return);
        // The grid takes the value over through the event loop, possibly after keyClick() has
        // returned. QTRY_COMPARE keeps processing events until the value arrives or time runs out.
        // Row 0 of the grid belongs to SchAD[1].
        QTRY_COMPARE(s.SchAD[1].w, 80);
        QCOMPARE(d.SchAendGitter()->item(0, 4)->text(), QStringLiteral("80"));
        d.CBblauStempelWahl()->setCurrentIndex(2);
        // setCurrentIndex() does not emit activated, which Qt keeps for a choice by the user, so
        // the test emits it itself.
        emit d.CBblauStempelWahl()->activated(2);
        QCOMPARE(s.BlauInfo, 2);
        // Ends the draft state. The 2005 layout, refused above, can be chosen from here on, and
        // the block at the end of this test relies on that.
        d.EntwurfRadioG()->button(1)->click();
        QVERIFY(!s.EntwurfBest);
        d.CBBilddatei()->click();
        QVERIFY(d.CBSchriftrot()->isHidden());
        QVERIFY(!d.CBGelbunter()->isHidden());
        d.CBBilddatei()->click();
        QVERIFY(!d.CBSchriftrot()->isHidden());

        // The first change row, typed in.
        auto feld = [&](const char* name, const char* text) {
            // Finds the field by its object name, so renaming a widget breaks the test here.
            // QVERIFY inside the lambda returns from the lambda only; it keeps a null pointer from
            // being used and records the failure.
            auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(name));
            QVERIFY(e);
            e->setText(QString::fromUtf8(text));
        };
        feld("EditAendZeile1", "Kabeltrasse km 12,3 verlegt");
        QVERIFY(!d.findChild<QLineEdit*>(QStringLiteral("EditAendBe"))->isHidden());
        feld("EditAendZeile2", "Schutzabstand ergänzt");
        feld("EditAendBe", "Meier");
        feld("EditAendPr", "Schulze");
        QCOMPARE(QString::fromStdString(s.Aend[0].AendZeile2), QStringLiteral("Schutzabstand ergänzt"));
        QCOMPARE(QString::fromStdString(s.Aend[0].Prafer), QStringLiteral("Schulze"));
        feld("EditSchAend1", "Signal verschoben");

        // Screenshots of every tab and the revised plan in both layouts when asked for.
        const QByteArray ordner = qgetenv("BEB_SHOT_DIR");
        // Without the variable this whole block is skipped, including the check that the 2005
        // layout is kept once the plan is no draft.
        if (!ordner.isEmpty()) {
            const QString o = QString::fromLocal8Bit(ordner);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            for (int i = 0; i < 5; ++i) {
                d.PageControlPlan()->setCurrentIndex(i);
                d.grab().save(o + QStringLiteral("/tab%1.png").arg(i));
            }
            std::string fehler;
            QVERIFY(DateiAbSpeichern(doc, (o + QStringLiteral("/rev2006.beb")).toStdString(), fehler));
            d.RGsfFormat()->button(1)->click(); // as built: the 2005 layout stays
            QCOMPARE(s.schDarst, 1);
            QVERIFY(DateiAbSpeichern(doc, (o + QStringLiteral("/rev2005.beb")).toStdString(), fehler));
        }
    }

    // Date pickers and number fields reach the title block through the
    // binder: a picked date is stored as its short text, a number field keeps
    // what reads as its value and holds what passes the sheet's edge at it.
    void datesAndNumbersReachTheTitleBlock() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TSchriftfeld& s = *doc.Schriftfeld;
        TPlanbez d(nullptr, &host);
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);

        auto* pruef = d.findChild<QDateEdit*>(QStringLiteral("DateTPPruef"));
        QVERIFY(pruef);
        pruef->setDate(QDate(2025, 3, 4));
        QCOMPARE(QString::fromStdString(s.PruefDatum), QStringLiteral("04.03.2025"));
        // Now the other way round: the text is written into the document, and prepare() must read
        // it back as day, month, year.
        s.PruefDatum = "05.06.2027";
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);
        QCOMPARE(pruef->date(), QDate(2027, 6, 5));

        auto* x = d.findChild<QLineEdit*>(QStringLiteral("NENAxGW"));
        QVERIFY(x);
        // The starter sheet is 420 wide, so the limit is read from the plan and not written as a
        // number.
        const std::int32_t grenze = s.PlanBreite;
        const std::int32_t vorher = s.NAxGW;
        // The one message of a value held at the sheet's edge, counted and closed.
        int boxes = 0;
        // The message box is modal and opens from within setText(), which does not return until
        // the box is closed. The timer fires in the box's own event loop and closes it; without it
        // the test would hang.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* m = QApplication::activeModalWidget(); m && m != &d) {
                ++boxes;
                m->close();
            }
        });
        closer.start(20);
        // Retyping the present value and typing 12 are stored as they stand without a message.
        // 99999999 is cut to the sheet's width, the field is rewritten to match, and one box
        // appears.
        const struct {
            QString typed, shown;
            std::int32_t stored;
            int boxes;
        } faelle[] = {{QString::number(vorher), QString::number(vorher), vorher, 0},
                      {QStringLiteral("12"), QStringLiteral("12"), 12, 0},
                      {QStringLiteral("99999999"), QString::number(grenze), grenze, 1}};
        for (const auto& f : faelle) {
            // Reset for each case, so that the count covers this entry alone.
            boxes = 0;
            x->setText(f.typed);
            QCOMPARE(s.NAxGW, f.stored);
            QCOMPARE(x->text(), f.shown);
            QCOMPARE(boxes, f.boxes);
        }
        doc.Changed = false;
    }

    // Esc and Return in a field and the close box all close as confirmed:
    // the dialog has no way to cancel. Leaving without an entry writes
    // nothing into the plan.
    void closingWaysReachTheEditor() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TPlanbez d(nullptr, &host);
        // The plan as its drawing leaves it (drawing places the blue stamp).
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Painting the preview writes to the plan, so it has to happen before the reference bytes
        // are taken; otherwise the first showing in the loop would look like a change made by
        // closing.
        d.GrundFlaeche()->grab();
        d.hide();
        const std::vector<std::uint8_t> vorher = WritePlan(doc);
        const struct {
            int key; // 0: the close box
            bool accepted;
        } faelle[] = {{Qt::Key_Escape, true}, {Qt::Key_Return, true}, {0, true}};
        for (const auto& f : faelle) {
            d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            d.EditBSZeile(0)->setFocus();
            // QDialog routes its close box through reject(), so calling it stands for the third
            // way. The result must still be Accepted, although a plain QDialog would report
            // Rejected.
            if (f.key) QTest::keyClick(d.EditBSZeile(0), Qt::Key(f.key));
            else d.reject();
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), f.accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        }
        // Compares the written plan byte by byte after three rounds, so a change made by
        // prepare(), showing or closing would be found, whichever field it touched.
        QCOMPARE(WritePlan(doc), vorher);
        doc.Changed = false;
    }

    void formulaEditorInsertsAndDeletesTerms() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TPlanbez d(nullptr, &host);
        d.prepare(doc, doc.PlanmaxBreite, doc.PlanmaxHoehe, 200, 150, false);
        const TSchriftfeld& s = *doc.Schriftfeld;
        QVERIFY(s.TVAnzahl > 0);

        TFormel f;
        f.prepare(s, "", 250, 1, false);
        // Each TV is offered twice, so three TVs would give six entries.
        QCOMPARE(f.CBBKEinf()->count(), 2 * s.TVAnzahl);
        QVERIFY(f.ButtonBKEinf()->isHidden());
        f.CBBKEinf()->setCurrentIndex(0);
        emit f.CBBKEinf()->activated(0);
        QVERIFY(!f.ButtonBKEinf()->isHidden());
        f.ButtonBKEinf()->click();
        // The first entry stands for TVTT[1]. If its text were "1", the term would read "(+TF1)".
        const QString term = QStringLiteral("(+TF") + QString::fromStdString(s.TVTT[1].TVText) + QStringLiteral(")");
        QCOMPARE(f.LabelGVNeu()->text(), QStringLiteral("GV 1 = ") + term);
        QVERIFY(f.LabelBer()->text().startsWith(QStringLiteral("Berechnung GV 1 Ist= ")));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        shot(f, "projdlg_formel.png");

        QCOMPARE(f.LBBKLoe()->count(), 1);
        // Emits the list's own signal in place of a mouse click, which would need the item's
        // position on screen.
        emit f.LBBKLoe()->itemClicked(f.LBBKLoe()->item(0));
        if (const QByteArray ordner = qgetenv("BEB_SHOT_DIR"); !ordner.isEmpty())
            f.grab().save(QString::fromLocal8Bit(ordner) + QStringLiteral("/formel.png"));
        f.ButtonBKLoe()->click();
        // Deleting the last term leaves the empty brackets, not an empty formula.
        QCOMPARE(f.LabelGVNeu()->text(), QStringLiteral("GV 1 = ()"));

        // A weight is chosen in the "%" cell of a row of the weighting grid.
        f.CBBKEinf()->setCurrentIndex(0);
        emit f.CBBKEinf()->activated(0);
        f.ButtonBKEinf()->click();
        QTableWidget* g = f.ZNetzG();
        QVERIFY(g->isVisible());
        QCOMPARE(g->rowCount(), 1);
        g->setCurrentCell(0, 2);
        g->editItem(g->item(0, 2));
        auto* wahl = g->viewport()->findChild<QComboBox*>();
        QVERIFY(wahl);
        QCOMPARE(wahl->count(), 4);
        wahl->setCurrentIndex(1);
        emit wahl->activated(1);
        QTRY_COMPARE(g->item(0, 2)->text(), QStringLiteral("80"));
        // The 80 per cent chosen goes into the term as the factor 0,8 with a decimal comma.
        // chopped(1) removes the closing bracket so the factor fits inside: "(+TF1)" becomes
        // "(+TF1*0,8)".
        QCOMPARE(f.LabelGVNeu()->text(), QStringLiteral("GV 1 = ") + term.chopped(1) + QStringLiteral("*0,8)"));

        // Esc discards the edit: neither value nor formula come back.
        double ist = -1;
        std::string formel = "(+TF99)";
        // Queued before Edit() is called, because Edit() returns only when its window closes. The
        // timer fires inside that window's event loop and sends Esc to whichever widget is modal
        // then.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        // Here Esc does cancel, and false tells the caller to ignore the answer. In TPlanbez the
        // same key closes as confirmed.
        QVERIFY(!f.Edit(s, ist, formel, 250, 1, false));
        QCOMPARE(ist, -1.0);
        QCOMPARE(formel, std::string("(+TF99)"));
    }
};

// Creates the QApplication the widgets need and runs the private slots in the order of their
// declaration. The class has Q_OBJECT in a .cpp file, so the generated .moc must be included after
// it.
QTEST_MAIN(ProjDlgTest)
#include "projdlg_dialog_test.moc"
