#include "glyph_masks.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace beb::gui {

namespace {

// Glyphs larger than this (pixels per em) are left to Qt: taking their
// masks would scan large pictures.
constexpr int kGroesstesEm = 64;

// x times a/255 in each of the four bytes, rounded as Qt rounds.
inline quint32 Anteil(quint32 x, quint32 a) {
    std::uint64_t t = ((std::uint64_t(x) | (std::uint64_t(x) << 24)) & 0x00ff00ff00ff00ffull) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffull) + 0x0080008000800080ull) >> 8;
    t &= 0x00ff00ff00ff00ffull;
    return quint32(t) | quint32(t >> 24);
}

// An opaque ink over a premultiplied pixel at coverage a, as Qt blends a glyph.
inline void Mischen(quint32& d, quint32 ink, quint32 a) {
    if (a == 0) return;
    if (a == 255) {
        d = ink;
        return;
    }
    const quint32 s = Anteil(ink, a);
    d = s + Anteil(d, 255 - (s >> 24));
}

// Where Qt draws a glyph at its five places within a pixel side by side,
// one picture a thread: black, but for a glyph being taken.
QImage& Kratz(int s) {
    thread_local QImage kratz;
    if (kratz.height() < s) {
        kratz = QImage(5 * s, s, QImage::Format_RGB32);
        if (!kratz.isNull()) kratz.fill(0xff000000u);
    }
    return kratz;
}

// The self-checks' numbers: the same each time, so a check's answer is too.
struct Zufall {
    std::uint32_t stand;
    std::uint32_t operator()() {
        stand = stand * 1664525u + 1013904223u;
        return stand >> 8;
    }
};

// Opaque pixels of many colours, for a check to draw over.
void Bunt(QImage& bild, Zufall& zufall) {
    for (int y = 0; y < bild.height(); ++y) {
        quint32* z = reinterpret_cast<quint32*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) z[x] = 0xff000000u | zufall();
    }
}

} // namespace

bool PixelTarget::Passt(const QImage& image) {
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

PixelTarget::PixelTarget(QImage& image, const QRegion& region) {
    // Not bits(): the painter holds the image, which is its own already.
    bits = const_cast<uchar*>(image.constBits());
    bpl = image.bytesPerLine();
    bild = image.rect();
    for (const QRect& r : region) {
        const QRect c = r & bild;
        if (c.isEmpty()) continue;
        clip.push_back(c);
        huelle |= c;
    }
}

void PixelTarget::Fuellen(const QRect& r, QRgb farbe) const {
    for (const QRect& c : clip) {
        const QRect t = r & c;
        for (int y = t.top(); y < t.top() + t.height(); ++y) {
            quint32* d = reinterpret_cast<quint32*>(bits + y * bpl);
            std::fill(d + t.left(), d + t.left() + t.width(), farbe);
        }
    }
}

std::optional<QRect> GeradePixel(QPointF a, QPointF b) {
    constexpr double kWeit = 1 << 24;
    const auto ganz = [&](double v) { return v == std::floor(v) && v > -kWeit && v < kWeit; };
    if (!ganz(a.x()) || !ganz(a.y()) || !ganz(b.x()) || !ganz(b.y())) return std::nullopt;
    const int x1 = int(a.x()), y1 = int(a.y()), x2 = int(b.x()), y2 = int(b.y());
    if (x1 == x2 && y1 == y2) return QRect(x1, y1, 1, 1);
    if (y1 == y2) return QRect(std::min(x1, x2), y1, std::abs(x2 - x1), 1);
    if (x1 == x2) return QRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1));
    return std::nullopt;
}

bool GeradeWieQt() {
    static const bool ja = [] {
        // Lines of every direction and length, partly off the image, over
        // pixels of many colours, under a clip of one rectangle and of
        // several (Qt takes other paths for each).
        constexpr int n = 48;
        QImage qt(n, n, QImage::Format_RGB32);
        if (qt.isNull()) return false;
        Zufall naechste{0x9E3779B9u};
        Bunt(qt, naechste);
        QImage hier = qt.copy();
        const QRegion klammern[] = {QRegion(3, 2, 40, 41), QRegion(0, 0, 20, 48) + QRegion(25, 10, 23, 30)};
        for (const QRegion& klammer : klammern) {
            PixelTarget ziel(hier, klammer);
            QPainter p(&qt);
            p.setClipRegion(klammer);
            for (int i = 0; i < 120; ++i) {
                const QColor ink = QColor::fromRgb(naechste());
                const int v = int(naechste() % 60) - 6, von = int(naechste() % 60) - 6;
                const int bis = i % 7 == 0 ? von : int(naechste() % 60) - 6;
                const QLineF l = i % 2 ? QLineF(von, v, bis, v) : QLineF(v, von, v, bis);
                QPen stift(ink);
                stift.setWidth(0);
                stift.setCapStyle(Qt::FlatCap);
                p.setPen(stift);
                p.drawLines(&l, 1);
                if (const auto r = GeradePixel(l.p1(), l.p2())) ziel.Fuellen(*r, ink.rgba());
            }
        }
        return qt == hier;
    }();
    return ja;
}

