// The rules of the plan's links: a ring of following stamp links is refused
// in the dialog, dropped with a note on reading and reported by the check,
// and a plan with one no longer walks across the sheet on repaint.
#include "core/base/null_canvas.h"
#include "core/plan/link_rules.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/plan/soundness.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/stamp/stamp.h"
#include "core/stamp/stamp_editor.h"
#include "core/stamp/stamp_links.h"
#include "core/tv/teilverb.h"
#include "plan_test_support.h"
#include "stamp_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace beb;
using beb::test::RecordingMessages;

namespace {

struct Links : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    RecordingMessages msg;
    PlanDocument doc{host};

    TStempel& make(TEArt art, const std::string& name, std::int32_t x, std::int32_t y) { return make(doc, art, name, x, y); }
    static TStempel& make(PlanDocument& doc, TEArt art, const std::string& name, std::int32_t x, std::int32_t y) {
        return beb::test::NeuerStempel(doc, art, name, x, y);
    }
    // Busbars SSS-1 .. SSS-n, 40 mm apart.
    static std::vector<TStempel*> busbars(PlanDocument& doc, int n) {
        std::vector<TStempel*> b;
        for (int i = 1; i <= n; ++i) b.push_back(&make(doc, TEArt::Sammelschiene, "SSS-" + std::to_string(i), 40 * i, 100));
        return b;
    }
    static std::vector<TPoint> origins(const PlanDocument& d) {
        std::vector<TPoint> m;
        for (const TStempel* s = d.StempelKette; s; s = s->FStempelNachF) m.push_back({s->ZeiL.ZeiMX, s->ZeiL.ZeiMY});
        return m;
    }
    // Three repaints of the plan window: what a ring would walk.
    static void repaint(PlanDocument& d) {
        for (int i = 0; i < 3; ++i) {
            NullCanvas canvas;
            PaintPlan(d, canvas, 3.0);
        }
    }
};

// Busbar i's end C names busbar i+1's end A; the last closes the ring.
TEST_F(Links, TheStampDialogRefusesARingOfAnyLength) {
    for (int n : {2, 3, 5}) {
        PlanDocument doc{host};
        auto b = busbars(doc, n);
        StampEditor ed;
        for (int i = 0; i + 1 < n; ++i) {
            ed.Begin(*b[std::size_t(i)], doc.StempelKette, 12);
            ed.Choose(StampCtl::CBNachbarC, 0, "A-" + b[std::size_t(i) + 1]->BezText.t);
            ASSERT_TRUE(ed.View().messages.empty()) << n << ": " << ed.View().messages.front().text;
            ASSERT_EQ(b[std::size_t(i)]->StempelC, b[std::size_t(i) + 1]) << n;
            ed.End();
        }
        repaint(doc);
        const auto orte = origins(doc);

        ed.Begin(*b.back(), doc.StempelKette, 12);
        ed.Choose(StampCtl::CBNachbarC, 0, "A-SSS-1");
        const auto view = ed.View();
        ASSERT_EQ(view.messages.size(), 1u) << n;
        EXPECT_EQ(view.messages[0].kind, MessageKind::Error);
        std::string ring = "SSS-" + std::to_string(n);
        for (int i = 1; i <= n; ++i) ring += " → SSS-" + std::to_string(i);
        EXPECT_NE(view.messages[0].text.find("(" + ring + ")"), std::string::npos)
            << view.messages[0].text;
        ed.End();
        EXPECT_EQ(b.back()->StempelC, nullptr) << n;
        EXPECT_EQ(b[0]->StempelA, nullptr) << n;
        repaint(doc);
        EXPECT_EQ(origins(doc), orte) << n;
        EXPECT_EQ(PlanPruefen(doc), std::vector<std::string>{}) << n;
    }
}

