// Files from outside: special files, oversized and damaged plans, careful
// saves and a plan changed on disk by someone else.
#include "core/app/startup.h"
#include "core/base/errors.h"
#include "core/base/files.h"
#include "core/line/kappa_table.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/print/settings_file.h"
#include "core/signal/signal.h"
#include "core/stamp/stamp.h"
#include "plan_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>

using namespace beb;
using beb::test::RecordingMessages;
namespace fs = std::filesystem;

namespace {

class DirHost : public DefaultHost {
public:
    std::string dir;
    std::string writableDir() const override { return dir; }
};

struct HostileFilesTest : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    RecordingMessages msg;
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("hostile_files_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path(name);
    }

    std::vector<std::uint8_t> starterBytes() {
        PlanDocument doc(host);
        doc.NeuesModell();
        return WritePlan(doc);
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Runs f with a time limit; a reader stuck on the FIFO is released by a
// writer so that the test fails instead of hanging.
bool finishesPromptly(const std::string& fifo, const std::function<void()>& f) {
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        done.get();
        return true;
    }
    const int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) ::close(w);
    done.wait();
    return false;
}

} // namespace

TEST_F(HostileFilesTest, SpecialFilesAreRefusedWithoutWaitingOnThem) {
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = path("ordner.beb");
    fs::create_directory(folder);

    struct Case {
        std::string file;
        std::string cause;
    };
    for (const Case& c : {Case{fifo, "keine gewöhnliche Datei"}, Case{folder, "ein Ordner"},
                          Case{path("fehlt.beb"), "nicht vorhanden"}}) {
        std::string plan, kappa;
        bool kappaFailed = false;
        EXPECT_TRUE(finishesPromptly(fifo, [&] {
            PlanDocument doc(host);
            try {
                LoadFromFile(doc, c.file, msg);
            } catch (const std::runtime_error& e) {
                plan = e.what();
            }
            kappaFailed = LeseKappaDatei(c.file).fehler;
        })) << c.file;
        EXPECT_EQ(plan, "Die Datei " + c.file + " kann nicht geöffnet werden: " +
                            (c.cause == "ein Ordner" ? "es ist ein Ordner, keine Datei"
                             : c.cause == "nicht vorhanden"
                                 ? "sie ist nicht vorhanden"
                                 : "es ist keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket") +
                            ".");
        EXPECT_TRUE(kappaFailed) << c.file;
    }

    // The settings file in the writable folder.
    DirHost h;
    h.dir = dir.string();
    ASSERT_EQ(::mkfifo(SettingsFilePath(h).c_str(), 0600), 0);
    PrintSettings settings;
    bool loaded = true;
    EXPECT_TRUE(finishesPromptly(SettingsFilePath(h), [&] { loaded = LoadPrintSettings(h, settings); }));
    EXPECT_FALSE(loaded);
}

