/*
 * Tests how a TTeilVerb is read from and written to its binary record for layout versions 4 to 20,
 * and how its text dump looks. Fixture builds the bytes by hand from fixed offsets, so the reader
 * is checked against an independent description of the layout instead of against the production
 * writer. Load runs the reader over those bytes and expects them to be used up. The remaining
 * tests patch, cut or corrupt the bytes at computed offsets; those offsets depend on the field
 * order in Fixture and PutSection, so a layout change must be carried through all of them.
 */
#include "core/base/errors.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

using namespace beb;

namespace {

// Writes a TV record field by field from the layout table, for any version,
// without the production writer.
struct Sec {
    // The member order matters: FixtureSections fills this struct by position, so inserting or
    // moving a field silently shifts its values.
    bool ist = true;
    std::uint8_t Typ = 0;
    std::int32_t NAxKabel = 0;
    std::string AnfBez;
    double Anfkm = 0, AnfBkm = 0;
    std::int32_t AnfAbstand = 0;
    std::string EndBez;
    double Endkm = 0, EndBkm = 0;
    std::int32_t EndAbstand = 0;
    bool Kabelseite = true, Gleichlauf = false;
    std::string Sig;
    std::int32_t VFarbe = 0, HFarbe = 0;
};

// Returns three entries with different values in most fields, so that a field read from the wrong
// offset shows up. With rising false, just entry 1 differs, which isolates what the reader takes
// the kilometre direction from.
std::vector<Sec> FixtureSections(bool rising) {
    // Entry 0 is no stretch of its own: it names the signal at which the last section ends, Signal
    // B at 14.0, and leaves its end fields empty. Entries 1 and 2 are the real sections, 10.0 to
    // 12.0 and 12.0 to 14.0.
    Sec e0{true, 0, 300, "Signal B", 14.0, 14.0, 5, "", 0, 0, 0, true, true, "SI2", 1, 2};
    Sec e1{true, 0, 60, "Signal A", 10.0, 10.0, 3, "Kappawechs.", 12.0, 12.0, -4, true, false, "SI1", 0x123456,
           0x654321};
    Sec e2{true, 3, 150, "Kappawechs.", 12.0, 12.0, 4, "Signal B", 14.0, 14.0, 6, false, true, "SI9", 3, 4};
    // Swaps the own kilometres alone; AnfBkm and EndBkm keep rising from 10.0 to 12.0.
    if (!rising) std::swap(e1.Anfkm, e1.Endkm);
    return {e0, e1, e2};
}

void PutSection(BinWriter& w, int v, const Sec& s) {
    // A text takes one length byte plus its capacity, so AnfBez fills 8 to 58 and the next real
    // starts at 64, the next multiple of 8. The bytes between are padding and belong to the record
    // size.
    RecordBuf b(v >= 13 ? 176 : 168);
    b.putBool(0, s.ist);
    b.putU8(1, s.Typ);
    b.putI32(4, s.NAxKabel);
    b.putStr(8, 50, s.AnfBez);
    b.putReal(64, s.Anfkm);
    b.putReal(72, s.AnfBkm);
    b.putI32(80, s.AnfAbstand);
    b.putStr(84, 50, s.EndBez);
    b.putReal(136, s.Endkm);
    b.putReal(144, s.EndBkm);
    b.putI32(152, s.EndAbstand);
    b.putBool(156, s.Kabelseite);
    b.putBool(157, s.Gleichlauf);
    // The identifier occupies 158 to 165, which pushes the colours from 160 and 164 to 168 and
    // 172. That is the whole difference of 8 bytes between the two section sizes.
    if (v >= 13) {
        b.putStr(158, 7, s.Sig);
        b.putI32(168, s.VFarbe);
        b.putI32(172, s.HFarbe);
    } else {
        b.putI32(160, s.VFarbe);
        b.putI32(164, s.HFarbe);
    }
    b.writeTo(w);
}

// Builds the record in stream order: a 225-byte head, the count, the sections, 217 bytes common to
// every version, then the blocks that later versions added. The version checks are cumulative, so
// a version 20 record contains each block.
std::vector<std::uint8_t> Fixture(int v, bool rising = true) {
    BinWriter w;
    RecordBuf base(225);
    base.putU8(0, 4);            // TVerb
    base.putStr(1, 7, "TV7");
    // BezText starts at 9 and is aligned relative to that start, not to the head: x lies at 9 + 56
    // = 65 and y at 9 + 60 = 69.
    base.putBool(9, false);      // BezText.ist
    base.putStr(11, 50, "Nord");
    base.putI32(65, 40);         // BezText.x
    base.putI32(69, 150);        // BezText.y
    base.putI32(217, 3);
    base.putI32(221, 4);
    base.writeTo(w);
    const auto secs = FixtureSections(rising);
    // The count includes entry 0, so it is 3 for two real sections.
    w.writeI32(std::int32_t(secs.size()));
    for (const auto& s : secs) PutSection(w, v, s);
    w.writeShortString("ST2", 7);
    // The order is fixed by position: 11 to 16 at indexes 3 to 8 run from NAx1Ufw to NAx2KS2, and
    // 118 at index 11 is NAyUfw, which a later test patches by that index.
    for (int x : {55, 125, 95, 11, 12, 13, 14, 15, 16, 340, 60, 118, 70}) w.writeI32(x);
    w.writeShortString("12", 4);
    for (int b : {1, 1, 0, 1, 0, 1, 1, 0}) w.writeU8(std::uint8_t(b));
    // 111 and 222 are the two copies of ReserveI1; they differ so that the test can tell which one
    // is kept.
    for (int x : {7, 2, 111, 222}) w.writeI32(x);
    for (int b : {1, 0, 1, 1}) w.writeU8(std::uint8_t(b));
    // The last three are the marks of KS1, KS2 and Ufw, in that order: 12.5, 13.0 and 11.0. The
    // reader derives the ranges from them.
    for (double d : {1.5, 8.25, 6.5, 10.5, 12.5, 13.0, 11.0}) w.writeReal(d);
    w.writeShortString("Zentral", 50);
    w.writeReal(99.0);
    w.writeReal(98.0);
    // NachFSpeicher closes the part that every version has, 217 bytes after the last section.
    w.writeU8(1);
    if (v >= 5)
        for (int x : {1, 2, 3}) w.writeI32(x);
    if (v >= 6)
        for (int x : {3, 1, 2, 130, 135}) w.writeI32(x);
    // BStrom is written as 0 because a new TV holds true: the value then shows whether the byte
    // was read or the default stayed.
    if (v >= 7) w.writeU8(0);
    if (v >= 11) {
        w.writeShortString("Signal X", 50);
        w.writeU8(1);
        w.writeU8(0);
    }
    if (v >= 12) {
        w.writeShortString("TV3", 7);
        w.writeU8(1);
        for (int x : {21, 22, 23}) w.writeI32(x);
        for (int b : {1, 1, 0}) w.writeU8(std::uint8_t(b));
        w.writeI32(0x00AA00);
        w.writeI32(0x0000BB);
        for (int x : {101, 102, 103, 104, 105}) w.writeI32(x);
        for (int b : {1, 1, 1}) w.writeU8(std::uint8_t(b));
        w.writeReal(2.5);
        w.writeU8(1);
        w.writeReal(3.5);
        w.writeReal(4.5);
        w.writeU8(1);
        w.writeReal(5.5);
        w.writeReal(6.25);
    }
    if (v >= 13)
        for (int x : {40, 18, 10, 70, 200}) w.writeI32(x);
    if (v >= 17)
        for (int x : {6, 11, 7}) w.writeI32(x);
    if (v >= 18) {
        w.writeU8(1);
        w.writeU8(1);
    }
    return w.bytes();
}

// Reads into a new TV, so whatever the record does not set shows the constructor's value. The
// atEnd check catches a reader that takes too few bytes for the version, even when the fields
// compared later happen to match.
TTeilVerb Load(const std::vector<std::uint8_t>& bytes, int v) {
    TTeilVerb t;
    BinReader r(bytes);
    t.LadenTVDaten(r, v);
    EXPECT_TRUE(r.atEnd());
    return t;
}

} // namespace

