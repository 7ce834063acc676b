/*
 * Checks AkkuGV, which evaluates a total-connection formula against a table of TAntVerb rows,
 * together with its neighbours Formelzerlegen, FormelFormFehler and ApplyMarks. Most tests
 * describe their rows as short TV records; Tabelle turns these into the one-based table and Rechne
 * hands table, row count and short-circuit flag to AkkuGV. The list in Faelle is shared: one test
 * compares sums, texts and reasons of a case, another evaluates the same case with the flag
 * inverted, so a new case has to hold for both. The last tests leave well-formed input behind and
 * feed bad row counts, a NaN voltage and damaged formula texts.
 */
#include "core/sheet/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace beb;

namespace {

// The voltages default to 0, so a case names just the ones it needs: {"1", 10} is a TV with 10 V
// in the operating case and nothing for either short-circuit value.
struct TV {
    std::string nummer;
    double VB = 0.0, VK = 0.0, VK3 = 0.0;
    std::string aus = {};   // the cases switched off in the TV: "B", "K", "3"
    std::string grund = {}; // why its voltages are no result
};

// Row 0 stays a default entry because AkkuGV counts TVs from 1. Two records therefore give three
// rows, and tvs[0] lands in t[1].
std::vector<TAntVerb> Tabelle(const std::vector<TV>& tvs) {
    std::vector<TAntVerb> t(tvs.size() + 1);
    for (std::size_t k = 0; k < tvs.size(); ++k) {
        t[k + 1].TVText = tvs[k].nummer;
        t[k + 1].TVVB = tvs[k].VB;
        t[k + 1].TVVK = tvs[k].VK;
        t[k + 1].TVVK3 = tvs[k].VK3;
        const std::string& aus = tvs[k].aus;
        // The letters are looked up one by one, so they combine in one string: "K3" sets AusK and
        // AusK3 and leaves AusB empty. The texts set here come back in the expected reasons, as in
        // "TF2 Fahrstrom ausgeschaltet".
        if (aus.find('B') != std::string::npos) t[k + 1].AusB = "Fahrstrom ausgeschaltet";
        if (aus.find('K') != std::string::npos) t[k + 1].AusK = "Kurzschlußstrom ausgeschaltet";
        if (aus.find('3') != std::string::npos) t[k + 1].AusK3 = "2. Kurzschlußstrom ausgeschaltet";
        t[k + 1].Grund = tvs[k].grund;
    }
    return t;
}

// The count passed is the number of TVs, one less than the size of the table, since row 0 is not
// counted.
FormelErgebnis Rechne(const std::string& f, const std::vector<TV>& tvs, bool kurz) {
    const auto t = Tabelle(tvs);
    return AkkuGV(f, t, std::int32_t(tvs.size()), kurz);
}

// The last two members have defaults so that a case may stop after fehlt; aggregate initialisation
// goes by position, so a new member belongs at the end or every case shifts.
struct Fall {
    const char* name;
    std::string formel;
    bool kurz;
    std::vector<TV> tvs;
    // In each listed case this is the larger magnitude of E and D: -10 and -10 give 10, 300 and
    // 400 give 400.
    double summe;                      // SummNeu
    // E comes from the first short-circuit voltage and D from the second; for F terms both use the
    // operating voltage and are equal. A linear formula keeps its sign here, which summe drops.
    double E, D;                       // SummeE, Summe3
    std::vector<std::string> berTextE; // per component, full
    // Needs as many entries as berTextE: the test checks the number of components against berTextE
    // alone and then indexes both lists.
    std::vector<std::string> berText3;
    std::vector<std::string> fehlt;
    std::vector<std::string> ungueltig = {};
    // A formula of a form the editor never writes counts as ever, but its
    // result is no result.
    std::vector<std::string> fehler = {};
};

// Weights and signs act before the sum: linear_weighted is 10 + 20 * 0,8 - 5 = 21. Rounding
// touches the texts alone: in negative_zero_term the 0,04 V show as 0,0V, yet the sum is 9,96.
// Positions in the reasons count characters from 1, so in "(+TK1+T2)" the 8 points at the digit
// standing where the letter F or K belongs.
const std::vector<Fall>& Faelle() {
    static const std::vector<Fall> f = {
        {"empty", "", false, {{"1", 10}}, 0, 0, 0, {""}, {""}, {}},
        {"empty_component", "()", false, {{"1", 10}}, 0, 0, 0, {"()"}, {"()"}, {}},
        {"linear_weighted",
         "(+TF1+TF2*0,8-TF3)",
         false,
         {{"1", 10}, {"2", 20}, {"3", 5}},
         21,
         21,
         21,
         {"(+10,0V+16,0V-5,0V)"},
         {"(+10,0V+16,0V-5,0V)"},
         {}},
        {"geometric", "sqrt((+TF1)²+(+TF2)²)", false, {{"1", 30}, {"2", 40}}, 50, 50, 50,
         {"(+30,0V)", "(+40,0V)"}, {"(+30,0V)", "(+40,0V)"}, {}},
        {"short_circuit_takes_worse_of_two", "(+TK1)", true, {{"1", 10, 300, 400}}, 400, 300, 400, {"(+300,0V)"},
         {"(+400,0V)"}, {}},
        {"negative_total_is_absolute", "(-TF1)", false, {{"1", 10}}, 10, -10, -10, {"(-10,0V)"}, {"(-10,0V)"}, {}},
        // Each component keeps its own two sums: E = sqrt(400² + 300²), D = sqrt(300² + 0²).
        {"geometric_short_circuit_sums_apart",
         "sqrt((+TK1+TK2)²+(+TK5)²)",
         true,
         {{"1", 0, 300, 100}, {"2", 0, 100, 200}, {"5", 0, 300, 0}},
         500,
         500,
         300,
         {"(+300,0V+100,0V)", "(+300,0V)"},
         {"(+100,0V+200,0V)", "(+0,0V)"},
         {}},
        {"missing_tv", "(+TF1+TF7)", false, {{"1", 10}}, 10, 10, 10, {"(+10,0V+F7fehlt)"}, {"(+10,0V)"},
         {"TF7 fehlt"}},
        {"missing_negative_k_term", "(-TK9)", true, {{"1", 10}}, 0, 0, 0, {"(+K9fehlt)"}, {"()"}, {"TK9 fehlt"}},
        // The letter decides the voltage: a K term in an operation formula uses the short circuit.
        {"k_term_in_operation_formula", "(+TK1)", false, {{"1", 10, 300, 400}}, 400, 300, 400, {"(+300,0V)"},
         {"(+400,0V)"}, {}},
        {"later_row_of_same_number_wins", "(+TF1)", false, {{"1", 10}, {"1", 25}}, 25, 25, 25, {"(+25,0V)"},
         {"(+25,0V)"}, {}, {"TF1 mehrdeutig: 2 Teilverbindungen tragen die Nummer 1"}},
        // Beyond 50 characters every term still counts.
        {"long_formula_is_whole",
         "(+TF1+TF2+TF3+TF4+TF5+TF6+TF7+TF8+TF9+TF10+TF11+TF12)",
         false,
         {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}, {"7", 1}, {"8", 1}, {"9", 1}, {"10", 1},
          {"11", 1}, {"12", 100}},
         111,
         111,
         111,
         {"(+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+100,0V)"},
         {"(+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+1,0V+100,0V)"},
         {}},
        {"weights", "(+TF1*0,6+TF2*0,5)", false, {{"1", 10}, {"2", 10}}, 11, 11, 11, {"(+6,0V+5,0V)"},
         {"(+6,0V+5,0V)"}, {}},
        {"term_without_letter_keeps_kind", "(+TK1+T2)", true, {{"1", 0, 1, 2}, {"2", 50, 10, 20}}, 22, 11, 22,
         {"(+1,0V+10,0V)"}, {"(+2,0V+20,0V)"}, {}, {}, {"Formel ungültig ab Zeichen 8"}},
        {"first_term_without_letter_is_f", "(+T1)", true, {{"1", 7, 1, 2}}, 7, 7, 7, {"(+7,0V)"}, {"(+7,0V)"}, {},
         {}, {"Formel ungültig ab Zeichen 4"}},
        {"number_compared_as_text", "(+TFa1+TF01)", false, {{"A1", 5}, {"1", 5}}, 0, 0, 0, {"(+Fa1fehlt+F01fehlt)"},
         {"()"}, {"TFa1 fehlt", "TF01 fehlt"}},
        {"thousands", "(+TF1)", false, {{"1", 1234.5}}, 1234.5, 1234.5, 1234.5, {"(+1.234,5V)"}, {"(+1.234,5V)"},
         {}},
        // A negative term of 0 V adds nothing and shows no negative zero.
        {"negative_zero_term", "(+TF1-TF2-TF3)", false, {{"1", 10}, {"2", 0}, {"3", 0.04}}, 9.96, 9.96, 9.96,
         {"(+10,0V+0,0V+0,0V)"}, {"(+10,0V+0,0V+0,0V)"}, {}},
        // A term whose TV holds no result shows why, never a value.
        {"term_not_computed", "(+TF1-TF2)", false, {{"1", 10}, {"2", 0, 0, 0, "", "nicht berechnet"}}, 10, 10, 10,
         {"(+10,0V-TF2 nicht berechnet)"}, {"(+10,0V-TF2 nicht berechnet)"}, {}, {"TF2 nicht berechnet"}},
        {"short_circuit_terms_not_computed", "(+TK1+TK2)", true,
         {{"1", 0, 0, 0, "", "nicht berechnet"}, {"2", 0, 0, 0, "", "Abschnitt 1 Kappa fehlt"}}, 0, 0, 0,
         {"(+TK1 nicht berechnet+TK2 Abschnitt 1 Kappa fehlt)"}, {"(+TK1 nicht berechnet+TK2 Abschnitt 1 Kappa fehlt)"},
         {}, {"TK1 nicht berechnet", "TK2 Abschnitt 1 Kappa fehlt"}},
        // A case switched off in its TV adds nothing and says so, and the
        // result is none; the 3 km case alone off leaves its sum without it.
        {"operation_case_off", "(+TF1-TF2)", false, {{"1", 10}, {"2", 20, 5, 5, "B"}}, 10, 10, 10,
         {"(+10,0V+F2 n. ber.)"}, {"(+10,0V+F2 n. ber.)"}, {}, {"TF2 Fahrstrom ausgeschaltet"}},
        {"short_circuit_off", "(+TK1+TK2)", true, {{"1", 0, 300, 400}, {"2", 0, 0, 0, "K3"}}, 400, 300, 400,
         {"(+300,0V+K2 n. ber.)"}, {"(+400,0V+K2 n. ber.)"}, {}, {"TK2 Kurzschlußstrom ausgeschaltet"}},
        {"third_case_off", "(+TK1)", true, {{"1", 0, 300, 0, "3"}}, 300, 300, 0, {"(+300,0V)"}, {"(+K1 n. ber.)"},
         {}},
        // A root without squares is the magnitude of its one component.
        {"root_without_square", "sqrt((-TF1))", false, {{"1", 3}}, 3, 3, 3, {"(-3,0V)"}, {"(-3,0V)"}, {}, {},
         {"Formel ungültig ab Zeichen 12"}},
        // A root without its closing bracket, as no editor writes it.
        {"root_unclosed", "sqrt((+TF1)²", false, {{"1", 63.4}}, 63.4, 63.4, 63.4, {"(+63,4V)"}, {"(+63,4V)"}, {}, {},
         {"Formel ungültig ab Zeichen 13"}},
    };
    return f;
}

