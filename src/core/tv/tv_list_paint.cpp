// The graphic list of a partial connection: the head (a dimension line over
// the TV's extent with its name) and the upper half of the list table: the
// heading, the band chart with the tracks or conductors, the cable and the
// boundary signals, and the rows of section data and cable reduction. The
// result rows follow in tv_list_rows.cpp.
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_paint.h"

#include <algorithm>
#include <string>

namespace beb {

using namespace tvpaint;

namespace {

// Grey for the conductor kinds that are drawn dash-dotted, so they stand apart from the solid
// black ones and the red cable.
constexpr TColor kGrau = RGBColor(128, 128, 128);

} // namespace

// Draws two parts with separate conditions: the head needs SketchDrawn, the list needs ZWZeigen,
// and both need BezText.ist. The method is const and takes its measures from Masse for the target
// d, so painting leaves the TV's kept layout alone.
void TTeilVerb::DrawList(Canvas& c, double z, TDarstellung d) const {
    const Painter p(*this, c, z, d);
    const std::size_t n = EntryCount(*this);

    // Head: the TV's extent as a dimension line.
    if (BezText.ist && SketchDrawn()) {
        // Entry 1 is the TV's start boundary and entry 0 its end boundary; the sections themselves
        // run from 1 to n - 1.
        const double xl = TVAbschnitt[1].NAxKabel;
        const double xr = TVAbschnitt[0].NAxKabel;
        const double yb = BezText.y;
        p.line(xl, yb, xr, yb);
        p.line(xl, yb - 5, xl, yb + 5);
        p.triangle(0, 0, xl, yb, xl + 3, yb - 0.5, xl + 3, yb + 0.5, 1, p.fg(), p.fg());
        p.line(xr, yb - 5, xr, yb + 5);
        p.triangle(0, 0, xr, yb, xr - 3, yb - 0.5, xr - 3, yb + 0.5, 1, p.fg(), p.fg());
        p.rotated(xl + 20, yb + 3, 0, 0, kByAngle, 4, 0, "TV " + TV + " " + BezText.t, p.fg(), p.bg());
    }
    if (!BezText.ist || !ZWZeigen) return;

    // Layout.
    const std::int64_t spalte = std::int64_t(zwschritt) * 4;
    // These locals hide the members of the same name, which Anordnen may have filled for another
    // target: a row is 5 high for stListDruck but 6 for stListe. zwschrift, zwschritt, zwgleis and
    // zwgraf are still read from the TV.
    const TVMasse m = Masse(d);
    const std::int32_t zwb = m.zwb, zwgrafik = m.zwgrafik, zwze = m.zwze, zwrf = m.zwrf, KabelBB = m.KabelBB;

    const double X = NAxGL, Y = NAyGL, w = double(spalte), ze = zwze;
    // C is the top of the chart, one row below the heading; T is the reference track's axis, from
    // which lateral distances are drawn at 2 units per metre.
    const double C = Y + ze;
    const double T = C + zwgleis;
    const double xEnd = X + zwb;
    // Left edge of section i, counted from 1; an i of 0 would wrap in the unsigned subtraction.
    // With zwschrift 20, w 40 and n 4, section 3 starts at X + 100 and xCol(4) = X + 140 closes
    // the last one. The list ends at X + 160, which leaves 20 for the right-hand titles.
    auto xCol = [&](std::size_t i) { return X + zwschrift + double(i - 1) * w; };
    // List texts: rotated font, horizontal, on white.
    auto lt = [&](double x, double y, std::int32_t align, const std::string& s) {
        p.rotated(x, y, 0, 0, align, 3, 180, s, p.fg(), clWhite);
    };
    auto rule = [&](double y, std::int32_t width) { p.line(X, y, xEnd, y, width); };

    // Heading line.
    std::string heading = "1. TV: " + BezText.t;
    // Voltages appear only with a valid result, each under its own switch; otherwise the heading
    // gives the reason.
    if (Ergebnis.Gueltig()) {
        if (BStrom) heading += "  UF=" + FormatFloat("#,##0.0 ", UTVRB) + "V";
        if (TKS1) heading += "  UK=" + FormatFloat("#,##0.0 ", UTVRK) + "V";
        if (TKS2) heading += "  UK3=" + FormatFloat("#,##0.0 ", UTVRK3) + "V";
    } else {
        heading += "  Spannungen: " + Ergebnis.Grund;
    }
    if (StreckeinZWTab)
        heading += StrBezugSystem ? "  Strecke: " + StrBezugSystem->BezText.t : std::string("  Bezugsstrecke fehlt");
    rule(Y, 2);
    // Within the list's width: smaller, then cut with "…".
    if (const EingepassterText e = p.eingepasst(3, xEnd - X - 2, heading); !e.text.empty())
        p.text(X + 1, Y + 1, 0, 0, kTopLeft, e.hoehe, e.text);
    rule(C, 2);

    // Scale of lateral distances at one side of the chart.
    auto scale = [&](double edge, double anchor) {
        auto tick = [&](double y, const std::string& s) {
            p.line(edge - 3, y, edge + 3, y);
            lt(anchor, y + 3, kByAngle, s);
        };
        // The two outer marks label the lines yU and yL, where distances too large for the chart
        // are drawn.
        tick(C + 8, "-y2");
        tick(C + zwgrafik - 8, "y1");
        // Ticks lie 4 units apart and count 2 m each. With zwgleis 40, nullTick is 10: the tick at
        // C + 40 reads 0 and the one at C + 60 reads 10, just where T + 2 * 10 falls.
        const std::int32_t nullTick = Round(zwgleis / 4.0L);
        for (std::int64_t k = 1; k <= std::int64_t(zwgraf) - 7; ++k)
            tick(C + double(k + 3) * 4, std::to_string(2 * ((k + 3) - nullTick)));
    };
    scale(X, X + 8);
    // The table's first row, above the cable reductions.
    const double z1 = Clamp32(std::int64_t(NAyGL) + zwze + zwgrafik);
    // C + columnDepth equals R below, so the column lines cross the chart and the two data rows
    // and stop at the cable reductions.
    const double columnDepth = zwgrafik + 2 * ze;

    const bool multi = StrBezugSystem && StrBezugSystem->Beproo;
    // From L metres on, a near-side distance is drawn at yL with its value written there: with
    // zwgraf 40, L is 34 and a distance of 50 shows as 50.0.
    const double L = double(zwgraf) - 6;
    const double yL = C + zwgrafik - 8;
    const double yU = C + 8;
    const double gs = zwgleis / 4.0;

    // The boundary signal of entry i at (x, T), or the note that it is missing.
    auto boundary = [&](std::size_t i, double x) {
        // Other boundary kinds get no mark. The note is for a signal boundary without a signal
        // object, including an index beyond TVBezugSignal.
        if (TVAbschnitt[i].Typ != TAbschnittArt::NSignal) return;
        TSignal* s = i < TVBezugSignal.size() ? TVBezugSignal[i] : nullptr;
        if (s)
            s->Paint(c, z, d, Round(x), Round(T));
        else
            lt(x + 1, C + 20 + 1, kTopCentre, "Signal fehlt");
    };

    for (std::size_t i = 1; i < n; ++i) {
        const TAbschnitt& S = TVAbschnitt[i];
        const TAbBeleg& B = TVBRech[i];
        const double x = xCol(i);

        p.line(x, C, x, C + columnDepth);
        lt(x + zwschrift / 2.0 + 1, T - 6, kTopCentre, B.Gleise == 1 ? "3-6" : B.Gleise == 2 ? " >7" : "");
        if (StrBezugSystem) {
            if (multi) {
                // The count is capped at the conductor arrays' limit, as aV and ArtV are indexed
                // with it from 1.
                const std::int32_t m = std::min(B.OLAZahl, TLeiterFeld<double>::kMax);
                for (std::int32_t j = 1; j <= m; ++j) {
                    const double y = T + 2 * B.aV[j];
                    switch (B.ArtV[j]) {
                    case 1: p.line(0, 0, x, y, x + w, y, 2, clBlack); break;
                    case 2:
                    case 3:
                    case 4: p.line(0, 0, x, y, x + w, y, 1, kGrau, TPenStyle::psDashDot); break;
                    case 5: p.line(0, 0, x, y, x + w, y, 2, kGrau, TPenStyle::psDashDot); break;
                    default: break;
                    }
                }
            } else {
                p.line(x, T, x + w, T, 2);
                // Gleise 3 means a single track. The second track lies 8 units up, which is 4 m
                // and matches the -4 used for off.
                if (B.Gleise < 3) p.line(x, T - 8, x + w, T - 8, 2);
            }
        }

        // The cable, clipped to the chart at both sides of the track.
        auto cable = [&](double x1, double y1, double x2, double y2) {
            p.line(0, 0, x1, y1, x2, y2, KabelBB, clRed, TPenStyle::psDash);
        };
        const double a = S.AnfAbstand, e = S.EndAbstand;
        // Near side, positive distances. The cases expect both ends on one side of the track;
        // StoreWhole in the editor turns the end's sign to follow its start.
        if (a >= 0 && a < L && e >= 0 && e < L) {
            cable(x, T + 2 * a, x + w, T + 2 * e);
        } else {
            if (a >= L && e < L) {
                cable(x, yL, x + w, T + 2 * e);
                lt(x + 1, yL + 3, kBottomLeft, FormatFloat(" ##0.0", a));
            }
            if (a < L && e >= L) {
                cable(x, T + 2 * a, x + w, yL);
                lt(x + w, yL + 3, kBottomRight, FormatFloat("##0.0 ", e));
            }
            if (a >= L && e >= L) {
                cable(x, yL, x + w, yL);
                lt(x + 1, yL + 3, kBottomLeft, FormatFloat(" ##0.0", a));
                lt(x + w, yL + 3, kBottomRight, FormatFloat("##0.0 ", e));
            }
        }
        // The far side is drawn shifted by the distance between the tracks.
        double off = 0;
        // Negative distances count from the far track: with off -4, a distance of -5 lies at T -
        // 18, 10 units beyond the track at T - 8. The values written at yU include off as well.
        if (B.Gleise < 3 && StrBezugSystem) off = multi ? double(Round(B.ABezugsgleis)) : -4;
        const double P = off + 2;
        // With zwgleis 40 and off -4 the limit is -12, where T + 2 * (a + off) meets yU exactly.
        // While gs exceeds P, near-side ends count as in, so such a section adds no line here.
        const bool aIn = gs + a > P, eIn = gs + e > P;
        if (a < 0 && aIn && e < 0 && eIn) {
            cable(x, T + 2 * (a + off), x + w, T + 2 * (e + off));
        } else {
            if (!aIn && eIn) {
                cable(x, yU, x + w, T + 2 * (e + off));
                lt(x + 1, yU + 3, kBottomLeft, FormatFloat(" ##0.0", a + off));
            }
            if (aIn && !eIn) {
                cable(x, T + 2 * (a + off), x + w, yU);
                lt(x + w, yU + 3, kBottomRight, FormatFloat("##0.0 ", e + off));
            }
            if (!aIn && !eIn) {
                cable(x, yU, x + w, yU);
                lt(x + 1, yU + 3, kBottomLeft, FormatFloat(" ##0.0", a + off));
                lt(x + w, yU + 3, kBottomRight, FormatFloat("##0.0 ", e + off));
            }
        }
        // Side change at the boundary.
        if (i >= 2) {
            // An upright stroke joins the previous end to this start: from 3 to -3 with off -4 it
            // runs between T + 6 and T - 14. Section 1 has no predecessor, since entry 0 is the
            // end boundary.
            const double ePrev = TVAbschnitt[i - 1].EndAbstand;
            if (a <= 0 && ePrev >= 0) cable(x, T + 2 * (a + off), x, T + 2 * ePrev);
            if (a >= 0 && ePrev <= 0) cable(x, T + 2 * a, x, T + 2 * (ePrev + off));
        }

        lt(x + w / 2 + 1, z1 - ze + 1, kTopCentre, SectionName(*this, i));
        lt(x + 1, C + 1, kTopCentre, FormatFloat("#0.000 km", S.Anfkm));
        boundary(i, x);
        lt(x + w / 2 + 1, z1 + 1, kTopCentre,
           FormatFloat("#0.000 km", B.NLaenge) + "/" + FloatToStr(B.KappaTV) + " S/m");
        lt(x + w / 2 + 1, z1 + ze + 1, kTopCentre, FormatFloat("##0.0 m", B.NKAbstand));
    }

    // After the columns.
    const double xn = n >= 1 ? xCol(n) : X + zwschrift;
    p.line(xn, C, xn, C + columnDepth);
    scale(xEnd, xEnd - 5);
    // Entry 0's Anfkm is the TV's end kilometre; it and the end signal close the last column.
    lt(xn + 1, C + 1, kTopCentre, FormatFloat("#0.000 km", TVAbschnitt[0].Anfkm));
    boundary(0, xn);
    const double xRight = xEnd - zwschrift + 1;
    auto rowTitle = [&](double y, const char* s) {
        lt(X + 1, y, kTopLeft, s);
        lt(xRight, y, kTopLeft, s);
    };
    rowTitle(z1 - ze + 1, "Abschnitt");
    rowTitle(z1 + 1, "Länge/Kappa");
    rowTitle(z1 + ze + 1, "Abstand");
    rule(z1, 1);
    rule(z1 + ze, 1);

    // The row of cable reductions.
    const double R = z1 + 2 * ze;
    if (rfzwZeigen) {
        rowTitle(R + 1, "Rf-Kabel");
        auto tick = [&](double x) { p.line(x, R, x, R + zwrf); };
        for (std::size_t i = 1; i < n; ++i) {
            const TAbBeleg& B = TVBRech[i];
            if (B.Anfrf >= 1) {
                // One reduction may span several sections. With Anfrf 2, EndrF 4 and w 40, the
                // ticks stand 40 and 160 right of the first column's edge and the text is centred
                // near 100. The difference is taken in 64 bits so that it cannot overflow.
                const double xa = X + zwschrift + double(B.Anfrf - 1) * w;
                tick(xa);
                lt(xa + double(std::int64_t(B.EndrF) - B.Anfrf + 1) * w / 2 + 1, R + 1, kTopCentre, B.Reduktion);
                tick(X + zwschrift + double(B.EndrF) * w);
            } else if (!B.Reduktion.empty()) {
                tick(xCol(i));
                lt(xCol(i) + w / 2 + 1, R + 1, kTopCentre, B.Reduktion);
                tick(xCol(i + 1));
            }
        }
        rule(R, 1);
        rule(R + zwrf, 2);
    } else {
        rule(R, 2);
    }

    DrawListResults(c, z, d);
}

} // namespace beb
