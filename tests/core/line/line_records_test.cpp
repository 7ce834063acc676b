/*
 * Checks how a line (TStrecke) is written to and read from its binary record, for the current
 * layout and for the older ones from version 2 up. Two sources of bytes feed the tests: speichern
 * saves a live line in the current layout, while altSatz assembles an older record field by field
 * from literal offsets, independently of the production writer. Both go through laden, after which
 * the tests compare fields, dumps or the bytes of a second save. The damage tests patch counts and
 * length bytes at fixed offsets or cut the stream short. Those offsets hold only for a freshly
 * constructed line, so they must move together with its default tables.
 */
#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/line/line_dump.h"
#include "core/line/strecke.h"

#include <gtest/gtest.h>

#include <vector>

using namespace beb;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the line by non-const reference because saving changes it: NachFSpeicher is brought up to
// date from FStreckeNachF, which FreshLineWritesItsRecord checks after a save.
Bytes speichern(TStrecke& s) {
    BinWriter w;
    s.SpeichernStreckeDaten(w);
    return w.bytes();
}

// Gives a text form of the line, so that two lines can be compared with one EXPECT_EQ and a
// difference shows up as readable text.
std::string dump(const TStrecke& s) {
    DumpWriter d;
    DumpStrecke(d, s);
    return d.text();
}

// Reads into an existing line and lets EFileFormatError pass through to the caller. What the bytes
// do not supply keeps the value s had before, so the tests hand in a freshly constructed line when
// they check defaults.
void laden(TStrecke& s, const Bytes& b, int version) {
    BinReader r(b);
    s.LadenStreckeDaten(r, version);
}

// ---- Hand-made records of older versions, written from the byte layouts ----

struct GleisAbschnitt {
    // The same number means different things by version: 2 is written as it stands, but is read as
    // two tracks up to version 11 and as class kGleisAb7 from version 12.
    std::int32_t anzahl; // number of tracks before version 12, class from 12
    double anf, end;
    std::int32_t nax2;
    const char* anfBez = "von";
};

// One conductor row of a profile, in a form that putRow can place in either profile layout, since
// the 184-byte row is the same in both.
struct AltZeile {
    std::int32_t art;
    const char* bez;
    double hoehe;
    double abstand;
};

// One profile as altSatz writes it. The rows are listed from 0 here but land in the record from
// index 1, and zahl lets a test write a count that disagrees with the rows. The marker for "use
// the number of rows" is -100 rather than -1, so that -1 itself can be written as a damaged count.
struct AltProfil {
    std::vector<AltZeile> zeilen;
    std::int32_t zahl = -100; // OLALtgZahl; -100: the number of rows
    std::int32_t naxOla = 70;
    std::int32_t bildBezug = 0;
};

// The variable parts of a record; altSatz fixes the rest. The defaults describe a line from km 10
// to 50 with one real track section, since element 0 of each table only precedes the sections. The
// profiles are also used from version 19 on, in the larger layout, and an element without one gets
// an empty profile.
struct Satz {
    std::string id = "ST4";
    bool bezIst = false;
    std::vector<GleisAbschnitt> gleis{{0, 0, 0, 0}, {2, 10.0, 50.0, 280}};
    std::int32_t erderZahl = 2;
    std::vector<AltProfil> profile; // versions 14..18: one per track element
    double anfkm = 10.0, endekm = 50.0;
};

// Writes a row at offset o: flag, height, distance, name, type and colour. The odd colour 0x123456
// lets a test tell a row taken from the file from one the reader made itself, which has colour
// 255.
void putRow(RecordBuf& b, std::size_t o, const AltZeile& z) {
    b.putBool(o + 0, true);
    b.putReal(o + 8, z.hoehe);
    b.putReal(o + 24, z.abstand);
    b.putStr(o + 115, 50, z.bez);
    b.putI32(o + 168, z.art);
    b.putI32(o + 172, 0x123456);
}