class FormelTabelle : public ::testing::TestWithParam<Fall> {};

// Compares the full texts, not the shortened display texts, so long formulas can be listed with
// everything they produce.
TEST_P(FormelTabelle, ValueSumsAndTexts) {
    const Fall& c = GetParam();
    const FormelErgebnis e = Rechne(c.formel, c.tvs, c.kurz);
    EXPECT_DOUBLE_EQ(e.SummNeu, c.summe);
    EXPECT_DOUBLE_EQ(e.SummeE, c.E);
    EXPECT_DOUBLE_EQ(e.Summe3, c.D);
    // Has to stop the test on a mismatch, because the loop below indexes the expected lists by the
    // number of components found.
    ASSERT_EQ(e.FAnt.size(), c.berTextE.size());
    for (std::size_t h = 0; h < e.FAnt.size(); ++h) {
        EXPECT_EQ(e.FAnt[h].fullBerTextE, c.berTextE[h]) << "component " << h;
        EXPECT_EQ(e.FAnt[h].fullBerText3, c.berText3[h]) << "component " << h;
    }
    EXPECT_EQ(e.fehlt, c.fehlt);
    EXPECT_EQ(e.ungueltig, c.ungueltig);
    EXPECT_EQ(e.TV0FE, !c.fehlt.empty());
    EXPECT_EQ(e.fehler, c.fehler);
    EXPECT_EQ(e.Kurz1, c.kurz);
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Formel, FormelTabelle, ::testing::ValuesIn(Faelle()),
                         [](const auto& info) { return std::string(info.param.name); });

