#pragma once
#include "core/base/types.h"
#include "core/calc/x87.h"

#include <cmath>
#include <string>
#include <vector>

namespace beb {

// One entry of the coupling system. The arithmetic stays in extended precision;
// `abstand` is the distance between the two conductors of a coupling entry (m).
struct Tkoxx {
    long double re = 0;
    long double im = 0;
    double abstand = 0;
};

// Rows are separate vectors, so exchanging two rows only swaps their buffers.
using TVector = std::vector<Tkoxx>;
using TMatrix = std::vector<TVector>;

// The routines take their operands by value, so an output may be an input.
// std::complex is not used: its division scales differently and its
// multiplication checks for NaN, while the results here must follow the plain
// textbook formulas.
inline long double KoBetrag(Tkoxx z);
// Degrees in (-180, 180]; 0 + j0 gives 0.
inline long double KoWinkel(Tkoxx z);
// out.re/out.im := a * b; out.abstand stays.
inline void KoMult(Tkoxx a, Tkoxx b, Tkoxx& out);
// out.re/out.im := a / b; out stays as it was when b is 0.
inline void KoDiv(Tkoxx a, Tkoxx b, Tkoxx& out);

inline long double KoabBetrag(const Tkoab& z);
inline long double KoabWinkel(const Tkoab& z);
// Fills betr always and wink from re/im.
inline void KoabPolar(Tkoab& z);

// "2,500-j0,250": real part, sign of the unrounded imaginary part, "j",
// modulus of the imaginary part, both as "#,##0.000".
std::string komplex(const Tkoxx& ko);
// mode 1 (current, "A") or 2 (voltage, "V"): re, sign, j, |im|, two blanks,
// the stored betr, the sign again and |wink| as " #,##0.0°".
std::string KoabText(int mode, const Tkoab& z);

// Inline: the solver calls these in its innermost loops, the distribution
// once or twice per conductor.
namespace detail {
inline long double Winkel(long double re, long double im) {
    long double w = 0;
    if (re != 0) w = x87::ArcTan(im / re) * 57.29577951308232L;
    if (im > 0 && re < 0) w = w + 180;
    if (im < 0 && re < 0) w = w - 180;
    if (im > 0 && re == 0) w = 90;
    if (im < 0 && re == 0) w = -90;
    if (im == 0 && re < 0) w = 180;
    return w;
}
} // namespace detail

inline long double KoWinkel(Tkoxx z) { return detail::Winkel(z.re, z.im); }
inline long double KoabBetrag(const Tkoab& z) { return std::sqrt(z.re * z.re + z.im * z.im); }
inline long double KoabWinkel(const Tkoab& z) { return detail::Winkel(z.re, z.im); }
inline void KoabPolar(Tkoab& z) {
    z.betr = KoabBetrag(z);
    z.wink = KoabWinkel(z);
}

inline long double KoBetrag(Tkoxx z) { return std::sqrt(z.re * z.re + z.im * z.im); }

inline void KoMult(Tkoxx a, Tkoxx b, Tkoxx& out) {
    out.re = a.re * b.re - a.im * b.im;
    out.im = a.re * b.im + a.im * b.re;
}

inline void KoDiv(Tkoxx a, Tkoxx b, Tkoxx& out) {
    const long double n = b.re * b.re + b.im * b.im;
    if (n == 0) return;
    out.re = (a.re * b.re + a.im * b.im) / n;
    out.im = (a.im * b.re - a.re * b.im) / n;
}

} // namespace beb
