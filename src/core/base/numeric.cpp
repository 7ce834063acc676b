#include "core/base/numeric.h"

#include "core/base/errors.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace beb {

// rintl and llrintl round as nearbyintl does (to nearest, ties to even, in
// the current mode) but skip saving and restoring the floating-point
// environment, which made rounding the largest cost of painting and of
// building sections. Only the inexact flag differs, and nothing reads it.
namespace detail {

std::int64_t Round64Rest(long double v) {
    if (!std::isfinite(v)) throw ERangeError("Ungültige Gleitkommaoperation");
    if (std::fabs(v) < 0x1p62L) return std::int64_t(std::llrintl(v));
    long double r = std::rintl(v);
    if (r < (long double)std::numeric_limits<std::int64_t>::min() ||
        r > (long double)std::numeric_limits<std::int64_t>::max())
        throw ERangeError();
    return std::int64_t(r);
}

void RoundOutOfRange() { throw ERangeError(); }

} // namespace detail

std::int32_t Trunc(long double v) {
    if (!std::isfinite(v)) throw ERangeError("Ungültige Gleitkommaoperation");
    long double t = std::truncl(v);
    if (t < (long double)std::numeric_limits<std::int32_t>::min() ||
        t > (long double)std::numeric_limits<std::int32_t>::max())
        throw ERangeError();
    return std::int32_t(t);
}

double Round3(double v) {
    if (!std::isfinite(v)) return v;
    return double(std::rintl((long double)v * 1000.0L) / 1000.0L);
}

float RadF(double degrees) { return float(degrees * M_PI / 180.0); }
double SinDeg(double degrees) { return std::sin(double(RadF(degrees))); }
double CosDeg(double degrees) { return std::cos(double(RadF(degrees))); }

std::int32_t AddChecked(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw ERangeError("Integer-Überlauf");
    return r;
}
std::int32_t SubChecked(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw ERangeError("Integer-Überlauf");
    return r;
}
std::int32_t MulChecked(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw ERangeError("Integer-Überlauf");
    return r;
}

} // namespace beb
