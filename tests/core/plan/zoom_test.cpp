/*
 * Checks the zoom as the user meets it: ZoomState is driven by steps, by set values and by the
 * scroll bar, and its number, label and bar position must agree. The bar knows only whole numbers,
 * and when its rounded position changes the zoom snaps to it. The free functions that turn a zoom
 * into pixels, wheel steps and mouse positions are checked apart from that state.
 */
#include "core/plan/zoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beb;

namespace {

// Labels shown after each press, starting from a given zoom.
std::vector<std::string> Presses(double start, int n, bool in) {
    ZoomState z;
    z.SetZoom(start);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        in ? z.ZoomIn() : z.ZoomOut();
        // Drops the three leading blanks of the label.
        out.push_back(z.Label().substr(3));
    }
    return out;
}

} // namespace

TEST(AppZoom, StepsSnapToTheScrollBarsWholeNumber) {
    using V = std::vector<std::string>;
    // After 3,4 the sum rounds to 4, the bar moves and the zoom follows. 4,5 still rounds to 4, so
    // it stays until the next press.
    EXPECT_EQ(Presses(3, 12, true), (V{"3,1", "3,2", "3,3", "3,4", "4", "4,1", "4,2", "4,3", "4,4", "4,5", "5", "5,1"}));
    EXPECT_EQ(Presses(3, 17, false), (V{"2,9", "2,8", "2,7", "2,6", "2", "1,9", "1,8", "1,7", "1,6", "1", "0,9", "0,8",
                                        "0,7", "0,6", "0,5", "0,3", "0,3"}));
    EXPECT_EQ(Presses(0.3, 3, true), (V{"0,4", "0,5", "1"}));
    // At 8 a further press changes nothing.
    EXPECT_EQ(Presses(7, 7, true), (V{"7,1", "7,2", "7,3", "7,4", "7,5", "8", "8"}));
}

TEST(AppZoom, StepsCarryBinaryRounding) {
    ZoomState z;
    z.ZoomIn();
    z.ZoomIn();
    z.ZoomIn();
    EXPECT_NE(z.Zoom(), 3.3); // 3.3000000000000003, shown as "3,3"
    EXPECT_EQ(z.Label(), "   3,3");
    EXPECT_EQ(z.BarPosition(), 3);
}

TEST(AppZoom, ClampAndBarFeedback) {
    struct Case {
        double set;
        double zoom;
        int bar;
    };
    // A new state stands at 3: 3.4 leaves the bar there and is kept, while 2.4 moves it to 2 and
    // becomes 2.
    for (const Case& c : {Case{0.1, 0.3, 0}, Case{12, 8, 8}, Case{-5, 0.3, 0}, Case{1, 1, 1}, Case{2.5, 2, 2},
                          Case{3.5, 4, 4}, Case{3.4, 3.4, 3}, Case{2.4, 2, 2}}) {
        ZoomState z;
        z.SetZoom(c.set);
        EXPECT_EQ(z.Zoom(), c.zoom) << c.set;
        EXPECT_EQ(z.BarPosition(), c.bar) << c.set;
    }
    ZoomState z;
    z.SetFromBar(0);
    EXPECT_EQ(z.Zoom(), 0.3);
    EXPECT_EQ(z.BarPosition(), 0);
    EXPECT_EQ(z.Label(), "   0,3");
    z.SetFromBar(5);
    EXPECT_EQ(z.Zoom(), 5);
    z.SetZoom(7.3);
    z.ZoomOne();
    EXPECT_EQ(z.Zoom(), 1);
    EXPECT_EQ(z.BarPosition(), 1);
}

TEST(AppZoom, DrawingAreaWheelAndMouseMapping) {
    EXPECT_EQ(PlanPixels(420, 3), 1260);
    EXPECT_EQ(PlanPixels(297, 3), 891);
    EXPECT_EQ(PlanPixels(420, 0.3), 125); // 420 × 0.3 lies just below 126
    EXPECT_EQ(PlanPixels(297, 0.3), 89);
    EXPECT_EQ(WheelStep(3), 30);
    EXPECT_EQ(WheelStep(0.3), 3);
    EXPECT_EQ(WheelStep(0.25), 2); // ties to even
    // Rounded to nearest: 33.3 gives 33, 16.7 gives 17.
    EXPECT_EQ(MapMousePos(100, 3), 33);
    EXPECT_EQ(MapMousePos(50, 3), 17);
}
