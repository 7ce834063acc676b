// After an edit of one TV, computing that TV with the TVs its cable
// contributions reach gives what the whole calculation gives: every TV's
// results and every signal's contribution list and sums alike, on a plan
// where two TVs share a cable, with and without the multi-conductor
// calculation. The same after the signal dialog, where the window computes
// the TVs that read the signal and those their cables reach.
#include "../../../bench/tv_plan_generator.h"
#include "core/app/editor_registry.h"
#include "core/base/numtext.h"
#include "core/plan/mouse_edit.h"
#include "core/plan/plan_file.h"
#include "core/signal/signal_editor.h"
#include "core/signal/signal_dump.h"
#include "core/tv/tv_calc_dump.h"
#include "core/tv/tv_editor.h"
#include "process_dir.h"
#include "recording_messages.h"
#include "tvcalc_support.h"
#include "window_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::test;

namespace {

// The generated plan on the 12-conductor line: six TVs of three sections,
// one cable per TV, calculated.
void ErzeugterMehrleiterPlan(PlanDocument& d) {
    plangen::TVPlanShape form;
    form.tvs = 6;
    form.sectionsPerTV = 3;
    form.mehrleiter = true;
    plangen::BuildTVPlan(d, form);
    d.Recalculate();
}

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
    // A section's profile equal to the one before reads 0 once the TV is
    // laid out; drawing and fingerprints take the two alike.
    std::vector<std::string> v = d.lines();
    static const std::regex profil(R"(^(.*)\.TVBRech\[(\d+)\]\.OBild=(.*)$)");
    std::string tv, vorher;
    for (std::string& z : v) {
        std::smatch m;
        if (!std::regex_match(z, m, profil)) continue;
        const std::string name = m[1], zeile = m[2], wert = m[3];
        if (name == tv && std::stoi(zeile) >= 2 && wert == vorher) z = name + ".TVBRech[" + zeile + "].OBild=0";
        tv = name;
        vorher = wert;
    }
    return v;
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
    const auto plan = ErzeugterMehrleiterPlan;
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
        // The open dialog's preview: its working copy, computed as a whole.
        s->Within([&] {
            EXPECT_EQ(Unterschiede(Stand(doc), Stand(ganz)), std::vector<std::string>{})
                << (ok ? "OK" : "Esc") << ", offen";
        });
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

// Opens the TV dialog on t of doc, left with Esc: how many whole
// calculations the opening ran, and the differences of the open dialog's
// plan from ganz (the same plan) calculated whole as the dialog does it.
std::pair<int, std::vector<std::string>> OeffnenWieGanz(PlanDocument& doc, TTeilVerb& t, PlanDocument& ganz) {
    TVPlanRefs refs = doc.TVDialogRefs();
    int ganzeRechnungen = 0;
    refs.Rechnen = [&, r = refs.Rechnen] {
        ++ganzeRechnungen;
        r();
    };
    TVEditor e;
    e.Open(refs, t);
    (void)e.View();
    ganz.RecalculateForDialog();
    std::vector<std::string> u = Unterschiede(Stand(doc), Stand(ganz));
    e.Close(CloseWay::Escape);
    e.Closed();
    return {ganzeRechnungen, std::move(u)};
}

// Opening the TV dialog: the whole plan is calculated only where the plan
// is not calculated as it stands with the calculation on; either way the
// open dialog shows what the whole calculation gives.
TEST(NurBetroffene, TVDialogRechnetBeimOeffnenGanzNurWoNoetig) {
    struct Fall {
        const char* name;
        void (*vorher)(PlanDocument&);
        bool ganz;
    };
    const Fall faelle[] = {
        {"berechnet", [](PlanDocument&) {}, false},
        {"Rechnung aus", [](PlanDocument& d) { d.DatenSetzen = true; }, true},
        {"gezogen, nicht gerechnet", [](PlanDocument& d) { d.Nachziehen(); }, true},
    };
    DefaultHost host = FixedHost();
    for (const Fall& f : faelle) {
        auto plan = [&](PlanDocument& d) {
            ErzeugterMehrleiterPlan(d);
            f.vorher(d);
        };
        PlanDocument doc(host), ganz(host);
        plan(doc);
        plan(ganz);
        const auto [ganzeRechnungen, unterschiede] = OeffnenWieGanz(doc, *doc.TVKette->FTVNachF->FTVNachF, ganz);
        EXPECT_EQ(ganzeRechnungen > 0, f.ganz) << f.name;
        EXPECT_EQ(unterschiede, std::vector<std::string>{}) << f.name;
    }
}

// A plan opened from its file is calculated as it stands: the first TV
// dialog computes the TV alone and shows what the whole calculation gives.
TEST(NurBetroffene, GeoeffneterPlanIstGerechnet) {
    DefaultHost host = FixedHost();
    RecordingMessages msg;
    PlanDocument erzeugt(host);
    ErzeugterMehrleiterPlan(erzeugt);
    const std::string pfad = (beb::test::ProcessDir() / "geoeffnet.beb").string();
    {
        const std::vector<std::uint8_t> bytes = WritePlan(erzeugt);
        std::ofstream(pfad, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
    }
    PlanDocument doc(host), ganz(host);
    LoadFromFile(doc, pfad, msg);
    LoadFromFile(ganz, pfad, msg);
    EXPECT_TRUE(doc.RechnungAktuell());
    const auto [ganzeRechnungen, unterschiede] = OeffnenWieGanz(doc, *doc.TVKette->FTVNachF, ganz);
    EXPECT_EQ(ganzeRechnungen, 0);
    EXPECT_EQ(unterschiede, std::vector<std::string>{});
}

// --- after the signal dialog ---

// The plan window as the interaction sees it, its signal dialog run through
// the editor's verbs as the form runs them (the plan's calculation at hand),
// opened from the list of all elements.
class SignalFenster : public StillesFenster, public ElementDialogs {
public:
    explicit SignalFenster(PlanDocument& doc) : doc_(doc) {}
    // Whether the dialog calculates the plan after an edit of what the
    // calculation reads, as the form has it do; without, only the window's
    // calculation after the dialog computes anything.
    bool rechnetImDialog = true;
    // Opens the dialog of signal id, does op and leaves it with OK.
    void Dialog(const TIDText& id, const std::function<void(SignalEditor&)>& op) {
        gruppe_ = TElement::Signal;
        id_ = id;
        op_ = op;
        in_.ObjekteAlle();
    }
    // Opens the TV dialog of TV id, does op and leaves it the way given.
    void TVDialog(const TIDText& id, const std::function<void(TVEditor&)>& op, CloseWay wie) {
        gruppe_ = TElement::TVerb;
        id_ = id;
        tvOp_ = op;
        wie_ = wie;
        in_.ObjekteAlle();
    }

    bool NeuObjektAuswahl(TElement&, TEArt&, std::string&) override { return false; }
    std::int32_t Mehrfachauswahl(const OverlapDialog&) override { return mrCancel; }
    void AlleObjekte(PlanDocument&, TElement& gruppe, TIDText& id) override {
        gruppe = gruppe_;
        id = id_;
    }
    void Fehler(const std::string& text) override { ADD_FAILURE() << text; }
    // The plan's boxes partly off its sheet are moved onto it at the first
    // edit, with a note.
    void Hinweis(const std::string&) override {}
    bool editGleis(TGleis&, PlanDocument&, const DialogRequest&) override { return false; }
    bool editSignal(TSignal& s, PlanDocument& d, const DialogRequest&) override {
        SignalEditor e;
        if (rechnetImDialog) e.SetRechnen([&d] { d.RecalculateForDialog(); });
        if (e.Begin(&s, d.Signalkette, d.SignalZaehler)) {
            if (op_) op_(e);
            e.Close(CloseWay::Ok);
        }
        e.End();
        return true;
    }
    bool editStrecke(TStrecke&, PlanDocument&, const DialogRequest&) override { return false; }
    bool editTV(TTeilVerb& t, PlanDocument& d, const DialogRequest&, const std::vector<std::string>&) override {
        TVEditor e;
        e.Open(d.TVDialogRefs(), t);
        if (tvOp_) tvOp_(e);
        (void)e.View();
        e.Close(wie_);
        e.Closed();
        return true;
    }
    bool editStempel(TStempel&, PlanDocument&, const DialogRequest&) override { return false; }
    bool editSchriftfeld(PlanDocument&, std::int32_t&, std::int32_t&) override { return false; }

private:
    PlanDocument& doc_;
    TElement gruppe_ = TElement::Signal;
    TIDText id_;
    std::function<void(SignalEditor&)> op_;
    std::function<void(TVEditor&)> tvOp_;
    CloseWay wie_ = CloseWay::Ok;
    RecordingMessages msg_;
    PlanInteraction in_{doc_, *this, *this, msg_};
};

void Tippen(SignalEditor& e, SigCtl c, const std::string& text) {
    e.Text(c, EditText{text, int(text.size()), 0, 0});
    e.Leave(c);
}

struct SignalAenderung {
    const char* name;
    int signal; // A..D: 0..3
    std::function<void(SignalEditor&)> tue;
    std::vector<int> unberuehrt; // TVs the edit cannot reach: not computed
    std::function<void(Plan&)> plan = nullptr; // the plan changed before it is calculated
};

const SignalAenderung kSignalAenderungen[] = {
    {"nichts", 3, nullptr, {0, 1, 2, 3}},
    {"Farbe", 3, [](SignalEditor& e) { e.Color(SigCtl::STextColor, clRed); }, {0, 1}},
    {"verschoben", 1, [](SignalEditor& e) { Tippen(e, SigCtl::NESMastX, "133"); }, {}},
    {"D verschoben", 3, [](SignalEditor& e) { Tippen(e, SigCtl::NESMastX, "333"); }, {0, 1}},
    {"km", 2, [](SignalEditor& e) { Tippen(e, SigCtl::EditkmSFuss, "14,5"); }, {0, 1}},
    {"umbenannt", 1, [](SignalEditor& e) { Tippen(e, SigCtl::TextEdit, "X"); }, {}},
    // Then two signals bear C's name: the TVs at C see both.
    {"umbenannt wie C", 3, [](SignalEditor& e) { Tippen(e, SigCtl::TextEdit, "C"); }, {0, 1}},
    {"anderes Kabel", 1, [](SignalEditor& e) { e.Choose(SigCtl::CBRfKabel, 3, ""); }, {}},
    {"konstanter Faktor", 0, [](SignalEditor& e) { Tippen(e, SigCtl::EditMitlauf, "0,8"); }, {2, 3}},
    // A's cable then runs to D, past the TVs at B and C.
    {"anderer Partner", 0, [](SignalEditor& e) { e.Choose(SigCtl::CBSignalNFrei, 2, ""); }, {}},
    {"Kabel getrennt", 2, [](SignalEditor& e) { e.Click(SigCtl::SignalKabelButton); }, {0, 1}},
    {"Daten übernommen", 1, [](SignalEditor& e) { e.Click(SigCtl::ButtonDatenNachbar); }, {}},
    {"gelöscht", 2, [](SignalEditor& e) { e.Click(SigCtl::ButtonSigLoe); }, {0, 1}},
    // A's cable runs to D: the TVs at A read D's name as their cable's end.
    {"Kabelende umbenannt", 3, [](SignalEditor& e) { Tippen(e, SigCtl::TextEdit, "Y"); }, {},
     [](Plan& p) { TVPlan::cable(p.s[0], p.s[3], 0); }},
};

class NachDemSignalDialog : public ::testing::TestWithParam<std::tuple<SignalAenderung, bool>> {};

// The plan's bytes, every TV's records and every signal's sums after the
// window's narrow calculation equal those after its whole one (the plan out
// of date when the dialog opened), whether the dialog calculated while open
// or not; the TVs beyond the edit's reach are not computed at all. Only a
// dialog that changed something writes the rescue file and calls the plan
// changed.
TEST_P(NachDemSignalDialog, GibtWasDieGanzeRechnungGibt) {
    const auto& [a, mehrleiter] = GetParam();
    struct Lauf {
        std::unique_ptr<Plan> p;
        std::vector<std::uint8_t> vorher;
    };
    auto lauf = [&](bool veraltet, bool imDialog, const std::vector<int>& markiert) {
        Lauf l{std::make_unique<Plan>(Bauen(mehrleiter)), {}};
        PlanDocument& doc = l.p->p->doc;
        // The labels show the kilometres, as the dialog writes them.
        for (TSignal* s : l.p->s) s->kmText.t = FormatFloat("#,##0.000", s->kmText.km);
        if (a.plan) {
            a.plan(*l.p);
            doc.Recalculate();
        }
        l.vorher = WritePlan(doc);
        EXPECT_TRUE(doc.RechnungAktuell());
        if (veraltet) doc.Nachziehen();
        EXPECT_EQ(doc.RechnungAktuell(), !veraltet);
        for (int k : markiert) l.p->tv[k]->UTVB = -1;
        SignalFenster f(doc);
        f.rechnetImDialog = imDialog;
        f.Dialog(l.p->s[a.signal]->FIndex, a.tue);
        return l;
    };
    const Lauf ganz = lauf(true, true, {});
    PlanDocument& g = ganz.p->p->doc;
    // Writing first: a record written sets its chain flag, as the whole
    // fingerprints do on every signal.
    const std::vector<std::uint8_t> bytes = WritePlan(g);
    const std::vector<std::string> stand = Stand(g);
    for (const bool imDialog : {true, false}) {
        const Lauf eng = lauf(false, imDialog, {});
        PlanDocument& d = eng.p->p->doc;
        const std::string wo = std::string(a.name) + (imDialog ? "" : ", ohne Rechnung im Dialog");
        EXPECT_EQ(WritePlan(d), bytes) << wo;
        EXPECT_EQ(Unterschiede(Stand(d), stand), std::vector<std::string>{}) << wo;
        EXPECT_EQ(d.DatenRechnen, g.DatenRechnen) << wo;
        EXPECT_EQ(d.Changed, WritePlan(d) != eng.vorher) << wo;
        EXPECT_TRUE(d.RechnungAktuell()) << wo;
    }
    const Lauf unberuehrt = lauf(false, false, a.unberuehrt);
    for (int k : a.unberuehrt)
        EXPECT_EQ(unberuehrt.p->tv[k]->UTVB, -1) << a.name << ": TV" << k + 1 << " gerechnet";
}

INSTANTIATE_TEST_SUITE_P(SignalAenderungen, NachDemSignalDialog,
                         ::testing::Combine(::testing::ValuesIn(kSignalAenderungen), ::testing::Bool()),
                         [](const auto& i) { return "Fall" + std::to_string(i.index); });

// The generated plan on the 12-conductor line (one cable per TV, each TV's
// boundary signals its own): a signal moved, renamed and given another cable
// in a row, each dialog followed by the window's narrow calculation, equals
// the whole calculation after each.
TEST(NachDemSignalDialog, MehrleiterPlanInFolge) {
    DefaultHost host = FixedHost();
    const auto plan = ErzeugterMehrleiterPlan;
    PlanDocument doc(host), ganz(host);
    plan(doc);
    plan(ganz);
    SignalFenster f(doc), fg(ganz);
    const TIDText id = doc.Signalkette->FSINachF->FSINachF->FIndex;
    const std::function<void(SignalEditor&)> schritte[] = {
        [](SignalEditor& e) { Tippen(e, SigCtl::NESMastX, "77"); },
        [](SignalEditor& e) { Tippen(e, SigCtl::TextEdit, "Neu"); },
        [](SignalEditor& e) { e.Choose(SigCtl::CBRfKabel, 2, ""); },
        nullptr,
    };
    int k = 0;
    for (const auto& op : schritte) {
        ASSERT_TRUE(doc.RechnungAktuell()) << k;
        f.Dialog(id, op);
        ganz.Nachziehen();
        fg.Dialog(id, op);
        EXPECT_EQ(WritePlan(doc), WritePlan(ganz)) << "Schritt " << k;
        EXPECT_EQ(Unterschiede(Stand(doc), Stand(ganz)), std::vector<std::string>{}) << "Schritt " << k;
        EXPECT_EQ(doc.DatenRechnen, ganz.DatenRechnen) << "Schritt " << k;
        ++k;
    }
}

// The TV dialog as the window runs it on a plan calculated as it stands:
// left unchanged with Esc (nothing calculated after it), then a current
// typed and OK (the TV with its reach). After each the plan equals the
// window's whole calculation on a plan out of date when the dialog opened.
TEST(NachDemSignalDialog, TVDialogAufBerechnetemPlan) {
    for (const bool mehrleiter : {false, true}) {
        auto lauf = [&](bool veraltet) {
            auto p = std::make_unique<Plan>(Bauen(mehrleiter));
            PlanDocument& doc = p->p->doc;
            SignalFenster f(doc);
            for (const bool ok : {false, true}) {
                EXPECT_TRUE(doc.RechnungAktuell());
                if (veraltet) doc.Nachziehen();
                f.TVDialog(
                    p->tv[1]->FIndex,
                    [ok](TVEditor& e) {
                        if (!ok) return;
                        e.Text(TVCtl::EditIB, EditText{"2,5", 3, 0, 0});
                        e.Leave(TVCtl::EditIB);
                    },
                    ok ? CloseWay::Ok : CloseWay::Escape);
                EXPECT_EQ(doc.Changed, ok);
            }
            return p;
        };
        const auto eng = lauf(false), ganz = lauf(true);
        PlanDocument &d = eng->p->doc, &g = ganz->p->doc;
        EXPECT_EQ(WritePlan(d), WritePlan(g));
        EXPECT_EQ(Unterschiede(Stand(d), Stand(g)), std::vector<std::string>{}) << mehrleiter;
        EXPECT_EQ(d.DatenRechnen, g.DatenRechnen);
    }
}

} // namespace
