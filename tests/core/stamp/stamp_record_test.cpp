/*
 * Stores stamps as fixed-length binary records, loads them back and compares the two. A stamp is
 * built in memory, written through a BinWriter, and the bytes, often patched or cut first, are
 * loaded into a fresh TStempel with the file version as argument. Equality is judged by the text
 * dump, the frame in FPoints and a second write that must give the same bytes. At version 20 a
 * record takes 1776 bytes; at versions 2, 7 and 17 it takes 1494, because the picture block at the
 * end is absent. The later tests feed damaged, short and out-of-range records and expect repaired
 * values, notes or EFileFormatError.
 */
#include "core/base/errors.h"
#include "core/dialogs/value_rules.h"
#include "core/stamp/stamp.h"
#include "core/stamp/stamp_dump.h"

#include <gtest/gtest.h>

#include <vector>

using namespace beb;

namespace {

// Position and kind are set before StempelArtSetzen, which fills in defaults that depend on them.
// Null is not set here, so a test that relies on it assigns it itself.
TStempel NewStamp(TEArt art, std::int32_t x, std::int32_t y) {
    TStempel s;
    s.BezText.x = x;
    s.BezText.y = y;
    s.ZeiArt = art;
    s.StempelArtSetzen();
    return s;
}

// Takes the stamp by non-const reference because saving also changes it: NachFSpeicher is updated
// from FStempelNachF.
std::vector<std::uint8_t> Write(TStempel& s) {
    BinWriter w;
    s.SpeichernStempelDaten(w);
    return w.bytes();
}

// Gives one "key=value" line per entry, so a failed comparison shows which field differs.
std::vector<std::string> Dump(const TStempel& s) {
    DumpWriter d;
    DumpStempel(d, s);
    return d.lines();
}

// A stamp with a distinct value in every stored field.
TStempel FullStamp() {
    // The defaults of the kind come first and the assignments below override them; the other order
    // would lose the distinct values. ZeiAX is not assigned below, so it keeps its default of 140,
    // 40 to the right of M.
    TStempel s = NewStamp(TEArt::UfwSp, 100, 50);
    s.FIndex = "ZE12";
    s.BezText.t = "Speiseltg-Süd";
    s.BezText.durchstr = true;
    s.kmText.ist = true;
    s.kmText.km = 12.345;
    // Differs from M (100, 50) on purpose, so a load that keeps Null can be told from one that
    // resets it to M.
    s.Null = TPoint{7, -8};
    TZeiTe& t = s.ZeiT;
    t.ZeichenGruppe = true;
    t.KommZ1 = "eins";
    t.KommZ2 = "zwei ²";
    t.KommZ3 = "drei";
    t.KommZ4 = "vier";
    t.KommZ51 = "Q1";
    t.KommZ61 = "res";
    t.IndexText = "a";
    t.PfeilText = "I";
    t.KnotenA = t.KnotenE = t.PfeilIst = t.Res11 = t.res12 = true;
    t.PfeilRichtung = false;
    t.IndexAbst = 11;
    t.IndexX = 12;
    t.IndexY = 13;
    t.ZeiBX = 14;
    t.ZeiBY = 15;
    t.ZeiBreite = 16;
    t.ZeiWinkel = 17;
    t.ZeilenAbstand = 18;
    t.SchX = 19;
    t.SchY = 20;
    t.PfeilAbsX = 21;
    t.PfeilAbsY = 22;
    t.Res15 = 23;
    t.Res13 = 24;
    t.Res14 = 25;
    t.Anfkm = 1.5;
    t.Endekm = 2.5;
    t.Bezugkm = 3.5;
    t.Startkm = 4.5;
    t.Res21 = 5.5;
    t.Res22 = 6.5;
    t.ZeiStil = TBrushStyle::bsClear;
    t.ZeiStift = TPenStyle::psDot;
    t.VFarbe = 0x123456;
    t.HFarbe = 0x654321;
    TZeiLi& l = s.ZeiL;
    l.IstTr = l.IstSch = l.IstZu = true;
    l.KommTL = "tl";
    l.Res31 = "r31";
    l.Res32 = "r32";
    l.KlemmeA = l.KnotenB = l.KlemmeC = l.KnotenD = l.Res1 = l.Res2 = true;
    l.ZeiCD = 31;
    l.ZeiABreite = 32;
    l.ZeiAAbstand = 33;
    l.ZeiCBreite = 34;
    l.ZeiCAbstand = 35;
    // Negative, so that a reader or writer that drops the sign is noticed.
    l.SchAbsY = -36;
    l.SchAbsX = 37;
    l.ZeiAWinkel = 38.25;
    l.ZeiCWinkel = 135.0;
    l.Anfkm = 7.5;
    l.Endekm = 8.5;
    l.Bezugkm = 9.5;
    l.Startkm = 10.5;
    l.Res21 = 11.5;
    l.Res22 = 12.5;
    l.ZeiAStil = TBrushStyle::bsClear;
    l.ZeiCStil = TBrushStyle::bsCross;
    l.ZeiAStift = TPenStyle::psDot;
    l.ZeiAVFarbe = 1;
    l.ZeiAHFarbe = 2;
    l.ZeiCVFarbe = 3;
    l.ZeiCHFarbe = 4;
    s.StempAFF = "BZE3";
    s.StempBFF = "AZE4";
    s.StempCFF = "CZE5";
    s.StempDFF = "DZE6";
    s.StempABez = "BSSS-UW1";
    s.StempBBez = "AOltgGleis-1";
    s.StempCBez = "COltgGleis-2";
    s.StempDBez = "DOltgGleis-3";
    s.StromAFF = "x1";
    s.StromBFF = "x2";
    s.StromABez = "strom a";
    s.StromBBez = "strom b";
    s.StStammBez = "UW1";
    s.ZeichenZeigen = true;
    s.IstZD = true;
    s.IstIndex = true;
    // 204 characters, well beyond the 50 that the other long texts can hold.
    s.StempelBildInhalt = std::string(200, 'b') + ".bmp";
    s.StempelBildBreite = 640;
    s.StempelBildHoehe = 480;
    s.StempelBildZeigen = true;
    s.StempelBildRandZeigen = true;
    s.StempelBildRandBreite = 3;
    s.StempelBildRandFarbe = clRed;
    // Must stay within the limits applied on loading, or the round trip would change it: 640 ×
    // 0.25 = 160 and 480 × 0.25 = 120, far below 1600 × 1200 mm.
    s.StempelbildFaktor = 0.25;
    // Recomputes the frame after the coordinates above have changed. Tests compare FPoints with
    // the frame of the loaded stamp, so a frame left over from the defaults could differ.
    s.RahmenSetzNeu();
    return s;
}

} // namespace

