// The canvas's texts: fonts per device, texts shaped once for every thread
// (text_cache.h), drawn straight into an image's pixels or held back in
// layers.
#include "gui/canvas/qtcanvas.h"
#include "gui/canvas/qtcanvas_edges.h"

#include "gui/canvas/glyph_masks.h"
#include "gui/canvas/pictures.h"
#include "gui/canvas/text_cache.h"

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

// Control characters make drawText and a laid-out line differ; such texts
// take the plain path.
bool plainText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}

} // namespace


// Glyphs larger than Qt keeps as pictures are filled as outlines, and
// those edge pixels differed from thread to thread: the window paints in
// tiles on several threads, and a tile painted again must match what lies
// around it. Set before Qt reads it, once; a setting of the user's stays.
[[maybe_unused]] const bool kGrosseGlyphenAlsBild = [] {
    if (!qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE")) qputenv("QT_MAX_CACHED_GLYPH_SIZE", "512");
    return true;
}();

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

SharedFont& QtCanvas::cachedFont() const {
    // A drawing's texts come in runs of one font: the last one found stands
    // while the canvas's font and cell height are the same.
    if (schrift_ && TextCellHeight == schriftZelle_ && Font == schriftVon_) return *schrift_;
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
    eigene_ = ThreadFontOf(key, [this] { return deviceFont(); });
    schrift_ = SharedFontOf(*eigene_, device);
    schriftVon_ = Font;
    schriftZelle_ = TextCellHeight;
    return *schrift_;
}

TSize QtCanvas::TextExtent(const std::string& text) {
    if (isBarcodeFont()) {
        const std::int32_t em = FontEmHeight();
        const std::int32_t cw = Font.Width > 0 ? Font.Width : em / 2;
        return {std::int32_t(charCount(text)) * cw, em};
    }
    SharedFont& f = cachedFont();
    const double w = MeasureText(f, *eigene_, text, p_.device()).width;
    const double h = f.ascent() + f.descent();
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
        l.eigene = eigene_.get();
        l.entry = &MeasureText(*l.font, *l.eigene, text, p_.device());
        w = l.entry->width;
        ascent = l.font->ascent();
        descent = l.font->descent();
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
    Textlage l = textlage(x, y, text);
    const bool gedreht = l.angle != 0;
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Glyphs shaped once go to raster devices as they are; a PDF or printer
    // gets the text itself, so that it stays text there. Underlines and
    // strike-outs of glyph runs sit elsewhere than drawText's; such texts
    // are rare and take the plain path too.
    const QPaintEngine* engine = p_.paintEngine();
    const bool glyphen = !l.barcode && engine && engine->type() == QPaintEngine::Raster && plainText(text) &&
                         !Font.Underline && !Font.StrikeOut;
    if (glyphen) l.shape = &ShapeText(*l.font, *l.eigene, *l.entry, p_.device());
    const QColor ink = toQColor(Font.Color);
    // Texts in one font, upright or turned by right angles, are gathered,
    // upright ones with their backgrounds.
    // Where texts go into the image straight, a turned one is drawn now:
    // held back, it made every text and line drawn after it look whether
    // they meet it.
    const bool eigen = glyphen && l.shape->ownFace;
    const bool sammeln = eigen && std::fmod(l.angle, 90.0) == 0 && !(ziel_ && gedreht);
    const bool fuellen = Brush.Style == TBrushStyle::bsSolid;
    const bool grundJetzt = fuellen && (!sammeln || gedreht);
    const QPointF at(l.dx, l.baseline - (l.shape ? l.shape->lineAscent : 0.0));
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
        if (eigen) {
            if (!(gedreht && gedrehtDirekt(l, at, ink)))
                for (const TextShape::Run& r : l.shape->runs) p_.drawGlyphRun(at, glyphenLauf(l, r));
        } else {
            // Qt shapes and draws it on this thread (a text in other faces
            // than its font's own, or a device that keeps text as text).
            p_.setFont(l.eigene->font);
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
    if (PixelTarget::Passt(bild)) ziel_ = std::make_unique<PixelTarget>(bild, clip);
}

QGlyphRun QtCanvas::glyphenLauf(const Textlage& l, const TextShape::Run& r) {
    QGlyphRun run;
    run.setRawFont(OwnFace(*l.font, *l.eigene, p_.device()));
    run.setGlyphIndexes(l.shape->indexes.mid(r.from, r.count));
    run.setPositions(l.shape->places.mid(r.from, r.count));
    run.setBoundingRect(r.bounds);
    return run;
}

bool QtCanvas::direktZeichnen(const Textlage& l, const QPointF& at, const QColor& ink, const QColor& grund) {
    const TextShape& t = *l.shape;
    // On an image the device transform is the painter's own.
    const QTransform& w = p_.worldTransform();
    if (ink.alpha() != 255 || p_.opacity() != 1.0 || w.type() > QTransform::TxTranslate) return false;
    if (t.runs.empty() && !grund.isValid()) return true;
    QRect tinte;
    GlyphMasks* m = nullptr;
    if (!glyphenOrten(l, at, m, tinte)) return false;
    // What was held back and meets these pixels goes first.
    QRectF frei = tinte.isEmpty() ? QRectF() : QRectF(tinte).translated(-w.dx(), -w.dy());
    if (grund.isValid()) frei |= l.cell.adjusted(-1, -1, 1, 1);
    freimachen(frei);
    if (grund.isValid() && !grundFuellen(l.cell, grund)) p_.fillRect(l.cell, grund);
    glyphenBlenden(m, ink);
    return true;
}

void QtCanvas::glyphenBlenden(const GlyphMasks* m, const QColor& ink) {
    if (!m) return; // a text without glyphs
    const QRgb farbe = ink.rgba();
    for (const auto& [r, daten] : glyphOrte_) GlyphMasks::Blenden(*ziel_, GlyphMasks::Ort{r, daten}, farbe);
}

bool QtCanvas::glyphenOrten(const Textlage& l, const QPointF& at, GlyphMasks*& m, QRect& tinte) {
    const TextShape& t = *l.shape;
    const QTransform& w = p_.worldTransform();
    const int viertel = GlyphMasks::Viertel(w);
    if (viertel < 0) return false;
    glyphOrte_.clear();
    tinte = QRect();
    if (t.inking.empty()) return true;
    const QRawFont& eigen = OwnFace(*l.font, *l.eigene, p_.device());
    m = &l.font->masks(viertel);
    if (!eigen.isValid() || !m->Tauglich(eigen)) return false;
    int links = INT_MAX, oben = INT_MAX, rechts = INT_MIN, unten = INT_MIN;
    for (const Glyph& g : t.inking) {
        // The sums as Qt forms them: the run's place, the glyph's, the
        // transform (upright: its move alone).
        const QPointF p = viertel == 0 ? QPointF((at.x() + g.place.x()) + w.dx(), (at.y() + g.place.y()) + w.dy())
                                       : w.map(at + g.place);
        GlyphMasks::Ort o;
        if (!m->Platz(g.index, p.x(), p.y(), o, eigen)) return false;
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
    if (!ziel_ || !l.shape->ownFace || ink.alpha() != 255 || p_.opacity() != 1.0) return false;
    QRect tinte;
    GlyphMasks* m = nullptr;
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
    const TextShape& t = *l.shape;
    if (t.runs.empty() && !grund.isValid()) return;
    const bool gedreht = l.angle != 0;
    // Antialiased edges ink the pixels the outlines reach into. Upright on
    // whole rows, those are the rows the outlines meet, and the columns
    // they meet and one more on each side, as glyphs stand at a quarter
    // pixel's steps; elsewhere the glyphs' places are rounded as well, and
    // two pixels all round are allowed.
    const double zeile = at.y() + (t.inking.empty() ? 0.0 : t.inking.front().place.y());
    QRectF tinte;
    if (t.runs.empty()) {
    } else if (!gedreht && zeile == std::floor(zeile)) {
        const QRectF g = t.ink.translated(at);
        tinte = QRectF(QPointF(std::floor(g.left()) - 1, std::floor(g.top())),
                       QPointF(std::ceil(g.right()) + 1, std::ceil(g.bottom())));
    } else {
        tinte = rahmen(l).mapRect(t.ink.translated(at).adjusted(-2, -2, 2, 2));
    }
    const QRectF zelle = grund.isValid() ? l.cell.adjusted(-1, -1, 1, 1) : QRectF();
    Schicht& s = schicht(false, tinte | zelle, [&](const Schicht& k) {
        return k.farbe == ink && k.grund == grund && k.winkel == l.angle && k.quelle == l.font;
    });
    // A layer's backgrounds are drawn before its glyphs: one that would
    // cover glyphs gathered before draws them first.
    if (grund.isValid() && std::any_of(s.schrift.begin(), s.schrift.end(), [&](const QRectF& g) { return g.intersects(zelle); }))
        zeichnen(s);
    if (s.tinte.empty()) {
        s.quelle = l.font;
        s.font = OwnFace(*l.font, *l.eigene, p_.device());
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
    for (const Glyph& g : t.inking) {
        s.glyphen.append(g.index);
        s.orte.append(von + g.place);
    }
    if (!t.runs.empty()) {
        s.dazu(tinte);
        s.schrift.push_back(tinte);
    }
}

// The bar-code font does not exist here: its characters are drawn as Code 39
// bars over the cell's height.
void QtCanvas::balkenZeichnen(const std::string& text, double x, const QRectF& cell, const QColor& ink) {
    const EdgeSmoothing aus(p_);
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
        const EdgeSmoothing aus(p_);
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
