#include "core/app/closequery.h"
#include "core/app/startup.h"
#include "core/app/tiling.h"
#include "core/app/window_fit.h"
#include "recording_messages.h"

#include "process_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace beb;

namespace {

class FakeHost : public DefaultHost {
public:
    std::set<std::string> files;
    bool fileExists(const std::string& p) const override { return files.count(p) > 0; }
};

using beb::test::RecordingMessages;

} // namespace

TEST(AppStartup, CommandLineDecision) {
    FakeHost host;
    host.files = {"/home/a/Nord.beb", "-odd.beb", "plan.beb"};
    struct Case {
        std::vector<std::string> args;
        StartDecision::Action action;
        std::string file;
    };
    const std::vector<Case> cases = {
        {{}, StartDecision::AskForFile, ""},
        {{""}, StartDecision::AskForFile, ""},
        {{"/home/a/Nord.beb"}, StartDecision::OpenFile, "/home/a/Nord.beb"}, // absolute path that exists
        {{"/home/a/fehlt.beb"}, StartDecision::AskForFile, ""},              // slash, nothing there
        {{"-odd.beb"}, StartDecision::AskForFile, ""},                       // a minus always marks an option
        {{"-x", "plan.beb"}, StartDecision::AskForFile, ""},                 // only the first argument counts
        {{"plan.beb", "-x"}, StartDecision::OpenFile, "plan.beb"},
        {{"fehlt.beb"}, StartDecision::OpenFile, "fehlt.beb"}, // the plan window reports it
    };
    for (const auto& c : cases) {
        const StartDecision d = DecideStart(c.args, host);
        EXPECT_EQ(d.action, c.action) << (c.args.empty() ? "(none)" : c.args.front());
        EXPECT_EQ(d.file, c.file);
    }
}

