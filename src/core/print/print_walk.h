#pragma once
#include "core/base/types.h"

#include <cstdint>

namespace beb {

class Canvas;
class PlanDocument;

// Logical units per plan millimetre under the printer's metric mapping
// (0.1 mm units, y up, so every printer target negates y).
inline constexpr double kPrintZoom = 10.0;

// Printed texts are sized as on a device of this resolution, whatever a
// printer's driver reports: a font of S points is S * dpi / 720 mm high.
// The printer kinds' text factors were set for such devices (2.3 for a
// 300 dpi plotter, 1.2 for a 600 dpi PDF), so that with either a text has
// nearly one size on paper.
inline constexpr std::int32_t kPlotterTextDpi = 300;
inline constexpr std::int32_t kPdfTextDpi = 600;
inline constexpr std::int32_t PrintTextDpi(std::uint8_t DruckerArt) {
    return DruckerArt == 2 ? kPlotterTextDpi : kPdfTextDpi;
}

// What the printout needs from the printer query and the print dialog.
struct PrintLayout {
    TRect VSRand{20, 5, 5, 5};   // margins in mm handed to the title block
    std::int32_t PlanBreite = 420;
    std::int32_t PlanHoehe = 297;
    std::int32_t linkerRand = 0; // printer offsets as the query computes them
    std::int32_t obererRand = 0;
    std::int32_t BlattBreite = 0; // physical sheet in mm (outer frame)
    std::int32_t BlattHoehe = 0;
    std::int32_t RandstifB = 1;  // pen width of the origin mark
    bool ARand = false;          // draw the outer sheet frame
    bool DrGrafListe = false;    // TV and line elements as graphic lists
    double SchriftFaktor = 1.2;  // the print settings' factor on text sizes
    std::int32_t SchriftDpi = kPdfTextDpi; // the resolution texts are sized for (PrintTextDpi)
};

// The printout of a whole plan on a canvas with the printer's metric mapping:
// the origin mark, the title block, then the TV, track, signal, line and
// stamp chains, each from its tail to its head so that the head lies on top.
// Stamp ends and the total connections are brought up to date first, as
// before every repaint of the plan. The canvas takes the layout's text factor.
void PrintPlan(PlanDocument& doc, Canvas& canvas, const PrintLayout& layout);

} // namespace beb
