// DatenAktu (both passes) on generated plans: n partial connections of k
// sections each beside one line whose soil changes k times, each with its own
// pair of boundary signals and an rF cable between them.
#include "core/plan/plan_document.h"
#include "core/tv/tv_matrix.h"
#include "tv_plan_generator.h"

#include <benchmark/benchmark.h>

using namespace beb;

namespace {

struct GeneratedPlan {
    DefaultHost host;
    PlanDocument doc{host};

    GeneratedPlan(int tvs, int sections, bool mehrleiter) {
        host.useSystemClock = false;
        plangen::BuildTVPlan(doc, {tvs, sections, mehrleiter});
        doc.Recalculate(); // builds the sections once
    }
};

std::int64_t Sections(const PlanDocument& doc) {
    std::int64_t n = 0;
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) n += t->TVAbschnittZahl - 1;
    return n;
}

void BM_DatenAktu(benchmark::State& state) {
    GeneratedPlan plan(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    const std::int64_t sections = Sections(plan.doc);
    for (auto _ : state) {
        plan.doc.Recalculate();
        benchmark::DoNotOptimize(plan.doc.TVKette->UTVRB);
    }
    state.counters["sections"] = double(sections);
    state.SetItemsProcessed(state.iterations() * sections);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {10, 100, 1000}) {
        b->Args({n, 10, 0});
        if (MultiConductor::Verfuegbar()) b->Args({n, 10, 1});
    }
    b->Args({1000, 100, 0});
}

} // namespace

BENCHMARK(BM_DatenAktu)->Apply(Sizes)->ArgNames({"tvs", "sections", "mehrleiter"})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
