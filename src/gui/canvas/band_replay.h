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

// The work of bands of rows (or of columns), from what starts (ab) and ends
// (bis) in each (DisplayList::Work): a band draws every call that meets it,
// a call across two bands in both.
class Zeilenarbeit {
public:
    Zeilenarbeit(const std::vector<std::uint64_t>& ab, const std::vector<std::uint64_t>& bis);
    std::size_t rows() const { return ab_.size() - 1; }
    // The work of rows t up to b (excluded).
    std::uint64_t band(std::size_t t, std::size_t b) const { return ab_[b] - bis_[t]; }

private:
    std::vector<std::uint64_t> ab_, bis_; // sums of the rows before each
};

// The edges of at most n bands of rows from top, split so that the band
// that takes longest, by its work and its part of anteile (missing ones
// count 1), takes as little as can be; the first edge is top, the last
// top + rows, and each band holds at least one row (when there are rows).
std::vector<std::int32_t> GleicheArbeit(const Zeilenarbeit& work, std::int32_t top, int n,
                                        const std::vector<double>& anteile = {});

// Bands across the rows or, where the work crowds into a few rows, across
// the columns: kanten are their edges (logical units, from top or left),
// laengste the work of the longest by its share.
struct Bandplan {
    bool spalten = false;
    std::vector<std::int32_t> kanten;
    double laengste = 0;
};
// At most n bands, none narrower than 16 pixels where there is room, split
// as GleicheArbeit splits, the way whose longest band is shorter.
Bandplan BaenderPlanen(const Zeilenarbeit& zeilen, std::int32_t top, const Zeilenarbeit& spalten, std::int32_t left,
                       int n, const std::vector<double>& anteile = {});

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
// Runs f once on each of them, the calling one included, and waits.
void OnEveryWorker(const std::function<void()>& f);
// Whether the worker threads are there (OnWorkers makes them when not).
bool WorkersRunning();

// Ends the worker threads after dropping the fonts each of them keeps; runs
// by itself before the application object goes.
void StopBandWorkers();
// Work of an idle program that may take long (ending the worker threads,
// with faedenBeenden, then job) on a thread of its own, so that input is
// taken meanwhile; fertig then runs on the application's thread. One at a
// time: asked while the one before still runs, it does nothing and says so
// (false; the caller asks again when next idle); StopBandWorkers waits for it.
bool ImLeerlauf(bool faedenBeenden, std::function<void()> job, std::function<void()> fertig = {});

} // namespace beb::gui
