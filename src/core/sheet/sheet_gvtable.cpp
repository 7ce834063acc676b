// The total connections on the sheet: the movable result table and the
// labels with their dimension lines. Both stand at their sheet positions,
// whatever offset the sheet drawing has.
#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/sheet/sheet_eval.h"
#include "core/sheet/sheet_paint.h"

#include <array>

namespace beb::sheetpaint {

namespace {

constexpr double kZeile = 6;   // row height, mm
constexpr double kSchrift = 3; // text height of table and labels
// A result cell whose formula has a TV missing, in error or not computed.
constexpr const char* kUngueltig = "ungültig";

std::string Volt(double v) { return FormatFloat("#,##0.0", v) + " V"; }

// Results that are no number count as over their limit, as in the evaluation.
// A result that is no result of the plan as it is now is over nothing: it
// shows why instead.
bool BetriebUeber(const TGesamtVerb& g) { return g.GVFehlerB.empty() && !(g.GVBB <= double(g.GVBetrieb)); }
bool KurzUeber(const TGesamtVerb& g) { return g.GVFehlerK.empty() && !(g.GVKK <= double(g.GVKurz)); }

// The root sign over a table cell spanning x1..x2 with its top at y.
void WurzelZeichnen(const SheetPainter& p, double x1, double x2, double y) {
    const TColor fa = p.ctx.s.GVFarbe;
    p.Linie(x1 + 1, y + 2, x1 + 2, y + 2, 1, fa);
    p.Linie(x1 + 2, y + 2, x1 + 2, y + 5.5, 2, fa);
    p.Linie(x1 + 2, y + 5.5, x1 + 3, y + 0.5, 1, fa);
    p.Linie(x1 + 3, y + 0.5, x2 - 3, y + 0.5, 1, fa);
    p.Linie(x2 - 3, y + 0.5, x2 - 3, y + 1.5, 1, fa);
}

// A formula cell: "s(" ... ")" shows as a root over the inner expression,
// which then keeps within the root's bar.
void Formel(const SheetPainter& p, const std::string& formel, double links, double rechts, double yZeile,
            double yText) {
    const TSchriftfeld& s = p.ctx.s;
    const double mitte = (links + rechts) / 2;
    if (!formel.empty() && formel[0] == 's') {
        WurzelZeichnen(p, links, rechts, Round((long double)yZeile));
        const long n = long(charCount(formel));
        const std::string innen = n > 6 ? copyChars(formel, 6, n - 6) : std::string();
        // An empty formula is still drawn, as an empty text.
        if (innen.empty()) p.Text(mitte, yText, kSchrift, kMitte, innen, s.GVFarbe, clWhite);
        else p.TextIn(mitte, yText, kSchrift, kMitte, innen, links + 3, rechts - 3, s.GVFarbe, clWhite);
        return;
    }
    if (formel.empty()) p.Text(mitte, yText, kSchrift, kMitte, formel, s.GVFarbe, clWhite);
    else p.TextIn(mitte, yText, kSchrift, kMitte, formel, links, rechts, s.GVFarbe, clWhite);
}

std::string BetriebsText(const TGesamtVerb& g) {
    return (g.GVFehlerB.empty() ? VoltGegenGrenze(g.GVBB, g.GVBetrieb) : g.GVFehlerB) + "/" +
           FormatFloat("max=#,##0.0V", double(g.GVBetrieb));
}
std::string KurzText(const TGesamtVerb& g) {
    return (g.GVFehlerK.empty() ? VoltGegenGrenze(g.GVKK, g.GVKurz) : g.GVFehlerK) + "/" +
           FormatFloat("max=#,##0.0V", double(g.GVKurz));
}

} // namespace

} // namespace beb::sheetpaint

namespace beb {

std::array<double, 9> TSchriftfeld::GVSpalten(TDarstellung DarSt) const {
    std::array<double, 9> w = {8, double(NAxAE) + 45, double(NAxFT) + 60, double(NAxFB) + 30, 20, 20,
                               double(NAxFK) + 30, 20, 20};
    if (DarSt == TDarstellung::stDruck)
        for (std::size_t k : {1u, 2u, 3u, 6u}) w[k] = Round((long double)w[k] * 0.8L);
    return w;
}

TRect TSchriftfeld::GVTabellenBox(TDarstellung DarSt) const {
    double W = 0;
    for (double b : GVSpalten(DarSt)) W += b;
    const double H = (double(GVAnzahl) + 1) * sheetpaint::kZeile;
    return TRect{NAxGW, NAyGW, Round((long double)NAxGW + W), Round((long double)NAyGW + H)};
}

} // namespace beb

