/*
 * Calculates small plans in which a cable between two signals reduces the voltage of the TVs
 * running along it. The calculation looks for the stretch from the start signal to the cable's
 * other end, enters each TV's contribution at that signal in KVU and Feldlaenge, and forms the
 * voltage per kilometre EB. The signal's curve turns EB into the factor rKB, which scales UB to
 * URB. TVs on the same cable share the signal's state, so results are only current after a
 * calculation that follows the last change.
 */
#include "core/plan/plan_file.h"
#include "core/tv/tv_calc_dump.h"
#include "core/tv/tv_context.h"
#include "tvcalc_support.h"
#include "process_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace beb;
using beb::test::TVPlan;

namespace {

// TV 2 from A (km 10) over C (km 13) to B (km 14); the soil changes at 11
// and 12, so the stretch from A to C has three sections.
struct Cable : ::testing::Test {
    // Must stay the first member: the line and the signals below are created through it, and
    // members are initialised in the order they are declared.
    TVPlan p;
    TStrecke* line = p.line();
    TSignal* a = p.signal("A", 10.0, 100);
    TSignal* c = p.signal("C", 13.0, 250);
    TSignal* b = p.signal("B", 14.0, 300);
    TTeilVerb* t = nullptr;

    void SetUp() override {
        // Entry 0 is left unused; entries 1 to 3 cover 0 to 11, 11 to 12 and 12 to 200.
        line->Kappa.resize(4);
        const double ends[] = {0, 11, 12, 200};
        for (int j = 1; j <= 3; ++j) {
            TKappaDaten& k = line->Kappa[std::size_t(j)];
            k.Anfkm = k.AnfBkm = ends[j - 1];
            k.Endkm = k.EndBkm = ends[j];
            k.Kappa = 0.01 * j;
        }
        t = p.tv("2", a, b, line);
        // Splits the only section in two. C is then entered on both sides of the cut, as the end
        // of section 1 and the start of section 2, so that the stretch can end there.
        TeileAb(*t, 1);
        t->TVAbschnitt[1].EndBez = c->SignalKey();
        TAbschnitt& e2 = t->TVAbschnitt[2];
        e2.AnfBez = c->SignalKey();
        e2.TVBezugSignaltext = c->FIndex;
    }

    const TAbBeleg& r(int l) const { return t->TVBRech[std::size_t(l)]; }
};

} // namespace

TEST_F(Cable, StretchFromBoundarySignalToItsCableNeighbour) {
    TVPlan::cable(a, c, 1);
    p.calc();
    // Entry 0 plus four sections: 10 to 11, 11 to 12, 12 to 13 and 13 to 14. The calculation
    // itself cut the first part at the soil changes.
    ASSERT_EQ(t->TVAbschnittZahl, 5);
    ASSERT_EQ(a->KVU.size(), 1u);
    EXPECT_EQ(a->KVU[0].Bez, "N2.1 - N2.3");
    EXPECT_EQ(a->KVU[0].TVRF, "2");

    // The cable sees the stretch as a whole, so its three sections share one EB, the summed
    // voltage over 3 km, and therefore one factor.
    const double sum = r(1).UB + r(2).UB + r(3).UB;
    for (int l = 1; l <= 3; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(r(l).rFStart, "Signal A");
        EXPECT_EQ(r(l).rFZiel, "Signal C");
        EXPECT_EQ(r(l).Reduktion, "A401");
        EXPECT_EQ(r(l).Anfrf, 1);
        EXPECT_EQ(r(l).EndrF, 3);
        EXPECT_DOUBLE_EQ(r(l).rFLaenge, 3.0);
        EXPECT_NEAR(r(l).EB, sum / 3.0, 1e-9);
        EXPECT_EQ(r(l).rKB, r(1).rKB);
        EXPECT_DOUBLE_EQ(r(l).URB, r(l).rKB * r(l).UB);
    }
    // The expected factor comes from the signal's own curve, so no table value is fixed here; the
    // check below 1 shows that the curve does reduce.
    EXPECT_NEAR(r(1).rKB, a->rFFF(sum / 3.0, 1, true), 1e-15);
    EXPECT_LT(r(1).rKB, 1.0);
    // C has no cable: the last section is not reduced.
    EXPECT_EQ(r(4).rFStart, "");
    EXPECT_EQ(r(4).rKB, 1.0);
    EXPECT_NEAR(t->UTVRB, r(1).URB + r(2).URB + r(3).URB + r(4).UB, 1e-9);
    EXPECT_TRUE(t->rfzwZeigen);
    EXPECT_FALSE(p.doc.Berechnung().Info(t)->rFEndeFehlt);

    // The letter after the dash follows the stretch's last section.
    t->TVAbschnitt[3].AnfAbstand = 0;
    // The name in KVU is formed during the calculation, so the changed distance needs another run
    // to show.
    p.calc();
    EXPECT_TRUE(r(3).KrNa);
    EXPECT_EQ(a->KVU[0].Bez, "N2.1 - K2.3");
}

