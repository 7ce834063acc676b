/*
 * Checks the track element `TGleis` from its defaults to its stored form. The early tests cover
 * the geometry and switches that `WeichenArtSetzen` derives from the kind, the drive fill,
 * shifting and the leg end points. The later ones write tracks with `SpeichernGleisDaten` into an
 * 891-byte record and read them back with `LadenGleisDaten`. Several records in a row form a
 * chain: the last byte of a record tells the reader whether another follows, and `ReadChain` walks
 * it that way. The remaining tests feed cut, odd and overwritten records to the loader and check
 * how far the reader moved.
 */
#include "core/base/errors.h"
#include "core/track/track.h"
#include "core/track/track_dump.h"

#include <gtest/gtest.h>

#include <vector>

using namespace beb;

namespace {

// Turns a track into text lines, so two tracks can be compared in one assertion and a mismatch
// shows the differing line.
std::vector<std::string> Dump(const TGleis& g) {
    DumpWriter d;
    DumpGleis(d, g);
    return d.lines();
}

// Assigning `WeArt` alone changes no leg or tip; `WeichenArtSetzen` has to run afterwards to
// switch them for the kind.
TGleis NewTrack(TEArt art) {
    TGleis g;
    g.WeArt = art;
    g.WeichenArtSetzen();
    return g;
}

// The plan reader's walk over a track chain: it goes on while the record's
// successor byte is exactly 1. Returns the number of records read.
int ReadChain(BinReader& r, std::vector<std::size_t>* ends = nullptr) {
    int n = 0;
    bool more = true;
    while (more) {
        TGleis g;
        g.LadenGleisDaten(r);
        ++n;
        if (ends) ends->push_back(r.pos());
        // The loader sets this flag from the record just read. A cut or empty record leaves it
        // false, which also ends the loop when the data runs out.
        more = g.NachFSpeicher;
    }
    return n;
}

} // namespace

TEST(Track, CreateDefaults) {
    TGleis g;
    EXPECT_EQ(g.FElement, TElement::Gleis);
    EXPECT_EQ(g.WeArt, TEArt::leer);
    EXPECT_TRUE(g.Marked());
    EXPECT_FALSE(g.GlSkizzeZeigen);
    for (const TGlSch* l : {&g.GlSchA, &g.GlSchB, &g.GlSchC, &g.GlSchD}) {
        EXPECT_FALSE(l->ist);
        EXPECT_EQ(l->Lang, 10.0);
    }
    EXPECT_EQ(g.GlSchB.Winkel, 225);
    EXPECT_EQ(g.GlSchD.Winkel, 45);
    for (const TSpitze* s : {&g.WAB, &g.WCD}) {
        EXPECT_TRUE(s->Ist);
        EXPECT_TRUE(s->So12Ist);
        EXPECT_EQ(s->Antrieb, TAntrieb::Fernbed);
        EXPECT_EQ(s->So12Lang, 8);
        EXPECT_EQ(s->WALang, 5);
        EXPECT_EQ(s->WELang, 5);
        EXPECT_EQ(s->WAWM, 1);
        EXPECT_EQ(s->Osich, TSpitzenSich::Pruefer);
    }
    EXPECT_TRUE(g.BezText.ist);
    EXPECT_EQ(g.BezText.x, 2);
    EXPECT_EQ(g.BezText.y, -8);
    EXPECT_EQ(g.BezText.h, 4);
    EXPECT_EQ(g.BezText.Winkel, 180);
    EXPECT_EQ(g.BezText.HFarbe, clWhite);
    // Frame over the four leg ends (-10,0), (-7,-7), (10,0), (7,7) and M, relative to Null.
    EXPECT_EQ(g.FPoints, (TRect{-15, -12, 15, 12}));
    // The frame is relative to `Null`, so moving the origin to (100,100) and recomputing must give
    // the same rectangle.
    g.Null = TPoint{100, 100};
    g.RahmenSetzNeu();
    EXPECT_EQ(g.FPoints, (TRect{-15, -12, 15, 12}));
}

