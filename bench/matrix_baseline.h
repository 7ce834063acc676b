#pragma once
// The coupling-matrix systems the performance figures are taken on and the
// plain LU solve they are compared with. Shared by bench/matrix_bench.cpp and
// `bebtool bench`.
#include "core/calc/matte.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace beb::matrixbench {

// A new line's profile: a double track with contact wire and reinforcing
// feeder over each track and one UIC60 rail per track (6 conductors, a 7 x 7
// system), 2 km, kappa 0.01 S/m.
inline MatrixSection ProfilZweigleisig() {
    MatrixSection s;
    const struct {
        int code;
        double x, h;
    } rows[6] = {{1, 0.0, 5.5}, {1, -4.1, 5.5}, {2, 3.0, 8.5}, {2, -7.1, 8.5}, {11, 0.0, 0.0}, {11, -4.1, 0.0}};
    for (int k = 0; k < 6; ++k) {
        const std::size_t i = std::size_t(k + 1);
        s.ArtV[i] = rows[k].code;
        s.aV[i] = rows[k].x;
        s.aH[i] = rows[k].h;
        s.OLABezTV[i] = "L" + std::to_string(i);
    }
    s.OLAZahl = 6;
    s.KAOLAAbstand = 16;
    s.KabelTiefeTV = 0.8;
    s.NLaenge = 2;
    s.KappaTV = 0.01;
    return s;
}

// Five tracks, each with contact wire, messenger wire and two UIC60 rails, a
// return rope per track, two feeders, two reinforcing feeders and a
// compensation conductor: 30 conductors, a 31 x 31 system.
inline MatrixSection Profil30() {
    MatrixSection s;
    int i = 0;
    auto add = [&](int code, double x, double h) {
        ++i;
        s.ArtV[std::size_t(i)] = code;
        s.aV[std::size_t(i)] = x;
        s.aH[std::size_t(i)] = h;
        s.OLABezTV[std::size_t(i)] = "L" + std::to_string(i);
    };
    for (int t = 0; t < 5; ++t) {
        const double x = -9.0 + 4.5 * t;
        add(1, x, 5.5);
        add(-1, x, 6.9);
        add(11, x - 0.75, 0);
        add(-11, x + 0.75, 0);
        add(15, x + 2.2, 7.5);
    }
    add(3, -12, 8);
    add(3, 12, 8);
    add(2, -11, 7.8);
    add(2, 11, 7.8);
    add(21, 13, 0.5);
    s.OLAZahl = i;
    s.KAOLAAbstand = 16;
    s.KabelTiefeTV = 0.8;
    s.NLaenge = 2;
    s.KappaTV = 0.01;
    return s;
}

// The traction-current case only.
inline MatrixCurrents Betrieb(bool f16 = true) {
    MatrixCurrents c;
    c.TVFrequenz = f16;
    c.BStrom = true;
    c.ITVB = 1.2;
    return c;
}

// Two neighbouring sections of one profile, the second 1 m longer in soil
// 10 % more conductive: run in turn, nothing kept from one section serves
// the next, as in a plan whose soil changes from section to section.
inline std::array<MatrixSection, 2> Nachbarn(const MatrixSection& s) {
    MatrixSection b = s;
    b.NLaenge += 0.001;
    b.KappaTV *= 1.1;
    return {s, b};
}

// The set-up system of the first current case cur has, as the first rail step
// solves it.
inline TMatrix SetUpSystem(MatrixSection s, const MatrixCurrents& cur = Betrieb()) {
    s.SchienenTVzahl = 0;
    for (int i = 1; i <= std::clamp(s.OLAZahl, 0, kMaxLeiter); ++i)
        if (IsRail(s.ArtV[std::size_t(i)])) ++s.SchienenTVzahl;
    TMatte m;
    m.Sec = &s;
    m.iFreq = cur.TVFrequenz ? 16.7 : 50;
    m.MatrixSetzen(cur.BStrom ? cur.ITVB : cur.TKS1 ? cur.ITVK * 0.7 : cur.ITVK3 * 0.7);
    return m.MOLA;
}

// A straightforward LU solve with partial pivoting in the solver's element
// type (extended-precision real and imaginary parts, textbook complex
// arithmetic): the system is taken from sys (n rows of n coefficients and
// the right-hand side) into a flat row-major array, decomposed with the
// multipliers kept, then forward and back substitution.
class PlainLU {
public:
    struct Z {
        long double re = 0, im = 0;
    };

    const std::vector<Z>& Solve(const TMatrix& sys) {
        const std::size_t n = sys.size();
        a_.resize(n * n);
        b_.resize(n);
        for (std::size_t r = 0; r < n; ++r) {
            for (std::size_t c = 0; c < n; ++c) a_[r * n + c] = {sys[r][c].re, sys[r][c].im};
            b_[r] = {sys[r][n].re, sys[r][n].im};
        }
        Z* a = a_.data();
        Z* b = b_.data();
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t p = k;
            long double pmax = Abs2(a[k * n + k]);
            for (std::size_t i = k + 1; i < n; ++i)
                if (Abs2(a[i * n + k]) > pmax) {
                    p = i;
                    pmax = Abs2(a[i * n + k]);
                }
            if (p != k) {
                for (std::size_t c = 0; c < n; ++c) std::swap(a[k * n + c], a[p * n + c]);
                std::swap(b[k], b[p]);
            }
            const Z piv = a[k * n + k];
            for (std::size_t i = k + 1; i < n; ++i) {
                const Z q = Div(a[i * n + k], piv);
                a[i * n + k] = q;
                for (std::size_t c = k + 1; c < n; ++c) {
                    const Z u = a[k * n + c];
                    Z& e = a[i * n + c];
                    e.re -= q.re * u.re - q.im * u.im;
                    e.im -= q.re * u.im + q.im * u.re;
                }
            }
        }
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t c = 0; c < i; ++c) {
                const Z q = a[i * n + c], x = b[c];
                b[i].re -= q.re * x.re - q.im * x.im;
                b[i].im -= q.re * x.im + q.im * x.re;
            }
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t c = i + 1; c < n; ++c) {
                const Z q = a[i * n + c], x = b[c];
                b[i].re -= q.re * x.re - q.im * x.im;
                b[i].im -= q.re * x.im + q.im * x.re;
            }
            b[i] = Div(b[i], a[i * n + i]);
        }
        return b_;
    }

private:
    static long double Abs2(const Z& z) { return z.re * z.re + z.im * z.im; }
    static Z Div(const Z& x, const Z& y) {
        const long double d = y.re * y.re + y.im * y.im;
        return {(x.re * y.re + x.im * y.im) / d, (x.im * y.re - x.re * y.im) / d};
    }
    std::vector<Z> a_, b_;
};

} // namespace beb::matrixbench