TEST_F(HostileFilesTest, OversizedPlansAreRefused) {
    // A count of total connections no title block can hold, behind a valid
    // header and record start: the rest of the file is random bytes.
    auto bytes = starterBytes();
    const std::size_t gvCount = 8 + 225 + 1 + 24 + 5 * 104 + 4 + 4 * 51 + 4 * 21 + 6 * 51;
    std::int32_t n = 0;
    std::memcpy(&n, &bytes[gvCount], 4);
    ASSERT_EQ(n, 2); // a new title block's rows
    bytes.resize(gvCount);
    std::uint32_t x = 12345;
    for (int i = 0; i < 4 << 20; ++i) {
        x = x * 1103515245u + 12345u;
        bytes.push_back(std::uint8_t(x >> 24));
    }
    // Rows that fit in the file, more than a plan holds: the first are kept
    // with a note, and the reading goes on after the list.
    const std::int32_t tooMany = 1001;
    std::memcpy(&bytes[gvCount], &tooMany, 4);
    {
        PlanDocument doc(host);
        try {
            const LoadResult res = ReadPlan(doc, bytes, msg);
            EXPECT_EQ(doc.Schriftfeld->GV.size(), 1000u);
            EXPECT_EQ(res.gekuerzteListen, std::vector<std::string>{"Der Plan enthält 1000 Gesamtverbindungen im "
                                                             "Schriftfeld, höchstens 999: die ersten wurden "
                                                             "gelesen, die übrigen 1 fehlen beim Speichern."});
        } catch (const EFileFormatError&) {
            // The random bytes after the list may be no plan: refused as damaged, not for the count.
        }
    }
    // More rows than the file holds: a file cut short, read no further than
    // the list can hold.
    const std::int32_t huge = 1086955;
    std::memcpy(&bytes[gvCount], &huge, 4);
    {
        PlanDocument doc(host);
        const LoadResult res = ReadPlan(doc, bytes, msg);
        EXPECT_TRUE(res.endedEarly);
        EXPECT_EQ(doc.Schriftfeld->GV.size(), 1000u);
    }

    // A file larger than any plan is refused before it is read (sparse: no disk used).
    const std::string big = write("gross.beb", starterBytes());
    fs::resize_file(big, kMaxPlanBytes + 1);
    PlanDocument doc(host);
    try {
        LoadFromFile(doc, big, msg);
        ADD_FAILURE() << "an oversized file was loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Die Datei " + big + " ist kein Plan: sie ist mit " +
                                             std::to_string(kMaxPlanBytes + 1) + " Bytes zu groß (höchstens " +
                                             std::to_string(kMaxPlanBytes) + " Bytes).");
    }
}

// A real stored as no number or infinite: an input of the calculation is
// kept as read and computes nothing, a place or a label is held where it can
// be drawn; each with a note naming the element and the field, all in one
// message. Saved, the plan reopens as the same plan.
TEST_F(HostileFilesTest, NonFiniteNumbersAreKeptOrHeldWithANoteEach) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    PlanDocument fresh(host);
    fresh.NeuesModell();
    const std::vector<std::uint8_t> clean = WritePlan(fresh);

    PlanDocument src(host);
    src.NeuesModell();
    ASSERT_NE(src.StreckeKette, nullptr);
    ASSERT_NE(src.TVKette, nullptr);
    ASSERT_GE(src.StreckeKette->Kappa.size(), 2u);
    // Reals read one by one (a TV's currents) and inside records (a line's band).
    src.TVKette->ITVB = nan;
    src.TVKette->kmTVB = -inf;
    src.StreckeKette->Kappa[1].Kappa = inf;
    src.StreckeKette->Kappa[1].Anfkm = nan;
    const std::string file = write("nan.beb", WritePlan(src));

    PlanDocument doc(host);
    LoadFromFile(doc, file, msg);
    const std::string tv = "Teilverbindung " + doc.TVKette->FIndex, st = "Strecke " + doc.StreckeKette->FIndex;
    const std::string belassen = ", außerhalb ";
    const std::vector<std::string> erwartet = {
        "4 Werte der Datei lagen außerhalb ihres Bereichs:",
        tv + ": ITVB ist keine Zahl, außerhalb 0 … 999,999 kA; so belassen",
        tv + ": kmTVB war -unendlich, außerhalb -999,999 … 999,999 km; gesetzt auf -999,999.",
        st + ": Kappa[].Anfkm ist keine Zahl, außerhalb -999,999 … 999,999 km; so belassen",
        st + ": Kappa[].Kappa ist unendlich, außerhalb 0,0001 … 5 S/m; so belassen",
    };
    std::string alle;
    for (const std::string& t : msg.texts) alle += t + "\n";
    for (const std::string& e : erwartet) EXPECT_NE(alle.find(e), std::string::npos) << e << "\nin\n" << alle;
    EXPECT_TRUE(std::isnan(doc.TVKette->ITVB));
    EXPECT_EQ(doc.TVKette->kmTVB, -999.999);
    EXPECT_EQ(doc.StreckeKette->Kappa[1].Kappa, inf);
    EXPECT_TRUE(std::isnan(doc.StreckeKette->Kappa[1].Anfkm));
    // Nothing is computed with them.
    EXPECT_FALSE(doc.TVKette->Ergebnis.Gueltig());
    const std::vector<std::uint8_t> gespeichert = WritePlan(doc);
    PlanDocument wieder(host);
    LoadFromFile(wieder, write("wieder.beb", gespeichert), msg);
    EXPECT_EQ(WritePlan(wieder), gespeichert);

    // A clean plan gives no such note, and a plan saved by this program
    // loads to the same bytes.
    msg.texts.clear();
    PlanDocument once(host);
    LoadFromFile(once, write("clean.beb", clean), msg);
    EXPECT_TRUE(msg.texts.empty());
    const std::vector<std::uint8_t> resaved = WritePlan(once);
    PlanDocument again(host);
    LoadFromFile(again, write("resaved.beb", resaved), msg);
    EXPECT_TRUE(msg.texts.empty());
    EXPECT_EQ(WritePlan(again), resaved);
}

