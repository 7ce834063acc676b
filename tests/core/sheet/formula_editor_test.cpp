#include "core/base/cp1252.h"
#include "core/sheet/formula_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace beb;

namespace {

std::vector<TAntVerb> Tabelle() {
    std::vector<TAntVerb> t(5);
    const struct {
        const char* nr;
        double b;
        const char* o;
    } z[] = {{"1", 1200, "Netz A"}, {"3", 10, "Netz A"}, {"5", 20, "Netz B"}, {"12", 30, "Netz A"}};
    for (std::size_t k = 1; k <= 4; ++k) {
        t[k].TVText = t[k].TW = z[k - 1].nr;
        t[k].TVVB = z[k - 1].b;
        t[k].TVVK = 100;
        t[k].TVVK3 = 50;
        t[k].OText = z[k - 1].o;
        t[k].TezText = std::string("T") + z[k - 1].nr;
    }
    return t;
}

bool Hat(const std::vector<std::string>& l, const std::string& anfang) {
    return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(anfang, 0) == 0; });
}

TEST(ProjDlgFormulaEditor, EmptyFormulaInsertAndOk) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "", 250, 2, false);
    EXPECT_EQ(f.view().labelGVAend, "GV 2 = ( +/-X0 )");
    EXPECT_EQ(f.view().einfuegen.size(), 8u);
    EXPECT_TRUE(f.view().loeschen.empty());

    f.EinfuegWahl("+TF3 +10,0V TV");
    f.EinfuegClick();
    f.EinfuegWahl("-TF5   -20,0V");
    f.EinfuegClick();
    EXPECT_EQ(f.NeueFormel(), "(+TF3-TF5)");
    EXPECT_FALSE(Hat(f.view().einfuegen, "+TF3 "));
    EXPECT_TRUE(Hat(f.view().loeschen, "TF3 "));
    EXPECT_DOUBLE_EQ(f.Ergebnis(), 10);

    f.OrgFormelClick(); // the inserted TV is offered again
    EXPECT_TRUE(Hat(f.view().einfuegen, "+TF3 "));
    EXPECT_EQ(f.NeueFormel(), "");
}

TEST(ProjDlgFormulaEditor, NegativeTermOfZeroVoltsShowsNoNegativeZero) {
    auto t = Tabelle();
    t[2].TVVB = 0; // TV 3 has no voltage
    t[2].TVVK = 0;
    FormulaEditor f;
    f.Oeffnen(t, 4, "(+TF1-TF3)", 250, 1, true);
    EXPECT_EQ(f.view().labelGVBer, "GV 1 = (+1.200,0V+0,0V) = 1.200,0V");
    EXPECT_TRUE(Hat(f.view().einfuegen, "-TF5   -20,0V TV"));
    EXPECT_TRUE(Hat(f.view().einfuegen, "-TK3   +0,0V / 50,0V"));
    EXPECT_TRUE(Hat(f.view().einfuegen, "+TK3 +0,0V / 50,0V"));
    for (const auto& l : {f.view().labelGVBer, f.view().labelGV3Ber, f.view().labelBer})
        EXPECT_EQ(l.find("-0,0"), std::string::npos) << l;
    for (const auto& e : f.view().einfuegen) EXPECT_EQ(e.find("-0,0"), std::string::npos) << e;
}

TEST(ProjDlgFormulaEditor, GeometricComponentsAndBackToLinear) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "(+TF3)", 250, 1, false);
    f.GeoAddClick(0);
    f.BereichWahl(1); // the last place opens a new component
    f.EinfuegWahl("+TF5");
    f.EinfuegClick();
    EXPECT_EQ(f.NeueFormel(), "sqrt((+TF3)²+(+TF5)²)");
    EXPECT_TRUE(f.view().grid2Sichtbar);
    f.GeoAddClick(1);
    EXPECT_EQ(f.NeueFormel(), "(+TF3)");
    EXPECT_TRUE(Hat(f.view().einfuegen, "+TF5 "));
}

