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
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <deque>
#include <vector>

namespace beb::gui {

namespace {

QVector<qreal> dashPattern(TPenStyle s) {
    switch (s) {
    case TPenStyle::psDash: return {18, 6};
    case TPenStyle::psDot: return {3, 3};
    case TPenStyle::psDashDot: return {9, 6, 3, 6};
    case TPenStyle::psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

Qt::BrushStyle hatch(TBrushStyle s) {
    switch (s) {
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// Parametric angle (degrees, counter-clockwise on the device) of the radial
// through p of the ellipse in r.
double radialAngle(const QRectF& r, QPointF p) {
    const QPointF c = r.center();
    const double rx = r.width() / 2, ry = r.height() / 2;
    const double dx = rx > 0 ? (p.x() - c.x()) / rx : 0.0;
    const double dy = ry > 0 ? (c.y() - p.y()) / ry : 0.0;
    if (dx == 0 && dy == 0) return 0.0;
    return std::atan2(dy, dx) * 180.0 / M_PI;
}

} // namespace

QColor toQColor(TColor c) {
    const TColor r = ResolveSystemColor(c);
    if (r == clNone) return QColor(Qt::transparent);
    if (r == clDefault) return QColor(Qt::black);
    return QColor(ColorR(r), ColorG(r), ColorB(r));
}

QtCanvas::QtCanvas(QPainter& painter, CanvasMapping mapping)
    : p_(painter), mapping_(mapping), startMode_(painter.compositionMode()), startPen_(painter.pen()),
      startFont_(painter.font()) {
    schichten_.reserve(kSchichten);
    const QPaintDevice* d = painter.device();
    ohneDpr_ = !d || d->devType() == QInternal::Printer || d->devicePixelRatio() <= 1;
}

QtCanvas::~QtCanvas() {
    // Calls set the painter's state as they need it instead of saving and
    // restoring it each time (copying the state shares pens and fonts
    // between threads painting at once); the painter leaves as it came.
    if (!p_.isActive()) return;
    allesZeichnen();
    p_.setCompositionMode(startMode_);
    p_.setPen(startPen_);
    p_.setFont(startFont_);
}

QPointF QtCanvas::map(std::int32_t x, std::int32_t y) const {
    const double yy = mapping_.yUp ? -double(y) : double(y);
    return {mapping_.origin.x() + double(x) * mapping_.scale, mapping_.origin.y() + yy * mapping_.scale};
}

void QtCanvas::applyPenMode() {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (Pen.Mode) {
    case TPenMode::pmNotXor: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    case TPenMode::pmXor: mode = QPainter::RasterOp_SourceXorDestination; break;
    case TPenMode::pmNot: mode = QPainter::RasterOp_NotDestination; break;
    case TPenMode::pmCopy: break;
    }
    if (mode != QPainter::CompositionMode_SourceOver &&
        !(p_.paintEngine() && p_.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)))
        mode = QPainter::CompositionMode_SourceOver; // vector devices have no inverting pens
    p_.setCompositionMode(mode);
}

// Closed figures are outlined on their bounding rectangle less one device
// unit at the right and bottom.
QRectF QtCanvas::figureRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
    QRectF r = QRectF(map(x1, y1), map(x2, y2)).normalized();
    r.setWidth(std::max(0.0, r.width() - 1));
    r.setHeight(std::max(0.0, r.height() - 1));
    return r;
}

bool QtCanvas::sichtbar(const QRectF& r, double margin) {
    // Without a view transform or a device pixel ratio the combined one is
    // the world's, and is not multiplied out for every call.
    QTransform kombiniert;
    const QTransform& t =
        p_.viewTransformEnabled() || !ohneDpr_ ? (kombiniert = p_.combinedTransform()) : p_.worldTransform();
    if (!sichtbarGilt_ || t != sichtbarFuer_) {
        sichtbarFuer_ = t;
        sichtbarGilt_ = true;
        bool invertierbar = false;
        const QTransform inv = t.inverted(&invertierbar);
        const QPaintDevice* d = p_.device();
        sichtbarUnbegrenzt_ = !invertierbar || (!geraetAls_ && (!d || d->width() <= 0 || d->height() <= 0));
        if (!sichtbarUnbegrenzt_) {
            // A widget tells its size in logical pixels, a picture in its
            // own; the transform leads to the device's pixels.
            const double je = d && !ohneDpr_ && d->devType() == QInternal::Widget ? d->devicePixelRatioF() : 1.0;
            QRectF geraet = geraetAls_ ? *geraetAls_ : QRectF(0, 0, d->width() * je, d->height() * je);
            if (bereich_) geraet = geraet.intersected(*bereich_);
            sichtbar_ = inv.mapRect(geraet);
        }
    }
    if (sichtbarUnbegrenzt_) return true;
    return r.adjusted(-margin, -margin, margin, margin).intersects(sichtbar_);
}

bool QtCanvas::Zeigt(const TRect& r) { return sichtbar(QRectF(map(r.Left, r.Top), map(r.Right, r.Bottom)).normalized(), 4); }

void QtCanvas::drawFigure(const QPainterPath& path, bool filled) {
    // Pens are at most a few units wide; anything further off cannot touch the device.
    const double rand = 2 + std::abs(Pen.Width * mapping_.scale);
    if (!sichtbar(path.controlPointRect(), 2 + rand)) return;
    freimachen(path.controlPointRect().adjusted(-rand, -rand, rand, rand));
    const EdgeSmoothing aus(p_);
    applyPenMode();
    const QColor brushColor = toQColor(Brush.Color);
    if (filled && Brush.Style != TBrushStyle::bsClear) {
        QBrush b(brushColor, hatch(Brush.Style));
        if (Brush.Style != TBrushStyle::bsSolid && mapping_.deviceDpi > 96)
            b.setTransform(QTransform::fromScale(mapping_.deviceDpi / 96, mapping_.deviceDpi / 96));
        p_.fillPath(path, b);
    }
    if (Pen.Style != TPenStyle::psClear) {
        const Stifte& s = stifte();
        if (s.luecke) p_.strokePath(path, s.lueckenStift);
        if (!breiteStrecken(path, s.stift)) p_.strokePath(path, s.stift);
    }
}

// A pen two pixels wide with round ends and joins, along upright and level
// edges between whole pixels (a table's frame on the screen), covers
// exactly the pixels within one pixel of each edge: the rectangles are
// filled instead of stroking the outline, which cost a fifth of painting
// a sheet of tables.
bool QtCanvas::breiteStrecken(const QPainterPath& path, const QPen& pen) {
    if (pen.widthF() != 2.0 || pen.style() != Qt::SolidLine || pen.capStyle() != Qt::RoundCap ||
        pen.joinStyle() != Qt::RoundJoin || pen.color().alpha() != 255 || Pen.Mode != TPenMode::pmCopy ||
        pen.brush().style() != Qt::SolidPattern)
        return false;
    // On the device, not only in the painter's frame: a screen of two
    // pixels a point rounds the corners of the wider stroke.
    const QTransform t = p_.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return false;
    const int n = path.elementCount();
    constexpr double kGrenze = 1e7;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isCurveTo() || e.x != std::floor(e.x) || e.y != std::floor(e.y) || !(std::abs(e.x) < kGrenze) ||
            !(std::abs(e.y) < kGrenze))
            return false;
        if (e.isLineTo()) {
            const QPainterPath::Element& a = path.elementAt(i - 1);
            if (a.x != e.x && a.y != e.y) return false;
        }
    }
    for (int i = 1; i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (!e.isLineTo()) continue;
        const QPainterPath::Element& a = path.elementAt(i - 1);
        p_.fillRect(QRectF(QPointF(std::min(a.x, e.x) - 1, std::min(a.y, e.y) - 1),
                           QPointF(std::max(a.x, e.x) + 1, std::max(a.y, e.y) + 1)),
                    pen.color());
    }
    return true;
}

// Pens are built when the canvas's pen or a styled line's background
// changes, not for every line: building a pen touches data Qt shares
// between all threads.
const QtCanvas::Stifte& QtCanvas::stifte() {
    const TColor luecke = Brush.Style == TBrushStyle::bsSolid ? Brush.Color : clNone;
    if (stifte_.gilt && stifte_.fuer == Pen && stifte_.lueckeFarbe == luecke) return stifte_;
    stifte_.gilt = true;
    stifte_.fuer = Pen;
    stifte_.lueckeFarbe = luecke;
    QPen pen(toQColor(Pen.Color));
    const bool cosmetic = Pen.Width <= 1;
    if (cosmetic) {
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setWidthF(Pen.Width * mapping_.scale);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    // Styled pens exist only one unit wide; wider ones draw solid.
    QVector<qreal> dashes = cosmetic ? dashPattern(Pen.Style) : QVector<qreal>{};
    stifte_.luecke = false;
    if (!dashes.isEmpty()) {
        if (Brush.Style == TBrushStyle::bsSolid) {
            // An opaque background fills the gaps of a styled line.
            stifte_.lueckenStift = pen;
            stifte_.lueckenStift.setColor(toQColor(luecke));
            stifte_.luecke = true;
        }
        const double k = std::max(1.0, mapping_.deviceDpi / 96);
        for (qreal& d : dashes) d *= k;
        pen.setDashPattern(dashes);
    }
    stifte_.stift = pen;
    return stifte_;
}

void QtCanvas::DoLine(TPoint from, TPoint to) {
    const QPointF a = map(from.X, from.Y), b = map(to.X, to.Y);
    if (Pen.Width <= 1 && Pen.Style == TPenStyle::psSolid && Pen.Mode == TPenMode::pmCopy) {
        // The common thin solid line goes straight to the painter: the same
        // pixels as stroking its path, without building one.
        if (!sichtbar(QRectF(a, b).normalized(), 4)) return;
        if (ziel_ && geradeZeichnen(a, b)) return;
        const QPen& stift = stifte().stift;
        // An aliased line between whole points inks the pixels right of and
        // below them; elsewhere none beyond a pixel of its ends.
        const bool ganz = a.x() == std::floor(a.x()) && a.y() == std::floor(a.y()) && b.x() == std::floor(b.x()) &&
                          b.y() == std::floor(b.y());
        const QRectF tinte = QRectF(a, b).normalized().adjusted(ganz ? 0 : -1, ganz ? 0 : -1, 1, 1);
        Schicht& s = schicht(true, tinte,
                             [&](const Schicht& l) { return l.stift == stift; });
        if (s.strecken.empty()) s.stift = stift;
        s.strecken.emplace_back(a, b);
        s.dazu(tinte);
        return;
    }
    QPainterPath path(a);
    path.lineTo(b);
    drawFigure(path, false);
}

void QtCanvas::Polyline(const std::vector<TPoint>& pts) {
    if (pts.size() < 2) return;
    QPainterPath path(map(pts[0].X, pts[0].Y));
    for (std::size_t i = 1; i < pts.size(); ++i) path.lineTo(map(pts[i].X, pts[i].Y));
    drawFigure(path, false);
}

void QtCanvas::Polygon(const std::vector<TPoint>& pts) {
    if (pts.size() < 2) return;
    QPainterPath path(map(pts[0].X, pts[0].Y));
    path.setFillRule(Qt::OddEvenFill);
    for (std::size_t i = 1; i < pts.size(); ++i) path.lineTo(map(pts[i].X, pts[i].Y));
    path.closeSubpath();
    drawFigure(path, true);
}

void QtCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    QPainterPath path;
    path.addRect(figureRect(x1, y1, x2, y2));
    drawFigure(path, true);
}

void QtCanvas::FillRect(const TRect& r) {
    if (Brush.Style == TBrushStyle::bsClear) return;
    const QRectF f = QRectF(map(r.Left, r.Top), map(r.Right, r.Bottom)).normalized();
    freimachen(f.adjusted(-2, -2, 2, 2));
    const EdgeSmoothing aus(p_);
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p_.fillRect(f, QBrush(toQColor(Brush.Color), hatch(Brush.Style)));
}

void QtCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    QPainterPath path;
    path.addEllipse(figureRect(x1, y1, x2, y2));
    drawFigure(path, true);
}

