#include "core/line/km_check.h"
#include "core/line/strecke.h"
#include "core/tv/tv_context.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

using namespace beb;
using beb::test::TVPlan;

namespace {

TAbschnitt Entry(const char* anf, double anfkm, const char* end, double endkm) {
    TAbschnitt a;
    a.AnfBez = anf;
    a.Anfkm = anfkm;
    a.AnfBkm = anfkm;
    a.EndBez = end;
    a.Endkm = endkm;
    a.EndBkm = endkm;
    return a;
}

// A TV with the given entries (entry 0 first).
TTeilVerb Table(std::vector<TAbschnitt> e) {
    TTeilVerb t;
    t.TVAbschnitt = std::move(e);
    t.TVAbschnittZahl = std::int32_t(t.TVAbschnitt.size());
    return t;
}

// Sets a band's own and reference-axis kilometres (reference axis = own km).
template <class B> void Band(B& b, double anf, double end) {
    b.Anfkm = b.AnfBkm = anf;
    b.Endkm = b.EndBkm = end;
}

std::vector<double> Starts(const TTeilVerb& t) {
    std::vector<double> v;
    for (std::size_t i = 1; i < t.TVAbschnitt.size(); ++i) v.push_back(t.TVAbschnitt[i].Anfkm);
    return v;
}

} // namespace

TEST(TVSectionOps, SplitDuplicatesAndJoinTakesTheEnd) {
    TTeilVerb t = Table({Entry("B", 14, "", 0), Entry("A", 10, "B", 14)});
    TeileAb(t, 1);
    ASSERT_EQ(t.TVAbschnittZahl, 3);
    EXPECT_EQ(t.TVAbschnitt[1], t.TVAbschnitt[2]);
    EXPECT_EQ(t.TVAbschnitt[1].AnfBez, "A");

    // Beyond the last section: a zero entry is appended, nothing moves.
    TeileAb(t, 7);
    ASSERT_EQ(t.TVAbschnittZahl, 4);
    EXPECT_EQ(t.TVAbschnitt[3], TAbschnitt{});

    TTeilVerb j = Table({Entry("E", 14, "", 0), Entry("A", 10, "x", 11), Entry("x", 11, "y", 12),
                         Entry("y", 12, "E", 14)});
    j.TVAbschnitt[2].EndAbstand = 7;
    ZusammenTV(j, 1);
    ASSERT_EQ(j.TVAbschnittZahl, 3);
    EXPECT_EQ(j.TVAbschnitt[1].AnfBez, "A");
    EXPECT_EQ(j.TVAbschnitt[1].Anfkm, 10);
    EXPECT_EQ(j.TVAbschnitt[1].EndBez, "y");
    EXPECT_EQ(j.TVAbschnitt[1].Endkm, 12);
    EXPECT_EQ(j.TVAbschnitt[1].EndAbstand, 7);
    EXPECT_EQ(j.TVAbschnitt[1].EndBkm, 11); // left for the calculation to recompute
    EXPECT_EQ(j.TVAbschnitt[2].AnfBez, "y");

    // The last section has no successor; a single section nothing to join.
    const auto before = j.TVAbschnitt;
    ZusammenTV(j, 2);
    EXPECT_EQ(j.TVAbschnitt, before);
    TTeilVerb one = Table({Entry("B", 14, "", 0), Entry("A", 10, "B", 14)});
    ZusammenTV(one, 1);
    EXPECT_EQ(one.TVAbschnittZahl, 2);
}

TEST(TVSectionOps, NearZoneStateAndPlanX) {
    TTeilVerb t = Table({Entry("B", 14, "", 0), Entry("A", 10, "x", 12), Entry("x", 12, "B", 14)});
    t.TVAbschnitt[0].NAxKabel = 300;
    t.TVAbschnitt[1].NAxKabel = 100;
    t.TVAbschnitt[2].NAxKabel = 180;
    struct Case {
        int TT;
        double km;
        int nah, x;
    } cases[] = {
        {0, 10.0, 1, 100}, // at the start
        {0, 9.0, 4, 60},   // before the start: 40 mm left
        {2, 9.0, 4, 80},   // a window end before the start: 20 mm left
        {0, 14.0, 2, 300}, // at the end
        {1, 15.0, 5, 320}, // a window start beyond the end: 20 mm right
        {2, 15.0, 5, 340},
        {0, 12.0, 3, 180},  // inside, on a boundary
        {0, 11.0, 3, 140},  // inside, on no boundary: between its boundaries by km
        {0, 12.5, 3, 210},
        {1, 13.9, 3, 294},
    };
    for (const Case& c : cases) {
        std::int32_t x = -7, nah = -1;
        BereichNahsetzen(t, c.TT, c.km, x, nah);
        EXPECT_EQ(nah, c.nah) << c.km;
        EXPECT_EQ(x, c.x) << c.km;
    }
}

