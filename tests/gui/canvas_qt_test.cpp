// QtCanvas on images and PDF files: the original platform's drawing rules.
#include "core/base/atom.h"
#include "core/base/cp1252.h"
#include "core/base/host.h"
#include "core/base/numeric.h"
#include "core/base/recording_canvas.h"
#include "core/base/text_fit.h"
#include "core/sheet/schriftfeld.h"
#include "core/tv/teilverb.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/canvas/render.h"
#include "gui/canvas/testcard.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>
#include <QtTest>

#include <random>
#include <thread>
#include <utility>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::gui;

namespace {

QImage render(int w, int h, const std::function<void(QtCanvas&)>& draw,
              CanvasMapping m = CanvasMapping::screen()) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QtCanvas c(p, m);
    draw(c);
    return img;
}

// The metric mapping at one pixel per unit, with screen-sized fonts, so that
// its pictures can be compared with the screen's pixel for pixel.
CanvasMapping metricAtScreenSize() {
    CanvasMapping m = CanvasMapping::metric(254.0, 96);
    m.deviceDpi = 96;
    return m;
}

bool isWhite(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; }

QRect inkBox(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!isWhite(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// Reads a Code 39 bar code along one pixel row: runs are split into narrow
// and wide between the shortest and the longest run.
QString decodeCode39(const QImage& img, int y) {
    std::vector<std::pair<bool, int>> runs;
    int x = 0;
    while (x < img.width() && isWhite(img.pixel(x, y))) ++x;
    while (x < img.width()) {
        const bool bar = !isWhite(img.pixel(x, y));
        int n = 0;
        while (x < img.width() && !isWhite(img.pixel(x, y)) == bar) ++x, ++n;
        runs.push_back({bar, n});
    }
    if (!runs.empty() && !runs.back().first) runs.pop_back();
    // Narrow and wide apart at the middle of the shortest and the longest run,
    // since a module of one and a half pixels gives runs of 1 or 2 and 4 or 5.
    int shortest = 1 << 30, longest = 0;
    for (auto& r : runs) shortest = std::min(shortest, r.second), longest = std::max(longest, r.second);
    std::map<std::string, char> table;
    for (char ch : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%")) table[Code39Pattern(ch)] = ch;
    QString out;
    for (std::size_t i = 0; i + 9 <= runs.size(); i += 10) { // nine elements and the gap
        std::string pat;
        for (std::size_t k = i; k < i + 9; ++k) pat += 2 * runs[k].second > shortest + longest ? 'w' : 'n';
        auto it = table.find(pat);
        out += it == table.end() ? QChar('?') : QChar(it->second);
    }
    return out;
}

// A canvas on a painter that also keeps where each text's cell and each
// vertical line went, in logical units.
class MessCanvas : public QtCanvas {
public:
    using QtCanvas::QtCanvas;
    struct Zelle {
        std::string text;
        double l, o, r, u;
    };
    std::vector<Zelle> zellen;
    std::vector<std::array<double, 3>> senkrechte; // x, y from, y to
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
        const double w = TextWidth(text);
        const double h = TextCellHeight > 0 ? TextCellHeight : TextHeight(text);
        const double l = (TextAlign & TA_CENTER) == TA_CENTER ? x - w / 2 : (TextAlign & TA_CENTER) == TA_RIGHT ? x - w : x;
        // Downwards on the device is up in the printer's logical units.
        const double unten = mapping().yUp ? -h : h;
        const double o = (TextAlign & TA_BASELINE) == TA_BOTTOM ? y - unten : y;
        if (Font.Escapement == 0) zellen.push_back({text, l, std::min(o, o + unten), l + w, std::max(o, o + unten)});
        QtCanvas::TextOut(x, y, text);
    }
    void Polygon(const std::vector<TPoint>& pts) override {
        for (std::size_t i = 0; i < pts.size(); ++i) linie(pts[i], pts[(i + 1) % pts.size()]);
        QtCanvas::Polygon(pts);
    }

protected:
    void DoLine(TPoint a, TPoint b) override {
        linie(a, b);
        QtCanvas::DoLine(a, b);
    }

private:
    void linie(TPoint a, TPoint b) {
        if (a.X == b.X && a.Y != b.Y) senkrechte.push_back({double(a.X), double(std::min(a.Y, b.Y)), double(std::max(a.Y, b.Y))});
    }
};

} // namespace

class CanvasQtTest : public QObject {
    Q_OBJECT
private slots:
    void recordingCanvasMeasuresTextsAsTheRealFace() {
        // Tests fit texts to cells on the recording canvas: its widths must
        // be those the window and the printer measure, or a test passes a
        // text the real sheet cuts (or the other way round). Kerning pairs
        // ("Te") and whole-pixel font sizes leave about a percent.
        std::string alle;
        for (int b = 0x20; b <= 0xFF; ++b)
            if (b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) alle += char(b);
        const std::vector<std::string> texte = {
            "Summe Teilverbindungen", "Gleisreduktion rSF / rX / rEF", "1.234,5 V", "Zugbeeinflussung Gleisfreimeld",
            "WWWWWWWWWW", "iiiiiiiiiiiiiiiiiiii", "Ämter Größe Übergänge ß €", fromCp1252(alle)};
        struct Fall {
            const char* was;
            CanvasMapping m;
            std::int32_t groesse;
        };
        const Fall faelle[] = {{"printer 600 dpi", CanvasMapping::metric(600, 600), 8},
                               {"printer 300 dpi", CanvasMapping::metric(300, 300), 10},
                               {"screen", CanvasMapping::screen(), 40}};
        QImage img(10, 10, QImage::Format_RGB32);
        QPainter p(&img);
        for (const Fall& f : faelle) {
            QtCanvas c(p, f.m);
            RecordingCanvas rc(c.PixelsPerInch());
            for (const bool fett : {false, true}) {
                c.Font.Name = rc.Font.Name = "Arial";
                c.Font.Size = rc.Font.Size = f.groesse;
                c.Font.Bold = rc.Font.Bold = fett;
                for (const std::string& t : texte) {
                    const double echt = c.TextExtent(t).cx, aufgezeichnet = rc.TextExtent(t).cx;
                    QVERIFY2(std::abs(echt - aufgezeichnet) <= 0.015 * echt + 2,
                             qPrintable(QString("%1 %2: %3 vs %4 for %5")
                                            .arg(f.was)
                                            .arg(fett ? "bold" : "regular")
                                            .arg(echt)
                                            .arg(aufgezeichnet)
                                            .arg(QString::fromStdString(t))));
                }
            }
        }
    }

    void rectangleExcludesRightAndBottom() {
        const QImage img = render(12, 12, [](QtCanvas& c) {
            c.Pen.Color = clBlack;
            c.Brush.Color = clRed;
            c.Rectangle(2, 2, 8, 8);
        });
        QCOMPARE(img.pixel(2, 2), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(7, 7), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(5, 5), qRgb(255, 0, 0));
        QCOMPARE(img.pixel(8, 5), qRgb(255, 255, 255));
        QCOMPARE(img.pixel(5, 8), qRgb(255, 255, 255));
    }

    void systemColoursResolved() {
        const QImage img = render(4, 4, [](QtCanvas& c) {
            c.Brush.Color = clBtnFace;
            c.FillRect({0, 0, 2, 4});
            c.Brush.Style = TBrushStyle::bsClear;
            c.FillRect({2, 0, 4, 4}); // a clear brush fills nothing
        });
        QCOMPARE(img.pixel(1, 1), qRgb(240, 240, 240));
        QCOMPARE(img.pixel(2, 1), qRgb(255, 255, 255));
    }

    void pieRunsCounterClockwiseOnBothMappings() {
        // From the radial at 3 o'clock to the one at 12 o'clock: the upper right quarter.
        const QImage screen = render(44, 44, [](QtCanvas& c) {
            c.Brush.Color = clBlue;
            c.Pie(0, 0, 41, 41, 40, 20, 20, 0);
        });
        QCOMPARE(screen.pixel(28, 12), qRgb(0, 0, 255));
        QCOMPARE(screen.pixel(12, 12), qRgb(255, 255, 255));
        QCOMPARE(screen.pixel(12, 28), qRgb(255, 255, 255));
        QCOMPARE(screen.pixel(28, 28), qRgb(255, 255, 255));
        // The printer gets negated y from the primitives and shows the same figure.
        const QImage printer = render(44, 44, [](QtCanvas& c) {
            c.Brush.Color = clBlue;
            c.Pie(0, 0, 41, -41, 40, -20, 20, 0);
        }, metricAtScreenSize());
        QCOMPARE(printer, screen);
        // Swapped radials take the other three quarters.
        const QImage rest = render(44, 44, [](QtCanvas& c) {
            c.Brush.Color = clBlue;
            c.Pie(0, 0, 41, 41, 20, 0, 40, 20);
        });
        QCOMPARE(rest.pixel(28, 12), qRgb(255, 255, 255));
        QCOMPARE(rest.pixel(12, 12), qRgb(0, 0, 255));
        QCOMPARE(rest.pixel(28, 28), qRgb(0, 0, 255));
    }

    void textAnchoredByAlignmentFlags() {
        struct Case {
            int flags;
            int where; // bit 0: ink right of x; bit 1: ink below y
        };
        const Case cases[] = {{TA_LEFT | TA_TOP, 3}, {TA_LEFT | TA_BOTTOM, 1}, {TA_RIGHT | TA_TOP, 2},
                              {TA_RIGHT | TA_BOTTOM, 0}, {TA_LEFT | TA_BASELINE, 1}};
        for (const Case& k : cases) {
            const QImage img = render(200, 120, [&](QtCanvas& c) {
                c.Font.Size = 12;
                c.Brush.Style = TBrushStyle::bsClear;
                c.TextAlign = k.flags;
                c.TextOut(100, 60, "HHHH");
            });
            const QRect ink = inkBox(img);
            QVERIFY(!ink.isEmpty());
            if (k.where & 1) QVERIFY2(ink.left() >= 100 && ink.left() <= 103, qPrintable(QString::number(k.flags)));
            else QVERIFY2(ink.right() < 100 && ink.right() >= 96, qPrintable(QString::number(k.flags)));
            if (k.where & 2) QVERIFY(ink.top() >= 60 && ink.top() <= 66);
            else QVERIFY(ink.bottom() < 60 && ink.bottom() >= 54); // "H" stands on the baseline
        }
        const QImage centred = render(200, 120, [](QtCanvas& c) {
            c.Font.Size = 12;
            c.TextAlign = TA_CENTER | TA_TOP;
            c.Brush.Style = TBrushStyle::bsClear;
            c.TextOut(100, 60, "HHHH");
        });
        const QRect ink = inkBox(centred);
        QVERIFY(qAbs(ink.center().x() - 100) <= 2);
    }

    void escapementTurnsCounterClockwiseAndPrinterIsNotMirrored() {
        auto draw = [](int y, int esc) {
            return [=](QtCanvas& c) {
                c.Font.Size = 10;
                c.Font.Escapement = esc;
                c.TextAlign = TA_LEFT | TA_BASELINE;
                c.Brush.Style = TBrushStyle::bsClear;
                c.TextOut(60, y, "Hallo Welt");
            };
        };
        const QImage up = render(120, 120, draw(100, 900));
        const QRect ink = inkBox(up);
        // Reading upwards from the point, glyph tops to the left.
        QVERIFY(ink.height() > 3 * ink.width());
        QVERIFY(ink.bottom() <= 100 && ink.top() < 50);
        QVERIFY(ink.right() < 60);
        // The printer's metric mapping with the angle negated as the primitives do.
        QCOMPARE(render(120, 120, draw(-100, -900), metricAtScreenSize()), up);
        const QImage down = render(120, 120, draw(20, 2700));
        QVERIFY(inkBox(down).top() >= 20 && inkBox(down).left() >= 60);
    }

    // Texts are shaped once and kept. A font differing in any property must
    // not reuse another's glyphs, and the kept glyphs must stand where
    // drawText puts them (the PDF and printer path).
    void keptTextsLookAsDrawnAfresh() {
        struct Variant {
            const char* name;
            std::function<void(CanvasFont&)> set;
        };
        const Variant variants[] = {
            {"plain", [](CanvasFont&) {}},
            {"bold", [](CanvasFont& f) { f.Bold = true; }},
            {"italic", [](CanvasFont& f) { f.Italic = true; }},
            {"underline", [](CanvasFont& f) { f.Underline = true; }},
            {"strikeout", [](CanvasFont& f) { f.StrikeOut = true; }},
            {"size", [](CanvasFont& f) { f.Size = 14; }},
            {"width", [](CanvasFont& f) { f.Width = 9; }},
            {"face", [](CanvasFont& f) { f.Name = "Times New Roman"; }},
            {"escapement", [](CanvasFont& f) { f.Escapement = 450; }},
        };
        auto scene = [](const Variant& v) {
            return [&v](QtCanvas& c) {
                c.Font.Size = 10;
                v.set(c.Font);
                c.Brush.Style = TBrushStyle::bsClear;
                c.TextAlign = TA_CENTER | TA_BASELINE;
                c.TextOut(120, 60, "BÜ 111,1 kV");
                c.TextAlign = TA_LEFT | TA_TOP;
                c.TextOut(7, 90, "Abschnitt 3");
            };
        };
        std::vector<QImage> fresh;
        for (const Variant& v : variants) {
            ClearTextCache();
            fresh.push_back(render(240, 120, scene(v)));
        }
        for (std::size_t i = 0; i < std::size(variants); ++i) {
            QCOMPARE(render(240, 120, scene(variants[i])), fresh[i]); // warm: every other variant is kept
            // drawText, through a picture, as reference: the same ink within a pixel.
            QPicture pic;
            {
                QPainter pp(&pic);
                QtCanvas c(pp);
                scene(variants[i])(c);
            }
            QImage ref(240, 120, QImage::Format_RGB32);
            ref.fill(Qt::white);
            {
                QPainter p(&ref);
                p.drawPicture(0, 0, pic);
            }
            const QRect a = inkBox(fresh[i]), b = inkBox(ref);
            QVERIFY2(!a.isEmpty() && std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
                         std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1,
                     qPrintable(QStringLiteral("%1 %2,%3-%4,%5 vs %6,%7-%8,%9").arg(variants[i].name).arg(a.left()).arg(a.top()).arg(a.right()).arg(a.bottom()).arg(b.left()).arg(b.top()).arg(b.right()).arg(b.bottom())));
        }
    }

    // Fonts of zooms no longer shown go from the table; a canvas that
    // found its font before a zoom change, and any text drawn after it,
    // look as drawn afresh.
    void fontsOfEarlierZoomsGoAndDrawAlike() {
        auto scene = [](int size, int y) {
            return [size, y](QtCanvas& c) {
                c.Font.Size = size;
                c.TextOut(5, y + 5, "Abschnitt 3");
                c.TextOut(5, y + 40, "BÜ 111,1 kV");
            };
        };
        ClearTextCache();
        const QImage klein = render(200, 80, scene(10, 0)), gross = render(200, 80, scene(16, 0));
        QImage img(200, 160, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            QtCanvas c(p);
            scene(10, 0)(c);
            for (int zoom = 0; zoom < 3; ++zoom) {
                NextZoom();
                QCOMPARE(render(200, 80, scene(16, 0)), gross);
            }
            // The canvas's font was dropped meanwhile.
            scene(10, 80)(c);
        }
        QCOMPARE(img.copy(0, 0, 200, 80), klein);
        QCOMPARE(img.copy(0, 80, 200, 80), klein);
        QCOMPARE(render(200, 80, scene(10, 0)), klein);
    }

    // One font size serves other texts at every zoom (a plan's small texts
    // at a large zoom, its large ones at a small zoom): the texts of zooms
    // long gone do not pile up in it, and an idle window keeps none of
    // another zoom's. The texts drawn after look as drawn afresh.
    void aFontUsedAtEveryZoomKeepsOnlyRecentTexts() {
        auto text = [](int zoom) {
            return [zoom](QtCanvas& c) {
                c.Font.Size = 12;
                c.TextOut(5, 5, "Abschnitt " + std::to_string(zoom));
            };
        };
        std::vector<QImage> frisch;
        for (int zoom = 0; zoom < 6; ++zoom) {
            ClearTextCache();
            frisch.push_back(render(200, 40, text(zoom)));
        }
        ClearTextCache();
        for (int zoom = 0; zoom < 6; ++zoom) {
            NextZoom();
            QCOMPARE(render(200, 40, text(zoom)), frisch[std::size_t(zoom)]);
            QCOMPARE(TextCacheNow().fonts, std::size_t(1));
            QVERIFY(TextCacheNow().texts <= 3); // the zoom shown and the two before
        }
        KeepShownZoomOnly();
        QVERIFY(TextCacheNow().texts <= 1);
        QCOMPARE(render(200, 40, text(5)), frisch[5]);
        QCOMPARE(TextCacheNow().texts, std::size_t(1));
    }

    // An idle window drops the fonts not used at the zoom shown, and only
    // those: a canvas that found its font before, and the texts drawn
    // after, look as drawn afresh.
    void idleDropsTheFontsOfOtherZoomsOnly() {
        auto scene = [](int size, int y) {
            return [size, y](QtCanvas& c) {
                c.Font.Size = size;
                c.TextOut(5, y + 5, "Abschnitt 3");
            };
        };
        ClearTextCache();
        const QImage klein = render(200, 40, scene(10, 0)), gross = render(200, 40, scene(16, 0));
        ClearTextCache();
        QImage img(200, 80, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            QtCanvas c(p);
            scene(10, 0)(c);
            NextZoom();
            QCOMPARE(render(200, 40, scene(16, 0)), gross);
            QCOMPARE(TextCacheNow().fonts, std::size_t(2)); // the zoom before stays until idle
            KeepShownZoomOnly();
            QCOMPARE(TextCacheNow().fonts, std::size_t(1));
            QCOMPARE(TextCacheNow().texts, std::size_t(1));
            QCOMPARE(render(200, 40, scene(16, 0)), gross);
            QCOMPARE(TextCacheNow().fonts, std::size_t(1)); // the zoom shown kept its font
            KeepShownZoomOnly(); // twice: nothing more goes
            QCOMPARE(TextCacheNow().fonts, std::size_t(1));
            // The canvas's font was dropped meanwhile.
            scene(10, 40)(c);
        }
        QCOMPARE(img.copy(0, 0, 200, 40), klein);
        QCOMPARE(img.copy(0, 40, 200, 40), klein);
    }

    // One text cache for every thread: a text shaped on one thread is drawn
    // on any other from what that one kept, as it is drawn where it was
    // shaped; a thread that drops Qt's font engines while idle draws it
    // alike after.
    void textsShapedOnOneThreadDrawAlikeOnAnother() {
        auto scene = [](QtCanvas& c) {
            for (int size : {7, 10, 16}) {
                c.Font.Size = size;
                c.TextOut(5, 3 * size, "Abschnitt 3: 111,1 kV \u00b5H");
                c.Font.Escapement = 900;
                c.TextOut(280, 100, "BÜ " + std::to_string(size));
                c.Font.Escapement = 0;
            }
        };
        ClearTextCache();
        const QImage hier = render(300, 120, scene);
        const TextShapeCounts vorher = CountedTextShapes();
        auto aufFaden = [&](bool motorenWeg) {
            QImage bild;
            std::thread t([&] {
                if (motorenWeg) ThreadKeepShownZoomOnly(true);
                bild = render(300, 120, scene);
                ForgetThreadFonts();
            });
            t.join();
            return bild;
        };
        QCOMPARE(aufFaden(false), hier);
        QCOMPARE(aufFaden(true), hier);
        // Nothing was shaped again there.
        QCOMPARE(CountedTextShapes().geformt, vorher.geformt);
    }

    void opaqueTextFillsItsCell() {
        const QImage img = render(100, 40, [](QtCanvas& c) {
            c.Font.Size = 10;
            c.Brush.Color = clYellow;
            c.TextOut(10, 10, "ii");
        });
        QCOMPARE(img.pixel(10, 10), qRgb(255, 255, 0));
        QCOMPARE(img.pixel(9, 10), qRgb(255, 255, 255));
    }

    void gatheredGlyphsKeepTheirOrder() {
        // Texts, a later opaque cell over an earlier text, lines, turned
        // texts and colours in turn: drawn as one canvas call after the
        // other, and each call on a canvas of its own, the picture is the same.
        auto schritte = [](QtCanvas& c, int k) {
            c.Font.Size = 12;
            switch (k) {
            case 0: c.Brush.Style = TBrushStyle::bsClear; c.TextOut(10, 10, "Abschnitt 1"); break;
            case 1: c.Brush.Style = TBrushStyle::bsSolid; c.Brush.Color = clYellow; c.TextOut(30, 14, "Zelle"); break;
            case 2: c.Brush.Style = TBrushStyle::bsClear; c.Font.Color = clBlue; c.TextOut(12, 40, "blau"); break;
            case 3: c.Pen.Color = clRed; c.MoveTo(0, 45); c.LineTo(120, 45); break;
            case 4: c.Brush.Style = TBrushStyle::bsClear; c.TextOut(14, 36, "unter der Linie"); break;
            case 5: c.Font.Escapement = 900; c.TextOut(100, 90, "quer"); break;
            case 6: c.Brush.Style = TBrushStyle::bsSolid; c.Brush.Color = clWhite; c.FillRect({20, 60, 60, 70}); break;
            default: c.Brush.Style = TBrushStyle::bsClear; c.TextOut(15, 58, "zuletzt"); break;
            }
        };
        const QImage eins = render(160, 100, [&](QtCanvas& c) {
            for (int k = 0; k < 8; ++k) schritte(c, k);
        });
        // Each call alone on a canvas of its own over the same painter.
        QImage einzeln(160, 100, QImage::Format_RGB32);
        einzeln.fill(Qt::white);
        {
            QPainter p(&einzeln);
            CanvasFont font;
            for (int k = 0; k < 8; ++k) {
                QtCanvas c(p);
                c.Font = font;
                schritte(c, k);
                font = c.Font;
            }
        }
        QCOMPARE(eins, einzeln);
        // The yellow cell covers the first text where they meet.
        QCOMPARE(QColor(eins.pixel(31, 15)), QColor(Qt::yellow));
    }

    void tinyTextsAndLinesCloseByKeepTheirOrder() {
        // A whole sheet at a small zoom: texts two to five pixels high a
        // pixel or two beside lines, drawn in every order, upright and
        // turned, on whole pixels and between them. Held back and drawn
        // together, they still look as drawn one call after the other.
        auto schritte = [](QtCanvas& c, int k) {
            std::mt19937 zufall(std::uint32_t(k) * 7919u + 11u);
            auto wahl = [&](int n) { return int(zufall() % std::uint32_t(n)); };
            // Logical units of a device pixel, y up under the metric mapping.
            const std::int32_t e = std::int32_t(std::lround(1 / c.mapping().scale)), v = c.mapping().yUp ? -e : e;
            const int x = 4 + wahl(140), y = 4 + wahl(80);
            c.Font.Color = wahl(3) == 0 ? clRed : clBlack;
            c.Pen.Color = wahl(2) == 0 ? clBlue : clBlack;
            c.Brush.Style = TBrushStyle::bsClear;
            if (wahl(2) == 0) {
                c.Font.Size = (1 + wahl(4)) * e;
                c.Font.Escapement = wahl(4) == 0 ? (c.mapping().yUp ? -900 : 900) : 0;
                c.TextAlign = (wahl(2) == 0 ? TA_CENTER : TA_LEFT) | (wahl(2) == 0 ? TA_BASELINE : TA_TOP);
                c.TextOut(x * e + wahl(e), y * v + wahl(e), std::to_string(x * 37 + y) + ",5 V");
            } else if (wahl(2) == 0) {
                c.MoveTo((x - 30) * e, y * v);
                c.LineTo((x + 30) * e, y * v);
            } else {
                c.MoveTo(x * e, (y - 12) * v);
                c.LineTo(x * e, (y + 12) * v);
            }
        };
        // The metric mapping at a third of a pixel a unit puts texts between pixels.
        for (const CanvasMapping& m : {CanvasMapping::screen(), CanvasMapping::metric(254.0 / 3, 96)}) {
            const int n = 600;
            const QImage eins = render(
                160, 100,
                [&](QtCanvas& c) {
                    for (int k = 0; k < n; ++k) schritte(c, k);
                },
                m);
            QImage einzeln(160, 100, QImage::Format_RGB32);
            einzeln.fill(Qt::white);
            {
                QPainter p(&einzeln);
                for (int k = 0; k < n; ++k) {
                    QtCanvas c(p, m);
                    schritte(c, k);
                }
            }
            QVERIFY(inkBox(eins).width() > 100);
            QCOMPARE(eins, einzeln);
        }
    }

    void twoPixelPensAlongWholePixelsLookStroked() {
        // Frames, polylines and lines two pixels wide between whole pixels,
        // level and upright (and a slanted one among them), look as Qt
        // strokes them with round ends and joins, under a painter moved by
        // whole pixels too.
        std::mt19937 zufall(20261213u);
        auto wahl = [&](int n) { return int(zufall() % std::uint32_t(n)); };
        struct Figur {
            int art;
            std::vector<TPoint> punkte;
            TColor farbe;
            bool gefuellt;
        };
        std::vector<Figur> figuren;
        for (int k = 0; k < 300; ++k) {
            Figur f{wahl(3), {}, wahl(2) ? clBlack : clBlue, wahl(3) == 0};
            TPoint p{wahl(130) - 5, wahl(100) - 5};
            f.punkte.push_back(p);
            if (f.art == 0) {
                // A frame, at times of no width or height.
                const int w = wahl(5) == 0 ? 0 : wahl(40), h = wahl(5) == 0 ? 0 : wahl(30);
                f.punkte.push_back({p.X + w, p.Y});
                f.punkte.push_back({p.X + w, p.Y + h});
                f.punkte.push_back({p.X, p.Y + h});
                figuren.push_back(f);
                continue;
            }
            const int n = f.art == 1 ? 1 + wahl(5) : 1;
            for (int i = 0; i < n; ++i) {
                const int d = wahl(40) - 15;
                if (wahl(8) == 0)
                    p = TPoint{p.X + wahl(20), p.Y + wahl(20)}; // slanted: stroked by Qt
                else if (i % 2 == 0)
                    p.X += d;
                else
                    p.Y += d;
                f.punkte.push_back(p);
            }
            figuren.push_back(f);
        }
        // And on a device of two pixels a point, where the stroke's corners are round.
        for (const auto& [verschoben, dpr] : {std::pair{QPoint(0, 0), 1}, {QPoint(-7, 13), 1}, {QPoint(0, 0), 2}}) {
            QImage canvas(120 * dpr, 90 * dpr, QImage::Format_RGB32), qt(120 * dpr, 90 * dpr, QImage::Format_RGB32);
            canvas.setDevicePixelRatio(dpr);
            qt.setDevicePixelRatio(dpr);
            canvas.fill(Qt::white);
            qt.fill(Qt::white);
            {
                QPainter p(&canvas);
                p.translate(verschoben);
                QtCanvas c(p);
                c.Pen.Width = 2;
                for (const Figur& f : figuren) {
                    c.Pen.Color = f.farbe;
                    c.Brush.Style = f.gefuellt ? TBrushStyle::bsSolid : TBrushStyle::bsClear;
                    c.Brush.Color = clYellow;
                    if (f.art == 0) {
                        c.Polygon(f.punkte);
                    } else if (f.art == 1) {
                        c.Polyline(f.punkte);
                    } else {
                        c.MoveTo(f.punkte[0].X, f.punkte[0].Y);
                        c.LineTo(f.punkte[1].X, f.punkte[1].Y);
                    }
                }
            }
            {
                QPainter p(&qt);
                p.translate(verschoben);
                for (const Figur& f : figuren) {
                    QPainterPath path(QPointF(f.punkte[0].X, f.punkte[0].Y));
                    path.setFillRule(Qt::OddEvenFill);
                    for (std::size_t i = 1; i < f.punkte.size(); ++i) path.lineTo(f.punkte[i].X, f.punkte[i].Y);
                    if (f.art == 0) {
                        path.closeSubpath();
                        if (f.gefuellt) p.fillPath(path, QColor(Qt::yellow));
                    }
                    p.strokePath(path, QPen(toQColor(f.farbe), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                }
            }
            QVERIFY(inkBox(canvas).width() > 100);
            QCOMPARE(canvas, qt);
        }
    }

    void notXorDrawnTwiceLeavesNothing() {
        auto scene = [](QtCanvas& c) {
            c.Brush.Color = clAqua;
            c.Rectangle(5, 5, 30, 30);
        };
        const QImage before = render(40, 40, scene);
        const QImage once = render(40, 40, [&](QtCanvas& c) {
            scene(c);
            c.Pen.Mode = TPenMode::pmNotXor;
            c.Brush.Style = TBrushStyle::bsClear;
            c.MoveTo(0, 20);
            c.LineTo(39, 20);
        });
        QCOMPARE(once.pixel(2, 20), qRgb(0, 0, 0)); // black on white shows black
        QVERIFY(once != before);
        const QImage twice = render(40, 40, [&](QtCanvas& c) {
            scene(c);
            c.Pen.Mode = TPenMode::pmNotXor;
            c.Brush.Style = TBrushStyle::bsClear;
            for (int i = 0; i < 2; ++i) {
                c.MoveTo(0, 20);
                c.LineTo(39, 20);
                c.Rectangle(10, 10, 20, 20);
            }
        });
        QCOMPARE(twice, before);
    }

    void pictureStretchedOrNothing() {
        QTemporaryDir dir;
        const QString good = dir.filePath("bild.bmp");
        QImage pic(2, 2, QImage::Format_RGB32);
        pic.fill(qRgb(0, 128, 0));
        QVERIFY(pic.save(good, "BMP"));
        const QString bad = dir.filePath("kaputt.bmp");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("BMkein Bild");
        f.close();
        const QImage img = render(40, 20, [&](QtCanvas& c) {
            c.StretchDraw({2, 2, 12, 12}, good.toStdString());
            c.StretchDraw({20, 2, 30, 12}, bad.toStdString());
            c.StretchDraw({20, 2, 30, 12}, dir.filePath("fehlt.bmp").toStdString());
        });
        QCOMPARE(img.pixel(2, 2), qRgb(0, 128, 0));
        QCOMPARE(img.pixel(11, 11), qRgb(0, 128, 0));
        QCOMPARE(img.pixel(12, 12), qRgb(255, 255, 255));
        QCOMPARE(inkBox(img), QRect(2, 2, 10, 10));
    }

    void barcodeFontDrawsReadableCode39() {
        const QImage img = render(400, 60, [](QtCanvas& c) {
            c.Font.Name = kBarcodeFontName;
            c.Font.Size = 24; // em 32 px
            c.Font.Width = 48; // three pixels a module
            c.TextAlign = TA_LEFT | TA_TOP;
            c.TextOut(10, 10, "*A1-z*");
            QCOMPARE(c.TextExtent("*A1-z*"), (TSize{288, 32}));
        });
        QCOMPARE(decodeCode39(img, 20), QStringLiteral("*A1-Z*"));
        const QRect ink = inkBox(img);
        QCOMPARE(ink.top(), 10);
        QCOMPARE(ink.bottom(), 41);
        QCOMPARE(ink.left(), 10);
    }

    void barcodeThroughThePrimitiveAtScreenZoom() {
        // Height 8.75 at zoom 3, eight millimetres a character without a width of its own.
        const QImage img = render(400, 80, [](QtCanvas& c) {
            TAtom a;
            a.TextZeichnen(c, 12, TDarstellung::stPlan, clWhite, TBrushStyle::bsSolid, clBlack, TPenStyle::psSolid,
                           0, false, 60, 5, 0, 0, 8.75, 0, "*0123456789*", 3);
        });
        QCOMPARE(decodeCode39(img, 30), QStringLiteral("*0123456789*"));
        const QRect ink = inkBox(img);
        QVERIFY(qAbs(ink.center().x() - 180) <= 2);
        QCOMPARE(ink.top(), 15);
        QCOMPARE(ink.height(), 26); // the nominal 8.75 mm, not the 26-point em of 35 pixels
    }

    void titleBlockBarcodeInItsStripAndStationLinesApart() {
        // A 420 x 297 sheet with the 2006 block: the block's right edge at
        // 415 mm, the bar-code strip from 361 mm, its bars from 204.5 mm down.
        DefaultHost host;
        auto block = [&](const std::string& barcode, double zoom, const QRect& bereich) {
            TSchriftfeld s(host);
            s.PG(1);
            s.schDarst = 0;
            s.Barcode = barcode;
            QImage img(bereich.size(), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.translate(-bereich.topLeft());
            QtCanvas c(p);
            s.Paint(c, zoom, TDarstellung::stPlan, TRect{20, 5, 5, 5}, 420, 297, 0, 0, false, TDragModes::dmNichts);
            return img;
        };
        // What the bar code adds, black on white, at 254 dpi (a module is
        // 0.23 mm, too fine for the screen's 76 dpi).
        const QRect streifen(3550, 1850, 650, 500); // 355 .. 420 mm, 185 .. 235 mm
        const QImage mit = block("1234567890", 10, streifen);
        const QImage ohne = block("", 10, streifen);
        QImage code(mit.size(), QImage::Format_RGB32);
        for (int y = 0; y < mit.height(); ++y)
            for (int x = 0; x < mit.width(); ++x)
                code.setPixel(x, y, mit.pixel(x, y) == ohne.pixel(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        QCOMPARE(decodeCode39(code, 2090 - 1850), QStringLiteral("*1234567890*"));
        const QRect box = inkBox(code);
        QVERIFY2(box.left() >= 3620 - 3550 && box.right() <= 4140 - 3550,
                 qPrintable(QStringLiteral("%1..%2").arg(box.left()).arg(box.right())));

        auto sheet = [&](const std::string& zeile1) {
            TSchriftfeld s(host);
            s.PG(1);
            s.schDarst = 0;
            s.Bahnhof1.t = zeile1;
            return render(1260, 891, [&](QtCanvas& c) {
                s.Paint(c, 3, TDarstellung::stPlan, TRect{20, 5, 5, 5}, 420, 297, 0, 0, false,
                        TDragModes::dmNichts);
            });
        };
        // Station line 1 above line 2 ("BÜ 111,1"): its opaque cell leaves the
        // top of line 2, umlaut dots included, as it is without line 1.
        const QImage ohneZeile1 = sheet("");
        const QImage mitZeile1 = sheet("nnnnnnnnnnnnnnnnnnnn");
        const QRect oben(340 * 3, 266 * 3, 50 * 3, 3 * 3);
        QVERIFY(inkBox(ohneZeile1.copy(oben)).isValid()); // the dots are there
        QCOMPARE(mitZeile1.copy(oben), ohneZeile1.copy(oben));
    }

    // A text the drawing primitive writes is as wide on the screen as in
    // the PDF: both lay it out at its nominal height (the PDF's em differs
    // only by its whole points) with the face's own advances, the screen's
    // no wider for hinting.
    void textWidthAgreesOnScreenAndPdf() {
        QTemporaryDir dir;
        QPdfWriter writer(dir.filePath("w.pdf"));
        writer.setResolution(600);
        QPainter pdf(&writer);
        QtCanvas papier(pdf, CanvasMapping::metric(600, 600));
        papier.DruckSchriftFaktor = 1.2;
        QImage img(10, 10, QImage::Format_RGB32);
        QPainter p(&img);
        QtCanvas schirm(p);
        const char* const texte[] = {"Nur zur Information", "31.12.2024", "BÜ 111,1", "13.997,0 V", "illi WWmm"};
        for (const double zoom : {1.0, 3.0}) {
            for (const double h : {1.875, 2.5, 3.0, 5.0, 8.0}) {
                // The em of each, in millimetres.
                const double emSchirm = std::max(1.0, double(Round((long double)zoom * h))) / zoom;
                const double emPapier = Round((long double)h * 1.2) / 1.2;
                for (const char* t : texte) {
                    const double s = TextBreite(schirm, TDarstellung::stPlan, h, t, zoom) / emSchirm;
                    const double d = TextBreite(papier, TDarstellung::stDruck, h, t, 10) / emPapier;
                    QVERIFY2(qAbs(s - d) <= 0.02 * d + 1 / (zoom * emSchirm),
                             qPrintable(QStringLiteral("%1 at %2 mm, zoom %3: screen %4 em, PDF %5 em")
                                            .arg(t)
                                            .arg(h)
                                            .arg(zoom)
                                            .arg(s)
                                            .arg(d)));
                }
            }
        }
        // The blue stamp's text fits its screen frame of 92 mm from 2 mm in.
        QVERIFY(TextBreite(schirm, TDarstellung::stPlan, 8, "Nur zur Information", 3) < 90);
        QVERIFY(TextBreite(schirm, TDarstellung::stPlan, 8, "Nur zur Information", 1) < 90);
        pdf.end();
    }

    // The intermediate-values table and the current box with five-digit
    // voltages and a three-digit current: no text reaches a column's line,
    // on the screen at zoom 1 and 3 and in the PDF.
    void tableCellsKeepWithinTheirColumns() {
        TTeilVerb t;
        t.TVAbschnittZahl = 3;
        t.TVAbschnitt.resize(3);
        for (std::size_t i = 0; i < 3; ++i) {
            t.TVAbschnitt[i].ist = true;
            t.TVAbschnitt[i].Typ = TAbschnittArt::NSignal;
            t.TVAbschnitt[i].NAxKabel = i == 0 ? 200 : 100 + 50 * double(i - 1);
        }
        t.ResizeResults();
        t.ZWZeigen = t.StromZeigen = t.StrombilderIst = true;
        t.BStrom = t.TKS1 = t.TKS2 = t.rfzwZeigen = t.SeileIst = t.ErderIst = true;
        t.NAxZW = 20, t.NAyZW = 150, t.NAxIA = 20, t.NAyIA = 100;
        t.BezText.x = 100, t.BezText.y = 20, t.NAykmZW = 40; // the sketch above them
        t.ITVB = t.ITVK = t.ITVK3 = 999.999;
        t.kmTVB = t.MkmKS1 = t.MkmKS2 = 999.999;
        for (std::size_t i = 1; i < 3; ++i) {
            TAbBeleg& b = t.TVBRech.Own()[i];
            b.NLaenge = 999.999;
            b.NKAbstand = 999.9;
            b.NMM = 99999.9;
            b.UB = b.UK = b.UK3 = 13997.0;
            b.URB = b.URK = b.URK3 = 25437.3;
            b.EB = b.EK = b.EK3 = 99999.9;
        }
        t.GLaenge = 999.999;
        t.UTVB = t.UTVRB = t.UTVK = t.UTVRK = t.UTVK3 = t.UTVRK3 = 99999.9;

        auto pruefe = [&](MessCanvas& c, double zoom, TDarstellung d, const QString& wo) {
            t.Paint(c, zoom, d, 0, 0);
            // The table and the box lie below 95 mm, the sketch above.
            const double grenze = 95 * zoom;
            auto unten = [&](double y1, double y2) { return c.mapping().yUp ? y2 <= -grenze : y1 >= grenze; };
            int zellen = 0;
            for (const auto& z : c.zellen) {
                if (!unten(z.o, z.u)) continue;
                ++zellen;
                for (const auto& [x, y1, y2] : c.senkrechte) {
                    if (!unten(y1, y2) || y2 <= z.o || y1 >= z.u) continue; // not beside the text
                    QVERIFY2(!(z.l <= x && x <= z.r),
                             qPrintable(QStringLiteral("%1: \"%2\" (%3..%4) reaches the line at %5")
                                            .arg(wo, QString::fromStdString(z.text))
                                            .arg(z.l)
                                            .arg(z.r)
                                            .arg(x)));
                }
            }
            QVERIFY2(zellen > 60, qPrintable(wo));
        };
        for (const double zoom : {1.0, 3.0}) {
            QImage img(int(320 * zoom), int(200 * zoom), QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            MessCanvas c(p);
            pruefe(c, zoom, TDarstellung::stPlan, QStringLiteral("zoom %1").arg(zoom));
        }
        QTemporaryDir dir;
        QPdfWriter writer(dir.filePath("t.pdf"));
        writer.setResolution(600);
        QPainter pdf(&writer);
        MessCanvas papier(pdf, CanvasMapping::metric(600, 600));
        pruefe(papier, 10, TDarstellung::stDruck, QStringLiteral("PDF"));
        pdf.end();
    }

    void fontsResolveAndScale() {
        QCOMPARE(resolveFontFamily("Arial"), QStringLiteral("Liberation Sans"));
        QCOMPARE(resolveFontFamily("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont f(resolveFontFamily("Arial"));
        QCOMPARE(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
        QImage img(10, 10, QImage::Format_RGB32);
        QPainter p(&img);
        QtCanvas screen(p);
        screen.Font.Size = 9;
        const TSize e = screen.TextExtent("Hg");
        QCOMPARE(e.cy, 14); // ascent and descent of a 12-pixel em
        QtCanvas printer(p, CanvasMapping::metric(600, 600));
        printer.Font.Size = 3; // 2.5 mm em under the printer rule
        QCOMPARE(printer.FontEmHeight(), 25);
        QVERIFY(qAbs(printer.TextHeight("Hg") - 28) <= 1);
    }

    void renderSheetWritesPngAndPdf() {
        QTemporaryDir dir;
        QString error;
        int calls = 0;
        TDarstellung seen = TDarstellung::stEdit;
        double zoomSeen = 0;
        auto paint = [&](Canvas&, double zoom, TDarstellung t) {
            ++calls;
            seen = t;
            zoomSeen = zoom;
        };
        QVERIFY(renderSheet(paint, 420, 297, dir.filePath("a.png"), &error));
        QCOMPARE(seen, TDarstellung::stPlan);
        QCOMPARE(zoomSeen, 3.0);
        const QImage png(dir.filePath("a.png"));
        QCOMPARE(png.size(), QSize(1260, 891));
        QCOMPARE(png.pixel(600, 400), qRgb(255, 255, 255));

        QVERIFY(renderSheet(paint, 420, 297, dir.filePath("a.PDF"), &error));
        QCOMPARE(seen, TDarstellung::stDruck);
        QCOMPARE(zoomSeen, 10.0);
        QFile pdf(dir.filePath("a.PDF"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.contains("/MediaBox [0 0 1191"));
        QCOMPARE(calls, 2);

        QVERIFY(!renderSheet(paint, 420, 297, dir.filePath("a.txt"), &error));
        QVERIFY(!renderSheet(paint, 420, 297, dir.filePath("fehlt/a.png"), &error));
        QVERIFY(!renderSheet(paint, 420, 297, dir.filePath("fehlt/a.pdf"), &error));
        QVERIFY(!renderSheet(paint, 0, 297, dir.filePath("b.png"), &error));
        QCOMPARE(calls, 2); // a name that cannot be written is refused before anything is drawn
    }

    void testCardOnBothTargets() {
        QTemporaryDir dir;
        QVERIFY(renderSheet(drawTestCard, kTestCardWidthMm, kTestCardHeightMm, dir.filePath("k.png")));
        QVERIFY(renderSheet(drawTestCard, kTestCardWidthMm, kTestCardHeightMm, dir.filePath("k.pdf")));
        const QImage card(dir.filePath("k.png"));
        QCOMPARE(card.size(), QSize(891, 630));
        // The first bar code of the card sits 160 mm down, centred at 62 mm
        // (the crop leaves out the sheet's frame).
        QCOMPARE(decodeCode39(card.copy(20, 480, 330, 40), 20), QStringLiteral("*0123456789*"));
    }
};

QTEST_MAIN(CanvasQtTest)
#include "canvas_qt_test.moc"
