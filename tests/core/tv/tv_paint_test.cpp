// The partial connection's plan sketch, selection frames, sort marks,
// warnings, current box and near-zone marks, checked as recorded canvas
// calls at zoom 1 (plan millimetres are pixels).
#include "core/base/recording_canvas.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_calc.h"
#include "tvdraw_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beb {
namespace {

using TD = TDarstellung;
using test::Anzahl;
using test::GebundeneTV;
using test::Kurz;
using test::Suche;
using test::TextCall;
using test::Texte;
using V = std::vector<std::string>;

// Laid out as the plan keeps it after a change, then drawn.
V Zeichne(TTeilVerb& t, TD d = TD::stPlan) {
    RecordingCanvas rc;
    t.Anordnen(d);
    t.Paint(rc, 1, d, 0, 0);
    return Kurz(rc);
}

TEST(TVSketch, ThreeSectionsDrawLinesTicksDistancesNamesAndKilometres) {
    TTeilVerb t = GebundeneTV(3);
    RecordingCanvas rc;
    t.Paint(rc, 1, TD::stPlan, 0, 0);
    EXPECT_EQ(Kurz(rc), (V{
                            "L 100,130 150,130", "L 100,125 100,135", "T 101,131 4",       "T 149,131 5",
                            "T 125,125 N1.1",    "T 100,94 11,000",   "L 100,94 100,114",  "L 150,130 200,130",
                            "L 150,125 150,135", "T 151,131 4",       "T 199,131 5",       "T 175,125 N1.2",
                            "T 150,94 12,000",   "L 150,94 150,114",  "L 200,130 250,130", "L 200,125 200,135",
                            "T 201,131 4",       "T 249,131 5",       "T 225,125 N1.3",    "T 200,94 13,000",
                            "L 200,94 200,114",  "L 250,125 250,135", "T 105,131 TV Signale",
                            "T 50,136 keine Streckenzuordnung",
                        }));
    const auto* km = TextCall(rc, "11,000");
    ASSERT_NE(km, nullptr);
    EXPECT_EQ(km->font.Size, 4);
    EXPECT_EQ(km->font.Escapement, 900);
    EXPECT_EQ(km->align, TA_RIGHT | TA_BOTTOM);
    const auto* end = TextCall(rc, "5");
    EXPECT_EQ(end->align, TA_RIGHT | TA_TOP);
    EXPECT_EQ(end->brush, (CanvasBrush{t.BezText.HFarbe, TBrushStyle::bsSolid}));
    EXPECT_EQ(TextCall(rc, "keine Streckenzuordnung")->font.Size, 8);

    // A crossing is named K; the name moves left of the start when asked.
    t.TVBRech.Own()[2].KrNa = true;
    t.TVBezeichAnzeige = true;
    rc.Clear();
    t.Paint(rc, 1, TD::stPlan, 0, 0);
    EXPECT_GE(Suche(rc, "T 175,125 K1.2"), 0);
    EXPECT_EQ(TextCall(rc, "TV Signale")->align, TA_RIGHT | TA_BOTTOM);
    EXPECT_GE(Suche(rc, "T 95,133 TV Signale"), 0);

    // In print the kilometre ticks are 15 mm long and y points up.
    const V druck = Zeichne(t, TD::stDruck);
    EXPECT_EQ(druck.at(6), "L 100,-94 100,-109");
    // The graphic list draws no sketch.
    t.ZWZeigen = false;
    EXPECT_EQ(Zeichne(t, TD::stListe), (V{"L 100,130 250,130", "L 100,125 100,135", "P 100,130 103,130 103,130",
                                          "L 250,125 250,135", "P 250,130 247,130 247,130",
                                          "T 120,133 TV 1 Signale", "T 50,136 keine Streckenzuordnung"}));
}

// In a section narrower than its texts, each keeps within it: the two
// distances share its width, the name takes it whole; smaller, then cut.
TEST(TVSketch, ANarrowSectionsTextsKeepWithinIt) {
    TTeilVerb t = GebundeneTV(3);
    t.TVAbschnitt[3].NAxKabel = t.TVAbschnitt[2].NAxKabel + 7;
    constexpr int z = 4; // device units per millimetre: fonts near their sizes
    RecordingCanvas rc;
    t.Paint(rc, z, TD::stPlan, 0, 0);
    const double xa = z * t.TVAbschnitt[2].NAxKabel, xe = xa + z * 7;
    int drin = 0;
    for (const auto& k : rc.Calls()) {
        if (k.op != "TextOut" || k.pts.size() != 1 || k.pts[0].X < xa || k.pts[0].X > xe) continue;
        if (k.pts[0].Y != z * 131 && k.pts[0].Y != z * 125) continue; // the km label stands at the boundary
        ++drin;
        RecordingCanvas m;
        m.Font = k.font;
        const double w = m.TextWidth(k.text), x = k.pts[0].X;
        const double links = (k.align & TA_CENTER) == TA_CENTER ? x - w / 2 : (k.align & TA_RIGHT) ? x - w : x;
        EXPECT_GE(links, xa) << k.text;
        EXPECT_LE(links + w, xe) << k.text;
    }
    EXPECT_EQ(drin, 3);
}

TEST(TVSketch, EndWithoutSignalDrawsOnlyWarnings) {
    // A new TV: no reference line, neither end bound.
    TTeilVerb t;
    RecordingCanvas rc;
    t.Paint(rc, 1, TD::stPlan, 0, 0);
    // Stacked a line of 9 mm apart, so that each can be read.
    EXPECT_EQ(Kurz(rc), (V{"T 50,136 keine Streckenzuordnung", "T 50,145 kein Signal am Ende zugeordnet",
                           "T 50,154 kein Signal am Anfang zugeordnet"}));
    for (const auto& c : rc.Calls()) {
        EXPECT_EQ(c.font.Color, clRed);
        EXPECT_EQ(c.align, TA_LEFT | TA_BOTTOM);
    }
}

TEST(TVSketch, AnErrorInTheVoltagesIsDrawnWithItsReasonOnce) {
    TTeilVerb t;
    // The reason below the other warnings, in red, so that the printout says why.
    t.Ergebnis.Fehler("Abschnitte überlappen");
    V v = Zeichne(t);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v.back(), "T 50,159 Abschnitte überlappen");
    // A reason that is one of the warnings already drawn is not drawn twice;
    // a TV that is only not calculated adds nothing.
    for (auto setze : {+[](TErgebnis& e) { e.Fehler("kein Signal am Ende zugeordnet"); },
                       +[](TErgebnis& e) { e.Fehler(kFehlerEndsignal); },
                       +[](TErgebnis& e) { e.NichtBerechnet(); }}) {
        TTeilVerb u;
        setze(u.Ergebnis);
        EXPECT_EQ(Zeichne(u).size(), 3u);
    }
}