// Builds a whole record as version v would hold it, in file order. The version tests add what each
// step brought: two flags at 5, the earthing table at 8, earthing position and faults at 9, the
// wider track record at 12, and profiles at 14 that grow to full size at 19. The values are chosen
// to differ from those of a new line, so a section that is skipped or read at the wrong place is
// noticed.
Bytes altSatz(int v, const Satz& s) {
    BinWriter w;
    RecordBuf atom(225);
    atom.putU8(0, 3);
    atom.putStr(1, 7, s.id);
    atom.putBool(9, s.bezIst);
    atom.putStr(11, 50, "Nord - Süd");
    atom.putI32(9 + 56, 40);  // BezText.x
    atom.putI32(9 + 64, 290); // BezText.w
    atom.putI32(221, -3);     // Null.Y
    atom.writeTo(w);

    w.writeI32(std::int32_t(s.gleis.size()));
    for (const auto& g : s.gleis) {
        // From 12 on a second integer follows the first, which moves the name from 4 to 8 and, as
        // reals stay on multiples of 8, the first real from 56 to 64. The record grows from 160 to
        // 168 bytes.
        if (v >= 12) {
            RecordBuf b(168);
            b.putI32(0, g.anzahl);
            b.putI32(4, 77); // Fahrltg: read as 0
            b.putStr(8, 50, g.anfBez);
            b.putReal(64, g.anf);
            b.putReal(72, g.anf + 100);
            b.putStr(80, 50, "bis");
            b.putReal(136, g.end);
            b.putReal(144, g.end + 100);
            b.putI32(152, g.nax2);
            b.putI32(156, 11);
            b.putI32(160, 12);
            b.writeTo(w);
        } else {
            RecordBuf b(160);
            b.putI32(0, g.anzahl);
            b.putStr(4, 50, g.anfBez);
            b.putReal(56, g.anf);
            b.putReal(64, g.anf + 100);
            b.putStr(72, 50, "bis");
            b.putReal(128, g.end);
            b.putReal(136, g.end + 100);
            b.putI32(144, g.nax2);
            b.putI32(148, 11);
            b.putI32(152, 12);
            b.writeTo(w);
        }
    }
    w.writeI32(2); // Kappa
    for (int i = 0; i < 2; ++i) {
        RecordBuf b(168);
        b.putReal(0, i == 1 ? 0.01 : 0.0);
        // Element 0 starts at the line end and section 1 at the line start, here 50 and 10, the
        // same pattern a new line shows with element 0 starting at 200.
        b.putReal(64, i == 1 ? s.anfkm : s.endekm);
        b.putReal(136, s.endekm);
        b.putI32(152, i == 1 ? 275 : 0);
        b.writeTo(w);
    }
    w.writeI32(2); // Seil
    for (int i = 0; i < 2; ++i) {
        RecordBuf b(160);
        b.putStr(1, 50, "Rückl.anfang");
        b.putReal(56, 20.0);
        b.putReal(128, 30.0);
        b.putI32(144, i == 1 ? 150 : 0);
        b.putI32(148, i == 1 ? 190 : 0);
        b.writeTo(w);
    }
    w.writeBool(false); // Frequenz
    for (std::int32_t x : {111, 90, 91, 112, 92, 93}) w.writeI32(x);
    for (int i = 0; i < 6; ++i) w.writeBool(true);
    // Below version 5 these two flags are absent, and the reader must leave both off. Written as
    // true and false, they also show whether the pair is read in the right order.
    if (v >= 5) {
        w.writeBool(true);
        w.writeBool(false);
    }
    for (bool b : {true, false, true}) w.writeBool(b);
    if (v >= 8) {
        // The count includes element 0, so erderZahl = 1 means a file with no earthing section at
        // all, the case the reader has to repair.
        w.writeI32(s.erderZahl);
        for (int i = 0; i < s.erderZahl; ++i) {
            RecordBuf b(176);
            b.putReal(0, 0.5);
            b.putReal(64, i == 0 ? s.endekm : s.anfkm);
            b.putReal(136, s.endekm);
            b.putI32(156, 260);
            b.writeTo(w);
        }
        w.writeI32(95);
        for (int i = 0; i < 3; ++i) w.writeBool(true);
    }
    if (v >= 9) {
        w.writeI32(113); // NAx1Erder
        w.writeI32(3);   // OLSystem
        w.writeI32(96);
        w.writeBool(true);
        w.writeI32(2);
        for (int i = 0; i < 2; ++i) {
            RecordBuf b(96);
            b.putBool(0, i == 1);
            b.putStr(1, 50, "Sprung");
            b.putReal(56, 33.0);
            b.putReal(72, 0.25);
            b.putI32(80, 210);
            b.writeTo(w);
        }
    }
    RecordBuf p(272);
    p.putBool(0, true);
    p.putBool(1, s.endekm > s.anfkm);
    p.putStr(2, 50, "Nord");
    p.putStr(104, 50, "Süd");
    p.putI32(216, 55);
    p.putI32(220, 66);
    p.putI32(224, 280);
    p.putReal(232, s.anfkm);
    p.putReal(240, s.endekm);
    p.putReal(248, 100.0);
    p.putReal(256, 0.0);
    p.writeTo(w);
    // Takes 8 bytes, one for the length and seven for the text, whatever the length of the name.
    w.writeShortString("ST1", 7);
    w.writeBool(true); // NachFSpeicher
    if (v >= 14) {
        w.writeBool(true); // SystemzeileAn
        w.writeBool(true); // Beproo
        for (std::size_t i = 0; i < s.gleis.size(); ++i) {
            AltProfil a = i < s.profile.size() ? s.profile[i] : AltProfil{};
            // The count is written apart from the rows, so a damaged count leaves the row data and
            // the record size unchanged.
            const std::int32_t n = a.zahl == -100 ? std::int32_t(a.zeilen.size()) : a.zahl;
            if (v >= 19) {
                RecordBuf b(5880);
                b.putI32(12, n);
                // Rows begin at index 1, so the first lies at 120 + 184 = 304 and the slot at 120
                // stays without data. A reader starting at index 0 would see an empty first row.
                for (std::size_t k = 0; k < a.zeilen.size(); ++k) putRow(b, 120 + (k + 1) * 184, a.zeilen[k]);
                b.putI32(5828, a.naxOla);
                b.writeTo(w);
            } else {
                RecordBuf b(2096);
                b.putBool(0, true);
                b.putBool(2, true);
                b.putI32(4, n);
                b.putI32(8, 9); // old FltgZahl: not taken over
                b.putReal(16, 1.5);
                // The same rule with a smaller head: the first row lies at 32 + 184 = 216 and the
                // tenth ends at 32 + 11 * 184 = 2056, exactly where the next field begins. An
                // eleventh row would overwrite it.
                for (std::size_t k = 0; k < a.zeilen.size(); ++k) putRow(b, 32 + (k + 1) * 184, a.zeilen[k]);
                b.putI32(2056, a.bildBezug);
                b.putI32(2060, a.naxOla);
                b.putI32(2064, 240);
                b.putI32(2068, 25);
                b.putI32(2072, 16);
                b.putI32(2076, 13);
                b.putI32(2080, 11);
                b.putI32(2084, 0x0000FF);
                b.putI32(2088, 0xFFFFFF);
                b.writeTo(w);
            }
        }
    }
    return w.bytes();
}

// Offsets inside the record of a fresh line (two track elements, one rope
// element, two earthing elements, one fault element).
constexpr std::size_t kGleisZahlOff = 225;
// Each table is a 4-byte count followed by its elements, so this is 225 + 4 + 2 * 168 = 565. A
// further default track element would shift this and every later offset by 168.
constexpr std::size_t kKappaZahlOff = 565;
constexpr std::size_t kSeilZahlOff = 905;
// 905 + 4 + 160 ends the rope table at 1069. One flag, six integers and eleven more flags follow,
// 36 bytes, which gives 1105.
constexpr std::size_t kErderZahlOff = 1105;
// 1105 + 4 + 2 * 176 = 1461, then 7 bytes that still belong to earthing and 13 bytes of positions,
// system and a flag before the fault count.
constexpr std::size_t kFehlerZahlOff = 1481;
constexpr std::size_t kPlanOff = 1581;
constexpr std::size_t kBezugOff = 1853;
// 1853 plus the 8 bytes of the reference name and three flags. Two profiles of 5880 bytes follow,
// which ends the record at 13624, the size the fresh-line test expects.
constexpr std::size_t kProfil0Off = 1864;
constexpr std::size_t kProfil1Off = kProfil0Off + 5880;

