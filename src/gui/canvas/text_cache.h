#pragma once
// Fonts and shaped texts, shared by every thread that draws: a text's
// glyphs and width depend only on the text and the font on its kind of
// device, so each is shaped once in the process and any thread can draw
// any part of a picture. Qt's own font objects stay with the thread that
// made them (Qt's font engines are not shared between threads); what is
// kept here is plain data.
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class QPaintDevice;

namespace beb::gui {

class GlyphMasks;

// What a font looks like on a device: everything its Qt font and metrics
// depend on.
struct FontKey {
    std::string name;
    std::int32_t em = 0;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    std::int32_t width = 0;
    double scale = 1.0;
    int dpiX = 0, dpiY = 0;
    bool operator==(const FontKey&) const = default;
};

struct Glyph {
    quint32 index = 0;
    QPointF place;
};

// A text laid out on one line as drawText lays it out: its glyph runs, as
// data, the baseline at lineAscent.
struct TextShape {
    struct Run {
        qsizetype from = 0, count = 0; // its glyphs among indexes and places
        QRectF bounds;
    };
    double lineAscent = 0;
    // Every run in the font's own face: drawn from these glyphs. Otherwise
    // the text is handed to Qt whole.
    bool ownFace = false;
    QList<quint32> indexes;
    QList<QPointF> places;
    std::vector<Run> runs;
    std::vector<Glyph> inking; // the glyphs that ink (no blanks)
    QRectF ink;                // the runs' outlines, from the line's top left
};

// A text of a font: its width at once, its shape once a thread draws it.
struct TextEntry {
    std::string text;
    double width = 0;
    std::atomic<const TextShape*> shape{nullptr};
    std::unique_ptr<const TextShape> owned;
};

struct GlyphChoices;

// One font on one kind of device, with its texts. Entries never move and
// never change once shaped; a font dropped from the cache lives on while a
// canvas holds it.
class SharedFont {
public:
    SharedFont(FontKey key, double ascent, double descent);
    ~SharedFont();
    const FontKey& key() const { return key_; }
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    std::size_t texts() const;

    // The entry of text, or none yet.
    const TextEntry* find(const std::string& text, std::uint64_t hash) const;
    // Enters text with its width and, when known, its shape; where another
    // thread entered it meanwhile, that entry.
    const TextEntry& add(const std::string& text, std::uint64_t hash, double width, std::unique_ptr<TextShape> shape);
    // Gives entry its shape once; the first one given stays.
    const TextShape& setShape(const TextEntry& entry, std::unique_ptr<TextShape> shape);
    // The masks of the font's own face turned by quarter quarter turns.
    GlyphMasks& masks(int quarter);

    // The font's own face, found once from a text of one digit shaped in
    // full: its name and the line's measures; none when that did not give
    // one run in one face.
    struct Face {
        bool found = false;
        QString name; // family and style
        double ascent = 0, height = 0;
        std::shared_ptr<GlyphChoices> choices;
    };
    std::once_flag faceOnce;
    Face face;

    // The kerning of glyph pairs at this size, found by shaping each pair.
    bool kerning(std::uint64_t pair, double& value) const;
    void setKerning(std::uint64_t pair, double value);

