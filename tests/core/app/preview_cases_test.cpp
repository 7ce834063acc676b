// An open dialog shows what OK would give, case by case: a plan with a cable
// from signal A to B that two TVs share, each dialog driven through the
// registry, and after every action its view held to the view of the same
// dialog on a copy of the plan with the edits committed and calculated
// afresh (the check the random editing runs after every action).
#include "core/plan/plan_file.h"
#include "core/sheet/schriftfeld.h"
#include "core/track/track.h"
#include "plan_test_support.h"
#include "preview_check.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::test;

namespace {

// One action on a control named as its form names it.
struct Tat {
    enum Was { Text, Choose, Check, Click } was;
    std::string ctl;
    int index = 0; // Choose: the entry; Check: 0 or 1
    std::string text;
};

struct Fall {
    const char* name;
    const char* form;
    std::uint32_t pick; // the element of its chain the dialog opens on
    std::vector<Tat> taten;
    bool berechnungAus = false; // the plan window switched the calculation off
};

// Signals A, B, C on one line; a cable from A to B with a constant factor,
// B's own cable with curve 1 ("A401"); TVs 1 and 2 over A..B, TV 3 over
// B..C. Saved and read back, as a user's plan is.
std::vector<std::uint8_t> Plan() {
    TVPlan p;
    TStrecke* st = p.line();
    TSignal* a = p.signal("A", 10, 100);
    TSignal* b = p.signal("B", 12, 150);
    TSignal* c = p.signal("C", 14, 200);
    TVPlan::cable(a, b, 0);
    a->SKabel.Mitlauf = 0.5;
    a->SKabel.Kennstzahl = "konst. Reduktion rF=0,5";
    TVPlan::cable(b, c, 1);
    p.tv("1", a, b, st);
    p.tv("2", a, b, st, 8, 8);
    p.tv("3", b, c, st);
    p.doc.TVNrmax = 5;
    p.doc.TVIst.assign(5, false);
    p.calc();
    return WritePlan(p.doc);
}

std::size_t Nummer(const AnyEditor& ed, const std::string& name) {
    for (std::size_t c = 0; c < ed.Count(); ++c)
        if (ed.Name(c) == name) return c;
    ADD_FAILURE() << "kein Steuerelement " << name;
    return ed.Count();
}

void Tue(AnyEditor& ed, const Tat& t) {
    const std::size_t c = Nummer(ed, t.ctl);
    switch (t.was) {
    case Tat::Text:
        ed.Text(c, EditText{t.text, int(charCount(t.text)), 0, 0});
        ed.Leave(c);
        break;
    case Tat::Choose: ed.Choose(c, t.index, t.text); break;
    case Tat::Check: ed.Check(c, t.index != 0); break;
    case Tat::Click: ed.Click(c); break;
    }
}

class VorschauFaelle : public ::testing::TestWithParam<Fall> {};

TEST_P(VorschauFaelle, ZeigtWasOKGibt) {
    const Fall& f = GetParam();
    DefaultHost host = FixedHost();
    RecordingMessages msg;
    PrintSettings settings = kStandardPrintSettings;
    PlanDocument doc(host);
    ReadPlan(doc, Plan(), msg);
    // Two switches in the window, which the file does not keep.
    for (const char* name : {"W1", "W2"}) {
        TGleis* g = doc.NewGleis();
        g->Null = {120, 60};
        g->BezText.t = name;
        g->WeArt = TEArt::Weiche;
        g->SetFFIndex(doc.NeuerGleisIndex());
        g->WeichenArtSetzen();
        doc.GEAdd(g);
    }
    if (f.berechnungAus) {
        doc.DatenSetzen = true;
        doc.Recalculate();
    }

    const EditorEntry* e = EditorByForm(f.form);
    ASSERT_NE(e, nullptr);
    Oeffnung o;
    o.entry = e;
    o.plan = WritePlan(doc);
    o.fenster = ImFenster::Von(doc);
    o.elemente = Oeffnung::Elemente(doc);
    o.settings = settings;
    o.picks = {f.pick};
    for (std::size_t i = 0; i < o.zaehler.size(); ++i) o.zaehler[i] = *Oeffnung::Zaehler(doc)[i];
    EditorContext ctx{doc, host, msg, settings, {}, {}};
    ctx.pick = [&](std::uint32_t n) { return n ? f.pick % n : 0; };
    std::unique_ptr<EditorSession> s = e->open(ctx);
    ASSERT_NE(s, nullptr);
    Aufnehmer ed(s->Editor());
    VorschauPruefer pruefer;
    VorschauZahlen z;
    auto pruefen = [&](const std::string& nach) {
        const AnyView v = ed.View();
        ASSERT_FALSE(v.close) << nach;
        EXPECT_EQ(pruefer.Pruefen(o, ed, v, host, z), std::vector<std::string>{}) << f.name << " nach " << nach;
    };
    pruefen("dem Öffnen");
    for (const Tat& t : f.taten) {
        Tue(ed, t);
        ed.ClearMessages();
        pruefen(t.ctl);
    }
    // Every step was compared, none passed over.
    EXPECT_EQ(z.verglichen, f.taten.size() + 1)
        << f.name << ": OK verweigert " << z.nichtBestaetigt << ", nichts festgeschrieben " << z.nichtFestgeschrieben
        << ", anderswo " << z.andererStand;
}

const Fall kFaelle[] = {
    // The constant factor, the curve, "erdfühlig" and "Erdung" of A's cable:
    // the field-strength tables of every system, 50 Hz included.
    {"rK", "TSignalElemEdit", 0, {{Tat::Text, "EditMitlauf", 0, "0,9"}}},
    {"Kurve", "TSignalElemEdit", 0, {{Tat::Choose, "CBRfKabel", 1, ""}, {Tat::Choose, "CBRfKabel", 3, ""}}},
    {"erdfühlig", "TSignalElemEdit", 0, {{Tat::Check, "CheckBoxErdF", 1, ""}, {Tat::Check, "CheckBoxErdung", 1, ""}}},
    // The partner's data: its curve comes with its name.
    {"Daten übernehmen", "TSignalElemEdit", 0, {{Tat::Click, "ButtonDatenNachbar", 0, ""}}},
    // A partner chosen anew: its voltages at once.
    {"Partner", "TSignalElemEdit", 0, {{Tat::Click, "SignalKabelButton", 0, ""}, {Tat::Choose, "CBSignalNFrei", 0, ""}}},
    // Another TV number, another current: the TVs sharing the cable too.
    {"TV-Nummer", "TTVElemEdit", 0, {{Tat::Choose, "CBTVNr", 3, ""}}},
    {"Strom", "TTVElemEdit", 1, {{Tat::Text, "EditIB", 0, "2,5"}, {Tat::Text, "EditIK", 0, "9"}}},
    {"Fahrstrom aus", "TTVElemEdit", 0, {{Tat::Check, "CBBStrom", 0, ""}}},
    // The return-rope factors: every "Ist" and its verdict.
    {"rE", "TPlanbez", 0, {{Tat::Choose, "RGSeilFaktor", 1, ""}}},
    // The calculation switched off by the plan window: the TV dialog and the
    // project dialog compute what they show.
    {"TV, Berechnung aus", "TTVElemEdit", 0, {{Tat::Text, "EditIB", 0, "2,5"}}, true},
    {"Projekt, Berechnung aus", "TPlanbez", 0, {{Tat::Choose, "RGSeilFaktor", 1, ""}}, true},
    // A switch's leg, its neighbour and its kind: the tracks, which the
    // file does not keep, are compared as the window holds them.
    {"Gleis", "TGleisElemEdit", 1,
     {{Tat::Text, "NEALang", 0, "40"}, {Tat::Choose, "CBNachBarA", 1, ""}, {Tat::Click, "DKWBB", 0, ""}}},
    // The cover sheet's printer offset moves the margins it shows, which
    // are its own.
    {"Deckblatt-Versatz", "TDeckBlatt", 0, {{Tat::Text, "EditUeberschrift", 0, "Neu"}, {Tat::Text, "SEVersatzY", 0, "30"}}},
};

INSTANTIATE_TEST_SUITE_P(Faelle, VorschauFaelle, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return "Fall" + std::to_string(i.index); });

} // namespace
