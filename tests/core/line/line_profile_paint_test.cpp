// The line's cross-section profile windows and the cable sketch of a TV
// section, checked as recorded canvas calls (zoom 10, so tenths show).
#include "core/base/recording_canvas.h"
#include "core/line/strecke.h"
#include "core/tv/abbeleg.h"
#include "linedraw_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beb {
namespace {

using TD = TDarstellung;
using test::Kurz;
using test::TextCall;
using test::Texte;
using V = std::vector<std::string>;

constexpr double Z = 10;

// A line with the multi-conductor calculation on and profile 1 (standard
// window at 50, 230: 20 x 15 m, height 0 at 12 m, lateral 0 at 12 m) empty.
struct LineProfileWindows : ::testing::Test {
    LineProfileWindows() {
        s.Beproo = true;
        P().OLALtgZahl = 0;
    }
    TGlOLA &P(std::size_t i = 1) { return s.GlOLA[i]; }
    TOLALeiter &zeile(std::int32_t art, double abstand, double hoehe, const char *bez) {
        TOLALeiter &L = P().OLALtg[std::size_t(++P().OLALtgZahl)];
        L = TOLALeiter{};
        L.Ist = true;
        L.LtgArt = art;
        L.Gleisabstand = abstand;
        L.Ltgshoehe = hoehe;
        L.Gleisbez = bez;
        L.FuellFarbe = clGray;
        return L;
    }
    // The calls of the profile layer: the graphic list draws no header, and
    // the plan line with its four station texts comes first.
    V profil() {
        rc.Clear();
        s.Paint(rc, Z, TD::stListe, 0, 0);
        EXPECT_EQ(Kurz(rc.Calls().at(4)), "T 300,670 ");
        return Kurz(rc, 5);
    }
    // The calls that follow the window's scales.
    V zeilen() {
        V all = profil();
        return V(all.begin() + 3 + 2 * 19 + 2 * 14, all.end());
    }
    V kabel(std::int32_t IIA = 1, double KA = 4.5) {
        rc.Clear();
        s.KabelZeichnen(rc, Z, TD::stPlan, KA, 10, 1, IIA, art, zaa, erde);
        return Kurz(rc);
    }

