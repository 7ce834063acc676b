// The cross-section pop-up of a section's multi-conductor result and the
// phasor picture of the coupling-matrix window, as recorded canvas calls.
#include "core/base/recording_canvas.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "tvdraw_test_support.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace beb {
namespace {

using TD = TDarstellung;
using test::Enthaelt;
using test::GebundeneTV;
using test::Kurz;
using test::Suche;
using test::TextCall;
using test::Texte;
using V = std::vector<std::string>;

// Sections from x 100 and 150, end at 200; both with a multi-conductor
// result in a 10 x 8 m profile (track level 6 m below its top, lateral zero
// 5 m from its left edge).
struct TVPopup : ::testing::Test {
    TTeilVerb t = GebundeneTV(2);
    RecordingCanvas rc;
    TVPopup() {
        t.ITVB = 1;
        for (int i = 1; i <= 2; ++i) {
            TAbBeleg& b = t.TVBRech.Own()[std::size_t(i)];
            b.TVRail = true;
            b.OLABreiteTV = 10;
            b.OLAHoeheTV = 8;
            b.OLAGleisTV = 6;
            b.OLAAbstandTV = 5;
        }
    }
    // The pop-up at plan zoom 2 with the mouse at canvas x; xPos 500, yPos 0.
    void zeige(std::int32_t xMaus) {
        rc.Clear();
        t.QuerfeldZeiger(rc, 2, TD::stPlan, xMaus, 0, 500, 0, false, 5);
    }
};

TEST_F(TVPopup, SectionUnderTheMouseInCanvasPixels) {
    struct Fall {
        std::int32_t x;
        int abschnitt; // 0: no pop-up
    } faelle[] = {{240, 1}, {340, 2}, {200, 0}, {300, 0}, {120, 0}, {400, 0}, {420, 0}};
    for (const Fall& f : faelle) {
        t.TVBRech.Own()[1].PlusTV = t.TVBRech.Own()[2].PlusTV = false;
        zeige(f.x);
        EXPECT_EQ(rc.Calls().empty(), f.abschnitt == 0) << f.x;
        for (int i = 1; i <= 2; ++i) EXPECT_EQ(t.TVBRech[std::size_t(i)].PlusTV, i == f.abschnitt) << f.x;
    }
    // A section without a multi-conductor result shows nothing.
    t.TVBRech.Own()[1].TVRail = false;
    zeige(240);
    EXPECT_TRUE(rc.Calls().empty());
}

TEST_F(TVPopup, EmptyProfileShowsFrameTitlesAndScalesOnly) {
    zeige(240);
    ASSERT_FALSE(rc.Calls().empty());
    // Frame at zoom 2: x0 = 500 - 80 - 40 = 380, 80 + 100 wide, 64 + 22 high.
    EXPECT_EQ(Kurz(rc.Calls()[0]), "Rectangle 760,20 1120,192");
    EXPECT_EQ(rc.Calls()[0].pen, (CanvasPen{clGreen, TPenStyle::psSolid, 2, TPenMode::pmCopy}));
    const V texte = Texte(rc);
    EXPECT_EQ(texte.back(), "Fahrstromverteilung von 1,00 kA");
    // Lateral labels -4 .. 4, height labels 5 .. -1.
    EXPECT_EQ(V(texte.begin(), texte.begin() + 9), (V{"-4", "-3", "-2", "-1", "0", "1", "2", "3", "4"}));
    EXPECT_EQ(V(texte.begin() + 9, texte.begin() + 16), (V{"5", "4", "3", "2", "1", "0", "-1"}));
    for (const auto& c : rc.Calls()) {
        EXPECT_NE(c.brush.Color, clYellow); // no cable
        EXPECT_EQ(c.text.find("Erdstrom"), std::string::npos);
    }
    EXPECT_EQ(TextCall(rc, "-4")->font.Size, 8); // height 4 at zoom 2

    // A reference line adds the heading; the short-circuit cases their titles.
    TStrecke s;
    s.BezText.t = "Hauptbahn";
    t.StrBezugSystem = &s;
    t.ITVK = 10;
    t.Queranzeige = 1;
    zeige(240);
    EXPECT_EQ(Texte(rc).front(), "Strecke Hauptbahn TV1 Signale Abschnitt 1");
    EXPECT_EQ(Texte(rc).back(), "Kurzschlussstromverteilung von 7,00 kA");
    t.Queranzeige = 3;
    zeige(240);
    EXPECT_EQ(Texte(rc).back(), "-1");
}

TEST_F(TVPopup, ConductorsRailsCurrentsEarthAndCable) {
    TAbBeleg& b = t.TVBRech.Own()[1];
    b.OLAZahl = 3;
    b.ArtV[1] = 1, b.aV[1] = 0, b.aH[1] = 5.5, b.OLABezTV[1] = "Fd";
    b.ArtV[2] = 11, b.aV[2] = -0.7, b.aH[2] = 0, b.OLABezTV[2] = "Gl (1)";
    b.ArtV[3] = 9, b.aV[3] = 0.7, b.aH[3] = 0, b.OLABezTV[3] = "Gl (2)";
    b.ILB[1].betr = 120.5, b.ILB[1].wink = 30;
    b.ErdstromBB.betr = 3, b.ErdstromBB.wink = 10;
    b.KAOLAAbstand = 4;
    b.KabelTiefeTV = -1;
    zeige(240);
    // Rail type names: UIC60 one unit left of the point, the others one right.
    EXPECT_GE(Suche(rc, "T 837,140 UIC60"), 0);
    EXPECT_GE(Suche(rc, "T 863,140 S49"), 0);
    const auto* strom = TextCall(rc, "120,5A 30°");
    ASSERT_NE(strom, nullptr);
    EXPECT_EQ(Kurz(*strom), "T 850,52 120,5A 30°");
    EXPECT_EQ(strom->font.Color, clRed);
    const auto* erde = TextCall(rc, "Erdstrom 3,0A 10°");
    ASSERT_NE(erde, nullptr);
    EXPECT_EQ(Kurz(*erde), "T 850,152 Erdstrom 3,0A 10°");
    EXPECT_EQ(erde->font.Color, clGreen);
    // Contact wire: fuchsia disc with a black dot; rails: aqua discs.
    int fuchsia = 0, aqua = 0, gelb = 0;
    for (const auto& c : rc.Calls()) {
        if (c.op != "Ellipse") continue;
        fuchsia += c.brush.Color == clFuchsia;
        aqua += c.brush.Color == clAqua;
        gelb += c.brush.Color == clYellow;
    }
    EXPECT_EQ(fuchsia, 1);
    EXPECT_EQ(aqua, 2);
    EXPECT_EQ(gelb, 3); // the cable, drawn with every conductor
    EXPECT_NE(TextCall(rc, "4,0"), nullptr);
}

// ---- Phasor picture ----

struct TVPhasor : ::testing::Test {
    TTeilVerb t = GebundeneTV(1);
    RecordingCanvas rc;
    void zeichne(std::int32_t fall = 0, std::int32_t abschnitt = 1) {
        rc.Clear();
        t.ZeigerZeichnen(rc, 1, TD::stPlan, abschnitt, fall, 0, 0, "", 500, 500);
    }
};

TEST_F(TVPhasor, ScaleLabelsFollowTheCaseCurrent) {
    t.ITVB = 2.5;
    zeichne();
    EXPECT_EQ(t.StromBildBreite, 500);
    EXPECT_EQ(t.StromBildHoehe, 500);
    EXPECT_EQ(t.Anzeigemax, 150);
    // The section was computed by the formula: no distribution, and the title says so.
    EXPECT_EQ(Texte(rc), (V{"Stromverteilung von 2,500 kA: Abschnitt ohne Mehrleiterberechnung", "Imaginärteil",
                           "Realteil", "0,5kA", "1kA", "1,5kA", "2kA", "2,5kA", "3kA", "-0,5kA", "0kA", "0,5kA"}));
    EXPECT_GE(Suche(rc, "L 45,56 45,54"), 0);   // first real tick, Anzeigemax / 5 from the origin (15, 55)
    EXPECT_GE(Suche(rc, "T 12,27 0,5kA"), 0);   // imaginary +1 above the origin
    // No case current, an unknown case, a section whose voltages are no
    // result: the reason, and no scale of zeros.
    struct Ohne {
        std::int32_t fall;
        std::function<void()> vorher;
        const char* titel;
        std::size_t texte; // with the scale's labels where a current sets it
    } const ohne[] = {
        {1, [] {}, "Stromverteilung: kein Kurzschlussstrom", 3},
        {7, [] {}, "Stromverteilung: kein Stromfall 7", 3},
        {0, [&] { t.TVBRech.Own()[1].Ergebnis.Fehler("Kappa fehlt"); }, "Stromverteilung von 2,500 kA: Kappa fehlt", 12},
    };
    for (const Ohne& o : ohne) {
        o.vorher();
        zeichne(o.fall);
        const V tx = Texte(rc);
        ASSERT_FALSE(tx.empty());
        EXPECT_EQ(tx[0], o.titel);
        EXPECT_EQ(tx.size(), o.texte) << o.titel;
    }
}

TEST_F(TVPhasor, PhasorsHeadToTailThenEarth) {
    t.ITVB = 1;
    TAbBeleg& b = t.TVBRech.Own()[1];
    b.OLAZahl = 1;
    b.ArtV[1] = 1;
    b.OLABezTV[1] = "Fd";
    b.ILB[1].betr = 1000;
    b.ErdstromBB.betr = 500;
    b.ErdstromBB.wink = 180.4; // the earth angle is rounded to whole degrees
    zeichne();
    const V k = Kurz(rc);
    const long i = Suche(rc, "L 15,55 165,55");
    ASSERT_GE(i, 0);
    EXPECT_EQ(V(k.begin() + i, k.end()), (V{"L 15,55 165,55", "P 165,55 159,56 159,54", "T 19,49 Fd",
                                              "T 19,53 1.000A", "L 165,55 90,55", "P 90,55 96,54 96,56",
                                              "T 164,61 Erdstrom", "T 164,65 500A"}));
    EXPECT_EQ(rc.Calls()[std::size_t(i)].pen.Color, clRed);
    EXPECT_EQ(rc.Calls().back().font.Color, clGreen);

    // Each case shows its own distribution: the short circuit's without an
    // operating earth current, the operating case not without its own.
    b.ErdstromBB.betr = 0;
    b.ErdstromKK.betr = 500;
    t.ITVK = 1;
    zeichne(1);
    EXPECT_NE(TextCall(rc, "Erdstrom"), nullptr);
    EXPECT_EQ(Texte(rc)[0], "Stromverteilung von 0,700 kA");
    zeichne(0);
    EXPECT_EQ(TextCall(rc, "Erdstrom"), nullptr);
    EXPECT_EQ(Texte(rc)[0], "Stromverteilung von 1,000 kA: Abschnitt ohne Mehrleiterberechnung");
    b.TVRail = true;
    zeichne(0);
    EXPECT_EQ(Texte(rc)[0], "Stromverteilung von 1,000 kA: Aufteilung noch nicht berechnet");
    // A section index that names no record draws frame and axes only.
    zeichne(0, 7);
    EXPECT_EQ(Texte(rc).size(), 12u);
    EXPECT_EQ(Texte(rc)[0], "Stromverteilung von 1,000 kA: Abschnitt 7 gibt es nicht");
}

} // namespace
} // namespace beb
