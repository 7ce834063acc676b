// Drawing of a signal: origin, selection frames, the symbol of each kind and
// its two labels. The cable, the rF diagram and the field-strength table are
// drawn in signal_cable_paint.cpp.
#include "core/signal/signal.h"

#include "core/base/canvas.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"

#include <string>

namespace beb {

namespace {

using TD = TDarstellung;

const std::string kNoFile;

// An aggregate whose defaults carry most calls: Pen{fg} is a solid line of width 1, Pen{fg, mast}
// changes the style alone. The member order is therefore part of its use.
struct Pen {
    TColor color;
    TPenStyle style = TPenStyle::psSolid;
    std::int32_t width = 1;
};

// A point in the mast frame: p along the mast from the foot, q to its right
// as seen on the sheet.
struct MP {
    double p;
    double q;
};

// Draws figures given in the mast frame (turned by the mast angle) or in
// sheet axes, each as one primitive call with a base point and offsets, so
// that base and offsets are rounded on their own as the symbol tables expect.
class SymbolPainter {
public:
    // The angle is turned into sine and cosine once, so one painter serves one mast angle. It
    // keeps references to the atom and the canvas and must not outlive them; the drawing methods
    // below create it as a local.
    SymbolPainter(const TAtom& atom, Canvas& c, double zoom, TD d, TPoint O, std::int32_t winkel)
        : atom_(atom), c_(c), zoom_(zoom), d_(d), ox_(O.X), oy_(O.Y), sn_(SinDeg(winkel)), cs_(CosDeg(winkel)) {}

    // Sheet offset of a mast-frame vector.
    double rx(MP v) const { return v.p * cs_ - v.q * sn_; }
    // Together with rx this is a plain rotation. At 0 degrees {p, q} stays (p, q); at 90 degrees
    // {5, 0} becomes (0, 5) and {0, 2} becomes (-2, 0).
    double ry(MP v) const { return v.p * sn_ + v.q * cs_; }

    // All three points are mast-frame positions; a and b are made relative to base here, before
    // they are turned. Choosing another base therefore changes only how the ends are rounded, not
    // where they lie: base {L, 0} and a {L, -B} give the offset {0, -B}.
    void line(MP base, MP a, MP b, Pen pen) const {
        const MP da{a.p - base.p, a.q - base.q}, db{b.p - base.p, b.q - base.q};
        atom_.FigurZeichnen(c_, 0, d_, clWindow, TBrushStyle::bsClear, pen.color, pen.style, pen.width, bx(base),
                            by(base), rx(da), ry(da), rx(db), ry(db), 0, 0, 0, 0, kNoFile, zoom_);
    }
    void poly(MP base, std::initializer_list<MP> pts, Pen pen, TColor fill,
              TBrushStyle style = TBrushStyle::bsSolid) const {
        // Room for four points, so pts must hold three or four. Three select figure 6 and leave
        // the last pair at 0, four select figure 7.
        double o[8] = {};
        int k = 0;
        for (const MP& v : pts) {
            const MP dv{v.p - base.p, v.q - base.q};
            o[k++] = rx(dv);
            o[k++] = ry(dv);
        }
        atom_.FigurZeichnen(c_, pts.size() == 3 ? 6 : 7, d_, fill, style, pen.color, pen.style, pen.width, bx(base),
                            by(base), o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], kNoFile, zoom_);
    }
    // A circle is always filled: a brush colour set on the original canvas
    // made a clear brush solid.
    void circle(MP centre, double r, MP base, Pen pen, TColor fill) const {
        // Only the centre is turned. The radius is applied in sheet axes afterwards, because the
        // enclosing box that figure 3 takes is never rotated and a circle looks the same at any
        // angle.
        const MP dc{centre.p - base.p, centre.q - base.q};
        const double cx = rx(dc), cy = ry(dc);
        atom_.FigurZeichnen(c_, 3, d_, fill, TBrushStyle::bsSolid, pen.color, pen.style, pen.width, bx(base),
                            by(base), cx - r, cy - r, cx + r, cy + r, 0, 0, 0, 0, kNoFile, zoom_);
    }
    // Pie (kind 4) or arc (kind 5) of a circle, counter-clockwise on the sheet
    // from the radial through start to the radial through end.
    void sector(std::uint8_t kind, MP centre, double r, MP start, MP end, MP base, Pen pen, TColor fill) const {
        const MP dc{centre.p - base.p, centre.q - base.q};
        // Start and end are turned like any other point, so a half disc follows the mast while its
        // enclosing box stays parallel to the sheet. They count by their direction from the
        // centre.
        const MP ds{start.p - base.p, start.q - base.q}, de{end.p - base.p, end.q - base.q};
        const double cx = rx(dc), cy = ry(dc);
        atom_.FigurZeichnen(c_, kind, d_, fill, TBrushStyle::bsSolid, pen.color, pen.style, pen.width, bx(base),
                            by(base), cx - r, cy - r, cx + r, cy + r, rx(ds), ry(ds), rx(de), ry(de), kNoFile,
                            zoom_);
    }

