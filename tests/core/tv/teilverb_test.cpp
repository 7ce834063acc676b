/*
 * Checks the data a TTeilVerb carries without running a calculation: its defaults, the byte layout
 * of its section records, the shifting of its drawing coordinates, angle folding and the results
 * kept per section. Sections stand in TVAbschnitt and their results in TVBRech, while
 * TVAbschnittZahl is the count that ResizeResults follows. MovableTV gives the shifting tests one
 * start state, so a moved coordinate reads as 100 plus the shift. The frame FPoints depends on the
 * label and the section table, which is why a shift must renew it and an empty table is an error.
 */
#include "core/base/errors.h"
#include "core/tv/abbeleg.h"
#include "core/tv/abschnitt.h"
#include "core/tv/teilverb.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace beb;

TEST(TVModel, NewTVDefaults) {
    TTeilVerb t;
    EXPECT_EQ(t.FElement, TElement::TVerb);
    EXPECT_EQ(t.FIndex, "Signale");
    EXPECT_EQ(t.BezText.t, "Signale");
    EXPECT_TRUE(t.BezText.ist);
    EXPECT_EQ(t.BezText.Farbe, clBlue);
    EXPECT_EQ(t.BezText.HFarbe, clWhite);
    EXPECT_EQ(t.TV, "1");
    EXPECT_EQ(t.FTVNachF, nullptr);
    EXPECT_EQ(t.StrBezugSystem, nullptr);
    EXPECT_FALSE(t.NachFSpeicher);
    EXPECT_FALSE(t.Marked());
    EXPECT_TRUE(t.BStrom && t.LangPlus && t.ZWZeigen && t.TVSkizzeZeigen && t.TVFrequenz);
    EXPECT_FALSE(t.TKS1 || t.TKS2 || t.TUfw || t.ReErdpunkt || t.StromKNehmer);
    EXPECT_EQ(t.NAyKS1, 120);
    EXPECT_EQ(t.NAyKS2, 125);
    EXPECT_EQ(t.NAxGL, 50);
    EXPECT_EQ(t.NAyGL, 120);
    EXPECT_EQ(t.NAyVersatzUfw, 5);
    EXPECT_EQ(t.NAyVersatzKS1, 10);
    EXPECT_EQ(t.NAyVersatzKS2, 5);
    EXPECT_EQ(t.NAx2KS2, 290);
    EXPECT_EQ(t.BlitzKS1Color, clRed);
    EXPECT_EQ(t.BlitzKS2Color, clRed);
    EXPECT_EQ(t.zwgleis, 36);
    EXPECT_EQ(t.zwschrift, 34);
    EXPECT_EQ(t.MEingabeU, 2);
    EXPECT_EQ(t.TVSortStart, -1);
    EXPECT_EQ(t.ZeigerBreite, 200);

    // Asserted rather than expected, because sections 0 and 1 are indexed below and the count has
    // to agree with the table.
    ASSERT_EQ(t.TVAbschnittZahl, 2);
    ASSERT_EQ(t.TVAbschnitt.size(), 2u);
    for (const auto& a : t.TVAbschnitt) {
        EXPECT_TRUE(a.ist);
        EXPECT_EQ(a.Typ, TAbschnittArt::NFehlt);
        EXPECT_EQ(a.AnfBez, "Signal fehlt");
        EXPECT_EQ(a.EndBez, "Signal fehlt");
        EXPECT_TRUE(a.Kabelseite && a.Gleichlauf);
        EXPECT_EQ(a.TVBezugSignaltext, "");
        EXPECT_EQ(a.Anfkm, 0.0);
    }
    // Only the first section starts with an edge at 200; that edge is the right end of the frame
    // checked next.
    EXPECT_EQ(t.TVAbschnitt[0].NAxKabel, 200);
    EXPECT_EQ(t.TVAbschnitt[1].NAxKabel, 0);

    // x from the label (30) to the right end (200), y 128..132, plus the margin.
    EXPECT_EQ(t.FPoints, (TRect{25, 123, 205, 137}));

    ASSERT_EQ(t.TVBRech.size(), 2u);
    for (const auto& b : t.TVBRech) {
        EXPECT_EQ(b.Fehlertext, "");
        EXPECT_EQ(b.UB, 0.0);
        EXPECT_EQ(b.OBild, 0);
        EXPECT_EQ(b.ILB[30].betr, 0.0L);
        EXPECT_EQ(b.OLABezTV[1], "");
    }
}

