// Random editing through every dialog of the editor registry, on the test
// plans and a new plan: no action throws, says more than one message, shows
// a value its field refuses or refuses without a word; after every sequence
// the plan is sound, saves, reopens alike, calculates and draws. The longer
// run is behind BEB_ZUFALL_SEKUNDEN and in fuzz/plan_editing_fuzz.cpp.
#include "core/plan/plan_file.h"
#include "plan_test_support.h"
#include "process_dir.h"
#include "random_editing.h"
#include "recording_messages.h"
#include "sample_plan_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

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

// The generator's plans, saved in the test's folder: small TV plans (one on
// the multi-conductor calculation, one spread over a large sheet, one at
// 50 Hz) and the sample plans that ship with the program (their
// multi-conductor sample computes through the coupling matrix).
std::vector<std::string> ErzeugtePlaene() {
    std::vector<std::pair<std::string, plangen::TVPlanShape>> formen = {
        {"gen-3x4.beb", {.tvs = 3, .sectionsPerTV = 4}},
        {"gen-2x3-mehrleiter.beb", {.tvs = 2, .sectionsPerTV = 3, .mehrleiter = true}},
        {"gen-12x2-verteilt.beb", {.tvs = 12, .sectionsPerTV = 2, .verteilt = true}},
        {"gen-2x2-50hz.beb", {.tvs = 2, .sectionsPerTV = 2, .hz50 = true}},
    };
    DefaultHost host = FixedHost();
    std::vector<std::string> plans;
    auto speichern = [&](PlanDocument& doc, const std::string& name) {
        const std::string pfad = (TestDir() / name).string();
        std::string fehler;
        EXPECT_TRUE(SpeichernUnter(doc, pfad, fehler)) << fehler;
        plans.push_back(pfad);
    };
    for (const auto& [name, form] : formen) {
        PlanDocument doc(host);
        plangen::BuildTVPlan(doc, form);
        doc.Recalculate();
        speichern(doc, name);
    }
    for (const plangen::Beispiel& b : plangen::Beispiele()) {
        PlanDocument doc(host);
        plangen::BeispielBauen(doc, b);
        speichern(doc, b.datei);
    }
    return plans;
}

// Runs `folgen` sequences of `schritte` dialogs on the plan with the seed;
// false after the first sequence that left a fault (reported).
bool Lauf(const std::string& plan, std::uint32_t seed, int folgen, int schritte, ZufallsZahlen& zahlen,
          std::uint64_t& gezaehlt, VorschauZahlen* vorschau = nullptr) {
    DefaultHost host = FixedHost();
    RecordingMessages msg;
    PrintSettings settings = kStandardPrintSettings;
    PlanDocument doc(host);
    if (plan.empty()) doc.NeuesModell();
    else LoadFromFile(doc, plan, msg);
    // Every third seed on the multi-conductor calculation with currents.
    if (seed % 3 == 0) MehrleiterMitStrom(doc);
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
    // What led there, for the one who mends it (BEB_ZUFALL_PROTOKOLL=1).
    if (!gut && std::getenv("BEB_ZUFALL_PROTOKOLL"))
        for (const std::string& z : ed.Protokoll()) std::printf("  %s\n", z.c_str());
    zahlen.Dazu(ed.Zahlen());
    if (vorschau) vorschau->Dazu(ed.Vorschau());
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
// seeds on the new plan, the test plans and the generator's plans until the
// time is up or a run leaves a fault (reported, with its plan and seed); the
// figures are printed. (The fuzz target does the same from its inputs.)
TEST(PlanRandomEditing, LongerRunWhenAsked) {
    const char* sek = std::getenv("BEB_ZUFALL_SEKUNDEN");
    if (!sek) GTEST_SKIP() << "BEB_ZUFALL_SEKUNDEN not set";
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(sek));
    std::vector<std::string> plans = Plaene();
    const std::size_t testPlaene = plans.size() - 1;
    for (std::string& p : ErzeugtePlaene()) plans.push_back(std::move(p));
    ZufallsZahlen zahlen;
    VorschauZahlen vorschau;
    std::uint64_t folgen = 0, laeufe = 0;
    std::set<std::string> plaene;
    bool gut = true;
    // BEB_ZUFALL_SAAT starts at another seed: a finding's seed runs again first.
    const char* saat = std::getenv("BEB_ZUFALL_SAAT");
    for (std::uint32_t seed = saat ? std::uint32_t(std::atol(saat)) : 1000u;
         gut && std::chrono::steady_clock::now() < ende; ++seed, ++laeufe) {
        const std::string& plan = plans[seed % plans.size()];
        plaene.insert(plan);
        gut = Lauf(plan, seed, 20, 8, zahlen, folgen, &vorschau);
    }
    std::printf("random editing: %llu runs, %llu sequences, %llu dialog openings (%llu left at once), %llu actions, "
                "%zu of %zu registered dialogs, %zu plans (the new plan, %zu test plans, %zu generated)%s\n",
                (unsigned long long)laeufe, (unsigned long long)folgen, (unsigned long long)zahlen.oeffnungen,
                (unsigned long long)zahlen.abbrueche, (unsigned long long)zahlen.aktionen, zahlen.formen.size(),
                Editors().size(), plaene.size(), testPlaene, plans.size() - 1 - testPlaene,
                gut ? "" : "; stopped at a fault");
    for (const EditorEntry& e : Editors())
        if (!zahlen.formen.count(std::string(e.form))) std::printf("  never opened: %s\n", std::string(e.form).c_str());
    std::printf("previews: %llu steps compared with the committed copy (OK refused %llu, elsewhere %llu, nothing "
                "committed %llu, no copy %llu, a box moved onto the sheet after OK %llu)\n",
                (unsigned long long)vorschau.verglichen, (unsigned long long)vorschau.nichtBestaetigt,
                (unsigned long long)vorschau.andererStand, (unsigned long long)vorschau.nichtFestgeschrieben,
                (unsigned long long)vorschau.nichtGespeichert, (unsigned long long)vorschau.kastenVerschoben);
    for (const auto& [form, n] : vorschau.jeDialog) std::printf("  %s: %llu\n", form.c_str(), (unsigned long long)n);
}

} // namespace