TEST(TVRecord, FixturesOfOlderVersionsConvert) {
    // The versions lie on both sides of each layout change: 4 has none of the later blocks, 6 has
    // those of 5 and 6, 12 adds 7, 11 and 12, 16 adds 13, and 17 and 18 add their own.
    for (int v : {4, 6, 12, 16, 17, 18, 20}) {
        SCOPED_TRACE(v);
        const TTeilVerb t = Load(Fixture(v), v);

        // Fields every version carries.
        EXPECT_EQ(t.FIndex, "TV7");
        EXPECT_EQ(t.BezText.t, "Nord");
        EXPECT_EQ(t.StrBezugSystemt, "ST2");
        EXPECT_EQ(t.TV, "12");
        EXPECT_EQ(t.NAyUfw, 118);
        EXPECT_EQ(t.ReserveI1, 222); // the second copy wins
        EXPECT_EQ(t.FahrltgKBez, "Zentral");
        EXPECT_EQ(t.ITVK, 8.25);
        EXPECT_TRUE(t.NachFSpeicher);
        EXPECT_TRUE(t.TKS1 && t.UfwZeigen && !t.KS1Zeigen && t.KS2Zeigen && !t.TeilBZeigen);
        ASSERT_EQ(t.TVAbschnittZahl, 3);
        ASSERT_EQ(t.TVAbschnitt.size(), 3u);
        EXPECT_EQ(t.TVAbschnitt[2].Typ, TAbschnittArt::NKappa);
        EXPECT_EQ(t.TVAbschnitt[1].EndBez, "Kappawechs.");
        EXPECT_EQ(t.TVAbschnitt[1].EndAbstand, -4);
        EXPECT_EQ(t.TVAbschnitt[1].VFarbe, 0x123456);
        EXPECT_EQ(t.TVAbschnitt[1].HFarbe, 0x654321);
        EXPECT_FALSE(t.TVAbschnitt[1].Gleichlauf);
        // Mark ranges recomputed from the marks; the stored ones are dropped.
        EXPECT_EQ(t.AnfkmUfw, 8.0);
        EXPECT_EQ(t.EndkmUfw, 14.0);
        EXPECT_EQ(t.AnfkmKS1, 9.5);
        EXPECT_EQ(t.EndkmKS2, 16.0);
        EXPECT_EQ(t.FPoints, (TRect{35, 143, 305, 157}));

        // Sections: identifier and in-use flag only from version 13 on.
        if (v >= 13) {
            // The fixture writes ist as true for all three entries in every version. Before 13 the
            // reader ignores that byte and marks entries 0 and 1 as used, which is why entry 2
            // comes back false.
            EXPECT_EQ(t.TVAbschnitt[1].TVBezugSignaltext, "SI1");
            EXPECT_TRUE(t.TVAbschnitt[2].ist);
        } else {
            for (const auto& a : t.TVAbschnitt) EXPECT_EQ(a.TVBezugSignaltext, "");
            EXPECT_TRUE(t.TVAbschnitt[0].ist && t.TVAbschnitt[1].ist);
            EXPECT_FALSE(t.TVAbschnitt[2].ist);
        }
        EXPECT_EQ(t.StrombilderIst, v >= 5);
        EXPECT_EQ(t.BildIK3, v >= 5 ? 3 : 0);
        if (v >= 6) {
            EXPECT_EQ(t.NahUfw, 3);
            EXPECT_EQ(t.NahKS1, 1);
            EXPECT_EQ(t.NAyKS1, 130);
            EXPECT_EQ(t.NAyKS2, 135);
        } else {
            EXPECT_EQ(t.NahUfw, 0); // shown
            EXPECT_EQ(t.NahKS1, 3); // not shown
            EXPECT_EQ(t.NahKS2, 0);
            // Without stored heights these follow from NAyUfw: 118 + 5 = 123 and 118 + 10 = 128.
            EXPECT_EQ(t.NAyKS1, 123);
            EXPECT_EQ(t.NAyKS2, 128);
        }
        EXPECT_EQ(t.BStrom, v < 7);
        EXPECT_EQ(t.LiErdpunktBez, v >= 11 ? "Signal X" : "");
        EXPECT_EQ(t.ReErdpunkt, v >= 11);
        // Holds for old versions too: below 11 there is no byte for it and the reader sets false,
        // although a new TV holds true.
        EXPECT_FALSE(t.LangPlus);
        if (v >= 12) {
            EXPECT_EQ(t.StromKBezugSystemt, "TV3");
            EXPECT_TRUE(t.StromKNehmer && t.SSSUfw && t.BlitzKS1 && !t.BlitzKS2);
            EXPECT_EQ(t.NAxMUfw, 21);
            EXPECT_EQ(t.NAxMKS2, 23);
            EXPECT_EQ(t.BlitzKS2Color, 0x0000BB);
            EXPECT_EQ(t.StreckeinTVVReserve, 105);
            EXPECT_TRUE(t.rFGegenlauf && t.NahbereichAn && t.FKoppel && t.KKoppel && t.K3Koppel);
            EXPECT_EQ(t.ITVB2, 2.5);
            EXPECT_EQ(t.ITVKA1, 4.5);
            EXPECT_EQ(t.ITVK3A, 6.25);
        } else {
            EXPECT_EQ(t.StromKBezugSystemt, "");
            EXPECT_FALSE(t.StromKNehmer || t.SSSUfw || t.BlitzKS1 || t.rFGegenlauf || t.FKoppel);
            EXPECT_EQ(t.NAxMUfw, 120);
            EXPECT_EQ(t.NAxMKS1, 130);
            EXPECT_EQ(t.NAxMKS2, 130);
            EXPECT_EQ(t.NAySSSUfw, 100);
            EXPECT_EQ(t.NAyBlitzKS2, 100);
            EXPECT_EQ(t.BlitzKS1Color, clRed);
            EXPECT_EQ(t.BlitzKS2Color, clBlue);
            EXPECT_EQ(t.ITVK3S, 0.0);
        }
        if (v >= 13) {
            EXPECT_EQ(t.zwgleis, 40);
            EXPECT_EQ(t.zwgraf, 18);
            EXPECT_EQ(t.NAxGL, 70);
            EXPECT_EQ(t.NAyGL, 200);
            EXPECT_FALSE(t.BezText.ist);
        } else {
            EXPECT_EQ(t.zwgraf, 16);
            EXPECT_EQ(t.zwgleis, 36);
            EXPECT_EQ(t.zwschritt, 9);
            // Before version 13 the place is taken from the first two positions in the record, 55
            // and 125.
            EXPECT_EQ(t.NAxGL, 55);
            EXPECT_EQ(t.NAyGL, 125);
            EXPECT_TRUE(t.BezText.ist);
        }
        // Positions come from the file in every version; from 17 on they are
        // the user's offsets as well.
        EXPECT_EQ(t.NAx1Ufw, 11);
        EXPECT_EQ(t.NAx2KS2, 16);
        if (v >= 17) {
            EXPECT_EQ(t.NAxliVersatzUfw, 11);
            EXPECT_EQ(t.NAxreVersatzKS2, 16);
            EXPECT_EQ(t.NAxMVersatzKS1, 22);
            EXPECT_EQ(t.NAyVersatzUfw, 6);
            EXPECT_EQ(t.NAyVersatzKS1, 11);
        } else {
            EXPECT_EQ(t.NAxliVersatzUfw, 0);
            EXPECT_EQ(t.NAxreVersatzKS2, 0);
            EXPECT_EQ(t.NAxMVersatzKS1, 0);
            EXPECT_EQ(t.NAyVersatzUfw, 5);
            EXPECT_EQ(t.NAyVersatzKS1, 10);
        }
        EXPECT_EQ(t.TVBezeichAnzeige, v >= 18);
        EXPECT_EQ(t.StreckeinZWTab, v >= 18);
        // Results are never read: a zeroed record per section, and at
        // least the two of a new TV.
        ASSERT_EQ(t.TVBRech.size(), std::max<std::size_t>(2, t.TVAbschnitt.size()));
        for (const auto& r : t.TVBRech) {
            EXPECT_EQ(r.UB, 0.0);
            EXPECT_EQ(r.Fehlertext, "");
        }
    }
}

