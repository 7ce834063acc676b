// Drawing of a track: the legs from the common point, the drive triangles,
// the switch-start and So12 markers, the slip-switch lines, the derailer
// symbol and the label. Every shape goes through the element primitives,
// with the origin and the offsets rounded on their own.
#include "core/track/track.h"

#include "core/base/canvas.h"
#include "core/base/numeric.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace beb {

namespace {

using TD = TDarstellung;

const std::string kNoFile;

struct Vec {
    double x = 0;
    double y = 0;
};

// A whole-degree direction: the radian value is held in single precision.
Vec Dir(std::int32_t winkel) { return {CosDeg(winkel), SinDeg(winkel)}; }

// A direction worked out from half angles: extended precision, not rounded
// to single.
Vec DirExt(long double winkel) {
    const long double w = winkel * std::numbers::pi_v<long double> / 180;
    return {double(std::cos(w)), double(std::sin(w))};
}

Vec Scale(double f, Vec v) { return {f * v.x, f * v.y}; }

class TrackPainter {
public:
    TrackPainter(const TGleis& g, Canvas& c, double zoom, TD d, double ox, double oy)
        : g_(g), c_(c), zoom_(zoom), d_(d), ox_(ox), oy_(oy) {}

    void line(Vec a, Vec b, TColor pen, TPenStyle style = TPenStyle::psSolid) const {
        g_.FigurZeichnen(c_, 0, d_, clWindow, TBrushStyle::bsClear, pen, style, 1, ox_, oy_, a.x, a.y, b.x, b.y, 0, 0,
                         0, 0, kNoFile, zoom_);
    }
    void triangle(Vec a, Vec b, Vec e, TColor pen, TColor fill, TBrushStyle style) const {
        g_.FigurZeichnen(c_, 6, d_, fill, style, pen, TPenStyle::psSolid, 1, ox_, oy_, a.x, a.y, b.x, b.y, e.x, e.y, 0,
                         0, kNoFile, zoom_);
    }
    void quad(Vec a, Vec b, Vec e, Vec f, TColor pen, TColor fill, TBrushStyle style, TPenStyle penStyle) const {
        g_.FigurZeichnen(c_, 7, d_, fill, style, pen, penStyle, 1, ox_, oy_, a.x, a.y, b.x, b.y, e.x, e.y, f.x, f.y,
                         kNoFile, zoom_);
    }

    // Row a: the selection frame.
    void frame() const {
        const TRect& r = g_.FPoints;
        quad({double(r.Left), double(r.Top)}, {double(r.Right), double(r.Top)}, {double(r.Right), double(r.Bottom)},
             {double(r.Left), double(r.Bottom)}, clRed, clWindow, TBrushStyle::bsClear, TPenStyle::psDot);
    }

    // Row b: a 2 mm square at the stored end point of each shown leg.
    void endSquares() const {
        for (const TGlSch* l : legs()) {
            if (!l->ist) continue;
            g_.FigurZeichnen(c_, 2, d_, l->VFarbe, TBrushStyle::bsSolid, clBlack, TPenStyle::psSolid, 1, ox_ + l->x,
                             oy_ + l->y, -1, -1, 1, 1, 0, 0, 0, 0, kNoFile, zoom_);
        }
    }

    // Rows c to m: the point equipment.
    void points() const {
        const TSpitze& w = g_.WAB;
        const std::int32_t A = g_.GlSchA.Winkel, B = g_.GlSchB.Winkel, C = g_.GlSchC.Winkel, D = g_.GlSchD.Winkel;
        const Vec M{double(g_.GlSchM.x), double(g_.GlSchM.y)};
        const bool weiche = g_.WeArt == TEArt::Weiche;
        const bool sperre = g_.WeArt == TEArt::GspRe || g_.WeArt == TEArt::GspLi;

        // c, d: the bisector line through M.
        auto bisector = [&](long double phi) {
            const long double r = phi * std::numbers::pi_v<long double> / 180;
            const double s = double(w.WAWM * std::sin(r)), k = double(w.WAWM * std::cos(r));
            line({M.x + s, M.y - k}, {M.x - s, M.y + k}, w.WAFarbe);
        };
        if (g_.WAB.Ist && g_.WCD.Ist)
            bisector((long double)(B - A) / 2 + A);
        else if (weiche)
            bisector(A);

        const double we = w.WELang;
        if (g_.WAB.Ist && !sperre) { // e, f
            const Vec c = Scale(we, Dir(C)), d = Scale(we, Dir(D));
            triangle(M, c, d, g_.WAB.AFarbe, g_.WAB.AFarbe, TGleis::AntrFull(g_.WAB));
            line(c, d, w.WAFarbe);
        }
        if (weiche) { // g: the switch-start tick across leg A
            const Vec a = Dir(A), base = Scale(w.WALang, a);
            const Vec q = Scale(w.WAWM, {a.y, -a.x});
            line({base.x + q.x, base.y + q.y}, {base.x - q.x, base.y - q.y}, w.WAFarbe);
        }
        if (g_.WCD.Ist) { // h, i
            const Vec a = Scale(we, Dir(A)), b = Scale(we, Dir(B));
            triangle(M, a, b, g_.WCD.AFarbe, g_.WCD.AFarbe, TGleis::AntrFull(g_.WCD));
            line(a, b, w.WAFarbe);
        }
        if (g_.WeArt == TEArt::DKW || g_.WeArt == TEArt::EKW) // j
            line(Scale(we, DirExt(A - (long double)(B - A) / 2)), Scale(we, DirExt(D + (long double)(D - C) / 2)),
                 w.So12Farbe);
        if (g_.WeArt == TEArt::DKW) // k
            line(Scale(we, DirExt(B + (long double)(B - A) / 2)), Scale(we, DirExt(C - (long double)(D - C) / 2)),
                 w.So12Farbe);
        if (g_.WAB.So12Ist) // l
            line(Scale(w.So12Lang, Dir(C)), Scale(w.So12Lang, Dir(D)), w.So12Farbe);
        if (g_.WCD.So12Ist) // m
            line(Scale(w.So12Lang, Dir(A)), Scale(w.So12Lang, Dir(B)), w.So12Farbe);
    }