GlyphMasks::GlyphMasks(int viertel) : viertel_(((viertel % 4) + 4) % 4) {}

bool GlyphMasks::Platz(quint32 glyph, double x, double y, Ort& ort, const QRawFont& font) {
    constexpr double kWeit = 1 << 20;
    if (!(x < kWeit && x > -kWeit && y < kWeit && y > -kWeit)) return false;
    // As Qt's raster engine: the position in 64ths cut towards zero, the
    // whole pixel below it, the place within it, the row rounded.
    const int px = static_cast<int>(x * 64), py = static_cast<int>(y * 64);
    const int stelle = ((px & 63) + 1) >> 4;
    const std::size_t i = std::size_t(glyph) * 5 + std::size_t(stelle);
    std::int32_t k = 0;
    Maske m;
    {
        std::shared_lock lesen(m_);
        k = i < index_.size() ? index_[i] : 0;
        if (k > 0) m = masken_[std::size_t(k - 1)];
    }
    if (k == 0) {
        std::unique_lock schreiben(m_);
        k = neueMaske(glyph, stelle, font);
        if (k > 0) m = masken_[std::size_t(k - 1)];
    }
    if (k == -2) return false;
    if (k == -1) {
        ort = Ort{};
        return true;
    }
    ort.r = QRect((px >> 6) + m.x, (((py + 32) & -64) >> 6) + m.y, m.w, m.h);
    ort.daten = m.daten;
    return true;
}

std::uint8_t* GlyphMasks::platzFuer(std::size_t n) {
    constexpr std::size_t kBlock = std::size_t(1) << 16;
    if (bloecke_.empty() || frei_ < n) {
        bloecke_.emplace_back(std::max(kBlock, n));
        frei_ = bloecke_.back().size();
    }
    std::uint8_t* p = bloecke_.back().data() + (bloecke_.back().size() - frei_);
    frei_ -= n;
    return p;
}

int GlyphMasks::Viertel(const QTransform& t) {
    if (t.type() > QTransform::TxRotate) return -1;
    const double a = t.m11(), b = t.m12(), c = t.m21(), d = t.m22();
    if (a == 1 && b == 0 && c == 0 && d == 1) return 0;
    if (a == 0 && b == 1 && c == -1 && d == 0) return 1;
    if (a == -1 && b == 0 && c == 0 && d == -1) return 2;
    if (a == 0 && b == -1 && c == 1 && d == 0) return 3;
    return -1;
}

QTransform GlyphMasks::drehung() const {
    // Qt gives these angles exact sines and cosines.
    return viertel_ == 0 ? QTransform() : QTransform().rotate(90.0 * viertel_);
}

std::int32_t GlyphMasks::neueMaske(quint32 glyph, int stelle, const QRawFont& font) {
    const std::size_t i = std::size_t(glyph) * 5 + std::size_t(stelle);
    if (i >= index_.size()) {
        // Glyph numbers of a font are few thousand at most; past that, Qt.
        if (glyph > 0xFFFF) return -2;
        index_.resize(std::max(std::size_t(glyph) * 5 + 5, index_.size() * 2), 0);
    }
    if (index_[i] == 0) aufnehmen(glyph, font);
    return index_[i];
}

