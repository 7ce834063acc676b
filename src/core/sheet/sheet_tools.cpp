/*
 * Draws the helper figures that accompany work on the title block, tests hits on its row lines and
 * shifts its stored positions. The drawing functions build a Zeichner, which holds title block,
 * canvas, scale, target and origin and passes each figure or text on to the title block's own
 * drawing primitives. The Xor variants first open an InvertingPass that covers the whole call.
 * GWSchieben draws nothing: it computes all new positions and then stores them. The loops over
 * rows start at index 1 and end at the count from GVZeilen.
 */
#include "core/sheet/sheet_tools.h"
#include "core/sheet/sheet_eval.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/base/file_lookup.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace beb {

namespace {

constexpr std::int32_t kLinksOben = 2; // text alignment: left end, top
constexpr double kZeigerMassstab = 2.0;

// Puts the canvas into its inverting mode for one rubber-band pass and back
// into the normal modes however the pass ends.
class InvertingPass {
public:
    // With pen mode NotXor, the same pixels drawn twice with the same pen return to what they
    // were, which is how a rubber band disappears again.
    explicit InvertingPass(Canvas& c) : c_(c) {
        c_.CopyMode = TCopyMode::cmDstInvert;
        c_.Pen.Color = clBlack;
        c_.Pen.Style = TPenStyle::psSolid;
        c_.Pen.Mode = TPenMode::pmNotXor;
    }
    // Sets fixed normal modes rather than the ones found on entry, so passes must not be nested:
    // the inner one would end the outer one's inverting.
    ~InvertingPass() {
        c_.CopyMode = TCopyMode::cmSrcCopy;
        c_.Pen.Mode = TPenMode::pmCopy;
    }
    // A copy would switch the canvas back to normal when it died, while the original pass was
    // still drawing.
    InvertingPass(const InvertingPass&) = delete;
    InvertingPass& operator=(const InvertingPass&) = delete;

private:
    Canvas& c_;
};

// Draws through the primitives at one scale with one origin.
struct Zeichner {
    // Title block and canvas are held by reference, so a Zeichner must not outlive the call that
    // received them.
    const TSchriftfeld& s;
    Canvas& c;
    double zoom;
    TDarstellung target;
    // The move and drag tools leave the origin at 0 and pass absolute plan positions; strip,
    // waiting picture and hit marker set it and draw relative to it.
    double ox = 0, oy = 0;

    void Linie(double x1, double y1, double x2, double y2, TColor farbe) const {
        s.FigurZeichnen(c, 0, target, clWhite, TBrushStyle::bsClear, farbe, TPenStyle::psSolid, 1, ox, oy, x1, y1,
                        x2, y2, 0, 0, 0, 0, {}, zoom);
    }
    // A filled box with an outline.
    void Kasten(double x1, double y1, double x2, double y2, TColor rand, std::int32_t breite, TColor fuellung) const {
        s.FigurZeichnen(c, 2, target, fuellung, TBrushStyle::bsSolid, rand, TPenStyle::psSolid, breite, ox, oy, x1,
                        y1, x2, y2, 0, 0, 0, 0, {}, zoom);
    }
    // The four-cornered polygon (x1, y1), (x2, y1), (x2, y2), (x1, y2).
    void Viereck(double x1, double y1, double x2, double y2, TColor rand, TColor fuellung) const {
        s.FigurZeichnen(c, 7, target, fuellung, TBrushStyle::bsSolid, rand, TPenStyle::psSolid, 1, ox, oy, x1, y1,
                        x2, y1, x2, y2, x1, y2, {}, zoom);
    }
    void Bild(double x1, double y1, double x2, double y2, const std::string& pfad) const {
        s.FigurZeichnen(c, 11, target, clWhite, TBrushStyle::bsClear, clBlack, TPenStyle::psSolid, 1, ox, oy, x1, y1,
                        x2, y2, 0, 0, 0, 0, pfad, zoom);
    }
    // (x, y) is the left top end of the text, so a caller can place it by a small offset from a
    // box corner.
    void Text(double x, double y, double h, const std::string& text, TColor farbe, TColor hinter) const {
        s.TextZeichnen(c, 9, target, hinter, TBrushStyle::bsSolid, farbe, TPenStyle::psSolid, kLinksOben, false, ox,
                       oy, x, y, h, 0, text, zoom);
    }
};

// Takes 64 bits because the drag labels pass the sum of a frame corner and a displacement, which
// may not fit in 32.
std::string Paar(std::int64_t a, std::int64_t b) { return IntToStr(a) + "," + IntToStr(b); }

// Lines 1 and 2 of the move tool: the cross through the moving point.
void BewegtesKreuz(const Zeichner& z, std::int32_t x0, std::int32_t y0, std::int32_t breite, std::int32_t hoehe) {
    // Each line spans the full sheet, 0 to breite or 0 to hoehe, whatever the position of the
    // point.
    z.Linie(0, y0, breite, y0, z.s.SchiebeFarbe);
    z.Linie(x0, 0, x0, hoehe, z.s.SchiebeFarbe);
}

void Schnittlinien(const Zeichner& z, std::int32_t x0, std::int32_t y0, std::int32_t x2, std::int32_t y2,
                   std::int32_t breite, std::int32_t hoehe) {
    BewegtesKreuz(z, x0, y0, breite, hoehe);
    // The fixed cross is drawn here only, not in BewegtesKreuz, so the inverting passes leave it
    // standing.
    z.Linie(0, y2, breite, y2, z.s.SchiebeFarbe);
    z.Linie(x2, 0, x2, hoehe, z.s.SchiebeFarbe);
}

// The number of usable rows, counting row 0: with 8 stored rows and GVAnzahl 3 it gives 3, and
// loops from 1 visit rows 1 and 2. A negative GVAnzahl counts as 0; cast directly it would turn
// into a huge number and let every stored row through.
std::size_t GVZeilen(const TSchriftfeld& s) {
    return std::min(s.GV.size(), std::size_t(std::max<std::int32_t>(s.GVAnzahl, 0)));
}

} // namespace

