#include "core/app/editor_registry.h"
#include "core/base/cp1252.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/sheet/formula_editor.h"
#include "core/sheet/sheet_eval.h"

#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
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

using C = FormelCtl;

bool Hat(const std::vector<std::string>& l, const std::string& anfang) {
    return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(anfang, 0) == 0; });
}

std::vector<std::string> Liste(const FormulaEditor& f, C c) { return f.View()[c].items; }
std::string Text(const FormulaEditor& f, C c) { return f.View()[c].text; }

// Chooses the first entry of a list that starts with anfang (as the user
// picks it in the insert combo or the delete list).
void Waehle(FormulaEditor& f, C c, const std::string& anfang) {
    const auto l = Liste(f, c);
    const auto it = std::find_if(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(anfang, 0) == 0; });
    ASSERT_NE(it, l.end()) << anfang;
    f.Choose(c, int(it - l.begin()), *it);
}

// The texts of the last action's messages, each an error.
std::vector<std::string> Fehler(const FormulaEditor& f) {
    std::vector<std::string> t;
    for (const EditorMessage& m : f.View().messages) {
        EXPECT_EQ(m.kind, MessageKind::Error) << m.text;
        t.push_back(m.text);
    }
    return t;
}
std::string Meldung(const FormulaEditor& f) {
    const auto t = Fehler(f);
    return t.empty() ? std::string() : t.front();
}

TEST(ProjDlgFormulaEditor, EmptyFormulaInsertAndOk) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "", 250, 2, false);
    EXPECT_EQ(Text(f, C::LabelGVAend), "GV 2 = ( +/-X0 )");
    EXPECT_EQ(Liste(f, C::CBBKEinf).size(), 8u);
    EXPECT_TRUE(Liste(f, C::LBBKLoe).empty());

    Waehle(f, C::CBBKEinf, "+TF3 +10,0V TV");
    f.Click(C::ButtonBKEinf);
    Waehle(f, C::CBBKEinf, "-TF5   -20,0V");
    f.Click(C::ButtonBKEinf);
    EXPECT_EQ(f.NeueFormel(), "(+TF3-TF5)");
    EXPECT_FALSE(Hat(Liste(f, C::CBBKEinf), "+TF3 "));
    EXPECT_TRUE(Hat(Liste(f, C::LBBKLoe), "TF3 "));
    EXPECT_DOUBLE_EQ(f.Ergebnis(), 10);

    f.Click(C::ButtonOrgFormel); // the inserted TV is offered again
    EXPECT_TRUE(Hat(Liste(f, C::CBBKEinf), "+TF3 "));
    EXPECT_EQ(f.NeueFormel(), "");
}

TEST(ProjDlgFormulaEditor, NegativeTermOfZeroVoltsShowsNoNegativeZero) {
    auto t = Tabelle();
    t[2].TVVB = 0; // TV 3 has no voltage
    t[2].TVVK = 0;
    FormulaEditor f;
    f.Oeffnen(t, 4, "(+TF1-TF3)", 250, 1, true);
    EXPECT_EQ(Text(f, C::LabelGVBer), "GV 1 = (+1.200,0V+0,0V) = 1.200,0V");
    EXPECT_TRUE(Hat(Liste(f, C::CBBKEinf), "-TF5   -20,0V TV"));
    EXPECT_TRUE(Hat(Liste(f, C::CBBKEinf), "-TK3   +0,0V / 50,0V"));
    EXPECT_TRUE(Hat(Liste(f, C::CBBKEinf), "+TK3 +0,0V / 50,0V"));
    for (const auto& l : {Text(f, C::LabelGVBer), Text(f, C::LabelGV3Ber), Text(f, C::LabelBer)})
        EXPECT_EQ(l.find("-0,0"), std::string::npos) << l;
    for (const auto& e : Liste(f, C::CBBKEinf)) EXPECT_EQ(e.find("-0,0"), std::string::npos) << e;
}

TEST(ProjDlgFormulaEditor, GeometricComponentsAndBackToLinear) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "(+TF3)", 250, 1, false);
    f.Choose(C::RadioGroupGeoAdd, 0, "geometrische Anteile");
    EXPECT_TRUE(f.View()[C::CBBKXX].visible);
    EXPECT_EQ(Liste(f, C::CBBKXX), (std::vector<std::string>{"X0", "X1"}));
    f.Choose(C::CBBKXX, 1, "X1"); // the last place opens a new component
    Waehle(f, C::CBBKEinf, "+TF5");
    EXPECT_EQ(Text(f, C::ButtonBKEinf), "Teilverbindung +TF5 im Bereich X1 einfügen");
    f.Click(C::ButtonBKEinf);
    EXPECT_EQ(f.NeueFormel(), "sqrt((+TF3)²+(+TF5)²)");
    EXPECT_TRUE(f.View()[C::DNetzGitter].visible);
    f.Choose(C::RadioGroupGeoAdd, 1, "keine geometrischen Anteile");
    EXPECT_EQ(f.NeueFormel(), "(+TF3)");
    EXPECT_EQ(f.View()[C::RadioGroupGeoAdd].itemIndex, 1);
    EXPECT_TRUE(Hat(Liste(f, C::CBBKEinf), "+TF5 "));
}

