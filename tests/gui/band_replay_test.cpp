// Painting a kept drawing in bands on several threads.
#include "core/base/display_list.h"
#include "gui/canvas/band_replay.h"
#include "gui/canvas/qtcanvas.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace beb;
using namespace beb::gui;

class BandReplayTest : public QObject {
    Q_OBJECT

private slots:
    void bandsOfEvenWork() {
        struct Fall {
            const char* name;
            std::vector<std::uint64_t> work;
            int n;
            std::vector<std::int32_t> edges; // from top 10
            std::vector<double> shares = {};
        };
        const std::vector<Fall> faelle = {
            {"even", {1, 1, 1, 1, 1, 1, 1, 1}, 4, {10, 12, 14, 16, 18}},
            {"crowded rows get thin bands", {0, 0, 8, 8, 0, 0, 0, 0}, 2, {10, 13, 18}},
            // A heavy row ends its band, and what is left is shared anew.
            {"one heavy row", {1, 1, 20, 1, 1, 1, 1}, 3, {10, 13, 15, 17}},
            {"nothing to draw", {0, 0, 0, 0}, 4, {10, 14}},
            {"more bands than rows", {5, 5}, 8, {10, 11, 12}},
            {"one band", {3, 1, 4}, 1, {10, 13}},
            {"no rows", {}, 4, {10, 10}},
            // A thread three times as fast takes three times the work.
            {"by pace", {1, 1, 1, 1, 1, 1, 1, 1}, 2, {10, 16, 18}, {3, 1}},
            {"no pace known counts as even", {1, 1, 1, 1}, 2, {10, 12, 14}, {0, std::nan("")}},
        };
        for (const Fall& f : faelle) QVERIFY2(GleicheArbeit(f.work, 10, f.n, f.shares) == f.edges, f.name);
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

        QImage eins(400, 300, QImage::Format_RGB32);
        eins.fill(Qt::white);
        {
            QPainter p(&eins);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            QtCanvas c(p);
            list.Replay(c);
        }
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
};

QTEST_MAIN(BandReplayTest)
#include "band_replay_test.moc"