// Overwrites four bytes in place, lowest byte first. The cast to unsigned makes the shift well
// defined for negative values: -1 becomes FF FF FF FF. The caller must keep off + 3 inside the
// buffer.
void putI32(Bytes& b, std::size_t off, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[off + std::size_t(i)] = std::uint8_t(std::uint32_t(v) >> (8 * i));
}

} // namespace

TEST(LineRecord, RecordSizesAndOffsets) {
    struct Size {
        const char* name;
        std::size_t got, want;
    };
    for (const Size& s : {Size{"TPlanStrecke", TPlanStrecke::kSize, 272}, Size{"TKappaDaten", TKappaDaten::kSize, 168},
                          Size{"TGleisDaten", TGleisDaten::kSize, 168}, Size{"TGleisDatenS11", TGleisDatenS11::kSize, 160},
                          Size{"TSeilDaten", TSeilDaten::kSize, 160}, Size{"TErderDaten", TErderDaten::kSize, 176},
                          Size{"TkmFehler", TkmFehler::kSize, 96}, Size{"TOLALeiter", TOLALeiter::kSize, 184},
                          Size{"TGlOLA", TGlOLA::kSize, 5880}, Size{"TGlOLA18", TGlOLA18::kSize, 2096}})
        EXPECT_EQ(s.got, s.want) << s.name;

    // A few fields of each record get distinct values, are encoded at offset 0 and are then read
    // back at literal offsets. Reading them back through the type's own decoder would not notice
    // an encoder and decoder that are shifted alike.
    TPlanStrecke p;
    p.GleisW = 301;
    p.Anfkm = 1.5;
    p.HFarbe = 0x0A0B0C;
    p.StreckeRe2 = "R2";
    RecordBuf bp(272);
    p.encode(bp, 0);
    EXPECT_EQ(bp.getI32(224), 301);
    EXPECT_EQ(bp.getReal(232), 1.5);
    EXPECT_EQ(bp.getI32(268), 0x0A0B0C);
    EXPECT_EQ(bp.getStr(155, 50), "R2");

    TSeilDaten s;
    s.NAx1Seil = 17;
    s.EndBez = "E";
    RecordBuf bs(160);
    s.encode(bs, 0);
    EXPECT_EQ(bs.getI32(144), 17);
    EXPECT_EQ(bs.getStr(72, 50), "E");

    TErderDaten e;
    e.NAy11Erder = 81;
    e.HFarbe = 5;
    RecordBuf be(176);
    e.encode(be, 0);
    EXPECT_EQ(be.getI32(160), 81);
    EXPECT_EQ(be.getI32(168), 5);

    TkmFehler f;
    f.Differenzkm = 0.5;
    f.NAxFehler = 9;
    RecordBuf bf(96);
    f.encode(bf, 0);
    EXPECT_EQ(bf.getReal(72), 0.5);
    EXPECT_EQ(bf.getI32(80), 9);

    TGleisDaten g;
    g.Fahrltg = 4;
    g.EndBkm = 2.5;
    RecordBuf bg(168);
    g.encode(bg, 0);
    EXPECT_EQ(bg.getI32(4), 4);
    EXPECT_EQ(bg.getReal(144), 2.5);

    TGlOLA o;
    o.OLALtg[1].LtgArt = 11;
    // Index 30 is the last row. 120 + 31 * 184 = 5824 is the offset of BildBezug1, so this row and
    // that field together pin the number of rows in the layout.
    o.OLALtg[30].Gleisbez = "Gl (9)";
    o.BildBezug1 = 3;
    o.HStromBildFarbe = 6;
    o.KabelAbstand = 2.25;
    RecordBuf bo(5880);
    o.encode(bo, 0);
    EXPECT_EQ(bo.getI32(120 + 184 + 168), 11);
    EXPECT_EQ(bo.getStr(120 + 30 * 184 + 115, 50), "Gl (9)");
    EXPECT_EQ(bo.getI32(5824), 3);
    EXPECT_EQ(bo.getI32(5872), 6);
    EXPECT_EQ(bo.getReal(88), 2.25);

    TGlOLA18 a;
    a.OLALtgZahl = 2;
    // The old layout ends at index 10: 32 + 11 * 184 = 2056, where BildBezug follows at once.
    a.OLALtg[10].Ltgshoehe = 4.5;
    a.BildBezug = 2;
    RecordBuf ba(2096);
    a.encode(ba, 0);
    EXPECT_EQ(ba.getI32(4), 2);
    EXPECT_EQ(ba.getReal(32 + 10 * 184 + 8), 4.5);
    EXPECT_EQ(ba.getI32(2056), 2);
}

