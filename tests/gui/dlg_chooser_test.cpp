/*
 * Drives the modal chooser dialog the way a user would and checks what its caller gets back. Each
 * test that opens it goes through Run, which queues a callback, blocks in Edit while the callback
 * types, clicks or presses keys, and then packs the accepted flag and the three values into an
 * Outcome. Edit changes the caller's group, kind and name in place, so the tests can tell a
 * choice, an emptied name and a cancelled dialog apart by comparing those values. Other tests
 * check the layout of a dialog that is never shown and its creation through the registry.
 */
#include "gui/app/appdialogs.h"
#include "gui/plan/chooser_dialog.h"
#include "gui/plan/dialogbase.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace beb;
using namespace beb::gui;

namespace {

struct Outcome {
    // Starts as false, while gruppe and art have no initialiser; Run assigns them before an
    // Outcome is read.
    bool accepted = false;
    TElement gruppe;
    TEArt art;
    std::string name;
    // Compares all four members, so one check covers the flag and the caller's three values
    // together.
    bool operator==(const Outcome&) const = default;
};

// What the caller gets back when the chooser closes without a choice.
const Outcome kUnchanged{false, TElement::Nichts, TEArt::Weiche, "vorher"};

// Opens the chooser and lets `act` work on it while it is shown modally.
Outcome Run(TNeuObjektAuswahl& d, std::function<void()> act, TElement g = TElement::Nichts,
            TEArt a = TEArt::Weiche, std::string n = "vorher") {
    // Must be queued before Edit, which does not return until the dialog closes; the zero timer
    // fires once the dialog's own event loop runs.
    QTimer::singleShot(0, &d, [&d, act] {
        act();
        // A button press has normally closed the dialog by now. If act left it open, this close
        // lets Edit return instead of blocking the test.
        if (d.isVisible()) d.close();
    });
    Outcome o;
    // Has to precede the three copies below, since Edit writes its result into g, a and n.
    o.accepted = d.Edit(g, a, n);
    o.gruppe = g;
    o.art = a;
    o.name = n;
    return o;
}

} // namespace

class DlgChooserTest : public QObject {
    Q_OBJECT

private slots:
    void captionsAndLayout() {
        TNeuObjektAuswahl d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Auswahl neues Element"));
        QCOMPARE(d.size(), QSize(489, 329));
        QCOMPARE(d.BezT()->text(), QStringLiteral("Bezeichnung"));
        QCOMPARE(d.ObjektBezeichnung()->geometry(), QRect(200, 56, 89, 21));
        QToolButton* az = d.Button(ChooserCtl::AZBitBtn);
        QCOMPARE(az->text(), QStringLiteral("Achszähler"));
        QCOMPARE(az->geometry(), QRect(392, 200, 89, 89));
        QCOMPARE(d.Button(ChooserCtl::AnmwerkBitBtn)->text(), QStringLiteral("freieTexte+Linien"));
        // A dynamic property that was never set would read as 0 here, so a lost help number fails
        // the check.
        QCOMPARE(d.Button(ChooserCtl::AnmwerkBitBtn)->property("helpContext").toInt(), 106);
        // isHidden rather than isVisible: the dialog is not shown in this test, so isVisible would
        // be false for every button, whereas isHidden is true only for those hidden explicitly.
        QVERIFY(!d.Button(ChooserCtl::UfwReinBitBtn)->isHidden());
        QCOMPARE(d.Button(ChooserCtl::UfwReinBitBtn)->text(), QStringLiteral("Ufw Datei laden"));
        QCOMPARE(d.Button(ChooserCtl::UfwReinBitBtn)->geometry(), QRect(8, 296, 473, 25));
        QVERIFY(d.Button(ChooserCtl::UGlBitBtn)->isHidden());
    }

