#pragma once
#include "core/base/dump.h"

namespace beb {

class TStrecke;

// Every stored field of a line as `<FIndex>.<field>=value` lines, in record
// order (e.g. `ST1.Kappa[1].Kappa=0.040000000000000001`), from the record's
// layout (line_file.cpp). Profile rows are listed 1 .. OLALtgZahl; the rows
// beyond the count carry no meaning.
void DumpStrecke(DumpWriter& d, const TStrecke& s);

} // namespace beb
