#pragma once
#include <string>

namespace bebtool {

// Times loading, calculating and painting the plan at PATH beside their
// baselines and prints name=min/median ms lines and the ratios. With GROSS,
// a larger plan is also read and opened, and the growth printed.
int Bench(const std::string& path, const std::string& gross = {});

// One run of the new-process rows, started by Bench as a program of its own.
int BenchProzess(const std::string& was, const std::string& path);

} // namespace bebtool
