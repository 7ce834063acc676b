// The plan window on the screen: drawn at the screen's own pixels, and the
// overlays over the sheet painted whole wherever the plan is scrolled.
#include "core/plan/plan_document.h"
#include "gui/app/mainwindow.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/app/bebplanform.h"
#include "gui/plan/plan_scene.h"
#include "plan_test_support.h"
#include "recording_messages.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace beb;
using namespace beb::gui;

namespace {

// The regions a widget paints.
class Painted : public QObject {
public:
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace

class PlanScreenTest : public QObject {
    Q_OBJECT

    DefaultHost host = test::FixedHost();
    test::RecordingMessages msgs;
    std::unique_ptr<THauptForm> main;

    TBebPlanForm& newPlan(double zoom) {
        auto* plan = qobject_cast<TBebPlanForm*>(main->NewWindow());
        plan->NeuesModell();
        plan->SetPlanZoom(zoom);
        plan->resize(700, 500);
        plan->show();
        QCoreApplication::processEvents();
        plan->Planflaeche()->zeigenSofort();
        return *plan;
    }

private slots:
    void init() {
        main = std::make_unique<THauptForm>(host, msgs);
        main->resize(1000, 800);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    void cleanup() {
        for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
            if (auto* p = qobject_cast<TBebPlanForm*>(s)) p->document().Changed = false;
        main.reset();
    }

    // At 125 % or 150 % every device pixel of the plan is the one a painter
    // drawing the plan at that scale gives: no picture of 100 % stretched,
    // whose texts would be blurred.
    void thePlanIsDrawnAtTheScreensPixels() {
        TBebPlanForm& plan = newPlan(3);
        PlanPaintBox* box = plan.Planflaeche();
        const double s = box->devicePixelRatioF();
        // Below the overlays at the view's corner; whole device pixels at 125 % and 150 %.
        const QRect teil(0, 40, 400, 200);
        QImage shot = box->grab(teil).toImage();
        shot.setDevicePixelRatio(1);
        QCOMPARE(shot.size(), QSize(int(std::lround(400 * s)), int(std::lround(200 * s))));
        const QSize ganz(int(std::ceil(box->width() * s)), int(std::ceil(box->height() * s)));
        QImage soll(ganz, QImage::Format_RGB32);
        soll.fill(Qt::white);
        {
            QPainter p(&soll);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setWorldTransform(QTransform::fromScale(s, s));
            QtCanvas c(p);
            const PlanDrawing d = PlanDrawingOf(plan.document(), plan.PlanZoom(), false);
            d.begin(c);
            for (std::size_t i = 0; i < d.parts; ++i) d.part(c, i);
            d.end(c);
        }
        const QRect geraet(0, int(std::lround(40 * s)), shot.width(), shot.height());
        QVERIFY(shot.convertToFormat(QImage::Format_RGB32) == soll.copy(geraet));
    }

    // Scrolled, the plan's pixels move and only the strip scrolled in is
    // painted; the overlays stand at the view's corner, so their place
    // before and their place now are painted whole as well.
    void scrolledOverlaysArePaintedWhole() {
        TBebPlanForm& plan = newPlan(5);
        PlanPaintBox* box = plan.Planflaeche();
        QScrollBar* v = plan.ScrollBebPlanBox()->verticalScrollBar();
        QScrollBar* h = plan.ScrollBebPlanBox()->horizontalScrollBar();
        QVERIFY(v->maximum() > 400 && h->maximum() > 400);
        v->setValue(300);
        h->setValue(200);
        QCoreApplication::processEvents();
        box->zeigenSofort();
        Painted painted;
        box->installEventFilter(&painted);
        for (const auto& [dx, dy] : {std::pair{0, -30}, {-17, 0}, {40, 25}}) {
            const QRect vorher = box->overlayArea();
            QVERIFY(!vorher.isEmpty());
            painted.region = QRegion();
            h->setValue(h->value() + dx);
            v->setValue(v->value() + dy);
            QCoreApplication::processEvents();
            const QRect nachher = box->overlayArea();
            QVERIFY(nachher != vorher);
            const QRegion sichtbar = box->visibleRegion();
            for (const QRect& r : {vorher, nachher})
                QVERIFY((QRegion(r) & sichtbar).subtracted(painted.region).isEmpty());
        }
        box->removeEventFilter(&painted);
    }
};

QTEST_MAIN(PlanScreenTest)
#include "planwin_screen_test.moc"
