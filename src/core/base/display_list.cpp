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

// Room for n entries and for what the next drawing adds (a drag's
// sheet and frame, a plan's signals after the joined parts): growing a
// whole plan's list moves it into memory new to the process. Joining many
// lists one at a time stays linear.
template <class V> void Fassen(V& v, std::size_t n) {
    if (n > v.capacity()) v.reserve(n + n / 4);
}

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

std::uint32_t DisplayList::stateIndex(const State& s) {
    const std::size_t h = Streuwert(s.pen, s.brush, s.font, s.align, s.cellHeight);
    auto [from, to] = stateByHash_.equal_range(h);
    for (auto it = from; it != to; ++it)
        if (states_[it->second] == s) return it->second;
    states_.push_back(s);
    stateByHash_.emplace(h, std::uint32_t(states_.size() - 1));
    return std::uint32_t(states_.size() - 1);
}

void DisplayList::Append(const DisplayList& other) {
    AppendAll({&other}, [](int n, const std::function<void(int)>& job) {
        for (int i = 0; i < n; ++i) job(i);
    });
}

void DisplayList::AppendAll(const std::vector<const DisplayList*>& parts, const Parallel& parallel) {
    // Where each part goes, and its states among these; then the parts are
    // copied into their places at once.
    struct Platz {
        std::size_t calls, points, texts, gruende;
        std::vector<std::uint32_t> zustand;
    };
    std::vector<Platz> plaetze(parts.size());
    std::size_t calls = calls_.size(), points = points_.size(), texts = textCount_, gruende = gruende_.size();
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const DisplayList& p = *parts[k];
        Platz& z = plaetze[k];
        z = {calls, points, texts, gruende, std::vector<std::uint32_t>(p.states_.size())};
        for (std::size_t i = 0; i < p.states_.size(); ++i) z.zustand[i] = stateIndex(p.states_[i]);
        calls += p.calls_.size();
        points += p.points_.size();
        texts += p.textCount_;
        gruende += p.gruende_.size();
    }
    auto platz = [](auto& v, std::size_t n) {
        Fassen(v, n);
        v.resize(n);
    };
    platz(calls_, calls);
    platz(points_, points);
    if (texts_.size() < texts) platz(texts_, texts);
    textCount_ = texts;
    platz(gruende_, gruende);
    if (!parts.empty() && abschnitte_.empty()) abschnitte_.push_back(Stelle{});
    for (const Platz& z : plaetze) abschnitte_.push_back({z.calls, z.points, z.texts, z.gruende});
    parallel(int(parts.size()), [&](int k) {
        const DisplayList& p = *parts[std::size_t(k)];
        const Platz& z = plaetze[std::size_t(k)];
        std::copy(p.points_.begin(), p.points_.end(), points_.begin() + std::ptrdiff_t(z.points));
        for (std::size_t i = 0; i < p.textCount_; ++i) texts_[z.texts + i].assign(p.texts_[i]);
        for (std::size_t i = 0; i < p.calls_.size(); ++i) {
            Call d = p.calls_[i];
            d.state = z.zustand[d.state];
            d.first += std::uint32_t(z.points);
            // A part's texts are its own in the order of its calls.
            if (d.op == Op::Text || d.op == Op::Picture) d.text += std::uint32_t(z.texts);
            calls_[z.calls + i] = d;
        }
        for (std::size_t i = 0; i < p.gruende_.size(); ++i)
            gruende_[z.gruende + i] = {p.gruende_[i].first + std::uint32_t(z.calls), p.gruende_[i].second};
    });
    // Drawing goes on in the state the last part ended in.
    if (!parts.empty()) CopyCanvasState(*parts.back(), *this);
}