TEST(TVSketch, WarningsKeepClearOfTheIntermediateTable) {
    // The table stands where the warnings would go: they go below it, in
    // their order, and the table's head stays readable.
    TTeilVerb t = GebundeneTV(3);
    t.ZWZeigen = true;
    t.NAxZW = 40;
    t.NAyZW = 133;
    t.Ergebnis.Fehler("Endsignal liegt vor dem Anfangssignal, keine Spannung");
    for (const TD d : {TD::stPlan, TD::stDruck}) {
        RecordingCanvas rc;
        t.Paint(rc, 1, d, 0, 0);
        ASSERT_NE(TextCall(rc, "Zwischenwerte Teilverbindung Signale  (rX=1,00)  (rE=1,00)"), nullptr);
        const std::int32_t unterTabelle = t.NAyZW + t.zwh + t.zwze;
        const auto* w1 = TextCall(rc, "keine Streckenzuordnung");
        const auto* w2 = TextCall(rc, "Endsignal liegt vor dem Anfangssignal, keine Spannung");
        ASSERT_TRUE(w1 && w2);
        const std::int32_t y1 = d == TD::stDruck ? -w1->pts[0].Y : w1->pts[0].Y;
        const std::int32_t y2 = d == TD::stDruck ? -w2->pts[0].Y : w2->pts[0].Y;
        // Bottom-aligned: the top of each lies below the table.
        EXPECT_GE(y1 - 8, unterTabelle);
        EXPECT_GE(y2 - 4, y1);
    }
}

