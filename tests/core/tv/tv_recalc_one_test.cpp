// After an edit of one TV, computing that TV with the TVs its cable
// contributions reach gives what the whole calculation gives: every TV's
// results and every signal's contribution list and sums alike, on a plan
// where two TVs share a cable, with and without the multi-conductor
// calculation.
#include "../../../bench/tv_plan_generator.h"
#include "core/app/editor_registry.h"
#include "core/signal/signal_dump.h"
#include "core/tv/tv_calc_dump.h"
#include "core/tv/tv_editor.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::test;

namespace {

struct Plan {
    std::unique_ptr<TVPlan> p = std::make_unique<TVPlan>();
    TSignal* s[4] = {};
    TTeilVerb* tv[4] = {};
};

// Signals A..D, cables A-B (constant factor), B-C and C-D; TVs 1 and 2 over
// A..B (sharing A's cable), 3 over B..C, 4 over C..D.
Plan Bauen(bool mehrleiter) {
    Plan p;
    TStrecke* st = p.p->line();
    st->Beproo = mehrleiter;
    const char* namen[4] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) p.s[i] = p.p->signal(namen[i], 10 + 2 * i, 100 + 50 * i);
    TVPlan::cable(p.s[0], p.s[1], 0);
    p.s[0]->SKabel.Mitlauf = 0.5;
    TVPlan::cable(p.s[1], p.s[2], 1);
    TVPlan::cable(p.s[2], p.s[3], 1);
    p.tv[0] = p.p->tv("1", p.s[0], p.s[1], st);
    p.tv[1] = p.p->tv("2", p.s[0], p.s[1], st, 8, 8);
    p.tv[2] = p.p->tv("3", p.s[1], p.s[2], st);
    p.tv[3] = p.p->tv("4", p.s[2], p.s[3], st);
    p.p->calc();
    return p;
}

// Every TV's results, every signal's contributions and sums.
std::vector<std::string> Stand(PlanDocument& doc) {
    DumpWriter d;
    DumpCalc(d, doc.Berechnung(), doc.TVKette);
    for (const TSignal* s = doc.Signalkette; s; s = s->FSINachF) {
        DumpSignal(d, *s);
        for (std::size_t i = 0; i < s->KVU.size(); ++i) {
            const TrFFeld& k = s->KVU[i];
            const std::string p = s->FIndex + ".KVU[" + std::to_string(i) + "].";
            d.add(p + "TV", k.TVRF);
            d.add(p + "Bez", k.Bez);
            d.add(p + "UB", k.UB);
            d.add(p + "UK", k.UK);
            d.add(p + "ll1", k.ll1);
            d.add(p + "Grund", k.Grund);
        }
        for (double v : {s->UBZ, s->EBZ, s->rFKBZ, s->UB50, s->EB50, s->UGB, s->UGK, s->Feldlaenge})
            d.add(s->FIndex + ".Summe", v);
    }
    return d.lines();
}

// The lines of a that b holds otherwise, with b's, each "a | b".
std::vector<std::string> Unterschiede(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
        if (x != y) v.push_back(x + " | " + y);
    }
    return v;
}

// Moves TV t onto signals a..b.
void Verlegen(TTeilVerb& t, const TSignal& a, const TSignal& b) {
    t.TVAbschnitt[0].AnfBez = b.SignalKey();
    t.TVAbschnitt[0].TVBezugSignaltext = b.FIndex;
    t.TVAbschnitt[1].AnfBez = a.SignalKey();
    t.TVAbschnitt[1].EndBez = b.SignalKey();
    t.TVAbschnitt[1].TVBezugSignaltext = a.FIndex;
}

struct Aenderung {
    const char* name;
    int tv; // the TV edited, 0-based
    std::function<void(Plan&)> tue;
    std::vector<int> unberuehrt; // TVs the edit cannot reach: not computed
};

const Aenderung kAenderungen[] = {
    {"Strom am geteilten Kabel", 0, [](Plan& p) { p.tv[0]->ITVB = 2.5; }, {2, 3}},
    {"Abstand am geteilten Kabel", 1, [](Plan& p) { p.tv[1]->TVAbschnitt[1].AnfAbstand = 20; }, {2, 3}},
    // Its contributions change their key: the old ones must go.
    {"neue Nummer", 0, [](Plan& p) { p.tv[0]->TV = "7"; }, {2, 3}},
    // Its contributions leave A's cable for C's, which TV 4 shares.
    {"auf ein anderes Kabel", 0, [](Plan& p) { Verlegen(*p.tv[0], *p.s[2], *p.s[3]); }, {2}},
    {"ohne Strecke", 2, [](Plan& p) { p.tv[2]->StrBezugSystemt.clear(); }, {0, 1, 3}},
    {"Kurzschluss aus", 3, [](Plan& p) { p.tv[3]->ITVK = 0; }, {0, 1, 2}},
};

class NurBetroffene : public ::testing::TestWithParam<std::tuple<Aenderung, bool>> {};