    void fromThePlanWindowOnlyTextsAndLinesArePressable() {
        TNeuObjektAuswahl d;
        QStringList enabled;
        const Outcome o = Run(d, [&] {
            // Collected while the name is still empty, in ChooserButtons order; the comparison
            // below depends on that order.
            for (const ChooserButtonInfo& i : ChooserButtons())
                if (d.Button(i.id)->isEnabled()) enabled << d.Button(i.id)->text();
            // A failing QVERIFY returns from this lambda only, not from the test; the click is
            // then skipped and Run closes the dialog.
            QVERIFY(d.ObjektBezeichnung()->text().isEmpty());
            QTest::mouseClick(d.Button(ChooserCtl::AnmwerkBitBtn), Qt::LeftButton);
        });
        QCOMPARE(enabled, (QStringList{QStringLiteral("freieTexte+Linien"), QStringLiteral("Strecke/System"),
                                       QStringLiteral("Ufw Datei laden")}));
        QVERIFY(o.accepted);
        QCOMPARE(o.gruppe, TElement::Stemp);
        QCOMPARE(o.art, TEArt::Anmerkung);
        QCOMPARE(o.name, std::string("Text"));

        // Reopens the same dialog. With nothing typed the name comes from the kind pressed, here
        // "neu" and above "Text", not from the caller's "vorher".
        const Outcome s = Run(d, [&] { d.Button(ChooserCtl::StreckeBitBtn)->click(); });
        QCOMPARE(s.gruppe, TElement::Strecke);
        QCOMPARE(s.name, std::string("neu"));
    }

    void typedNameAndKsSignal() {
        TNeuObjektAuswahl d;
        bool allEnabled = false;
        const Outcome o = Run(d, [&] {
            QTest::keyClicks(d.ObjektBezeichnung(), QStringLiteral("A1"));
            allEnabled = d.Button(ChooserCtl::KsSigBitBtn)->isEnabled() && d.Button(ChooserCtl::TVBitBtn)->isEnabled();
            d.Button(ChooserCtl::KsSigBitBtn)->click();
        });
        QVERIFY(allEnabled);
        QVERIFY(o.accepted);
        QCOMPARE(o.gruppe, TElement::Signal);
        QCOMPARE(o.art, TEArt::KsSignal);
        QCOMPARE(o.name, std::string("A1"));
    }

    // Typing X and deleting it leaves the buttons enabled, unlike a field never typed in. The
    // press is then accepted but yields Nichts, leer and "tot", so accepted alone does not mean
    // that an element was chosen.
    void clearedNameReturnsNothing() {
        TNeuObjektAuswahl d;
        const Outcome o = Run(d, [&] {
            QTest::keyClicks(d.ObjektBezeichnung(), QStringLiteral("X"));
            QTest::keyClick(d.ObjektBezeichnung(), Qt::Key_Backspace);
            QVERIFY(d.Button(ChooserCtl::HvSignalBitBtn)->isEnabled());
            d.Button(ChooserCtl::HvSignalBitBtn)->click();
        });
        QVERIFY(o.accepted);
        QCOMPARE(o.gruppe, TElement::Nichts);
        QCOMPARE(o.art, TEArt::leer);
        QCOMPARE(o.name, std::string("tot"));
    }

    void closeBoxAndEscLeaveTheCallersValues() {
        for (const bool esc : {false, true}) {
            TNeuObjektAuswahl d;
            bool closedByKey = false;
            const Outcome o = Run(d, [&] {
                QTest::keyClicks(d.ObjektBezeichnung(), QStringLiteral("B2"));
                if (!esc) return; // Run closes it as the close box does
                QTest::keyClick(d.ObjektBezeichnung(), Qt::Key_Escape);
                // Read before Run's fallback close, so it shows that Esc itself closed the dialog.
                closedByKey = !d.isVisible();
            });
            QCOMPARE(closedByKey, esc);
            QVERIFY(!o.accepted);
            QCOMPARE(o.gruppe, TElement::Nichts);
            QCOMPARE(o.art, TEArt::Weiche);
            QCOMPARE(o.name, std::string("vorher"));
        }
    }

