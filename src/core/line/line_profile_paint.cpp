// Cross-section profile windows of a line (last layer of its drawing) and the
// cable with the conductor currents of one TV section, which the TV drawing
// puts into them.
#include "core/base/canvas.h"
#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/line/strecke.h"

#include <algorithm>
#include <string>

namespace beb {

namespace {

using TD = TDarstellung;

constexpr double M = 3.0; // plan units per metre
const std::string kKeinBild;

// Scale ticks drawn at most per edge. The dialog allows windows of 130 x 50 m;
// a damaged file with a huge window must not stall every repaint.
constexpr std::int32_t kMaxSkalenStriche = 2000;

// Plan position of a lateral position a and a height h (metres) in window P.
double xPos(const TGlOLA &P, double a) { return P.NAxOLA + M * (P.OLAAbstand + a); }
// Plan y grows downwards while heights grow upwards, hence the subtraction. With NAyOLA = 200 and
// OLAGleis = 12, height 0 lies at 236 and height 5.5 at 219.5.
double yPos(const TGlOLA &P, double h) { return P.NAyOLA + M * (P.OLAGleis - h); }

// Rows 1 .. OLALtgZahl, never beyond the rows a profile holds.
std::int32_t zeilen(const TGlOLA &P) { return std::clamp(P.OLALtgZahl, 0, kMaxLeiter); }

// Positive codes only: the companion rows -12 to -9 are not drawn as rails.
bool istSchiene(std::int32_t t) { return t >= 9 && t <= 12; }
// Feeders, reinforcing lines, the feeder cable and the two rope types carry
// their name beside the conductor (or at a moved label).
bool hatFreiesLabel(std::int32_t t) { return t == 2 || t == 3 || t == 4 || t == 15 || t == 21; }

const char *schienenProfil(std::int32_t t) {
    switch (t) {
    case 9: return "S49";
    case 10: return "S54";
    case 11: return "UIC60";
    case 12: return "R65";
    default: return "";
    }
}

// The shapes and texts of a profile window, bound to one line and one call.
class ProfilPainter {
public:
    ProfilPainter(const TStrecke &s, Canvas &c, double zoom, TD darSt) : s_(s), c_(c), z_(zoom), d_(darSt) {}

    // Scale lines and texts take the line's own colours, whereas valueText writes on white, in
    // black unless told otherwise.
    void scaleLine(double xa, double ya, double xb, double yb, TColor brush) const {
        line(xa, ya, xb, yb, s_.BezText.Farbe, 1, brush);
    }
    void scaleText(double x, double y, std::int32_t align, const std::string &t) const {
        s_.TextZeichnen(c_, 10, d_, s_.BezText.HFarbe, TBrushStyle::bsSolid, s_.BezText.Farbe, TPenStyle::psSolid,
                        align, false, x, y, 0, 0, 1.5, 180, t, z_);
    }
    void valueText(double x, double y, double h, std::int32_t align, const std::string &t, TColor color = clBlack,
                   double angle = 180) const {
        s_.TextZeichnen(c_, 10, d_, clWhite, TBrushStyle::bsSolid, color, TPenStyle::psSolid, align, false, x, y, 0, 0,
                        h, angle, t, z_);
    }
    void line(double xa, double ya, double xb, double yb, TColor pen, std::int32_t width,
              TColor brush = clWhite) const {
        // The base point is (0, 0), so both ends are absolute plan coordinates. Ellipses, polygons
        // and crosses instead pass a base point and offsets from it.
        s_.FigurZeichnen(c_, 0, d_, brush, TBrushStyle::bsSolid, pen, TPenStyle::psSolid, width, 0, 0, xa, ya, xb, yb,
                         0, 0, 0, 0, kKeinBild, z_);
    }
    // Ellipse in the box c ± (r, r).
    void ellipse(double cx, double cy, double r, TColor pen, TColor brush) const {
        s_.FigurZeichnen(c_, 3, d_, brush, TBrushStyle::bsSolid, pen, TPenStyle::psSolid, 1, cx, cy, -r, -r, r, r, 0, 0,
                         0, 0, kKeinBild, z_);
    }
    // Four-point polygon about the base point (bx, by).
    void quad(double bx, double by, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
              double y4, TColor pen, std::int32_t width, TPenStyle style, TBrushStyle bstyle, TColor brush) const {
        // The corners are offsets from the base point in plan units, so callers multiply metres by
        // M first; a positive y offset points down.
        s_.FigurZeichnen(c_, 7, d_, brush, bstyle, pen, style, width, bx, by, x1, y1, x2, y2, x3, y3, x4, y4, kKeinBild,
                         z_);
    }

