#pragma once
#include "core/base/dump.h"

#include <string>

namespace beb {

class TStrecke;
struct TGlOLA;

// Every stored field of a line as `<FIndex>.<field>=value` lines, in record
// order (e.g. `ST1.Kappa[1].Kappa=0.040000000000000001`). Profile rows are
// listed 1 .. OLALtgZahl; the rows beyond the count carry no meaning.
void DumpStrecke(DumpWriter& d, const TStrecke& s);
void DumpGlOLA(DumpWriter& d, const std::string& key, const TGlOLA& P);

} // namespace beb