void DisplayList::Abschnitt(std::size_t k, DisplayList& out) const {
    out.Clear();
    if (k >= abschnitte_.size()) return;
    const Stelle a = abschnitte_[k], e = abschnittEnde(k);
    std::vector<std::uint32_t> zustand(states_.size(), std::numeric_limits<std::uint32_t>::max());
    out.points_.assign(points_.begin() + std::ptrdiff_t(a.points), points_.begin() + std::ptrdiff_t(e.points));
    for (std::size_t t = a.texts; t < e.texts; ++t) out.keepText(texts_[t]);
    out.calls_.reserve(e.calls - a.calls);
    for (std::size_t i = a.calls; i < e.calls; ++i) {
        Call c = calls_[i];
        if (zustand[c.state] == std::numeric_limits<std::uint32_t>::max())
            zustand[c.state] = out.stateIndex(states_[c.state]);
        c.state = zustand[c.state];
        c.first -= std::uint32_t(a.points);
        if (c.op == Op::Text || c.op == Op::Picture) c.text -= std::uint32_t(a.texts);
        out.calls_.push_back(c);
    }
    for (std::size_t g = a.gruende; g < e.gruende; ++g)
        out.gruende_.push_back({gruende_[g].first - std::uint32_t(a.calls), gruende_[g].second});
}

namespace {

// Makes room in v for neu elements where those from von up to bis stand,
// moving those from bis up to ende (the end of what is used) after them;
// v keeps at least ende + the growth elements.
template <class V> void Umraeumen(V& v, std::size_t von, std::size_t bis, std::size_t neu, std::size_t ende) {
    const std::size_t alt = bis - von;
    if (neu > alt) {
        const std::size_t mehr = neu - alt;
        if (v.size() < ende + mehr) {
            Fassen(v, ende + mehr);
            v.resize(ende + mehr);
        }
        std::move_backward(v.begin() + std::ptrdiff_t(bis), v.begin() + std::ptrdiff_t(ende),
                           v.begin() + std::ptrdiff_t(ende + mehr));
    } else if (neu < alt) {
        std::move(v.begin() + std::ptrdiff_t(bis), v.begin() + std::ptrdiff_t(ende), v.begin() + std::ptrdiff_t(von + neu));
    }
}

} // namespace

void DisplayList::Ersetzen(std::size_t k, const DisplayList& teil) {
    if (k >= abschnitte_.size()) return;
    const Stelle a = abschnitte_[k], e = abschnittEnde(k), bisher = ende();
    const Stelle n{teil.calls_.size(), teil.points_.size(), teil.textCount_, teil.gruende_.size()};
    // The old calls leave the index while their bounds and texts are there.
    const bool indiziert = Indiziert();
    if (indiziert) {
        Indizieren();
        indexWeg(a.calls, e.calls);
    }
    std::vector<std::uint32_t> zustand(teil.states_.size());
    for (std::size_t i = 0; i < teil.states_.size(); ++i) zustand[i] = stateIndex(teil.states_[i]);
    // The calls after the stretch move by as many as it grows.
    const auto dCalls = std::int64_t(n.calls) - std::int64_t(e.calls - a.calls);
    const auto dPoints = std::int64_t(n.points) - std::int64_t(e.points - a.points);
    const auto dTexts = std::int64_t(n.texts) - std::int64_t(e.texts - a.texts);
    const auto dGruende = std::int64_t(n.gruende) - std::int64_t(e.gruende - a.gruende);
    Umraeumen(calls_, a.calls, e.calls, n.calls, bisher.calls);
    calls_.resize(std::size_t(std::int64_t(bisher.calls) + dCalls));
    Umraeumen(points_, a.points, e.points, n.points, bisher.points);
    points_.resize(std::size_t(std::int64_t(bisher.points) + dPoints));
    Umraeumen(gruende_, a.gruende, e.gruende, n.gruende, bisher.gruende);
    gruende_.resize(std::size_t(std::int64_t(bisher.gruende) + dGruende));
    // Strings beyond the texts used keep their memory for later drawings.
    Umraeumen(texts_, a.texts, e.texts, n.texts, bisher.texts);
    textCount_ = std::size_t(std::int64_t(bisher.texts) + dTexts);
    std::copy(teil.points_.begin(), teil.points_.end(), points_.begin() + std::ptrdiff_t(a.points));
    for (std::size_t i = 0; i < n.texts; ++i) texts_[a.texts + i].assign(teil.texts_[i]);
    for (std::size_t i = 0; i < n.calls; ++i) {
        Call d = teil.calls_[i];
        d.state = zustand[d.state];
        d.first += std::uint32_t(a.points);
        if (d.op == Op::Text || d.op == Op::Picture) d.text += std::uint32_t(a.texts);
        calls_[a.calls + i] = d;
    }
    for (std::size_t i = 0; i < n.gruende; ++i)
        gruende_[a.gruende + i] = {teil.gruende_[i].first + std::uint32_t(a.calls), teil.gruende_[i].second};
    if (dPoints != 0 || dTexts != 0)
        for (std::size_t i = a.calls + n.calls; i < calls_.size(); ++i) {
            Call& c = calls_[i];
            c.first = std::uint32_t(std::int64_t(c.first) + dPoints);
            if (c.op == Op::Text || c.op == Op::Picture) c.text = std::uint32_t(std::int64_t(c.text) + dTexts);
        }
    if (dCalls != 0)
        for (std::size_t g = a.gruende + n.gruende; g < gruende_.size(); ++g)
            gruende_[g].first = std::uint32_t(std::int64_t(gruende_[g].first) + dCalls);
    for (std::size_t j = k + 1; j < abschnitte_.size(); ++j) {
        Stelle& s = abschnitte_[j];
        s.calls = std::size_t(std::int64_t(s.calls) + dCalls);
        s.points = std::size_t(std::int64_t(s.points) + dPoints);
        s.texts = std::size_t(std::int64_t(s.texts) + dTexts);
        s.gruende = std::size_t(std::int64_t(s.gruende) + dGruende);
    }
    if (indiziert) {
        if (dCalls != 0) {
            // Only the numbers of the calls after the stretch change.
            auto schieben = [&](std::vector<std::uint32_t>& liste) {
                for (std::uint32_t& i : liste)
                    if (i >= e.calls) i = std::uint32_t(std::int64_t(i) + dCalls);
            };
            for (auto& z : index_.zeilen) schieben(z);
            schieben(index_.hoch);
        }
        indexDazu(a.calls, a.calls + n.calls);
        index_.bis = calls_.size();
    }
    if (k + 1 == abschnitte_.size()) CopyCanvasState(teil, *this);
}

