/*
 * Checks how a plan document keeps its chains of elements consistent: linking and unlinking,
 * clearing references to an element that leaves, searching by identifier and choosing new
 * identifiers. The fixture gives every test a fresh document and a recorder for messages. Where a
 * test needs elements, it creates them through the document, fills their fields by hand and then
 * appends them. The identifier has to be set before a signal is appended, because appending
 * compares it with the signals already in the chain. Results are read straight from the chain
 * heads, links, counters and texts.
 */
#include "core/line/line_editor.h"
#include "core/line/line_profile_edit.h"
#include "core/plan/plan_document.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

using namespace beb;
using beb::test::RecordingMessages;

namespace {

struct PlanDocumentTest : ::testing::Test {
    // Members are constructed in the order they are declared, and the document is built from the
    // host, so the host has to stay above it.
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc{host};
    RecordingMessages msg;

    // Returns a signal that is not yet in the chain. The caller must pass it to SIAdd, which lets
    // a test keep hold of a signal that is refused.
    TSignal* signal(const char* id, const char* name = "X") {
        TSignal* s = doc.NewSignal();
        s->FIndex = id;
        s->BezText.t = name;
        return s;
    }
};

} // namespace

TEST_F(PlanDocumentTest, AppendAndUnlinkKeepLinksConsistent) {
    TSignal* a = signal("SI1");
    EXPECT_TRUE(doc.SIAdd(a, msg));
    EXPECT_EQ(doc.Signalkette, a);
    EXPECT_EQ(a->FSIVorG, nullptr);

    TSignal* b = signal("SI2");
    TSignal* c = signal("SI3");
    doc.SIAdd(b, msg);
    doc.SIAdd(c, msg);
    EXPECT_EQ(b->FSIVorG, a);
    EXPECT_EQ(c->FSIVorG, b);

    // Unlinking the head leaves the new head without a previous element.
    doc.SIListeRaus(a);
    EXPECT_EQ(doc.Signalkette, b);
    EXPECT_EQ(b->FSIVorG, nullptr);

    // Unlinking an element that is not in the chain changes nothing.
    doc.SIListeRaus(a);
    EXPECT_EQ(SignalChain::Count(doc.Signalkette), 2u);

    doc.SIListeRaus(c);
    EXPECT_EQ(b->FSINachF, nullptr);
    doc.SIListeRaus(b);
    EXPECT_EQ(doc.Signalkette, nullptr);
}

TEST_F(PlanDocumentTest, DuplicateSignalIsRefusedWithMessage) {
    doc.SIAdd(signal("SI3", "A"), msg);
    TSignal* dup = signal("SI3", "N7");
    // The clash is found through the identifier SI3, while the message names the signal by its
    // label, N7. The different labels A and N7 show which of the two signals is reported.
    EXPECT_FALSE(doc.SIAdd(dup, msg));
    ASSERT_EQ(msg.texts.size(), 1u);
    EXPECT_EQ(msg.texts[0], "Signal N7 doppelt");
    EXPECT_EQ(SignalChain::Count(doc.Signalkette), 1u);
}

TEST_F(PlanDocumentTest, RemovingASignalClearsCablePartners) {
    TSignal* a = signal("SI1");
    TSignal* b = signal("SI2");
    doc.SIAdd(a, msg);
    doc.SIAdd(b, msg);
    // The partnership is stored on both sides, each as a pointer and a text. Both parts must be
    // cleared on the signal that stays, or it would keep pointing to one that has left the chain.
    b->KabelNachbar = a;
    b->NachbarKabt = "SI1";
    a->KabelNachbar = b;
    a->NachbarKabt = "SI2";
    doc.SIListeRaus(a);
    EXPECT_EQ(b->KabelNachbar, nullptr);
    EXPECT_EQ(b->NachbarKabt, "");
}

TEST_F(PlanDocumentTest, RemovingALineClearsReferences) {
    TStrecke* a = doc.NewStrecke();
    a->FIndex = "ST1";
    TStrecke* b = doc.NewStrecke();
    b->FIndex = "ST2";
    doc.StreckeAdd(a);
    doc.StreckeAdd(b);
    b->StreckeBezugObj = a;
    b->StreckeBezugtext = "ST1";
    // Two TVs on the lines: the one on the line that goes loses it.
    TTeilVerb* auf = doc.NewTV();
    TTeilVerb* neben = doc.NewTV();
    auf->StrBezugSystem = a;
    auf->StrBezugSystemt = "ST1";
    neben->StrBezugSystem = b;
    neben->StrBezugSystemt = "ST2";
    doc.TVAdd(auf);
    doc.TVAdd(neben);
    doc.StreckeListeRaus(a);
    EXPECT_EQ(b->StreckeBezugObj, nullptr);
    EXPECT_EQ(b->StreckeBezugtext, "");
    EXPECT_EQ(auf->StrBezugSystem, nullptr);
    EXPECT_EQ(auf->StrBezugSystemt, "");
    EXPECT_EQ(neben->StrBezugSystem, b);
    EXPECT_EQ(neben->StrBezugSystemt, "ST2");
}