    // The radius of 0.9 plan units is 0.3 m in the profile.
    void ring(double cx, double cy, TColor fill) const { ellipse(cx, cy, 0.9, clBlack, fill); }
    void dot(double cx, double cy) const { ellipse(cx, cy, 0.48, clBlack, clBlack); }
    // Two diagonals with ends at ±0.6, about 0.85 from the centre, so the cross just fits into the
    // ring's radius of 0.9.
    void cross(double cx, double cy) const {
        s_.FigurZeichnen(c_, 0, d_, clWhite, TBrushStyle::bsSolid, clBlack, TPenStyle::psSolid, 2, cx, cy, -0.6, -0.6,
                         0.6, 0.6, 0, 0, 0, 0, kKeinBild, z_);
        s_.FigurZeichnen(c_, 0, d_, clWhite, TBrushStyle::bsSolid, clBlack, TPenStyle::psSolid, 2, cx, cy, -0.6, 0.6,
                         0.6, -0.6, 0, 0, 0, 0, kKeinBild, z_);
    }

private:
    // Line and canvas are held by reference, so a painter must not outlive the drawing call that
    // made it.
    const TStrecke &s_;
    Canvas &c_;
    double z_;
    TD d_;
};

// Height and lateral lines, values, rails and names of the conductor rows.
void leiterErsterGang(const ProfilPainter &pp, const TGlOLA &P) {
    // The height lines start 2 m inside the left edge and end 1 m before the right edge, where
    // their values are written.
    const double links = P.NAxOLA + 6.0;
    const double rechts = P.NAxOLA + M * (P.OLABreite - 1);
    for (std::int32_t r = 1, n = zeilen(P); r <= n; ++r) {
        const TOLALeiter &L = P.OLALtg[std::size_t(r)];
        // Rows with Ist unset take up a place in the count but are not drawn.
        if (!L.Ist) continue;
        const std::int32_t t = L.LtgArt;
        // The height drawn is the track's height plus the conductor's height above it: 0.5 and 5.5
        // give 6.0.
        const double H = L.Gleishoehe + L.Ltgshoehe;
        const double xt = xPos(P, L.Gleisabstand);
        const double yc = yPos(P, H);
        const double yr = yPos(P, L.Gleishoehe);

        pp.scaleLine(links, yc, rechts, yc, clWhite);
        pp.valueText(rechts, yc - 1, 1.5, 0, FormatFloat("#0.0", H));
        pp.scaleLine(xt, P.NAyOLA + 3.0, xt, P.NAyOLA + M * (P.OLAHoehe - 0.5), clWhite);
        // Types with a free label get their distance turned by 270 degrees and set beside the
        // vertical line; for the others it stands upright at the foot of that line.
        if (hatFreiesLabel(t))
            pp.valueText(xt - 0.9, P.NAyOLA + M * (P.OLAHoehe - 1) - 0.5, 1.28, 0, FormatFloat("#0.0", L.Gleisabstand),
                         clBlack, 270);
        else
            pp.valueText(xt, P.NAyOLA + M * (P.OLAHoehe - 1.5) + 0.8, 1.5, 0, FormatFloat("#0.0", L.Gleisabstand));

        if (istSchiene(t)) {
            // A rail row gets a second height line at the track's own height, besides the one at
            // the height of the conductor.
            pp.line(links, yr, rechts, yr, clFuchsia, 1);
            pp.valueText(rechts, yr - 1, 1.5, 0, FormatFloat("#0.0", L.Gleishoehe));
            // The track bed is 2 m wide and reaches 0.2 m below the track height, as positive
            // offsets point down.
            pp.quad(xt, yr, -M, 0, M, 0, M, 0.2 * M, -M, 0.2 * M, clBlack, 1, TPenStyle::psSolid, TBrushStyle::bsSolid,
                    L.FuellFarbe);
            // The two rails are circles of 0.15 m radius, 0.7 m to either side of the track's
            // middle and 0.2 m above it. leiterZweiterGang uses the same centres for its symbols,
            // so both places must change together.
            const double yk = yPos(P, L.Gleishoehe + 0.2);
            pp.ellipse(xPos(P, L.Gleisabstand - 0.7), yk, 0.15 * M, clBlack, L.FuellFarbe);
            pp.ellipse(xPos(P, L.Gleisabstand + 0.7), yk, 0.15 * M, clBlack, L.FuellFarbe);
            pp.valueText(xt, yc - 12, 1.9, 0, L.Gleisbez);
            pp.valueText(xt, yc + 1, 1.9, 0, schienenProfil(t));
        } else if (t == 1 || t == -1 || t == 5 || t == 6 || (hatFreiesLabel(t) && L.xB == 0 && L.yB == 0)) {
            // The name is written here only while the label is unmoved. For a label moved by xB or
            // yB, KabelZeichnen writes the name together with the current.
            pp.valueText(xt + 1.5, yc - 1, 1.9, 2, L.Gleisbez);
        }
    }
}

// Current-direction symbols. The feeding side and the return side always
// show opposite directions; Plusstrom swaps both.
void leiterZweiterGang(const ProfilPainter &pp, const TGlOLA &P, bool plus) {
    // The symbols' fill; the profile's stored colours are left as they are.
    const TColor fuellung = clWhite;
    for (std::int32_t r = 1, n = zeilen(P); r <= n; ++r) {
        const TOLALeiter &L = P.OLALtg[std::size_t(r)];
        if (!L.Ist) continue;
        const double xt = xPos(P, L.Gleisabstand);
        const double yc = yPos(P, L.Gleishoehe + L.Ltgshoehe);
        // With plus set the feeding side shows a dot, otherwise a cross; rueck below does the
        // reverse. The ring comes first because its fill would cover the mark.
        auto hin = [&](double cx, double cy) { // feeding side
            pp.ring(cx, cy, fuellung);
            if (plus)
                pp.dot(cx, cy);
            else
                pp.cross(cx, cy);
        };
        auto rueck = [&](double cx, double cy) { // return side
            pp.ring(cx, cy, fuellung);
            if (plus)
                pp.cross(cx, cy);
            else
                pp.dot(cx, cy);
        };
        switch (L.LtgArt) {
        case -6:
            // Type -6 gets a plain white box without a direction mark, 0.6 m by 0.6 m, standing
            // with its lower edge on the conductor's height.
            pp.quad(xt, yc, -0.3 * M, -0.6 * M, 0.3 * M, -0.6 * M, 0.3 * M, 0, -0.3 * M, 0, clBlack, 2,
                    TPenStyle::psSolid, TBrushStyle::bsSolid, fuellung);
            break;
        case 1:
        case -1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6: hin(xt, yc); break;
        case 9:
        case 10:
        case 11:
        case 12: {
            // A track gets one symbol on each of its two rails. The negative rail codes fall
            // through to the default and get none.
            const double yk = yPos(P, L.Gleishoehe + 0.2);
            rueck(xPos(P, L.Gleisabstand - 0.7), yk);
            rueck(xPos(P, L.Gleisabstand + 0.7), yk);
            break;
        }
        case 15:
        case 21: rueck(xt, yc); break;
        default: break;
        }
    }
}

} // namespace

void TStrecke::ProfileZeichnen(Canvas &c, double Zoom, TDarstellung DarSt) {
    if (!BezText.ist || !StrSkizzeZeigen || !Beproo) return;
    const ProfilPainter pp(*this, c, Zoom, DarSt);
    // Profile i needs an entry in both lists, so the shorter one sets the end; element 0 is
    // skipped.
    const std::size_t n = std::min(Gleis.size(), GlOLA.size());
    for (std::size_t i = 1; i < n; ++i) {
        const TGlOLA &P = GlOLA[i];
        if (!P.IstBild) continue;

        const double x0 = P.NAxOLA;
        const double y0 = P.NAyOLA;
        const double B = M * P.OLABreite;
        const double H = M * P.OLAHoehe;

        // The line's name is written above free windows; one attached to its predecessor goes
        // without it.
        if (!P.HorzBild && !P.VertBild)
            TextZeichnen(c, 9, DarSt, BezText.HFarbe, TBrushStyle::bsSolid, BezText.Farbe, TPenStyle::psSolid, 3, false,
                         x0, y0, 0, 0, BezText.h, 0, cutChars("Strecke: " + BezText.t, 59), Zoom);

        pp.quad(x0, y0, 0, 0, B, 0, B, H, 0, H, BezText.Farbe, 2, TPenStyle::psDot, TBrushStyle::bsClear,
                BezText.HFarbe);
        // This filled frame must come before the scales and conductors, which it would otherwise
        // cover.
        if (ZiehStreckenQuerprofil && std::int64_t(i) == BildAk)
            pp.quad(x0, y0, 0, 0, B, 0, B, H, 0, H, clMaroon, 2, TPenStyle::psDot, TBrushStyle::bsSolid, clGray);

        pp.valueText(x0 + (P.OLABreite / 2.0) * M + 3, y0 + 2, 3, 0, "Profil " + IntToStr(long(i)));

        // Lateral scale along the bottom edge, height scale along the right edge.
        for (std::int64_t k = 1, e = std::min<std::int64_t>(std::int64_t(P.OLABreite) - 1, kMaxSkalenStriche); k <= e;
             ++k) {
            // One tick per whole metre, without the two corners. With a width of 20 and OLAAbstand
            // = 5 the ticks 1 to 19 read -4 to 14, and the tick reading 0 lies where xPos puts
            // lateral position 0.
            const double bx = x0 + M * double(k);
            const double by = y0 + H;
            pp.scaleLine(bx, by + 1, bx, by - 1, BezText.HFarbe);
            pp.scaleText(bx, by + 1.5, 0, FloatToStr(double(k) - double(P.OLAAbstand)));
        }
        for (std::int64_t k = 1, e = std::min<std::int64_t>(std::int64_t(P.OLAHoehe) - 1, kMaxSkalenStriche); k <= e;
             ++k) {
            // Counted from the top edge down: with OLAGleis = 12 the first tick reads 11 and the
            // twelfth reads 0, at the place yPos gives for height 0.
            const double bx = x0 + B;
            const double by = y0 + M * double(k);
            pp.scaleLine(bx - 1, by, bx + 1, by, BezText.HFarbe);
            pp.scaleText(bx + 4, by + 1.5, 7, FloatToStr(double(P.OLAGleis) - double(k)));
        }

        // The first pass has to precede the second, whose white rings lie over the height lines
        // and rails.
        leiterErsterGang(pp, P);
        leiterZweiterGang(pp, P, Plusstrom);
    }
}

// Draws into the one profile numbered OOBild, and only if that has both KabelAN and IstBild set.
// KA is the cable's lateral position in metres; artKA and zaa hold type and current per conductor
// row, with element 0 belonging to row 1.
void TStrecke::KabelZeichnen(Canvas &CanvasRef, double KAZoom, TDarstellung DarSt, double KA, double IIG,
                             std::int32_t OOBild, std::int32_t IIA, std::span<const std::int32_t> artKA,
                             std::span<const Tkoab> zaa, const Tkoab &Erdz) const {
    if (!BezText.ist || !StrSkizzeZeigen || !Beproo) return;
    // Picture 0 is "none"; a number past the profiles names nothing either.
    if (OOBild < 1 || std::size_t(OOBild) >= GlOLA.size()) return;
    const TGlOLA &P = GlOLA[std::size_t(OOBild)];
    if (!P.KabelAN || !P.IstBild) return;

    const ProfilPainter pp(*this, CanvasRef, KAZoom, DarSt);
    const double x0 = P.NAxOLA;
    const double y0 = P.NAyOLA;
    const double xk = xPos(P, KA);
    // Kabeltiefe is used as a height, so a negative value puts the cable below height 0.
    const double yk = yPos(P, P.Kabeltiefe);
    const double rechts = x0 + M * (P.OLABreite - 1);

    // Cable position and depth, the cable itself.
    pp.line(xk, y0 + 3, xk, y0 + M * (P.OLAHoehe - 0.5), clRed, 1);
    pp.valueText(xk, y0 + M * (P.OLAHoehe - 1.5) + 0.5, 1.5, 0, FormatFloat("#0.0", KA), clRed);
    pp.line(x0, yk, rechts, yk, clRed, 1);
    pp.valueText(rechts, yk - 1, 1.5, 0, FormatFloat("#0.0", P.Kabeltiefe), clRed);
    pp.ellipse(xk, yk, 0.3 * M, clRed, clYellow);
    pp.valueText(xk, yk - 4, 1.9, 0, "LST/Tk");

    // Current of each conductor row, placed by the type the calculation used.
    const std::size_t n = std::min({std::size_t(zeilen(P)), artKA.size(), zaa.size()});
    // The end is the smallest of the row count and both list lengths, so a list shorter than the
    // profile leaves the remaining rows without values.
    for (std::size_t r = 1; r <= n; ++r) {
        const TOLALeiter &L = P.OLALtg[r];
        if (!L.Ist) continue;
        const std::int32_t t = artKA[r - 1];
        const bool feeder = hatFreiesLabel(t);
        // Lets through the types that have a text position below; a row with another code gets no
        // value.
        if (!(t == 1 || t == 5 || t == 6 || t == -1 || t == -6 || feeder || (t >= 9 && t <= 12) ||
              (t >= -12 && t <= -9)))
            continue;
        const std::string A = FormatFloat("#0.0A", double(zaa[r - 1].betr));
        const std::string W = FormatFloat("#0°", double(zaa[r - 1].wink));
        const double xt = xPos(P, L.Gleisabstand);
        const double yc = yPos(P, L.Gleishoehe + L.Ltgshoehe);
        if (t == 1 || t == 5 || t == 6) {
            // Offsets are in plan units, positive ones downwards: the values of types 1, 5 and 6
            // are anchored below the conductor, those of -1 and -6 above it.
            pp.valueText(xt, yc + 1, 1.9, 0, A + W);
        } else if (t == -1) {
            pp.valueText(xt, yc - 4, 1.9, 0, A + " " + W);
        } else if (feeder && L.xB == 0 && L.yB == 0) {
            pp.valueText(xt, yc - 3, 1.9, 0, A + " " + W);
        } else if (feeder) {
            // Moved label: text on a short underline with a leader to the conductor.
            const double lx = xt + L.xB;
            // xB and yB are plan units and are added as they are, unlike Gleisabstand, which xPos
            // multiplies by 3.
            const double ly = yc + L.yB;
            pp.valueText(lx + 0.5, ly, 1.9, 3, cutChars(L.Gleisbez + ": ", 52) + A + " " + W);
            pp.line(lx, ly, lx + 13, ly, clBlack, 1);
            pp.line(lx, ly, lx, ly - 2, clBlack, 1);
            // With the label to the lower left, the leader ends at the top of the short upright
            // stroke, otherwise at the start of the underline. For xB = -10 and yB = 8 it runs
            // from the conductor to 10 left and 6 down.
            if (L.xB < 0 && L.yB > 0)
                pp.line(xt, yc, lx, ly - 2, clBlack, 1);
            else
                pp.line(xt, yc, lx, ly, clBlack, 1);
        } else if (t == -6) {
            pp.valueText(xt, yc - 5, 1.9, 0, A + " " + W);
        } else if (t >= 9) {
            // Types 15 and 21 also meet t >= 9, so the feeder branches must be tested before this
            // one. What arrives here are the rails 9 to 12, with their values to the left of the
            // middle.
            pp.valueText(xt, yc - 1.5, 1.9, 5, W);
            pp.valueText(xt - 1, yc - 3.5, 1.9, 5, A);
        } else {
            // What remains are the companion codes -12 to -9. Their values go to the right, so
            // they stay clear of the rail's own values on the left.
            pp.valueText(xt + 1, yc - 1.5, 1.9, 3, W);
            pp.valueText(xt + 1, yc - 5.5, 1.9, 3, A);
        }
    }

    // Current of the case shown, then the earth current.
    const char *fall = IIA == 0 ? "IF=" : IIA == 1 ? "IK=" : IIA == 2 ? "IK " : nullptr;
    // An IIA outside 0 to 2 leaves fall null, and no current is written.
    if (fall) {
        // Cases 1 and 2 show 0.7 times the given current: an IIG of 20 appears as 14 kA. Case 0
        // shows it unchanged.
        const double I = IIA == 0 ? IIG : 0.7 * IIG;
        TextZeichnen(CanvasRef, 9, DarSt, clWhite, TBrushStyle::bsSolid, clBlack, TPenStyle::psSolid, 2, false, x0 + 5,
                     y0 + 0.5, 0, 0, 2.1, 0, fall + FormatFloat("##0.000 kA", I), KAZoom);
    }
    // The anchor is 1 m to the right of lateral position 0 and 2.7 plan units below height 0.
    pp.valueText(x0 + M * (P.OLAAbstand + 1), y0 + M * P.OLAGleis + 2.7, 1.9, 0,
                 "Erdstrom " + FormatFloat("#0.0A", double(Erdz.betr)) + " " + FormatFloat("#0°", double(Erdz.wink)));
}

} // namespace beb