// A link and its mirror are one link; other kinds of links follow nothing
// that could run round, and a feeder tree is no ring.
TEST_F(Links, WhatFollowsNoRingIsAllowed) {
    TStempel& s1 = make(TEArt::Sammelschiene, "UW1", 100, 50);
    TStempel& s2 = make(TEArt::Sammelschiene, "UW2", 150, 50);
    TStempel& f1 = make(TEArt::UfwSp, "Speiseltg-1", 60, 20);
    TStempel& f2 = make(TEArt::UfwSp, "Speiseltg-2", 160, 20);
    TStempel& g1 = make(TEArt::UfwGleis, "OltgGleis-1", 60, 120);
    TStempel& g2 = make(TEArt::UfwGleis, "OltgGleis-2", 160, 120);
    struct Case {
        TStempel* e;
        char own;
        TStempel* n;
        char l;
    } cases[] = {
        {&s2, 'C', &s1, 'A'}, {&f1, 'C', &s1, 'B'}, {&f2, 'C', &s1, 'D'}, {&f1, 'A', &g1, 'B'},
        {&f2, 'A', &g2, 'B'}, {&g1, 'C', &g2, 'A'}, {&g2, 'D', &g1, 'B'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RingDurch(doc.StempelKette, *c.e, c.own, *c.n, c.l), std::nullopt) << c.e->BezText.t;
        BezugSetzen(doc.StempelKette, *c.e, c.n->BezText.t, c.own, c.l);
    }
    EXPECT_EQ(PlanPruefen(doc), std::vector<std::string>{});
    // Two sections joined at both ends run round: G1 follows G2 and G2 G1.
    const auto r = RingDurch(doc.StempelKette, g2, 'C', g1, 'A');
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(RingText(*r), "OltgGleis-2 → OltgGleis-1 → OltgGleis-2");
    // Nor may a busbar line up behind a busbar that stands behind it.
    EXPECT_TRUE(RingDurch(doc.StempelKette, s1, 'C', s2, 'A').has_value());
}

// A plan from elsewhere: each broken link is dropped on reading with one
// note that names the stamp, the check names it before, and the plan read
// stands still on repaint and checks sound.
TEST_F(Links, ReadingDropsABrokenLinkWithANote) {
    struct Case {
        const char* fault;
        std::function<void(std::vector<TStempel*>&)> damage;
        const char* note; // a part of the note (and of the check's finding)
    } cases[] = {
        {"two busbars linked to each other",
         [](std::vector<TStempel*>& b) {
             b[0]->StempelC = b[1], b[0]->StempCFF = "A" + b[1]->FIndex;
             b[1]->StempelA = b[0], b[1]->StempAFF = "C" + b[0]->FIndex;
             b[1]->StempelC = b[0], b[1]->StempCFF = "A" + b[0]->FIndex;
             b[0]->StempelA = b[1], b[0]->StempAFF = "C" + b[1]->FIndex;
         },
         "Stempel ZE1 (SSS-1) Ende A: Stempelende CZE2 im Ring SSS-2 → SSS-1 → SSS-2"},
        {"a ring of three",
         [](std::vector<TStempel*>& b) {
             for (std::size_t i = 0; i < 3; ++i) {
                 TStempel* n = b[(i + 1) % 3];
                 b[i]->StempelC = n, b[i]->StempCFF = "A" + n->FIndex;
                 n->StempelA = b[i], n->StempAFF = "C" + b[i]->FIndex;
             }
         },
         "Stempel ZE1 (SSS-1) Ende A: Stempelende CZE3 im Ring SSS-3 → SSS-1 → SSS-2 → SSS-3"},
        {"a link to itself",
         [](std::vector<TStempel*>& b) { b[0]->StempelC = b[0], b[0]->StempCFF = "A" + b[0]->FIndex; },
         "Stempel ZE1 (SSS-1) Ende C: verbunden mit sich selbst"},
        {"a link without its mirror",
         [](std::vector<TStempel*>& b) { b[1]->StempelC = b[0], b[1]->StempCFF = "A" + b[0]->FIndex; },
         "Stempel ZE2 (SSS-2) Ende C: Stempelende AZE1 zeigt nicht zurück"},
    };
    for (const Case& c : cases) {
        PlanDocument doc{host};
        auto b = busbars(doc, 3);
        c.damage(b);
        const auto befund = PlanPruefen(doc);
        ASSERT_FALSE(befund.empty()) << c.fault;
        EXPECT_NE(befund[0].find(c.note), std::string::npos) << c.fault << ": " << testing::PrintToString(befund);

        msg.texts.clear();
        PlanDocument again{host};
        ReadPlan(again, WritePlan(doc), msg);
        ASSERT_EQ(msg.texts.size(), 1u) << c.fault;
        EXPECT_NE(msg.texts[0].find(c.note), std::string::npos) << c.fault << ": " << msg.texts[0];
        EXPECT_NE(msg.texts[0].find("Die Verbindung ist gelöst"), std::string::npos) << c.fault;
        repaint(again);
        const auto orte = origins(again);
        repaint(again);
        EXPECT_EQ(origins(again), orte) << c.fault;
        EXPECT_EQ(PlanPruefen(again), std::vector<std::string>{}) << c.fault;
        // Saved and read again, the plan says nothing more.
        msg.texts.clear();
        PlanDocument third{host};
        ReadPlan(third, WritePlan(again), msg);
        EXPECT_TRUE(msg.texts.empty()) << c.fault << ": " << msg.texts.front();
    }
}

