// Damaged plans are refused with the element that is damaged, or read as far
// as they are sound with a word about what was left; saves never write
// through the rescue file's link, ask before replacing a write-protected
// file, offer another place for a write-protected folder and clear away
// what killed saves left.
#include "core/base/binstream.h"
#include "core/base/errors.h"
#include "core/base/files.h"
#include "core/plan/mouse_edit.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_dump.h"
#include "core/plan/plan_file.h"
#include "core/base/dump.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace beb;
using beb::test::RecordingMessages;
namespace fs = std::filesystem;

namespace {

// Where the parts of a plan's bytes lie.
struct Layout {
    // Each chain's field is the offset of its presence byte, which is 1 when the chain has
    // elements. The first record of a filled chain starts one byte later. The field end is the
    // length of the whole plan and is compared with the bytes written.
    std::size_t tracks, signals, tvs, lines, strom, stamps, end;
    std::size_t firstTV; // the first TV record
};

struct PlanDamageTest : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    RecordingMessages msg;
    // Each test works in a directory named after itself, so tests of this fixture do not meet each
    // other's files.
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("plan_damage_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left its directory behind, and old files would distort
        // the directory listings and existence checks.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Write permission has to be back before the directory can be emptied. This touches only
        // the directory itself, so a test that protects a subfolder must restore that one on its
        // own.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the bytes are in the file before its path is returned.
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path(name);
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // A directory iterator gives no fixed order; sorting makes the list comparable with a
        // literal one.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The starter model (two signals, a TV, a line) with seven stamps.
    void build(PlanDocument& doc) const {
        doc.NeuesModell();
        for (int i = 1; i <= 7; ++i) {
            TStempel* s = doc.NewStempel();
            s->FIndex = "ZE" + std::to_string(i);
            s->BezText.t = "Anmerkung-" + std::to_string(i);
            doc.StempelAdd(s);
        }
    }

    // Finds the offsets by writing each record into a scratch writer and adding up the sizes, in
    // the order of the chains in the file. It holds only for a plan without tracks and without a
    // current chain: those two are counted as a single presence byte, so signals is tracks + 1 and
    // stamps is strom + 1. An element type added to build() would need its records counted here
    // too.
    static Layout layoutOf(PlanDocument& doc) {
        auto sizeOf = [](auto write) {
            BinWriter w;
            write(w);
            return w.size();
        };
        Layout l{};
        l.tracks = 8 + sizeOf([&](BinWriter& w) { doc.Schriftfeld->SpeichernProjektDaten(w); });
        l.signals = l.tracks + 1;
        // Starts just after the presence byte of the signals; the loop then adds the size of each
        // signal, which leaves the offset on the presence byte of the TVs. The later chains follow
        // the same pattern.
        l.tvs = l.signals + 1;
        for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) l.tvs += sizeOf([&](BinWriter& w) { s->SpeichernSignalDaten(w); });
        l.firstTV = l.tvs + 1;
        l.lines = l.tvs + 1;
        for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) l.lines += sizeOf([&](BinWriter& w) { t->SpeichernTVDaten(w); });
        l.strom = l.lines + 1;
        for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF)
            l.strom += sizeOf([&](BinWriter& w) { s->SpeichernStreckeDaten(w); });
        l.stamps = l.strom + 1;
        l.end = l.stamps + 1;
        for (TStempel* s = doc.StempelKette; s; s = s->FStempelNachF)
            l.end += sizeOf([&](BinWriter& w) { s->SpeichernStempelDaten(w); });
        return l;
    }

    static std::size_t count(const TStempel* s) {
        std::size_t n = 0;
        for (; s; s = s->FStempelNachF) ++n;
        return n;
    }
};

} // namespace

