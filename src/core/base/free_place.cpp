/*
 * Keeps one byte per plan millimetre for what a drawing covers and finds room there for a box.
 * Drawing calls come in device units and mark cells through flaeche, which fills a clipped
 * rectangle, or strecke, which samples points along a line; both paths divide by zoom_. Belegen,
 * Belegt, FreierPlatz and PlatzWaehlen take plan millimetres instead. The plan has to be drawn
 * before the queries are asked, since they see just the marks made so far, and no method here
 * clears a mark.
 */
#include "core/base/free_place.h"

#include "core/base/cp1252.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace beb {

namespace {

// Larger sheets are marked only this far: no sheet format comes near it, and
// the grid stays a few megabytes.
constexpr std::int32_t kGroessteSeite = 3000;

} // namespace

// A zoom that is zero, negative or NaN becomes 1, so the divisions by zoom_ stay defined. The grid
// is sized from the clamped w_ and h_, which must stay declared before belegt_.
Belegung::Belegung(std::int32_t breiteMm, std::int32_t hoeheMm, double zoom)
    : w_(std::clamp(breiteMm, 0, kGroessteSeite)), h_(std::clamp(hoeheMm, 0, kGroessteSeite)),
      zoom_(zoom > 0 ? zoom : 1), belegt_(std::size_t(w_) * std::size_t(h_), 0) {}

void Belegung::zelle(double x, double y) {
    const double mx = std::floor(x / zoom_), my = std::floor(y / zoom_);
    // Written as a negated condition so that NaN is turned away too, before the casts to an index.
    if (!(mx >= 0 && my >= 0 && mx < w_ && my < h_)) return;
    belegt_[std::size_t(my) * std::size_t(w_) + std::size_t(mx)] = 1;
}

// The corners may come in either order, and the cell holding the far edge is marked as well: at
// zoom 2, x from 3 to 9 is 1.5 to 4.5 mm and marks columns 1 to 4. Clipping is done in double,
// before the casts, so far-off coordinates cannot overflow them.
void Belegung::flaeche(double x1, double y1, double x2, double y2) {
    const auto mm = [this](double v) { return v / zoom_; };
    const double l = std::min(mm(x1), mm(x2)), r = std::max(mm(x1), mm(x2));
    const double t = std::min(mm(y1), mm(y2)), b = std::max(mm(y1), mm(y2));
    if (!(r >= 0 && b >= 0 && l < w_ && t < h_)) return;
    const std::int32_t x0 = std::int32_t(std::max(0.0, std::floor(l)));
    const std::int32_t y0 = std::int32_t(std::max(0.0, std::floor(t)));
    const std::int32_t xe = std::int32_t(std::min(double(w_ - 1), std::floor(r)));
    const std::int32_t ye = std::int32_t(std::min(double(h_ - 1), std::floor(b)));
    for (std::int32_t y = y0; y <= ye; ++y)
        std::fill_n(belegt_.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(w_) + std::size_t(x0)), xe - x0 + 1,
                    std::uint8_t(1));
}

void Belegung::strecke(TPoint a, TPoint b) {
    // Steps of half a millimetre reach every millimetre the line crosses.
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    const double laenge = std::max(std::abs(dx), std::abs(dy)) / zoom_;
    if (!std::isfinite(laenge)) return;
    // A 10 mm line gets n = 21, steps of about 0.48 mm. n is at least 1, so the division below is
    // defined and a line of no length still marks its cell; the cap bounds the work for ends far
    // off the sheet.
    const std::int64_t n = std::min<std::int64_t>(std::int64_t(laenge * 2) + 1, 4 * kGroessteSeite);
    for (std::int64_t i = 0; i <= n; ++i) {
        const double f = double(i) / double(n);
        zelle(a.X + dx * f, a.Y + dy * f);
    }
}

void Belegung::umriss(const std::vector<TPoint>& pts) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) strecke(pts[i], pts[i + 1]);
}

void Belegung::DoLine(TPoint from, TPoint to) { strecke(from, to); }

void Belegung::Polyline(const std::vector<TPoint>& pts) { umriss(pts); }

bool Belegung::grund(double x1, double y1, double x2, double y2) const {
    // Device area divided by zoom twice gives square millimetres. On a sheet of 210 x 297 the
    // limit is 31185, so a figure of 200 x 200 mm is ground and one of 100 x 100 mm is not.
    const double flaeche = std::abs(x2 - x1) * std::abs(y2 - y1) / (zoom_ * zoom_);
    return flaeche >= 0.5 * double(w_) * double(h_);
}

