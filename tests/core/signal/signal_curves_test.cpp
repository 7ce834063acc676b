/*
 * Checks the reduction factor curves from the generated table up to the value a signal returns for
 * a field strength. rFFF loads the curve of the requested type into the signal's own arrays, as
 * Prf does, and then interpolates in them. The loaded curve stays in the signal, so the order of
 * calls within a test matters and most cases start with a new one. A plain search written here
 * serves as the reference for every cable type.
 */
#include "core/signal/rf_curves.h"
#include "core/signal/signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace beb;

TEST(SignalCurves, GeneratedTableMatchesTheCatalogue) {
    // index, name, 16,7 Hz points, 50 Hz points, first point, last point
    struct Row {
        int r;
        const char* name;
        std::size_t n, n50;
        RfPoint first, last;
    };
    const Row rows[] = {
        {1, "rF 600", 19, 14, {10, 0.86}, {931, 0.86}},
        {2, "rF 500", 19, 14, {10, 0.62}, {610, 0.72}},
        {3, "rF 400", 19, 14, {10, 0.4}, {568, 0.5}},
        {9, "A503", 18, 0, {18, 0.57}, {320, 0.62}},
        {14, "A102", 27, 0, {10, 0.42}, {800, 0.85}},
        {23, "Fb531170", 22, 0, {10, 0.465}, {400, 0.465}},
        {24, "F2413", 6, 0, {10, 1.0}, {800, 1.0}},
        {25, "AJ-02YSTF(L)2YDB2Y", 13, 0, {10, 0.59}, {300, 0.592}},
        {34, "AJ-PLEB2Y Kurve I", 18, 0, {10, 0.29}, {303, 0.28}},
    };
    // 25 entries plus 3 make 28. The types 26 to 31 have no curve, and the null checks below probe
    // both ends of that gap as well as the ends of the whole range.
    EXPECT_EQ(kRfCurveTableSize, 28u); // 1..25 and 32..34
    for (const Row& row : rows) {
        SCOPED_TRACE(row.r);
        const RfCurveData* c = RfCurve(row.r);
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->name, row.name);
        EXPECT_EQ(c->n, row.n);
        EXPECT_EQ(c->n50, row.n50);
        EXPECT_EQ(c->pts[0].x, row.first.x);
        EXPECT_EQ(c->pts[0].y, row.first.y);
        EXPECT_EQ(c->pts[c->n - 1].x, row.last.x);
        EXPECT_EQ(c->pts[c->n - 1].y, row.last.y);
    }
    for (int r : {-1, 0, 26, 31, 35}) EXPECT_EQ(RfCurve(r), nullptr) << r;
    // Equal neighbours are allowed because a vertical step is stored as two points with the same
    // x. Falling values would break a search that relies on sorted points.
    for (std::size_t i = 0; i < kRfCurveTableSize; ++i)
        for (std::size_t j = 1; j < kRfCurveTable[i].n; ++j)
            EXPECT_LE(kRfCurveTable[i].pts[j - 1].x, kRfCurveTable[i].pts[j].x) << kRfCurveTable[i].index;
    for (std::size_t i = 0; i < kRfCurveTableSize; ++i)
        for (std::size_t j = 1; j < kRfCurveTable[i].n50; ++j)
            EXPECT_LE(kRfCurveTable[i].pts50[j - 1].x, kRfCurveTable[i].pts50[j].x) << kRfCurveTable[i].index;
}

TEST(SignalCurves, CableListTexts) {
    const auto list = RfKabelListe();
    // The list covers 0 to 34 without gaps, so the types 26 to 31 have a name here although
    // RfCurve returns nothing for them.
    ASSERT_EQ(list.size(), 35u);
    EXPECT_EQ(list[0], "ohne Reduktion");
    EXPECT_EQ(list[1], "rF 600");
    EXPECT_EQ(list[4], "A401");
    EXPECT_EQ(list[23], "Fb531170");
    EXPECT_EQ(list[24], "F2413 A-Stadt-B-Stadt");
    EXPECT_EQ(list[25], "AJ-02YSTF(L)2YDB2Y");
    EXPECT_EQ(list[26], "AJ-PLEB2Y Kurve A");
    EXPECT_EQ(list[31], "AJ-PLEB2Y Kurve F");
    EXPECT_EQ(list[32], "AJ-PLEB2Y Kurve G");
    EXPECT_EQ(list[34], "AJ-PLEB2Y Kurve I");
    EXPECT_EQ(RfKabelListText(35), "");
    EXPECT_EQ(RfKabelListText(-1), "");
}

