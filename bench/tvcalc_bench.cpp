// DatenAktu (both passes) on generated plans: n partial connections of 10
// sections each beside one line whose soil changes every kilometre, each
// with its own pair of boundary signals and an rF cable between them.
#include "core/plan/plan_document.h"
#include "core/signal/signal.h"
#include "core/tv/tv_matrix.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace beb;

namespace {

class SilentMessages : public MessageService {
public:
    MsgAnswer show(const std::string&, MsgKind) override { return MsgAnswer::Ok; }
};

struct GeneratedPlan {
    DefaultHost host;
    PlanDocument doc{host};
    SilentMessages msg;

    GeneratedPlan(int tvs, bool mehrleiter) {
        host.useSystemClock = false;
        TStrecke* line = doc.NewStrecke();
        line->FIndex = "ST1";
        line->OLSystem = 1;
        line->Beproo = mehrleiter;
        line->Kappa.resize(11);
        for (int j = 1; j <= 10; ++j) {
            TKappaDaten& k = line->Kappa[std::size_t(j)];
            k.Anfkm = k.AnfBkm = j - 1;
            k.Endkm = k.EndBkm = j == 10 ? 200.0 : j;
            k.Kappa = 0.01 * j;
            k.NAx2Kappa = 100 + 20 * j;
        }
        doc.StreckeAdd(line);

        TSignal* lastSignal = nullptr;
        TTeilVerb* lastTV = nullptr;
        for (int i = 0; i < tvs; ++i) {
            TSignal* a = NewSignal("A" + std::to_string(i), 0.0, 100);
            TSignal* b = NewSignal("B" + std::to_string(i), 10.0, 320);
            a->KabelNachbar = b;
            a->NachbarKabt = b->FIndex;
            a->rFFaktor = 1 + i % 25;
            // Appending at a remembered tail keeps the set-up linear.
            Append(lastSignal, a, doc.Signalkette);
            Append(lastSignal, b, doc.Signalkette);

            TTeilVerb* t = doc.NewTV();
            t->FIndex = "TV" + std::to_string(i + 1);
            t->TV = std::to_string(i + 1);
            t->StrBezugSystemt = "ST1";
            TAbschnitt& e0 = t->TVAbschnitt[0];
            e0.Typ = TAbschnittArt::NSignal;
            e0.AnfBez = b->SignalKey();
            TAbschnitt& e1 = t->TVAbschnitt[1];
            e1.Typ = TAbschnittArt::NSignal;
            e1.AnfBez = a->SignalKey();
            e1.EndBez = b->SignalKey();
            e1.AnfAbstand = 4 + i % 5;
            e1.EndAbstand = 4 + i % 7;
            t->ITVB = 1.0;
            t->TKS1 = true;
            t->ITVK = 5.0;
            t->MkmKS1 = 5.0;
            t->AnfkmKS1 = 2.0;
            t->EndkmKS1 = 8.0;
            t->AnfkmKS2 = -1100.0;
            t->EndkmKS2 = 1100.0;
            if (lastTV) {
                lastTV->FTVNachF = t;
                t->FTVVorG = lastTV;
            } else {
                doc.TVKette = t;
            }
            lastTV = t;
        }
        doc.Recalculate(); // builds the sections once
    }

    TSignal* NewSignal(const std::string& label, double km, std::int32_t x) {
        TSignal* s = doc.NewSignal();
        s->FIndex = label.substr(0, kIDTextCap);
        s->BezText.t = label;
        s->kmText.km = km;
        s->Null.X = x;
        return s;
    }

    static void Append(TSignal*& last, TSignal* s, TSignal*& head) {
        if (last) {
            last->FSINachF = s;
            s->FSIVorG = last;
        } else {
            head = s;
        }
        last = s;
    }
};

void BM_DatenAktu(benchmark::State& state) {
    const int tvs = int(state.range(0));
    const bool mehrleiter = state.range(1) != 0;
    GeneratedPlan plan(tvs, mehrleiter);
    std::int64_t sections = 0;
    for (TTeilVerb* t = plan.doc.TVKette; t; t = t->FTVNachF) sections += t->TVAbschnittZahl - 1;
    for (auto _ : state) {
        plan.doc.Recalculate();
        benchmark::DoNotOptimize(plan.doc.TVKette->UTVRB);
    }
    state.counters["sections"] = double(sections);
    state.SetItemsProcessed(state.iterations() * sections);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {10, 100, 1000}) {
        b->Args({n, 0});
        if (MultiConductor::Verfuegbar()) b->Args({n, 1});
    }
}

} // namespace

BENCHMARK(BM_DatenAktu)->Apply(Sizes)->ArgNames({"tvs", "mehrleiter"})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
