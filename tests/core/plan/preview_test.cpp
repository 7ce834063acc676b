#include "core/base/recording_canvas.h"
#include "core/plan/preview.h"
#include "core/plan/plan_document.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beb;

namespace {

std::vector<std::string> Labels(PreviewModel& m, int n, bool plus) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        plus ? m.PlusButtonClick() : m.MinusButtonClick();
        out.push_back(m.Layout().zoomLabel);
    }
    return out;
}

struct PreviewTest : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc{host};
    PreviewModel m;

    void SetUp() override { doc.NeuesModell(); }

    std::vector<std::string> Order() {
        std::vector<std::string> ids;
        for (const PreviewStep& s : PreviewPaintOrder(m)) {
            if (s.what == PreviewStep::What::TitleBlock)
                ids.push_back("title");
            else if (s.what == PreviewStep::What::PrintFrame)
                ids.push_back("frame");
            else
                ids.push_back(s.Id() + (s.darst == TDarstellung::stListe ? "/L" : ""));
        }
        return ids;
    }
};

} // namespace

TEST(DlgPreviewZoom, ButtonsStepByATenthAndSnapWhenTheBarMoves) {
    using V = std::vector<std::string>;
    PreviewModel m;
    m.ZoomEinsButtonClick();
    EXPECT_EQ(Labels(m, 10, true), (V{"1,1", "1,2", "1,3", "1,4", "2,0", "2,1", "2,2", "2,3", "2,4", "3,0"}));
    m.GZoomScrollBarChange(2);
    EXPECT_EQ(Labels(m, 5, false), (V{"1,9", "1,8", "1,7", "1,6", "1,0"}));
    // Below 1 the bar stays at its minimum, so the zoom goes down to 0.3 in tenths.
    EXPECT_EQ(Labels(m, 9, false), (V{"0,9", "0,8", "0,7", "0,6", "0,5", "0,4", "0,3", "0,3", "0,3"}));
    EXPECT_EQ(m.Layout().zoomBar, 1);
    EXPECT_EQ(Labels(m, 3, true), (V{"0,4", "0,5", "0,6"}));

    m.GZoomScrollBarChange(7);
    EXPECT_EQ(Labels(m, 7, true), (V{"7,1", "7,2", "7,3", "7,4", "7,5", "8,0", "8,0"}));
    EXPECT_EQ(m.FGrundZoom, 8);
}

TEST(DlgPreviewZoom, BarGivesWholeZoomsOnly) {
    PreviewModel m;
    for (int pos : {1, 3, 8}) {
        m.GZoomScrollBarChange(pos);
        EXPECT_EQ(m.FGrundZoom, pos);
        EXPECT_EQ(m.Layout().zoomBar, pos);
    }
    m.GZoomScrollBarChange(12);
    EXPECT_EQ(m.FGrundZoom, 8);
    m.SetGrundZoomFactor(0.1);
    EXPECT_EQ(m.FGrundZoom, 0.3);
    EXPECT_EQ(m.GRolle, 0.3);
}

TEST(DlgPreviewSetup, KindChoosesBoxStartZoomAndEditedElement) {
    struct Case {
        int F;
        TRect box;
        double zoom;
    };
    TGleis g;
    TSignal s;
    TTeilVerb t;
    TStrecke k;
    TStempel z;
    const PreviewEdited edited{&g, &s, &t, &k, &z};
    for (const Case& c : {Case{1, {8, 8, 500, 300}, 5}, Case{2, {10, 10, 500, 400}, 5}, Case{4, {10, 10, 500, 350}, 3},
                          Case{5, {10, 10, 500, 350}, 2}, Case{6, {10, 10, 500, 350}, 2},
                          Case{7, {10, 10, 500, 400}, 3}}) {
        PreviewModel m;
        m.GFlaecheSetzen(c.F, 420, 297, 100, 50, false, edited, {});
        EXPECT_EQ(m.Box, c.box) << c.F;
        EXPECT_EQ(m.FGrundZoom, c.zoom) << c.F;
        EXPECT_EQ(m.Layout().zoomBar, int(c.zoom)) << c.F;
        // Only the element of the dialog's own kind is taken.
        const int taken = (m.GPO != nullptr) + (m.SPO != nullptr) + (m.TPV != nullptr) + (m.FPO != nullptr) +
                          (m.ZPO != nullptr);
        EXPECT_EQ(taken, c.F == 4 ? 0 : 1) << c.F;
        EXPECT_EQ(m.MitteText(), "100,50");
        EXPECT_EQ(m.BreiteHoehenText(), "420,297");
        EXPECT_EQ(m.PlottX, 0);
    }
    // An unknown kind keeps box, zoom and elements.
    PreviewModel m;
    m.GFlaecheSetzen(9, 420, 297, 0, 0, true, edited, {});
    EXPECT_EQ(m.Box, (TRect{0, 0, 500, 400}));
    EXPECT_EQ(m.FGrundZoom, 1);
    EXPECT_EQ(m.SPO, nullptr);
}

