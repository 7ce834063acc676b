#include "core/plan/chain.h"
#include "core/sheet/schriftfeld.h"
#include "core/sheet/sheet_eval.h"
#include "core/tv/teilverb.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

using namespace beb;
using beb::sheettest::FakeHost;

namespace {

using TVChain = Chain<TTeilVerb, &TTeilVerb::FTVNachF, &TTeilVerb::FTVVorG>;

// A plan's title block with a TV chain; the TVs live as long as the fixture.
struct Plan {
    FakeHost host;
    TSchriftfeld s{host};
    std::deque<TTeilVerb> tvs;
    TTeilVerb* head = nullptr;

    TTeilVerb& AddTV(const std::string& nr, double B, double K, double K3, const std::string& anf = "",
                     std::int32_t xAnf = 0, const std::string& end = "", std::int32_t xEnd = 0) {
        TTeilVerb& t = tvs.emplace_back();
        t.TV = nr;
        t.BezText.t = "TV " + nr;
        t.FahrltgKBez = "Fahrleitung " + nr;
        t.TVOLSystem = 2;
        t.UTVRB = B;
        t.UTVRK = K;
        t.UTVRK3 = K3;
        // Values as a calculation left them, every current case on.
        t.TKS1 = t.TKS2 = true;
        t.Ergebnis.Berechnet();
        t.TVAbschnitt[1].AnfBez = anf;
        t.TVAbschnitt[1].NAxKabel = xAnf;
        t.TVAbschnitt[0].AnfBez = end;
        t.TVAbschnitt[0].NAxKabel = xEnd;
        TVChain::Add(head, &t);
        return t;
    }

    TGesamtVerb& AddRow(const std::string& b, const std::string& k, std::int32_t grenzeB, std::int32_t grenzeK) {
        s.GV.push_back(TSchriftfeld::NeueGVZeile(s.GV.size()));
        s.GVAnzahl = std::int32_t(s.GV.size());
        TGesamtVerb& g = s.GV.back();
        g.GVAddB = b;
        g.GVAddK = k;
        g.GVBetrieb = grenzeB;
        g.GVKurz = grenzeK;
        return g;
    }

    Plan() {
        s.GV.resize(1); // only the placeholder row
        s.GVAnzahl = 1;
    }
};

TEST(SheetEval, TableIsRebuiltFromTheChainBeforeTheRowsAreEvaluated) {
    Plan p;
    p.AddTV("1", 10, 300, 400, "Sig A", 40, "Sig B", 90);
    p.AddTV("2", 20, 100, 50);
    p.AddTV("3", 5, 0, 0);
    p.AddRow("(+TF1+TF2*0,8-TF3)", "(+TK1+TK2)", 250, 1500);
    p.AddRow("sqrt((+TF1)²+(+TF2)²)", "", 20, 1500);
    // What an earlier, larger plan left in the table must not count.
    p.s.TVAnzahl = 9;
    p.s.TVTT.assign(10, TAntVerb{});
    p.s.TVTT[1].TVText = "1";
    p.s.TVTT[1].TVVB = 1000;

    const auto rows = EvaluateTotalConnections(p.s, p.head);

    ASSERT_EQ(p.s.TVAnzahl, 3);
    ASSERT_EQ(p.s.TVTT.size(), 4u);
    ASSERT_EQ(p.s.TVB.size(), 4u);
    const TAntVerb& a = p.s.TVTT[1];
    EXPECT_EQ(a.TVText, "1");
    EXPECT_EQ(a.TW, "1");
    EXPECT_EQ(a.TezText, "TV 1");
    EXPECT_EQ(a.OText, "Fahrleitung 1");
    EXPECT_EQ(a.OSys, 2);
    EXPECT_EQ(a.GVx, 90);
    EXPECT_DOUBLE_EQ(a.TVVK3, 400);
    EXPECT_DOUBLE_EQ(p.s.TVK[2], 100);
    EXPECT_DOUBLE_EQ(p.s.TVK3[2], 50);
    EXPECT_DOUBLE_EQ(p.s.TVB[3], 5);

    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].evaluated);
    EXPECT_DOUBLE_EQ(p.s.GV[1].GVBB, 21);
    EXPECT_DOUBLE_EQ(p.s.GV[1].GVKK, 450); // 300 + 100 against 400 + 50
    EXPECT_EQ(rows[0].betrieb.FAnt[0].BerTextE, "(+10,0V+16,0V-5,0V)");
    EXPECT_DOUBLE_EQ(p.s.GV[2].GVBB, std::sqrt(500.0));
    EXPECT_DOUBLE_EQ(p.s.GV[2].GVKK, 0);
    EXPECT_TRUE(rows[1].pruefung.BetriebUeberGrenze);
    EXPECT_EQ(rows[1].pruefung.LabelFehlerBI, "Grenzwert überschritten");
    EXPECT_EQ(rows[1].pruefung.LabelFehlerKI, "Zuweisung der TV fehlen");
}

