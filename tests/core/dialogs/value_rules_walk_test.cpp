// The rule walk the reader uses (by the records the dump begins and ends,
// fields found in the order met) against the walk by the dump's keys, each
// record's path taken from its key and each field's row sought by name: on
// every plan of the corpus, the fuzzer's seeds and damaged variants of them
// (every number set to both ends of its row, one beyond, NaN, the
// infinities, the extremes of its type; bytes set to 0xFF and to the
// largest and smallest integer; cut short), both read the same values with
// the same notes, or refuse the plan alike. The plans are read one after
// the other in one thread, so the records the quick walk met in one plan
// serve the next, as in the program.
#include "core/dialogs/value_rules.h"

#include "core/base/errors.h"
#include "core/line/line_dump.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/sheet/schriftfeld.h"
#include "core/sheet/sheet_dump.h"
#include "core/signal/signal.h"
#include "core/signal/signal_dump.h"
#include "core/stamp/stamp.h"
#include "core/stamp/stamp_dump.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_dump.h"
#include "element_dumps.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace beb;

namespace {

const std::filesystem::path kData(BEB_TEST_DATA);

std::vector<std::filesystem::path> Plaene() {
    std::vector<std::filesystem::path> v;
    for (const auto& dir : {kData / "plans", kData / ".." / ".." / "fuzz" / "corpus"})
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".beb") v.push_back(e.path());
    std::sort(v.begin(), v.end());
    return v;
}

// What a read gives: the refusal, or the notes, the messages and the bytes
// the plan saves as (every stored number).
struct Gelesen {
    std::string fehler;
    std::vector<std::string> hinweise, meldungen;
    std::vector<std::uint8_t> bytes;
    bool operator==(const Gelesen&) const = default;
};

Gelesen Lesen(const std::vector<std::uint8_t>& datei, bool mitSchluesseln) {
    RegelHalter::MitSchluesseln() = mitSchluesseln;
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msg;
    PlanDocument doc(host);
    Gelesen g;
    try {
        g.hinweise = ReadPlan(doc, datei, msg).regelHinweise;
        g.bytes = WritePlan(doc);
    } catch (const std::exception& e) {
        g.fehler = e.what();
    }
    RegelHalter::MitSchluesseln() = false;
    g.meldungen = msg.texts;
    return g;
}

// Every stored number of the plan's elements, handed to f with its row.
class Zahlen : public FeldBesucher {
public:
    using F = std::function<void(const WertRegel*, double& v, bool ganz)>;
    Zahlen(PlanDocument& doc, F f) : f_(std::move(f)) {
        for (const beb::test::ElementDump& e : beb::test::ElementDumps(doc)) gehe(e.art, e.key, e.dump);
    }
    void Feld(const std::string& satz, std::string_view name, std::int32_t& v) override {
        double d = v;
        f_(Regel(satz, name), d, true);
        v = std::int32_t(d);
    }
    void Feld(const std::string& satz, std::string_view name, double& v) override {
        f_(Regel(satz, name), v, false);
    }

private:
    void gehe(const std::string& art, const std::string& key, const std::function<void(DumpWriter&)>& dump) {
        art_ = art;
        key_ = key;
        DumpWriter d(*this);
        dump(d);
    }
    const WertRegel* Regel(const std::string& satz, std::string_view name) const {
        return RegelFuer(art_, RegelPfad(satz + "." + std::string(name), key_));
    }
    F f_;
    std::string art_, key_;
};

// The plan with every number of a row (counts aside: they shape the
// records) set to probe k of its row, as the program writes it.
std::vector<std::uint8_t> MitProbe(const std::vector<std::uint8_t>& datei, std::size_t k) {
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msg;
    PlanDocument doc(host);
    ReadPlan(doc, datei, msg);
    Zahlen(doc, [&](const WertRegel* r, double& v, bool ganz) {
        if (!r || r->art == WertArt::Zahl) return;
        const double schritt = ganz ? 1.0 : std::max(0.01, std::fabs(r->regel.max - r->regel.min) * 1e-6);
        std::vector<double> p{r->regel.min, r->regel.max, r->regel.min - schritt, r->regel.max + schritt};
        if (ganz) {
            p.push_back(std::numeric_limits<std::int32_t>::min());
            p.push_back(std::numeric_limits<std::int32_t>::max());
            for (double& x : p) x = std::clamp<double>(x, std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
        } else {
            p.insert(p.end(), {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max()});
        }
        // The probes taken in turn per field, so that neighbours differ.
        v = p[(k + std::size_t(std::fabs(v) < 1e9 ? std::fabs(v) : 0)) % p.size()];
    });
    return WritePlan(doc);
}

// Damaged variants: bytes set to 0xFF (flags, lengths, NaN in reals), four
// bytes to the largest and the smallest integer, on a stride through the
// whole file, and the file cut short on a stride.
std::vector<std::vector<std::uint8_t>> Beschaedigt(const std::vector<std::uint8_t>& datei) {
    std::vector<std::vector<std::uint8_t>> v;
    const std::size_t schritt = std::max<std::size_t>(1, datei.size() / 40);
    for (std::size_t p = 8; p + 8 <= datei.size(); p += schritt) {
        for (std::uint32_t wert : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u}) {
            auto d = datei;
            for (int i = 0; i < 4; ++i) d[p + std::size_t(i)] = std::uint8_t(wert >> (8 * i));
            v.push_back(std::move(d));
        }
        auto nan = datei;
        std::fill_n(nan.begin() + std::ptrdiff_t(p), 8, std::uint8_t(0xFF));
        v.push_back(std::move(nan));
        v.emplace_back(datei.begin(), datei.begin() + std::ptrdiff_t(p));
    }
    return v;
}

TEST(RegelWeg, QuickWalkReadsAsTheWalkByKeys) {
    std::size_t gelesen = 0, mitHinweisen = 0, abgelehnt = 0;
    const auto vergleichen = [&](const std::vector<std::uint8_t>& datei, const std::string& was) {
        const Gelesen schnell = Lesen(datei, false);
        const Gelesen voll = Lesen(datei, true);
        ++gelesen;
        if (!schnell.hinweise.empty()) ++mitHinweisen;
        if (!schnell.fehler.empty()) ++abgelehnt;
        EXPECT_EQ(schnell.fehler, voll.fehler) << was;
        EXPECT_EQ(schnell.hinweise, voll.hinweise) << was;
        EXPECT_EQ(schnell.meldungen, voll.meldungen) << was;
        EXPECT_TRUE(schnell.bytes == voll.bytes) << was << ": other values read";
    };
    for (const auto& plan : Plaene()) {
        SCOPED_TRACE(plan.string());
        const std::vector<std::uint8_t> datei = ReadWholeFile(plan.string());
        vergleichen(datei, "as saved");
        for (std::size_t k = 0; k < 8; ++k) vergleichen(MitProbe(datei, k), "probe " + std::to_string(k));
        std::size_t i = 0;
        for (const auto& d : Beschaedigt(datei)) vergleichen(d, "damage " + std::to_string(i++));
    }
    // The variants reach the notes and the refusals, not only clean reads.
    EXPECT_GT(mitHinweisen, 50u);
    EXPECT_GT(abgelehnt, 10u);
    EXPECT_GT(gelesen, 500u);
}

} // namespace