// The form the formula editor writes, and where a formula leaves it.
TEST(Formel, FormTheEditorWrites) {
    // Positions count characters, not bytes: "²" is one, so "sqrt((+TF1)²" has 12 and the missing
    // bracket is reported at 13, one past the end. A weight takes three characters whatever they
    // are: in "(+TF1*0,)" it swallows "0,)", and the bracket is then missed at 10.
    const std::pair<const char*, const char*> faelle[] = {
        {"", ""},
        {"()", ""},
        {"(+TF1-TK22*0,8)", ""},
        {"sqrt((+TF1)²+(+TK2*0,5)²)", ""},
        {"sqrt(+(+TF1)²)", ""}, // an empty first component left out
        {"sqrt((+TF1)²", "Formel ungültig ab Zeichen 13"},
        {"sqrt((+TF1)²(+TF2)²)", "Formel ungültig ab Zeichen 13"},
        {"(+TF1", "Formel ungültig ab Zeichen 6"},
        {"+TF1)", "Formel ungültig ab Zeichen 1"},
        {"(+TF1)x", "Formel ungültig ab Zeichen 7"},
        {"(TF1)", "Formel ungültig ab Zeichen 2"},
        {"(+TX1)", "Formel ungültig ab Zeichen 4"},
        {"(+TF)", "Formel ungültig ab Zeichen 5"},
        {"(+TF1*0,)", "Formel ungültig ab Zeichen 10"},
        {"(+TF1)²", "Formel ungültig ab Zeichen 7"},
        {"sqrt((+TF1))", "Formel ungültig ab Zeichen 12"},
    };
    for (const auto& [formel, fehler] : faelle) EXPECT_EQ(FormelFormFehler(formel), fehler) << formel;
}

