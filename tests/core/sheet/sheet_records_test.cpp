/*
 * Saves title blocks to binary records, loads them again and checks both the bytes and the
 * resulting object. Most tests build a TSchriftfeld, turn it into bytes with Save for the current
 * layout or WriteVersion for an older one, sometimes overwrite bytes at known offsets, and pass
 * the result to Load with the matching version number. The checks cover what loading adds to plain
 * reading: defaults for fields an older version lacks, limits taken from the technique table,
 * selections pulled into range, the picture lookup, and how short or damaged input is handled. The
 * offsets describe a new title block and shift as soon as a list before them grows.
 */
#include "core/base/errors.h"
#include "core/sheet/schriftfeld.h"
#include "core/sheet/sheet_dump.h"
#include "core/sheet/sheet_tables.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace beb;
using beb::sheettest::FakeHost;
using beb::sheettest::WriteVersion;

namespace {

// Writes the current layout. The list counts in the record follow the vectors and not the separate
// count members: tests below grow or clear a list without touching its count and still get the new
// length back.
std::vector<std::uint8_t> Save(const TSchriftfeld& s) {
    BinWriter w;
    s.SpeichernProjektDaten(w);
    return w.bytes();
}

// Loading yields two results, the filled title block and the sheet size it returns, so both are
// kept for the checks.
struct Loaded {
    TSchriftfeld s;
    SheetSize size;
};

// The version must be the one the bytes were written for, since the record gives the reader no
// other hint here of which fields to expect. planDir is the plan's folder and matters for finding
// the title block picture.
Loaded Load(const std::vector<std::uint8_t>& bytes, int version, const FakeHost& host,
            const std::string& planDir = {}) {
    Loaded l{TSchriftfeld(host), {}};
    BinReader r(bytes);
    l.size = l.s.LadenProjektDaten(r, version, host, planDir);
    return l;
}

// Copies instead of casting the pointer, because the record is packed and a count can sit at an
// odd offset such as 3217. There is no bounds check, so the caller must keep off + 4 within the
// record.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t off) {
    std::int32_t v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
}
void PutI32(std::vector<std::uint8_t>& b, std::size_t off, std::int32_t v) { std::memcpy(b.data() + off, &v, 4); }

// Expects a length byte at off and the characters after it. The result holds the raw file bytes,
// which are Windows-1252, so expected texts with umlauts have to be given as byte escapes and not
// as UTF-8.
std::string StrAt(const std::vector<std::uint8_t>& b, std::size_t off) {
    return std::string(reinterpret_cast<const char*>(b.data()) + off + 1, b[off]);
}

// Offsets in the record of a new title block (2 GV rows, one index column,
// one change row, one change entry, five contents rows).
constexpr std::size_t oGVAnzahl = 1368, oIndexAnzahl = 3217, oAendAnzahl = 3285, oSchAnzahl = 4080,
                      oInhaltZahl = 4632, oIndexzahl = 5537, oAendZahl = 5541;

// Gives one "key=value" line per dumped field, so two title blocks can be compared line by line
// and a mismatch names the field.
std::vector<std::string> DumpLines(const TSchriftfeld& s) {
    DumpWriter d;
    DumpSchriftfeld(d, s);
    return d.lines();
}