TEST(SheetEval, NextEvaluationShowsChangedTVResultsInEveryRow) {
    Plan p;
    TTeilVerb& t1 = p.AddTV("1", 10, 100, 100);
    p.AddTV("2", 20, 200, 200);
    for (int i = 0; i < 4; ++i) p.AddRow("(+TF1+TF2)", "(+TK1)", 250, 1500);
    EvaluateTotalConnections(p.s, p.head);
    for (std::size_t i = 1; i < p.s.GV.size(); ++i) EXPECT_DOUBLE_EQ(p.s.GV[i].GVBB, 30) << i;

    t1.UTVRB = 50;
    t1.UTVRK3 = 700;
    p.AddTV("3", 0, 0, 0); // a TV added since the last paint
    p.s.GV[4].GVAddB = "(+TF3+TF1)";
    EvaluateTotalConnections(p.s, p.head);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(p.s.GV[i].GVBB, 70) << i;
        EXPECT_DOUBLE_EQ(p.s.GV[i].GVKK, 700) << i;
    }
    EXPECT_DOUBLE_EQ(p.s.GV[4].GVBB, 50);
}

TEST(SheetEval, WithoutTVsRowsKeepTheirStoredResults) {
    Plan p;
    TGesamtVerb& g = p.AddRow("(+TF1)", "(+TK1)", 250, 1500);
    g.GVBB = 12.5;
    g.GVKK = 1600;
    g.GVx1AN = 7;
    p.s.TVAnzahl = 2;
    p.s.TVTT.resize(3);
    const auto rows = EvaluateTotalConnections(p.s, nullptr);
    EXPECT_EQ(p.s.TVAnzahl, 0);
    EXPECT_EQ(p.s.TVTT.size(), 1u);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].evaluated);
    EXPECT_DOUBLE_EQ(g.GVBB, 12.5);
    EXPECT_EQ(g.GVx1AN, 7);
    // Kept, but no result of the TVs there are: checked against nothing, and
    // every view says why.
    EXPECT_FALSE(rows[0].pruefung.KurzUeberGrenze);
    EXPECT_EQ(g.GVFehlerK, kKeineTV);
    EXPECT_EQ(rows[0].pruefung.LabelFehlerKI, kKeineTV);
}

TEST(SheetEval, LabelPositionsFollowTheBoundaries) {
    Plan p;
    p.AddTV("1", 1, 1, 1, "Sig A", 10, "Sig B", 60);
    p.AddTV("2", 1, 1, 1, "Sig B", 60, "Sig C", 120);
    p.AddTV("3", 1, 1, 1, "Sig A", 15, "Sig D", 200);
    TGesamtVerb& g1 = p.AddRow("", "", 250, 1500);
    g1.AnfBez = "Sig A";
    g1.EndBez = "Sig C";
    TGesamtVerb& g2 = p.AddRow("", "", 250, 1500);
    g2.AnfBez = "Sig X";
    g2.EndBez = "Sig A"; // a start name as the end: ends are looked up only
    g2.GVx1AN = 3;
    g2.GVx2AN = 4;
    // A TV from a damaged file with its section table missing.
    TTeilVerb& kaputt = p.AddTV("4", 1, 1, 1);
    kaputt.TVAbschnitt.clear();

    EvaluateTotalConnections(p.s, p.head);
    EXPECT_EQ(p.s.GV[1].GVx1AN, 15); // the later TV of the same start name
    EXPECT_EQ(p.s.GV[1].GVx2AN, 120);
    EXPECT_EQ(p.s.GV[2].GVx1AN, 3);
    EXPECT_EQ(p.s.GV[2].GVx2AN, 4);
    EXPECT_EQ(p.s.TVTT[4].GVx, 0);
}

