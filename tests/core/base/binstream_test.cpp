/*
 * Pins the byte layout of the element records and how reading copes with damaged or cut data.
 * Records are encoded into a buffer and probed at fixed offsets, so a moved field fails even where
 * encode and decode still agree. The shared element data goes through a writer and back through a
 * reader.
 */
#include "core/base/atom.h"
#include "core/base/binstream.h"
#include "core/base/cp1252.h"

#include <gtest/gtest.h>

using namespace beb;

TEST(BaseRecords, BezTextLayoutAndUmlaut) {
    TBezText t;
    t.t = "ä";
    t.km = 12.5;
    t.Winkel = 90;
    RecordBuf b(TBezText::kSize);
    t.encode(b, 0);
    EXPECT_EQ(b.size(), 104u);
    // The text is a length byte, then one Windows-1252 byte per character, so "ä" counts as 1.
    EXPECT_EQ(b.getU8(2), 1);
    EXPECT_EQ(b.getU8(3), 0xE4);
    EXPECT_EQ(b.getReal(80), 12.5);
    EXPECT_EQ(b.getI32(88), 90);
}

TEST(BaseRecords, LabelCutTo50) {
    TBezText t;
    t.t = std::string(60, 'x');
    RecordBuf b(TBezText::kSize);
    t.encode(b, 0);
    TBezText u;
    u.decode(b, 0);
    EXPECT_EQ(u.t, std::string(50, 'x'));
}

TEST(BaseRecords, GlSchOffsets) {
    TGlSch s;
    s.Nachbar = "SI12";
    s.KMS = 7;
    s.Lang = 3.5;
    RecordBuf b(TGlSch::kSize);
    s.encode(b, 0);
    EXPECT_EQ(b.size(), 72u);
    EXPECT_EQ(b.getStr(33, 7), "SI12");
    EXPECT_EQ(b.getU8(68), 7);
    EXPECT_EQ(b.getReal(24), 3.5);
}

TEST(BaseRecords, DamagedLengthByteIsClamped) {
    RecordBuf b(8);
    b.putU8(0, 200);
    // Bytes 1 to 7 hold B to H; the length 200 is held to those 7.
    for (int i = 1; i < 8; ++i) b.putU8(std::size_t(i), std::uint8_t('A' + i));
    EXPECT_EQ(b.getStr(0, 7), "BCDEFGH");
}

class AtomProbe : public TAtom {};

TEST(BaseRecords, AtomDatenRoundTripAndShortStream) {
    AtomProbe a;
    a.FElement = TElement::Signal;
    a.FIndex = "SI3";
    a.BezText.t = "N";
    a.kmText.km = 1.234;
    a.Null = {10, 20};
    BinWriter w;
    a.SpeichernAtomDaten(w);
    ASSERT_EQ(w.size(), 225u);

    AtomProbe b;
    BinReader r(w.bytes());
    b.LadenAtomDaten(r);
    EXPECT_EQ(b.FIndex, "SI3");
    EXPECT_EQ(b.kmText.km, 1.234);
    EXPECT_EQ(b.Null, (TPoint{10, 20}));

    // A stream that ends inside BezText leaves the rest at the defaults.
    AtomProbe c;
    // Values set beforehand show that fields the stream does not reach are left untouched, not
    // zeroed.
    c.kmText.h = 99;
    c.BezText.Winkel = 45;
    BinReader shortR(w.bytes().data(), 40);
    c.LadenAtomDaten(shortR);
    EXPECT_EQ(c.FIndex, "SI3");
    EXPECT_EQ(c.BezText.Winkel, 45);
    EXPECT_EQ(c.kmText.h, 99);
    EXPECT_TRUE(shortR.hitEnd());
}