    // Figures in sheet axes with base O.
    void sheetRect(double l, double t, double r, double b, Pen pen, TColor fill,
                   TBrushStyle style = TBrushStyle::bsSolid) const {
        // The corners go round the rectangle in order (left top, right top, right bottom, left
        // bottom); any other order would make the outline cross itself. The mast angle has no part
        // in it.
        atom_.FigurZeichnen(c_, 7, d_, fill, style, pen.color, pen.style, pen.width, ox_, oy_, l, t, r, t, r, b, l,
                            b, kNoFile, zoom_);
    }
    void sheetTriangle(double x1, double y1, double x2, double y2, double x3, double y3, Pen pen,
                       TColor fill) const {
        atom_.FigurZeichnen(c_, 6, d_, fill, TBrushStyle::bsSolid, pen.color, pen.style, pen.width, ox_, oy_, x1, y1,
                            x2, y2, x3, y3, 0, 0, kNoFile, zoom_);
    }
    void sheetCircle(double r, Pen pen, TColor fill) const {
        atom_.FigurZeichnen(c_, 3, d_, fill, TBrushStyle::bsSolid, pen.color, pen.style, pen.width, ox_, oy_, -r, -r,
                            r, r, 0, 0, 0, 0, kNoFile, zoom_);
    }

private:
    // The base is turned first and the origin added afterwards, still as a double, so nothing is
    // rounded before FigurZeichnen receives it.
    double bx(MP base) const { return ox_ + rx(base); }
    double by(MP base) const { return oy_ + ry(base); }

    const TAtom& atom_;
    Canvas& c_;
    double zoom_;
    TD d_;
    double ox_, oy_;
    double sn_, cs_;
};

bool isListTarget(TD d) { return d == TD::stListe || d == TD::stListDruck; }

} // namespace

TBrushStyle TSignal::StwBauformStil(std::int32_t n) {
    switch (n) {
    case 0: return TBrushStyle::bsDiagCross; // "elektrisch"
    case 1: return TBrushStyle::bsFDiagonal; // "mechanisch"
    default: return TBrushStyle::bsClear;    // "ohne" and none chosen
    }
}

