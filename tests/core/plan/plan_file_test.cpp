/*
 * Round trips of the binary plan format: a test builds a PlanDocument or raw bytes, writes them
 * with WritePlan or a save call, reads them into a fresh document and compares chains, counters,
 * messages and bytes. ReadPlan works on bytes in memory, while LoadFromFile adds the path, caption
 * and messages about the file. Names stored as text in signals, lines, TVs and stamps become
 * pointers or identifiers during reading, and several tests pin down which record wins when a name
 * occurs twice. Message checks depend on order, because one RecordingMessages gathers the texts of
 * a whole test.
 */
#include "core/base/binstream.h"
#include "core/base/errors.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/signal/signal_chain.h"
#include "core/signal/signal_editor.h"
#include "plan_test_support.h"
#include "process_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace beb;
using beb::test::RecordingMessages;

namespace {

// The shortest input ReadPlan accepts: eight bytes, the last being the version character. Seven
// bytes already throw EFileFormatError. The default 'J' reads as 20 and is also what WritePlan
// puts in byte 7.
std::vector<std::uint8_t> HeaderOnly(char version = 'J') {
    return {'Q', 'V', 'j', 0xB2, '0', '0', '0', std::uint8_t(version)};
}

// The host and the message recorder are members, so they outlive the documents, which are locals
// of the test bodies. Texts in msg pile up over several loads; a test that judges a single load
// must clear them first.
struct PlanFileTest : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    RecordingMessages msg;
    std::filesystem::path dir;

    void SetUp() override {
        // The test's own name keeps the folders apart, so tests can reuse a file name without
        // meeting each other's files.
        dir = beb::test::ProcessDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        auto p = dir / name;
        // The stream is a temporary that is destroyed at the end of this statement. The file is
        // therefore flushed and closed before the path is handed to a reader.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p.string();
    }

    std::vector<std::uint8_t> starterBytes() {
        PlanDocument doc(host);
        doc.NeuesModell();
        return WritePlan(doc);
    }
};

} // namespace

TEST_F(PlanFileTest, VersionCharacters) {
    // The digits 2 to 9 stand for themselves, '0' follows as 10, and the letters go on from 'A' =
    // 11 to 'J' = 20. '1', 'K' and the lower-case 'j' all give 21, one above the newest readable
    // version.
    struct Case { char c; int v; } cases[] = {{'2', 2}, {'9', 9}, {'0', 10}, {'A', 11}, {'J', 20}, {'1', 21}, {'j', 21}, {'K', 21}};
    for (auto c : cases) EXPECT_EQ(VersionFromChar(std::uint8_t(c.c)), c.v) << c.c;
}