TEST(DlgPreviewSetup, PrintFitsThePlotIntoTheBoxHeight) {
    PreviewModel m;
    m.GFlaecheSetzen(3, 420, 297, 1189, 841, false, {}, {});
    EXPECT_EQ(m.PlottX, 1189);
    EXPECT_EQ(m.PlottY, 841);
    EXPECT_EQ(m.FensterX, 1189);
    EXPECT_EQ(m.FensterY, 841);
    EXPECT_EQ(m.ZentrumX, 0);
    EXPECT_EQ(m.ZentrumY, 0);
    EXPECT_DOUBLE_EQ(m.FGrundZoom, 400.0 / 1189);
    EXPECT_EQ(m.Layout().zoomLabel, "0,3");
    EXPECT_EQ(m.Layout().paintWidth, 400);
    EXPECT_EQ(m.Layout().paintHeight, 282);

    // A tall plot: the box height over the plot height.
    m.GFlaecheSetzen(3, 420, 297, 200, 800, false, {}, {});
    EXPECT_DOUBLE_EQ(m.FGrundZoom, 0.5);
    // A plot smaller than the plan: the plan size is the extent.
    m.GFlaecheSetzen(3, 420, 297, 100, 100, false, {}, {});
    EXPECT_EQ(m.FensterX, 420);
    EXPECT_DOUBLE_EQ(m.FGrundZoom, 400.0 / 420);
    // Nothing to fit: no division by zero, the zoom stays.
    m.GFlaecheSetzen(3, 0, 0, 0, 0, false, {}, {});
    EXPECT_DOUBLE_EQ(m.FGrundZoom, 400.0 / 420);
    EXPECT_EQ(m.Layout().paintWidth, 0);
}

TEST(DlgPreviewLayout, PaintBoxAndScrollPositionsFollowZoomAndCentre) {
    PreviewModel m;
    m.GFlaecheSetzen(2, 420, 297, 300, 200, false, {}, {});
    // 420 x 297 at 5; centre 300,200 in a 500 x 400 box.
    EXPECT_EQ(m.Layout().paintWidth, 2100);
    EXPECT_EQ(m.Layout().paintHeight, 1485);
    EXPECT_EQ(m.Layout().horzRange, 2100);
    EXPECT_EQ(m.Layout().horzPosition, 1250);
    EXPECT_EQ(m.Layout().vertPosition, 800);
    EXPECT_EQ(m.Layout().zoomLabel, "5,0");

    // The line dialog brings a point into view.
    m.GFlaecheVerschieben(2, 10, 10);
    EXPECT_EQ(m.FGrundZoom, 2);
    EXPECT_EQ(m.MitteText(), "10,10");
    EXPECT_EQ(m.Layout().horzPosition, -230); // the bar clamps it to 0
    EXPECT_EQ(ClampScrollPosition(m.Layout().horzPosition, 840, 500), 0);
    EXPECT_EQ(ClampScrollPosition(900, 840, 500), 340);
    EXPECT_EQ(ClampScrollPosition(100, 300, 500), 0);

    // Extended precision: 420 mm at 0.3 are 125 pixels, not 126.
    m.GZoomScrollBarChange(1);
    m.SetGrundZoomFactor(0.3);
    m.EditGFlaecheMax();
    EXPECT_EQ(m.Layout().paintWidth, 125);
    // Zoom 0 from zoom 2 moves the bar to 1, and the bar snaps the zoom to 1.
    m.GFlaecheVerschieben(2, 0, 0);
    m.GFlaecheVerschieben(0, 0, 0);
    EXPECT_EQ(m.FGrundZoom, 1);
}

TEST(DlgPreviewLayout, ANewPlanSizeShowsAtOnce) {
    // The project dialog at zoom 3: the sheet goes from 420 x 297 to 1160 x 891.
    PreviewModel m;
    m.GFlaecheSetzen(4, 420, 297, 210, 148, false, {}, {});
    EXPECT_EQ(m.Layout().paintWidth, 1260);
    m.PlanGroesseSetzen(1160, 891);
    EXPECT_EQ(m.FensterX, 1160);
    EXPECT_EQ(m.FensterY, 891);
    EXPECT_EQ(m.Layout().paintWidth, 3480);
    EXPECT_EQ(m.Layout().paintHeight, 2673);
    EXPECT_EQ(m.BreiteHoehenText(), "1160,891");
    EXPECT_EQ(m.FGrundZoom, 3);
    // The print dialog's plot frame stays the larger extent.
    m.GFlaecheSetzen(3, 420, 297, 1189, 841, false, {}, {});
    m.PlanGroesseSetzen(590, 297);
    EXPECT_EQ(m.FensterX, 1189);
    EXPECT_EQ(m.FensterY, 841);
}

