#pragma once
#include "core/base/dump.h"

namespace beb {

class TTeilVerb;
class TVCalcContext;

// The results of the last calculation of every partial connection, as
// `key=value` lines: per TV its totals, flags and error lines
// (`TV1.Fehler[0]=Abschnitt 2 Abstände fehlen `), per section its bounds and
// every field of its calculation record under the field's name
// (`TV1.TVBRech[2].UB=...`, `TV1.TVBRech[2].ILB[3].betr=...`): complex values
// as `.re`, `.im`, `.betr` and `.wink`, conductor entries from 1 to the
// profile's conductor count or the last entry that holds a value.
// TVKette is the plan's TV chain, c the work area that calculated it.
void DumpCalc(DumpWriter& d, const TVCalcContext& c, const TTeilVerb* TVKette);

} // namespace beb
