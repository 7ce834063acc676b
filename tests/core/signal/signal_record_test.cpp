/*
 * Checks how a signal is written to and read from its fixed-layout binary record, for record
 * versions 2 to 20. Older records are built at absolute offsets and handed to LadenSignalDaten, so
 * the reader is tested against positions that do not come from the writer. SpeichernSignalDaten
 * writes the 811-byte layout, which is checked by reading it back and by looking at single bytes.
 * Further tests feed damaged, cut off or out-of-range data and expect defaults, held values and
 * notes.
 */
#include "core/base/binstream.h"
#include "core/base/errors.h"
#include "core/signal/signal.h"
#include "core/signal/signal_dump.h"

#include <gtest/gtest.h>

#include <limits>

using namespace beb;

namespace {

std::string Dump(const TSignal& s) {
    DumpWriter d;
    DumpSignal(d, s);
    return d.text();
}

// A record as an older writer laid it out, built at the file's own offsets.
struct OldRecord {
    // Must stay declared before b: members are initialised in declaration order, and b takes its
    // size from version.
    int version;
    std::int32_t rFFaktor = 0;
    std::int32_t winkel = 0;
    std::int32_t nAySigTab = 5;
    double lang = 6.0;
    std::int32_t nAyrF = 90;
    RecordBuf b{TSignal::RecordSize(version)};

    explicit OldRecord(int v) : version(v) {}

    // Encodes the fields as they are at the call, so a test sets rFFaktor, winkel and the others
    // first. Sums such as 225 + 20 are the start of a nested block plus the offset inside it. The
    // TSigAntrieb block is 184 bytes long, 297 + 184 = 481, where SiArt follows; TSigKabel gives
    // 491 + 240 = 731, where rfZeigen follows.
    std::vector<std::uint8_t> bytes() {
        b.putU8(0, 2);                 // FElement Signal
        b.putStr(1, 7, "SI4");         // FIndex
        b.putStr(9 + 2, 50, "N12");    // BezText.t
        b.putI32(217, 40);             // Null.X
        b.putI32(221, 70);             // Null.Y
        b.putU8(225, 1);               // SMast.ist
        b.putI32(225 + 20, winkel);    // SMast.Winkel
        b.putReal(225 + 24, lang);     // SMast.Lang
        b.putI32(297 + 12, 4);         // SchirmHoehe
        b.putI32(297 + 16, 2);         // SchirmBreite
        b.putU8(481, 21);              // SiArt KsSignal
        b.putU8(482, 1);               // NachFSpeicher
        b.putStr(483, 7, "SI9");       // NachbarKabt
        b.putStr(491 + 1, 50, "ASASA");
        b.putStr(491 + 103, 80, "A401");
        b.putReal(491 + 208, 1.0);     // Mitlauf
        b.putI32(491 + 220, 130);      // SigyRf
        b.putU8(731, 1);               // rfZeigen
        b.putI32(732, 200);            // NAxrF
        b.putI32(736, nAyrF);          // NAyrF
        b.putI32(740, rFFaktor);
        // The buffer ends at RecordSize(version), 744 bytes for version 8, so fields the version
        // does not have must not be put: their offsets lie beyond its end.
        if (version >= 9) {
            b.putU8(744, 0);           // FeldstarkZeigen
            b.putI32(745, 250);
            b.putI32(749, 95);
            b.putU8(753, 1);
            b.putStr(754, 50, "Kabel Nord");
        }
        if (version >= 10) b.putU8(805, 1); // KennzahlZeigen
        if (version >= 13) b.putI32(806, nAySigTab);
        if (version >= 18) b.putU8(810, 1); // KabelueberKZ
        std::vector<std::uint8_t> v(b.data(), b.data() + b.size());
        // Thanks to this extra byte, a reader that takes too much moves pos() past RecordSize
        // instead of merely hitting the end, and Load notices.
        v.push_back(0xAB); // first byte of whatever follows
        return v;
    }
};

// Records follow one another in a stream, so a wrong length for one version would shift everything
// read after it; hence the check of the position.
void Load(TSignal& s, std::vector<std::uint8_t> bytes, int version) {
    BinReader r(bytes);
    s.LadenSignalDaten(r, version);
    EXPECT_EQ(r.pos(), TSignal::RecordSize(version)) << "record length of version " << version;
}

} // namespace

// Version 9 adds 61 bytes (two flags, two 4-byte numbers, a text of 1 + 50), giving 805. Version
// 10 adds a flag, 13 a 4-byte number and 18 a flag, which ends at 811.
TEST(SignalRecord, SizesByVersion) {
    const std::pair<int, std::size_t> sizes[] = {{2, 744},  {8, 744},  {9, 805},  {10, 806}, {12, 806},
                                                 {13, 810}, {17, 810}, {18, 811}, {20, 811}};
    for (auto [v, n] : sizes) EXPECT_EQ(TSignal::RecordSize(v), n) << v;
}

