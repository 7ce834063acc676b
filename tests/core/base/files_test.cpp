#include "core/base/files.h"

#include "deep_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace beb;
namespace fs = std::filesystem;

using beb::test::DeepFolder;

// A file whose path is within a few bytes of the longest the system takes
// saves, also onto itself, and leaves no temporary behind; the chooser is
// told how long a name the folder still takes.
TEST(Files, AFileAtTheLongestPathSavesOntoItself) {
    for (const std::size_t room : {std::size_t(8), std::size_t(40)}) {
        const std::string folder = DeepFolder(room);
        EXPECT_EQ(LongestSaveName(folder), room);
        const std::string path = folder + "/" + std::string(room - 4, 'p') + ".beb";
        for (const std::uint8_t b : {std::uint8_t(1), std::uint8_t(2)}) {
            std::string error;
            ASSERT_TRUE(WriteFileAtomic(path, {b, b}, error)) << error;
            ReadFileError re;
            EXPECT_EQ(ReadRegularFile(path, 16, re), (std::vector<std::uint8_t>{b, b}));
        }
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++files;
        EXPECT_EQ(files, 1u) << "a temporary left in " << folder.size() << " bytes deep";
    }
    // A folder that leaves no room takes no name.
    EXPECT_EQ(LongestSaveName(DeepFolder(0)), 0u);
}