// A title block with every stored field away from its default, chosen so
// that the steps after reading leave them as they are.
TSchriftfeld Filled(const FakeHost& host) {
    TSchriftfeld s(host);
    s.BezText.t = "Titel";
    s.kmText.km = 3.25;
    s.Null = {4, 5};
    s.GWZeigen = true;
    s.NAxGW = 11; s.NAyGW = 12; s.NAxFB = 13; s.NAxFK = 14; s.NAxAE = 15; s.NAxFT = 16;
    s.Bahnhof1.t = "Bf Ö-Stadt"; s.Bahnhof1.x = 3; s.Bahnhof1.km = 1.5;
    s.Bahnhof2.durchstr = true;
    s.BauStrecke.Farbe = clRed;
    s.Plannummer.t = "1234";
    s.Blatt.Winkel = 90;
    s.Blattzahl = 9;
    s.Bearbeiter = "Bea"; s.Pruefer = "Prü"; s.Zeichner = "Zz"; s.Einsteller = "Ein";
    s.BearbDatum = "01.01.2001"; s.PruefDatum = "02.01.2001"; s.ZeichDatum = "03"; s.UebereinDatum = "04";
    s.Auftragnehmer1 = "AN1"; s.Auftragnehmer2 = "AN2"; s.Auftragnehmer3 = "AN3";
    s.Planverfasser1 = "PV1"; s.Planverfasser2 = "PV2"; s.Planverfasser3 = "PV3";
    TGesamtVerb g = TSchriftfeld::NeueGVZeile(1);
    g.GVText = "2";
    g.EAnzeige = "Technik";
    g.GVGrenze = 22;
    // Takes the limits and the text for technique 22 from the table. Loading refreshes them from
    // the same table, so values set by hand could come back different and break the round trip.
    TSchriftfeld::GG(22, g.GVBetrieb, g.GVKurz, g.GVTechnik);
    g.GVAddB = "(+TF1+TF2)*B";
    g.GVAddK = "(+TK1)";
    g.GVBB = 81.5; g.GVKK = 12.25; g.AnfBkm = 1.001; g.EndBkm = 2.002;
    g.GVx1AN = 100; g.GVx2AN = 200; g.GVZeile2AN = true; g.ResGleichlauf = true;
    s.GV.push_back(g);
    TSchriftfeld::GG(0, s.GV[0].GVBetrieb, s.GV[0].GVKurz, s.GV[0].GVTechnik);
    // Row 1 keeps technique number 1 from the constructor. With a real technique text, loading
    // sets its limits from the table, so the short-time limit must already be the table's 400
    // instead of the initial 1500.
    s.GV[1].GVTechnik = "GS II DR (Stellwerk-Signal)";
    s.GV[1].GVKurz = 400;
    s.GVAnzahl = 3;
    s.PlanGrenze = 6;
    s.EntwurfBest = false;
    s.Indexx.push_back(TSchriftfeld::NeueIndexSpalte("x"));
    s.Indexx[1].IndexText = "b";
    s.Indexx[1].res1 = 0.5;
    s.IndexAnzahl = 2;
    s.Aend.push_back(TSchriftfeld::NeueAendZeile("y"));
    s.Aend.push_back(TSchriftfeld::NeueAendZeile("z"));
    s.Aend[2].AendZeile2 = "zwei";
    s.AendAnzahl = 3;
    s.schDarst = 0;
    s.Bahnhof3.t = "B3"; s.Bahnhof4.h = 7;
    s.Bauherr1 = "BH1"; s.Bauherr2 = "BH2"; s.Bauherr3 = "BH3";
    s.Beruhend = "Ber"; s.Ersatzfuer = "Ef"; s.Ersatzdurch = "Ed";
    s.SkizzeAnSp = true; s.GrafListeSp = true;
    s.Barcode = "0123456789";
    s.SchAD[0].x = 17; s.SchAD[0].res2 = 9.5;
    s.BlauStX = 300; s.BlauStY = 310; s.BlauInfo = 3; s.MehrSeite = 1;
    s.SchGelbunterlegen = true; s.SchDurchst = true; s.SchBildneben = false;
    s.Inhalt.resize(3);
    s.Inhalt[2].IArt = 2;
    s.Inhalt[2].InhText = "Zeile";
    s.InhaltZahl = 3;
    s.NAxInh = 60; s.NAyInh = 70;
    s.NeuRotPlan = true;
    s.BueroIndex = 4; s.ANFirmenIndex = 2; s.PlanerFirmenIndex = 5;
    // Selections have to lie inside their lists to survive loading: 1 is the last of two index
    // columns, 2 the last of three change rows.
    s.Indexzahl = 1; s.AendZahl = 2;
    s.rE2018 = false; s.Reserve1111 = 77; s.ReserveBool11 = true;
    return s;
}

} // namespace

