// The program's memory policy: once idle, memory goes back beside the
// interface thread, keeping what the zoom shown needs and every thread.
// (What the allocator keeps and gives back is measured outside the
// sanitizers, whose allocator is another: docs/performance.md.)
#include "gui/app/memory_policy.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/canvas/text_cache.h"
#include "gui/canvas/workers.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace beb;
using namespace beb::gui;

namespace {

std::set<std::thread::id> Faeden() {
    std::mutex m;
    std::set<std::thread::id> ids;
    OnEveryWorker([&] {
        std::lock_guard l(m);
        ids.insert(std::this_thread::get_id());
    });
    return ids;
}

} // namespace

class MemoryPolicyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MemoryPolicyStart(); }

    // Idle, what the allocator holds free goes back, on a worker thread;
    // the interface thread does not wait for it and hears when it is done.
    // The fonts of the zoom shown stay, those of other zooms go.
    void idleMemoryGoesBackBesideTheInterfaceThread() {
        auto text = [](int size) {
            QImage img(200, 40, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            QtCanvas c(p);
            c.Font.Size = size;
            c.TextOut(2, 2, "Abschnitt 3");
            return img;
        };
        // Each zoom drawn on the workers too, so that each holds Qt's engines of both.
        ClearTextCache();
        OnWorkers(WorkerThreads(), [&](int) { text(10); });
        NextZoom();
        const QImage gezeigt = text(14);
        OnWorkers(WorkerThreads(), [&](int) { text(14); });
        const std::set<std::thread::id> vorher = Faeden();
        QCOMPARE(TextCacheNow().fonts, std::size_t(2));
        int getrimmt = 0;
        double dauer = -1;
        const std::thread::id hier = std::this_thread::get_id();
        QVERIFY(MemoryReleaseWhenIdle([&] { ++getrimmt; }, [&](double ms) {
            QVERIFY(std::this_thread::get_id() == hier);
            dauer = ms;
        }));
        QCOMPARE(getrimmt, 1);
        QCOMPARE(TextCacheNow().fonts, std::size_t(1));
        QTRY_VERIFY(dauer >= 0);
        // No thread ended for it, and each draws the zoom shown as before.
        QCOMPARE(Faeden(), vorher);
        std::vector<QImage> danach(static_cast<std::size_t>(WorkerThreads()));
        OnWorkers(WorkerThreads(), [&](int i) { danach[std::size_t(i)] = text(14); });
        for (const QImage& b : danach) QCOMPARE(b, gezeigt);
    }
};

QTEST_MAIN(MemoryPolicyTest)
#include "memory_policy_test.moc"