namespace {

struct Building : ::testing::Test {
    TVPlan p;
    TStrecke* line = p.line();
    TSignal* a = p.signal("A", 10.0, 100);
    TSignal* b = p.signal("B", 14.0, 300);
    TTeilVerb* t = p.tv("1", a, b, line);

    // Soil bands 0..e1 (Kappa 0.04) and e1..200 (Kappa 0.02).
    void kappaSplit(double e1) {
        line->Kappa.resize(3);
        Band(line->Kappa[1], 0, e1);
        Band(line->Kappa[2], e1, 200);
        line->Kappa[1].NAx2Kappa = 150;
        line->Kappa[2].Kappa = 0.02;
    }
};

} // namespace

TEST_F(Building, SoilBandSplitsAndMovesWithItsBoundary) {
    kappaSplit(12.0);
    p.calc();
    ASSERT_EQ(t->TVAbschnittZahl, 3);
    EXPECT_EQ(t->TVAbschnitt[1].EndBez, "Kappawechs.");
    EXPECT_EQ(t->TVAbschnitt[1].Endkm, 12.0);
    EXPECT_EQ(t->TVAbschnitt[2].Typ, TAbschnittArt::NKappa);
    EXPECT_EQ(t->TVAbschnitt[2].AnfBez, "Kappawechs.");
    EXPECT_EQ(t->TVAbschnitt[2].Anfkm, 12.0);
    EXPECT_EQ(t->TVAbschnitt[2].NAxKabel, 150);
    EXPECT_EQ(t->TVAbschnitt[2].EndBez, "Signal B");
    EXPECT_EQ(t->TVBRech[1].KappaTV, 0.04);
    EXPECT_EQ(t->TVBRech[2].KappaTV, 0.02);

    Band(line->Kappa[1], 0, 12.5);
    Band(line->Kappa[2], 12.5, 200);
    p.doc.Berechnung().DatenTVAktu(t, p.doc.StreckeKette, p.doc.Signalkette, p.doc.TVKette);
    EXPECT_EQ(Starts(*t), (std::vector<double>{10.0, 12.5}));
    EXPECT_EQ(t->TVAbschnitt[1].EndBez, "Kappawechs.");
}

TEST_F(Building, StaleBoundaryBeforeAValidOneOfTheSameKindIsRemoved) {
    line->Kappa.resize(4);
    Band(line->Kappa[1], 0, 11);
    Band(line->Kappa[2], 11, 12);
    Band(line->Kappa[3], 12, 200);
    p.calc();
    EXPECT_EQ(Starts(*t), (std::vector<double>{10, 11, 12}));

    Band(line->Kappa[1], 0, 11.5);
    Band(line->Kappa[2], 11.5, 12);
    p.calc();
    EXPECT_EQ(Starts(*t), (std::vector<double>{10, 11.5, 12}));
}

TEST(TVSectionBuilding, BandEndBetweenMetresSplitsOnceAndKeepsItsSoil) {
    // A band end whose reference km lies between the rounded ones (0.1 km
    // steps summed in binary, half a metre) calculates as the metre it
    // rounds to, however often the plan is calculated.
    double summe = 0.0;
    for (int i = 0; i < 113; ++i) summe += 0.1; // 11.29999999999998
    for (double e1 : {summe, 11.0005, 12.0}) {
        SCOPED_TRACE(e1);
        auto plan = [](double end, TVPlan& p) {
            TStrecke* line = p.line();
            line->Kappa.resize(3);
            Band(line->Kappa[1], 0, end);
            Band(line->Kappa[2], end, 200);
            line->Kappa[2].Kappa = 0.02;
            return p.tv("1", p.signal("A", 10.0, 100), p.signal("B", 14.0, 300), line, 4, 9);
        };
        TVPlan p, gerundet;
        TTeilVerb* t = plan(e1, p);
        TTeilVerb* r = plan(BezugsKm(*p.doc.StreckeKette, e1), gerundet);
        gerundet.calc();
        for (int i = 0; i < 3; ++i) {
            p.calc();
            ASSERT_EQ(t->TVAbschnittZahl, 3);
            EXPECT_EQ(t->TVAbschnitt[2].Anfkm, e1);
            EXPECT_EQ(t->TVBRech[1].KappaTV, 0.04);
            EXPECT_EQ(t->TVBRech[2].KappaTV, 0.02);
            EXPECT_EQ(t->TVBRech[2].Fehlertext, "");
            EXPECT_EQ(t->UTVB, r->UTVB);
            EXPECT_EQ(t->UTVK, r->UTVK);
        }
    }
}

