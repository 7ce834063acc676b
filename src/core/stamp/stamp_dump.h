#pragma once
#include "core/base/dump.h"
#include "core/stamp/stamp.h"

namespace beb {

// Every stored field of a stamp as `<FIndex>.<field>=value` lines, from the
// record's layout (stamp_record.cpp).
void DumpStempel(DumpWriter& d, const TStempel& s);

} // namespace beb
