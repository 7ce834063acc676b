#include "core/base/big_memory.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace beb {

namespace {

constexpr std::size_t kGross = std::size_t(2) << 20;

std::size_t Aufgerundet(std::size_t bytes) { return (bytes + kGross - 1) / kGross * kGross; }

} // namespace

void* GrossHolen(std::size_t bytes) {
    if (bytes < kGross) return ::operator new(bytes);
    if (bytes > std::size_t(-1) - kGross) throw std::bad_alloc();
    const std::size_t n = Aufgerundet(bytes);
    void* p = nullptr;
    if (posix_memalign(&p, kGross, n) != 0 || !p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: without huge pages the memory is used as it is.
    (void)madvise(p, n, MADV_HUGEPAGE);
#endif
    return p;
}

void GrossGeben(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes < kGross)
        ::operator delete(p);
    else
        std::free(p);
}

} // namespace beb
