// Pictures of one section's multi-conductor result: the cross-section
// pop-up over the plan (conductors with their currents, the earth current
// and the signal cable) and the phasor picture of the coupling-matrix window.
#include "core/base/canvas.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_paint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace beb {

using namespace tvpaint;

namespace {

constexpr double kGrad = 0.017453292519943295; // radians per degree
constexpr double kSchiene = 0.716;             // half the gauge plus the rail head, m
// Multiplying a length in metres by this gives units at the pop-up's fixed zoom of 2.0: a 10 m
// wide profile takes 80 units.
constexpr double kM = 8;                       // pop-up units per metre
constexpr std::int32_t kMaxSkala = 1000;       // ticks of a scale at most, whatever the profile says

// The pointers lead into the TAbBeleg given to CaseOf, so a Case must not outlive it. They are
// null whenever valid is false; test valid before following them.
struct Case {
    bool valid;
    double current; // kA
    const TLeiterFeld<Tkoab>* conductors;
    const Tkoab* earth;
    const char* title;
};

// The case's current and distribution; with nurErgebnis, only where the
// section's voltages are a result of the inputs as they are now.
Case CaseOf(const TTeilVerb& t, const TAbBeleg& B, std::int32_t which, bool nurErgebnis = true) {
    // The pop-up relies on this default. ZeigerZeichnen passes false, because its axes need the
    // case current even where no distribution can be shown.
    if (nurErgebnis && !B.Ergebnis.Gueltig()) return {false, 0, nullptr, nullptr, ""};
    switch (which) {
    case 0: return {true, t.ITVB, &B.ILB, &B.ErdstromBB, "Fahrstromverteilung von "};
    // Cases 1 and 2 carry 0.7 of the stored current: an ITVK of 10 gives 7 kA, in the title as
    // well as in the scale.
    case 1: return {true, 0.7 * t.ITVK, &B.ILK, &B.ErdstromKK, "Kurzschlussstromverteilung von "};
    case 2: return {true, 0.7 * t.ITVK3, &B.ILK3, &B.ErdstromK3, "Kurzschlussstromverteilung +3km von "};
    default: return {false, 0, nullptr, nullptr, ""};
    }
}

constexpr const char* kStromName[3] = {"Fahrstrom", "Kurzschlussstrom", "Kurzschlussstrom +3km"};

// Why the case's distribution is no result to show, or empty: the section's
// voltages are no result of the inputs as they are now, the case carries no
// current, or its distribution was never computed.
std::string OhneVerteilung(bool abschnitt, std::int32_t nr, const TAbBeleg& B, const Case& cs) {
    // The order of these tests matters: nr is the section's number here and the case's number from
    // the next line on, and cs.earth may be followed only once cs.valid holds.
    if (!abschnitt) return "Abschnitt " + IntToStr(nr) + " gibt es nicht";
    if (!cs.valid) return "kein Stromfall " + IntToStr(nr);
    if (!B.Ergebnis.Gueltig()) return B.Ergebnis.Grund.empty() ? "Abschnitt nicht berechnet" : B.Ergebnis.Grund;
    // A valid case has nr 0 to 2, which keeps the index inside kStromName. The negated comparison
    // also catches a NaN current.
    if (!(cs.current > 0)) return std::string("kein ") + kStromName[nr];
    // An earth current above zero is the mark that the distribution was computed; TVRail then
    // decides which of the two reasons is given.
    if (!(cs.earth->betr > 0))
        return B.TVRail ? "Aufteilung noch nicht berechnet" : "Abschnitt ohne Mehrleiterberechnung";
    return {};
}

bool IsRail(std::int32_t a) { return a >= 9 && a <= 12; }
bool IsLeftRail(std::int32_t a) { return a >= -12 && a <= -9; }
// Return rope and compensation conductors (the four cross-sections alike).
bool IsRope(std::int32_t a) { return a == 15 || (a >= 21 && a <= 24); }
bool IsFeeder(std::int32_t a) { return a == 2 || a == 3 || a == 4; }

} // namespace

