#pragma once
#include "core/base/dump.h"
#include "core/signal/signal.h"

namespace beb {

// Every stored field of a signal as `<FIndex>.<field>=value` lines, from the
// record's layout (signal_record.cpp).
void DumpSignal(DumpWriter& d, const TSignal& s);

} // namespace beb