// Settles the origin for the target, then paints from back to front: frames, symbol, labels,
// cross, cable, diagram and table. Each later step may cover an earlier one, so their order is
// part of the picture.
void TSignal::Paint(Canvas& c, double InitZoom, TDarstellung DarSt, std::int32_t xm, std::int32_t ym) {
    // 1. Origin.
    TPoint O{0, 0};
    switch (DarSt) {
    case TD::stPlan:
    case TD::stDruck: O = TPoint{AddChecked(Null.X, xm), AddChecked(Null.Y, ym)}; break;
    case TD::stListe:
    case TD::stListDruck:
        // List rows ignore Null and count from the cell position. NAySigTab enters twice: the -7
        // that loading sets for a mast angle of 180 moves the origin by -14.
        O = TPoint{xm, AddChecked(ym, MulChecked(2, NAySigTab))};
        break;
    case TD::stEdit: O = TPoint{100, 100}; break;
    default: O = TPoint{0, 0}; break;
    }
    c.Pen.Width = 1;
    c.Font.Name = "Arial";
    c.Font.Color = clRed;

    // 3. Selection frames, on the screen only.
    if (DarSt == TD::stPlan && BezText.ist && Marked()) {
        // The frames come before the symbol because a dragged frame is filled solid grey and would
        // cover a symbol drawn earlier.
        SymbolRahmenZeichnen(c, InitZoom, O);
        KabelRahmenZeichnen(c, InitZoom);
    }

    // 4. The symbol and its labels show on the sketch, or always in the list.
    if ((BezText.ist && SigSkizzeZeigen && O.X == Null.X) || isListTarget(DarSt)) {
        // For the plan and for printing, O.X equals Null.X when xm is 0. A call shifted sideways
        // thus draws no symbol or labels, while a shift in ym alone does not suppress them.
        SymbolZeichnen(c, InitZoom, DarSt, O);
        LabelsZeichnen(c, InitZoom, DarSt, O);
        // 9. Invalidity cross of the light signals (13 and 14 draw theirs with the head).
        if ((SiArt == TEArt::HlSignal || SiArt == TEArt::SperrSignal || SiArt == TEArt::KsSignal) &&
            SAntrieb.Unkreuz.Ist) {
            // Drawn last so that it lies over head and label. Its diagonals fill the box from L to
            // L + H along the mast and from -B to B across: with L = 20, H = 8, B = 3 they run
            // from (20, -3) to (28, 3) and from (20, 3) to (28, -3).
            const SymbolPainter sp(*this, c, InitZoom, DarSt, O, SMast.Winkel);
            const double L = SMast.Lang, B = SAntrieb.SchirmBreite, H = SAntrieb.SchirmHoehe;
            const MP T{L, 0};
            const Pen pen{SAntrieb.Unkreuz.VFarbe};
            sp.line(T, {L, -B}, {L + H, B}, pen);
            sp.line(T, {L, B}, {L + H, -B}, pen);
        }
    }

    // 10. Cable, rF diagram and field-strength table need a cable partner.
    if (!KabelNachbar) return;
    // The cable obeys the same two visibility flags as the symbol but not the test on O.X, so it
    // is also drawn when xm shifts the origin.
    if (BezText.ist && SigSkizzeZeigen && (DarSt == TD::stPlan || DarSt == TD::stDruck))
        KabelZeichnen(c, InitZoom, DarSt);
    // Diagram and table depend here only on their own flags and on the partner; they are called
    // for each value of DarSt, which is passed on to them.
    if (rfZeigen) RFDiagrammZeichnen(c, InitZoom, DarSt);
    if (FeldstarkZeigen) FeldstaerkeTabelleZeichnen(c, InitZoom, DarSt);
}