TEST_P(NurBetroffene, GibtWasDieGanzeRechnungGibt) {
    const auto& [a, mehrleiter] = GetParam();
    // The whole calculation after the edit.
    Plan ganz = Bauen(mehrleiter);
    a.tue(ganz);
    ganz.p->doc.Recalculate();
    // The edited TV with those it reaches, twice in a row (as in a dialog).
    Plan eins = Bauen(mehrleiter);
    a.tue(eins);
    eins.p->doc.TVDialogRefs().RechnenTV(*eins.tv[a.tv]);
    EXPECT_EQ(Unterschiede(Stand(eins.p->doc), Stand(ganz.p->doc)), std::vector<std::string>{}) << a.name;
    eins.p->doc.TVDialogRefs().RechnenTV(*eins.tv[a.tv]);
    EXPECT_EQ(Unterschiede(Stand(eins.p->doc), Stand(ganz.p->doc)), std::vector<std::string>{}) << a.name << ", zweimal";

    // The TVs beyond its reach are not computed at all.
    Plan eng = Bauen(mehrleiter);
    for (int k : a.unberuehrt) eng.tv[k]->UTVB = -1;
    a.tue(eng);
    eng.p->doc.TVDialogRefs().RechnenTV(*eng.tv[a.tv]);
    for (int k : a.unberuehrt) EXPECT_EQ(eng.tv[k]->UTVB, -1) << a.name << ": TV" << k + 1 << " gerechnet";
}

INSTANTIATE_TEST_SUITE_P(Aenderungen, NurBetroffene,
                         ::testing::Combine(::testing::ValuesIn(kAenderungen), ::testing::Bool()),
                         [](const auto& i) {
                             return "Fall" + std::to_string(i.index);
                         });

// A switch of the whole plan changed since the last whole calculation (the
// return-rope factors): the work area computes the whole plan, nothing is
// taken from a calculation of other inputs.
TEST(NurBetroffene, AndereSchalterRechnenAlles) {
    auto bauen = [] {
        Plan p = Bauen(true);
        p.p->doc.Schriftfeld->rE2018 = !p.p->doc.Schriftfeld->rE2018;
        p.tv[0]->ITVB = 2.5;
        return p;
    };
    Plan ganz = bauen();
    ganz.p->doc.Recalculate();
    Plan eins = bauen();
    eins.p->doc.TVDialogRefs().RechnenTV(*eins.tv[0]);
    EXPECT_EQ(Unterschiede(Stand(eins.p->doc), Stand(ganz.p->doc)), std::vector<std::string>{});
}

// The TV dialog as the plan window runs it on the generated plan (one cable
// per TV, 12 conductors): opened, a current typed, OK, and the plan
// calculated after it; opened and typed into again, then left with Esc.
// After each step every result equals the whole calculation's.
TEST(NurBetroffene, TVDialogAufDemErzeugtenPlan) {
    DefaultHost host = FixedHost();
    RecordingMessages msg;
    PrintSettings settings = kStandardPrintSettings;
    auto plan = [&](PlanDocument& d) {
        plangen::TVPlanShape form;
        form.tvs = 6;
        form.sectionsPerTV = 3;
        form.mehrleiter = true;
        plangen::BuildTVPlan(d, form);
        d.Recalculate();
    };
    PlanDocument doc(host), ganz(host);
    plan(doc);
    plan(ganz);
    const EditorEntry* e = EditorByForm("TTVElemEdit");
    ASSERT_NE(e, nullptr);
    EditorContext ctx{doc, host, msg, settings, {}, {}};
    ctx.pick = [](std::uint32_t n) { return n ? 3 % n : 0; };
    TTeilVerb* t = ganz.TVKette;
    for (int k = 0; k < 3; ++k) t = t->FTVNachF;
    // Opened and left without a change: the TV goes back to what it held.
    for (int k = 0; k < 3; ++k) {
        std::unique_ptr<EditorSession> s = e->open(ctx);
        ASSERT_NE(s, nullptr);
        (void)s->Editor().View();
        s->End(false);
    }
    doc.Nachziehen(); // the drawing's flags, as the window's repaint leaves them
    EXPECT_EQ(Unterschiede(Stand(doc), Stand(ganz)), std::vector<std::string>{}) << "ohne Änderung";
    for (const bool ok : {true, false}) {
        std::unique_ptr<EditorSession> s = e->open(ctx);
        ASSERT_NE(s, nullptr);
        AnyEditor& ed = s->Editor();
        std::size_t c = 0;
        while (c < ed.Count() && ed.Name(c) != "EditIB") ++c;
        ASSERT_LT(c, ed.Count());
        const std::string text = ok ? "2,5" : "0,5";
        ed.Text(c, EditText{text, int(text.size()), 0, 0});
        ed.Leave(c);
        (void)ed.View();
        t->ITVB = ok ? 2.5 : 0.5;
        ganz.RecalculateForDialog();
        EXPECT_EQ(Unterschiede(Stand(doc), Stand(ganz)), std::vector<std::string>{}) << (ok ? "OK" : "Esc") << ", offen";
        ed.Close(ok ? CloseWay::Ok : CloseWay::Escape);
        s->End(ok);
        s.reset();
        // As the plan window calculates after a dialog that changed its TV
        // alone: the TV with its reach.
        EXPECT_TRUE(doc.TVDialogNurTV());
        TTeilVerb* d = doc.TVKette;
        for (int k = 0; k < 3; ++k) d = d->FTVNachF;
        doc.RecalculateTV(*d);
        ganz.Recalculate();
        EXPECT_EQ(Unterschiede(Stand(doc), Stand(ganz)), std::vector<std::string>{}) << (ok ? "OK" : "Esc");
        EXPECT_EQ(doc.DatenRechnen, ganz.DatenRechnen) << (ok ? "OK" : "Esc");
    }
}