// The same for the reals of a signal's own record and of a stamp's base
// record.
TEST_F(HostileFilesTest, NonFiniteNumbersInSignalsAndStampsAreKeptOrHeld) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    PlanDocument src(host);
    src.NeuesModell();
    ASSERT_NE(src.Signalkette, nullptr);
    src.Signalkette->SKabel.Mitlauf = nan;
    src.Signalkette->SMast.Lang = inf; // would make the signal's frame unrepresentable
    TStempel* st = src.NewStempel();
    st->FIndex = "ZE1";
    st->kmText.km = -inf;
    st->StempelbildFaktor = nan;
    src.StempelAdd(st);

    PlanDocument doc(host);
    LoadFromFile(doc, write("nan.beb", WritePlan(src)), msg);
    ASSERT_FALSE(msg.texts.empty());
    EXPECT_EQ(msg.texts.back().rfind("4 Werte der Datei lagen außerhalb ihres Bereichs:", 0), 0u) << msg.texts.back();
    EXPECT_TRUE(std::isnan(doc.Signalkette->SKabel.Mitlauf));
    EXPECT_EQ(doc.Signalkette->SMast.Lang, 10000.0);
    ASSERT_NE(doc.StempelKette, nullptr);
    EXPECT_EQ(doc.StempelKette->kmText.km, 0.0);
    EXPECT_EQ(doc.StempelKette->StempelbildFaktor, 0.0);
}

TEST_F(HostileFilesTest, SaveKeepsModeAndLinksAndLeavesNothingBehind) {
    PlanDocument doc(host);
    doc.NeuesModell();
    const std::vector<std::uint8_t> bytes = WritePlan(doc);
    std::string err;

    // The permissions stay; no temporary file is left beside the plan.
    for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
        const std::string p = write("rechte.beb", {1, 2, 3});
        ASSERT_EQ(::chmod(p.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileAtomic(p, bytes, err)) << err;
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(ReadWholeFile(p), bytes);
        EXPECT_EQ(entries(), std::vector<std::string>{"rechte.beb"});
        fs::remove(p);
    }

    // A link stays a link; the file it points to gets the plan. A prepared
    // link at the old temporary name is never written through.
    fs::create_directory(dir / "ablage");
    const std::string real = write("ablage/echt.beb", {1, 2, 3});
    const std::string victim = write("opfer", {9, 9, 9});
    fs::create_symlink("ablage/echt.beb", dir / "plan.beb");
    fs::create_symlink("opfer", dir / "plan.beb.tmp~");
    ASSERT_TRUE(WriteFileAtomic(path("plan.beb"), bytes, err)) << err;
    EXPECT_TRUE(fs::is_symlink(dir / "plan.beb"));
    EXPECT_EQ(ReadWholeFile(real), bytes);
    EXPECT_EQ(ReadWholeFile(victim), (std::vector<std::uint8_t>{9, 9, 9}));
    EXPECT_EQ(entries(), (std::vector<std::string>{"ablage", "opfer", "plan.beb", "plan.beb.tmp~"}));
    fs::remove(dir / "plan.beb.tmp~");

    // A write that fails midway (the file-size limit stands in for a full
    // disk): the old file is whole, nothing is left, and the cause is told.
    const std::vector<std::uint8_t> old = ReadWholeFile(real);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = WriteFileAtomic(path("plan.beb"), bytes, err);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(ok);
    EXPECT_EQ(err, "Die Datei " + path("plan.beb") + " kann nicht gespeichert werden: die Datei wird zu groß.");
    EXPECT_EQ(ReadWholeFile(real), old);
    EXPECT_EQ(entries(), (std::vector<std::string>{"ablage", "opfer", "plan.beb"}));
    EXPECT_EQ(fs::directory_iterator(dir / "ablage")->path().filename(), "echt.beb");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "ablage"), fs::directory_iterator()), 1);

    // A folder in the plan's place is not replaced.
    fs::create_directory(dir / "ordner.beb");
    EXPECT_FALSE(WriteFileAtomic(path("ordner.beb"), bytes, err));
    EXPECT_EQ(err, "Die Datei " + path("ordner.beb") + " kann nicht gespeichert werden: es ist ein Ordner, keine Datei.");
}