TEST_F(PlanFileTest, HeaderOnlyLoadsAsEmptyPlanAndSavesSixEmptyPresenceBytes) {
    PlanDocument doc(host);
    auto path = write("h.beb", HeaderOnly());
    LoadFromFile(doc, path, msg);
    EXPECT_EQ(doc.Signalkette, nullptr);
    EXPECT_EQ(doc.Caption, path + " Status:20");
    EXPECT_EQ(doc.FFileName, path);

    auto bytes = WritePlan(doc);
    // Eight header bytes and six presence bytes make 14, the least size at which the loop over the
    // last six cannot reach into the header.
    ASSERT_GE(bytes.size(), 14u);
    EXPECT_EQ(bytes[7], 'J');
    for (std::size_t i = bytes.size() - 6; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << i;
}

TEST_F(PlanFileTest, WrongOrShortHeaderIsAFormatError) {
    // Lengths 0 to 7 each lack at least the version byte, and the empty input must throw as well
    // instead of being read out of bounds.
    for (std::size_t n = 0; n < 8; ++n) {
        PlanDocument doc(host);
        auto b = HeaderOnly();
        b.resize(n);
        EXPECT_THROW(ReadPlan(doc, b, msg), EFileFormatError) << n;
    }
    PlanDocument doc(host);
    auto b = HeaderOnly();
    b[3] = 'x';
    EXPECT_THROW(ReadPlan(doc, b, msg), EFileFormatError);
}

TEST_F(PlanFileTest, NewerVersionIsRefusedAndKeepsNoFileName) {
    PlanDocument doc(host);
    auto path = write("new.beb", HeaderOnly('1'));
    auto res = LoadFromFile(doc, path, msg);
    // A version that is too new is reported through the result and a message, not by an exception.
    // The caption still shows the path and version 21.
    EXPECT_TRUE(res.refusedVersion);
    EXPECT_EQ(doc.Caption, path + " Status:21");
    EXPECT_EQ(doc.FFileName, "");
    ASSERT_EQ(msg.texts.size(), 1u);
    EXPECT_NE(msg.texts[0].find("aktuelle Programmversion"), std::string::npos);
    std::string err;
    bool needsName = false;
    // Since the refused file left FFileName empty, a plain save has no target: it returns false
    // and asks for a name, so the newer file is not overwritten by a document that never took in
    // its content.
    EXPECT_FALSE(CmSave(doc, err, needsName));
    EXPECT_TRUE(needsName);
}

TEST_F(PlanFileTest, ResavingALoadedPlanWritesIdenticalBytes) {
    auto first = starterBytes();
    // The literal is split after \xB2 because a hex escape takes in every hex digit that follows;
    // joined, the zeros would become part of the escape.
    EXPECT_EQ(std::string(first.begin(), first.begin() + 8), std::string("QVj\xB2" "000J"));
    PlanDocument doc(host);
    auto res = ReadPlan(doc, first, msg);
    EXPECT_FALSE(res.endedEarly);
    EXPECT_TRUE(msg.texts.empty());
    EXPECT_EQ(doc.SignalZaehler, 2);
    EXPECT_EQ(doc.StreckeZaehler, 1);
    EXPECT_EQ(doc.TVZaehler, 1);
    // Loading brings a plan up to the current model (limits from the table,
    // mark ranges), so the fixed point is a file that was loaded once.
    auto second = WritePlan(doc);
    PlanDocument again(host);
    ReadPlan(again, second, msg);
    EXPECT_EQ(WritePlan(again), second);
}

TEST_F(PlanFileTest, CountersComeFromTheLastRecordAndLinksResolve) {
    PlanDocument src(host);
    // The identifiers are out of order on purpose. The counter must come out as 2, from the last
    // record SI2, and not as 4, the highest number.
    const char* ids[] = {"SI1", "SI4", "SI2"};
    for (const char* id : ids) {
        TSignal* s = src.NewSignal();
        s->FIndex = id;
        s->BezText.t = std::string("S") + id;
        src.SIAdd(s, msg);
    }
    // A cable distributor whose key a section names.
    src.Signalkette->SiArt = TEArt::Kabelvert;
    src.Signalkette->BezText.t = "X";
    TTeilVerb* tv = src.NewTV();
    tv->FIndex = "TV1";
    tv->TV = "12a";
    tv->TVAbschnitt[0].Typ = TAbschnittArt::NSignal;
    tv->TVAbschnitt[0].AnfBez = "KV X";
    src.TVAdd(tv);
    TTeilVerb* tv0 = src.NewTV();
    tv0->FIndex = "TV2";
    tv0->TV = "0";
    src.TVAdd(tv0);
    TStempel* z = src.NewStempel();
    z->FIndex = "ZE1";
    // No stamp ZE7 exists, so after loading both the link text and the pointer must be empty
    // instead of naming a missing stamp.
    z->StempAFF = "AZE7";
    src.StempelAdd(z);

    auto bytes = WritePlan(src);
    PlanDocument doc(host);
    ReadPlan(doc, bytes, msg);
    EXPECT_EQ(doc.SignalZaehler, 2);
    EXPECT_EQ(doc.TVKette->TVAbschnitt[0].TVBezugSignaltext, "SI1");
    EXPECT_TRUE(doc.TVBuchstabe);
    EXPECT_GE(doc.TVNrmax, 17);
    // Neither "12a", with its letter, nor "0" marks a number as taken. A plain number does: TV "1"
    // sets the first entry.
    for (bool b : doc.TVIst) EXPECT_FALSE(b);
    EXPECT_EQ(doc.StempelKette->StempAFF, "");
    EXPECT_EQ(doc.StempelKette->StempelA, nullptr);
}

// Names carried twice resolve as a walk over the chain did: a TV's line is
// the first of that name, every other link the last; a doubled signal
// identifier is told and left out.
TEST_F(PlanFileTest, DoubledNamesResolveToTheFirstOrLastOfTheChain) {
    PlanDocument src(host);
    // Adds straight to the chain and not through SIAdd with its message sink, so that the doubled
    // SI1 gets into the written bytes and the reader has to deal with it.
    auto signal = [&](const char* id, const char* label, const char* partner) {
        TSignal* s = src.NewSignal();
        s->FIndex = id;
        s->BezText.t = label;
        s->NachbarKabt = partner;
        SignalChain::Add(src.Signalkette, s);
        return s;
    };
    signal("SI1", "A", "SI2");
    const TSignal* gleich = signal("SI2", "A", "");
    signal("SI1", "B", "");
    auto line = [&](const char* id, const char* ref) {
        TStrecke* s = src.NewStrecke();
        s->FIndex = id;
        s->StreckeBezugtext = ref;
        src.StreckeAdd(s);
    };
    line("ST1", "");
    line("ST1", "");
    line("ST2", "ST1");
    TTeilVerb* tv = src.NewTV();
    tv->FIndex = "TV1";
    tv->TV = "1";
    tv->StrBezugSystemt = "ST1";
    tv->TVAbschnitt[1].Typ = TAbschnittArt::NSignal;
    // SI1 and SI2 are both labelled A and so share the key "Signal A". The section was meant for
    // SI2, and the last bearer of the name wins, so it does come back as SI2.
    tv->TVAbschnitt[1].AnfBez = gleich->SignalKey();
    src.TVAdd(tv);
    for (const char* id : {"ZE1", "ZE1", "ZE2"}) {
        TStempel* z = src.NewStempel();
        z->FIndex = id;
        // Only the first stamp finds the chain empty, which gives "Gleis ZE1a", "Gleis ZE1b" and
        // "Gleis ZE2b": the two stamps with the same identifier still differ in their text.
        z->BezText.t = std::string("Gleis ") + id + (src.StempelKette ? "b" : "a");
        z->ZeiArt = TEArt::UfwGleis;
        src.StempelAdd(z);
    }
    // A link between sections, mirrored on the second ZE1.
    src.StempelKette->FStempelNachF->FStempelNachF->StempAFF = "AZE1";
    src.StempelKette->FStempelNachF->StempAFF = "AZE2";

    PlanDocument doc(host);
    ReadPlan(doc, WritePlan(src), msg);
    ASSERT_EQ(msg.texts.size(), 2u);
    EXPECT_EQ(msg.texts[0], "Signal B doppelt");
    // The TV's boundary names a signal by a name two signals bear.
    EXPECT_EQ(msg.texts[1], "Mehrere Signale tragen denselben Namen: \"Signal A\" (TV 1). Die Teilverbindungen "
                            "sind mit dem letzten Signal des Namens verknüpft; bitte prüfen.");
    ASSERT_EQ(SignalChain::Count(doc.Signalkette), 2u);
    EXPECT_EQ(doc.Signalkette->KabelNachbar, doc.Signalkette->FSINachF);
    EXPECT_EQ(doc.TVKette->TVAbschnitt[1].TVBezugSignaltext, "SI2");
    TStrecke* erste = doc.StreckeKette;
    TStrecke* zweite = erste->FStreckeNachF;
    EXPECT_EQ(doc.TVKette->StrBezugSystem, erste);
    // ST2 refers to the second ST1, while the TV above got the first one. Using a single lookup
    // for both kinds of link would break one of these two checks.
    EXPECT_EQ(zweite->FStreckeNachF->StreckeBezugObj, zweite);
    const TStempel* z2 = doc.StempelKette->FStempelNachF->FStempelNachF;
    EXPECT_EQ(z2->StempelA, doc.StempelKette->FStempelNachF);
    // The signal counter follows the signals kept (the doubled last one is
    // left out), so that the saved plan reads back with the same counter.
    EXPECT_EQ(doc.SignalZaehler, 2);
    PlanDocument again(host);
    ReadPlan(again, WritePlan(doc), msg);
    EXPECT_EQ(again.SignalZaehler, doc.SignalZaehler);
}

TEST_F(PlanFileTest, SignalsWithClearedDesignationsSaveAndLoadAgain) {
    // Clearing a designation and opening the signal again names it "tot";
    // two such signals, between numbered ones, in the plan and its rescue file.
    PlanDocument src(host);
    for (const char* name : {"A", "", "C", ""}) {
        TSignal* s = src.NewSignal();
        s->FIndex = src.NeuerSignalIndex();
        s->BezText.t = name;
        src.SIAdd(s, msg);
    }
    SignalEditor ed;
    for (TSignal* s = src.Signalkette; s; s = s->FSINachF) {
        if (s->BezText.t.empty()) {
            // Begin returns false for a signal without a designation but still renames it, which
            // the check on the second signal below relies on.
            EXPECT_FALSE(ed.Begin(s, src.Signalkette, src.SignalZaehler));
        }
    }
    ASSERT_EQ(src.Signalkette->FSINachF->FIndex, "tot");

    PlanDocument doc(host);
    const std::string path = (dir / "tot.beb").string();
    std::string error;
    ASSERT_TRUE(DateiAbSpeichern(src, path, error)) << error;
    LoadFromFile(doc, path, msg);
    std::string ids;
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) ids += s->FIndex + "/" + s->BezText.t + " ";
    // "tot" is exempt from the rule for doubled identifiers: both such signals survive the load,
    // in their old places and without a message.
    EXPECT_EQ(ids, "SI1/A tot/tot SI3/C tot/tot ");
    EXPECT_EQ(doc.SignalZaehler, 3);
    EXPECT_TRUE(msg.texts.empty()) << msg.texts.front();
    // The last signal is "tot" and carries no number, so the counter rests on SI3 before it and
    // the next new signal gets SI4.
    EXPECT_EQ(doc.NeuerSignalIndex(), "SI4");
}

