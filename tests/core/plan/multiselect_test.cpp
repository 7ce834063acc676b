/*
 * Tests choosing one plan element from lists, one list per element kind, and handing back its kind
 * and identifier. A small plan is filled by hand; MfachFuellen turns its chains into list texts,
 * and MfachKlick turns a chosen text into an identifier and a button caption. MfachEditor is
 * driven in dialog order: Open with a plan, Choose a row, leave by Click or Close, then read
 * Result, with View showing the state between the steps.
 */
#include "core/plan/multiselect.h"
#include "core/plan/plan_document.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beb;

namespace {

using C = MfachCtl;

// A plan with one or two elements of each listed kind.
struct Plan {
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msg;
    // doc takes host in its initializer, and members are initialised in the order they are
    // declared, so host has to stay above it.
    PlanDocument doc{host};

    // Only the first signal's name varies; the identifiers stay the same, so two plans can hold
    // different signals that are both SI1.
    explicit Plan(const std::string& signalName = "A") {
        auto sig = [&](const char* id, const std::string& name, TEArt art) {
            TSignal* s = doc.NewSignal();
            s->FIndex = id, s->BezText.t = name, s->SiArt = art;
            doc.SIAdd(s, msg);
        };
        sig("SI1", signalName, TEArt::HlSignal);
        // This signal sits in row 1 but carries number 12, so a mix-up of row and identifier
        // number shows in the results.
        sig("SI12", "K7", TEArt::Kabelvert);
        TStempel* z = doc.NewStempel();
        z->FIndex = "ZE3", z->BezText.t = "Text", z->BezText.ist = false, z->StStammBez = "Stamm";
        doc.StempelAdd(z);
        TTeilVerb* v = doc.NewTV();
        v->FIndex = "TV1", v->BezText.t = "Signale";
        doc.TVAdd(v);
        TStrecke* f = doc.NewStrecke();
        f->FIndex = "ST12345", f->BezText.t = "L";
        doc.StreckeAdd(f);
        TGleis* g = doc.NewGleis();
        g->FIndex = "GL4", g->BezText.t = "W4";
        doc.GEAdd(g);
    }
};

} // namespace

TEST(Mfach, AnEntryChosenNamesItsElementOnTheButtonAndClosesWithIt) {
    struct Case {
        C list;
        int row;
        std::string button;
        MfachErgebnis result;
    };
    const Case cases[] = {
        {C::LBSignal, 0, "Signal A ändern", {TElement::Signal, "SI1"}},
        {C::LBSignal, 1, "KVK7 ändern", {TElement::Signal, "SI12"}},
        {C::LBTV, 0, "Teilverbindung TV Signale ändern", {TElement::TVerb, "TV1"}},
        {C::LBStrecke, 0, "Strecke L ändern", {TElement::Strecke, "ST12345"}},
        {C::LBGleis, 0, "Gleis oder Weiche W4 ändern", {TElement::Gleis, "GL4"}},
        {C::LBStempel, 0, "Anmerkung, Linie oder Viereck ausgeschaltet (Text) ändern", {TElement::Stemp, "ZE3"}},
    };
    Plan p;
    for (const Case& k : cases) {
        MfachEditor e;
        e.Open(p.doc);
        EXPECT_EQ(e.View()[C::ButtonWahlOk].text, "Element auswählen");
        // The row alone decides: the text passed here matches no entry, yet button and result
        // still come from the plan's element.
        e.Choose(k.list, k.row, "what the list shows");
        const EditorView<MfachCtl> v = e.View();
        EXPECT_FALSE(v.close);
        EXPECT_EQ(v[C::ButtonWahlOk].text, k.button) << CtlName(k.list);
        // The chosen entry shows as chosen in its list alone.
        for (C l : {C::LBSignal, C::LBStrecke, C::LBTV, C::LBGleis, C::LBStempel})
            EXPECT_EQ(v[l].itemIndex, l == k.list ? k.row : -1) << CtlName(l);
        e.Click(C::ButtonWahlOk);
        EXPECT_TRUE(e.View().close);
        EXPECT_TRUE(e.View().accepted);
        EXPECT_EQ(e.Result(), k.result) << CtlName(k.list);
    }
}

