// The main of the GoogleTest program. ctest starts it once per test file
// (--beb_file=FILE, the file's path below tests/core) rather than once per
// test, since starting the sanitized program costs more than most tests;
// each test still gets a folder of its own (process_dir.h).
#include "process_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

class FreshFolderPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { beb::test::EnterFreshTestDir(); }
    void OnTestEnd(const ::testing::TestInfo&) override { beb::test::LeaveTestDir(); }
};

// The test's source file below tests/core, whichever way the compiler was
// given the path (absolute, or relative to the build folder).
std::string_view BelowTestsCore(std::string_view file) {
    constexpr std::string_view root = "tests/core/";
    const std::size_t at = file.rfind(root);
    return at == std::string_view::npos ? file : file.substr(at + root.size());
}

// The filter naming every test defined in `file`; empty when none is.
std::string FilterForFile(std::string_view file) {
    std::string filter;
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& t = *suite.GetTestInfo(j);
            if (BelowTestsCore(t.file()) != file) continue;
            if (!filter.empty()) filter += ':';
            filter += std::string(t.test_suite_name()) + "." + t.name();
        }
    }
    return filter;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    constexpr std::string_view option = "--beb_file=";
    std::string selected;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, option.size()) != option) {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
        const std::string filter = FilterForFile(arg.substr(option.size()));
        // A file that defines no test is a mistake in the build, not a pass.
        if (filter.empty()) {
            std::fprintf(stderr, "no test is defined in %s\n", argv[i] + option.size());
            return 2;
        }
        selected += (selected.empty() ? "" : ":") + filter;
    }
    if (!selected.empty()) GTEST_FLAG_SET(filter, selected);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFolderPerTest);
    return RUN_ALL_TESTS();
}
