#pragma once
#include <functional>

namespace beb::gui {

// The drawing threads: one set for the program's life, so that what a
// thread's fonts keep serves every later picture. Any thread takes any
// job: the shaped texts are shared by all of them (see text_cache.h).

// Runs job(0) .. job(n - 1) on the worker threads and the calling one and
// waits for all; the first exception goes on to the caller. These jobs go
// before any posted task: the caller waits for them.
void OnWorkers(int n, const std::function<void(int)>& job);
// How many threads OnWorkers uses, the calling one included.
int WorkerThreads();
// Runs task on a worker thread later and returns at once. A task must not
// throw; it runs before the threads end.
void Post(std::function<void()> task);
// Runs f once on each worker thread (not the calling one) and waits: for
// dropping what each thread keeps.
void OnEveryWorker(const std::function<void()>& f);
// Waits until every posted task has run (tests, and before the threads end).
void WaitForPosted();
// Ends the worker threads after their tasks; runs by itself before the
// application object goes, as the fonts the threads keep must go first.
void StopWorkers();

} // namespace beb::gui