TEST_F(HostileFilesTest, ASaveAsksBeforeOverwritingAFileChangedOnDisk) {
    const std::string file = write("zwei.beb", starterBytes());
    PlanDocument a(host), b(host);
    LoadFromFile(a, file, msg);
    LoadFromFile(b, file, msg);
    msg.texts.clear();
    std::string err;
    bool needsName = false;

    // Saving twice from one window asks nothing.
    b.Changed = true;
    ASSERT_TRUE(CmSave(b, msg, err, needsName)) << err;
    ASSERT_TRUE(CmSave(b, msg, err, needsName)) << err;
    EXPECT_TRUE(msg.texts.empty());
    const std::vector<std::uint8_t> fromB = ReadWholeFile(file);

    // The other window was loaded before: it asks, "Nein" keeps b's file.
    a.Changed = true;
    a.Schriftfeld->Blattzahl = 77;
    msg.answer = MsgAnswer::No;
    EXPECT_FALSE(CmSave(a, msg, err, needsName));
    EXPECT_TRUE(err.empty());
    EXPECT_TRUE(a.Changed);
    ASSERT_EQ(msg.texts.size(), 1u);
    EXPECT_EQ(msg.texts[0], "Die Datei " + file +
                                " wurde seit dem Laden oder letzten Speichern in diesem Fenster von einem anderen "
                                "Fenster oder Programm geändert. Trotzdem speichern und die Datei überschreiben?");
    EXPECT_EQ(ReadWholeFile(file), fromB);

    // "Ja" overwrites, and from then on this window's saves ask nothing.
    msg.answer = MsgAnswer::Yes;
    EXPECT_TRUE(CmSave(a, msg, err, needsName)) << err;
    EXPECT_FALSE(a.Changed);
    EXPECT_EQ(ReadWholeFile(file), WritePlan(a));
    msg.texts.clear();
    EXPECT_TRUE(CmSave(a, msg, err, needsName)) << err;
    EXPECT_TRUE(msg.texts.empty());

    // A file deleted meanwhile holds nothing to lose: it is written again.
    fs::remove(file);
    msg.answer = MsgAnswer::No;
    EXPECT_TRUE(CmSave(a, msg, err, needsName)) << err;
    EXPECT_TRUE(msg.texts.empty());
    EXPECT_EQ(ReadWholeFile(file), WritePlan(a));
}

TEST_F(HostileFilesTest, IgnoredCommandLineArgumentsAreTold) {
    const std::string plan = write("plan.beb", starterBytes());
    struct Case {
        std::string arg;
        StartDecision::Action action;
        std::string hinweis;
    };
    for (const Case& c :
         {Case{"-geometry", StartDecision::AskForFile, "Die Option -geometry kennt das Programm nicht; sie wird übergangen."},
          Case{"/gibt/es/nicht.beb", StartDecision::AskForFile,
               "Die Datei /gibt/es/nicht.beb ist nicht vorhanden (oder keine gewöhnliche Datei); bitte eine Datei wählen."},
          Case{plan, StartDecision::OpenFile, ""}}) {
        const StartDecision d = DecideStart({c.arg}, host);
        EXPECT_EQ(d.action, c.action) << c.arg;
        EXPECT_EQ(d.hinweis, c.hinweis) << c.arg;
    }
}