// Edits of the TV dialog that move an element other than its TV (the
// boundary signal's x, which other TVs at that signal take; the reference
// line's rows): the plan is told, so that the window calculates the whole
// plan after them; an edit of the TV alone keeps the narrow calculation,
// and a dialog left with nothing changed none at all.
TEST(NurBetroffene, TVDialogSagtWennErAndereElementeAendert) {
    struct Fall {
        const char* name;
        const char* ctl; // null: nothing done
        bool nurTV, unveraendert;
    };
    const Fall faelle[] = {
        {"nichts", nullptr, true, true},
        {"Strom", "EditIB", true, false},
        {"Abgleich y km", "ButtonAbgleich", false, false},
        {"Abgleich xPlan Strecke", "ButtonStreckenAbgelich", false, false},
    };
    DefaultHost host = FixedHost();
    RecordingMessages msg;
    PrintSettings settings = kStandardPrintSettings;
    for (const Fall& f : faelle) {
        PlanDocument doc(host);
        plangen::TVPlanShape form;
        form.tvs = 4;
        form.sectionsPerTV = 2;
        plangen::BuildTVPlan(doc, form);
        doc.Recalculate();
        const EditorEntry* e = EditorByForm("TTVElemEdit");
        ASSERT_NE(e, nullptr);
        EditorContext ctx{doc, host, msg, settings, {}, {}};
        ctx.pick = [](std::uint32_t n) { return n ? 1 % n : 0; };
        const std::uint64_t vorher = doc.TVDialogOeffnungen();
        std::unique_ptr<EditorSession> s = e->open(ctx);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(doc.TVDialogOeffnungen(), vorher + 1) << f.name;
        AnyEditor& ed = s->Editor();
        if (f.ctl) {
            std::size_t c = 0;
            while (c < ed.Count() && ed.Name(c) != f.ctl) ++c;
            ASSERT_LT(c, ed.Count()) << f.name;
            if (std::string(f.ctl) == "EditIB") {
                ed.Text(c, EditText{"2,5", 3, 0, 0});
                ed.Leave(c);
            } else {
                ed.Click(c);
            }
        }
        (void)ed.View();
        ed.Close(CloseWay::Ok);
        s->End(true);
        EXPECT_EQ(doc.TVDialogNurTV(), f.nurTV) << f.name;
        EXPECT_EQ(doc.TVDialogUnveraendert(), f.unveraendert) << f.name;
    }
}

// A plan out of date when the dialog opens (a drag calculates nothing; here
// the TV's current set without a calculation), the dialog left unchanged:
// the TV goes back to what it held, results included, and computed with
// its reach as the window does it gives what the whole calculation gives.
TEST(NurBetroffene, TVDialogUnveraendertAufVeraltetemPlan) {
    DefaultHost host = FixedHost();
    RecordingMessages msg;
    PrintSettings settings = kStandardPrintSettings;
    auto plan = [&](PlanDocument& d) {
        plangen::TVPlanShape form;
        form.tvs = 4;
        form.sectionsPerTV = 2;
        plangen::BuildTVPlan(d, form);
        d.Recalculate();
        d.TVKette->FTVNachF->ITVB = 3.5;
    };
    PlanDocument doc(host), ganz(host);
    plan(doc);
    plan(ganz);
    const EditorEntry* e = EditorByForm("TTVElemEdit");
    ASSERT_NE(e, nullptr);
    EditorContext ctx{doc, host, msg, settings, {}, {}};
    ctx.pick = [](std::uint32_t n) { return n ? 1 % n : 0; };
    std::unique_ptr<EditorSession> s = e->open(ctx);
    ASSERT_NE(s, nullptr);
    (void)s->Editor().View();
    s->Editor().Close(CloseWay::Escape);
    s->End(true);
    s.reset();
    ASSERT_TRUE(doc.TVDialogUnveraendert());
    doc.RecalculateTV(*doc.TVKette->FTVNachF);
    ganz.Recalculate();
    EXPECT_EQ(Unterschiede(Stand(doc), Stand(ganz)), std::vector<std::string>{});
}

} // namespace
