/*
 * Checks how the print settings travel to and from beb.ini. The fixture gives each test its own
 * program and data folders and a host that names them; a test then puts a file there, saves or
 * loads through the host, and looks at the exact bytes left on disk. Saving needs an existing
 * beb.ini, so most tests put one first. The tests outside the fixture feed text straight to the
 * settings and ini functions, without a disk.
 */
#include "core/print/ini_file.h"
#include "core/print/settings_file.h"
#include "plan_test_support.h"
#include "process_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace beb {
namespace {

namespace fs = std::filesystem;

// A program folder and a per-user folder in a fresh temporary folder.
class SettingsFile : public ::testing::Test {
protected:
    // Both folders are read from the strings at each call, so a test can redirect the host after
    // SetUp.
    struct Host : DefaultHost {
        std::string prog, data;
        std::string programDir() const override { return prog; }
        std::string writableDir() const override { return data; }
    } host;
    fs::path root;

    void SetUp() override {
        root = beb::test::ProcessDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Leftovers of an interrupted run would otherwise count as existing settings, so the
        // folder is emptied before it is built.
        fs::remove_all(root);
        fs::create_directories(root / "prog");
        fs::create_directories(root / "data");
        host.prog = (root / "prog").string();
        host.data = host.prog; // the program's folder is writable
    }
    void TearDown() override { fs::remove_all(root); }

