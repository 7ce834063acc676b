#pragma once
#include <QColor>
#include <QImage>
#include <QRawFont>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace beb::gui {

// The pixels of an image a painter draws into, and the part of them it may
// change (device pixels), for putting glyphs there without the painter.
struct Pixelziel {
    uchar* bits = nullptr;
    qsizetype bpl = 0;
    QRect bild;               // the whole image
    std::vector<QRect> clip;  // within it, not overlapping
    QRect huelle;             // around them
    // Only images of 32-bit pixels with an opaque or premultiplied alpha.
    static bool Passt(const QImage& image);
    Pixelziel(QImage& image, const QRegion& clip);
    Pixelziel() = default;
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

// The glyphs of one raw font as Qt's raster engine puts them into an image:
// each glyph's coverage, taken from Qt itself for each of the places within
// a pixel Qt tells apart, blended pixel by pixel as Qt blends a glyph. A
// table's texts are many and short, and Qt drew each through a run that
// takes a lock all painting threads share and looks every glyph up again.
//
// Whether the pixels equal Qt's is checked once per font (Tauglich): a font
// Qt blends otherwise (gamma corrected, in colour) is left to Qt.
class GlyphMasken {
public:
    // The glyphs upright, or turned by viertel quarter turns (as the
    // painter turns by 90 degrees each).
    explicit GlyphMasken(const QRawFont& font, int viertel = 0);
    const QRawFont& font() const { return font_; }
    int viertel() const { return viertel_; }
    // The quarter turns of a painter's transform that only turns by a
    // multiple of 90 degrees exactly and moves; -1 for any other.
    static int Viertel(const QTransform& t);
    bool Tauglich();

    // A glyph where Qt puts it for the device position (x, y) of its origin.
    struct Ort {
        QRect r;               // device pixels; empty when it inks nothing
        std::size_t daten = 0; // where its coverages lie, r.width() to a row
    };
    // False when the glyph is not drawn here (too large, or far off).
    bool Platz(quint32 glyph, double x, double y, Ort& ort) {
        constexpr double kWeit = 1 << 20;
        if (!(x < kWeit && x > -kWeit && y < kWeit && y > -kWeit)) return false;
        // As Qt's raster engine: the position in 64ths cut towards zero,
        // the whole pixel below it, the place within it, the row rounded.
        const int px = static_cast<int>(x * 64), py = static_cast<int>(y * 64);
        const int stelle = ((px & 63) + 1) >> 4;
        const std::size_t i = std::size_t(glyph) * 5 + std::size_t(stelle);
        const std::int32_t k = i < index_.size() && index_[i] != 0 ? index_[i] : neueMaske(glyph, stelle);
        if (k == -2) return false;
        if (k == -1) {
            ort = Ort{};
            return true;
        }
        const Maske& m = masken_[std::size_t(k - 1)];
        ort.r = QRect((px >> 6) + m.x, (((py + 32) & -64) >> 6) + m.y, m.w, m.h);
        ort.daten = m.daten;
        return true;
    }
    // Blends the glyph in ink (opaque) into the target, within its clip.
    void Blenden(const Pixelziel& ziel, const Ort& ort, QRgb ink) const;

private:
    struct Maske {
        std::int32_t x = 0, y = 0, w = 0, h = 0; // from the whole pixel Qt places the origin at
        std::size_t daten = 0;
    };
    // The mask of a glyph at one of the places within a pixel (0 to 4),
    // taken from Qt and entered in index_ (its number + 1; -1 none to draw,
    // -2 not drawn here), which is returned.
    std::int32_t neueMaske(quint32 glyph, int stelle);
    void aufnehmen(quint32 glyph);
    // Draws rows of glyphs both ways and compares them.
    bool pruefen();
    // What a font's answer depends on: its face, size, hinting and stretch.
    using UrteilSchluessel = std::tuple<QString, QString, double, int, int, int, double, double, int>;
    // The turn alone, as Qt turns the glyphs.
    QTransform drehung() const;

    QRawFont font_;
    int viertel_ = 0;
    int geprueft_ = 0; // 0 not yet, 1 equal to Qt, -1 not
    std::vector<std::int32_t> index_;
    std::vector<Maske> masken_;
    std::vector<std::uint8_t> pixel_;
};

} // namespace beb::gui
