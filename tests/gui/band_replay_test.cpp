// Painting a kept drawing in bands on several threads.
#include "core/base/display_list.h"
#include "gui/canvas/band_replay.h"
#include "gui/canvas/qtcanvas.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <array>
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

// The drawing as one painter draws it on a white picture of size.
QImage EinMaler(const DisplayList& list, QSize size) {
    QImage bild(size, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QtCanvas c(p);
    list.Replay(c);
    return bild;
}

} // namespace

class BandReplayTest : public QObject {
    Q_OBJECT

private slots:
    void bandsOfEvenWork() {
        struct Fall {
            const char* name;
            std::vector<std::uint64_t> ab; // work starting in each row
            int n;
            std::vector<std::int32_t> edges; // from top 10
            std::vector<double> shares = {};
            std::vector<std::uint64_t> bis = {}; // work ending in each row; else as it starts
        };
        const std::vector<Fall> faelle = {
            {"even", {1, 1, 1, 1, 1, 1, 1, 1}, 4, {10, 12, 14, 16, 18}},
            {"crowded rows get thin bands", {0, 0, 8, 8, 0, 0, 0, 0}, 2, {10, 13, 18}},
            // A heavy row takes a band of its own; the others share the rest.
            {"one heavy row", {1, 1, 20, 1, 1, 1, 1}, 3, {10, 12, 13, 17}},
            {"nothing to draw", {0, 0, 0, 0}, 4, {10, 14}},
            {"more bands than rows", {5, 5}, 8, {10, 11, 12}},
            {"one band", {3, 1, 4}, 1, {10, 13}},
            {"no rows", {}, 4, {10, 10}},
            // A thread three times as fast takes three times the work.
            {"by pace", {1, 1, 1, 1, 1, 1, 1, 1}, 2, {10, 16, 18}, {3, 1}},
            {"no pace known counts as even", {1, 1, 1, 1}, 2, {10, 12, 14}, {0, std::nan("")}},
            // Texts of height 2 in every row pair: a cut through a pair draws
            // it in both bands, so the cuts go between the pairs.
            {"calls across a cut count twice", {4, 0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0}, 3, {10, 14, 18, 22}, {},
             {0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0, 4}},
            // A call over all rows is in every band: only the rest is split.
            {"a call over all rows", {10, 1, 1, 1, 1, 1}, 2, {10, 13, 16}, {}, {1, 1, 1, 1, 1, 10}},
        };
        for (const Fall& f : faelle) {
            const Zeilenarbeit w(f.ab, f.bis.empty() ? f.ab : f.bis);
            QVERIFY2(GleicheArbeit(w, 10, f.n, f.shares) == f.edges, f.name);
        }
    }

    void bandsAcrossRowsOrColumns() {
        // Work by rows and by columns of 64 pixels each, 8 bands.
        auto profil = [](const std::vector<std::uint64_t>& ab, const std::vector<std::uint64_t>& bis) {
            return Zeilenarbeit(ab, bis);
        };
        const std::vector<std::uint64_t> eben(64, 1);
        // Tall calls, each over all rows in its column: no row band can
        // split them, column bands can.
        std::vector<std::uint64_t> oben(64, 0), unten(64, 0);
        oben[0] = unten[63] = 64;
        const Bandplan quer = BaenderPlanen(profil(oben, unten), 0, profil(eben, eben), 100, 8);
        QVERIFY(quer.spalten);
        QCOMPARE(quer.kanten, (std::vector<std::int32_t>{100, 116, 132, 148, 164}));
        // The same across: rows.
        const Bandplan laengs = BaenderPlanen(profil(eben, eben), 0, profil(oben, unten), 100, 8);
        QVERIFY(!laengs.spalten);
        QCOMPARE(laengs.kanten.front(), 0);
        // Even either way: rows; bands no narrower than 16.
        const Bandplan gleich = BaenderPlanen(profil(eben, eben), 0, profil(eben, eben), 0, 8);
        QVERIFY(!gleich.spalten);
        QCOMPARE(gleich.kanten, (std::vector<std::int32_t>{0, 16, 32, 48, 64}));
        QCOMPARE(gleich.laengste, 16.0);
    }

