// The track dialog as a user works it, and how the plan window reaches it.
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "gui/app/appdialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/controls/numedit.h"
#include "gui/app/bebplanform.h"
#include "gui/track/track_editor_dialog.h"
#include "form_kinds.h"
#include "recording_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace beb;
using namespace beb::gui;
using C = TrackCtl;

namespace {

using beb::test::RecordingMessages;

// Appends a named track of the given kind to the plan and returns the object the plan holds, so
// tests can compare its address with the chain. Identifiers follow the order of the calls: in a
// new plan the first track becomes GL1 and the second GL2, which the captions and partner names
// checked below rely on.
TGleis& AddTrack(PlanDocument& doc, const std::string& name, TEArt art, TPoint at) {
    TGleis* g = doc.NewGleis();
    g->BezText.t = name;
    g->WeArt = art;
    g->SetFFIndex(doc.NeuerGleisIndex());
    // Works on the kind, so WeArt has to be set before it.
    g->WeichenArtSetzen();
    g->Null = at;
    g->SetMarked(false);
    doc.GEAdd(g);
    return *g;
}

// Sends a move with no button held straight to the widget; the real cursor stays where it is.
// sendEvent returns after the handler has run, so the effect can be checked on the next line.
void moveTo(QWidget* w, QPoint p) {
    QMouseEvent ev(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &ev);
}

} // namespace

class TrackDialogTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    // Qt Test runs all slots on one object, so texts collected here stay from slot to slot.
    RecordingMessages msgs;

