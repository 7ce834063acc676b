#include "core/calc/matte.h"
#include "core/calc/x87.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <vector>

using namespace beb;

namespace {

struct Leiter {
    int code;
    double x; // lateral position, m
    double h; // height, m
    const char* name;
};

MatrixSection Profil(std::initializer_list<Leiter> leiter, double kabelX = 4.0, double tiefe = 0.8, double l = 1.5,
                     double kappa = 0.01) {
    MatrixSection s;
    int i = 0;
    for (const Leiter& c : leiter) {
        ++i;
        s.ArtV[std::size_t(i)] = c.code;
        s.aV[std::size_t(i)] = c.x;
        s.aH[std::size_t(i)] = c.h;
        s.OLABezTV[std::size_t(i)] = c.name;
    }
    s.OLAZahl = i;
    s.KAOLAAbstand = kabelX;
    s.KabelTiefeTV = tiefe;
    s.NLaenge = l;
    s.KappaTV = kappa;
    return s;
}

const std::initializer_list<Leiter> kKettenwerk = {
    {1, 0.0, 5.5, "Fahrdraht"}, {-1, 0.0, 6.9, "Tragseil"}, {10, -0.75, 0.0, "Schiene li"}, {-10, 0.75, 0.0, "Schiene re"}};

void ExpectZ(const Tkoxx& z, double re, double im, double rel = 1e-12) {
    EXPECT_NEAR(double(z.re), re, std::fabs(re) * rel + 1e-12);
    EXPECT_NEAR(double(z.im), im, std::fabs(im) * rel + 1e-12);
}
void ExpectZ(const Tkoab& z, double re, double im, double rel = 1e-12) { ExpectZ(Tkoxx{z.re, z.im, 0}, re, im, rel); }

TMatrix Matrix(std::initializer_list<std::initializer_list<std::complex<double>>> rows) {
    TMatrix m;
    for (auto& r : rows) {
        TVector v;
        for (auto& e : r) v.push_back({e.real(), e.imag(), 0});
        m.push_back(v);
    }
    return m;
}

} // namespace

TEST(CalcMatrix, RailPermeabilityBands) {
    // With rS = 98.7 the scaled current c equals the current; each limit belongs to the upper band.
    struct Case {
        double c, mu;
    };
    const Case cases[] = {{0, 60},
                          {99, 69.9},
                          {100, 0.31 * std::exp(1.2 * std::log(100.0)) * std::exp(-0.126)},
                          {1599, 0.31 * std::exp(1.2 * std::log(1599.0)) * std::exp(-0.00126 * 1599)},
                          {1600, 325 - 0.0236 * 1600},
                          {2000, 294 - 0.008 * 2000},
                          {2799, 294 - 0.008 * 2799},
                          {2800, 271.6},
                          {50000, 271.6}};
    for (const Case& c : cases) EXPECT_NEAR(MueRelSchiene(c.c, 98.7), c.mu, 1e-10) << c.c;
    // The scale follows the rail size: 1000 A in an R65 rail.
    EXPECT_DOUBLE_EQ(MueRelSchiene(1000 * 111.4 / 98.7, 111.4), MueRelSchiene(1000, 98.7));
}

TEST(CalcMatrix, InlineLogarithmAndArcTanGiveTheLibrarysBits) {
    // Around the library's switch to fyl2xp1 (|x - 1| <= 0.29), the inline
    // bounds 0.5 and 2, and the values the library treats itself.
    using L = std::numeric_limits<long double>;
    std::vector<long double> args = {0.0L, -0.0L, -1.0L, 1.0L, 0.71L, 0.70L, 1.29L, 1.3L, 0.5L, 2.0L, 1e-4000L,
                                     L::denorm_min(), L::min(), L::max(), L::infinity(), -L::infinity(),
                                     L::quiet_NaN(), 123.456L, 1e300L, 0.0123L};
    for (long double b : {0.5L, 2.0L, 0.71L, 1.29L}) {
        long double unten = b, oben = b;
        for (int k = 0; k < 200; ++k) {
            args.push_back(unten = std::nextafter(unten, 0.0L));
            args.push_back(oben = std::nextafter(oben, 10.0L));
        }
    }
    for (long double x : args) {
        const long double a = x87::Ln(x), b = std::log(x), c = x87::ArcTan(x), d = std::atan(x);
        EXPECT_EQ(std::memcmp(&a, &b, 10), 0) << double(x);
        EXPECT_EQ(std::memcmp(&c, &d, 10), 0) << double(x);
    }
}

