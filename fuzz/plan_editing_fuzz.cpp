// libFuzzer target for random editing: the input's bytes choose a starting
// plan and a sequence of dialog openings from the editor registry with
// actions and hostile entries (see tests/support/random_editing.h). No action
// may do what a dialog never does, and every sequence must leave a plan that
// is sound, saves, reopens alike, calculates and draws; a finding is printed
// and aborts.
#include "../tests/support/random_editing.h"
#include "plan_fuzz_support.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static beb::fuzz::QuietHost host;
    beb::fuzz::QuietMessages msg;
    beb::PrintSettings settings = beb::kStandardPrintSettings;
    beb::test::Wahl w(data, size);
    beb::PlanDocument doc(host);
    // The starter model, or an empty plan.
    if (w.bis(4) != 0) doc.NeuesModell();
    beb::test::ZufallsEditor ed(doc, host, msg, settings);
    for (int folge = 0; folge < 4 && !w.aus(); ++folge) {
        for (int k = 0; k < 8 && !w.aus(); ++k) ed.Schritt(w);
        std::vector<std::string> befund = beb::test::NachDemEditieren(doc, msg);
        befund.insert(befund.end(), ed.Fehler().begin(), ed.Fehler().end());
        if (!befund.empty()) {
            for (const std::string& b : befund) std::fprintf(stderr, "plan_editing_fuzz: %s\n", b.c_str());
            std::abort();
        }
    }
    return 0;
}
