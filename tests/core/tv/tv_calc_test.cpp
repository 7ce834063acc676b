#include "core/tv/matrix_akku.h"
#include "core/line/strecke.h"
#include "core/tv/tv_calc.h"
#include "core/tv/tv_calc_dump.h"
#include "core/tv/tv_context.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace beb;
using beb::test::TVPlan;

namespace {

TAbschnitt Section(double anf, double end, std::int32_t da, std::int32_t db) {
    TAbschnitt s;
    s.AnfBkm = anf;
    s.EndBkm = end;
    s.AnfAbstand = da;
    s.EndAbstand = db;
    return s;
}

const std::vector<std::string>& Errors(const TVPlan& p, const TTeilVerb* t) {
    const TVCalcInfo* i = p.doc.Berechnung().Info(t);
    static const std::vector<std::string> none;
    return i ? i->Fehler : none;
}

} // namespace

TEST(TVCalcFormulas, MutualInductanceOfX) {
    EXPECT_NEAR(NMMvonNXX(12.0), 400.0 / 144.0, 1e-12);
    EXPECT_NEAR(NMMvonNXX(10.0), 3.967, 1e-3); // the series; the branches meet near 4
    EXPECT_NEAR(NMMvonNXX(1.0), 187.047, 1e-9);
}

TEST(TVCalcFormulas, LengthsDistancesAndTheirErrors) {
    struct Case {
        double anf, end, fehl;
        std::int32_t da, db;
        std::string text;
        double nk, kaola, verh;
        bool krna;
    } cases[] = {
        {10, 10.08, 0, 0, 0, "Abstände fehlen Längenfehler>50m", 0, 0, 0, true},
        {10, 11, 0, 4, 16, "Abstandsverhältnis>3", 8, 8, 4, false},
        {10, 11, 0, -4, -16, "Abstandsverhältnis>3", 8, -8, 4, false},
        {10, 11, 0, -4, 16, "Abstandsverhältnis>3", 8, 8, 4, false},
        {10, 11, 0, 9, 9, "", 9, 9, 1, false},
        {10, 10.03, 0, 12, 0, "Abstand>9m", 6, 6, 0, true},
        {10, 10.03, 0, 0, -3, "", 3, -3, 0, true},
        {10, 12, -3, 5, 5, "Abschnittslänge wegen Fehlstelle(n)<0 ", 5, 5, 1, false},
        // Products that do not fit an Integer are section errors, not a stop.
        {10, 11, 0, 100000, 100000, "Abstand zu groß", 0, 0, 1, false},
        {10, 11, 0, INT_MIN, 5, "Abstandsverhältnis>3 Abstand zu groß", 0, 0, 429496729.6, false},
        {10, 10.01, 0, 0, 1000000000, "Abstand>9m Abstand zu groß", 0, 0, 0, true},
        // A length that is no number: said, and counted as 0 km.
        {10, std::numeric_limits<double>::quiet_NaN(), 0, 4, 4, "Abschnittslänge ungültig", 4, 4, 1, false},
    };
    for (const Case& c : cases) {
        TAbBeleg r;
        r.NLaengeFehler = c.fehl;
        LaengeUndAbstand(Section(c.anf, c.end, c.da, c.db), r);
        SCOPED_TRACE(std::to_string(c.da) + "/" + std::to_string(c.db));
        EXPECT_EQ(r.Fehlertext, c.text);
        EXPECT_DOUBLE_EQ(r.NKAbstand, c.nk);
        EXPECT_DOUBLE_EQ(r.KAOLAAbstand, c.kaola);
        EXPECT_DOUBLE_EQ(r.Abstandverh, c.verh);
        EXPECT_EQ(r.KrNa, c.krna);
        EXPECT_EQ(r.rX, 1.0);
        EXPECT_TRUE(std::isfinite(r.NLaenge));
    }

    TAbBeleg r;
    LaengeUndAbstand(Section(10, 10.08, 0, 0), r);
    r.KappaTV = 0.04;
    EXPECT_TRUE(Gegeninduktivitaet(r, true));
    EXPECT_EQ(r.NMM, 0.0);
    r.KappaTV = -0.01;
    EXPECT_FALSE(Gegeninduktivitaet(r, true));
}