TEST_F(PlanFileTest, TracksOfAnOldPlanAreNamedOnceAndNotSavedAgain) {
    // A plan with two track records before its signal.
    PlanDocument src(host);
    TSignal* sig = src.NewSignal();
    sig->FIndex = "SI1";
    src.SIAdd(sig, msg);
    BinWriter w;
    // The temporary vector lives until the end of this full expression, so its data pointer stays
    // valid during the write.
    w.write(HeaderOnly().data(), 8);
    src.Schriftfeld->SpeichernProjektDaten(w);
    // Size of the header and title block, and so the offset of the byte that tells whether tracks
    // follow. In a plan without tracks that byte is zero.
    const std::size_t head = w.size();
    w.writeBool(true);
    TGleis a, b;
    a.FIndex = "GL1";
    b.FIndex = "GL2";
    a.FGENachF = &b;
    a.SpeichernGleisDaten(w);
    b.SpeichernGleisDaten(w);
    const std::vector<std::uint8_t> plain = WritePlan(src); // the rest as a plan without tracks has it
    // Skips the header, the title block and the zero presence byte of the plain plan, since the
    // bytes above already hold their own versions of them. Without the extra 1 a second presence
    // byte would follow the tracks and shift every later record.
    w.write(plain.data() + head + 1, plain.size() - head - 1);

    PlanDocument doc(host);
    const LoadResult res = LoadFromFile(doc, write("gleise.beb", w.bytes()), msg);
    EXPECT_EQ(res.droppedTracks, 2);
    EXPECT_EQ(msg.texts, std::vector<std::string>{GleiseHinweis(2)});
    EXPECT_EQ(doc.GleisKette, nullptr);
    ASSERT_NE(doc.Signalkette, nullptr);
    EXPECT_EQ(doc.Signalkette->FIndex, "SI1");

    // Saved, the plan holds no tracks, and opening it again says nothing.
    std::string error;
    // Saves over the file just loaded, so the second load sees the same path without its tracks.
    ASSERT_TRUE(DateiAbSpeichern(doc, doc.FFileName, error)) << error;
    msg.texts.clear();
    PlanDocument again(host);
    EXPECT_EQ(LoadFromFile(again, doc.FFileName, msg).droppedTracks, 0);
    EXPECT_TRUE(msg.texts.empty());
    // The dropped tracks move no counter: both read alike.
    EXPECT_EQ(again.GleisZaehler, doc.GleisZaehler);
}