TEST(SheetRecord, NewTitleBlockLayout) {
    FakeHost host;
    TSchriftfeld s(host);
    const auto b = Save(s);
    ASSERT_EQ(b.size(), 5551u);
    // The same size from its parts: 2239 fixed bytes, two rows of 920, one index column of 64, one
    // change row of 256, one change entry of 272 and five contents rows of 176. If an element size
    // changes, this shows it before the offsets below fail one after another.
    ASSERT_EQ(TSchriftfeld::kFixedRecordSize + 2 * 920 + 64 + 256 + 272 + 5 * 176, 5551u);

    EXPECT_EQ(b[0], Ord(TElement::SSSfeld));
    EXPECT_EQ(StrAt(b, 1), "SS01");
    struct I { std::size_t off; std::int32_t v; };
    // Four-byte fields. Offsets after a list depend on its length: the rows start at 1372, so the
    // first field behind them is at 1372 + 2 * 920 = 3212.
    for (const I c : {I{226, 250}, I{230, 200}, I{234, 30}, I{246, 30}, I{770, 2}, I{oGVAnzahl, 2},
                      I{1372 + 748, 0}, I{2292 + 748, 1}, I{2292 + 752, 250}, I{2292 + 756, 1500}, I{3212, 1},
                      I{oIndexAnzahl, 1}, I{oAendAnzahl, 1}, I{3545, 1}, I{4063, 0}, I{oSchAnzahl, 1},
                      I{4612, 100}, I{4616, 200}, I{4620, 0}, I{4624, 0}, I{oInhaltZahl, 5}, I{5516, 50},
                      I{5520, 50}, I{5525, 2}, I{5529, 0}, I{5533, 0}, I{oIndexzahl, 0}, I{oAendZahl, 0},
                      I{5546, 0}})
        EXPECT_EQ(I32At(b, c.off), c.v) << c.off;
    struct B { std::size_t off; std::uint8_t v; };
    // One-byte fields, checked apart because they sit unpadded between wider ones. The byte at
    // 3216, for example, follows the integer at 3212 and pushes the next count to 3217.
    for (const B c : {B{225, 0}, B{3216, 1}, B{4067, 0}, B{4068, 0}, B{4628, 0}, B{4631, 1}, B{5524, 0},
                      B{5545, 1}, B{5550, 0}, B{1372, 1}, B{3221, 1}, B{4084, 0}})
        EXPECT_EQ(b[c.off], c.v) << c.off;
    struct S { std::size_t off; const char* t; };
    // Some literals are split after the escape because a hex escape takes in every hex digit that
    // follows: "\xFCf" would be read as one oversized character and not as ü and f.
    for (const S c : {S{250 + 2, "Bf A-Dorf"}, S{562 + 2, "7111.213-00912"}, S{666 + 2, "2-"}, S{825, "Pr\xFC" "f"},
                      S{876, "Zei"}, S{978, "10.12.2026"}, S{1041, "10.12.2026"}, S{1164, "OE"},
                      S{2292 + 125, "Auswahl treffen"}, S{3221 + 8, "10.12.2026"}, S{3289 + 1, "BB"},
                      S{3289 + 37, "12/26"}, S{3549 + 2, "\xDC" "bersichtsplan der"}, S{3859, "OE"},
                      S{4069, "012..."}, S{4084 + 76, "\xC4" "nderung 1"}, S{4356, ""},
                      S{4636 + 1, "Beeinflussungsberechnung Signalanlagen"}, S{4636 + 176 + 102, "10.12.2026"}})
        EXPECT_EQ(StrAt(b, c.off), c.t) << c.off;
    // Unused string bytes and padding are zero.
    EXPECT_TRUE(std::all_of(b.begin() + 4357, b.begin() + 4612, [](auto x) { return x == 0; }));
}

// Compares twice: the dump shows which field differs, and saving the loaded title block again must
// give identical bytes, which also covers anything the dump leaves out.
TEST(SheetRecord, RoundTripKeepsEveryStoredField) {
    FakeHost host;
    const TSchriftfeld s = Filled(host);
    const auto bytes = Save(s);
    EXPECT_EQ(bytes.size(), TSchriftfeld::kFixedRecordSize + 3 * 920 + 2 * 64 + 3 * 256 + 272 + 3 * 176);
    // "Lichtabdrücksignale" goes to the file in Windows-1252.
    const std::size_t tech = oGVAnzahl + 4 + 2 * 920 + 125;
    // oGVAnzahl still holds with three rows because no list comes before it. Row 2 starts at 1372
    // + 2 * 920 = 3212 and its technique text 125 bytes further on. The later offset constants
    // would be wrong for this record.
    EXPECT_EQ(StrAt(bytes, tech), "Lichtabdr\xFC" "cksignale");

    auto l = Load(bytes, 20, host);
    const auto got = DumpLines(l.s), want = DumpLines(s);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]);
    EXPECT_EQ(Save(l.s), bytes);
    // The size is not a pair of stored numbers but follows from the sheet format: PlanGrenze 6
    // gives 780 x 594, and format 1 of a new title block 420 x 297.
    EXPECT_EQ(l.size.PBreite, 780);
    EXPECT_EQ(l.size.Phoehe, 594);
    // Not stored: constructor values come back.
    EXPECT_EQ(l.s.GVIndex, 1);
    EXPECT_EQ(l.s.SchFarbe, clBlack);
    EXPECT_EQ(l.s.SchiebeFarbe, clBlue);
    EXPECT_EQ(l.s.SchZahl, 0);
    EXPECT_FALSE(l.s.EPSchriftfeld);
}