TEST(TVCalcFormulas, KeptMutualInductanceIsTheComputedOne) {
    // Soils and distances met again (more of them than the store holds, so
    // entries are replaced), no distance, soils with no root, both frequencies.
    GegeninduktivitaetSpeicher speicher;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int runde = 0; runde < 3; ++runde) {
        for (int i = 0; i < 2000; ++i) {
            TAbBeleg soll, ist;
            soll.KappaTV = ist.KappaTV = i % 97 == 0 ? nan : i % 89 == 0 ? -0.01 : 0.001 * (1 + i % 40);
            soll.NKAbstand = ist.NKAbstand = i % 13 == 0 ? 0.0 : std::sqrt(double(1 + i % 50));
            soll.NMM = ist.NMM = 0.5; // what the store must leave where x is 0
            const bool f16 = i % 3 != 0;
            ASSERT_EQ(speicher.Rechnen(ist, f16), Gegeninduktivitaet(soll, f16)) << i;
            EXPECT_EQ(std::memcmp(&ist.NXX, &soll.NXX, sizeof(double)), 0) << i;
            EXPECT_EQ(std::memcmp(&ist.NMM, &soll.NMM, sizeof(double)), 0) << i;
        }
    }
}

TEST(TVCalcFormulas, BandsHoldingAStretchFoundByHalvingAreTheOnesFoundOneByOne) {
    // Ordered tables are searched by halving, others row by row; both must
    // name the same rows in the same order, ties, empty bands and bands
    // that are no number included.
    std::uint32_t zufall = 12345;
    auto naechste = [&zufall](int n) {
        zufall = zufall * 1103515245u + 12345u;
        return int((zufall >> 8) % std::uint32_t(n));
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int runde = 0; runde < 300; ++runde) {
        BandBezugsKm::Tabelle tab;
        const int n = 1 + naechste(40);
        double km = 0.0;
        tab.b.push_back({});
        for (int j = 1; j <= n; ++j) {
            const double anf = km;
            km += naechste(3) * 0.5; // bands of no length now and then
            tab.b.push_back({anf, km});
        }
        if (runde % 3 == 1) std::swap(tab.b[1], tab.b[std::size_t(n)]);
        if (runde % 7 == 2) tab.b[std::size_t(1 + naechste(n))].End = nan;
        tab.geordnet = n > 16 && runde % 3 != 1 && runde % 7 != 2;
        BandBezugsKm::Tabelle zeilenweise = tab;
        zeilenweise.geordnet = false;
        for (int q = 0; q < 40; ++q) {
            double a = naechste(int(km * 2) + 3) * 0.5 - 0.5, e = a + naechste(4) * 0.5;
            if (q == 0) a = nan;
            std::vector<std::size_t> soll, ist;
            zeilenweise.Halten(a, e, [&](std::size_t j) { soll.push_back(j); });
            tab.Halten(a, e, [&](std::size_t j) { ist.push_back(j); });
            EXPECT_EQ(ist, soll) << runde << " " << a << " " << e;
        }
    }
}

TEST(TVCalcFormulas, ConductorRowsSharedUntilWritten) {
    TLeiterFeld<std::string> a;
    a[2] = "Fahrdraht";
    TLeiterFeld<std::string> b = a, c = a;
    b[2] = "Seil";
    c.leeren();
    EXPECT_EQ(a[2], "Fahrdraht");
    EXPECT_EQ(b[2], "Seil");
    EXPECT_TRUE(c.leer());
    EXPECT_EQ(c[2], "");
    const TLeiterFeld<std::string>& selbst = a;
    a = selbst;
    EXPECT_EQ(a[2], "Fahrdraht");
    b = std::move(a);
    EXPECT_EQ(b[2], "Fahrdraht");
    b.rows()[0] = "erste";
    EXPECT_EQ(b[1], "erste");

    // Built once and shared, or copied row by row: the same record, also
    // over the rows of a profile with more conductors (overlapping bands).
    TGlOLA gross, klein;
    gross.OLALtgZahl = 5;
    klein.OLALtgZahl = 2;
    for (int k = 1; k <= 5; ++k) {
        TOLALeiter& l = gross.OLALtg[std::size_t(k)];
        l.Gleisabstand = 1.5 * k;
        l.Glversatz = 0.25;
        l.Ltgshoehe = 5.5 + k;
        l.Gleishoehe = 0.5;
        l.LtgArt = k;
        l.Bezeichnung = "L" + std::to_string(k);
        klein.OLALtg[std::size_t(k)] = l;
        klein.OLALtg[std::size_t(k)].Bezeichnung = "K" + std::to_string(k);
    }
    const TProfilLeiter lg = ProfilLeiterVon(gross), lk = ProfilLeiterVon(klein);
    TAbBeleg einzeln, geteilt;
    ProfilInBeleg(gross, 1, einzeln);
    ProfilInBeleg(klein, 2, einzeln);
    ProfilInBeleg(gross, 1, geteilt, lg);
    ProfilInBeleg(klein, 2, geteilt, lk);
    for (int k = 1; k <= TLeiterFeld<double>::kMax; ++k) {
        EXPECT_EQ(geteilt.aV[k], einzeln.aV[k]) << k;
        EXPECT_EQ(geteilt.aH[k], einzeln.aH[k]) << k;
        EXPECT_EQ(geteilt.ArtV[k], einzeln.ArtV[k]) << k;
        EXPECT_EQ(geteilt.OLABezTV[k], einzeln.OLABezTV[k]) << k;
    }
    EXPECT_EQ(geteilt.OLABezTV[2], "K2");
    EXPECT_EQ(geteilt.OLABezTV[5], "L5");
    EXPECT_EQ(lg.OLABezTV[2], "L2"); // the shared rows stay the profile's
}

