// The change marks a dialog's OK sets through the TVs' fingerprints: after
// the calculation, exactly the TVs whose drawing may differ are marked.
#include "core/base/recording_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "plan_test_support.h"

#include "../../../bench/tv_plan_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace beb;

namespace {

// Runs one edit between two looks at the chain and names the TVs whose Zeichenmarke moved. The
// fingerprints must be taken before edit(), as NachAbdruckMarkieren gets them as the state to
// compare with. A mark moved by edit() or by Recalculate counts too. Marks are paired by chain
// position, so an edit must not reorder the TVs.
std::set<std::string> Markiert(PlanDocument& doc, const std::function<void()>& edit) {
    std::vector<std::uint64_t> vor;
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) vor.push_back(t->Zeichenmarke);
    const PlanDocument::TVAbdruecke abdruck = doc.TVZeichenAbdruecke();
    edit();
    doc.Recalculate();
    doc.NachAbdruckMarkieren(abdruck);
    std::set<std::string> m;
    std::size_t k = 0;
    // k walks in step with the chain. With three old marks, a fourth TV has k = 3 and counts as
    // marked without reading past the end of vor.
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF, ++k)
        if (k >= vor.size() || t->Zeichenmarke != vor[k]) m.insert(t->FIndex);
    return m;
}

// First match in chain order, nullptr when no TV has that FIndex.
TTeilVerb* TV(PlanDocument& doc, const std::string& id) {
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
        if (t->FIndex == id) return t;
    return nullptr;
}

} // namespace

TEST(PlanMarks, AfterTheCalculationExactlyTheTVsWhoseDrawingMayDifferAreMarked) {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc(host);
    plangen::BuildTVPlan(doc, {6, 3, false, true});
    doc.Recalculate();
    // Laid out as the window draws it, twice: a TV takes its frames from the
    // drawing before.
    RecordingCanvas canvas;
    PaintPlan(doc, canvas, 3.0);
    PaintPlan(doc, canvas, 3.0);
    ASSERT_NE(TV(doc, "TV2"), nullptr);
    TStrecke* line = TV(doc, "TV2")->StrBezugSystem;
    ASSERT_NE(line, nullptr);
    // TV2 is in this set by construction; the others are the TVs that share its line, so they must
    // be marked together when the line's name changes.
    std::set<std::string> alleAnDerStrecke;
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
        if (t->StrBezugSystem == line) alleAnDerStrecke.insert(t->FIndex);

    struct Case {
        const char* what;
        std::function<void()> edit;
        std::set<std::string> marked;
    };
    // Read once before any case runs, so that "and back" restores the exact value. The + 10 makes
    // the edit a real change even for a current of 0, which doubling alone would leave at 0.
    const double strom = TV(doc, "TV2")->ITVB;
    // The cases run in this order on one document and their edits stay: "and back" needs the
    // doubled current of the case before it.
    const Case cases[] = {
        // The calculation alone changes nothing: no needless redraw.
        {"nothing", [] {}, {}},
        {"the traction current of one TV", [&] { TV(doc, "TV2")->ITVB = strom * 2 + 10; }, {"TV2"}},
        {"and back", [&] { TV(doc, "TV2")->ITVB = strom; }, {"TV2"}},
        {"its table's place", [&] { TV(doc, "TV3")->NAxZW += 5; }, {"TV3"}},
        {"a text", [&] { TV(doc, "TV4")->BezText.t += "x"; }, {"TV4"}},
        {"the name of the line all draw", [&] { line->BezText.t += "x"; }, alleAnDerStrecke},
    };
    // Markiert takes new fingerprints on each call, so a case is measured against the state the
    // one before left, not against the plan as built.
    for (const Case& c : cases) EXPECT_EQ(Markiert(doc, c.edit), c.marked) << c.what;
}

TEST(PlanMarks, FingerprintsTakenInPiecesOnThreadsAreTheOnesTakenInOrder) {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc(host);
    plangen::BuildTVPlan(doc, {150, 2, false, true});
    doc.Recalculate();
    // The largest number of pieces asked for at once. It stays 0 if the document does not use
    // Parallel.
    int stuecke = 0;
    // One thread per piece. All are joined before returning, since the caller needs every piece
    // finished and destroying a joinable std::thread ends the program.
    auto aufFaeden = [&](int n, const std::function<void(int)>& job) {
        stuecke = std::max(stuecke, n);
        std::vector<std::thread> faeden;
        for (int k = 0; k < n; ++k) faeden.emplace_back(job, k);
        for (std::thread& f : faeden) f.join();
    };
    // Takes the prints in order first, then on threads, from the same unchanged plan. It leaves
    // Parallel set, so each call clears it again at its start.
    auto beide = [&] {
        doc.Parallel = nullptr;
        const PlanDocument::TVAbdruecke nacheinander = doc.TVZeichenAbdruecke();
        doc.Parallel = aufFaeden;
        EXPECT_EQ(doc.TVZeichenAbdruecke(), nacheinander);
        return nacheinander;
    };
    const PlanDocument::TVAbdruecke vorher = beide();
    // Without this the comparison in beide could pass with both runs done in order.
    EXPECT_GT(stuecke, 2);
    EXPECT_EQ(vorher.size(), 150u);
    // A line's and a signal's print reach the TVs that take them.
    doc.StreckeKette->BezText.t += "x";
    doc.Signalkette->BezText.t += "x";
    // No Recalculate in between: the prints have to show the two new texts by themselves.
    const PlanDocument::TVAbdruecke nachher = beide();
    EXPECT_NE(nachher, vorher);
}

TEST(PlanMarks, ASignalChangedMarksTheTVsBoundThere) {
    // The graphic list draws a TV's boundary signals with it.
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc(host);
    beb::test::RecordingMessages msg;
    LoadFromFile(doc, std::string(BEB_TEST_DATA) + "/plans/tvs.beb", msg);
    int geprueft = 0;
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) {
        // A TV that names the signal more than once is held once.
        std::set<std::string> gebunden;
        for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF)
            for (const TSignal* b : t->TVBezugSignal)
                if (b == s) gebunden.insert(t->FIndex);
        // An empty set is included in every set, so such a signal would pass without testing
        // anything; geprueft counts the rest and must end above 0.
        if (gebunden.empty()) continue;
        ++geprueft;
        // At least those (the calculation may change others through the signal).
        for (const auto& edit : std::vector<std::function<void()>>{[&] { s->kmText.y += 3; },
                                                                    [&] { s->SetMarked(!s->Marked()); }}) {
            // std::includes needs both ranges sorted, which std::set gives. With TV1 and TV2
            // bound, a result of TV1, TV2 and TV3 passes, one of TV1 and TV3 fails. Both edits
            // stay in the plan for the next signal.
            const std::set<std::string> m = Markiert(doc, edit);
            EXPECT_TRUE(std::includes(m.begin(), m.end(), gebunden.begin(), gebunden.end())) << s->FIndex;
        }
    }
    EXPECT_GT(geprueft, 0);
}