TEST(TVSketch, RepeatedProfilePictureIsAnnotatedOnce) {
    TStrecke s;
    s.Beproo = true;
    s.GlOLA[1].KabelAN = true;
    struct Fall {
        std::int32_t fall;
        int erwartet;
    } faelle[] = {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {-1, 0}};
    for (const Fall& f : faelle) {
        TTeilVerb t = GebundeneTV(3);
        t.StrBezugSystem = &s;
        t.FahrKurz3 = f.fall;
        for (int i = 1; i <= 3; ++i) t.TVBRech.Own()[std::size_t(i)].OBild = 1;
        RecordingCanvas rc;
        t.Paint(rc, 1, TD::stPlan, 0, 0);
        RecordingCanvas angeordnet; // laid out, the numbers are kept once, and it draws the same
        t.Anordnen(TD::stPlan);
        t.Paint(angeordnet, 1, TD::stPlan, 0, 0);
        EXPECT_EQ(Kurz(rc), Kurz(angeordnet));
        EXPECT_EQ(t.TVBRech[1].OBild, 1);
        EXPECT_EQ(t.TVBRech[2].OBild, 0);
        EXPECT_EQ(t.TVBRech[3].OBild, 0);
        int n = 0;
        for (const auto& x : Texte(rc)) n += x == "LST/Tk";
        EXPECT_EQ(n, f.erwartet) << "FahrKurz3 " << f.fall;
    }
}

TEST(TVSketch, SelectionFramesAndDragCoordinates) {
    TTeilVerb t = GebundeneTV(2);
    t.SetMarked(true);
    t.FPoints = TRect{30, 128, 300, 140};
    RecordingCanvas rc;
    t.Paint(rc, 1, TD::stPlan, 0, 0);
    ASSERT_FALSE(rc.Calls().empty());
    const auto& frame = rc.Calls()[0];
    EXPECT_EQ(Kurz(frame), "P 30,128 300,128 300,140 30,140");
    EXPECT_EQ(frame.pen, (CanvasPen{clBlue, TPenStyle::psDot, 1, TPenMode::pmCopy}));
    EXPECT_EQ(frame.brush, (CanvasBrush{TColor(0xF0CAA6), TBrushStyle::bsSolid}));
    EXPECT_EQ(TextCall(rc, "30,128"), nullptr);

    t.ZiehTVAbschnitt = true;
    rc.Clear();
    t.Paint(rc, 1, TD::stPlan, 0, 0);
    const V k = Kurz(rc);
    EXPECT_EQ(k.at(1), "P 30,128 300,128 300,140 30,140");
    EXPECT_EQ(rc.Calls()[1].pen, (CanvasPen{clMaroon, TPenStyle::psDot, 2, TPenMode::pmCopy}));
    EXPECT_EQ(rc.Calls()[1].brush.Color, clGray);
    EXPECT_EQ(k.at(2), "T 32,130 30,128");
    EXPECT_EQ(rc.Calls()[2].font.Size, 5);

    // The current box's frame is the box's.
    t.ZiehTVAbschnitt = false;
    t.StromZeigen = true;
    t.ZiehTVStrom = true;
    t.Anordnen(TD::stPlan);
    rc.Clear();
    t.Paint(rc, 1, TD::stPlan, 0, 0);
    EXPECT_EQ(t.Bereichkm, (TRect{350, 50, 350 + t.iab, 50 + t.iah}));
    EXPECT_EQ(Kurz(rc).at(1), "P 350,50 420,50 420,80 350,80");
    EXPECT_EQ(rc.Calls()[1].pen.Color, clRed);
    EXPECT_EQ(Kurz(rc).at(3), "T 352,42 350,50");

    // Print shows no frames.
    rc.Clear();
    t.Paint(rc, 1, TD::stDruck, 0, 0);
    for (const auto& c : rc.Calls()) EXPECT_NE(c.brush.Color, TColor(0xF0CAA6));

    // Without the sketch the box is not drawn, nor a frame of its last layout.
    t.ZiehTVStrom = false;
    t.TVSkizzeZeigen = false;
    rc.Clear();
    t.Paint(rc, 1, TD::stPlan, 0, 0);
    for (const auto& c : rc.Calls()) EXPECT_NE(c.brush.Color, TColor(0xF0CAA6));
}