TEST(LineRecord, FreshLineWritesItsRecord) {
    TStrecke s;
    Bytes b = speichern(s);
    ASSERT_EQ(b.size(), 13624u);
    EXPECT_EQ(b[0], 3); // FElement Strecke
    BinReader r(b);
    r.skip(kGleisZahlOff);
    std::int32_t z = 0;
    r.readI32(z);
    EXPECT_EQ(z, 2);
    RecordBuf rb(b.size());
    rb.putBytes(0, b.data(), b.size());
    EXPECT_EQ(rb.getI32(kKappaZahlOff), 2);
    EXPECT_EQ(rb.getI32(kSeilZahlOff), 1);
    EXPECT_EQ(rb.getI32(kErderZahlOff), 2);
    EXPECT_EQ(rb.getI32(kFehlerZahlOff), 1);
    EXPECT_EQ(rb.getReal(kPlanOff + 240), 200.0);
    EXPECT_EQ(rb.getU8(kBezugOff - 1 + 8), 0); // NachFSpeicher: no successor
    EXPECT_EQ(rb.getI32(kProfil1Off + 12), 6);
    EXPECT_EQ(rb.getI32(kProfil1Off + 5828), 50);

    // A rope section named with an umlaut stores it in Windows-1252.
    s.Seil.resize(2);
    s.Seil[1].AnfBez = "Rückl.anfang";
    b = speichern(s);
    ASSERT_EQ(b.size(), 13624u + 160u);
    // Skips the count, rope element 0 and the byte before the name, so it points at the length
    // byte of the name in element 1. The name has 12 characters but 13 bytes in UTF-8; a length of
    // 12 and the single byte 0xFC for the second character show that it was converted before it
    // was measured.
    const std::size_t bez = kSeilZahlOff + 4 + 160 + 1;
    EXPECT_EQ(b[bez], 12);
    EXPECT_EQ(b[bez + 2], 0xFC);

    // The successor byte follows the chain.
    TStrecke next;
    s.FStreckeNachF = &next;
    b = speichern(s);
    // The 160 is the rope element added above, which moves everything behind the rope table. The 8
    // skips the stored reference name.
    EXPECT_EQ(b[kBezugOff + 8 + 160], 1);
    EXPECT_TRUE(s.NachFSpeicher);
}

TEST(LineRecord, WriteAndReadBackKeepsEveryStoredField) {
    TStrecke s;
    s.FIndex = "ST7";
    s.BezText.t = "Köln - Düsseldorf";
    s.kmText.km = 12.345;
    s.Null = {4, -5};
    s.Frequenz = false;
    s.OLSystem = 3;
    s.StreckeBezugtext = "ST2";
    s.Beproo = true;
    s.SystemzeileAn = true;
    // Each of these positions gets its own number, so two fields swapped between writer and reader
    // cannot cancel out unnoticed.
    s.NAx1Kappa = 1;
    s.NAykmKappa = 2;
    s.NAykmSeile = 3;
    s.NAx1Gleise = 4;
    s.NAykmGleise = 5;
    s.NAyBezug = 6;
    s.NAx1Erder = 7;
    s.NAykmErder = 8;
    s.NAykmFehler = 9;
    for (bool* f : {&s.BezLinieRe, &s.KakmEndeZeigen, &s.SeilkmAnfZeigen, &s.SeilkmEndeZeigen, &s.SeilkmBezZeigen,
                    &s.ErderkmBezZeigen, &s.ErderkmEndeZeigen, &s.FehlerkmBezZeigen})
        *f = true;
    s.PlanStrecke.StreckeLi2 = "über";
    s.PlanStrecke.GleisB = 12;
    s.PlanStrecke.Bezugkm = 101.5;
    s.PlanStrecke.Startkm = 3.25;
    s.Kappa.resize(3);
    s.Kappa[2].Kappa = 0.01;
    s.Kappa[2].EndBez = "Grenze";
    s.Gleis.resize(3);
    s.Gleis[2].GleisAnzahl = kGleisAb7;
    // Profiles run parallel to the track elements and must be resized along with Gleis, as each
    // track element has one profile in the record.
    s.GlOLA.resize(3);
    s.GlOLA[2] = s.GlOLA[1];
    // Sortieren also adds companion rows: the profile copied from element 1 comes with 6 rows, and
    // the reloaded line is expected to have 10. The edits below come after this call, so they
    // refer to the rows in their final order.
    s.Sortieren(2);
    s.GlOLA[2].PlusMinus = true;
    s.GlOLA[2].resR2 = 0.125;
    s.GlOLA[2].OLALtg[3].Bezeichnung = "Verstärkung Ost";
    s.Seil.resize(2);
    s.Seil[1].ErdSeil = true;
    s.Seil[1].AnfBez = "Rückl.anfang";
    s.Seil[1].NAx1Seil = 140;
    s.Erder[1].rXX = 0.7;
    s.Fehler.resize(2);
    s.Fehler[1].Ist = true;
    s.Fehler[1].Differenzkm = -0.2;

    const Bytes b = speichern(s);
    // One more element each of Kappa, Gleis, GlOLA, Seil and Fehler, 6472 bytes in all. Erder
    // keeps its two elements and only changes a value.
    ASSERT_EQ(b.size(), 13624u + 168 + 168 + 5880 + 160 + 96);

    TStrecke t;
    laden(t, b, 20);
    // The dump compares the contents in readable form; the second save then has to give the same
    // bytes, so loading and saving is stable.
    EXPECT_EQ(dump(t), dump(s));
    EXPECT_EQ(speichern(t), b);
    EXPECT_EQ(t.GlOLA[2].OLALtgZahl, 10);

    // Fahrltg is not kept.
    s.Gleis[1].Fahrltg = 9;
    TStrecke u;
    laden(u, speichern(s), 20);
    EXPECT_EQ(u.Gleis[1].Fahrltg, 0);
}

