#include "core/tv/matrix_akku.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "tv_fixtures.h"

#include <gtest/gtest.h>

using namespace beb;

namespace {

// The shared TV with 0,8 kA of its own current.
TTeilVerb TVMitKettenwerk() {
    TTeilVerb tv = beb::test::TVMitKettenwerk();
    tv.BStrom = true;
    tv.ITVB = 0.8;
    return tv;
}

} // namespace

TEST(CalcAkku, FillsTheSectionRecordLikeTheCalculator) {
    TTeilVerb tv = TVMitKettenwerk();
    tv.TKS1 = true;
    tv.ITVK = 10;
    // A stale short-circuit-3-km result that the switched-off case must clear.
    tv.TVBRech.Own()[1].UK3Profil.betr = 99;
    tv.TVBRech.Own()[1].ILK3[2].re = 5;
    const TAbBeleg before = tv.TVBRech[1];

    TMatte m;
    EXPECT_EQ(MatrixAkku(m, tv, 1), "");
    const TAbBeleg& r = tv.TVBRech[1];

    MatrixSection s = MatrixEingabe(before, false);
    TMatte direct;
    direct.MatrixAkku(s, MatrixStroeme(tv));
    EXPECT_EQ(r.SchienenTVzahl, 2);
    EXPECT_EQ(r.UBProfil.re, s.UBProfil.re);
    EXPECT_EQ(r.UKProfil.im, s.UKProfil.im);
    EXPECT_EQ(r.ErdstromKK.betr, s.ErdstromKK.betr);
    EXPECT_EQ(r.ILB[3].re, s.ILB[3].re);
    EXPECT_EQ(r.ULK[4].im, s.ULK[4].im);
    EXPECT_EQ(r.EMM[2].re, s.EMM[2].re);
    EXPECT_EQ(r.SStromaltre[4], s.SStromaltre[4]);
    EXPECT_EQ(r.UK3Profil.betr, 0.0L);
    EXPECT_EQ(r.ILK3[2].re, 0.0L);
    // From tests/calc/reference.py.
    EXPECT_NEAR(double(r.UBProfil.re), 58.17901557111955, 1e-8);
    EXPECT_NEAR(double(r.UKProfil.re), 542.68543099120848, 1e-8);
    // Entry 0 stays untouched.
    EXPECT_EQ(tv.TVBRech[0].UBProfil.betr, 0.0L);
}

TEST(CalcAkku, SectionsOutsideOrDegenerate) {
    TTeilVerb tv = TVMitKettenwerk();
    TMatte m;
    const TAbBeleg before = tv.TVBRech[1];
    EXPECT_EQ(MatrixAkku(m, tv, 0), "");
    EXPECT_EQ(MatrixAkku(m, tv, 7), "");
    EXPECT_EQ(tv.TVBRech[0].SchienenTVzahl, 0);

    // Two boundaries at the same kilometre: no calculation, no error, no stale voltage.
    MatrixAkku(m, tv, 1);
    ASSERT_GT(double(tv.TVBRech[1].UBProfil.betr), 0);
    tv.TVBRech.Own()[1].NLaenge = 0;
    EXPECT_EQ(MatrixAkku(m, tv, 1), "");
    EXPECT_EQ(tv.TVBRech[1].UBProfil.betr, 0.0L);
    EXPECT_EQ(m.Sec, nullptr);
}

TEST(CalcAkku, SolverFailureLeavesTheCalculation) {
    // A section of a nanometre: every impedance falls below the solver's limit.
    TTeilVerb tv = TVMitKettenwerk();
    TAbBeleg& r = tv.TVBRech.Own()[1];
    r.NLaenge = 1e-12;
    r.UBProfil.betr = 12;
    TMatte m;
    try {
        MatrixAkku(m, tv, 1);
        ADD_FAILURE() << "no solver error";
    } catch (const EMatrixError& e) {
        EXPECT_STREQ(e.what(), kKrankesSystem);
    }
    EXPECT_EQ(m.Sec, nullptr);
    EXPECT_TRUE(m.MOLA.empty());
    EXPECT_EQ(r.UBProfil.betr, 12.0L); // the failing case wrote no result
    EXPECT_EQ(r.SchienenTVzahl, 2);
    EXPECT_EQ(r.SStromaltli[3], 200.0); // the set-up's start current stands
}

TEST(CalcAkku, ProfileOfTheReferenceLine) {
    // The catenary as a line's profile: heights and positions split into the
    // track's and the conductor's share.
    TStrecke st;
    st.BezText.t = "Nordbahn";
    TGlOLA p;
    p.OLALtgZahl = 4;
    p.FltgZahl = 2;
    p.SchienenZahl = 2;
    p.GleisOLAzahl = 1;
    p.KabelAbstand = 4;
    p.Kabeltiefe = 0.8;
    struct Row {
        int code;
        double abstand, versatz, hoehe, gleishoehe;
        const char* name;
    };
    const Row rows[4] = {{1, 0, 0, 5.0, 0.5, "Fahrdraht"},
                         {-1, 0, 0, 6.4, 0.5, "Tragseil"},
                         {10, 0, -0.75, 0, 0, "Schiene li"},
                         {-10, 0.5, 0.25, 0, 0, "Schiene re"}};
    for (int k = 1; k <= 4; ++k) {
        TOLALeiter& l = p.OLALtg[std::size_t(k)];
        const Row& r = rows[k - 1];
        l.LtgArt = r.code;
        l.Gleisabstand = r.abstand;
        l.Glversatz = r.versatz;
        l.Ltgshoehe = r.hoehe;
        l.Gleishoehe = r.gleishoehe;
        l.Bezeichnung = r.name;
    }
    TTeilVerb tv = TVMitKettenwerk();
    tv.StrBezugSystem = &st;
    tv.TV = "7";
    tv.BezText.t = "Kabel Nord";
    TAbBeleg& r = tv.TVBRech.Own()[1];
    r = TAbBeleg{};
    ProfilInBeleg(p, 1, r);
    EXPECT_EQ(r.OLAZahl, 4);
    EXPECT_EQ(r.OBild, 1);
    EXPECT_EQ(r.ABezugsgleis, 4.0);
    EXPECT_EQ(r.aV[4], 0.75);
    EXPECT_EQ(r.aH[2], 6.9);
    EXPECT_EQ(r.OLABezTV[3], "Schiene li");
    r.KAOLAAbstand = 4;
    r.NLaenge = 1.5;
    r.KappaTV = 0.01;

    TMatte m;
    std::vector<std::string> log;
    m.MemoMatrix = &log;
    EXPECT_EQ(MatrixAkku(m, tv, 1), "");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].rfind("Strecke: Nordbahn TV7 Kabel Nord Abschnitt 1  Kabelabstand: 4,0 m", 0), 0u) << log[0];
    // From tests/calc/reference.py (the same catenary).
    EXPECT_NEAR(double(r.UBProfil.re), 58.17901557111955, 1e-8);
    EXPECT_NEAR(double(r.UBProfil.im), -17.544419559488073, 1e-8);
}