TEST(ProjDlgFormulaEditor, DeleteWholeTermsOnly) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "(+TF12+TF1+TF7)", 250, 1, false);
    EXPECT_TRUE(Hat(Liste(f, C::LBBKLoe), "TF7 fehlt"));
    EXPECT_TRUE(Hat(Liste(f, C::LBTVFehler), "TF7 fehlt"));
    Waehle(f, C::LBBKLoe, "TF1 1.200,0V TV");
    EXPECT_EQ(Text(f, C::ButtonBKLoe), "TF1 aus GesamtVerbindung löschen");
    f.Click(C::ButtonBKLoe);
    EXPECT_EQ(f.NeueFormel(), "(+TF12+TF7)");
    Waehle(f, C::LBBKLoe, "TF7 fehlt");
    f.Click(C::ButtonBKLoe);
    EXPECT_EQ(f.NeueFormel(), "(+TF12)");
    Waehle(f, C::LBBKLoe, "TF12");
    f.Click(C::ButtonBKLoe);
    EXPECT_EQ(f.NeueFormel(), ""); // only "()" is left
}

TEST(ProjDlgFormulaEditor, WeightingPerSupplySystemAndSums) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "(+TF1+TF12+TF5)", 250, 1, false);
    const GridView g = f.View()[C::ZNetzG].grid;
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.Cell(1, 4), "1.230,0V "); // TV 1 and 12 share "Netz A"
    ASSERT_NE(g.EditOf(1, 2), nullptr);
    EXPECT_EQ(g.EditOf(1, 2)->items[1], " 80%");
    EXPECT_EQ(g.EditOf(1, 1), nullptr);
    f.Cell(C::ZNetzG, 1, 2, 1, " 80%");
    EXPECT_EQ(f.NeueFormel(), "(+TF1*0,8+TF12*0,8+TF5)");
    EXPECT_EQ(f.View()[C::ZNetzG].grid.Cell(1, 2), "80");
    f.Cell(C::ZNetzG, 1, 2, 0, "100%");
    EXPECT_EQ(f.NeueFormel(), "(+TF1+TF12+TF5)");

    // The sum adds the values as shown: 107,8 + 213,1 + 50,7 = 371,6.
    std::vector<TAntVerb> t = Tabelle();
    t[1].TVVB = 107.83;
    t[2].TVVB = 213.14;
    t[4].TVVB = 50.74;
    FormulaEditor r;
    r.Oeffnen(t, 4, "(+TF1+TF3+TF12)", 1000, 1, false);
    const GridView rg = r.View()[C::ZNetzG].grid;
    ASSERT_EQ(rg.rows(), 4);
    EXPECT_EQ(rg.Cell(1, 3), "107,8V ");
    EXPECT_EQ(rg.Cell(3, 4), "371,6V ");
}

