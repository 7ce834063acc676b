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

// The heap in large pages (2 MB) where the system gives them on request:
// on this program's virtual machines a fault on a new 4 KB page costs tens
// of microseconds, and opening a plan of a thousand TVs touches some
// hundred megabytes in new memory (the calculation records, the drawing's
// lists on every thread), which took most of its time. The C library reads
// its allocator's setting only as a process starts, so the program starts
// itself again once, at the top of main, with the setting added to its
// environment; where it is set already, the system has no large pages on
// request, or starting again fails, it goes on as it is.
void GrosseSeitenEinrichten(char** argv);

} // namespace beb