std::uint32_t DisplayList::keepText(const std::string& text) {
    // Strings of an earlier drawing are overwritten in place, which keeps
    // their memory.
    if (textCount_ < texts_.size())
        texts_[textCount_].assign(text);
    else
        texts_.push_back(text);
    return std::uint32_t(textCount_++);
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

void DisplayList::Reserve(const DisplayList& like) {
    Fassen(calls_, like.calls_.size());
    Fassen(gruende_, like.gruende_.size());
    Fassen(points_, like.points_.size());
    Fassen(texts_, like.textCount_);
}

void DisplayList::Reserve(const std::vector<const DisplayList*>& parts) {
    std::size_t calls = calls_.size(), gruende = gruende_.size(), points = points_.size(), texts = textCount_;
    for (const DisplayList* p : parts) {
        calls += p->calls_.size();
        gruende += p->gruende_.size();
        points += p->points_.size();
        texts += p->textCount_;
    }
    Fassen(calls_, calls);
    Fassen(gruende_, gruende);
    Fassen(points_, points);
    Fassen(texts_, texts);
}

void DisplayList::Vorhalten(const DisplayList& like) {
    for (std::size_t ab = 0; (ab = Vorhalten(like, ab, std::numeric_limits<std::size_t>::max() / 2)) != kBereit;) {
    }
}

std::size_t DisplayList::Vorhalten(const DisplayList& like, std::size_t ab, std::size_t seiten) {
    // Written once now, so that the pages are the process's before the
    // next recording needs them: a plan's first recording into new memory
    // took ten times as long as the next.
    // A byte a page is enough for that: filling them all, as the kernel
    // has already cleared them, took as long again.
    constexpr std::size_t kSeite = 4096;
    if (ab == 0) {
        Clear();
        Fassen(calls_, like.calls_.size());
        Fassen(points_, like.points_.size());
        Fassen(gruende_, like.gruende_.size());
        Fassen(texts_, like.textCount_);
    }
    // The pages of the calls, the points and the cells in turn from ab, then
    // the texts made, as many strings as fill a page each.
    std::size_t stelle = 0;
    const std::size_t bis = ab + std::max<std::size_t>(seiten, 1);
    auto schreiben = [&](auto& v) {
        auto* seite = reinterpret_cast<volatile unsigned char*>(v.data());
        const std::size_t n = (v.capacity() * sizeof(*v.data()) + kSeite - 1) / kSeite;
        for (std::size_t i = std::max(ab, stelle); i < std::min(bis, stelle + n); ++i) seite[(i - stelle) * kSeite] = 0;
        stelle += n;
    };
    schreiben(calls_);
    schreiben(points_);
    schreiben(gruende_);
    constexpr std::size_t kJeSeite = kSeite / sizeof(std::string);
    const std::size_t texte = (texts_.capacity() + kJeSeite - 1) / kJeSeite;
    if (bis > stelle) {
        const std::size_t n = bis - stelle >= texte ? texts_.capacity() : (bis - stelle) * kJeSeite;
        texts_.resize(std::max(texts_.size(), std::min(texts_.capacity(), n)));
    }
    return bis >= stelle + texte ? kBereit : bis;
}

TSize DisplayList::TextExtent(const std::string& text) {
    if (!(measure_->Font == Font)) measure_->Font = Font;
    measure_->TextCellHeight = TextCellHeight; // a canvas may lay a text out at its cell's height
    return measure_->TextExtent(text);
}

void DisplayList::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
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
    for (const Call& c : calls_)
        if (meets(c, areas)) draw(target, c, current);
}

