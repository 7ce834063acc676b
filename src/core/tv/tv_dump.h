#pragma once
#include "core/base/dump.h"

namespace beb {

class TTeilVerb;

// Every stored field of a TV as `<FIndex>.<field>=value` lines, in record
// order; sections as `<FIndex>.TVAbschnitt[i].<field>`. Written from the
// record's layout (tv_record.cpp).
void DumpTV(DumpWriter& d, const TTeilVerb& t);

} // namespace beb
