#pragma once
#include <cstdint>

namespace beb {

// Round to nearest, ties to even, computed in extended precision.
// Throws ERangeError when the value does not fit a 32-bit Integer.
std::int32_t Round(long double v);
// Round to nearest, ties to even, into 64 bits.
std::int64_t Round64(long double v);
// Truncate toward zero; throws ERangeError for NaN, infinity or out of range.
std::int32_t Trunc(long double v);
// Value rounded to 3 decimals, ties to even (the kilometre rule).
double Round3(double v);

// Degrees to radians as the original did: W * pi/180 rounded to single precision.
float RadF(double degrees);
double SinDeg(double degrees);
double CosDeg(double degrees);

// Checked Integer arithmetic: throws ERangeError on overflow.
std::int32_t AddChecked(std::int32_t a, std::int32_t b);
std::int32_t SubChecked(std::int32_t a, std::int32_t b);
std::int32_t MulChecked(std::int32_t a, std::int32_t b);

} // namespace beb