TEST(Track, KindSetUpTable) {
    struct Case {
        TEArt art;
        bool a, b, c, d;
        bool abIst, abSo12, cdIst, cdSo12;
        TAntrieb drive;
    };
    const auto F = TAntrieb::Fernbed;
    // A `Weiche` loses leg B and the whole CD tip; the two `Gsp` kinds lose leg D, the CD tip and
    // `So12` on AB. `Kreuzung` differs from `leer` only in its drive. The value 200 matches no
    // enumerator and must come out like `leer`.
    const Case cases[] = {
        {TEArt::leer, true, true, true, true, true, true, true, true, F},
        {TEArt::Weiche, true, false, true, true, true, true, false, false, F},
        {TEArt::DKW, true, true, true, true, true, true, true, true, F},
        {TEArt::EKW, true, true, true, true, true, true, true, true, F},
        {TEArt::Kreuzung, true, true, true, true, true, true, true, true, TAntrieb::ohne},
        {TEArt::KrSpitzen, true, true, true, true, true, true, true, true, F},
        {TEArt::GspRe, true, true, true, false, true, false, false, false, F},
        {TEArt::GspLi, true, true, true, false, true, false, false, false, F},
        {TEArt::InselGleis, true, true, true, true, true, true, true, true, F},
        {static_cast<TEArt>(200), true, true, true, true, true, true, true, true, F},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(Ord(k.art)));
        TGleis g;
        // Set-up resets what a previous kind changed.
        g.GlSchA.Winkel = 7;
        g.GlSchC.Lang = 3;
        g.GlSchB.GleisArt = TGleisArt::keinGleis;
        g.WCD.Antrieb = TAntrieb::Ortsbed;
        g.GlSchD.VFarbe = clRed;
        g.WeArt = k.art;
        g.WeichenArtSetzen();
        EXPECT_EQ(g.GlSchA.ist, k.a);
        EXPECT_EQ(g.GlSchB.ist, k.b);
        EXPECT_EQ(g.GlSchC.ist, k.c);
        EXPECT_EQ(g.GlSchD.ist, k.d);
        EXPECT_EQ(g.WAB.Ist, k.abIst);
        EXPECT_EQ(g.WAB.So12Ist, k.abSo12);
        EXPECT_EQ(g.WCD.Ist, k.cdIst);
        EXPECT_EQ(g.WCD.So12Ist, k.cdSo12);
        EXPECT_EQ(g.WAB.Antrieb, k.drive);
        EXPECT_EQ(g.WCD.Antrieb, k.drive);
        EXPECT_EQ(g.GlSchA.Winkel, 180);
        EXPECT_EQ(g.GlSchC.Lang, 10.0);
        EXPECT_EQ(g.GlSchB.GleisArt, TGleisArt::HauptGleis);
        EXPECT_EQ(g.GlSchD.VFarbe, clRed); // colours stay
    }
}

TEST(Track, DriveFill) {
    struct Case {
        std::uint8_t drive;
        TBrushStyle fill;
    };
    // Only drives 1 and 2 give a visible fill. Values without a pattern, including the
    // out-of-range 9, fall back to clear.
    const Case cases[] = {{0, TBrushStyle::bsClear},  {1, TBrushStyle::bsSolid}, {2, TBrushStyle::bsBDiagonal},
                          {3, TBrushStyle::bsClear},  {4, TBrushStyle::bsClear}, {9, TBrushStyle::bsClear}};
    for (const Case& k : cases) {
        TSpitze s;
        s.Antrieb = static_cast<TAntrieb>(k.drive);
        EXPECT_EQ(TGleis::AntrFull(s), k.fill) << int(k.drive);
    }
    TGleis g = NewTrack(TEArt::Kreuzung);
    EXPECT_EQ(TGleis::AntrFull(g.WAB), TBrushStyle::bsClear);
    EXPECT_EQ(TGleis::AntrFull(g.WCD), TBrushStyle::bsClear);
}

TEST(Track, Schieben) {
    struct Case {
        TPoint null;
        std::int32_t x0, y0, x1, y1;
        TPoint expect;
    };
    // Each axis is judged by itself: a coordinate moves only if it lies strictly beyond its own
    // cut line. In the first case y is 60 > 50 and becomes 80, though x = 10 lies before 100. In
    // the fourth, x = 150 > 100 becomes 155 although y is far short of 500.
    const Case cases[] = {
        {{10, 60}, 100, 50, 0, 20, {10, 80}},
        {{10, 50}, 100, 50, 0, 20, {10, 50}},  // on the cut line: stays
        {{10, 60}, -100, -100, 0, 0, {10, 60}}, // no shift, whatever the cut lines
        {{150, 60}, 100, 500, 5, 0, {155, 60}},
        {{150, 60}, 100, 50, -5, -5, {145, 55}},
    };
    for (const Case& k : cases) {
        TGleis g;
        g.Null = k.null;
        g.Schieben(k.x0, k.y0, k.x1, k.y1);
        EXPECT_EQ(g.Null, k.expect);
    }
    TGleis g;
    // 2147483600 + 100 exceeds the 32-bit maximum 2147483647, so the shift must throw instead of
    // wrapping round.
    g.Null = TPoint{10, 2147483600};
    EXPECT_THROW(g.Schieben(0, 0, 0, 100), ERangeError);
}

