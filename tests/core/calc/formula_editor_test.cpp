/*
 * Drives FormulaEditor as a user would: Oeffnen loads a table and a formula, a Wahl call selects
 * an entry, and the matching Click call applies it. After each step the tests read the formula
 * text and the lists and grids in view(). Formula and lists must stay in step, since a term that
 * is used leaves the insert list and a removed one returns to it.
 */
#include "core/calc/formula_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace beb;

namespace {

std::vector<TAntVerb> Tabelle() {
    // Slot 0 stays empty because the entries count from 1, so four of them need five slots.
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

// Entries are matched by their beginning, as a value may follow the name. Callers add a space
// after the name where TF1 could also match TF12.
bool Hat(const std::vector<std::string>& l, const std::string& anfang) {
    return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(anfang, 0) == 0; });
}

TEST(ProjDlgFormulaEditor, EmptyFormulaInsertAndOk) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "", 250, 2, false);
    EXPECT_EQ(f.view().labelGVAend, "GV 2 = ( +/-X0 )");
    // Each of the four entries is offered with both signs.
    EXPECT_EQ(f.view().einfuegen.size(), 8u);
    EXPECT_TRUE(f.view().loeschen.empty());

    f.EinfuegWahl("+TF3 +10,0V TV");
    f.EinfuegClick();
    f.EinfuegWahl("-TF5   -20,0V");
    f.EinfuegClick();
    EXPECT_EQ(f.NeueFormel(), "(+TF3-TF5)");
    EXPECT_FALSE(Hat(f.view().einfuegen, "+TF3 "));
    EXPECT_TRUE(Hat(f.view().loeschen, "TF3 "));
    // 10 - 20 = -10, and the result is given as its magnitude.
    EXPECT_DOUBLE_EQ(f.Ergebnis(), 10);

    // Goes back to the formula passed to Oeffnen, which was empty here.
    f.OrgFormelClick(); // the inserted TV is offered again
    EXPECT_TRUE(Hat(f.view().einfuegen, "+TF3 "));
    EXPECT_EQ(f.NeueFormel(), "");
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
    // Back in linear form only the first component is kept, and the term of the dropped one can be
    // inserted again.
    f.GeoAddClick(1);
    EXPECT_EQ(f.NeueFormel(), "(+TF3)");
    EXPECT_TRUE(Hat(f.view().einfuegen, "+TF5 "));
}

TEST(ProjDlgFormulaEditor, DeleteWholeTermsOnly) {
    FormulaEditor f;
    // TF12 stands before TF1, so a plain text search for "TF1" would hit the wrong term. TF7 is
    // not in the table and must still be deletable.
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
    // The weight applies to the whole supply system: choosing it in the row of TF1 also changes
    // TF12, while TF5 from "Netz B" stays as it is.
    f.WichtungWahl(0, 0, 1);
    EXPECT_EQ(f.NeueFormel(), "(+TF1*0,8+TF12*0,8+TF5)");
    EXPECT_EQ(f.view().grid1[1][2], "80");
    f.WichtungWahl(0, 0, 0);
    EXPECT_EQ(f.NeueFormel(), "(+TF1+TF12+TF5)");

    // The sum adds the values as shown: 107,8 + 213,1 + 50,7 = 371,6.
    std::vector<TAntVerb> t = Tabelle();
    // Unrounded, these add up to 371.71 and would show as 371,7, so the expected 371,6 tells the
    // two ways of adding apart.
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
        // Twelve terms of five characters on top of "(+TF1)" would make 66, well past the 50
        // allowed.
        f.EinfuegWahl("+TF12");
        f.EinfuegClick();
    }
    const std::string t = f.Anteile()[0];
    EXPECT_LE(t.size(), 50u);
    EXPECT_EQ(t.back(), ')');
}

} // namespace
