// What must stay single in a plan: a TV's number (the dialog offers none
// that a TV holds, reading notes a number held twice, a formula term naming
// it is an error of its row) and a stamp's name (noted on reading); and a
// TV's boundary follows its signal's identifier through renames.
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/soundness.h"
#include "core/sheet/formula.h"
#include "core/signal/signal.h"
#include "core/signal/signal_editor.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_editor.h"
#include "plan_test_support.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beb;
using beb::test::RecordingMessages;

namespace {

struct Identity : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    RecordingMessages msg;
    PlanDocument doc{host};

    // A second TV as the plan window makes one, in the chain.
    TTeilVerb& zweiteTV(const std::string& nummer) {
        TTeilVerb* t = doc.NewTV();
        t->FIndex = doc.NeuerTVIndex();
        t->TV = nummer;
        doc.TVAdd(t);
        return *t;
    }
    std::vector<std::string> nummern(TTeilVerb& t) {
        TVEditor ed;
        ed.Open(doc.TVDialogRefs(), t);
        const auto items = ed.View()[TVCtl::CBTVNr].items;
        ed.Close(CloseWay::Ok);
        ed.Closed();
        return items;
    }
};

// The starter TV holds number 1: a second TV is not offered it, and taking
// it is refused with a word; a number no TV holds is taken.
TEST_F(Identity, TheDialogOffersOnlyFreeNumbers) {
    doc.NeuesModell();
    TTeilVerb& zweite = zweiteTV("3");
    const auto items = nummern(zweite);
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0], "besetzt"); // the starter's
    EXPECT_EQ(items[1], "2 frei");
    EXPECT_EQ(items[2], "besetzt"); // its own

    TVEditor ed;
    ed.Open(doc.TVDialogRefs(), zweite);
    ed.Choose(TVCtl::CBTVNr, 0, "besetzt");
    const auto v = ed.View();
    ASSERT_EQ(v.messages.size(), 1u);
    EXPECT_EQ(v.messages[0].text, "Die Nummer 1 ist besetzt (TV1); die Teilverbindung behält die Nummer 3.");
    EXPECT_EQ(zweite.TV, "3");
    ed.Choose(TVCtl::CBTVNr, 1, "2 frei");
    EXPECT_EQ(zweite.TV, "2");
    ed.Close(CloseWay::Ok);
    ed.Closed();
    EXPECT_EQ(nummern(*doc.TVKette)[1], "besetzt");
}

// Read with a number or a stamp name held twice, the plan says so once each,
// naming the elements; a formula term that matches both TVs is no result.
TEST_F(Identity, DoublesAreNotedOnReadingAndAmbiguousTermsAreErrors) {
    doc.NeuesModell();
    zweiteTV("1");
    for (int i = 0; i < 2; ++i) {
        TStempel* s = doc.NewStempel();
        s->FIndex = doc.NeuerStempelIndex();
        s->BezText.t = "Anmerkung-1";
        doc.StempelAdd(s);
    }
    PlanDocument again{host};
    ReadPlan(again, WritePlan(doc), msg);
    ASSERT_EQ(msg.texts.size(), 2u);
    EXPECT_NE(msg.texts[0].find("Mehrere Stempel tragen dieselbe Bezeichnung:\n„Anmerkung-1“: ZE1, ZE2"),
              std::string::npos)
        << msg.texts[0];
    EXPECT_NE(msg.texts[1].find("Mehrere Teilverbindungen tragen dieselbe Nummer:\n„1“: TV1, TV2"), std::string::npos)
        << msg.texts[1];
    EXPECT_NE(PlanPruefen(again), std::vector<std::string>{});

    std::vector<TAntVerb> tabelle(3);
    tabelle[1].TVText = "1";
    tabelle[1].TVVB = 10;
    tabelle[2].TVText = "1";
    tabelle[2].TVVB = 20;
    const FormelErgebnis e = AkkuGV("(+TF1)", tabelle, 2, false);
    EXPECT_EQ(e.Grund(), "TF1 mehrdeutig: 2 Teilverbindungen tragen die Nummer 1");
    tabelle[2].TVText = "2";
    EXPECT_EQ(AkkuGV("(+TF1)", tabelle, 2, false).Grund(), "");
}