TEST(TVCalcFormulas, RopeAndRailFactors) {
    struct Case {
        int gleise;
        bool seile, r2018;
        double nk;
        bool nB, nK, nK3;
        double rEB, rEK, rEK3, rSB, rSK, rSK3;
    } cases[] = {
        {0, true, true, 8, false, false, false, 0.7, 0.7, 0.7, 0.5, 0.5, 0.5},
        {0, true, true, 8, false, true, false, 0.7, 1, 0.7, 0.5, 0.25, 0.5},
        {0, true, true, 8, true, false, false, 1, 1, 1, 0.25, 0.25, 0.25},
        {3, true, false, 12, false, false, false, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5},
        {0, true, false, 10, false, false, true, 0.4, 0.4, 1, 0.5, 0.5, 0.25},
        {1, true, true, 4, false, false, false, 0.8, 0.8, 0.8, 0.35, 0.35, 0.35},
        {1, true, false, 11, false, false, false, 0.7, 0.7, 0.7, 0.35, 0.35, 0.35},
        {1, true, false, 10, false, true, false, 0.6, 1, 0.6, 0.35, 0.15, 0.35},
        {2, true, true, 4, false, false, false, 1, 1, 1, 0.2, 0.2, 0.2},
        {2, false, false, 4, true, false, false, 1, 1, 1, 0.15, 0.15, 0.15},
        {0, false, true, 4, false, false, false, 1, 1, 1, 0.5, 0.5, 0.5},
        // An unknown class leaves rE at 1 and rS as it was.
        {7, true, true, 4, false, false, false, 1, 1, 1, 0.9, 0.9, 0.9},
    };
    for (const Case& c : cases) {
        TAbBeleg r;
        r.rEB = r.rEK = r.rEK3 = 1.0;
        r.rSB = r.rSK = r.rSK3 = 0.9;
        r.Gleise = c.gleise;
        r.Seile = c.seile;
        r.NKAbstand = c.nk;
        r.NahbereichB = c.nB;
        r.NahbereichK = c.nK;
        r.NahbereichK3 = c.nK3;
        SchienenUndSeilFaktoren(r, c.r2018);
        SCOPED_TRACE(c.gleise);
        EXPECT_EQ(r.rEB, c.rEB);
        EXPECT_EQ(r.rEK, c.rEK);
        EXPECT_EQ(r.rEK3, c.rEK3);
        EXPECT_EQ(r.rSB, c.rSB);
        EXPECT_EQ(r.rSK, c.rSK);
        EXPECT_EQ(r.rSK3, c.rSK3);
    }
}

TEST(TVCalcFormulas, NearZoneFactorsByRailCount) {
    struct Case {
        bool an;
        int rails;
        bool nB, nK;
        double fB, fK, fK3;
    } cases[] = {
        {true, 6, true, false, 3.0 / 7.0, 3.0 / 7.0, 3.0 / 7.0},
        {true, 2, false, true, 1, 0.5, 1},
        {true, 20, false, true, 1, 0.75, 1},
        {true, 0, true, true, 1, 1, 1},
        {true, 81, true, true, 1, 1, 1},
        {false, 6, true, true, 1, 1, 1},
    };
    for (const Case& c : cases) {
        TAbBeleg r;
        r.SchienenTVzahl = c.rails;
        r.NahbereichB = c.nB;
        r.NahbereichK = c.nK;
        Nahfaktoren(r, c.an);
        EXPECT_EQ(r.UBProfilNahfaktor, c.fB) << c.rails;
        EXPECT_EQ(r.UKProfilNahfaktor, c.fK) << c.rails;
        EXPECT_EQ(r.UK3ProfilNahfaktor, c.fK3) << c.rails;
    }
}

