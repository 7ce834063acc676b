// Glyphs put into an image's pixels directly must be the pixels Qt draws.
#include "gui/canvas/glyph_masks.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QtTest>

#include <optional>
#include <random>
#include <vector>

using namespace beb::gui;

namespace {

QRawFont Schrift(const char* familie, double pixel, bool fett = false) {
    QFont f{QString::fromLatin1(familie)};
    f.setPixelSize(1);
    f.setBold(fett);
    QRawFont raw = QRawFont::fromFont(f);
    raw.setPixelSize(pixel);
    return raw;
}

QImage Bunt(QSize size, std::mt19937& rng) {
    QImage bild(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* z = reinterpret_cast<quint32*>(bild.scanLine(y));
        for (int x = 0; x < size.width(); ++x) z[x] = 0xff000000u | (rng() & 0xffffffu);
    }
    return bild;
}

} // namespace

class GlyphMaskenTest : public QObject {
    Q_OBJECT

private slots:
    // The plans' faces at the sizes zooms give: here they are drawn
    // directly, so the comparisons below test something.
    void plansFontsAreDrawnHere() {
        for (const char* familie : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
            for (const double pixel : {3.0, 7.5, 11.0, 13.3, 30.0, 64.0})
                for (int viertel = 0; viertel < 4; ++viertel) {
                    GlyphMasks m(viertel);
                    QVERIFY2(m.Tauglich(Schrift(familie, pixel, pixel > 20)),
                             qPrintable(QStringLiteral("%1 %2 %3").arg(familie).arg(pixel).arg(viertel)));
                }
        // Larger glyphs are Qt's.
        GlyphMasks gross;
        QVERIFY(!gross.Tauglich(Schrift("Liberation Sans", 100)));
    }

    // Texts overlapping at random places, also between pixels and off the
    // image's edges, under a translated painter, turned by quarter turns,
    // and a clip of several rectangles: Qt's picture and the one drawn here
    // are the same.
    void randomTextsUnderClipsEqualQts() {
        std::mt19937 rng(11);
        for (int fall = 0; fall < 40; ++fall) {
            const double pixel = std::uniform_real_distribution<double>(3, 24)(rng);
            const QRawFont font = Schrift(fall % 3 ? "Liberation Sans" : "Liberation Serif", pixel);
            const int viertel = fall % 4;
            GlyphMasks m(viertel);
            QVERIFY(m.Tauglich(font));
            const QSize size(160, 120);
            QImage qt = Bunt(size, rng);
            QImage hier = qt.copy();
            QRegion clip;
            const int rechtecke = 1 + int(rng() % 3);
            for (int i = 0; i < rechtecke; ++i)
                clip |= QRect(int(rng() % 140) - 10, int(rng() % 100) - 10, 20 + int(rng() % 120), 10 + int(rng() % 90));
            const QPoint verschoben(int(rng() % 41) - 20, int(rng() % 41) - 20);
            QPainter p(&qt);
            p.setClipRegion(clip);
            p.translate(verschoben);
            if (viertel) p.rotate(90.0 * viertel);
            const QTransform w = p.worldTransform();
            QCOMPARE(GlyphMasks::Viertel(w), viertel);
            const PixelTarget ziel(hier, clip);
            std::uniform_real_distribution<double> ort(-30, 180);
            for (int text = 0; text < 30; ++text) {
                const QString s = QString::number(std::uniform_real_distribution<double>(-1e4, 1e4)(rng), 'f', 2) +
                                  QStringLiteral(" kV/m \u00c4g");
                const QList<quint32> glyphen = font.glyphIndexesForString(s);
                const QList<QPointF> vorschub = font.advancesForGlyphIndexes(glyphen);
                QList<QPointF> orte;
                double x = 0;
                for (const QPointF& v : vorschub) {
                    orte.append(QPointF(x, 0));
                    x += v.x();
                }
                // Somewhere on or near the image, whichever way the painter turns.
                const QPointF at = w.inverted().map(QPointF(ort(rng), ort(rng)));
                const QColor ink = QColor::fromRgb(rng() & 0xffffffu);
                QGlyphRun run;
                run.setRawFont(font);
                run.setGlyphIndexes(glyphen);
                run.setPositions(orte);
                p.setPen(QPen(ink));
                p.drawGlyphRun(at, run);
                for (qsizetype i = 0; i < glyphen.size(); ++i) {
                    GlyphMasks::Ort o;
                    const QPointF d = w.map(at + orte[i]);
                    QVERIFY(m.Platz(glyphen[i], d.x(), d.y(), o, font));
                    if (!o.r.isEmpty()) m.Blenden(ziel, o, ink.rgba());
                }
            }
            p.end();
            QVERIFY2(qt == hier, qPrintable(QStringLiteral("case %1").arg(fall)));
        }
    }

    // Only exact quarter turns are drawn here: Qt gives other angles,
    // -180 degrees among them, inexact sines.
    void quarterTurnsOfATransform() {
        struct Fall {
            QTransform t;
            int viertel;
        };
        const Fall faelle[] = {
            {QTransform(), 0},
            {QTransform::fromTranslate(3.5, -7), 0},
            {QTransform::fromTranslate(4, 2).rotate(90), 1},
            {QTransform().rotate(-270), 1},
            {QTransform().rotate(180), 2},
            {QTransform().rotate(-180), -1},
            {QTransform().rotate(270), 3},
            {QTransform().rotate(-90), 3},
            {QTransform().rotate(450), -1},
            {QTransform().rotate(5), -1},
            {QTransform::fromScale(2, 2), -1},
        };
        for (const Fall& f : faelle) QCOMPARE(GlyphMasks::Viertel(f.t), f.viertel);
    }

    // Thin lines along rows and columns: from the start up to the end.
    void straightLinesArePixelRuns() {
        QVERIFY(GeradeWieQt());
        struct Fall {
            QPointF a, b;
            std::optional<QRect> pixel;
        };
        const Fall faelle[] = {
            {{2, 5}, {9, 5}, QRect(2, 5, 7, 1)},
            {{9, 5}, {2, 5}, QRect(2, 5, 7, 1)},
            {{4, -3}, {4, 6}, QRect(4, -3, 1, 9)},
            {{4, 6}, {4, -3}, QRect(4, -3, 1, 9)},
            {{7, 7}, {7, 7}, QRect(7, 7, 1, 1)},
            {{0, 0}, {5, 1}, std::nullopt},      // slanted
            {{0.5, 2}, {5, 2}, std::nullopt},    // between pixels
            {{0, 0}, {1e9, 0}, std::nullopt},    // far off
        };
        for (const Fall& f : faelle) QCOMPARE(GeradePixel(f.a, f.b), f.pixel);
    }
};

QTEST_MAIN(GlyphMaskenTest)
#include "glyph_masks_test.moc"