TEST(TVRecord, FallingKilometresSwapTheMarkRanges) {
    // The two fixtures differ just in the own kilometres of entry 1, so these decide the
    // direction. The range is still the mark plus and minus 3, with the ends exchanged: 11.0 gives
    // 14.0 to 8.0.
    const TTeilVerb t = Load(Fixture(20, false), 20);
    EXPECT_EQ(t.AnfkmUfw, 14.0);
    EXPECT_EQ(t.EndkmUfw, 8.0);
    EXPECT_EQ(t.AnfkmKS1, 15.5);
    EXPECT_EQ(t.EndkmKS1, 9.5);
    EXPECT_EQ(t.AnfkmKS2, 16.0);
    EXPECT_EQ(t.EndkmKS2, 10.0);
}

TEST(TVRecord, NewTVWritesTheCurrentLayout) {
    TTeilVerb t;
    BinWriter w;
    t.SpeichernTVDaten(w);
    const auto& b = w.bytes();
    // 663 is everything except the sections: 225 head, 4 count, 217 common fields and 217 bytes
    // from the later version blocks.
    ASSERT_EQ(b.size(), 663u + 2 * 176u);
    ASSERT_EQ(b.size(), TTeilVerb::RecordSize(2));
    std::int32_t n;
    std::memcpy(&n, &b[225], 4);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(b[229 + 8], 12); // length of "Signal fehlt" in entry 0
    // With two entries the sections end at 229 + 2 * 176 = 581; NachFSpeicher is the last of the
    // 217 common bytes, at 797.
    EXPECT_EQ(b[581], 0);      // StrBezugSystemt empty
    EXPECT_EQ(b[797], 0);      // NachFSpeicher: no successor
    EXPECT_EQ(b[798 + 12 + 20], 1); // later fields follow it: BStrom (version 7)
    std::int32_t nayVersatzUfw;
    // The record ends with three 4-byte offsets from version 17 and two flag bytes from version
    // 18, 14 bytes together.
    std::memcpy(&nayVersatzUfw, &b[b.size() - 14], 4);
    EXPECT_EQ(nayVersatzUfw, 5);
    // Fixtures written from the layout table have the same size.
    EXPECT_EQ(Fixture(20).size(), TTeilVerb::RecordSize(3));

    TTeilVerb next;
    // Writing derives NachFSpeicher from this link and also updates the member, so saving changes
    // the object.
    t.FTVNachF = &next;
    BinWriter w2;
    t.SpeichernTVDaten(w2);
    EXPECT_TRUE(t.NachFSpeicher);
    EXPECT_EQ(w2.bytes()[797], 1);
}