TEST(AppStartup, HelpPopupTextsByContext) {
    const std::string datei = ".topic 140\r\nFalsch\r\n.topic  141 \r\nSchlie\xDFt den Dialog.\r\nZweite Zeile\r\n\r\n"
                              ".topic 1410\nAuch falsch\n";
    struct Case {
        std::int32_t context;
        std::string text;
    };
    const Case cases[] = {
        {141, "Schließt den Dialog.\nZweite Zeile"}, // Windows-1252, CR LF, blanks around the number
        {140, "Falsch"},
        {1410, "Auch falsch"},
        {14, ""},  // no topic: nothing, not a part of another's number
        {0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpPopupTextOf(datei, c.context), c.text) << c.context;
    EXPECT_EQ(HelpPopupTextOf(".topic 7\nGr\xC3\xB6\xC3\x9F" "e", 7), "Größe"); // UTF-8 stays
    EXPECT_EQ(HelpPopupTextOf("", 7), "");
    EXPECT_EQ(HelpPopupTextOf(".topic 7", 7), "");
    EXPECT_EQ(HelpPopupText("/gibt/es/nicht/Kelvor.txt", 7), "");
    EXPECT_EQ(HelpContextMissingText(141, "/opt/kelvor/Kelvor.txt"),
              "Keine Hilfe zum Thema 141 gefunden\r/opt/kelvor/Kelvor.txt");
}

// The help index lists every topic in the file's order, each as the popup of
// its context would show it.
TEST(AppStartup, HelpIndexListsEveryTopic) {
    struct Case {
        std::string file;
        std::vector<HelpTopic> topics;
    };
    const Case cases[] = {
        {"", {}},
        {"ohne Thema\n", {}}, // text before the first topic belongs to none
        {"Vorrede\n.topic 2\r\nZwei\r\n\r\n.topic 1\nEins\nnoch eins \n",
         {{"2", "Zwei", ""}, {"1", "Eins\nnoch eins", ""}}},
        {".topic 5\n.topic  6\t\nSechs", {{"5", "", ""}, {"6", "Sechs", ""}}}, // an empty topic is still one
        {".topic 7\nA\n.topic 7\nB", {{"7", "A", ""}, {"7", "B", ""}}},           // the popup takes the first
        {".topic 8\nGr\xF6\xDF" "e\n.topic 9\nGr\xC3\xB6\xC3\x9F" "e", {{"8", "Größe", ""}, {"9", "Größe", ""}}},
        // The title follows the number.
        {".topic 3 Drucken\nDas Blatt\n.topic 4\tSeite \xBBKappa\xAB \r\nT",
         {{"3", "Das Blatt", "Drucken"}, {"4", "T", "Seite »Kappa«"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpTopicsOf(c.file), c.topics) << c.file;
    // The help window heads a topic by its title, else by its text's start.
    EXPECT_EQ(HelpTopicHeading({"3", "Das Blatt", "Drucken"}), "Drucken");
    EXPECT_EQ(HelpTopicHeading({"100", "Bezeichnung des Elements. Der Name erscheint", ""}), "Bezeichnung des Elements");
    EXPECT_EQ(HelpTopicHeading({"201", "Seiten des Dialogs:\nAnordnung", ""}), "Seiten des Dialogs");
    EXPECT_EQ(HelpPopupTextOf(".topic 7\nA\n.topic 7\nB", 7), "A");
    EXPECT_TRUE(HelpTopics("/gibt/es/nicht/Kelvor.txt").empty());
}

TEST(AppStartup, Texts) {
    EXPECT_EQ(HelpFilePath("/opt/kelvor"), "/opt/kelvor/Kelvor.txt");
    EXPECT_EQ(HelpFilePath("/opt/kelvor/"), "/opt/kelvor/Kelvor.txt");
    EXPECT_EQ(HelpMissingText("/opt/kelvor/Kelvor.txt"), "Hilfe-Datei nicht gefunden\r/opt/kelvor/Kelvor.txt");
    EXPECT_EQ(OnlineText(true), "Internetstatus: am Netz");
    EXPECT_EQ(OnlineText(false), "Internetstatus: kein Netz");
    EXPECT_EQ(AboutVersionText(), "Version: 0.90b");
    EXPECT_EQ(SplashVersionText(), "Version 0.90b");
    EXPECT_EQ(ProgramPathText("/opt/kelvor/kelvor"), "Programmpfad: /opt/kelvor/kelvor");

    EXPECT_EQ(FileNameCaption(""), "unbenannt");
    EXPECT_EQ(LoadedCaption("/p/Nord.beb", 20), "/p/Nord.beb Status:20");
}

TEST(AppStartup, MissingHelpIsToldAtTheFirstStartOfEachUser) {
    const std::filesystem::path base = beb::test::ProcessDir() / "help_notice";
    std::filesystem::create_directories(base / "anna");
    std::filesystem::create_directories(base / "bernd");
    const std::string help = "/opt/kelvor/Kelvor.txt";
    struct Start {
        std::string user;
        bool helpThere;
        bool told;
    };
    const Start starts[] = {
        {"anna", true, false},  // help there: nothing to tell, nothing remembered
        {"anna", false, true},  // first start without help
        {"anna", false, false}, // told before
        {"bernd", false, true}, // another user is told once too
        {"bernd", false, false},
        {"gibtsnicht", false, true}, // no folder to remember it in: told every time
        {"gibtsnicht", false, true},
        {"", false, true}, // no folder of the user's own at all: nothing written anywhere
        {"", false, true},
    };
    for (const Start& s : starts) {
        FakeHost host;
        if (s.helpThere) host.files.insert(help);
        const std::string dir = s.user.empty() ? std::string() : (base / s.user).string();
        EXPECT_EQ(HelpNoticeAtStart(host, help, dir), s.told) << s.user;
    }
    EXPECT_FALSE(std::filesystem::exists(base / "gibtsnicht"));
    EXPECT_FALSE(std::filesystem::exists(std::string(HelpNoticeMarkName)));
    // A link planted at the mark's name is replaced, never written through.
    const std::filesystem::path victim = base / "opfer";
    std::filesystem::create_directories(base / "carla");
    std::filesystem::create_symlink(victim, base / "carla" / std::string(HelpNoticeMarkName));
    FakeHost host;
    EXPECT_TRUE(HelpNoticeAtStart(host, help, (base / "carla").string()));
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(base / "carla" / std::string(HelpNoticeMarkName))));
    EXPECT_FALSE(std::filesystem::exists(victim));
}

TEST(AppCloseQuery, AnswersDecideAndAFailedSaveKeepsTheWindow) {
    struct Case {
        bool changed;
        MsgAnswer answer;
        bool saveWorks;
        bool mayClose;
        bool changedAfter;
        int saves;
    };
    const Case cases[] = {
        {false, MsgAnswer::Cancel, true, true, false, 0},
        {true, MsgAnswer::Yes, true, true, false, 1},
        {true, MsgAnswer::Yes, false, false, true, 1}, // save dialog cancelled or write failed
        {true, MsgAnswer::No, true, true, true, 0},
        {true, MsgAnswer::Cancel, true, false, true, 0},
    };
    for (const Case& c : cases) {
        RecordingMessages m;
        m.answer = c.answer;
        bool changed = c.changed;
        int saves = 0;
        const bool may = PlanCloseQuery(changed, "/p/Nord.beb", m, [&] {
            ++saves;
            return c.saveWorks;
        });
        EXPECT_EQ(may, c.mayClose);
        EXPECT_EQ(changed, c.changedAfter);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(m.texts.size(), c.changed ? 1u : 0u);
    }
    EXPECT_EQ(CloseQueryText("/p/Nord.beb"), "Änderungen in /p/Nord.beb, die noch nicht gespeichert sind. Speichern?");
    EXPECT_EQ(CloseQueryText(""), "Änderungen in unbenannter Datei, die noch nicht gespeichert sind. Speichern?");
}

TEST(AppTiling, PiecesFillTheArea) {
    EXPECT_TRUE(TileRects(0, 100, 100, TileMode::SideBySide).empty());
    EXPECT_EQ(TileRects(3, 100, 50, TileMode::SideBySide),
              (std::vector<TileRect>{{0, 0, 33, 50}, {33, 0, 33, 50}, {66, 0, 34, 50}}));
    EXPECT_EQ(TileRects(2, 100, 51, TileMode::OneAboveOther),
              (std::vector<TileRect>{{0, 0, 100, 25}, {0, 25, 100, 26}}));
    EXPECT_EQ(IconRects(3, 40, 20, 100, 200),
              (std::vector<TileRect>{{0, 180, 40, 20}, {40, 180, 40, 20}, {0, 160, 40, 20}}));
}

TEST(AppWindowFit, WindowsOpenWhollyOnTheScreen) {
    // A 1366 x 768 screen with a panel of 40 pixels at the bottom.
    const TileRect screen{0, 0, 1366, 728};
    const WindowFrame frame{6, 34, 6, 6};
    struct Case {
        TileRect asked;
        TileRect placed;
    };
    const Case cases[] = {
        {{100, 100, 654, 549}, {100, 100, 654, 549}},  // fits where it is
        {{-9, -50, 654, 549}, {6, 34, 654, 549}},      // moved in, frame and all
        {{900, 400, 654, 549}, {706, 173, 654, 549}},  // moved back from the far corner
        {{0, 0, 1384, 711}, {6, 34, 1354, 688}},       // larger than the screen: as large as it leaves
        {{2000, 2000, 3000, 3000}, {6, 34, 1354, 688}},
    };
    for (const Case& c : cases) {
        const TileRect r = FitWindow(c.asked, frame, screen);
        EXPECT_EQ(r, c.placed) << c.asked.x << "," << c.asked.y << " " << c.asked.w << "x" << c.asked.h;
        EXPECT_TRUE(WindowOnScreen(r, frame, screen));
    }
    EXPECT_FALSE(WindowOnScreen({0, 0, 1384, 711}, frame, screen));
    // A screen not at the origin (the second of two).
    EXPECT_EQ(FitWindow({0, 0, 400, 300}, frame, {1366, 0, 1024, 768}), (TileRect{1372, 34, 400, 300}));
    const WindowFrame wider = WiderFrame(frame, {2, 40, 2, 10});
    EXPECT_EQ(wider.top, 40);
    EXPECT_EQ(wider.left, 6);
    EXPECT_EQ(wider.bottom, 10);
}
