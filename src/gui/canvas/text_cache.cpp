#include "gui/canvas/text_cache.h"

#include "gui/canvas/glyph_masks.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <optional>

namespace beb::gui {

// Glyph choices per face, whatever the size: choosing glyphs does not
// depend on it. Kept only for texts in the font's own face, a glyph to a
// character, whose places at the size they were shaped came out of the
// glyphs' advances and their pairs' kerning exactly.
struct GlyphChoices {
    struct Choice {
        bool usable = false;
        QList<quint32> glyphs;
        // Where each run but the last ends, when the text was shaped in runs
        // (a change of script, as a micro sign before Latin letters): no pair
        // across them is kerned.
        std::vector<qsizetype> runEnds;
    };
    FontKey key; // with em and scale left out
    QString face;
    std::mutex m;
    std::unordered_map<std::string, Choice> texts;
};

namespace {

struct Counts {
    std::atomic<std::uint64_t> geformt{0}, uebernommen{0}, untauglich{0}, abweichend{0};
};
Counts counts;
std::atomic<bool> checkAll{false};

// The fonts kept, by key; the glyph choices of every face; and the zooms
// shown so far.
struct Cache {
    std::mutex m;
    std::vector<std::shared_ptr<SharedFont>> fonts;
    std::vector<std::shared_ptr<GlyphChoices>> choices;
    std::size_t choiceTexts = 0;
    std::atomic<std::uint64_t> zoom{1};
};
Cache& TheCache() {
    static Cache c;
    return c;
}

// Bounds of memory: past them the fonts used longest ago go.
constexpr std::size_t kMaxFonts = 64;
constexpr std::size_t kMaxTexts = 200000;

std::size_t TextsOf(const std::vector<std::shared_ptr<SharedFont>>& fonts) {
    std::size_t n = 0;
    for (const auto& f : fonts) n += f->texts();
    return n;
}

// A thread's own fonts.
struct ThreadFonts {
    std::vector<std::shared_ptr<ThreadFont>> fonts;
};
thread_local ThreadFonts threadFonts;

// The text laid out on one line as drawText lays it out: its runs and the
// line's ascent; false when there is no line.
bool LayOutLine(const QString& text, const QFont& font, const QPaintDevice* device, QList<QGlyphRun>& runs,
                double& ascent) {
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e9);
    layout.endLayout();
    if (!line.isValid()) return false;
    ascent = line.ascent();
    runs = line.glyphRuns();
    return true;
}

// The glyphs as drawText would place them, the baseline at lineAscent.
std::unique_ptr<TextShape> ShapeFully(const QFont& font, const QRawFont& own, const std::string& text,
                                      const QPaintDevice* device) {
    auto t = std::make_unique<TextShape>();
    QList<QGlyphRun> runs;
    if (!LayOutLine(QString::fromStdString(text), font, device, runs, t->lineAscent)) runs.clear();
    t->ownFace = !own.isValid() ? runs.isEmpty()
                                : std::all_of(runs.begin(), runs.end(), [&](const QGlyphRun& r) { return r.rawFont() == own; });
    for (const QGlyphRun& r : runs) {
        t->ink |= r.boundingRect();
        const QList<quint32> g = r.glyphIndexes();
        const QList<QPointF> o = r.positions();
        const qsizetype n = std::min(g.size(), o.size());
        t->runs.push_back({t->indexes.size(), n, r.boundingRect()});
        for (qsizetype i = 0; i < n; ++i) {
            t->indexes.append(g[i]);
            t->places.append(o[i]);
            // A space inks nothing; drawing it only costs.
            if (t->ownFace && !own.boundingRect(g[i]).isEmpty()) t->inking.push_back({g[i], o[i]});
        }
    }
    if (!t->ownFace) t->inking.clear();
    return t;
}

bool SameShape(const TextShape& a, const TextShape& b) {
    if (a.lineAscent != b.lineAscent || a.ink != b.ink || a.ownFace != b.ownFace || a.indexes != b.indexes ||
        a.places != b.places || a.runs.size() != b.runs.size() || a.inking.size() != b.inking.size())
        return false;
    for (std::size_t i = 0; i < a.runs.size(); ++i)
        if (a.runs[i].from != b.runs[i].from || a.runs[i].count != b.runs[i].count || a.runs[i].bounds != b.runs[i].bounds)
            return false;
    for (std::size_t i = 0; i < a.inking.size(); ++i)
        if (a.inking[i].index != b.inking[i].index || a.inking[i].place != b.inking[i].place) return false;
    return true;
}

// How far shaping moves the second glyph of a pair from the first's
// advance; none when the pair is not shaped into these two glyphs.
std::optional<double> PairKerning(const QFont& font, const QRawFont& own, const QString& pair, quint32 a, quint32 b,
                                  const QPaintDevice* device) {
    QList<QGlyphRun> runs;
    double ascent = 0;
    if (!LayOutLine(pair, font, device, runs, ascent)) return std::nullopt;
    if (runs.size() != 1 || runs.front().rawFont() != own) return std::nullopt;
    const QList<quint32> g = runs.front().glyphIndexes();
    const QList<QPointF> o = runs.front().positions();
    if (g.size() != 2 || o.size() != 2 || g[0] != a || g[1] != b) return std::nullopt;
    return o[1].x() - o[0].x() - own.advancesForGlyphIndexes(QList<quint32>{a}).front().x();
}

// The text as its chosen glyphs stand at the font's size: each at the sum
// of the advances and kernings before it, as shaping sums them (in 64ths
// of a pixel, which doubles hold exactly). Gives the width too.
std::unique_ptr<TextShape> Place(SharedFont& f, ThreadFont& tf, const QRawFont& own, const std::string& text,
                                 const GlyphChoices::Choice& choice, double& width, const QPaintDevice* device) {
    const QList<quint32>& glyphs = choice.glyphs;
    const QList<QPointF> advance = own.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances);
    if (advance.size() != glyphs.size() || glyphs.isEmpty()) return nullptr;
    QString chars; // made once a pair's kerning is not yet known
    QList<QPointF> places(glyphs.size());
    std::vector<double> runX{0.0}; // where each run begins, and the last ends
    auto end = choice.runEnds.begin();
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        places[i] = QPointF(x, f.face.ascent);
        x += advance[i].x();
        if (i + 1 == glyphs.size()) break;
        if (end != choice.runEnds.end() && *end == i + 1) {
            runX.push_back(x);
            ++end;
            continue;
        }
        const std::uint64_t pair = std::uint64_t(glyphs[i]) << 32 | glyphs[i + 1];
        double k = 0;
        if (!f.kerning(pair, k)) {
            if (chars.isEmpty()) chars = QString::fromStdString(text);
            if (chars.size() != glyphs.size()) return nullptr;
            const std::optional<double> kern = PairKerning(tf.font, own, chars.mid(i, 2), glyphs[i], glyphs[i + 1], device);
            if (!kern) return nullptr;
            k = *kern;
            f.setKerning(pair, k);
        }
        x += k;
    }
    runX.push_back(x);
    width = x;
    auto t = std::make_unique<TextShape>();
    t->lineAscent = f.face.ascent;
    t->ownFace = true;
    t->indexes = glyphs;
    t->places = places;
    qsizetype from = 0;
    for (std::size_t r = 0; r + 1 < runX.size(); ++r) {
        const qsizetype to = r < choice.runEnds.size() ? choice.runEnds[r] : glyphs.size();
        const QRectF bounds(runX[r], 0, runX[r + 1] - runX[r], f.face.height);
        t->runs.push_back({from, to - from, bounds});
        t->ink |= bounds;
        from = to;
    }
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        if (!own.boundingRect(glyphs[i]).isEmpty()) t->inking.push_back({glyphs[i], places[i]});
    return t;
}

