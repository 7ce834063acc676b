#include "core/base/host.h"

#include <chrono>
#include <filesystem>

namespace beb {

TDate DefaultHost::today() const {
    if (!useSystemClock) return fixedToday;
    const auto now = std::chrono::system_clock::now();
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
    return TDate{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

bool DefaultHost::fileExists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace beb
