// Every plan of tests/data/plans (files the program wrote: the starter model,
// a plan with every element and link kind, plans of one kind each, and inputs
// the fuzzer once found) loads and saves the same bytes again. Damaged
// variants of them (cut short at every record boundary, counts and length
// bytes made absurd, other file versions) either load or are refused with the
// format error or the range error: never another exception, and, under the
// sanitizers, never a crash, an overrun or an unbounded allocation.
#include "core/base/binstream.h"
#include "core/base/recording_canvas.h"
#include "core/base/errors.h"
#include "core/line/line_dump.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_dump.h"
#include "core/plan/plan_file.h"
#include "core/sheet/sheet_dump.h"
#include "core/signal/signal_dump.h"
#include "core/stamp/stamp_dump.h"
#include "core/tv/tv_dump.h"
#include "core/tv/tv_calc.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace beb;

namespace {

const std::filesystem::path kPlanDir = std::filesystem::path(BEB_TEST_DATA) / "plans";

std::vector<std::string> PlanFiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(kPlanDir))
        if (e.is_regular_file() && e.path().extension() == ".beb") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The record kind whose bytes a seed plan's sweeps damage one by one.
char SweptKind(const std::string& name) {
    if (name == "starter.beb") return 'B';
    if (name == "signals.beb") return 'S';
    if (name == "tvs.beb") return 'T';
    if (name == "lines.beb") return 'L';
    if (name == "stamps.beb") return 'Z';
    return 0;
}

enum class Outcome { Loaded, Refused };

struct Reader {
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msg;

    // Reads a variant; a plan that loads is also saved, as the window would.
    // Anything other than the two errors a damaged file may give fails the test.
    Outcome read(const std::vector<std::uint8_t>& bytes, const std::string& what, LoadResult* res = nullptr) {
        PlanDocument doc(host);
        try {
            LoadResult r = ReadPlan(doc, bytes, msg);
            if (res) *res = r;
        } catch (const EFileFormatError&) {
            return Outcome::Refused;
        } catch (const ERangeError&) {
            return Outcome::Refused;
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": " << typeid(e).name() << ": " << e.what();
            return Outcome::Refused;
        }
        try {
            WritePlan(doc);
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": saving the loaded plan threw " << e.what();
        }
        msg.texts.clear();
        return Outcome::Loaded;
    }
};

// The parts of a plan file: header, title block, each presence byte and each
// record, found by writing the plan record by record in the order of the file
// (checked against the whole file's bytes).
struct Segment {
    char kind; // 'H' header, 'B' title block, 'P' presence byte, or the chain: 'S', 'T', 'L', 'Z'
    std::size_t begin, end;
};

std::vector<Segment> Segments(PlanDocument& doc, const std::vector<std::uint8_t>& file) {
    std::vector<Segment> segs;
    BinWriter w;
    auto mark = [&](char kind, auto write) {
        const std::size_t b = w.size();
        write();
        segs.push_back({kind, b, w.size()});
    };
    mark('H', [&] { w.write(file.data(), 8); });
    mark('B', [&] { doc.Schriftfeld->SpeichernProjektDaten(w); });
    mark('P', [&] { w.writeBool(false); }); // tracks
    mark('P', [&] { w.writeBool(doc.Signalkette); });
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) mark('S', [&] { s->SpeichernSignalDaten(w); });
    mark('P', [&] { w.writeBool(doc.TVKette); });
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) mark('T', [&] { t->SpeichernTVDaten(w); });
    mark('P', [&] { w.writeBool(doc.StreckeKette); });
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) mark('L', [&] { s->SpeichernStreckeDaten(w); });
    mark('P', [&] { w.writeBool(false); }); // current chain
    mark('P', [&] { w.writeBool(doc.StempelKette); });
    for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF) mark('Z', [&] { s->SpeichernStempelDaten(w); });
    EXPECT_EQ(w.bytes(), file) << "segments out of step with the writer";
    return segs;
}

struct PlanCorpusTest : ::testing::TestWithParam<std::string> {
    Reader reader;
    std::vector<std::uint8_t> file;
    std::vector<Segment> segs;

    void SetUp() override {
        file = ReadWholeFile((kPlanDir / GetParam()).string());
        ASSERT_GE(file.size(), 8u);
        PlanDocument doc(reader.host);
        ReadPlan(doc, file, reader.msg);
        segs = Segments(doc, file);
    }