TEST(LineRecord, EveryVersionReadsItsLayoutExactly) {
    for (int v = 2; v <= 20; ++v) {
        Satz satz;
        satz.profile = {AltProfil{}, AltProfil{{{1, "Fd (1)", 5.5, 0.0}}}};
        Bytes b = altSatz(v, satz);
        const std::size_t laenge = b.size();
        // The bytes behind the record must stay unread. If a layout were one field too long or too
        // short, the position would differ from laenge even where the fields checked below happen
        // to be right.
        for (std::uint8_t x : {0xAB, 0xCD, 0xEF}) b.push_back(x); // the next record
        TStrecke s;
        BinReader r(b);
        s.LadenStreckeDaten(r, v);
        SCOPED_TRACE("version " + std::to_string(v));
        EXPECT_EQ(r.pos(), laenge);
        EXPECT_EQ(s.FIndex, "ST4");
        EXPECT_EQ(s.BezText.t, "Nord - Süd");
        EXPECT_EQ(s.BezText.ist, v < 13); // older files show every line
        EXPECT_EQ(s.Null.Y, -3);
        EXPECT_EQ(s.Kappa[1].Kappa, 0.01);
        EXPECT_EQ(s.Seil[1].AnfBez, "Rückl.anfang");
        EXPECT_EQ(s.Seil[1].NAx2Seil, 190);
        EXPECT_FALSE(s.Frequenz);
        EXPECT_EQ(s.NAyBezug, 93);
        EXPECT_EQ(s.SeilkmAnfZeigen, v >= 5);
        EXPECT_FALSE(s.SeilkmEndeZeigen);
        EXPECT_TRUE(s.KappakmBezZeigen);
        EXPECT_FALSE(s.GleiskmBezZeigen);
        EXPECT_TRUE(s.SeilkmBezZeigen);
        EXPECT_EQ(s.NAykmErder, v >= 8 ? 95 : 94);
        EXPECT_EQ(s.Erder[1].rXX, v >= 8 ? 0.5 : 1.0);
        EXPECT_EQ(s.NAx1Erder, v >= 9 ? 113 : 111);
        EXPECT_EQ(s.OLSystem, v >= 9 ? 3 : 0);
        EXPECT_EQ(s.FehlerZahl(), v >= 9 ? 2 : 1);
        EXPECT_EQ(s.PlanStrecke.GleisY, 66);
        EXPECT_EQ(s.PlanStrecke.StreckeRe, "Süd");
        EXPECT_EQ(s.StreckeBezugtext, "ST1");
        EXPECT_TRUE(s.NachFSpeicher);
        EXPECT_EQ(s.Beproo, v >= 14);
        EXPECT_EQ(s.GleisZahl(), 2);
        ASSERT_EQ(s.GlOLA.size(), 2u);
        EXPECT_EQ(s.GlOLA[1].OLALtg[1].Gleisbez, "Fd (1)");
        // The single contact wire stays one row from 19 on. Versions 14 to 18 gain a rail for it,
        // which makes 2, and below 14 the file has no profiles, so the two-track default with 6
        // rows appears.
        EXPECT_EQ(s.GlOLA[1].OLALtgZahl, v >= 19 ? 1 : v >= 14 ? 2 : 6);
        // Both branches come from the same stored 2: taken as a class from version 12, and as a
        // count of two tracks before.
        EXPECT_EQ(s.Gleis[1].GleisAnzahl, v >= 12 ? kGleisAb7 : kGleisZweigleisig); // 2 tracks before 12
        EXPECT_EQ(s.Gleis[1].NAx2Gleis, 280);
        EXPECT_EQ(s.Gleis[1].AnfBkm, 110.0);
        EXPECT_EQ(s.Ende, v >= 8 ? 290 : 300); // the new line's earthing ends at 300
    }
}

TEST(LineRecord, Version11TrackCountsBecomeClasses) {
    struct Case {
        std::int32_t anzahl, klasse;
    };
    // The cases sit on the edges of the ranges: 3 to 6 tracks give class 1 and 7 to 40 give class
    // 2. Values outside 1 to 40 fall back to class 0, the same as two tracks.
    for (const Case& c : {Case{1, 3}, {2, 0}, {3, 1}, {6, 1}, {7, 2}, {40, 2}, {41, 0}, {0, 0}, {-1, 0}})
        EXPECT_EQ(GleisKlasseAusAnzahl(c.anzahl), c.klasse) << c.anzahl;

    Satz satz;
    satz.gleis = {{0, 0, 0, 0}, {1, 10, 20, 120}, {2, 20, 30, 130}, {5, 30, 40, 140}, {12, 40, 50, 150, "Ende"}};
    TStrecke s;
    laden(s, altSatz(11, satz), 11);
    ASSERT_EQ(s.GleisZahl(), 5);
    EXPECT_EQ(s.Gleis[1].GleisAnzahl, kGleisEingleisig);
    EXPECT_EQ(s.Gleis[2].GleisAnzahl, kGleisZweigleisig);
    EXPECT_EQ(s.Gleis[3].GleisAnzahl, kGleis3bis6);
    EXPECT_EQ(s.Gleis[4].GleisAnzahl, kGleisAb7);
    EXPECT_EQ(s.Gleis[4].AnfBez, "Ende");
    EXPECT_EQ(s.Gleis[4].EndBez, "bis");
    EXPECT_EQ(s.Gleis[4].Anfkm, 40.0);
    EXPECT_EQ(s.Gleis[4].EndBkm, 150.0);
    EXPECT_EQ(s.Gleis[4].NAx2Gleis, 150);
    EXPECT_EQ(s.Gleis[4].VFarbe, 11);
    EXPECT_EQ(s.Gleis[4].HFarbe, 12);
    EXPECT_EQ(s.Gleis[4].Fahrltg, 0);
    // Old files get default profiles by class; only the rows filled count.
    ASSERT_EQ(s.GlOLA.size(), 5u);
    EXPECT_EQ(s.GlOLA[1].OLALtgZahl, 3);
    EXPECT_EQ(s.GlOLA[1].OLALtg[2].Gleisbez, "V1");
    EXPECT_EQ(s.GlOLA[2].OLALtgZahl, 6);
    EXPECT_EQ(s.GlOLA[4].OLALtgZahl, 6);
    EXPECT_EQ(s.GlOLA[0].OLALtgZahl, 0);
}

