// The current-sketch file: writer, reader and atomic save.
#include "core/base/errors.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/stamp/stamp_dump.h"
#include "core/stamp/stamp_links.h"
#include "core/stamp/ufw_file.h"
#include "plan_test_support.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace beb;

namespace {

// Builds a three-stamp plan, writes it as a sketch file, and checks the bytes, the reader and the
// save to disk. SetUp fills the document, with a link from the second stamp to the first, and each
// test gets its own folder. sketch() turns that chain into bytes, which the tests compare with
// fixed offsets, feed back to the reader whole or damaged, or expect to find on disk after a save.
struct SketchFile : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc{host};
    TStempel* stem = nullptr;
    std::filesystem::path dir;

    void SetUp() override {
        // The stem has to be in the chain before the link below is set, because the link looks for
        // its partner by the name SSS-1.
        stem = &add(TEArt::Sammelschiene, "SSS-1", 200, 120);
        stem->StStammBez = "Stamm";
        TStempel& g = add(TEArt::UfwGleis, "OltgGleis-Süd", 100, 50);
        add(TEArt::Anmerkung, "Anmerkung-3", 20, 20);
        BezugSetzen(doc.StempelKette, g, "SSS-1", 'A', 'A');
        // Process id plus test name keep test processes running side by side out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() /
              ("stampdraw_ufw_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    TStempel& add(TEArt art, const std::string& name, std::int32_t x, std::int32_t y) {
        TStempel* s = doc.NewStempel();
        s->FIndex = doc.NeuerStempelIndex();
        s->BezText.x = x;
        s->BezText.y = y;
        s->Null = TPoint{x, y};
        s->BezText.t = name;
        s->ZeiArt = art;
        // Takes no argument, so ZeiArt has to be set first.
        s->StempelArtSetzen();
        doc.StempelAdd(s);
        return *s;
    }

    // The stem supplies only the name and the two coordinates of the header; the records come from
    // the whole document chain, stem included.
    std::vector<std::uint8_t> sketch() {
        const StemView v = ZeiStammFrei(doc.StempelKette, *stem);
        return SkizzeBytes(doc.StempelKette, v.UfwName, v.UfwXX, v.UfwYY);
    }
};

// Turns a stamp into text lines, so two stamps compare by content and a mismatch shows the
// differing line.
std::vector<std::string> Dump(const TStempel& s) {
    DumpWriter d;
    DumpStempel(d, s);
    return d.lines();
}

} // namespace

TEST_F(SketchFile, LayoutAndRecordsAsThePlanWritesThem) {
    const auto bytes = sketch();
    // The header takes 9 bytes of length-prefixed mark, two 4-byte coordinates, a name field of 1
    // + 50 and the chain flag: 9 + 8 + 51 + 1 = 69. Stopping here on a wrong size keeps the fixed
    // offsets below inside the buffer.
    ASSERT_EQ(bytes.size(), 69u + 3 * 1776);
    const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 23);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{8, 'Q', 'V', 'u', 0xB2, '0', '0', '0', '8', 200, 0, 0, 0, 120, 0, 0, 0,
                                               5, 'S', 'S', 'S', '-', '1'}));
    EXPECT_EQ(bytes[23], 0); // bytes after the name are zero
    // The chain flag follows the name field, 17 + 1 + 50 = 68, and is 1 when at least one record
    // comes next.
    EXPECT_EQ(bytes[68], 1);
    // The plan file ends with the same stamp records.
    const auto plan = WritePlan(doc);
    EXPECT_TRUE(std::equal(bytes.begin() + 69, bytes.end(), plan.end() - 3 * 1776));
    // Successor bytes: 1, 1, 0.
    EXPECT_EQ(bytes[69 + 1493], 1);
    EXPECT_EQ(bytes[69 + 1776 + 1493], 1);
    EXPECT_EQ(bytes[69 + 2 * 1776 + 1493], 0);

    const auto empty = SkizzeBytes(nullptr, "SSS-1", 1, 2);
    ASSERT_EQ(empty.size(), 69u);
    EXPECT_EQ(empty[68], 0);
}

