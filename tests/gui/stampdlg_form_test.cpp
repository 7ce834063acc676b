// The stamp dialog's form: captions, a few user actions and a screenshot.
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "gui/controls/numedit.h"
#include "gui/stamp/stamp_editor_dialog.h"
#include "form_kinds.h"
#include "process_dir.h"
#include "screenshot.h"
#include "stamp_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace beb;
using namespace beb::gui;
using C = StampCtl;

namespace {

using beb::test::shot;

// A fresh plan for one test and the calls that hand a stamp from it to the dialog. The order of
// the members matters: doc is built with a reference to host, so host has to come first and go
// last.
struct Plan {
    DefaultHost host;
    PlanDocument doc{host};
    Plan() {
        // Set before NeuesModell(), so the new model is already built without the system clock.
        host.useSystemClock = false;
        doc.NeuesModell();
    }
    // A stamp as the plan window makes one.
    TStempel* stamp(TEArt art, const std::string& name, std::int32_t x, std::int32_t y, bool append = true) {
        // NeuerStempel hands back a reference, so the pointer is not null and needs no check in
        // the tests.
        return &test::NeuerStempel(doc, art, name, x, y, append);
    }
    // Gives the dialog the plan's own chains, sheet limits and counters, with the stamp's own
    // ZeiMX and ZeiMY as the position. s is dereferenced here and must not be null. Each prepare()
    // in the tests is paired with a finish(), also when one dialog edits two stamps in turn.
    void prepare(TStempdialog& d, TStempel* s) {
        d.prepare(s, doc.StempelKette, doc.StreckeKette, doc.Signalkette, doc.GleisKette, doc.TVKette,
                  doc.Schriftfeld.get(), doc.PlanmaxBreite, doc.PlanmaxHoehe, s->ZeiL.ZeiMX, s->ZeiL.ZeiMY,
                  doc.StempelZaehler, doc.GrafListe);
    }
};

// Runs act inside a modal dialog. exec() blocks in its own event loop, so act is queued first with
// a zero timer and fires once that loop turns. With d as the timer's context the call is dropped
// should d be gone by then.
int ExecWith(QDialog& d, std::function<void()> act) {
    QTimer::singleShot(0, &d, [&d, act] {
        act();
        // A failed QVERIFY in act returns only from act itself and would leave the dialog open;
        // without this close exec() would not return and the test would hang.
        if (d.isVisible()) d.close();
    });
    return d.exec();
}

} // namespace

// Each slot builds its own dialog and, where it needs a stamp, its own plan, so no slot depends on
// another. The plan is declared before the dialog and therefore outlives it, as the dialog works
// on the plan's stamps.
class StampDlgFormTest : public QObject {
    Q_OBJECT

private slots:
    // Every control of the editor's list has its widget, named after it.
    void everyControlHasItsWidget() {
        // Neither prepared nor shown: the widgets must be there from the constructor on.
        TStempdialog d;
        QCOMPARE(beb::test::ControlsWithoutTheirWidget<StampCtl>(&d), QStringList());
    }