    TStrecke s;
    RecordingCanvas rc;
    std::vector<std::int32_t> art = std::vector<std::int32_t>(30, 0);
    std::vector<Tkoab> zaa = std::vector<Tkoab>(30, Tkoab{0, 0, 100, 30});
    Tkoab erde{0, 0, 12.5, 45};
};

TEST_F(LineProfileWindows, EmptyProfileShowsTitlesFrameAndScales) {
    const V c = profil();
    ASSERT_EQ(c.size(), 3u + 2 * 19 + 2 * 14);
    EXPECT_EQ(c[0], "T 500,2300 Strecke: A-Stadt - B-Stadt");
    EXPECT_EQ(c[1], "P 500,2300 1100,2300 1100,2750 500,2750");
    EXPECT_EQ(c[2], "T 830,2320 Profil 1");
    EXPECT_EQ(rc.Calls()[5 + 1].pen, (CanvasPen{s.BezText.Farbe, TPenStyle::psDot, 2, TPenMode::pmCopy}));
    EXPECT_EQ(rc.Calls()[5 + 1].brush.Style, TBrushStyle::bsClear);

    // Lateral scale -11 .. 7 along the bottom, height scale 11 .. -2 on the right.
    V unten, rechts;
    for (int k = 1; k <= 19; ++k) {
        EXPECT_EQ(c[1 + 2 * k],
                  "L " + std::to_string(500 + 30 * k) + ",2760 " + std::to_string(500 + 30 * k) + ",2740");
        unten.push_back(c[2 + 2 * k]);
    }
    for (int k = 1; k <= 14; ++k) {
        EXPECT_EQ(c[39 + 2 * k], "L 1090," + std::to_string(2300 + 30 * k) + " 1110," + std::to_string(2300 + 30 * k));
        rechts.push_back(c[40 + 2 * k]);
    }
    EXPECT_EQ(unten.front(), "T 530,2765 -11");
    EXPECT_EQ(unten.back(), "T 1070,2765 7");
    EXPECT_EQ(rechts.front(), "T 1140,2345 11");
    EXPECT_EQ(rechts.back(), "T 1140,2735 -2");
    EXPECT_EQ(rc.Calls()[5 + 4].align, TA_CENTER | TA_TOP);
    EXPECT_EQ(rc.Calls()[5 + 42].align, TA_RIGHT | TA_BOTTOM);

    // Dragged: the window is filled grey on top of its frame.
    s.ZiehStreckenQuerprofil = true;
    const V d = profil();
    EXPECT_EQ(d[2], "P 500,2300 1100,2300 1100,2750 500,2750");
    EXPECT_EQ(rc.Calls()[5 + 2].brush, (CanvasBrush{clGray, TBrushStyle::bsSolid}));
}

TEST_F(LineProfileWindows, GatesOfTheProfileLayer) {
    for (int k = 0; k < 4; ++k) {
        TStrecke t;
        t.Beproo = k != 0;
        t.StrSkizzeZeigen = k != 1;
        t.BezText.ist = k != 2;
        t.GlOLA[1].IstBild = k != 3;
        RecordingCanvas r2;
        t.Paint(r2, 1, TD::stListe, 0, 0);
        EXPECT_FALSE(TextCall(r2, "Profil 1")) << k;
    }
}

TEST_F(LineProfileWindows, LinkedWindowsFollowTheirPredecessor) {
    const TGleisDaten g = s.Gleis[1];
    const TGlOLA o = s.GlOLA[1];
    s.Gleis.assign(5, g);
    s.GlOLA.assign(5, o);
    P(2).HorzBild = true;                 // right of profile 1
    P(3).HorzBild = P(3).VertBild = true; // below profile 2: the vertical link wins
    P(4).VertBild = true;                 // no picture: stays where it is
    P(4).IstBild = false;
    P(4).NAxOLA = P(4).NAyOLA = 7;
    // They follow where the line is brought up to date; painting moves none.
    const TPoint vorher{P(2).NAxOLA, P(2).NAyOLA};
    RecordingCanvas r2;
    s.Paint(r2, 1, TD::stPlan, 0, 0);
    EXPECT_EQ((TPoint{P(2).NAxOLA, P(2).NAyOLA}), vorher);
    s.Anordnen();
    r2.Clear();
    s.Paint(r2, 1, TD::stPlan, 0, 0);
    EXPECT_EQ((TPoint{P(2).NAxOLA, P(2).NAyOLA}), (TPoint{110, 230}));
    EXPECT_EQ((TPoint{P(3).NAxOLA, P(3).NAyOLA}), (TPoint{110, 275}));
    EXPECT_EQ((TPoint{P(4).NAxOLA, P(4).NAyOLA}), (TPoint{7, 7}));
    EXPECT_EQ(Kurz(*TextCall(r2, "Profil 3")), "T 143,277 Profil 3");
    // Only the free window carries the line's name.
    int titel = 0;
    for (const auto &t : Texte(r2)) titel += t == "Strecke: A-Stadt - B-Stadt";
    EXPECT_EQ(titel, 1);

    // Profile 1 never moves, and a link flag takes its title away.
    P(1).VertBild = true;
    P(1).NAxOLA = 20;
    s.Anordnen();
    r2.Clear();
    s.Paint(r2, 1, TD::stPlan, 0, 0);
    EXPECT_EQ(P(1).NAxOLA, 20);
    EXPECT_EQ(TextCall(r2, "Strecke: A-Stadt - B-Stadt"), nullptr);
    EXPECT_EQ(P(1).HStromBildFarbe, 0); // drawing writes nothing
}

TEST_F(LineProfileWindows, ContactWireAndRail) {
    zeile(1, 0, 5.5, "Fd (1)");
    zeile(11, 0, 0, "Gl (1)");
    s.Plusstrom = false;
    EXPECT_EQ(zeilen(), (V{
                            // contact wire: height line and value, lateral line and value, name
                            "L 560,2495 1070,2495",
                            "T 1070,2485 5,5",
                            "L 860,2330 860,2735",
                            "T 860,2713 0,0",
                            "T 875,2485 Fd (1)",
                            // rail: the same lines, rail level, sleeper, heads, names
                            "L 560,2660 1070,2660",
                            "T 1070,2650 0,0",
                            "L 860,2330 860,2735",
                            "T 860,2713 0,0",
                            "L 560,2660 1070,2660",
                            "T 1070,2650 0,0",
                            "P 830,2660 890,2660 890,2666 830,2666",
                            "E 835,2650 843,2658",
                            "E 877,2650 885,2658",
                            "T 860,2540 Gl (1)",
                            "T 860,2670 UIC60",
                            // symbols: feeding side ring with cross, return side ring with dot
                            "E 851,2486 869,2504",
                            "L 854,2489 866,2501",
                            "L 854,2501 866,2489",
                            "E 830,2645 848,2663",
                            "E 834,2649 844,2659",
                            "E 872,2645 890,2663",
                            "E 876,2649 886,2659",
                        }));
    EXPECT_EQ(P().VStromBildFarbe, 0); // drawing writes nothing
    const auto &calls = rc.Calls();
    const std::size_t n = calls.size();
    EXPECT_EQ(calls[n - 14].pen.Color, clFuchsia); // rail level
    EXPECT_EQ(calls[n - 12].brush, (CanvasBrush{clGray, TBrushStyle::bsSolid}));
    EXPECT_EQ(calls[n - 7].brush, (CanvasBrush{clWhite, TBrushStyle::bsSolid})); // ring
    EXPECT_EQ(calls[n - 6].pen.Width, 2);                                        // cross

    // Plusstrom swaps both sides.
    s.Plusstrom = true;
    const V c = zeilen();
    EXPECT_EQ(V(c.end() - 8, c.end()),
              (V{"E 851,2486 869,2504", "E 855,2490 865,2500", "E 830,2645 848,2663", "L 833,2648 845,2660",
                 "L 833,2660 845,2648", "E 872,2645 890,2663", "L 875,2648 887,2660", "L 875,2660 887,2648"}));
}

TEST_F(LineProfileWindows, FreeLabelsCompanionsAndUnknownTypes) {
    zeile(15, 3, 7.5, "Rl");
    zeile(-6, 0, 5.5, "ST");
    zeile(22, -2, 0, "Kl120");
    const V c = zeilen();
    EXPECT_EQ(c, (V{
                     // rope: vertical lateral value, name beside it, ring with cross
                     "L 560,2435 1070,2435",
                     "T 1070,2425 7,5",
                     "L 950,2330 950,2735",
                     "T 941,2715 3,0",
                     "T 965,2425 Rl",
                     // companion of a conductor rail: lines only in the first pass
                     "L 560,2495 1070,2495",
                     "T 1070,2485 5,5",
                     "L 860,2330 860,2735",
                     "T 860,2713 0,0",
                     // 120 mm² compensation conductor: lines and values only
                     "L 560,2660 1070,2660",
                     "T 1070,2650 0,0",
                     "L 800,2330 800,2735",
                     "T 800,2713 -2,0",
                     // second pass
                     "E 941,2426 959,2444",
                     "L 944,2429 956,2441",
                     "L 944,2441 956,2429",
                     "P 851,2477 869,2477 869,2495 851,2495",
                 }));
    const auto &calls = rc.Calls();
    EXPECT_EQ(calls[calls.size() - 1].pen.Width, 2);
    EXPECT_EQ(TextCall(rc, "3,0")->font.Escapement, 900);
    EXPECT_EQ(TextCall(rc, "3,0")->font.Size, 13); // Round(12.8)

    // A moved label takes the name away from the conductor.
    P().OLALtg[1].xB = -8;
    profil();
    EXPECT_EQ(TextCall(rc, "Rl"), nullptr);
}

TEST_F(LineProfileWindows, DamagedProfilesStayBounded) {
    P().OLALtgZahl = 99; // more rows than a profile holds: rows 1..30 are drawn
    EXPECT_NO_THROW(profil());
    P().OLALtgZahl = -5;
    EXPECT_EQ(profil().size(), 3u + 2 * 19 + 2 * 14);
    // A huge window draws a bounded number of scale ticks.
    P().OLALtgZahl = 0;
    P().OLABreite = 100000000;
    rc.Clear();
    s.Paint(rc, 1, TD::stListe, 0, 0);
    EXPECT_EQ(Texte(rc).size(), 4u + 1 + 1 + 2000 + 14);
    // So does a track table longer than the profile list.
    P().OLABreite = 20;
    const TGleisDaten g = s.Gleis[1];
    s.Gleis.resize(6, g);
    EXPECT_NO_THROW(profil());
}

TEST_F(LineProfileWindows, CableCurrentTextByCase) {
    P().KabelAN = true;
    P().Kabeltiefe = -1.0;
    const V basis{"L 995,2330 995,2735", "T 995,2710 4,5",       "L 500,2690 1070,2690",
                  "T 1070,2680 -1,0",    "E 986,2681 1004,2699", "T 995,2650 LST/Tk"};
    struct Fall {
        std::int32_t IIA;
        const char *text;
    } faelle[] = {
        {0, "T 550,2305 IF=10,000 kA"}, {1, "T 550,2305 IK=7,000 kA"}, {2, "T 550,2305 IK 7,000 kA"}, {3, nullptr}};
    for (const Fall &f : faelle) {
        V soll = basis;
        if (f.text) soll.push_back(f.text);
        soll.push_back("T 890,2687 Erdstrom 12,5A 45°");
        EXPECT_EQ(kabel(f.IIA), soll) << f.IIA;
    }
    EXPECT_EQ(rc.Calls()[0].pen.Color, clRed);
    EXPECT_EQ(rc.Calls()[1].font.Color, clRed);
    EXPECT_EQ(rc.Calls()[4].brush, (CanvasBrush{clYellow, TBrushStyle::bsSolid}));
}

TEST_F(LineProfileWindows, CableConductorTextsByPassedType) {
    P().KabelAN = true;
    zeile(1, 0, 5.5, "Fd");
    struct Fall {
        std::int32_t t;
        V texte;
    } faelle[] = {
        {1, {"T 860,2505 100,0A30°"}},
        {5, {"T 860,2505 100,0A30°"}},
        {6, {"T 860,2505 100,0A30°"}},
        {-1, {"T 860,2455 100,0A 30°"}},
        {2, {"T 860,2465 100,0A 30°"}},
        {21, {"T 860,2465 100,0A 30°"}},
        {-6, {"T 860,2445 100,0A 30°"}},
        {9, {"T 860,2480 30°", "T 850,2460 100,0A"}},
        {-12, {"T 870,2480 30°", "T 870,2440 100,0A"}},
        {22, {}},
        {0, {}},
    };
    for (const Fall &f : faelle) {
        art[0] = f.t;
        const V c = kabel();
        EXPECT_EQ(V(c.begin() + 6, c.end() - 2), f.texte) << f.t;
    }
    art[0] = 9;
    kabel();
    EXPECT_EQ(rc.Calls()[6].align, TA_RIGHT | TA_BOTTOM);
    art[0] = -9;
    kabel();
    EXPECT_EQ(rc.Calls()[6].align, TA_LEFT | TA_BOTTOM);

    // Rows beyond the entries passed get no text.
    zeile(1, -4.1, 5.5, "Fd (2)");
    art[0] = 1;
    rc.Clear();
    s.KabelZeichnen(rc, Z, TD::stPlan, 4.5, 10, 1, 0, std::span(art).first(1), zaa, erde);
    EXPECT_EQ(rc.Calls().size(), 6u + 1 + 2);
}

TEST_F(LineProfileWindows, MovedRopeLabelAndItsLeader) {
    P().KabelAN = true;
    TOLALeiter &L = zeile(15, 3, 7.5, "Rl");
    art[0] = 15;
    struct Fall {
        double xB, yB;
        V soll;
    } faelle[] = {
        {-8, 6, {"T 875,2495 Rl: 100,0A 30°", "L 870,2495 1000,2495", "L 870,2495 870,2475", "L 950,2435 870,2475"}},
        {5,
         -4,
         {"T 1005,2395 Rl: 100,0A 30°", "L 1000,2395 1130,2395", "L 1000,2395 1000,2375", "L 950,2435 1000,2395"}},
        {-8, -4, {"T 875,2395 Rl: 100,0A 30°", "L 870,2395 1000,2395", "L 870,2395 870,2375", "L 950,2435 870,2395"}},
    };
    for (const Fall &f : faelle) {
        L.xB = f.xB;
        L.yB = f.yB;
        const V c = kabel();
        EXPECT_EQ(V(c.begin() + 6, c.end() - 2), f.soll) << f.xB << "," << f.yB;
        EXPECT_EQ(rc.Calls()[6].align, TA_LEFT | TA_BOTTOM);
    }
}

TEST_F(LineProfileWindows, CableNeedsItsPictureAndSwitch) {
    P().KabelAN = true;
    zeile(1, 0, 5.5, "Fd");
    EXPECT_FALSE(kabel().empty());
    for (std::int32_t bild : {0, 2, -1}) {
        rc.Clear();
        s.KabelZeichnen(rc, Z, TD::stPlan, 4.5, 10, bild, 0, art, zaa, erde);
        EXPECT_TRUE(rc.Calls().empty()) << bild;
    }
    for (int k = 0; k < 5; ++k) {
        TStrecke t = s;
        if (k == 0) t.GlOLA[1].KabelAN = false;
        if (k == 1) t.GlOLA[1].IstBild = false;
        if (k == 2) t.Beproo = false;
        if (k == 3) t.StrSkizzeZeigen = false;
        if (k == 4) t.BezText.ist = false;
        rc.Clear();
        t.KabelZeichnen(rc, Z, TD::stPlan, 4.5, 10, 1, 0, art, zaa, erde);
        EXPECT_TRUE(rc.Calls().empty()) << k;
    }
}

// The TV drawing passes a section result record's fields as they are.
TEST_F(LineProfileWindows, TakesTheSectionResultRecord) {
    P().KabelAN = true;
    zeile(1, 0, 5.5, "Fd");
    TAbBeleg b;
    b.ArtV[1] = 1;
    b.ILK[1] = Tkoab{0, 0, 250, -15};
    b.ErdstromKK = Tkoab{0, 0, 3, 90};
    const TAbBeleg& cb = b;
    s.KabelZeichnen(rc, Z, TD::stPlan, 4.5, 2, 1, 1, cb.ArtV.rows(), cb.ILK.rows(), cb.ErdstromKK);
    const V t = Texte(rc);
    EXPECT_EQ(V(t.end() - 3, t.end()), (V{"250,0A-15°", "IK=1,400 kA", "Erdstrom 3,0A 90°"}));
}

} // namespace
} // namespace beb
