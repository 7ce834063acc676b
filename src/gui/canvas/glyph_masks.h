#pragma once
#include <QColor>
#include <QImage>
#include <QRawFont>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <atomic>
#include <cstdint>
#include <deque>
#include <shared_mutex>
#include <optional>
#include <tuple>
#include <vector>

namespace beb::gui {

// The pixels of an image a painter draws into, and the part of them it may
// change (device pixels), for putting glyphs there without the painter.
struct PixelTarget {
    uchar* bits = nullptr;
    qsizetype bpl = 0;
    QRect bild;               // the whole image
    std::vector<QRect> clip;  // within it, not overlapping
    QRect huelle;             // around them
    // Only images of 32-bit pixels with an opaque or premultiplied alpha.
    static bool Passt(const QImage& image);
    PixelTarget(QImage& image, const QRegion& clip);
    PixelTarget() = default;
    // Sets the pixels of r within the clip to an opaque colour.
    void Fuellen(const QRect& r, QRgb farbe) const;
};

// The pixels Qt's raster engine gives a thin (cosmetic) solid line along a
// row or a column between whole device points, drawn on its own and
// aliased: from its start up to, not including, its end; a line of no
// length its one pixel. None for any other line, or one far off.
std::optional<QRect> GeradePixel(QPointF a, QPointF b);
// Whether Qt draws such lines on this system as GeradePixel says, in an
// opaque ink over any pixels and clip. Found once in the process.
bool GeradeWieQt();

// The glyphs of one face at one size as Qt's raster engine puts them into
// an image: each glyph's coverage, taken from Qt itself for each of the
// places within a pixel Qt tells apart, blended pixel by pixel as Qt blends
// a glyph. A table's texts are many and short, and Qt drew each through a
// run that takes a lock all painting threads share and looks every glyph
// up again.
//
// Shared by all threads: each hands in its own raw font of the face (Qt's
// font engines stay with their thread), from which a missing mask is
// taken. Whether the pixels equal Qt's is checked once per font
// (Tauglich): a font Qt blends otherwise (gamma corrected, in colour) is
// left to Qt.
class GlyphMasks {
public:
    // The glyphs upright, or turned by viertel quarter turns (as the
    // painter turns by 90 degrees each).
    explicit GlyphMasks(int viertel = 0);
    int viertel() const { return viertel_; }
    // The quarter turns of a painter's transform that only turns by a
    // multiple of 90 degrees exactly and moves; -1 for any other.
    static int Viertel(const QTransform& t);
    bool Tauglich(const QRawFont& font);

    // A glyph where Qt puts it for the device position (x, y) of its origin.
    struct Ort {
        QRect r;                          // device pixels; empty when it inks nothing
        const std::uint8_t* daten = nullptr; // its coverages, r.width() to a row
    };
    // False when the glyph is not drawn here (too large, or far off).
    bool Platz(quint32 glyph, double x, double y, Ort& ort, const QRawFont& font);
    // Blends the glyph in ink (opaque) into the target, within its clip.
    static void Blenden(const PixelTarget& ziel, const Ort& ort, QRgb ink);

private:
    struct Maske {
        std::int32_t x = 0, y = 0, w = 0, h = 0; // from the whole pixel Qt places the origin at
        const std::uint8_t* daten = nullptr;
    };
    // The mask of a glyph at one of the places within a pixel (0 to 4),
    // taken from Qt and entered in index_ (its number + 1; -1 none to draw,
    // -2 not drawn here), which is returned. Called with m_ held alone.
    std::int32_t neueMaske(quint32 glyph, int stelle, const QRawFont& font);
    void aufnehmen(quint32 glyph, const QRawFont& font);
    // Room for n coverages that never moves.
    std::uint8_t* platzFuer(std::size_t n);
    // Draws rows of glyphs both ways and compares them.
    bool pruefen(const QRawFont& font);
    // What a font's answer depends on: its face, size, hinting and stretch.
    using UrteilSchluessel = std::tuple<QString, QString, double, int, int, int, double, double, int>;
    // The turn alone, as Qt turns the glyphs.
    QTransform drehung() const;

    int viertel_ = 0;
    std::atomic<int> geprueft_{0}; // 0 not yet, 1 equal to Qt, -1 not
    std::shared_mutex m_;
    std::vector<std::int32_t> index_;
    std::deque<Maske> masken_;
    std::deque<std::vector<std::uint8_t>> bloecke_;
    std::size_t frei_ = 0; // unused coverages at the end of the last block
};

} // namespace beb::gui