TEST(LineRecord, Version7KeepsTheNewLinesEarthingAndFaults) {
    TStrecke s;
    laden(s, altSatz(7, Satz{}), 7);
    // Version 7 has no earthing position of its own, so the reader copies the one for Kappa, which
    // altSatz writes as 111. The earthing and fault tables checked below are those the constructor
    // made.
    EXPECT_EQ(s.NAx1Erder, s.NAx1Kappa);
    EXPECT_EQ(s.NAx1Erder, 111);
    EXPECT_EQ(s.OLSystem, 0);
    ASSERT_EQ(s.ErderZahl(), 2);
    EXPECT_EQ(s.Erder[1].Anfkm, 0.0);
    EXPECT_EQ(s.Erder[1].Endkm, 200.0);
    EXPECT_EQ(s.Erder[1].NAx2Erder, 300);
    EXPECT_EQ(s.Erder[1].rXX, 1.0);
    ASSERT_EQ(s.FehlerZahl(), 1);
    EXPECT_FALSE(s.Fehler[0].Ist);
    EXPECT_EQ(s.NAykmFehler, 94);
    EXPECT_FALSE(s.FehlerkmBezZeigen);
    EXPECT_TRUE(s.SeilkmAnfZeigen);
}

TEST(LineRecord, Version13DefaultProfilesAndEarthingFixUp) {
    Satz satz;
    // From version 12 the first number is the class: 3 is a single track and 0 a double track.
    // That is why the two profiles below get 3 and 6 rows.
    satz.gleis = {{0, 0, 0, 0}, {3, 10, 30, 200}, {0, 30, 50, 280}};
    satz.erderZahl = 1;
    TStrecke s;
    laden(s, altSatz(13, satz), 13);
    EXPECT_FALSE(s.Beproo);
    EXPECT_FALSE(s.SystemzeileAn);
    EXPECT_EQ(s.BildAk, 1);
    ASSERT_EQ(s.GlOLA.size(), 3u);

    const TGlOLA& e = s.GlOLA[1]; // single track
    EXPECT_EQ(e.OLALtgZahl, 3);
    EXPECT_EQ(e.FltgZahl, 2);
    EXPECT_FALSE(e.IstBild);
    EXPECT_EQ(e.NAxOLA, 50);
    EXPECT_EQ(e.NAyOLA, 230);
    EXPECT_EQ(e.BezugsgleisOrd1, 1);
    struct Row {
        std::int32_t art;
        const char* bez;
        double h, a;
    };
    const Row eingl[] = {{1, "Fd (1)", 5.5, 0.0}, {2, "V1", 8.5, 3.0}, {11, "Gl (1)", 0.0, 0.0}};
    // The second track lies at -4.1, and its outer feeder a further 3.0 out, at -7.1, mirroring V1
    // at 3.0 beside the first track.
    const Row zweigl[] = {{1, "Fd (1)", 5.5, 0.0},  {1, "Fd (2)", 5.5, -4.1},  {2, "V2", 8.5, -7.1},
                          {2, "V1", 8.5, 3.0},     {11, "Gl (1)", 0.0, 0.0},  {11, "Gl (2)", 0.0, -4.1}};
    for (int k = 0; k < 3; ++k) {
        const TOLALeiter& z = e.OLALtg[std::size_t(k + 1)];
        EXPECT_EQ(z.LtgArt, eingl[k].art);
        EXPECT_EQ(z.Gleisbez, eingl[k].bez);
        EXPECT_EQ(z.Ltgshoehe, eingl[k].h);
        EXPECT_EQ(z.Gleisabstand, eingl[k].a);
        EXPECT_EQ(z.VFarbe, 255);
        EXPECT_EQ(z.FuellFarbe, 0x808080);
        EXPECT_TRUE(z.Ist);
    }
    EXPECT_EQ(e.OLALtg[4].LtgArt, 0); // no leftover feeder behind the count
    const TGlOLA& d = s.GlOLA[2];
    EXPECT_EQ(d.OLALtgZahl, 6);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(d.OLALtg[std::size_t(k + 1)].LtgArt, zweigl[k].art);
        EXPECT_EQ(d.OLALtg[std::size_t(k + 1)].Gleisbez, zweigl[k].bez);
        EXPECT_EQ(d.OLALtg[std::size_t(k + 1)].Ltgshoehe, zweigl[k].h);
        EXPECT_EQ(d.OLALtg[std::size_t(k + 1)].Gleisabstand, zweigl[k].a);
    }

    // No earthing section in the file: one over the whole line, with reference kms.
    ASSERT_EQ(s.ErderZahl(), 2);
    const TErderDaten& r = s.Erder[1];
    EXPECT_EQ(r.rXX, 1.0);
    EXPECT_EQ(r.AnfBez, "Streck.anfang");
    EXPECT_EQ(r.EndBez, "Streckenende");
    EXPECT_EQ(r.Anfkm, 10.0);
    EXPECT_EQ(r.Endkm, 50.0);
    // The reference kms lie 100 above the line kms, so 10 becomes 110 and 50 becomes 150.
    EXPECT_EQ(r.AnfBkm, 110.0);
    EXPECT_EQ(r.EndBkm, 150.0);
    EXPECT_EQ(r.NAx2Erder, 200);
    EXPECT_EQ(r.NAx11Erder, 100);
    EXPECT_EQ(r.NAy11Erder, 80);
    EXPECT_EQ(r.VFarbe, 128);
    EXPECT_EQ(r.HFarbe, 0xFFFFFF);
    EXPECT_EQ(s.Erder[0].Anfkm, 50.0);

    // The same for a current file.
    satz.profile = {AltProfil{}, AltProfil{}, AltProfil{}};
    TStrecke t;
    laden(t, altSatz(20, satz), 20);
    ASSERT_EQ(t.ErderZahl(), 2);
    EXPECT_EQ(t.Erder[1].Anfkm, 10.0);
    EXPECT_EQ(t.Erder[1].Endkm, 50.0);
    EXPECT_EQ(t.Erder[1].rXX, 1.0);
    EXPECT_EQ(t.Erder[1].NAx2Erder, 200);
}