// The letter of each term picks its voltage, so the flag must not reach the total. The marks do
// depend on it, which is why this test compares SummNeu alone.
TEST(Formel, ShortCircuitFlagNeverChangesTheValue) {
    for (const Fall& c : Faelle()) {
        EXPECT_DOUBLE_EQ(Rechne(c.formel, c.tvs, !c.kurz).SummNeu, c.summe) << c.name;
    }
}

TEST(Formel, SplittingIntoComponents) {
    // Starts as true so that the first call has to clear it; a function that merely left it alone
    // would fail.
    bool w = true;
    EXPECT_EQ(Formelzerlegen("", w), std::vector<std::string>{""});
    EXPECT_FALSE(w);
    EXPECT_EQ(Formelzerlegen("(+TF1-TF2)", w), std::vector<std::string>{"(+TF1-TF2)"});
    EXPECT_FALSE(w);
    // The root and the squares are stripped while the brackets stay, and an empty component keeps
    // its place as "()".
    EXPECT_EQ(Formelzerlegen("sqrt((+TK1+TK2)²+(+TK5)²+()²)", w),
              (std::vector<std::string>{"(+TK1+TK2)", "(+TK5)", "()"}));
    EXPECT_TRUE(w);
}

TEST(Formel, DisplayTextsAreCutOnlyForShowing) {
    // This formula has 53 characters, so cutting at 50 goes through the last term, TF12. TV 12 is
    // the one TV in the table: the sum of 4 can come out only if the evaluation reads the uncut
    // text.
    const std::string f = "(+TF1+TF2+TF3+TF4+TF5+TF6+TF7+TF8+TF9+TF10+TF11+TF12)";
    const FormelErgebnis e = Rechne(f, {{"12", 4}}, false);
    EXPECT_DOUBLE_EQ(e.SummNeu, 4.0);
    EXPECT_EQ(e.FAnt[0].fullTeilText, f);
    EXPECT_EQ(e.FAnt[0].TeilText, f.substr(0, 50));
    EXPECT_EQ(e.FAnt[0].BerTextE.size(), 50u);
    EXPECT_EQ(e.FAnt[0].BerTextE, e.FAnt[0].fullBerTextE.substr(0, 50));
    EXPECT_EQ(e.fehlt.size(), 11u);
    EXPECT_EQ(e.fehlt.back(), "TF11 fehlt");
}

