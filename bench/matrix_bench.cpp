// Coupling matrix of a 30-conductor profile: the whole section entry against
// one plain LU solve of the same complex system.
#include "core/calc/matte.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

using namespace beb;

namespace {

// Five tracks, each with contact wire, messenger wire and two UIC60 rails, a
// return rope per track, two feeders, two reinforcing feeders and a
// compensation conductor: 30 conductors.
MatrixSection Profil30() {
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

MatrixCurrents Betrieb() {
    MatrixCurrents c;
    c.BStrom = true;
    c.ITVB = 1.2;
    return c;
}

void BM_MatrixAkku_Betrieb(benchmark::State& state) {
    const MatrixCurrents cur = Betrieb();
    TMatte m;
    int steps = 0;
    for (auto _ : state) {
        MatrixSection s = Profil30();
        m.MatrixAkku(s, cur);
        steps = m.Zahler;
        benchmark::DoNotOptimize(s.UBProfil);
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_MatrixAkku_Betrieb)->Unit(benchmark::kMicrosecond);

void BM_MatrixAkku_DreiFaelle(benchmark::State& state) {
    MatrixCurrents cur = Betrieb();
    cur.TKS1 = cur.TKS2 = true;
    cur.ITVK = 12;
    cur.ITVK3 = 8;
    TMatte m;
    for (auto _ : state) {
        MatrixSection s = Profil30();
        m.MatrixAkku(s, cur);
        benchmark::DoNotOptimize(s.UK3Profil);
    }
}
BENCHMARK(BM_MatrixAkku_DreiFaelle)->Unit(benchmark::kMicrosecond);

void BM_MatrixAkku_MitLog(benchmark::State& state) {
    const MatrixCurrents cur = Betrieb();
    TMatte m;
    std::vector<std::string> log;
    m.MemoMatrix = &log;
    for (auto _ : state) {
        MatrixSection s = Profil30();
        m.MatrixAkku(s, cur);
        benchmark::DoNotOptimize(log.data());
    }
    state.counters["lines"] = double(log.size());
}
BENCHMARK(BM_MatrixAkku_MitLog)->Unit(benchmark::kMicrosecond);

// The set-up system of the operating case.
TMatrix SetUpSystem() {
    MatrixSection s = Profil30();
    s.SchienenTVzahl = 10;
    TMatte m;
    m.Sec = &s;
    m.MatrixSetzen(1.2);
    return m.MOLA;
}

void BM_GleichungLoesen(benchmark::State& state) {
    const TMatrix sys = SetUpSystem();
    for (auto _ : state) {
        TMatrix a = sys;
        benchmark::DoNotOptimize(TMatte::GleichungLoesen(a));
    }
}
BENCHMARK(BM_GleichungLoesen)->Unit(benchmark::kMicrosecond);

// Plain LU decomposition with partial pivoting in std::complex<double>,
// then forward and back substitution.
void BM_PlainLU(benchmark::State& state) {
    const TMatrix sys = SetUpSystem();
    const std::size_t n = sys.size();
    std::vector<std::complex<double>> a0(n * n), b0(n);
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = 0; c < n; ++c) a0[r * n + c] = {double(sys[r][c].re), double(sys[r][c].im)};
        b0[r] = {double(sys[r][n].re), double(sys[r][n].im)};
    }
    std::vector<std::complex<double>> a, b;
    std::vector<std::size_t> perm(n);
    for (auto _ : state) {
        a = a0;
        b = b0;
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t p = k;
            for (std::size_t i = k + 1; i < n; ++i)
                if (std::abs(a[i * n + k]) > std::abs(a[p * n + k])) p = i;
            if (p != k) {
                for (std::size_t c = 0; c < n; ++c) std::swap(a[k * n + c], a[p * n + c]);
                std::swap(b[k], b[p]);
            }
            const std::complex<double> inv = 1.0 / a[k * n + k];
            for (std::size_t i = k + 1; i < n; ++i) {
                const std::complex<double> q = a[i * n + k] * inv;
                a[i * n + k] = q;
                for (std::size_t c = k + 1; c < n; ++c) a[i * n + c] -= q * a[k * n + c];
            }
        }
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t c = 0; c < i; ++c) b[i] -= a[i * n + c] * b[c];
        for (std::size_t i = n; i-- > 0;) {
            for (std::size_t c = i + 1; c < n; ++c) b[i] -= a[i * n + c] * b[c];
            b[i] /= a[i * n + i];
        }
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_PlainLU)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