TEST(SignalRecord, EveryKindRoundTrips) {
    for (int art = 12; art <= 22; ++art) {
        SCOPED_TRACE(art);
        TSignal s;
        s.FIndex = "SI" + std::to_string(art);
        s.BezText.t = "Süd " + std::to_string(art);
        s.Null = {120, 80};
        s.SiArt = static_cast<TEArt>(art);
        // Called before the fields below are set by hand, because it writes the defaults of the
        // kind and clears wing flags. The frame depends on the mast angle too, so RahmenSetzNeu
        // comes last.
        s.SignalArtSetzen();
        s.NachbarKabt = "SI3";
        s.SKabel.Kennstzahl = "A501";
        s.SKabel.Mitlauf = 0.75;
        s.SKabel.Erdung = true;
        s.SAntrieb.Kuppl2 = {true, 7, clRed, clGreen};
        s.SMast.Winkel = 45;
        s.rFFaktor = 7;
        s.KabelBez = "Kabel Ost";
        s.KabelBezZeigen = true;
        s.KennzahlZeigen = true;
        s.FeldstarkZeigen = true;
        s.NAySigTab = 4;
        s.KabelueberKZ = true;
        s.RahmenSetzNeu();

        BinWriter w;
        s.SpeichernSignalDaten(w);
        ASSERT_EQ(w.size(), 811u);
        EXPECT_EQ(w.bytes()[481], art);
        EXPECT_EQ(w.bytes()[482], 0); // no successor

        TSignal back;
        BinReader r(w.bytes());
        back.LadenSignalDaten(r, 20);
        EXPECT_EQ(Dump(back), Dump(s));
        EXPECT_EQ(back.rfFName, "A501");
        EXPECT_EQ(back.FPoints, s.FPoints);
    }
}

// Saving derives byte 482 from whether FSINachF is set and also stores the result in
// NachFSpeicher. The second record starts at 811, so its flag is at 811 + 482 = 1293.
TEST(SignalRecord, ChainFlagFollowsTheSuccessor) {
    TSignal a, b;
    a.FSINachF = &b;
    b.FSIVorG = &a;
    BinWriter w;
    a.SpeichernSignalDaten(w);
    b.SpeichernSignalDaten(w);
    ASSERT_EQ(w.size(), 2 * 811u);
    EXPECT_EQ(w.bytes()[482], 1);
    EXPECT_EQ(w.bytes()[811 + 482], 0);
    EXPECT_TRUE(a.NachFSpeicher);
    EXPECT_FALSE(b.NachFSpeicher);
}

// Looks at the written bytes without LadenSignalDaten: a round trip would still pass if writer and
// reader shared a wrong offset. The numbers all differ, so swapped fields show up.
TEST(SignalRecord, WriterOffsets) {
    TSignal s;
    s.NAxrF = 11;
    s.NAyrF = 12;
    s.rFFaktor = 33;
    s.NAxFeldStark = 13;
    s.NAyFeldStark = 14;
    s.KabelBez = "KB";
    s.NAySigTab = -7;
    s.KabelueberKZ = true;
    s.SKabel.SigyRf = 99;
    BinWriter w;
    s.SpeichernSignalDaten(w);
    RecordBuf b(811);
    BinReader r(w.bytes());
    b.readFrom(r);
    EXPECT_EQ(b.getI32(732), 11);
    EXPECT_EQ(b.getI32(736), 12);
    EXPECT_EQ(b.getI32(740), 33);
    EXPECT_EQ(b.getI32(745), 13);
    EXPECT_EQ(b.getI32(749), 14);
    EXPECT_EQ(b.getStr(754, 50), "KB");
    EXPECT_EQ(b.getI32(806), -7);
    EXPECT_EQ(b.getU8(810), 1);
    EXPECT_EQ(b.getI32(491 + 220), 99);
    EXPECT_EQ(b.getStr(491 + 1, 50), "ASASA");
}

