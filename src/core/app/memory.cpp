#include "core/app/memory.h"

#include <malloc.h>
#include <unistd.h>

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