    std::string at(const char* what, std::size_t p) const {
        return GetParam() + " " + what + " at " + std::to_string(p);
    }

    // Where to damage the file: every presence byte, and in the plan named
    // for a record kind every `stride`-th byte of its first record of that
    // kind (records of one kind share their layout; the starter stands for the
    // title block, the same in every seed plan); beyond `dense` bytes into a
    // record only every `sparse`-th byte (a line's conductor profiles are
    // thousands of bytes of numbers).
    struct Spot {
        std::size_t pos, cutAt;
    };
    std::vector<Spot> spots(std::size_t stride, std::size_t dense, std::size_t sparse) const {
        std::vector<Spot> out;
        std::set<char> seen;
        for (std::size_t i = 0; i < segs.size(); ++i) {
            const Segment& g = segs[i];
            if (g.kind == 'H') continue;
            if (g.kind != 'P' && (SweptKind(GetParam()) != g.kind || !seen.insert(g.kind).second)) continue;
            // The variant ends after the record behind the damaged one: enough
            // to see a damaged record throw the next one off, without reading
            // the rest of a large plan each time.
            const std::size_t cutAt = i + 2 < segs.size() ? segs[i + 2].end : file.size();
            for (std::size_t p = g.begin; p < g.end;) {
                out.push_back({p, cutAt});
                p += p - g.begin < dense ? stride : sparse;
            }
        }
        return out;
    }

    std::vector<std::uint8_t> damaged(const Spot& s, std::uint32_t value, int width) const {
        std::vector<std::uint8_t> v(file.begin(), file.begin() + std::ptrdiff_t(s.cutAt));
        for (int i = 0; i < width && s.pos + std::size_t(i) < v.size(); ++i)
            v[s.pos + std::size_t(i)] = std::uint8_t(value >> (8 * i));
        return v;
    }
};

TEST_P(PlanCorpusTest, LoadsQuietlyAndSavesTheSameBytes) {
    PlanDocument doc(reader.host);
    const LoadResult res = ReadPlan(doc, file, reader.msg);
    EXPECT_FALSE(res.endedEarly);
    EXPECT_FALSE(res.refusedVersion);
    EXPECT_TRUE(reader.msg.texts.empty()) << reader.msg.texts.front();
    EXPECT_EQ(WritePlan(doc), file);
}

TEST_P(PlanCorpusTest, EveryVersionCharacterLoadsOrIsRefused) {
    // Today's bytes read in every older layout.
    for (char c : std::string("234567890ABCDEFGHIJ")) {
        auto v = file;
        v[7] = std::uint8_t(c);
        reader.read(v, GetParam() + " version " + c);
    }
}

TEST_P(PlanCorpusTest, CutShortLoadsAsFarAsItGoesOrIsRefused) {
    std::set<std::size_t> cuts;
    for (const Segment& g : segs)
        for (std::size_t b : {g.begin, g.end})
            for (std::size_t n : {b - (b > 0 ? 1 : 0), b, b + 1}) cuts.insert(n);
    for (std::size_t p = 0; p < file.size(); p += 97) cuts.insert(p);
    for (std::size_t n : cuts) {
        if (n >= file.size()) continue;
        std::vector<std::uint8_t> v(file.begin(), file.begin() + std::ptrdiff_t(n));
        LoadResult res;
        if (reader.read(v, at("cut", n), &res) == Outcome::Loaded && n >= 8) {
            EXPECT_TRUE(res.endedEarly) << at("cut", n) << ": the early end went unnoticed";
        }
    }
}

TEST_P(PlanCorpusTest, AnyByteSetToFFLoadsOrIsRefused) {
    // Length bytes beyond their capacity, flags and enumerations out of range,
    // the high byte of every count, NaN in every real.
    for (const Spot& s : spots(1, 3072, 16)) reader.read(damaged(s, 0xFF, 1), at("0xFF", s.pos));
}