// Checks the index against the stored rows, not against GVAnzahl. At scale 2 a row at y 100 from x
// 50 to 150 is hit for X 100 to 299 and Y 180 to 219.
bool PointInShapeGV(const TSchriftfeld& s, TPoint TestPoint, double OLAZ, std::int32_t GVLauf) {
    if (GVLauf < 0 || std::size_t(GVLauf) >= s.GV.size()) return false;
    const TGesamtVerb& r = s.GV[std::size_t(GVLauf)];
    const long double z = OLAZ;
    // 64 bits: a row far outside the screen is a miss, never an overflow.
    std::int64_t l = Round64(r.GVx1AN * z);
    std::int64_t rt = Round64(r.GVx2AN * z);
    std::int64_t t = Round64(((long double)r.GVyAN - 10) * z);
    std::int64_t b = Round64(((long double)r.GVyAN + 10) * z);
    // A row may be stored with its right end first; the swap keeps the half-open test below valid.
    // A row whose two ends round to the same pixel is never hit.
    if (rt < l) std::swap(l, rt);
    if (b < t) std::swap(t, b);
    return l <= TestPoint.X && TestPoint.X < rt && t <= TestPoint.Y && TestPoint.Y < b;
}

void OSATreffer(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0,
                std::int32_t y0) {
    // (x0, y0) becomes the origin, so the square is written as -2 to 2 around it, 4 mm wide.
    const Zeichner z{s, c, EZoom, PDarSt, double(x0), double(y0)};
    z.Kasten(-2, -2, 2, 2, clRed, 1, clGreen);
}

void XOROSATreffer(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0,
                   std::int32_t y0) {
    // The pass lives until the function returns, so it covers the drawing call and also ends when
    // that call throws.
    InvertingPass pass(c);
    OSATreffer(s, c, EZoom, PDarSt, x0, y0);
}

// DatenRech wins over DatenSetz, so the "ausgeschalten" text needs DatenSetz set and DatenRech
// clear. Zeiger gives its state box the yellow ground under that same condition.
std::string ZeigerZustandText(bool DatenSetz, bool DatenRech) {
    if (DatenRech) return "Berechnung ständig eingeschalten";
    if (DatenSetz) return "Berechnung ausgeschalten F9->ein";
    return "Berechnung eingeschalten F9->aus";
}

