/*
 * Checks a freshly built title block, the sheet-size and technique-limit lookups, the limit
 * comparison, the frame reset and the byte layout of the row records. Each title block is built on
 * a FakeHost, whose day supplies the dates it holds from construction on. The layout test encodes
 * a filled record into a buffer and reads it back at fixed offsets, so moving, resizing or
 * reordering a field shows up as a failed offset.
 */
#include "core/base/cp1252.h"
#include "core/sheet/schriftfeld.h"
#include "core/sheet/sheet_tables.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

using namespace beb;
using beb::sheettest::FakeHost;

TEST(SheetModel, NewTitleBlockDefaults) {
    FakeHost host;
    TSchriftfeld s(host);
    EXPECT_EQ(s.FElement, TElement::SSSfeld);
    EXPECT_EQ(s.FIndex, "SS01");
    EXPECT_EQ(s.BezText.y, -15);
    EXPECT_EQ(s.BezText.h, 10);
    EXPECT_TRUE(s.Marked());
    EXPECT_EQ(s.PlanGrenze, 1);
    EXPECT_EQ(s.PlanBreite, 420);
    EXPECT_EQ(s.Planhoehe, 297);
    EXPECT_EQ(s.schDarst, 1);
    EXPECT_TRUE(s.rE2018);
    EXPECT_TRUE(s.EntwurfBest);
    EXPECT_TRUE(s.SchBildneben);
    EXPECT_FALSE(s.SkizzeAnSp);
    EXPECT_EQ(s.Barcode, "012...");
    EXPECT_EQ(s.SchiebeFarbe, clBlue);
    EXPECT_EQ(s.SchriftHFarbe, clWhite);
    EXPECT_EQ(s.BueroIndex, 2);
    EXPECT_EQ(s.Bahnhof2.t, "BÜ 111,1");
    EXPECT_EQ(s.Pruefer, "Prüf");
    // Compared member to member, so the shared default text may change as long as both fields
    // change together.
    EXPECT_EQ(s.Planverfasser1, s.Auftragnehmer2);

    // Dates come from the host's clock: short date and month/year.
    EXPECT_EQ(s.BearbDatum, "10.12.2026");
    EXPECT_EQ(s.UebereinDatum, "10.12.2026");
    // ASSERT rather than EXPECT on the sizes: the test stops here instead of indexing into an
    // empty list on the next line.
    ASSERT_EQ(s.Indexx.size(), 1u);
    EXPECT_EQ(s.Indexx[0].IndexDatum, "10.12.2026");
    EXPECT_EQ(s.Indexx[0].IndexVFarbe, clRed);
    ASSERT_EQ(s.Aend.size(), 1u);
    EXPECT_EQ(s.Aend[0].AendBeDatum, "12/26");
    EXPECT_EQ(s.Aend[0].Bearber, "BB");
    ASSERT_EQ(s.SchAD.size(), 1u);
    EXPECT_EQ(s.SchAD[0].SchBeDatum, "12/26");
    EXPECT_EQ(s.SchAD[0].SchPrDatum, "12/26");
    EXPECT_EQ(s.SchAD[0].SchAnlass, "Änderung 1");
    EXPECT_FALSE(s.SchAD[0].ist);

    // GV rows: placeholder row 0 and the "Auswahl treffen" row 1 with its own limits.
    ASSERT_EQ(s.GV.size(), 2u);
    // The count includes the placeholder row 0, so it equals GV.size(), and GVIndex 1 points at
    // the first row after the placeholder.
    EXPECT_EQ(s.GVAnzahl, 2);
    EXPECT_EQ(s.GVIndex, 1);
    EXPECT_EQ(s.GV[0].AnfBez, "Signal fehlt");
    EXPECT_TRUE(s.GV[0].ist);
    const auto& g = s.GV[1];
    EXPECT_EQ(g.GVTechnik, "Auswahl treffen");
    // GVGrenze 1 does not bring the limits of technique 1 with it: GG(1) gives 250 and 400, while
    // this row holds 250 and 1500.
    EXPECT_EQ(g.GVGrenze, 1);
    EXPECT_EQ(g.GVBetrieb, 250);
    EXPECT_EQ(g.GVKurz, 1500);
    // The three spaces belong to the expected text; EndBez on the next line has just one.
    EXPECT_EQ(g.AnfBez, "Auswahl   treffen");
    EXPECT_EQ(g.EndBez, "Auswahl treffen");
    EXPECT_EQ(g.VGVFarbe, 0x000080);

    // Contents list: the heading without a date, the rest dated today.
    ASSERT_EQ(s.Inhalt.size(), 5u);
    EXPECT_EQ(s.InhaltZahl, 5);
    EXPECT_EQ(s.Inhalt[0].InhText, "Beeinflussungsberechnung Signalanlagen");
    EXPECT_EQ(s.Inhalt[0].InhDatum, "");
    EXPECT_EQ(s.Inhalt[0].Seitenzahl, 3);
    EXPECT_EQ(s.Inhalt[4].InhText, "Übersichtsplan der galv. durchgesch. Verbindung Teil Achszähler");
    EXPECT_EQ(s.Inhalt[4].InhDatum, "10.12.2026");
    EXPECT_EQ(s.Inhalt[4].InhAnlage, "Blatt 2");
    for (const auto& z : s.Inhalt) EXPECT_TRUE(z.Ist);
}

