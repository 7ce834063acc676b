// Random editing through the dialogs' rules, on the test plans and a new
// plan: after every sequence the plan is sound, saves, reopens alike,
// calculates and draws. The longer run is fuzz/plan_editing_fuzz.cpp.
#include "core/plan/plan_file.h"
#include "plan_test_support.h"
#include "random_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace beb;
using namespace beb::test;

namespace {

class QuietMessages : public MessageService {
public:
    MsgAnswer show(const std::string&, MsgKind) override { return MsgAnswer::Ok; }
};

TEST(PlanRandomEditing, EverySequenceLeavesASoundPlan) {
    DefaultHost host = FixedHost();
    QuietMessages msg;
    std::vector<std::string> plans = {""};
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(BEB_TEST_DATA) / "plans"))
        if (e.path().extension() == ".beb") plans.push_back(e.path().string());
    std::sort(plans.begin(), plans.end());
    for (const std::string& plan : plans) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            PlanDocument doc(host);
            if (plan.empty()) doc.NeuesModell();
            else LoadFromFile(doc, plan, msg);
            // rich.beb and stamps.beb hold stamp links whose end letters do not
            // mirror each other (written by the corpus generator, not by the
            // dialogs): editing must add no fault of its own.
            const std::vector<std::string> bekannt = PlanPruefen(doc);
            if (plan.empty()) {
                ASSERT_EQ(bekannt, std::vector<std::string>{});
            }
            ZufallsEditor ed(doc, msg);
            Wahl w(seed);
            for (int folge = 0; folge < 8; ++folge) {
                for (int k = 0; k < 6; ++k) ed.Schritt(w);
                ASSERT_EQ(Neue(NachDemEditieren(doc, msg), bekannt), std::vector<std::string>{})
                    << (plan.empty() ? "new plan" : plan) << " seed " << seed << " sequence " << folge;
            }
        }
    }
}

// The longer run, only when BEB_ZUFALL_SEKUNDEN names a duration: fresh
// seeds on the new plan and the test plans until the time is up; the number
// of sequences is printed. (The fuzz target does the same from its inputs.)
TEST(PlanRandomEditing, LongerRunWhenAsked) {
    const char* sek = std::getenv("BEB_ZUFALL_SEKUNDEN");
    if (!sek) GTEST_SKIP() << "BEB_ZUFALL_SEKUNDEN not set";
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(sek));
    DefaultHost host = FixedHost();
    QuietMessages msg;
    std::vector<std::string> plans = {""};
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(BEB_TEST_DATA) / "plans"))
        if (e.path().extension() == ".beb") plans.push_back(e.path().string());
    std::sort(plans.begin(), plans.end());
    std::uint64_t folgen = 0, schritte = 0;
    for (std::uint32_t seed = 1000; std::chrono::steady_clock::now() < ende; ++seed) {
        const std::string& plan = plans[seed % plans.size()];
        PlanDocument doc(host);
        if (plan.empty()) doc.NeuesModell();
        else LoadFromFile(doc, plan, msg);
        const std::vector<std::string> bekannt = PlanPruefen(doc);
        ZufallsEditor ed(doc, msg);
        Wahl w(seed);
        for (int folge = 0; folge < 20; ++folge) {
            for (int k = 0; k < 8; ++k, ++schritte) ed.Schritt(w);
            ++folgen;
            ASSERT_EQ(Neue(NachDemEditieren(doc, msg), bekannt), std::vector<std::string>{})
                << (plan.empty() ? "new plan" : plan) << " seed " << seed << " sequence " << folge;
        }
    }
    std::printf("random editing: %llu sequences, %llu dialog openings\n", (unsigned long long)folgen,
                (unsigned long long)schritte);
}

} // namespace
