// Pieces of a picture painted apart, on any thread, that together are the
// picture one painter paints; the threads that paint them.
#include "core/base/display_list.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/canvas/tiles.h"
#include "gui/canvas/workers.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace beb;
using namespace beb::gui;

namespace {

// The drawing as one painter draws it on a white picture of size (device
// pixels), scale device pixels a logical unit.
QImage EinMaler(const DisplayList& list, QSize size, double scale = 1.0) {
    QImage bild(size, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setWorldTransform(QTransform::fromScale(scale, scale));
    QtCanvas c(p);
    list.Replay(c);
    return bild;
}

// area (device pixels) of the picture painted apart, put into bild.
void Teil(const DisplayList& list, QImage& bild, const QRect& area, double scale = 1.0) {
    const QRect r = area & bild.rect();
    if (r.isEmpty()) return;
    QImage teil(r.size(), QImage::Format_RGB32);
    PaintArea({&list}, r, bild.size(), scale, teil);
    QPainter(&bild).drawImage(r.topLeft(), teil);
}

// Every tile of the picture painted apart, on the worker threads.
QImage Kacheln(const DisplayList& list, QSize size, double scale = 1.0) {
    QImage bild(size, QImage::Format_RGB32);
    bild.fill(Qt::black);
    const int nx = (size.width() + kTile - 1) / kTile, ny = (size.height() + kTile - 1) / kTile;
    std::vector<QImage> teile(std::size_t(nx * ny));
    OnWorkers(nx * ny, [&](int k) {
        const QRect r = QRect((k % nx) * kTile, (k / nx) * kTile, kTile, kTile) & QRect(QPoint(0, 0), size);
        teile[std::size_t(k)] = TileImage(r.size());
        PaintArea({&list}, r, size, scale, teile[std::size_t(k)]);
    });
    QPainter p(&bild);
    for (int k = 0; k < nx * ny; ++k) p.drawImage(QPoint((k % nx) * kTile, (k / nx) * kTile), teile[std::size_t(k)]);
    return bild;
}

} // namespace

class TilesTest : public QObject {
    Q_OBJECT

private slots:
    void workersRunEveryJobOnAnyThreadAndPassTheFirstError() {
        const int n = 3 * WorkerThreads() + 1;
        std::mutex m;
        std::multiset<int> gelaufen;
        std::set<std::thread::id> faeden;
        OnWorkers(n, [&](int i) {
            std::lock_guard l(m);
            gelaufen.insert(i);
            faeden.insert(std::this_thread::get_id());
        });
        QCOMPARE(int(gelaufen.size()), n);
        for (int i = 0; i < n; ++i) QCOMPARE(int(gelaufen.count(i)), 1);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, OnWorkers(n, [](int i) {
                                     if (i == 2) throw std::runtime_error("Kachel");
                                 }));
        // A job for every worker reaches each once, the calling thread not.
        std::multiset<std::thread::id> jeder;
        OnEveryWorker([&] {
            std::lock_guard l(m);
            jeder.insert(std::this_thread::get_id());
        });
        QCOMPARE(int(jeder.size()), WorkerThreads() - 1);
        QCOMPARE(std::set<std::thread::id>(jeder.begin(), jeder.end()).size(), jeder.size());
        QVERIFY(!jeder.contains(std::this_thread::get_id()));
        // Posted tasks run beside the caller, and a caller waiting for jobs
        // is not held up by them.
        std::atomic<int> erledigt{0};
        for (int i = 0; i < 20; ++i) Post([&] { ++erledigt; });
        OnWorkers(n, [](int) {});
        WaitForPosted();
        QCOMPARE(erledigt.load(), 20);
    }