TEST(LineRecord, Version16ProfilesGainTheirRails) {
    Satz satz;
    satz.profile = {AltProfil{{{7, "alt", 0, 0}}, 1}, // profile 0 is not taken over
                    AltProfil{{{1, "Fd (1)", 6.0, 1.5}, {2, "Vl1", 8.5, 3.0}, {7, "Gl (x)", 0.0, 9.0}}, -100, 80, 2}};
    TStrecke s;
    laden(s, altSatz(16, satz), 16);
    EXPECT_EQ(s.GlOLA[0].OLALtgZahl, 0);
    const TGlOLA& P = s.GlOLA[1];
    ASSERT_EQ(P.OLALtgZahl, 4);
    EXPECT_EQ(P.OLALtg[3].LtgArt, 11); // type 7 of old files
    const TOLALeiter& g = P.OLALtg[4];
    // Each contact wire (type 1) of these versions gets a row of type 11 behind the stored rows,
    // with the wire's name and distance. The height is carried over as well: 0.5 here, which is
    // 6.0 less the 5.5 of a default wire.
    EXPECT_EQ(g.LtgArt, 11);
    EXPECT_EQ(g.Gleisbez, "Fd (1)");
    EXPECT_DOUBLE_EQ(g.Ltgshoehe, 0.5);
    EXPECT_EQ(g.Gleisabstand, 1.5);
    EXPECT_EQ(g.VFarbe, 255);
    EXPECT_EQ(g.HFarbe, 0xFFFFFF);
    EXPECT_EQ(g.FuellFarbe, 0x808080);
    EXPECT_TRUE(g.Ist);
    EXPECT_EQ(P.OLALtg[1].VFarbe, 0x123456);
    EXPECT_EQ(P.BezugsgleisOrd1, 1);
    EXPECT_TRUE(P.BezugsgleisAn);
    EXPECT_EQ(P.KabelAbstand, 0.0);
    EXPECT_EQ(P.FltgZahl, 0);
    EXPECT_TRUE(P.IstBild);
    EXPECT_TRUE(P.HorzBild);
    EXPECT_FALSE(P.KabelAN);
    EXPECT_EQ(P.OLAxBezugR, 1.5);
    EXPECT_EQ(P.BildBezug1, 2);
    EXPECT_EQ(P.NAxOLA, 80);
    EXPECT_EQ(P.NAyOLA, 240);
    EXPECT_EQ(P.OLABreite, 25);
    EXPECT_EQ(P.OLAHoehe, 16);
    EXPECT_EQ(P.OLAGleis, 13);
    EXPECT_EQ(P.OLAAbstand, 11);
    EXPECT_EQ(P.VOLABildFarbe, 0x0000FF);
    EXPECT_EQ(P.HOLABildFarbe, 0xFFFFFF);
}

TEST(LineRecord, Version18TenContactWiresAndRowLimit) {
    Satz satz;
    AltProfil voll;
    // Ten rows fill the old layout completely. As all of them are contact wires, each gains a rail
    // and the count doubles to 20, with the last rail at the distance of the last wire.
    for (int k = 0; k < 10; ++k) voll.zeilen.push_back({1, "Fd", 5.5, -4.1 * k});
    satz.profile = {AltProfil{}, voll};
    TStrecke s;
    laden(s, altSatz(18, satz), 18);
    EXPECT_EQ(s.GlOLA[1].OLALtgZahl, 20);
    EXPECT_EQ(s.GlOLA[1].OLALtg[20].Gleisabstand, -4.1 * 9);
    s.Sortieren(1);
    EXPECT_EQ(s.GlOLA[1].OLALtgZahl, 29); // the row limit stops the companions

    // The old layout ends at row 10, so 11 is the first count beyond it. These counts must be
    // refused before they are used to walk the rows.
    for (std::int32_t zahl : {11, -1, 1000}) {
        satz.profile[1].zahl = zahl;
        TStrecke t;
        EXPECT_THROW(laden(t, altSatz(18, satz), 18), EFileFormatError) << zahl;
    }
    // Profile 0 is no profile: its count is never used.
    satz.profile[1].zahl = -100;
    satz.profile[0].zahl = 5000;
    TStrecke t;
    EXPECT_NO_THROW(laden(t, altSatz(18, satz), 18));
}

TEST(LineRecord, Version19CarriesOneFullProfilePerTrackElement) {
    Satz satz;
    satz.gleis.push_back({1, 50, 60, 290});
    satz.profile = {AltProfil{}, AltProfil{{{1, "Fd", 5.5, 0}}}, AltProfil{{{9, "Gl", 0, 0}, {7, "Gl7", 0, 1}}}};
    const Bytes b = altSatz(19, satz);
    TStrecke s;
    BinReader r(b);
    s.LadenStreckeDaten(r, 19);
    EXPECT_EQ(r.pos(), b.size());
    ASSERT_EQ(s.GlOLA.size(), 3u);
    EXPECT_EQ(s.GlOLA[2].OLALtgZahl, 2);
    // Type 7 is still turned into 11 at version 19, while type 9 stays. No rails are added here,
    // so the count remains 2.
    EXPECT_EQ(s.GlOLA[2].OLALtg[2].LtgArt, 11);
    EXPECT_EQ(s.GlOLA[2].OLALtg[1].LtgArt, 9);
}