void Belegung::Polygon(const std::vector<TPoint>& pts) {
    if (pts.empty()) return;
    std::int32_t l = pts[0].X, r = pts[0].X, t = pts[0].Y, b = pts[0].Y;
    for (const TPoint& p : pts) {
        l = std::min(l, p.X), r = std::max(r, p.X);
        t = std::min(t, p.Y), b = std::max(b, p.Y);
    }
    // A filled polygon takes its whole bounding box, including corners that the shape itself
    // leaves empty.
    if (gefuellt() && !grund(l, t, r, b)) {
        flaeche(l, t, r, b);
        return;
    }
    std::vector<TPoint> zu = pts;
    // umriss does not close a figure, so the first point is repeated to mark the last edge.
    zu.push_back(pts[0]);
    umriss(zu);
}

void Belegung::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (gefuellt() && !grund(x1, y1, x2, y2)) {
        flaeche(x1, y1, x2, y2);
        return;
    }
    umriss({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
}

void Belegung::FillRect(const TRect& r) {
    // Unlike Rectangle, a fill that counts as ground leaves no mark, not even an outline, and the
    // brush is not asked.
    if (!grund(r.Left, r.Top, r.Right, r.Bottom)) flaeche(r.Left, r.Top, r.Right, r.Bottom);
}

void Belegung::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    Rectangle(x1, y1, x2, y2);
}

void Belegung::Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t, std::int32_t,
                   std::int32_t, std::int32_t) {
    // The whole bounding box is taken, whatever the brush or the size; the points that bound the
    // sector are ignored.
    flaeche(x1, y1, x2, y2);
}

void Belegung::Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t, std::int32_t,
                   std::int32_t, std::int32_t) {
    flaeche(x1, y1, x2, y2);
}

TSize Belegung::TextExtent(const std::string& text) {
    const std::int32_t em = FontEmHeight();
    // Without a set width a letter counts as three fifths of the em, rounded up: em 12 gives 40 /
    // 5 = 8.
    const std::int32_t advance = Font.Width > 0 ? Font.Width : (em * 3 + 4) / 5;
    return {std::int32_t(charCount(text)) * advance, em};
}

void Belegung::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
    if (text.empty()) return;
    const TSize e = TextExtent(text);
    const double w = e.cx, h = e.cy;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the masked value is compared whole
    // instead of testing single bits.
    const std::int32_t horizontal = TextAlign & TA_CENTER;
    const double links = horizontal == TA_RIGHT ? -w : horizontal == TA_CENTER ? -w / 2 : 0;
    // TA_BASELINE (24) contains the bit of TA_BOTTOM (8) and must be tested first. The baseline is
    // taken to lie at 0.8 of the cell height.
    const double oben = (TextAlign & TA_BASELINE) == TA_BASELINE ? -h * 0.8 : (TextAlign & TA_BOTTOM) ? -h : 0;
    // The cell turned counter-clockwise about the anchor (y down).
    const double a = Font.Escapement / 10.0 * 3.14159265358979323846 / 180;
    const double c = std::cos(a), s = std::sin(a);
    double l = std::numeric_limits<double>::max(), r = -l, t = l, b = -l;
    const std::pair<double, double> ecken[] = {{links, oben}, {links + w, oben}, {links, oben + h}, {links + w, oben + h}};
    for (const auto& [px, py] : ecken) {
        // An Escapement of 900 is 90 degrees, c = 0 and s = 1: a corner at (w, 0) goes to (0, -w),
        // straight up. The upright box around the four turned corners is what gets marked.
        const double dx = px * c + py * s, dy = -px * s + py * c;
        l = std::min(l, x + dx), r = std::max(r, x + dx);
        t = std::min(t, y + dy), b = std::max(b, y + dy);
    }
    flaeche(l, t, r, b);
}

void Belegung::StretchDraw(const TRect& r, const std::string&) { flaeche(r.Left, r.Top, r.Right, r.Bottom); }

void Belegung::Belegen(const TRect& mm) {
    // Right and Bottom are excluded here but flaeche includes its end cell, so half a millimetre
    // is taken off: Right = 20 becomes 19.5 and column 19 is the last.
    flaeche(double(mm.Left) * zoom_, double(mm.Top) * zoom_, (double(mm.Right) - 0.5) * zoom_,
            (double(mm.Bottom) - 0.5) * zoom_);
}

bool Belegung::Belegt(const TRect& mm) const {
    for (std::int32_t y = std::max(0, mm.Top); y < std::min(h_, mm.Bottom); ++y)
        for (std::int32_t x = std::max(0, mm.Left); x < std::min(w_, mm.Right); ++x)
            if (belegt_[std::size_t(y) * std::size_t(w_) + std::size_t(x)]) return true;
    return false;
}