    void tilesPaintAsOnePainter() {
        // A table crowded into a few rows under a long frame, turned text:
        // the tiles, and any area painted again, are the one painter's
        // picture, at the screen's scale too.
        QImage messen(1, 1, QImage::Format_RGB32);
        QPainter mp(&messen);
        QtCanvas mass(mp);
        DisplayList list(mass);
        list.Pen.Color = clBlue;
        list.Rectangle(2, 2, 698, 598);
        list.Font.Size = 7;
        list.TextAlign = TA_LEFT | TA_TOP;
        for (int r = 0; r < 40; ++r) {
            list.MoveTo(20, 40 + 6 * r);
            list.LineTo(680, 40 + 6 * r);
            for (int k = 0; k < 20; ++k) list.TextOut(22 + 32 * k, 41 + 6 * r, std::to_string(r * 1000 + k * 7) + ",5 V");
        }
        list.Font.Escapement = 900;
        list.TextOut(690, 580, "Zwischenwerte");
        list.Finish();
        mp.end();
        for (const double scale : {1.0, 1.5}) {
            const QSize gross(int(700 * scale), int(600 * scale));
            const QImage eins = EinMaler(list, gross, scale);
            QVERIFY2(Kacheln(list, gross, scale) == eins, QByteArray::number(scale));
            QImage teile = eins;
            for (const QRect& a : {QRect(0, 30, 200, 70), QRect(150, 60, 400, 130), QRect(333, 17, 1, 500)}) {
                teile.fill(Qt::red);
                Teil(list, teile, a, scale);
                QVERIFY2(teile.copy(a) == eins.copy(a), QByteArray::number(scale));
            }
        }
    }

    void differencesPaintedAgainGiveTheNewPicture() {
        // A drawing and an edit of it (calls put in, left out, changed; a
        // white sheet with a frame put in at the start, under all, as a
        // drag's frame is): the old picture, painted again over the
        // differences, is the new one, and so is the new one in tiles.
        struct Zug {
            int art; // 0 line, 1 frame, 2 white rectangle, 3 filled, 4 text, 5 ellipse
            std::int32_t x1, y1, x2, y2, breite;
            TColor farbe;
            bool xorStift;
        };
        std::mt19937 rng(7);
        auto zahl = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const TColor farben[] = {clBlack, clRed, clBlue, clWhite, clGreen};
        auto zufall = [&] {
            Zug z{zahl(0, 5), zahl(-20, 600), zahl(-20, 520), zahl(-20, 600), zahl(-20, 520), zahl(0, 3),
                  farben[zahl(0, 4)], zahl(0, 9) == 0};
            return z;
        };
        QImage messen(1, 1, QImage::Format_RGB32);
        QPainter mp(&messen);
        QtCanvas mass(mp);
        auto aufnehmen = [&](const std::vector<Zug>& zuege) {
            auto l = std::make_unique<DisplayList>(mass);
            for (const Zug& z : zuege) {
                l->Pen.Color = z.art == 2 ? clBlack : z.farbe;
                l->Pen.Width = z.breite;
                l->Pen.Mode = z.xorStift ? TPenMode::pmXor : TPenMode::pmCopy;
                l->Brush.Style = z.art == 1 ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
                l->Brush.Color = z.art == 2 ? clWhite : z.farbe;
                switch (z.art) {
                case 0:
                    // Along rows and columns too, as a table's lines run.
                    l->MoveTo(z.x1, z.y1);
                    l->LineTo(z.x2 % 4 == 0 ? z.x1 : z.x2, z.x2 % 4 == 1 ? z.y1 : z.y2);
                    break;
                case 1:
                case 2: l->Rectangle(z.x1, z.y1, z.x2, z.y2); break;
                case 3: l->FillRect({std::min(z.x1, z.x2), std::min(z.y1, z.y2), std::max(z.x1, z.x2), std::max(z.y1, z.y2)}); break;
                case 4:
                    l->Font.Size = z.breite == 3 ? 60 : 6 + z.breite; // large glyphs too
                    l->Font.Escapement = z.breite == 3 ? 0 : std::array{0, 50, 2700, 900, -1800, 1800}[std::size_t((z.y2 % 6 + 6) % 6)]; // turned too
                    // Cells shrunk to a nominal height, which puts edges between pixels.
                    l->TextCellHeight = z.x2 % 3 == 0 ? 4 + (z.y2 & 3) : 0;
                    l->TextAlign = z.y1 % 2 ? TA_CENTER | TA_BASELINE : TA_LEFT | TA_TOP;
                    l->TextOut(z.x1, z.y1, "U " + std::to_string(z.x2) + " V");
                    break;
                default: l->Ellipse(z.x1, z.y1, z.x2, z.y2); break;
                }
            }
            l->Finish();
            return l;
        };
        const QSize gross(580, 500);
        const Zug blatt{2, 0, 0, 580, 500, 1, clBlack, false}, rahmen{1, 18, 4, 576, 496, 2, clBlue, false};
        for (int fall = 0; fall < 120; ++fall) {
            std::vector<Zug> vorher;
            for (int k = zahl(1, 60); k > 0; --k) vorher.push_back(zufall());
            if (fall % 3 == 0) vorher.insert(vorher.begin() + zahl(0, 2) % int(vorher.size()), blatt);
            std::vector<Zug> nachher = vorher;
            for (int k = zahl(1, 4); k > 0; --k) {
                const int wo = zahl(0, int(nachher.size()));
                switch (zahl(0, 3)) {
                case 0: nachher.insert(nachher.begin() + wo, zufall()); break;
                case 1: if (wo < int(nachher.size())) nachher.erase(nachher.begin() + wo); break;
                case 2: if (wo < int(nachher.size())) nachher[std::size_t(wo)].x2 += zahl(-5, 5); break;
                default:
                    // The sheet and its frame, at the start under everything.
                    nachher.insert(nachher.begin() + std::min<int>(1, int(nachher.size())), {blatt, rahmen});
                    break;
                }
            }
            const auto alt = aufnehmen(vorher);
            const auto neu = aufnehmen(nachher);
            const double scale = fall % 2 ? 1.5 : 1.0;
            const QSize geraet(int(gross.width() * scale), int(gross.height() * scale));
            const QImage soll = EinMaler(*neu, geraet, scale);
            QImage bild = EinMaler(*alt, geraet, scale);
            for (const TRect& a : DisplayList::Differences(*alt, *neu)) {
                const QRect d(QPoint(int(std::floor(a.Left * scale)), int(std::floor(a.Top * scale))),
                              QPoint(int(std::ceil(a.Right * scale)) - 1, int(std::ceil(a.Bottom * scale)) - 1));
                Teil(*neu, bild, d, scale);
            }
            QVERIFY2(bild == soll, QByteArray::number(fall));
            QVERIFY2(Kacheln(*neu, geraet, scale) == soll, QByteArray::number(fall));
        }
        mp.end();
    }