TEST(TVSketch, HitRectanglesAreTheLayoutsAndDrawingWritesNothing) {
    TTeilVerb t = GebundeneTV(2);
    t.StromZeigen = true;
    t.ZWZeigen = true;
    RecordingCanvas rc;
    const TRect km = t.Bereichkm, b2 = t.Bereich2;
    t.Paint(rc, 1, TD::stPlan, 0, 0);
    EXPECT_EQ(t.Bereichkm, km); // drawing keeps nothing
    EXPECT_EQ(t.Bereich2, b2);
    t.Anordnen(TD::stPlan);
    EXPECT_EQ(t.Bereichkm, (TRect{350, 50, 420, 80}));
    EXPECT_EQ(t.Bereich2, (TRect{50, 120, 50 + t.zwb, 120 + 4 * 6 + 6}));
    t.Anordnen(TD::stListe);
    EXPECT_EQ(t.Bereich2, (TRect{50, 120, 50 + 2 * 34 + 2 * 36, 120 + 64 + 0 + (4 + 1 + 1 + 1) * 6}));
    // Drawn before and after, the TV draws the same.
    RecordingCanvas nachher;
    t.Paint(nachher, 1, TD::stPlan, 0, 0);
    EXPECT_EQ(Kurz(rc), Kurz(nachher));
}

TEST(TVSketch, SortMarksAtThePickedBoundary) {
    struct Fall {
        std::int32_t s;
        bool sort;
        V erwartet;
    } faelle[] = {
        {1, true, {"P 100,130 100,127 115,130", "P 100,130 100,133 115,130"}},
        {2, true,
         {"P 150,130 150,127 165,130", "P 150,130 150,133 165,130", "P 150,130 150,127 135,130",
          "P 150,130 150,133 135,130"}},
        {2, false, {"P 150,130 150,127 135,130", "P 150,130 150,133 135,130"}},
        {0, true, {"P 250,130 250,127 235,130", "P 250,130 250,133 235,130"}},
        {1, false, {}},
        {-1, true, {}},
        {4, true, {}},
    };
    for (const Fall& f : faelle) {
        TTeilVerb t = GebundeneTV(3);
        t.TVSortStart = f.s;
        t.TVSort = f.sort;
        RecordingCanvas rc;
        t.Paint(rc, 1, TD::stPlan, 0, 0);
        V marks;
        for (const auto& c : rc.Calls())
            if (c.op == "Polygon") {
                EXPECT_EQ(c.pen, (CanvasPen{clLime, TPenStyle::psSolid, 3, TPenMode::pmCopy}));
                EXPECT_EQ(c.brush, (CanvasBrush{clYellow, TBrushStyle::bsSolid}));
                marks.push_back(Kurz(c));
            }
        EXPECT_EQ(marks, f.erwartet) << "s " << f.s;
    }
}

// ---- Current box ----

struct TVCurrentBox : ::testing::Test {
    TTeilVerb t = GebundeneTV(1);
    TVCurrentBox() {
        t.StromZeigen = true;
        t.StrombilderIst = true;
        t.BStrom = true;
        t.BildIB = 4;
        t.ITVB = 2;
        t.kmTVB = 12.5;
    }
    // The box's texts: everything from its title to the warning.
    V texte(TD d = TD::stPlan) {
        RecordingCanvas rc;
        t.Anordnen(d);
        t.Paint(rc, 1, d, 0, 0);
        V all = Texte(rc);
        V out;
        bool in = false;
        for (const auto& s : all) {
            if (s.rfind("Strom TV", 0) == 0) in = true;
            if (s == "keine Streckenzuordnung") break;
            if (in) out.push_back(s);
        }
        last = Kurz(rc);
        return out;
    }
    V last;
};

TEST_F(TVCurrentBox, TractionCurrentOnlyWithPictures) {
    EXPECT_EQ(texte(), (V{"Strom TV1 Signale", "", "Fall", "Strom", "Ablesepunkt", "Anwendung", "Fahrstrom",
                          "2,000 kA", "km 12,500", "% anteilig"}));
    EXPECT_EQ(t.iab, 95);
    EXPECT_EQ(t.iah, 30);
    for (const char* s : {"T 398,51 Strom TV1 Signale", "T 363,69 Fahrstrom", "T 394,69 2,000 kA",
                          "T 417,69 km 12,500", "T 432,69 % anteilig", "L 350,68 445,68", "L 350,74 445,74",
                          "L 350,80 445,80", "P 350,50 445,50 445,80 350,80", "L 376,62 376,80"})
        EXPECT_TRUE(test::Enthaelt(last, s)) << s;
    // Print rows are 5 mm.
    texte(TD::stDruck);
    EXPECT_EQ(t.iaze, 5);
    EXPECT_EQ(t.iah, 25);
}

