/*
 * Splits requests at two megabytes: smaller ones go to operator new, the rest to posix_memalign.
 * Nothing in the block records which, so a release must pass the size first requested.
 */
#include "core/base/big_memory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace beb {

namespace {

constexpr std::size_t kGross = std::size_t(2) << 20;

// Three megabytes become four; exactly two stay two.
std::size_t Aufgerundet(std::size_t bytes) { return (bytes + kGross - 1) / kGross * kGross; }

} // namespace

void* GrossHolen(std::size_t bytes) {
    if (bytes < kGross) return ::operator new(bytes);
    // Rounding up would wrap around for sizes this near the limit.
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

void FreiGeben(void* p, std::size_t bytes) noexcept {
#if defined(__linux__)
    const long groesse = sysconf(_SC_PAGESIZE);
    if (!p || groesse <= 0) return;
    const auto seite = std::uintptr_t(groesse);
    // Start rounds up and end down, sparing partly covered pages: with 4096-byte pages, address
    // 5000 and 10000 bytes give 8192 to 12288.
    const auto von = (std::uintptr_t(p) + seite - 1) / seite * seite, bis = (std::uintptr_t(p) + bytes) / seite * seite;
    if (von < bis) (void)madvise(reinterpret_cast<void*>(von), bis - von, MADV_DONTNEED);
#else
    (void)p;
    (void)bytes;
#endif
}

} // namespace beb