// The glyph choices of f's face, found once from a text of one digit.
void FindFace(SharedFont& f, ThreadFont& tf, const QPaintDevice* device) {
    std::call_once(f.faceOnce, [&] {
        QList<QGlyphRun> runs;
        double ascent = 0;
        if (!LayOutLine(QStringLiteral("0"), tf.font, device, runs, ascent) || runs.size() != 1) return;
        const QRawFont raw = runs.front().rawFont();
        f.face.ascent = ascent;
        f.face.height = runs.front().boundingRect().height();
        f.face.name = raw.familyName() + QLatin1Char('\n') + raw.styleName();
        FontKey key = f.key();
        key.em = 0;
        key.scale = 0;
        Cache& c = TheCache();
        std::lock_guard l(c.m);
        for (const auto& g : c.choices)
            if (g->key == key && g->face == f.face.name) f.face.choices = g;
        if (!f.face.choices) {
            auto neu = std::make_shared<GlyphChoices>();
            neu->key = std::move(key);
            neu->face = f.face.name;
            c.choices.push_back(neu);
            f.face.choices = std::move(neu);
        }
        f.face.found = true;
    });
}

// A new size of a font takes each text's glyphs chosen at another and
// places them with the advances and kerning of this size, which is what
// shaping at this size gives (checked as each text is learnt, and over the
// plans' texts at many zooms by the tests): shaping every text again was
// most of a new zoom's work.
std::unique_ptr<TextShape> FromChoice(SharedFont& f, ThreadFont& tf, const std::string& text, double& width,
                                      const QPaintDevice* device) {
    const QRawFont& own = OwnFace(f, tf, device);
    if (!f.face.found || !own.isValid()) return nullptr;
    GlyphChoices::Choice choice;
    {
        std::lock_guard l(f.face.choices->m);
        const auto it = f.face.choices->texts.find(text);
        if (it == f.face.choices->texts.end() || !it->second.usable) return nullptr;
        choice = it->second;
    }
    std::unique_ptr<TextShape> t = Place(f, tf, own, text, choice, width, device);
    if (!t) return nullptr;
    counts.uebernommen.fetch_add(1, std::memory_order_relaxed);
    if (checkAll.load(std::memory_order_relaxed)) {
        const double full = QFontMetricsF(tf.font, device).horizontalAdvance(QString::fromStdString(text));
        if (full != width || !SameShape(*ShapeFully(tf.font, own, text, device), *t))
            counts.abweichend.fetch_add(1, std::memory_order_relaxed);
    }
    return t;
}

