#pragma once
#include "core/base/types.h"

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace beb {
class DisplayList;
}

namespace beb::gui {

// Draws a kept drawing into image, whose pixel (0, 0) shows the logical point
// origin (screen mapping), split into horizontal bands that worker threads
// paint at once. Each band replays only the calls that meet it, so a plan
// full of text takes about as long as its densest band.
//
// With areas (logical units) only those parts of the image are cleared to
// white and drawn anew; without, the whole image is drawn over what it holds.
void ReplayInBands(const DisplayList& list, QImage& image, QPoint origin, const std::vector<TRect>& areas = {});

// The edges of at most n bands of rows from top, each ending where the work
// (per row from top) reaches its share: even, or band j's part of anteile
// (missing ones count 1); the first edge is top, the last top + work.size(),
// and each band holds at least one row (when there are rows).
std::vector<std::int32_t> GleicheArbeit(const std::vector<std::uint64_t>& work, std::int32_t top, int n,
                                        const std::vector<double>& anteile = {});

// How much work each thread does in a millisecond, by its last runs of one
// kind of work. Threads of one machine are not equally fast (a processor
// shared with other work, or with another thread of its core), and work
// split evenly waits for the slowest: the next split follows each pace.
class Tempi {
public:
    // Each thread's share (its pace, within a factor of two of the mean),
    // or nothing until every thread has been timed.
    std::vector<double> anteile() const;
    // The work thread i did and the milliseconds it took.
    void merken(const std::vector<double>& arbeit, const std::vector<double>& dauer);

private:
    mutable std::mutex m_;
    std::vector<double> tempo_;
};
// The paces at painting bands (ReplayInBands) and at recording parts.
Tempi& MalTempi();
Tempi& AufnahmeTempi();

// Runs job(0) .. job(n - 1) on the worker threads and the calling one and
// waits for all; the first exception goes on to the caller. Fixed, job i
// runs on thread i modulo WorkerThreads() every time, so that it meets the
// fonts and texts that thread keeps from before; else each thread takes the
// next job as it is free.
void OnWorkers(int n, const std::function<void(int)>& job, bool fest = false);
// How many threads OnWorkers uses, the calling one included.
int WorkerThreads();

// Ends the worker threads after dropping the fonts each of them keeps; runs
// by itself before the application object goes.
void StopBandWorkers();

} // namespace beb::gui