TEST_F(Building, PiecesOfNoLengthAtABandEndAreJoinedAway) {
    // What earlier calculations left at a band end between metres: pieces of
    // no length, each starting at the same soil boundary.
    kappaSplit(12.0);
    p.calc();
    ASSERT_EQ(t->TVAbschnittZahl, 3);
    const double u = t->UTVB;
    for (int i = 0; i < 4; ++i) {
        TeileAb(*t, 2);
        t->TVAbschnitt[2].Endkm = t->TVAbschnitt[2].Anfkm;
        t->TVAbschnitt[2].EndBez = "Kappawechs.";
    }
    ASSERT_EQ(t->TVAbschnittZahl, 7);
    p.calc();
    EXPECT_EQ(Starts(*t), (std::vector<double>{10, 12}));
    EXPECT_EQ(t->TVAbschnitt[2].EndBez, "Signal B");
    EXPECT_EQ(t->UTVB, u);
}

TEST(TVSectionBuilding, ManyBandsInAnyRowOrderGiveTheSameSections) {
    // Forty soil bands over the TV: in row order the bands and sections are
    // searched by halving, shuffled one by one; a second calculation finds
    // every split made.
    auto plan = [](TVPlan& p, bool gemischt) {
        TStrecke* line = p.line();
        line->Kappa.resize(41);
        for (int j = 1; j <= 40; ++j) {
            const int z = gemischt ? 1 + (j * 17) % 40 : j; // 17 and 40 share no factor
            TKappaDaten& k = line->Kappa[std::size_t(z)];
            Band(k, j == 1 ? 0.0 : 10.0 + 0.1 * (j - 1), j == 40 ? 200.0 : 10.0 + 0.1 * j);
            k.Kappa = 0.01 * (1 + j % 7);
            k.NAx2Kappa = 100 + 5 * j;
        }
        return p.tv("1", p.signal("A", 10.0, 100), p.signal("B", 14.0, 300), line);
    };
    TVPlan geordnet, gemischt;
    TTeilVerb* a = plan(geordnet, false);
    TTeilVerb* b = plan(gemischt, true);
    for (int i = 0; i < 2; ++i) {
        geordnet.calc();
        gemischt.calc();
        ASSERT_EQ(a->TVAbschnittZahl, 41);
        EXPECT_EQ(a->TVAbschnitt, b->TVAbschnitt);
        for (int l = 1; l <= 40; ++l) EXPECT_EQ(a->TVBRech[std::size_t(l)].KappaTV, 0.01 * (1 + l % 7)) << l;
        EXPECT_EQ(a->UTVB, b->UTVB);
        EXPECT_EQ(a->UTVK, b->UTVK);
    }
}

TEST_F(Building, SectionsOutsideTheEndsAreJoinedAway) {
    kappaSplit(12.0);
    p.calc();
    ASSERT_EQ(t->TVAbschnittZahl, 3);
    a->kmText.km = 12.5; // the left signal now lies beyond the soil boundary
    p.calc();
    EXPECT_EQ(Starts(*t), (std::vector<double>{12.5}));
    EXPECT_EQ(t->TVAbschnitt[1].Endkm, 14.0);
}

TEST_F(Building, EarthingPassEndsOnInconsistentBandData) {
    // An end whose reference-axis value does not belong to its kilometre
    // would split the same stretch on every repetition.
    line->Erder.resize(3);
    Band(line->Erder[1], 0, 12);
    line->Erder[1].Endkm = 12.5;
    line->Erder[1].rXX = 0.5;
    Band(line->Erder[2], 12, 200);
    line->Erder[2].rXX = 1.0;
    p.calc(); // returns
    EXPECT_LT(t->TVAbschnittZahl, 20);
}