TEST(Formel, MarksAndWeightings) {
    auto t = Tabelle({{"1", 10, 1, 1}, {"2", 10, 1, 1}, {"3", 10, 1, 1}, {"4", 10, 1, 1}});
    t[4].markK = true; // left alone by an operation formula
    const FormelErgebnis b = AkkuGV("sqrt((+TF1*0,8+TK2)²+(+TF3*0,5)²)", t, 4, false);
    // One mark per table row including the unused row 0, so that marks and rows share their index.
    ASSERT_EQ(b.marks.size(), 5u);
    // A mark turns false where the formula uses the TV, separately for F and K: TF1 clears markB
    // of row 1, while TK2 clears markK of row 2 and leaves its markB true.
    EXPECT_FALSE(b.marks[1].markB);
    EXPECT_TRUE(b.marks[1].markW1);
    EXPECT_FALSE(b.marks[1].markW2);
    // Wichtung is a code, not a factor: 1 stands for 0,8, 2 for 0,6, 3 for 0,5 and 0 for
    // unweighted.
    EXPECT_EQ(b.marks[1].Wichtung, 1);
    EXPECT_TRUE(b.marks[2].markB);
    EXPECT_FALSE(b.marks[2].markK);
    EXPECT_FALSE(b.marks[2].markW1);
    EXPECT_FALSE(b.marks[3].markB);
    EXPECT_TRUE(b.marks[3].markW2);
    EXPECT_EQ(b.marks[3].Wichtung, 3);
    EXPECT_TRUE(b.marks[4].markB);
    EXPECT_TRUE(b.marks[4].markK);
    EXPECT_FALSE(b.marks[1].markK); // was false and an operation formula does not set it
    EXPECT_TRUE(b.FInAnt0);
    EXPECT_TRUE(b.FInAnt1);

    // Evaluates the same table again, which the first call has not altered. With a K term alone,
    // FInAnt0 stays false.
    const FormelErgebnis k = AkkuGV("(+TK2*0,6)", t, 4, true);
    EXPECT_TRUE(k.marks[1].markK);
    EXPECT_FALSE(k.marks[2].markK);
    EXPECT_TRUE(k.marks[2].markB);
    EXPECT_EQ(k.marks[2].Wichtung, 2);
    EXPECT_FALSE(k.FInAnt0);

    // Two rows of one number: both are marked.
    const auto d = Tabelle({{"1", 10}, {"1", 20}});
    const FormelErgebnis e = AkkuGV("(+TF1)", d, 2, false);
    EXPECT_FALSE(e.marks[1].markB);
    EXPECT_FALSE(e.marks[2].markB);

    // The evaluation writes nothing into the table; ApplyMarks does.
    EXPECT_FALSE(t[1].markW1);
    ApplyMarks(t, b);
    EXPECT_TRUE(t[1].markW1);
    EXPECT_TRUE(t[2].markB);
    EXPECT_EQ(t[3].Wichtung, 3);
}