void DisplayList::Replay(Canvas& target, const std::vector<std::uint32_t>& calls,
                         const std::vector<TRect>& areas) const {
    std::uint32_t current = std::numeric_limits<std::uint32_t>::max();
    for (const std::uint32_t i : calls)
        if (i < calls_.size() && meets(calls_[i], areas)) draw(target, calls_[i], current);
}

std::vector<std::uint32_t> DisplayList::Meeting(const std::vector<TRect>& areas) const {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (meets(calls_[i], areas)) out.push_back(std::uint32_t(i));
    return out;
}

std::vector<std::vector<std::uint32_t>> DisplayList::Bands(std::int32_t top, std::int32_t bottom, int n,
                                                           const std::vector<TRect>& areas, std::size_t from,
                                                           std::size_t to) const {
    // Band j covers the rows from top + h*j/k up to top + h*(j+1)/k, as a
    // picture's rows split into bands of equal height.
    const std::int64_t h = std::max<std::int64_t>(std::int64_t(bottom) - top, 1), k = std::max(n, 1);
    std::vector<std::int32_t> edges;
    for (std::int64_t j = 0; j <= k; ++j) edges.push_back(std::int32_t(top + h * j / k));
    return Bands(edges, areas, from, to);
}

template <class Jeder>
std::vector<std::vector<std::uint32_t>> DisplayList::bandsOf(const std::vector<std::int32_t>& edges,
                                                             const std::vector<TRect>& areas, bool spalten,
                                                             const Jeder& jeder) const {
    std::vector<std::vector<std::uint32_t>> bands(edges.size() > 1 ? edges.size() - 1 : 0);
    if (bands.empty()) return bands;
    const std::int32_t top = edges.front(), bottom = edges.back();
    // The band of row (column) y, which lies between top and bottom.
    auto band = [&](std::int32_t y) {
        return std::size_t(std::upper_bound(edges.begin() + 1, edges.end() - 1, y) - (edges.begin() + 1));
    };
    jeder([&](std::size_t i) {
        const TRect& b = calls_[i].bounds;
        const std::int32_t lo = spalten ? b.Left : b.Top, hi = spalten ? b.Right : b.Bottom;
        if (hi <= top || lo >= bottom || Leer(b) || !meets(calls_[i], areas)) return;
        for (std::size_t j = band(std::max(lo, top)), e = band(std::min(hi, bottom) - 1); j <= e; ++j)
            bands[j].push_back(std::uint32_t(i));
    });
    return bands;
}

std::vector<std::vector<std::uint32_t>> DisplayList::Bands(const std::vector<std::int32_t>& edges,
                                                           const std::vector<TRect>& areas, std::size_t from,
                                                           std::size_t to, bool spalten) const {
    return bandsOf(edges, areas, spalten, [&](const auto& f) {
        for (std::size_t i = from, e = std::min(to, calls_.size()); i < e; ++i) f(i);
    });
}