TEST(CalcMatrix, RailPermeabilityOneExponentialGivesTheSameDouble) {
    // Every scaled current of the exponential band, also where the value
    // lies next to a boundary between two doubles, gives the double of the
    // two-exponential formula.
    int naheGrenze = 0;
    for (int k = 0; k < 150000; ++k) {
        const double I = 100 + 1500.0 * k / 150000 + 1e-7 * (k % 7);
        const double c = 98.7 * I / 98.7; // the scaled current, as the function forms it
        const double zwei = double(0.31L * std::exp(1.2L * std::log((long double)c)) * std::exp(-0.00126L * c));
        const double eins = MueRelSchiene(I, 98.7);
        ASSERT_EQ(std::memcmp(&eins, &zwei, sizeof eins), 0) << c;
        const long double p = 0.31L * std::exp(1.2L * std::log((long double)c) + -0.00126L * c);
        if (std::fabs(p - (long double)zwei) > 0.49L * (std::nextafter(zwei, 1e9) - zwei)) ++naheGrenze;
    }
    EXPECT_GT(naheGrenze, 100); // the fallback was taken
}

TEST(CalcMatrix, MutualImpedanceBranches) {
    const double f = 16.7, kappa = 0.01;
    const double k = std::sqrt(7.8916806e-6 * f * kappa); // x per metre
    const Tkoab above = KoppelImpedanzErde(10 / k * (1 + 1e-9), kappa, f);
    const double x = 10 / k * (1 + 1e-9) * k;
    EXPECT_EQ(above.re, 0.0L);
    EXPECT_NEAR(double(above.im), -400 / (x * x) * 1e-6, 1e-18);
    const Tkoab at = KoppelImpedanzErde(10 / k * (1 - 1e-12), kappa, f);
    EXPECT_GT(double(at.re), 1e-6); // the series: its real part is not 0
    EXPECT_NE(double(at.im), double(above.im));
    // A conductor right at the cable counts as 1 mm away.
    const Tkoab zero = KoppelImpedanzErde(0, kappa, f);
    const Tkoab mm = KoppelImpedanzErde(0.001, kappa, f);
    EXPECT_EQ(zero.re, mm.re);
    EXPECT_EQ(zero.im, mm.im);
}

TEST(CalcMatrix, SolverSolvesWithPivoting) {
    // x = (1 + j, 2, -j): rows ordered so that the first pivot must be exchanged.
    TMatrix a = Matrix({{{0, 0}, {1, 0}, {2, 0}, {2, -2}},
                        {{3, 0}, {1, 1}, {0, 0}, {5, 5}},
                        {{1, 0}, {0, 0}, {4, 0}, {1, -3}}});
    const TVector x = TMatte::GleichungLoesen(a);
    ASSERT_EQ(x.size(), 3u);
    ExpectZ(x[0], 1, 1);
    ExpectZ(x[1], 2, 0);
    ExpectZ(x[2], 0, -1);
}

TEST(CalcMatrix, PivotTieKeepsUpperRow) {
    TMatrix a = Matrix({{{1, 0}, {2, 0}, {3, 0}}, {{0, -1}, {5, 0}, {6, 0}}});
    const Tkoxx* upper = a[0].data();
    TMatte::GaussZerlegen(a);
    EXPECT_EQ(a[0].data(), upper);
    EXPECT_EQ(a[0][2].re, 3.0L);
    // A strictly larger entry below takes the pivot, by exchanging the rows.
    TMatrix b = Matrix({{{1, 0}, {2, 0}, {3, 0}}, {{0, -1.5}, {5, 0}, {6, 0}}});
    const Tkoxx* lower = b[1].data();
    TMatte::GaussZerlegen(b);
    EXPECT_EQ(b[0].data(), lower);
}