private slots:
    // Every control of the editor's list has its widget, named after it.
    void everyControlHasItsWidget() {
        TGleisElemEdit d;
        // Compared with an empty list rather than by count, so a failure prints an entry of the
        // list.
        QCOMPARE(beb::test::ControlsWithoutTheirWidget<TrackCtl>(&d), QStringList());
    }

    void controlsEditTheTrack() {
        PlanDocument doc(host);
        doc.NeuesModell();
        TGleis& w1 = AddTrack(doc, "W1", TEArt::Weiche, {120, 90});
        TGleis& w2 = AddTrack(doc, "W2", TEArt::DKW, {160, 90});
        doc.SkizzeZeigenSetzenAlle(true); // as the plan window's painting does
        // Switched off again after the call for all tracks; otherwise the check after prepare()
        // would hold without prepare() doing anything.
        w2.GlSkizzeZeigen = false;
        TGleisElemEdit dlg;
        QStringList errors;
        // Collects the messages instead of showing them. The list is cleared after each expected
        // message, so every comparison covers only the steps since then, and the last one proves
        // that nothing more came.
        dlg.showError = [&](const QString& t) { errors << t; };
        // prepare() and show() stand in for a modal run, which would block the test here; finish()
        // is therefore called by hand at the end.
        QVERIFY(dlg.prepare(&w2, doc, 140, 90, doc.GleisZaehler));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("DKW W2 ändern (Objekt: GL2) max Anzahl [2]"));
        QCOMPARE(dlg.PageControl1()->count(), 3);
        QCOMPARE(dlg.PageControl1()->tabText(1), QStringLiteral("Ausrüstung"));
        QCOMPARE(dlg.GrundScrollBox()->geometry(), QRect(8, 8, 500, 300));
        QVERIFY(w2.Marked());
        QVERIFY(w2.GlSkizzeZeigen); // the edited track shows in the preview

        // Typed numbers: letters are dropped, the sheet's height limits a length
        // (said once; the field shows the limit once it is left).
        auto* lang = dlg.control<TNumEdit>(C::NEALang);
        lang->selectAll();
        // 1, 15 and 150 lie within 297; only the last digit goes beyond it, so one message comes
        // and 297 is stored while the field still reads 1500.
        QTest::keyClicks(lang, "x1500");
        QCOMPARE(lang->text(), QStringLiteral("1500"));
        QCOMPARE(w2.GlSchA.Lang, 297.0);
        QCOMPARE(errors, QStringList{QStringLiteral("Eingabe zu groß (max 297); es bleibt 297")});
        errors.clear();
        lang->selectAll();
        QTest::keyClicks(lang, "012");
        QCOMPARE(lang->text(), QStringLiteral("012")); // kept while it means what is stored
        QCOMPARE(w2.GlSchA.Lang, 12.0);
        auto* winkel = dlg.control<TNumEdit>(C::NETextWinkel);
        winkel->selectAll();
        // The third digit does not stay, and no message comes: the next comparison of errors finds
        // only the one about the height.
        QTest::keyClicks(winkel, "400");
        QCOMPARE(winkel->text(), QStringLiteral("40"));
        // A huge label still paints.
        auto* hoehe = dlg.control<TNumEdit>(C::NETextHoehe);
        hoehe->selectAll();
        // 9999 still fits; the fifth digit passes 10000, which is then the stored height that
        // grab() has to paint.
        QTest::keyClicks(hoehe, "99999");
        QVERIFY(!dlg.grab().isNull());
        QCOMPARE(errors, QStringList{QStringLiteral("Eingabe zu groß (max 10000); es bleibt 10000")});
        errors.clear();
        hoehe->selectAll();
        QTest::keyClicks(hoehe, "4");

        // The kind buttons: a switch has no leg B and no drive at c/d.
        dlg.PageControl1()->setCurrentIndex(2);
        dlg.control<QToolButton>(C::WeicheBB)->click();
        QCOMPARE(w2.WeArt, TEArt::Weiche);
        // Changing the kind replaced the length of 12 typed before.
        QCOMPARE(w2.GlSchA.Lang, 10.0);
        QVERIFY(dlg.control<QToolButton>(C::WeicheBB)->isChecked());
        QVERIFY(!dlg.control<QToolButton>(C::DKWBB)->isChecked());
        // A widget on a tab page that is not current is never visible, so the page is chosen
        // before its controls are checked.
        dlg.PageControl1()->setCurrentIndex(0);
        QVERIFY(dlg.control(C::NECLang)->isVisible());
        QVERIFY(!dlg.control(C::NEBLang)->isVisible());
        QVERIFY(!dlg.control<QCheckBox>(C::CheckBoxB)->isChecked());
        QVERIFY(!dlg.control(C::CheckBoxB)->isEnabled());
        dlg.PageControl1()->setCurrentIndex(1);
        QVERIFY(!dlg.control(C::GroupBoxWCD)->isVisible());
        // Shows that the page itself is up, so the hidden group above is hidden for its own sake.
        QVERIFY(dlg.control(C::GroupBoxWAB)->isVisible());
        auto* drive = dlg.control<QComboBox>(C::AntriebArtAB);
        QCOMPARE(drive->currentText(), QStringLiteral("Fernbedienung"));
        drive->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the test emits it.
        emit drive->activated(1);
        QCOMPARE(w2.WAB.Antrieb, TAntrieb::Ortsbed);
        dlg.PageControl1()->setCurrentIndex(0);

        // Linking leg A to leg C of W1 moves W2 there; the unlink button
        // takes the list's place and names the partner.
        auto* nb = dlg.control<QComboBox>(C::CBNachBarA);
        const int item = nb->findText(QStringLiteral("C-GL1"));
        QVERIFY(item >= 0);
        emit nb->activated(item);
        // W2 came from x = 160; the position field has to follow the move as well.
        QCOMPARE(w2.Null, (TPoint{140, 90}));
        QCOMPARE(w1.GlSchC.Nachbar, std::string("A-GL2"));
        QCOMPARE(dlg.control<TNumEdit>(C::NumEditMMX)->text(), QStringLiteral("140"));
        auto* loesen = dlg.control<QPushButton>(C::ButtonGleisA);
        QVERIFY(loesen->isVisible());
        QVERIFY(!nb->isVisible());
        QCOMPARE(loesen->text(), QStringLiteral("C-GL1"));

        if (qEnvironmentVariableIsSet("BEB_SHOTS"))
            for (int tab = 0; tab < 3; ++tab) {
                dlg.PageControl1()->setCurrentIndex(tab);
                dlg.grab().save(qEnvironmentVariable("BEB_SHOTS") + QStringLiteral("/gleisdialog%1.png").arg(tab));
            }
        // The link controls are on the first page, and the visibility check below needs it
        // current, also after the pictures.
        dlg.PageControl1()->setCurrentIndex(0);

        loesen->click();
        QCOMPARE(w1.FGleisC, nullptr);
        QVERIFY(nb->isVisible());

        // Delete closes the dialog; the track comes back as "tot".
        QCOMPARE(dlg.control<QPushButton>(C::ButtonWeLoe)->text(), QStringLiteral("Weiche W2 löschen"));
        dlg.control<QPushButton>(C::ButtonWeLoe)->click();
        // Deleting also ends with Accepted, so the result alone does not tell it from OK; the
        // identifier "tot" does.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
        dlg.finish();
        QCOMPARE(w2.FIndex, std::string("tot"));
        QVERIFY(!w2.Marked());
        QVERIFY(errors.isEmpty());
    }

    void planWindowOpensItOnATrackAndDropsANamelessOne() {
        THauptForm main(host, msgs);
        // Registered first, so that createAll() finds the dialogs to create.
        registerApplicationDialogs(main.dialogs());
        main.dialogs().createAll(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* plan = qobject_cast<TBebPlanForm*>(main.NewWindow());
        plan->NeuesModell();
        // At zoom 2 the track at (60, 60) on the sheet is met at pixel (120, 120), where the mouse
        // events below go.
        plan->SetPlanZoom(2);
        PlanDocument& doc = plan->document();
        QTemporaryDir tmp;
        // Keeps the rescue file in a folder that is removed when the slot ends.
        doc.Dateiretter = tmp.filePath(QStringLiteral("rescue.beb")).toStdString();
        TGleis& w = AddTrack(doc, "W7", TEArt::Weiche, {60, 60});
        // Where the sheet's frame lies under the track too, the track is chosen.
        plan->overlapChooser = [](const OverlapDialog& d) {
            for (const OverlapButton& b : d.Buttons)
                if (b.Visible && b.Caption.find("Weiche") != std::string::npos) return b.ModalResult;
            return mrCancel;
        };

        // A right click on the track opens its dialog.
        QString seen;
        // Armed before the click, because the press may not return until the dialog closes; the
        // timer then fires inside the dialog's own event loop.
        QTimer::singleShot(200, [&] {
            if (auto* d = qobject_cast<TGleisElemEdit*>(QApplication::activeModalWidget())) {
                seen = d->windowTitle();
                d->OKButton()->click();
            }
        });
        plan->neuObjektChooser = [](TElement&, TEArt&, std::string&) { return false; };
        moveTo(plan->Planflaeche(), QPoint(120, 120));
        QVERIFY(plan->interaction().Hinweis().find("Weiche W7") != std::string::npos);
        QTest::mousePress(plan->Planflaeche(), Qt::RightButton, {}, QPoint(120, 120));
        QTRY_COMPARE(seen, QStringLiteral("Weiche W7 ändern (Objekt: GL1) max Anzahl [1]"));
        // OK keeps the very same object at the head of the chain.
        QCOMPARE(doc.GleisKette, &w);

        // A track whose name was emptied is not shown and leaves the chain.
        w.BezText.t.clear();
        seen.clear();
        moveTo(plan->Planflaeche(), QPoint(121, 120));
        QTest::mousePress(plan->Planflaeche(), Qt::RightButton, {}, QPoint(121, 120));
        QTest::qWait(300);
        QVERIFY(seen.isEmpty());
        // W7 was the only track, so the chain is now empty.
        QCOMPARE(doc.GleisKette, nullptr);
        for (const auto& t : msgs.texts) QVERIFY2(t.find("nicht verfügbar") == std::string::npos, t.c_str());
        doc.Changed = false;
    }
};

// Supplies main() with a QApplication; the moc file is included after it because the Q_OBJECT
// class is declared in this source file, not in a header.
QTEST_MAIN(TrackDialogTest)
#include "trackdlg_form_test.moc"