// Fixes the offsets of both record layouts byte by byte. Start and end fields get different
// values, so two swapped offsets would show, which a plain encode and decode round trip would not
// notice.
TEST(TVModel, SectionRecordLayouts) {
    TAbschnitt a;
    a.ist = true;
    a.Typ = TAbschnittArt::NKS2E;
    a.NAxKabel = -7;
    a.AnfBez = "Signal A";
    a.Anfkm = 1.5;
    a.AnfBkm = 2.5;
    a.AnfAbstand = -3;
    a.EndBez = "Kurz Ende";
    a.Endkm = 3.5;
    a.EndBkm = 4.5;
    a.EndAbstand = 9;
    a.Kabelseite = true;
    a.TVBezugSignaltext = "SI12";
    a.VFarbe = 0x112233;
    a.HFarbe = 0x445566;
    RecordBuf b(TAbschnitt::kSize);
    a.encode(b, 0);
    EXPECT_EQ(b.size(), 176u);
    EXPECT_EQ(b.getU8(1), 9);
    EXPECT_EQ(b.getI32(4), -7);
    // A text takes one byte more than its capacity: 50 characters from offset 8 end at byte 58,
    // and the gap up to 63 lets the next double start at 64.
    EXPECT_EQ(b.getStr(8, 50), "Signal A");
    EXPECT_EQ(b.getReal(64), 1.5);
    EXPECT_EQ(b.getReal(72), 2.5);
    EXPECT_EQ(b.getI32(80), -3);
    EXPECT_EQ(b.getStr(84, 50), "Kurz Ende");
    EXPECT_EQ(b.getReal(136), 3.5);
    EXPECT_EQ(b.getReal(144), 4.5);
    EXPECT_EQ(b.getI32(152), 9);
    EXPECT_EQ(b.getU8(156), 1);
    EXPECT_EQ(b.getU8(157), 0);
    EXPECT_EQ(b.getStr(158, 7), "SI12");
    EXPECT_EQ(b.getI32(168), 0x112233);
    EXPECT_EQ(b.getI32(172), 0x445566);
    // These are bytes in the gaps between fields, for example 84 + 51 = 135 before the double at
    // 136. They must be zero so that equal sections give equal bytes.
    for (std::size_t pad : {2u, 3u, 59u, 63u, 135u, 166u, 167u}) EXPECT_EQ(b.getU8(pad), 0) << pad;
    TAbschnitt back;
    back.decode(b, 0);
    EXPECT_EQ(back, a);

    // The old layout: colours at 160 and 164, no identifier.
    RecordBuf o(TAbschnittV12::kSize);
    EXPECT_EQ(o.size(), 168u);
    o.putStr(84, 50, "Ende");
    o.putI32(160, 0x0A0B0C);
    o.putI32(164, 0x0D0E0F);
    TAbschnittV12 v;
    v.decode(o, 0);
    TAbschnitt into;
    into.ist = true;
    into.TVBezugSignaltext = "keep";
    // The flag and the text were set beforehand so that an overwrite would show: copyTo may bring
    // over the old record's values but must leave these two as they are.
    v.copyTo(into);
    EXPECT_EQ(into.EndBez, "Ende");
    EXPECT_EQ(into.VFarbe, 0x0A0B0C);
    EXPECT_EQ(into.HFarbe, 0x0D0E0F);
    EXPECT_TRUE(into.ist);
    EXPECT_EQ(into.TVBezugSignaltext, "keep");
}