TEST(TVCalcFormulas, SimpleFormulaWorkedExample) {
    TTeilVerb t;
    t.TVFrequenz = true;
    t.BStrom = true;
    t.ITVB = 1.0;
    t.TKS1 = true;
    t.ITVK = 5.0;
    TAbBeleg r;
    r.NLaenge = 2.0;
    r.rX = 1.0;
    r.rSB = r.rSK = 0.5;
    r.rEB = r.rEK = 1.0;
    r.NMM = 100.0;
    Spannungen(t, r);
    EXPECT_NEAR(r.UB819, 10.472, 1e-12);
    EXPECT_EQ(r.UB, r.UB819);
    EXPECT_NEAR(r.EB, 5.236, 1e-12);
    EXPECT_NEAR(r.UK819, 36.652, 1e-12);
    EXPECT_NEAR(t.UTVB, 10.472, 1e-12);
    EXPECT_NEAR(t.UTVK, 36.652, 1e-12);
    EXPECT_EQ(t.GLaenge, 2.0);

    // 50 Hz, and a switched-off case keeps its previous simple-formula value.
    t.TVFrequenz = false;
    t.TKS1 = false;
    Spannungen(t, r);
    EXPECT_NEAR(r.UB819, 2 * 0.5 * 100 * 314.16 / 1000, 1e-12);
    EXPECT_NEAR(r.UK819, 36.652, 1e-12);
}

namespace {

struct PlanCalc : ::testing::Test {
    TVPlan p;
    TStrecke* line = p.line();
    TSignal* a = p.signal("A", 10.0, 100);
    TSignal* b = p.signal("B", 12.0, 300);
    TTeilVerb* t = p.tv("1", a, b, line);
};

} // namespace

TEST_F(PlanCalc, TwoKilometreSectionBesideTheLine) {
    p.calc();
    ASSERT_EQ(t->TVAbschnittZahl, 2);
    const TAbBeleg& r = t->TVBRech[1];
    EXPECT_DOUBLE_EQ(r.NLaenge, 2.0);
    EXPECT_EQ(r.NKAbstand, 4.0);
    EXPECT_NEAR(r.NXX, 0.0091738759529, 1e-12);
    EXPECT_NEAR(r.NMM, 1073.69436067, 1e-7);
    EXPECT_EQ(r.rSB, 0.5);
    EXPECT_NEAR(r.UB, 112.437273449, 1e-8);
    EXPECT_NEAR(r.UK, 393.530457073, 1e-8);
    EXPECT_NEAR(t->UTVB, r.UB, 1e-12);
    EXPECT_EQ(t->UTVRB, t->UTVB); // no cable reduction without a cable
    EXPECT_FALSE(t->rfzwZeigen);
    EXPECT_EQ(t->TVFrequenz, true);
    EXPECT_EQ(t->TVOLSystem, 1);
    EXPECT_TRUE(p.doc.Berechnung().ListBoxFehler().empty());
}

TEST_F(PlanCalc, WithoutReferenceLineNoVoltageStaysOnShow) {
    p.calc();
    ASSERT_GT(t->UTVB, 0.0);
    t->StrBezugSystemt.clear();
    t->StrBezugSystem = nullptr;
    p.calc();
    EXPECT_EQ(t->UTVB, 0.0);
    EXPECT_EQ(t->UTVK, 0.0);
    EXPECT_EQ(t->UTVRB, 0.0);
    EXPECT_EQ(t->UTVRK, 0.0);
    for (std::size_t l = 1; l < t->TVBRech.size(); ++l) {
        EXPECT_EQ(t->TVBRech[l].UB, 0.0);
        EXPECT_EQ(t->TVBRech[l].UK, 0.0);
        EXPECT_EQ(t->TVBRech[l].NMM, 0.0);
    }
}

TEST_F(PlanCalc, DeletedEarthingBandNoLongerReducesTheVoltage) {
    line->Erder[1].rXX = 0.5;
    p.calc();
    EXPECT_EQ(t->TVBRech[1].rX, 0.5);
    EXPECT_TRUE(t->ErderIst);
    const double reduced = t->UTVB;

    line->Erder.resize(1);
    p.calc();
    EXPECT_EQ(t->TVBRech[1].rX, 1.0);
    EXPECT_FALSE(t->ErderIst);
    EXPECT_NEAR(t->UTVB, 2 * reduced, 1e-9);

    // The same for soil and tracks: no band, no stale value.
    line->Kappa.resize(1);
    line->Gleis[1].GleisAnzahl = 1;
    p.calc();
    EXPECT_EQ(t->TVBRech[1].KappaTV, 0.0);
    EXPECT_EQ(t->TVBRech[1].UB, 0.0);
}