// Draws the pop-up for the section whose x range holds the mouse, at (xPos, yPos) in the case
// chosen by Queranzeige. EZoom serves only to find the section; the picture has its own fixed
// zoom. Nothing is drawn if no section is hit or the one hit has no TVRail.
void TTeilVerb::QuerfeldZeiger(Canvas& CanvasRefP, double EZoom, TDarstellung PDarSt, std::int32_t xMaus,
                               std::int32_t, std::int32_t xPos, std::int32_t yPos, bool, std::int32_t) {
    // 1. The section under the mouse, compared in canvas pixels.
    const std::size_t n = std::min(EntryCount(*this), TVAbschnitt.size());
    // Entry 0 only supplies the end of the last section, so a single entry holds no section at
    // all.
    if (n < 2) return;
    const long double x = xMaus;
    auto px = [&](std::size_t i) { return (long double)TVAbschnitt[i].NAxKabel * EZoom; };
    // 0 stands for no hit. With entries at 300, 0, 100 and 200 and zoom 1, a mouse at 150 gives
    // section 2 and one at 250 gives section 3, which ends at entry 0. Both comparisons are
    // strict, so a mouse exactly on a boundary hits nothing.
    std::size_t k = 0;
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (px(i) < x && x < px(i + 1)) k = i;
    if (px(n - 1) < x && x < px(0)) k = n - 1;
    if (k < 1 || !TVBRech[k].TVRail) return;
    // Own() is called only if the flag really changes, and before B is bound below, so that B
    // refers to the entry as it stands afterwards.
    if (!TVBRech[k].PlusTV) TVBRech.Own()[k].PlusTV = true;
    // Read only: the conductor rows are shared with the profile's other sections.
    const TAbBeleg& B = TVBRech[k];

    const Painter p(*this, CanvasRefP, 2.0, PDarSt);
    const double W = B.OLABreiteTV, H = B.OLAHoeheTV, G = B.OLAGleisTV, A = B.OLAAbstandTV;
    const Case cs = CaseOf(*this, B, Queranzeige);

    // 2. Placement.
    const double x0 = double(xPos) - kM * W - 40;
    // The frame's right edge stays at xPos + 60 whatever the width: with xPos 200 and W 10, x0 is
    // 80, the profile box runs from 85 to 165 and the frame ends at 260.
    const double bx = x0 + 5, by = double(yPos) + 20;
    const double top = double(yPos) + 10;
    // aV counts from the zero axis, which lies A metres right of the box's left edge: A = 5 and aV
    // = 2 give bx + 56.
    auto PX = [&](int i) { return bx + kM * (A + B.aV[i]); };
    // aH counts upwards from the zero level, G metres below the box's top, while y grows
    // downwards: G = 8 and aH = 5.5 give by + 20.
    auto PY = [&](int i) { return by + kM * (G - B.aH[i]); };
    auto black = [&](double ox, double oy, double dx, double dy, std::int32_t align, double h, const std::string& s) {
        p.text(ox, oy, dx, dy, align, h, s, clBlack, clWhite);
    };
    auto coloured = [&](double ox, double oy, double dx, double dy, std::int32_t align, double h,
                        const std::string& s, TColor fg) { p.text(ox, oy, dx, dy, align, h, s, fg, clWhite); };
    auto lineBlack = [&](double x1, double y1, double x2, double y2) { p.line(0, 0, x1, y1, x2, y2, 1, clBlack); };

    // 3. to 8. Frame, heading, profile box, scales, case title.
    p.rect(x0, top, x0 + kM * W + 100, top + kM * H + 22, 2, clGreen, clWhite);
    // The heading needs the line's name, so it is left out while no line is attached.
    if (StrBezugSystem)
        black(bx, top, 1, 1, kTopLeft, 5,
              "Strecke " + StrBezugSystem->BezText.t + " TV" + TV + " " + BezText.t + " Abschnitt " +
                  std::to_string(k));
    p.quad(0, 0, bx, by, bx + kM * W, by, bx + kM * W, by + kM * H, bx, by + kM * H, 2, clBlack, TPenStyle::psDot,
           clWindow, TBrushStyle::bsClear);
    // Ticks stand a metre apart, leaving out both edges, and are labelled by their distance from
    // the zero axis: with A = 5 the first reads -4. A width of 1 or 0 gives no tick.
    for (std::int32_t i = 1; i <= std::min<std::int32_t>(B.OLABreiteTV - 1, kMaxSkala); ++i) {
        const double xi = bx + kM * i;
        lineBlack(xi, by + kM * H + 2, xi, by + kM * H - 3);
        p.text(xi, by + kM * H, 0, 3, kTopCentre, 4, FloatToStr(i - A), clBlack, p.bg());
    }
    // Labelled as heights over the zero level, so the numbers fall going down: with G = 8 the
    // first tick reads 7.
    for (std::int32_t j = 1; j <= std::min<std::int32_t>(B.OLAHoeheTV - 1, kMaxSkala); ++j) {
        const double yj = by + kM * j;
        lineBlack(bx + kM * W - 3, yj, bx + kM * W + 3, yj);
        black(bx + kM * W, yj, 10, 5, kBottomRight, 5, FloatToStr(G - j));
    }
    // An invalid section result puts its reason here in red. An unknown case over a valid result
    // gets neither title nor reason.
    if (cs.valid)
        black(bx, top, 2, 11, kTopLeft, 5, cs.title + FormatFloat("##0.00 kA", cs.current));
    else if (!B.Ergebnis.Gueltig())
        p.text(bx, top, 2, 11, kTopLeft, 5, "Ströme " + B.Ergebnis.Grund, clRed, clWhite);

    // The conductor rows are used from index 1 to m, so the stored count is held to their capacity
    // before it serves as an index.
    const int m = std::clamp<std::int32_t>(B.OLAZahl, 0, TLeiterFeld<double>::kMax);
    // Guides and height labels end one metre inside the box's right edge.
    const double xr = bx + kM * (W - 1);
    // 9. First pass: guides, labels, names and currents.
    for (int i = 1; i <= m; ++i) {
        const std::int32_t a = B.ArtV[i];
        const double X = PX(i), Y = PY(i);
        lineBlack(bx + 16, Y, xr, Y);
        black(xr, Y, -1, -4, kTopCentre, 5, FormatFloat("#0.0", B.aH[i]));
        if (IsFeeder(a) || IsRope(a)) lineBlack(X, by + 8, X, by + kM * (H - 0.5));
        if (IsRail(a)) {
            // For a rail code the guide and its label stand at the middle of the track, not at the
            // conductor: aV = 2.0 is labelled 2.7.
            const double xs = X + kM * kSchiene;
            lineBlack(xs, by + 8, xs, by + kM * (H - 0.5));
            black(xs, by + kM * (H - 1), 0, 0, kTopCentre, 5, FormatFloat("#0.0", B.aV[i] + kSchiene));
        } else if (IsFeeder(a) || IsRope(a)) {
            p.rotated(X, by + kM * (H - 1), -3, 2, kTopLeft, 3.28, -90, FormatFloat("#0.0", B.aV[i]), clBlack,
                      clWhite);
        } else if (a > 0) {
            black(X, by + kM * (H - 1), 0, 0, kTopCentre, 5, FormatFloat("#0.0", B.aV[i]));
        }
        if (IsRail(a)) {
            const double yg = by + kM * G;
            lineBlack(bx + 16, yg, xr, yg);
            black(xr, yg, -1, -4, kTopCentre, 5, FormatFloat("#0.0", 0));
            // The silver bar, 2 m by 0.2 m in scale, is centred on the track's middle, with the
            // two rail heads resting on it.
            const double xc = X + kM * kSchiene;
            p.quad(0, 0, xc - 8, Y, xc + 8, Y, xc + 8, Y + 1.6, xc - 8, Y + 1.6, 1, clBlack, TPenStyle::psSolid,
                   clSilver, TBrushStyle::bsSolid);
            p.circle(0, 0, X + 6 + kM * kSchiene, Y - 1.6, 1.2, 1, clBlack, clSilver);
            p.circle(0, 0, X + 6 - kM * kSchiene, Y - 1.6, 1.2, 1, clBlack, clSilver);
            black(X, Y, 0, -35, kTopLeft, 5, B.OLABezTV[i]);
            // IsRail admits only 9 to 12, so the last alternative, R65, stands for 12 alone.
            if (a == 11)
                black(X, Y, -1, 2, kTopLeft, 4, "UIC60");
            else
                black(X, Y, 1, 2, kTopLeft, 4, a == 9 ? "S49" : a == 10 ? "S54" : "R65");
        }
        // Rail codes 9 to 12 already got their name above; the codes -6 and -12 to -9 are drawn
        // without one.
        if (a == 1 || a == -1 || IsFeeder(a) || a == 5 || a == 6 || IsRope(a))
            black(X, Y, 3, -3.5, kTopLeft, 4, B.OLABezTV[i]);
        // Guards the null pointers of an invalid case. The offsets below differ by kind so that
        // the values clear the symbol; a code in none of these groups shows no current.
        if (cs.valid) {
            const Tkoab& I = (*cs.conductors)[i];
            const std::string M = FormatFloat("#0.0A", double(I.betr));
            const std::string D = FormatFloat("#0°", double(I.wink));
            if (a == 1 || a == 5 || a == 6 || IsRope(a)) {
                coloured(X, Y, 0, 2, kTopCentre, 4, M + " " + D, clRed);
            } else if (a == -1 || IsFeeder(a)) {
                coloured(X, Y, 0, -9, kTopCentre, 4, M + " " + D, clRed);
            } else if (a == -6) {
                coloured(X, Y, 0, -13, kTopCentre, 4, M + " " + D, clRed);
            } else if (IsRail(a)) {
                coloured(X, Y, 4, -4, kBottomRight, 4, D, clBlue);
                coloured(X, Y, 4, -10, kBottomRight, 4, M, clBlue);
            } else if (IsLeftRail(a)) {
                coloured(X, Y, -4, -4, kBottomLeft, 4, D, clBlue);
                coloured(X, Y, -4, -16, kBottomLeft, 4, M, clBlue);
            }
            const Tkoab& E = *cs.earth;
            coloured(bx + kM * A, by + kM * G, 0, 8, kTopCentre, 4,
                     "Erdstrom " + FormatFloat("#0.0A", double(E.betr)) + " " + FormatFloat("#0°", double(E.wink)),
                     clGreen);
        }
    }
    // 10. Second pass: the symbols over the guides, and the signal cable.
    auto cross = [&](double cx, double cy) {
        p.line(cx, cy, -1.6, -1.6, 1.6, 1.6, 2, clBlack);
        p.line(cx, cy, -1.6, 1.6, 1.6, -1.6, 2, clBlack);
    };
    // A pass of its own, since drawing each symbol along with its guides would let the guides of
    // later conductors cross it.
    for (int i = 1; i <= m; ++i) {
        const std::int32_t a = B.ArtV[i];
        const double X = PX(i), Y = PY(i);
        if (a == -6)
            p.quad(0, 0, X - 2.4, Y - 4.8, X + 2.4, Y - 4.8, X + 2.4, Y, X - 2.4, Y, 2, clBlack, TPenStyle::psSolid,
                   clWindow, TBrushStyle::bsClear);
        if (a == 1 || a == -1 || IsFeeder(a) || a == 5 || a == 6) {
            p.circle(0, 0, X, Y, 2.4, 1, clBlack, clFuchsia);
            p.circle(0, 0, X, Y, 1.28, 1, clBlack, clBlack);
        }
        if (IsRail(a) || IsLeftRail(a)) {
            // Raised by 1.6 units to sit level with the rail heads of the first pass; ropes below
            // are centred on their own point.
            p.circle(0, 0, X, Y - 1.6, 2.4, 1, clBlack, clAqua);
            cross(X, Y - 1.6);
        }
        if (IsRope(a)) {
            p.circle(0, 0, X, Y, 2.4, 2, clBlack, clAqua);
            cross(X, Y);
        }
        // The cable uses the conductors' coordinates, so a negative KabelTiefeTV lies below the
        // zero level: G = 8 and -0.5 give by + 68.
        const double kx = bx + kM * (A + B.KAOLAAbstand);
        const double ky = by + kM * (G - B.KabelTiefeTV);
        p.circle(0, 0, kx, ky, 2.4, 1, clRed, clYellow);
        p.line(0, 0, kx, by + 8, kx, by + kM * (H - 0.5), 1, clRed);
        coloured(kx, by + kM * (H - 1), 0, 0, kTopCentre, 5, FormatFloat("#0.0", B.KAOLAAbstand), clRed);
        p.line(0, 0, bx, ky, xr, ky, 1, clRed);
        coloured(xr, ky, -1, -4, kTopCentre, 5, FormatFloat("#0.0", B.KabelTiefeTV), clRed);
    }
}