void Zeiger(const TSchriftfeld& s, Canvas& c, TDarstellung PDarSt, std::int32_t xMaus, std::int32_t yMaus,
            std::int32_t xPos, std::int32_t yPos, bool ZeigerAnz, bool DatenSetz, bool DatenRech) {
    const Zeichner z{s, c, kZeigerMassstab, PDarSt, double(xPos), double(yPos)};

    z.Kasten(0, 0, 52, 10, clRed, 1, clWhite);
    z.Text(1, 1, 5, "Maus " + IntToStr(xMaus) + " , " + IntToStr(yMaus), clBlack, clWhite);

    if (ZeigerAnz) {
        const std::size_t n = GVZeilen(s);
        for (std::size_t i = 1; i < n; ++i) {
            const TGesamtVerb& r = s.GV[i];
            // Each row box is 80 wide and they join edge to edge after the mouse box: row 1 covers
            // 52 to 132, row 2 covers 132 to 212.
            const double u = double(i - 1) * 80;
            z.Kasten(u + 52, 0, u + 132, 10, clRed, 1, clWhite);
            // The prefix takes four of the six characters, which leaves two for GVText.
            z.Text(u + 53, 1, 5, cutChars(" GV " + r.GVText, 6), clBlack, clWhite);
            // A result that is none shows as such, in red.
            if (r.GVFehlerB.empty())
                z.Text(u + 78, 1, 5, " " + VoltGegenGrenze(r.GVBB, r.GVBetrieb), r.BetriebUeberGrenze() ? clRed : clBlack,
                       clWhite);
            else
                z.Text(u + 78, 1, 5, " ungültig", clRed, clWhite);
            // The short-circuit result has its own error text and limit, so a row can show one
            // valid and one invalid value.
            if (r.GVFehlerK.empty())
                z.Text(u + 102, 1, 5, " " + VoltGegenGrenze(r.GVKK, r.GVKurz), r.KurzUeberGrenze() ? clRed : clBlack,
                       clWhite);
            else
                z.Text(u + 102, 1, 5, " ungültig", clRed, clWhite);
        }
    }

    // The state box goes last, over whatever row boxes lie there.
    const TColor grund = (!DatenRech && DatenSetz) ? clYellow : clWhite;
    z.Kasten(100, 0, 218, 10, clRed, 1, grund);
    z.Text(107, 1.5, 5, ZeigerZustandText(DatenSetz, DatenRech), clRed, grund);
}

void Pausenbild(const TSchriftfeld& s, Canvas& c, TDarstellung PDarSt, std::int32_t xPos, std::int32_t yPos) {
    const Zeichner z{s, c, kZeigerMassstab, PDarSt, double(xPos), double(yPos)};
    // An empty path means that no picture was found and selects the text-only box below.
    const std::string pfad = FindSheetPicture(s.Host(), kPausenbildDatei, FolderOf(s.PfadDatei));
    if (!pfad.empty()) {
        // The box comes first and reaches 4 beyond the picture on each side, so it stays visible
        // as a border.
        z.Kasten(96, 96, 304, 154, clRed, 3, clYellow);
        z.Bild(100, 100, 300, 150, pfad);
        // Both texts lie inside the picture's area (100 to 150 in y), so they have to be drawn
        // after it.
        z.Text(192, 122, 5, "Warte, bis das Bild verschwindet.", clRed, clYellow);
        z.Text(140, 115, 5, "Die Berechnung erfordert bei dieser Datenmenge etwas Zeit.", clRed, clYellow);
    } else {
        z.Kasten(99, 99, 301, 151, clRed, 1, clYellow);
        z.Text(105, 105, 5, "Bilddatei S1_beb.bmp fehlt auf dem aktuellen Pfad vom Programm.", clRed, clYellow);
        z.Text(105, 112, 5, "Ich rechne trotzdem weiter, es dauert eben.", clRed, clYellow);
    }
}

void Schieben(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0,
              std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::int32_t breite, std::int32_t hoehe) {
    const Zeichner z{s, c, EZoom, PDarSt};
    Schnittlinien(z, x0, y0, x2, y2, breite, hoehe);
    // The label starts 2 to the right of the vertical line and 8 above the horizontal one; with
    // height 5 it stays clear of both.
    z.Text(double(x0) + 2, double(y0) - 8, 5, Paar(x1, y1), s.SchiebeFarbe, clWhite);
}