// Lets Qt draw the glyph alone, white on black, at each of the places
// within a pixel side by side, in one go: the red of each pixel is then its
// coverage. Enters the five masks in index_.
void GlyphMasks::aufnehmen(quint32 glyph, const QRawFont& font) {
    const std::size_t basis = std::size_t(glyph) * 5;
    auto eintragen = [&](std::int32_t wert) {
        for (std::size_t k = 0; k < 5; ++k) index_[basis + k] = wert;
    };
    const double em = font.pixelSize();
    if (!(em > 0 && em <= kGroesstesEm)) return eintragen(-2);
    const int s = 4 * int(std::ceil(em)) + 32;
    QImage& kratz = Kratz(s);
    if (kratz.isNull()) return eintragen(-2);
    // A turned glyph may reach out from its origin any way.
    const int ursprungX = viertel_ ? s / 2 : s / 4, ursprungY = viertel_ ? s / 2 : s * 2 / 3;
    // Qt tells the 64ths of a pixel (n + 1) / 16 apart: 0 to 4.
    auto vierundsechzigstel = [](int stelle) { return stelle == 0 ? 0 : 16 * stelle - 1; };
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({glyph, glyph, glyph, glyph, glyph});
    QList<QPointF> orte;
    for (int k = 0; k < 5; ++k) orte.append(QPointF(k * s + ursprungX + vierundsechzigstel(k) / 64.0, ursprungY));
    // Turned, the places are given in the turned frame; a quarter turn
    // maps them back exactly.
    const QTransform dreh = drehung();
    QList<QPointF> gedreht;
    for (const QPointF& o : orte) gedreht.append(dreh.inverted().map(o));
    for (int k = 0; k < 5; ++k)
        if (dreh.map(gedreht[k]) != orte[k]) return eintragen(-2);
    run.setPositions(gedreht);
    {
        QPainter p(&kratz);
        p.setClipRect(QRect(0, 0, 5 * s, s));
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setPen(QPen(QColor(255, 255, 255)));
        p.setWorldTransform(dreh);
        p.drawGlyphRun(QPointF(), run);
    }
    bool geloescht = false;
    for (int k = 0; k < 5; ++k) {
        const QRect ganz(k * s, 0, s, s);
        // Where the glyph's outline lies, and three pixels around; where it
        // inks up to the edge of that, the whole place.
        QRect fenster = dreh.mapRect(font.boundingRect(glyph))
                            .translated(orte[k].x(), orte[k].y())
                            .toAlignedRect()
                            .adjusted(-3, -3, 3, 3) &
                        ganz;
        int links = 0, rechts = -1, oben = 0, unten = -1;
        auto suchen = [&](const QRect& f) {
            links = f.right() + 1;
            rechts = -1;
            oben = f.bottom() + 1;
            unten = -1;
            for (int y = f.top(); y <= f.bottom(); ++y) {
                const quint32* z = reinterpret_cast<const quint32*>(kratz.constScanLine(y));
                for (int x = f.left(); x <= f.right(); ++x)
                    if (z[x] & 0x00ff0000u) {
                        links = std::min(links, x);
                        rechts = std::max(rechts, x);
                        oben = std::min(oben, y);
                        unten = std::max(unten, y);
                    }
            }
        };
        suchen(fenster);
        const auto amRand = [&](const QRect& f) {
            return rechts >= 0 &&
                   (links == f.left() || oben == f.top() || rechts == f.right() || unten == f.bottom());
        };
        if (fenster != ganz && amRand(fenster)) {
            fenster = ganz;
            suchen(fenster);
        }
        if (rechts < 0) {
            index_[basis + std::size_t(k)] = -1;
            continue;
        }
        // A glyph reaching its place's edge may have gone beyond it.
        if (amRand(ganz)) {
            index_[basis + std::size_t(k)] = -2;
            geloescht = true;
            continue;
        }
        Maske m;
        m.x = links - (k * s + ursprungX);
        m.y = oben - ursprungY;
        m.w = rechts - links + 1;
        m.h = unten - oben + 1;
        std::uint8_t* daten = platzFuer(std::size_t(m.w) * std::size_t(m.h));
        m.daten = daten;
        for (int y = oben; y <= unten; ++y) {
            quint32* z = reinterpret_cast<quint32*>(kratz.scanLine(y));
            std::uint8_t* a = daten + std::size_t(y - oben) * std::size_t(m.w);
            for (int x = links; x <= rechts; ++x) a[x - links] = std::uint8_t((z[x] >> 16) & 0xff);
            std::fill(z + links, z + rechts + 1, 0xff000000u);
        }
        masken_.push_back(m);
        index_[basis + std::size_t(k)] = std::int32_t(masken_.size());
    }
    if (geloescht) kratz.fill(0xff000000u);
}

void GlyphMasks::Blenden(const PixelTarget& ziel, const Ort& ort, QRgb ink) {
    const int l = ort.r.left(), o = ort.r.top(), r = l + ort.r.width(), u = o + ort.r.height();
    const int breite = ort.r.width();
    for (const QRect& c : ziel.clip) {
        const int x0 = std::max(l, c.left()), x1 = std::min(r, c.left() + c.width());
        const int y0 = std::max(o, c.top()), y1 = std::min(u, c.top() + c.height());
        if (x0 >= x1 || y0 >= y1) continue;
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* a = ort.daten + std::size_t(y - o) * std::size_t(breite) + std::size_t(x0 - l);
            quint32* d = reinterpret_cast<quint32*>(ziel.bits + y * ziel.bpl);
            for (int x = x0; x < x1; ++x) Mischen(d[x], ink, *a++);
        }
    }
}

