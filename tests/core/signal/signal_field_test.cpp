#include "core/signal/signal.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace beb;

namespace {

// The twelve sums a caller gets back; untouched ones keep the sentinel.
struct Sums {
    double v[12];
    double l = 0;
    Sums() {
        for (double& x : v) x = -999.0;
    }
};

void Call(TSignal& s, Sums& k, double l, double uB, double uK, double uK3, int sol, bool fet, bool pluss, bool gegg,
          const std::string& tv) {
    k.l = l;
    s.rFFeld(k.v[0], k.v[1], k.v[2], k.v[3], k.v[4], k.v[5], k.v[6], k.v[7], k.v[8], k.v[9], k.v[10], k.v[11], k.l,
             uB, uK, uK3, sol, fet, pluss, gegg, tv, "TV " + tv);
}

double Lin(double x0, double y0, double x1, double y1, double e) { return y0 + (y1 - y0) * (e - x0) / (x1 - x0); }

} // namespace

// Two systems and one counter-running contribution, the 50 Hz partial
// connection calling last.
TEST(SignalField, WorkedCaseTwoSystemsWithCounterRunning) {
    TSignal s;
    s.rFFaktor = 1; // "rF 600", which has a 50 Hz curve
    Sums k;
    Call(s, k, 2.0, 300, 1200, 900, 1, true, true, false, "1");
    Call(s, k, 1.0, 100, 400, 300, 1, true, false, true, "3"); // runs the other way, length not counted
    Call(s, k, 3.0, 200, 800, 600, 3, false, true, false, "2");

    ASSERT_EQ(s.KVUZahl, 3);
    ASSERT_EQ(s.KVU.size(), 3u);
    EXPECT_EQ(s.KVU[2].TVRF, "2");
    EXPECT_EQ(s.KVU[2].Bez, "TV 2");
    EXPECT_TRUE(s.KVU[0].SystemFreq);
    EXPECT_FALSE(s.KVU[2].SystemFreq);

    // Cable length: 2 + 3 km; system Z: 300 - 100, 1200 - 400, 900 - 300.
    EXPECT_EQ(s.Feldlaenge, 5.0);
    EXPECT_EQ(k.l, 5.0);
    EXPECT_EQ(s.UBZ, 200.0);
    EXPECT_EQ(s.UKZ, 800.0);
    EXPECT_EQ(s.UK3Z, 600.0);
    EXPECT_EQ(s.UB50, 200.0);
    EXPECT_EQ(s.UK50, 800.0);
    EXPECT_EQ(s.UK350, 600.0);
    const double expectSums[12] = {200, 800, 600, -999, -999, -999, 200, 800, 600, -999, -999, -999};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(k.v[i], expectSums[i]) << i;

    EXPECT_EQ(s.EBZ, 40.0);
    EXPECT_EQ(s.EKZ, 160.0);
    EXPECT_EQ(s.EK3Z, 120.0);
    EXPECT_EQ(s.EB50, 40.0);

    // System Z reads the 16,7 Hz curve although the last caller was 50 Hz.
    const double rB = 0.65, rK = Lin(150, 0.58, 203, 0.65, 160), rK3 = Lin(113, 0.55, 126, 0.56, 120);
    EXPECT_NEAR(s.rFKBZ, rB, 1e-12);
    EXPECT_NEAR(s.rFKKZ, rK, 1e-12);
    EXPECT_NEAR(s.rFKK3Z, rK3, 1e-12);
    EXPECT_NEAR(s.rUBZ, rB * 200, 1e-9);
    EXPECT_NEAR(s.rUKZ, rK * 800, 1e-9);
    EXPECT_NEAR(s.rUK3Z, rK3 * 600, 1e-9);

    const double fB = Lin(18, 0.493, 41, 0.427, 40), fK = Lin(126, 0.279, 170, 0.258, 160),
                 fK3 = Lin(79, 0.335, 126, 0.279, 120);
    EXPECT_NEAR(s.rFKB50, fB, 1e-12);
    EXPECT_NEAR(s.rFKK50, fK, 1e-12);
    EXPECT_NEAR(s.rFKK350, fK3, 1e-12);
    EXPECT_NEAR(s.rUB50, fB * 200, 1e-9);
    EXPECT_NEAR(s.rUK50, fK * 800, 1e-9);
    EXPECT_NEAR(s.rUK350, fK3 * 600, 1e-9);

    EXPECT_NEAR(s.UGB, std::sqrt(2.0) * 200, 1e-9);
    EXPECT_NEAR(s.UGK, std::sqrt(2.0) * 800, 1e-9);
    EXPECT_NEAR(s.UGK3, std::sqrt(2.0) * 600, 1e-9);
    EXPECT_EQ(s.OLZahl, 2);
    EXPECT_TRUE(s.rF50Zeigen);
    EXPECT_EQ(s.rfFName, "rF 600"); // the signal holds its own curve afterwards

    // A system without entries: zero sums, the curve's first factor at E = 0.
    EXPECT_EQ(s.UBD, 0.0);
    EXPECT_EQ(s.EBD, 0.0);
    EXPECT_EQ(s.rFKBD, 0.86);
    EXPECT_EQ(s.rUBD, 0.0);
}