TEST_F(PlanCalc, AProfileWithFewerConductorsLeavesNoTraceOfTheOthers) {
    for (int k = 1; k <= 6; ++k) line->GlOLA[1].OLALtg[std::size_t(k)].Bezeichnung = "L" + std::to_string(k);
    p.calc();
    const TAbBeleg& r = t->TVBRech[1];
    ASSERT_EQ(r.OLAZahl, 6);
    ASSERT_NE(r.ArtV[6], 0);
    ASSERT_EQ(r.OLABezTV[6], "L6");

    line->GlOLA[1].OLALtgZahl = 2;
    p.calc();
    EXPECT_EQ(r.OLAZahl, 2);
    EXPECT_EQ(r.aH[2], line->GlOLA[1].OLALtg[2].Ltgshoehe + line->GlOLA[1].OLALtg[2].Gleishoehe);
    for (int k = 3; k <= TLeiterFeld<double>::kMax; ++k) {
        EXPECT_EQ(r.aV[k], 0.0) << k;
        EXPECT_EQ(r.aH[k], 0.0) << k;
        EXPECT_EQ(r.ArtV[k], 0) << k;
        EXPECT_EQ(r.OLABezTV[k], "") << k;
    }
    EXPECT_EQ(r.OLABezTV[2], "L2");

    // No track band, no profile at all; a copy of the record is its own.
    TAbBeleg kopie = r;
    line->Gleis.resize(1);
    p.calc();
    EXPECT_EQ(r.OLAZahl, 0);
    EXPECT_EQ(r.aV[1], 0.0);
    EXPECT_EQ(r.OLABezTV[1], "");
    EXPECT_EQ(kopie.OLABezTV[1], "L1");
}

TEST_F(PlanCalc, ReturnRopesAndTitleBlockFactors) {
    line->Seil.resize(2);
    line->Seil[1].Anfkm = line->Seil[1].AnfBkm = 0;
    line->Seil[1].Endkm = line->Seil[1].EndBkm = 200;
    p.doc.Schriftfeld->rE2018 = false;
    p.calc();
    EXPECT_EQ(t->TVBRech[1].rEB, 0.4); // distance 4 m, 1996 factors
    EXPECT_TRUE(t->SeileIst);
    p.doc.Schriftfeld->rE2018 = true;
    p.calc();
    EXPECT_TRUE(t->rETeil2018);
    EXPECT_EQ(t->TVBRech[1].rEB, 0.7);

    // A single TV keeps the flag its last full calculation gave it.
    p.doc.Schriftfeld->rE2018 = false;
    p.doc.Berechnung().DatenTVAktu(t, p.doc.StreckeKette, p.doc.Signalkette, p.doc.TVKette);
    EXPECT_EQ(t->TVBRech[1].rEB, 0.7);
}

TEST_F(PlanCalc, SectionErrorsAreListedAndOtherTVsGoOn) {
    TTeilVerb* far = p.tv("2", a, b, line, 100000, 100000);
    TTeilVerb* ok = p.tv("3", a, b, line);
    p.calc();
    // The distance beyond its row is the section's reason.
    EXPECT_EQ(Errors(p, far), (std::vector<std::string>{"Abschnitt 1 Abstand zu groß",
                                                        "Abschnitt 1 Abstand Anfang 100000 m außerhalb -10000 … 10000"}));
    EXPECT_EQ(far->TVBRech[1].Ergebnis.Grund, "Abstand Anfang 100000 m außerhalb -10000 … 10000");
    EXPECT_EQ(far->UTVB, 0.0);
    EXPECT_NEAR(ok->UTVB, t->UTVB, 1e-12);

    // A soil outside its row is named with its value.
    line->Kappa[1].Kappa = -0.04;
    p.calc();
    EXPECT_EQ(Errors(p, ok),
              (std::vector<std::string>{"Abschnitt 1 Bodenleitfähigkeit -0,04 S/m außerhalb 0,0001 … 5"}));
    EXPECT_EQ(ok->TVBRech[1].Fehlertext, "Bodenleitfähigkeit -0,04 S/m außerhalb 0,0001 … 5");
    EXPECT_EQ(ok->UTVB, 0.0);
}

TEST_F(PlanCalc, MultiConductorOnlyWithLineAndBothSignals) {
    // Without a reference line a section never takes a profile result.
    t->TVBRech.Own()[1].TVRail = true;
    t->StrBezugSystemt.clear();
    p.calc();
    EXPECT_FALSE(t->TVBRech[1].TVRail);

    // A missing right signal switches it off even on a line that asks for it.
    t->StrBezugSystemt = line->FIndex;
    line->Beproo = true;
    t->TVAbschnitt[0].AnfBez = "Signal Z";
    t->TVAbschnitt[0].TVBezugSignaltext.clear(); // nor an identifier to follow
    bool rechnen = true;
    p.doc.Berechnung().DatenAktu(p.doc.Signalkette, p.doc.TVKette, p.doc.StreckeKette, p.doc.Schriftfeld->rE2018, false,
                                 rechnen);
    EXPECT_FALSE(rechnen);
    EXPECT_EQ(t->TVAbschnitt[0].AnfBez, "Signal fehlt");
    EXPECT_FALSE(t->TVBRech[1].TVRail);
}

