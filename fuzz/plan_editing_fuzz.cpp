// libFuzzer target for random editing: the input's bytes choose a starting
// plan (an empty one, the starter model, or one of the seed plans of
// fuzz/corpus) and a sequence of dialog openings from the editor registry
// with actions and hostile entries (see tests/support/random_editing.h). No
// action may do what a dialog never does, and every sequence must leave a
// plan that is sound (no finding beyond those the seed plan brought),
// saves, reopens alike, calculates and draws; a finding is printed with the
// actions that led to it, and aborts.
#include "../tests/support/random_editing.h"
#include "plan_fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// The seed plans' bytes, read once.
const std::vector<std::vector<std::uint8_t>>& SeedPlans() {
    static const std::vector<std::vector<std::uint8_t>> plans = [] {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(BEB_FUZZ_PLANS, ec))
            if (e.path().extension() == ".beb") names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        std::vector<std::vector<std::uint8_t>> out;
        for (const std::string& n : names) out.push_back(beb::ReadWholeFile(n));
        return out;
    }();
    return plans;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static beb::fuzz::QuietHost host;
    beb::fuzz::QuietMessages msg;
    beb::PrintSettings settings = beb::kStandardPrintSettings;
    beb::test::Wahl w(data, size);
    beb::PlanDocument doc(host);
    const std::uint32_t start = w.bis(std::uint32_t(SeedPlans().size() + 2));
    // An empty plan laid out as the window shows it (the title block's
    // stamp height follows the sheet), as reading lays out a plan.
    if (start == 0) doc.NachziehenOhneEingaben();
    else if (start == 1) doc.NeuesModell();
    else if (start >= 2) {
        // As opening its file leaves it (our own plans: they read).
        beb::LoadFromBytes(doc, SeedPlans()[start - 2], msg);
    }
    if (w.bis(3) == 0) beb::test::MehrleiterMitStrom(doc);
    const std::vector<std::string> bekannt = beb::PlanPruefen(doc);
    beb::test::ZufallsEditor ed(doc, host, msg, settings);
    for (int folge = 0; folge < 4 && !w.aus(); ++folge) {
        for (int k = 0; k < 8 && !w.aus(); ++k) ed.Schritt(w);
        std::vector<std::string> befund = beb::test::Neue(beb::test::NachDemEditieren(doc, msg), bekannt);
        befund.insert(befund.end(), ed.Fehler().begin(), ed.Fehler().end());
        if (!befund.empty()) {
            for (const std::string& z : ed.Protokoll()) std::fprintf(stderr, "  %s\n", z.c_str());
            for (const std::string& b : befund) std::fprintf(stderr, "plan_editing_fuzz: %s\n", b.c_str());
            std::abort();
        }
    }
    return 0;
}
