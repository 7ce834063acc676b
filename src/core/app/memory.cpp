#include "core/app/memory.h"

#include <malloc.h>

#include <limits>

namespace beb {

void SpeicherEinrichten() {
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    // Set explicitly, the threshold no longer rises by itself after the
    // first large blocks; without it every picture a paint makes would be
    // mapped anew, page by page.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

void SpeicherZurueckgeben() { malloc_trim(0); }

} // namespace beb
