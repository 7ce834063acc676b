#include "core/base/numtext.h"

#include <cstdio>
#include <stdexcept>

// Placeholder bodies; the German formatting rules are filled in with their tests.

namespace beb {

std::string FormatFloat(std::string_view, double value) { return FloatToStr(value); }

std::string FloatToStr(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s(buf);
    for (auto& c : s)
        if (c == '.') c = ',';
    return s;
}

bool TryStrToFloat(std::string_view, double& value) {
    value = 0;
    return false;
}

double StrToFloat(std::string_view text) {
    double v = 0;
    if (!TryStrToFloat(text, v)) throw std::invalid_argument("kein gültiger Gleitkommawert");
    return v;
}

std::string IntToStr(long long v) { return std::to_string(v); }

bool TryStrToInt(std::string_view, int& value) {
    value = 0;
    return false;
}

std::string DateToStr(const TDate& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buf;
}

std::string MonthYearText(const TDate& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d", d.month, d.year % 100);
    return buf;
}

} // namespace beb