TEST(TVRecord, WriteAndReadBackKeepsEveryStoredField) {
    // Read a full fixture, change a few more fields, write, read back.
    TTeilVerb a = Load(Fixture(20), 20);
    a.FIndex = "TV12";
    a.kmText.km = 12.345;
    // The umlaut and the sharp s check that text outside ASCII survives the stored form.
    a.BezText.t = "Äußere Strecke";
    a.TVAbschnitt[0].AnfBkm = -1.25;
    a.MkmUfw = 1e-7;
    // The range has to be set to mark minus and plus 3 by hand, because reading recomputes it; any
    // other value would not come back.
    a.AnfkmUfw = a.MkmUfw - 3;
    a.EndkmUfw = a.MkmUfw + 3;
    a.NAxliVersatzUfw = -5;
    a.NAxMVersatzKS2 = 17;
    a.NAyVersatzKS2 = 9;
    a.TVBezeichAnzeige = false;
    a.LangPlus = true;
    a.FTVNachF = nullptr;
    BinWriter w;
    a.SpeichernTVDaten(w);
    ASSERT_EQ(w.size(), TTeilVerb::RecordSize(3));

    TTeilVerb b;
    BinReader r(w.bytes());
    b.LadenTVDaten(r, 20);
    EXPECT_TRUE(r.atEnd());
    // Both dumps are taken after the write, since writing itself updates members of a.
    DumpWriter da, db;
    DumpTV(da, a);
    DumpTV(db, b);
    EXPECT_EQ(da.lines(), db.lines());
    EXPECT_EQ(b.BezText.t, "Äußere Strecke");
    EXPECT_EQ(b.TVAbschnitt, a.TVAbschnitt);

    // ReserveI1 is written twice; the second copy is the one that counts.
    auto bytes = w.bytes();
    // Adds up the parts before the second copy: head, count, sections, StrBezugSystemt, 13
    // positions, TV, 8 flags, two integers and the first copy, giving 842. The first copy
    // therefore lies 4 bytes earlier.
    const std::size_t second = 225 + 4 + 3 * 176 + 8 + 13 * 4 + 5 + 8 + 8 + 4;
    std::int32_t v;
    std::memcpy(&v, &bytes[second], 4);
    ASSERT_EQ(v, a.ReserveI1);
    const std::int32_t patched = 4711;
    std::memcpy(&bytes[second - 4], &patched, 4);
    TTeilVerb c;
    BinReader r2(bytes);
    c.LadenTVDaten(r2, 20);
    EXPECT_EQ(c.ReserveI1, a.ReserveI1);
    std::memcpy(&bytes[second], &patched, 4);
    BinReader r3(bytes);
    c.LadenTVDaten(r3, 20);
    EXPECT_EQ(c.ReserveI1, 4711);
}

