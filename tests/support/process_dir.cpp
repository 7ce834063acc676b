#include "process_dir.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace beb::test {
namespace {

struct Folder {
    std::filesystem::path path;
    std::filesystem::path started;

    Folder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/beb-test-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("test folder");
            std::abort();
        }
        path = pattern;
        std::error_code ec;
        started = std::filesystem::current_path(ec);
        ::setenv("TMPDIR", path.c_str(), 1);
        std::filesystem::current_path(path);
    }
    ~Folder() {
        std::error_code ec;
        if (!started.empty()) std::filesystem::current_path(started, ec);
        std::filesystem::remove_all(path, ec);
    }
};

Folder& Instance() {
    static Folder folder;
    return folder;
}

// Made before main, so that nothing a test does comes before it.
[[maybe_unused]] const bool kMade = (Instance(), true);

} // namespace

const std::filesystem::path& ProcessDir() { return Instance().path; }

} // namespace beb::test
