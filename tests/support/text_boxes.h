#pragma once
// A Qt canvas that draws as the window does and keeps, in device pixels,
// where each text's cell lies (the box around a turned one) and where each
// line runs: for checks that texts keep clear of each other and of lines,
// measured with the real fonts.
#include "gui/canvas/qtcanvas.h"

#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace beb::test {

// Keeps, in device pixels, where each text's cell lies (the box around a
// turned one) and where each line runs.
struct Erfasst {
    struct Text {
        QRectF zelle;
        std::string text;
        std::int32_t groesse = 0; // the font size it was drawn at
    };
    std::vector<Text> texte; // those on an opaque background, by the cell filled
    std::vector<Text> kaesten; // every text, by its width and height at its anchor
    std::vector<QRectF> linien;
    // What was filled opaquely, and how many texts were drawn before it
    // (those it may cover).
    struct Flaeche {
        QPolygonF umriss;
        std::size_t texteDavor = 0;
    };
    std::vector<Flaeche> flaechen;
};
class Erfassen : public gui::QtCanvas {
public:
    using gui::QtCanvas::QtCanvas;
    Erfasst erfasst;

    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
        if (!text.empty()) erfasst.kaesten.push_back({GedrehteZelle(x, y, text), text, Font.Size});
        if (Font.Escapement % 3600 != 0) {
            erfasst.texte.push_back({GedrehteZelle(x, y, text), text, Font.Size});
        } else {
            const TRect g = TextGrund(x, y, text);
            if (g.Right > g.Left)
                erfasst.texte.push_back(
                    {QRectF(QPointF(g.Left, g.Top), QPointF(g.Right, g.Bottom)), text, Font.Size});
        }
        gui::QtCanvas::TextOut(x, y, text);
    }

    // The box around a turned text's cell: its width and nominal height,
    // placed at its anchor by the alignment and turned about the anchor, on
    // the device (on the printer too, where logical units are 0.1 mm and y
    // points up: the text itself stays upright on the device).
    QRectF GedrehteZelle(std::int32_t x, std::int32_t y, const std::string& text) {
        return GedrehterUmriss(x, y, text).boundingRect();
    }
    // The cell itself, turned, drawn in by innen device pixels on every side.
    QPolygonF GedrehterUmriss(std::int32_t x, std::int32_t y, const std::string& text, double innen = 0) {
        const TSize e = TextExtent(text);
        const double k = mapping().scale;
        const double w = e.cx * k, h = (TextCellHeight > 0 ? std::min(TextCellHeight, e.cy) : e.cy) * k;
        const double links = (TextAlign & TA_CENTER) == TA_RIGHT ? -w : (TextAlign & TA_CENTER) == TA_CENTER ? -w / 2 : 0;
        const double oben = (TextAlign & TA_BASELINE) == TA_BOTTOM ? -h : 0;
        QTransform t;
        t.translate(map(x, y).x(), map(x, y).y());
        // Counter-clockwise on the device: under the metric mapping the
        // angle is taken in the y-up logical space, as the canvas takes it.
        t.rotate((mapping().yUp ? Font.Escapement : -Font.Escapement) / 10.0);
        return t.map(QPolygonF(QRectF(links + innen, oben + innen, w - 2 * innen, h - 2 * innen)));
    }

    void Polygon(const std::vector<TPoint>& pts) override {
        QPolygonF u;
        for (const TPoint& p : pts) u << QPointF(p.X, p.Y);
        gefuellt(u);
        gui::QtCanvas::Polygon(pts);
    }
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        gefuellt(QPolygonF(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized()));
        gui::QtCanvas::Rectangle(x1, y1, x2, y2);
    }
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        gefuellt(QPolygonF(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized()));
        gui::QtCanvas::Ellipse(x1, y1, x2, y2);
    }
    void FillRect(const TRect& r) override {
        flaeche(QPolygonF(QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)).normalized()));
        gui::QtCanvas::FillRect(r);
    }

protected:
    void DoLine(TPoint a, TPoint b) override {
        const double halb = std::max(1.0, Pen.Width * mapping().scale) / 2.0;
        erfasst.linien.push_back(QRectF(map(a.X, a.Y), map(b.X, b.Y)).normalized().adjusted(-halb, -halb, halb, halb));
        gui::QtCanvas::DoLine(a, b);
    }

private:
    void gefuellt(const QPolygonF& u) {
        if (Brush.Style == TBrushStyle::bsSolid) flaeche(u);
    }
    void flaeche(const QPolygonF& u) {
        if (!erfasst.kaesten.empty()) erfasst.flaechen.push_back({u, erfasst.kaesten.size()});
    }
};

} // namespace beb::test
