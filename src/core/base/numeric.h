#pragma once
#include <algorithm>
#include <cstdint>

namespace beb {

namespace detail {
std::int64_t Round64Rest(long double v);
[[noreturn]] void RoundOutOfRange();
} // namespace detail

// Round to nearest, ties to even, into 64 bits. Throws ERangeError for NaN,
// infinity or what does not fit.
inline std::int64_t Round64(long double v) {
#if defined(__x86_64__) && defined(__GNUC__)
    // Below 2^62 (NaN and infinity are not) fistp rounds exactly as llrintl,
    // which issues that instruction; issued inline, it spares a library call
    // for every coordinate drawn.
    if (__builtin_fabsl(v) < 0x1p62L) {
        std::int64_t r;
        asm("fistpll %0" : "=m"(r) : "t"(v) : "st");
        return r;
    }
#endif
    return detail::Round64Rest(v);
}

// Round to nearest, ties to even, computed in extended precision.
// Throws ERangeError when the value does not fit a 32-bit Integer.
inline std::int32_t Round(long double v) {
    const std::int64_t r = Round64(v);
    if (r < -2147483647 - 1 || r > 2147483647) detail::RoundOutOfRange();
    return std::int32_t(r);
}
// Truncate toward zero; throws ERangeError for NaN, infinity or out of range.
std::int32_t Trunc(long double v);
// Value rounded to 3 decimals, ties to even (the kilometre rule).
double Round3(double v);

// Degrees to radians as the original did: W * pi/180 rounded to single precision.
float RadF(double degrees);
double SinDeg(double degrees);
double CosDeg(double degrees);

// A 64-bit value held within the 32-bit range (a frame of an element far out
// stays at the edge instead of failing).
inline std::int32_t Saturiert32(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
// Checked Integer arithmetic: throws ERangeError on overflow.
std::int32_t AddChecked(std::int32_t a, std::int32_t b);
std::int32_t SubChecked(std::int32_t a, std::int32_t b);
std::int32_t MulChecked(std::int32_t a, std::int32_t b);

} // namespace beb
