#include "gui/controls/colorcombo.h"
#include "gui/controls/colorselector.h"
#include "gui/controls/numedit.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {
QPoint cellCentre(int i) {
    const TRect r = ColorPalette::Cell(i);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}
} // namespace

class DlgControlsTest : public QObject {
    Q_OBJECT

private slots:
    // The number edit yields the number its text reads as, and only such a
    // text: a pasted decimal is refused (never 125 for 12.5), an emptied field
    // stores nothing; both keep yielding the last good number, which the
    // field shows again when it is left.
    void numberReadsOnlyWholeNumbersAndKeepsTheLastGood() {
        TNumEdit e;
        QList<int> seen;
        connect(&e, &QLineEdit::textChanged, &e, [&] { seen << e.Number(); });
        auto leave = [&] {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(&e, &out);
        };
        e.setText(QStringLiteral("15"));
        QCOMPARE(seen, QList<int>{15});

        const struct {
            QString text;
            bool refused;
        } cases[] = {{QStringLiteral("12.5"), true}, {QStringLiteral("12,5"), true}, {QStringLiteral("1a"), true},
                     {QString(), false},             {QStringLiteral("-"), false}};
        for (const auto& c : cases) {
            seen.clear();
            e.setText(c.text);
            QCOMPARE(seen, QList<int>{15});
            QCOMPARE(e.text(), c.text); // reading leaves the text as it is
            QCOMPARE(e.Refused(), c.refused);
            QCOMPARE(e.toolTip().contains(QStringLiteral("es bleibt 15")), c.refused);
            leave();
            QCOMPARE(e.text(), QStringLiteral("15"));
            QVERIFY(!e.Refused());
        }

        e.setValue(-7);
        QCOMPARE(e.text(), QStringLiteral("-7"));
        QCOMPARE(e.Number(), -7);
        QCOMPARE(e.Value(), -7);
    }

    void colorChangeFiresOnlyOnADifferentValue() {
        TColorCombo c;
        QCOMPARE(c.size(), QSize(40, 20));
        QCOMPARE(c.Color(), clWhite);
        QSignalSpy spy(&c, &TColorCombo::OnChange);
        c.setColor(clWhite);
        QCOMPARE(spy.count(), 0);
        c.setColor(clRed);
        QCOMPARE(spy.count(), 1);
        c.setColor(clRed);
        QCOMPARE(spy.count(), 1);
        // The palette choosing the colour already shown fires nothing either.
        c.Selected(TSelectedResult::srOk, clRed);
        QCOMPARE(spy.count(), 1);
        c.Selected(TSelectedResult::srCancel, 0);
        QCOMPARE(c.Color(), clRed);
        // "&Andere...": the colour dialog's choice, or nothing when cancelled.
        c.moreColors = [](TColor current, QWidget*) -> std::optional<TColor> {
            return current == clRed ? std::optional<TColor>(clTeal) : std::nullopt;
        };
        c.Selected(TSelectedResult::srMore, 0);
        QCOMPARE(c.Color(), clTeal);
        c.Selected(TSelectedResult::srMore, 0);
        QCOMPARE(c.Color(), clTeal);
        QCOMPARE(spy.count(), 2);
    }

    void paletteOpensBelowTheButtonAndChoosesOnRelease() {
        QWidget form;
        form.resize(200, 120);
        auto* c = new TColorCombo(&form);
        c->move(30, 40);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy spy(c, &TColorCombo::OnChange);

        QTest::mouseClick(c, Qt::LeftButton);
        TColorSelector* pal = c->ColSelector();
        QTRY_VERIFY(pal->isVisible());
        QCOMPARE(pal->size(), QSize(76, 108));
        // Directly below, one pixel apart: 21 pixels below the button's top edge.
        QCOMPARE(pal->pos(), c->mapToGlobal(QPoint(0, 21)));

        // Pressed on a cell, released off the grid: no choice.
        QTest::mousePress(pal, Qt::LeftButton, {}, cellCentre(2));
        QVERIFY(pal->isVisible());
        QTest::mouseRelease(pal, Qt::LeftButton, {}, QPoint(40, 95));
        QVERIFY(!pal->isVisible());
        QCOMPARE(spy.count(), 0);

        // Pressed on one cell, released over another: that one.
        c->openPalette();
        QTRY_VERIFY(pal->isVisible());
        QTest::mouseMove(pal, cellCentre(5));
        QCOMPARE(pal->ActColor(), 5);
        QTest::mousePress(pal, Qt::LeftButton, {}, cellCentre(5));
        QTest::mouseRelease(pal, Qt::LeftButton, {}, cellCentre(14));
        QCOMPARE(c->Color(), clNavy);
        QCOMPARE(spy.count(), 1);

        // A press outside the open palette closes it without a choice.
        c->openPalette();
        QTRY_VERIFY(pal->isVisible());
        QTest::mousePress(pal, Qt::LeftButton, {}, QPoint(-20, 50));
        QVERIFY(!pal->isVisible());
        QCOMPARE(c->Color(), clNavy);

        // Keys: Esc cancels, A asks for the colour dialog.
        int more = 0;
        c->moreColors = [&](TColor, QWidget*) -> std::optional<TColor> {
            ++more;
            return std::nullopt;
        };
        c->openPalette();
        QTRY_VERIFY(pal->isVisible());
        QTest::keyClick(pal, Qt::Key_B);
        QVERIFY(pal->isVisible());
        QTest::keyClick(pal, Qt::Key_Escape);
        QVERIFY(!pal->isVisible());
        c->openPalette();
        QTRY_VERIFY(pal->isVisible());
        QTest::keyClick(pal, Qt::Key_A);
        QVERIFY(!pal->isVisible());
        QCOMPARE(more, 1);
        // "&Andere..." with the mouse.
        c->openPalette();
        QTRY_VERIFY(pal->isVisible());
        QTest::mousePress(pal, Qt::LeftButton, {}, QPoint(10, 90));
        QCOMPARE(more, 2);
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(DlgControlsTest)
#include "dlg_controls_test.moc"
