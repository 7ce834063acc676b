// The intermediate-values table beside the sketch: column layout, headers,
// cells, sum row and separators, checked as recorded canvas calls at zoom 1.
#include "core/base/recording_canvas.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "tvdraw_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beb {
namespace {

using TD = TDarstellung;
using test::Enthaelt;
using test::GebundeneTV;
using test::Kurz;
using test::TextCall;
using test::TexteBeiY;
using V = std::vector<std::string>;

// Table at (50, 120): title row text at y 121, headers at 127, section 1 at
// 133, section 2 at 139, the sum row at 145.
struct TVTable : ::testing::Test {
    TStrecke s;
    TTeilVerb t = GebundeneTV(2);
    RecordingCanvas rc;
    TVTable() {
        s.BezText.t = "Hauptbahn";
        t.ZWZeigen = true;
        t.NAxZW = 50;
        t.NAyZW = 120;
        TAbBeleg& b = t.TVBRech.Own()[1];
        b.NLaenge = 0.5;
        b.NKAbstand = 4;
        b.KAOLAAbstand = -4;
        b.Abstandverh = 1;
        b.NXX = 0.01;
        b.NMM = 1073.7;
        b.ABild = 2;
        b.rSB = 0.25;
        b.UB = 14.06;
        b.UBProfilNahfaktor = 1;
        t.UTVB = 105.1;
        t.GLaenge = 4;
    }
    void zeichne(TD d = TD::stPlan) {
        rc.Clear();
        t.Anordnen(d);
        t.Paint(rc, 1, d, 0, 0);
    }
};

// A table no longer drawn (the sketch off, or its end no longer at a
// signal) has no size, as the TV read back from its file: a box placed
// then takes no room it would not take after reopening.
TEST_F(TVTable, ATableNotDrawnHasNoSizeLeftFromBefore) {
    t.StrBezugSystem = &s;
    t.StromZeigen = true;
    zeichne();
    ASSERT_EQ(t.zwb, 131);
    ASSERT_GT(t.iab, 0);
    t.TVSkizzeZeigen = false;
    t.Anordnen(TD::stPlan);
    EXPECT_EQ(t.zwb, 0);
    EXPECT_EQ(t.iab, 0);
    const TVMasse m = t.Masse(TD::stPlan);
    EXPECT_EQ(m.Bereich2.Right, m.Bereich2.Left);
    EXPECT_EQ(m.Bereichkm.Right, m.Bereichkm.Left);
}

TEST_F(TVTable, SingleFormulaLineWithTractionCurrentOnly) {
    t.StrBezugSystem = &s;
    zeichne();
    EXPECT_EQ(t.zwb, 131);
    EXPECT_EQ(t.zwze, 6);
    EXPECT_EQ(t.zwh, 24);
    EXPECT_EQ(TexteBeiY(rc, 121), (V{"Zwischenwerte Teilverbindung Signale  (rX=1,00)  (rE=1,00)"}));
    EXPECT_EQ(TexteBeiY(rc, 127), (V{"Abschnitt", "Länge", "a", "a/a", "X", "Me", "rSF1", "UF1"}));
    EXPECT_EQ(TexteBeiY(rc, 133), (V{"N1.1", "0,500 km", "4,0 m", "1,00", "0,0100", "1.073,7 μH/km", "0,25", "14,1 V"}));
    EXPECT_EQ(TexteBeiY(rc, 145), (V{"Summe", "4,000 km", "Modul 819.0803", "105,1 V"}));
    const V k = Kurz(rc);
    for (const char* e : {"T 60,133 N1.1", "T 87,133 0,500 km", "T 102,133 4,0 m", "T 108,133 1,00",
                          "T 120,133 0,0100", "T 140,133 1.073,7 μH/km", "T 158,133 0,25", "T 180,133 14,1 V",
                          "T 116,121 Zwischenwerte Teilverbindung Signale  (rX=1,00)  (rE=1,00)",
                          "L 50,126 181,126", "L 103,126 103,144", "L 153,126 153,150", "L 50,132 181,132",
                          "L 50,144 181,144", "T 89,145 Modul 819.0803", "P 50,120 181,120 181,150 50,150"})
        EXPECT_TRUE(Enthaelt(k, e)) << e;
    EXPECT_EQ(TextCall(rc, "4,0 m")->align, TA_RIGHT | TA_TOP);
    EXPECT_EQ(TextCall(rc, "N1.1")->align, TA_CENTER | TA_TOP);
    // Separators after columns 10, 16 and 23 are 2 wide.
    for (const auto& c : rc.Calls())
        if (Kurz(c) == "L 153,126 153,150") {
            EXPECT_EQ(c.pen.Width, 2);
        }

    // Print rows are 5 mm; the table's extent belongs to the drawing made last.
    zeichne(TD::stDruck);
    EXPECT_EQ(t.zwze, 5);
    EXPECT_EQ(t.zwh, 20);
}

TEST_F(TVTable, MultiConductorLineWithoutTractionCurrent) {
    s.Beproo = true;
    t.StrBezugSystem = &s;
    t.BStrom = false;
    zeichne();
    EXPECT_EQ(t.zwb, 105);
    EXPECT_EQ(TexteBeiY(rc, 127), (V{"Abschnitt", "Länge", "a", "a/a", "Profil", "Nahf1", "UF1"}));
    EXPECT_EQ(TexteBeiY(rc, 133), (V{"N1.1", "0,500 km", "-4,0 m", "1,00", "2", "1,00", "14,1 V"}));
    EXPECT_EQ(TexteBeiY(rc, 145), (V{"Summe", "4,000 km", "Mehrleiter", "105,1 V"}));
    // Column 12 has no width: its full separator lies on column 11's and
    // runs on through the sum row.
    const V k = Kurz(rc);
    EXPECT_TRUE(Enthaelt(k, "L 137,126 137,144"));
    EXPECT_TRUE(Enthaelt(k, "L 137,126 137,150"));
}

TEST_F(TVTable, AllCasesWithReductionColumnsRopesAndEarthing) {
    t.StrBezugSystem = &s;
    t.TKS1 = t.TKS2 = t.rfzwZeigen = t.SeileIst = t.ErderIst = true;
    t.StreckeinZWTab = true;
    t.UTVRB = 1, t.UTVK = 2, t.UTVRK = 3, t.UTVK3 = 4, t.UTVRK3 = 5;
    zeichne();
    EXPECT_EQ(TexteBeiY(rc, 121), (V{"Zwischenwerte Teilverbindung Signale  Strecke: Hauptbahn"}));
    EXPECT_EQ(TexteBeiY(rc, 127),
              (V{"Abschnitt", "Länge", "a", "a/a", "rX", "X", "Me", "rSF1", "rEF1", "UF1", "EF1", "rKF1", "UredF1", "w",
                 "rSK1", "rEK1", "UK1", "EK1", "rKK1", "UredK1", "rSK31", "rEK31", "U3K1", "E3K1", "rK3K1", "Ured3K1"}));
    const V zeile = TexteBeiY(rc, 133);
    ASSERT_EQ(zeile.size(), 26u);
    EXPECT_EQ(zeile[13], "0,7");
    EXPECT_EQ(zeile[10], "0,0 V/km");
    EXPECT_EQ(TexteBeiY(rc, 145),
              (V{"Summe", "4,000 km", "Modul 819.0803", "105,1 V", "1,0 V", "2,0 V", "3,0 V", "4,0 V", "5,0 V"}));
    EXPECT_EQ(t.zwb, 20 + 18 + 15 + 10 + 10 + 15 + 25 + (10 + 10 + 18 + 21 + 10 + 18) + (8 + 10 + 10 + 18 + 21 + 10 + 18) +
                         (10 + 10 + 18 + 21 + 10 + 18));

    // Without the reduced totals the E, rK and Ured columns go.
    t.rfzwZeigen = false;
    zeichne();
    EXPECT_EQ(TexteBeiY(rc, 145), (V{"Summe", "4,000 km", "Modul 819.0803", "105,1 V", "2,0 V", "4,0 V"}));
}

TEST_F(TVTable, NoReferenceLine) {
    t.StreckeinZWTab = true;
    zeichne();
    EXPECT_EQ(TexteBeiY(rc, 121),
              (V{"Zwischenwerte Teilverbindung Signale  (rX=1,00)  (rE=1,00)  Bezugsstrecke fehlt"}));
    // Column 10 has no header but shows the mutual inductance.
    EXPECT_EQ(TexteBeiY(rc, 127), (V{"Abschnitt", "Länge", "a", "a/a", "X", "rSF1", "UF1"}));
    EXPECT_TRUE(Enthaelt(TexteBeiY(rc, 133), "1.073,7 μH/km"));
    EXPECT_TRUE(Enthaelt(TexteBeiY(rc, 145), "Modul 819.0803"));
}

TEST_F(TVTable, OneSectionHasNoSectionRow) {
    t = GebundeneTV(1);
    t.ZWZeigen = true;
    t.NAxZW = 50;
    t.NAyZW = 120;
    t.TVAbschnittZahl = 1; // the end entry only counts
    zeichne();
    EXPECT_EQ(t.zwh, 12);
    EXPECT_EQ(TexteBeiY(rc, 133), (V{"Summe", "0,000 km", "Modul 819.0803", "0,0 V"}));
    EXPECT_EQ(TextCall(rc, "N1.1"), nullptr);
    EXPECT_TRUE(Enthaelt(Kurz(rc), "L 103,126 103,132"));
}

} // namespace
} // namespace beb
