#pragma once
#include "core/base/dump.h"
#include "core/track/track.h"

namespace beb {

// Every stored field of a track as `<FIndex>.<field>=value` lines, from the
// record's layout (track.cpp).
void DumpGleis(DumpWriter& d, const TGleis& g);

} // namespace beb
