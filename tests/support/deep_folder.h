#pragma once
// A folder in the test's own folder so deep that a name of `room` bytes ends
// its path at the longest one the system takes.
#include "process_dir.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace beb::test {

inline std::string DeepFolder(std::size_t room) {
    const std::size_t pathMax = std::size_t(::pathconf("/", _PC_PATH_MAX));
    std::string folder = TestDir().string();
    const std::size_t want = pathMax - 1 - room - 1;
    while (folder.size() < want) {
        const std::size_t left = want - folder.size() - 1;
        std::size_t n = std::min<std::size_t>(left, 200);
        if (left - n == 1) --n; // never one byte left over, which no folder could take
        folder += "/" + std::string(n, 'o');
        std::filesystem::create_directory(folder);
    }
    return folder;
}

} // namespace beb::test