namespace {
// A TV with every movable field at 100 and every offset at 10.
TTeilVerb MovableTV() {
    TTeilVerb t;
    // A third section, with the count raised to match, makes sure that the shift is not limited to
    // the two default sections.
    t.TVAbschnitt.push_back(t.TVAbschnitt[1]);
    t.TVAbschnittZahl = 3;
    for (std::int32_t* f : {&t.BezText.y, &t.NAykmZW, &t.NAyZW, &t.NAyGL, &t.NAyIA, &t.NAySSSUfw, &t.NAyBlitzKS1,
                            &t.NAyBlitzKS2, &t.NAykmNahBereich, &t.NAyUfw, &t.NAyKS1, &t.NAyKS2, &t.BezText.x,
                            &t.BezText.w, &t.NAxZW, &t.NAxGL, &t.NAxIA, &t.NAxliUfw, &t.NAxMUfw, &t.NAxreUfw,
                            &t.NAxliKS1, &t.NAxMKS1, &t.NAxreKS1, &t.NAxliKS2, &t.NAxMKS2, &t.NAxreKS2})
        *f = 100;
    for (auto& a : t.TVAbschnitt) a.NAxKabel = 100;
    for (std::int32_t* f : {&t.NAyVersatzUfw, &t.NAyVersatzKS1, &t.NAyVersatzKS2, &t.NAxliVersatzUfw,
                            &t.NAxMVersatzUfw, &t.NAxreVersatzUfw, &t.NAxliVersatzKS1, &t.NAxMVersatzKS1,
                            &t.NAxreVersatzKS1, &t.NAxliVersatzKS2, &t.NAxMVersatzKS2, &t.NAxreVersatzKS2})
        *f = 10;
    return t;
}
} // namespace

// A plain field moves when it lies above the threshold, a mark edge when it lies above the
// threshold minus its own offset. With threshold 105 and shift 7, a plain 100 stays, while a mark
// at 100 with offset 10 is above 95 and becomes 107.
TEST(TVModel, SchiebenMovesFieldsBeyondTheThreshold) {
    struct Case {
        std::int32_t x0, y0, x1, y1;
        std::int32_t plainX, plainY;  // a plain x field, a plain y field afterwards
        std::int32_t markX, markY;    // a mark edge (offset 10) afterwards
    };
    const Case cases[] = {
        {50, 50, 0, 7, 100, 107, 100, 107},     // x1 = 0: no x moves
        {50, 50, 7, 0, 107, 100, 107, 100},     // y1 = 0: no y moves
        {100, 100, 7, 7, 100, 100, 107, 107},   // equal to the threshold: stays; marks compare 90 < 100
        {105, 105, 7, 7, 100, 100, 107, 107},   // mark beyond y0 - offset although y0 lies above it
        {110, 110, 7, 7, 100, 100, 100, 100},   // y0 - offset = 100: not below, stays
        {0, 0, -20, -30, 80, 70, 80, 70},
    };
    for (const auto& c : cases) {
        // Schieben changes the TV in place, so each case needs a fresh one.
        TTeilVerb t = MovableTV();
        t.Schieben(c.x0, c.y0, c.x1, c.y1);
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << "," << c.x1 << "," << c.y1);
        EXPECT_EQ(t.NAxIA, c.plainX);
        EXPECT_EQ(t.BezText.w, c.plainX);
        EXPECT_EQ(t.TVAbschnitt[0].NAxKabel, c.plainX);
        EXPECT_EQ(t.TVAbschnitt[2].NAxKabel, c.plainX);
        EXPECT_EQ(t.NAykmNahBereich, c.plainY);
        EXPECT_EQ(t.BezText.y, c.plainY);
        EXPECT_EQ(t.NAxreKS2, c.markX);
        EXPECT_EQ(t.NAxMUfw, c.markX);
        EXPECT_EQ(t.NAyKS1, c.markY);
        EXPECT_EQ(t.NAyUfw, c.markY);
        // The frame follows the moved label and right end.
        EXPECT_EQ(t.FPoints.Top, t.BezText.y - 7);
        // The right end is the larger of label x and first section edge plus the margin of 5:
        // unmoved 100 gives 105, moved 107 gives 112.
        EXPECT_EQ(t.FPoints.Right, std::max(t.BezText.x, t.TVAbschnitt[0].NAxKabel) + 5);
    }
}