// A row whose technique was never chosen reopens as it was made; a chosen
// technique (also one stored with stale limits) takes the table's limits.
TEST(SheetRecord, NewTitleBlockComesBackAsMadeAndChosenRowsWithTableLimits) {
    FakeHost host;
    TSchriftfeld s(host);
    auto l = Load(Save(s), 20, host);
    // Row 1 has the valid technique number 1, yet the placeholder text keeps the table from being
    // applied, so the short-time limit stays 1500.
    EXPECT_EQ(l.s.GV[1].GVTechnik, "Auswahl treffen");
    EXPECT_EQ(l.s.GV[1].GVGrenze, 1);
    EXPECT_EQ(l.s.GV[1].GVBetrieb, 250);
    EXPECT_EQ(l.s.GV[1].GVKurz, 1500);
    // With a real technique text the same number 1 counts as chosen, and the stored 1500 gives way
    // to the table's 400.
    s.GV[1].GVTechnik = "GS II DR (Stellwerk-Signal)";
    s.GV[1].GVKurz = 1500;
    auto gewaehlt = Load(Save(s), 20, host);
    EXPECT_EQ(gewaehlt.s.GV[1].GVBetrieb, 250);
    EXPECT_EQ(gewaehlt.s.GV[1].GVKurz, 400);
    // Row 0 has technique 0: it takes that row's text and limits too.
    EXPECT_EQ(l.s.GV[0].GVTechnik, "Elektronisches Stellwerk");
    EXPECT_TRUE(l.s.rE2018);
    EXPECT_EQ(l.size.PBreite, 420);
    EXPECT_EQ(l.size.Phoehe, 297);
}

TEST(SheetRecord, Version2TakesDefaultsForEverythingLater) {
    FakeHost host;
    TSchriftfeld src = Filled(host);
    // Version 2 has no planner firm index, so it is derived from this name: entry 2 of the firm
    // table gives index 3, counting from one.
    src.Planverfasser1 = std::string(kPlanerFirmen[2]);
    const auto bytes = WriteVersion(src, 2);
    // A version 2 record ends right after the rows: 1372 bytes up to and including the row count,
    // three rows of 920 and the four bytes of PlanGrenze.
    EXPECT_EQ(bytes.size(), 1372u + 3 * 920 + 4);
    auto l = Load(bytes, 2, host);
    const auto& s = l.s;
    EXPECT_TRUE(s.EntwurfBest);
    EXPECT_EQ(s.Indexx.size(), 1u);
    EXPECT_EQ(s.Aend.size(), 1u);
    EXPECT_EQ(s.schDarst, 1);
    EXPECT_EQ(s.GVAnzeige, 0);
    EXPECT_TRUE(s.SkizzeAnSp);
    EXPECT_FALSE(s.GrafListeSp);
    EXPECT_EQ(s.Barcode, "012...");
    EXPECT_TRUE(s.SchBildneben);
    EXPECT_EQ(s.Inhalt.size(), 5u);
    EXPECT_EQ(s.InhaltZahl, 5);
    EXPECT_EQ(s.NAxInh, 50);
    // Differs from a new title block, where the flag is true. Plans older than the field must load
    // with false, so the constructor's value cannot simply be left standing.
    EXPECT_FALSE(s.rE2018);
    EXPECT_EQ(s.PlanerFirmenIndex, 3);
    EXPECT_EQ(s.BueroIndex, 2);
    EXPECT_EQ(s.Bauherr1, std::string(kDefaultBauherr1));
    EXPECT_EQ(s.Bahnhof3.t, "Übersichtsplan der");
    // Fields of version 2 itself are read.
    EXPECT_EQ(s.Planverfasser2, "PV2");
    EXPECT_EQ(s.GV.size(), 3u);
    EXPECT_EQ(s.PlanGrenze, 6);
    EXPECT_EQ(l.size.PBreite, 780);
}

// Below version 18 the index is the position of an exactly equal name in the firm table plus one,
// and 0 if there is none; a trailing blank is enough to miss. From version 18 on the stored index
// counts: the name of entry 1 would give 2, but the stored 5 stays.
TEST(SheetRecord, PlannerFirmDerivedOnlyBeforeVersion18) {
    FakeHost host;
    struct Case { std::string name; int version; int expected; };
    for (const Case& c : {Case{std::string(kPlanerFirmen[0]), 17, 1}, Case{std::string(kPlanerFirmen[4]), 11, 5},
                          Case{std::string(kPlanerFirmen[4]) + " ", 11, 0}, Case{"PV1", 11, 0},
                          Case{std::string(kPlanerFirmen[1]), 18, 5}}) {
        TSchriftfeld src = Filled(host); // stores PlanerFirmenIndex 5
        src.Planverfasser1 = c.name;
        auto l = Load(WriteVersion(src, c.version), c.version, host);
        EXPECT_EQ(l.s.PlanerFirmenIndex, c.expected) << c.name << " v" << c.version;
    }
}