TEST(TVRecord, DamagedSectionCountIsAFormatError) {
    // Fewer than 2 entries are refused. 6 is the first count that does not fit: version 20 has 962
    // bytes after the count, enough for 5 * 176 = 880 but not for 1056, and version 12 has 904,
    // enough for 5 * 168 but not for 6 * 168. With INT_MAX the size in bytes exceeds 32 bits, so
    // the comparison must not overflow.
    const std::int32_t counts[] = {1, 0, -1, INT_MIN, INT_MAX, 6 /* more than the bytes hold */, 1000000};
    for (std::int32_t n : counts) {
        for (int v : {12, 20}) {
            auto bytes = Fixture(v);
            std::memcpy(&bytes[225], &n, 4);
            TTeilVerb t;
            BinReader r(bytes);
            EXPECT_THROW(t.LadenTVDaten(r, v), EFileFormatError) << n << " v" << v;
        }
    }
    // A count that the bytes hold is taken, even if it is not what the writer meant:
    // 2 sections leave the third record's bytes to be read as the following fields.
    auto bytes = Fixture(20);
    const std::int32_t two = 2;
    std::memcpy(&bytes[225], &two, 4);
    // Load is not used here: one section fewer leaves 176 bytes unread, and its atEnd check would
    // fail.
    TTeilVerb t;
    BinReader r(bytes);
    EXPECT_NO_THROW(t.LadenTVDaten(r, 20));
    EXPECT_EQ(t.TVAbschnitt.size(), 2u);
}