TEST(SignalCurves, rFFFValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double e;
        int r;
        bool f;
        double expected;
    };
    // For 50 Hz, E 100 lies 21 into a stretch 47 wide, from 79 to 126, which gives about 0.310. On
    // curve 23, 350 is halfway between 300 and 400, so 0.405 rises by 0.03 to 0.435. Curve 24
    // drops to 0.1 between 30 and 60, and on either edge the larger factor counts. Negative
    // infinity gives 1.0 while -40 gives the first point's factor, so non-finite input is sorted
    // out before the ends are compared.
    const Case cases[] = {
        {"below the first point", 5, 1, true, 0.86},
        {"above the last point", 1000, 1, true, 0.86},
        {"between two points", 17, 1, true, 0.80},
        {"on a point", 23, 1, true, 0.75},
        {"first point exactly", 10, 1, true, 0.86},
        {"last point exactly", 931, 1, true, 0.86},
        {"50 Hz curve", 100, 1, false, 0.335 + (0.279 - 0.335) * 21.0 / 47.0},
        {"50 Hz below", 1, 3, false, 0.177},
        {"flat 50 Hz default", 100, 4, false, 1.0},
        {"repeated point of curve 23", 300, 23, true, 0.405},
        {"curve 23 beside the repeat", 350, 23, true, 0.405 + 0.06 * 50.0 / 100.0},
        {"inside the step of curve 24", 45, 24, true, 0.1},
        {"before the step of curve 24", 20, 24, true, 1.0},
        {"on the falling edge: the larger factor", 30, 24, true, 1.0},
        {"on the rising edge: the larger factor", 60, 24, true, 1.0},
        {"just inside the step", 30.5, 24, true, 0.1},
        {"missing curve", 120, 30, true, 1.0},
        {"missing curve, 50 Hz", 120, 26, false, 1.0},
        {"non-finite field strength", nan, 1, true, 1.0},
        {"infinite field strength", inf, 1, true, 1.0},
        {"negative infinite field strength", -inf, 7, true, 1.0},
        {"negative field strength", -40, 7, true, 0.57},
    };
    for (const Case& c : cases) {
        // A new signal per case keeps a curve loaded by one case from answering the next.
        TSignal s;
        EXPECT_NEAR(s.rFFF(c.e, c.r, c.f), c.expected, 1e-12) << c.what;
    }
}

TEST(SignalCurves, OwnFactorOfCableTypeZero) {
    TSignal s;
    s.SKabel.Mitlauf = 0.5;
    // Type 0 has no curve of its own: the factor in Mitlauf holds for any field strength.
    for (double e : {0.0, 10.0, 400.0, 5000.0}) EXPECT_EQ(s.rFFF(e, 0, true), 0.5) << e;
    EXPECT_EQ(s.rfFName, "konst.rF=0,5");
    // The own factor applies to 16,7 Hz only; at 50 Hz type 0 does not reduce.
    EXPECT_EQ(s.rFFF(100, 0, false), 1.0);

    s.SKabel.Mitlauf = 1.0;
    EXPECT_EQ(s.rFFF(50, 0, true), 1.0);
    EXPECT_EQ(s.rfFName, "ohne rF");

    // A damaged factor from a file gives no reduction rather than NaN.
    s.SKabel.Mitlauf = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(s.rFFF(50, 0, true), 1.0);
}

TEST(SignalCurves, PrfLoadsCurveAndName) {
    TSignal s;
    // The returned value is of no interest here; the call is made for the curve it loads.
    s.rFFF(50, 7, true);
    EXPECT_EQ(s.rfFName, "A501");
    EXPECT_EQ(s.rfAnzahl, 17);
    EXPECT_EQ(s.rfxWerte.size(), 17u);
    EXPECT_EQ(s.rfyWerte.back(), 0.635);
    EXPECT_EQ(s.rfAnz5, 2);

    s.Prf(2, false);
    EXPECT_EQ(s.rfFName, "rF 500");
    EXPECT_EQ(s.rfAnz5, 14);
    EXPECT_EQ(s.rfxWert5.front(), 7);

    s.Prf(30, true);
    EXPECT_EQ(s.rfFName, "Kurve fehlt");
    EXPECT_EQ(s.rfAnzahl, 2);
    EXPECT_EQ(s.rfAnz5, 2); // the 50 Hz curve of type 2 is gone
    EXPECT_EQ(s.rfyWert5[0], 1.0);
}

