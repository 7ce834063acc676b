// The rescue file's writer thread: it writes the newest bytes handed to it,
// before it goes, and hands back the memory of what it wrote.
#include "core/plan/plan_file.h"
#include "core/plan/rescue_writer.h"
#include "process_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

using namespace beb;

TEST(RettungsSchreiber, KeepsOnlyTheNewestWaitingBytesAndWritesThemBeforeItGoes) {
    const std::filesystem::path dir = beb::test::ProcessDir() / "schreiber";
    std::filesystem::create_directories(dir);
    const std::string a = (dir / "a.beb").string();
    {
        RettungsSchreiber w;
        std::mutex m;
        int meldungen = 0;
        w.FertigMelden([&] {
            std::lock_guard lock(m);
            ++meldungen;
        });
        for (std::uint8_t i = 1; i <= 50; ++i) w.Schreiben(a, std::vector<std::uint8_t>(1000, i));
        w.Warten();
        // The first may start at once; of those waiting behind it only the newest.
        EXPECT_GE(meldungen, 1);
        EXPECT_EQ(ReadWholeFile(a), std::vector<std::uint8_t>(1000, 50));
        // The memory of the bytes written is handed back once, for the next.
        const std::vector<std::uint8_t> raum = w.Raum();
        EXPECT_GE(raum.capacity(), 1000u);
        EXPECT_EQ(w.Raum().capacity(), 0u);
        w.FertigMelden(nullptr);
        w.Schreiben(a, std::vector<std::uint8_t>(10, 7));
    }
    // Gone with bytes still waiting: they were written first.
    EXPECT_EQ(ReadWholeFile(a), std::vector<std::uint8_t>(10, 7));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}
