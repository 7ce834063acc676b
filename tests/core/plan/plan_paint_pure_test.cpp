// Painting is a view: drawing a plan, at any zoom and for either target,
// leaves the plan's bytes, every element's change mark and hit frames as they were, and
// draws the same the first time as every time after.
#include "core/base/recording_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_dump.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/print/print_walk.h"
#include "plan_test_support.h"

#include "../../../bench/tv_plan_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace beb;

namespace {

// A plan as a recipe instead of a document: the test runs make twice on fresh documents, so the
// graphic list run starts from a plan not yet painted.
struct Plan {
    std::string name;
    std::function<void(PlanDocument&)> make;
};

std::vector<Plan> Plans() {
    std::vector<Plan> plans;
    const std::filesystem::path dir = std::filesystem::path(BEB_TEST_DATA) / "plans";
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".beb") files.push_back(e.path().string());
    // A directory is listed in no fixed order; sorting gives every run the same sequence of plans.
    std::sort(files.begin(), files.end());
    // The recipes run after this function has returned, so the path here and the shape below are
    // captured by value.
    for (const std::string& f : files)
        plans.push_back({std::filesystem::path(f).filename().string(), [f](PlanDocument& doc) {
                             beb::test::RecordingMessages msg;
                             LoadFromFile(doc, f, msg);
                         }});
    // The generated plans in both title-block layouts, and multi-conductor.
    for (const plangen::TVPlanShape shape :
         {plangen::TVPlanShape{12, 3, false, true, 1}, plangen::TVPlanShape{12, 3, false, true, 0},
          plangen::TVPlanShape{4, 3, true, false, 1}})
        plans.push_back({"generated " + std::to_string(shape.tvs) + (shape.mehrleiter ? " mehrleiter" : "") +
                             " layout " + std::to_string(shape.schDarst),
                         [shape](PlanDocument& doc) {
                             plangen::BuildTVPlan(doc, shape);
                             doc.Recalculate();
                         }});
    return plans;
}

// The marks in a fixed order, to be compared place by place: two for the whole plan and its title
// block, then one per element. Two signals, one TV, one line and no stamp give six entries. An
// element added or lost changes the length and shows as well.
std::vector<std::uint64_t> Marks(const PlanDocument& doc) {
    std::vector<std::uint64_t> m{doc.ZeichenStandAlle(), doc.Schriftfeld->Zeichenmarke};
    for (const TSignal* e = doc.Signalkette; e; e = e->FSINachF) m.push_back(e->Zeichenmarke);
    for (const TTeilVerb* e = doc.TVKette; e; e = e->FTVNachF) m.push_back(e->Zeichenmarke);
    for (const TStrecke* e = doc.StreckeKette; e; e = e->FStreckeNachF) m.push_back(e->Zeichenmarke);
    for (const TStempel* e = doc.StempelKette; e; e = e->FStempelNachF) m.push_back(e->Zeichenmarke);
    return m;
}

// Every element's hit frames, which the plan keeps for hit testing.
std::vector<TRect> Frames(const PlanDocument& doc) {
    std::vector<TRect> f;
    // Four rectangles per element, title block included: the same plan of two signals, one TV and
    // one line gives 5 * 4 = 20.
    auto add = [&](const TAtom& a) { f.insert(f.end(), {a.FPoints, a.Bereichkm, a.Bereich2, a.Bereich3}); };
    add(*doc.Schriftfeld);
    for (const TSignal* e = doc.Signalkette; e; e = e->FSINachF) add(*e);
    for (const TTeilVerb* e = doc.TVKette; e; e = e->FTVNachF) add(*e);
    for (const TStrecke* e = doc.StreckeKette; e; e = e->FStreckeNachF) add(*e);
    for (const TStempel* e = doc.StempelKette; e; e = e->FStempelNachF) add(*e);
    return f;
}