    void opensWithItsCaptionsAndPreview() {
        Plan p;
        TStempel* s = p.stamp(TEArt::Anmerkung, "Anmerkung-1", 120, 80, /*append=*/false);
        TStempdialog d;
        QStringList errors;
        // Messages are collected instead of shown, so that the end of the test can demand there
        // were none.
        d.showError = [&](const QString& t) { errors << t; };
        p.prepare(d, s);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The stamp stays marked while it is being edited; finish() takes the mark away again, as
        // the last check shows.
        QVERIFY(s->Marked());
        QCOMPARE(d.windowTitle(), QStringLiteral("Anmerkung-1 ändern (Objekt: %1) max Anzahl [%2]")
                                      .arg(QString::fromStdString(s->FIndex))
                                      .arg(p.doc.StempelZaehler));
        QCOMPARE(d.PageControl()->tabText(0), QStringLiteral("Anordnung Text"));
        QCOMPARE(d.PageControl()->tabText(1), QStringLiteral("Form Linien"));
        QCOMPARE(d.OKButton()->text(), QStringLiteral("alles klar"));
        QCOMPARE(d.GrundScrollBox()->geometry(), QRect(10, 10, 500, 400));
        QCOMPARE(d.GZoomLabel()->text(), QStringLiteral("3,0"));
        QCOMPARE(d.control<QPushButton>(C::ButtonZeiLoe)->text(), QStringLiteral("Anmerkung-1 löschen"));
        QCOMPARE(d.control<QLineEdit>(C::EditKommZ1)->text(), QStringLiteral("Text eintragen oder Anmerkung löschen"));
        QCOMPARE(d.control<QComboBox>(C::CBZeichenart)->currentText(), QStringLiteral("Anmerkung"));
        QCOMPARE(d.control<QGroupBox>(C::GroupBoxLinieA)->title(), QStringLiteral("Linie A - Winkel: 14,0"));
        // isVisibleTo(&d) also counts hidden parents up to the dialog, so a control on a tab that
        // is not in front would be reported as not visible.
        QVERIFY(d.control(C::CheckBoxIndexIst)->isVisibleTo(&d));
        QVERIFY(!d.control(C::CBPfeilIst)->isVisibleTo(&d));

        // The screenshot of both tabs, for looking at.
        shot(d, "stampdlg_tab1.png");
        d.PageControl()->setCurrentIndex(1);
        shot(d, "stampdlg_tab2.png");
        QVERIFY(errors.isEmpty());
        d.finish();
        QVERIFY(!s->Marked());
    }

    void fieldsClampAndFilterAsTyped() {
        Plan p;
        TStempel* s = p.stamp(TEArt::Anmerkung, "Anmerkung-1", 120, 80);
        TStempdialog d;
        p.prepare(d, s);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* h = d.control<TNumEdit>(C::NEZeichTextHoehe);
        h->setFocus();
        // Selecting everything first makes the typed digits replace the old value instead of
        // joining it.
        h->selectAll();
        QTest::keyClicks(h, QStringLiteral("1200"));
        // 1200 is held down to 35 while the focus is still in the field, and the stamp already
        // carries the same 35.
        QCOMPARE(h->text(), QStringLiteral("35"));
        QCOMPARE(s->BezText.h, 35);

        // Letters and a minus do not get in.
        auto* x = d.control<TNumEdit>(C::NEZeichTextX);
        x->setFocus();
        x->selectAll();
        QTest::keyClicks(x, QStringLiteral("1a-5"));
        QCOMPARE(x->text(), QStringLiteral("15"));
        // The second X field follows the first without being typed into.
        QCOMPARE(d.control<TNumEdit>(C::NEZeiTextX2)->text(), QStringLiteral("15"));

        // The km keeps what was typed until the field is left.
        auto* km = d.control<QLineEdit>(C::EditkmZeich);
        km->setFocus();
        km->selectAll();
        QTest::keyClicks(km, QStringLiteral("1234"));
        QCOMPARE(km->text(), QStringLiteral("1234"));
        QCOMPARE(d.control<QLabel>(C::LabelFehlerZ)->text(), QStringLiteral("Eingabe zu groß (max 1000)"));
        // The stamp never waits for the field to be left: the text still reads 1234, but the value
        // stored is already the limited 999.999.
        QCOMPARE(s->kmText.km, 999.999);
        // Moving the focus away is what leaves the km field; only then is its text replaced by the
        // stored value, with a decimal comma.
        h->setFocus();
        QCOMPARE(km->text(), QStringLiteral("999,999"));
        d.finish();
    }