TEST_F(PlanDamageTest, APresenceByteOrARecordOutOfTheFormatRefusesThePlanNamingWhere) {
    PlanDocument plan(host);
    build(plan);
    const std::vector<std::uint8_t> good = WritePlan(plan);
    const Layout at = layoutOf(plan);
    // Ties the computed offsets to what the writer really produces. If the format grows, the test
    // stops here instead of damaging the wrong bytes further down.
    ASSERT_EQ(at.end, good.size());
    ASSERT_EQ(good[at.stamps], 1);
    ASSERT_EQ(good[at.signals], 1);

    const std::string head = "Fehler im Beeinflussungsdateiformat: ";
    auto presence = [&](const char* kette, std::size_t where, int v) {
        return head + "das Kennbyte der " + kette + " an Byte " + std::to_string(where) + " ist " + std::to_string(v) +
               " (erlaubt sind 0 und 1).";
    };
    const std::int32_t one = 1;
    // The bytes of a case overwrite existing ones and never change the length, so the offsets
    // after them stay valid. The TV case writes 1, 0, 0, 0 right behind the atom data: the section
    // count as a little-endian 1, one below the minimum of 2.
    struct Case {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes; // written at offset
        std::string message;
    } cases[] = {
        {"stamps 3", at.stamps, {3}, presence("Stempelkette", at.stamps, 3)},
        {"signals 2", at.signals, {2}, presence("Signalkette", at.signals, 2)},
        {"tracks 255", at.tracks, {255}, presence("Gleiskette", at.tracks, 255)},
        {"TVs 2", at.tvs, {2}, presence("Teilverbindungskette", at.tvs, 2)},
        {"lines 9", at.lines, {9}, presence("Streckenkette", at.lines, 9)},
        {"current chain 7", at.strom, {7}, presence("Stromkette", at.strom, 7)},
        {"a TV of one section", at.firstTV + TAtom::kAtomDatenSize,
         {std::uint8_t(one), 0, 0, 0},
         head + "Teilverbindung TV1 (Datensatz 1 der Teilverbindungskette, ab Byte " + std::to_string(at.firstTV) +
             "): 1 Abschnitte, mindestens 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the sound bytes again, so that only one damage is present and the
        // message can be compared in full.
        std::vector<std::uint8_t> bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + std::ptrdiff_t(c.offset));
        PlanDocument doc(host);
        try {
            LoadFromFile(doc, write("kaputt.beb", bytes), msg);
            // Reached only if loading did not throw; without it a plan wrongly accepted would pass
            // the test in silence.
            ADD_FAILURE() << "the damaged plan was taken";
        } catch (const EFileFormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }

    // A valid title block followed by random bytes: the first presence byte
    // is no 0 or 1, so the bytes are never read as an empty plan.
    std::vector<std::uint8_t> random(good.begin(), good.begin() + std::ptrdiff_t(at.tracks));
    // A fixed seed and unsigned arithmetic, which wraps in a defined way, give the same 65536
    // bytes on every run.
    std::uint32_t x = 99;
    for (int i = 0; i < 1 << 16; ++i) random.push_back(std::uint8_t((x = x * 1103515245u + 12345u) >> 24));
    // Sets the presence byte of the tracks to 128, so the refusal does not depend on what the
    // generator happened to yield there.
    random[at.tracks] = 0x80;
    PlanDocument doc(host);
    EXPECT_THROW(ReadPlan(doc, random, msg), EFileFormatError);
}

// The kind byte of an element record says nothing its chain does not: a
// stamp whose byte reads "TV" is still a stamp, also where the reader moves
// it back onto the sheet (which once treated it as a TV).
TEST_F(PlanDamageTest, AnElementsKindByteIsItsChainsWhateverTheFileSays) {
    PlanDocument plan(host);
    build(plan);
    // Elements far off the sheet make the reader move them back, which is the path where the kind
    // of an element could matter. The signal goes the other way, to the left.
    for (TStempel* s = plan.StempelKette; s; s = s->FStempelNachF) s->Null.X += 1000000; // off the sheet
    plan.Signalkette->Null.X -= 1000000;
    const std::vector<std::uint8_t> good = WritePlan(plan);
    const Layout at = layoutOf(plan);
    // Loads the bytes and writes the plan again, so any difference in the loaded state that
    // reaches the file shows up as a difference in bytes.
    auto read = [&](const std::vector<std::uint8_t>& bytes) {
        PlanDocument doc(host);
        LoadFromFile(doc, write("art.beb", bytes), msg);
        return WritePlan(doc);
    };
    // The yardstick is the sound file after one reading, not the sound file itself, because
    // reading moves the elements and so changes the coordinates that are saved.
    const std::vector<std::uint8_t> expected = read(good);
    const struct {
        const char* what;
        // The kind is the first byte of a record. The four records are the first of their chains,
        // and with seven kinds each this gives 28 readings.
        std::size_t record;
    } records[] = {{"signal", at.signals + 1}, {"TV", at.firstTV}, {"line", at.lines + 1}, {"stamp", at.stamps + 1}};
    for (const auto& r : records)
        for (const TElement kind : {TElement::Nichts, TElement::Signal, TElement::Strecke, TElement::TVerb,
                                    TElement::SSSfeld, TElement::Stemp, TElement(200)}) {
            SCOPED_TRACE(std::string(r.what) + " read as kind " + std::to_string(int(kind)));
            std::vector<std::uint8_t> bytes = good;
            bytes[r.record] = std::uint8_t(kind);
            EXPECT_EQ(read(bytes), expected);
        }
}

TEST_F(PlanDamageTest, BytesAfterThePlanAreToldAndSavingOverThemAsks) {
    PlanDocument plan(host);
    build(plan);
    const std::vector<std::uint8_t> good = WritePlan(plan);
    // One byte checks the smallest excess, and 1234567 checks that the message groups the digits
    // as 1.234.567.
    for (std::size_t extra : {std::size_t(1), std::size_t(1234567)}) {
        SCOPED_TRACE(extra);
        std::vector<std::uint8_t> bytes = good;
        // Growing the vector keeps the plan unchanged in front and fills only the added tail with
        // 0x5A.
        bytes.resize(good.size() + extra, 0x5A);
        const std::string file = write("rest.beb", bytes);
        PlanDocument doc(host);
        msg.texts.clear();
        const LoadResult res = LoadFromFile(doc, file, msg);
        EXPECT_EQ(res.trailingBytes, extra);
        EXPECT_FALSE(res.endedEarly);
        const std::string zahl = extra == 1 ? "1" : "1.234.567";
        ASSERT_EQ(msg.texts.size(), 1u);
        EXPECT_EQ(msg.texts[0], "Nach dem Ende des Plans folgen in der Datei noch " + zahl +
                                    " Byte, die zu keinem Element gehören. Der Plan wurde gelesen, so weit er "
                                    "stimmig ist; beim Speichern fehlen diese Bytes.");
        // Every element is kept.
        EXPECT_EQ(count(doc.StempelKette), 7u);
        PlanDocument sound(host);
        LoadFromFile(sound, write("gut.beb", good), msg);
        // Both sides are written again after loading, so the comparison covers the plan as read
        // and leaves the tail out of it.
        EXPECT_EQ(WritePlan(doc), WritePlan(sound));

        // "Speichern" asks; "Nein" leaves the file as it was, "Ja" writes the plan.
        std::string err;
        bool needsName = false;
        msg.texts.clear();
        msg.answer = MsgAnswer::No;
        // False with an empty error text and needsName unset means that the user declined: there
        // is nothing to report and no other file name to ask for.
        EXPECT_FALSE(CmSave(doc, msg, err, needsName));
        EXPECT_TRUE(err.empty());
        EXPECT_FALSE(needsName);
        ASSERT_EQ(msg.texts.size(), 1u);
        EXPECT_EQ(msg.texts[0], "Die Datei " + file + " enthielt beim Laden nach dem Ende des Plans noch " + zahl +
                                    " Byte, die nicht gelesen wurden. Speichern ersetzt die Datei ohne sie. "
                                    "Trotzdem speichern?");
        // Compared with the tail included, since a declined save must not shorten the file either.
        EXPECT_EQ(ReadWholeFile(file), bytes);
        msg.answer = MsgAnswer::Yes;
        EXPECT_TRUE(CmSave(doc, msg, err, needsName)) << err;
        EXPECT_EQ(ReadWholeFile(file), WritePlan(doc));
        // The file holds nothing more to lose: the next save asks nothing.
        msg.texts.clear();
        // The successful save before this also has to clear what the document remembers about the
        // trailing bytes; otherwise the question would come back at each save.
        EXPECT_TRUE(CmSave(doc, msg, err, needsName)) << err;
        EXPECT_TRUE(msg.texts.empty());
        // The recorder is shared by both passes of the loop, so its answer is put back before the
        // next file is loaded.
        msg.answer = MsgAnswer::Ok;
    }
}

TEST_F(PlanDamageTest, TheRescueFileReplacesAPlantedLinkAndNeverWritesThroughIt) {
    PlanDocument doc(host);
    build(doc);
    const std::vector<std::uint8_t> plan = WritePlan(doc);
    // These bytes differ from any plan written here, so a write that went through the link would
    // be noticed.
    const std::vector<std::uint8_t> victim = {'g', 'e', 'h', 'e', 'i', 'm'};
    // The function plant receives the full name of the rescue file and puts the obstacle there
    // before the save. The regular file is the plain counterpart to the three links.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
    } cases[] = {
        {"a link to a file", [&](const std::string& name) { fs::create_symlink(write("opfer", victim), name); }},
        {"a dangling link", [&](const std::string& name) { fs::create_symlink(path("neu"), name); }},
        {"a link to a link", [&](const std::string& name) {
             fs::create_symlink(write("opfer", victim), path("zwischen"));
             fs::create_symlink(path("zwischen"), name);
         }},
        {"a regular file", [&](const std::string& name) { write(fs::path(name).filename().string(), victim); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The directory is emptied for each case because the link targets have fixed names:
        // creating a link whose name exists would throw, and an old target would blur the checks
        // below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        doc.Dateiretter = path("Rettungsdatei.beb");
        c.plant(doc.Dateiretter);
        doc.Changed = true;
        std::string err;
        ASSERT_TRUE(RettungsdateiSchreiben(doc, err)) << err;
        // Writing the rescue file does not count as saving: the plan still has unsaved changes
        // afterwards.
        EXPECT_TRUE(doc.Changed);
        // The link itself must be gone and a regular file stand in its place, whatever the link
        // pointed to.
        EXPECT_FALSE(fs::is_symlink(doc.Dateiretter));
        EXPECT_EQ(ReadWholeFile(doc.Dateiretter), plan);
        // Only the cases that link to an existing file create this target; in the others there is
        // nothing to compare.
        if (fs::exists(path("opfer"))) {
            EXPECT_EQ(ReadWholeFile(path("opfer")), victim);
        }
        // Writing through the dangling link would have created its target, so the target must
        // still not exist.
        EXPECT_FALSE(fs::exists(path("neu")));
    }

    // The plan the user opened through a link is still saved to its target.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string target = write("ziel.beb", victim);
    fs::create_symlink(target, path("verweis.beb"));
    std::string err;
    // Here the user chose the name, so the link is followed: it stays a link and its target
    // receives the plan. This is the opposite of the rule for the rescue file.
    ASSERT_TRUE(SpeichernUnter(doc, path("verweis.beb"), err)) << err;
    EXPECT_TRUE(fs::is_symlink(path("verweis.beb")));
    EXPECT_EQ(ReadWholeFile(target), plan);
}

TEST_F(PlanDamageTest, AWriteProtectedFileIsReplacedOnlyAfterAsking) {
    PlanDocument doc(host);
    build(doc);
    std::string err;
    const std::string file = path("nurlesen.beb");
    ASSERT_TRUE(SpeichernUnter(doc, file, err)) << err;
    const std::vector<std::uint8_t> before = ReadWholeFile(file);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // Changes the plan so that its bytes differ from the saved file. Without this, a file
    // overwritten despite "Nein" would look the same as one left alone.
    doc.Schriftfeld->Blattzahl = 42;
    bool needsName = false;

    msg.answer = MsgAnswer::No;
    EXPECT_FALSE(CmSave(doc, msg, err, needsName));
    EXPECT_TRUE(err.empty());
    ASSERT_EQ(msg.texts.size(), 1u);
    EXPECT_EQ(msg.texts[0], "Die Datei " + file + " ist schreibgeschützt. Trotzdem speichern und die Datei ersetzen?");
    EXPECT_EQ(ReadWholeFile(file), before);

    msg.answer = MsgAnswer::Yes;
    EXPECT_TRUE(CmSave(doc, msg, err, needsName)) << err;
    EXPECT_EQ(ReadWholeFile(file), WritePlan(doc));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds. The mode
    // 0444 has to be carried over to the replacement.
    EXPECT_EQ(st.st_mode & 07777, 0444u); // replaced, still write-protected

    // A writable file asks nothing.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    msg.texts.clear();
    EXPECT_TRUE(CmSave(doc, msg, err, needsName)) << err;
    EXPECT_TRUE(msg.texts.empty());
}

TEST_F(PlanDamageTest, AWriteProtectedFolderOffersSavingElsewhere) {
    PlanDocument doc(host);
    build(doc);
    std::string err;
    fs::create_directory(dir / "ablage");
    const std::string file = path("ablage/plan.beb");
    ASSERT_TRUE(SpeichernUnter(doc, file, err)) << err;
    const std::vector<std::uint8_t> before = ReadWholeFile(file);
    // Mode 0555 still lets the file be read, but no entry can be created or renamed in the folder.
    // The file itself stays writable, so it is the folder that causes the question.
    ASSERT_EQ(::chmod(path("ablage").c_str(), 0555), 0);
    doc.Schriftfeld->Blattzahl = 42;

    // Neither answer writes anything here. The two differ only in needsName, which tells the
    // caller whether to ask for another place.
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        bool needsName = false;
        msg.texts.clear();
        msg.answer = answer;
        EXPECT_FALSE(CmSave(doc, msg, err, needsName));
        EXPECT_TRUE(err.empty());
        EXPECT_EQ(needsName, answer == MsgAnswer::Yes); // "Ja": the window goes on with "Speichern unter"
        ASSERT_EQ(msg.texts.size(), 1u);
        EXPECT_EQ(msg.texts[0], "Der Ordner " + path("ablage") +
                                    " ist schreibgeschützt: der Plan kann dort nicht gespeichert werden. Den Plan "
                                    "mit „Speichern unter“ an einer anderen Stelle speichern?");
        EXPECT_EQ(ReadWholeFile(file), before);
    }
    // Has to happen before TearDown, which unlocks only the outer directory and could not delete
    // the plan inside a protected subfolder.
    fs::permissions(dir / "ablage", fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(PlanDamageTest, TemporariesOfKilledSavesGoAtTheNextSave) {
    PlanDocument doc(host);
    build(doc);
    const std::vector<std::uint8_t> bytes = WritePlan(doc);
    const std::vector<std::uint8_t> junk = {1, 2, 3};
    write("plan.beb", junk);
    // Left by killed saves of this plan: go.
    write("plan.beb.tmp~0123456789ab", junk);
    // The names that are cleared away consist of the plan's name, ".tmp~" and twelve lowercase
    // hexadecimal digits. The entries below each miss one condition: ten digits, capital letters,
    // another plan's name, a directory, a link.
    write("plan.beb.tmp~ffffffffffff", junk);
    // Not of this pattern, of another plan, or not a file: stay.
    write("plan.beb.tmp~0123456789", junk);
    write("plan.beb.tmp~0123456789AB", junk);
    write("anderer.beb.tmp~0123456789ab", junk);
    fs::create_directory(dir / "plan.beb.tmp~aaaaaaaaaaaa");
    fs::create_symlink(path("anderer.beb.tmp~0123456789ab"), path("plan.beb.tmp~bbbbbbbbbbbb"));
    // One a save is writing at this moment (it holds the lock): stays.
    const std::string busy = write("plan.beb.tmp~cccccccccccc", junk);
    // The lock belongs to this open file, not to the process. A second opening of the same file
    // within this test therefore finds it locked, just as if another program were saving.
    const int fd = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The lock must last until WriteFileAtomic has returned, because closing the descriptor
    // releases it and the file would then count as left over.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    std::string err;
    ASSERT_TRUE(WriteFileAtomic(path("plan.beb"), bytes, err)) << err;
    ::close(fd);
    EXPECT_EQ(ReadWholeFile(path("plan.beb")), bytes);
    // Names the whole content of the directory, so it also shows that the save left no temporary
    // of its own. Sorting goes by byte value, which puts digits before lowercase letters.
    EXPECT_EQ(entries(), (std::vector<std::string>{"anderer.beb.tmp~0123456789ab", "plan.beb",
                                                   "plan.beb.tmp~0123456789", "plan.beb.tmp~0123456789AB",
                                                   "plan.beb.tmp~aaaaaaaaaaaa", "plan.beb.tmp~bbbbbbbbbbbb",
                                                   "plan.beb.tmp~cccccccccccc"}));
}

// Absurd layout values (a km label's height, a mast's length, a line's
// label width, a stamp's place) never refuse the plan: each is set to the
// nearest sound value with one note naming the element, the field and both
// values, and the plan saved then reads without a note.
TEST_F(PlanDamageTest, ALayoutValueOutsideItsRuleIsHeldWithANoteNeverRefused) {
    PlanDocument plan(host);
    build(plan);
    // Points into the plan that is written, not the one that is loaded. The expected notes take
    // the identifiers from here.
    TSignal* si = plan.Signalkette;
    si->kmText.h = 2147483647;
    si->SMast.Lang = 1e300;
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the smallest value
    // cannot be given as a negated int literal.
    plan.StreckeKette->BezText.w = -2147483647 - 1;
    plan.StempelKette->ZeiT.ZeiBX = 2147483647;
    plan.TVKette->ITVB = 1e9;
    // The writer stores the values as they are; the limits are applied on reading, which is why
    // the plan takes the way through a file.
    const std::string file = write("absurd.beb", WritePlan(plan));

    PlanDocument doc(host);
    msg.clear();
    ASSERT_NO_THROW(LoadFromFile(doc, file, msg));
    // All five notes arrive in a single message, so a badly damaged plan does not open one window
    // per value.
    ASSERT_EQ(msg.texts.size(), 1u);
    EXPECT_EQ(msg.kinds[0], MsgKind::Warning);
    const std::string& t = msg.texts[0];
    // Each note is searched for on its own, so the test does not fix the order in which the notes
    // appear.
    for (const std::string& note : std::vector<std::string>{
             "5 Werte der Datei lagen außerhalb ihres Bereichs:",
             "\nSignal " + si->FIndex + ": kmText.h war 2147483647, außerhalb -10000 … 10000 mm; gesetzt auf 10000.",
             "\nSignal " + si->FIndex + ": SMast.Lang war 1E300, außerhalb -10000 … 10000 mm; gesetzt auf 10000.",
             "\nStrecke " + plan.StreckeKette->FIndex +
                 ": BezText.w war -2147483648, außerhalb -10000 … 10000 mm; gesetzt auf -10000.",
             "\nStempel ZE1: ZeiT.ZeiBX war 2147483647, außerhalb -100000 … 100000 mm; gesetzt auf 100000.",
             // An input of the calculation is kept as read and computes nothing.
             "\nTeilverbindung " + plan.TVKette->FIndex + ": ITVB ist 1000000000, außerhalb 0 … 999,999 kA; so belassen",
         })
        EXPECT_NE(t.find(note), std::string::npos) << note << "\nin:\n" << t;
    // A layout value is replaced by the nearest limit, here 2147483647 by 10000, whereas the input
    // ITVB keeps its 1e9.
    EXPECT_EQ(doc.Signalkette->kmText.h, 10000);
    EXPECT_EQ(doc.TVKette->ITVB, 1e9);

    // Saved, it reopens as the same plan: the places held, the input as it
    // was, which is told again.
    PlanDocument again(host);
    msg.clear();
    const std::vector<std::uint8_t> gespeichert = WritePlan(doc);
    LoadFromFile(again, write("gehalten.beb", gespeichert), msg);
    // A second round through the file changes no byte: the four values that were held now lie on
    // their limits and are accepted as they are.
    EXPECT_EQ(WritePlan(again), gespeichert);
    ASSERT_EQ(msg.texts.size(), 1u);
    // Only ITVB is still out of range, so the heading changes from five values to the singular.
    // Searching backwards from position 0 can match only at the start, which makes this a test of
    // the prefix.
    EXPECT_EQ(msg.texts[0].rfind("Ein Wert der Datei lag außerhalb seines Bereichs:", 0), 0u) << msg.texts[0];
}