// Rows of glyphs as texts set them, at every place within a pixel Qt tells
// apart and rows between whole pixels, in two inks over pixels of many
// colours: drawn by Qt and here, they must be the same.
bool GlyphMasks::Tauglich(const QRawFont& font) {
    if (const int g = geprueft_.load(std::memory_order_relaxed); g != 0) return g > 0;
    // The answer is the font's, whichever thread draws it: it is found
    // once in the process. Every painting thread checking each font for
    // itself made the first paint after opening take a quarter more.
    // Threads asking for one font wait for the one that checks it; other
    // fonts are checked meanwhile.
    struct Urteil {
        std::once_flag einmal;
        bool ja = false;
    };
    static std::mutex m;
    static std::map<UrteilSchluessel, std::unique_ptr<Urteil>> urteile;
    const UrteilSchluessel schluessel{font.familyName(),      font.styleName(),     font.pixelSize(),
                                      int(font.weight()),     int(font.style()),    int(font.hintingPreference()),
                                      font.averageCharWidth(), font.ascent(),      viertel_};
    Urteil* u = nullptr;
    {
        const std::lock_guard sperre(m);
        std::unique_ptr<Urteil>& eintrag = urteile[schluessel];
        if (!eintrag) eintrag = std::make_unique<Urteil>();
        u = eintrag.get();
    }
    std::call_once(u->einmal, [&] { u->ja = pruefen(font); });
    geprueft_ = u->ja ? 1 : -1;
    return u->ja;
}

bool GlyphMasks::pruefen(const QRawFont& font) {
    const double em = font.pixelSize();
    if (!(em > 0 && em <= kGroesstesEm)) return false;
    QList<quint32> glyphen =
        font.glyphIndexesForString(QStringLiteral("0123456789,.-/()%AVWgjkmy\u00e4\u00df\u00d6\u03a9"));
    glyphen.removeAll(0u);
    if (glyphen.isEmpty()) return false;
    const QList<QPointF> vorschub = font.advancesForGlyphIndexes(glyphen);
    if (vorschub.size() != glyphen.size()) return false;
    double breite = 0;
    for (const QPointF& v : vorschub) breite += v.x();
    static constexpr int kStellen[] = {0, 1, 14, 15, 16, 31, 32, 47, 48, 62, 63};
    static constexpr double kZeilen[] = {0, 0.49, 0.5, 0.51, -0.3, 0.2, 0.75, 0.99, 0.01, 0.6, 0.4};
    constexpr int kAnzahl = int(std::size(kStellen));
    const int zeile = int(std::ceil(em)) * 2 + 4;
    const int w = int(std::ceil(breite)) + 4 * int(std::ceil(em)) + 8, h = zeile * (kAnzahl + 1);
    // The rows are set in a frame of w by h, turned onto the image.
    const bool quer = viertel_ % 2 != 0;
    QTransform rahmen;
    rahmen.translate(viertel_ == 1 ? h : viertel_ == 2 ? w : 0, viertel_ == 2 ? h : viertel_ == 3 ? w : 0);
    if (viertel_) rahmen.rotate(90.0 * viertel_);
    QImage qt(quer ? h : w, quer ? w : h, QImage::Format_RGB32);
    if (qt.isNull()) return false;
    Zufall zufall{0x2545F491u};
    Bunt(qt, zufall);
    QImage hier = qt.copy();
    PixelTarget ziel(hier, QRegion(hier.rect()));
    for (int k = 0; k < kAnzahl; ++k) {
        const QColor ink = k % 2 ? QColor(0, 0, 255) : QColor(190, 120, 40);
        QList<QPointF> orte;
        double x = 2 * em + kStellen[k] / 64.0;
        const double y = zeile * (k + 1) + kZeilen[k];
        for (const QPointF& v : vorschub) {
            orte.append(QPointF(x, y));
            x += v.x();
        }
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(glyphen);
        run.setPositions(orte);
        {
            QPainter p(&qt);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            p.setPen(QPen(ink));
            p.setWorldTransform(rahmen);
            p.drawGlyphRun(QPointF(), run);
        }
        for (qsizetype i = 0; i < glyphen.size(); ++i) {
            Ort o;
            // Every glyph here is drawn, or the font is Qt's.
            const QPointF ort = rahmen.map(orte[i]);
            if (!Platz(glyphen[i], ort.x(), ort.y(), o, font)) return false;
            if (!o.r.isEmpty()) Blenden(ziel, o, ink.rgba());
        }
    }
    return qt == hier;
}

} // namespace beb::gui
