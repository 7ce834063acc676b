// Random editing through every dialog of the editor registry, on the test
// plans and a new plan: no action throws, says more than one message, shows
// a value its field refuses or refuses without a word; after every sequence
// the plan is sound, saves, reopens alike, calculates and draws. The longer
// run is behind BEB_ZUFALL_SEKUNDEN and in fuzz/plan_editing_fuzz.cpp.
#include "core/plan/plan_file.h"
#include "plan_test_support.h"
#include "random_editing.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace beb;
using namespace beb::test;

namespace {

using beb::test::RecordingMessages;

std::vector<std::string> Plaene() {
    std::vector<std::string> plans = {""};
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(BEB_TEST_DATA) / "plans"))
        if (e.path().extension() == ".beb") plans.push_back(e.path().string());
    std::sort(plans.begin(), plans.end());
    return plans;
}

// Runs `folgen` sequences of `schritte` dialogs on the plan with the seed;
// false after the first sequence that left a fault (reported).
bool Lauf(const std::string& plan, std::uint32_t seed, int folgen, int schritte, ZufallsZahlen& zahlen,
          std::uint64_t& gezaehlt) {
    DefaultHost host = FixedHost();
    RecordingMessages msg;
    PrintSettings settings = kStandardPrintSettings;
    PlanDocument doc(host);
    if (plan.empty()) doc.NeuesModell();
    else LoadFromFile(doc, plan, msg);
    // rich.beb and stamps.beb hold stamp links whose end letters do not
    // mirror each other (written by the corpus generator, not by the
    // dialogs): editing must add no fault of its own.
    const std::vector<std::string> bekannt = PlanPruefen(doc);
    if (plan.empty()) {
        EXPECT_EQ(bekannt, std::vector<std::string>{});
    }
    ZufallsEditor ed(doc, host, msg, settings);
    Wahl w(seed);
    const std::string wo = (plan.empty() ? std::string("new plan") : plan) + " seed " + std::to_string(seed);
    bool gut = true;
    for (int folge = 0; folge < folgen && gut; ++folge, ++gezaehlt) {
        for (int k = 0; k < schritte; ++k) ed.Schritt(w);
        const std::vector<std::string> neu = Neue(NachDemEditieren(doc, msg), bekannt);
        EXPECT_EQ(neu, std::vector<std::string>{}) << wo << " sequence " << folge;
        gut = neu.empty();
    }
    EXPECT_EQ(ed.Fehler(), std::vector<std::string>{}) << wo;
    gut = gut && ed.Fehler().empty();
    zahlen.oeffnungen += ed.Zahlen().oeffnungen;
    zahlen.aktionen += ed.Zahlen().aktionen;
    zahlen.abbrueche += ed.Zahlen().abbrueche;
    return gut;
}

TEST(PlanRandomEditing, EverySequenceLeavesASoundPlan) {
    ZufallsZahlen zahlen;
    std::uint64_t folgen = 0;
    for (const std::string& plan : Plaene())
        for (std::uint32_t seed = 1; seed <= 3; ++seed) Lauf(plan, seed, 4, 6, zahlen, folgen);
    // Every registered dialog had its turns.
    EXPECT_GT(zahlen.oeffnungen, 4 * Editors().size());
}

// The longer run, only when BEB_ZUFALL_SEKUNDEN names a duration: fresh
// seeds on the new plan and the test plans until the time is up; the
// figures are printed. (The fuzz target does the same from its inputs.)
TEST(PlanRandomEditing, LongerRunWhenAsked) {
    const char* sek = std::getenv("BEB_ZUFALL_SEKUNDEN");
    if (!sek) GTEST_SKIP() << "BEB_ZUFALL_SEKUNDEN not set";
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(sek));
    const std::vector<std::string> plans = Plaene();
    ZufallsZahlen zahlen;
    std::uint64_t folgen = 0, schlecht = 0;
    for (std::uint32_t seed = 1000; std::chrono::steady_clock::now() < ende; ++seed)
        if (!Lauf(plans[seed % plans.size()], seed, 20, 8, zahlen, folgen)) ++schlecht;
    std::printf("random editing: %llu sequences, %llu dialog openings (%llu left at once), %llu actions, "
                "%llu runs with faults\n",
                (unsigned long long)folgen, (unsigned long long)zahlen.oeffnungen,
                (unsigned long long)zahlen.abbrueche, (unsigned long long)zahlen.aktionen,
                (unsigned long long)schlecht);
}

} // namespace