void TSignal::SymbolRahmenZeichnen(Canvas& c, double zoom, TPoint O) const {
    // A dotted frame; while dragged, a grey box and the position it would get.
    auto frame = [&](const TRect& r, bool dragged) {
        // The rectangles hold offsets from the signal's origin, which is why O serves as base and
        // Null is not added. The grey box below uses the same corners and so replaces this dotted
        // one.
        FigurZeichnen(c, 7, TD::stPlan, clWhite, TBrushStyle::bsClear, clRed, TPenStyle::psDot, 1, O.X, O.Y, r.Left,
                      r.Top, r.Right, r.Top, r.Right, r.Bottom, r.Left, r.Bottom, kNoFile, zoom);
        if (!dragged) return;
        FigurZeichnen(c, 7, TD::stPlan, clGray, TBrushStyle::bsSolid, clMaroon, TPenStyle::psDot, 2, O.X, O.Y, r.Left,
                      r.Top, r.Right, r.Top, r.Right, r.Bottom, r.Left, r.Bottom, kNoFile, zoom);
        // Adding Null turns the offset back into a plan position. The text shows the top left
        // corner of the box, not the origin: Left = -12 with Null.X = 300 is written as 288.
        const std::int32_t x = AddChecked(r.Left, Null.X), y = AddChecked(r.Top, Null.Y);
        TextZeichnen(c, 9, TD::stPlan, clWhite, TBrushStyle::bsSolid, clRed, TPenStyle::psSolid, 2, false, x, y, 2,
                     -8, 5, 0, IntToStr(x) + "," + IntToStr(y), zoom);
    };
    // Symbol and kilometre label are dragged apart from each other, so each frame has its own
    // flag; the second exists only while the label does.
    frame(FPoints, ZiehSigStandort);
    if (kmText.ist) frame(Bereichkm, ZiehSigkm);
}