TEST(Track, LegEndPoints) {
    struct Case {
        std::int32_t winkel;
        double lang;
        TPoint end;
    };
    // End points are rounded to whole units: at 45 degrees 10 * 0.7071 = 7.07 gives 7. Exact
    // halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4; rounding halves up
    // would break the first of these.
    const Case cases[] = {{45, 10, {7, 7}},   {225, 10, {-7, -7}}, {90, 10, {0, 10}},
                          {180, 10, {-10, 0}}, {0, 2.5, {2, 0}},   {0, 3.5, {4, 0}}};
    for (const Case& k : cases) {
        TGlSch l;
        l.Winkel = k.winkel;
        l.Lang = k.lang;
        TGleis::SchenkelPunkt(l);
        EXPECT_EQ((TPoint{l.x, l.y}), k.end) << k.winkel << " " << k.lang;
    }
}

TEST(Track, RecordLayoutAndRoundTrip) {
    TGleis g = NewTrack(TEArt::GspLi);
    g.FIndex = "GL3";
    g.BezText.t = "W ä";
    g.Null = TPoint{40, -2};
    g.GlSchB.Nachbar = "C-GL4";
    g.GlSchC.UnKreuz.Status = 3;
    g.GlSchC.KMS = 9;
    g.GlSchM.x = 1;
    g.GlSchM.y = -1;
    // `GspLi` switches the CD tip off, yet its text, position and colours are set here, because
    // the record must carry the fields of an inactive tip as well.
    g.WCD.t.t = "unused";
    g.WCD.Osich = TSpitzenSich::RiegelHandSchlossMinus;
    g.WCD.x = 5;
    g.WCD.y = 6;
    g.WCD.AFarbe = clGreen;
    g.WCD.WAFarbe = clYellow;

    BinWriter w;
    g.SpeichernGleisDaten(w);
    const auto bytes = w.bytes();
    ASSERT_EQ(bytes.size(), 891u);
    // Offsets are written as block start plus field offset. The legs lie 72 bytes apart from 225
    // (A), with M at 513; the tips take 152 bytes each, at 585 and 737. That leads to 889 for the
    // kind and 890 for the successor byte. `getStr` takes the position of the length byte and the
    // maximum length.
    RecordBuf b(bytes.size());
    b.putBytes(0, bytes.data(), bytes.size());
    EXPECT_EQ(b.getStr(1, 7), "GL3");
    EXPECT_EQ(b.getStr(297 + 33, 7), "C-GL4");  // leg B
    EXPECT_EQ(b.getU8(369 + 68), 9);          // leg C, KMS
    EXPECT_EQ(b.getI32(513 + 8), -1);         // leg M, y
    EXPECT_EQ(b.getI32(585 + 4), 8);          // WAB.So12Lang
    EXPECT_EQ(b.getU8(585 + 136), Ord(TAntrieb::Fernbed));
    EXPECT_EQ(b.getStr(737 + 32 + 2, 50), "unused");
    EXPECT_EQ(b.getU8(737 + 137), 9);
    EXPECT_EQ(b.getI32(737 + 148), clGreen);
    EXPECT_EQ(b.getU8(889), Ord(TEArt::GspLi));
    EXPECT_EQ(b.getU8(890), 0);
    EXPECT_EQ(b.getI16(585 + 2), 0);
    EXPECT_EQ(b.getI32(585 + 28), 0);

    BinReader r(bytes);
    TGleis u;
    u.LadenGleisDaten(r);
    EXPECT_EQ(r.pos(), 891u);
    EXPECT_EQ(Dump(u), Dump(g));
    // Writing the loaded track again must give identical bytes, which also catches a difference
    // the dump would not show.
    BinWriter w2;
    u.SpeichernGleisDaten(w2);
    EXPECT_EQ(w2.bytes(), bytes);
}

TEST(Track, SuccessorByteFollowsTheChain) {
    TGleis a, b;
    // The two ways of holding a successor are set apart on purpose: `a` has only the link, `b`
    // only the flag. The writer goes by the link, so the bytes are 1 for `a` and 0 for `b`.
    a.FGENachF = &b;
    b.NachFSpeicher = true;
    BinWriter w;
    a.SpeichernGleisDaten(w);
    b.SpeichernGleisDaten(w);
    EXPECT_EQ(w.bytes()[890], 1);
    EXPECT_EQ(w.bytes()[891 + 890], 0);
}

TEST(Track, ChainContinuesOnlyOnExactlyOne) {
    struct Case {
        std::vector<std::uint8_t> successors; // successor byte of each record written
        int records;                          // records the walk reads
    };
    const Case cases[] = {
        {{0}, 1},
        {{1, 0}, 2},
        {{1, 1, 0}, 3},
        {{2, 0}, 1},   // a nonzero byte other than 1 ends the chain
        {{1, 255, 0}, 2},
    };
    for (const Case& k : cases) {
        BinWriter w;
        for (std::uint8_t s : k.successors) {
            TGleis g;
            g.SpeichernGleisDaten(w);
            // A track without a link writes 0 as its last byte, so the value under test is patched
            // in before the next record is appended.
            w.bytes().back() = s;
        }
        // This extra byte must stay unread; the end positions below (891, 1782, 2673) show a walk
        // that runs too far.
        w.writeU8(0x5A); // what follows the chain
        BinReader r(w.bytes());
        std::vector<std::size_t> ends;
        EXPECT_EQ(ReadChain(r, &ends), k.records);
        for (std::size_t i = 0; i < ends.size(); ++i) EXPECT_EQ(ends[i], 891 * (i + 1));
    }
}

