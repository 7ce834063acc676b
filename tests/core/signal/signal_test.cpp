/*
 * Checks the signal model in memory: the values of a new signal, the defaults and frame that
 * follow from its kind, its key text, moving it, and the byte layout of its two nested blocks. A
 * kind is applied in two steps, first SiArt and then SignalArtSetzen, which works from it. The
 * frame in FPoints is derived from kind, mast and screen, so tests that change these by hand call
 * RahmenSetzNeu before they compare it.
 */
#include "core/base/binstream.h"
#include "core/signal/signal.h"

#include <gtest/gtest.h>

using namespace beb;

TEST(SignalModel, NewSignalDefaults) {
    TSignal s;
    EXPECT_EQ(s.FElement, TElement::Signal);
    EXPECT_EQ(s.SiArt, TEArt::HlSignal);
    EXPECT_EQ(s.FIndex, "A");
    EXPECT_TRUE(s.KVU.empty());
    EXPECT_EQ(s.KVUZahl, 0);
    // Its curve and the curve's name are those a read signal gets: the
    // rF diagram of a new signal shows what it shows once saved and read.
    EXPECT_EQ(s.rfAnzahl, 2);
    EXPECT_EQ(s.rfAnz5, 2);
    EXPECT_EQ(s.rfyWerte, (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(s.rfFName, "ohne rF");
    {
        BinWriter w;
        s.SpeichernSignalDaten(w);
        TSignal back;
        BinReader r(w.bytes());
        back.LadenSignalDaten(r, 20);
        EXPECT_EQ(back.rfFName, s.rfFName);
        EXPECT_EQ(back.rfxWerte, s.rfxWerte);
        EXPECT_EQ(back.rfyWerte, s.rfyWerte);
    }
    EXPECT_EQ(s.kmText.t, "100,000");
    EXPECT_EQ(s.kmText.w, 20);
    EXPECT_EQ(s.kmText.Winkel, 90);
    EXPECT_EQ(s.BezText.x, -5);
    EXPECT_EQ(s.SMast.Lang, 6.0);
    EXPECT_TRUE(s.SMast.ist);
    EXPECT_EQ(s.SAntrieb.Fuss, 1);
    EXPECT_EQ(s.SKabel.Typ, "ASASA");
    EXPECT_EQ(s.SKabel.Bez, "S3400");
    EXPECT_EQ(s.SKabel.Kennstzahl, "ohne");
    EXPECT_EQ(s.SKabel.Adern, 60);
    EXPECT_EQ(s.SKabel.Mitlauf, 1.0);
    EXPECT_EQ(s.SKabel.SigyRf, 120);
    EXPECT_EQ(s.SKabel.VFarbe, clBlue);
    EXPECT_EQ(s.NAxFeldStark, 150);
    EXPECT_EQ(s.NAyFeldStark, 60);
    EXPECT_EQ(s.NAySigTab, 3);
    EXPECT_EQ(s.SignalAnzeige, 1);
    EXPECT_TRUE(s.SigSkizzeZeigen);
    EXPECT_EQ(s.FSINachF, nullptr);
    EXPECT_EQ(s.KabelNachbar, nullptr);
    EXPECT_FALSE(s.NachFSpeicher);
    EXPECT_FALSE(s.Marked());
}

TEST(SignalModel, KindDefaults) {
    struct Case {
        TEArt art;
        int breite, hoehe;
        double lang;
        bool stellbar, zfahrt, ra12;
        // Status is independent of the Ist flag: Stellwerk expects Stellbar.Status 3 with the flag
        // off, and KsSignal expects ZFahrt.Status 3 with that flag off.
        int stellbarStatus, zfahrtStatus;
    };
    const Case cases[] = {
        {TEArt::HlSignal, 2, 4, 6.0, false, false, false, 0, 0},
        {TEArt::SperrSignal, 2, 4, 6.0, false, false, false, 0, 0},
        {TEArt::RangierSig, 2, 4, 6.0, false, false, true, 0, 0},
        {TEArt::FormSignal, 2, 0, 10.0, true, true, false, 0, 0},
        {TEArt::Stellwerk, 10, 6, 0.0, false, false, false, 3, 0},
        {TEArt::KsSignal, 2, 4, 6.0, true, false, false, 0, 3},
        {TEArt::HvSignal, 2, 4, 6.0, true, false, false, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.art));
        TSignal s;
        s.SAntrieb.FRa12.Ist = true; // reset by every kind first
        s.SiArt = c.art;
        s.SignalArtSetzen();
        EXPECT_EQ(s.SAntrieb.SchirmBreite, c.breite);
        EXPECT_EQ(s.SAntrieb.SchirmHoehe, c.hoehe);
        EXPECT_EQ(s.SMast.Lang, c.lang);
        EXPECT_EQ(s.SAntrieb.Stellbar.Ist, c.stellbar);
        EXPECT_EQ(s.SAntrieb.ZFahrt.Ist, c.zfahrt);
        EXPECT_EQ(s.SAntrieb.FRa12.Ist, c.ra12);
        // The colour goes with the flag: red for RangierSig, where FRa12 is on, and black for the
        // other kinds listed.
        EXPECT_EQ(s.SAntrieb.FRa12.VFarbe, c.ra12 ? clRed : clBlack);
        EXPECT_EQ(s.SAntrieb.Stellbar.Status, c.stellbarStatus);
        EXPECT_EQ(s.SAntrieb.ZFahrt.Status, c.zfahrtStatus);
        EXPECT_EQ(s.SAntrieb.Zwerg, c.art == TEArt::Stellwerk);
        EXPECT_EQ(s.BezText.x, c.art == TEArt::Stellwerk ? -10 : -5);
    }
}

TEST(SignalModel, PointKindsChangeOnlyWingsAndFrame) {
    for (TEArt art : {TEArt::Achszaehler, TEArt::Kontakt, TEArt::Kabelvert, TEArt::Schleife}) {
        SCOPED_TRACE(int(art));
        TSignal s;
        // Values unlike the 2, 4 and 6 that HlSignal gets, so an unwanted reset to defaults would
        // be seen.
        s.SAntrieb.SchirmBreite = 7;
        s.SAntrieb.SchirmHoehe = 9;
        s.SMast.Lang = 3.5;
        s.SAntrieb.Stellbar = {true, 5, clRed, clRed};
        s.SAntrieb.Kuppl1 = {true, 6, clRed, clGreen};
        s.SiArt = art;
        s.SignalArtSetzen();
        EXPECT_EQ(s.SAntrieb.SchirmBreite, 7);
        EXPECT_EQ(s.SAntrieb.SchirmHoehe, 9);
        EXPECT_EQ(s.SMast.Lang, 3.5);
        EXPECT_FALSE(s.SAntrieb.Stellbar.Ist);
        EXPECT_EQ(s.SAntrieb.Stellbar.Status, 5);
        EXPECT_EQ(s.SAntrieb.Stellbar.VFarbe, clBlack);
        EXPECT_EQ(s.SAntrieb.Stellbar.HFarbe, clBlack);
        EXPECT_FALSE(s.SAntrieb.Kuppl1.Ist);
        EXPECT_EQ(s.SAntrieb.Kuppl1.Status, 6);
        EXPECT_EQ(s.SAntrieb.Kuppl1.VFarbe, clBlack);
        EXPECT_EQ(s.SAntrieb.Kuppl1.HFarbe, clGreen); // only the first two wings lose it
        // RahmenSetzNeu is not called here: SignalArtSetzen has already rebuilt the frame. It
        // reaches 5 to each side of Null and ignores the 7 by 9 screen and the mast of 3.5.
        EXPECT_EQ(s.FPoints, (TRect{-5, -5, 5, 5}));
    }
}

TEST(SignalModel, Frames) {
    struct Case {
        TEArt art;
        int winkel, breite, hoehe;
        double lang;
        TRect expected;
    };
    // Stellwerk is centred on Null with half its size plus 5 on each side: 10 by 6 gives 5 + 5 =
    // 10 and 3 + 5 = 8. A mast signal is turned about Null: at 90 degrees a point x,y becomes
    // -y,x, so the ranges -5 to 15 and -5 to 7 become -7 to 5 and -5 to 15. At 180 degrees both
    // signs flip.
    const Case cases[] = {
        {TEArt::Stellwerk, 0, 10, 6, 0.0, {-10, -8, 10, 8}},
        {TEArt::Stellwerk, 0, 5, 6, 0.0, {-7, -8, 7, 8}}, // half of 5 rounds to even: 2
        {TEArt::HlSignal, 0, 2, 4, 6.0, {-5, -5, 15, 7}},
        {TEArt::HlSignal, 90, 2, 4, 6.0, {-7, -5, 5, 15}},
        {TEArt::HlSignal, 180, 2, 4, 6.0, {-15, -7, 5, 5}},
        {TEArt::Kontakt, 90, 2, 4, 6.0, {-5, -5, 5, 5}},
        {static_cast<TEArt>(99), 0, 2, 4, 6.0, {-5, -5, 15, 7}}, // unknown kind: mast and screen
    };
    for (const Case& c : cases) {
        // Puts kind and angle into one number: HlSignal, which is 12, at 90 degrees reads 12090.
        SCOPED_TRACE(int(c.art) * 1000 + c.winkel);
        TSignal s;
        s.SiArt = c.art;
        s.SMast.Winkel = c.winkel;
        s.SAntrieb.SchirmBreite = c.breite;
        s.SAntrieb.SchirmHoehe = c.hoehe;
        s.SMast.Lang = c.lang;
        s.RahmenSetzNeu();
        EXPECT_EQ(s.FPoints, c.expected);
    }
}

TEST(SignalModel, KindPrefixAndKey) {
    // 11 and 23 lie just outside the known kinds and give an empty prefix, as do 0 and 255. The
    // other prefixes carry their own trailing space, so SignalKey is the prefix followed directly
    // by BezText.t.
    const std::pair<int, const char*> cases[] = {
        {0, ""},         {11, ""},     {12, "Signal "}, {13, "Signal "},   {14, "Signal "},
        {15, "Signal "}, {16, "Stw "}, {17, "Az "},     {18, "Kontakt "}, {19, "KV "},
        {20, "FS "},     {21, "Signal "}, {22, "Signal "}, {23, ""},      {255, ""},
    };
    for (auto [w, prefix] : cases) EXPECT_EQ(TSignal::SigArt(static_cast<TEArt>(w)), prefix) << w;

    TSignal kv;
    kv.SiArt = TEArt::Kabelvert;
    kv.BezText.t = "K12";
    EXPECT_EQ(kv.SignalKey(), "KV K12");
    TSignal stw;
    stw.SiArt = TEArt::Stellwerk;
    stw.BezText.t = "Bf";
    EXPECT_EQ(stw.SignalKey(), "Stw Bf");
}

TEST(SignalModel, Schieben) {
    TSignal s;
    s.Null = {100, 60};
    s.SKabel.SigyRf = 50;
    s.NAxrF = 150;
    s.NAyrF = 51;
    s.NAxFeldStark = 100;
    s.NAyFeldStark = 10;
    // The arguments are a threshold x0, y0 and a shift dx, dy. A coordinate moves only if it is
    // greater than its threshold: with y0 = 50 and dy = 20, 60 becomes 80 and 51 becomes 71, while
    // 50 and 10 stay.
    s.Schieben(100, 50, 0, 20);
    EXPECT_EQ(s.Null, (TPoint{100, 80}));
    EXPECT_EQ(s.SKabel.SigyRf, 50); // equal to y0: stays
    EXPECT_EQ(s.NAyrF, 71);
    EXPECT_EQ(s.NAyFeldStark, 10);
    EXPECT_EQ(s.NAxrF, 150);

    // The same rule in x: 150 exceeds 100 and becomes 120, but 100 stays. The heights all exceed
    // y0 = 0, yet dy = 0 leaves them alone.
    s.Schieben(100, 0, -30, 0);
    EXPECT_EQ(s.Null.X, 100);
    EXPECT_EQ(s.NAxrF, 120);
    EXPECT_EQ(s.NAxFeldStark, 100);
    EXPECT_EQ(s.Null.Y, 80);
}

// Both blocks are encoded at offset 0 here; in the signal record they start at 297 and 491. The
// last number of each ends at its size, 180 + 4 = 184 and 236 + 4 = 240. Another size would shift
// the fields that follow the block in the record.
TEST(SignalModel, RawRecordLayouts) {
    TSigAntrieb a;
    a.Fuss = 1;
    a.Zwerg = true;
    a.Stellbar.Status = 3;
    a.ZFahrt.Ist = true;
    a.Unkreuz.HFarbe = clRed;
    a.AFarbe = 0x123456;
    RecordBuf ba(TSigAntrieb::kSize);
    a.encode(ba, 0);
    EXPECT_EQ(ba.size(), 184u);
    EXPECT_EQ(ba.getI32(4), 1);
    EXPECT_EQ(ba.getU8(24), 1);
    EXPECT_EQ(ba.getI32(32), 3);
    EXPECT_EQ(ba.getU8(44), 1);
    EXPECT_EQ(ba.getI32(152), clRed);
    EXPECT_EQ(ba.getI32(180), 0x123456);

    TSigKabel k;
    k.Typ = "ASASA";
    // Ten characters over the capacity of 80: encode cuts the text and stores 80 as its length, so
    // decode below returns the shortened text.
    k.Kennstzahl = std::string(90, 'k');
    k.Erdung = true;
    k.Mitlauf = 0.25;
    k.SigyRf = 120;
    k.HFarbe = clWhite;
    RecordBuf bk(TSigKabel::kSize);
    k.encode(bk, 0);
    EXPECT_EQ(bk.size(), 240u);
    EXPECT_EQ(bk.getStr(1, 50), "ASASA");
    EXPECT_EQ(bk.getU8(103), 80); // cut to its capacity
    EXPECT_EQ(bk.getU8(192), 1);
    EXPECT_EQ(bk.getReal(208), 0.25);
    EXPECT_EQ(bk.getI32(220), 120);
    EXPECT_EQ(bk.getI32(236), clWhite);
    TSigKabel back;
    back.decode(bk, 0);
    EXPECT_EQ(back.Kennstzahl, std::string(80, 'k'));
}