TEST_F(PlanCalc, SwitchedOffCalculationBuildsSectionsOnly) {
    p.doc.DatenSetzen = true;
    TTeilVerb* bad = p.tv("2", a, b, line, 0, 0);
    p.calc();
    EXPECT_EQ(t->TVBRech[1].UB, 0.0);
    EXPECT_EQ(t->TVBRech[1].NKAbstand, 4.0);
    EXPECT_FALSE(Errors(p, bad).empty());
}

TEST(TVCalcDrivers, NoTVsKeepsThePreviousFlag) {
    TVPlan p;
    TStrecke* line = p.line();
    line->Beproo = false;
    TVCalcContext c;
    bool rechnen = true;
    c.DatenAktu(nullptr, nullptr, p.doc.StreckeKette, p.doc.Schriftfeld->rE2018, false, rechnen);
    EXPECT_FALSE(rechnen); // the work area's initial value
    c.TVDatenRechnen = true;
    c.DatenAktu(nullptr, nullptr, p.doc.StreckeKette, p.doc.Schriftfeld->rE2018, false, rechnen);
    EXPECT_TRUE(rechnen);
}

TEST(TVCalcDrivers, TwoPlansNeverShareSignals) {
    TVPlan p1, p2;
    TTeilVerb* t1 = p1.tv("1", p1.signal("A", 10.0, 100), p1.signal("B", 12.0, 300), p1.line());
    TTeilVerb* t2 = p2.tv("1", p2.signal("A", 20.0, 100), p2.signal("B", 23.0, 300), p2.line());
    p1.calc();
    p2.calc();
    p1.calc();
    EXPECT_DOUBLE_EQ(t1->TVBRech[1].NLaenge, 2.0);
    EXPECT_DOUBLE_EQ(t2->TVBRech[1].NLaenge, 3.0);
}

TEST_F(PlanCalc, MultiConductorResultReplacesTheSimpleFormula) {
    line->Beproo = true;
    t->NahbereichAn = true;
    t->TUfw = true; // the feeding point's range covers the TV
    t->MkmUfw = 11.0;
    t->AnfkmUfw = 8.0;
    t->EndkmUfw = 14.0;
    // A section of almost no length: the solver finds its system singular.
    TTeilVerb* tiny = p.tv("2", a, b, line);
    line->Fehler.resize(2);
    line->Fehler[1].Fehlkm = line->Fehler[1].FehlBkm = 11.0;
    line->Fehler[1].Differenzkm = -(2.0 - 1e-12);
    t->StrBezugSystemt = "ST2";
    TStrecke* other = p.line("ST2");
    other->Beproo = true;
    bool rechnen = true;
    p.doc.Berechnung().DatenAktu(p.doc.Signalkette, p.doc.TVKette, p.doc.StreckeKette, p.doc.Schriftfeld->rE2018, false,
                                 rechnen);
    EXPECT_FALSE(rechnen);

    const TAbBeleg& r = t->TVBRech[1];
    EXPECT_TRUE(r.TVRail);
    EXPECT_EQ(r.ABild, 1);
    EXPECT_GT(r.SchienenTVzahl, 0);
    ASSERT_GT(double(r.UBProfil.betr), 0.0);
    EXPECT_TRUE(r.NahbereichB);
    EXPECT_LT(r.UBProfilNahfaktor, 1.0);
    EXPECT_DOUBLE_EQ(r.UB, double(r.UBProfil.betr * r.UBProfilNahfaktor * r.rX));
    EXPECT_NEAR(r.KorrfB, double(r.UBProfil.betr / r.UB819 * 100), 1e-9);
    EXPECT_DOUBLE_EQ(r.UK, double(r.UKProfil.betr * r.UKProfilNahfaktor * r.rX));
    EXPECT_TRUE(Errors(p, t).empty());

    // The failing section is listed with the solver's text and falls back to
    // the simple formula; the plan's other TVs are computed all the same.
    EXPECT_EQ(Errors(p, tiny), (std::vector<std::string>{"Abschnitt 1 krankes System, Wert nach Modul 819.0803"}));
    EXPECT_FALSE(tiny->TVBRech[1].TVRail);
    EXPECT_EQ(tiny->TVBRech[1].UB, tiny->TVBRech[1].UB819);
    EXPECT_EQ(tiny->TVBRech[1].Fehlertext, "krankes System, Wert nach Modul 819.0803");
}

