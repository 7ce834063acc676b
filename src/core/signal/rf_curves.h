#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace beb {

// One point of a reduction-factor curve: field strength E in V/km, rF.
struct RfPoint {
    std::int32_t x;
    double y;
};

// A built-in cable curve; pts50 is null where the cable has no 50 Hz curve.
struct RfCurveData {
    int index;
    const char* name;
    const RfPoint* pts;
    std::size_t n;
    const RfPoint* pts50;
    std::size_t n50;
};

// Generated table (rf_curves_data.cpp): the cable types that carry point data,
// in ascending index order.
extern const RfCurveData kRfCurveTable[];
extern const std::size_t kRfCurveTableSize;

// Highest cable-type index.
constexpr int kRfKabelMax = 34;

// The built-in data of cable type r, or null for a type without its own
// points (0, the missing curves 26..31, anything outside 0..34).
const RfCurveData* RfCurve(int r);

// Entry r of the cable list that the signal dialog and the cable chooser show
// (0..34); empty outside. Entry 0 is the plain "ohne Reduktion".
std::string RfKabelListText(int r);
// All 35 entries in order.
std::vector<std::string> RfKabelListe();

} // namespace beb