// With the earth flag nothing is gathered over the stretch. Each section gets EB from its own UB
// and length, unlike the shared sum / 3 of the unflagged cable.
TEST_F(Cable, EarthFlaggedCableAccumulatesNothing) {
    TVPlan::cable(a, c, 1, true);
    p.calc();
    EXPECT_TRUE(a->KVU.empty());
    for (int l = 1; l <= 3; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(r(l).rFStart, "Signal A");
        EXPECT_TRUE(r(l).Erdf);
        EXPECT_EQ(r(l).rFLaenge, 0.0);
        EXPECT_NEAR(r(l).EB, r(l).UB / r(l).NLaenge, 1e-9);
    }
}

// D at km 20 lies past the TV's end at km 14, so the stretch cannot be closed. The factor stays 1
// throughout, and the reduced total equals the unreduced one.
TEST_F(Cable, CableEndingBeyondTheTVSwitchesTheReductionOff) {
    TSignal* d = p.signal("D", 20.0, 400);
    TVPlan::cable(a, d, 1);
    p.calc();
    const TVCalcInfo* info = p.doc.Berechnung().Info(t);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->rFEndeFehlt);
    EXPECT_EQ(info->rFEndeFehler, "Signal D");
    for (int l = 1; l <= 4; ++l) EXPECT_EQ(r(l).rKB, 1.0) << l;
    EXPECT_EQ(t->UTVRB, t->UTVB);
    EXPECT_FALSE(t->rfzwZeigen);

    // A right earthing point ends the cable at the TV's end.
    t->ReErdpunkt = true;
    p.calc();
    EXPECT_FALSE(p.doc.Berechnung().Info(t)->rFEndeFehlt);
    // The stretch now runs on to section 4, the TV's last, so that section is reduced as well.
    EXPECT_EQ(a->KVU[0].Bez, "N2.1 - N2.4");
    EXPECT_LT(r(4).rKB, 1.0);
}

TEST(TVCable, CounterRunningTVsOnOneCableNeedTheSecondPass) {
    TVPlan p;
    TStrecke* line = p.line();
    TSignal* a = p.signal("A", 10.0, 100);
    TSignal* b = p.signal("B", 12.0, 300);
    TVPlan::cable(a, b, 1);
    TTeilVerb* t1 = p.tv("1", a, b, line, 4, 4);
    TTeilVerb* t2 = p.tv("2", a, b, line, 9, 9);
    t2->rFGegenlauf = true;

    // Computed once, the first TV sees only its own contribution.
    TVCalcContext& ctx = p.doc.Berechnung();
    // Calculates t1 alone. With nothing from t2 yet, EB is u1 over the 2 km from A to B.
    ctx.DatenTVAktu(t1, p.doc.StreckeKette, p.doc.Signalkette, p.doc.TVKette);
    const double u1 = t1->TVBRech[1].UB;
    EXPECT_NEAR(t1->TVBRech[1].EB, u1 / 2.0, 1e-9);
    EXPECT_EQ(a->KVU[0].Bez, "N1.1");

    p.calc();
    const double u2 = t2->TVBRech[1].UB;
    // The larger distances of t2 give the smaller voltage, which keeps u1 - u2 positive in the
    // checks below.
    ASSERT_LT(u2, u1);
    ASSERT_EQ(a->KVU.size(), 2u);
    // Both lengths count; the counter-running stretch is subtracted.
    EXPECT_DOUBLE_EQ(a->Feldlaenge, 4.0);
    // Both TVs must end with the same EB, although t1 comes first and its first value could not
    // yet include t2.
    for (const TTeilVerb* t : {t1, t2}) {
        EXPECT_NEAR(t->TVBRech[1].EB, (u1 - u2) / 4.0, 1e-9);
        EXPECT_DOUBLE_EQ(t->TVBRech[1].rKB, a->rFFF((u1 - u2) / 4.0, 1, true));
    }
}