TEST_F(PlanFileTest, PlanWithoutSignalsWritesPresenceZero) {
    PlanDocument src(host);
    TStrecke* s = src.NewStrecke();
    s->FIndex = "ST1";
    src.StreckeAdd(s);
    auto bytes = WritePlan(src);
    PlanDocument doc(host);
    ReadPlan(doc, bytes, msg);
    EXPECT_EQ(doc.Signalkette, nullptr);
    EXPECT_EQ(doc.SignalZaehler, 0);
    // The line is stored after the missing signals; reading it correctly shows that a zero
    // presence byte takes up its place and nothing more.
    EXPECT_EQ(doc.StreckeZaehler, 1);
}

TEST_F(PlanFileTest, TruncatedFilesLoadOrFailCleanlyAndSayTheyEndedEarly) {
    auto full = starterBytes();
    // The step is 1 up to n = 63, 2 from 64 on and keeps growing with n, so the early bytes are
    // cut at every position and long plans stay quick. Cuts inside the header are left to the
    // header test.
    for (std::size_t n = 8; n < full.size(); n += 1 + n / 64) {
        PlanDocument doc(host);
        std::vector<std::uint8_t> cut(full.begin(), full.begin() + long(n));
        try {
            auto res = ReadPlan(doc, cut, msg);
            // Two outcomes are allowed for a cut plan: a result marked as ended early, or
            // EFileFormatError. Another exception type would escape the catch and fail the test.
            EXPECT_TRUE(res.endedEarly) << n;
        } catch (const EFileFormatError&) {
        }
    }
    PlanDocument doc(host);
    auto path = write("cut.beb", std::vector<std::uint8_t>(full.begin(), full.begin() + long(full.size() / 2)));
    // The loop above left its own messages behind; without clearing them the check for a non-empty
    // list would prove nothing about this load.
    msg.texts.clear();
    try {
        LoadFromFile(doc, path, msg);
        ASSERT_FALSE(msg.texts.empty());
        EXPECT_NE(msg.texts.back().find("endet vorzeitig"), std::string::npos);
    } catch (const EFileFormatError&) {
    }
}

