// Reading and writing a large plan: 300 signals of every kind with cable
// partners, 300 TVs of 10 sections bound to signals, 50 lines with four
// sections in each table (two track sections with their profiles) and a
// reference line, 300 stamps of every kind with end links.
#include "plan_generator.h"
#include "tv_plan_generator.h"

#include "core/base/files.h"
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

using namespace beb;

namespace {

class NoMessages : public MessageService {
public:
    MsgAnswer show(const std::string&, MsgKind) override { return MsgAnswer::Ok; }
};

const DefaultHost& Host() {
    static const DefaultHost host = [] {
        DefaultHost h;
        h.useSystemClock = false;
        return h;
    }();
    return host;
}

PlanDocument& LargePlan() {
    static PlanDocument* doc = [] {
        auto* d = new PlanDocument(Host());
        NoMessages msg;
        plangen::BuildPlan(*d, plangen::LargeShape(), msg);
        return d;
    }();
    return *doc;
}

const std::vector<std::uint8_t>& LargePlanBytes() {
    static const std::vector<std::uint8_t> bytes = WritePlan(LargePlan());
    return bytes;
}

void Counters(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["file_KiB"] = double(bytes) / 1024.0;
}

// The plan's bytes as "Speichern" makes them, in memory.
void BM_WritePlan(benchmark::State& state) {
    PlanDocument& doc = LargePlan();
    std::size_t n = 0;
    for (auto _ : state) {
        auto bytes = WritePlan(doc);
        n = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    Counters(state, n);
}
BENCHMARK(BM_WritePlan)->Unit(benchmark::kMillisecond);

// Header, title block, chains and link resolution into a fresh document.
void BM_ReadPlan(benchmark::State& state) {
    const auto& bytes = LargePlanBytes();
    NoMessages msg;
    for (auto _ : state) {
        PlanDocument doc(Host());
        ReadPlan(doc, bytes, msg);
        benchmark::DoNotOptimize(doc.TVKette);
    }
    Counters(state, bytes.size());
}
BENCHMARK(BM_ReadPlan)->Unit(benchmark::kMillisecond);

// The calculation plan of `bebtool gen N 10` (N TVs of 10 sections, each with
// its boundary signals and rF cable), calculated once and saved as bytes.
const std::vector<std::uint8_t>& TVPlanBytes(int tvs) {
    static std::map<int, std::vector<std::uint8_t>> cache;
    auto it = cache.find(tvs);
    if (it == cache.end()) {
        PlanDocument doc(Host());
        plangen::BuildTVPlan(doc, {tvs, 10, false});
        doc.Recalculate();
        for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) t->RahmenSetzNeu();
        it = cache.emplace(tvs, WritePlan(doc)).first;
    }
    return it->second;
}

// Times fill on a new document per iteration; making and freeing the
// document are not timed. cold hands freed memory back to the system first.
void EachIntoNewDocument(benchmark::State& state, bool cold, const std::function<void(PlanDocument&)>& fill) {
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) malloc_trim(0);
        auto doc = std::make_unique<PlanDocument>(Host());
        state.ResumeTiming();
        fill(*doc);
        benchmark::DoNotOptimize(doc->TVKette);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

// Reading the calculation plan: 2N signals, N TVs of 11 section records
// whose boundaries name their signals, one line. With the second argument 1
// the freed memory goes back to the system before each read, so every page
// the document takes is new to the process, as when a plan is opened first.
void BM_ReadTVPlan(benchmark::State& state) {
    const auto& bytes = TVPlanBytes(int(state.range(0)));
    const bool cold = state.range(1) != 0;
    NoMessages msg;
    EachIntoNewDocument(state, cold, [&](PlanDocument& doc) { ReadPlan(doc, bytes, msg); });
    Counters(state, bytes.size());
}
BENCHMARK(BM_ReadTVPlan)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"tvs", "cold"})
    ->Unit(benchmark::kMillisecond);

// A file of this run alone: benchmarks may run side by side.
std::string BenchFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
}

// Saving to disk: temporary file beside the target, renamed over it.
void BM_DateiAbSpeichern(benchmark::State& state) {
    PlanDocument& doc = LargePlan();
    const std::string path = BenchFile("plan_file_bench.beb");
    std::string error;
    for (auto _ : state) {
        if (!DateiAbSpeichern(doc, path, error)) state.SkipWithError(error.c_str());
    }
    Counters(state, LargePlanBytes().size());
    std::filesystem::remove(path);
}
BENCHMARK(BM_DateiAbSpeichern)->Unit(benchmark::kMillisecond);

// Opening from disk as the plan window does (read, links, zoom, calculation
// entry, caption, switches).
void BM_LoadFromFile(benchmark::State& state) {
    const std::string path = BenchFile("plan_file_bench_load.beb");
    std::string error;
    if (!DateiAbSpeichern(LargePlan(), path, error)) state.SkipWithError(error.c_str());
    NoMessages msg;
    for (auto _ : state) {
        PlanDocument doc(Host());
        LoadFromFile(doc, path, msg);
        benchmark::DoNotOptimize(doc.TVKette);
    }
    Counters(state, LargePlanBytes().size());
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);

// Opening the 1000-TV calculation plan as the plan window does: reading, the
// first calculation, the switches.
void BM_LoadTVPlan(benchmark::State& state) {
    const std::string path = BenchFile("plan_file_bench_tv.beb");
    const auto& bytes = TVPlanBytes(1000);
    std::string error;
    if (!WriteFileAtomic(path, bytes, error)) state.SkipWithError(error.c_str());
    NoMessages msg;
    EachIntoNewDocument(state, false, [&](PlanDocument& doc) { LoadFromFile(doc, path, msg); });
    Counters(state, bytes.size());
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadTVPlan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