// Keeps the glyphs of a text shaped in full, and whether placing them gives
// what shaping gave; a text placed otherwise is shaped in full at every size.
void Learn(SharedFont& f, ThreadFont& tf, const std::string& text, double width, const TextShape& t,
           const QPaintDevice* device) {
    if (!f.face.found) return;
    GlyphChoices& g = *f.face.choices;
    {
        std::lock_guard l(g.m);
        if (g.texts.contains(text)) return;
    }
    GlyphChoices::Choice choice;
    const QRawFont& own = OwnFace(f, tf, device);
    if (!t.runs.empty() && t.ownFace && own.isValid()) {
        for (const TextShape::Run& r : t.runs) {
            if (!choice.glyphs.isEmpty()) choice.runEnds.push_back(choice.glyphs.size());
            choice.glyphs.append(t.indexes.mid(r.from, r.count));
        }
        double placedWidth = 0;
        std::unique_ptr<TextShape> placed;
        if (choice.glyphs.size() == QString::fromStdString(text).size())
            placed = Place(f, tf, own, text, choice, placedWidth, device);
        choice.usable = placed && placedWidth == width && SameShape(*placed, t);
    }
    if (!choice.usable) {
        choice.glyphs.clear();
        counts.untauglich.fetch_add(1, std::memory_order_relaxed);
    }
    Cache& c = TheCache();
    bool full = false;
    {
        std::lock_guard l(g.m);
        if (g.texts.emplace(text, std::move(choice)).second) {
            std::lock_guard lc(c.m);
            full = ++c.choiceTexts >= kMaxTexts;
        }
    }
    if (full) {
        // Learnt anew as the texts are shaped again.
        std::lock_guard lc(c.m);
        for (const auto& k : c.choices) {
            std::lock_guard lk(k->m);
            k->texts.clear();
        }
        c.choiceTexts = 0;
    }
}

} // namespace

