#include "core/app/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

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

void GrosseSeitenEinrichten(char** argv) {
    const char* alt = std::getenv("GLIBC_TUNABLES");
    const std::string vorher = alt ? alt : "";
    // Set already: by the start before, or by the user.
    if (vorher.find("glibc.malloc.hugetlb") != std::string::npos) return;
    // "always" gives them without asking, "never" not at all.
    std::string thp;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), thp);
    if (thp.find("[madvise]") == std::string::npos) return;
    const std::string neu = (vorher.empty() ? "" : vorher + ":") + "glibc.malloc.hugetlb=1";
    // By its own path, not /proc/self/exe: the process is named after
    // the file it was started from.
    std::string selbst(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", selbst.data(), selbst.size());
    if (n <= 0 || std::size_t(n) >= selbst.size()) return;
    selbst.resize(std::size_t(n));
    if (::setenv("GLIBC_TUNABLES", neu.c_str(), 1) != 0) return;
    ::execv(selbst.c_str(), argv);
    // Not started again: on as before, with the environment as it was.
    if (alt)
        ::setenv("GLIBC_TUNABLES", vorher.c_str(), 1);
    else
        ::unsetenv("GLIBC_TUNABLES");
}

} // namespace beb