// A weight the formula editor would not write counts unweighted, so that the
// total never comes out low, and is the formula's reason: the sheet shows
// it instead of a result.
TEST(Formel, WeightTheEditorWouldNotWriteCountsUnweightedAndIsTheReason) {
    struct Case {
        const char* formel;
        double summe;
        const char* grund;
    } cases[] = {
        {"(+TF1*0.8+TF2)", 11.0, "TF1*0.8 Wichtung ungültig"},
        {"(+TF1*0.5)", 10.0, "TF1*0.5 Wichtung ungültig"},
        {"(+TF1*0,7)", 10.0, "TF1*0,7 Wichtung ungültig"},
        {"(+TF1*2,0)", 10.0, "TF1*2,0 Wichtung ungültig"},
        // No weight of three characters: a formula of another form.
        {"(+TF1*)", 10.0, "Formel ungültig ab Zeichen 7"},
        {"(+TF1*1+TF2)", 11.0, "Formel ungültig ab Zeichen 10"},
        {"(+TF1*0,5+TF2)", 6.0, ""},
    };
    // TV 1 has 10 V and TV 2 has 1 V: a refused weight gives 10 + 1 = 11, the accepted "0,5" gives
    // 5 + 1 = 6. The decimal point in "0.8" is enough for a refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formel);
        const FormelErgebnis e = Rechne(c.formel, {{"1", 10}, {"2", 1}}, false);
        EXPECT_DOUBLE_EQ(e.SummNeu, c.summe);
        EXPECT_EQ(e.Grund(), c.grund);
        EXPECT_EQ(e.fehler.empty(), std::string(c.grund).empty());
    }
    EXPECT_EQ(Rechne("(+TF1*0.8+TF2)", {{"1", 10}, {"2", 1}}, false).marks[1].Wichtung, 0);
}

// Counts of 7 and -3 must not lead outside the table. Row 0 gets the number "0" and 99 V, so a
// search starting at 0 would show as 109 instead of 10.
TEST(Formel, TableCountIsClampedAndRowZeroIgnored) {
    auto t = Tabelle({{"1", 10}});
    t[0].TVText = "0";
    t[0].TVVB = 99;
    EXPECT_DOUBLE_EQ(AkkuGV("(+TF1+TF0)", t, 7, false).SummNeu, 10.0);
    EXPECT_DOUBLE_EQ(AkkuGV("(+TF1)", t, -3, false).SummNeu, 0.0);
    EXPECT_DOUBLE_EQ(AkkuGV("(+TF1)", {}, 3, false).SummNeu, 0.0);
}

// The other voltage is a valid 5, so picking the larger of the two must not let the NaN disappear
// behind it.
TEST(Formel, NonNumericVoltageStaysNonNumeric) {
    const FormelErgebnis e = Rechne("(+TK1)", {{"1", 0, std::nan(""), 5}}, true);
    EXPECT_TRUE(std::isnan(e.SummNeu));
}

TEST(Formel, DamagedTextsNeverFailOrHang) {
    // The second row has an empty number, so a term without digits such as "(+TF)" meets a row
    // whose number is the same empty text.
    const auto t = Tabelle({{"1", 10, 20, 30}, {"", 1, 2, 3}});
    for (const char* f : {"s", "sqrt(", "sqrt()", "sqrt(²)", "((((", ")", "T", "TTTT", "+T", "-", "²²²", "(+TF1*",
                          "(+TF1*0", "(+TF1**0,8)", "(+TF)", "sqrt((+TF1)²+", "(+TF1)²", "+-+-T", "*", "(T*T*T)"}) {
        const FormelErgebnis e = AkkuGV(f, t, 2, true);
        EXPECT_GE(e.FAnt.size(), 1u) << f;
        EXPECT_FALSE(std::isnan(e.SummNeu)) << f;
    }
    // A small fixed-seed sweep over the formula alphabet.
    const std::vector<std::string> abc = {"(", ")", "+", "-", "T", "F", "K", "*", "0", ",", "8", "s", "²", "1", "q"};
    // The fixed start value and the defined wraparound of unsigned arithmetic make every run build
    // the same 2000 formulas, so a failure can be repeated.
    std::uint32_t x = 12345;
    for (int i = 0; i < 2000; ++i) {
        std::string f;
        // Counts pieces of the alphabet, 0 to 39, not bytes; choosing whole pieces keeps the two
        // bytes of "²" together.
        const int n = int(x % 40);
        for (int j = 0; j < n; ++j) {
            x = x * 1664525u + 1013904223u;
            // Takes the upper half of x, as the low bits of such a generator repeat after very few
            // steps.
            const std::size_t p = (x >> 16) % abc.size();
            f += abc[p];
        }
        x = x * 1664525u + 1013904223u;
        const FormelErgebnis e = AkkuGV(f, t, 2, (x & 1) != 0);
        // Also catches NaN, for which the comparison is false.
        EXPECT_GE(e.SummNeu, 0.0) << f;
    }
}

} // namespace