TEST_F(Building, FeedingPointRangesAndNearZone) {
    struct Case {
        double m;
        std::size_t sections;
        int nah;
        double li, re;
    } cases[] = {{11.0, 1, 3, 8.0, 14.0}, {12.5, 1, 3, 9.5, 15.5}, {8.0, 2, 4, 8.0, 11.0}};
    for (const Case& c : cases) {
        TVPlan q;
        TStrecke* l = q.line();
        TTeilVerb* v = q.tv("1", q.signal("A", 10.0, 100), q.signal("B", 14.0, 300), l);
        v->TUfw = true;
        v->MkmUfw = c.m;
        v->AnfkmUfw = c.m - 3;
        v->EndkmUfw = c.m + 3;
        q.calc();
        EXPECT_EQ(v->TVAbschnitt.size() - 1, c.sections) << c.m;
        EXPECT_EQ(v->NahUfw, c.nah) << c.m;
        EXPECT_EQ(v->kmNahUfwli, c.li) << c.m;
        EXPECT_EQ(v->kmNahUfwre, c.re) << c.m;
        if (c.sections == 2) {
            EXPECT_EQ(v->TVAbschnitt[1].EndBez, "Ufw Ende");
            EXPECT_EQ(v->TVAbschnitt[2].AnfBez, "(Ufw Ende)");
            EXPECT_EQ(v->TVAbschnitt[2].Typ, TAbschnittArt::NUfwE);
            EXPECT_EQ(v->TVAbschnitt[2].Anfkm, 11.0);
            EXPECT_EQ(v->TVAbschnitt[2].NAxKabel, 112);
            // The first section lies in the feeding point's near zone.
            EXPECT_TRUE(v->TVBRech[1].NahbereichB);
            EXPECT_FALSE(v->TVBRech[2].NahbereichB);
        }
    }
}

TEST_F(Building, DistanceChangeKeywordMakesATenMetreTransition) {
    TeileAb(*t, 1);
    t->TVAbschnitt[1].EndBez = "";
    t->TVAbschnitt[2].Typ = TAbschnittArt::NAbstand;
    t->TVAbschnitt[2].AnfBez = "Abstandswechsel";
    t->TVAbschnitt[2].Anfkm = 12.0;
    p.calc();
    ASSERT_EQ(t->TVAbschnittZahl, 3);
    EXPECT_EQ(t->TVAbschnitt[2].AnfBez, "");
    EXPECT_DOUBLE_EQ(t->TVAbschnitt[1].Endkm, 10.01);
    EXPECT_DOUBLE_EQ(t->TVAbschnitt[2].Anfkm, 10.01);
    EXPECT_NEAR(t->TVBRech[1].NLaenge, 0.01, 1e-12);
}

TEST_F(Building, LostSignalsBecomeSignalFehlt) {
    p.doc.SIListeRaus(b);
    p.calc();
    EXPECT_EQ(t->TVAbschnitt[0].Typ, TAbschnittArt::NFehlt);
    EXPECT_EQ(t->TVAbschnitt[0].AnfBez, "Signal fehlt");
    EXPECT_EQ(t->TVAbschnitt[1].EndBez, "Signal fehlt");

    // The plan loses its last signal: nothing of the old chain is used.
    p.doc.SIListeRaus(a);
    p.calc();
    EXPECT_EQ(t->TVAbschnitt[1].Typ, TAbschnittArt::NFehlt);
    EXPECT_EQ(p.doc.Berechnung().ESOKette, nullptr);
}

TEST(TVSectionBuilding, DesignationsCarryTheKindPrefixWithItsBlank) {
    TVPlan p;
    TStrecke* l = p.line();
    TSignal* kv = p.signal("5", 10.0, 100, TEArt::Kabelvert);
    TSignal* w = p.signal("W1", 14.0, 300, TEArt::WeicheWAnschl);
    EXPECT_EQ(kv->SignalKey(), "KV 5");
    EXPECT_EQ(w->SignalKey(), "W1");
    TTeilVerb* ok = p.tv("1", kv, w, l);
    TTeilVerb* bad = p.tv("2", kv, w, l);
    // A name no signal bears, and no identifier it could follow.
    bad->TVAbschnitt[1].AnfBez = "KV5";
    bad->TVAbschnitt[1].TVBezugSignaltext.clear();
    p.calc();
    EXPECT_EQ(ok->TVAbschnitt[1].Typ, TAbschnittArt::NSignal);
    EXPECT_EQ(ok->TVAbschnitt[0].Typ, TAbschnittArt::NSignal);
    EXPECT_EQ(bad->TVAbschnitt[1].Typ, TAbschnittArt::NFehlt);
    EXPECT_EQ(bad->TVAbschnitt[1].AnfBez, "Signal fehlt");
}