TEST(Mfach, ListsShowEveryChainInOrder) {
    Plan p;
    const MfachListen l = MfachFuellen(p.doc);
    EXPECT_EQ(l.Signal, (std::vector<std::string>{"1 - Signal A", "12 - KVK7"}));
    EXPECT_EQ(l.Stempel, std::vector<std::string>{"3 - ausgeschaltet (Text)"});
    EXPECT_EQ(l.TV, std::vector<std::string>{"1 - TV Signale"});

    // The editor's lists have to equal what MfachFuellen returns, so that a row means the same
    // entry in both.
    MfachEditor e;
    e.Open(p.doc);
    const EditorView<MfachCtl> v = e.View();
    EXPECT_EQ(v.caption, "Mehrfachauswahl");
    EXPECT_EQ(v[C::LBSignal].items, l.Signal);
    EXPECT_EQ(v[C::LBStempel].items, l.Stempel);
    EXPECT_EQ(v[C::LBGleis].items, l.Gleis);
    EXPECT_EQ(v[C::LabelGleise].text, "Gleise, Weichen (deaktiviert)");
}

// The identifier an entry's text gives: prefix and number, whole.
TEST(Mfach, EntriesAndClicks) {
    Plan p;
    const MfachListen l = MfachFuellen(p.doc);
    MfachAuswahl a;
    // Kind and text are both needed: the entries "1 - Signal A" and "1 - TV Signale" start with
    // the same number, and the kind turns it into SI1 or TV1. The caption is built from what
    // follows the dash, with "Teilverbindung" put in front for a TV.
    MfachKlick(a, TElement::Signal, l.Signal[0]);
    EXPECT_EQ(a.MAuswahl, TElement::Signal);
    EXPECT_EQ(a.MBez, "SI1");
    EXPECT_EQ(a.Knopf, "Signal A ändern");
    MfachKlick(a, TElement::TVerb, l.TV[0]);
    EXPECT_EQ(a.MBez, "TV1");
    EXPECT_EQ(a.Knopf, "Teilverbindung TV Signale ändern");
    MfachKlick(a, TElement::Strecke, l.Strecke[0]);
    EXPECT_EQ(a.MBez, "ST12345");
    EXPECT_EQ(a.Knopf, "Strecke L ändern");
}

// Every way out: the ones that confirm hand back the entry chosen in this
// opening; the others, and a choice that names no entry, hand back nothing.
TEST(Mfach, ClosingHandsBackOnlyAnEntryOfThisOpening) {
    struct Case {
        const char* what;
        int row; // chosen in the signal list before closing; -2: nothing chosen
        CloseWay how;
        bool accepted;
        MfachErgebnis result;
    };
    // accepted tells how the dialog was left, not whether something was chosen: OK without a valid
    // row is accepted and still gives an empty result. The list has rows 0 and 1, so -1 and 2 lie
    // just outside it.
    const Case cases[] = {
        {"OK", 0, CloseWay::Ok, true, {TElement::Signal, "SI1"}},
        {"Return", 1, CloseWay::Enter, true, {TElement::Signal, "SI12"}},
        {"Esc", 0, CloseWay::Escape, false, {}},
        {"close box", 0, CloseWay::Cancel, false, {}},
        {"OK without a choice", -2, CloseWay::Ok, true, {}},
        {"a row before the list", -1, CloseWay::Ok, true, {}},
        {"a row past the list", 2, CloseWay::Ok, true, {}},
    };
    for (const Case& k : cases) {
        Plan p;
        MfachEditor e;
        if (k.row != -2) {
            e.Open(p.doc);
            e.Choose(C::LBSignal, k.row, "");
        } else {
            // A choice on another plan, confirmed, before this opening.
            Plan other("B");
            e.Open(other.doc);
            e.Choose(C::LBSignal, 0, "");
            e.Close(CloseWay::Ok);
            // Without this check the case could pass although there was no earlier choice to carry
            // over.
            ASSERT_EQ(e.Result(), (MfachErgebnis{TElement::Signal, "SI1"}));
            // Same editor, second plan: had the first choice survived, the result would be SI1
            // instead of empty.
            e.Open(p.doc);
            EXPECT_EQ(e.View()[C::ButtonWahlOk].text, "Element auswählen");
            EXPECT_EQ(e.View()[C::LBSignal].itemIndex, -1);
        }
        e.Close(k.how);
        EXPECT_TRUE(e.View().close) << k.what;
        EXPECT_EQ(e.View().accepted, k.accepted) << k.what;
        EXPECT_EQ(e.Result(), k.result) << k.what;
    }
}