TEST(StampRecord, EveryKindWritesFullRecordAndReadsBack) {
    const TEArt kinds[] = {TEArt::Anmerkung, TEArt::ZeiLinie, TEArt::ZeiVier,     TEArt::BlitzPfeil,
                           TEArt::UfwGleis,  TEArt::UfwSp,    TEArt::Sammelschiene};
    for (TEArt k : kinds) {
        SCOPED_TRACE(int(Ord(k)));
        TStempel s = NewStamp(k, 100, 50);
        const auto bytes = Write(s);
        // ASSERT rather than EXPECT, since the next line indexes into the bytes.
        ASSERT_EQ(bytes.size(), 1776u);
        EXPECT_EQ(bytes[1081], Ord(k));
        BinReader r(bytes);
        TStempel u;
        u.LadenStempelDaten(r, 20);
        EXPECT_EQ(r.pos(), 1776u);
        EXPECT_EQ(Dump(u), Dump(s));
        EXPECT_EQ(u.FPoints, s.FPoints);
        // Writing the loaded stamp again also catches differences in stored bytes that the dump
        // does not show.
        EXPECT_EQ(Write(u), bytes);
    }
}

TEST(StampRecord, EveryStoredFieldSurvives) {
    TStempel s = FullStamp();
    const auto bytes = Write(s);
    BinReader r(bytes);
    TStempel u;
    u.LadenStempelDaten(r, 20);
    EXPECT_EQ(Dump(u), Dump(s));
    EXPECT_EQ(u.FPoints, s.FPoints);
    EXPECT_EQ(u.Bereichkm, s.Bereichkm);
    EXPECT_EQ(Write(u), bytes);
}

