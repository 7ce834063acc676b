/*
 * Checks the number, text and date helpers mostly against tables of inputs and expected results,
 * each table looped through one helper. The rounding and checked-arithmetic cases pin the limits
 * of the 32-bit and 64-bit results, where a value that does not fit must throw ERangeError instead
 * of wrapping. The text cases pin the German forms, with a comma for decimals and a dot for
 * thousands, in both directions. FormatFloat is also asked repeatedly in one test, since it
 * remembers texts and a remembered one must not turn up under another pattern or value.
 */
#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace beb;

TEST(BaseNumbers, RoundTiesToEven) {
    struct Case {
        long double v;
        std::int32_t want;
    };
    // A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The last two values lie
    // outside the 32-bit range by a fraction only and still fit once rounded: -2147483648.5 is a
    // tie whose even neighbour is the smallest int32.
    const Case cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {0.5L, 0}, {1.5L, 2},
                          {2.4999L, 2}, {-0.6L, -1}, {2147483647.4L, 2147483647}, {-2147483648.5L, -2147483648}};
    for (const auto& c : cases) EXPECT_EQ(Round(c.v), c.want) << double(c.v);
}

TEST(BaseNumbers, Round64AsTheLibraryRounds) {
    // Ties, fractions just off them and values near the 2^62 bound, both
    // signs, against llrintl; beyond the bound and for NaN the slow path.
    std::vector<long double> werte = {0x1p62L - 1, 0x1p62L - 0.5L, 0x1p62L, 0x1p62L + 2048, 0x1p63L - 4096, 4503599627370495.5L};
    // A fixed start value makes the pseudo-random sequence the same on every run, so a failure can
    // be repeated.
    std::uint64_t z = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        z ^= z << 13, z ^= z >> 7, z ^= z << 17;
        // The shift leaves 53 random bits, and the exponent scales them to less than 2^(z % 61).
        // The magnitudes thus spread from fractions up to just below 2^60 instead of crowding at
        // the top.
        const long double betrag = std::ldexp((long double)(z >> 11), int(z % 61) - 53);
        werte.push_back(betrag);
        // An exact tie: the whole part has at most 60 bits, so the added half still fits the
        // 64-bit mantissa of an x87 long double.
        werte.push_back(std::floor(betrag) + 0.5L);
        // The closest value below that tie, which must round down even where the tie itself would
        // go up.
        werte.push_back(std::nextafter(std::floor(betrag) + 0.5L, 0.0L));
    }
    // llrintl follows the current rounding mode, and the comparison relies on the default one, to
    // nearest with ties to even.
    for (const long double w : werte)
        for (const long double v : {w, -w}) EXPECT_EQ(Round64(v), std::llrintl(v)) << double(v);
    // 2^64 lies beyond a signed 64-bit integer, so there is no result to return.
    EXPECT_THROW(Round64(0x1p64L), ERangeError);
    EXPECT_THROW(Round64(std::numeric_limits<long double>::quiet_NaN()), ERangeError);
}

TEST(BaseNumbers, TruncInExtendedPrecision) {
    // 0.3 is a little below 3/10: the extended product stays below 126,
    // while the double product rounds up to 126 exactly.
    EXPECT_EQ(Trunc((long double)420 * (long double)0.3), 125);
    EXPECT_EQ(Trunc(420 * 0.3), 126);
    EXPECT_EQ(Trunc(-2.7L), -2);
    // The fraction is dropped before the range matters: 2147483647.9 is above the largest int32,
    // yet its whole part fits.
    EXPECT_EQ(Trunc(2147483647.9L), 2147483647);
}

TEST(BaseNumbers, CheckedConversionsReportErrors) {
    // Besides NaN and the infinities, 3e9 is well above the int32 range and -2147483649 is just
    // one below it, so both ends are tried.
    const long double bad[] = {std::numeric_limits<long double>::quiet_NaN(), std::numeric_limits<long double>::infinity(),
                               -std::numeric_limits<long double>::infinity(), 3e9L, -2147483649.0L};
    for (long double v : bad) {
        EXPECT_THROW(Trunc(v), ERangeError) << double(v);
        EXPECT_THROW(Round(v), ERangeError) << double(v);
    }
    EXPECT_THROW(Round(2147483647.5L), ERangeError); // ties to even: 2147483648
    EXPECT_THROW(AddChecked(2147483647, 1), ERangeError);
    // The smallest int is written as a difference because 2147483648 is no int literal.
    EXPECT_THROW(SubChecked(-2147483647 - 1, 1), ERangeError);
    // The product is 2^32, whose low 32 bits are all 0, so a check that looked only at the wrapped
    // result would see a harmless zero.
    EXPECT_THROW(MulChecked(65536, 65536), ERangeError);
    EXPECT_EQ(AddChecked(-5, 3), -2);
}