TEST(SignalRecord, Version8) {
    OldRecord rec(8);
    rec.rFFaktor = 1;
    TSignal s;
    Load(s, rec.bytes(), 8);
    EXPECT_EQ(s.FIndex, "SI4");
    EXPECT_EQ(s.BezText.t, "N12");
    EXPECT_EQ(s.SiArt, TEArt::KsSignal);
    EXPECT_TRUE(s.NachFSpeicher);
    EXPECT_EQ(s.NachbarKabt, "SI9");
    EXPECT_EQ(s.SKabel.SigyRf, 130);
    EXPECT_TRUE(s.rfZeigen);
    // The table did not exist yet: shown below the diagram.
    EXPECT_TRUE(s.FeldstarkZeigen);
    // With no stored place, the table's is derived from the diagram's: the same x of 200, and y as
    // 90 + 10 = 100.
    EXPECT_EQ(s.NAxFeldStark, 200);
    EXPECT_EQ(s.NAyFeldStark, 100);
    EXPECT_EQ(s.KabelBez, "");
    EXPECT_FALSE(s.KabelBezZeigen);
    EXPECT_FALSE(s.KennzahlZeigen);
    EXPECT_EQ(s.NAySigTab, 3);
    EXPECT_FALSE(s.KabelueberKZ);
    EXPECT_EQ(s.rFFaktor, 4);
    EXPECT_EQ(s.rfFName, "A401");
    // The frame is relative to Null: although Null is at 40,70, it begins at -5,-5.
    EXPECT_EQ(s.FPoints, (TRect{-5, -5, 15, 7}));
}

TEST(SignalRecord, Version9) {
    OldRecord rec(9);
    rec.rFFaktor = 20;
    TSignal s;
    Load(s, rec.bytes(), 9);
    EXPECT_FALSE(s.FeldstarkZeigen);
    EXPECT_EQ(s.NAxFeldStark, 250);
    EXPECT_EQ(s.NAyFeldStark, 95);
    EXPECT_TRUE(s.KabelBezZeigen);
    EXPECT_EQ(s.KabelBez, "Kabel Nord");
    EXPECT_FALSE(s.KennzahlZeigen);
    EXPECT_EQ(s.NAySigTab, 3);
    EXPECT_EQ(s.rFFaktor, 1);
    EXPECT_EQ(s.rfFName, "rF 600");
    EXPECT_EQ(s.rfAnz5, 14); // with its 50 Hz curve
}

TEST(SignalRecord, Version12) {
    OldRecord rec(12);
    rec.rFFaktor = 14;
    rec.winkel = 180;
    TSignal s;
    Load(s, rec.bytes(), 12);
    EXPECT_TRUE(s.KennzahlZeigen);
    EXPECT_EQ(s.NAySigTab, -7); // turned mast, whatever the version
    EXPECT_EQ(s.rFFaktor, 0);
    EXPECT_EQ(s.rfFName, "ohne rF");
}

TEST(SignalRecord, Version17) {
    // Pairs of stored and loaded index. The translation is applied once, not repeatedly: 20
    // becomes 1 and stays there although a stored 1 becomes 4, and 29 becomes 21 although 21
    // becomes 13. Values such as 30, 0, -3 and 34 pass through unchanged.
    const std::pair<std::int32_t, std::int32_t> remap[] = {{1, 4},   {10, 22}, {11, 23}, {12, 0}, {14, 0},
                                                            {18, 3},  {20, 1},  {21, 13}, {29, 21}, {30, 30},
                                                            {0, 0},   {-3, -3}, {34, 34}};
    for (auto [stored, now] : remap) {
        SCOPED_TRACE(stored);
        OldRecord rec(17);
        rec.rFFaktor = stored;
        TSignal s;
        Load(s, rec.bytes(), 17);
        EXPECT_EQ(s.rFFaktor, now);
        EXPECT_EQ(s.NAySigTab, 5);
        EXPECT_FALSE(s.KabelueberKZ);
    }
    OldRecord rec(17);
    // Index 30 passes the translation but yields no curve, which shows in the curve's name and not
    // as a failed load.
    rec.rFFaktor = 30;
    TSignal s;
    Load(s, rec.bytes(), 17);
    EXPECT_EQ(s.rfFName, "Kurve fehlt");
}

TEST(SignalRecord, Version13MastAngle) {
    // At 180 degrees the loader puts -7 in place of the stored 5; one degree less keeps what the
    // record holds.
    for (auto [winkel, expected] : {std::pair{180, -7}, std::pair{179, 5}}) {
        OldRecord rec(13);
        rec.winkel = winkel;
        TSignal s;
        Load(s, rec.bytes(), 13);
        EXPECT_EQ(s.NAySigTab, expected) << winkel;
    }
}

// From version 18 on the stored index is already the current one. Translating it would turn 1 into
// 4, as happens for version 17.
TEST(SignalRecord, Version18KeepsTheIndex) {
    OldRecord rec(18);
    rec.rFFaktor = 1;
    TSignal s;
    Load(s, rec.bytes(), 18);
    EXPECT_EQ(s.rFFaktor, 1);
    EXPECT_EQ(s.rfFName, "rF 600");
    EXPECT_TRUE(s.KabelueberKZ);
}

