// Coupling matrix of the two-track profile of a new line and of a
// 30-conductor profile: the whole section entry against the program's solve
// and a plain LU solve of the same complex system.
#include "matrix_baseline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

using namespace beb;

namespace {

using matrixbench::Betrieb;
using matrixbench::Profil30;
using matrixbench::SetUpSystem;

// Argument 0: the two-track profile of a new line (6 conductors); 1: the
// 30-conductor profile.
MatrixSection ProfilNach(std::int64_t arg) { return arg ? Profil30() : matrixbench::ProfilZweigleisig(); }

// One current case of a section, two neighbouring sections in turn (the
// calculator kept, as the TV calculation keeps it); steps: rail steps, that
// is solves, per case on average.
void BM_MatrixAkku_Betrieb(benchmark::State& state) {
    const MatrixCurrents cur = Betrieb();
    const auto profil = matrixbench::Nachbarn(ProfilNach(state.range(0)));
    TMatte m;
    m.LoesungenTeilen = false; // each case solved, not taken from the one before
    std::int64_t steps = 0, runs = 0;
    for (auto _ : state) {
        MatrixSection s = profil[std::size_t(runs & 1)];
        m.MatrixAkku(s, cur);
        steps += m.Zahler;
        ++runs;
        benchmark::DoNotOptimize(s.UBProfil);
    }
    state.counters["steps"] = runs ? double(steps) / double(runs) : 0.0;
}
BENCHMARK(BM_MatrixAkku_Betrieb)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MatrixAkku_DreiFaelle(benchmark::State& state) {
    MatrixCurrents cur = Betrieb();
    cur.TKS1 = cur.TKS2 = true;
    cur.ITVK = 12;
    cur.ITVK3 = 8;
    const auto profil = matrixbench::Nachbarn(Profil30());
    TMatte m;
    m.LoesungenTeilen = false;
    std::size_t runs = 0;
    for (auto _ : state) {
        MatrixSection s = profil[runs++ & 1];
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

void BM_GleichungLoesen(benchmark::State& state) {
    const TMatrix sys = SetUpSystem(ProfilNach(state.range(0)));
    for (auto _ : state) {
        TMatrix a = sys;
        benchmark::DoNotOptimize(TMatte::GleichungLoesen(a));
    }
}
BENCHMARK(BM_GleichungLoesen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One solve as a rail step does it: the system taken into the solver's
// working rows, decomposed and substituted back into MXX.
void BM_SystemLoesen(benchmark::State& state) {
    MatrixSection s = ProfilNach(state.range(0));
    TMatte m;
    m.Sec = &s;
    m.MOLA = SetUpSystem(s);
    for (auto _ : state) {
        m.SystemLoesen();
        benchmark::DoNotOptimize(m.MXX.data());
    }
}
BENCHMARK(BM_SystemLoesen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Plain LU decomposition with partial pivoting in std::complex<double>,
// then forward and back substitution.
void BM_PlainLU(benchmark::State& state) {
    const TMatrix sys = SetUpSystem(Profil30());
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

// The same straightforward LU in the solver's own precision, taking the system
// from the same rows: the baseline of one solve.
void BM_PlainLU_Lang(benchmark::State& state) {
    const TMatrix sys = SetUpSystem(ProfilNach(state.range(0)));
    matrixbench::PlainLU lu;
    for (auto _ : state) benchmark::DoNotOptimize(lu.Solve(sys).data());
}
BENCHMARK(BM_PlainLU_Lang)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