std::vector<std::vector<std::uint32_t>> DisplayList::Bands(const std::vector<std::int32_t>& edges,
                                                           const std::vector<TRect>& areas,
                                                           const std::vector<std::uint32_t>& auswahl,
                                                           std::size_t from, std::size_t to, bool spalten) const {
    return bandsOf(edges, areas, spalten, [&](const auto& f) {
        for (std::size_t k = from, e = std::min(to, auswahl.size()); k < e; ++k)
            if (auswahl[k] < calls_.size()) f(auswahl[k]);
    });
}

std::uint32_t DisplayList::Aufwand(const Call& c) const {
    switch (c.op) {
    case Op::Line: return 2;
    case Op::FillRect: return 4;
    case Op::Text: return 2 + std::uint32_t(std::min<std::size_t>(texts_[c.text].size(), 1000));
    case Op::Picture: return 64;
    default: return 16 + std::min<std::uint32_t>(c.count, 1000); // stroked as a path
    }
}

DisplayList::Arbeit DisplayList::Work(const TRect& within, const std::vector<TRect>& areas, std::size_t from,
                                      std::size_t to) const {
    return workOf(within, areas, [&](const auto& f) {
        for (std::size_t i = from, e = std::min(to, calls_.size()); i < e; ++i) f(i);
    });
}

DisplayList::Arbeit DisplayList::Work(const TRect& within, const std::vector<TRect>& areas,
                                      const std::vector<std::uint32_t>& auswahl, std::size_t from,
                                      std::size_t to) const {
    return workOf(within, areas, [&](const auto& f) {
        for (std::size_t k = from, e = std::min(to, auswahl.size()); k < e; ++k)
            if (auswahl[k] < calls_.size()) f(auswahl[k]);
    });
}

template <class Jeder>
DisplayList::Arbeit DisplayList::workOf(const TRect& within, const std::vector<TRect>& areas,
                                        const Jeder& jeder) const {
    auto leer = [](std::int32_t lo, std::int32_t hi) {
        const std::size_t n = std::size_t(std::max<std::int64_t>(std::int64_t(hi) - lo, 0));
        return Profil{std::vector<std::uint32_t>(n, 0), std::vector<std::uint32_t>(n, 0)};
    };
    Arbeit w{leer(within.Top, within.Bottom), leer(within.Left, within.Right)};
    if (w.zeilen.ab.empty() || w.spalten.ab.empty()) return w;
    auto zaehlen = [](Profil& p, std::int32_t lo, std::int32_t hi, std::int32_t anfang, std::int32_t ende,
                      std::uint32_t a) {
        p.ab[std::size_t(std::int64_t(std::max(lo, anfang)) - anfang)] += a;
        p.bis[std::size_t(std::int64_t(std::min(hi, ende)) - 1 - anfang)] += a;
    };
    jeder([&](std::size_t i) {
        const Call& c = calls_[i];
        const TRect& b = c.bounds;
        if (b.Bottom <= within.Top || b.Top >= within.Bottom || b.Right <= within.Left || b.Left >= within.Right ||
            Leer(b) || !meets(c, areas))
            return;
        const std::uint32_t a = Aufwand(c);
        zaehlen(w.zeilen, b.Top, b.Bottom, within.Top, within.Bottom, a);
        zaehlen(w.spalten, b.Left, b.Right, within.Left, within.Right, a);
    });
    return w;
}

namespace {
// The row of the index that holds y.
std::size_t IndexZeile(std::int64_t y, std::int32_t zeile, std::int64_t zeilenMax) {
    const std::int64_t z = y >= 0 ? y / zeile : -((-y + zeile - 1) / zeile);
    return std::size_t(std::clamp<std::int64_t>(z, 0, zeilenMax - 1));
}
} // namespace

void DisplayList::Indizieren(std::size_t to) {
    const std::size_t e = std::min(to, calls_.size());
    indexDazu(index_.bis, e);
    index_.bis = std::max(index_.bis, e);
}