TEST(SignalRecord, DamagedValuesAreKeptButNotUsed) {
    OldRecord rec(20);
    rec.rFFaktor = 1000;
    // Patched after encoding, since putStr writes the length byte itself. Lengths of 200 and 255
    // are cut to the capacities 50 and 7. The texts have a fixed width, so the fields after them
    // keep their places and Load still finds 811 bytes consumed.
    auto bytes = rec.bytes();
    bytes[481] = 99;  // SiArt outside the kinds
    bytes[754] = 200; // KabelBez length byte beyond its capacity
    bytes[483] = 255; // NachbarKabt length byte
    TSignal s;
    Load(s, bytes, 20);
    EXPECT_EQ(int(s.SiArt), 99);
    EXPECT_EQ(TSignal::SigArt(s.SiArt), "");
    EXPECT_EQ(s.KabelBez.size(), 50u);
    EXPECT_EQ(s.NachbarKabt.size(), 7u);
    EXPECT_EQ(s.rFFaktor, 1000);
    EXPECT_EQ(s.rfAnzahl, 2); // the new signal's flat curve stays: no reduction
    EXPECT_EQ(s.rFFF(100, s.rFFaktor, true), 1.0);
}

TEST(SignalRecord, ShortStreamLeavesDefaults) {
    OldRecord rec(20);
    auto bytes = rec.bytes();
    // Cuts at 0, 100 and 300 end before the TSigKabel block at 491, so its Typ must still be the
    // default. NAySigTab lies at 806, which a stream of 740 bytes does not reach either.
    for (std::size_t cut : {0u, 100u, 300u, 740u, 800u}) {
        SCOPED_TRACE(cut);
        TSignal s;
        BinReader r(bytes.data(), cut);
        s.LadenSignalDaten(r, 20);
        EXPECT_TRUE(r.hitEnd());
        if (cut < 800) {
            EXPECT_EQ(s.NAySigTab, 3);
        }
        if (cut < 491) {
            EXPECT_EQ(s.SKabel.Typ, "ASASA");
        }
    }
}

// Geometry beyond plan coordinates is a layout value outside its rule: held
// at the rule's bound with a note, never a refusal of the plan.
TEST(SignalRecord, GeometryBeyondPlanCoordinatesIsHeldWithANote) {
    {
        OldRecord rec(20);
        rec.lang = 1e300;
        TSignal s;
        auto bytes = rec.bytes();
        BinReader r(bytes);
        ASSERT_NO_THROW(s.LadenSignalDaten(r, 20));
        EXPECT_EQ(s.SMast.Lang, 10000.0);
        ASSERT_EQ(r.Hinweise().size(), 1u);
        EXPECT_EQ(r.Hinweise()[0], "Signal " + s.FIndex +
                                       ": SMast.Lang war 1E300, außerhalb -10000 … 10000 mm; gesetzt auf 10000.");
    }
    // A mast length stored as no number is held where it can be drawn, with
    // a note, as every place of a plan.
    for (int version : {20, 12}) {
        OldRecord rec(version);
        rec.lang = std::numeric_limits<double>::quiet_NaN();
        TSignal s;
        auto bytes = rec.bytes();
        BinReader r(bytes);
        s.LadenSignalDaten(r, version);
        EXPECT_EQ(s.SMast.Lang, 0.0) << version;
        ASSERT_EQ(r.Hinweise().size(), 1u) << version;
        EXPECT_EQ(r.Hinweise()[0], "Signal " + s.FIndex +
                                       ": SMast.Lang war keine Zahl, außerhalb -10000 … 10000 mm; gesetzt auf 0.");
    }
    // A version 2 table position is derived from the diagram's: held first,
    // it cannot overflow.
    OldRecord rec(2);
    rec.nAyrF = std::numeric_limits<std::int32_t>::max();
    TSignal s;
    auto bytes = rec.bytes();
    BinReader r(bytes);
    ASSERT_NO_THROW(s.LadenSignalDaten(r, 2));
    EXPECT_EQ(s.NAyrF, 100000);
    // The table's place is the held 100000 plus 10; this derived value is not cut back to 100000.
    EXPECT_EQ(s.NAyFeldStark, 100010);
}

TEST(SignalRecord, DumpKeys) {
    TSignal s;
    s.FIndex = "SI1";
    s.BezText.t = "N";
    s.rFFaktor = 3;
    DumpWriter d;
    DumpSignal(d, s);
    const std::string t = d.text();
    // Each expected line includes its line break, so a longer value cannot match by its beginning:
    // SI1.SMast.Lang=6 would otherwise also be found in a value of 60.
    for (const char* line : {"SI1.BezText.t=N\n", "SI1.FIndex=SI1\n", "SI1.SiArt=12\n", "SI1.rFFaktor=3\n",
                             "SI1.SKabel.Mitlauf=1\n", "SI1.SAntrieb.FRa12.VFarbe=0\n", "SI1.SMast.Lang=6\n",
                             "SI1.KabelueberKZ=0\n", "SI1.NAySigTab=3\n"})
        EXPECT_NE(t.find(line), std::string::npos) << line;
}