TEST(CalcMatrix, SolverMessages) {
    struct Case {
        TMatrix a;
        const char* text;
    };
    Case cases[] = {
        // The whole first column below 1e-9 in modulus.
        {Matrix({{{1e-10, 0}, {1, 0}, {1, 0}}, {{0, 5e-10}, {2, 0}, {1, 0}}}), kKrankesSystem},
        // Rows must hold n coefficients and the right-hand side.
        {Matrix({{{1, 0}, {2, 0}}, {{1, 0}, {1, 0}}}), kDimensionsfehler},
        {Matrix({{{1, 0}, {2, 0}, {3, 0}}, {{1, 0}, {1, 0}}}), kDimensionsfehler},
        {TMatrix{}, kDimensionsfehler},
        // The back substitution overflows.
        {TMatrix{{{1e-8L, 0, 0}, {1e4930L, 0, 0}}}, kSystemUnloesbar},
    };
    for (Case& c : cases) {
        try {
            TMatte::GleichungLoesen(c.a);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EMatrixError& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}

TEST(CalcMatrix, SetupStructure) {
    TMatte m;
    MatrixSection s = Profil({{1, 0, 6, "F"}, {2, 0, 6, "V"}, {15, 3, 7, "RL"}, {9, -0.75, 0, "S"}, {77, 2, 2, "X"}});
    s.SchienenTVzahl = 1;
    m.Sec = &s;
    m.iFreq = 16.7;
    m.MatrixSetzen(1.0);
    const std::size_t n = 5;
    ASSERT_EQ(m.ZeilenMax, 6);
    ASSERT_EQ(m.MOLA.size(), n + 1);
    for (const TVector& r : m.MOLA) ASSERT_EQ(r.size(), n + 2);
    const long double RE = 16.7L * 3.1416L * 1.25664e-6L / 4 * 1000;
    // Current-sum row.
    for (std::size_t k = 0; k <= n; ++k) ExpectZ(m.MOLA[n][k], 1, 0);
    ExpectZ(m.MOLA[n][n + 1], 0, 0);
    // Two conductors at one place: real part only, distance 0.
    ExpectZ(m.MOLA[0][1], double(RE * 1.5L), 0);
    EXPECT_EQ(m.MOLA[0][1].abstand, 0.0);
    EXPECT_EQ(m.MOLA[1][0].abstand, 0.0);
    EXPECT_DOUBLE_EQ(m.MOLA[2][0].abstand, std::sqrt(10.0));
    EXPECT_EQ(m.MOLA[2][0].im, m.MOLA[0][2].im);
    // Forward conductors share one right-hand side; return conductors and others get none.
    EXPECT_EQ(m.MOLA[0][n + 1].re, m.MOLA[1][n + 1].re);
    EXPECT_EQ(m.MOLA[0][n + 1].im, m.MOLA[1][n + 1].im);
    EXPECT_GT(double(m.MOLA[0][n + 1].re), 0);
    for (std::size_t i : {2u, 3u, 4u}) ExpectZ(m.MOLA[i][n + 1], 0, 0);
    // Earth column; an unknown conductor code has no self impedance.
    for (std::size_t i = 0; i < n; ++i) ExpectZ(m.MOLA[i][n], double(-RE * 1.5L), 0);
    ExpectZ(m.MOLA[4][4], 0, 0);
    // The rail starts with the whole current.
    EXPECT_EQ(s.SStromaltli[4], 500.0);
}

TEST(CalcMatrix, SingleContactWireOverEarthByHand) {
    // One conductor and the earth: Z·l·I - R_E·l·I_E = Z·A·l and I + I_E = 0,
    // so I = Z·A / (Z + R_E).
    MatrixSection s = Profil({{1, 0.0, 6.0, "Fahrdraht"}}, 5.0, 0.8, 2.0, 0.01);
    MatrixCurrents cur;
    cur.BStrom = true;
    cur.ITVB = 1.0;
    TMatte m;
    EXPECT_EQ(m.MatrixAkku(s, cur), "");

    const double pi = 3.1416, mu0 = 1.25664e-6, f = 16.7, kappa = 0.01;
    const double RE = f * pi * mu0 / 4 * 1000;
    const double delta = 0.738 / std::sqrt(kappa * mu0 * f);
    const double r = std::sqrt(100 / pi);
    const double Rc = 1000 / (r * pi * r * 0.7788 * 55.99104143337066);
    const std::complex<double> Z(RE + Rc, (std::log(delta * 1000 / r) + 0.25) * f * mu0 * 1000);
    const std::complex<double> I = Z * 1000.0 / (Z + RE);
    ExpectZ(s.ILB[1], I.real(), I.imag(), 1e-12);
    ExpectZ(s.ErdstromBB, -I.real(), -I.imag(), 1e-12);
    // From tests/calc/reference.py.
    ExpectZ(s.ILB[1], 969.35879539252073, 31.410159856100858);
    ExpectZ(s.UBProfil, 220.72326653176418, -24.787405639208018);
    EXPECT_NEAR(double(s.UBProfil.betr), 222.11072884211345, 1e-9);
    EXPECT_NEAR(double(s.UBProfil.wink), -6.4075174029764854, 1e-10);
    EXPECT_NEAR(double(s.ILB[1].betr), 969.86755402324115, 1e-9);
    // No rails: nothing is iterated, and the voltage of the only conductor is the total.
    EXPECT_EQ(s.SchienenTVzahl, 0);
    EXPECT_EQ(s.ULB[1].re, s.UBProfil.re);
}

TEST(CalcMatrix, CatenaryWithRailsAgainstReference) {
    // Expected values from tests/calc/reference.py.
    struct Case {
        bool f16;
        bool kurz;
        int steps;
        double i1re, i1im, i3re, i3im, ere, eim, ure, uim;
    };
    const Case cases[] = {
        {true, false, 4, 607.0467607202919, -40.297441168631977, -213.16204893541499, -24.869445875561951,
         -377.39955363119509, 41.729463831085447, 58.17901557111955, -17.544419559488073},
        {true, true, 3, 5189.2003098702417, -338.6746939649629, -1688.6456825886571, -320.70408719891657,
         -3494.103352781156, 563.92749822234691, 542.68543099120848, -195.75932894686284},
        {false, false, 3, 515.09206465198258, -108.99716837717023, -209.43620401355832, 5.8461492693062702,
         -342.10366085335716, 17.247962987514367, 139.67580859707996, -34.302071572181134},
    };
    for (const Case& c : cases) {
        MatrixSection s = Profil(kKettenwerk);
        MatrixCurrents cur;
        cur.TVFrequenz = c.f16;
        if (c.kurz) {
            cur.TKS1 = true;
            cur.ITVK = 10; // computed as 7 kA
        } else {
            cur.BStrom = true;
            cur.ITVB = 0.8;
        }
        TMatte m;
        std::vector<std::string> log;
        m.MemoMatrix = &log;
        EXPECT_EQ(m.MatrixAkku(s, cur), "");
        EXPECT_EQ(m.Zahler, c.steps);
        EXPECT_EQ(s.SchienenTVzahl, 2);
        const auto& I = c.kurz ? s.ILK : s.ILB;
        const Tkoab& E = c.kurz ? s.ErdstromKK : s.ErdstromBB;
        const Tkoab& U = c.kurz ? s.UKProfil : s.UBProfil;
        ExpectZ(I[1], c.i1re, c.i1im, 1e-10);
        ExpectZ(I[3], c.i3re, c.i3im, 1e-10);
        ExpectZ(E, c.ere, c.eim, 1e-10);
        ExpectZ(U, c.ure, c.uim, 1e-10);
        // Kirchhoff: the conductor currents and the earth current add up to 0.
        long double sre = E.re, sim = E.im;
        for (int i = 1; i <= 4; ++i) {
            sre += I[std::size_t(i)].re;
            sim += I[std::size_t(i)].im;
        }
        EXPECT_NEAR(double(sre), 0, 1e-9);
        EXPECT_NEAR(double(sim), 0, 1e-9);
        // The rails keep the current of the last step.
        EXPECT_DOUBLE_EQ(s.SStromaltli[3], double(I[3].betr));
        EXPECT_DOUBLE_EQ(s.SStromaltre[4], double(I[4].betr));
        // The matrices are released afterwards.
        EXPECT_TRUE(m.MOLA.empty());
        EXPECT_TRUE(m.MXX.empty());
    }
}

TEST(CalcMatrix, IterationStopsWhenOneRailSettles) {
    MatrixSection s = Profil({{1, 0, 5.5, "F"}, {10, -0.75, 0, "S1"}, {-10, 0.75, 0, "S2"}, {11, 4.25, 0, "S3"}});
    s.SchienenTVzahl = 3;
    TMatte m;
    m.Sec = &s;
    m.MatrixSetzen(1.0);
    // Find this step's rail currents on a copy, then place the previous ones so
    // that two rails move by 5 A and one by 0.05 A.
    TMatrix copy = m.MOLA;
    const TVector x = TMatte::GleichungLoesen(copy);
    s.SStromaltli[2] = double(KoBetrag(x[1])) + 5;
    s.SStromaltre[3] = double(KoBetrag(x[2])) - 5;
    s.SStromaltli[4] = double(KoBetrag(x[3])) + 0.05;
    m.Zahler = 0;
    m.Grenze = false;
    m.MatrixBerechnen();
    EXPECT_TRUE(m.Grenze);
    EXPECT_EQ(m.Zahler, 1);
    // The rail diagonal now follows the current just found.
    const double C = double(KoBetrag(x[1]));
    const Tkoxx Z = SchienenImpedanz(kSchienen[1], C, 16.7, 0.01);
    ExpectZ(m.MOLA[1][1], double(Z.re * 1.5L), double(Z.im * 1.5L), 1e-15);
    EXPECT_EQ(s.SStromaltli[2], C);
}

TEST(CalcMatrix, IterationBoundIsASectionError) {
    MatrixSection s = Profil(kKettenwerk);
    MatrixCurrents cur;
    cur.BStrom = true;
    cur.ITVB = 0.8;
    TMatte m;
    m.MaxSchritte = 2; // this profile needs 4 steps
    EXPECT_EQ(m.MatrixAkku(s, cur), kKeineKonvergenz);
    EXPECT_EQ(m.Zahler, 2);
    EXPECT_GT(double(s.UBProfil.betr), 0); // the last step's distribution is kept
    EXPECT_EQ(kMaxSchritte, 100);
}

TEST(CalcMatrix, CasesSwitchedOffAreCleared) {
    MatrixSection s = Profil(kKettenwerk);
    MatrixCurrents all;
    all.BStrom = all.TKS1 = all.TKS2 = true;
    all.ITVB = 0.5;
    all.ITVK = 8;
    all.ITVK3 = 6;
    TMatte m;
    m.MatrixAkku(s, all);
    ASSERT_GT(double(s.UKProfil.betr), 0);
    ASSERT_GT(double(s.UK3Profil.betr), 0);
    const Tkoab ub = s.UBProfil;

    MatrixCurrents onlyB = all;
    onlyB.TKS1 = false;   // switched off
    onlyB.ITVK3 = 0;      // no current
    m.MatrixAkku(s, onlyB);
    EXPECT_EQ(s.UBProfil.re, ub.re);
    for (const Tkoab* z : {&s.UKProfil, &s.UK3Profil, &s.ErdstromKK, &s.ErdstromK3, &s.ILK[1], &s.ILK3[4], &s.ULK[2],
                           &s.ULK3[3]}) {
        EXPECT_EQ(z->re, 0.0L);
        EXPECT_EQ(z->im, 0.0L);
        EXPECT_EQ(z->betr, 0.0L);
    }
}

TEST(CalcMatrix, ShortCircuitUsesSevenTenthsAndFrequencyFollowsTV) {
    MatrixSection a = Profil(kKettenwerk), b = Profil(kKettenwerk);
    MatrixCurrents k;
    k.TKS2 = true;
    k.ITVK3 = 10;
    MatrixCurrents direct;
    direct.BStrom = true;
    direct.ITVB = 7;
    TMatte m;
    m.MatrixAkku(a, k);
    m.MatrixAkku(b, direct);
    EXPECT_EQ(a.UK3Profil.re, b.UBProfil.re);
    EXPECT_EQ(a.ErdstromK3.im, b.ErdstromBB.im);

    k.TVFrequenz = false;
    m.MatrixAkku(a, k);
    EXPECT_EQ(m.iFreq, 50.0);
    EXPECT_NE(a.UK3Profil.re, b.UBProfil.re);
}

TEST(CalcMatrix, RailCountAndStartCurrent) {
    MatrixSection s = Profil({{1, 0, 5.5, "F"}, {12, -0.75, 0, "a"}, {-12, 0.75, 0, "b"}, {12, 4.25, 0, "c"},
                              {-12, 5.75, 0, "d"}, {15, 3, 7, "RL"}});
    s.SchienenTVzahl = 99; // recounted from the codes
    MatrixCurrents cur;
    cur.BStrom = true;
    cur.ITVB = 1;
    TMatte m;
    std::vector<std::string> log;
    m.MemoMatrix = &log;
    m.MatrixAkku(s, cur);
    EXPECT_EQ(s.SchienenTVzahl, 4);
    ASSERT_GE(log.size(), 1u);
    EXPECT_NE(log[0].find("Startstrom je Schiene: 125 A"), std::string::npos) << log[0];
}

TEST(CalcMatrix, DegenerateSections) {
    MatrixCurrents cur;
    cur.BStrom = true;
    cur.ITVB = 1;
    TMatte m;
    // Without forward conductors nothing flows.
    MatrixSection r = Profil({{15, 3, 7, "RL"}, {9, -0.75, 0, "S"}});
    EXPECT_EQ(m.MatrixAkku(r, cur), "");
    EXPECT_EQ(r.UBProfil.betr, 0.0L);
    EXPECT_EQ(r.ILB[2].betr, 0.0L);
    EXPECT_EQ(r.ErdstromBB.betr, 0.0L);

    // A section of length 0 is not calculated (its system would be singular)
    // and keeps no earlier result; nor is one without soil conductivity.
    MatrixSection z = Profil(kKettenwerk);
    m.MatrixAkku(z, cur);
    ASSERT_GT(double(z.UBProfil.betr), 0);
    z.NLaenge = 0;
    EXPECT_EQ(m.MatrixAkku(z, cur), "");
    EXPECT_EQ(z.UBProfil.betr, 0.0L);
    EXPECT_EQ(z.ILB[1].re, 0.0L);
    z.NLaenge = -0.2;
    EXPECT_EQ(m.MatrixAkku(z, cur), "");
    MatrixSection k = Profil(kKettenwerk, 4, 0.8, 1.5, 0.0);
    EXPECT_EQ(m.MatrixAkku(k, cur), kKappaFehlt);
    EXPECT_EQ(k.UBProfil.betr, 0.0L);

    // One conductor: two rows, no pairs. More than 30 conductor slots are not read.
    MatrixSection one = Profil({{4, 0, 6, "K"}});
    m.Sec = &one;
    std::vector<std::string> log;
    m.MemoMatrix = &log;
    m.MatrixSetzen(1);
    EXPECT_EQ(m.ZeilenMax, 2);
    EXPECT_EQ(log.back(), "Koppelimpedanzen Leiter/Leiter");
    // A feeder cable's line shows its own reciprocal impedance after " 1/Z: ".
    EXPECT_EQ(log[log.size() - 2].rfind("1 K   1/Z: ", 0), 0u) << log[log.size() - 2];
    one.OLAZahl = 31;
    m.MatrixSetzen(1);
    EXPECT_EQ(m.ZeilenMax, 31);
}

TEST(CalcMatrix, VoltageFromConductorAboveCable) {
    // A conductor right above the cable at its depth level counts as 1 mm away.
    MatrixSection s = Profil({{1, 4.0, 0.8, "F"}});
    MatrixCurrents cur;
    cur.BStrom = true;
    cur.ITVB = 1;
    TMatte m;
    m.MatrixAkku(s, cur);
    const Tkoab e = KoppelImpedanzErde(0.001, 0.01, 16.7);
    EXPECT_EQ(s.EMM[1].re, e.re);
    EXPECT_EQ(s.EMM[1].im, e.im);
}

TEST(CalcMatrix, EarthCurrentWithZeroRealPartKeepsAngle) {
    MatrixSection s = Profil({{1, 0, 6, "F"}});
    TMatte m;
    m.Sec = &s;
    m.SpaltenMax = 2;
    m.MXX = {Tkoxx{5, 0, 0}, Tkoxx{0, -3, 0}};
    s.ErdstromBB.wink = 42;
    m.Verteilung(0);
    EXPECT_EQ(s.ErdstromBB.wink, 42.0L);
    EXPECT_EQ(s.ErdstromBB.betr, 3.0L);
    EXPECT_EQ(s.ILB[1].wink, 0.0L);
}

namespace {

// Compares every result of two sections bit for bit.
void ExpectSameResults(const MatrixSection& a, const MatrixSection& b) {
    const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    auto koab = [&](const Tkoab& x, const Tkoab& y) {
        return x.re == y.re && x.im == y.im && x.betr == y.betr && x.wink == y.wink;
    };
    EXPECT_EQ(a.SchienenTVzahl, b.SchienenTVzahl);
    EXPECT_TRUE(same(a.SStromaltli, b.SStromaltli));
    EXPECT_TRUE(same(a.SStromaltre, b.SStromaltre));
    for (std::size_t i = 1; i <= std::size_t(kMaxLeiter); ++i)
        for (auto f : {&MatrixSection::EMM, &MatrixSection::ILB, &MatrixSection::ILK, &MatrixSection::ILK3,
                       &MatrixSection::ULB, &MatrixSection::ULK, &MatrixSection::ULK3})
            EXPECT_TRUE(koab((a.*f)[i], (b.*f)[i])) << i;
    for (auto f : {&MatrixSection::UBProfil, &MatrixSection::UKProfil, &MatrixSection::UK3Profil,
                   &MatrixSection::ErdstromBB, &MatrixSection::ErdstromKK, &MatrixSection::ErdstromK3})
        EXPECT_TRUE(koab(a.*f, b.*f));
}

} // namespace

TEST(CalcMatrix, KeptImpedancesFollowTheSection) {
    // One calculator runs sections that differ in one input each; every
    // result must equal that of a fresh calculator.
    MatrixCurrents cur;
    cur.BStrom = cur.TKS1 = cur.TKS2 = true;
    cur.ITVB = 0.8;
    cur.ITVK = 10;
    cur.ITVK3 = 6;
    MatrixCurrents cur50 = cur;
    cur50.TVFrequenz = false;
    const MatrixSection a = Profil(kKettenwerk);
    MatrixSection laenger = a, boden = a, verschoben = a, weniger = a, mehr = a;
    laenger.NLaenge = 1.6;
    boden.KappaTV = 0.02;
    verschoben.aV[2] = 0.5;
    verschoben.aH[4] = 0.2;
    weniger.OLAZahl = 3;
    mehr = Profil({{1, 0.0, 5.5, "F"}, {2, 3.0, 8.5, "V"}, {11, 0.0, 0.0, "S"}, {-11, 1.5, 0.0, "S"},
                   {15, 2.2, 7.5, "R"}, {22, -3.0, 0.5, "K"}});
    const struct {
        const MatrixSection* s;
        const MatrixCurrents* c;
    } folge[] = {{&a, &cur}, {&laenger, &cur}, {&boden, &cur},   {&a, &cur50}, {&verschoben, &cur},
                 {&a, &cur}, {&weniger, &cur}, {&mehr, &cur50}, {&mehr, &cur}, {&a, &cur}};
    TMatte benutzt;
    for (const auto& f : folge) {
        MatrixSection x = *f.s, y = *f.s;
        TMatte frisch;
        EXPECT_EQ(benutzt.MatrixAkku(x, *f.c), frisch.MatrixAkku(y, *f.c));
        ExpectSameResults(x, y);
    }
    // The window's own steps after a calculation: the system keeps the rail
    // impedances of the last step, as a fresh calculator's does.
    MatrixSection x = a, y = a;
    x.SchienenTVzahl = y.SchienenTVzahl = 2;
    TMatte frisch;
    for (auto [m, s] : {std::pair{&benutzt, &x}, std::pair{&frisch, &y}}) {
        m->Sec = s;
        m->MatrixSetzen(0.8);
        m->Iterieren();
    }
    ASSERT_EQ(benutzt.MOLA.size(), frisch.MOLA.size());
    for (std::size_t i = 0; i < frisch.MOLA.size(); ++i)
        for (std::size_t j = 0; j < frisch.MOLA[i].size(); ++j) {
            EXPECT_EQ(benutzt.MOLA[i][j].re, frisch.MOLA[i][j].re) << i << " " << j;
            EXPECT_EQ(benutzt.MOLA[i][j].im, frisch.MOLA[i][j].im) << i << " " << j;
        }
}

TEST(CalcMatrix, SharedSolutionsGiveTheBitsOfAFreshSolve) {
    // Each section differs from the first in one input; run in turn on one
    // calculator that shares solutions, every result must be that of a fresh
    // calculator that shares nothing. Sections differing only in the cable
    // share the solve and still get their own voltages, also when they come
    // back after another cable's.
    MatrixCurrents cur;
    cur.BStrom = cur.TKS1 = true;
    cur.ITVB = 0.8;
    cur.ITVK = 10;
    const MatrixSection a = Profil(kKettenwerk);
    auto mit = [&a](auto f) {
        MatrixSection s = a;
        f(s);
        return s;
    };
    const MatrixSection folge[] = {
        a,
        mit([](MatrixSection& s) { s.KAOLAAbstand = 9; }),
        mit([](MatrixSection& s) { s.KabelTiefeTV = 1.2; }),
        mit([](MatrixSection& s) { s.NLaenge = std::nextafter(s.NLaenge, 2.0); }),
        mit([](MatrixSection& s) { s.KappaTV = 0.03; }),
        mit([](MatrixSection& s) { s.ArtV[3] = 12; }),      // another rail profile
        mit([](MatrixSection& s) { s.ArtV[2] = 15; }),      // messenger wire made a return rope
        mit([](MatrixSection& s) { s.aH[1] = 5.6; }),
        mit([](MatrixSection& s) { s.aV[4] = 0.7; }),
        mit([](MatrixSection& s) { s.OLAZahl = 3; }),
        mit([](MatrixSection& s) { s.SStromaltli[3] = 77; }), // a rail's last current: overwritten at the start
        a,
        // Again, after the kept solve has its distributions for other cables.
        mit([](MatrixSection& s) { s.KabelTiefeTV = 1.2; }),
        mit([](MatrixSection& s) { s.KAOLAAbstand = 9; }),
    };
    TMatte geteilt;
    for (std::size_t k = 0; k < std::size(folge); ++k) {
        for (const bool f16 : {true, false}) {
            MatrixCurrents c = cur;
            c.TVFrequenz = f16;
            for (const double strom : {0.8, 0.9}) {
                c.ITVB = strom;
                MatrixSection x = folge[k], y = folge[k];
                TMatte frisch;
                frisch.LoesungenTeilen = false;
                EXPECT_EQ(geteilt.MatrixAkku(x, c), frisch.MatrixAkku(y, c)) << k;
                EXPECT_EQ(geteilt.Zahler, frisch.Zahler) << k;
                ExpectSameResults(x, y);
            }
        }
    }
    // A lower bound on the steps is an input too: the bound's section error
    // is not taken from the unbounded solve.
    MatrixSection x = a, y = a;
    TMatte frisch;
    frisch.LoesungenTeilen = false;
    geteilt.MaxSchritte = frisch.MaxSchritte = 1;
    EXPECT_EQ(geteilt.MatrixAkku(x, cur), frisch.MatrixAkku(y, cur));
    EXPECT_EQ(geteilt.MatrixAkku(x, cur), kKeineKonvergenz);
    ExpectSameResults(x, y);
}

TEST(CalcMatrix, LogOnlyWithSink) {
    MatrixSection s = Profil(kKettenwerk);
    MatrixCurrents cur;
    cur.BStrom = true;
    cur.ITVB = 0.8;
    TMatte m;
    m.MatrixAkku(s, cur);
    EXPECT_EQ(m.MemoMatrix, nullptr);

    std::vector<std::string> log;
    m.MemoMatrix = &log;
    MatrixLogHeader kopf{true, "Strecke 1", "3", "Kabel A", 2};
    m.MatrixAkku(s, cur, &kopf);
    // header + 16 set-up lines + 2 forward + heading and 6 pairs, 4 steps of
    // 2 + 2 rails, then earth current, 4 conductors and the total.
    EXPECT_EQ(log.size(), 1u + 16 + 2 + 7 + 4 * 4 + 1 + 4 + 1);
    EXPECT_EQ(log[0], "Strecke: Strecke 1 TV3 Kabel A Abschnitt 2  Kabelabstand: 4,0 m  Kabeltiefe: 0,8 m Strom: 800 A");
    EXPECT_EQ(log[1].rfind("---Grunddaten setzen-- pi: 3,1416  mue0: 1,25664E-6 H/m  Abschnittslänge: 1,500 km "
                           "Startstrom je Schiene: 200 A",
                           0),
              0u);
    EXPECT_EQ(log[16], "Anzahl aller Leiter: 4 Anzahl der Schienen: 2 Anzahl der Gleise: 0 Anzahl der Rückleiterseile: 0");
    EXPECT_EQ(log[17].rfind("1 Fahrdraht   1/Z=", 0), 0u);
    EXPECT_EQ(log[19], "Koppelimpedanzen Leiter/Leiter");
    EXPECT_EQ(log[20].rfind("Index:1/2 Fahrdraht/Tragseil   Abstand: 1,400m x: 0,000m y: -1,400m Koppeimpedanz: ", 0), 0u);
    EXPECT_EQ(log[26], "1.Schritt: Stromverteilung:");
    EXPECT_NE(log[28].find(" Z-Schiene S54 links: "), std::string::npos);
    EXPECT_NE(log[29].find(" Z-Schiene S54 rechts: "), std::string::npos);
    EXPECT_EQ(log[42].rfind("Anteile     Erdstrom Betrieb: ", 0), 0u);
    EXPECT_NE(log[43].find(" x: 4,0m y: 4,7m Strom: "), std::string::npos) << log[43];
    EXPECT_EQ(log.back().rfind("Gesamtspannung Langzeitbeeinflussung: 58,2V-j17,5V  60,8V- 16,8°", 0), 0u) << log.back();
}

TEST(CalcMatrix, WindowGrid) {
    MatrixSection s;
    s.OLAZahl = 12;
    for (int i = 1; i <= 12; ++i) {
        s.ArtV[std::size_t(i)] = 1;
        s.aV[std::size_t(i)] = i;
        s.aH[std::size_t(i)] = 6;
        s.OLABezTV[std::size_t(i)] = "L" + std::to_string(i);
    }
    s.KabelTiefeTV = 0.8;
    s.NLaenge = 1;
    s.KappaTV = 0.01;
    TMatte m;
    m.Sec = &s;
    m.MatrixSetzen(1);
    m.Iterieren();
    const TMatte::Gitter g = m.DialogMatrixZeigen();
    const std::size_t n = 13;
    ASSERT_EQ(g.zeilen.size(), n + 3);
    ASSERT_EQ(g.breiten.size(), n + 6);
    EXPECT_EQ(g.breiten[0], 60);
    EXPECT_EQ(g.breiten[n + 2], 110);
    EXPECT_EQ(g.zeilen[0][0], "Nr");
    EXPECT_EQ(g.zeilen[0][10], "10=L10");
    EXPECT_EQ(g.zeilen[0][n], "Z-Erde");
    EXPECT_EQ(g.zeilen[0][n + 5], "b Probe");
    EXPECT_EQ(g.zeilen[n][0], "Ströme");
    EXPECT_EQ(g.zeilen[n + 1][n], " Erdstrom");
    EXPECT_EQ(g.zeilen[n + 1][3], "  I L3");
    EXPECT_EQ(g.zeilen[n + 2][n + 2], "1");
    EXPECT_EQ(g.zeilen[10][n + 1], "=");
    const std::string& e = g.zeilen[10][11];
    EXPECT_NE(e.find("*z1011(1,00)"), std::string::npos) << e;
    // The check column reproduces the right-hand side.
    EXPECT_EQ(g.zeilen[3][n + 5], g.zeilen[3][n + 2]);
    EXPECT_FALSE(g.zeilen[3][n + 4].empty());

    // Set up and not yet solved: no current, angle, check value or result
    // reads as one (the solution is all zeros then).
    m.MatrixSetzen(1);
    const TMatte::Gitter h = m.DialogMatrixZeigen();
    for (std::size_t r = 1; r <= n; ++r)
        for (std::size_t c : {n + 3, n + 4, n + 5}) EXPECT_EQ(h.zeilen[r][c], "") << r << "," << c;
    for (std::size_t c = 1; c <= n; ++c) EXPECT_EQ(h.zeilen[n + 2][c], "") << c;
    EXPECT_EQ(h.zeilen[n + 2][n + 2], "0");
}
