// The canvas's texts: fonts per device, shaped texts kept per thread, texts
// drawn straight into the bands' pixels or held back in layers.
#include "gui/canvas/qtcanvas.h"
#include "gui/canvas/qtcanvas_edges.h"

#include "gui/canvas/glyph_masks.h"
#include "gui/canvas/pictures.h"

#include "gui/canvas/localfiles.h"

#include "core/base/cp1252.h"

#include <QFontMetricsF>
#include <QCoreApplication>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <deque>
#include <unordered_map>
#include <vector>

namespace beb::gui {

namespace {

bool sameName(const std::string& a, const char* b) {
    // Plain ASCII names, nearly all of them, are compared without building
    // strings: this runs for every text drawn.
    const std::size_t n = std::strlen(b);
    if (std::all_of(a.begin(), a.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return a.size() == n && std::equal(a.begin(), a.end(), b, [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    return QString::fromStdString(a).compare(b, Qt::CaseInsensitive) == 0;
}

// Dash patterns of the original's one-pixel styled pens, in screen pixels.
} // namespace


// Glyphs larger than Qt keeps as pictures are filled as outlines, and
// those edge pixels differed from thread to thread: the window paints in
// bands on several threads, and an area painted again must match what lies
// around it. Set before Qt reads it, once; a setting of the user's stays.
[[maybe_unused]] const bool kGrosseGlyphenAlsBild = [] {
    if (!qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE")) qputenv("QT_MAX_CACHED_GLYPH_SIZE", "512");
    return true;
}();

namespace detail {

// What a font looks like on a device: everything deviceFont() and its
// metrics depend on.
struct FontKey {
    std::string name;
    std::int32_t em = 0;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    std::int32_t width = 0;
    double scale = 1.0;
    int dpiX = 0, dpiY = 0;
    bool operator==(const FontKey&) const = default;
};

struct Glyphe {
    quint32 index = 0;
    QPointF ort;
};

struct LaidOutText {
    double width = 0;
    bool shaped = false;
    bool einFont = false; // all runs (if any) in font
    double lineAscent = 0;
    // When in one font, the glyphs that ink and where they stand: taking
    // them from the runs copied both each time, and a list of each cost a
    // cache miss more for every text drawn.
    std::vector<Glyphe> glyphen;
    GlyphMasken* masken = nullptr; // of font upright, once drawn straight into an image
    QRectF tinte;  // the glyphs' outlines, relative to the line's top left
    QList<QGlyphRun> runs;
    QRawFont font;        // of all runs, kept so that it is compared without copying a run's
};

// Texts and what is kept for each: an open table of their hashes over
// entries that never move. A plan's texts are looked up for every measure
// and every drawing, and a chained table's lookup visited three places in
// memory.
template <class Wert>
class Texttabelle {
public:
    static std::uint64_t Streuwert(const std::string& s) {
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
    struct Eintrag {
        std::string text;
        Wert t;
    };
    Eintrag* find(const std::string& text, std::uint64_t h) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = h & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (!s.eintrag) return nullptr;
            if (s.hash == h && s.eintrag->text == text) return s.eintrag;
        }
    }
    // For a text not yet there.
    Eintrag& add(const std::string& text, std::uint64_t h) {
        if (2 * (eintraege_.size() + 1) > slots_.size()) wachsen();
        eintraege_.push_back({text, {}});
        setzen({h, &eintraege_.back()});
        return eintraege_.back();
    }
    void clear() {
        slots_.clear();
        eintraege_.clear();
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        Eintrag* eintrag = nullptr;
    };
    void setzen(const Slot& neu) {
        std::size_t i = neu.hash & (slots_.size() - 1);
        while (slots_[i].eintrag) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = neu;
    }
    void wachsen() {
        std::vector<Slot> alt(std::max<std::size_t>(64, 2 * slots_.size()));
        alt.swap(slots_);
        for (const Slot& s : alt)
            if (s.eintrag) setzen(s);
    }
    std::vector<Slot> slots_;
    std::deque<Eintrag> eintraege_;
};

using TextTabelle = Texttabelle<LaidOutText>;

// The glyphs a text was shaped into, whatever the size: choosing glyphs
// does not depend on it. Kept only for texts in the font's own face, a
// glyph to a character, whose places at the size they were shaped came
// out of the glyphs' advances and their pairs' kerning exactly.
struct Glyphenwahl {
    bool tauglich = false;
    QList<quint32> glyphen;
    // Where each run but the last ends, when the text was shaped in runs
    // (a change of script, as a micro sign before Latin letters): no pair
    // across them is kerned.
    std::vector<qsizetype> laufEnden;
};
// The glyph choices of one face, for the fonts that differ from each other
// in size only.
struct Formen {
    FontKey key; // with em, scale and width's amount left out
    QString schnitt; // the face's family and style
    Texttabelle<Glyphenwahl> texte;
    std::size_t anzahl = 0;
};

struct CachedFont {
    FontKey key;
    QFont font;
    double ascent = 0, descent = 0; // whole pixels, as the original's cell had
    TextTabelle texts;
    std::size_t anzahl = 0;     // texts in the table
    std::uint64_t zuletzt = 0;  // when last looked up
    std::uint64_t zeitalter = 0; // of the zooms shown (NeuerMassstab), when last looked up
    // The glyph masks of the raw fonts its texts are shaped in (the font
    // itself, or one standing in for characters it lacks).
    std::vector<std::unique_ptr<GlyphMasken>> masken;
    // What a text in the font's own face shaped at this size shares with
    // every other: the face, the line's ascent and height. Found once from
    // a text of one digit shaped in full.
    bool vorlageGesucht = false;
    QRawFont vorlage;
    double vorlageAscent = 0, vorlageHoehe = 0;
    Formen* formen = nullptr; // the glyph choices of its face, with the vorlage
    // The kerning of glyph pairs at this size, found by shaping each pair.
    std::unordered_map<std::uint64_t, double> kerning;
    GlyphMasken& maskenVon(const QRawFont& raw, int viertel) {
        for (const auto& m : masken)
            if (m->viertel() == viertel && m->font() == raw) return *m;
        return *masken.emplace_back(std::make_unique<GlyphMasken>(raw, viertel));
    }
};

struct Zahlen {
    std::atomic<std::uint64_t> geformt{0}, uebernommen{0}, untauglich{0}, abweichend{0};
};
Zahlen zahlen;
std::atomic<bool> pruefenAn{false};

// Fonts, widths and shaped glyphs of the texts drawn so far. Building a font
// and shaping its text twice (to measure, to draw) was most of the time a
// repaint of a large plan took; a text's shape depends on nothing but the
// text and the font on its device, so entries never go stale. The bounds
// only keep memory in check: past them everything is dropped and rebuilt.
class TextCache {
public:
    static constexpr std::size_t kMaxFonts = 64;
    static constexpr std::size_t kMaxTexts = 200000;

    CachedFont* find(const FontKey& key) {
        if (!(last_ && last_->key == key)) {
            last_ = nullptr;
            for (auto& f : fonts_)
                if (f->key == key) last_ = f.get();
            if (!last_) return nullptr;
        }
        last_->zuletzt = ++uhr_;
        last_->zeitalter = zeitalter_;
        return last_;
    }
    CachedFont& touch(CachedFont& f) {
        f.zuletzt = ++uhr_;
        f.zeitalter = zeitalter_;
        return f;
    }
    std::uint64_t zeitalter() const { return zeitalter_; }
    std::size_t fonts() const { return fonts_.size(); }
    std::size_t texts() const { return texts_; }
    // A new zoom is shown: the fonts not used at it nor at the one before
    // go, with their texts and glyphs.
    void neuesZeitalter(std::uint64_t z) {
        zeitalter_ = z;
        nurAb(z > 0 ? z - 1 : 0);
    }
    // The fonts last used before zoom z go.
    void nurAb(std::uint64_t z) {
        const std::size_t vorher = fonts_.size();
        std::erase_if(fonts_, [&](const std::unique_ptr<CachedFont>& f) {
            if (f->zeitalter >= z) return false;
            texts_ -= f->anzahl;
            return true;
        });
        if (fonts_.size() == vorher) return;
        ++stand_;
        last_ = nullptr;
        zuletzt_ = nullptr;
        zuletztFont_ = nullptr;
    }
    // Steps whenever a font is dropped: a font found before is still there
    // while it stays.
    std::uint64_t stand() const { return stand_; }
    CachedFont* add(FontKey key, const QFont& font, const QPaintDevice* device) {
        if (fonts_.size() >= kMaxFonts) raeumen(nullptr, kMaxTexts, kMaxFonts - 1);
        auto f = std::make_unique<CachedFont>();
        f->key = std::move(key);
        f->font = font;
        const QFontMetricsF fm(font, device);
        f->ascent = std::ceil(fm.ascent());
        f->descent = std::ceil(fm.descent());
        f->zuletzt = ++uhr_;
        f->zeitalter = zeitalter_;
        fonts_.push_back(std::move(f));
        return last_ = fonts_.back().get();
    }
    LaidOutText& text(CachedFont& f, const std::string& text, const QPaintDevice* device) {
        // A text is measured and then drawn, or its cell asked for, right
        // after: the last one is kept at hand.
        // (Compared with the entry's own text: keeping a copy copied every text looked up.)
        if (zuletzt_ && zuletztFont_ == &f && zuletzt_->text == text) return zuletzt_->t;
        const std::uint64_t h = TextTabelle::Streuwert(text);
        TextTabelle::Eintrag* e = f.texts.find(text, h);
        if (!e) {
            if (texts_ >= kMaxTexts) raeumen(&f, kMaxTexts / 2, kMaxFonts);
            ++texts_;
            ++f.anzahl;
            e = &f.texts.add(text, h);
            if (!uebernehmen(f, text, h, e->t, device))
                e->t.width = QFontMetricsF(f.font, device).horizontalAdvance(QString::fromStdString(text));
        }
        zuletztFont_ = &f;
        return (zuletzt_ = e)->t;
    }
    // Shapes the text in full and keeps its glyphs for other sizes.
    void shape(CachedFont& f, const std::string& text, LaidOutText& t, const QPaintDevice* device) {
        formenVoll(f, text, t, device);
        zahlen.geformt.fetch_add(1, std::memory_order_relaxed);
        lernen(f, text, t, device);
    }
    // The text laid out on one line as drawText lays it out: its runs and
    // the line's ascent; false when there is no line.
    static bool zeile(const QString& text, const QFont& font, const QPaintDevice* device, QList<QGlyphRun>& runs,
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
    static void formenVoll(const CachedFont& f, const std::string& text, LaidOutText& t, const QPaintDevice* device) {
        if (zeile(QString::fromStdString(text), f.font, device, t.runs, t.lineAscent)) {
            for (const QGlyphRun& r : t.runs) t.tinte |= r.boundingRect();
            if (!t.runs.isEmpty()) t.font = t.runs.front().rawFont();
        }
        t.einFont =
            std::all_of(t.runs.begin(), t.runs.end(), [&](const QGlyphRun& r) { return r.rawFont() == t.font; });
        if (t.einFont) {
            for (const QGlyphRun& r : t.runs) {
                const QList<quint32> g = r.glyphIndexes();
                const QList<QPointF> o = r.positions();
                for (qsizetype i = 0; i < std::min(g.size(), o.size()); ++i) {
                    // A space inks nothing; drawing it only costs.
                    if (t.font.boundingRect(g[i]).isEmpty()) continue;
                    t.glyphen.push_back({g[i], o[i]});
                }
            }
        }
        t.shaped = true;
    }
    void clear() {
        ++stand_;
        fonts_.clear();
        last_ = nullptr;
        zuletzt_ = nullptr;
        texts_ = 0;
        formen_.clear();
        formenTexte_ = 0;
    }

private:
    // A new size of a font takes each text's glyphs chosen at another and
    // places them with the advances and kerning of this size, which is
    // what shaping at this size gives (checked as each text is learnt, and
    // over the plans' texts at many zooms by the tests): shaping every text
    // again was most of a new zoom's work.
    bool uebernehmen(CachedFont& f, const std::string& text, std::uint64_t h, LaidOutText& t,
                     const QPaintDevice* device) {
        Formen* formen = formenVon(f, device);
        if (!formen) return false;
        const auto* w = formen->texte.find(text, h);
        if (!w || !w->t.tauglich) return false;
        LaidOutText neu;
        if (!setzen(f, text, w->t, neu, device)) return false;
        t = std::move(neu);
        zahlen.uebernommen.fetch_add(1, std::memory_order_relaxed);
        if (pruefenAn.load(std::memory_order_relaxed)) {
            LaidOutText voll;
            voll.width = QFontMetricsF(f.font, device).horizontalAdvance(QString::fromStdString(text));
            formenVoll(f, text, voll, device);
            if (!gleich(voll, t)) zahlen.abweichend.fetch_add(1, std::memory_order_relaxed);
        }
        return true;
    }
    // Keeps the glyphs of a text shaped in full, and whether placing them
    // gives what shaping gave; a text placed otherwise is shaped in full at
    // every size.
    void lernen(CachedFont& f, const std::string& text, const LaidOutText& t, const QPaintDevice* device) {
        Formen* formen = formenVon(f, device);
        if (!formen) return;
        const std::uint64_t h = TextTabelle::Streuwert(text);
        if (formen->texte.find(text, h)) return;
        Glyphenwahl w;
        if (!t.runs.isEmpty() && t.einFont && t.font == f.vorlage) {
            for (const QGlyphRun& r : t.runs) {
                if (!w.glyphen.isEmpty()) w.laufEnden.push_back(w.glyphen.size());
                w.glyphen.append(r.glyphIndexes());
            }
            LaidOutText gesetzt;
            w.tauglich = w.glyphen.size() == QString::fromStdString(text).size() &&
                         setzen(f, text, w, gesetzt, device) && gleich(gesetzt, t);
        }
        if (!w.tauglich) {
            w.glyphen.clear();
            zahlen.untauglich.fetch_add(1, std::memory_order_relaxed);
        }
        if (formenTexte_ >= kMaxTexts) {
            // Rebuilt as the texts are shaped again.
            formen_.clear();
            formenTexte_ = 0;
            for (auto& g : fonts_) {
                g->formen = nullptr;
                g->vorlageGesucht = false;
            }
            return;
        }
        formen->texte.add(text, h).t = std::move(w);
        ++formenTexte_;
    }
    // The glyph choices of the font's face, once a text of one digit shaped
    // at its size has shown the face and the line's measures.
    Formen* formenVon(CachedFont& f, const QPaintDevice* device) {
        if (f.vorlageGesucht) return f.formen;
        f.vorlageGesucht = true;
        LaidOutText probe;
        formenVoll(f, "0", probe, device);
        if (probe.runs.size() != 1 || !probe.einFont) return nullptr;
        f.vorlage = probe.font;
        f.vorlageAscent = probe.lineAscent;
        f.vorlageHoehe = probe.runs.front().boundingRect().height();
        detail::FontKey key = f.key;
        key.em = 0;
        key.scale = 0;
        const QString schnitt = f.vorlage.familyName() + QLatin1Char('\n') + f.vorlage.styleName();
        for (const auto& g : formen_)
            if (g->key == key && g->schnitt == schnitt) return f.formen = g.get();
        auto neu = std::make_unique<Formen>();
        neu->key = std::move(key);
        neu->schnitt = schnitt;
        formen_.push_back(std::move(neu));
        return f.formen = formen_.back().get();
    }
    // The text as its glyphs stand at the font's size: each at the sum of
    // the advances and kernings before it, as shaping sums them (in 64ths
    // of a pixel, which doubles hold exactly).
    static bool setzen(CachedFont& f, const std::string& text, const Glyphenwahl& wahl, LaidOutText& t,
                       const QPaintDevice* device) {
        const QList<quint32>& glyphen = wahl.glyphen;
        const QList<QPointF> vor = f.vorlage.advancesForGlyphIndexes(glyphen, QRawFont::SeparateAdvances);
        if (vor.size() != glyphen.size() || glyphen.isEmpty()) return false;
        QString zeichen; // made once a pair's kerning is not yet known
        QList<QPointF> orte(glyphen.size());
        std::vector<double> laufX{0.0}; // where each run begins, and the last ends
        auto ende = wahl.laufEnden.begin();
        double x = 0;
        for (qsizetype i = 0; i < glyphen.size(); ++i) {
            orte[i] = QPointF(x, f.vorlageAscent);
            x += vor[i].x();
            if (i + 1 == glyphen.size()) break;
            if (ende != wahl.laufEnden.end() && *ende == i + 1) {
                laufX.push_back(x);
                ++ende;
                continue;
            }
            const std::uint64_t paar = std::uint64_t(glyphen[i]) << 32 | glyphen[i + 1];
            auto k = f.kerning.find(paar);
            if (k == f.kerning.end()) {
                if (zeichen.isEmpty()) zeichen = QString::fromStdString(text);
                if (zeichen.size() != glyphen.size()) return false;
                const std::optional<double> kern = paarKerning(f, zeichen.mid(i, 2), glyphen[i], glyphen[i + 1], device);
                if (!kern) return false;
                k = f.kerning.emplace(paar, *kern).first;
            }
            x += k->second;
        }
        laufX.push_back(x);
        t.width = x;
        t.lineAscent = f.vorlageAscent;
        t.font = f.vorlage;
        t.einFont = true;
        qsizetype von = 0;
        for (std::size_t l = 0; l + 1 < laufX.size(); ++l) {
            const qsizetype bis = l < wahl.laufEnden.size() ? wahl.laufEnden[l] : glyphen.size();
            QGlyphRun run;
            run.setRawFont(f.vorlage);
            run.setGlyphIndexes(glyphen.mid(von, bis - von));
            run.setPositions(orte.mid(von, bis - von));
            run.setBoundingRect(QRectF(laufX[l], 0, laufX[l + 1] - laufX[l], f.vorlageHoehe));
            t.tinte |= run.boundingRect();
            t.runs.append(run);
            von = bis;
        }
        for (qsizetype i = 0; i < glyphen.size(); ++i)
            if (!t.font.boundingRect(glyphen[i]).isEmpty()) t.glyphen.push_back({glyphen[i], orte[i]});
        t.shaped = true;
        return true;
    }
    // How far shaping moves the second glyph of a pair from the first's
    // advance; none when the pair is not shaped into these two glyphs.
    static std::optional<double> paarKerning(const CachedFont& f, const QString& paar, quint32 a, quint32 b,
                                             const QPaintDevice* device) {
        QList<QGlyphRun> runs;
        double ascent = 0;
        if (!zeile(paar, f.font, device, runs, ascent)) return std::nullopt;
        if (runs.size() != 1 || runs.front().rawFont() != f.vorlage) return std::nullopt;
        const QList<quint32> g = runs.front().glyphIndexes();
        const QList<QPointF> o = runs.front().positions();
        if (g.size() != 2 || o.size() != 2 || g[0] != a || g[1] != b) return std::nullopt;
        return o[1].x() - o[0].x() - f.vorlage.advancesForGlyphIndexes(QList<quint32>{a}).front().x();
    }
    static bool gleich(const LaidOutText& a, const LaidOutText& b) {
        if (a.width != b.width || a.lineAscent != b.lineAscent || a.tinte != b.tinte || !(a.font == b.font) ||
            a.einFont != b.einFont || a.runs.size() != b.runs.size() || a.glyphen.size() != b.glyphen.size())
            return false;
        for (qsizetype i = 0; i < a.runs.size(); ++i)
            if (!(a.runs[i] == b.runs[i]) || a.runs[i].boundingRect() != b.runs[i].boundingRect()) return false;
        for (std::size_t i = 0; i < a.glyphen.size(); ++i)
            if (a.glyphen[i].index != b.glyphen[i].index || a.glyphen[i].ort != b.glyphen[i].ort) return false;
        return true;
    }

    // Drops the fonts used longest ago, with their texts, but not behalten,
    // until at most maxTexts texts and maxFonts fonts are left: the fonts
    // of the zoom shown stay when another zoom's go.
    void raeumen(const CachedFont* behalten, std::size_t maxTexts, std::size_t maxFonts) {
        ++stand_;
        zuletzt_ = nullptr;
        std::sort(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) { return a->zuletzt > b->zuletzt; });
        while ((texts_ > maxTexts || fonts_.size() > maxFonts) && !fonts_.empty()) {
            if (fonts_.back().get() == behalten) {
                if (fonts_.size() == 1) break;
                std::swap(fonts_.back(), fonts_[fonts_.size() - 2]);
            }
            texts_ -= fonts_.back()->anzahl;
            if (fonts_.back().get() == last_) last_ = nullptr;
            fonts_.pop_back();
        }
        if (texts_ > maxTexts && behalten) {
            // The one font left holds them all.
            CachedFont& f = *fonts_.front();
            f.texts.clear();
            texts_ -= f.anzahl;
            f.anzahl = 0;
        }
    }

    std::vector<std::unique_ptr<CachedFont>> fonts_;
    CachedFont* last_ = nullptr;
    std::size_t texts_ = 0;
    std::uint64_t uhr_ = 0;
    std::uint64_t stand_ = 0;
    std::uint64_t zeitalter_ = 0;
    const CachedFont* zuletztFont_ = nullptr;
    TextTabelle::Eintrag* zuletzt_ = nullptr;
    std::vector<std::unique_ptr<Formen>> formen_;
    std::size_t formenTexte_ = 0;
};

} // namespace detail

namespace {

using detail::CachedFont;
using detail::Glyphe;
using detail::LaidOutText;
using detail::TextCache;

thread_local TextCache textCache;
std::atomic<std::uint64_t> zeitalterAlle{0};

// Control characters make drawText and a laid-out line differ; such texts
// take the plain path.
bool plainText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}

} // namespace

QString resolveFontFamily(const std::string& name) {
    // Metric-compatible faces of the fonts the original used.
    if (name.empty() || sameName(name, "Arial") || sameName(name, "Tahoma") || sameName(name, "MS Sans Serif") ||
        sameName(name, "Helvetica"))
        return QStringLiteral("Liberation Sans");
    if (sameName(name, "Times New Roman")) return QStringLiteral("Liberation Serif");
    if (sameName(name, "Courier New") || sameName(name, "Courier")) return QStringLiteral("Liberation Mono");
    return QString::fromStdString(name);
}

bool QtCanvas::isBarcodeFont() const { return sameName(Font.Name, kBarcodeFontName); }

std::int32_t QtCanvas::schriftEm() const {
    // On the screen a drawing primitive's text is laid out at the height the
    // drawing made room for (its cell): the em of its point size at 96 dpi
    // stands a third taller and ran over cells, frames and the line below,
    // while the printout's em is that height.
    const std::int32_t em = FontEmHeight();
    if (!mapping_.yUp && TextCellHeight > 0 && em > TextCellHeight && !isBarcodeFont()) return TextCellHeight;
    return em;
}

QFont QtCanvas::deviceFont() const {
    QFont f(resolveFontFamily(Font.Name));
    std::int32_t em = schriftEm();
    if (em <= 0) em = (12 * mapping_.pixelsPerInch + 36) / 72; // a size of 0 takes the default size
    f.setPixelSize(std::max(1, int(std::lround(em * mapping_.scale))));
    f.setBold(Font.Bold);
    f.setItalic(Font.Italic);
    f.setUnderline(Font.Underline);
    f.setStrikeOut(Font.StrikeOut);
    // The face's own advances on every device: hinting widens small texts
    // on the screen, and the screen would no longer show what prints.
    f.setHintingPreference(QFont::PreferNoHinting);
    if (Font.Width > 0) {
        const double natural = QFontMetricsF(f, p_.device()).averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(int(std::lround(Font.Width * mapping_.scale * 100 / natural)), 1, 4000));
    }
    return f;
}

detail::CachedFont& QtCanvas::cachedFont() const {
    // A drawing's texts come in runs of one font: the last one found stands
    // while the canvas's font and cell height are the same and the cache
    // has dropped no font since.
    if (const std::uint64_t z = zeitalterAlle.load(std::memory_order_relaxed); z != textCache.zeitalter())
        textCache.neuesZeitalter(z);
    if (schriftGilt_ && schriftStand_ == textCache.stand() && TextCellHeight == schriftZelle_ && Font == schriftVon_)
        return textCache.touch(*schrift_);
    using detail::FontKey;
    FontKey key;
    key.name = Font.Name;
    key.em = schriftEm();
    key.bold = Font.Bold;
    key.italic = Font.Italic;
    key.underline = Font.Underline;
    key.strikeOut = Font.StrikeOut;
    key.width = Font.Width;
    key.scale = mapping_.scale;
    const QPaintDevice* device = p_.device();
    key.dpiX = device ? device->logicalDpiX() : 0;
    key.dpiY = device ? device->logicalDpiY() : 0;
    CachedFont* f = textCache.find(key);
    if (!f) {
        // Fonts and glyphs must go before the application that made them, not
        // at the thread's end after it.
        static const bool aufgeraeumt = [] {
            qAddPostRoutine(ClearTextCache);
            return true;
        }();
        (void)aufgeraeumt;
        f = textCache.add(std::move(key), deviceFont(), device);
    }
    schrift_ = f;
    schriftVon_ = Font;
    schriftZelle_ = TextCellHeight;
    schriftStand_ = textCache.stand();
    schriftGilt_ = true;
    return *f;
}

void ClearTextCache() { textCache.clear(); }

void NeuerMassstab() { zeitalterAlle.fetch_add(1, std::memory_order_relaxed); }

void AndereMassstaebeFreigeben() {
    const std::uint64_t z = zeitalterAlle.load(std::memory_order_relaxed);
    if (z != textCache.zeitalter()) textCache.neuesZeitalter(z);
    textCache.nurAb(z);
}

TextCacheGroesse TextCacheHier() { return {textCache.fonts(), textCache.texts()}; }
TextFormZahlen TextFormenGezaehlt() {
    const auto& z = detail::zahlen;
    return {z.geformt.load(), z.uebernommen.load(), z.untauglich.load(), z.abweichend.load()};
}

void TextFormenPruefen(bool an) { detail::pruefenAn.store(an); }

TSize QtCanvas::TextExtent(const std::string& text) {
    if (isBarcodeFont()) {
        const std::int32_t em = FontEmHeight();
        const std::int32_t cw = Font.Width > 0 ? Font.Width : em / 2;
        return {std::int32_t(charCount(text)) * cw, em};
    }
    CachedFont& f = cachedFont();
    const double w = textCache.text(f, text, p_.device()).width;
    const double h = f.ascent + f.descent;
    return {std::int32_t(std::lround(w / mapping_.scale)), std::int32_t(std::lround(h / mapping_.scale))};
}

bool QtCanvas::textZeigt(std::int32_t x, std::int32_t y, const std::string& text) {
    // Before any shaping: whatever its alignment and angle, the text lies
    // within a generous radius of its origin (no glyph is wider than two
    // ems, or four times a set character width).
    const double em = std::abs(double(FontEmHeight())) * mapping_.scale + 1;
    const double zeichen = std::max(2 * em, 4 * std::abs(double(Font.Width)) * mapping_.scale);
    const double radius = (double(text.size()) + 2) * zeichen + 2 * em;
    const QPointF o = map(x, y);
    return FontEmHeight() <= 0 || sichtbar(QRectF(o.x() - radius, o.y() - radius, 2 * radius, 2 * radius), 4);
}

QtCanvas::Textlage QtCanvas::textlage(std::int32_t x, std::int32_t y, const std::string& text) {
    Textlage l;
    l.barcode = isBarcodeFont();
    double w = 0, ascent = 0, descent = 0;
    if (l.barcode) {
        // The bar-code font does not exist here: its cell is one em high and
        // as wide as its characters, and the bars stand on the baseline.
        const TSize e = TextExtent(text);
        w = e.cx * mapping_.scale;
        ascent = e.cy * mapping_.scale;
    } else {
        l.font = &cachedFont();
        l.laidOut = &textCache.text(*l.font, text, p_.device());
        w = l.laidOut->width;
        ascent = l.font->ascent;
        descent = l.font->descent;
    }

    double dx = 0;
    switch (TextAlign & TA_CENTER) {
    case TA_RIGHT: dx = -w; break;
    case TA_CENTER: dx = -w / 2; break;
    default: break;
    }
    double baseline = 0;
    switch (TextAlign & TA_BASELINE) {
    case TA_BOTTOM: baseline = -descent; break;
    case TA_BASELINE: break;
    default: baseline = ascent; break;
    }

    // Escapement turns counter-clockwise on the device; under the metric
    // mapping it is measured in the y-up logical space, which is clockwise
    // on the device (the primitives negate the angle for that reason).
    l.angle = (mapping_.yUp ? Font.Escapement : -Font.Escapement) / 10.0;
    // Upright text is placed by offsets, which spares two changes of the
    // painter's transform per text; turned text lies in a frame turned
    // about its origin.
    l.o = map(x, y);
    if (l.angle == 0) {
        dx += l.o.x();
        baseline += l.o.y();
    }
    l.dx = dx;
    l.baseline = baseline;
    l.cell = QRectF(dx, baseline - ascent, w, ascent + descent);
    // A cell taller than the nominal height shrinks towards its anchor
    // (top, baseline or bottom), so it keeps off the neighbouring lines.
    if (const double nominal = TextCellHeight * mapping_.scale; TextCellHeight > 0 && nominal < l.cell.height()) {
        const double anker = (TextAlign & TA_BASELINE) == TA_BOTTOM ? l.cell.bottom()
                             : (TextAlign & TA_BASELINE) == TA_BASELINE ? baseline
                                                                        : l.cell.top();
        const double r = (anker - l.cell.top()) / l.cell.height();
        l.cell = QRectF(l.cell.left(), anker - r * nominal, l.cell.width(), nominal);
    }
    return l;
}

TRect QtCanvas::TextGrund(std::int32_t x, std::int32_t y, const std::string& text) {
    // Only where logical units are the painter's pixels, for upright text
    // on an opaque brush.
    if (mapping_.scale != 1.0 || mapping_.yUp || mapping_.origin != QPointF() ||
        Brush.Style != TBrushStyle::bsSolid || toQColor(Brush.Color).alpha() != 255 || Font.Escapement % 3600 != 0 ||
        !textZeigt(x, y, text))
        return {};
    const Textlage l = textlage(x, y, text);
    // However the painter rounds the cell's edges, it fills the pixels
    // within them less one on each side.
    const double links = std::floor(l.cell.left()) + 1, rechts = std::ceil(l.cell.right()) - 1;
    const double oben = std::floor(l.cell.top()) + 1, unten = std::ceil(l.cell.bottom()) - 1;
    constexpr double kGrenze = 1e9;
    if (l.angle != 0 || !(rechts > links && unten > oben) || links < -kGrenze || rechts > kGrenze ||
        oben < -kGrenze || unten > kGrenze)
        return {};
    return {std::int32_t(links), std::int32_t(oben), std::int32_t(rechts), std::int32_t(unten)};
}

// From the text's frame to the painter's: upright text is placed by
// offsets, turned text lies in a frame turned about its origin.
QTransform QtCanvas::rahmen(const Textlage& l) {
    return l.angle != 0 ? QTransform::fromTranslate(l.o.x(), l.o.y()).rotate(l.angle) : QTransform();
}

void QtCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
    if (!textZeigt(x, y, text)) return;
    const Textlage l = textlage(x, y, text);
    const bool gedreht = l.angle != 0;
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Glyphs shaped once go to raster devices as they are; a PDF or printer
    // gets the text itself, so that it stays text there. Underlines and
    // strike-outs of glyph runs sit elsewhere than drawText's; such texts
    // are rare and take the plain path too.
    const QPaintEngine* engine = p_.paintEngine();
    const bool glyphen = !l.barcode && engine && engine->type() == QPaintEngine::Raster && plainText(text) &&
                         !Font.Underline && !Font.StrikeOut;
    if (glyphen && !l.laidOut->shaped) textCache.shape(*l.font, text, *l.laidOut, p_.device());
    const QColor ink = toQColor(Font.Color);
    // Texts in one font, upright or turned by right angles, are gathered,
    // upright ones with their backgrounds.
    // Where texts go into the image straight, a turned one is drawn now:
    // held back, it made every text and line drawn after it look whether
    // they meet it.
    const bool sammeln = glyphen && l.laidOut->einFont && std::fmod(l.angle, 90.0) == 0 && !(ziel_ && gedreht);
    const bool fuellen = Brush.Style == TBrushStyle::bsSolid;
    const bool grundJetzt = fuellen && (!sammeln || gedreht);
    const QPointF at(l.dx, l.baseline - (l.laidOut ? l.laidOut->lineAscent : 0.0));
    if (sammeln && !gedreht && ziel_ && direktZeichnen(l, at, ink, fuellen ? toQColor(Brush.Color) : QColor()))
        return;
    if (!sammeln) allesZeichnen();
    // Qt fills a rectangle turned by the painter with edge pixels that
    // depend on the clip, so that a band or an area painted again would
    // differ from the whole picture: a turned background is filled as its
    // outline in the painter's own frame, which a clip does not move.
    const bool schraeg = grundJetzt && std::fmod(l.angle, 90.0) != 0;
    if (grundJetzt) {
        // A background drawn now covers what came before it.
        freimachen(rahmen(l).mapRect(l.cell).adjusted(-1, -1, 1, 1));
    }
    if (schraeg) {
        QPainterPath umriss;
        umriss.addPolygon(rahmen(l).map(QPolygonF(l.cell)));
        umriss.closeSubpath();
        p_.fillPath(umriss, toQColor(Brush.Color));
    }
    if (sammeln) textSammeln(l, at, ink, fuellen && !grundJetzt ? toQColor(Brush.Color) : QColor());
    // The painter turns only for what is drawn here and now.
    const bool drehen = gedreht && (grundJetzt || !sammeln);
    const QTransform vorher = drehen ? p_.worldTransform() : QTransform();
    if (drehen) {
        p_.translate(l.o);
        p_.rotate(l.angle);
    }
    if (grundJetzt && !schraeg) p_.fillRect(l.cell, toQColor(Brush.Color));
    if (sammeln) {
        // drawn with its layer
    } else if (l.barcode) {
        balkenZeichnen(text, l.dx, l.cell, ink);
    } else {
        p_.setPen(tintenStift(ink));
        if (glyphen) {
            if (!(gedreht && gedrehtDirekt(l, at, ink)))
                for (const QGlyphRun& run : l.laidOut->runs) p_.drawGlyphRun(at, run);
        } else {
            p_.setFont(l.font->font);
            p_.drawText(QPointF(l.dx, l.baseline), QString::fromStdString(text));
        }
    }
    if (drehen) p_.setWorldTransform(vorher);
}

void QtCanvas::Direkt(const QRegion& clip) {
    ziel_.reset();
    QPaintDevice* geraet = p_.device();
    const QPaintEngine* engine = p_.paintEngine();
    // The glyphs' masks are antialiased, as the bands draw texts.
    if (!geraet || geraet->devType() != QInternal::Image || !engine || engine->type() != QPaintEngine::Raster ||
        !p_.testRenderHint(QPainter::TextAntialiasing))
        return;
    QImage& bild = *static_cast<QImage*>(geraet);
    if (Pixelziel::Passt(bild)) ziel_ = std::make_unique<Pixelziel>(bild, clip);
}

bool QtCanvas::direktZeichnen(const Textlage& l, const QPointF& at, const QColor& ink, const QColor& grund) {
    LaidOutText& t = *l.laidOut;
    // On an image the device transform is the painter's own.
    const QTransform& w = p_.worldTransform();
    if (ink.alpha() != 255 || p_.opacity() != 1.0 || w.type() > QTransform::TxTranslate) return false;
    if (t.runs.isEmpty() && !grund.isValid()) return true;
    QRect tinte;
    GlyphMasken* m = nullptr;
    if (!glyphenOrten(l, at, m, tinte)) return false;
    // What was held back and meets these pixels goes first.
    QRectF frei = tinte.isEmpty() ? QRectF() : QRectF(tinte).translated(-w.dx(), -w.dy());
    if (grund.isValid()) frei |= l.cell.adjusted(-1, -1, 1, 1);
    freimachen(frei);
    if (grund.isValid() && !grundFuellen(l.cell, grund)) p_.fillRect(l.cell, grund);
    glyphenBlenden(m, ink);
    return true;
}

void QtCanvas::glyphenBlenden(const GlyphMasken* m, const QColor& ink) {
    if (!m) return; // a text without glyphs
    const QRgb farbe = ink.rgba();
    for (const auto& [r, daten] : glyphOrte_) m->Blenden(*ziel_, GlyphMasken::Ort{r, daten}, farbe);
}

bool QtCanvas::glyphenOrten(const Textlage& l, const QPointF& at, GlyphMasken*& m, QRect& tinte) {
    LaidOutText& t = *l.laidOut;
    const QTransform& w = p_.worldTransform();
    const int viertel = GlyphMasken::Viertel(w);
    if (viertel < 0) return false;
    glyphOrte_.clear();
    tinte = QRect();
    if (t.glyphen.empty()) return true;
    if (viertel == 0) {
        if (!t.masken) t.masken = &l.font->maskenVon(t.font, 0);
        m = t.masken;
    } else {
        m = &l.font->maskenVon(t.font, viertel);
    }
    if (!m->Tauglich()) return false;
    int links = INT_MAX, oben = INT_MAX, rechts = INT_MIN, unten = INT_MIN;
    for (const Glyphe& g : t.glyphen) {
        // The sums as Qt forms them: the run's place, the glyph's, the
        // transform (upright: its move alone).
        const QPointF p = viertel == 0 ? QPointF((at.x() + g.ort.x()) + w.dx(), (at.y() + g.ort.y()) + w.dy())
                                       : w.map(at + g.ort);
        GlyphMasken::Ort o;
        if (!m->Platz(g.index, p.x(), p.y(), o)) return false;
        if (o.r.isEmpty()) continue;
        links = std::min(links, o.r.left());
        oben = std::min(oben, o.r.top());
        rechts = std::max(rechts, o.r.left() + o.r.width());
        unten = std::max(unten, o.r.top() + o.r.height());
        glyphOrte_.emplace_back(o.r, o.daten);
    }
    if (!glyphOrte_.empty()) tinte = QRect(links, oben, rechts - links, unten - oben);
    return true;
}

bool QtCanvas::gedrehtDirekt(const Textlage& l, const QPointF& at, const QColor& ink) {
    // Only glyphs: the background is Qt's, filled before, and nothing is
    // held back (a text drawn at once draws all that was first).
    if (!ziel_ || !l.laidOut->einFont || ink.alpha() != 255 || p_.opacity() != 1.0) return false;
    QRect tinte;
    GlyphMasken* m = nullptr;
    if (!glyphenOrten(l, at, m, tinte)) return false;
    glyphenBlenden(m, ink);
    return true;
}

bool QtCanvas::geradeZeichnen(QPointF a, QPointF b) {
    const QTransform& w = p_.worldTransform();
    if (w.type() > QTransform::TxTranslate || p_.opacity() != 1.0) return false;
    const std::optional<QRect> pixel = GeradePixel(a + QPointF(w.dx(), w.dy()), b + QPointF(w.dx(), w.dy()));
    if (!pixel) return false;
    const QColor ink = toQColor(Pen.Color);
    if (ink.alpha() != 255 || !GeradeWieQt()) return false;
    // What was held back and meets these pixels goes first.
    freimachen(QRectF(*pixel).translated(-w.dx(), -w.dy()));
    ziel_->Fuellen(*pixel, ink.rgba());
    return true;
}

bool QtCanvas::grundFuellen(const QRectF& zelle, const QColor& farbe) {
    // As Qt fills a rectangle without antialiasing under a translation:
    // moved, then its edges rounded to whole pixels.
    const QTransform& w = p_.worldTransform();
    if (farbe.alpha() != 255 || p_.testRenderHint(QPainter::Antialiasing) || w.type() > QTransform::TxTranslate)
        return false;
    const QRectF r = zelle.translated(w.dx(), w.dy());
    constexpr double kWeit = 1 << 24;
    const auto nah = [](double v) { return v > -kWeit && v < kWeit; };
    if (!(nah(r.left()) && nah(r.right()) && nah(r.top()) && nah(r.bottom()))) return false;
    int x1 = qRound(r.x()), y1 = qRound(r.y()), x2 = qRound(r.right()), y2 = qRound(r.bottom());
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    ziel_->Fuellen(QRect(x1, y1, x2 - x1, y2 - y1), farbe.rgba());
    return true;
}

// The text's glyphs (at from the text's frame) and its background, unless
// grund is invalid, go to the layer of their font, colours and turn.
void QtCanvas::textSammeln(const Textlage& l, const QPointF& at, const QColor& ink, const QColor& grund) {
    const LaidOutText& t = *l.laidOut;
    if (t.runs.isEmpty() && !grund.isValid()) return;
    const bool gedreht = l.angle != 0;
    // Antialiased edges ink the pixels the outlines reach into. Upright on
    // whole rows, those are the rows the outlines meet, and the columns
    // they meet and one more on each side, as glyphs stand at a quarter
    // pixel's steps; elsewhere the glyphs' places are rounded as well, and
    // two pixels all round are allowed.
    const double zeile = at.y() + (t.glyphen.empty() ? 0.0 : t.glyphen.front().ort.y());
    QRectF tinte;
    if (t.runs.isEmpty()) {
    } else if (!gedreht && zeile == std::floor(zeile)) {
        const QRectF g = t.tinte.translated(at);
        tinte = QRectF(QPointF(std::floor(g.left()) - 1, std::floor(g.top())),
                       QPointF(std::ceil(g.right()) + 1, std::ceil(g.bottom())));
    } else {
        tinte = rahmen(l).mapRect(t.tinte.translated(at).adjusted(-2, -2, 2, 2));
    }
    const QRectF zelle = grund.isValid() ? l.cell.adjusted(-1, -1, 1, 1) : QRectF();
    Schicht& s = schicht(false, tinte | zelle, [&](const Schicht& k) {
        return k.farbe == ink && k.grund == grund && k.winkel == l.angle && k.font == t.font;
    });
    // A layer's backgrounds are drawn before its glyphs: one that would
    // cover glyphs gathered before draws them first.
    if (grund.isValid() && std::any_of(s.schrift.begin(), s.schrift.end(), [&](const QRectF& g) { return g.intersects(zelle); }))
        zeichnen(s);
    if (s.tinte.empty()) {
        s.font = t.font;
        s.farbe = ink;
        s.grund = grund;
        s.winkel = l.angle;
    }
    if (grund.isValid()) {
        s.zellen.push_back(l.cell);
        s.dazu(zelle);
    }
    // All gathered glyphs lie in a frame turned about the painter's origin,
    // a turned text's own frame about the text's origin.
    const QPointF von = gedreht ? QTransform().rotate(-l.angle).map(l.o) + at : at;
    for (const Glyphe& g : t.glyphen) {
        s.glyphen.append(g.index);
        s.orte.append(von + g.ort);
    }
    if (!t.runs.isEmpty()) {
        s.dazu(tinte);
        s.schrift.push_back(tinte);
    }
}

// The bar-code font does not exist here: its characters are drawn as Code 39
// bars over the cell's height.
void QtCanvas::balkenZeichnen(const std::string& text, double x, const QRectF& cell, const QColor& ink) {
    const KantenGlaettung aus(p_);
    const std::int32_t em = FontEmHeight();
    const double cw = (Font.Width > 0 ? Font.Width : em / 2) * mapping_.scale;
    const double module = cw / kCode39ModulesPerChar;
    for (const char ch : text) {
        if (static_cast<unsigned char>(ch) >= 0x80 && static_cast<unsigned char>(ch) < 0xC0) continue;
        if (const char* pat = Code39Pattern(ch)) {
            double bx = x;
            for (int k = 0; k < 9; ++k) {
                const double ew = (pat[k] == 'w' ? 3 : 1) * module;
                if (k % 2 == 0) p_.fillRect(QRectF(bx, cell.top(), ew, cell.height()), ink);
                bx += ew;
            }
        }
        x += cw;
    }
}

// The pen of the last text colour is kept: building one touches data Qt
// shares between threads.
const QPen& QtCanvas::tintenStift(const QColor& ink) {
    if (!tinteGilt_ || tinte_ != ink) {
        tinte_ = ink;
        tintenStift_ = QPen(ink);
        tinteGilt_ = true;
    }
    return tintenStift_;
}

bool QtCanvas::Schicht::trifft(const QRectF& r) const {
    if (tinte.empty() || !huelle.intersects(r)) return false;
    return std::any_of(tinte.begin(), tinte.end(), [&](const QRectF& t) { return t.intersects(r); });
}

void QtCanvas::freimachen(const QRectF& r, const Schicht* ausser) {
    for (Schicht& s : schichten_)
        if (&s != ausser && s.trifft(r)) zeichnen(s);
}

void QtCanvas::allesZeichnen() {
    for (Schicht& s : schichten_) zeichnen(s);
}

QtCanvas::Schicht& QtCanvas::schicht(bool linien, const QRectF& tinte,
                                     const std::function<bool(const Schicht&)>& passt) {
    Schicht* eigene = nullptr;
    for (Schicht& s : schichten_)
        if (!s.tinte.empty() && s.linien == linien && passt(s)) {
            eigene = &s;
            break;
        }
    // A long list of inks is slower to test than drawing them.
    if (eigene && eigene->tinte.size() >= kTeile) zeichnen(*eigene);
    freimachen(tinte, eigene);
    if (!eigene) {
        for (Schicht& s : schichten_)
            if (s.tinte.empty()) {
                eigene = &s;
                break;
            }
    }
    if (!eigene && schichten_.size() < kSchichten) eigene = &schichten_.emplace_back();
    if (!eigene) {
        // Any layer may go first: none meets another.
        eigene = &schichten_.front();
        zeichnen(*eigene);
    }
    eigene->linien = linien;
    return *eigene;
}

void QtCanvas::zeichnen(Schicht& s) {
    if (s.tinte.empty()) return;
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (s.linien) {
        const KantenGlaettung aus(p_);
        p_.setPen(s.stift);
        // One by one: Qt strokes several lines given at once as one path,
        // and a line's end pixels then depend on the lines before it, so a
        // band or an area painted again would differ from the whole picture.
        for (const QLineF& l : s.strecken) p_.drawLines(&l, 1);
        s.strecken.clear();
    } else {
        for (const QRectF& z : s.zellen) p_.fillRect(z, s.grund);
        s.zellen.clear();
        s.schrift.clear();
    }
    if (!s.glyphen.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(s.font);
        run.setGlyphIndexes(s.glyphen);
        run.setPositions(s.orte);
        p_.setPen(tintenStift(s.farbe));
        if (s.winkel != 0) {
            const QTransform vorher = p_.worldTransform();
            p_.rotate(s.winkel);
            p_.drawGlyphRun(QPointF(), run);
            p_.setWorldTransform(vorher);
        } else {
            p_.drawGlyphRun(QPointF(), run);
        }
        s.glyphen.clear();
        s.orte.clear();
    }
    s.tinte.clear();
    s.huelle = QRectF();
}

} // namespace beb::gui