    // Row n: the label.
    void label() const {
        const TBezText& t = g_.BezText;
        g_.TextZeichnen(c_, 10, d_, t.HFarbe, TBrushStyle::bsSolid, t.Farbe, TPenStyle::psSolid, 0, false, ox_, oy_,
                        t.x, double(t.y) - Round((long double)2 * t.h / 3), t.h, t.Winkel, t.t, zoom_);
    }

    // Rows o to q: the derailer block, its line and the arrow head.
    void derailer() const {
        if (g_.WeArt != TEArt::GspRe && g_.WeArt != TEArt::GspLi) return;
        const TSpitze& w = g_.WAB;
        const double L = g_.GlSchB.Lang;
        const std::int32_t B = g_.GlSchB.Winkel, C = g_.GlSchC.Winkel;
        const double r = 2 * L / 3;
        quad(Scale(r, Dir(C - 105)), Scale(r, Dir(C + 105)), Scale(r, Dir(C + 75)), Scale(r, Dir(C - 75)), w.AFarbe,
             w.AFarbe, TGleis::AntrFull(w), TPenStyle::psSolid);
        const Vec b = Dir(B);
        line(Scale(-L, b), Scale(L, b), w.WAFarbe);
        const double cb = b.x, sb = b.y;
        triangle(Scale(L, b), {L * (cb / 2 + sb / 7), L * (sb / 2 - cb / 7)},
                 {L * (cb / 2 - sb / 7), L * (sb / 2 + cb / 7)}, w.WAFarbe, w.WAFarbe, TBrushStyle::bsSolid);
    }

    // Row r: the legs from the common point.
    void legLines() const {
        const Vec M{double(g_.GlSchM.x), double(g_.GlSchM.y)};
        for (const TGlSch* l : legs()) {
            if (!l->ist) continue;
            line(M, Scale(l->Lang, Dir(l->Winkel)), l->VFarbe, TAtom::GleisLinienStil(*l));
        }
    }

private:
    std::array<const TGlSch*, 4> legs() const { return {&g_.GlSchA, &g_.GlSchB, &g_.GlSchC, &g_.GlSchD}; }

    const TGleis& g_;
    Canvas& c_;
    double zoom_;
    TD d_;
    double ox_;
    double oy_;
};

} // namespace

void TGleis::Paint(Canvas& CanvasRef, double InitZoom, TDarstellung DarSt, std::int32_t xm, std::int32_t ym) {
    // No caller draws tracks for the list and cover-sheet targets; they take
    // the plan's origin.
    double ox = double(xm) + Null.X, oy = double(ym) + Null.Y;
    if (DarSt == TD::stEdit) {
        ox = 250;
        oy = 150;
    }
    for (TGlSch* l : {&GlSchA, &GlSchB, &GlSchC, &GlSchD}) Winkel360(l->Winkel);
    // The label's switch turns the whole track on and off.
    if (!BezText.ist || !GlSkizzeZeigen) return;
    CanvasRef.Pen.Width = 1;
    CanvasRef.Font.Name = "Arial";

    const TrackPainter p(*this, CanvasRef, InitZoom, DarSt, ox, oy);
    if (DarSt == TD::stPlan && Marked()) {
        p.frame();
        p.endSquares();
    }
    p.points();
    p.label();
    p.derailer();
    p.legLines();
}

void TGleis::Anzeige(Canvas& CanvasRef, double GEZoom, TDarstellung DarSt, std::int32_t ZenX,
                     std::int32_t ZenY) const {
    CanvasRef.Pen.Width = 1;
    CanvasRef.Font.Name = "Arial";
    const TrackPainter p(*this, CanvasRef, GEZoom, DarSt, ZenX, ZenY);
    p.endSquares();
    p.points();
    p.label();
    p.derailer();
    p.legLines();
}

} // namespace beb