// Pins each position by number. A round trip alone still passes when reader and writer share the
// same wrong order, yet files already saved would then be misread.
TEST(StampRecord, FieldOffsets) {
    TStempel s = FullStamp();
    const auto bytes = Write(s);
    RecordBuf b(bytes.size());
    b.putBytes(0, bytes.data(), bytes.size());
    EXPECT_EQ(b.getU8(0), Ord(TElement::Stemp));
    EXPECT_EQ(b.getStr(1, 7), "ZE12");
    // ZeiT starts at 225 and ZeiL at 769. Inside each block fields are aligned relative to the
    // block's own start: Res14 ends at 472 + 4 = 476, and four bytes of padding bring Anfkm to
    // 480. Tail padding counts too: ZeiT is 540 + 4 = 544 bytes long, and 225 + 544 = 769.
    EXPECT_EQ(b.getStr(225 + 2, 50), "eins");
    EXPECT_EQ(b.getI32(225 + 416), 11);   // IndexAbst
    EXPECT_EQ(b.getI32(225 + 472), 25);   // Res14
    EXPECT_EQ(b.getReal(225 + 480), 1.5); // Anfkm after the padding
    EXPECT_EQ(b.getU8(225 + 529), Ord(TPenStyle::psDot));
    EXPECT_EQ(b.getI32(225 + 532), 0x123456);
    EXPECT_EQ(b.getI32(225 + 536), 0x654321);
    EXPECT_EQ(b.getI32(769 + 164), 140); // ZeiAX
    EXPECT_EQ(b.getI32(769 + 172), 100); // ZeiMX
    EXPECT_EQ(b.getI32(769 + 212), -36); // SchAbsY before SchAbsX
    EXPECT_EQ(b.getReal(769 + 224), 38.25);
    EXPECT_EQ(b.getU8(769 + 289), Ord(TBrushStyle::bsCross));
    EXPECT_EQ(b.getI32(769 + 304), 4);
    // Short texts take a length byte plus 7 characters, so the four run from 1082 in steps of 8 up
    // to 1106. The long ones take 1 + 50 bytes: 1114 + 3 × 51 = 1267.
    EXPECT_EQ(b.getStr(1082, 7), "BZE3");
    EXPECT_EQ(b.getStr(1106, 7), "DZE6");
    EXPECT_EQ(b.getStr(1114, 50), "BSSS-UW1");
    EXPECT_EQ(b.getStr(1267, 50), "DOltgGleis-3");
    EXPECT_EQ(b.getStr(1318, 7), "x1");
    EXPECT_EQ(b.getStr(1385, 50), "strom b");
    EXPECT_EQ(b.getStr(1436, 50), "UW1");
    EXPECT_EQ(b.getU8(1487), 1); // ZeichenZeigen
    EXPECT_EQ(b.getU8(1492), 1); // IstIndex
    EXPECT_EQ(b.getU8(1493), 0); // no successor
    // Length byte of the picture name, 200 + 4 characters. The name always occupies 1 + 255 bytes,
    // which puts the width at 1494 + 256 = 1750 however short the name is.
    EXPECT_EQ(b.getU8(1494), 204);
    EXPECT_EQ(b.getI32(1750), 640);
    EXPECT_EQ(b.getI32(1754), 480);
    EXPECT_EQ(b.getU8(1759), 1);
    EXPECT_EQ(b.getI32(1760), 3);
    EXPECT_EQ(b.getI32(1764), clRed);
    EXPECT_EQ(b.getReal(1768), 0.25);
    // Padding is written as zeros.
    for (std::size_t o : {225u + 476u, 225u + 530u, 225u + 540u, 769u + 162u, 769u + 220u, 769u + 308u})
        EXPECT_EQ(b.getI16(o), 0) << o;
}

TEST(StampRecord, AnnotationTextsInWindows1252) {
    TStempel s = NewStamp(TEArt::Anmerkung, 100, 50);
    // Only the second line is assigned; the first holds the default text of the kind.
    s.ZeiT.KommZ2 = "Prüfung ²";
    const auto bytes = Write(s);
    // "Text eintragen oder Anmerkung löschen": 37 characters, one byte each.
    EXPECT_EQ(bytes[225 + 2], 37);
    // The characters start one byte after the length; "ö" has index 31, after "Text eintragen oder
    // Anmerkung " (30) and "l". In UTF-8 it would take two bytes and shift the rest.
    EXPECT_EQ(bytes[225 + 3 + 31], 0xF6);
    // KommZ2 follows after a full slot of 51 bytes, 2 + 51 = 53, although KommZ1 uses only 37
    // characters.
    EXPECT_EQ(bytes[225 + 53], 9);
    EXPECT_EQ(bytes[225 + 54 + 2], 0xFC);
    EXPECT_EQ(bytes[225 + 54 + 8], 0xB2);
}

