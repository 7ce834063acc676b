#pragma once
// Drawing helpers shared by the steps of TTeilVerb::Paint and the pop-ups.
// Everything goes through the element's two primitives in plan millimetres;
// they apply the zoom and the printer mapping.
#include "core/base/canvas.h"
#include "core/base/color.h"
#include "core/base/cp1252.h"
#include "core/base/text_fit.h"
#include "core/tv/teilverb.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>

namespace beb::tvpaint {

inline const std::string kNoFile; // the shape primitive's file name, unused here

// The current picture a case is taken from, as the current box and the
// graphic list both name it: the proportional split has no picture.
inline std::string StromBild(std::int32_t bild, std::int32_t proportional, std::int32_t first) {
    return bild == proportional ? std::string("% anteilig") : "Bild " + std::to_string(std::int64_t(bild) + first);
}

// Alignment codes of the text primitive.
enum Align : std::int32_t {
    kTopCentre = 0,
    kTopLeft = 2,
    kBottomLeft = 3,
    kTopRight = 4,
    kBottomRight = 5,
    kByAngle = 7,
};

// One drawing call's canvas, zoom and target, bound to the element whose
// primitives and colours it uses.
class Painter {
public:
    Painter(const TTeilVerb& t, Canvas& c, double zoom, TDarstellung d)
        : t_(t), c_(c), z_(zoom), d_(d), vf_(t.BezText.Farbe), hf_(t.BezText.HFarbe) {}

    Canvas& canvas() const { return c_; }
    double zoom() const { return z_; }
    TDarstellung target() const { return d_; }
    TColor fg() const { return vf_; }
    TColor bg() const { return hf_; }

    // Plain horizontal text (mode 9) at origin (x, y) plus offset (dx, dy),
    // in the label colour on the label background unless told otherwise.
    void text(double x, double y, double dx, double dy, std::int32_t align, double h, const std::string& s) const {
        text(x, y, dx, dy, align, h, s, vf_, hf_);
    }
    void text(double x, double y, double dx, double dy, std::int32_t align, double h, const std::string& s,
              TColor fg, TColor bg) const {
        t_.TextZeichnen(c_, 9, d_, bg, TBrushStyle::bsSolid, fg, TPenStyle::psSolid, align, false, x, y, dx, dy, h, 0,
                        s, z_);
    }
    // s as a cell breite plan millimetres wide holds it on this canvas: at
    // height h, else smaller, down to kKleinsteTextHoehe, then cut with
    // "…", rather than run over its neighbour.
    EingepassterText eingepasst(double h, double breite, const std::string& s) const {
        return TextEinpassen(c_, d_, h, h * kKleinsteTextHoehe, std::max(0.0, breite), s, z_);
    }
    // s's width in plan millimetres at height h on this canvas.
    double breite(double h, const std::string& s) const { return TextBreite(c_, d_, h, s, z_); }
    // Whether s surely fits breite at height h, without measuring it: no
    // glyph is wider than one and a half of a "W" (measured once per
    // drawing), so that only a text near its cell's width is measured.
    bool passtSicher(double h, double breite, const std::string& s) const {
        if (hW_ != h) {
            hW_ = h;
            breiteW_ = 1.5 * TextBreite(c_, d_, h, "W", z_);
        }
        return double(charCount(s)) * breiteW_ <= breite;
    }
    // Text in a rotated font (mode 10) with the angle argument of the primitive.
    void rotated(double x, double y, double dx, double dy, std::int32_t align, double h, double angle,
              const std::string& s, TColor fg, TColor bg) const {
        t_.TextZeichnen(c_, 10, d_, bg, TBrushStyle::bsSolid, fg, TPenStyle::psSolid, align, false, x, y, dx, dy, h,
                        angle, s, z_);
    }
    // A kilometre beside a boundary: height 4, read upwards.
    void km(double x, double y, const std::string& s) const { rotated(x, y, 0, 0, kByAngle, 4, -90, s, vf_, hf_); }

