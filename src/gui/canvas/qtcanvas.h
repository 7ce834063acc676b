#pragma once
#include "core/base/canvas.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QGlyphRun>
#include <QRect>
#include <QRectF>
#include <QString>

#include "gui/canvas/text_cache.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QRegion;

namespace beb::gui {

struct PixelTarget;
class GlyphMasks;

// How the canvas's logical units reach the device. The screen and images use
// pixels as they are. The printer uses the original's metric mapping: one
// logical unit is 0.1 mm and y points up, so the drawing primitives hand in
// negated y values; the canvas maps each point itself and keeps the painter
// free of any mirroring, so text stays readable.
struct CanvasMapping {
    double scale = 1.0;        // device pixels per logical unit
    bool yUp = false;          // logical y points up
    QPointF origin;            // device position of the logical origin
    int pixelsPerInch = 96;    // logical units per inch for font sizes
    double deviceDpi = 96.0;   // for pen patterns and hatches that are given in screen pixels

    static CanvasMapping screen() { return {}; }
    // 0.1 mm units, y up. Font sizes follow the printer rule for a device of
    // fontDpi, whatever the device's own resolution: a font of S points is
    // S * fontDpi / 720 mm high. Printouts take the resolution their
    // printer kind's text factor was set for (PrintTextDpi), so a text has
    // one size in millimetres on every printer, file and page.
    static CanvasMapping metric(double deviceDpi, int fontDpi) {
        CanvasMapping m;
        m.scale = deviceDpi / 254.0;
        m.yUp = true;
        m.pixelsPerInch = std::max(1, fontDpi);
        m.deviceDpi = deviceDpi;
        return m;
    }
};

// The face that draws a font name of the original on this system.
QString resolveFontFamily(const std::string& name);
// A colour of the original (system colours resolved) as a Qt colour.
QColor toQColor(TColor c);

// The canvas on a QPainter: a widget's backing image, a QImage, a QPdfWriter
// or a QPrinter. The painter stays owned by the caller and must be active.
// Follows the original platform: Windows text-alignment flags, escapement
// counter-clockwise in tenths of a degree, right and bottom edges excluded,
// pies and arcs counter-clockwise on the device, pen modes as raster
// operations (where the device has them), styled pens wider than one unit
// drawn solid, the gaps of styled pens filled with a solid brush's colour,
// a missing or unreadable picture drawing nothing.
class QtCanvas : public Canvas {
public:
    explicit QtCanvas(QPainter& painter, CanvasMapping mapping = CanvasMapping::screen());
    ~QtCanvas() override;

    std::int32_t PixelsPerInch() const override { return mapping_.pixelsPerInch; }
    const CanvasMapping& mapping() const { return mapping_; }

    void Polyline(const std::vector<TPoint>& pts) override;
    void Polygon(const std::vector<TPoint>& pts) override;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void FillRect(const TRect& r) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
             std::int32_t x4, std::int32_t y4) override;
    void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
             std::int32_t x4, std::int32_t y4) override;
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
    void StretchDraw(const TRect& r, const std::string& fileName) override;
    TSize TextExtent(const std::string& text) override;
    bool Zeigt(const TRect& r) override;
    TRect TextGrund(std::int32_t x, std::int32_t y, const std::string& text) override;

    // The device point of a logical point.
    QPointF map(std::int32_t x, std::int32_t y) const;
    // Only the part r of the device (device pixels) is shown: what lies
    // wholly outside it is skipped like what lies outside the device.
    void NurBereich(const QRectF& r) {
        bereich_ = r;
        sichtbarGilt_ = false;
    }
    // What shows is r (device pixels), as if the device were that part of a
    // larger one: a canvas that only measures, over a picture of part of a
    // drawing, records the whole drawing.
    void SichtbarAls(const QRectF& r) {
        geraetAls_ = r;
        sichtbarGilt_ = false;
    }
    // Upright texts in one font, and thin solid lines along rows and
    // columns, then go into the painter's image straight, as Qt would draw
    // them (see GlyphMasks, GeradePixel), within clip (device pixels),
    // which must be what the painter itself may change. Only on an image of
    // 32-bit pixels, with antialiased text; elsewhere this does nothing.
    void Direkt(const QRegion& clip);

protected:
    void DoLine(TPoint from, TPoint to) override;