TEST(StampRecord, SuccessorByteFollowsTheChain) {
    TStempel a, b, c;
    a.FStempelNachF = &b;
    b.FStempelNachF = &c;
    c.NachFSpeicher = true; // whatever it held before
    BinWriter w;
    // Saving writes one record per call and does not follow the link, so the caller has to walk
    // the chain.
    for (TStempel* s : {&a, &b, &c}) s->SpeichernStempelDaten(w);
    ASSERT_EQ(w.size(), 3 * 1776u);
    EXPECT_EQ(w.bytes()[1493], 1);
    EXPECT_EQ(w.bytes()[1776 + 1493], 1);
    EXPECT_EQ(w.bytes()[2 * 1776 + 1493], 0);
    EXPECT_FALSE(c.NachFSpeicher);
}

namespace {

// A record of an old file: the current record without its picture block.
std::vector<std::uint8_t> OldRecord(TStempel s, bool successor) {
    // Takes the stamp by value, so the caller's links stay as they were. The writer derives the
    // successor byte from FStempelNachF, not from NachFSpeicher; any non-null pointer will do, and
    // pointing at itself is harmless because a save writes a single record.
    s.NachFSpeicher = successor;
    BinWriter w;
    s.FStempelNachF = successor ? &s : nullptr;
    s.SpeichernStempelDaten(w);
    auto bytes = w.bytes();
    // 1494 is where the picture name begins, so the cut keeps everything up to and including the
    // successor byte at 1493.
    bytes.resize(1494);
    return bytes;
}

} // namespace

TEST(StampRecord, Version17RecordHasNoPictureBlock) {
    TStempel first = FullStamp();
    first.BezText.ist = false;
    TStempel second = NewStamp(TEArt::ZeiVier, 10, 20);
    second.FIndex = "ZE2";
    auto data = OldRecord(first, true);
    const auto more = OldRecord(second, false);
    data.insert(data.end(), more.begin(), more.end());

    BinReader r(data);
    TStempel u;
    u.LadenStempelDaten(r, 17);
    // The reader must stop exactly here. Reading a picture block would swallow 282 bytes of the
    // second record and misalign everything after it.
    EXPECT_EQ(r.pos(), 1494u);
    EXPECT_TRUE(u.NachFSpeicher);
    EXPECT_EQ(u.FIndex, "ZE12");
    EXPECT_FALSE(u.BezText.ist);       // not touched after version 7
    EXPECT_EQ(u.Null, (TPoint{7, -8})); // kept as stored
    EXPECT_TRUE(u.kmText.ist);
    EXPECT_EQ(u.StStammBez, "UW1");
    // The picture keeps the values of a new stamp.
    EXPECT_EQ(u.StempelBildInhalt, "");
    EXPECT_FALSE(u.StempelBildZeigen);
    EXPECT_EQ(u.StempelBildRandBreite, 0);
    EXPECT_EQ(u.StempelbildFaktor, 0.0);

    TStempel v;
    v.LadenStempelDaten(r, 17);
    EXPECT_EQ(r.pos(), 2 * 1494u);
    EXPECT_EQ(v.FIndex, "ZE2");
    EXPECT_EQ(v.ZeiArt, TEArt::ZeiVier);
    EXPECT_FALSE(v.NachFSpeicher);
}

TEST(StampRecord, Version7FixUps) {
    TStempel s = NewStamp(TEArt::ZeiLinie, 100, 50);
    s.BezText.ist = false;
    s.kmText.ist = true;
    s.Null = TPoint{1, 2};
    const auto data = OldRecord(s, false);
    // Up to version 7 the stored visibility flags and Null are not used as they stand: the label
    // is shown, the km text hidden and Null set to M.
    for (int version : {2, 7}) {
        BinReader r(data);
        TStempel u;
        u.LadenStempelDaten(r, version);
        EXPECT_EQ(r.pos(), 1494u);
        EXPECT_TRUE(u.BezText.ist);
        EXPECT_FALSE(u.kmText.ist);
        EXPECT_EQ(u.Null, (TPoint{100, 50}));
        // Frame relative to the new Null: A (180, 70), C (70, 30).
        EXPECT_EQ(u.FPoints, (TRect{-35, -25, 85, 25}));
    }
}

