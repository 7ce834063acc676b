#include "core/app/editor_registry.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace beb;

namespace {

// A plan read from the test data, with what the program opens dialogs with.
struct Opened {
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msg;
    PrintSettings settings;
    PlanDocument doc{host};
    EditorContext ctx{doc, host, msg, settings, {}, {}};

    explicit Opened(const char* plan) {
        LoadFromFile(doc, (std::filesystem::path(BEB_TEST_DATA) / "plans" / plan).string(), msg);
    }
};

std::size_t Control(const AnyEditor& e, std::string_view name) {
    for (std::size_t c = 0; c < e.Count(); ++c)
        if (e.Name(c) == name) return c;
    ADD_FAILURE() << "no control " << name;
    return e.Count();
}

} // namespace

// The plan window's choosers open on any plan; opening them, choosing and
// leaving them in every way changes nothing of the plan.
TEST(PlanEditors, ChoosingLeavesThePlanAsItWas) {
    struct Case {
        const char* form;
        std::function<void(AnyEditor&)> act; // what the user does before the dialog closes
        bool accepted;
    };
    const auto closeBy = [](CloseWay w) { return [w](AnyEditor& e) { e.Close(w); }; };
    const Case cases[] = {
        {"TNeuObjektAuswahl", closeBy(CloseWay::Escape), false},
        {"TNeuObjektAuswahl",
         [](AnyEditor& e) {
             e.Text(Control(e, "ObjektBezeichnung"), EditText{"N", 1, 0, 0});
             e.Click(Control(e, "HlSignalBitBtn"));
         },
         true},
        {"TMfach", closeBy(CloseWay::Cancel), false},
        {"TMfach",
         [](AnyEditor& e) {
             e.Choose(Control(e, "LBSignal"), 0, "");
             e.Click(Control(e, "ButtonWahlOk"));
         },
         true},
        {"TOverlapDialog", closeBy(CloseWay::Escape), false},
        {"TOverlapDialog", [](AnyEditor& e) { e.Click(Control(e, "Kandidat2")); }, true},
    };
    for (const Case& k : cases) {
        Opened o("rich.beb");
        const std::vector<std::uint8_t> before = WritePlan(o.doc);
        const EditorEntry* entry = EditorByForm(k.form);
        ASSERT_TRUE(entry) << k.form;
        std::uint32_t asked = 0;
        o.ctx.pick = [&](std::uint32_t n) {
            asked = n;
            return n - 1;
        };
        std::unique_ptr<EditorSession> s = entry->open(o.ctx);
        ASSERT_TRUE(s) << k.form;
        AnyEditor& e = s->Editor();
        EXPECT_FALSE(e.View().close) << k.form;
        k.act(e);
        const AnyView v = e.View();
        EXPECT_TRUE(v.close) << k.form;
        EXPECT_EQ(v.accepted, k.accepted) << k.form;
        EXPECT_TRUE(v.messages.empty()) << k.form;
        s->End(v.accepted);
        EXPECT_EQ(WritePlan(o.doc), before) << k.form;
        if (std::string(k.form) == "TOverlapDialog") {
            EXPECT_GT(asked, 0u);
        }
    }
}

// The overlap choice opens where elements lie on top of each other; the
// candidates it offers are those of such a point.
TEST(PlanEditors, OverlapChoiceOpensOnAPointWithSeveralCandidates) {
    Opened o("rich.beb");
    const EditorEntry* entry = EditorByForm("TOverlapDialog");
    ASSERT_TRUE(entry);
    std::unique_ptr<EditorSession> s = entry->open(o.ctx);
    ASSERT_TRUE(s);
    const AnyView v = s->Editor().View();
    EXPECT_EQ(v.caption, "Mehrfachauswahl");
    EXPECT_TRUE(v.ctl[Control(s->Editor(), "Kandidat1")].visible);
    EXPECT_TRUE(v.ctl[Control(s->Editor(), "Kandidat2")].visible);
    EXPECT_FALSE(v.ctl[Control(s->Editor(), "Kandidat2")].text.empty());

    // An empty plan has nothing on top of anything.
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msg;
    PrintSettings settings;
    PlanDocument leer{host};
    EditorContext ctx{leer, host, msg, settings, {}, {}};
    EXPECT_FALSE(entry->open(ctx));
}