TEST(LineRecord, DamagedCountsAreFormatErrors) {
    TStrecke frisch;
    const Bytes gut = speichern(frisch);
    struct Patch {
        const char* was;
        std::size_t off;
        std::int32_t wert;
    };
    // Zero is an error for these tables as well, since element 0 has to exist. A track count of 3
    // is plausible in itself, but the reader then takes 168 bytes too many and finds the next
    // count at 733, inside Kappa element 0.
    const std::vector<Patch> patches = {
        {"GleisZahl negative", kGleisZahlOff, -1},     {"GleisZahl huge", kGleisZahlOff, 0x7FFFFFFF},
        {"GleisZahl 0", kGleisZahlOff, 0},             {"GleisZahl too many", kGleisZahlOff, 3},
        {"KappaZahl negative", kKappaZahlOff, -5},     {"KappaZahl huge", kKappaZahlOff, 100000000},
        {"KappaZahl 0", kKappaZahlOff, 0},             {"SeilZahl negative", kSeilZahlOff, std::int32_t(0x80000000u)},
        {"SeilZahl huge", kSeilZahlOff, 1 << 24},      {"SeilZahl 0", kSeilZahlOff, 0},
        {"ErderZahl negative", kErderZahlOff, -2},     {"ErderZahl huge", kErderZahlOff, 0x01000000},
        {"ErderZahl 0", kErderZahlOff, 0},             {"FehlerZahl negative", kFehlerZahlOff, -1},
        {"FehlerZahl huge", kFehlerZahlOff, 0x40000000}, {"OLALtgZahl 31", kProfil1Off + 12, 31},
        {"OLALtgZahl negative", kProfil1Off + 12, -1}, {"profile 0 OLALtgZahl", kProfil0Off + 12, 0x7FFFFFFF},
    };
    for (const Patch& p : patches) {
        Bytes b = gut;
        putI32(b, p.off, p.wert);
        TStrecke s;
        EXPECT_THROW(laden(s, b, 20), EFileFormatError) << p.was;
    }
    // The same for an old layout.
    Bytes alt = altSatz(11, Satz{});
    putI32(alt, kGleisZahlOff, 1 << 30);
    TStrecke s;
    EXPECT_THROW(laden(s, alt, 11), EFileFormatError);
    EXPECT_THROW(laden(s, gut, 21), EFileFormatError);
    EXPECT_THROW(laden(s, gut, 1), EFileFormatError);

    // A fault table without element 0 is read as it is.
    Bytes b = gut;
    putI32(b, kFehlerZahlOff, 0);
    // The element goes together with its count, so the following plan data stays in step. Endekm
    // reading 200 afterwards shows that it did.
    b.erase(b.begin() + std::ptrdiff_t(kFehlerZahlOff + 4), b.begin() + std::ptrdiff_t(kFehlerZahlOff + 4 + 96));
    TStrecke t;
    laden(t, b, 20);
    EXPECT_EQ(t.FehlerZahl(), 0);
    EXPECT_EQ(t.PlanStrecke.Endekm, 200.0);
}

TEST(LineRecord, DamagedLengthBytesAreClamped) {
    TStrecke frisch;
    Bytes b = speichern(frisch);
    const std::size_t kappa1Anf = kKappaZahlOff + 4 + 168 + 8;
    const std::size_t gleisbez = kProfil1Off + 120 + 184 + 115;
    // Every chosen byte is the length byte of a string: line name, title, a section name, a place
    // name, the reference name and a conductor name. 255 is more than any of the fields can hold.
    for (std::size_t off : {std::size_t(1), std::size_t(11), kappa1Anf, kPlanOff + 2, kBezugOff, gleisbez}) b[off] = 255;
    TStrecke s;
    laden(s, b, 20);
    EXPECT_EQ(s.FIndex.size(), 7u);
    EXPECT_EQ(s.BezText.t.substr(0, 17), "A-Stadt - B-Stadt");
    EXPECT_EQ(s.Kappa[1].AnfBez.substr(0, 13), "Streck.anfang");
    EXPECT_EQ(s.PlanStrecke.StreckeLi.substr(0, 7), "A-Stadt");
    EXPECT_EQ(s.StreckeBezugtext.size(), 7u);
    EXPECT_EQ(s.GlOLA[1].OLALtg[1].Gleisbez.substr(0, 6), "Fd (1)");
    // Counts characters, not bytes, because the strings are UTF-8 in memory and one stored byte
    // can become several. Only the beginnings are compared above, as the rest is whatever filled
    // the field behind the real text.
    for (const std::string* t : {&s.BezText.t, &s.Kappa[1].AnfBez, &s.PlanStrecke.StreckeLi, &s.GlOLA[1].OLALtg[1].Gleisbez})
        EXPECT_EQ(charCount(*t), 50u);
}

TEST(LineRecord, ShortStreamsKeepTheConstructorsValues) {
    TStrecke frisch;
    frisch.Kappa[1].Kappa = 0.5;
    frisch.PlanStrecke.GleisY = 77;
    const Bytes gut = speichern(frisch);

    // Ends inside the first count: the rest is the new line's.
    TStrecke s;
    // Two of the four count bytes are there. A partial count must not be used, so Kappa stays at
    // the new line's 0.04 and not at the 0.5 that was saved.
    laden(s, Bytes(gut.begin(), gut.begin() + kGleisZahlOff + 2), 20);
    EXPECT_EQ(s.Kappa[1].Kappa, 0.04);
    EXPECT_EQ(s.GleisZahl(), 2);
    EXPECT_EQ(s.Ende, 300);

    // Ends inside the last profile: everything before it is read.
    TStrecke t;
    laden(t, Bytes(gut.begin(), gut.end() - 100), 20);
    EXPECT_EQ(t.Kappa[1].Kappa, 0.5);
    EXPECT_EQ(t.PlanStrecke.GleisY, 77);

    // Every cut either loads or is a format error; nothing else happens.
    Satz mitProfil;
    mitProfil.profile = {AltProfil{}, AltProfil{{{1, "Fd", 5.5, 0}}}};
    const std::pair<Bytes, int> saetze[] = {{gut, 20}, {altSatz(16, mitProfil), 16}, {altSatz(9, Satz{}), 9}};
    for (const auto& [voll, v] : saetze) {
        // Every length is tried up to 2000, which for the current record covers all tables and the
        // start of the profiles; after that, steps of 7 keep the run short.
        for (std::size_t n = 0; n <= voll.size(); n += (n < 2000 ? 1 : 7)) {
            TStrecke u;
            try {
                laden(u, Bytes(voll.begin(), voll.begin() + std::ptrdiff_t(n)), v);
            } catch (const EFileFormatError&) {
            }
            // Holds after a format error too: code that indexes GlOLA by track element relies on
            // equal sizes, even for a line whose loading was broken off.
            EXPECT_EQ(u.GlOLA.size(), std::size_t(u.GleisZahl()));
        }
    }
}
