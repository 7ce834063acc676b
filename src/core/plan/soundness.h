#pragma once
// The plan's soundness: what every plan the program makes or saves must hold,
// so that it opens again, draws and calculates. Read-only: it looks, it
// changes nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace beb {

class PlanDocument;

// The largest plan coordinate, length or height (mm, either sign) that the
// drawing takes at every zoom and on paper. The dialogs store far less.
inline constexpr std::int32_t kZeichenGrenze = 100000;

// One line per fault found, naming the element; empty for a sound plan:
// - identifiers unique per chain, stamp names unique;
// - stamp links that point both ways with matching texts, never to the stamp
//   itself, and no link text without its link;
// - cable partners, reference lines and a TV's links inside the plan, never
//   to the element itself, and reference lines without cycles;
// - every TV with its two boundary entries, its boundary signals in the plan;
// - title-block lists within their caps, counts equal to the lists;
// - positions and sizes within kZeichenGrenze.
std::vector<std::string> PlanPruefen(const PlanDocument& doc);

} // namespace beb