void DisplayList::indexDazu(std::size_t from, std::size_t e) {
    for (std::size_t i = from; i < e; ++i) {
        const TRect& b = calls_[i].bounds;
        if (Leer(b)) continue; // meets nothing
        const std::size_t z0 = IndexZeile(b.Top, kZeile, kZeilenMax);
        const std::size_t z1 = IndexZeile(std::int64_t(b.Bottom) - 1, kZeile, kZeilenMax);
        if (z1 - z0 >= std::size_t(kHoch)) {
            index_.hoch.push_back(std::uint32_t(i));
            continue;
        }
        if (index_.zeilen.size() <= z1) {
            index_.zeilen.resize(z1 + 1);
            index_.arbeit.resize(z1 + 1, 0);
        }
        const std::uint32_t a = Aufwand(calls_[i]);
        for (std::size_t z = z0; z <= z1; ++z) {
            index_.zeilen[z].push_back(std::uint32_t(i));
            index_.arbeit[z] += a;
        }
    }
}

void DisplayList::indexWeg(std::size_t from, std::size_t to) {
    // The rows the calls met, each looked through once.
    std::size_t oben = std::numeric_limits<std::size_t>::max(), unten = 0;
    bool hoch = false;
    for (std::size_t i = from; i < to; ++i) {
        const TRect& b = calls_[i].bounds;
        if (Leer(b)) continue;
        const std::size_t z0 = IndexZeile(b.Top, kZeile, kZeilenMax);
        const std::size_t z1 = IndexZeile(std::int64_t(b.Bottom) - 1, kZeile, kZeilenMax);
        if (z1 - z0 >= std::size_t(kHoch)) {
            hoch = true;
            continue;
        }
        const std::uint32_t a = Aufwand(calls_[i]);
        for (std::size_t z = z0; z <= z1; ++z) index_.arbeit[z] -= a;
        oben = std::min(oben, z0);
        unten = std::max(unten, z1 + 1);
    }
    auto weg = [&](std::vector<std::uint32_t>& liste) {
        liste.erase(std::remove_if(liste.begin(), liste.end(),
                                   [&](std::uint32_t i) { return i >= from && i < to; }),
                    liste.end());
    };
    for (std::size_t z = oben; z < unten; ++z) weg(index_.zeilen[z]);
    if (hoch) weg(index_.hoch);
}

double DisplayList::IndexArbeit(std::int32_t top, std::int32_t bottom) const {
    const std::int64_t ende = std::int64_t(index_.arbeit.size()) * kZeile;
    const std::int64_t t = std::max<std::int64_t>(top, 0), b = std::min<std::int64_t>(bottom, ende);
    double summe = 0;
    for (std::int64_t z = t / kZeile; z * kZeile < b; ++z) {
        const std::int64_t oben = std::max(t, z * kZeile), unten = std::min(b, (z + 1) * kZeile);
        summe += double(index_.arbeit[std::size_t(z)]) * double(unten - oben) / kZeile;
    }
    return summe;
}

bool DisplayList::IndexLohnt(const std::vector<TRect>& areas) const {
    if (!Indiziert()) return false;
    std::size_t gelistet = index_.hoch.size() + (calls_.size() - std::min(index_.bis, calls_.size()));
    std::vector<char> gezaehlt(index_.zeilen.size(), 0);
    for (const TRect& a : areas) {
        if (Leer(a) || index_.zeilen.empty()) continue;
        const std::size_t z0 = IndexZeile(a.Top, kZeile, kZeilenMax);
        const std::size_t z1 =
            std::min(IndexZeile(std::int64_t(a.Bottom) - 1, kZeile, kZeilenMax), index_.zeilen.size() - 1);
        for (std::size_t z = z0; z <= z1; ++z)
            if (!std::exchange(gezaehlt[z], char(1))) gelistet += index_.zeilen[z].size();
    }
    return gelistet * 4 <= calls_.size();
}