    void fixedJobsStayOnTheirThreads() {
        // Job i runs on the same thread every time, as the texts each thread
        // has shaped are its own; free jobs all run too.
        const int n = 3 * WorkerThreads() + 1;
        auto threadsOf = [&](bool fest) {
            std::mutex m;
            std::vector<std::thread::id> ids(static_cast<std::size_t>(n));
            OnWorkers(
                n,
                [&](int i) {
                    std::lock_guard l(m);
                    ids[std::size_t(i)] = std::this_thread::get_id();
                },
                fest);
            return ids;
        };
        const auto a = threadsOf(true);
        for (int k = 0; k < 5; ++k) QVERIFY(threadsOf(true) == a);
        QVERIFY(a[0] == std::this_thread::get_id());
        QCOMPARE(std::set<std::thread::id>(a.begin(), a.end()).size(), std::size_t(std::min(n, WorkerThreads())));
        for (const std::thread::id& id : threadsOf(false)) QVERIFY(id != std::thread::id());
        // A job for every thread reaches each once, the calling one too.
        std::mutex m;
        std::multiset<std::thread::id> jeder;
        OnEveryWorker([&] {
            std::lock_guard l(m);
            jeder.insert(std::this_thread::get_id());
        });
        QVERIFY(jeder == std::multiset<std::thread::id>(a.begin(), a.begin() + WorkerThreads()));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, OnWorkers(
                                                         n,
                                                         [](int i) {
                                                             if (i == 2) throw std::runtime_error("Band");
                                                         },
                                                         true));
    }

    void unevenBandsPaintAsOnePainter() {
        // A table crowded into a few rows under a long frame: the bands are
        // cut where the work is, and the picture is still the one a single
        // painter paints, also where only some areas are painted again.
        QImage messen(400, 300, QImage::Format_RGB32);
        QPainter mp(&messen);
        QtCanvas mass(mp);
        DisplayList list(mass);
        list.Pen.Color = clBlue;
        list.Rectangle(2, 2, 398, 298);
        list.Font.Size = 7;
        list.TextAlign = TA_LEFT | TA_TOP;
        for (int r = 0; r < 12; ++r) {
            list.MoveTo(20, 40 + 6 * r);
            list.LineTo(380, 40 + 6 * r);
            for (int k = 0; k < 12; ++k) list.TextOut(22 + 30 * k, 41 + 6 * r, std::to_string(r * 1000 + k * 7) + ",5 V");
        }
        list.Font.Escapement = 900;
        list.TextOut(390, 280, "Zwischenwerte");
        mp.end();

        // Crowded into rows, the work is split across the columns.
        const DisplayList::Arbeit arbeit = list.Work({0, 0, 400, 300});
        auto profil = [](const DisplayList::Profil& p) {
            return Zeilenarbeit({p.ab.begin(), p.ab.end()}, {p.bis.begin(), p.bis.end()});
        };
        QVERIFY(BaenderPlanen(profil(arbeit.zeilen), 0, profil(arbeit.spalten), 0, 8).spalten);

        const QImage eins = EinMaler(list, {400, 300});
        QImage baender(400, 300, QImage::Format_RGB32);
        baender.fill(Qt::white);
        ReplayInBands(list, baender, {0, 0});
        QCOMPARE(baender, eins);

        QImage teile = eins;
        const std::vector<TRect> areas = {{0, 30, 200, 70}, {150, 60, 400, 130}};
        for (const TRect& a : areas)
            for (int y = a.Top; y < a.Bottom; ++y)
                for (int x = a.Left; x < a.Right; ++x) teile.setPixel(x, y, qRgb(255, 0, 0));
        ReplayInBands(list, teile, {0, 0}, areas);
        QCOMPARE(teile, eins);
    }

    void idleWorkEndsTheThreadsBesideTheInterface() {
        // The idle work ends the threads and runs its job on a thread of its
        // own, one job after the other, and tells the interface's thread
        // when done; the pictures painted after, on new threads, are the same.
        QImage messen(300, 120, QImage::Format_RGB32);
        QPainter mp(&messen);
        QtCanvas mass(mp);
        DisplayList list(mass);
        list.Font.Size = 9;
        for (int r = 0; r < 10; ++r) list.TextOut(4, 4 + 11 * r, "Abschnitt " + std::to_string(r) + ": 27,5 kV");
        mp.end();
        auto malen = [&] {
            QImage bild(300, 120, QImage::Format_RGB32);
            bild.fill(Qt::white);
            ReplayInBands(list, bild, {0, 0});
            return bild;
        };
        const QImage vorher = malen();
        QVERIFY(WorkersRunning());
        const std::thread::id hier = std::this_thread::get_id();
        std::mutex m;
        std::vector<int> reihenfolge;
        int fertig = 0;
        for (const bool beenden : {true, false, true}) {
            const int bisher = fertig;
            const bool begonnen = ImLeerlauf(
                beenden,
                [&, beenden] {
                    std::lock_guard l(m);
                    // 2 where the job ran on the interface's thread.
                    reihenfolge.push_back(std::this_thread::get_id() == hier ? 2 : beenden ? 1 : 0);
                },
                [&] {
                    QVERIFY(std::this_thread::get_id() == hier);
                    ++fertig;
                });
            QVERIFY(begonnen);
            if (beenden) QVERIFY(!WorkersRunning());
            QCOMPARE(malen(), vorher);
            QTRY_COMPARE(fertig, bisher + 1);
        }
        // Asked while the one before still runs, the interface thread does
        // not wait: nothing is done, and it says so.
        std::atomic<bool> los{false};
        QVERIFY(ImLeerlauf(false, [&] {
            while (!los) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }));
        std::atomic<bool> zweiter{false};
        QVERIFY(!ImLeerlauf(true, [&] { zweiter = true; }));
        QVERIFY(WorkersRunning());
        los = true;
        bool wieder = false; // QTRY_VERIFY would ask once more after its answer
        for (int i = 0; i < 500 && !wieder; ++i) {
            wieder = ImLeerlauf(false, {});
            if (!wieder) QTest::qWait(10);
        }
        QVERIFY(wieder);
        QVERIFY(!zweiter);
        QTRY_COMPARE(fertig, 3);
        std::lock_guard l(m);
        QCOMPARE(reihenfolge, (std::vector<int>{1, 0, 1}));
        QCOMPARE(malen(), vorher);
    }

    void differencesRepaintEveryEdit() {
        // A drawing and an edit of it (calls put in, left out, changed; a
        // white sheet with a frame put in at the start, under all, as a
        // drag's frame is): the old picture, painted again over the
        // differences, is the new one, and so is the new one painted in bands.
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
            Zug z{zahl(0, 5), zahl(-20, 300), zahl(-20, 220), zahl(-20, 300), zahl(-20, 220), zahl(0, 3),
                  farben[zahl(0, 4)], zahl(0, 9) == 0};
            return z;
        };
        auto aufnehmen = [](DisplayList& l, const std::vector<Zug>& zuege) {
            l.Clear();
            for (const Zug& z : zuege) {
                l.Pen.Color = z.art == 2 ? clBlack : z.farbe;
                l.Pen.Width = z.breite;
                l.Pen.Mode = z.xorStift ? TPenMode::pmXor : TPenMode::pmCopy;
                l.Brush.Style = z.art == 1 ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
                l.Brush.Color = z.art == 2 ? clWhite : z.farbe;
                switch (z.art) {
                case 0:
                    // Along rows and columns too, as a table's lines run.
                    l.MoveTo(z.x1, z.y1);
                    l.LineTo(z.x2 % 4 == 0 ? z.x1 : z.x2, z.x2 % 4 == 1 ? z.y1 : z.y2);
                    break;
                case 1:
                case 2: l.Rectangle(z.x1, z.y1, z.x2, z.y2); break;
                case 3: l.FillRect({std::min(z.x1, z.x2), std::min(z.y1, z.y2), std::max(z.x1, z.x2), std::max(z.y1, z.y2)}); break;
                case 4:
                    l.Font.Size = z.breite == 3 ? 60 : 6 + z.breite; // large glyphs too
                    l.Font.Escapement = z.breite == 3 ? 0 : std::array{0, 50, 2700, 900, -1800, 1800}[std::size_t((z.y2 % 6 + 6) % 6)]; // turned too
                    // Cells shrunk to a nominal height, which puts edges between pixels.
                    l.TextCellHeight = z.x2 % 3 == 0 ? 4 + (z.y2 & 3) : 0;
                    l.TextAlign = z.y1 % 2 ? TA_CENTER | TA_BASELINE : TA_LEFT | TA_TOP;
                    l.TextOut(z.x1, z.y1, "U " + std::to_string(z.x2) + " V");
                    break;
                default: l.Ellipse(z.x1, z.y1, z.x2, z.y2); break;
                }
            }
        };
        QImage messen(280, 200, QImage::Format_RGB32);
        QPainter mp(&messen);
        QtCanvas mass(mp);
        DisplayList alt(mass), neu(mass);
        auto malen = [](const DisplayList& l) { return EinMaler(l, {280, 200}); };
        const Zug blatt{2, 0, 0, 280, 200, 1, clBlack, false}, rahmen{1, 18, 4, 276, 196, 2, clBlue, false};
        for (int fall = 0; fall < 300; ++fall) {
            std::vector<Zug> vorher;
            for (int k = zahl(1, 40); k > 0; --k) vorher.push_back(zufall());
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
            aufnehmen(alt, vorher);
            aufnehmen(neu, nachher);
            const std::vector<TRect> areas = DisplayList::Differences(alt, neu);
            const QImage soll = malen(neu);
            QImage bild = malen(alt);
            if (!areas.empty()) ReplayInBands(neu, bild, {0, 0}, areas);
            QVERIFY2(bild == soll, QByteArray::number(fall));
            bild.fill(Qt::white);
            ReplayInBands(neu, bild, {0, 0});
            QVERIFY2(bild == soll, QByteArray::number(fall)); // the bands' lines are those of one painter
            // Any cut, across the rows or the columns, leaves the pixels as
            // they are; so does painting it through the list's index (made
            // of some of the calls: the rest are looked at one by one).
            const int x = zahl(1, 279), y = zahl(1, 199);
            for (const bool index : {false, true}) {
                if (index) neu.Indizieren(std::size_t(zahl(1, int(neu.Calls().size()))));
                for (const TRect& streifen : {TRect{x, 0, zahl(x + 1, 280), 200}, TRect{0, y, 280, zahl(y + 1, 200)}}) {
                    bild.fill(Qt::red);
                    ReplayInBands(neu, bild, {0, 0}, {streifen});
                    const QRect r(streifen.Left, streifen.Top, streifen.Right - streifen.Left,
                                  streifen.Bottom - streifen.Top);
                    QVERIFY2(bild.copy(r) == soll.copy(r), QByteArray::number(fall));
                }
            }
        }

        // Putting in a sheet and its frame before the plan repaints their
        // edges, not the whole sheet.
        std::vector<Zug> plan;
        for (int k = 0; k < 30; ++k) plan.push_back({4, 400 + k * 70, 400 + k * 40, 0, 0, 1, clBlack, false});
        std::vector<Zug> gezogen = plan;
        gezogen.insert(gezogen.begin(), {{2, 0, 0, 2800, 2000, 1, clBlack, false}, {1, 180, 40, 2760, 1960, 2, clBlue, false}});
        aufnehmen(alt, plan);
        aufnehmen(neu, gezogen);
        double flaeche = 0;
        for (const TRect& a : DisplayList::Differences(alt, neu)) flaeche += double(a.Right - a.Left) * (a.Bottom - a.Top);
        QVERIFY2(flaeche < 2800.0 * 2000 / 20, QByteArray::number(flaeche));
    }
};

QTEST_MAIN(BandReplayTest)
#include "band_replay_test.moc"