SharedFont::SharedFont(FontKey key, double ascent, double descent)
    : key_(std::move(key)), ascent_(ascent), descent_(descent) {
    for (int q = 0; q < 4; ++q) masks_[q] = std::make_unique<GlyphMasks>(q);
}

SharedFont::~SharedFont() = default;

std::size_t SharedFont::texts() const {
    std::size_t n = 0;
    for (Shard& h : shards_) {
        std::lock_guard l(h.m);
        n += h.entries.size();
    }
    return n;
}

void SharedFont::place(Table& t, std::uint64_t hash, TextEntry* entry) {
    std::size_t i = hash & t.mask;
    while (t.cells[i].entry.load(std::memory_order_relaxed)) i = (i + 1) & t.mask;
    // The hash before the entry: a reader that sees the entry sees its hash.
    t.cells[i].hash.store(hash, std::memory_order_relaxed);
    t.cells[i].entry.store(entry, std::memory_order_release);
}

const TextEntry* SharedFont::find(const std::string& text, std::uint64_t hash) const {
    const Table* t = shards_[ShardOf(hash)].table.load(std::memory_order_acquire);
    if (!t) return nullptr;
    for (std::size_t i = hash & t->mask;; i = (i + 1) & t->mask) {
        const TextEntry* e = t->cells[i].entry.load(std::memory_order_acquire);
        if (!e) return nullptr;
        if (t->cells[i].hash.load(std::memory_order_relaxed) == hash && e->text == text) return e;
    }
}

const TextEntry& SharedFont::add(const std::string& text, std::uint64_t hash, double width,
                                 std::unique_ptr<TextShape> shape) {
    Shard& h = shards_[ShardOf(hash)];
    std::lock_guard l(h.m);
    Table* t = h.tables.empty() ? nullptr : h.tables.back().get();
    if (t)
        for (std::size_t i = hash & t->mask;; i = (i + 1) & t->mask) {
            TextEntry* e = t->cells[i].entry.load(std::memory_order_relaxed);
            if (!e) break;
            if (t->cells[i].hash.load(std::memory_order_relaxed) == hash && e->text == text) return *e;
        }
    if (!t || 2 * (h.entries.size() + 1) > t->mask + 1) {
        auto bigger = std::make_unique<Table>(t ? 2 * (t->mask + 1) : 16);
        if (t)
            for (std::size_t i = 0; i <= t->mask; ++i)
                if (TextEntry* e = t->cells[i].entry.load(std::memory_order_relaxed))
                    place(*bigger, t->cells[i].hash.load(std::memory_order_relaxed), e);
        t = bigger.get();
        h.tables.push_back(std::move(bigger));
        h.table.store(t, std::memory_order_release);
    }
    TextEntry& e = h.entries.emplace_back();
    e.text = text;
    e.width = width;
    if (shape) {
        e.owned = std::move(shape);
        e.shape.store(e.owned.get(), std::memory_order_release);
    }
    place(*t, hash, &e);
    return e;
}

const TextShape& SharedFont::setShape(const TextEntry& entry, std::unique_ptr<TextShape> shape) {
    // An entry's shape is set here only, once: readers take it through the
    // atomic, and add gives one only to an entry no other thread sees yet.
    std::lock_guard l(shapeM_);
    auto& e = const_cast<TextEntry&>(entry);
    if (!e.owned) {
        e.owned = std::move(shape);
        e.shape.store(e.owned.get(), std::memory_order_release);
    }
    return *e.owned;
}

GlyphMasks& SharedFont::masks(int quarter) { return *masks_[std::size_t(((quarter % 4) + 4) % 4)]; }