void QtCanvas::pieOrArc(bool pie, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    const QRectF r = figureRect(x1, y1, x2, y2);
    if (r.width() <= 0 || r.height() <= 0) return;
    // Both radials are taken on the device, so a printed figure shows the
    // same part of its circle as the screen.
    const double a0 = radialAngle(r, map(x3, y3));
    double sweep = radialAngle(r, map(x4, y4)) - a0;
    while (sweep <= 0) sweep += 360; // equal radials give the whole ellipse
    QPainterPath path;
    if (pie) {
        path.moveTo(r.center());
        path.arcTo(r, a0, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(r, a0);
        path.arcTo(r, a0, sweep);
    }
    drawFigure(path, pie);
}

void QtCanvas::Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                   std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    pieOrArc(true, x1, y1, x2, y2, x3, y3, x4, y4);
}

void QtCanvas::Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                   std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    pieOrArc(false, x1, y1, x2, y2, x3, y3, x4, y4);
}

void QtCanvas::StretchDraw(const TRect& r, const std::string& fileName) {
    const QRectF ziel = QRectF(map(r.Left, r.Top), map(r.Right, r.Bottom)).normalized();
    // Decoded at the size it takes on the device, once, and kept: many
    // stamps with one picture, and every paint, take the kept one.
    const QRectF geraet = p_.deviceTransform().mapRect(ziel);
    const auto pixel = [](double v) { return int(std::ceil(std::clamp(v, 1.0, 1e6))); };
    const QImage img = PictureForSize(fileName, QSize(pixel(geraet.width()), pixel(geraet.height())));
    if (img.isNull()) return; // missing or unreadable: nothing to draw
    allesZeichnen();
    p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p_.drawImage(ziel, img);
}

} // namespace beb::gui
