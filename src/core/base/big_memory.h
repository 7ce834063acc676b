#pragma once

#include <cstddef>
#include <new>

namespace beb {

// Memory for large buffers (a plan's drawing list, its picture): from two
// megabytes up it is aligned to two megabytes and offered to the kernel
// for huge pages, so that memory new to the process costs one fault per
// two megabytes rather than one per four kilobytes. A whole plan's first
// list took a tenth of a second in faults alone. Smaller blocks come from
// the usual heap. Freed blocks go back to the heap, which keeps them.
void* GrossHolen(std::size_t bytes);
void GrossGeben(void* p, std::size_t bytes) noexcept;
// Gives the memory of the whole pages within p .. p + bytes of a block
// still held back to the system; they read as zeros when next read.
void FreiGeben(void* p, std::size_t bytes) noexcept;

template <class T> struct GrossAllokator {
    using value_type = T;
    GrossAllokator() = default;
    template <class U> GrossAllokator(const GrossAllokator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(GrossHolen(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { GrossGeben(p, n * sizeof(T)); }
    template <class U> bool operator==(const GrossAllokator<U>&) const noexcept { return true; }
};

} // namespace beb
