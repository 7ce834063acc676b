// Reference lines never run in a loop: the dialog neither offers nor takes
// a reference whose references lead back to the line, a loop read from a
// file is cut with a message, and a line copies only its reference's own
// rows, so closing dialogs again and again changes nothing.
#include "core/line/line_profile_edit.h"
#include "core/plan/plan_file.h"
#include "linedlg_test_support.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace beb;
using namespace beb::linedlg_test;
using C = LineCtl;

namespace {

TStrecke* MehrleiterLinie(Plan& plan, const std::string& id, const std::string& name) {
    TStrecke* s = plan.Line(id, name);
    s->Beproo = true;
    s->Sortieren(1);
    return s;
}

void Bezug(TStrecke& s, TStrecke& r) {
    s.StreckeBezugObj = &r;
    s.StreckeBezugtext = r.FIndex;
    s.GlOLA[1].BildBezug1 = 1;
}

std::int32_t Uebernommen(const TGlOLA& P) {
    std::int32_t n = 0;
    for (std::int32_t k = 1; k <= P.OLALtgZahl; ++k) n += P.OLALtg[std::size_t(k)].Uebernommen;
    return n;
}

} // namespace

TEST(LineReference, NoReferenceThatLeadsBackIsOfferedOrTaken) {
    struct Case {
        const char* name;
        // Lines A, B, C, D in chain order; the setup links some of them.
        void (*setup)(TStrecke& a, TStrecke& b, TStrecke& c, TStrecke& d);
        std::vector<std::string> angeboten; // offered while editing A
    } cases[] = {
        {"no references", [](TStrecke&, TStrecke&, TStrecke&, TStrecke&) {}, {"B", "C", "D"}},
        {"B takes A", [](TStrecke& a, TStrecke& b, TStrecke&, TStrecke&) { Bezug(b, a); }, {"C", "D"}},
        {"C takes B, B takes A", [](TStrecke& a, TStrecke& b, TStrecke& c, TStrecke&) {
             Bezug(b, a);
             Bezug(c, b);
         },
         {"D"}},
        // A loop that does not pass A leaves the lines on it on offer.
        {"B and C take each other", [](TStrecke&, TStrecke& b, TStrecke& c, TStrecke& d) {
             b.StreckeBezugObj = &c;
             c.StreckeBezugObj = &b;
             d.StreckeBezugObj = &b;
         },
         {"B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plan plan;
        TStrecke* a = MehrleiterLinie(plan, "ST1", "A");
        TStrecke* b = MehrleiterLinie(plan, "ST2", "B");
        TStrecke* cc = MehrleiterLinie(plan, "ST3", "C");
        TStrecke* d = MehrleiterLinie(plan, "ST4", "D");
        c.setup(*a, *b, *cc, *d);
        LineEditor e;
        plan.Open(e, a);
        EXPECT_EQ(e.View()[C::CBBezugStr].items, c.angeboten);
        // Choosing a line that is not offered sets nothing.
        for (const char* name : {"B", "C", "D"}) {
            const bool offen = std::find(c.angeboten.begin(), c.angeboten.end(), name) != c.angeboten.end();
            a->StreckeBezugObj = nullptr;
            a->StreckeBezugtext.clear();
            EXPECT_EQ(BezugStreckeSetzen(*a, plan.Kette(), name), offen) << name;
            EXPECT_EQ(a->StreckeBezugObj != nullptr, offen) << name;
        }
        a->StreckeBezugObj = nullptr;
        a->StreckeBezugtext.clear();
        e.End();
    }
}

// A chain of references C -> B -> A: each line takes its reference's own
// rails only, however often a dialog that changed something closes.
TEST(LineReference, ClosingAgainCopiesNothingTwice) {
    Plan plan;
    TStrecke* a = MehrleiterLinie(plan, "ST1", "A");
    TStrecke* b = MehrleiterLinie(plan, "ST2", "B");
    TStrecke* c = MehrleiterLinie(plan, "ST3", "C");
    Bezug(*b, *a);
    Bezug(*c, *b);
    const std::int32_t eigen = a->GlOLA[1].OLALtgZahl;
    for (int mal = 1; mal <= 3; ++mal) {
        SCOPED_TRACE(mal);
        LineEditor e;
        plan.Open(e, c);
        e.Check(C::CBKaAnfZeigen, mal % 2 == 0);
        e.End();
        for (TStrecke* s : {b, c}) {
            const TGlOLA& P = s->GlOLA[1];
            EXPECT_EQ(P.OLALtgZahl, eigen + 4) << s->BezText.t; // two rails, each with its left rail
            EXPECT_EQ(Uebernommen(P), 4) << s->BezText.t;
            EXPECT_EQ(P.SchienenZahl, 8) << s->BezText.t;
        }
    }
}

// Lines that take each other as reference in a file: the first of the loop
// loses its reference and the rows it took over, with a message; the other
// keeps its own.
TEST(LineReference, ALoopReadFromAFileIsCut) {
    beb::test::TVPlan p;
    TStrecke* l1 = p.line("ST1");
    TStrecke* l2 = p.line("ST2");
    TStrecke* l3 = p.line("ST3");
    const std::vector<TStrecke*> alle{l1, l2, l3};
    for (std::size_t i = 0; i < alle.size(); ++i) {
        TStrecke* s = alle[i];
        s->BezText.t = std::string(1, char('A' + i));
        s->Beproo = true;
        s->Sortieren(1);
    }
    Bezug(*l1, *l2);
    BezugsgleiseUebernehmen(*l1, p.doc.StreckeKette);
    ASSERT_EQ(Uebernommen(l1->GlOLA[1]), 4);
    // Then the loop, as an older program could store it.
    Bezug(*l2, *l1);
    Bezug(*l3, *l2); // leads into the loop: no part of it

    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc(host);
    beb::test::RecordingMessages msg;
    ReadPlan(doc, WritePlan(p.doc), msg);
    ASSERT_EQ(msg.texts.size(), 1u);
    EXPECT_EQ(msg.texts[0], "Die Bezugsstrecken A → B → A verweisen im Kreis aufeinander. Die Strecke A hat nun "
                            "keine Bezugsstrecke; ihre übernommenen Leiter sind entfernt.");
    TStrecke* r1 = doc.StreckeKette;
    TStrecke* r2 = r1->FStreckeNachF;
    TStrecke* r3 = r2->FStreckeNachF;
    EXPECT_EQ(r1->StreckeBezugObj, nullptr);
    EXPECT_EQ(r1->StreckeBezugtext, "");
    EXPECT_EQ(r1->GlOLA[1].BildBezug1, 0);
    EXPECT_EQ(Uebernommen(r1->GlOLA[1]), 0);
    EXPECT_EQ(r1->GlOLA[1].SchienenZahl, 4);
    EXPECT_EQ(r2->StreckeBezugObj, r1);
    EXPECT_EQ(r3->StreckeBezugObj, r2);
}

// Deleting a reference line takes the rows copied from it out of the lines
// that referred to it, and their profiles count what is left.
TEST(LineReference, DeletedReferenceLeavesCountsThatHold) {
    beb::test::TVPlan p;
    TStrecke* ref = p.line("ST1");
    TStrecke* s = p.line("ST2");
    for (TStrecke* l : {ref, s}) {
        l->Beproo = true;
        l->Sortieren(1);
    }
    ref->GlOLA[1].OLALtg[1].LtgArt = ltg::Rueckleiterseil; // a rope to take over as well
    Bezug(*s, *ref);
    BezugsgleiseUebernehmen(*s, p.doc.StreckeKette);
    const TGlOLA& P = s->GlOLA[1];
    ASSERT_EQ(P.SchienenZahl, 8);
    ASSERT_EQ(P.SeilOLAzahl, 1);

    p.doc.StreckeListeRaus(ref);
    EXPECT_EQ(s->StreckeBezugObj, nullptr);
    EXPECT_EQ(Uebernommen(P), 0);
    EXPECT_EQ(P.SchienenZahl, 4);
    EXPECT_EQ(P.SeilOLAzahl, 0);
}
