#pragma once
#include "core/base/dump.h"

namespace beb {

class PlanDocument;

// The results of the last calculation of every partial connection, as
// `key=value` lines: per TV its totals, flags and error lines
// (`TV1.Fehler[0]=Abschnitt 2 Abstände fehlen `), per section its bounds,
// the intermediate values and results of the intermediate-values table and
// its error text (`TV1.TVBRech[2].UB=...`).
void DumpCalc(DumpWriter& d, const PlanDocument& doc);

} // namespace beb
