#pragma once
#include <string>

namespace beb {

// Zoom of a plan window: pixels per plan millimetre.
inline constexpr double ZoomMin = 0.3;
inline constexpr double ZoomMax = 8;
inline constexpr double ZoomStart = 3;
inline constexpr int ZoomBarMax = 8;

double ClampZoom(double x);

// The zoom together with the position of the window's zoom scroll bar.
// Moving the bar sets the zoom to the bar's whole number, and every zoom
// change moves the bar to the rounded zoom: so a step that changes the
// rounded zoom ends at that whole number (3.4 + 0.1 gives 4, not 3.5).
class ZoomState {
public:
    double Zoom() const { return zoom_; }
    int BarPosition() const { return bar_; }

    // Writing the zoom property: clamp, set, move the bar (with its feedback).
    void SetZoom(double x);
    // The zoom-in and zoom-out buttons: one tenth added in extended precision.
    void ZoomIn();
    void ZoomOut();
    // The button "1".
    void ZoomOne() { SetZoom(1); }
    // The user moved the scroll bar to pos.
    void SetFromBar(int pos);

    // The zoom label: three blanks and the zoom as a German number text.
    std::string Label() const;

private:
    double zoom_ = ZoomStart;
    int bar_ = 3;
};

// Pixel extent of a sheet side of mm millimetres: truncated in extended precision
// (420 mm at 0.3 gives 125, not 126).
int PlanPixels(int mm, double zoom);
// Pixels one wheel notch scrolls.
int WheelStep(double zoom);
// Paint-box pixel to plan millimetre.
int MapMousePos(int pixel, double zoom);

} // namespace beb