TEST(StampRecord, DamagedRecords) {
    TStempel s = NewStamp(TEArt::Anmerkung, 100, 50);
    auto bytes = Write(s);
    // Only the length is cut to 50. The slot keeps its size, so the fields behind it are still
    // read from their proper places.
    bytes[225 + 2] = 200;  // length byte of KommZ1 beyond its capacity
    bytes[1081] = 99;      // no kind
    bytes[769 + 290] = 7;  // no pen style
    bytes[1493] = 2;       // any nonzero byte means a successor
    bytes[1494] = 255;     // picture name at full length
    BinReader r(bytes);
    TStempel u;
    u.LadenStempelDaten(r, 20);
    // Unknown ordinals pass through the enums unchanged, so code that switches on a loaded kind or
    // pen style must cope with values that have no name.
    EXPECT_EQ(Ord(u.ZeiArt), 99);
    EXPECT_EQ(Ord(u.ZeiL.ZeiAStift), 7);
    EXPECT_TRUE(u.NachFSpeicher);
    EXPECT_EQ(u.StempelBildInhalt.size(), 255u);
    // Out-of-range values are kept on writing.
    const auto again = Write(u);
    EXPECT_EQ(again[225 + 2], 50); // clamped to its capacity
    EXPECT_EQ(again[1081], 99);
    EXPECT_EQ(again[769 + 290], 7);
}

TEST(StampRecord, ShortRecordEndsTheChain) {
    TStempel s = FullStamp();
    TStempel next;
    s.FStempelNachF = &next;
    auto bytes = Write(s);
    // The cuts fall before the first byte, among the early fields, inside the second long text
    // (1165 to 1215) and inside the picture name (1494 to 1749).
    for (std::size_t cut : {std::size_t(0), std::size_t(100), std::size_t(1200), std::size_t(1600)}) {
        SCOPED_TRACE(cut);
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        BinReader r(part);
        TStempel u;
        u.LadenStempelDaten(r, 20);
        EXPECT_EQ(r.pos(), cut);
        // The stored byte is 1, and the cut at 1600 even includes it. A record that ends early
        // must still report no successor, or the caller would go on reading past the end of the
        // data.
        EXPECT_FALSE(u.NachFSpeicher);
        // What the data did not reach keeps the values of a new stamp.
        EXPECT_EQ(u.StempelBildBreite, 0);
        // StempABez begins at 1114, so only shorter data is sure to leave it empty; the cuts at
        // 1200 and 1600 contain it.
        if (cut < 1114) {
            EXPECT_EQ(u.StempABez, "");
        }
    }
}

// A km label far off any plan is a layout value outside its rule: held at
// the bound with a note, never a refusal.
TEST(StampRecord, UnrepresentableKmLabelIsHeldWithANote) {
    TStempel s = NewStamp(TEArt::Anmerkung, 100, 50);
    auto bytes = Write(s);
    RecordBuf b(bytes.size());
    b.putBytes(0, bytes.data(), bytes.size());
    // Overwrites all four bytes with the largest 32-bit value, where adding any margin would
    // overflow.
    b.putI32(113 + 60, 2147483647); // kmText.y
    BinReader r(b.data(), b.size());
    TStempel u;
    ASSERT_NO_THROW(u.LadenStempelDaten(r, 20));
    EXPECT_EQ(u.kmText.y, 100000);
    ASSERT_EQ(r.Hinweise().size(), 1u);
    EXPECT_EQ(r.Hinweise()[0], "Stempel " + u.FIndex +
                                   ": kmText.y war 2147483647, außerhalb -100000 … 100000 mm; gesetzt auf 100000.");
}