// A shift is not all or nothing. The fields are moved one after another, and the one that would
// pass INT_MAX throws and keeps its value, so the order of the moves decides what has changed by
// then.
TEST(TVModel, SchiebenOverflowKeepsWhatMovedBefore) {
    TTeilVerb t = MovableTV();
    t.NAyIA = INT_MAX;
    EXPECT_THROW(t.Schieben(0, 0, 0, 1), ERangeError);
    EXPECT_EQ(t.BezText.y, 101); // moved before the overflow
    EXPECT_EQ(t.NAyGL, 101);
    EXPECT_EQ(t.NAySSSUfw, 100); // after it: untouched
    EXPECT_EQ(t.NAyIA, INT_MAX);
}

// The count still says 2 while the table is empty. Both calls must report that by throwing, not
// read past the end of the table.
TEST(TVModel, EmptySectionTableIsARangeError) {
    TTeilVerb t;
    t.TVAbschnitt.clear();
    EXPECT_THROW(t.RahmenSetzNeu(), ERangeError);
    EXPECT_THROW(t.Schieben(0, 0, 1, 1), ERangeError);
}

// The result keeps the sign of the input and stays strictly between -360 and 360, so -400 becomes
// -40, not 320. At 1e30 a long double can no longer resolve a step of 360, so subtracting in a
// loop would not get there.
TEST(TVModel, Winkel360FoldsIntoOpenInterval) {
    const std::pair<long double, long double> cases[] = {
        {360, 0}, {-360, 0}, {725, 5}, {-400, -40}, {359.5L, 359.5L}, {-359, -359}, {720, 0}, {1e30L, std::fmod(1e30L, 360.0L)},
    };
    for (auto [in, out] : cases) {
        long double w = in;
        TTeilVerb::Winkel360(w);
        EXPECT_EQ(w, out) << double(in);
        // EXPECT_EQ treats -0 and 0 as equal, so the sign needs its own check; a bare fmod of -360
        // by 360 would give -0.
        EXPECT_FALSE(std::signbit(w) && w == 0) << double(in);
    }
    long double inf = INFINITY; // must come back, whatever it holds
    TTeilVerb::Winkel360(inf);
    std::int32_t whole = 725; // the base's integer fold stays reachable
    TTeilVerb::Winkel360(whole);
    EXPECT_EQ(whole, 5);
}

// Setting the count alone does not resize the results; ResizeResults has to follow. Going from 2
// to 4, record 1 keeps its 12.5 and 9, and record 3 starts at zero.
TEST(TVModel, ResultRecordsFollowTheSectionCount) {
    TTeilVerb t;
    t.TVBRech.Own()[1].UB = 12.5;
    t.TVBRech.Own()[1].ArtV[3] = 9;
    t.TVAbschnittZahl = 4;
    t.ResizeResults();
    ASSERT_EQ(t.TVBRech.size(), 4u);
    EXPECT_EQ(t.TVBRech[1].UB, 12.5);
    EXPECT_EQ(t.TVBRech[1].ArtV[3], 9);
    EXPECT_EQ(t.TVBRech[3].UB, 0.0);
    EXPECT_EQ(t.TVBRech[3].ArtV[3], 0);
}

// Indexing runs from 1 to 30, while rows() shows the same storage counted from 0, so conductor 30
// is row 29. Indexes 0 and 31 throw.
TEST(TVModel, ConductorArraysAreOneBasedAndChecked) {
    TAbBeleg b;
    b.ArtV[1] = 15;
    b.ArtV[30] = -9;
    b.ILB[2].betr = 3;
    EXPECT_EQ(b.ArtV.rows()[0], 15);
    EXPECT_EQ(b.ArtV.rows()[29], -9);
    EXPECT_EQ(b.ILB.rows()[1].betr, 3);
    EXPECT_THROW(b.ArtV[0], ERangeError);
    EXPECT_THROW(b.aV[31], ERangeError);
}
