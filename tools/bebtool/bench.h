#pragma once
#include <string>

namespace bebtool {

// Times loading, calculating and painting the plan at PATH beside their
// baselines and prints name=min/median ms lines and the ratios.
int Bench(const std::string& path);

} // namespace bebtool
