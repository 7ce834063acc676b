/*
 * Spreads indexed jobs and single tasks over one set of threads, started on first use. Whoever
 * asks for a batch works on it too, so it gets done even where there are no workers. One mutex
 * guards the queues and counters and is released while a job or task runs. Each worker looks first
 * at its own pinned calls, then at batches, then at posted tasks, and ends only when it finds none
 * of these and a stop was asked for. Stopping takes the pool away, and a later call starts
 * another.
 */
#include "gui/canvas/workers.h"

#include "gui/canvas/text_cache.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace beb::gui {

namespace {

// Jobs a caller waits for, taken by index by whichever thread is free.
struct Batch {
    const std::function<void(int)>* job = nullptr;
    int count = 0;
    int next = 0;  // the next index to hand out
    int open = 0;  // handed out or not, not yet finished
    std::exception_ptr failed;
};

class Pool {
public:
    explicit Pool(int workers) : pinned_(std::size_t(workers)) {
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this, i] { loop(std::size_t(i)); });
    }
    ~Pool() {
        waitForPosted();
        {
            // Set under the lock, so that a worker between testing its wait condition and falling
            // asleep cannot miss the wake-up and leave join() waiting.
            std::lock_guard l(m_);
            stop_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    int threads() const { return int(threads_.size()) + 1; }

    void run(int n, const std::function<void(int)>& job) {
        Batch b;
        b.job = &job;
        b.count = n;
        b.open = n;
        std::unique_lock l(m_);
        // Workers reach b, which lives on this stack, through the pointer: it must be out of
        // batches_ before this returns, on the throwing path too.
        batches_.push_back(&b);
        l.unlock();
        work_.notify_all();
        l.lock();
        while (b.next < b.count) take(l, b);
        // Handed out is not finished: with n = 5, next may be 5 while two workers are still in
        // jobs 3 and 4, so open is 2.
        done_.wait(l, [&] { return b.open == 0; });
        batches_.erase(std::find(batches_.begin(), batches_.end(), &b));
        if (b.failed) std::rethrow_exception(b.failed);
    }

    void post(std::function<void()> task) {
        {
            std::lock_guard l(m_);
            posted_.push_back(std::move(task));
            ++pending_;
        }
        work_.notify_one();
    }

    void onEvery(const std::function<void()>& f) {
        std::unique_lock l(m_);
        int left = int(pinned_.size());
        // One call goes into each worker's own queue, so none runs f twice while another misses
        // it. The calls refer to f and left in this frame, hence the wait below. Without workers
        // left starts at 0 and f is not run.
        for (auto& q : pinned_) q.push_back([&] {
            f();
            std::lock_guard g(m_);
            if (--left == 0) done_.notify_all();
        });
        l.unlock();
        work_.notify_all();
        l.lock();
        done_.wait(l, [&] { return left == 0; });
    }

    void waitForPosted() {
        std::unique_lock l(m_);
        idle_.wait(l, [&] { return pending_ == 0; });
    }

private:
    // Called with l locked; returns with it locked.
    void take(std::unique_lock<std::mutex>& l, Batch& b) {
        // Claimed under the lock, so no two threads get the same index. An exception is kept and
        // the other indexes still run: if job 1 of 4 throws, jobs 2 and 3 run before run()
        // rethrows it.
        const int i = b.next++;
        l.unlock();
        std::exception_ptr e;
        try {
            (*b.job)(i);
        } catch (...) {
            e = std::current_exception();
        }
        l.lock();
        if (e && !b.failed) b.failed = e;
        if (--b.open == 0) done_.notify_all();
    }

    Batch* openBatch() {
        for (Batch* b : batches_)
            if (b->next < b->count) return b;
        return nullptr;
    }

    void loop(std::size_t w) {
        std::unique_lock l(m_);
        for (;;) {
            work_.wait(l, [&] { return stop_ || !pinned_[w].empty() || openBatch() || !posted_.empty(); });
            if (!pinned_[w].empty()) {
                std::function<void()> f = std::move(pinned_[w].front());
                pinned_[w].pop_front();
                l.unlock();
                f();
                l.lock();
            } else if (Batch* b = openBatch()) {
                take(l, *b);
            } else if (!posted_.empty()) {
                std::function<void()> task = std::move(posted_.front());
                posted_.pop_front();
                l.unlock();
                task();
                task = nullptr; // what it holds goes on this thread, unlocked
                l.lock();
                // Counted down only after the task has run and been destroyed, so waitForPosted
                // covers running tasks as well as queued ones.
                if (--pending_ == 0) idle_.notify_all();
            } else if (stop_) {
                break;
            }
        }
        l.unlock();
        // A thread's fonts must go while the application that made them is there.
        ForgetThreadFonts();
    }

    std::mutex m_;
    std::condition_variable work_, done_, idle_;
    std::vector<Batch*> batches_;
    std::deque<std::function<void()>> posted_;
    std::vector<std::deque<std::function<void()>>> pinned_;
    int pending_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

std::mutex poolM;
std::unique_ptr<Pool> pool;

Pool& Workers() {
    std::lock_guard l(poolM);
    if (!pool) {
        // An ideal count of 12 is clamped to 8 and gives 7 workers beside the caller. A count of 1
        // gives none; threads() is then 1, and OnWorkers and Post run their work in place.
        int workers = 0;
        // Text needs the application's font system; without it everything
        // stays on the calling thread.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            workers = std::clamp(QThread::idealThreadCount(), 1, 8) - 1;
        pool = std::make_unique<Pool>(workers);
        // Once per application: its end stops the workers.
        static const QCoreApplication* registered = nullptr;
        if (QCoreApplication* app = QCoreApplication::instance(); app && app != registered) {
            registered = app;
            qAddPostRoutine(StopWorkers);
        }
    }
    return *pool;
}

} // namespace

void OnWorkers(int n, const std::function<void(int)>& job) {
    if (n <= 0) return;
    // One job runs here: waking the threads for it would only make it wait.
    if (n == 1) return job(0);
    Pool& p = Workers();
    if (p.threads() == 1) {
        for (int i = 0; i < n; ++i) job(i);
        return;
    }
    p.run(n, job);
}

int WorkerThreads() { return Workers().threads(); }

void Post(std::function<void()> task) {
    Pool& p = Workers();
    if (p.threads() == 1) return task();
    p.post(std::move(task));
}

void OnEveryWorker(const std::function<void()>& f) { Workers().onEvery(f); }

void WaitForPosted() {
    std::unique_lock l(poolM);
    Pool* p = pool.get();
    l.unlock();
    if (p) p->waitForPosted();
}

void StopWorkers() {
    // Moved out under poolM but destroyed after its release: the destructor waits for tasks, and a
    // task that calls Workers() would otherwise block on poolM for good.
    std::unique_ptr<Pool> p;
    {
        std::lock_guard l(poolM);
        p = std::move(pool);
    }
    p.reset();
}

} // namespace beb::gui
