#include "core/base/recording_canvas.h"
#include "core/sheet/cover.h"

#include "sheet_test_support.h"

#include <gtest/gtest.h>

using namespace beb;

namespace {

PrinterCaps Drucker(int offX, int offY, int dpi = 600) {
    PrinterCaps c;
    c.LogPixelsX = c.LogPixelsY = dpi;
    c.HorzSize = 200;
    c.VertSize = 287;
    c.PhysicalOffsetX = offX;
    c.PhysicalOffsetY = offY;
    c.Name = "Laser";
    return c;
}

struct Cover : ::testing::Test {
    sheettest::FakeHost host;
    TSchriftfeld s{host};
    CoverSheetEditor e;

    void Zeilen(int n) {
        s.Inhalt.resize(1);
        for (int i = 1; i < n; ++i) {
            TInhaltZeile z;
            z.InhText = "Zeile" + std::to_string(i);
            z.Nummer = 99;
            s.Inhalt.push_back(z);
        }
        s.InhaltZahl = n;
    }
};

TEST_F(Cover, MarginsFollowThePrinterOffsetsInPixelsOver254) {
    Zeilen(2);
    e.Edit(s, Drucker(100, 0, 300));
    EXPECT_EQ(e.linkerRand, 4);
    EXPECT_EQ(e.VSRand.Left, 16);
    CoverSheetView v = e.View();
    EXPECT_EQ(v.heftRandLabel, "HeftRand 20");
    EXPECT_EQ(v.druckCaption, "Deckblatt auf  Laser drucken");
    EXPECT_EQ(v.aufloesung, "Auflösung: 300x300dpi");

    e.DruckerAbfrage(Drucker(600, 0));
    EXPECT_EQ(e.linkerRand, 24);
    EXPECT_EQ(e.VSRand.Left, 24);
    EXPECT_EQ(e.View().heftRandLabel, "HeftRand 24");
    // 205 > 200 + 24 fails, so the right edge keeps the sheet margin.
    EXPECT_EQ(e.VSRand.Right, 210 - 5 - 24);
    EXPECT_EQ(e.View().randRechtsLabel, "--Rand rechts 205");

    e.SetXKorr(3);
    e.DruckerAbfrage(Drucker(100, 0));
    EXPECT_EQ(e.linkerRand, 7);
    const auto texte = e.TestSeitenTexte();
    EXPECT_EQ(texte[3].text, "Versatz am linken Blattrand nach rechts: 4 mm  Korrektur: 3 mm");
    EXPECT_EQ(texte.size(), 11u);
}

TEST_F(Cover, RowOperationsKeepCountAndLimit) {
    Zeilen(5);
    e.Edit(s, Drucker(0, 0));
    e.ZeileWaehlen(2);
    e.Kopieren();
    ASSERT_EQ(s.InhaltZahl, 6);
    EXPECT_EQ(s.Inhalt[2].InhText, "Zeile2");
    EXPECT_EQ(s.Inhalt[3].InhText, "Zeile2");
    EXPECT_EQ(s.Inhalt[4].InhText, "Zeile3");

    e.Einfuegen();
    EXPECT_EQ(s.Inhalt[2].InhText, "Beeinflussungsdiagramm");
    EXPECT_EQ(s.Inhalt[2].InhDatum, "10.12.2026");
    EXPECT_EQ(s.Inhalt[2].Seitenzahl, 3);

    Zeilen(18);
    e.ZeileWaehlen(1);
    e.Anfuegen();
    EXPECT_EQ(s.InhaltZahl, 19);
    CoverSheetView v = e.View();
    EXPECT_FALSE(v.anfuegenSichtbar);
    EXPECT_FALSE(v.einfuegenSichtbar);
    e.Kopieren();
    e.Anfuegen();
    e.Einfuegen();
    EXPECT_EQ(s.InhaltZahl, 19);
    EXPECT_EQ(s.Inhalt.size(), 19u);

    Zeilen(2);
    e.ZeileWaehlen(1);
    e.Loeschen();
    EXPECT_EQ(s.InhaltZahl, 2);
    EXPECT_FALSE(e.View().loeschenSichtbar);
}

TEST_F(Cover, ViewCaptionsAndGrid) {
    Zeilen(5);
    s.Inhalt[3].IArt = 2;
    s.Inhalt[4].IArt = 7;
    e.Edit(s, Drucker(0, 0));
    e.ZeileWaehlen(3);
    CoverSheetView v = e.View();
    EXPECT_EQ(v.anfuegenCaption, "nach Zeile 4 anfügen");
    EXPECT_EQ(v.einfuegenCaption, "vor Zeile 3 einfügen");
    EXPECT_EQ(v.loeschenCaption, "Zeile 3 löschen");
    EXPECT_EQ(v.kopierenCaption, "Zeile 3 kopieren");
    ASSERT_EQ(v.gitter.size(), 5u);
    EXPECT_EQ(v.gitter[1][0], "1"); // the position, not Nummer
    EXPECT_EQ(v.gitter[3][4], "Ausbau/gelb hinterl.");
    EXPECT_EQ(v.gitter[4][4], "");
    e.ZeileWaehlen(1);
    EXPECT_FALSE(e.View().einfuegenSichtbar);

    e.Bezeichnung(std::string(150, 'x'));
    EXPECT_EQ(s.Inhalt[1].InhText.size(), 100u);
    e.Anlage(std::string(30, 'a'));
    EXPECT_EQ(s.Inhalt[1].InhAnlage.size(), 20u);
    e.Art(1);
    EXPECT_EQ(s.Inhalt[1].IArt, 1);
    e.Art(5);
    EXPECT_EQ(s.Inhalt[1].IArt, 1);
    // A damaged count is evened out with the list before any row is touched.
    s.InhaltZahl = 40;
    e.ZeileWaehlen(30);
    e.Loeschen();
    EXPECT_EQ(s.InhaltZahl, 4);
}

TEST_F(Cover, TableDrawing) {
    Zeilen(5);
    s.Inhalt[0].InhText = "Kopf";
    s.Inhalt[1].IArt = 1;
    s.Inhalt[2].IArt = 2;
    RecordingCanvas c;
    DeckBlatt(s, c, 1, TDarstellung::stPlan);
    const std::string t = c.Text();
    // Bottom line at 40 + 6 * 5 = 70.
    EXPECT_NE(t.find("Line 22,70 194,70"), std::string::npos) << t;
    EXPECT_NE(t.find("Line 194,40 194,70"), std::string::npos);
    bool rot = false, gelb = false;
    for (const auto& call : c.Calls()) {
        if (call.op != "TextOut") continue;
        EXPECT_EQ(call.font.Escapement, 0) << call.text;
        if (call.text == "Zeile1") rot = call.font.Color == 0x0000FF && !call.font.StrikeOut;
        if (call.text == "Zeile2") gelb = call.font.StrikeOut && call.brush.Color == 0x00FFFF;
    }
    EXPECT_TRUE(rot);
    EXPECT_TRUE(gelb);
    EXPECT_NE(t.find("Kopf"), std::string::npos);
}

} // namespace
