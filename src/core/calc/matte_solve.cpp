#include "core/calc/matte.h"

#include "core/base/numtext.h"
#include "core/calc/coupling_checks.h"
#include "core/calc/x87.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>


// The complex linear system of the coupling matrix: Gaussian elimination
// with pivoting and the back substitution.

namespace beb {

namespace {

// Rows of the solver: those of a TMatrix, or the solver's own working rows.
struct MatrixZeilen {
    TMatrix& A;
    Tkoxx* operator[](std::size_t i) const { return A[i].data(); }
    std::size_t Breite(std::size_t i) const { return A[i].size(); }
    void Tauschen(std::size_t k, std::size_t p) const { std::swap(A[k], A[p]); }
};

struct ArbeitsZeilen {
    TMatte::Wert** z;
    std::size_t breite;
    TMatte::Wert* operator[](std::size_t i) const { return z[i]; }
    std::size_t Breite(std::size_t) const { return breite; }
    void Tauschen(std::size_t k, std::size_t p) const { std::swap(z[k], z[p]); }
};

// Gaussian elimination with the pivot of largest modulus (the upper row on a
// tie), the right-hand side carried along. The operations and their order are
// those of the textbook formulas; only invariant denominators are taken out
// of the loops.
template <class Zeilen>
void Zerlegen(const Zeilen& A, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        long double pmax2 = A[k][k].re * A[k][k].re + A[k][k].im * A[k][k].im;
        double pmax = double(std::sqrt(pmax2));
        for (std::size_t i = k + 1; i < n; ++i) {
            const auto& e = A[i][k];
            // The modulus, rounded to double, is compared. A square not above
            // the pivot's cannot give a larger modulus (root and rounding are
            // monotone), so only a larger square needs its root.
            const long double b2 = e.re * e.re + e.im * e.im;
            if (!(b2 > pmax2)) continue;
            const double b = double(std::sqrt(b2));
            if (b > pmax) {
                p = i;
                pmax = b;
                pmax2 = b2;
            }
        }
        if (pmax < 1e-9) throw EMatrixError(kKrankesSystem);
        if (p != k) A.Tauschen(k, p);
        const auto* const rk = A[k];
        const std::size_t m = A.Breite(k);
        const long double pre = rk[k].re, pim = rk[k].im;
        const long double nn = pre * pre + pim * pim;
        std::size_t i = k + 1;
        // Two rows at a time share the loads of the pivot row; each entry
        // still takes the very same operations.
        for (; i + 1 < n; i += 2) {
            auto* const ri = A[i];
            auto* const rh = A[i + 1];
            long double qre = 0, qim = 0, hre = 0, him = 0;
            if (nn != 0) {
                qre = (ri[k].re * pre + ri[k].im * pim) / nn;
                qim = (ri[k].im * pre - ri[k].re * pim) / nn;
                hre = (rh[k].re * pre + rh[k].im * pim) / nn;
                him = (rh[k].im * pre - rh[k].re * pim) / nn;
            }
            for (std::size_t j = k + 1; j < m; ++j) {
                const long double ure = rk[j].re, uim = rk[j].im;
                ri[j].re -= qre * ure - qim * uim;
                ri[j].im -= qre * uim + qim * ure;
                rh[j].re -= hre * ure - him * uim;
                rh[j].im -= hre * uim + him * ure;
            }
        }
        for (; i < n; ++i) {
            auto* const ri = A[i];
            long double qre = 0, qim = 0;
            if (nn != 0) {
                qre = (ri[k].re * pre + ri[k].im * pim) / nn;
                qim = (ri[k].im * pre - ri[k].re * pim) / nn;
            }
            for (std::size_t j = k + 1; j < m; ++j) {
                const long double ure = rk[j].re, uim = rk[j].im;
                const long double tre = qre * ure - qim * uim;
                const long double tim = qre * uim + qim * ure;
                ri[j].re -= tre;
                ri[j].im -= tim;
            }
        }
    }
}

// Back substitution of a decomposed system into x (n entries), dividing every
// coefficient of a row by its pivot as the textbook formula does.
template <class Zeilen>
void Rueckwaerts(const Zeilen& A, std::size_t n, TVector& x) {
    x.assign(n, Tkoxx{});
    for (std::size_t k = n; k-- > 0;) {
        const auto* const rk = A[k];
        const long double pre = rk[k].re, pim = rk[k].im;
        const long double nn = pre * pre + pim * pim;
        long double sre = 0, sim = 0;
        for (std::size_t j = k + 1; j < n; ++j) {
            long double qre = 0, qim = 0;
            if (nn != 0) {
                qre = (rk[j].re * pre + rk[j].im * pim) / nn;
                qim = (rk[j].im * pre - rk[j].re * pim) / nn;
            }
            const long double tre = qre * x[j].re - qim * x[j].im;
            const long double tim = qre * x[j].im + qim * x[j].re;
            sre += tre;
            sim += tim;
        }
        long double bre = 0, bim = 0;
        if (nn != 0) {
            bre = (rk[n].re * pre + rk[n].im * pim) / nn;
            bim = (rk[n].im * pre - rk[n].re * pim) / nn;
        }
        x[k].re = bre - sre;
        x[k].im = bim - sim;
        // An overflow or an invalid operation on the way makes the system unsolvable.
        if (!std::isfinite(x[k].re) || !std::isfinite(x[k].im)) throw EMatrixError(kSystemUnloesbar);
    }
}
} // namespace

void TMatte::SystemLoesen() {
    const std::size_t n = MOLA.size();
    // Every row must hold n coefficients and the right-hand side.
    if (n == 0) throw EMatrixError(kDimensionsfehler);
    for (const TVector& row : MOLA)
        if (row.size() != n + 1) throw EMatrixError(kDimensionsfehler);
    static_assert(offsetof(Tkoxx, re) == offsetof(Wert, re) && offsetof(Tkoxx, im) == offsetof(Wert, im));
    const std::size_t m = n + 1;
    arbeit_.resize(n * m);
    arbeitZeilen_.resize(n);
    for (std::size_t r = 0; r < n; ++r) {
        Wert* z = arbeit_.data() + r * m;
        arbeitZeilen_[r] = z;
        // Bit copies: the values pass unchanged, without the x87 round trip.
        for (std::size_t c = 0; c < m; ++c) std::memcpy(static_cast<void*>(&z[c]), &MOLA[r][c], sizeof(Wert));
    }
    const ArbeitsZeilen A{arbeitZeilen_.data(), m};
    Zerlegen(A, n);
    Rueckwaerts(A, n, loesung_);
    MXX.assign(loesung_.begin(), loesung_.end());
}

void TMatte::GaussZerlegen(TMatrix& A) { Zerlegen(MatrixZeilen{A}, A.size()); }

TVector TMatte::GleichungLoesen(TMatrix& A) {
    const std::size_t n = A.size();
    // Every row must hold n coefficients and the right-hand side.
    if (n == 0) throw EMatrixError(kDimensionsfehler);
    for (const TVector& row : A)
        if (row.size() != n + 1) throw EMatrixError(kDimensionsfehler);
    const MatrixZeilen Z{A};
    Zerlegen(Z, n);
    TVector x;
    Rueckwaerts(Z, n, x);
    return x;
}

} // namespace beb