    void tileMemoryIsTakenAgainAndGivenBack() {
        const TileMemory vorher = TileMemoryNow();
        {
            std::vector<QImage> kacheln;
            for (int i = 0; i < 20; ++i) kacheln.push_back(TileImage(QSize(kTile, kTile - i)));
            for (const QImage& k : kacheln) QVERIFY(!k.isNull());
            QCOMPARE(TileMemoryNow().used - vorher.used, 20 * std::size_t(kTile) * kTile * 4);
            // A copy keeps the memory; a larger one is no tile's.
            const QImage kopie = kacheln.front();
            kacheln.erase(kacheln.begin());
            QCOMPARE(TileMemoryNow().used - vorher.used, 20 * std::size_t(kTile) * kTile * 4);
            QVERIFY(!TileImage(QSize(kTile + 1, 4)).isNull());
        }
        // Gone, the tiles' memory waits for the next; given back but what is kept.
        QCOMPARE(TileMemoryNow().used, vorher.used);
        QVERIFY(TileMemoryNow().free >= 20 * std::size_t(kTile) * kTile * 4);
        TileMemoryRelease(0);
        QVERIFY(TileMemoryNow().free < 8 * std::size_t(kTile) * kTile * 4 || vorher.used > 0);
        const QImage wieder = TileImage(QSize(kTile, kTile));
        QVERIFY(!wieder.isNull());
    }
};

QTEST_MAIN(TilesTest)
#include "tiles_test.moc"