TEST(ProjDlgFormulaEditor, DeleteWholeTermsOnly) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "(+TF12+TF1+TF7)", 250, 1, false);
    EXPECT_TRUE(Hat(f.view().loeschen, "TF7 fehlt"));
    f.LoeschWahl("TF1 1.200,0V TV");
    f.LoeschClick();
    EXPECT_EQ(f.NeueFormel(), "(+TF12+TF7)");
    f.LoeschWahl("TF7 fehlt");
    f.LoeschClick();
    EXPECT_EQ(f.NeueFormel(), "(+TF12)");
    f.LoeschWahl("TF12");
    f.LoeschClick();
    EXPECT_EQ(f.NeueFormel(), ""); // only "()" is left
}

TEST(ProjDlgFormulaEditor, WeightingPerSupplySystemAndSums) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "(+TF1+TF12+TF5)", 250, 1, false);
    const auto& g = f.view().grid1;
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[1][4], "1.230,0V "); // TV 1 and 12 share "Netz A"
    f.WichtungWahl(0, 0, 1);
    EXPECT_EQ(f.NeueFormel(), "(+TF1*0,8+TF12*0,8+TF5)");
    EXPECT_EQ(f.view().grid1[1][2], "80");
    f.WichtungWahl(0, 0, 0);
    EXPECT_EQ(f.NeueFormel(), "(+TF1+TF12+TF5)");

    // The sum adds the values as shown: 107,8 + 213,1 + 50,7 = 371,6.
    std::vector<TAntVerb> t = Tabelle();
    t[1].TVVB = 107.83;
    t[2].TVVB = 213.14;
    t[4].TVVB = 50.74;
    FormulaEditor r;
    r.Oeffnen(t, 4, "(+TF1+TF3+TF12)", 1000, 1, false);
    ASSERT_EQ(r.view().grid1.size(), 4u);
    EXPECT_EQ(r.view().grid1[1][3], "107,8V ");
    EXPECT_EQ(r.view().grid1[3][4], "371,6V ");
}

TEST(ProjDlgFormulaEditor, LimitAndOverlongComponent) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "(+TF1)", 250, 3, true);
    EXPECT_EQ(f.view().labelGVFehler, "Grenzwert überschritten");
    EXPECT_TRUE(f.view().gv3Sichtbar);
    EXPECT_TRUE(Hat(f.view().einfuegen, "+TK1 +100,0V / 50,0V (+3 km)"));
    // Inserting past the capacity keeps the component whole.
    for (int i = 0; i < 12; ++i) {
        f.EinfuegWahl("+TF12");
        f.EinfuegClick();
    }
    const std::string t = f.Anteile()[0];
    EXPECT_LE(t.size(), 50u);
    EXPECT_EQ(t.back(), ')');
}

} // namespace

namespace {

// TVs 1 .. n of one supply system, TV k with k V in the operating case.
std::vector<TAntVerb> Viele(int n) {
    std::vector<TAntVerb> t(std::size_t(n) + 1);
    for (int k = 1; k <= n; ++k) {
        TAntVerb& a = t[std::size_t(k)];
        a.TVText = a.TW = std::to_string(k);
        a.TVVB = k;
        a.OText = "Netz A";
        a.TezText = "T" + std::to_string(k);
    }
    return t;
}

void Einfuegen(FormulaEditor& f, int tv, int bereich = 0) {
    f.EinfuegWahl("+TF" + std::to_string(tv) + " +");
    f.BereichWahl(bereich);
    f.EinfuegClick();
}

} // namespace