TEST(SheetModel, MonthYearTextFollowsTheClock) {
    FakeHost host;
    // The day must be set before the title block is built, because the dates are already filled in
    // after construction. March 2009 checks the padding: month 3 becomes "03" and the year is cut
    // to "09".
    host.day = {2009, 3, 1};
    TSchriftfeld s(host);
    EXPECT_EQ(s.Aend[0].AendBeDatum, "03/09");
    EXPECT_EQ(s.BearbDatum, "01.03.2009");
}

TEST(SheetModel, SheetFormats) {
    FakeHost host;
    struct Case { int G; int w; int h; };
    // The heights are one, two and three times 297. The cases cover the first and last valid
    // index, 0 and 11, and the step from 5 to 6, where the height changes from 297 to 594.
    for (const Case c : {Case{0, 210, 297}, Case{1, 420, 297}, Case{5, 1160, 297}, Case{6, 780, 594},
                         Case{11, 1160, 891}}) {
        TSchriftfeld s(host);
        s.PG(c.G);
        EXPECT_EQ(s.PlanBreite, c.w) << c.G;
        EXPECT_EQ(s.Planhoehe, c.h) << c.G;
    }
    for (int bad : {12, -1, 1000}) {
        TSchriftfeld s(host);
        // 7 and 8 differ from the constructed 420 by 297, so an invalid index that fell back to
        // the default size would be noticed. 12 is the first index past the valid range.
        s.PlanBreite = 7;
        s.Planhoehe = 8;
        s.PG(bad);
        EXPECT_EQ(s.PlanBreite, 7) << bad;
        EXPECT_EQ(s.Planhoehe, 8) << bad;
    }
}