// Before version 12 loading turns the capital B in GVAddB into F, so "(+TB1+TB2)*B+b" becomes
// "(+TF1+TF2)*F+b". The small b stays, and so does GVAddK, where B remains valid. Doing the same
// to newer records would change the meaning of their formulas.
TEST(SheetRecord, FormulaLettersBeforeVersion12) {
    FakeHost host;
    struct Case { int version; const char* addB; const char* addK; };
    for (const Case c : {Case{11, "(+TF1+TF2)*F+b", "(+TB1)"}, Case{2, "(+TF1+TF2)*F+b", "(+TB1)"},
                         Case{12, "(+TB1+TB2)*B+b", "(+TB1)"}, Case{19, "(+TB1+TB2)*B+b", "(+TB1)"}}) {
        TSchriftfeld src = Filled(host);
        src.GV[2].GVAddB = "(+TB1+TB2)*B+b";
        src.GV[2].GVAddK = "(+TB1)";
        auto l = Load(WriteVersion(src, c.version), c.version, host);
        EXPECT_EQ(l.s.GV[2].GVAddB, c.addB) << c.version;
        EXPECT_EQ(l.s.GV[2].GVAddK, c.addK) << c.version;
    }
}

// Each source field differs from its default, so a row shows whether the version reads the field
// or fills it in. GrafListeSp arrives with version 13, the selected index column is there in 19,
// and rE2018 comes with 20.
TEST(SheetRecord, VersionDefaultsTable) {
    FakeHost host;
    TSchriftfeld src = Filled(host); // rE2018 False, SkizzeAnSp True, GrafListeSp True
    src.rE2018 = true;
    src.SchriffeldRot = true;
    struct Case { int v; bool rE; bool graf; bool rot; int indexzahl; };
    for (const Case c : {Case{12, false, false, false, 0}, Case{13, false, true, false, 0},
                         Case{16, false, true, true, 0}, Case{19, false, true, true, 1},
                         Case{20, true, true, true, 1}}) {
        auto l = Load(WriteVersion(src, c.v), c.v, host);
        EXPECT_EQ(l.s.rE2018, c.rE) << c.v;
        EXPECT_EQ(l.s.GrafListeSp, c.graf) << c.v;
        EXPECT_EQ(l.s.SchriffeldRot, c.rot) << c.v;
        EXPECT_EQ(l.s.Indexzahl, c.indexzahl) << c.v;
    }
}

// Row 2 has technique 22, so its altered text and limits 1 and 2 are replaced by the table's 80
// and 400. Row 1 gets number 200, which the table does not overrule: its own text and the limits
// 33 and 44 must survive.
TEST(SheetRecord, LimitsRefreshedFromTechniqueTable) {
    FakeHost host;
    TSchriftfeld src = Filled(host);
    src.GV[2].GVBetrieb = 1;
    src.GV[2].GVKurz = 2;
    src.GV[2].GVTechnik = "alt";
    src.GV[1].GVGrenze = 200;
    src.GV[1].GVBetrieb = 33;
    src.GV[1].GVKurz = 44;
    src.GV[1].GVTechnik = "eigene Technik";
    auto l = Load(Save(src), 20, host);
    EXPECT_EQ(l.s.GV[2].GVTechnik, "Lichtabdrücksignale");
    EXPECT_EQ(l.s.GV[2].GVBetrieb, 80);
    EXPECT_EQ(l.s.GV[2].GVKurz, 400);
    EXPECT_EQ(l.s.GV[1].GVTechnik, "eigene Technik");
    EXPECT_EQ(l.s.GV[1].GVBetrieb, 33);
    EXPECT_EQ(l.s.GV[1].GVKurz, 44);
}