TEST(TVRecord, ShortStreamsKeepTheirToleranceOutsideTheSections) {
    const auto full = Fixture(20);
    const std::size_t sectionsEnd = 229 + 3 * 176;
    for (std::size_t len = 0; len < full.size(); ++len) {
        std::vector<std::uint8_t> cut(full.begin(), full.begin() + std::ptrdiff_t(len));
        TTeilVerb t;
        BinReader r(cut);
        // At exactly 225 bytes the count is absent altogether, which is tolerated. From 226 on a
        // part of the count or of the sections is there but incomplete, and that is refused until
        // the last section is whole at 757.
        const bool countCut = len > 225 && len < sectionsEnd;
        if (countCut) {
            EXPECT_THROW(t.LadenTVDaten(r, 20), EFileFormatError) << len;
        } else {
            EXPECT_NO_THROW(t.LadenTVDaten(r, 20)) << len;
        }
    }
    // Cut right after NachFSpeicher: the later fields keep the new TV's values.
    const std::size_t afterNachF = sectionsEnd + 446 - 229;
    std::vector<std::uint8_t> cut(full.begin(), full.begin() + std::ptrdiff_t(afterNachF));
    TTeilVerb t;
    BinReader r(cut);
    t.LadenTVDaten(r, 20);
    EXPECT_TRUE(t.NachFSpeicher);
    EXPECT_TRUE(t.StrombilderIst); // the version says so, whatever the bytes
    EXPECT_EQ(t.BildIB, 0);
    EXPECT_TRUE(t.BStrom);
    EXPECT_TRUE(t.LangPlus);
    EXPECT_EQ(t.zwgleis, 36);
    EXPECT_EQ(t.NAyVersatzKS1, 10);
    EXPECT_EQ(t.NAxliVersatzUfw, 11); // version 17 takes the positions as offsets

    // Before the count: the new TV's two entries stay.
    std::vector<std::uint8_t> head(full.begin(), full.begin() + 225);
    TTeilVerb h;
    BinReader rh(head);
    h.LadenTVDaten(rh, 20);
    EXPECT_EQ(h.FIndex, "TV7");
    EXPECT_EQ(h.TVAbschnitt.size(), 2u);
    EXPECT_EQ(h.TVAbschnitt[0].AnfBez, "Signal fehlt");
}