TEST(ProjDlgFormulaEditor, LimitAndOverlongComponent) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "(+TF1)", 250, 3, true);
    EXPECT_EQ(Text(f, C::LabelGVFehler), "Grenzwert überschritten");
    EXPECT_TRUE(f.View()[C::LabelGV3Ber].visible);
    EXPECT_TRUE(Hat(Liste(f, C::CBBKEinf), "+TK1 +100,0V / 50,0V (+3 km)"));
    // Inserting past the capacity keeps the component whole.
    Waehle(f, C::CBBKEinf, "+TF12");
    const int zwoelf = f.View()[C::CBBKEinf].itemIndex;
    for (int i = 0; i < 12; ++i) {
        f.Choose(C::CBBKEinf, zwoelf, "+TF12");
        f.Click(C::ButtonBKEinf);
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
    Waehle(f, C::CBBKEinf, "+TF" + std::to_string(tv) + " +");
    f.Choose(C::CBBKXX, bereich, "X" + std::to_string(bereich));
    f.Click(C::ButtonBKEinf);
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
        EXPECT_EQ(Meldung(f), "");
        Einfuegen(f, 19);
        EXPECT_EQ(Meldung(f),
                  "Teilverbindung +TF19 nicht eingefügt: der Bereich X0 hielte 52 Zeichen, er fasst höchstens 50.");
        EXPECT_EQ(f.NeueFormel(), "(+TF10+TF11+TF12+TF13+TF14+TF15+TF16+TF17+TF18)");
        EXPECT_DOUBLE_EQ(f.Ergebnis(), 126);
        // Weighting all nine would make the component 83 characters long.
        f.Cell(C::ZNetzG, 1, 2, 1, " 80%");
        EXPECT_EQ(Meldung(f), "Wichtung nicht gesetzt: der Bereich X0 hielte 83 Zeichen, er fasst höchstens 50.");
        EXPECT_EQ(f.NeueFormel(), "(+TF10+TF11+TF12+TF13+TF14+TF15+TF16+TF17+TF18)");
        // The next action that works clears the message.
        Waehle(f, C::LBBKLoe, "TF18 18,0V");
        f.Click(C::ButtonBKLoe);
        EXPECT_EQ(Meldung(f), "");
        Einfuegen(f, 19);
        EXPECT_EQ(Meldung(f), "");
    }
    // Sixty TVs in a geometric formula: the components fill one after the
    // other until the formula is full.
    {
        FormulaEditor f;
        f.Oeffnen(Viele(60), 60, "", 1000, 1, false);
        f.Choose(C::RadioGroupGeoAdd, 0, "geometrische Anteile");
        int bereich = 0, drin = 0;
        for (int tv = 1; tv <= 60; ++tv) {
            Einfuegen(f, tv, bereich);
            if (Meldung(f).find(" nicht eingefügt: der Bereich X") != std::string::npos)
                Einfuegen(f, tv, ++bereich); // a new component
            if (!Meldung(f).empty()) {
                EXPECT_EQ(Meldung(f).rfind("Teilverbindung +TF" + std::to_string(tv) +
                                                     " nicht eingefügt: die Formel hielte ",
                                                 0),
                          0u)
                    << Meldung(f);
                EXPECT_NE(Meldung(f).find(" Zeichen, sie fasst höchstens 250."), std::string::npos);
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
        f.Choose(C::RadioGroupGeoAdd, 0, "geometrische Anteile");
        EXPECT_EQ(Meldung(f),
                  "Geometrische Anteile nicht gewählt: die Formel hielte 253 Zeichen, sie fasst höchstens 250.");
        EXPECT_EQ(f.View()[C::RadioGroupGeoAdd].itemIndex, 1);
        EXPECT_EQ(f.NeueFormel(), lang);
        Einfuegen(f, 5);
        EXPECT_EQ(Meldung(f),
                  "Teilverbindung +TF5 nicht eingefügt: der Bereich X0 hielte 250 Zeichen, er fasst höchstens 50.");
        EXPECT_EQ(f.NeueFormel(), lang);
    }
}

// A weight the editor cannot write says why and changes nothing; the
// supply system is the row's TV's own name, blanks and all.
TEST(ProjDlgFormulaEditor, WeightsItCannotWriteAreRefusedWithTheirReason) {
    const struct {
        const char* name;
        const char* formel;
        const char* systemTV5; // OText of TV 5
        int zeile;             // data row of the first grid
        int k;
        const char* neu;    // the formula afterwards
        const char* fehler; // the message, empty: none
    } faelle[] = {
        {"weighted", "(+TF5)", "Netz B", 1, 2, "(+TF5*0,6)", ""},
        {"system name with blanks", "(+TF5)", " Netz B ", 1, 1, "(+TF5*0,8)", ""},
        {"term read as TV 5 but written without F", "(+T5)", "Netz B", 1, 1, "(+T5)",
         "Wichtung nicht gesetzt: im Bereich X0 steht die Teilverbindung 5 nicht als Term TF5."},
        {"no such row", "(+TF5)", "Netz B", 2, 1, "(+TF5)",
         "Wichtung nicht gesetzt: in dieser Zeile steht keine Teilverbindung."},
        {"no such weight", "(+TF5)", "Netz B", 1, 4, "(+TF5)",
         "Wichtung nicht gesetzt: nur 100%, 80%, 60% und 50% stehen zur Wahl."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto t = Tabelle();
        t[3].OText = f.systemTV5;
        FormulaEditor e;
        e.Oeffnen(t, 4, f.formel, 250, 1, false);
        ASSERT_EQ(e.View()[C::ZNetzG].grid.rows(), 2);
        e.Cell(C::ZNetzG, f.zeile, 2, f.k, "");
        EXPECT_EQ(e.NeueFormel(), f.neu);
        EXPECT_EQ(Meldung(e), f.fehler);
        EXPECT_LE(Fehler(e).size(), 1u);
    }
}

// The buttons act only while they are offered, and "alles klar" and Return
// confirm while Esc and the close box discard.
TEST(ProjDlgFormulaEditor, ButtonsAndClosing) {
    FormulaEditor f;
    f.Oeffnen(Tabelle(), 4, "(+TF1-TF1)", 250, 1, false);
    EXPECT_FALSE(f.View()[C::ButtonNeuFormel].visible); // the result is 0
    for (C c : {C::ButtonBKEinf, C::ButtonBKLoe, C::ButtonNeuFormel}) f.Click(c);
    EXPECT_EQ(f.NeueFormel(), "(+TF1-TF1)");
    // A term chosen before the dialog closed is no choice for the next formula.
    Waehle(f, C::CBBKEinf, "+TF3");
    EXPECT_TRUE(f.View()[C::ButtonBKEinf].visible);
    f.Oeffnen(Tabelle(), 4, "", 250, 2, false);
    EXPECT_FALSE(f.View()[C::ButtonBKEinf].visible);
    f.Click(C::ButtonBKEinf);
    EXPECT_EQ(f.NeueFormel(), "");

    const struct {
        CloseWay how;
        bool accepted;
    } wege[] = {{CloseWay::Ok, true}, {CloseWay::Enter, true}, {CloseWay::Escape, false}, {CloseWay::Cancel, false}};
    for (const auto& w : wege) {
        f.Close(w.how);
        EXPECT_TRUE(f.View().close);
        EXPECT_EQ(f.View().accepted, w.accepted);
    }
    f.Click(C::OKButton);
    EXPECT_TRUE(f.View().close);
    EXPECT_TRUE(f.View().accepted);
    f.Click(C::ButtonOrgFormel);
    EXPECT_FALSE(f.View().close);
}

namespace {

struct FormelPlan : ::testing::Test {
    DefaultHost host = test::FixedHost();
    test::RecordingMessages messages;
    PrintSettings settings;
    PlanDocument doc{host};
    std::uint32_t wahl = 0;

    std::unique_ptr<EditorSession> Oeffnen() {
        EditorContext ctx{doc, host, messages, settings, {}, {}};
        ctx.pick = [this](std::uint32_t n) { return wahl % n; };
        const EditorEntry* entry = EditorByForm("TFormel");
        return entry ? entry->open(ctx) : nullptr;
    }
};

} // namespace

// The registered formula editor opens on a formula of a total-connection
// row as the project dialog's formula buttons open it. Editing and leaving
// with Esc writes nothing; "alles klar" stores the formula and its value.
TEST_F(FormelPlan, OpensOnARowAndWritesOnlyWhenConfirmed) {
    doc.NeuesModell();
    TSchriftfeld& s = *doc.Schriftfeld;
    ASSERT_GE(s.GVAnzahl, 2);
    wahl = 1; // row 1, its short-circuit formula
    const std::vector<std::uint8_t> vorher = WritePlan(doc);
    auto session = Oeffnen();
    ASSERT_TRUE(session);
    AnyEditor& ed = session->Editor();
    EXPECT_EQ(ed.Name(std::size_t(C::CBBKEinf)), "CBBKEinf");
    AnyView v = ed.View();
    ASSERT_GT(v.ctl[std::size_t(C::CBBKEinf)].items.size(), 0u);
    EXPECT_TRUE(v.ctl[std::size_t(C::LabelGV3Ber)].visible); // the short-circuit formula
    const std::string eintrag = v.ctl[std::size_t(C::CBBKEinf)].items[0];
    ed.Choose(std::size_t(C::CBBKEinf), 0, eintrag);
    ed.Click(std::size_t(C::ButtonBKEinf));
    ed.Close(CloseWay::Escape);
    v = ed.View();
    EXPECT_TRUE(v.close);
    session->End(v.accepted);
    EXPECT_TRUE(WritePlan(doc) == vorher);

    session = Oeffnen();
    AnyEditor& ok = session->Editor();
    ok.Choose(std::size_t(C::CBBKEinf), 0, eintrag);
    ok.Click(std::size_t(C::ButtonBKEinf));
    ok.Click(std::size_t(C::OKButton));
    v = ok.View();
    ASSERT_TRUE(v.close && v.accepted);
    session->End(true);
    const std::string term = eintrag.substr(0, eintrag.find(' '));
    EXPECT_EQ(s.GV[1].GVAddK, "(" + term + ")");
    EXPECT_EQ(s.GV[1].GVAddB, "");
    EXPECT_TRUE(doc.Changed);
    // The row stands as the window evaluates it: the new plan's TV has no
    // result, which the row names instead of a value.
    const TGesamtVerb nachOk = s.GV[1];
    EXPECT_FALSE(nachOk.GVFehlerK.empty());
    EvaluateTotalConnections(s, doc.TVKette);
    EXPECT_EQ(s.GV[1].GVFehlerK, nachOk.GVFehlerK);
    EXPECT_EQ(s.GV[1].GVKK, nachOk.GVKK);
}
