#pragma once
#include "core/tv/teilverb.h"

#include <cstdint>
#include <vector>

namespace beb {

// A fingerprint of what a TV's drawing reads from the TV: its fields, its
// sections and their calculation records. Equal before and after a
// calculation (or any change), the TV draws the same as long as its line and
// boundary signals do. A difference may also come from something the
// drawing does not show: it only costs a needless redraw.
std::uint64_t ZeichenAbdruck(const TTeilVerb& t);

// The TV's plain fields, field by field (never the object's bytes, whose
// padding nothing sets), but for its change mark and the two hit frames its
// drawing sets anew before it reads them (Bereichkm, Bereich2): setting the
// TV's frames (RahmenSetzNeu) leaves other values there. Texts and tables
// are not among them.
using TVBytes = std::vector<unsigned char>;
void ZeichenBytes(const TTeilVerb& t, TVBytes& out);

} // namespace beb