    // When last used, in zooms shown (see NextZoom).
    std::atomic<std::uint64_t> lastZoom{0};
    // Gone from the cache: a thread that kept it finds it anew.
    std::atomic<bool> dropped{false};
    // The zoom shown when it was made: a font of one size serves texts of
    // other sizes at other zooms, and gathers their texts while it lives.
    std::uint64_t bornZoom = 0;

private:
    // The texts in shards by hash. Every thread that records looks up
    // every text it draws, so a lookup takes no lock: a shard's table of
    // slots is only ever added to (under the shard's lock) and replaced by a
    // larger one when full, the old ones kept while the font lives, so a
    // reader on any of them finds what it holds or nothing, and a text not
    // found is entered under the lock, which looks again.
    struct Slot {
        std::atomic<std::uint64_t> hash{0};
        std::atomic<TextEntry*> entry{nullptr};
    };
    struct Table {
        explicit Table(std::size_t size) : mask(size - 1), cells(new Slot[size]) {}
        std::size_t mask;
        std::unique_ptr<Slot[]> cells;
    };
    struct Shard {
        std::mutex m;
        std::atomic<const Table*> table{nullptr};
        std::vector<std::unique_ptr<Table>> tables; // the one in use last
        std::deque<TextEntry> entries;
    };
    static constexpr std::size_t kShards = 16;
    static std::size_t ShardOf(std::uint64_t hash) { return std::size_t(hash >> 60) & (kShards - 1); }
    static void place(Table& table, std::uint64_t hash, TextEntry* entry);
    FontKey key_;
    double ascent_ = 0, descent_ = 0;
    mutable Shard shards_[kShards];
    std::mutex shapeM_;
    std::unique_ptr<GlyphMasks> masks_[4];
    mutable std::mutex kerningM_;
    std::unordered_map<std::uint64_t, double> kerning_;
};

// What a thread keeps of a font for itself: Qt's font and the raw font of
// its own face.
struct ThreadFont {
    FontKey key;
    QFont font;
    // The shared font of key as last found, so that a thread's next text
    // of the font takes no lock.
    std::weak_ptr<SharedFont> shared;
    bool ownTried = false;
    QRawFont own;
};

// The hash texts are kept under.
std::uint64_t TextHash(const std::string& s);

// The shared font of key, made (from font, on device) when not kept.
std::shared_ptr<SharedFont> FontOf(const FontKey& key, const QFont& font, const QPaintDevice* device);
// The shared font of own's key: the one own found last while the cache
// still holds it and it is not stale, else as FontOf finds it.
std::shared_ptr<SharedFont> SharedFontOf(ThreadFont& own, const QPaintDevice* device);
// This thread's Qt font of key (font as given when new).
std::shared_ptr<ThreadFont> ThreadFontOf(const FontKey& key, const std::function<QFont()>& make);
// The width of text in f, kept for every thread.
const TextEntry& MeasureText(SharedFont& f, ThreadFont& own, const std::string& text, const QPaintDevice* device);
// Its glyphs as drawText places them, shaped on this thread once.
const TextShape& ShapeText(SharedFont& f, ThreadFont& own, const TextEntry& entry, const QPaintDevice* device);
// The raw font of f's own face for this thread, or none.
const QRawFont& OwnFace(SharedFont& f, ThreadFont& own, const QPaintDevice* device);

// Another zoom is shown: fonts used neither at it nor at the one before go
// as new ones come, and a font made before the two zooms before starts
// afresh (with the texts of the zooms it serves from then on only).
void NextZoom();
// Keeps only the fonts made at the zoom shown: for an idle window. The
// texts of other zooms go with the fonts that hold them.
void KeepShownZoomOnly();
// This thread keeps only its own fonts of the fonts kept, and with
// qtEngines Qt's font engines of the thread go as well (an idle worker:
// Qt keeps a thread's engines of every size it drew until the thread ends).
void ThreadKeepShownZoomOnly(bool qtEngines);
// This thread's own fonts go (a thread that ends).
void ForgetThreadFonts();
// Everything goes (tests, the bench).
void ClearTextCache();

// The fonts and texts kept.
struct TextCacheSize {
    std::size_t fonts = 0, texts = 0;
};
TextCacheSize TextCacheNow();

// How the texts met so far came by their glyphs' places.
struct TextShapeCounts {
    std::uint64_t geformt = 0;     // shaped in full
    std::uint64_t uebernommen = 0; // the glyphs chosen at another size, placed at this one
    std::uint64_t untauglich = 0;  // placed otherwise than shaping places them: shaped in full at every size
    std::uint64_t abweichend = 0;  // when checked: placed, but not as shaping in full gives
};
TextShapeCounts CountedTextShapes();
// Whether each text placed from glyphs chosen at another size is also
// shaped in full and compared, counted in abweichend (tests, the bench).
void CheckTextShapes(bool an);

} // namespace beb::gui