TEST(SignalCurves, IndexOutOfRangeKeepsTheLoadedCurve) {
    TSignal s;
    // A new signal's own curve (type 0, rK 1): no reduction, never a factor of 0.
    EXPECT_EQ(s.rFFF(17, 35, true), 1.0);
    EXPECT_EQ(s.rFFF(17, -1, true), 1.0);
    // Two points are enough for a flat curve, the same form the 50 Hz default takes.
    EXPECT_EQ(s.rfAnzahl, 2);
    EXPECT_EQ(s.rfFName, "ohne rF");

    s.Prf(1, true);
    EXPECT_NEAR(s.rFFF(17, 35, true), 0.80, 1e-12); // still "rF 600"
    EXPECT_EQ(s.rfFName, "rF 600");
    EXPECT_EQ(s.rFFF(100, -7, false), 1.0); // the 50 Hz curve fell back to flat
    // Asked for again, the type brings its own 50 Hz curve back.
    s.Prf(1, false);
    EXPECT_EQ(s.rfAnz5, 14);
    EXPECT_NE(s.rFFF(100, 1, false), 1.0);
}

namespace {

// Every point on e (the larger factor of a vertical step), else the first
// stretch around e: the plain search over a curve in any order.
double Durchsucht(const std::vector<std::int32_t>& x, const std::vector<double>& y, double e) {
    // The shorter array sets the length, so neither is read past its end.
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) return 1.0;
    // This comes before the check for finite input, so a single point gives its value even for
    // NaN.
    if (n == 1) return y[0];
    // Infinity has to be caught before the end comparisons, which would otherwise return the last
    // point's factor.
    if (!std::isfinite(e)) return 1.0;
    if (e < x[0]) return y[0];
    if (e > x[n - 1]) return y[n - 1];
    // A separate flag is needed because best starts at 0.0, which could also be a real factor.
    bool auf = false;
    double best = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        if (double(x[i]) == e) {
            best = auf ? std::fmax(best, y[i]) : y[i];
            auf = true;
        }
    if (auf) return best;
    // Both comparisons are strict, so a step with two equal x values is never chosen and the
    // division below cannot be by zero.
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (x[i] < e && e < x[i + 1])
            return double(((long double)y[i + 1] - y[i]) * ((long double)e - x[i]) / ((long double)x[i + 1] - x[i]) +
                          y[i]);
    // Reached only if no stretch encloses e, which cannot happen with sorted points.
    return 1.0;
}

} // namespace

TEST(SignalCurves, EveryCurveGivesTheFactorsOfThePlainSearch) {
    for (int r = 0; r <= kRfKabelMax; ++r) {
        for (bool f : {true, false}) {
            TSignal s;
            // A value other than 1 makes type 0 distinguishable from the flat fallback.
            s.SKabel.Mitlauf = 0.75;
            s.Prf(r, f);
            // These are references, so the reference search reads the arrays that rFFF itself
            // works on.
            const auto& x = f ? s.rfxWerte : s.rfxWert5;
            const auto& y = f ? s.rfyWerte : s.rfyWert5;
            std::vector<double> es = {-5.0, 0.0, 1e9, std::numeric_limits<double>::infinity()};
            // Each point is probed exactly, a hair to either side and up to one unit away, where a
            // wrong choice of stretch would show.
            for (std::int32_t p : x)
                for (double d : {-1.0, -0.5, -1e-9, 0.0, 1e-9, 0.5, 1.0}) es.push_back(p + d);
            // The even grid runs up to about 1110, beyond the end of curve 1 at 931.
            for (int i = 0; i < 3000; ++i) es.push_back(i * 0.37);
            for (double e : es) {
                const double soll = Durchsucht(x, y, e);
                const double ist = s.rFFF(e, r, f);
                // Compares the bits, with no tolerance: a change in the order or precision of the
                // interpolation already fails here.
                EXPECT_EQ(std::memcmp(&ist, &soll, sizeof ist), 0) << r << " " << f << " " << e;
            }
        }
    }
}

TEST(SignalCurves, SinglePointCurveGivesItsValue) {
    TSignal s;
    s.rfxWerte = {50};
    s.rfyWerte = {0.3};
    s.rfAnzahl = 1;
    // Type 99 is out of range, so the curve set by hand stays loaded. Its value holds on both
    // sides of the point at 50.
    EXPECT_EQ(s.rFFF(10, 99, true), 0.3);
    EXPECT_EQ(s.rFFF(900, 99, true), 0.3);
}
