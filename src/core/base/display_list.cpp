#include "core/base/display_list.h"

#include "core/base/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

namespace beb {

namespace {

// Pens, hatches and antialiased edges reach a little beyond a figure's points.
constexpr std::int64_t kRand = 4;
// How far from the start of a drawing a white rectangle counts by what it covers.
constexpr std::size_t kWeissVorne = 4096;

std::int32_t Klemmen(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

TRect Rechteck(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    return {Klemmen(l), Klemmen(t), Klemmen(r), Klemmen(b)};
}

bool Leer(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

bool Treffen(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TRect Vereinigung(const TRect& a, const TRect& b) {
    if (Leer(a)) return b;
    if (Leer(b)) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

double Flaeche(const TRect& r) {
    return Leer(r) ? 0 : (double(r.Right) - r.Left) * (double(r.Bottom) - r.Top);
}

// Whether the common bounds of a and b are at most faktor times the two.
bool Knapp(const TRect& a, const TRect& b, double faktor = 2) {
    return Flaeche(Vereinigung(a, b)) <= faktor * (Flaeche(a) + Flaeche(b));
}


// Rectangles that cover areas, made of square tiles of the given size: each
// run of tiles in a row that meet an area, runs of the same columns in
// consecutive rows joined. At most a tile's size more on every side.
std::vector<TRect> Kacheln(const std::vector<TRect>& areas, std::int64_t kachel) {
    TRect alle{};
    for (const TRect& r : areas) alle = Vereinigung(alle, r);
    if (Leer(alle)) return {};
    const std::int64_t x0 = alle.Left, y0 = alle.Top;
    const std::int64_t spalten = (std::int64_t(alle.Right) - x0 + kachel - 1) / kachel;
    const std::int64_t zeilen = (std::int64_t(alle.Bottom) - y0 + kachel - 1) / kachel;
    if (spalten * zeilen > (std::int64_t(1) << 22)) return {alle}; // tiles too small for such a spread
    std::vector<char> belegt(std::size_t(spalten * zeilen), 0);
    for (const TRect& r : areas) {
        if (Leer(r)) continue;
        const std::int64_t c0 = (r.Left - x0) / kachel, c1 = (std::int64_t(r.Right) - 1 - x0) / kachel;
        const std::int64_t z0 = (r.Top - y0) / kachel, z1 = (std::int64_t(r.Bottom) - 1 - y0) / kachel;
        for (std::int64_t z = z0; z <= z1; ++z)
            std::fill(belegt.begin() + z * spalten + c0, belegt.begin() + z * spalten + c1 + 1, char(1));
    }
    std::vector<TRect> aus;
    // The rectangles open in the row above, by their first and last column.
    std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, std::size_t>> offen, weiter;
    for (std::int64_t z = 0; z < zeilen; ++z) {
        weiter.clear();
        for (std::int64_t c = 0; c < spalten;) {
            if (!belegt[std::size_t(z * spalten + c)]) {
                ++c;
                continue;
            }
            std::int64_t e = c;
            while (e + 1 < spalten && belegt[std::size_t(z * spalten + e + 1)]) ++e;
            const auto lauf = std::make_pair(c, e);
            const auto it = std::find_if(offen.begin(), offen.end(), [&](const auto& o) { return o.first == lauf; });
            const TRect teil = Rechteck(x0 + c * kachel, y0 + z * kachel, x0 + (e + 1) * kachel, y0 + (z + 1) * kachel);
            if (it != offen.end()) {
                aus[it->second].Bottom = teil.Bottom;
                weiter.push_back(*it);
            } else {
                aus.push_back(teil);
                weiter.emplace_back(lauf, aus.size() - 1);
            }
            c = e + 1;
        }
        std::swap(offen, weiter);
    }
    // Not beyond the areas' common bounds.
    for (TRect& r : aus) r = Schnitt(r, alle);
    return aus;
}
} // namespace

TRect Schnitt(const TRect& a, const TRect& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

TRect DisplayList::pointBounds(const TPoint* pts, std::size_t n) const {
    std::int64_t l = std::numeric_limits<std::int64_t>::max(), t = l;
    std::int64_t r = std::numeric_limits<std::int64_t>::min(), b = r;
    for (std::size_t i = 0; i < n; ++i) {
        l = std::min<std::int64_t>(l, pts[i].X);
        r = std::max<std::int64_t>(r, pts[i].X);
        t = std::min<std::int64_t>(t, pts[i].Y);
        b = std::max<std::int64_t>(b, pts[i].Y);
    }
    const std::int64_t m = std::abs(std::int64_t(Pen.Width)) + kRand;
    return Rechteck(l - m, t - m, r + m + 1, b + m + 1);
}

TRect DisplayList::figureBounds(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
    const TPoint p[2] = {{x1, y1}, {x2, y2}};
    return pointBounds(p, 2);
}

void DisplayList::add(Op op, const TPoint* pts, std::size_t n, TRect bounds, std::uint32_t text) {
    if (nurWasZeigt_ && !measure_->Zeigt(bounds)) return;
    Call c{op, stateIndex(), std::uint32_t(points_.size()), std::uint32_t(n), text, bounds};
    points_.insert(points_.end(), pts, pts + n);
    calls_.push_back(c);
    bounds_ = Vereinigung(bounds_, bounds);
}

bool DisplayList::isState(std::uint32_t i) const {
    const State& s = states_[i];
    return s.pen == Pen && s.brush == Brush && s.align == TextAlign && s.cellHeight == TextCellHeight && s.font == Font;
}

// A drawing uses a few states over and over (a table's text, its lines, the
// next table's text): each is kept once and found again by its hash.
namespace {

std::size_t Streuwert(const CanvasPen& pen, const CanvasBrush& brush, const CanvasFont& font, std::int32_t align,
                      std::int32_t cellHeight) {
    std::size_t h = std::hash<std::string>{}(font.Name);
    for (const std::int64_t v :
         {std::int64_t(pen.Color), std::int64_t(pen.Style), std::int64_t(pen.Width), std::int64_t(pen.Mode),
          std::int64_t(brush.Color), std::int64_t(brush.Style), std::int64_t(font.Size), std::int64_t(font.Color),
          std::int64_t(font.Bold) | std::int64_t(font.Italic) << 1 | std::int64_t(font.Underline) << 2 |
              std::int64_t(font.StrikeOut) << 3,
          std::int64_t(font.Escapement), std::int64_t(font.Orientation), std::int64_t(font.Width), std::int64_t(align),
          std::int64_t(cellHeight)})
        h = h * 1000003u ^ std::hash<std::int64_t>{}(v);
    return h;
}

} // namespace

std::uint32_t DisplayList::stateIndex() {
    if (current_ < states_.size() && isState(current_)) return current_;
    const std::size_t h = Streuwert(Pen, Brush, Font, TextAlign, TextCellHeight);
    auto [from, to] = stateByHash_.equal_range(h);
    for (auto it = from; it != to; ++it)
        if (isState(it->second)) return current_ = it->second;
    states_.push_back(State{Pen, Brush, Font, TextAlign, TextCellHeight});
    current_ = std::uint32_t(states_.size() - 1);
    stateByHash_.emplace(h, current_);
    return current_;
}


std::uint32_t DisplayList::keepText(const std::string& text) {
    texts_.push_back(text);
    return std::uint32_t(texts_.size() - 1);
}

void DisplayList::DoLine(TPoint from, TPoint to) {
    const TPoint p[2] = {from, to};
    add(Op::Line, p, 2, pointBounds(p, 2));
}

void DisplayList::Polyline(const std::vector<TPoint>& pts) {
    if (pts.size() < 2) return;
    add(Op::Polyline, pts.data(), pts.size(), pointBounds(pts.data(), pts.size()));
}

void DisplayList::Polygon(const std::vector<TPoint>& pts) {
    if (pts.size() < 2) return;
    add(Op::Polygon, pts.data(), pts.size(), pointBounds(pts.data(), pts.size()));
}

void DisplayList::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const TPoint p[2] = {{x1, y1}, {x2, y2}};
    add(Op::Rectangle, p, 2, figureBounds(x1, y1, x2, y2));
}

void DisplayList::FillRect(const TRect& r) {
    const TPoint p[2] = {{r.Left, r.Top}, {r.Right, r.Bottom}};
    add(Op::FillRect, p, 2, figureBounds(r.Left, r.Top, r.Right, r.Bottom));
}

void DisplayList::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const TPoint p[2] = {{x1, y1}, {x2, y2}};
    add(Op::Ellipse, p, 2, figureBounds(x1, y1, x2, y2));
}

void DisplayList::Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                      std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    const TPoint p[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    add(Op::Pie, p, 4, figureBounds(x1, y1, x2, y2));
}

void DisplayList::Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                      std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    const TPoint p[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    add(Op::Arc, p, 4, figureBounds(x1, y1, x2, y2));
}

TSize DisplayList::TextExtent(const std::string& text) {
    if (!(measure_->Font == Font)) measure_->Font = Font;
    measure_->TextCellHeight = TextCellHeight; // a canvas may lay a text out at its cell's height
    return measure_->TextExtent(text);
}

namespace {

// Whether nothing of text at (x, y) can show, decided without measuring it:
// no glyph of a face is wider than two ems (plus three of a set character
// width) a byte, nor any cell higher than two ems. Not for control
// characters (a tab runs to the next stop), bars or a size of the face's own.
bool SurelyHidden(Canvas& measure, const CanvasFont& font, std::int32_t em, std::int32_t x, std::int32_t y,
                  const std::string& text) {
    if (em <= 0 || font.Name == kBarcodeFontName) return false;
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    const std::int64_t breit = std::abs(std::int64_t(font.Width));
    const std::int64_t w = std::int64_t(text.size()) * (2 * std::int64_t(em) + 3 * breit);
    const std::int64_t h = 2 * std::int64_t(em);
    // As far as TextOut's bounds below may reach, turned or not.
    const std::int64_t r = w + 3 * h + breit + 2 * kRand;
    return !measure.Zeigt(
        Rechteck(std::int64_t(x) - r, std::int64_t(y) - r, std::int64_t(x) + r + 1, std::int64_t(y) + r + 1));
}

} // namespace

void DisplayList::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
    // A recording of what shows skips far texts before measuring them: a
    // dialog's preview would shape every text of the plan.
    if (nurWasZeigt_ && SurelyHidden(*measure_, Font, FontEmHeight(), x, y, text)) return;
    const TSize e = TextExtent(text);
    // A size of 0 draws in the default size, which the extent already shows.
    const std::int64_t em = std::max<std::int64_t>({std::abs(std::int64_t(FontEmHeight())), std::abs(std::int64_t(e.cy)),
                                                    std::abs(std::int64_t(Font.Width))}) + kRand;
    const std::int64_t w = std::abs(std::int64_t(e.cx)), h = std::abs(std::int64_t(e.cy));
    TRect b;
    if (Font.Escapement % 3600 != 0) {
        // Turned text lies within its diagonal around the anchor.
        const std::int64_t r = w + h + em;
        b = Rechteck(std::int64_t(x) - r, std::int64_t(y) - r, std::int64_t(x) + r + 1, std::int64_t(y) + r + 1);
    } else {
        std::int64_t left = x;
        if ((TextAlign & TA_CENTER) == TA_CENTER)
            left -= w / 2 + 1;
        else if ((TextAlign & TA_CENTER) == TA_RIGHT)
            left -= w;
        // The cell hangs from a top anchor, stands on a bottom one and
        // straddles a baseline; accents, italics and underlines may reach a
        // quarter em beyond it.
        std::int64_t top = y, bottom = std::int64_t(y) + h;
        if ((TextAlign & TA_BASELINE) == TA_BOTTOM) {
            top = std::int64_t(y) - h;
            bottom = y;
        } else if ((TextAlign & TA_BASELINE) == TA_BASELINE) {
            top = std::int64_t(y) - h;
        }
        const std::int64_t m = em / 4 + kRand;
        b = Rechteck(left - m, top - m, left + w + m + 1, bottom + m + 1);
    }
    // Before its cell is kept, which names the call by its index.
    if (nurWasZeigt_ && !measure_->Zeigt(b)) return;
    if (Brush.Style == TBrushStyle::bsSolid && Font.Escapement % 3600 == 0) {
        measure_->Brush = Brush;
        measure_->TextAlign = TextAlign;
        measure_->TextCellHeight = TextCellHeight;
        // Within the call's bounds, as what it paints is.
        const TRect g = measure_->TextGrund(x, y, text);
        const TRect innen = Schnitt(g, b);
        if (!Leer(innen)) gruende_.emplace_back(std::uint32_t(calls_.size()), innen);
    }
    const TPoint p{x, y};
    add(Op::Text, &p, 1, b, keepText(text));
}

void DisplayList::StretchDraw(const TRect& r, const std::string& fileName) {
    const std::uint32_t t = keepText(fileName);
    const TPoint p[2] = {{r.Left, r.Top}, {r.Right, r.Bottom}};
    add(Op::Picture, p, 2, figureBounds(r.Left, r.Top, r.Right, r.Bottom), t);
}

bool DisplayList::meets(const Call& c, const std::vector<TRect>& areas) {
    return areas.empty() || std::any_of(areas.begin(), areas.end(), [&](const TRect& a) { return Treffen(a, c.bounds); });
}

void DisplayList::Replay(Canvas& target, const std::vector<TRect>& areas) const {
    std::uint32_t current = std::numeric_limits<std::uint32_t>::max();
    for (std::uint32_t i = 0; i < calls_.size(); ++i)
        if (meets(calls_[i], areas)) Draw(target, i, current);
}

void DisplayList::Replay(Canvas& target, const std::vector<std::uint32_t>& calls,
                         const std::vector<TRect>& areas) const {
    std::uint32_t current = std::numeric_limits<std::uint32_t>::max();
    for (const std::uint32_t i : calls)
        if (i < calls_.size() && meets(calls_[i], areas)) Draw(target, i, current);
}

std::vector<std::uint32_t> DisplayList::Meeting(const std::vector<TRect>& areas) const {
    std::vector<std::uint32_t> out;
    for (const TRect& a : areas) meeting(a, out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (areas.empty())
        for (std::uint32_t i = 0; i < calls_.size(); ++i) out.push_back(i);
    return out;
}

namespace {
// The row of the index that holds y.
std::int64_t Zeile(std::int64_t y, std::int32_t hoehe) { return y >= 0 ? y / hoehe : -((-y + hoehe - 1) / hoehe); }
} // namespace

void DisplayList::Finish() {
    measure_ = nullptr;
    stateByHash_ = {};
    calls_.shrink_to_fit();
    points_.shrink_to_fit();
    texts_.shrink_to_fit();
    states_.shrink_to_fit();
    gruende_.shrink_to_fit();
    zeilen_.clear();
    hoch_.clear();
    bytes_ = 0;
    if (calls_.size() < kIndexAb || Leer(bounds_)) {
        bytes_ = Bytes();
        return;
    }
    zeile0_ = std::int32_t(Zeile(bounds_.Top, kZeile));
    const std::int64_t letzte = Zeile(std::int64_t(bounds_.Bottom) - 1, kZeile);
    zeilen_.resize(std::size_t(letzte - zeile0_ + 1));
    for (std::uint32_t i = 0; i < calls_.size(); ++i) {
        const TRect& b = calls_[i].bounds;
        if (Leer(b)) continue; // meets nothing
        const std::int64_t z0 = Zeile(b.Top, kZeile) - zeile0_, z1 = Zeile(std::int64_t(b.Bottom) - 1, kZeile) - zeile0_;
        if (z1 - z0 >= kHoch) {
            hoch_.push_back(i);
            continue;
        }
        for (std::int64_t z = z0; z <= z1; ++z) zeilen_[std::size_t(z)].push_back(i);
    }
    bytes_ = Bytes();
}

void DisplayList::meeting(const TRect& area, std::vector<std::uint32_t>& out) const {
    if (Leer(area) || !Treffen(area, bounds_)) return;
    const auto trifft = [&](std::uint32_t i) { return Treffen(area, calls_[i].bounds); };
    if (zeilen_.empty()) {
        for (std::uint32_t i = 0; i < calls_.size(); ++i)
            if (trifft(i)) out.push_back(i);
        return;
    }
    const std::size_t von = out.size();
    for (const std::uint32_t i : hoch_)
        if (trifft(i)) out.push_back(i);
    const std::int64_t z0 = std::max<std::int64_t>(Zeile(area.Top, kZeile) - zeile0_, 0);
    const std::int64_t z1 = std::min<std::int64_t>(Zeile(std::int64_t(area.Bottom) - 1, kZeile) - zeile0_,
                                                   std::int64_t(zeilen_.size()) - 1);
    for (std::int64_t z = z0; z <= z1; ++z)
        for (const std::uint32_t i : zeilen_[std::size_t(z)])
            if (trifft(i)) out.push_back(i);
    // A call over several rows was taken from each.
    std::sort(out.begin() + std::ptrdiff_t(von), out.end());
    out.erase(std::unique(out.begin() + std::ptrdiff_t(von), out.end()), out.end());
}

namespace {

// Pixels of an area, one bit each, set where a later call paints them over.
class Deckung {
public:
    explicit Deckung(const TRect& area)
        : a_(area), worte_(std::size_t((std::int64_t(area.Right) - area.Left + 63) / 64)),
          bits_(Speicher()) {
        // The memory of the last area on this thread, cleared: new memory
        // of an area across the sheet costs a page fault every 4 KB, on
        // every band of every edit.
        bits_.assign(worte_ * std::size_t(std::int64_t(area.Bottom) - area.Top), 0);
    }
    ~Deckung() {
        // Up to 2 MB a thread is kept.
        if (bits_.capacity() > (std::size_t(1) << 18)) std::vector<std::uint64_t>().swap(bits_);
    }
    Deckung(const Deckung&) = delete;
    Deckung& operator=(const Deckung&) = delete;

    // Whether every pixel of r within the area is painted over.
    bool ganz(const TRect& r) const {
        Spanne s;
        if (!spanne(r, s)) return true;
        for (std::size_t y = s.oben; y < s.unten; ++y) {
            const std::uint64_t* z = bits_.data() + y * worte_;
            if (s.w0 == s.w1) {
                if ((z[s.w0] & (s.m0 & s.m1)) != (s.m0 & s.m1)) return false;
                continue;
            }
            if ((z[s.w0] & s.m0) != s.m0 || (z[s.w1] & s.m1) != s.m1) return false;
            for (std::size_t w = s.w0 + 1; w < s.w1; ++w)
                if (z[w] != ~std::uint64_t(0)) return false;
        }
        return true;
    }

    void decken(const TRect& r) {
        Spanne s;
        if (!spanne(r, s)) return;
        for (std::size_t y = s.oben; y < s.unten; ++y) {
            std::uint64_t* z = bits_.data() + y * worte_;
            if (s.w0 == s.w1) {
                z[s.w0] |= s.m0 & s.m1;
                continue;
            }
            z[s.w0] |= s.m0;
            z[s.w1] |= s.m1;
            for (std::size_t w = s.w0 + 1; w < s.w1; ++w) z[w] = ~std::uint64_t(0);
        }
    }

private:
    // The rows of r within the area and its first and last word with their masks.
    struct Spanne {
        std::size_t oben, unten, w0, w1;
        std::uint64_t m0, m1;
    };
    bool spanne(const TRect& r, Spanne& s) const {
        const std::int64_t l = std::max<std::int64_t>(r.Left, a_.Left) - a_.Left;
        const std::int64_t rr = std::min<std::int64_t>(r.Right, a_.Right) - a_.Left;
        const std::int64_t t = std::max<std::int64_t>(r.Top, a_.Top) - a_.Top;
        const std::int64_t b = std::min<std::int64_t>(r.Bottom, a_.Bottom) - a_.Top;
        if (l >= rr || t >= b) return false;
        const std::uint64_t links = std::uint64_t(l), rechts = std::uint64_t(rr - 1);
        s = {std::size_t(t), std::size_t(b), std::size_t(links / 64), std::size_t(rechts / 64),
             ~std::uint64_t(0) << (links % 64), ~std::uint64_t(0) >> (63 - rechts % 64)};
        return true;
    }

    TRect a_;
    std::size_t worte_;
    static std::vector<std::uint64_t>& Speicher() {
        thread_local std::vector<std::uint64_t> speicher;
        return speicher;
    }
    std::vector<std::uint64_t>& bits_;
};

} // namespace

std::vector<DisplayList::Stroke> DisplayList::Uncovered(const std::vector<const DisplayList*>& lists,
                                                        const TRect& area) {
    std::vector<Stroke> alle;
    std::vector<std::uint32_t> hier;
    bool zellen = false;
    for (const DisplayList* l : lists) {
        hier.clear();
        l->meeting(area, hier);
        for (const std::uint32_t i : hier) alle.push_back({l, i});
        zellen = zellen || !l->gruende_.empty();
    }
    // Pictures larger than this are left as they are rather than held bit by bit.
    constexpr std::int64_t kMaxPixel = std::int64_t(1) << 26;
    const std::int64_t flaeche = (std::int64_t(area.Right) - area.Left) * (std::int64_t(area.Bottom) - area.Top);
    if (!zellen || Leer(area) || flaeche > kMaxPixel) return alle;
    Deckung deckung(area);
    std::vector<Stroke> bleiben;
    bleiben.reserve(alle.size());
    // From the last call back: what later cells cover is left out.
    const DisplayList* liste = nullptr;
    std::size_t g = 0;
    for (std::size_t k = alle.size(); k-- > 0;) {
        const Stroke& s = alle[k];
        if (s.list != liste) {
            liste = s.list;
            g = liste->gruende_.size();
        }
        if (deckung.ganz(liste->calls_[s.call].bounds)) continue;
        bleiben.push_back(s);
        while (g > 0 && liste->gruende_[g - 1].first > s.call) --g;
        if (g > 0 && liste->gruende_[g - 1].first == s.call) deckung.decken(liste->gruende_[g - 1].second);
    }
    std::reverse(bleiben.begin(), bleiben.end());
    return bleiben;
}

void DisplayList::Draw(Canvas& target, std::uint32_t i, std::uint32_t& current) const {
    const Call& c = calls_[i];
    if (c.state != current) {
        current = c.state;
        const State& s = states_[c.state];
        target.Pen = s.pen;
        target.Brush = s.brush;
        target.Font = s.font;
        target.TextAlign = s.align;
        target.TextCellHeight = s.cellHeight;
    }
    const TPoint* p = points_.data() + c.first;
    switch (c.op) {
    case Op::Line:
        target.MoveTo(p[0].X, p[0].Y);
        target.LineTo(p[1].X, p[1].Y);
        break;
    case Op::Polyline: target.Polyline(std::vector<TPoint>(p, p + c.count)); break;
    case Op::Polygon: target.Polygon(std::vector<TPoint>(p, p + c.count)); break;
    case Op::Rectangle: target.Rectangle(p[0].X, p[0].Y, p[1].X, p[1].Y); break;
    case Op::FillRect: target.FillRect(TRect{p[0].X, p[0].Y, p[1].X, p[1].Y}); break;
    case Op::Ellipse: target.Ellipse(p[0].X, p[0].Y, p[1].X, p[1].Y); break;
    case Op::Pie: target.Pie(p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y, p[3].X, p[3].Y); break;
    case Op::Arc: target.Arc(p[0].X, p[0].Y, p[1].X, p[1].Y, p[2].X, p[2].Y, p[3].X, p[3].Y); break;
    case Op::Text: target.TextOut(p[0].X, p[0].Y, texts_[c.text]); break;
    case Op::Picture: target.StretchDraw(TRect{p[0].X, p[0].Y, p[1].X, p[1].Y}, texts_[c.text]); break;
    }
}

bool DisplayList::sameCall(std::size_t i, const DisplayList& other, std::size_t j,
                           const std::vector<std::uint32_t>& stateMap) const {
    const Call& a = calls_[i];
    const Call& b = other.calls_[j];
    if (a.op != b.op || a.count != b.count || !(a.bounds == b.bounds)) return false;
    if (!std::equal(points_.begin() + a.first, points_.begin() + a.first + a.count, other.points_.begin() + b.first,
                    [](const TPoint& p, const TPoint& q) { return p.X == q.X && p.Y == q.Y; }))
        return false;
    if ((a.op == Op::Text || a.op == Op::Picture) && texts_[a.text] != other.texts_[b.text]) return false;
    // A picture file may have changed on disk since: its area is always drawn anew.
    if (a.op == Op::Picture) return false;
    return a.state < stateMap.size() && stateMap[a.state] == b.state;
}

std::vector<std::uint32_t> DisplayList::stateMap(const DisplayList& to) const {
    // Which state of to each state of these is; states are few.
    std::vector<std::uint32_t> gleich(states_.size(), std::numeric_limits<std::uint32_t>::max());
    for (std::size_t i = 0; i < states_.size(); ++i)
        for (std::size_t j = 0; j < to.states_.size(); ++j)
            if (states_[i] == to.states_[j]) {
                gleich[i] = std::uint32_t(j);
                break;
            }
    return gleich;
}

std::vector<TRect> DisplayList::Differences(const DisplayList& before, const DisplayList& after, std::size_t maxAreas,
                                            bool vorne) {
    const std::size_t na = before.calls_.size(), nb = after.calls_.size();
    const std::vector<std::uint32_t> gleich = before.stateMap(after);
    std::size_t anfang = 0;
    while (anfang < na && anfang < nb && before.sameCall(anfang, after, anfang, gleich)) ++anfang;
    std::size_t ende = 0;
    while (ende < na - anfang && ende < nb - anfang && before.sameCall(na - 1 - ende, after, nb - 1 - ende, gleich)) ++ende;

    std::vector<TRect> areas;
    auto dazu = [&](const TRect& r) {
        if (Leer(r)) return;
        // An area that meets the last one grows it, as drawings change in
        // runs; not where the two would span much that neither covers, as
        // the edges of a frame around the sheet would.
        if (!areas.empty() && Treffen(areas.back(), r) && Knapp(areas.back(), r)) {
            areas.back() = Vereinigung(areas.back(), r);
            return;
        }
        areas.push_back(r);
    };
    // A rectangle filled white (the colour the picture is cleared to)
    // inks other colours only along its edges: the strips its bounds grow by.
    auto weiss = [](const DisplayList& l, const Call& c) {
        if (c.op != Op::Rectangle || c.state >= l.states_.size()) return false;
        const State& s = l.states_[c.state];
        return s.brush.Style == TBrushStyle::bsSolid && s.brush.Color == clWhite && s.pen.Mode == TPenMode::pmCopy;
    };
    auto streifen = [](const DisplayList& l, const Call& c, const auto& mit) {
        const TRect& b = c.bounds;
        const std::int64_t d = 2 * (std::abs(std::int64_t(l.states_[c.state].pen.Width)) + kRand) + 1;
        if (std::int64_t(b.Right) - b.Left <= 2 * d || std::int64_t(b.Bottom) - b.Top <= 2 * d) return false;
        mit(Rechteck(b.Left, b.Top, b.Right, std::int64_t(b.Top) + d));
        mit(Rechteck(b.Left, std::int64_t(b.Top) + d, std::int64_t(b.Left) + d, std::int64_t(b.Bottom) - d));
        mit(Rechteck(std::int64_t(b.Right) - d, std::int64_t(b.Top) + d, b.Right, std::int64_t(b.Bottom) - d));
        mit(Rechteck(b.Left, std::int64_t(b.Bottom) - d, b.Right, b.Bottom));
        return true;
    };
    // Where call k of l may change the picture: its bounds, or for a
    // rectangle that is not filled its edges. One filled white near the
    // start of a drawing changes the inside only where the calls before it
    // inked other colours than white: the sheet of a plan lies under all.
    auto tinte = [&](const DisplayList& l, std::size_t k) {
        const Call& c = l.calls_[k];
        const bool leer = c.op == Op::Rectangle && c.state < l.states_.size() &&
                          l.states_[c.state].brush.Style == TBrushStyle::bsClear;
        const bool blatt = vorne && k < kWeissVorne && weiss(l, c);
        if ((leer || blatt) && streifen(l, c, dazu)) {
            if (blatt) {
                const TRect& b = c.bounds;
                auto innen = [&](const TRect& r) {
                    if (Treffen(r, b)) dazu(Schnitt(r, b));
                };
                for (std::size_t m = 0; m < k; ++m) {
                    const Call& vorher = l.calls_[m];
                    if (!Treffen(vorher.bounds, b)) continue;
                    if (!weiss(l, vorher) || !streifen(l, vorher, innen)) innen(vorher.bounds);
                }
            }
            return;
        }
        dazu(c.bounds);
    };
    if (na - ende - anfang == nb - ende - anfang) {
        // As many calls in between: only those that differ count.
        for (std::size_t k = anfang; k < na - ende; ++k) {
            if (before.sameCall(k, after, k, gleich)) continue;
            tinte(before, k);
            tinte(after, k);
        }
    } else {
        // Calls put in or left out shift the rest: where the two go on alike
        // again, only the calls between count. A call drawn the same after
        // others changed around it paints the same pixels over the same ones.
        const std::size_t ia = na - ende, jb = nb - ende;
        constexpr std::size_t kLauf = 4, kNah = 8, kWeit = 256;
        // Whether the calls from a and b on are the same for a run, or up to
        // where both lists go on alike anyway.
        auto gleichAb = [&](std::size_t a, std::size_t b) {
            for (std::size_t t = 0; t < kLauf; ++t, ++a, ++b) {
                if (a >= ia || b >= jb) return a >= ia && b >= jb;
                if (!before.sameCall(a, after, b, gleich)) return false;
            }
            return true;
        };
        std::size_t i = anfang, j = anfang;
        while (i < ia && j < jb) {
            if (before.sameCall(i, after, j, gleich)) {
                ++i;
                ++j;
                continue;
            }
            // Close by, any mix of calls left out, put in and changed; further
            // off, a block put in or left out.
            std::size_t di = 1, dj = 1;
            bool gefunden = gleichAb(i + 1, j + 1);
            for (std::size_t schritt = 1; schritt <= kWeit && !gefunden; ++schritt) {
                for (std::size_t x = 0; x <= schritt && !gefunden; ++x) {
                    if (schritt > kNah && x != 0 && x != schritt) continue;
                    if (i + x > ia || j + schritt - x > jb || !gleichAb(i + x, j + schritt - x)) continue;
                    di = x;
                    dj = schritt - x;
                    gefunden = true;
                }
            }
            if (!gefunden) di = dj = 1; // taken as changed; the search goes on after it
            for (std::size_t k = i; k < i + di; ++k) tinte(before, k);
            for (std::size_t k = j; k < j + dj; ++k) tinte(after, k);
            i += di;
            j += dj;
        }
        for (std::size_t k = i; k < ia; ++k) tinte(before, k);
        for (std::size_t k = j; k < jb; ++k) tinte(after, k);
    }
    // Too many areas to replay over: they are covered by tiles, and the
    // tiles by rectangles, with larger tiles until few enough are left. The
    // edges of a frame stay apart from a table far off, which their common
    // bounds would not.
    for (std::int64_t kachel = 32; areas.size() > std::max<std::size_t>(maxAreas, 1); kachel *= 2)
        areas = Kacheln(areas, kachel);
    return areas;
}

std::size_t DisplayList::Bytes() const {
    if (bytes_ > 0) return bytes_;
    std::size_t n = sizeof(*this) + calls_.capacity() * sizeof(Call) + points_.capacity() * sizeof(TPoint) +
                    texts_.capacity() * sizeof(std::string) + states_.capacity() * sizeof(State) +
                    gruende_.capacity() * sizeof(gruende_[0]) + stateByHash_.size() * 32 +
                    hoch_.capacity() * sizeof(std::uint32_t);
    for (const std::string& t : texts_) n += t.capacity() > 15 ? t.capacity() + 1 : 0;
    for (const auto& z : zeilen_) n += sizeof(z) + z.capacity() * sizeof(std::uint32_t);
    return n;
}

void DisplayList::Clear() {
    // As new: drawings rely on a fresh canvas's state.
    Pen = {};
    Brush = {};
    Font = {};
    TextAlign = TA_LEFT | TA_TOP;
    TextCellHeight = 0;
    CopyMode = TCopyMode::cmSrcCopy;
    PenPos = {};
    calls_.clear();
    points_.clear();
    texts_.clear();
    gruende_.clear();
    states_.clear();
    stateByHash_.clear();
    current_ = std::numeric_limits<std::uint32_t>::max();
    zeilen_.clear();
    hoch_.clear();
    zeile0_ = 0;
    bounds_ = TRect{};
    bytes_ = 0;
}

} // namespace beb