private:
    QRectF figureRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    void drawFigure(const QPainterPath& path, bool filled);
    // Strokes path with pen by filling rectangles, where that gives the
    // same pixels; false when it would not.
    bool breiteStrecken(const QPainterPath& path, const QPen& pen);
    // Whether a figure or text within r (painter coordinates, grown by
    // margin) can show on the device at all. Work for what cannot show is
    // skipped: drawing it would change no pixel.
    bool sichtbar(const QRectF& r, double margin);
    void pieOrArc(bool pie, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                  std::int32_t y3, std::int32_t x4, std::int32_t y4);
    // Where a text goes on the device, as TextOut draws it.
    struct Textlage {
        bool barcode = false;
        SharedFont* font = nullptr;
        ThreadFont* eigene = nullptr;
        const TextEntry* entry = nullptr;
        const TextShape* shape = nullptr; // once shaped
        double angle = 0;   // degrees, counter-clockwise on the device
        QPointF o;          // the anchor on the device
        double dx = 0, baseline = 0; // the cell's left and its baseline, from o when turned
        QRectF cell;        // in the text's frame
    };
    Textlage textlage(std::int32_t x, std::int32_t y, const std::string& text);
    static QTransform rahmen(const Textlage& l);
    // Whether the text can show on the device at all, before it is shaped.
    bool textZeigt(std::int32_t x, std::int32_t y, const std::string& text);
    // The em height the current font is laid out at, logical units.
    std::int32_t schriftEm() const;
    QFont deviceFont() const;
    SharedFont& cachedFont() const;
    // A run of the text's glyphs in this thread's raw font of its face.
    QGlyphRun glyphenLauf(const Textlage& l, const TextShape::Run& r);
    bool isBarcodeFont() const;
    void applyPenMode();

    QPainter& p_;
    CanvasMapping mapping_;
    // The device's area in painter coordinates, for the transform it was
    // taken under; empty sichtbarGilt_ means not yet taken.
    QTransform sichtbarFuer_;
    QRectF sichtbar_;
    bool sichtbarGilt_ = false;
    bool sichtbarUnbegrenzt_ = false;
    bool ohneDpr_ = true; // the painter's combined transform holds no device pixel ratio
    std::optional<QRectF> bereich_;
    std::optional<QRectF> geraetAls_;
    QPainter::CompositionMode startMode_;
    QPen startPen_;
    QFont startFont_;
    struct Stifte {
        bool gilt = false;
        CanvasPen fuer;
        TColor lueckeFarbe = clNone;
        QPen stift;
        bool luecke = false; // a styled line on a solid brush: its gaps are drawn first
        QPen lueckenStift;
    };
    const Stifte& stifte();
    Stifte stifte_;
    QColor tinte_;
    QPen tintenStift_;
    bool tinteGilt_ = false;
    // The font of the last text, this thread's Qt font of it, and what
    // they were found for.
    mutable std::shared_ptr<SharedFont> schrift_;
    mutable std::shared_ptr<ThreadFont> eigene_;
    mutable CanvasFont schriftVon_;
    mutable std::int32_t schriftZelle_ = 0;
    // Work held back to be drawn together: the glyphs of texts in one font,
    // colour and turn (a multiple of a right angle), or thin solid lines in
    // one pen. Every glyph run Qt draws takes a lock all painting threads
    // share, and a table's texts and lines are many and short. The layers
    // held back never meet each other; whatever would meet one draws it
    // first. What keeps off a layer may draw before it: the pixels are the
    // same either way.
    struct Schicht {
        bool linien = false;
        const SharedFont* quelle = nullptr; // the texts' font
        QRawFont font;                      // its face, this thread's
        QColor farbe;
        QColor grund;              // the texts' background, if they have one
        double winkel = 0;         // the painter turns by this to draw the glyphs
        QList<quint32> glyphen;
        QList<QPointF> orte;       // in the turned frame
        std::vector<QRectF> zellen; // backgrounds, all drawn before the glyphs
        QPen stift;
        std::vector<QLineF> strecken;
        std::vector<QRectF> tinte; // where each part inks, in painter coordinates
        QRectF huelle;             // around all of them
        std::vector<QRectF> schrift; // where the glyphs alone ink
        bool trifft(const QRectF& r) const;
        void dazu(const QRectF& r) {
            tinte.push_back(r);
            huelle |= r;
        }
    };
    static constexpr std::size_t kSchichten = 8, kTeile = 128;
    // Draws the layers held back that meet r, but not ausser.
    void freimachen(const QRectF& r, const Schicht* ausser = nullptr);
    void allesZeichnen();
    void zeichnen(Schicht& s);
    // The layer of the kind that gathers a part inking tinte (a new one
    // when none passt), every other layer it meets drawn first.
    Schicht& schicht(bool linien, const QRectF& tinte, const std::function<bool(const Schicht&)>& passt);
    void textSammeln(const Textlage& l, const QPointF& at, const QColor& ink, const QColor& grund);
    // Draws the text (at from the text's frame) and its background, unless
    // grund is invalid, into the image now; false, having drawn nothing,
    // where it is left to Qt.
    bool direktZeichnen(const Textlage& l, const QPointF& at, const QColor& ink, const QColor& grund);
    // The glyphs of a text turned by the painter by a quarter turn or more
    // into the image now; false, having drawn nothing, where left to Qt.
    bool gedrehtDirekt(const Textlage& l, const QPointF& at, const QColor& ink);
    // Where Qt puts the text's glyphs (at in the painter's frame) under the
    // painter's transform, into glyphOrte_, with the masks to draw them
    // (m) and the pixels around them (tinte, device); false where they are
    // left to Qt.
    bool glyphenOrten(const Textlage& l, const QPointF& at, GlyphMasks*& m, QRect& tinte);
    // The glyphs glyphenOrten placed, in ink, into the image.
    void glyphenBlenden(const GlyphMasks* m, const QColor& ink);
    // A thin solid line along a row or column between whole pixels into
    // the image now; false, having drawn nothing, where it is left to Qt.
    bool geradeZeichnen(QPointF a, QPointF b);
    // A text's background into the image now, as Qt fills it; false where
    // it is left to Qt.
    bool grundFuellen(const QRectF& zelle, const QColor& farbe);
    std::unique_ptr<PixelTarget> ziel_;
    std::vector<std::pair<QRect, const std::uint8_t*>> glyphOrte_;
    void balkenZeichnen(const std::string& text, double x, const QRectF& cell, const QColor& ink);
    const QPen& tintenStift(const QColor& ink);
    std::vector<Schicht> schichten_;
};

} // namespace beb::gui
