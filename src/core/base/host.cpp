/*
 * Answers the host's questions about date, time and files from the system, or from fixed values
 * when useSystemClock is off.
 */
#include "core/base/host.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace beb {

TDate DefaultHost::today() const {
    if (!useSystemClock) return fixedToday;
    const auto now = std::chrono::system_clock::now();
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
    return TDate{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

TTime HostServices::timeOfDay() const {
    const std::time_t t = std::time(nullptr);
    std::tm lt{};
    // A failed conversion yields 00:00:00.
    if (!localtime_r(&t, &lt)) return {};
    return TTime{lt.tm_hour, lt.tm_min, lt.tm_sec};
}

TTime DefaultHost::timeOfDay() const {
    if (!useSystemClock) return fixedTime;
    return HostServices::timeOfDay();
}

bool DefaultHost::fileExists(const std::string& path) const {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing; a directory is
    // false too.
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace beb
