// Where a save writes and what stands there: names near the longest a
// folder takes, a folder gone while the plan is open, a FIFO or a device at
// the name, and a plan with more than one name.
#include "core/base/files.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "plan_test_support.h"
#include "process_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace beb;
using beb::test::RecordingMessages;
namespace fs = std::filesystem;

namespace {

struct SavePlaces : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    RecordingMessages msg;
    std::string dir = beb::test::TestDir().string();
    std::string err;
    bool needsName = false;

    // A plan loaded from path, then changed.
    std::unique_ptr<PlanDocument> Loaded(const std::string& path) {
        PlanDocument starter(host);
        starter.NeuesModell();
        EXPECT_TRUE(DateiAbSpeichern(starter, path, err)) << err;
        auto doc = std::make_unique<PlanDocument>(host);
        LoadFromFile(*doc, path, msg);
        doc->Schriftfeld->Blattzahl = 9;
        doc->Changed = true;
        msg.texts.clear();
        return doc;
    }
    std::vector<std::string> Entries(const std::string& d) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(d)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

// A plan whose name is as long as the folder allows saves: the temporary
// then takes a short name of its own, and nothing is left beside the plan.
TEST_F(SavePlaces, NamesUpToTheLongestSave) {
    for (std::size_t length : {200u, 239u, 243u, 250u, 255u}) {
        SCOPED_TRACE(length);
        // Latin-1 bytes count as one byte each.
        const std::string name = std::string(length - 4, '\xe4') + ".beb";
        ASSERT_EQ(name.size(), length);
        const std::string path = dir + "/" + name;
        auto doc = Loaded(path);
        ASSERT_EQ(doc->FFileName, path);
        ASSERT_TRUE(CmSave(*doc, msg, err, needsName)) << err;
        EXPECT_TRUE(msg.texts.empty());
        EXPECT_EQ(ReadWholeFile(path), WritePlan(*doc));
        EXPECT_EQ(Entries(dir), std::vector<std::string>{name});
        fs::remove(path);
    }
}

// A folder renamed or deleted while its plan is open, and a FIFO or device
// at the plan's name: told as what they are, with "Speichern unter" offered;
// nothing is written anywhere.
TEST_F(SavePlaces, WhatStandsInTheWayIsToldAndSpeichernUnterOffered) {
    fs::create_directory(dir + "/alt");
    auto renamed = Loaded(dir + "/alt/plan.beb");
    fs::rename(dir + "/alt", dir + "/neu");
    fs::create_directory(dir + "/weg");
    auto gone = Loaded(dir + "/weg/plan.beb");
    fs::remove_all(dir + "/weg");
    auto fifo = Loaded(dir + "/pipe.beb");
    fs::remove(dir + "/pipe.beb");
    ASSERT_EQ(::mkfifo((dir + "/pipe.beb").c_str(), 0600), 0);
    PlanDocument device(host);
    device.NeuesModell();
    device.SetFileName("/dev/null");

    struct Case {
        PlanDocument* doc;
        std::string told;
    } const cases[] = {
        {renamed.get(), "Der Ordner " + dir + "/alt ist nicht mehr vorhanden (umbenannt oder gelöscht)"},
        {gone.get(), "Der Ordner " + dir + "/weg ist nicht mehr vorhanden (umbenannt oder gelöscht)"},
        {fifo.get(), "Unter dem Namen " + dir + "/pipe.beb steht keine gewöhnliche Datei, sondern ein Ordner, ein "
                                                "Gerät, eine Pipe oder ein Socket"},
        {&device, "Unter dem Namen /dev/null steht keine gewöhnliche Datei, sondern ein Ordner, ein Gerät, eine "
                  "Pipe oder ein Socket"},
    };
    const std::vector<std::string> before = Entries(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        for (MsgAnswer a : {MsgAnswer::No, MsgAnswer::Yes}) {
            msg.texts.clear();
            msg.answer = a;
            c.doc->Changed = true;
            EXPECT_FALSE(CmSave(*c.doc, msg, err, needsName));
            EXPECT_EQ(needsName, a == MsgAnswer::Yes);
            EXPECT_EQ(err, "");
            ASSERT_EQ(msg.texts.size(), 1u);
            EXPECT_EQ(msg.texts[0], c.told + ": der Plan kann dort nicht gespeichert werden. Den Plan mit "
                                             "„Speichern unter“ an einer anderen Stelle speichern?");
            EXPECT_TRUE(c.doc->Changed);
        }
    }
    EXPECT_EQ(Entries(dir), before);
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    // "Speichern unter" onto a FIFO or a device says what stands there.
    for (const std::string& target : {dir + "/pipe.beb", std::string("/dev/null")}) {
        EXPECT_FALSE(SpeichernUnter(device, target, err));
        EXPECT_EQ(err, "Die Datei " + target +
                           " kann nicht gespeichert werden: es ist keine gewöhnliche Datei, sondern ein Gerät, eine "
                           "Pipe oder ein Socket.");
        EXPECT_EQ(device.FFileName, "/dev/null");
    }
}

// A plan with a second name (a hard link): the save would part the names,
// so it asks; "Nein" writes nothing, "Ja" gives this name the new plan and
// leaves the other one as it was.
TEST_F(SavePlaces, AHardLinkedPlanIsAskedAbout) {
    auto doc = Loaded(dir + "/plan.beb");
    ASSERT_EQ(::link((dir + "/plan.beb").c_str(), (dir + "/zweitname.beb").c_str()), 0);
    const std::vector<std::uint8_t> old = ReadWholeFile(dir + "/plan.beb");
    msg.answer = MsgAnswer::No;
    EXPECT_FALSE(CmSave(*doc, msg, err, needsName));
    EXPECT_FALSE(needsName);
    EXPECT_EQ(err, "");
    ASSERT_EQ(msg.texts.size(), 1u);
    EXPECT_EQ(msg.texts[0], "Die Datei " + dir +
                                "/plan.beb hat noch 1 weitere(n) Namen (harte Verknüpfung). Speichern legt unter "
                                "diesem Namen eine neue Datei an; unter den anderen Namen bleibt der Plan, wie er "
                                "war. Trotzdem speichern?");
    EXPECT_EQ(ReadWholeFile(dir + "/plan.beb"), old);
    msg.answer = MsgAnswer::Yes;
    EXPECT_TRUE(CmSave(*doc, msg, err, needsName)) << err;
    EXPECT_EQ(ReadWholeFile(dir + "/plan.beb"), WritePlan(*doc));
    EXPECT_EQ(ReadWholeFile(dir + "/zweitname.beb"), old);
    // Parted, the next save asks nothing.
    msg.texts.clear();
    doc->Changed = true;
    EXPECT_TRUE(CmSave(*doc, msg, err, needsName)) << err;
    EXPECT_TRUE(msg.texts.empty());
}