TEST(CalcAkku, ASectionFilledAgainKeepsNothingOfTheLast) {
    // A large named profile, then a smaller record without names: the reused
    // section must equal a new one filled from the second record.
    TAbBeleg gross = TVMitKettenwerk().TVBRech[1];
    gross.OLAZahl = 12;
    for (int i = 1; i <= 12; ++i) {
        gross.ArtV[i] = 1;
        gross.aV[i] = i;
        gross.aH[i] = 5 + i;
        gross.OLABezTV[i] = "L" + std::to_string(i);
    }
    const TAbBeleg klein = TVMitKettenwerk().TVBRech[1];
    MatrixSection s;
    MatrixEingabe(gross, true, s);
    MatrixEingabe(klein, false, s);
    const MatrixSection neu = MatrixEingabe(klein, false);
    EXPECT_EQ(s.OLAZahl, neu.OLAZahl);
    EXPECT_EQ(s.ArtV, neu.ArtV);
    EXPECT_EQ(s.aV, neu.aV);
    EXPECT_EQ(s.aH, neu.aH);
    EXPECT_EQ(s.OLABezTV, neu.OLABezTV);
    EXPECT_EQ(s.SStromaltli, neu.SStromaltli);
}

TEST(CalcAkku, EqualResultRowsShareOneBlockAndStayApartOnWriting) {
    // Two sections of the same TV give the same rows: with a table the
    // second record shares the first one's blocks, and each reads what a
    // record of its own would hold.
    TTeilVerb tv = TVMitKettenwerk();
    tv.TVBRech.Own().push_back(tv.TVBRech[1]);
    TMatte m;
    LeiterTeiler teiler;
    EXPECT_EQ(MatrixAkku(m, tv, 1, &teiler), "");
    const std::size_t nachErstem = teiler.Bloecke();
    EXPECT_GT(nachErstem, 0u);
    EXPECT_EQ(MatrixAkku(m, tv, 2, &teiler), "");
    EXPECT_EQ(teiler.Bloecke(), nachErstem);
    TTeilVerb eigen = TVMitKettenwerk();
    EXPECT_EQ(MatrixAkku(m, eigen, 1), "");
    for (int k = 1; k <= kMaxLeiter; ++k)
        for (int l : {1, 2}) {
            EXPECT_EQ(tv.TVBRech[std::size_t(l)].ULB[k].re, eigen.TVBRech[1].ULB[k].re) << k;
            EXPECT_EQ(tv.TVBRech[std::size_t(l)].ILB[k].im, eigen.TVBRech[1].ILB[k].im) << k;
            EXPECT_EQ(tv.TVBRech[std::size_t(l)].SStromaltre[k], eigen.TVBRech[1].SStromaltre[k]) << k;
        }
    // A write into one record leaves the other and the table's block alone.
    const long double vorher = tv.TVBRech[2].ULB[1].re;
    tv.TVBRech.Own()[1].ULB[1].re = vorher + 1;
    EXPECT_EQ(tv.TVBRech[2].ULB[1].re, vorher);
    TTeilVerb wieder = TVMitKettenwerk();
    EXPECT_EQ(MatrixAkku(m, wieder, 1, &teiler), "");
    EXPECT_EQ(wieder.TVBRech[1].ULB[1].re, vorher);
    // Other rows (another current) take blocks of their own.
    TTeilVerb anders = TVMitKettenwerk();
    anders.ITVB = 1.6;
    EXPECT_EQ(MatrixAkku(m, anders, 1, &teiler), "");
    EXPECT_GT(teiler.Bloecke(), nachErstem);
    EXPECT_NE(anders.TVBRech[1].ULB[1].re, vorher);
}

TEST(CalcAkku, AFullSharingTableStartsAfreshAndKeepsTheValues) {
    LeiterTeiler teiler;
    std::array<double, kMaxLeiter + 1> rows{};
    std::vector<TLeiterFeld<double>> felder(LeiterTeiler::kMax + 2);
    for (std::size_t i = 0; i < felder.size(); ++i) {
        rows[1] = double(i);
        rows[30] = -double(i);
        teiler.Setzen(felder[i], rows);
    }
    EXPECT_LE(teiler.Bloecke(), LeiterTeiler::kMax);
    for (std::size_t i = 0; i < felder.size(); ++i) {
        EXPECT_EQ(felder[i][1], double(i));
        EXPECT_EQ(felder[i][30], -double(i));
        EXPECT_EQ(felder[i][2], 0.0);
    }
}