TEST(Track, ChainEndingInsideARecordEnds) {
    BinWriter w;
    TGleis a, b;
    a.FGENachF = &b;
    b.FGENachF = &a; // the second record says a third follows
    a.SpeichernGleisDaten(w);
    b.SpeichernGleisDaten(w);
    struct Case {
        std::size_t cut;
        int records; // the last one read is cut short or empty
    };
    // At 891 the first record is whole and announces another, so an empty second one is read. At
    // 1391 and 1781 the second record is cut before its successor byte, which ends the walk at 2.
    // At 1782 that byte is present and is 1, so a third, empty read follows.
    for (const Case& k : {Case{891, 2}, Case{891 + 500, 2}, Case{2 * 891 - 1, 2}, Case{2 * 891, 3}}) {
        SCOPED_TRACE(k.cut);
        std::vector<std::uint8_t> part(w.bytes().begin(), w.bytes().begin() + std::ptrdiff_t(k.cut));
        BinReader r(part);
        EXPECT_EQ(ReadChain(r), k.records);
        EXPECT_EQ(r.pos(), k.cut);
    }
    // An object that held a successor before reading a cut record holds none after.
    std::vector<std::uint8_t> part(w.bytes().begin(), w.bytes().begin() + 400);
    BinReader r(part);
    TGleis g;
    g.NachFSpeicher = true;
    g.LadenGleisDaten(r);
    EXPECT_FALSE(g.NachFSpeicher);
    EXPECT_EQ(g.WeArt, TEArt::leer);
}

TEST(Track, OutOfRangeBytesAreKept) {
    TGleis g;
    BinWriter w;
    g.SpeichernGleisDaten(w);
    // This is a copy, so the edits below leave the writer's own bytes alone.
    auto bytes = w.bytes();
    bytes[889] = 50;            // WeArt
    bytes[585 + 136] = 9;       // WAB.Antrieb
    bytes[737 + 137] = 200;     // WCD.Osich
    bytes[225 + 32] = 17;       // leg A, GleisArt
    bytes[225 + 33] = 99;       // leg A, Nachbar length beyond 7
    BinReader r(bytes);
    TGleis u;
    u.LadenGleisDaten(r);
    EXPECT_EQ(Ord(u.WeArt), 50);
    EXPECT_EQ(Ord(u.WAB.Antrieb), 9);
    EXPECT_EQ(TGleis::AntrFull(u.WAB), TBrushStyle::bsClear);
    EXPECT_EQ(Ord(u.WCD.Osich), 200);
    EXPECT_EQ(Ord(u.GlSchA.GleisArt), 17);
    // Unlike the enum bytes, which come back unchanged, a string length is limited to the field's
    // capacity: 99 becomes 7, and 7 is what gets written back.
    EXPECT_EQ(u.GlSchA.Nachbar.size(), 7u);
    BinWriter w2;
    u.SpeichernGleisDaten(w2);
    EXPECT_EQ(w2.bytes()[889], 50);
    EXPECT_EQ(w2.bytes()[737 + 137], 200);
    EXPECT_EQ(w2.bytes()[225 + 33], 7);
}

TEST(Track, CorruptedBytesNeverCrash) {
    TGleis g = NewTrack(TEArt::DKW);
    BinWriter w;
    g.SpeichernGleisDaten(w);
    const auto good = w.bytes();
    // An eight-byte window slides over the record, wide enough to overwrite a whole double. With
    // 891 bytes the last start is 883. The fills give extremes: as a 32-bit integer 0x7F is hugely
    // positive, 0x80 hugely negative and 0xFF is -1; as a double 0xFF is NaN.
    for (std::size_t o = 0; o + 8 <= good.size(); ++o) {
        for (std::uint8_t v : {std::uint8_t(0x7F), std::uint8_t(0x80), std::uint8_t(0xFF)}) {
            auto bytes = good;
            for (std::size_t i = 0; i < 8; ++i) bytes[o + i] = v;
            BinReader r(bytes);
            TGleis u;
            try {
                // A format error is an accepted outcome here; an exception of another type escapes
                // and fails the test.
                u.LadenGleisDaten(r);
            } catch (const EFileFormatError&) {
            }
            // The position must be the record's end even after a throw, so a rejected field never
            // leaves the reader in the middle of a record.
            EXPECT_EQ(r.pos(), 891u);
        }
    }
}
