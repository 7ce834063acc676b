/*
 * Turns the state of a coupling-matrix solve into text without changing it. One method builds the
 * whole grid for the window, the other writes a single vector as one log line. The grid takes
 * coefficients and right-hand side from MOLA and adds figures from MXX only once Zahler has
 * counted a step, so it can be drawn before and after a solve.
 */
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


// What the coupling-matrix window and the log show of a solve.

namespace beb {

namespace {

std::string FF(const char* pattern, long double v) { return FormatFloat(pattern, double(v)); }
std::string Int(long long v) { return IntToStr(v); }

} // namespace

TMatte::Gitter TMatte::DialogMatrixZeigen() const {
    Gitter g;
    const int n = SpaltenMax;
    if (n < 1 || !Sec || int(MOLA.size()) < n) return g;
    // A number above kMaxLeiter gets a blank name instead of a lookup.
    const auto bez = [&](int p) { return p <= kMaxLeiter ? Sec->OLABezTV[std::size_t(p)] : std::string(); };
    // One label column, n coefficient columns and five more from "=" to the check. For n = 3 that
    // makes 9 columns, and 6 rows with the heading and two closing rows.
    const std::size_t cols = std::size_t(n) + 6;
    g.breiten.assign(cols, 140);
    g.breiten[0] = 60;
    const int rest[5] = {45, 110, 80, 80, 110};
    for (int k = 0; k < 5; ++k) g.breiten[std::size_t(n + 1 + k)] = rest[k];
    g.zeilen.assign(std::size_t(n) + 3, std::vector<std::string>(cols));

    auto& kopf = g.zeilen[0];
    kopf[0] = "Nr";
    for (int i = 1; i < n; ++i) kopf[std::size_t(i)] = Int(i) + "=" + bez(i);
    kopf[std::size_t(n)] = "Z-Erde";
    const char* const titel[5] = {"=", "b", "Strombetrag", "Stromwinkel", "b Probe"};
    for (int k = 0; k < 5; ++k) kopf[std::size_t(n + 1 + k)] = titel[k];

    // The set-up sizes the solution with zeros: it is one only after a step.
    const bool geloest = Zahler > 0 && int(MXX.size()) >= n;
    // The angle column stays blank while the last unknown has a real part of zero.
    const bool winkel = geloest && MXX[std::size_t(n - 1)].re != 0;
    for (int p = 1; p <= n; ++p) {
        auto& z = g.zeilen[std::size_t(p)];
        const TVector& row = MOLA[std::size_t(p - 1)];
        z[0] = p < n ? Int(p) + "=" + bez(p) : "Ströme";
        Tkoxx probe;
        for (int j = 0; j < n; ++j) {
            const Tkoxx& e = row[std::size_t(j)];
            // j counts from 0, so p = 1 and j = 1 give the mark z12.
            z[std::size_t(j + 1)] = komplex(e) + "*z" + Int(p) + Int(j + 1) + "(" + FF("#,##0.00", e.abstand) + ")";
            // The row's products with the solution add up to its left-hand side, shown last for
            // comparison with b.
            if (geloest) {
                Tkoxx t;
                KoMult(e, MXX[std::size_t(j)], t);
                probe.re += t.re;
                probe.im += t.im;
            }
        }
        z[std::size_t(n + 1)] = "=";
        z[std::size_t(n + 2)] = komplex(row[std::size_t(n)]);
        if (geloest) {
            const Tkoxx& x = MXX[std::size_t(p - 1)];
            z[std::size_t(n + 3)] = FF("#,##0.000", KoBetrag(x));
            if (winkel) z[std::size_t(n + 4)] = FF("#,##0.000", KoWinkel(x));
            z[std::size_t(n + 5)] = komplex(probe);
        }
    }
    auto& namen = g.zeilen[std::size_t(n) + 1];
    for (int p = 1; p <= n; ++p) namen[std::size_t(p)] = p < n ? "  I " + bez(p) : " Erdstrom";
    namen[std::size_t(n + 2)] = "Zähler";
    auto& erg = g.zeilen[std::size_t(n) + 2];
    erg[0] = "Ergebnis";
    for (int p = 1; p <= n && geloest; ++p) erg[std::size_t(p)] = komplex(MXX[std::size_t(p - 1)]);
    erg[std::size_t(n + 2)] = Int(Zahler);
    return g;
}

// The switch is tested first, so no text is built while MemoMatrix is off.
void TMatte::printvector(const TVector& v) {
    if (!MemoMatrix) return;
    std::string line;
    for (const Tkoxx& e : v) line += komplex(e) + "  ";
    log(std::move(line));
}

} // namespace beb
