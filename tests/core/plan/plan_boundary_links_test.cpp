// A TV's boundaries after saving and reading the plan name the signals they
// named before: by the identifier they store where that signal still bears
// the boundary's name, by the name otherwise, and a name that several
// signals bear is reported.
#include "core/base/cp1252.h"
#include "core/plan/plan_file.h"
#include "core/tv/tv_context.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace beb;
using beb::test::TVPlan;

namespace {

struct Reloaded {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc{host};
    beb::test::RecordingMessages msg;

    explicit Reloaded(TVPlan& p) {
        ReadPlan(doc, WritePlan(p.doc), msg);
        doc.Recalculate();
    }
    TTeilVerb& tv() { return *doc.TVKette; }
};

} // namespace

TEST(PlanBoundaryLinks, ReadingKeepsTheSignalTheTVWasBoundTo) {
    struct Case {
        const char* name;
        // Signals A (km 10), a second one (km 20) and B (km 12); the TV runs
        // from the first A to B. The setup changes the plan before saving.
        void (*setup)(TVPlan&, TSignal* a, TSignal* zweites, TTeilVerb& t);
        const char* id;      // identifier bound to the left boundary after reading
        double laenge;       // km
        bool gemeldet;       // a message names the ambiguous boundary
    } cases[] = {
        {"two signals of one name", [](TVPlan&, TSignal*, TSignal*, TTeilVerb&) {}, "SI1", 2.0, false},
        // A stored identifier that names no signal: the name binds, and
        // which of two it binds is said.
        {"identifier lost, name doubled",
         [](TVPlan&, TSignal*, TSignal*, TTeilVerb& t) { t.TVAbschnitt[1].TVBezugSignaltext = "SI9"; }, "SI2", 8.0,
         true},
        {"identifier lost, name unique",
         [](TVPlan&, TSignal*, TSignal* z, TTeilVerb& t) {
             z->BezText.t = "C";
             t.TVAbschnitt[1].TVBezugSignaltext = "SI9";
         },
         "SI1", 2.0, false},
        // The bound signal was renamed: the boundary follows the signal, not
        // the other one that bears the name it had.
        {"bound signal renamed",
         [](TVPlan&, TSignal* a, TSignal*, TTeilVerb&) { a->BezText.t = "C"; }, "SI1", 2.0, false},
        // Both signals carry the identifier "tot": it binds neither by itself.
        {"two signals named tot",
         [](TVPlan&, TSignal* a, TSignal* z, TTeilVerb& t) {
             a->FIndex = z->FIndex = "tot";
             t.TVAbschnitt[1].TVBezugSignaltext = "tot";
         },
         "tot", 8.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVPlan p;
        TStrecke* line = p.line();
        TSignal* a = p.signal("A", 10.0, 100);
        TSignal* zweites = p.signal("A", 20.0, 500);
        TSignal* b = p.signal("B", 12.0, 300);
        TTeilVerb* t = p.tv("1", a, b, line);
        c.setup(p, a, zweites, *t);
        p.calc();

        Reloaded r(p);
        const TAbschnitt& links = r.tv().TVAbschnitt[1];
        EXPECT_EQ(links.TVBezugSignaltext, c.id);
        ASSERT_EQ(r.tv().TVBRech.size(), 2u);
        EXPECT_DOUBLE_EQ(r.tv().TVBRech[1].NLaenge, c.laenge);
        if (c.gemeldet) {
            ASSERT_EQ(r.msg.texts.size(), 1u);
            EXPECT_NE(r.msg.texts[0].find("\"" + links.AnfBez + "\" (TV 1)"), std::string::npos) << r.msg.texts[0];
        } else {
            EXPECT_TRUE(r.msg.texts.empty()) << r.msg.texts.front();
        }
    }
}

// A designation that fills the TV's key to its last character, or beyond it
// (from a file written without the bound), keeps its link on reading.
TEST(PlanBoundaryLinks, LongDesignationsKeepTheirLink) {
    for (std::size_t len : {42u, 43u, 44u, 50u}) {
        SCOPED_TRACE(len);
        TVPlan p;
        TStrecke* line = p.line();
        TSignal* a = p.signal(std::string(len, 'x'), 10.0, 100);
        TTeilVerb* t = p.tv("1", a, p.signal("B", 12.0, 300), line);
        t->TVAbschnitt[1].AnfBez = cutChars(a->SignalKey(), TAbschnitt::kBezCap);
        p.calc();
        ASSERT_EQ(t->TVAbschnitt[1].Typ, TAbschnittArt::NSignal);

        Reloaded r(p);
        const TAbschnitt& links = r.tv().TVAbschnitt[1];
        EXPECT_EQ(links.Typ, TAbschnittArt::NSignal);
        EXPECT_EQ(links.TVBezugSignaltext, "SI1");
        EXPECT_DOUBLE_EQ(r.tv().TVBRech[1].NLaenge, 2.0);
        EXPECT_TRUE(r.msg.texts.empty());
    }
}