TEST_F(SketchFile, ReadsBackWhatWasWritten) {
    const Stromskizze sk = SkizzeLesen(sketch());
    EXPECT_EQ(sk.UfwName, "SSS-1");
    EXPECT_EQ(sk.UfwXX, 200);
    EXPECT_EQ(sk.UfwYY, 120);
    ASSERT_EQ(sk.Stempel.size(), 3u);
    // The stamps belong to sk, so this pointer is valid only while sk lives.
    const TStempel* s = sk.Kette();
    // Both chains advance together; the null check in the body stops the test before a shorter
    // read-back chain is dereferenced.
    for (const TStempel* o = doc.StempelKette; o; o = o->FStempelNachF, s = s->FStempelNachF) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Dump(*s), Dump(*o));
    }
    EXPECT_EQ(sk.Stempel[1]->FStempelVorG, sk.Stempel[0].get());
    // Links stay as texts until a plan takes the stamps in.
    EXPECT_EQ(sk.Stempel[1]->StempAFF, "A" + doc.StempelKette->FIndex);
    EXPECT_EQ(sk.Stempel[1]->StempelA, nullptr);
}

TEST_F(SketchFile, DamagedFilesAreRefusedOrBounded) {
    const auto good = sketch();
    // Works on a copy, so each case carries one change and good stays intact.
    auto with = [&](auto change) {
        auto b = good;
        change(b);
        return b;
    };
    // The cuts fall at different points. Without its last byte, the third record still has its
    // successor byte but is too short. The cut at 69 + 1776 + 100 ends the second record before
    // its successor byte at 1493. In the last case that byte promises a fourth record where the
    // data ends.
    const std::vector<std::vector<std::uint8_t>> refused = {
        {},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 68),                    // no chain flag
        with([](auto& b) { b[0] = 9; }),                                               // length byte
        with([](auto& b) { b[3] = 'j'; }),                                             // magic letter
        with([](auto& b) { b[8] = '9'; }),                                             // format digits
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),                       // last record cut
        std::vector<std::uint8_t>(good.begin(), good.begin() + 69 + 1776 + 100),       // successor cut
        with([](auto& b) { b[69 + 2 * 1776 + 1493] = 1; }),                            // successor missing
    };
    for (std::size_t i = 0; i < refused.size(); ++i)
        EXPECT_THROW(SkizzeLesen(refused[i]), EFileFormatError) << i;

    // The name's length byte is clamped to its capacity.
    const Stromskizze longName = SkizzeLesen(with([](auto& b) { b[17] = 250; }));
    EXPECT_EQ(longName.UfwName.size(), 50u);
    // Flag 0: no records are read, whatever follows.
    EXPECT_TRUE(SkizzeLesen(with([](auto& b) { b[68] = 0; })).Stempel.empty());
    // Bytes after the last record are ignored.
    auto longer = good;
    // 3000 extra bytes would hold another full record of 1776, so only the last successor byte of
    // 0 ends the reading.
    longer.resize(good.size() + 3000, 0xAB);
    EXPECT_EQ(SkizzeLesen(longer).Stempel.size(), 3u);
}

TEST_F(SketchFile, SaveReplacesTheFileOrLeavesItWhole) {
    const std::string path = (dir / "skizze.bebufw").string();
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the save replaces it.
    std::ofstream(path) << "alt";
    std::string error;
    ASSERT_TRUE(SkizzeSpeichern(path, doc.StempelKette, "SSS-1", 200, 120, error)) << error;
    EXPECT_EQ(ReadWholeFile(path), sketch());
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp~"));

    const std::string bad = (dir / "fehlt" / "x.bebufw").string();
    EXPECT_FALSE(SkizzeSpeichern(bad, doc.StempelKette, "SSS-1", 200, 120, error));
    EXPECT_EQ(error, "Die Datei " + bad + " kann nicht gespeichert werden: der Ordner " + (dir / "fehlt").string() +
                         " ist nicht vorhanden.");

    // A target that cannot be replaced stays as it was, without a leftover.
    const auto busy = dir / "belegt.bebufw";
    // The subfolder makes the target a folder that is not empty, and its survival shows that the
    // failed save removed nothing.
    std::filesystem::create_directories(busy / "inhalt");
    EXPECT_FALSE(SkizzeSpeichern(busy.string(), doc.StempelKette, "SSS-1", 200, 120, error));
    EXPECT_EQ(error, "Die Datei " + busy.string() + " kann nicht gespeichert werden: es ist ein Ordner, keine Datei.");
    EXPECT_TRUE(std::filesystem::exists(busy / "inhalt"));
    EXPECT_FALSE(std::filesystem::exists(busy.string() + ".tmp~"));
}
