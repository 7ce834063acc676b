// The near zones of the feeding station (Ufw) and of the two short-circuit
// points: a dimension line between the zone's ends with ticks, the ends'
// kilometres, a title and the symbol of the point.
#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_paint.h"

#include <string>

namespace beb {

using namespace tvpaint;

namespace {

// One mark's fields, with the user's shifts already added.
struct NearZone {
    bool on;
    // yd is the foot of the end ticks, which rise to yd - 5; the dimension line runs at yd - 3.
    double xl, xr, xm, yd;
    double kmLeft, kmRight;
    std::int32_t position; // where the point lies: 1/4 left end, 2/5 right end, 3 between
    bool symbol;
    double ySymbol;
    const char* title;
    // Limit for title and TV together. "Nahbereich Ufw TV " has 18 characters, so its 22 leave
    // four for TV, as do the other two caps.
    std::size_t titleCap;
};

} // namespace

// Paint calls this for every target and SketchDrawn is not asked here, so the zones appear on the
// list as well as on the plan.
void TTeilVerb::DrawNearZones(Canvas& c, double z, TDarstellung d) const {
    if (!BezText.ist || !TVSkizzeZeigen) return;
    const Painter p(*this, c, z, d);
    const double L = d == TDarstellung::stDruck ? 15 : 20;
    const double yk = NAykmNahBereich;

    // Added as doubles, because two large 32-bit values could overflow before the conversion.
    auto sum = [](std::int32_t a, std::int32_t b) { return double(a) + double(b); };
    // The order is fixed: the loop takes entry 0 as the feeding station and 1 and 2 as the short
    // circuits when it chooses symbol, colour and the extra kilometre.
    const NearZone marks[3] = {
        {TUfw && UfwZeigen, sum(NAxliUfw, NAxliVersatzUfw), sum(NAxreUfw, NAxreVersatzUfw),
         sum(NAxMUfw, NAxMVersatzUfw), sum(NAyUfw, NAyVersatzUfw), kmNahUfwli, kmNahUfwre, NahUfw,
         SSSUfw && StrBezugSystem, double(NAySSSUfw), "Nahbereich Ufw TV ", 22},
        {TKS1 && KS1Zeigen, sum(NAxliKS1, NAxliVersatzKS1), sum(NAxreKS1, NAxreVersatzKS1),
         sum(NAxMKS1, NAxMVersatzKS1), sum(NAyKS1, NAyVersatzKS1), kmNahKS1li, kmNahKS1re, NahKS1, BlitzKS1,
         double(NAyBlitzKS1), "Nahbereich Kurz. TV ", 24},
        {TKS2 && KS2Zeigen, sum(NAxliKS2, NAxliVersatzKS2), sum(NAxreKS2, NAxreVersatzKS2),
         sum(NAxMKS2, NAxMVersatzKS2), sum(NAyKS2, NAyVersatzKS2), kmNahKS2li, kmNahKS2re, NahKS2, BlitzKS2,
         double(NAyBlitzKS2), "Nahbereich Kurz.+3km TV ", 28},
    };

    for (int k = 0; k < 3; ++k) {
        const NearZone& m = marks[k];
        if (!m.on) continue;
        p.km(m.xl, yk, FormatFloat("#,##0.000", m.kmLeft));
        p.line(m.xl, yk, m.xl, yk + L);
        p.km(m.xr, yk, FormatFloat("#,##0.000", m.kmRight));
        p.line(m.xr, yk, m.xr, yk + L);
        p.text(m.xl, m.yd, -2, 0, kBottomRight, 3, cutChars(m.title + TV, m.titleCap));
        p.triangle(0, 0, m.xl, m.yd - 3, m.xl + 3, m.yd - 3.5, m.xl + 3, m.yd - 2.5, 1, p.fg(), p.fg());
        p.triangle(0, 0, m.xr, m.yd - 3, m.xr - 3, m.yd - 3.5, m.xr - 3, m.yd - 2.5, 1, p.fg(), p.fg());
        p.line(m.xl, m.yd - 3, m.xr, m.yd - 3);
        p.line(m.xl, m.yd - 5, m.xl, m.yd);
        // At positions 1, 2, 4 and 5 the point lies on an end, which has its tick and kilometre
        // already.
        if (m.position == 3) {
            p.line(m.xm, m.yd - 5, m.xm, m.yd);
            // Only the short circuit names its own kilometre, and only with its lightning.
            if (k == 1 && BlitzKS1) {
                p.line(m.xm, yk, m.xm, yk + L);
                p.km(m.xm, yk, FormatFloat("#,##0.000", MkmKS1));
            }
        }
        p.line(m.xr, m.yd - 5, m.xr, m.yd);

        if (!m.symbol) continue;
        double xs;
        switch (m.position) {
        case 1:
        case 4: xs = m.xl; break;
        case 2:
        case 5: xs = m.xr; break;
        case 3: xs = m.xm; break;
        // This continues the loop, not the switch: any other position keeps its dimension line but
        // gets no symbol, and xs is never read unset.
        default: continue;
        }
        // Symbols sit at whole millimetres.
        const std::int32_t xi = Round(xs);
        const std::int32_t yi = Round(m.ySymbol);
        if (k == 0)
            UfwZeichnen(c, z, d, xi, yi);
        else
            BlitzZeichnen(c, z, d, xi, yi, k == 1 ? BlitzKS1Color : BlitzKS2Color);
    }
}

void TTeilVerb::UfwZeichnen(Canvas& c, double z, TDarstellung d, std::int32_t x, std::int32_t y) const {
    // The symbol is tied to the track of this line, so without it nothing is drawn.
    if (!StrBezugSystem) return;
    const Painter p(*this, c, z, d);
    const double X = x, Y = y;
    const double G = StrBezugSystem->PlanStrecke.GleisY;
    p.line(0, 0, X - 12, Y, X + 12, Y, 3, clBlack);
    p.line(0, 0, X, Y, X, Y - 5, 1, clBlack);
    p.line(0, 0, X, Y - 18, X, Y - 23, 1, clBlack);
    p.circle(0, 0, X, Y, 1.2, 1, clBlack, clBlack);
    // Two circles of radius 4, centred 9 and 14 above the foot: they overlap by 3 and span 5 to
    // 18, just where the vertical strokes stop and resume. The fill of the second covers part of
    // the first's outline.
    p.circle(0, 0, X, Y - 9, 4, 1, clBlack, clWindow);
    p.circle(0, 0, X, Y - 14, 4, 1, clBlack, clWindow);
    p.line(0, 0, X, Y, X, G, 1, clBlack);
    p.circle(0, 0, X, G, 1.2, 1, clBlack, clBlack);
}

void TTeilVerb::BlitzZeichnen(Canvas& c, double z, TDarstellung d, std::int32_t x, std::int32_t y, TColor Farbe) const {
    // Half the zoom: the figures are given in half millimetres about (x, y).
    const Painter p(*this, c, z / 2, d);
    // Doubling cancels the halved zoom: x = 50 becomes 100 at z / 2, the same place on the sheet.
    const double ox = 2.0 * x, oy = 2.0 * y;
    p.triangle(ox, oy, 0, 18, -0.5, 13, 4, 15, 1, Farbe, Farbe);
    p.triangle(ox, oy, 0, 18, 4, 8, 6, 7, 1, Farbe, Farbe);
    p.quad(ox, oy, -1, 0, 3, 0, -4, 9.5, -5, 10, 1, Farbe, TPenStyle::psSolid, Farbe, TBrushStyle::bsSolid);
    p.quad(ox, oy, -4, 9.5, 6, 7, 5, 8, -5, 10, 1, Farbe, TPenStyle::psSolid, Farbe, TBrushStyle::bsSolid);
    // Earth sign at the tip (0, 18): three strokes 6, 4 and 2 half millimetres long. (x, y) is
    // thus at the top of the flash, and the figure reaches 10 mm down from it.
    p.line(ox, oy, -3, 18, 3, 18, 1, Farbe);
    p.line(ox, oy, -2, 19, 2, 19, 1, Farbe);
    p.line(ox, oy, -1, 20, 1, 20, 1, Farbe);
}

} // namespace beb