void XorSchieben(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0,
                 std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t, std::int32_t, std::int32_t breite,
                 std::int32_t hoehe) {
    InvertingPass pass(c);
    const Zeichner z{s, c, EZoom, PDarSt};
    // To take the cross away, x0 and y0 must be those of the preceding Schieben call, not the new
    // mouse position.
    BewegtesKreuz(z, x0, y0, breite, hoehe);
    z.Text(double(x0) + 2, double(y0) - 8, 5, Paar(x1, y1), clWhite, clWhite);
}

void Ziehen(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0, std::int32_t y0,
            std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t breite,
            std::int32_t hoehe, const TRect& ZP) {
    const Zeichner z{s, c, EZoom, PDarSt};
    // Corners as reals, so shifting a frame cannot overflow before the primitive checks it.
    const double L = double(ZP.Left) + x1, T = double(ZP.Top) + y1;
    // The polygon is filled white, so it goes first; drawn later it would cover the corner marker,
    // the cut lines and the label.
    z.Viereck(L, T, double(ZP.Right) + x1, double(ZP.Bottom) + y1, clRed, clWhite);
    z.Kasten(L - 2, T - 2, L + 2, T + 2, clWhite, 1, clRed);
    Schnittlinien(z, x0, y0, x2, y2, breite, hoehe);
    z.Text(L + 2, T + 2, 5, Paar(std::int64_t(ZP.Left) + x1, std::int64_t(ZP.Top) + y1), s.SchiebeFarbe, clWhite);
}

void XorZiehen(const TSchriftfeld& s, Canvas& c, double EZoom, TDarstellung PDarSt, std::int32_t x0,
               std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t, std::int32_t, std::int32_t breite,
               std::int32_t hoehe, const TRect& ZP) {
    InvertingPass pass(c);
    const Zeichner z{s, c, EZoom, PDarSt};
    const double L = ZP.Left, T = ZP.Top;
    z.Viereck(L, T, ZP.Right, ZP.Bottom, clWhite, clWhite);
    z.Kasten(L - 2, T - 2, L + 2, T + 2, clWhite, 1, clRed);
    BewegtesKreuz(z, x0, y0, breite, hoehe);
    // L and T are unshifted here, so the displacement is added to reach the same label position as
    // in Ziehen.
    z.Text(L + x1 + 2, T + y1 + 2, 5, Paar(std::int64_t(ZP.Left) + x1, std::int64_t(ZP.Top) + y1), clRed, clWhite);
}

void GWSchieben(TSchriftfeld& s, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    // Everything is computed before anything is stored, so an overflow leaves
    // the title block as it was.
    std::int32_t nx = s.NAxGW, ny = s.NAyGW;
    // The comparison is strict: a position exactly on the cut stays. The two axes are judged
    // independently, so a point can move in y and keep its x.
    if (y1 != 0 && ny > y0) ny = AddChecked(ny, y1);
    if (x1 != 0 && nx > x0) nx = AddChecked(nx, x1);
    struct Zeile {
        std::int32_t y, xa, xe;
    };
    // Rows from GVAnzahl on keep their positions even if they are still stored in GV.
    const std::size_t n = GVZeilen(s);
    std::vector<Zeile> neu;
    neu.reserve(n);
    for (std::size_t i = 1; i < n; ++i) {
        const TGesamtVerb& r = s.GV[i];
        Zeile z{r.GVyAN, r.GVx1AN, r.GVx2AN};
        if (y1 != 0 && z.y > y0) z.y = AddChecked(z.y, y1);
        // Each end is compared with the cut on its own, so a row that crosses it is stretched:
        // with x0 = 100 and x1 = 20, a row from 50 to 150 becomes 50 to 170.
        if (x1 != 0 && z.xa > x0) z.xa = AddChecked(z.xa, x1);
        if (x1 != 0 && z.xe > x0) z.xe = AddChecked(z.xe, x1);
        neu.push_back(z);
    }
    // The checked additions are all done by now; what follows is plain assignment and cannot fail
    // halfway.
    s.NAxGW = nx;
    s.NAyGW = ny;
    for (std::size_t i = 1; i < n; ++i) {
        // neu has no entry for row 0, so row i finds its values at i - 1.
        s.GV[i].GVyAN = neu[i - 1].y;
        s.GV[i].GVx1AN = neu[i - 1].xa;
        s.GV[i].GVx2AN = neu[i - 1].xe;
    }
}

} // namespace beb