// Compares call by call, so the same calls in another order count as a different drawing. The
// sizes are compared first, which keeps y[i] in range.
bool SameDrawing(const RecordingCanvas& a, const RecordingCanvas& b) {
    const auto& x = a.Calls();
    const auto& y = b.Calls();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i].op != y[i].op || x[i].pts != y[i].pts || x[i].text != y[i].text || !(x[i].pen == y[i].pen) ||
            !(x[i].brush == y[i].brush) || !(x[i].font == y[i].font) || x[i].align != y[i].align)
            return false;
    return true;
}

// The stored fields that differ, for the message.
std::vector<std::string> Dump(const PlanDocument& doc) {
    DumpWriter d;
    DumpPlan(d, doc);
    return d.lines();
}
// Pairs the lines by index and stops after six differences. A line inserted near the top shifts
// all that follow, so the output may then list lines that only moved.
std::string Differences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string out;
    int shown = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) && shown < 6; ++i) {
        // Past its end the shorter list reads as empty text, so surplus lines appear with one side
        // blank.
        const std::string x = i < a.size() ? a[i] : "", y = i < b.size() ? b[i] : "";
        // The comma keeps the count under the same condition: equal lines do not use up the six.
        if (x != y) out += "\n  " + x + "  ->  " + y, ++shown;
    }
    return out;
}

} // namespace

TEST(PlanPaintWritesNothing, EveryPlanKeepsItsBytesAndDrawsTheSameEveryTime) {
    for (const Plan& plan : Plans()) {
        for (const bool liste : {false, true}) {
            // A new document for each plan and layout, so no painting from an earlier run can have
            // settled anything beforehand.
            DefaultHost host = beb::test::FixedHost();
            PlanDocument doc(host);
            plan.make(doc);
            if (liste) {
                // The graphic list lays the TVs out otherwise: an edit of the
                // title block's switch, brought up to date as after any edit.
                doc.Schriftfeld->GrafListeSp = true;
                doc.Nachziehen();
            }
            const std::string what = plan.name + (liste ? " graphic list" : "");
            // The whole reference state is taken before the first painting, so the first one is
            // held to it like the later ones. The bytes decide; the dump only puts names to a
            // difference.
            const std::vector<std::uint8_t> bytes = WritePlan(doc);
            const std::vector<std::string> dump = Dump(doc);
            const std::vector<std::uint64_t> marks = Marks(doc);
            const std::vector<TRect> frames = Frames(doc);
            std::unique_ptr<RecordingCanvas> first;
            // 3.0 comes first and last, with a small and a large zoom and a printout between them,
            // so state left behind by any of these would show in the last drawing. The reference
            // is not taken anew, so small changes cannot add up unnoticed.
            for (const double zoom : {3.0, 0.3, 8.0, 3.0}) {
                auto c = std::make_unique<RecordingCanvas>();
                PaintPlan(doc, *c, zoom);
                // The streamed text is evaluated only on failure, so the second dump costs nothing
                // while the bytes agree.
                EXPECT_TRUE(WritePlan(doc) == bytes) << what << " zoom " << zoom << Differences(dump, Dump(doc));
                EXPECT_EQ(Marks(doc), marks) << what << " zoom " << zoom;
                EXPECT_TRUE(Frames(doc) == frames) << what << " zoom " << zoom;
                // An exact comparison works here because zoom is a copy of the same literal.
                if (zoom == 0.3) {
                    // Printing is a view too.
                    RecordingCanvas druck;
                    // The hit frames are not compared right after printing; the check at zoom 8.0,
                    // the next round, covers them.
                    PrintPlan(doc, druck, PrintLayout{});
                    EXPECT_TRUE(WritePlan(doc) == bytes) << what << " printed" << Differences(dump, Dump(doc));
                    EXPECT_EQ(Marks(doc), marks) << what << " printed";
                }
                // c is empty once moved, so the comparison sits in the else branch. It is made at
                // 3.0 alone, as first was drawn at that zoom; 0.3 and 8.0 are checked for the
                // plan's state, not for their drawing.
                if (!first) {
                    first = std::move(c);
                } else if (zoom == 3.0) {
                    EXPECT_TRUE(SameDrawing(*first, *c)) << what;
                }
            }
        }
    }
}
