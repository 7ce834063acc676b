#pragma once
#include "core/base/dump.h"
#include "core/signal/signal.h"

namespace beb {

// Every stored field of a signal as `<FIndex>.<field>=value` lines.
void DumpSignal(DumpWriter& d, const TSignal& s);

} // namespace beb