TEST(TVRecord, OtherDamageIsClampedOrRefused) {
    // A length byte beyond the capacity is clamped.
    auto bytes = Fixture(20);
    const std::size_t tvText = 229 + 3 * 176 + 8 + 13 * 4;
    // TV holds 4 characters and AnfBez 50. The fields have a fixed width, so a clamped length must
    // not shift what follows, which the atEnd check in Load confirms. Just the start of each text
    // is compared because the bytes behind it are filler.
    bytes[tvText] = 200;
    bytes[229 + 8] = 255; // AnfBez of entry 0
    TTeilVerb t = Load(bytes, 20);
    EXPECT_EQ(t.TV.size(), 4u);
    EXPECT_EQ(t.TV.substr(0, 2), "12");
    EXPECT_EQ(t.TVAbschnitt[0].AnfBez.substr(0, 8), "Signal B");

    // Places far off any plan are held at their rule with a note, also
    // where an old version derives others from them; never a refusal.
    auto far = Fixture(20);
    // So close to the limit that adding 5 or 10 to it would overflow; a derived place must be
    // computed from the value already held at 100000.
    const std::int32_t big = INT_MAX - 1;
    std::memcpy(&far[9 + 60], &big, 4); // BezText.y
    TTeilVerb u;
    BinReader r(far);
    ASSERT_NO_THROW(u.LadenTVDaten(r, 20));
    EXPECT_EQ(u.BezText.y, 100000);
    EXPECT_EQ(r.Hinweise().size(), 1u);

    auto old = Fixture(4);
    // NAyUfw is the twelfth of the 13 positions, hence 11 * 4, and version 4 sections are 168
    // bytes long.
    const std::size_t nayUfw = 229 + 3 * 168 + 8 + 11 * 4;
    std::memcpy(&old[nayUfw], &big, 4);
    TTeilVerb o;
    BinReader ro(old);
    ASSERT_NO_THROW(o.LadenTVDaten(ro, 4));
    EXPECT_EQ(o.NAyUfw, 100000);
    EXPECT_EQ(o.NAyKS1, 100000);
    // One note for NAyUfw and one for each of the two heights derived from it, which pass 100000
    // again after 5 and 10 are added.
    EXPECT_EQ(ro.Hinweise().size(), 3u);

    // Versions outside 2..20 have no layout here.
    for (int v : {0, 1, 21}) {
        TTeilVerb x;
        BinReader rx(bytes);
        EXPECT_THROW(x.LadenTVDaten(rx, v), EFileFormatError) << v;
    }
}

TEST(TVRecord, CorruptedBytesNeverCrash) {
    // Deterministic byte damage over records of old and new layouts: each read
    // either succeeds or reports the format error.
    std::uint32_t seed = 12345;
    // Unsigned arithmetic wraps by definition, so the fixed seed gives the same damage in every
    // run. The replacement byte is taken from the top bits because the low bits of such a
    // generator repeat after short periods.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int v : {4, 12, 20}) {
        const auto good = Fixture(v);
        for (int round = 0; round < 300; ++round) {
            auto bytes = good;
            for (int k = 0; k < 4; ++k) bytes[next() % bytes.size()] = std::uint8_t(next() >> 24);
            // Cuts 0 to 39 bytes off the end as well, so truncation and wrong values occur
            // together.
            bytes.resize(bytes.size() - next() % 40);
            TTeilVerb t;
            BinReader r(bytes);
            try {
                t.LadenTVDaten(r, v);
                // A damaged record that is accepted must still leave a usable table: at least two
                // entries and a count that equals the size of the vector.
                EXPECT_GE(t.TVAbschnitt.size(), 2u);
                EXPECT_EQ(std::size_t(t.TVAbschnittZahl), t.TVAbschnitt.size());
            } catch (const EFileFormatError&) {
            }
        }
    }
}

TEST(TVRecord, DumpKeys) {
    TTeilVerb t;
    t.FIndex = "TV1";
    t.ITVB = 0.1;
    DumpWriter d;
    DumpTV(d, t);
    const auto& l = d.lines();
    // Compares whole lines, so key, index and number format must all match exactly.
    auto has = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) != l.end(); };
    EXPECT_TRUE(has("TV1.FIndex=TV1"));
    EXPECT_TRUE(has("TV1.TVAbschnittZahl=2"));
    EXPECT_TRUE(has("TV1.TVAbschnitt[0].AnfBez=Signal fehlt"));
    EXPECT_TRUE(has("TV1.TVAbschnitt[1].Typ=1"));
    EXPECT_TRUE(has("TV1.TVAbschnitt[0].NAxKabel=200"));
    // 17 significant digits identify a double uniquely, so two different values never give the
    // same dump line; 0.1 therefore appears with its rounding tail.
    EXPECT_TRUE(has("TV1.ITVB=0.10000000000000001"));
    EXPECT_TRUE(has("TV1.TV=1"));
    EXPECT_TRUE(has("TV1.StreckeinZWTab=0"));
    EXPECT_FALSE(has("TV1.UTVRB=0")); // derived, not stored
}