// A stored picture factor is held as the dialog holds it: at most 10 mm per
// pixel and no picture larger than the largest plot (1600 × 1200 mm).
TEST(StampRecord, PictureFactorIsHeldAsTheDialogHoldsIt) {
    struct Case {
        double faktor;
        std::int32_t breite, hoehe;
        // Expected result. The range 0 to 10 applies first, then the plot size: 3200 × 2000 pixels
        // allow min(1600 / 3200, 1200 / 2000) = min(0.5, 0.6) = 0.5, while 160 × 120 at factor 10
        // fits exactly and stays. A picture of 0 × 0 pixels has no size to limit, so only the
        // range applies.
        double gelesen;
        const char* hinweis; // the note's part after "Stempel ...: ", or none
    } const cases[] = {
        {0.5, 100, 100, 0.5, nullptr},
        {10, 16, 16, 10, nullptr},
        {10, 160, 120, 10, nullptr}, // exactly the plot
        {1308, 16, 16, 10, "StempelbildFaktor war 1308, außerhalb 0 … 10; gesetzt auf 10."},
        {1e308, 0, 0, 10, "StempelbildFaktor war 1E308, außerhalb 0 … 10; gesetzt auf 10."},
        {-1, 16, 16, 0, "StempelbildFaktor war -1, außerhalb 0 … 10; gesetzt auf 0."},
        {10, 3200, 2000, 0.5,
         "StempelbildFaktor war 10, das Bild von 3200 × 2000 Pixeln wäre größer als die größte Zeichenfläche "
         "(1600 × 1200 mm); gesetzt auf 0,5."},
        {1, 200, 2400, 0.5,
         "StempelbildFaktor war 1, das Bild von 200 × 2400 Pixeln wäre größer als die größte Zeichenfläche "
         "(1600 × 1200 mm); gesetzt auf 0,5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WertText(c.faktor) + " bei " + std::to_string(c.breite) + " × " + std::to_string(c.hoehe));
        TStempel s = NewStamp(TEArt::Anmerkung, 100, 50);
        s.StempelbildFaktor = c.faktor;
        s.StempelBildBreite = c.breite;
        s.StempelBildHoehe = c.hoehe;
        const auto bytes = Write(s);
        BinReader r(bytes);
        TStempel u;
        ASSERT_NO_THROW(u.LadenStempelDaten(r, 20));
        EXPECT_EQ(u.StempelbildFaktor, c.gelesen);
        if (!c.hinweis) {
            EXPECT_TRUE(r.Hinweise().empty());
        } else {
            // Exactly one note per corrected factor, naming the value as it was stored.
            ASSERT_EQ(r.Hinweise().size(), 1u);
            EXPECT_EQ(r.Hinweise()[0], "Stempel " + u.FIndex + ": " + c.hinweis);
        }
    }
}

TEST(StampRecord, DumpKeys) {
    TStempel s = FullStamp();
    DumpWriter d;
    DumpStempel(d, s);
    // The patterns below include the line end, so the whole value has to match: "=0.25" followed
    // by more digits would fail.
    const std::string text = d.text();
    for (const char* line : {"ZE12.FElement=7\n", "ZE12.BezText.t=Speiseltg-Süd\n", "ZE12.ZeiT.KommZ2=zwei ²\n",
                             "ZE12.ZeiL.ZeiAWinkel=38.25\n", "ZE12.ZeiArt=28\n", "ZE12.StempAFF=BZE3\n",
                             "ZE12.StStammBez=UW1\n", "ZE12.StempelbildFaktor=0.25\n", "ZE12.Null.Y=-8\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // Fields that are not stored are not dumped.
    EXPECT_EQ(text.find("Bereich2"), std::string::npos);
    EXPECT_EQ(text.find("Stempeltot"), std::string::npos);
}

TEST(StampRecord, CorruptedBytesNeverCrash) {
    TStempel s = FullStamp();
    s.ZeiArt = TEArt::Anmerkung; // the kind with the widest frame rules
    const auto good = Write(s);
    // An eight-byte window moved one byte at a time covers every integer and double completely,
    // whatever its alignment.
    for (std::size_t o = 0; o + 8 <= good.size(); ++o) {
        // Repeated over four bytes these give a huge positive number, a huge negative number and
        // -1; eight bytes of 0xFF make a NaN double.
        for (std::uint8_t v : {std::uint8_t(0x7F), std::uint8_t(0x80), std::uint8_t(0xFF)}) {
            auto bytes = good;
            for (std::size_t i = 0; i < 8; ++i) bytes[o + i] = v;
            for (int version : {7, 20}) {
                BinReader r(bytes);
                TStempel u;
                try {
                    // The loaded values are not checked. Loading may succeed or throw
                    // EFileFormatError; any other exception escapes the handler and fails the
                    // test.
                    u.LadenStempelDaten(r, version);
                } catch (const EFileFormatError&) {
                }
            }
        }
    }
}