TEST_F(TVCurrentBox, RowsPicturesAndWidths) {
    t.TKS1 = true;
    t.TKS2 = true;
    t.ITVK = 5;
    t.MkmKS1 = 100;
    t.ITVK3 = 4;
    t.MkmKS2 = 103;
    t.BildIB = 0;
    t.BildIK = 0;
    t.BildIK3 = 3;
    EXPECT_EQ(texte(), (V{"Strom TV1 Signale", "", "Fall", "Strom", "Ablesepunkt", "Anwendung", "Fahrstrom",
                          "Kurzschluß", "Kurz.+3km", "2,000 kA", "5,000 kA", "4,000 kA", "km 12,500",
                          "km 100,000", "km 103,000", "Bild 11", "Bild 15", "% anteilig"}));
    EXPECT_EQ(t.iah, 36);

    // Without pictures the box is 70 wide and its third divider is its right edge.
    t.StrombilderIst = false;
    t.TKS1 = t.TKS2 = false;
    t.FahrltgKBez = "Netz A";
    EXPECT_EQ(texte(),
              (V{"Strom TV1 Signale", "Netz A", "Fall", "Strom", "Ablesepunkt", "Fahrstrom", "2,000 kA", "km 12,500"}));
    EXPECT_EQ(t.iab, 70);
    EXPECT_TRUE(test::Enthaelt(last, "L 420,62 420,80"));

    // The title is cut at each join, and then to the box's width, with "…".
    t.TV = "1234";
    t.BezText.t = std::string(50, 'x');
    const std::string titel = texte().at(0);
    EXPECT_EQ(titel.rfind("Strom TV1234 xxx", 0), 0u) << titel;
    EXPECT_EQ(titel.substr(titel.size() - 3), "…") << titel;
}

// ---- Near-zone marks ----

struct TVNearZones : ::testing::Test {
    TStrecke s;
    TTeilVerb t = GebundeneTV(2);
    TVNearZones() {
        t.TVAbschnitt[0].Typ = TAbschnittArt::NFehlt; // no sketch: the marks come first
        t.StrBezugSystem = &s;
        s.PlanStrecke.GleisY = 60;
        t.NAykmNahBereich = 73;
    }
    V marks(TD d = TD::stPlan) {
        RecordingCanvas rc;
        t.Paint(rc, 1, d, 0, 0);
        V v = Kurz(rc);
        v.pop_back(); // the warning about the end
        last = rc.Calls();
        return v;
    }
    std::vector<RecordingCanvas::Call> last;
};

TEST_F(TVNearZones, FeedingStationInsideWithSymbol) {
    t.TUfw = t.UfwZeigen = t.SSSUfw = true;
    t.NAxliUfw = 100;
    t.NAxreUfw = 200;
    t.NAxMUfw = 150;
    t.NAyUfw = 115;
    t.NAyVersatzUfw = 5;
    t.kmNahUfwli = 10;
    t.kmNahUfwre = 12;
    t.NahUfw = 3;
    t.NAySSSUfw = 100;
    EXPECT_EQ(marks(), (V{"T 100,73 10,000",
                          "L 100,73 100,93",
                          "T 200,73 12,000",
                          "L 200,73 200,93",
                          "T 98,120 Nahbereich Ufw TV 1",
                          "P 100,117 103,116 103,118",
                          "P 200,117 197,116 197,118",
                          "L 100,117 200,117",
                          "L 100,115 100,120",
                          "L 150,115 150,120",
                          "L 200,115 200,120",
                          "L 138,100 162,100",
                          "L 150,100 150,95",
                          "L 150,82 150,77",
                          "E 149,99 151,101",
                          "E 146,87 154,95",
                          "E 146,82 154,90",
                          "L 150,100 150,60",
                          "E 149,59 151,61"}));
    EXPECT_EQ(last[11].pen.Width, 3);
    EXPECT_EQ(last[15].brush.Style, TBrushStyle::bsClear);
    EXPECT_EQ(last[14].brush, (CanvasBrush{clBlack, TBrushStyle::bsSolid}));

    // Without a reference line the mark stays, the symbol goes; the shifts move it.
    t.StrBezugSystem = nullptr;
    t.NAxliVersatzUfw = -10;
    V v = marks();
    v.pop_back(); // the missing reference line's warning
    EXPECT_EQ(v.size(), 11u);
    EXPECT_EQ(v[0], "T 90,73 10,000");
    // In print the kilometre ticks are 15 mm.
    t.StrBezugSystem = &s;
    EXPECT_EQ(marks(TD::stDruck).at(1), "L 90,-73 90,-88");
    // The list targets show the marks at the same places.
    EXPECT_EQ(marks(TD::stListe).at(1), "L 90,73 90,93");
    // Sketch switched off: nothing of the marks.
    t.TVSkizzeZeigen = false;
    EXPECT_TRUE(marks().empty());
}