std::optional<TRect> Belegung::FreierPlatz(const TRect& box, const TRect& innerhalb, std::int32_t luft) const {
    const std::int64_t bw = std::int64_t(box.Right) - box.Left, bh = std::int64_t(box.Bottom) - box.Top;
    const std::int32_t l = std::max(0, innerhalb.Left), t = std::max(0, innerhalb.Top);
    const std::int32_t r = std::min(w_, innerhalb.Right), b = std::min(h_, innerhalb.Bottom);
    if (bw < 0 || bh < 0 || bw > r - l || bh > b - t) return std::nullopt;
    // Sums over every rectangle from the origin, so that each place is
    // judged at once.
    const std::size_t sw = std::size_t(w_) + 1;
    // The extra row and column of zeros spare the sums a special case at the edge. An entry counts
    // the taken cells above and to the left of it, at most 9,000,000, which fits 32 bits.
    std::vector<std::int32_t> summe(sw * (std::size_t(h_) + 1), 0);
    for (std::int32_t y = 0; y < h_; ++y)
        for (std::int32_t x = 0; x < w_; ++x)
            summe[std::size_t(y + 1) * sw + std::size_t(x + 1)] =
                belegt_[std::size_t(y) * std::size_t(w_) + std::size_t(x)] + summe[std::size_t(y) * sw + std::size_t(x + 1)] +
                summe[std::size_t(y + 1) * sw + std::size_t(x)] - summe[std::size_t(y) * sw + std::size_t(x)];
    // Four lookups count the taken cells, whatever the size of the rectangle. It is clipped first,
    // so a margin reaching past the sheet counts as free there.
    const auto frei = [&](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        x0 = std::max<std::int64_t>(x0, 0), y0 = std::max<std::int64_t>(y0, 0);
        x1 = std::min<std::int64_t>(x1, w_), y1 = std::min<std::int64_t>(y1, h_);
        if (x1 <= x0 || y1 <= y0) return true;
        return summe[std::size_t(y1) * sw + std::size_t(x1)] - summe[std::size_t(y0) * sw + std::size_t(x1)] -
                   summe[std::size_t(y1) * sw + std::size_t(x0)] + summe[std::size_t(y0) * sw + std::size_t(x0)] ==
               0;
    };
    std::optional<TRect> best;
    double bestAbstand = std::numeric_limits<double>::max();
    for (std::int64_t y = t; y + bh <= b; ++y)
        for (std::int64_t x = l; x + bw <= r; ++x) {
            const double dx = double(x) - box.Left, dy = double(y) - box.Top;
            const double abstand = dx * dx + dy * dy;
            // The cheap distance test comes before the lookup. With >= the first of equally near
            // places stays, the upper one, then the left one: for a box at y 10, y 8 wins over y
            // 12.
            if (abstand >= bestAbstand) continue;
            if (!frei(x - luft, y - luft, x + bw + luft, y + bh + luft)) continue;
            bestAbstand = abstand;
            best = TRect{std::int32_t(x), std::int32_t(y), std::int32_t(x + bw), std::int32_t(y + bh)};
        }
    return best;
}

Platzwahl PlatzWaehlen(const Belegung& belegung, const TRect& box, const TRect& innerhalb, const std::string& was) {
    const bool aufDemBlatt = box.Left >= innerhalb.Left && box.Top >= innerhalb.Top &&
                             box.Right <= innerhalb.Right && box.Bottom <= innerhalb.Bottom;
    // The ring of one millimetre matches the default luft of FreierPlatz, so staying put and
    // moving follow the same rule.
    if (aufDemBlatt && !belegung.Belegt(TRect{box.Left - 1, box.Top - 1, box.Right + 1, box.Bottom + 1}))
        return {box, {}};
    const auto ort = [](const TRect& r) {
        return "x " + std::to_string(r.Left) + ", y " + std::to_string(r.Top);
    };
    if (const std::optional<TRect> frei = belegung.FreierPlatz(box, innerhalb))
        return {*frei, was + " läge an " + ort(box) +
                           (aufDemBlatt ? " über anderen Teilen des Plans" : " nicht ganz auf dem Blatt") +
                           ", darum an den nächsten freien Platz gesetzt: " + ort(*frei) + "."};
    // Nowhere free: on the sheet at least, as near as it can be.
    TRect r = box;
    // Shifts one axis and keeps its length: 190 to 230 within 0 to 200 becomes 160 to 200. A span
    // longer than the range is left as it is.
    const auto schieben = [](std::int32_t& a, std::int32_t& e, std::int32_t min, std::int32_t max) {
        const std::int32_t d = e - a;
        if (d > max - min) return;
        if (a < min) a = min, e = min + d;
        if (e > max) e = max, a = max - d;
    };
    schieben(r.Left, r.Right, innerhalb.Left, innerhalb.Right);
    schieben(r.Top, r.Bottom, innerhalb.Top, innerhalb.Bottom);
    return {r, was + ": kein freier Platz auf dem Blatt, gesetzt an " + ort(r) + " (über anderen Teilen des Plans)."};
}

} // namespace beb
