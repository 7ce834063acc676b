#pragma once
#include "core/plan/plan_document.h"
#include "core/plan/soundness.h"
#include "core/signal/signal.h"
#include "core/tv/tv_calc.h"
#include "plan_test_support.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace beb::test {

// A plan built through the document's own operations: one line (rising
// kilometres, reference axis equal to its own), signals placed by
// kilometre and TVs between two of them.
struct TVPlan {
    DefaultHost host = FixedHost();
    PlanDocument doc{host};
    RecordingMessages msg;

    // Line ST<n> over km 0..200 with one soil band (Kappa 0.04), one
    // two-track band, no ropes, no earthing.
    TStrecke* line(const char* id = "ST1") {
        TStrecke* s = doc.NewStrecke();
        s->FIndex = id;
        s->OLSystem = 1;
        doc.StreckeAdd(s);
        return s;
    }

    TSignal* signal(const std::string& label, double km, std::int32_t x, TEArt kind = TEArt::HlSignal) {
        TSignal* s = doc.NewSignal();
        s->FIndex = doc.NeuerSignalIndex();
        s->SiArt = kind;
        s->BezText.t = label;
        s->kmText.km = km;
        s->Null.X = x;
        doc.SIAdd(s, msg);
        return s;
    }

    // Cable from a to b with reduction-factor curve r.
    static void cable(TSignal* a, TSignal* b, std::int32_t r = 1, bool erdfuehlig = false) {
        a->NachbarKabt = b->FIndex;
        a->KabelNachbar = b;
        a->rFFaktor = r;
        a->SKabel.Kennstzahl = "A401";
        a->SKabel.ErdFuhlig = erdfuehlig;
    }

    // TV number nr from signal a to signal b with distances da and db (m)
    // and the currents 1 kA (operation), 5 kA (short circuit, at km 100).
    TTeilVerb* tv(const std::string& nr, TSignal* a, TSignal* b, TStrecke* ref, std::int32_t da = 4,
                  std::int32_t db = 4) {
        TTeilVerb* t = doc.NewTV();
        t->FIndex = doc.NeuerTVIndex();
        t->TV = nr;
        if (ref) t->StrBezugSystemt = ref->FIndex;
        TAbschnitt& e0 = t->TVAbschnitt[0];
        e0.Typ = TAbschnittArt::NSignal;
        e0.AnfBez = b->SignalKey();
        e0.TVBezugSignaltext = b->FIndex;
        TAbschnitt& e1 = t->TVAbschnitt[1];
        e1.Typ = TAbschnittArt::NSignal;
        e1.AnfBez = a->SignalKey();
        e1.EndBez = b->SignalKey();
        e1.TVBezugSignaltext = a->FIndex;
        e1.AnfAbstand = da;
        e1.EndAbstand = db;
        t->ITVB = 1.0;
        t->ITVK = 5.0;
        t->TKS1 = true;
        // The short circuit far from the TV; the 3 km case off, its range
        // parked as the dialog parks it.
        t->MkmKS1 = 100.0;
        t->AnfkmKS1 = 97.0;
        t->EndkmKS1 = 103.0;
        t->AnfkmKS2 = -1100.0;
        t->EndkmKS2 = 1100.0;
        doc.TVAdd(t);
        return t;
    }

    // Every calculation of these plans is checked against the result
    // invariant, and the plan, as the tests edited it, against the soundness
    // check.
    void calc() {
        EXPECT_EQ(PlanPruefen(doc), std::vector<std::string>{});
        doc.Recalculate();
        for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
            EXPECT_EQ(ErgebnisPruefen(*t), std::vector<std::string>{}) << t->FIndex;
    }
};

} // namespace beb::test