std::vector<std::uint32_t> DisplayList::Kandidaten(const std::vector<TRect>& areas) const {
    std::vector<std::uint32_t> aus;
    auto nehmen = [&](const std::vector<std::uint32_t>& liste) {
        for (const std::uint32_t i : liste)
            if (meets(calls_[i], areas)) aus.push_back(i);
    };
    nehmen(index_.hoch);
    // Each row once, however many areas meet it.
    std::vector<std::pair<std::size_t, std::size_t>> spannen;
    for (const TRect& a : areas) {
        if (Leer(a) || index_.zeilen.empty()) continue;
        const std::size_t z0 = IndexZeile(a.Top, kZeile, kZeilenMax);
        const std::size_t z1 = std::min(IndexZeile(std::int64_t(a.Bottom) - 1, kZeile, kZeilenMax),
                                        index_.zeilen.size() - 1);
        if (z0 <= z1) spannen.emplace_back(z0, z1);
    }
    std::sort(spannen.begin(), spannen.end());
    std::size_t naechste = 0; // rows before it are taken
    for (const auto& [z0, z1] : spannen) {
        for (std::size_t z = std::max(z0, naechste); z <= z1; ++z) nehmen(index_.zeilen[z]);
        naechste = std::max(naechste, z1 + 1);
    }
    // A call meeting several rows was taken from each.
    std::sort(aus.begin(), aus.end());
    aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    for (std::size_t i = index_.bis; i < calls_.size(); ++i)
        if (meets(calls_[i], areas)) aus.push_back(std::uint32_t(i));
    return aus;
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

std::vector<std::uint32_t> DisplayList::Unverdeckt(const std::vector<std::uint32_t>& calls, const TRect& area) const {
    // Pictures larger than this are left as they are rather than held bit by bit.
    constexpr std::int64_t kMaxPixel = std::int64_t(1) << 26;
    const std::int64_t flaeche = (std::int64_t(area.Right) - area.Left) * (std::int64_t(area.Bottom) - area.Top);
    if (gruende_.empty() || Leer(area) || flaeche > kMaxPixel) return calls;
    Deckung deckung(area);
    std::vector<std::uint32_t> bleiben;
    bleiben.reserve(calls.size());
    // From the last call back: what later cells cover is left out.
    std::size_t g = gruende_.size();
    for (std::size_t k = calls.size(); k-- > 0;) {
        const std::uint32_t i = calls[k];
        if (i >= calls_.size() || deckung.ganz(calls_[i].bounds)) continue;
        bleiben.push_back(i);
        while (g > 0 && gruende_[g - 1].first > i) --g;
        if (g > 0 && gruende_[g - 1].first == i) deckung.decken(gruende_[g - 1].second);
    }
    std::reverse(bleiben.begin(), bleiben.end());
    return bleiben;
}

void DisplayList::draw(Canvas& target, const Call& c, std::uint32_t& current) const {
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

std::vector<TRect> DisplayList::Differences(const DisplayList& before, const DisplayList& after, std::size_t maxAreas,
                                            bool vorne) {
    const std::size_t na = before.calls_.size(), nb = after.calls_.size();
    // Which state of after each state of before is; states are few.
    std::vector<std::uint32_t> gleich(before.states_.size(), std::numeric_limits<std::uint32_t>::max());
    for (std::size_t i = 0; i < before.states_.size(); ++i)
        for (std::size_t j = 0; j < after.states_.size(); ++j)
            if (before.states_[i] == after.states_[j]) {
                gleich[i] = std::uint32_t(j);
                break;
            }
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
    std::size_t n = sizeof(*this) + calls_.capacity() * sizeof(Call) + points_.capacity() * sizeof(TPoint) +
                    texts_.capacity() * sizeof(std::string) + states_.capacity() * sizeof(State) +
                    gruende_.capacity() * sizeof(gruende_[0]) + stateByHash_.size() * 32 +
                    index_.hoch.capacity() * sizeof(std::uint32_t) + index_.arbeit.capacity() * sizeof(std::uint64_t);
    for (const std::string& t : texts_) n += t.capacity() > 15 ? t.capacity() + 1 : 0;
    for (const auto& z : index_.zeilen) n += sizeof(z) + z.capacity() * sizeof(std::uint32_t);
    return n;
}

TRect DisplayList::Bounds() const {
    TRect b{};
    for (const Call& c : calls_) b = Vereinigung(b, c.bounds);
    return b;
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
    gruende_.clear();
    abschnitte_.clear();
    textCount_ = 0;
    states_.clear();
    stateByHash_.clear();
    current_ = std::numeric_limits<std::uint32_t>::max();
    // The rows keep their memory for the next index.
    for (auto& z : index_.zeilen) z.clear();
    std::fill(index_.arbeit.begin(), index_.arbeit.end(), 0);
    index_.hoch.clear();
    index_.bis = 0;
}

} // namespace beb