    // Binary mode keeps \r\n as written. The temporary stream closes at the end of the statement,
    // so the file is complete before the next call reads it.
    static void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // A file that cannot be opened gives an empty string, the same as an empty file.
    static std::string get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SettingsFile, WrittenOnlyWhenTheFileExists) {
    PrintSettings s;
    EXPECT_EQ(SavePrintSettings(host, s), SettingsWrite::NoFile);
    EXPECT_FALSE(fs::exists(root / "prog" / "beb.ini"));
    EXPECT_FALSE(LoadPrintSettings(host, s));

    // An empty file is enough to permit saving; the sections and keys are then created.
    put(root / "prog" / "beb.ini", "");
    s.DruckerArt = 2;
    s.NeuerPlanStempel = false;
    s.maxGrenzeX = 1189;
    s.maxGrenzeY = 841;
    ASSERT_EQ(SavePrintSettings(host, s), SettingsWrite::Written);
    // DruckFormat does not hold DruckerArt as it stands: 2 is written as 1 here, and 1 as 2
    // further down.
    EXPECT_EQ(get(root / "prog" / "beb.ini"), "[Drucker]\nDruckFormat=1\nPlottmaxX=1189\nPlottmaxY=841\n"
                                               "[Stempel]\nNeuerPlan=0\n");
    // A second close updates the same file in place.
    s.DruckerArt = 1;
    s.maxGrenzeX = 1600;
    ASSERT_EQ(SavePrintSettings(host, s), SettingsWrite::Written);
    EXPECT_EQ(get(root / "prog" / "beb.ini"), "[Drucker]\nDruckFormat=2\nPlottmaxX=1600\nPlottmaxY=841\n"
                                               "[Stempel]\nNeuerPlan=0\n");
    EXPECT_FALSE(fs::exists(root / "prog" / "beb.ini.neu"));
}

TEST_F(SettingsFile, ALinkPlantedAtItsNameIsReplacedNotWrittenThrough) {
    put(root / "opfer", "[Drucker]\nDruckFormat=1\ngeheim\n");
    fs::create_symlink(root / "opfer", root / "prog" / "beb.ini");
    PrintSettings s;
    // This would be stored as DruckFormat=2, while the link's target holds 1, so a write through
    // the link would change the target visibly.
    s.DruckerArt = 1;
    ASSERT_EQ(SavePrintSettings(host, s), SettingsWrite::Written);
    EXPECT_FALSE(fs::is_symlink(root / "prog" / "beb.ini"));
    EXPECT_EQ(get(root / "opfer"), "[Drucker]\nDruckFormat=1\ngeheim\n");
}

TEST_F(SettingsFile, ValuesRoundTripThroughTheFile) {
    put(root / "prog" / "beb.ini", "; Einstellungen\r\n[Sonst]\r\nx=1\r\n");
    // The factor is not stored in the file; loading derives it from the kind, 2.3 for 2 and 1.2
    // for 1. The second and third rows move x and y away from the defaults 1600 and 1200, so these
    // must come from the file too.
    const struct {
        std::uint8_t art;
        double faktor;
        bool neu;
        std::int32_t x, y;
    } cases[] = {{2, 2.3, true, 1600, 1200}, {1, 1.2, false, 841, 594}, {1, 1.2, true, 1, 1}};
    for (const auto& c : cases) {
        PrintSettings out;
        out.DruckerArt = c.art;
        out.NeuerPlanStempel = c.neu;
        out.maxGrenzeX = c.x;
        out.maxGrenzeY = c.y;
        ASSERT_EQ(SavePrintSettings(host, out), SettingsWrite::Written);
        PrintSettings in;
        // Start values that differ from the expected ones, so a field the load leaves alone is
        // noticed.
        in.DruckerArt = 0;
        in.SchriftFaktor = 9;
        in.NeuerPlanStempel = !c.neu;
        ASSERT_TRUE(LoadPrintSettings(host, in));
        EXPECT_EQ(in.DruckerArt, c.art);
        EXPECT_EQ(in.SchriftFaktor, c.faktor);
        EXPECT_EQ(in.NeuerPlanStempel, c.neu);
        EXPECT_EQ(in.maxGrenzeX, c.x);
        EXPECT_EQ(in.maxGrenzeY, c.y);
    }
    // The rest of the file and its line ends stay.
    const std::string text = get(root / "prog" / "beb.ini");
    // The new section goes after the existing lines and takes over their \r\n.
    EXPECT_EQ(text.rfind("; Einstellungen\r\n[Sonst]\r\nx=1\r\n[Drucker]\r\n", 0), 0u) << text;
}

TEST_F(SettingsFile, KeysMatchWhateverTheCaseAndKeepTheirSpelling) {
    put(root / "prog" / "beb.ini", "[DRUCKER]\n  plottmaxx = 700 \nfoo=bar\n[stempel]\nneuerplan=1\n");
    PrintSettings s;
    ASSERT_TRUE(LoadPrintSettings(host, s));
    EXPECT_EQ(s.maxGrenzeX, 700);
    s.maxGrenzeX = 800;
    s.DruckerArt = 2;
    ASSERT_EQ(SavePrintSettings(host, s), SettingsWrite::Written);
    // A key that is present keeps its spelling but loses the blanks around it. Missing keys go to
    // the end of their own section, ahead of [stempel], and PlottmaxY gets the default 1200
    // because the file named none. The unknown foo stays.
    EXPECT_EQ(get(root / "prog" / "beb.ini"),
              "[DRUCKER]\nplottmaxx=800\nfoo=bar\nDruckFormat=1\nPlottmaxY=1200\n[stempel]\nneuerplan=1\n");
}

TEST(SettingsText, DamagedOrForeignValuesLeaveTheSettings) {
    const char* texts[] = {
        "",
        "[Drucker\nDruckFormat=1\n",                 // broken header: no section
        "[Drucker]\nDruckFormat=7\nPlottmaxX=abc\nPlottmaxY=-5\n[Stempel]\nNeuerPlan=ja\n",
        "DruckFormat=1\nPlottmaxX=5\n",              // keys outside any section
        "[Drucker]\n=1\n\x01\x02\xff\0\n[Stempel]NeuerPlan=0\n",
        "[Drucker]\nPlottmaxX=99999999999999\n",
    };
    for (const char* t : texts) {
        PrintSettings s;
        ApplySettingsText(std::string_view(t, std::char_traits<char>::length(t)), s);
        // Untouched defaults to compare with: none of these texts may change a single field.
        const PrintSettings d;
        EXPECT_EQ(s.DruckerArt, d.DruckerArt) << t;
        EXPECT_EQ(s.SchriftFaktor, d.SchriftFaktor) << t;
        EXPECT_EQ(s.maxGrenzeX, d.maxGrenzeX) << t;
        EXPECT_EQ(s.maxGrenzeY, d.maxGrenzeY) << t;
        EXPECT_EQ(s.NeuerPlanStempel, d.NeuerPlanStempel) << t;
    }
    PrintSettings big;
    ApplySettingsText("[Drucker]\nPlottmaxX=2000\nPlottmaxY=1300\n", big);
    // Larger values are not taken over: 2000 and 1300 end at 1600 and 1200, which are also the
    // defaults.
    EXPECT_EQ(big.maxGrenzeX, 1600);
    EXPECT_EQ(big.maxGrenzeY, 1200);
    // A damaged file still takes the settings without losing its lines.
    const std::string raw = std::string("\x01\x02[x\n\xff\0garbage\n", 15);
    const std::string upd = UpdateSettingsText(raw, PrintSettings{});
    EXPECT_EQ(upd.rfind(std::string("\x01\x02[x\n\xff\0garbage\n", 15), 0), 0u);
    PrintSettings back;
    // The opposite of what was written, so only a real read of the updated text can turn it back
    // to true.
    back.NeuerPlanStempel = false;
    ApplySettingsText(upd, back);
    EXPECT_TRUE(back.NeuerPlanStempel);
}

TEST_F(SettingsFile, AnOversizedFileIsNeitherReadNorRewritten) {
    // The semicolons alone fill the limit, and the 22 bytes in front take the file over it.
    const std::string huge = "[Drucker]\nPlottmaxX=5\n" + std::string(kSettingsFileMaxBytes, ';');
    put(root / "prog" / "beb.ini", huge);
    PrintSettings s;
    EXPECT_FALSE(LoadPrintSettings(host, s));
    EXPECT_EQ(s.maxGrenzeX, 1600);
    // Failed, not NoFile: the file is there but is left as it is.
    EXPECT_EQ(SavePrintSettings(host, s), SettingsWrite::Failed);
    EXPECT_EQ(get(root / "prog" / "beb.ini").size(), huge.size());
}

TEST_F(SettingsFile, ReadOnlyProgramFolderKeepsAPerUserCopy) {
    host.data = (root / "data").string();
    put(root / "prog" / "beb.ini", "[Drucker]\nPlottmaxX=900\n");
    PrintSettings s;
    // The data folder has no file yet, so the values come from the program's folder.
    ASSERT_TRUE(LoadPrintSettings(host, s));
    EXPECT_EQ(s.maxGrenzeX, 900);
    s.maxGrenzeX = 1000;
    // The file in the program's folder is enough to permit saving, though the copy in the data
    // folder does not exist yet.
    ASSERT_EQ(SavePrintSettings(host, s), SettingsWrite::Written);
    EXPECT_EQ(get(root / "prog" / "beb.ini"), "[Drucker]\nPlottmaxX=900\n");
    PrintSettings again;
    ASSERT_TRUE(LoadPrintSettings(host, again));
    // Once there are two files the user's own wins: 1000, not the 900 still in the program's
    // folder.
    EXPECT_EQ(again.maxGrenzeX, 1000);
    EXPECT_EQ(SettingsFilePath(host), (root / "data" / "beb.ini").string());
}

// Neither the program's folder nor one of the user's own to write in: the
// settings are read from the program's folder, written nowhere, and the
// confirmation says why.
TEST_F(SettingsFile, NoWritableFolderWritesNothing) {
    host.data.clear();
    EXPECT_EQ(SettingsFilePath(host), "");
    PrintSettings s;
    EXPECT_EQ(SavePrintSettings(host, s), SettingsWrite::NoFile);
    // With no settings file at all there is nothing to report, so the message stays empty.
    EXPECT_EQ(ConfirmPrintSettings(host, s, s), "");
    put(root / "prog" / "beb.ini", "[Drucker]\nPlottmaxX=900\n");
    ASSERT_TRUE(LoadPrintSettings(host, s));
    EXPECT_EQ(s.maxGrenzeX, 900);
    s.maxGrenzeX = 1000;
    PrintSettings shared;
    EXPECT_EQ(ConfirmPrintSettings(host, s, shared),
              "Die Einstellungen können nicht gespeichert werden: das Programm hat keinen Ordner, in den es "
              "schreiben darf.");
    // The new value still reaches the shared settings, although it could not be stored.
    EXPECT_EQ(shared.maxGrenzeX, 1000);
    EXPECT_EQ(get(root / "prog" / "beb.ini"), "[Drucker]\nPlottmaxX=900\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 2); // prog, data
    // An empty folder name joined with the file name would point into the working directory, so
    // that place is checked too.
    EXPECT_FALSE(fs::exists("beb.ini"));
}

TEST(IniFileText, QuotesBlanksAndFirstEntryWin) {
    IniFile ini("[A]\nk = \"x y\" \nk=second\n[B]\nk=b\n");
    // Section and key match in any case, the quotes and outer blanks are dropped, and the first of
    // the two k entries counts.
    EXPECT_EQ(ini.ReadString("a", "K"), "x y");
    EXPECT_EQ(ini.ReadString("B", "k"), "b");
    EXPECT_FALSE(ini.ReadString("C", "k"));
    ini.WriteString("B", "new", "1");
    ini.WriteString("C", "k", "2");
    // A new key goes to the end of its section and a new section to the end of the text; the lines
    // already there keep their odd spacing and the repeated key.
    EXPECT_EQ(ini.Text(), "[A]\nk = \"x y\" \nk=second\n[B]\nk=b\nnew=1\n[C]\nk=2\n");
}

} // namespace
} // namespace beb