// In version 6 one display mode applied to the whole title block. A positive mode is turned into
// the text "komplett" in each row from 1 on, even over an existing text, and then reset to 0 so
// that it does not act twice. Row 0 keeps its text. With mode 0 or -1 nothing is converted.
TEST(SheetRecord, OldDisplayModeBecomesPerRowText) {
    FakeHost host;
    for (int mode : {2, 0, -1}) {
        TSchriftfeld src = Filled(host);
        src.GV.push_back(src.GV[2]);
        src.GV[0].EAnzeige = "Grenze";
        src.GV[1].EAnzeige = "";
        src.GVAnzeige = mode;
        auto l = Load(WriteVersion(src, 6), 6, host);
        ASSERT_EQ(l.s.GV.size(), 4u);
        EXPECT_EQ(l.s.GV[0].EAnzeige, "Grenze");
        if (mode > 0) {
            for (int i = 1; i < 4; ++i) EXPECT_EQ(l.s.GV[std::size_t(i)].EAnzeige, "komplett");
            EXPECT_EQ(l.s.GVAnzeige, 0);
        } else {
            EXPECT_EQ(l.s.GV[1].EAnzeige, "");
            EXPECT_EQ(l.s.GV[2].EAnzeige, "Technik");
            EXPECT_EQ(l.s.GVAnzeige, mode);
        }
    }
}

TEST(SheetRecord, ChangeEntrySelectionAndContractorFirm) {
    FakeHost host;
    struct Case { std::size_t entries; int schZahl; };
    // SchZahl is not stored but set after reading: a single entry gives 0, three entries give 1
    // and not the last index 2.
    for (const Case c : {Case{1, 0}, Case{3, 1}}) {
        TSchriftfeld src = Filled(host);
        src.SchAD.resize(c.entries, src.SchAD[0]);
        auto l = Load(Save(src), 20, host);
        EXPECT_EQ(l.s.SchZahl, c.schZahl) << c.entries;
        EXPECT_EQ(l.s.SchAnzahl, std::int32_t(c.entries));
    }
    // With a stored index of 0 the first contractor's name leads to index 1, also in version 18.
    // The second contractor's name leaves the 0, unlike the planner firms, where later table
    // entries are found too.
    TSchriftfeld src = Filled(host);
    src.Auftragnehmer1 = std::string(kAuftragnehmerFirmen[0]);
    src.ANFirmenIndex = 0;
    EXPECT_EQ(Load(WriteVersion(src, 18), 18, host).s.ANFirmenIndex, 1);
    EXPECT_EQ(Load(WriteVersion(src, 2), 2, host).s.ANFirmenIndex, 1);
    src.Auftragnehmer1 = std::string(kAuftragnehmerFirmen[1]);
    EXPECT_EQ(Load(WriteVersion(src, 18), 18, host).s.ANFirmenIndex, 0);
}

// A stored name is enough to set EPSchriftfeld, even if no picture can be read; the size then
// falls back to 160 x 70. The lookup tries the name as stored, then the bare file name beside the
// plan and the program, and an unreadable file does not end it. A Windows path is cut down to its
// file name as well. The stored name itself stays as it was.
TEST(SheetRecord, TitleBlockPicture) {
    struct Case {
        std::string stored;
        std::map<std::string, std::optional<HostServices::Size>> files;
        bool ep;
        int w;
        int h;
    };
    const std::vector<Case> cases = {
        {"", {}, false, 0, 0},
        {"bild.bmp", {{"bild.bmp", HostServices::Size{320, 140}}}, true, 320, 140},
        {"bild.bmp", {}, true, 160, 70},
        // exists but cannot be read: as if missing, and the plan still opens
        {"bild.bmp", {{"bild.bmp", std::nullopt}}, true, 160, 70},
        {"bild.bmp", {{"/plaene/bild.bmp", HostServices::Size{10, 20}}}, true, 10, 20},
        {"C:\\Daten\\bild.bmp", {{"/prog/bild.bmp", HostServices::Size{30, 40}}}, true, 30, 40},
        {"bild.bmp", {{"bild.bmp", std::nullopt}, {"/prog/bild.bmp", HostServices::Size{5, 6}}}, true, 5, 6},
    };
    for (const auto& c : cases) {
        FakeHost host;
        host.pictures = c.files;
        TSchriftfeld src(host);
        src.SchriftBild = c.stored;
        auto l = Load(Save(src), 20, host, "/plaene");
        EXPECT_EQ(l.s.EPSchriftfeld, c.ep) << c.stored;
        EXPECT_EQ(l.s.SchriftBildBreite, c.w) << c.stored;
        EXPECT_EQ(l.s.SchriftBildHoehe, c.h) << c.stored;
        EXPECT_EQ(l.s.SchriftBild, c.stored);
    }
}

