// Writes the seed plans of the fuzz corpus and of the corpus test: the
// starter model, a plan with every element and link kind, and small plans of
// one kind each (quick for the fuzzer to mutate).
//   make_plan_corpus OUTDIR
#include "../bench/plan_generator.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "plan_fuzz_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

bool Write(const std::filesystem::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", p.string().c_str());
        return false;
    }
    std::printf("%s %zu bytes\n", p.string().c_str(), b.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_plan_corpus OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    const beb::fuzz::QuietHost host;
    beb::fuzz::QuietMessages msg;
    using beb::plangen::PlanShape;

    auto plan = [&](const std::function<void(beb::PlanDocument&)>& fill) {
        beb::PlanDocument made(host);
        fill(made);
        // Saved once more after opening, as a file the program wrote and read:
        // reading derives the title block's limits from its technique indexes.
        beb::PlanDocument doc(host);
        beb::ReadPlan(doc, beb::WritePlan(made), msg);
        return beb::WritePlan(doc);
    };
    auto shaped = [&](PlanShape s) {
        return plan([&](beb::PlanDocument& d) { beb::plangen::BuildPlan(d, s, msg); });
    };

    bool ok = true;
    ok &= Write(dir / "starter.beb", plan([](beb::PlanDocument& d) { d.NeuesModell(); }));
    ok &= Write(dir / "rich.beb", shaped(PlanShape{}));
    ok &= Write(dir / "signals.beb", shaped(PlanShape{.signals = 11, .lines = 0, .bandsPerLine = 1, .trackBands = 1, .tvs = 0,
                                                      .sectionsPerTV = 1, .stamps = 0}));
    ok &= Write(dir / "tvs.beb", shaped(PlanShape{.signals = 3, .lines = 0, .bandsPerLine = 1, .trackBands = 1, .tvs = 3,
                                                  .sectionsPerTV = 4, .stamps = 0}));
    ok &= Write(dir / "stamps.beb", shaped(PlanShape{.signals = 0, .lines = 0, .bandsPerLine = 1, .trackBands = 1, .tvs = 0,
                                                     .sectionsPerTV = 1, .stamps = 7}));
    ok &= Write(dir / "lines.beb", shaped(PlanShape{.signals = 0, .lines = 1, .bandsPerLine = 2, .trackBands = 2, .tvs = 0,
                                                    .sectionsPerTV = 1, .stamps = 0}));
    return ok ? 0 : 1;
}