    void kindChoiceAndLineSwitches() {
        Plan p;
        TStempel* s = p.stamp(TEArt::Anmerkung, "Anmerkung-12", 120, 80);
        TStempdialog d;
        p.prepare(d, s);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QComboBox* kind = d.control<QComboBox>(C::CBZeichenart);
        kind->setCurrentIndex(1);
        // setCurrentIndex() does not send activated(), which Qt keeps for a choice by the user, so
        // the test sends it itself.
        emit kind->activated(1);
        // The kind's word is exchanged and the number kept: Anmerkung-12 becomes Linie-12.
        QCOMPARE(s->BezText.t, std::string("Linie-12"));
        QVERIFY(s->IstZA && s->IstZC);
        QCOMPARE(d.control<QLineEdit>(C::EditZeiBezText)->text(), QStringLiteral("Linie-12"));
        // Visibility is asked relative to the second tab's page, because that page is not in front
        // and everything on it would count as hidden relative to the dialog.
        QWidget* tab2 = d.PageControl()->widget(1);
        QVERIFY(d.control(C::GroupBoxLinieC)->isVisibleTo(tab2));
        d.control<QCheckBox>(C::CheckBoxC)->click();
        QVERIFY(!s->IstZC);
        QVERIFY(!d.control(C::GroupBoxLinieC)->isVisibleTo(tab2));
        d.finish();
    }

    void sketchKindsShowLinksAndSwitch() {
        Plan p;
        TStempel* g = p.stamp(TEArt::UfwGleis, "OltgGleis-1", 120, 80);
        TStempel* f = p.stamp(TEArt::UfwSp, "Speiseltg-1", 60, 60);
        // Set on the stamp directly, before the second prepare() below reads it into the form.
        g->ZeiL.IstTr = true;
        g->ZeiL.IstSch = true;
        g->ZeiT.PfeilIst = true;
        g->ZeiT.KommZ51 = "Q1";
        TStempdialog d;
        p.prepare(d, f);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        emit d.control<QComboBox>(C::CBNachbarA)->activated(1);
        // The link is entered at both stamps: end A of Speiseltg-1 names end B of OltgGleis-1
        // here, and the track's button B names A-Speiseltg-1 further down.
        QCOMPARE(d.control<QPushButton>(C::ButtonUfwA)->text(), QStringLiteral("B-OltgGleis-1 lösen"));
        // A linked end is locked against typing but still shows its value.
        QVERIFY(!d.control(C::NEZeiAX)->isEnabled());
        QCOMPARE(d.control<QLineEdit>(C::NEZeiAX)->text(), QStringLiteral("123"));
        d.PageControl()->setCurrentIndex(1);
        shot(d, "stampdlg_sp.png");
        d.finish();
        p.prepare(d, g);
        QCOMPARE(d.control<QCheckBox>(C::CBUfw)->text(), QStringLiteral("Trenner"));
        QCOMPARE(d.control<QPushButton>(C::ButtonUfwB)->text(), QStringLiteral("A-Speiseltg-1 lösen"));
        // isHidden() looks at the widget's own state, so the answer does not depend on which tab
        // is in front.
        QVERIFY(!d.control(C::GBSchalter)->isHidden());
        d.PageControl()->setCurrentIndex(1);
        shot(d, "stampdlg_gleis2.png");
        d.PageControl()->setCurrentIndex(0);
        shot(d, "stampdlg_gleis1.png");
        d.finish();
    }

    void doubledNameHoldsTheDialogOpen() {
        Plan p;
        TStempel* other = p.stamp(TEArt::Anmerkung, "Anmerkung-1", 20, 20);
        TStempel* s = p.stamp(TEArt::Anmerkung, "Anmerkung-2", 120, 80);
        TStempdialog d;
        QStringList errors;
        d.showError = [&](const QString& t) { errors << t; };
        p.prepare(d, s);
        const int r = ExecWith(d, [&] {
            d.control<QLineEdit>(C::EditZeiBezText)->setText(QStringLiteral("Anmerkung-1"));
            QVERIFY(d.control<QLineEdit>(C::EditZeiBezText)->palette().color(QPalette::Base) == QColor(192, 192, 192));
            // With the name still doubled, OK only reports the error; the dialog must stay open
            // for the correction that follows.
            d.OKButton()->click();
            QVERIFY(d.isVisible());
            QCOMPARE(errors, QStringList{QStringLiteral("Die doppelte Bezeichnung ist noch zu ändern!")});
            d.control<QLineEdit>(C::EditZeiBezText)->setText(QStringLiteral("Anmerkung-3"));
            QCOMPARE(d.control<QLabel>(C::LabelFehlerZ)->text(), QString());
            d.OKButton()->click();
        });
        // Accepted proves that the second OK ended the dialog.
        QCOMPARE(r, int(QDialog::Accepted));
        d.finish();
        // Correcting the double renamed only the edited stamp.
        QCOMPARE(s->BezText.t, std::string("Anmerkung-3"));
        QCOMPARE(other->BezText.t, std::string("Anmerkung-1"));
    }