TEST_F(PlanDocumentTest, DeletingTheReferenceLineDropsTheRailsTakenFromIt) {
    // Line 2 takes the rails of line 1's profile over; line 1 goes. Line 2
    // must hold its own rows alone, as after "Bezugsstrecke verlassen", also
    // once its dialog has been opened and closed again.
    auto line = [&](const char* id, const char* name) {
        TStrecke* s = doc.NewStrecke();
        s->FIndex = id;
        s->BezText.t = name;
        s->Beproo = true;
        s->Sortieren(1);
        doc.StreckeAdd(s);
        return s;
    };
    TStrecke* ref = line("ST1", "Eins");
    TStrecke* s = line("ST2", "Zwei");
    // The row count before anything is taken over is the baseline that the count must return to at
    // the end.
    const std::int32_t own = s->GlOLA[1].OLALtgZahl;
    // The reference line is looked up by its label "Eins", not by its identifier ST1.
    ASSERT_TRUE(BezugStreckeSetzen(*s, doc.StreckeKette, "Eins"));
    s->GlOLA[1].BildBezug1 = 1;
    BezugsgleiseAktualisieren(doc.StreckeKette);
    // Without this growth the final comparison with the baseline would hold even if no row had
    // ever been taken over.
    ASSERT_GT(s->GlOLA[1].OLALtgZahl, own);

    doc.StreckeListeRaus(ref);
    LineEditor e;
    e.Begin(s, doc.StreckeKette, 1, false, [](const TStrecke&) {});
    e.End();
    EXPECT_EQ(s->StreckeBezugObj, nullptr);
    EXPECT_EQ(s->GlOLA[1].BildBezug1, 0);
    EXPECT_EQ(s->GlOLA[1].OLALtgZahl, own);
    // Rows are counted from 1 up to and including OLALtgZahl, so index 0 is left out.
    for (std::int32_t k = 1; k <= s->GlOLA[1].OLALtgZahl; ++k) EXPECT_FALSE(s->GlOLA[1].OLALtg[std::size_t(k)].Uebernommen);
}

TEST_F(PlanDocumentTest, SearchesTakeTheLastMatch) {
    TGleis* g1 = doc.NewGleis();
    g1->FIndex = "GL12";
    TGleis* g2 = doc.NewGleis();
    g2->FIndex = "GL12";
    doc.GEAdd(g1);
    doc.GEAdd(g2);
    // The searched text may carry a prefix before the identifier. Both tracks are called GL12, and
    // the one appended later is returned.
    EXPECT_EQ(doc.GEESuchen("A-GL12"), g2);
    EXPECT_EQ(doc.GEESuchen("A-GL13"), nullptr);

    TStempel* z = doc.NewStempel();
    z->FIndex = "ZE4";
    doc.StempelAdd(z);
    EXPECT_EQ(doc.ZEESuchen("BZE4", true), z);
    EXPECT_EQ(doc.ZEESuchen("BZE4", false), nullptr);
}

TEST_F(PlanDocumentTest, StarterModel) {
    doc.NeuesModell();
    EXPECT_EQ(StreckeChain::Count(doc.StreckeKette), 1u);
    EXPECT_EQ(SignalChain::Count(doc.Signalkette), 2u);
    EXPECT_EQ(TVChain::Count(doc.TVKette), 1u);
    EXPECT_EQ(doc.StempelKette, nullptr);
    EXPECT_EQ(doc.StreckeZaehler, 1);
    EXPECT_EQ(doc.SignalZaehler, 2);
    EXPECT_EQ(doc.TVZaehler, 1);
    EXPECT_EQ(doc.StempelZaehler, 0);
    EXPECT_EQ(doc.Caption, "neue Datei");
    EXPECT_EQ(doc.Schriftfeld->schDarst, 2);
    EXPECT_EQ(doc.Signalkette->kmText.t, "1,000");
    EXPECT_EQ(doc.Signalkette->FSINachF->kmText.t, "11,000");
    EXPECT_EQ(doc.TVIst.size(), 5u);
    EXPECT_TRUE(doc.Skizze);
    EXPECT_FALSE(doc.GrafListe);
    // The starter model leaves the counter at 2 with SI1 and SI2 in use, so the next free
    // identifier is SI3.
    EXPECT_EQ(doc.NeuerSignalIndex(), "SI3");
}

TEST_F(PlanDocumentTest, NewIdentifierSkipsNumbersInUse) {
    // A file whose last signal record is SI2 but which also holds SI4.
    doc.SIAdd(signal("SI1"), msg);
    doc.SIAdd(signal("SI4"), msg);
    doc.SIAdd(signal("SI2"), msg);
    // The counter is set by hand to the number of the last record. From 2 the next number, 3, is
    // free; once SI3 is appended, 3 and 4 are both taken and the result is SI5.
    doc.SignalZaehler = 2;
    EXPECT_EQ(doc.NeuerSignalIndex(), "SI3");
    doc.SIAdd(signal("SI3"), msg);
    EXPECT_EQ(doc.NeuerSignalIndex(), "SI5");
}

TEST_F(PlanDocumentTest, FileNameCaption) {
    doc.SetFileName("");
    EXPECT_EQ(doc.Caption, "unbenannt");
    doc.SetFileName("/plaene/a.beb");
    EXPECT_EQ(doc.Caption, "/plaene/a.beb");
}