bool SharedFont::kerning(std::uint64_t pair, double& value) const {
    std::lock_guard l(kerningM_);
    const auto it = kerning_.find(pair);
    if (it == kerning_.end()) return false;
    value = it->second;
    return true;
}

void SharedFont::setKerning(std::uint64_t pair, double value) {
    std::lock_guard l(kerningM_);
    kerning_.emplace(pair, value);
}

std::uint64_t TextHash(const std::string& s) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    std::uint64_t w = 0;
    std::memcpy(&w, s.data() + i, s.size() - i);
    h = (h ^ w) * 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

namespace {
// A font used neither at the zoom shown nor the one before, or made before
// the two zooms before: its texts are mostly of zooms no longer shown (kept
// that long, a step back finds its texts).
bool Stale(const SharedFont& f, std::uint64_t zoom) {
    return f.lastZoom.load(std::memory_order_relaxed) + 1 < zoom || f.bornZoom + 2 < zoom;
}

// The fonts that go from the cache, marked so that no thread takes them
// again from what it kept.
template <class Pred>
void Drop(std::vector<std::shared_ptr<SharedFont>>& fonts, Pred goes) {
    std::erase_if(fonts, [&](const std::shared_ptr<SharedFont>& f) {
        if (!goes(*f)) return false;
        f->dropped.store(true, std::memory_order_release);
        return true;
    });
}
} // namespace

std::shared_ptr<SharedFont> FontOf(const FontKey& key, const QFont& font, const QPaintDevice* device) {
    Cache& c = TheCache();
    const std::uint64_t zoom = c.zoom.load(std::memory_order_relaxed);
    {
        std::lock_guard l(c.m);
        for (const auto& f : c.fonts)
            if (f->key() == key && !Stale(*f, zoom)) {
                f->lastZoom.store(zoom, std::memory_order_relaxed);
                return f;
            }
    }
    const QFontMetricsF fm(font, device);
    auto neu = std::make_shared<SharedFont>(key, std::ceil(fm.ascent()), std::ceil(fm.descent()));
    neu->lastZoom.store(zoom, std::memory_order_relaxed);
    neu->bornZoom = zoom;
    std::lock_guard l(c.m);
    for (const auto& f : c.fonts)
        if (f->key() == key && !Stale(*f, zoom)) return f; // another thread was quicker
    // Stale fonts go (a canvas holding one keeps it while it draws); past
    // the bounds, those used longest ago.
    Drop(c.fonts, [&](const SharedFont& f) { return Stale(f, zoom); });
    if (c.fonts.size() >= kMaxFonts || TextsOf(c.fonts) >= kMaxTexts) {
        std::sort(c.fonts.begin(), c.fonts.end(),
                  [](const auto& a, const auto& b) { return a->lastZoom.load() > b->lastZoom.load(); });
        while (!c.fonts.empty() && (c.fonts.size() >= kMaxFonts || TextsOf(c.fonts) >= kMaxTexts)) {
            c.fonts.back()->dropped.store(true, std::memory_order_release);
            c.fonts.pop_back();
        }
    }
    c.fonts.push_back(neu);
    return neu;
}

std::shared_ptr<SharedFont> SharedFontOf(ThreadFont& own, const QPaintDevice* device) {
    const std::uint64_t zoom = TheCache().zoom.load(std::memory_order_relaxed);
    if (std::shared_ptr<SharedFont> f = own.shared.lock();
        f && !f->dropped.load(std::memory_order_acquire) && !Stale(*f, zoom)) {
        f->lastZoom.store(zoom, std::memory_order_relaxed);
        return f;
    }
    std::shared_ptr<SharedFont> f = FontOf(own.key, own.font, device);
    own.shared = f;
    return f;
}