    void pictureButtonTakesTheChosenBitmap() {
        Plan p;
        TStempel* s = p.stamp(TEArt::Anmerkung, "Anmerkung-1", 120, 80);
        const QString path = QString::fromStdString((beb::test::ProcessDir() / "stampdlg_pic.bmp").string());
        // The size returns in the button's caption as 20*10.
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::green);
        QVERIFY(img.save(path, "BMP"));
        TStempdialog d;
        // Answers in place of a file dialog, which would wait for a user.
        d.askPicture = [&](const QString&, const QString&) { return std::optional<QString>(path); };
        p.prepare(d, s);
        d.control<QCheckBox>(C::CBBildDatei)->click();
        QVERIFY(s->StempelBildZeigen);
        d.control<QPushButton>(C::ButtonBildDatei)->click();
        QCOMPARE(d.control<QPushButton>(C::ButtonBildDatei)->text(),
                 QStringLiteral("Bilddatei:stampdlg_pic.bmp  Größe:20*10"));
        // The stamp keeps the bare file name, without the directory the picture was chosen from.
        QCOMPARE(s->StempelBildInhalt, std::string("stampdlg_pic.bmp"));
        QFile::remove(path);
        d.finish();
    }

    void deleteMarksTheStampAndCloses() {
        Plan p;
        TStempel* s = p.stamp(TEArt::Anmerkung, "Anmerkung-1", 120, 80);
        TStempdialog d;
        p.prepare(d, s);
        const int r = ExecWith(d, [&] { d.control<QPushButton>(C::ButtonZeiLoe)->click(); });
        QCOMPARE(r, int(QDialog::Accepted));
        // Deleting only flags the stamp; the object is still there to be read after the dialog has
        // closed.
        QVERIFY(s->Stempeltot);
        d.finish();
    }

    void sketchOfAStemIsWrittenWhereChosen() {
        Plan p;
        TStempel* b = p.stamp(TEArt::Sammelschiene, "SSS-1", 200, 120);
        p.stamp(TEArt::UfwSp, "Speiseltg-1", 100, 60);
        TStempdialog d;
        const QString path = QString::fromStdString((beb::test::ProcessDir() / "stampdlg_form.bebufw").string());
        // A file left by an earlier run must not be able to satisfy the size check below.
        QFile::remove(path);
        d.askSketchFile = [&] { return std::optional<QString>(path); };
        p.prepare(d, b);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QComboBox* stamm = d.control<QComboBox>(C::CBStamm);
        QCOMPARE(stamm->placeholderText(), QStringLiteral("Stammbezug festlegen"));
        // The index travels with the signal, so the handler is reached without moving the box's
        // current entry.
        emit stamm->activated(0);
        QCOMPARE(b->StStammBez, std::string("Stamm"));
        QPushButton* save = d.control<QPushButton>(C::ButtonSkizzespeichern);
        QVERIFY(save->isVisibleTo(&d));
        QCOMPARE(save->text(), QStringLiteral("Skizze vom SSS-1 speichern"));
        save->click();
        // 69 + 3552 = 3621 bytes exactly; a file that was not written would give 0.
        QCOMPARE(QFileInfo(path).size(), qint64(69 + 2 * 1776));
        QFile::remove(path);
        d.finish();
    }
};

QTEST_MAIN(StampDlgFormTest)
#include "stampdlg_form_test.moc"