TEST(BaseNumbers, Cp1252Table) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    // Each pair is tested in both directions, so only characters with a byte of their own belong
    // here. One replaced by "?" could not be turned back.
    const Case cases[] = {{"ä", "\xE4"},  {"ü", "\xFC"}, {"ö", "\xF6"},  {"ß", "\xDF"}, {"Ä", "\xC4"},
                          {"²", "\xB2"},  {"°", "\xB0"}, {"€", "\x80"},  {"–", "\x96"}, {"µ", "\xB5"},
                          {"AZ", "AZ"}};
    for (const auto& c : cases) {
        EXPECT_EQ(toCp1252(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(fromCp1252(c.bytes), c.utf8) << c.utf8;
    }
    EXPECT_EQ(toCp1252("中"), "?");
    // The character takes three bytes in UTF-8 but yields one "?", so the replacement counts
    // characters, not bytes.
    EXPECT_EQ(toCp1252("x中y"), "x?y");
    EXPECT_EQ(toCp1252("μ"), "?"); // Greek mu is not the micro sign
}

TEST(BaseNumbers, FormatFloatPatterns) {
    struct Case {
        const char* pattern;
        double v;
        const char* want;
    };
    // In a pattern the comma asks for grouping and the dot marks the decimals, while the result
    // uses them the German way round. Rounding looks at the exact binary value and takes ties away
    // from zero: 0.125 is a true tie and gives 0,13, but 0.35 is stored slightly low and gives
    // 0,3. With three sections the rounded value chooses: 0.2 rounds to 0 and so takes the third,
    // "null".
    const Case cases[] = {
        {"#,##0.000", 1234.5, "1.234,500"},
        {"#,##0.000", 0.0, "0,000"},
        {"#,##0.000", -1234567.0625, "-1.234.567,063"},
        {"#,##0.000", 0.0005, "0,001"}, // 0.0005 is a little above the tie
        {"0.00", 0.125, "0,13"},        // exact binary tie: away from zero
        {"0.00", -0.125, "-0,13"},
        {"0.00", 2.675, "2,67"},        // 2.675 is a little below the tie
        {"0.0", 0.35, "0,3"},
        {"0.0", 0.25, "0,3"},
        {"#,##0.0", -0.04, "0,0"},      // no "-0"
        {"#,##0.0 V", 1234567.25, "1.234.567,3 V"},
        {"#,##0.0 V/km", 12.0, "12,0 V/km"},
        {"##0.000", 1.0625, "1,063"},
        {"##0.000", 12345.5, "12345,500"}, // digits beyond the placeholders
        {"##0.00 kA", 0.5, "0,50 kA"},
        {"#0°", 2.5, "3°"},
        {"#0°", -2.5, "-3°"},
        {"#0°", 359.5, "360°"},
        {"#0.0A", 12.25, "12,3A"},
        {"#0.0", 0.0, "0,0"},
        {"#,##0", 999.5, "1.000"},
        {"#,##0", 1e9, "1.000.000.000"},
        {"#,##0 A", 100.0, "100 A"},
        {"#,##0.0000 S/m", 0.0125, "0,0125 S/m"},
        {"#,##0.0 μH/km", 1.0, "1,0 μH/km"},
        {"#,##0.00 Ohm*mm²/m", 0.0175, "0,02 Ohm*mm²/m"},
        {" #,##0.0V", 5.0, " 5,0V"},
        {"max=#,##0.0V", -1234.5, "max=-1.234,5V"},
        {"Stromverteilung von #,##0.000 kA", 12.5, "Stromverteilung von 12,500 kA"},
        {"000", 7.0, "007"},
        {"0", 0.5, "1"},
        {"#", 0.0, ""},
        {"#.##", 0.5, ",5"},
        {"0.##", 1.0, "1"},
        {"0.0#", 1.25, "1,25"},
        {"0.0#", 1.5, "1,5"},
        {"#,##0;(#,##0);'null'", -1234.0, "(1.234)"},
        {"#,##0;(#,##0);'null'", 0.2, "null"},
        {"#,##0;(#,##0);'null'", 5.0, "5"},
        {"'#'0", 5.0, "#5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.pattern, c.v), c.want) << c.pattern << " " << c.v;
    // The texts are remembered: asked again, also after more patterns than
    // are told apart have come between, each is still its own pattern's.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.pattern, c.v), c.want) << c.pattern << " " << c.v;
        // Each k makes a different pattern, but "#" places print no trailing zeros, so all 300
        // must give the same text.
        for (int k = 0; k < 300; ++k) EXPECT_EQ(FormatFloat("0.0" + std::string(std::size_t(k), '#'), 1.5), "1,5");
    }
    // More values than are kept: the table grows, is emptied and fills
    // again, and every value keeps its own text.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 120001; i += (pass ? 997 : 1))
            ASSERT_EQ(FormatFloat("0.000", i / 1000.0), std::to_string(i / 1000) + "," +
                                                          std::string(1, char('0' + i / 100 % 10)) +
                                                          char('0' + i / 10 % 10) + char('0' + i % 10))
                << i;
    // Values that are not finite ignore the pattern altogether.
    EXPECT_EQ(FormatFloat("0.00", std::nan("")), "NAN");
    EXPECT_EQ(FormatFloat("0.00", -INFINITY), "-INF");
    // So large a value leaves the pattern for the exponent form.
    EXPECT_EQ(FormatFloat("0", 1e20), "1E20");
}

TEST(BaseNumbers, FloatToStrShortestGerman) {
    struct Case {
        double v;
        const char* want;
    };
    // At most 15 significant digits are kept, which is why 0.1 + 0.2 reads 0,3 and 2/3 ends in 7.
    // The exponent form starts at 1E15 upward and is in use at 1E-6, while 0,00001 is still
    // written out.
    const Case cases[] = {
        {1.25664e-6, "1,25664E-6"},
        {3.3000000000000003, "3,3"},
        {0.1 + 0.2, "0,3"},
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0,5"},
        {-2.5, "-2,5"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {0.0001, "0,0001"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {123456789012345678.0, "1,23456789012346E17"},
        {1e-300, "1E-300"},
        {100.0, "100"},
        {12.5, "12,5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.v), c.want) << c.v;
}

TEST(BaseNumbers, ParseDecimalComma) {
    struct Case {
        const char* text;
        bool ok;
        double want;
    };
    // Spaces around the number are accepted, but not between sign and digits. One side of the
    // comma may be empty, not both. A dot is refused even as a decimal point, and 1e999 because no
    // finite double holds it.
    const Case cases[] = {
        {"2,", true, 2.0},      {",5", true, 0.5},      {" -1,25 ", true, -1.25}, {"+3", true, 3.0},
        {"0", true, 0.0},       {"12,345", true, 12.345}, {"1,25664E-6", true, 1.25664e-6},
        {"1e3", true, 1000.0},  {",", false, 0},        {"", false, 0},          {"   ", false, 0},
        {"-", false, 0},        {"1.5", false, 0},      {"1,2,3", false, 0},     {"abc", false, 0},
        {"1E", false, 0},       {"- 1", false, 0},      {"1e999", false, 0},     {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        // A marker no case expects: a refused text must leave the caller's value as it was.
        double v = 42;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.want : 42.0) << c.text;
    }
    EXPECT_EQ(StrToFloat("0,75"), 0.75);
    EXPECT_THROW(StrToFloat("x"), std::invalid_argument);
    // The way through text returns the same double here because 1.25664e-6 needs fewer than 15
    // digits. It does not for every value: 0.1 + 0.2 comes back as 0.3.
    EXPECT_EQ(StrToFloat(FloatToStr(1.25664e-6)), 1.25664e-6);
}

TEST(BaseNumbers, ParseInteger) {
    struct Case {
        const char* text;
        bool ok;
        int want;
    };
    // Both ends of the int range are accepted and one past the top is refused. The 20-digit text
    // exceeds even 64 bits, so overflow has to be caught while reading too.
    const Case cases[] = {{"42", true, 42},       {" -7 ", true, -7},   {"+3", true, 3},
                          {"2147483647", true, 2147483647},           {"-2147483648", true, -2147483647 - 1},
                          {"2147483648", false, 0}, {"99999999999999999999", false, 0},
                          {"", false, 0},         {"-", false, 0},      {"1,5", false, 0}, {"12a", false, 0}};
    for (const auto& c : cases) {
        int v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        // For refused texts only the return value is checked, unlike in the float test above.
        if (c.ok) {
            EXPECT_EQ(v, c.want) << c.text;
        }
    }
    EXPECT_EQ(IntToStr(-12), "-12");
}

TEST(BaseNumbers, DateTexts) {
    EXPECT_EQ(DateToStr(TDate{2026, 12, 10}), "10.12.2026");
    EXPECT_EQ(DateToStr(TDate{2009, 3, 5}), "05.03.2009");
    // The fields of TDate are year, month, day. Only the last two digits of the year are shown,
    // padded with a zero, so 2000 ends in 00.
    EXPECT_EQ(MonthYearText(TDate{2026, 12, 10}), "12/26");
    EXPECT_EQ(MonthYearText(TDate{2009, 1, 31}), "01/09");
    EXPECT_EQ(MonthYearText(TDate{2000, 7, 1}), "07/00");
}
