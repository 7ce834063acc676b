// The current box beside the sketch: one row per current case with its
// current, the kilometre where it applies and the current-distribution
// picture the calculation followed.
#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_paint.h"

#include <string>

namespace beb {

using namespace tvpaint;

void TTeilVerb::DrawCurrentBox(Canvas& c, double z, TDarstellung d) const {
    const Painter p(*this, c, z, d);
    const TVMasse m = Masse(d);
    const std::int32_t iah = m.iah, iaze = m.iaze, ias1 = m.ias1, ias2 = m.ias2, ias3 = m.ias3, ias4 = m.ias4, iab = m.iab;

    const double x0 = NAxIA, y0 = NAyIA;
    const double h = iaze;
    const double c1 = ias1, c2 = ias1 + ias2, c3 = ias1 + ias2 + ias3;
    const double b = iab;
    // Nothing of a box out of view shows: its texts keep within their
    // cells (fitted below), so none of them is measured.
    if (!p.zeigt(x0 + std::min(0.0, b) - h, y0 + std::min(0.0, double(iah)) - h, x0 + std::max(0.0, b) + h,
                 y0 + std::max(0.0, double(iah)) + h))
        return;
    // Texts of row k stand 1 mm below the row's top; each shrinks, and is
    // cut with "…" last, to fit the room it has (breite) rather than run
    // over a line.
    auto fitted = [&](double x, int row, std::int32_t align, const std::string& s, double breite) {
        const EingepassterText e = p.eingepasst(3, breite, s);
        p.text(x0, y0, x, row * h + 1, align, e.hoehe, e.text);
    };
    auto centre = [&](double x, int row, const std::string& s, double breite) { fitted(x, row, kTopCentre, s, breite); };
    auto right = [&](double x, int row, const std::string& s, double breite) { fitted(x, row, kTopRight, s, breite); };
    auto across = [&](double y, std::int32_t width) { p.line(x0, y0, 0, y, b, y, width, p.fg()); };
    auto divider = [&](double x) { p.line(x0, y0, x, 2 * h, x, iah, 1, p.fg()); };

    std::string title = cutChars("Strom TV" + TV, 12);
    title = cutChars(title + " ", 13);
    title = cutChars(title + BezText.t, 63);
    centre(b / 2, 0, title, b - 1);
    across(h, 2);
    centre(b / 2, 1, FahrltgKBez, b - 1);
    across(2 * h, 2);

    centre(c1 / 2, 2, "Fall", c1 - 1);
    divider(c1);
    centre(c1 + ias2 / 2.0, 2, "Strom", ias2 - 1);
    divider(c2);
    centre(c2 + ias3 / 2.0, 2, "Ablesepunkt", ias3 - 1);
    divider(c3);
    if (StrombilderIst) centre(c3 + ias4 / 2.0, 2, "Anwendung", ias4 - 1);

    struct Case {
        bool on;
        const char* name;
        double current;
        double km;
    };
    const Case cases[3] = {
        {BStrom, "Fahrstrom", ITVB, kmTVB},
        {TKS1, "Kurzschluß", ITVK, MkmKS1},
        {TKS2, "Kurz.+3km", ITVK3, MkmKS2},
    };
    for (int k = 0; k < 3; ++k)
        if (cases[k].on) centre(c1 / 2, 3 + k, cases[k].name, c1 - 1);
    for (int k = 0; k < 3; ++k)
        if (cases[k].on) right(c2 - 1, 3 + k, FormatFloat("#,##0.000", cases[k].current) + " kA", ias2 - 1.5);
    for (int k = 0; k < 3; ++k)
        if (cases[k].on) right(c3 - 3, 3 + k, "km " + FormatFloat("##0.000", cases[k].km), ias3 - 3.5);
    if (StrombilderIst) {
        const double xa = c3 + ias4 / 2.0;
        if (BStrom) centre(xa, 3, StromBild(BildIB, 4, 11), ias4 - 1);
        if (TKS1) centre(xa, 4, StromBild(BildIK, 3, 15), ias4 - 1);
        if (TKS2) centre(xa, 5, StromBild(BildIK3, 3, 15), ias4 - 1);
    }
    for (int k = 3; k <= 5; ++k) across(k * h, 1);
    p.quad(x0, y0, 0, 0, b, 0, b, iah, 0, iah, 2, p.fg(), TPenStyle::psSolid, clWindow, TBrushStyle::bsClear);
}

} // namespace beb