// Paints in three passes, each choosing by SiArt: a background box, then mast and foot, then the
// head. A kind absent from one pass simply gets nothing there.
void TSignal::SymbolZeichnen(Canvas& c, double zoom, TDarstellung DarSt, TPoint O) const {
    const SymbolPainter sp(*this, c, zoom, DarSt, O, SMast.Winkel);
    const TSigAntrieb& A = SAntrieb;
    // Read as doubles so that halving keeps the fraction: a width of 5 gives B / 2 = 2.5, not 2.
    const double L = SMast.Lang, B = A.SchirmBreite, H = A.SchirmHoehe, F = A.Fuss;
    const TColor fg = SMast.VFarbe, bg = SMast.HFarbe;
    // The line style of the mast is shared by the contours of the head through pfgMast, while
    // inner marks use the solid pfg.
    const TPenStyle mast = GleisLinienStil(SMast);
    const MP T{L, 0};
    // Centres of two discs of radius B stacked on the mast top. With L = 20 and B = 3 the first
    // spans 20 to 26 around 23 and the second 26 to 32 around 29.
    const MP C1{L + B, 0}, C3{L + 3 * B, 0};
    const Pen pfg{fg}, pfgMast{fg, mast}, pbg{bg};

    // 5. Background, so that lines under the symbol are covered.
    switch (SiArt) {
    case TEArt::Achszaehler:
        sp.poly({0, 0}, {{3.5, -1.5}, {3.5, 1.5}, {-3.5, 1.5}, {-3.5, -1.5}}, pbg, bg);
        break;
    case TEArt::Schleife: sp.poly({0, 0}, {{8, -2}, {8, 2}, {-8, 2}, {-8, -2}}, pbg, bg); break;
    case TEArt::Stellwerk:
        // One unit larger than the building on each side, with a broad pen in the background
        // colour, so the outer frame drawn for Zwerg also lies on cleared ground.
        sp.sheetRect(-(B / 2 + 1), -(H / 2 + 1), B / 2 + 1, H / 2 + 1, Pen{bg, TPenStyle::psSolid, 5}, bg);
        break;
    case TEArt::Kontakt:
    case TEArt::Kabelvert: sp.sheetRect(-3, -3, 3, 3, pbg, bg); break;
    // Also taken by kinds outside the known eleven, which a file may contain: they get this box
    // but neither mast nor head.
    default: {
        double e = 1;
        if (SiArt == TEArt::FormSignal && (A.FZs1.Ist || A.FRa12.Ist))
            e = 4;
        else if (SiArt == TEArt::KsSignal && A.ZFahrt.Status == 3)
            e = 5;
        // A form signal has its arm on the +q side, so its box is wider there. With B = 3 it
        // reaches from -3 to 6, just the arm's 2 * B, where other kinds get -4 to 4. The extra
        // length e = 4 covers the marks that end at L + 3.
        const double f = SiArt == TEArt::FormSignal ? 2 : 0;
        const double far = L + H + e, top = -(B + 1 - f / 2), bottom = B + 1 + f;
        sp.poly({0, 0}, {{far, top}, {far, bottom}, {-1, bottom}, {-1, top}}, pbg, bg);
        break;
    }
    }

    // 6. Mast, foot and dwarf bar.
    switch (SiArt) {
    case TEArt::HlSignal:
    case TEArt::RangierSig:
    case TEArt::FormSignal:
    case TEArt::SperrSignal:
    case TEArt::KsSignal:
    case TEArt::HvSignal: {
        // The mast starts at the foot point, given in sheet axes.
        const double mx = SMast.x, my = SMast.y;
        // Called directly because SMast.x and SMast.y are not turned by the mast angle, unlike the
        // upper end T. Passing them through sp.line would rotate the foot point as well.
        FigurZeichnen(c, 0, DarSt, clWindow, TBrushStyle::bsClear, fg, mast, 1, O.X, O.Y, mx, my, sp.rx(T),
                      sp.ry(T), 0, 0, 0, 0, kNoFile, zoom);
        sp.line({0, 0}, {0, -F}, {0, F}, pfg);
        if (A.Zwerg) sp.line({0, 0}, {1, -F}, {1, F}, pfg);
        break;
    }
    default: break;
    }

    // 7. The head.
    switch (SiArt) {
    case TEArt::HlSignal:
        sp.circle(C1, B, T, pfgMast, A.Verb3.Ist ? fg : bg);
        // Counter-clockwise from the near to the far end of the disc is the half on the +q side.
        // If Verb3 has already filled the whole disc, this half no longer stands out.
        if (A.ZFahrt.Ist) sp.sector(4, C1, B, {L, 0}, {L + 2 * B, 0}, T, pfg, fg);
        break;

    case TEArt::RangierSig:
        sp.poly(T, {{L + 1, -B}, {L + 1, B}, {L, B}, {L, -B}}, pfg, fg);
        if (A.FRa12.Ist) sp.line(T, {L - 2, -B}, {L + 3, B}, Pen{A.FRa12.VFarbe});
        if (A.Unkreuz.Ist) {
            // With the base at the lower edge of the cross, its offsets are (0, -B) to (H, B) and
            // the mirror image, so its shape does not depend on how L rounds.
            const MP base{L - 2, 0};
            sp.line(base, {L - 2, -B}, {L - 2 + H, B}, Pen{A.Unkreuz.VFarbe});
            sp.line(base, {L - 2, B}, {L - 2 + H, -B}, Pen{A.Unkreuz.VFarbe});
        }
        break;

    case TEArt::FormSignal: {
        // Main arm on the +q side, 2B across the mast.
        sp.poly(T, {{L, 0}, {L, 2 * B}, {L - 1, 2 * B}, {L - 1, 0}}, Pen{A.Stellbar.VFarbe, mast}, A.Stellbar.HFarbe);
        // Kuppl2 is looked at only inside this block, so it has no effect unless Kuppl1 is set.
        // The wire at q = -1 ends at L - 2 * B - 3, level with the lower end of the second arm.
        if (A.Kuppl1.Ist) {
            sp.line(T, {L, 0}, {L, -1}, Pen{A.Kuppl1.VFarbe});
            sp.line(T, {L, -1}, {L - 2 * B - 3, -1}, Pen{A.Kuppl1.VFarbe, mast});
            sp.poly({L - 6, 0}, {{L - 6, 0}, {L - 6, -1}, {L - 7, -1}, {L - 7, 0}}, Pen{A.Kuppl1.VFarbe},
                    A.Kuppl1.HFarbe);
            if (A.Kuppl2.Ist)
                sp.poly({L - 4, 0}, {{L - 4, 0}, {L - 4, -1}, {L - 5, -1}, {L - 5, 0}}, Pen{A.Kuppl2.VFarbe},
                        A.Kuppl2.HFarbe);
        }
        if (A.ZFahrt.Ist) {
            // Second arm, hanging along the mast.
            sp.poly({L - 3, 0}, {{L - 3, 0}, {L - 3, 1}, {L - 2 * B - 3, 1}, {L - 2 * B - 3, 0}},
                    Pen{A.ZFahrt.VFarbe, mast}, A.ZFahrt.HFarbe);
            // Joins the outer end of the main arm to the lower end of the second one, which is why
            // it is drawn only when ZFahrt has put that second arm there.
            if (A.Verb3.Ist) sp.line(T, {L - 1, 2 * B}, {L - 2 * B - 3, 1}, Pen{A.Verb3.VFarbe, mast});
        }
        const MP tip{L + 1, 0};
        if (A.FZs1.Ist) sp.line(tip, {L + 1, 0}, {L + 3, B - 1}, Pen{A.FZs1.VFarbe});
        if (A.FRa12.Ist) {
            // Two strokes forming an angle above the arm; with B = 3 they run from (L + 1, 1) to
            // (L + 3, 3) and back to (L + 1, 5).
            sp.line(tip, {L + 1, 1}, {L + 3, B}, Pen{A.FRa12.VFarbe});
            sp.line(tip, {L + 3, B}, {L + 1, 2 * B - 1}, Pen{A.FRa12.VFarbe});
        }
        if (A.Unkreuz.Ist) {
            // The cross is centred on the main arm, not on the mast: it covers L - 3 to L + 1 and
            // 0 to 2 * B.
            sp.line(tip, {L + 1, 0}, {L - 3, 2 * B}, Pen{A.Unkreuz.VFarbe});
            sp.line(tip, {L - 3, 0}, {L + 1, 2 * B}, Pen{A.Unkreuz.VFarbe});
        }
        break;
    }

    case TEArt::SperrSignal:
        sp.circle(C1, B, T, pfgMast, bg);
        sp.line({L + 2, 0}, {L + 2, B}, {L + 2, -B}, pfg);
        break;

    case TEArt::Stellwerk:
        if (A.Zwerg) sp.sheetRect(-(B / 2 + 1), -(H / 2 + 1), B / 2 + 1, H / 2 + 1, pfg, bg);
        sp.sheetRect(-B / 2, -H / 2, B / 2, H / 2, pfg, fg, StwBauformStil(A.Stellbar.Status));
        break;

    case TEArt::Achszaehler:
        sp.line({0, 0}, {3, 0}, {-3, 0}, pfg);
        // Each circle is its own base, so both have the offsets -0.75 to 0.75 and round to the
        // same size.
        sp.circle({1.5, 0}, 0.75, {1.5, 0}, pfgMast, fg);
        sp.circle({-1.5, 0}, 0.75, {-1.5, 0}, pfgMast, fg);
        break;

    case TEArt::Kontakt: sp.sheetTriangle(-1.5, -1.5, 1.5, -1.5, 0, 2, pfg, fg); break;

    case TEArt::Kabelvert: sp.sheetCircle(2, pfg, bg); break;

    case TEArt::Schleife: {
        // A 16 x 4 loop whose long sides cross in the middle.
        static constexpr double seg[8][4] = {{-8, -2, -8, 2}, {8, -2, 8, 2},  {-8, -2, -2, -2}, {2, -2, 8, -2},
                                             {-8, 2, -2, 2},  {2, 2, 8, 2},   {-2, -2, 2, 2},   {-2, 2, 2, -2}};
        // Each row is a segment p1, q1, p2, q2: two ends, four straight pieces and the two
        // diagonals that cross at the origin.
        for (const auto& s : seg) sp.line({0, 0}, {s[0], s[1]}, {s[2], s[3]}, pfg);
        break;
    }

    case TEArt::HvSignal: {
        const std::int32_t S = A.ZFahrt.Status;
        const bool lit = A.Verb3.Ist;
        // ZFahrt.Status picks the parts: 2 the large disc, 4 the two small circles, 3 both. The
        // small circles sit at fixed distances from the foot, whatever L is.
        if (S == 3 || S == 4) sp.circle({2.5, -0.6}, 0.6, {2.5, -0.6}, pfgMast, lit ? fg : bg);
        // Unlike the small circles, the disc needs at least one of the three flags. With status 3
        // and only ZFahrt set, the circle at 2.5 stays empty, the disc is half filled and the
        // circle at 4.5 is filled.
        if ((S == 3 || S == 2) && (A.Stellbar.Ist || A.Verb3.Ist || A.ZFahrt.Ist))
            sp.circle(C1, B, T, Pen{fg, mast, 0}, lit ? fg : bg);
        if ((S == 3 || S == 2) && A.ZFahrt.Ist)
            sp.sector(4, C1, B, {L, 0}, {L + 2 * B, 0}, T, Pen{fg, TPenStyle::psSolid, 0}, fg);
        if (S == 3 || S == 4) sp.circle({4.5, 0.6}, 0.6, {4.5, 0.6}, pfgMast, A.ZFahrt.Ist || lit ? fg : bg);
        break;
    }

    case TEArt::KsSignal: {
        const std::int32_t S = A.ZFahrt.Status;
        // The status selects the shape: 2 is square at the mast and round at the far end, 4 the
        // reverse, 3 round at both ends and 4 * B long instead of 2 * B. Other values leave just
        // background and mast.
        if (S != 2 && S != 3 && S != 4) break;
        // The partial fillings are edged in the background colour, which leaves gaps where quarter
        // disc and rectangle meet. The wide lines close these seams and pfg redraws the middle
        // line, so both must follow the fillings.
        const Pen thinBg{bg, TPenStyle::psSolid, 0}, wide{fg, TPenStyle::psSolid, 2};
        if (A.ZFahrt.Ist) { // the +q half
            if (S == 3 || S == 4) {
                sp.sector(4, C1, B, {L, 0}, {L + B, B}, T, thinBg, fg);
                sp.poly(T, {{L + 2 * B, 0}, {L + 2 * B, B}, {L + B, B}, {L + B, 0}}, pbg, fg);
                sp.line(T, {L + B, 0}, {L + B, B}, wide);
                sp.line(T, {L + B, 0}, {L + 2 * B, 0}, pfg);
            }
            if (S == 3) {
                sp.sector(4, C3, B, {L + 3 * B, B}, {L + 4 * B, 0}, T, thinBg, fg);
                sp.poly(T, {{L + 3 * B, 0}, {L + 3 * B, B}, {L + 2 * B, B}, {L + 2 * B, 0}}, pbg, fg);
                sp.line(T, {L + 2 * B, 0}, {L + 2 * B, B}, wide);
                sp.line(T, {L + 3 * B, 0}, {L + 3 * B, B}, wide);
                sp.line(T, {L + 2 * B, 0}, {L + 3 * B, 0}, pfg);
            }
            if (S == 2) {
                sp.sector(4, C1, B, {L + B, B}, {L + 2 * B, 0}, T, thinBg, fg);
                sp.poly(T, {{L + B, 0}, {L + B, B}, {L, B}, {L, 0}}, pbg, fg);
                sp.line(T, {L + B, 0}, {L + B, B}, wide);
                sp.line(T, {L, 0}, {L + B, 0}, pfg);
            }
        }
        // Comes after the half so that the full filling covers it when both flags are set.
        if (A.Verb3.Ist) { // all of it
            if (S == 3 || S == 4) {
                sp.sector(4, C1, B, {L + B, -B}, {L + B, B}, T, pbg, fg);
                sp.line(T, {L + B, -B}, {L + B, B}, wide);
                sp.poly(T, {{L + 2 * B, -B}, {L + 2 * B, B}, {L + B, B}, {L + B, -B}}, pfg, fg);
            }
            if (S == 3) {
                sp.sector(4, C3, B, {L + 3 * B, B}, {L + 3 * B, -B}, T, pbg, fg);
                sp.poly(T, {{L + 3 * B, -B}, {L + 3 * B, B}, {L + 2 * B, B}, {L + 2 * B, -B}}, pfg, fg);
            }
            if (S == 2) {
                sp.sector(4, C1, B, {L + B, B}, {L + B, -B}, T, pbg, fg);
                sp.poly(T, {{L + B, -B}, {L + B, B}, {L, B}, {L, -B}}, pfg, fg);
            }
        }
        // Outline.
        if (S == 3 || S == 4) sp.sector(5, C1, B, {L + B, -B}, {L + B, B}, T, pfgMast, fg);
        // The contour follows the fillings, whose background-coloured edges would otherwise cut
        // into it. With neither flag set it is all that is visible of the head.
        if (S == 4) {
            sp.line(T, {L + 2 * B, -B}, {L + 2 * B, B}, pfgMast);
            sp.line(T, {L + 2 * B, -B}, {L + B, -B}, pfgMast);
            sp.line(T, {L + B, B}, {L + 2 * B, B}, pfgMast);
        }
        if (S == 3) {
            sp.sector(5, C3, B, {L + 3 * B, B}, {L + 3 * B, -B}, T, pfgMast, fg);
            sp.line(T, {L + 3 * B, -B}, {L + B, -B}, pfgMast);
            sp.line(T, {L + B, B}, {L + 3 * B, B}, pfgMast);
        }
        if (S == 2) {
            sp.sector(5, C1, B, {L + B, B}, {L + B, -B}, T, pfgMast, fg);
            sp.line(T, {L + B, -B}, {L, -B}, pfgMast);
            sp.line(T, {L, B}, {L + B, B}, pfgMast);
            sp.line(T, {L, B}, {L, -B}, pfgMast);
        }
        break;
    }

    default: break; // no head for values outside the eleven kinds
    }
}