TEST(SheetEval, RowCountBeyondTheListIsClamped) {
    Plan p;
    p.AddTV("1", 10, 0, 0);
    p.AddRow("(+TF1)", "", 250, 1500);
    p.s.GVAnzahl = 40;
    EXPECT_EQ(EvaluateTotalConnections(p.s, p.head).size(), 1u);
    p.s.GVAnzahl = -1;
    EXPECT_TRUE(EvaluateTotalConnections(p.s, p.head).empty());
}

TEST(SheetEval, LimitCheck) {
    struct Fall {
        double ist;
        std::int32_t grenze;
        bool ueber;
        const char* fehlerI;
        const char* fehlerS;
    };
    const Fall faelle[] = {
        {0.0, 250, false, "Zuweisung der TV fehlen", ""},
        {80.0, 80, false, "", ""},
        {80.1, 80, true, "Grenzwert überschritten", ""},
        {0.0, 0, false, "Zuweisung der TV fehlen", ""},
        {5.0, 0, true, "Grenzwert überschritten", ""},
        {0.0, -5, true, "Grenzwert überschritten", ""},
        {std::nan(""), 1000, true, "Grenzwert überschritten", ""},
    };
    for (const Fall& f : faelle) {
        TGesamtVerb g;
        g.GVBB = f.ist;
        g.GVBetrieb = f.grenze;
        g.GVKK = f.ist;
        g.GVKurz = f.grenze;
        const GVGrenzPruefung r = PruefeGVGrenzen(g);
        const std::string fehltB = f.grenze == 0 ? "Grenze für den Betriebsfall fehlt" : "";
        const std::string fehltK = f.grenze == 0 ? "Grenze für den Kurzschlußfall fehlt" : "";
        EXPECT_EQ(r.BetriebUeberGrenze, f.ueber) << f.ist << " " << f.grenze;
        EXPECT_EQ(r.KurzUeberGrenze, f.ueber) << f.ist << " " << f.grenze;
        EXPECT_EQ(r.LabelFehlerBI, f.fehlerI) << f.ist << " " << f.grenze;
        EXPECT_EQ(r.LabelFehlerKI, f.fehlerI) << f.ist << " " << f.grenze;
        EXPECT_EQ(r.LabelFehlerBS, fehltB);
        EXPECT_EQ(r.LabelFehlerKS, fehltK);
    }
}

TEST(SheetEval, DumpLinesOfEveryRow) {
    Plan p;
    p.AddTV("1", 10, 300, 400);
    p.AddRow("(+TF1+TF7)", "(+TK1)", 80, 400);
    p.AddRow("", "", 250, 1500);
    const auto rows = EvaluateTotalConnections(p.s, p.head);
    DumpWriter d;
    DumpTotalConnections(d, p.s, rows);
    const auto& l = d.lines();
    auto has = [&](const std::string& line) { return std::find(l.begin(), l.end(), line) != l.end(); };
    EXPECT_TRUE(has("SS01.TVAnzahl=1"));
    EXPECT_TRUE(has("SS01.TVTT[1].TVText=1"));
    EXPECT_TRUE(has("SS01.TVTT[1].TVVK3=400"));
    EXPECT_TRUE(has("SS01.GV[1].GVBB=10"));
    EXPECT_TRUE(has("SS01.GV[1].BetriebUeberGrenze=0"));
    EXPECT_TRUE(has("SS01.GV[1].GVKK=400"));
    EXPECT_TRUE(has("SS01.GV[1].KurzUeberGrenze=0"));
    EXPECT_TRUE(has("SS01.GV[1].LabelFehlerKI="));
    EXPECT_TRUE(has("SS01.GV[1].GVAddB.FAnt[0].BerTextE=(+10,0V+F7fehlt)"));
    EXPECT_TRUE(has("SS01.GV[1].GVAddB.fehlt[0]=TF7 fehlt"));
    EXPECT_TRUE(has("SS01.GV[1].GVAddK.FAnt[0].BerText3=(+400,0V)"));
    EXPECT_TRUE(has("SS01.GV[2].GVBB=0"));
    EXPECT_TRUE(has("SS01.GV[2].LabelFehlerBI=Zuweisung der TV fehlen"));
}

