/*
 * Checks complex arithmetic on Tkoxx and Tkoab values and their German texts. The operations write
 * into an output argument, so the cases also pin what they leave alone there.
 */
#include "core/calc/complex.h"

#include <gtest/gtest.h>

using namespace beb;

TEST(CalcComplex, AngleQuadrants) {
    struct Case {
        long double re, im, deg;
    };
    // The angle is in degrees, with 180 for the negative real axis and 0 for the origin, where no
    // direction exists.
    const Case cases[] = {{-2, 0, 180}, {0, 3, 90}, {0, -3, -90}, {-1, -1, -135}, {-1, 1, 135}, {1, 0, 0},
                          {1, 1, 45},   {1, -1, -45}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(double(KoWinkel({c.re, c.im, 0})), double(c.deg), 1e-12) << c.re << " " << c.im;
        Tkoab z;
        z.re = c.re;
        z.im = c.im;
        EXPECT_NEAR(double(KoabWinkel(z)), double(c.deg), 1e-12);
    }
    EXPECT_EQ(KoBetrag({3, -4, 0}), 5.0L);
}

TEST(CalcComplex, DivisionByZeroKeepsOutputAndProductKeepsDistance) {
    Tkoxx out{7, -8, 2.5};
    KoDiv({1, 2, 0}, {3, 4, 0}, out); // (1+2j)/(3+4j) = 0.44 + 0.08j
    EXPECT_NEAR(double(out.re), 0.44, 1e-15);
    EXPECT_NEAR(double(out.im), 0.08, 1e-15);
    const Tkoxx before = out;
    KoDiv({1, 2, 0}, {0, 0, 0}, out);
    EXPECT_EQ(out.re, before.re);
    EXPECT_EQ(out.im, before.im);
    EXPECT_EQ(out.abstand, 2.5);

    KoMult({1, 2, 9}, {3, 4, 9}, out);
    EXPECT_EQ(out.re, -5.0L);
    EXPECT_EQ(out.im, 10.0L);
    EXPECT_EQ(out.abstand, 2.5);

    // An output may be one of the inputs.
    Tkoxx a{1, 1, 0};
    // (1 + j)² = 2j. Storing the real part 0 before the imaginary part is worked out would spoil
    // the second result.
    KoMult(a, a, a);
    EXPECT_EQ(a.re, 0.0L);
    EXPECT_EQ(a.im, 2.0L);
}

TEST(CalcComplex, Texts) {
    EXPECT_EQ(komplex({2.5L, -0.25L, 0}), "2,500-j0,250");
    EXPECT_EQ(komplex({1200, 0, 0}), "1.200,000+j0,000");
    // The minus survives although the digits round to zero, unlike in FormatFloat.
    EXPECT_EQ(komplex({0, -0.0004L, 0}), "0,000-j0,000");
    EXPECT_EQ(komplex({2, 0, 0}), "2,000+j0,000");
    Tkoab i{3, -4, 5, -53.13L};
    EXPECT_EQ(KoabText(1, i), "3,0A-j4,0A  5,0A- 53,1°");
    Tkoab u{-1, 2, 2.2360679L, 116.565L};
    EXPECT_EQ(KoabText(2, u), "-1,0V+j2,0V  2,2V+ 116,6°");
}