TEST_P(PlanCorpusTest, AbsurdCountsLoadOrAreRefused) {
    // Four bytes made the largest and the smallest integer: at every record's
    // start and its first fields (a TV's section count and a line's track
    // count follow the 225-byte base record), and on a stride.
    std::vector<Spot> at4 = spots(3, 2048, 32);
    for (std::size_t i = 0; i < segs.size(); ++i) {
        const std::size_t cutAt = i + 2 < segs.size() ? segs[i + 2].end : file.size();
        for (std::size_t d : {0, 1, 225, 229}) at4.push_back({segs[i].begin + d, cutAt});
    }
    for (const Spot& s : at4) {
        if (s.pos < 8 || s.pos + 4 > s.cutAt) continue;
        reader.read(damaged(s, 0x7FFFFFFFu, 4), at("0x7FFFFFFF", s.pos));
        reader.read(damaged(s, 0x80000000u, 4), at("0x80000000", s.pos));
    }
}

constexpr int kHeute = TSchriftfeld::kNeuesteVersion;

// One record read alone in today's layout and saved; dumped where it saves
// other bytes than `anders` (the dump is the costly part). Nothing where the
// record is refused.
struct Saved {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> dump;
};
template <class E, class Laden, class Speichern, class Dump>
std::optional<Saved> SaveAndDump(E& e, const std::vector<std::uint8_t>& v, const std::vector<std::uint8_t>* anders,
                                 Laden laden, Speichern speichern, Dump dump) {
    BinReader r(v);
    try {
        laden(e, r);
    } catch (const EFileFormatError&) {
        return std::nullopt;
    } catch (const ERangeError&) {
        return std::nullopt;
    }
    BinWriter w;
    speichern(e, w);
    Saved s{w.bytes(), {}};
    if (anders && s.bytes == *anders) return s;
    DumpWriter d;
    dump(d, e);
    s.dump = d.lines();
    return s;
}

std::optional<Saved> SaveAndDump(char kind, const HostServices& host, const std::vector<std::uint8_t>& v,
                                 const std::vector<std::uint8_t>* anders = nullptr) {
    switch (kind) {
    case 'B': {
        TSchriftfeld e(host);
        return SaveAndDump(
            e, v, anders, [&](TSchriftfeld& x, BinReader& r) { x.LadenProjektDaten(r, kHeute, host); },
            [](TSchriftfeld& x, BinWriter& w) { x.SpeichernProjektDaten(w); }, DumpSchriftfeld);
    }
    case 'S': {
        TSignal e;
        return SaveAndDump(
            e, v, anders, [](TSignal& x, BinReader& r) { x.LadenSignalDaten(r, kHeute); },
            [](TSignal& x, BinWriter& w) { x.SpeichernSignalDaten(w); }, DumpSignal);
    }
    case 'T': {
        TTeilVerb e;
        return SaveAndDump(
            e, v, anders, [](TTeilVerb& x, BinReader& r) { x.LadenTVDaten(r, kHeute); },
            [](TTeilVerb& x, BinWriter& w) { x.SpeichernTVDaten(w); }, DumpTV);
    }
    case 'L': {
        TStrecke e;
        return SaveAndDump(
            e, v, anders, [](TStrecke& x, BinReader& r) { x.LadenStreckeDaten(r, kHeute); },
            [](TStrecke& x, BinWriter& w) { x.SpeichernStreckeDaten(w); }, DumpStrecke);
    }
    case 'Z': {
        TStempel e;
        return SaveAndDump(
            e, v, anders, [](TStempel& x, BinReader& r) { x.LadenStempelDaten(r, kHeute); },
            [](TStempel& x, BinWriter& w) { x.SpeichernStempelDaten(w); }, DumpStempel);
    }
    }
    return std::nullopt;
}

// A profile's conductor rows past its count (and row 0) are kept but carry no
// meaning, and the dump leaves them out.
bool UnlistedConductorRow(const TStrecke& s, std::size_t recordSize, std::size_t pos) {
    const std::size_t area = recordSize - s.GlOLA.size() * TGlOLA::kSize;
    if (pos < area) return false;
    const TGlOLA& P = s.GlOLA[(pos - area) / TGlOLA::kSize];
    const std::size_t off = (pos - area) % TGlOLA::kSize;
    if (off < TGlOLA::kLtgOffset || off >= TGlOLA::kLtgOffset + P.OLALtg.size() * TOLALeiter::kSize) return false;
    const std::size_t k = (off - TGlOLA::kLtgOffset) / TOLALeiter::kSize;
    return k == 0 || std::int32_t(k) > P.OLALtgZahl;
}

