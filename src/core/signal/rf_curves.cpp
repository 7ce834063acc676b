#include "core/signal/rf_curves.h"

namespace beb {

const RfCurveData* RfCurve(int r) {
    for (std::size_t i = 0; i < kRfCurveTableSize; ++i)
        if (kRfCurveTable[i].index == r) return &kRfCurveTable[i];
    return nullptr;
}

std::string RfKabelListText(int r) {
    if (r < 0 || r > kRfKabelMax) return {};
    if (r == 0) return "ohne Reduktion";
    // The list names the line this cable was measured on; its end stations
    // are the placeholder names used for lines elsewhere in the program.
    if (r == 24) return "F2413 A-Stadt-B-Stadt";
    if (r >= 26 && r <= 31) return std::string("AJ-PLEB2Y Kurve ") + char('A' + (r - 26));
    const RfCurveData* c = RfCurve(r);
    return c ? std::string(c->name) : std::string();
}

std::vector<std::string> RfKabelListe() {
    std::vector<std::string> v;
    v.reserve(kRfKabelMax + 1);
    for (int r = 0; r <= kRfKabelMax; ++r) v.push_back(RfKabelListText(r));
    return v;
}

} // namespace beb