// Inputs for which a section would induce 0 V, or no number, must never do
// so without an error that says why; where the multi-conductor calculation
// cannot take a section, the simple formula gives its value and says so.
TEST(TVCalcFaults, NoSilentZeroAndNoNaN) {
    const std::string formel = ", Wert nach Modul 819.0803";
    struct Case {
        const char* name;
        bool mehrleiter;
        double kmB;        // km of the right signal (left one at km 10)
        std::int32_t db;   // distance at the right end, m (4 at the left)
        void (*setup)(TStrecke&, TTeilVerb&);
        std::vector<std::string> fehler;
        std::string fehlertext; // of the last section
        bool formelWert;        // the last section takes a value of the simple formula above 0
    } cases[] = {
        {"outside every soil band", false, 12, 4,
         [](TStrecke& l, TTeilVerb&) { l.Kappa[1].Endkm = l.Kappa[1].EndBkm = 11; },
         {"Abschnitt 2 Bodenleitfähigkeit fehlt"}, "Bodenleitfähigkeit fehlt", false},
        {"profile without conductors", true, 12, 4, [](TStrecke& l, TTeilVerb&) { l.GlOLA[1].OLALtgZahl = 0; },
         {"Abschnitt 1 Profil ohne Hinleiter" + formel}, "Profil ohne Hinleiter" + formel, true},
        {"profile of rails only", true, 12, 4,
         [](TStrecke& l, TTeilVerb&) {
             for (int k = 1; k <= l.GlOLA[1].OLALtgZahl; ++k) l.GlOLA[1].OLALtg[std::size_t(k)].LtgArt = 11;
         },
         {"Abschnitt 1 Profil ohne Hinleiter" + formel}, "Profil ohne Hinleiter" + formel, true},
        {"profile of an unknown code", true, 12, 4,
         [](TStrecke& l, TTeilVerb&) {
             l.GlOLA[1].OLALtgZahl = 1;
             l.GlOLA[1].OLALtg[1].LtgArt = 99;
         },
         {"Abschnitt 1 Profil ohne Hinleiter" + formel}, "Profil ohne Hinleiter" + formel, true},
        {"section outside every track band", true, 12, 4,
         [](TStrecke& l, TTeilVerb&) { l.Gleis[1].Endkm = l.Gleis[1].EndBkm = 5; },
         {"Abschnitt 1 Gleisanzahl fehlt" + formel}, "Gleisanzahl fehlt" + formel, true},
        // Inputs that are no number name themselves, and nothing is computed with them.
        {"conductor position no number", true, 12, 4,
         [](TStrecke& l, TTeilVerb&) { l.GlOLA[1].OLALtg[3].Gleisabstand = std::numeric_limits<double>::quiet_NaN(); },
         {"Abschnitt 1 Leiter 3 Gleisabstand keine Zahl"}, "Leiter 3 Gleisabstand keine Zahl", false},
        {"cable depth no number", true, 12, 4,
         [](TStrecke& l, TTeilVerb&) { l.GlOLA[1].Kabeltiefe = std::numeric_limits<double>::quiet_NaN(); },
         {"Abschnitt 1 Kabeltiefe keine Zahl"}, "Kabeltiefe keine Zahl", false},
        {"zero-length multi-conductor section", true, 10, 4, [](TStrecke&, TTeilVerb&) {},
         {"Abschnitt 1 Abschnittslänge 0 km"}, "Abschnittslänge 0 km", false},
        {"zero-length simple section", false, 10, 4, [](TStrecke&, TTeilVerb&) {},
         {"Abschnitt 1 Abschnittslänge 0 km"}, "Abschnittslänge 0 km", false},
        // Without a reference line one line for the TV says why.
        {"no reference line", false, 12, 4, [](TStrecke&, TTeilVerb& t) { t.StrBezugSystemt.clear(); },
         {"Bezugsstrecke fehlt"}, "Bezugsstrecke fehlt", false},
        // Several errors: each listed whole, the record's text joined with
        // blanks and cut to its 50 characters.
        {"errors joined", false, 12, 1000000000, [](TStrecke& l, TTeilVerb&) { l.Kappa.resize(1); },
         {"Abschnitt 1 Abstandsverhältnis>3 Abstand zu groß",
          "Abschnitt 1 Abstand Ende 1000000000 m außerhalb -10000 … 10000", "Abschnitt 1 Bodenleitfähigkeit fehlt"},
         "Abstandsverhältnis>3 Abstand zu groß Abstand Ende ", false},
        // A damaged band factor names itself; nothing is computed with it.
        {"earthing factor no number", false, 12, 4, [](TStrecke& l, TTeilVerb&) { l.Erder[1].rXX = std::numeric_limits<double>::quiet_NaN(); },
         {"Abschnitt 1 Erdung rX keine Zahl"}, "Erdung rX keine Zahl", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVPlan p;
        TStrecke* line = p.line();
        line->Beproo = c.mehrleiter;
        TTeilVerb* t = p.tv("1", p.signal("A", 10.0, 100), p.signal("B", c.kmB, 300), line, 4, c.db);
        // First with the line intact, so that a result of that run could linger.
        p.calc();
        c.setup(*line, *t);
        p.calc();

        EXPECT_EQ(Errors(p, t), c.fehler);
        const TAbBeleg& r = t->TVBRech[t->TVBRech.size() - 1];
        EXPECT_EQ(r.Fehlertext, c.fehlertext);
        if (c.formelWert) {
            EXPECT_FALSE(r.TVRail);
            EXPECT_GT(r.UB, 0.0);
            EXPECT_EQ(r.UB, r.UB819);
            EXPECT_EQ(r.UBProfil.betr, 0.0L); // the first run's profile result is not kept
        }
        // Every total is a number, and every section without a voltage says why.
        for (double u : {t->UTVB, t->UTVK, t->UTVRB, t->UTVRK, t->GLaenge}) EXPECT_TRUE(std::isfinite(u));
        for (std::size_t l = 1; l < t->TVBRech.size(); ++l) {
            const TAbBeleg& s = t->TVBRech[l];
            for (double u : {s.UB, s.UK, s.UB819, s.UK819, s.URB, s.URK, s.EB, s.EK}) EXPECT_TRUE(std::isfinite(u)) << l;
            if (s.UB == 0.0 || s.UK == 0.0) {
                EXPECT_FALSE(s.Fehlertext.empty()) << l;
            }
        }
    }
}

// `bebtool calc` shows every field of a section's record under its own name:
// complex values by their parts, conductor entries up to the profile's count
// and on to the last entry that holds a value.
TEST(TVCalcDump, EveryFieldOfTheSectionRecord) {
    TVPlan p;
    TStrecke* line = p.line();
    line->Beproo = true;
    TTeilVerb* t = p.tv("1", p.signal("A", 10.0, 100), p.signal("B", 12.0, 300), line);
    p.calc();
    TAbBeleg& r = t->TVBRech.Own()[1];
    ASSERT_TRUE(r.TVRail);
    ASSERT_EQ(r.OLAZahl, 6);
    r.Aabs[12] = 2.5; // never written by the calculation, shown all the same
    DumpWriter d;
    DumpCalc(d, p.doc.Berechnung(), p.doc.TVKette);
    const std::vector<std::string>& lines = d.lines();
    auto zeile = [](const std::string& k, auto v) {
        DumpWriter w;
        w.add("TV1.TVBRech[1]." + k, v);
        return w.lines().front();
    };
    auto hat = [&](const std::string& z) { return std::find(lines.begin(), lines.end(), z) != lines.end(); };
    const std::string erwartet[] = {
        zeile("Anfrf", r.Anfrf),
        zeile("EndrF", r.EndrF),
        zeile("SchienenTVzahl", r.SchienenTVzahl),
        zeile("FltgTVZahl", r.FltgTVZahl),
        zeile("PlusTV", r.PlusTV),
        zeile("KorrfB", r.KorrfB),
        zeile("UBProfil.re", r.UBProfil.re),
        zeile("UBProfil.im", r.UBProfil.im),
        zeile("UBProfil.betr", r.UBProfil.betr),
        zeile("UBProfil.wink", r.UBProfil.wink),
        zeile("UKProfil.betr", r.UKProfil.betr),
        zeile("ErdstromKK.wink", r.ErdstromKK.wink),
        zeile("ILB[1].betr", r.ILB[1].betr),
        zeile("ULK[6].wink", r.ULK[6].wink),
        zeile("EMM[3].im", r.EMM[3].im),
        zeile("aV[2]", r.aV[2]),
        zeile("aH[3]", r.aH[3]),
        zeile("SStromaltli[5]", r.SStromaltli[5]),
        zeile("OLABezTV[1]", r.OLABezTV[1]),
        zeile("ArtV[6]", r.ArtV[6]),
        zeile("Aabs[1]", 0.0),
        zeile("Aabs[12]", 2.5),
        zeile("UB819", r.UB819),
        zeile("NahbereichK3", r.NahbereichK3),
    };
    for (const std::string& z : erwartet) EXPECT_TRUE(hat(z)) << z;
    EXPECT_GT(r.UBProfil.betr, 0.0L);
    EXPECT_FALSE(hat(zeile("aV[7]", 0.0)));    // beyond the profile's conductors, nothing held
    EXPECT_FALSE(hat(zeile("Aabs[13]", 0.0))); // beyond the last value
}