TEST_P(PlanCorpusTest, EveryStoredByteShowsInTheDump) {
    // Each byte of the first record of the plan's kind, changed: where the
    // record keeps the change (it saves changed), the dump shows it, so no
    // stored field is missing from the dump.
    const char kind = SweptKind(GetParam());
    const auto g = std::find_if(segs.begin(), segs.end(), [&](const Segment& x) { return x.kind == kind; });
    if (g == segs.end()) GTEST_SKIP() << "no record kind to sweep";
    const std::vector<std::uint8_t> record(file.begin() + std::ptrdiff_t(g->begin), file.begin() + std::ptrdiff_t(g->end));
    const auto ungeaendert = SaveAndDump(kind, reader.host, record);
    ASSERT_TRUE(ungeaendert);
    TStrecke linie;
    if (kind == 'L') {
        BinReader r(record);
        linie.LadenStreckeDaten(r, kHeute);
    }
    int gezeigt = 0;
    for (std::size_t p = 0; p < record.size(); ++p) {
        if (kind == 'L' && UnlistedConductorRow(linie, record.size(), p)) continue;
        auto v = record;
        v[p] ^= 1;
        const auto geaendert = SaveAndDump(kind, reader.host, v, &ungeaendert->bytes);
        if (!geaendert || geaendert->bytes == ungeaendert->bytes) continue;
        EXPECT_NE(geaendert->dump, ungeaendert->dump) << at("byte", p) << " of a record of kind " << kind;
        ++gezeigt;
    }
    EXPECT_GT(gezeigt, 0);
}

TEST_P(PlanCorpusTest, DumpNamesEachFieldOnce) {
    PlanDocument doc(reader.host);
    ReadPlan(doc, file, reader.msg);
    DumpWriter d;
    DumpPlan(d, doc);
    std::set<std::string> keys;
    for (const std::string& l : d.lines()) {
        const std::size_t eq = l.find('=');
        ASSERT_NE(eq, std::string::npos) << l;
        EXPECT_TRUE(keys.insert(l.substr(0, eq)).second) << GetParam() << ": " << l;
    }
}

TEST(PlanCorpusDrawings, PlansThatStandForDrawingsDrawEveryElement) {
    // A render test on these plans can only catch a drawing fault of an
    // element that is drawn: each TV, signal, line and stamp shows itself.
    for (const char* name : {"tvs.beb", "stamps.beb", "rich.beb", "signals.beb", "lines.beb"}) {
        Reader r;
        PlanDocument doc(r.host);
        LoadFromFile(doc, (kPlanDir / name).string(), r.msg);
        int elements = 0;
        auto drawn = [&](auto& e, TDarstellung target) {
            RecordingCanvas c;
            e.Paint(c, 3.0, target, 0, 0);
            ++elements;
            EXPECT_FALSE(c.Calls().empty()) << name << " " << e.FIndex << " draws nothing";
        };
        for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) drawn(*t, TDarstellung::stPlan);
        for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) drawn(*s, TDarstellung::stPlan);
        for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) drawn(*s, TDarstellung::stPlan);
        for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF) drawn(*s, TDarstellung::stPlan);
        EXPECT_GT(elements, 0) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanCorpusTest, ::testing::ValuesIn(PlanFiles()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string n = std::filesystem::path(i.param).stem().string();
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

} // namespace

// Every TV of every plan satisfies the result invariant after loading (which
// calculates) and after the calculation switched off and on again.
TEST(PlanCorpusResults, EveryTVIsSoundOrSaysWhyNot) {
    for (const std::string& name : PlanFiles()) {
        SCOPED_TRACE(name);
        Reader r;
        PlanDocument doc(r.host);
        try {
            LoadFromFile(doc, (kPlanDir / name).string(), r.msg);
        } catch (const std::exception&) {
            continue; // a refused input of the fuzzer's
        }
        for (const bool aus : {true, false}) {
            doc.DatenSetzen = aus;
            doc.Recalculate();
            for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
                EXPECT_EQ(ErgebnisPruefen(*t), std::vector<std::string>{}) << t->FIndex;
                if (aus) {
                    EXPECT_FALSE(t->Ergebnis.Gueltig()) << t->FIndex;
                }
            }
        }
    }
}
