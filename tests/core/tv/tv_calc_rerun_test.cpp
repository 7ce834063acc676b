// A calculation gives the same results whatever ran before it: the plan is
// calculated with one set of inputs, changed, calculated again, and every
// result of every section equals that of a fresh calculation of the changed
// plan (read anew from its bytes).
#include "core/line/line_profile_edit.h"
#include "core/line/strecke.h"
#include "core/plan/plan_file.h"
#include "core/tv/tv_calc_dump.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::test;

namespace {

struct Aenderung {
    const char* name;
    std::function<void(TStrecke&, TTeilVerb&)> tun;
};

std::vector<std::string> Ergebnisse(const PlanDocument& doc) {
    DumpWriter d;
    DumpCalc(d, doc.Berechnung(), doc.TVKette);
    return d.lines();
}

class NeuGerechnet : public ::testing::TestWithParam<Aenderung> {};

TEST_P(NeuGerechnet, WieFrisch) {
    TVPlan p;
    TStrecke* line = p.line();
    line->Beproo = true;
    TTeilVerb* t = p.tv("1", p.signal("A", 10.0, 100), p.signal("B", 12.0, 300), line);
    t->TKS2 = true;
    t->ITVK3 = 4.0;
    t->MkmKS2 = 103.0;
    t->AnfkmKS2 = 100.0;
    t->EndkmKS2 = 106.0;
    p.calc();
    ASSERT_TRUE(t->TVBRech[1].TVRail);

    GetParam().tun(*line, *t);
    p.doc.Recalculate();

    DefaultHost host = FixedHost();
    RecordingMessages msg;
    PlanDocument frisch(host);
    ReadPlan(frisch, WritePlan(p.doc), msg);
    frisch.Recalculate();
    // The lines each side has alone, sorted.
    std::vector<std::string> a = Ergebnisse(p.doc), b = Ergebnisse(frisch);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> nurA, nurB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(nurA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(nurB));
    EXPECT_EQ(nurA, nurB) << "nach dem Lauf davor / frisch gerechnet";
}

const Aenderung kAenderungen[] = {
    // KorrfB / KorrfK are percentages of a voltage that is now 0.
    {"StromNull", [](TStrecke&, TTeilVerb& t) { t.ITVB = t.ITVK = t.ITVK3 = 0.0; }},
    {"FahrstromAus", [](TStrecke&, TTeilVerb& t) { t.BStrom = false; }},
    // The conductors beyond the new count, their currents and voltages.
    {"ProfilKleiner",
     [](TStrecke& s, TTeilVerb&) {
         for (TGlOLA& P : s.GlOLA)
             while (P.OLALtgZahl > 3) LeiterLoeschen(P, P.OLALtgZahl);
     }},
    // Conductor currents, UBProfil and the earth currents of the matrix.
    {"MehrleiterAus", [](TStrecke& s, TTeilVerb&) { s.Beproo = false; }},
};

INSTANTIATE_TEST_SUITE_P(Aenderungen, NeuGerechnet, ::testing::ValuesIn(kAenderungen),
                         [](const ::testing::TestParamInfo<Aenderung>& i) { return std::string(i.param.name); });

} // namespace