TEST_F(TVNearZones, ShortCircuitMiddleTickKilometreAndLightning) {
    struct Fall {
        bool ks2;
        std::int32_t nah;
        bool blitz;
        bool mitte, km;
        const char* blitzAn; // the lightning's first triangle, or ""
    } faelle[] = {
        {false, 1, true, false, false, "P 100,109 100,106 102,108"},
        {false, 3, false, true, false, ""},
        {false, 3, true, true, true, "P 150,109 150,106 152,108"},
        {false, 5, true, false, false, "P 200,109 200,106 202,108"},
        {false, 0, true, false, false, ""},
        {true, 3, true, true, false, "P 150,109 150,106 152,108"},
    };
    for (const Fall& f : faelle) {
        TTeilVerb u = t;
        if (f.ks2) {
            u.TKS2 = u.KS2Zeigen = true;
            u.BlitzKS2 = f.blitz;
            u.NAxliKS2 = 100, u.NAxreKS2 = 200, u.NAxMKS2 = 150, u.NAyKS2 = 115, u.NAyVersatzKS2 = 5;
            u.NahKS2 = f.nah;
            u.NAyBlitzKS2 = 100;
            u.BlitzKS2Color = clGreen;
            u.MkmKS2 = 11.5;
        } else {
            u.TKS1 = u.KS1Zeigen = true;
            u.BlitzKS1 = f.blitz;
            u.NAxliKS1 = 100, u.NAxreKS1 = 200, u.NAxMKS1 = 150, u.NAyKS1 = 115, u.NAyVersatzKS1 = 5;
            u.NahKS1 = f.nah;
            u.NAyBlitzKS1 = 100;
            u.BlitzKS1Color = clGreen;
            u.MkmKS1 = 11.5;
        }
        RecordingCanvas rc;
        u.Paint(rc, 1, TD::stPlan, 0, 0);
        const std::string ctx = std::string(f.ks2 ? "KS2" : "KS1") + " " + std::to_string(f.nah);
        EXPECT_EQ(Suche(rc, "L 150,115 150,120") >= 0, f.mitte) << ctx;
        EXPECT_EQ(Suche(rc, "T 150,73 11,500") >= 0, f.km) << ctx;
        EXPECT_EQ(Suche(rc, "L 150,73 150,93") >= 0, f.km) << ctx;
        EXPECT_EQ(TextCall(rc, f.ks2 ? "Nahbereich Kurz.+3km TV 1" : "Nahbereich Kurz. TV 1") != nullptr, true);
        if (*f.blitzAn) {
            const long i = Suche(rc, f.blitzAn);
            ASSERT_GE(i, 0) << ctx;
            EXPECT_EQ(rc.Calls()[std::size_t(i)].brush.Color, clGreen);
            // Earth sign: three strokes below the bolt.
            EXPECT_EQ(Kurz(rc.Calls()[std::size_t(i) + 4]).substr(0, 2), "L ");
        } else {
            EXPECT_EQ(Anzahl(rc, "P 150,109 150,106 152,108") + Anzahl(rc, "P 100,109 100,106 102,108"), 0) << ctx;
        }
    }
}

} // namespace
} // namespace beb
