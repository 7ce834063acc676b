#pragma once

#include <cstddef>

namespace beb {

// The allocator settings the program runs with, set once at start before
// anything large is allocated; `bebtool bench` sets the same, so that what
// it measures is what the program does. Freed memory stays with the
// process (a document closed and opened again, the picture of each paint,
// the second calculation after opening reuse it instead of faulting in new
// pages), and large blocks up to 32 MB come from the heap rather than each
// from a mapping of its own.
void SpeicherEinrichten();

// Gives the memory the allocator holds free back to the system, on every
// thread's heap: for a program that is idle after drawing, so that what a
// zoom shown before took does not stay with the process. The next large
// drawing takes it again page by page.
void SpeicherZurueckgeben();
// The resident memory the allocator holds unused, in bytes, beyond what it
// held so after the last SpeicherZurueckgeben (the program's code and
// mappings are in that as well): a return is worth its cost only past a
// good amount.
std::size_t SpeicherUngenutzt();

} // namespace beb