// Draws frame, axes and title in every case, then the phasors only if OhneVerteilung found no
// reason against them. OLAdex picks the section and BetrArt the current case.
void TTeilVerb::ZeigerZeichnen(Canvas& CanvasRef, double InitZoom, TDarstellung DarSt, std::int32_t OLAdex,
                               std::int32_t BetrArt, std::int32_t, std::int32_t, const std::string&,
                               std::int32_t STbreit, std::int32_t SThoch) {
    const Painter p(*this, CanvasRef, InitZoom, DarSt);
    const bool valid = OLAdex >= 0 && std::size_t(OLAdex) < TVBRech.size();
    // Stands in for a section that does not exist, so that B can always be bound. It is static
    // because cs keeps pointers into it.
    static const TAbBeleg kLeer;
    const TAbBeleg& B = valid ? TVBRech[std::size_t(OLAdex)] : kLeer;
    const Case cs = CaseOf(*this, B, BetrArt, false);
    // With no such section the message has to name the section asked for, hence OLAdex in place of
    // the case.
    const std::string grund = OhneVerteilung(valid, valid ? BetrArt : OLAdex, B, cs);

    // 1. Scale and origin.
    StromBildBreite = STbreit;
    StromBildHoehe = SThoch;
    Anzeigemax = Clamp32(std::int64_t(ZeigerBreite) - ZeigerReal);
    const double Ic = cs.current;
    // Plan millimetres per ampere; the case current is in kA, the conductor currents in A. With
    // Anzeigemax 100 and 1 kA this is 0.1, so 500 A is drawn 50 long. Zero avoids dividing by a
    // missing current.
    const double s = Ic > 0 ? Anzeigemax / (1000 * Ic) : 0;
    const double Ox = double(NAxZeiger) + ZeigerImag;
    const double Oy = double(NAyZeiger) + ZeigerReal;
    CanvasRef.Pen.Width = 1;
    CanvasRef.Font.Name = "Arial";
    CanvasRef.Font.Color = clRed;

    auto text = [&](double ox, double oy, double dx, double dy, std::int32_t align, const std::string& t,
                    TColor fg) { p.text(ox, oy, dx, dy, align, 3, t, fg, clWhite); };
    const double bw = StromBildBreite, bh = StromBildHoehe;
    const double zx = NAxZeiger, zy = NAyZeiger, zb = ZeigerBreite, zh = ZeigerHoehe;

    // 2. to 8. Frame, box, title, axes and ticks.
    p.quad(0, 0, 0, 0, bw, 0, bw, bh, 0, bh, 1, p.fg(), TPenStyle::psDot, clWhite, TBrushStyle::bsSolid);
    p.quad(0, 0, zx, zy, zx + zb, zy, zx + zb, zy + zh, zx, zy + zh, 1, p.fg(), TPenStyle::psDot, p.bg(),
           TBrushStyle::bsSolid);
    // The case current is an input and sets the scale; a distribution that
    // is none to show says why, never a zero.
    const bool skala = Ic > 0;
    const std::string titel = skala ? FormatFloat("Stromverteilung von #,##0.000 kA", Ic) : "Stromverteilung";
    text(10, 5, 100, 2, kTopCentre, grund.empty() ? titel : titel + ": " + grund, clBlack);
    p.line(0, 0, Ox, zy, Ox, zy + zh, 1, clBlack);
    p.triangle(Ox, zy, 0, 0, -1, 6, 1, 6, 1, clBlack, clBlack);
    text(Ox, zy, 0, -4.5, kTopCentre, "Imaginärteil", clBlack);
    p.line(0, 0, zx, Oy, zx + zb, Oy, 1, clBlack);
    p.triangle(zx + zb, Oy, 0, 0, -6, -1, -6, 1, 1, clBlack, clBlack);
    text(zx + zb, Oy, 8, -2.5, kTopCentre, "Realteil", clBlack);
    // The fifth tick marks the full case current and the sixth 120 % of it: 10 kA gives labels
    // from 2 to 12 kA. Without a current the ticks remain but carry no numbers.
    for (int k = 1; k <= 6; ++k) {
        const double x = Ox + k * double(Anzeigemax) / 5;
        p.line(0, 0, x, Oy + 1, x, Oy - 1, 1, clBlack);
        if (skala) text(x, Oy, 0, 1.5, kTopCentre, FloatToStr(k * Ic / 5) + "kA", clBlack);
    }
    // Same spacing as on the real axis, so that angles appear true; the minus sign puts positive
    // values upwards.
    for (int k = -1; k <= 1; ++k) {
        const double y = Oy - k * double(Anzeigemax) / 5;
        p.line(0, 0, Ox - 1, y, Ox + 1, y, 1, clBlack);
        if (skala) text(Ox, y, -3, 2.5, kBottomRight, FloatToStr(k * Ic / 5) + "kA", clBlack);
    }

    // The phasors of the case shown, where its distribution was computed.
    if (!grund.empty()) return;

    // 10. and 11. The conductor phasors head to tail, then the earth phasor.
    double Px = Ox, Py = Oy;
    // Draws one arrow from the chain's present end (Px, Py) and returns its extent, leaving the
    // advance to the caller. y is negated so that positive angles turn anticlockwise: length 50 at
    // 90 degrees gives (0, -50).
    auto phasor = [&](double betr, double angle, TColor colour) {
        const double L = betr * s;
        const double c = std::cos(angle), n = std::sin(angle);
        const double ox = Round(Px), oy = Round(Py);
        p.line(ox, oy, 0, 0, c * L, -n * L, 1, colour);
        // The head's tip falls on the line's end and its base 6 back, one unit to either side. For
        // a phasor shorter than 6 the base lies behind the starting point.
        const double bcx = c * (L - 6), bcy = -n * (L - 6);
        p.triangle(ox, oy, bcx + 6 * c, bcy - 6 * n, bcx + n, bcy + c, bcx - n, bcy - c, 1, colour, colour);
        return std::pair<double, double>(c * L, -n * L);
    };
    const int m = std::clamp<std::int32_t>(B.OLAZahl, 0, TLeiterFeld<double>::kMax);
    for (int i = 1; i <= m; ++i) {
        const Tkoab& I = (*cs.conductors)[i];
        const std::int32_t a = B.ArtV[i];
        // Codes -8 to 8 are red and the others blue. Ropes therefore appear blue here although the
        // pop-up writes their currents in red.
        const bool red = a >= -8 && a <= 8;
        const TColor colour = red ? clRed : clBlue;
        // Taken before the chain advances, so that name and current stand at this phasor's tail.
        const double ox = Round(Px), oy = Round(Py);
        const auto [dx, dy] = phasor(double(I.betr), double(I.wink) * kGrad, colour);
        const std::string current = FormatFloat("#,##0A", double(I.betr));
        if (red) {
            text(ox, oy, 4, -6, kBottomRight, B.OLABezTV[i], colour);
            text(ox, oy, 4, -2, kBottomRight, current, colour);
        } else {
            text(ox, oy, -1, 6, kBottomRight, B.OLABezTV[i], colour);
            text(ox, oy, -1, 10, kBottomRight, current, colour);
        }
        // The chain adds the unrounded extents; only the drawn starting points are rounded, so
        // rounding errors do not build up from conductor to conductor.
        Px += dx;
        Py += dy;
    }
    // The earth phasor starts where the last conductor's ended, which is why it has to follow the
    // loop.
    const Tkoab& E = *cs.earth;
    const double ox = Round(Px), oy = Round(Py);
    // Drawn at whole degrees, unlike the conductors: 44.6 is drawn as 45.
    phasor(double(E.betr), double(Round(E.wink)) * kGrad, clGreen);
    text(ox, oy, -1, 6, kBottomRight, "Erdstrom", clGreen);
    text(ox, oy, -1, 10, kBottomRight, FormatFloat("#,##0A", double(E.betr)), clGreen);
}

} // namespace beb