std::shared_ptr<ThreadFont> ThreadFontOf(const FontKey& key, const std::function<QFont()>& make) {
    for (const auto& f : threadFonts.fonts)
        if (f->key == key) return f;
    // A thread's fonts are few; the oldest go past a bound.
    if (threadFonts.fonts.size() >= kMaxFonts) threadFonts.fonts.erase(threadFonts.fonts.begin());
    auto neu = std::make_shared<ThreadFont>();
    neu->key = key;
    neu->font = make();
    threadFonts.fonts.push_back(std::move(neu));
    // Qt's fonts must go before the application that made them, not at the
    // thread's end after it.
    static const bool registered = [] {
        qAddPostRoutine([] { ForgetThreadFonts(); });
        return true;
    }();
    (void)registered;
    return threadFonts.fonts.back();
}

const QRawFont& OwnFace(SharedFont& f, ThreadFont& tf, const QPaintDevice* device) {
    if (!tf.ownTried) {
        tf.ownTried = true;
        QList<QGlyphRun> runs;
        double ascent = 0;
        if (LayOutLine(QStringLiteral("0"), tf.font, device, runs, ascent) && runs.size() == 1)
            tf.own = runs.front().rawFont();
        FindFace(f, tf, device);
    }
    return tf.own;
}

const TextEntry& MeasureText(SharedFont& f, ThreadFont& tf, const std::string& text, const QPaintDevice* device) {
    const std::uint64_t h = TextHash(text);
    if (const TextEntry* e = f.find(text, h)) return *e;
    double width = 0;
    std::unique_ptr<TextShape> shape = FromChoice(f, tf, text, width, device);
    if (!shape) width = QFontMetricsF(tf.font, device).horizontalAdvance(QString::fromStdString(text));
    return f.add(text, h, width, std::move(shape));
}

const TextShape& ShapeText(SharedFont& f, ThreadFont& tf, const TextEntry& entry, const QPaintDevice* device) {
    if (const TextShape* s = entry.shape.load(std::memory_order_acquire)) return *s;
    const QRawFont& own = OwnFace(f, tf, device);
    std::unique_ptr<TextShape> t = ShapeFully(tf.font, own, entry.text, device);
    counts.geformt.fetch_add(1, std::memory_order_relaxed);
    Learn(f, tf, entry.text, entry.width, *t, device);
    return f.setShape(entry, std::move(t));
}

void NextZoom() { TheCache().zoom.fetch_add(1, std::memory_order_relaxed); }

void KeepShownZoomOnly() {
    Cache& c = TheCache();
    const std::uint64_t zoom = c.zoom.load(std::memory_order_relaxed);
    std::lock_guard l(c.m);
    Drop(c.fonts, [&](const SharedFont& f) {
        return f.lastZoom.load(std::memory_order_relaxed) < zoom || f.bornZoom < zoom;
    });
}

void ThreadKeepShownZoomOnly(bool qtEngines) {
    std::vector<FontKey> kept;
    {
        Cache& c = TheCache();
        std::lock_guard l(c.m);
        for (const auto& f : c.fonts) kept.push_back(f->key());
    }
    std::erase_if(threadFonts.fonts, [&](const std::shared_ptr<ThreadFont>& t) {
        return std::find(kept.begin(), kept.end(), t->key) == kept.end();
    });
    // The engines the fonts kept hold stay with them; the others go.
    if (qtEngines) QFont::cleanup();
}

void ForgetThreadFonts() { threadFonts.fonts.clear(); }

void ClearTextCache() {
    Cache& c = TheCache();
    {
        std::lock_guard l(c.m);
        Drop(c.fonts, [](const SharedFont&) { return true; });
        c.choices.clear();
        c.choiceTexts = 0;
    }
    threadFonts.fonts.clear();
}

TextCacheSize TextCacheNow() {
    Cache& c = TheCache();
    std::lock_guard l(c.m);
    return {c.fonts.size(), TextsOf(c.fonts)};
}

TextShapeCounts CountedTextShapes() {
    return {counts.geformt.load(), counts.uebernommen.load(), counts.untauglich.load(), counts.abweichend.load()};
}

void CheckTextShapes(bool an) { checkAll.store(an); }

} // namespace beb::gui