TEST(DlgPreviewMouse, WheelPlanPointAndCursor) {
    DefaultHost host = beb::test::FixedHost();
    TSchriftfeld y(host);
    y.Bereichkm = {100, 50, 200, 80};
    PreviewModel m;
    PreviewChains c;
    c.YSch = &y;
    m.GFlaecheSetzen(4, 420, 297, 0, 0, false, {}, c);
    EXPECT_EQ(m.WheelStep(true), 30);
    EXPECT_EQ(m.WheelStep(false), -30);
    m.GZoomScrollBarChange(1);
    m.MinusButtonClick();
    m.MinusButtonClick();
    m.MinusButtonClick();
    m.MinusButtonClick();
    m.MinusButtonClick(); // 0.5
    EXPECT_EQ(m.WheelStep(true), 5);
    m.SetGrundZoomFactor(4);
    EXPECT_EQ(m.WheelStep(true), 40);
    // 10 / 4 = 2.5 rounds to 2, 14 / 4 = 3.5 to 4.
    EXPECT_EQ(m.PlanPoint(10, 14), (TPoint{2, 4}));
    EXPECT_EQ(PreviewModel::PointText(m.PlanPoint(400, 200)), "100,50");

    struct Case {
        TPoint p;
        PreviewCursor c;
    };
    for (const Case& k : {Case{{98, 48}, PreviewCursor::Drag}, Case{{101, 51}, PreviewCursor::Drag},
                          Case{{102, 52}, PreviewCursor::Cross}, Case{{199, 79}, PreviewCursor::Cross},
                          Case{{200, 60}, PreviewCursor::Default}, Case{{97, 50}, PreviewCursor::Default}})
        EXPECT_EQ(m.CursorAt(k.p), k.c) << k.p.X << "," << k.p.Y;
    EXPECT_EQ(PreviewModel::MoveDiagnostic({3, 4}), "3,4 A:");
    EXPECT_EQ(PreviewModel::DownDiagnostic({3, 4}), "3,4 A:0,0  draußen a:0 b:0 c:0 d:0 T ");
}

TEST_F(PreviewTest, EditedElementIsDrawnAfterItsChainNewOrNot) {
    // Starter model: one line ST1, two signals, one TV element, no stamps.
    TSignal* existing = doc.Signalkette; // the head, SI1
    ASSERT_NE(existing, nullptr);
    const std::string tail = SignalChain::Tail(doc.Signalkette)->FIndex;
    m.GFlaecheSetzen(2, 420, 297, 70, 65, true, {nullptr, existing, nullptr, nullptr, nullptr},
                     PreviewChains::Of(doc));
    std::vector<std::string> ids = Order();
    const std::string tv = doc.TVKette->FIndex;
    EXPECT_EQ(ids, (std::vector<std::string>{"title", tv + "/L", "ST1/L", tail, "SI1", "SI1", "frame"}));

    // A new signal that is not in its chain yet comes after the existing ones;
    // later kinds still cover it.
    TSignal* fresh = doc.NewSignal();
    fresh->FIndex = "SI9";
    TStempel* st = doc.NewStempel();
    st->FIndex = "ZE1";
    doc.StempelAdd(st);
    m = PreviewModel{};
    m.GFlaecheSetzen(2, 420, 297, 0, 0, false, {nullptr, fresh, nullptr, nullptr, nullptr}, PreviewChains::Of(doc));
    EXPECT_EQ(Order(), (std::vector<std::string>{"title", tv, "ST1", tail, "SI1", "SI9", "ZE1", "frame"}));
}

TEST_F(PreviewTest, PaintDrawsThePrintAreaLast) {
    m.GFlaecheSetzen(3, doc.PlanmaxBreite, doc.PlanmaxHoehe, 500, 400, false, {}, PreviewChains::Of(doc));
    RecordingCanvas c;
    PaintPreview(m, c);
    ASSERT_FALSE(c.Calls().empty());
    const RecordingCanvas::Call& last = c.Calls().back();
    // A plot of 500 x 400 mm fills the box at zoom 1.
    EXPECT_EQ(last.line, "Polygon 0,0 0,400 500,400 500,0 pen=$000000FF/psDash/3/pmCopy brush=$000000FF/bsCross");
    EXPECT_EQ(c.Font.Name, "Arial");

    // The edited line is drawn twice: its drawing appears twice in a row.
    PreviewChains lines;
    lines.FPette = doc.StreckeKette;
    PreviewModel k;
    k.GFlaecheSetzen(6, doc.PlanmaxBreite, doc.PlanmaxHoehe, 0, 0, false,
                     {nullptr, nullptr, nullptr, doc.StreckeKette, nullptr}, lines);
    RecordingCanvas once;
    doc.StreckeKette->Paint(once, 2, TDarstellung::stPlan, 0, 0);
    RecordingCanvas twice;
    PaintPreview(k, twice);
    EXPECT_EQ(twice.Calls().size(), 2 * once.Calls().size());
}