TEST(SignalField, CounterRunningSubtractedInEverySystem) {
    for (int sol = 1; sol <= 4; ++sol) {
        SCOPED_TRACE(sol);
        TSignal s;
        Sums k;
        Call(s, k, 1.0, 100, 10, 1, sol, true, true, false, "1");
        Call(s, k, 1.0, 30, 3, 1, sol, true, true, true, "2");
        EXPECT_EQ(k.v[(sol - 1) * 3 + 0], 70.0);
        EXPECT_EQ(k.v[(sol - 1) * 3 + 1], 7.0);
        EXPECT_EQ(k.v[(sol - 1) * 3 + 2], 0.0);
        EXPECT_EQ(s.Feldlaenge, 2.0);
        EXPECT_EQ(s.OLZahl, 0); // one system only
    }
}

TEST(SignalField, FirstContributionAndItsUpdates) {
    TSignal s;
    s.rFFaktor = 7; // "A501", 50:0.365
    Sums k;
    Call(s, k, 2.0, 100, 0, 0, 1, true, true, false, "1");
    EXPECT_EQ(s.KVUZahl, 1);
    EXPECT_EQ(s.UBZ, 100.0);
    EXPECT_EQ(s.Feldlaenge, 2.0);
    EXPECT_EQ(k.l, 2.0);
    EXPECT_EQ(s.EBZ, 50.0);
    EXPECT_EQ(s.rFKBZ, 0.365);
    EXPECT_NEAR(s.rUBZ, 36.5, 1e-12);
    EXPECT_EQ(s.OLZahl, 0);
    EXPECT_FALSE(s.rF50Zeigen);

    // The same partial connection again replaces its entry.
    Call(s, k, 4.0, 280, 0, 0, 1, true, false, false, "1");
    EXPECT_EQ(s.KVUZahl, 1);
    EXPECT_EQ(s.KVU[0].UB, 280.0);
    EXPECT_FALSE(s.KVU[0].LPlus);
    EXPECT_EQ(s.Feldlaenge, 4.0); // no counted length: the first entry's
    EXPECT_EQ(s.EBZ, 70.0);
    EXPECT_EQ(s.rFKBZ, 0.335);

    // A length of 0 keeps the previous field strength instead of dividing by it.
    Call(s, k, 0.0, 500, 0, 0, 1, true, true, false, "1");
    EXPECT_EQ(s.Feldlaenge, 0.0);
    EXPECT_EQ(k.l, 0.0);
    EXPECT_EQ(s.UBZ, 500.0);
    EXPECT_EQ(s.EBZ, 70.0);
    EXPECT_TRUE(std::isfinite(s.EKZ));
    EXPECT_NEAR(s.rUBZ, 0.335 * 500, 1e-9);
}

TEST(SignalField, NegativeSumsAndUnassignedSystems) {
    TSignal s;
    s.rFFaktor = 7;
    Sums k;
    Call(s, k, 2.0, 100, 100, 100, 1, true, true, true, "1"); // counter-running alone
    Call(s, k, 3.0, 900, 900, 900, 0, true, true, false, "2"); // no system: length only
    Call(s, k, 1.0, 50, 0, 0, 3, false, true, false, "3");
    EXPECT_EQ(s.Feldlaenge, 6.0);
    EXPECT_EQ(s.UBZ, -100.0);
    EXPECT_LT(s.EBZ, 0.0);
    EXPECT_EQ(s.rFKBZ, 0.57); // below the first point
    EXPECT_EQ(s.OLZahl, 0);   // system Z is not positive, only 50 counts
    EXPECT_TRUE(s.rF50Zeigen);
    for (int i = 3; i < 6; ++i) EXPECT_EQ(k.v[i], -999.0);
    EXPECT_EQ(s.KVUZahl, 3);
}

TEST(SignalField, LongKeyUpdatesItsEntry) {
    TSignal s;
    Sums k;
    Call(s, k, 1.0, 10, 0, 0, 1, true, true, false, "12345");
    Call(s, k, 1.0, 20, 0, 0, 1, true, true, false, "12345");
    ASSERT_EQ(s.KVUZahl, 1);
    EXPECT_EQ(s.KVU[0].TVRF, "1234");
    EXPECT_EQ(s.UBZ, 20.0);

    s.KVULeeren();
    EXPECT_EQ(s.KVUZahl, 0);
    EXPECT_TRUE(s.KVU.empty());
    EXPECT_EQ(s.Feldlaenge, 0.0);
}

TEST(SignalField, FieldStrengthHelper) {
    EXPECT_EQ(FeldStaerke(100, 4), 25.0);
    EXPECT_EQ(FeldStaerke(-100, 4), -25.0);
    EXPECT_EQ(FeldStaerke(100, 0), 0.0);
    EXPECT_EQ(FeldStaerke(100, -1), 0.0);
    EXPECT_EQ(FeldStaerke(1e308, 1e-300), 0.0);
    EXPECT_EQ(FeldStaerke(100, std::nan("")), 0.0);
}
