#pragma once
// The natural logarithm and the arc tangent in extended precision as the C
// library computes them on x86-64 (fyl2x with ln 2, fpatan with 1), issued
// inline: the calculation takes thousands of them per section, and the call
// with its argument checks costs about as much as the instruction itself.
// Arguments the library treats otherwise (near 1, zero, negative, infinite,
// NaN) go to the library.
#include <cmath>
#include <limits>

namespace beb::x87 {

inline long double Ln(long double x) {
#if defined(__x86_64__) && defined(__GNUC__)
    // The library takes fyl2xp1 for |x - 1| <= 0.29.
    if ((x > 0 && x < 0.5L) || (x > 2 && x <= std::numeric_limits<long double>::max())) {
        long double r;
        asm("fldln2\n\tfxch\n\tfyl2x" : "=t"(r) : "0"(x) : "st(1)");
        return r;
    }
#endif
    return std::log(x);
}

inline long double ArcTan(long double x) {
#if defined(__x86_64__) && defined(__GNUC__)
    long double r;
    asm("fld1\n\tfpatan" : "=t"(r) : "0"(x) : "st(1)");
    return r;
#else
    return std::atan(x);
#endif
}

} // namespace beb::x87