TEST_F(PlanFileTest, SaveIsAtomicAndClearsChangedOnlyOnSuccess) {
    PlanDocument doc(host);
    doc.NeuesModell();
    doc.Changed = true;
    std::string err;
    auto path = (dir / "plan.beb").string();
    ASSERT_TRUE(SpeichernUnter(doc, path, err)) << err;
    EXPECT_FALSE(doc.Changed);
    EXPECT_EQ(doc.Caption, path);
    auto saved = ReadWholeFile(path);

    // A target that cannot be written: the old name and the changed flag stay.
    doc.Changed = true;
    // The parent folders do not exist, so the save fails before it can produce a file at the
    // target.
    auto bad = (dir / "no" / "such" / "dir.beb").string();
    EXPECT_FALSE(SpeichernUnter(doc, bad, err));
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(doc.Changed);
    EXPECT_EQ(doc.FFileName, path);
    EXPECT_EQ(ReadWholeFile(path), saved);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp~"));
}

// The links a load resolves while reading (cable partners, boundary signals
// by key, a TV's line) are the ones the walks over the loaded chains give:
// partners that follow at once, far behind or far ahead, the signal itself,
// "tot", names of no signal; keys named out of order and twice; TVs that
// change lines; and a document that held signals before.
TEST_F(PlanFileTest, LinksResolvedWhileReadingMatchTheWalks) {
    PlanDocument src(host);
    const int n = 40;
    std::vector<TSignal*> sig;
    for (int i = 0; i < n; ++i) {
        TSignal* s = src.NewSignal();
        // Signals 5, 17 and 30 have cleared designations; 8 and 9 share a key.
        const bool tot = i == 5 || i == 17 || i == 30;
        // Positions count from 0 and identifiers from 1, so position 4 is SI5. SI6, SI18 and SI31
        // exist nowhere because their signals are "tot".
        s->FIndex = tot ? "tot" : "SI" + std::to_string(i + 1);
        s->BezText.t = i == 9 ? "L8" : "L" + std::to_string(i);
        // Position 9 would be a Kabelvert by the rule of three. It is kept a HlSignal like
        // position 8, since the kind is part of the key and the shared label L8 alone would not
        // make the keys equal.
        s->SiArt = i % 3 == 0 && i != 9 ? TEArt::Kabelvert : TEArt::HlSignal;
        SignalChain::Add(src.Signalkette, s);
        sig.push_back(s);
    }
    // von is a position, the partner an identifier. {3, "SI4"} therefore names the signal itself,
    // {10, "SI12"} and {11, "SI11"} name each other, {2, "SI40"} reaches to the end of the chain
    // and SI99 matches nothing.
    const struct {
        int von;
        const char* partner;
    } partners[] = {{0, "SI2"},  {1, "SI1"},  {2, "SI40"}, {3, "SI4"},  {4, "tot"}, {6, "SI99"}, {10, "SI12"},
                    {11, "SI11"}, {12, "SI14"}, {13, "SI16"}, {14, "SI24"}, {15, "SI26"}, {16, "SI27"}, {18, "SI28"},
                    {19, "SI29"}, {20, "SI33"}, {21, "SI34"}, {22, "SI35"}, {23, "SI36"}, {24, "SI37"}, {25, "SI38"},
                    {26, "SI39"}, {27, "SI1"},  {28, "tot"}, {31, ""},    {39, "SI39"}};
    for (const auto& p : partners) sig[std::size_t(p.von)]->NachbarKabt = p.partner;
    // One entry per TV. ST1 occurs twice among the lines below, ST9 not at all, and the empty name
    // must stay without a line.
    const char* lines[] = {"ST1", "ST1", "ST2", "", "ST9", "ST1", "ST2", "ST2"};
    for (const char* id : {"ST1", "ST2", "ST1"}) {
        TStrecke* s = src.NewStrecke();
        s->FIndex = id;
        src.StreckeAdd(s);
    }
    for (int t = 0; t < 8; ++t) {
        TTeilVerb* tv = src.NewTV();
        tv->FIndex = "TV" + std::to_string(t + 1);
        tv->TV = std::to_string(t + 1);
        tv->StrBezugSystemt = lines[t];
        for (int e = 0; e < 2; ++e) {
            tv->TVAbschnitt[std::size_t(e)].Typ = TAbschnittArt::NSignal;
            // Keys forward, backward, far apart, the shared one, and none.
            const int k = (t * 7 + e * 13) % n;
            // With n = 40, t = 0 gives positions 0 and 13, and t = 4 gives 28 and, wrapped from
            // 41, 1. TVs 5 and 7 (counted from 0) reach positions 8 and 9, the two signals with
            // one key.
            tv->TVAbschnitt[std::size_t(e)].AnfBez = t == 3 && e == 1 ? "Signal fehlt" : sig[std::size_t(k)]->SignalKey();
        }
        tv->TVAbschnitt[1].AnfBez = t == 5 ? sig[8]->SignalKey() : tv->TVAbschnitt[1].AnfBez;
        src.TVAdd(tv);
    }
    const auto bytes = WritePlan(src);

    // The second round reads into a document that already holds a signal. Reading keeps it and
    // adds the file's signals, hence the n + 1 expected below.
    for (bool vorher : {false, true}) {
        PlanDocument doc(host);
        if (vorher) {
            // A signal of the document before reading names one of the file.
            TSignal* s = doc.NewSignal();
            s->FIndex = "SI200";
            s->NachbarKabt = "SI20";
            SignalChain::Add(doc.Signalkette, s);
        }
        ReadPlan(doc, bytes, msg);
        // The pointers set while reading are copied first, because KabelNachbarnAufloesen resolves
        // the whole chain anew and overwrites them.
        std::vector<const TSignal*> read;
        for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) read.push_back(s->KabelNachbar);
        KabelNachbarnAufloesen(doc.Signalkette);
        std::size_t i = 0;
        for (TSignal* s = doc.Signalkette; s; s = s->FSINachF, ++i)
            EXPECT_EQ(read[i], s->KabelNachbar) << s->FIndex << " → " << s->NachbarKabt << " vorher " << vorher;
        // Makes sure the comparison covered the whole chain and no signal was lost or added.
        EXPECT_EQ(i, std::size_t(n + (vorher ? 1 : 0)));

        int t = 0;
        for (TTeilVerb* tv = doc.TVKette; tv; tv = tv->FTVNachF, ++t) {
            for (int e = 0; e < 2; ++e) {
                const TAbschnitt& a = tv->TVAbschnitt[std::size_t(e)];
                const TSignal* s = SignalNachSchluessel(doc.Signalkette, a.AnfBez);
                // A key that matches no signal, such as "Signal fehlt", must leave an empty text
                // and not the key itself.
                EXPECT_EQ(a.TVBezugSignaltext, s ? s->FIndex : "") << "TV " << t << " " << a.AnfBez;
            }
            const TStrecke* first = nullptr;
            // Stops at the first line of that name, so both TVs and lines named ST1 are judged by
            // the earlier of the two records.
            for (TStrecke* p = doc.StreckeKette; p && !first; p = p->FStreckeNachF)
                if (!tv->StrBezugSystemt.empty() && p->FIndex == tv->StrBezugSystemt) first = p;
            EXPECT_EQ(tv->StrBezugSystem, first) << "TV " << t;
            // TV numbers start at 1 and the entries at 0, so number t + 1 marks entry t.
            EXPECT_TRUE(doc.TVIst[std::size_t(t)]);
        }
        EXPECT_EQ(t, 8);
    }
}