TEST(TVCable, ContributionsFollowThePlanNotItsHistory) {
    TVPlan p;
    TStrecke* line = p.line();
    TSignal* a = p.signal("A", 10.0, 100);
    TSignal* b = p.signal("B", 12.0, 300);
    TVPlan::cable(a, b, 1);
    TTeilVerb* t1 = p.tv("1", a, b, line);
    TTeilVerb* t2 = p.tv("2", a, b, line);
    p.calc();
    ASSERT_EQ(a->KVU.size(), 2u);
    const double shared = t1->TVBRech[1].EB;

    p.doc.TVListeRaus(t2);
    p.calc();
    ASSERT_EQ(a->KVU.size(), 1u);
    EXPECT_EQ(a->KVU[0].TVRF, "1");
    EXPECT_NEAR(t1->TVBRech[1].EB, shared, 1e-9); // same voltage over half the length
    // EB cannot tell whether t2's share is gone, since (u + u) / 4 equals u / 2. The length
    // falling from 4 to 2 and the single KVU entry do.
    EXPECT_DOUBLE_EQ(a->Feldlaenge, 2.0);
}

TEST(TVCable, CurveWithoutPointsDoesNotReduce) {
    TVPlan p;
    TStrecke* line = p.line();
    TSignal* a = p.signal("A", 10.0, 100);
    TSignal* b = p.signal("B", 12.0, 300);
    TVPlan::cable(a, b, 40); // no such curve
    // Points and count are emptied together so that they agree.
    a->rfxWerte.clear();
    a->rfyWerte.clear();
    a->rfAnzahl = 0;
    TTeilVerb* t = p.tv("1", a, b, line);
    p.calc();
    // The stretch is still found; only the factor falls back to 1.
    EXPECT_EQ(t->TVBRech[1].rFStart, "Signal A");
    EXPECT_EQ(t->TVBRech[1].rKB, 1.0);
    EXPECT_EQ(t->UTVRB, t->UTVB);
}

TEST(TVCable, NoSignalsNoOneSectionStretch) {
    TVPlan p;
    TTeilVerb* t = p.doc.NewTV();
    t->FIndex = "TV1";
    p.doc.TVAdd(t);
    // Set beforehand so that the calculation has to clear it; a value left over from an earlier
    // run would otherwise go unnoticed.
    p.doc.Berechnung().EinrFAbschnitt = true;
    p.calc();
    EXPECT_FALSE(p.doc.Berechnung().EinrFAbschnitt);
}

TEST_F(Cable, DumpAndLoadingCalculate) {
    TVPlan::cable(a, c, 1);
    t->TVAbschnitt[2].EndAbstand = 0;
    t->TVAbschnitt[2].AnfAbstand = 0;
    p.calc();
    DumpWriter d;
    DumpCalc(d, p.doc.Berechnung(), p.doc.TVKette);
    const auto& lines = d.lines();
    // Compares only the start of a line, so a prefix ending in "=" asks for the entry and leaves
    // its value open.
    auto has = [&](const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("TV1.UTVB=" ));
    EXPECT_TRUE(has("TV1.UTVRB="));
    EXPECT_TRUE(has("TV1.TVBRech[1].Abschnitt=N2.1"));
    // The dump counts TVs by position, hence TV1, while the section name uses the TV's own number
    // 2. The section edited above as 2 is number 4 after the soil cuts, and its zero distances
    // turn N into K.
    EXPECT_TRUE(has("TV1.TVBRech[4].Abschnitt=K2.4"));
    EXPECT_TRUE(has("TV1.TVBRech[1].NMM="));
    EXPECT_TRUE(has("TV1.TVBRech[3].rKB="));
    // The same error stands twice: with the section number in the TV's list, and without it in the
    // section's own text.
    EXPECT_TRUE(has("TV1.Fehler[0]=Abschnitt 4 Abstände fehlen Längenfehler>50m"));
    EXPECT_TRUE(has("TV1.TVBRech[4].Fehlertext=Abstände fehlen Längenfehler>50m"));

    // A saved plan is calculated again when it is opened.
    const auto path = beb::test::ProcessDir() / "tvcalc_dump_test.beb";
    std::string error;
    ASSERT_TRUE(beb::DateiAbSpeichern(p.doc, path.string(), error)) << error;
    TVPlan q;
    // No calc() follows on purpose: the voltages compared below must come from loading alone.
    LoadFromFile(q.doc, path.string(), q.msg);
    std::filesystem::remove(path);
    ASSERT_NE(q.doc.TVKette, nullptr);
    EXPECT_NEAR(q.doc.TVKette->UTVB, t->UTVB, 1e-9);
    EXPECT_NEAR(q.doc.TVKette->UTVRB, t->UTVRB, 1e-9);
}
