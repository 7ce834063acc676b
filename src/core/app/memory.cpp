#include "core/app/memory.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>

#include <unistd.h>

namespace beb {

void SpeicherEinrichten() {
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    // Set explicitly, the threshold no longer rises by itself after the
    // first large blocks; without it every picture a paint makes would be
    // mapped anew, page by page.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

namespace {

// Resident bytes less those in use from the allocator, when last returned.
std::atomic<std::size_t> sockel{0};

std::size_t Ungenutzt() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    const struct mallinfo2 m = mallinfo2();
    const std::size_t rss = std::size_t(std::max(resident, 0L)) * std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t belegt = m.uordblks + m.hblkhd;
    return rss > belegt ? rss - belegt : 0;
}

} // namespace

void SpeicherZurueckgeben() {
    malloc_trim(0);
    sockel = Ungenutzt();
}

std::size_t SpeicherUngenutzt() {
    const std::size_t u = Ungenutzt(), s = sockel;
    return u > s ? u - s : 0;
}

} // namespace beb
