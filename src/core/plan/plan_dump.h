#pragma once
#include "core/base/dump.h"

namespace beb {

class PlanDocument;

// Every stored field of a plan as key=value lines: the plan's own values,
// the title block, then each chain head to tail.
void DumpPlan(DumpWriter& d, const PlanDocument& doc);

} // namespace beb
