#include "core/base/own_folders.h"
#include "process_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

using namespace beb;
namespace fs = std::filesystem;

namespace {

EnvLookup From(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

} // namespace

// The folder comes from the XDG variable or HOME; without a usable one there
// is none and a reason, and nothing is made anywhere.
TEST(OwnFolders, TheBaseIsTheUsersOrThereIsNone) {
    const std::string t = beb::test::TestDir().string();
    fs::create_directory(t + "/home");
    fs::create_directory(t + "/xdg");
    struct Case {
        OwnFolderKind kind;
        std::map<std::string, std::string> env;
        std::string path; // "" : none
        std::string why;  // part of the reason
    } const cases[] = {
        {OwnFolderKind::Config, {{"HOME", t + "/home"}}, t + "/home/.config/Prog", ""},
        {OwnFolderKind::Data, {{"HOME", t + "/home/"}}, t + "/home/.local/share/Prog", ""},
        {OwnFolderKind::Data, {{"HOME", t + "/home"}, {"XDG_DATA_HOME", t + "/xdg"}}, t + "/xdg/Prog", ""},
        // An XDG folder that is relative or missing is passed over for HOME.
        {OwnFolderKind::Config, {{"HOME", t + "/home"}, {"XDG_CONFIG_HOME", "xdg"}}, t + "/home/.config/Prog", ""},
        {OwnFolderKind::Config, {{"HOME", t + "/home"}, {"XDG_CONFIG_HOME", t + "/weg"}}, t + "/home/.config/Prog", ""},
        {OwnFolderKind::Config, {}, "", "HOME ist nicht gesetzt"},
        {OwnFolderKind::Data, {{"HOME", ""}}, "", "HOME ist nicht gesetzt"},
        {OwnFolderKind::Data, {{"HOME", "/"}}, "", "kein eigener Ordner"},
        {OwnFolderKind::Data, {{"HOME", "//"}}, "", "kein eigener Ordner"},
        {OwnFolderKind::Config, {{"HOME", "home"}}, "", "kein eigener Ordner"},
        {OwnFolderKind::Config, {{"HOME", t + "/fehlt"}}, "", "kein eigener Ordner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + c.why);
        const OwnFolder f = ProgramOwnFolder(c.kind, "Prog", From(c.env));
        EXPECT_EQ(f.path, c.path);
        if (c.why.empty()) {
            EXPECT_EQ(f.why, "");
            struct stat st {};
            ASSERT_EQ(::lstat(f.path.c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        } else {
            EXPECT_NE(f.why.find(c.why), std::string::npos) << f.why;
        }
    }
    EXPECT_FALSE(fs::exists("/.config/Prog"));
    EXPECT_FALSE(fs::exists(t + "/fehlt"));
}

// A link planted at the program's folder is never followed; a link as the
// home folder or its .config is the user's own arrangement and is.
TEST(OwnFolders, APlantedLinkIsRefused) {
    const std::string t = beb::test::TestDir().string();
    fs::create_directories(t + "/home/.config");
    fs::create_directory(t + "/anderswo");
    fs::create_directory_symlink(t + "/anderswo", t + "/home/.config/Prog");
    const OwnFolder f = ProgramOwnFolder(OwnFolderKind::Config, "Prog", From({{"HOME", t + "/home"}}));
    EXPECT_EQ(f.path, "");
    EXPECT_NE(f.why.find("Verknüpfung"), std::string::npos) << f.why;

    fs::create_directories(t + "/echt/.local");
    fs::create_directory_symlink(t + "/echt", t + "/heim");
    const OwnFolder g = ProgramOwnFolder(OwnFolderKind::Data, "Prog", From({{"HOME", t + "/heim"}}));
    EXPECT_EQ(g.path, t + "/heim/.local/share/Prog");
    EXPECT_TRUE(fs::is_directory(t + "/echt/.local/share/Prog"));

    // A file where the folder should be is no folder of the program's.
    fs::create_directories(t + "/h2/.config");
    { FILE* f2 = std::fopen((t + "/h2/.config/Prog").c_str(), "w"); ASSERT_TRUE(f2); std::fclose(f2); }
    EXPECT_EQ(ProgramOwnFolder(OwnFolderKind::Config, "Prog", From({{"HOME", t + "/h2"}})).path, "");
}
