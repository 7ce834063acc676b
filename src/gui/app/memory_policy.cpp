#include "gui/app/memory_policy.h"

#include "gui/canvas/text_cache.h"
#include "gui/canvas/workers.h"

#include <QCoreApplication>
#include <QPointer>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <limits>

namespace beb::gui {

namespace {
std::atomic<bool> releasing{false};
} // namespace

void MemoryPolicyStart() {
    // Freed memory stays with the process while it works (given back when
    // idle instead).
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    // Set explicitly, the threshold no longer rises by itself after the
    // first large blocks, and blocks up to 32 MB come from the heap, where a
    // freed one is taken again, rather than from a mapping of their own,
    // which every new one faults in page by page.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

bool MemoryReleaseWhenIdle(const std::function<void()>& trimPicture, std::function<void(double ms)> done) {
    if (releasing.exchange(true)) return false;
    if (trimPicture) trimPicture();
    KeepShownZoomOnly();
    ThreadKeepShownZoomOnly(false);
    // Qt frees a thread's font engines only when asked on that thread.
    OnEveryWorker([] { ThreadKeepShownZoomOnly(true); });
    const auto start = std::chrono::steady_clock::now();
    QPointer<QCoreApplication> app = QCoreApplication::instance();
    Post([start, app, done = std::move(done)] {
        malloc_trim(0);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (done && app)
            QMetaObject::invokeMethod(app, [done, ms] { done(ms); }, Qt::QueuedConnection);
        releasing = false;
    });
    return true;
}

} // namespace beb::gui