// A voltage beside its limit reads as the limit only when it is the limit:
// the figures agree with the verdict (red above the limit, black below).
TEST(VoltGegenGrenze, ZeigtSovieleStellenWieDasUrteilBraucht) {
    struct Fall {
        double u, grenze;
        const char* text;
    };
    const Fall faelle[] = {
        {250.0, 250, "250,0V"},      // the limit itself
        {249.995, 250, "249,995V"},  // below, though it rounds to the limit
        {250.004, 250, "250,004V"},  // above, though it rounds to the limit
        {250.04, 250, "250,04V"},    // one more decimal is enough
        {249.9, 250, "249,9V"},      // distinct at once
        {1234.56, 250, "1.234,6V"},
        {250.0001, 250, "250,000V"}, // three decimals at most
    };
    for (const Fall& f : faelle) EXPECT_EQ(VoltGegenGrenze(f.u, f.grenze), f.text) << f.u;
}

} // namespace

namespace {

// A term whose current case is switched off in its TV: the row's result is
// none and says why; no limit is checked against the rest of the sum.
TEST(SheetEval, ACaseSwitchedOffIsNoResult) {
    Plan p;
    p.AddTV("1", 10, 100, 100);
    TTeilVerb& aus = p.AddTV("2", 0, 0, 0);
    aus.BStrom = false;
    aus.TKS1 = false;
    TGesamtVerb& g = p.AddRow("(+TF1+TF2)", "(+TK1+TK2)", 5, 50);
    const auto rows = EvaluateTotalConnections(p.s, p.head);
    EXPECT_EQ(g.GVFehlerB, "TF2 Fahrstrom ausgeschaltet");
    EXPECT_EQ(g.GVFehlerK, "TK2 Kurzschlußstrom ausgeschaltet");
    const GVGrenzPruefung pr = PruefeGVGrenzen(g);
    EXPECT_FALSE(pr.BetriebUeberGrenze);
    EXPECT_FALSE(pr.KurzUeberGrenze);
    EXPECT_EQ(pr.LabelFehlerBI, "TF2 Fahrstrom ausgeschaltet");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].betrieb.FAnt[0].fullBerTextE, "(+10,0V+F2 n. ber.)");
}

// A stored formula with a weight its editor would not write: the row is an
// error, and the sheet's label says which term.
TEST(SheetEval, AStoredWeightTheEditorWouldNotWriteIsTheRowsError) {
    Plan p;
    p.AddTV("1", 10, 100, 100);
    TGesamtVerb& g = p.AddRow("(+TF1*0.5)", "(+TK1)", 250, 1500);
    EvaluateTotalConnections(p.s, p.head);
    EXPECT_EQ(g.GVFehlerB, "TF1*0.5 Wichtung ungültig");
    EXPECT_EQ(g.GVFehlerK, "");
    const GVGrenzPruefung pr = PruefeGVGrenzen(g);
    EXPECT_EQ(pr.LabelFehlerBI, "TF1*0.5 Wichtung ungültig");
    EXPECT_FALSE(pr.BetriebUeberGrenze);
}

} // namespace