    void returnGoesFromTheNameToTheButtonsAndPressesTheFocusedOne() {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            TNeuObjektAuswahl d;
            QWidget* afterName = nullptr;
            const Outcome o = Run(d, [&] {
                d.activateWindow();
                d.ObjektBezeichnung()->setFocus();
                QTest::keyClicks(d.ObjektBezeichnung(), QStringLiteral("A1"));
                QTest::keyClick(d.ObjektBezeichnung(), key);
                afterName = d.focusWidget();
                // Had the first key already closed the dialog, no second key is sent, and the
                // checks after Run decide.
                if (!d.isVisible()) return;
                d.Button(ChooserCtl::KsSigBitBtn)->setFocus();
                QTest::keyClick(d.Button(ChooserCtl::KsSigBitBtn), key);
            });
            // Only the type of the focused widget is checked, not which button it is; a null
            // afterName fails as well.
            QVERIFY(qobject_cast<QToolButton*>(afterName));
            QVERIFY(o.accepted);
            QCOMPARE(o.gruppe, TElement::Signal);
            QCOMPARE(o.art, TEArt::KsSignal);
            QCOMPARE(o.name, std::string("A1"));
        }
    }

    // A kind button pressed with the keyboard chooses what the mouse does.
    void keyboardPressesChooseAsTheMouseDoes() {
        struct Case {
            const char* what;
            std::function<void(QToolButton*)> press;
        };
        const Case cases[] = {
            {"mouse", [](QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
            {"Space", [](QToolButton* b) { QTest::keyClick(b, Qt::Key_Space); }},
            {"Return", [](QToolButton* b) { QTest::keyClick(b, Qt::Key_Return); }},
        };
        for (const Case& k : cases) {
            TNeuObjektAuswahl d;
            const Outcome o = Run(d, [&] {
                d.activateWindow();
                QTest::keyClicks(d.ObjektBezeichnung(), QStringLiteral("A1"));
                QToolButton* b = d.Button(ChooserCtl::HvSignalBitBtn);
                b->setFocus();
                k.press(b);
            });
            // The extra parentheses keep the macro from splitting the braced initialiser at its
            // commas; k.what names the failing way of pressing.
            QVERIFY2(o == (Outcome{true, TElement::Signal, TEArt::HvSignal, "A1"}), k.what);
        }
    }

    // The one chooser of the program: a choice of one opening is never the
    // answer of the next, whichever way that one is left without a press.
    void anEarlierChoiceNeverComesBack() {
        // Shared by all openings of this test on purpose, since a new dialog could not carry over
        // the earlier A1 and KsSignal.
        TNeuObjektAuswahl d;
        const Outcome first = Run(d, [&] {
            QTest::keyClicks(d.ObjektBezeichnung(), QStringLiteral("A1"));
            d.Button(ChooserCtl::KsSigBitBtn)->click();
        });
        QVERIFY(first.accepted);
        const std::function<void()> leave[] = {
            [] {}, // the close box (Run closes it so)
            [&] { QTest::keyClick(d.ObjektBezeichnung(), Qt::Key_Escape); },
            [&] {
                d.accept(); // a confirmation without a press leaves it open
                QVERIFY(d.isVisible());
            },
        };
        for (const auto& act : leave) {
            // Run's default arguments equal the values in kUnchanged, so equality means not
            // accepted and nothing written.
            QVERIFY(Run(d, act) == kUnchanged);
        }
        // Nor does the dialog look chosen: a fresh name field, few buttons.
        const Outcome again = Run(d, [&] {
            QVERIFY(d.ObjektBezeichnung()->text().isEmpty());
            QVERIFY(!d.Button(ChooserCtl::KsSigBitBtn)->isEnabled());
            d.Button(ChooserCtl::StreckeBitBtn)->click();
        });
        QCOMPARE(again.gruppe, TElement::Strecke);
        QCOMPARE(again.name, std::string("neu"));
    }

    void registeredUnderTheirFormNames() {
        DialogRegistry r;
        registerApplicationDialogs(r);
        QWidget owner;
        // Comes after registration and before the lookups: get finds a dialog by its type and must
        // not return null here.
        r.createAll(&owner);
        QVERIFY(r.get<TNeuObjektAuswahl>());
        QVERIFY(r.get<TQuellEdit>());
    }
};

QTEST_MAIN(DlgChooserTest)
#include "dlg_chooser_test.moc"