// The colour is not in the record, just the flag. Loading makes it red for layouts 0 and 2; layout
// 1 stays black even with the flag set.
TEST(SheetRecord, RedTitleBlockColourRestored) {
    FakeHost host;
    struct Case { bool rot; int darst; TColor farbe; };
    for (const Case c : {Case{true, 0, clRed}, Case{true, 2, clRed}, Case{true, 1, clBlack}, Case{false, 0, clBlack}}) {
        TSchriftfeld src(host);
        src.SchriffeldRot = c.rot;
        src.schDarst = c.darst;
        auto l = Load(Save(src), 20, host);
        EXPECT_EQ(l.s.SchFarbe, c.farbe) << c.rot << " " << c.darst;
    }
}

// A negative count cannot be repaired, since the place of everything after it is unknown, so
// loading throws. Versions outside the known range, such as 0 and 21, are refused in the same way.
TEST(SheetRecord, NegativeCountsAreFormatErrors) {
    FakeHost host;
    const auto good = Save(TSchriftfeld(host));
    for (std::size_t off : {oGVAnzahl, oIndexAnzahl, oAendAnzahl, oSchAnzahl, oInhaltZahl}) {
        auto b = good;
        PutI32(b, off, -1);
        TSchriftfeld s(host);
        BinReader r(b);
        EXPECT_THROW(s.LadenProjektDaten(r, 20, host), EFileFormatError) << off;
    }
    for (int v : {0, 21, -5}) {
        TSchriftfeld s(host);
        BinReader r(good);
        EXPECT_THROW(s.LadenProjektDaten(r, v, host), EFileFormatError) << v;
    }
}

// A count is limited by the bytes left after it before rows are created, so a damaged one cannot
// ask for huge amounts of memory. For the row count 5551 - 1368 - 4 = 4179 bytes are left, which
// is room for four rows of 920.
TEST(SheetRecord, HugeCountsAreCappedToTheBytesLeft) {
    FakeHost host;
    const auto good = Save(TSchriftfeld(host));
    for (std::size_t off : {oGVAnzahl, oIndexAnzahl, oAendAnzahl, oSchAnzahl, oInhaltZahl}) {
        auto b = good;
        PutI32(b, off, 0x7FFFFFFF);
        auto l = Load(b, 20, host);
        const std::size_t left = b.size() - off - 4;
        // The lower bounds 2, 1 and 5 are the sizes these lists have anyway, either read intact
        // before the damaged count or kept from the constructor.
        EXPECT_LE(l.s.GV.size(), std::max<std::size_t>(2, left / 920)) << off;
        EXPECT_LE(l.s.Indexx.size(), std::max<std::size_t>(1, left / 64)) << off;
        EXPECT_LE(l.s.Inhalt.size(), std::max<std::size_t>(5, left / 176)) << off;
        EXPECT_EQ(l.s.GVAnzahl, std::int32_t(l.s.GV.size()));
        EXPECT_EQ(l.s.IndexAnzahl, std::int32_t(l.s.Indexx.size()));
        EXPECT_EQ(l.s.AendAnzahl, std::int32_t(l.s.Aend.size()));
        EXPECT_EQ(l.s.SchAnzahl, std::int32_t(l.s.SchAD.size()));
        EXPECT_EQ(l.s.InhaltZahl, std::int32_t(l.s.Inhalt.size()));
    }
    // The last list: exactly the rows that fit are taken.
    auto b = good;
    PutI32(b, oInhaltZahl, 1000);
    auto l = Load(b, 20, host);
    // 915 bytes follow the count, so five rows of 176 fit. The 35 bytes over are the fields that
    // normally come after the list and do not make a sixth row.
    EXPECT_EQ(l.s.Inhalt.size(), (b.size() - oInhaltZahl - 4) / 176);
}

