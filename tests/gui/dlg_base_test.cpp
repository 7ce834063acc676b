/*
 * Runs the TQuellEdit dialog as a user would and checks what it shows and returns. The first test
 * opens it modally three times and compares the exec results. The second keeps one dialog shown
 * without exec and steps through a preview setup, wheel, mouse and zoom controls. Its steps build
 * on each other: scroll positions, mouse read-outs and zoom texts follow from the zoom the step
 * before left, so their order matters.
 */
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "gui/plan/dialogbase.h"
#include "plan_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace beb;
using namespace beb::gui;

namespace {

using beb::test::FixedHost;

// The zero timer is queued before exec() blocks, so act runs inside the dialog's own event loop.
// With d as context, the callback dies with the dialog.
int ExecWith(QDialog& d, std::function<void()> act) {
    QTimer::singleShot(0, &d, [&d, act] {
        act();
        // If act ended the dialog, its result stands. Otherwise this close ends exec(), so a key
        // that does nothing yields Rejected instead of hanging the test.
        if (d.isVisible()) d.close();
    });
    return d.exec();
}

} // namespace

class DlgBaseTest : public QObject {
    Q_OBJECT

private slots:
    void okAnswersEnterAndEscTheCloseBoxDoesNot() {
        TQuellEdit d;
        QCOMPARE(d.OKButton()->text(), QStringLiteral("alles klar"));
        QVERIFY(d.OKButton()->isDefault());
        QVERIFY(d.CancelBtn()->isHidden());
        QVERIFY(d.HilfeButton()->isHidden());
        QCOMPARE(d.GZoomLabel()->text(), QStringLiteral("1,0"));

        QCOMPARE(ExecWith(d, [&] { QTest::keyClick(&d, Qt::Key_Escape); }), int(QDialog::Accepted));
        QCOMPARE(ExecWith(d, [&] { QTest::keyClick(&d, Qt::Key_Return); }), int(QDialog::Accepted));
        QCOMPARE(ExecWith(d, [&] { d.close(); }), int(QDialog::Rejected));
    }

    void previewFollowsSetupZoomAndMouse() {
        DefaultHost host = FixedHost();
        PlanDocument doc(host);
        doc.NeuesModell();
        TQuellEdit d;
        d.GFlaecheSetzen(2, doc, 70, 65, {nullptr, doc.Signalkette, nullptr, nullptr, nullptr});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.GrundScrollBox()->geometry(), QRect(10, 10, 500, 400));
        // The 420 x 297 mm plan at zoom 5: 420 * 5 = 2100 and 297 * 5 = 1485.
        QCOMPARE(d.GrundFlaeche()->size(), QSize(2100, 1485));
        QCOMPARE(d.GZoomLabel()->text(), QStringLiteral("5,0"));
        QCOMPARE(d.GZoomScrollBar()->value(), 5);
        QCOMPARE(d.MitteLabel()->text(), QStringLiteral("70,65"));
        QCOMPARE(d.BreiteHoehenLabel()->text(), QStringLiteral("420,297"));
        // Centred on 70,65: 350 - 250 and 325 - 200.
        QCOMPARE(d.GrundScrollBox()->horizontalScrollBar()->value(), 100);
        QCOMPARE(d.GrundScrollBox()->verticalScrollBar()->value(), 125);

        // The wheel moves by ten times the zoom per notch.
        QWheelEvent down(QPointF(50, 50), d.GrundScrollBox()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                         QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // A delta of -120 is one notch down: 10 * 5 = 50, so 125 becomes 175.
        QApplication::sendEvent(d.GrundScrollBox()->viewport(), &down);
        QCOMPARE(d.GrundScrollBox()->verticalScrollBar()->value(), 175);

        // The mouse shows plan millimetres: 52 / 5 = 10.4 and 102 / 5 = 20.4.
        QMouseEvent move(QEvent::MouseMove, QPointF(52, 102), d.GrundFlaeche()->mapToGlobal(QPointF(52, 102)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(d.GrundFlaeche(), &move);
        QCOMPARE(d.MausLabel()->text(), QStringLiteral("10,20"));
        // A click updates the read-out too: 500 / 5 = 100 and 250 / 5 = 50.
        QTest::mouseClick(d.GrundFlaeche(), Qt::LeftButton, {}, QPoint(500, 250));
        QCOMPARE(d.MausLabel()->text(), QStringLiteral("100,50"));

        QTest::mouseClick(d.PlusButton(), Qt::LeftButton);
        QCOMPARE(d.GZoomLabel()->text(), QStringLiteral("5,1"));
        // 420 * 5.1 falls just under 2142 and is cut, not rounded.
        QCOMPARE(d.GrundFlaeche()->width(), 2141); // 5.1 is a little less than 5.1 in binary
        d.GZoomScrollBar()->setValue(3); // as the user moves it
        QCOMPARE(d.GZoomLabel()->text(), QStringLiteral("3,0"));
        QTest::mouseClick(d.ZoomEinsButton(), Qt::LeftButton);
        QCOMPARE(d.GZoomScrollBar()->value(), 1);
        QTest::mouseClick(d.MinusButton(), Qt::LeftButton);
        QCOMPARE(d.GZoomLabel()->text(), QStringLiteral("0,9"));

        // The preview draws the plan: something that is not white.
        const QImage img = d.GrundFlaeche()->grab().toImage();
        bool drawn = false;
        // Every second pixel in both directions is sampled, stopping at the first coloured one.
        for (int y = 0; y < img.height() && !drawn; y += 2)
            for (int x = 0; x < img.width() && !drawn; x += 2) drawn = img.pixelColor(x, y) != QColor(Qt::white);
        QVERIFY(drawn);

        // The print dialog fits the plot into the box.
        d.GFlaecheSetzen(3, doc, 1189, 841);
        QCOMPARE(d.GZoomLabel()->text(), QStringLiteral("0,3"));
        QCOMPARE(d.MitteLabel()->text(), QStringLiteral("0,0"));
        // 400 / 1189 is about 0.336, shown as 0,3; 841 times that is 282.9, cut to 282.
        QCOMPARE(d.GrundFlaeche()->size(), QSize(400, 282));
    }
};

QTEST_MAIN(DlgBaseTest)
#include "dlg_base_test.moc"
