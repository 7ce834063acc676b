/*
 * Keeps a zoom factor within its limits and in step with a scroll bar, and converts between
 * millimetres and pixels with it.
 */
#include "core/plan/zoom.h"

#include "core/base/numeric.h"
#include "core/base/numtext.h"

namespace beb {

double ClampZoom(double x) {
    if (x <= ZoomMin) x = ZoomMin;
    if (x >= ZoomMax) x = ZoomMax;
    return x;
}

void ZoomState::SetZoom(double x) {
    x = ClampZoom(x);
    if (zoom_ != x) zoom_ = x;
    const int pos = Round(zoom_);
    if (pos != bar_) SetFromBar(pos); // the bar's change event
}

void ZoomState::SetFromBar(int pos) {
    // Set before SetZoom, so that the nested call finds the rounded zoom equal to bar_ and the two
    // stop calling each other. Position 0 is clamped to 0.3, which rounds to 0 again.
    bar_ = pos;
    SetZoom(double(pos));
}

void ZoomState::ZoomIn() { SetZoom(double(static_cast<long double>(zoom_) + 0.1L)); }
void ZoomState::ZoomOut() { SetZoom(double(static_cast<long double>(zoom_) - 0.1L)); }

std::string ZoomState::Label() const { return "   " + FloatToStr(zoom_); }

int PlanPixels(int mm, double zoom) { return Trunc(static_cast<long double>(mm) * zoom); }

int WheelStep(double zoom) { return Round(static_cast<long double>(zoom) * 10); }

int MapMousePos(int pixel, double zoom) { return Round(static_cast<long double>(pixel) / zoom); }

} // namespace beb