    void line(double x1, double y1, double x2, double y2, std::int32_t width = 1) const {
        line(0, 0, x1, y1, x2, y2, width, vf_, TPenStyle::psSolid);
    }
    void line(double ox, double oy, double x1, double y1, double x2, double y2, std::int32_t width, TColor pen,
               TPenStyle style = TPenStyle::psSolid) const {
        t_.FigurZeichnen(c_, 0, d_, clWindow, TBrushStyle::bsClear, pen, style, width, ox, oy, x1, y1, x2, y2, 0, 0, 0,
                         0, kNoFile, z_);
    }
    // Closed triangle; a clear brush leaves it hollow.
    void triangle(double ox, double oy, double x1, double y1, double x2, double y2, double x3, double y3,
                 std::int32_t width, TColor pen, TColor fill, TBrushStyle bs = TBrushStyle::bsSolid) const {
        t_.FigurZeichnen(c_, 6, d_, fill, bs, pen, TPenStyle::psSolid, width, ox, oy, x1, y1, x2, y2, x3, y3, 0, 0,
                         kNoFile, z_);
    }
    // Closed four-corner outline.
    void quad(double ox, double oy, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, std::int32_t width, TColor pen, TPenStyle style, TColor fill, TBrushStyle bs) const {
        t_.FigurZeichnen(c_, 7, d_, fill, bs, pen, style, width, ox, oy, x1, y1, x2, y2, x3, y3, x4, y4, kNoFile,
                         z_);
    }
    // Unfilled outline of the rectangle (l, o)-(r, u).
    void frame(double l, double o, double r, double u, std::int32_t width) const {
        quad(0, 0, l, o, r, o, r, u, l, u, width, vf_, TPenStyle::psSolid, clWindow, TBrushStyle::bsClear);
    }
    // Circle of radius r about (cx, cy); fill clWindow leaves it hollow.
    void circle(double ox, double oy, double cx, double cy, double r, std::int32_t width, TColor pen,
               TColor fill) const {
        const TBrushStyle bs = fill == clWindow ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
        t_.FigurZeichnen(c_, 3, d_, fill, bs, pen, TPenStyle::psSolid, width, ox, oy, cx - r, cy - r, cx + r, cy + r,
                         0, 0, 0, 0, kNoFile, z_);
    }
    // Rectangle (kind 2) with the given fill.
    void rect(double x1, double y1, double x2, double y2, std::int32_t width, TColor pen, TColor fill) const {
        const TBrushStyle bs = fill == clWindow ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
        t_.FigurZeichnen(c_, 2, d_, fill, bs, pen, TPenStyle::psSolid, width, 0, 0, x1, y1, x2, y2, 0, 0, 0, 0,
                         kNoFile, z_);
    }

    // Whether anything drawn within the plan rectangle (l, o)-(r, u) can show
    // on the plan window's canvas; printouts draw everything.
    bool zeigt(double l, double o, double r, double u) const {
        if (d_ != TDarstellung::stPlan && d_ != TDarstellung::stListe) return true;
        const double v[4] = {l * z_, o * z_, r * z_, u * z_};
        for (double e : v)
            if (!(std::fabs(e) < 1e9)) return true; // beyond the integer plane: not worth deciding
        return c_.Zeigt(TRect{std::int32_t(std::floor(v[0])), std::int32_t(std::floor(v[1])),
                              std::int32_t(std::ceil(v[2])), std::int32_t(std::ceil(v[3]))});
    }

private:
    mutable double hW_ = -1;
    mutable double breiteW_ = 0;
    const TTeilVerb& t_;
    Canvas& c_;
    double z_;
    TDarstellung d_;
    TColor vf_;
    TColor hf_;
};

// Layout sums come from plan fields a damaged file may fill with anything:
// they are formed wide and clamped rather than overflowing.
inline std::int32_t Clamp32(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return std::int32_t(v < lo ? lo : v > hi ? hi : v);
}

// The number of section entries a drawing may use: the count, bounded by the
// entries that exist.
inline std::size_t EntryCount(const TTeilVerb& t) {
    if (t.TVAbschnittZahl <= 0) return 0;
    return std::min({std::size_t(t.TVAbschnittZahl), t.TVAbschnitt.size(), t.TVBRech.size()});
}

// Plan x of the end of section i (the next entry's start, the TV's end for
// the last section).
inline double SectionEndX(const TTeilVerb& t, std::size_t i, std::size_t n) {
    return i + 1 < n ? t.TVAbschnitt[i + 1].NAxKabel : t.TVAbschnitt[0].NAxKabel;
}

// Section label: "K" for a crossing, "N" for an approach, then TV "." i.
inline std::string SectionName(const TTeilVerb& t, std::size_t i) {
    return std::string(t.TVBRech[i].KrNa ? "K" : "N") + t.TV + "." + std::to_string(i);
}

} // namespace beb::tvpaint