TEST(SheetModel, TechniqueLimits) {
    struct Case { int G; int b; int k; const char* t; };
    for (const Case c : {Case{0, 250, 1500, "Elektronisches Stellwerk"},
                         Case{1, 250, 400, "GS II DR (Stellwerk-Signal)"},
                         Case{22, 80, 400, "Lichtabdrücksignale"},
                         Case{24, 0, 960, "Dr S 2, DR S - Sperrsignale"},
                         Case{27, 0, 960, "Dr S 3/2 - Sperrsignale"},
                         Case{46, 35, 35, "HS/HL 64b"},
                         Case{67, 140, 960, "Zentralblock / Selbstblock DB  S 53, S 57, S 59, S60"},
                         Case{89, 20, 400, "Streckenanschlag S-Bahn 34V V-Netz"},
                         Case{119, 35, 35, "HS/HL 64b DR-Werte"},
                         Case{127, 100, 500, "GS I DR Schlüsselsperre, Nahbedienung"}}) {
        // GG hands its results back through the three reference arguments. No expected limit is
        // -1, so a value that was not written cannot pass, even for techniques 24 and 27, whose
        // operating limit is 0.
        std::int32_t b = -1, k = -1;
        std::string t;
        TSchriftfeld::GG(c.G, b, k, t);
        EXPECT_EQ(b, c.b) << c.G;
        EXPECT_EQ(k, c.k) << c.G;
        EXPECT_EQ(t, c.t) << c.G;
    }
    for (int bad : {128, -1}) {
        // An index outside 0 to 127 must leave all three arguments as the caller set them, so
        // callers have to initialise them first.
        std::int32_t b = 11, k = 12;
        std::string t = "alt";
        TSchriftfeld::GG(bad, b, k, t);
        EXPECT_EQ(b, 11);
        EXPECT_EQ(k, 12);
        EXPECT_EQ(t, "alt");
    }
    // Every text fits GVTechnik and the file's code page.
    for (const auto& row : kTechniqueLimits) {
        EXPECT_LE(charCount(row.text), 120u) << row.text;
        // A '?' in the converted text marks a character the code page lacks. This works only while
        // no technique text contains a question mark of its own.
        EXPECT_EQ(toCp1252(row.text).find('?'), std::string::npos) << row.text;
    }
}

TEST(SheetModel, LimitIsOverOnlyWhenGreater) {
    TGesamtVerb g;
    // A limit of 0 is a real limit here and does not mean "no limit": 0.0 is still within it,
    // 0.001 is over.
    g.GVBetrieb = 0; // techniques 24 and 27
    g.GVKurz = 960;
    struct Case { double bb; double kk; bool overB; bool overK; };
    // The limits are whole numbers but the voltages are not. 960.5 against 960 must count as over,
    // so the comparison may not cut off the fraction first; exactly 960.0 is not over.
    for (const Case c : {Case{0.0, 960.0, false, false}, Case{0.001, 960.5, true, true}, Case{-1.0, 959.9, false, false}}) {
        g.GVBB = c.bb;
        g.GVKK = c.kk;
        EXPECT_EQ(g.BetriebUeberGrenze(), c.overB) << c.bb;
        EXPECT_EQ(g.KurzUeberGrenze(), c.overK) << c.kk;
    }
}

TEST(SheetModel, FrameIsTheSmallSquare) {
    FakeHost host;
    TSchriftfeld s(host);
    // Arbitrary start values, to show that the frame is replaced by the fixed square and not
    // shifted or scaled from its old position.
    s.FPoints = {1, 2, 3, 4};
    s.RahmenSetzNeu();
    EXPECT_EQ(s.FPoints, (TRect{-4, -4, 6, 6}));
}

namespace {
template <class R> RecordBuf Encoded(const R& r) {
    // The buffer gets its length from R::kSize before encode writes at offset 0, so a changed
    // kSize shows in the size checks below.
    RecordBuf b(R::kSize);
    r.encode(b, 0);
    return b;
}
} // namespace