// Other code may index these lists without asking for their size, so loading restores a minimum:
// two rows, and one element in each other list. Selections are pulled into 0 to count - 1: 7 and
// -3 become 0 for lists of one, while 99 becomes 1 of two columns and 2 of three change rows.
TEST(SheetRecord, EmptyListsAndStraySelectionsAreRepaired) {
    FakeHost host;
    TSchriftfeld src(host);
    src.GV.clear();
    src.Indexx.clear();
    src.Aend.clear();
    src.SchAD.clear();
    src.Inhalt.clear();
    src.Indexzahl = 7;
    src.AendZahl = -3;
    auto l = Load(Save(src), 20, host);
    const auto& s = l.s;
    ASSERT_EQ(s.GV.size(), 2u);
    EXPECT_EQ(s.GVAnzahl, 2);
    EXPECT_EQ(s.GV[0].AnfBez, "Signal fehlt");
    EXPECT_EQ(s.GV[1].GVText, "1");
    EXPECT_EQ(s.GV[1].GVTechnik, "Auswahl treffen");
    ASSERT_EQ(s.Indexx.size(), 1u);
    EXPECT_EQ(s.Indexx[0].IndexDatum, "10.12.2026");
    ASSERT_EQ(s.Aend.size(), 1u);
    EXPECT_EQ(s.Aend[0].AendBeDatum, "12/26");
    ASSERT_EQ(s.SchAD.size(), 1u);
    // A contents list stored as empty gets one row. The constructor's five stay if the stream ends
    // before the list's count, as the short stream test shows.
    ASSERT_EQ(s.Inhalt.size(), 1u);
    EXPECT_EQ(s.Inhalt[0].InhText, "Beeinflussungsberechnung Signalanlagen");
    EXPECT_EQ(s.Indexzahl, 0);
    EXPECT_EQ(s.AendZahl, 0);

    TSchriftfeld src2 = Filled(host);
    src2.Indexzahl = 99;
    src2.AendZahl = 99;
    auto l2 = Load(Save(src2), 20, host);
    EXPECT_EQ(l2.s.Indexzahl, 1);
    EXPECT_EQ(l2.s.AendZahl, 2);
}

// A length byte can claim more than its field holds. The text is cut to the field's capacity, 2,
// 10 and 8 characters here, and the fields behind it keep their places because each string has a
// fixed width in the record.
TEST(SheetRecord, DamagedLengthBytesAreClamped) {
    FakeHost host;
    auto b = Save(TSchriftfeld(host));
    b[2292 + 1] = 0xFF;  // GVText string[2] of row 1
    b[4069] = 0xFF;      // Barcode string[10]
    b[3289 + 1] = 200;   // Bearber string[8]
    auto l = Load(b, 20, host);
    EXPECT_EQ(l.s.GV[1].GVText.size(), 2u);
    EXPECT_EQ(l.s.Barcode.size(), 10u);
    EXPECT_EQ(l.s.Aend[0].Bearber.size(), 8u);
}

TEST(SheetRecord, ShortStreamsNeverFail) {
    FakeHost host;
    const auto full = Save(Filled(host));
    // Steps of 7 let the end fall inside integers, strings and list rows, not just between fields.
    // Wherever it falls, the lists must keep their minimum size and the selected index column must
    // exist.
    for (std::size_t n = 0; n <= full.size(); n += 7) {
        TSchriftfeld s(host);
        BinReader r(full.data(), n);
        EXPECT_NO_THROW(s.LadenProjektDaten(r, 20, host)) << n;
        EXPECT_GE(s.GV.size(), 2u);
        EXPECT_FALSE(s.Indexx.empty());
        EXPECT_GE(s.Indexzahl, 0);
        EXPECT_LT(s.Indexzahl, s.IndexAnzahl);
    }
    // A stream that ends before the contents list keeps the constructor's five rows.
    TSchriftfeld s(host);
    // Taken off from the end: three contents rows, their count (4), NAxInh and NAyInh (8),
    // NeuRotPlan (1), the three office and firm indices (12), the two selections (8), and rE2018
    // with the two reserve fields (6). The stream so ends exactly before the contents count.
    BinReader r(full.data(), full.size() - 3 * 176 - 4 - 8 - 1 - 12 - 8 - 6);
    s.LadenProjektDaten(r, 20, host);
    EXPECT_EQ(s.Inhalt.size(), 5u);
}

// Pins the spelling of the dump lines: the title block's name as prefix, list indices in brackets,
// true as 1 and texts in UTF-8. The round trip compares dumps with each other and would not notice
// a changed key.
TEST(SheetRecord, DumpKeys) {
    FakeHost host;
    TSchriftfeld s(host);
    s.GV[1].GVAddB = "(+TF1)";
    const auto lines = DumpLines(s);
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("SS01.GV[1].GVAddB=(+TF1)"));
    EXPECT_TRUE(has("SS01.GV[1].GVBetrieb=250"));
    EXPECT_TRUE(has("SS01.Inhalt[4].InhAnlage=Blatt 2"));
    EXPECT_TRUE(has("SS01.Bahnhof2.t=BÜ 111,1"));
    EXPECT_TRUE(has("SS01.rE2018=1"));
    EXPECT_TRUE(has("SS01.Aend[0].AendBeDatum=12/26"));
    EXPECT_TRUE(has("SS01.FIndex=SS01"));
}
