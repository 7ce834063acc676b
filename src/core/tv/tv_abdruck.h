#pragma once
#include <cstdint>

namespace beb {

class TTeilVerb;

// A fingerprint of what a TV's drawing reads from the TV: its fields, its
// sections and their calculation records. Equal before and after a
// calculation (or any change), the TV draws the same as long as its line and
// boundary signals do. A difference may also come from something the
// drawing does not show: it only costs a needless redraw.
std::uint64_t ZeichenAbdruck(const TTeilVerb& t);

} // namespace beb