// An edit that would not fit the stored formula (250 characters) or its
// component (50) changes nothing and says why; what OK hands back is then
// the formula whole, with the value it shows.
TEST(ProjDlgFormulaEditor, EditsThatDoNotFitAreRefusedWithTheirReason) {
    // A linear component full after nine terms of two-digit TVs.
    {
        FormulaEditor f;
        f.Oeffnen(Viele(60), 60, "", 1000, 1, false);
        for (int tv = 10; tv <= 18; ++tv) Einfuegen(f, tv);
        ASSERT_EQ(f.NeueFormel(), "(+TF10+TF11+TF12+TF13+TF14+TF15+TF16+TF17+TF18)");
        EXPECT_EQ(f.view().meldung, "");
        Einfuegen(f, 19);
        EXPECT_EQ(f.view().meldung,
                  "Teilverbindung +TF19 nicht eingefügt: der Bereich X0 hielte 52 Zeichen, er fasst höchstens 50.");
        EXPECT_EQ(f.NeueFormel(), "(+TF10+TF11+TF12+TF13+TF14+TF15+TF16+TF17+TF18)");
        EXPECT_DOUBLE_EQ(f.Ergebnis(), 126);
        // Weighting all nine would make the component 83 characters long.
        f.WichtungWahl(0, 0, 1);
        EXPECT_EQ(f.view().meldung, "Wichtung nicht gesetzt: der Bereich X0 hielte 83 Zeichen, er fasst höchstens 50.");
        EXPECT_EQ(f.NeueFormel(), "(+TF10+TF11+TF12+TF13+TF14+TF15+TF16+TF17+TF18)");
        // The next action that works clears the message.
        f.LoeschWahl("TF18 18,0V");
        f.LoeschClick();
        EXPECT_EQ(f.view().meldung, "");
        Einfuegen(f, 19);
        EXPECT_EQ(f.view().meldung, "");
    }
    // Sixty TVs in a geometric formula: the components fill one after the
    // other until the formula is full.
    {
        FormulaEditor f;
        f.Oeffnen(Viele(60), 60, "", 1000, 1, false);
        f.GeoAddClick(0);
        int bereich = 0, drin = 0;
        for (int tv = 1; tv <= 60; ++tv) {
            Einfuegen(f, tv, bereich);
            if (f.view().meldung.find(" nicht eingefügt: der Bereich X") != std::string::npos)
                Einfuegen(f, tv, ++bereich); // a new component
            if (!f.view().meldung.empty()) {
                EXPECT_EQ(f.view().meldung.rfind("Teilverbindung +TF" + std::to_string(tv) +
                                                     " nicht eingefügt: die Formel hielte ",
                                                 0),
                          0u)
                    << f.view().meldung;
                EXPECT_NE(f.view().meldung.find(" Zeichen, sie fasst höchstens 250."), std::string::npos);
                break;
            }
            ++drin;
        }
        EXPECT_GT(drin, 30);
        EXPECT_LT(drin, 60);
        const std::string formel = f.NeueFormel();
        EXPECT_LE(charCount(formel), 250u);
        // What OK returns evaluates to what the editor shows.
        std::vector<TAntVerb> t = Viele(60);
        EXPECT_DOUBLE_EQ(AkkuGV(formel, t, 60, false).SummNeu, f.Ergebnis());
    }
    // A stored linear formula of 246 characters has no room for the
    // geometric frame, nor its component for another term.
    {
        std::string lang = "(";
        for (int tv = 10; charCount(lang) + 5 <= 245; ++tv) lang += "+TF" + std::to_string(tv);
        lang += "+TF1)";
        ASSERT_EQ(charCount(lang), 246u);
        FormulaEditor f;
        f.Oeffnen(Viele(60), 60, lang, 1000, 1, false);
        f.GeoAddClick(0);
        EXPECT_EQ(f.view().meldung,
                  "Geometrische Anteile nicht gewählt: die Formel hielte 253 Zeichen, sie fasst höchstens 250.");
        EXPECT_EQ(f.view().geoAdd, 1);
        EXPECT_EQ(f.NeueFormel(), lang);
        Einfuegen(f, 5);
        EXPECT_EQ(f.view().meldung,
                  "Teilverbindung +TF5 nicht eingefügt: der Bereich X0 hielte 250 Zeichen, er fasst höchstens 50.");
        EXPECT_EQ(f.NeueFormel(), lang);
    }
}