TEST(SheetModel, RowRecordLayouts) {
    TGesamtVerb g;
    g.ist = true;
    g.GVText = "12";
    g.EAnzeige = "komplett";
    g.GVTechnik = "Lichtabdrücksignale";
    g.GVAddB = "(+TF1)";
    g.GVAddK = "(+TK1)";
    g.GVGrenze = 22;
    g.GVBetrieb = 80;
    g.GVKurz = 400;
    // A negative value, to show that the sign survives the 32-bit field.
    g.GVyAN = -5;
    g.AnfBez = "A";
    g.GVBB = 1.5;
    g.AnfBkm = 2.5;
    g.GVx1AN = 7;
    g.EndBez = "E";
    g.GVKK = 3.5;
    g.EndBkm = 4.5;
    g.GVx2AN = 9;
    g.GVZeile2AN = true;
    g.ResGleichlauf = true;
    g.VGVFarbe = 0x112233;
    g.HGVFarbe = 0x445566;
    auto b = Encoded(g);
    EXPECT_EQ(b.size(), 920u);
    EXPECT_EQ(b.getU8(0), 1);
    EXPECT_EQ(b.getStr(1, 2), "12");
    EXPECT_EQ(b.getStr(4, 120), "komplett");
    // A text field is one length byte followed by its full capacity, so this one takes 121 bytes,
    // from 125 to 245, and the next starts at 246. The length counts code page bytes: 19 here,
    // where UTF-8 would need 20 because of the ü.
    EXPECT_EQ(b.getU8(125), 19);
    EXPECT_EQ(b.getU8(125 + 1 + 9), 0xFC); // ü of "Lichtabdrücksignale"
    EXPECT_EQ(b.getStr(246, 250), "(+TF1)");
    EXPECT_EQ(b.getStr(497, 250), "(+TK1)");
    EXPECT_EQ(b.getI32(748), 22);
    EXPECT_EQ(b.getI32(752), 80);
    EXPECT_EQ(b.getI32(756), 400);
    EXPECT_EQ(b.getI32(760), -5);
    EXPECT_EQ(b.getStr(764, 50), "A");
    // The text at 764 ends at 814, and this padding byte brings the following real to 816, a
    // multiple of 8.
    EXPECT_EQ(b.getU8(815), 0);
    EXPECT_EQ(b.getReal(816), 1.5);
    EXPECT_EQ(b.getReal(824), 2.5);
    EXPECT_EQ(b.getI32(832), 7);
    EXPECT_EQ(b.getStr(836, 50), "E");
    EXPECT_EQ(b.getReal(888), 3.5);
    EXPECT_EQ(b.getReal(896), 4.5);
    EXPECT_EQ(b.getI32(904), 9);
    EXPECT_EQ(b.getU8(908), 1);
    EXPECT_EQ(b.getU8(909), 1);
    // The two flags end at 909; two bytes of padding put the colour on a multiple of 4.
    EXPECT_EQ(b.getI32(912), 0x112233);
    EXPECT_EQ(b.getI32(916), 0x445566);
    TGesamtVerb back;
    back.decode(b, 0);
    // Reading back must also turn the code page bytes into the original text, which the ü in this
    // name exercises.
    EXPECT_EQ(back.GVTechnik, g.GVTechnik);
    EXPECT_EQ(back.EndBkm, 4.5);

    TIndexSpalte ix;
    ix.IndexText = "a";
    ix.IndexDatum = "10.12.2026";
    ix.res = 3;
    ix.res1 = 1.25;
    ix.res2 = 2.25;
    ix.IndexVFarbe = 4;
    ix.HFarbe = 5;
    b = Encoded(ix);
    EXPECT_EQ(b.size(), 64u);
    EXPECT_EQ(b.getStr(1, 6), "a");
    EXPECT_EQ(b.getStr(8, 20), "10.12.2026");
    // The date field ends at 28, so the integer moves up to 32. It ends at 35, and the real after
    // it waits for the next multiple of 8, which is 40.
    EXPECT_EQ(b.getI32(32), 3);
    EXPECT_EQ(b.getReal(40), 1.25);
    EXPECT_EQ(b.getReal(48), 2.25);
    EXPECT_EQ(b.getI32(56), 4);
    EXPECT_EQ(b.getI32(60), 5);

    TAendZeile a;
    a.Bearber = "BB";
    a.Prafer = "P";
    a.Abnahme = "AB";
    a.UebereinS = "U";
    a.AendBeDatum = "1";
    a.AendPrDatum = "2";
    a.AendAbDatum = "3";
    a.AendUeDatum = "4";
    a.AendZeile1 = "Z1";
    a.AendZeile2 = "Z2";
    a.res = 6;
    a.res1 = 0.5;
    a.res2 = 0.75;
    a.AendVFarbe = 7;
    a.HFarbe = 8;
    b = Encoded(a);
    EXPECT_EQ(b.size(), 256u);
    EXPECT_EQ(b.getStr(1, 8), "BB");
    EXPECT_EQ(b.getStr(10, 8), "P");
    EXPECT_EQ(b.getStr(19, 8), "AB");
    EXPECT_EQ(b.getStr(28, 8), "U");
    EXPECT_EQ(b.getStr(37, 20), "1");
    EXPECT_EQ(b.getStr(58, 20), "2");
    EXPECT_EQ(b.getStr(79, 20), "3");
    EXPECT_EQ(b.getStr(100, 20), "4");
    EXPECT_EQ(b.getStr(121, 50), "Z1");
    EXPECT_EQ(b.getStr(172, 50), "Z2");
    // The eight texts before it fill bytes 1 to 222; one byte of padding follows.
    EXPECT_EQ(b.getI32(224), 6);
    EXPECT_EQ(b.getReal(232), 0.5);
    EXPECT_EQ(b.getReal(240), 0.75);
    EXPECT_EQ(b.getI32(248), 7);
    EXPECT_EQ(b.getI32(252), 8);

    TAendSchrift sa;
    sa.ist = true;
    sa.Durch = true;
    sa.SchBearber = "SB";
    sa.SchPrafer = "SP";
    sa.SchBeDatum = "b";
    sa.SchPrDatum = "p";
    sa.SchAnlass = "An";
    sa.SchZeile1 = "z1";
    sa.SchZeile2 = "z2";
    sa.x = 1;
    sa.y = 2;
    sa.w = 3;
    sa.res1 = 4.5;
    sa.res2 = 5.5;
    sa.VSchFarbe = 6;
    sa.HSchFarbe = 7;
    b = Encoded(sa);
    EXPECT_EQ(b.size(), 272u);
    // A second flag sits at offset 1, so the texts of this record start at 2 and not at 1 as in
    // the other row records.
    EXPECT_EQ(b.getU8(1), 1);
    EXPECT_EQ(b.getStr(2, 15), "SB");
    EXPECT_EQ(b.getStr(18, 15), "SP");
    EXPECT_EQ(b.getStr(34, 20), "b");
    EXPECT_EQ(b.getStr(55, 20), "p");
    EXPECT_EQ(b.getStr(76, 50), "An");
    EXPECT_EQ(b.getStr(127, 50), "z1");
    EXPECT_EQ(b.getStr(178, 50), "z2");
    EXPECT_EQ(b.getI32(232), 1);
    EXPECT_EQ(b.getI32(236), 2);
    EXPECT_EQ(b.getI32(240), 3);
    // The three integers end at 243, so four padding bytes come before the first real.
    EXPECT_EQ(b.getReal(248), 4.5);
    EXPECT_EQ(b.getReal(256), 5.5);
    EXPECT_EQ(b.getI32(264), 6);
    EXPECT_EQ(b.getI32(268), 7);

    TInhaltZeile z;
    z.Ist = true;
    // Exactly the capacity of the field: all 100 characters must be kept, and the date's length
    // byte directly behind them at 102 must stay intact.
    z.InhText = std::string(100, 'x');
    z.InhDatum = "d";
    z.InhAnlage = "Anlage 1.1";
    z.Nummer = 1;
    z.Seitenzahl = 2;
    z.IArt = 2;
    z.res = 3;
    z.res1 = 6.5;
    z.InhaltVFarbe = 4;
    z.InhaltHFarbe = 5;
    b = Encoded(z);
    EXPECT_EQ(b.size(), 176u);
    EXPECT_EQ(b.getStr(1, 100), std::string(100, 'x'));
    EXPECT_EQ(b.getStr(102, 20), "d");
    EXPECT_EQ(b.getStr(123, 20), "Anlage 1.1");
    // No padding is needed in this record: the texts end at 143, and four integers lead straight
    // to the real at 160.
    EXPECT_EQ(b.getI32(144), 1);
    EXPECT_EQ(b.getI32(148), 2);
    EXPECT_EQ(b.getI32(152), 2);
    EXPECT_EQ(b.getI32(156), 3);
    EXPECT_EQ(b.getReal(160), 6.5);
    EXPECT_EQ(b.getI32(168), 4);
    EXPECT_EQ(b.getI32(172), 5);
}
