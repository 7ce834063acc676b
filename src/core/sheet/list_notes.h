#pragma once
// Title-block lists that the last reading of a title block on this thread
// cut to the most rows the program keeps (a plan from elsewhere): one note
// each, for the plan reader to show. Cleared when a reading starts.
#include <string>
#include <vector>

namespace beb {

std::vector<std::string>& GekuerzteListen();

} // namespace beb