namespace beb::sheetpaint {

void PaintGVTabelle(SheetPainter& p) {
    TSchriftfeld& s = p.ctx.s;
    const std::array<double, 9> w = s.GVSpalten(p.ctx.target);
    std::array<double, 10> x{}; // left edges; x[9] is the right edge of the table
    x[0] = s.NAxGW;
    for (std::size_t k = 0; k < 9; ++k) x[k + 1] = x[k] + w[k];
    const double W = x[9] - x[0];
    const double H = (double(s.GVAnzahl) + 1) * kZeile;
    const double x0 = s.NAxGW, y0 = s.NAyGW;
    s.Bereich2 = s.GVTabellenBox(p.ctx.target);
    const TColor fa = s.GVFarbe;

    if (s.ZiehGVTab) {
        const TRect& r = s.Bereich2;
        p.Viereck(r.Left, r.Top, r.Right, r.Bottom, clMaroon, 2, TPenStyle::psDot, clGray, TBrushStyle::bsSolid);
        p.Text(r.Left + 2, r.Top - 8, 5, kLinks, IntToStr(r.Left) + "," + IntToStr(r.Top), clRed, clWhite);
    }

    // Every text keeps within its cell: smaller, then cut with "…".
    const auto mitteIn = [&](std::size_t von, std::size_t bis, double y, const std::string& t) {
        p.TextIn((x[von] + x[bis]) / 2, y, kSchrift, kMitte, t, x[von], x[bis], fa, clWhite);
    };

    // Group heads.
    mitteIn(0, 3, y0 + 1, "Gesamtverbindung(en)");
    p.Linie(x0, y0 + 6, x[3], y0 + 6, 1, fa);
    p.Linie(x[3], y0, x[3], y0 + H, 1, fa);
    mitteIn(3, 6, y0 + 1, "Betrieb");
    p.Linie(x[6], y0, x[6], y0 + H, 1, fa);
    mitteIn(6, 9, y0 + 1, "Kurzschluß");
    p.Linie(x0, y0 + 12, x0 + W, y0 + 12, 1, fa);

    // Column heads.
    static constexpr const char* kKopf[9] = {"Nr.",    "von bis", "Technik", "Anteile", "Grenze",
                                             "Ist",    "Anteile", "Grenze",  "Ist"};
    for (std::size_t k = 0; k < 9; ++k) {
        mitteIn(k, k + 1, y0 + 7, kKopf[k]);
        if (k < 8) p.Linie(x[k + 1], y0 + 6, x[k + 1], y0 + H, 1, fa);
    }

    // Rows.
    const std::size_t n = std::min(s.GV.size(), std::size_t(std::max(s.GVAnzahl, 0)));
    for (std::size_t i = 1; i < n; ++i) {
        const TGesamtVerb& g = s.GV[i];
        const double yi = y0 + 7 + kZeile * double(i);
        const auto mitte = [&](std::size_t k, const std::string& t) { mitteIn(k, k + 1, yi, t); };
        const auto rechts = [&](std::size_t k, const std::string& t, TColor farbe) {
            p.TextIn(x[k + 1] - 1, yi, kSchrift, kRechts, t, x[k], x[k + 1], farbe, clWhite);
        };
        mitte(0, g.GVText);
        mitte(1, cutChars(cutChars(g.AnfBez + " - ", 53) + g.EndBez, 103));
        mitte(2, g.GVTechnik);
        Formel(p, g.GVAddB, x[3], x[4], y0 + 6 + kZeile * double(i), yi);
        rechts(4, Volt(g.GVBetrieb), fa);
        // A result that is none shows as such, in red: never a lower value.
        if (g.GVFehlerB.empty())
            rechts(5, VoltGegenGrenze(g.GVBB, g.GVBetrieb, " V"), double(g.GVBetrieb) > g.GVBB ? fa : clRed);
        else
            rechts(5, kUngueltig, clRed);
        Formel(p, g.GVAddK, x[6], x[7], y0 + 6 + kZeile * double(i), yi);
        rechts(7, Volt(g.GVKurz), fa);
        if (g.GVFehlerK.empty())
            rechts(8, VoltGegenGrenze(g.GVKK, g.GVKurz, " V"), double(g.GVKurz) > g.GVKK ? fa : clRed);
        else
            rechts(8, kUngueltig, clRed);
        const double yl = y0 + kZeile * double(i + 2);
        p.Linie(x0, yl, x0 + W, yl, 1, fa);
    }

    p.Viereck(x0, y0, x0 + W, y0 + H, fa, 2, TPenStyle::psSolid, clWhite, TBrushStyle::bsClear);
}

void PaintGVLabels(SheetPainter& p) {
    const TSchriftfeld& s = p.ctx.s;
    if (s.GVAnzahl < 2) return;
    const std::size_t n = std::min(s.GV.size(), std::size_t(s.GVAnzahl));
    static const std::string kUeber = "Grenzwert(e) überschritten!";
    for (std::size_t i = 1; i < n; ++i) {
        const TGesamtVerb& g = s.GV[i];
        if (g.EAnzeige.empty()) continue;
        const double x1 = g.GVx1AN, x2 = g.GVx2AN, y = g.GVyAN;
        const TColor vf = g.VGVFarbe, hf = g.HGVFarbe;
        const auto text = [&](double x, double yy, std::int32_t align, const std::string& t) {
            p.Text(x, yy, kSchrift, align, t, vf, hf);
        };

        // 1. The label text by the display choice.
        const bool komplett = g.EAnzeige == "komplett";
        std::string label;
        if (g.EAnzeige == "Verbindung") {
            label = cutChars("Gesamtverbindung " + g.GVText, 19);
        } else if (g.EAnzeige == "Technik") {
            label = "GV " + g.GVTechnik;
        } else if (g.EAnzeige == "Grenze") {
            label = "GV Betriebsfall=" + BetriebsText(g) + "  " + " Kurzschlußfall=" + KurzText(g);
        } else if (komplett) {
            label = cutChars("GV " + g.GVTechnik + " Betriebsfall=", 137) + BetriebsText(g) + "  " +
                    " Kurzschlußfall=" + KurzText(g);
        }

        // 2. An exceeded limit says so; on several lines the voltages move
        // below the label.
        const bool ueber = BetriebUeber(g) || KurzUeber(g);
        const bool mehrzeilig = g.GVZeile2AN && komplett;
        if (mehrzeilig) label = "GV " + g.GVTechnik;
        if (ueber) {
            if (!g.GVZeile2AN) {
                label += "  " + kUeber;
            } else if (!komplett) {
                text(x1 + 10, y + 3, kUnten, kUeber);
            } else {
                text(x1 + 10, y + 3, kUnten, "Betriebsfall=" + BetriebsText(g));
                text(x1 + 10, y + 7, kUnten, "Kurzschlußfall=" + KurzText(g));
                text(x1 + 10, y + 11, kUnten, kUeber);
            }
        }

        // 3. The label being dragged.
        if (s.ZiehGVAnzeige && std::size_t(std::max(s.GVIndex, 0)) == i)
            p.Viereck(x1, y - 10, x2, y + 10, clMaroon, 2, TPenStyle::psDot, clGray, TBrushStyle::bsSolid);

        // 4. The row's name before the line.
        text(x1 - 2, y - 1, kRechtsUnten, cutChars("GV " + g.GVText, 5));

        // 5. Dimension line with arrowheads and end ticks.
        p.Dreieck(x1, y - 3, x1 + 3, y - 3.5, x1 + 3, y - 2.5, vf);
        p.Dreieck(x2, y - 3, x2 - 3, y - 3.5, x2 - 3, y - 2.5, vf);
        p.Linie(x1, y - 3, x2, y - 3, 1, vf);
        p.Linie(x1, y - 5, x1, y, 1, vf);
        p.Linie(x2, y - 5, x2, y, 1, vf);

        // 6. The voltages below the label (already there when exceeded).
        if (mehrzeilig && !ueber) {
            text(x1 + 10, y + 3, kUnten, "Betriebsfall=" + BetriebsText(g));
            text(x1 + 10, y + 7, kUnten, "Kurzschlußfall=" + KurzText(g));
        }

        // 7. The label.
        text(x1 + 10, y - 1, kUnten, label);
    }
}

} // namespace beb::sheetpaint
