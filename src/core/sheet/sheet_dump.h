#pragma once
#include "core/base/dump.h"

namespace beb {

class TSchriftfeld;

// Every stored field of the title block, keyed by its identifier
// ("SS01.GV[1].GVAddB=(+TF1)"), from the record's layout (sheet_file.cpp).
void DumpSchriftfeld(DumpWriter& d, const TSchriftfeld& s);

} // namespace beb