// Every kind of link in the table is walked by the check: a link of each
// kind to its own element, or to nothing, is found and named.
TEST_F(Links, TheCheckWalksEveryKindOfLink) {
    doc.NeuesModell();
    auto b = busbars(doc, 1);
    const std::vector<TSignal*> grenzen = doc.TVKette->TVBezugSignal;
    TSignal& s = *doc.Signalkette;
    TStrecke& l = *doc.StreckeKette;
    TTeilVerb& t = *doc.TVKette;
    ASSERT_EQ(PlanPruefen(doc), std::vector<std::string>{});
    TSignal fremd;
    TStrecke fremdeStrecke;
    struct Case {
        const char* kind; // the row of the table
        std::function<void()> damage, mend;
        const char* finding;
    } cases[] = {
        {"Stempelende", [&] { b[0]->StempelA = b[0], b[0]->StempAFF = "A" + b[0]->FIndex; },
         [&] { Gegnerweg('A', *b[0]); }, "Stempel ZE1 (SSS-1) Ende A: verbunden mit sich selbst"},
        {"Kabelpartner", [&] { s.NachbarKabt = "SI99"; }, [&] { s.NachbarKabt.clear(); },
         "Signal SI1: Kabelpartner SI99 fehlt im Plan"},
        {"Bezugsstrecke", [&] { l.StreckeBezugtext = "ST99"; }, [&] { l.StreckeBezugtext.clear(); },
         "Strecke ST1: Bezugsstrecke ST99 fehlt im Plan"},
        {"Strecke der TV", [&] { t.StrBezugSystem = &fremdeStrecke; }, [&] { t.StrBezugSystem = &l; },
         "TV TV1: Strecke der TV nicht im Plan"},
        {"Strombezug", [&] { t.StromKBezugSystem = &t; }, [&] { t.StromKBezugSystem = nullptr; },
         "TV TV1: Strombezug ist die TV selbst"},
        {"Grenzsignal", [&] { t.TVBezugSignal.assign(2, &fremd); }, [&] { t.TVBezugSignal = grenzen; },
         "TV TV1 Grenzsignal 0: Grenzsignal nicht im Plan"},
    };
    std::set<std::string> geprueft;
    for (const Case& c : cases) {
        c.damage();
        const auto f = PlanPruefen(doc);
        ASSERT_FALSE(f.empty()) << c.kind;
        EXPECT_EQ(f[0], c.finding) << c.kind;
        c.mend();
        EXPECT_EQ(PlanPruefen(doc), std::vector<std::string>{}) << c.kind;
        geprueft.insert(c.kind);
    }
    std::set<std::string> arten;
    for (const VerbindungsArt& a : VerbindungsArten()) arten.insert(a.name);
    EXPECT_EQ(geprueft, arten) << "a kind of link without a case here";
}

} // namespace