void TSignal::LabelsZeichnen(Canvas& c, double zoom, TDarstellung DarSt, TPoint O) const {
    // Turned text anchored so that the label runs from its anchor in the
    // direction of its angle, on its own opaque background.
    TextZeichnen(c, 10, DarSt, BezText.HFarbe, TBrushStyle::bsSolid, BezText.Farbe, TPenStyle::psSolid, 7,
                 BezText.durchstr, AddChecked(O.X, SMast.x), AddChecked(O.Y, SMast.y), BezText.x, BezText.y,
                 BezText.h, -double(BezText.Winkel), BezText.t, zoom);

    // Lists and the edit view get no kilometre label, only the name above.
    if (!kmText.ist || (DarSt != TD::stPlan && DarSt != TD::stDruck)) return;
    const std::int32_t k = kmText.Winkel;
    // The label is placed in polar form: kmText.y is its distance from the origin and k the
    // direction. With y = 10 and k = 90 the text starts at (0, 10), and its leader runs to (0, 30)
    // on the plan or (0, 25) in print.
    const double ck = CosDeg(k), sk = SinDeg(k);
    const double r0 = kmText.y, r1 = kmText.y + (DarSt == TD::stPlan ? 20.0 : 15.0);
    // The angle is made a double before the minus sign, so that negating the smallest 32-bit value
    // cannot overflow.
    TextZeichnen(c, 10, DarSt, kmText.HFarbe, TBrushStyle::bsSolid, kmText.Farbe, TPenStyle::psSolid, 7,
                 kmText.durchstr, O.X, O.Y, r0 * ck, r0 * sk, kmText.h, -double(k), kmText.t, zoom);
    // The label stands on its leader, pointing away from the signal.
    FigurZeichnen(c, 0, DarSt, clWindow, TBrushStyle::bsClear, kmText.Farbe, TPenStyle::psSolid, 1, O.X, O.Y, r0 * ck,
                  r0 * sk, r1 * ck, r1 * sk, 0, 0, 0, 0, kNoFile, zoom);
}

} // namespace beb