// A signal renamed takes its TVs' boundaries along, and back again; the
// signal dialog says how many TVs a rename or a delete touches.
TEST_F(Identity, ABoundaryFollowsItsSignalsIdentifier) {
    beb::test::TVPlan p;
    TStrecke* st = p.line();
    TSignal& s = *p.signal("A", 10, 100);
    TSignal* b = p.signal("B", 12, 150);
    TTeilVerb& t = *p.tv("1", &s, b, st);
    p.doc.Recalculate();
    std::size_t k = 0; // the entry at s
    while (k < t.TVAbschnitt.size() && t.TVAbschnitt[k].TVBezugSignaltext != s.FIndex) ++k;
    ASSERT_LT(k, t.TVAbschnitt.size());
    ASSERT_EQ(t.TVAbschnitt[k].Typ, TAbschnittArt::NSignal);
    const std::string alt = s.BezText.t;
    const std::string altKey = s.SignalKey();
    ASSERT_EQ(TVsMitGrenzeAn(p.doc.TVKette, s.FIndex, altKey), 1);

    SignalEditor ed;
    ASSERT_TRUE(ed.Begin(&s, p.doc.Signalkette, p.doc.SignalZaehler));
    ed.SetTVGrenzen(TVsMitGrenzeAn(p.doc.TVKette, s.FIndex, altKey));
    ed.Text(SigCtl::TextEdit, EditText{"Neu"});
    ed.Leave(SigCtl::TextEdit);
    auto v = ed.View();
    ASSERT_EQ(v.messages.size(), 1u);
    EXPECT_EQ(v.messages[0].text, "Die Umbenennung betrifft 1 Teilverbindung: ihre Grenzen an diesem Signal heißen nun " +
                                      s.SignalKey() + ".");
    ed.ClearMessages();
    ed.Close(CloseWay::Ok);
    EXPECT_TRUE(ed.View().messages.empty()); // told once
    ed.End();

    p.doc.Recalculate();
    EXPECT_EQ(t.TVAbschnitt[k].Typ, TAbschnittArt::NSignal);
    EXPECT_EQ(t.TVAbschnitt[k].AnfBez, s.SignalKey());
    EXPECT_EQ(t.TVBezugSignal[k], &s);
    // Saved and read, the boundary still names the renamed signal.
    PlanDocument again{host};
    ReadPlan(again, WritePlan(p.doc), msg);
    again.Recalculate();
    EXPECT_EQ(again.TVKette->TVAbschnitt[k].AnfBez, s.SignalKey());
    EXPECT_EQ(again.TVKette->TVAbschnitt[k].Typ, TAbschnittArt::NSignal);

    // Named back, the boundary follows back.
    s.BezText.t = alt;
    p.doc.Recalculate();
    EXPECT_EQ(t.TVAbschnitt[k].AnfBez, altKey);
    EXPECT_EQ(t.TVBezugSignal[k], &s);
    EXPECT_EQ(PlanPruefen(p.doc), std::vector<std::string>{});

    ASSERT_TRUE(ed.Begin(&s, p.doc.Signalkette, p.doc.SignalZaehler));
    ed.SetTVGrenzen(1);
    ed.Click(SigCtl::ButtonSigLoe);
    v = ed.View();
    ASSERT_EQ(v.messages.size(), 1u);
    EXPECT_EQ(v.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(v.messages[0].text, "Das Signal begrenzt 1 Teilverbindung: ihre Grenzen an diesem Signal zeigen nach "
                                  "dem Löschen „Signal fehlt“.");
    s.Signaltot = false;
    ed.End();
}

} // namespace
