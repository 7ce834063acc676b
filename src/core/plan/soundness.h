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
// - every link held to the rule of its kind (link_rules: the table of link
//   kinds): inside the plan, never to its own element where the kind says
//   so, mirrored where it is mirrored, in no ring where a ring would walk or
//   copy, and no stored name that points nowhere; stamp link texts that
//   name their partner;
// - every TV with its two boundary entries, its boundary signals in the plan;
// - title-block lists within their caps, counts equal to the lists;
// - positions and sizes within kZeichenGrenze.
std::vector<std::string> PlanPruefen(const PlanDocument& doc);

} // namespace beb
