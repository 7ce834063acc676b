#include "process_dir.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace beb::test {
namespace {

std::filesystem::path MakeFolder(const std::string& parent) {
    std::string pattern = parent + "/beb-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("test folder");
        std::abort();
    }
    return pattern;
}

// Working folder and temporary folder follow the test's folder; GoogleTest's
// TempDir() reads TMPDIR too.
void Enter(const std::filesystem::path& dir) {
    ::setenv("TMPDIR", dir.c_str(), 1);
    std::filesystem::current_path(dir);
}

struct Folder {
    std::filesystem::path process;
    std::filesystem::path test; // empty outside a GoogleTest test
    std::filesystem::path started;

    Folder() {
        const char* base = std::getenv("TMPDIR");
        process = MakeFolder(base && *base ? base : "/tmp");
        std::error_code ec;
        started = std::filesystem::current_path(ec);
        // Qt keeps its own settings (QtProject.conf, written by the file
        // dialogs) under the configuration home, fonts are cached under the
        // cache home: both into this folder, not the user's.
        ::setenv("HOME", process.c_str(), 1);
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            ::unsetenv(var);
        Enter(process);
    }
    ~Folder() {
        std::error_code ec;
        if (!started.empty()) std::filesystem::current_path(started, ec);
        std::filesystem::remove_all(process, ec);
    }
};

Folder& Instance() {
    static Folder folder;
    return folder;
}

// Made before main, so that nothing a test does comes before it.
[[maybe_unused]] const bool kMade = (Instance(), true);

} // namespace

const std::filesystem::path& TestDir() {
    const Folder& f = Instance();
    return f.test.empty() ? f.process : f.test;
}

void EnterFreshTestDir() {
    Folder& f = Instance();
    f.test = MakeFolder(f.process.string());
    Enter(f.test);
}

void LeaveTestDir() {
    Folder& f = Instance();
    if (f.test.empty()) return;
    Enter(f.process);
    std::error_code ec;
    std::filesystem::remove_all(f.test, ec);
    f.test.clear();
}

} // namespace beb::test
