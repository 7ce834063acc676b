// The graphic list of a partial connection: head, band chart with scale,
// tracks, cable and signals, section rows, cable-reduction row, result
// blocks and frame, checked as recorded canvas calls at zoom 1.
#include "core/base/recording_canvas.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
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
using test::Suche;
using test::TextCall;
using test::Texte;
using test::TexteBeiY;
using V = std::vector<std::string>;

// With the defaults: table at (50, 120), rows 6 mm, chart top C = 126, track
// line T = 162, first column from x 84, 36 mm wide; the chart ends at 190,
// the length row at 196, the distance row at 202.
V Zeichne(TTeilVerb& t, RecordingCanvas& rc, TD d = TD::stListe) {
    rc.Clear();
    t.Anordnen(d);
    t.Paint(rc, 1, d, 0, 0);
    return Kurz(rc);
}

// The red dashed cable lines.
V Kabel(const RecordingCanvas& rc) {
    V out;
    for (const auto& c : rc.Calls())
        if (c.op == "Line" && c.pen.Color == clRed && c.pen.Style == TPenStyle::psDash) out.push_back(Kurz(c));
    return out;
}

TEST(TVList, NewTVTableLayoutScaleAndCable) {
    TTeilVerb t;
    RecordingCanvas rc;
    const V k = Zeichne(t, rc);
    EXPECT_EQ(t.zwb, 104);
    EXPECT_EQ(t.zwgrafik, 64);
    EXPECT_EQ(t.zwze, 6);
    EXPECT_EQ(t.zwh, 18);
    EXPECT_EQ(t.zwrf, 0);
    EXPECT_EQ(t.zwz1, 190);
    EXPECT_EQ(TextCall(rc, "TV 1 Signale"), nullptr); // no head: the end is no signal
    EXPECT_EQ(V(k.begin(), k.begin() + 5),
              (V{"L 50,120 154,120", "T 51,121 1. TV: Signale  Spannungen: nicht berechnet", "L 50,126 154,126", "L 47,134 53,134",
                 "T 58,137 -y2"}));
    // Scale: -y2 at C + 8, y1 at C + 56, then every 4 mm from C + 16 with 0 on the track line.
    V links;
    for (const auto& c : rc.Calls())
        if (c.op == "TextOut" && c.pts[0].X == 58) links.push_back(std::to_string(c.pts[0].Y) + " " + c.text);
    EXPECT_EQ(links, (V{"137 -y2", "185 y1", "145 -10", "149 -8", "153 -6", "157 -4", "161 -2", "165 0", "169 2",
                        "173 4", "177 6"}));
    EXPECT_EQ(TextCall(rc, "-y2")->align, TA_RIGHT | TA_BOTTOM);
    EXPECT_EQ(TextCall(rc, "-y2")->brush, (CanvasBrush{clWhite, TBrushStyle::bsSolid}));
    // Cable on the track line, no tracks, no signal, no "Signal fehlt".
    EXPECT_EQ(Kabel(rc), (V{"L 84,162 120,162"}));
    EXPECT_EQ(TextCall(rc, "Signal fehlt"), nullptr);
    for (const char* e : {"L 84,126 84,202", "T 103,185 N1.1", "T 85,127 0,000 km", "T 103,191 0,000 km/0 S/m",
                          "T 103,197 0,0 m", "L 120,126 120,202", "T 149,137 -y2", "T 121,127 0,000 km",
                          "T 51,185 Abschnitt", "T 121,185 Abschnitt", "T 51,191 Länge/Kappa", "T 51,197 Abstand",
                          "L 50,190 154,190", "L 50,196 154,196", "L 50,202 154,202"})
        EXPECT_TRUE(Enthaelt(k, e)) << e;
    // The table draws on the plan too, but never the list: stPlan shows the sketch table.
    Zeichne(t, rc, TD::stPlan);
    EXPECT_TRUE(Texte(rc).size() == 3u); // the three warnings only
}

TEST(TVList, CableClippingAndFarSide) {
    TStrecke s;
    struct Fall {
        std::int32_t a, e, gleise;
        bool bezug;
        V kabel;
        V texte; // the distance texts of the clipped ends
    } faelle[] = {
        {9, 9, 0, true, {"L 84,180 120,180"}, {}},
        {10, 4, 0, true, {"L 84,182 120,170"}, {"T 85,185  10,0"}},
        {4, 12, 0, true, {"L 84,170 120,182"}, {"T 120,185 12,0 "}},
        {10, 12, 0, true, {"L 84,182 120,182"}, {"T 85,185  10,0", "T 120,185 12,0 "}},
        {-5, -5, 0, true, {"L 84,144 120,144"}, {}},
        {-5, -5, 3, true, {"L 84,152 120,152"}, {}},
        {-5, -5, 0, false, {"L 84,152 120,152"}, {}},
        {-12, -3, 0, true, {"L 84,134 120,148"}, {"T 85,137  -16,0"}},
        {-3, -12, 0, true, {"L 84,148 120,134"}, {"T 120,137 -16,0 "}},
        {4, -3, 0, true, {}, {}},
    };
    for (const Fall& f : faelle) {
        TTeilVerb t = GebundeneTV(1);
        t.ZWZeigen = true;
        t.TVAbschnitt[0].Typ = TAbschnittArt::NFehlt; // no head, no end signal
        t.TVAbschnitt[1].Typ = TAbschnittArt::NFehlt;
        t.TVAbschnitt[1].AnfAbstand = f.a;
        t.TVAbschnitt[1].EndAbstand = f.e;
        t.TVBRech.Own()[1].Gleise = f.gleise;
        if (f.bezug) t.StrBezugSystem = &s;
        RecordingCanvas rc;
        Zeichne(t, rc);
        const std::string ctx = std::to_string(f.a) + "/" + std::to_string(f.e);
        EXPECT_EQ(Kabel(rc), f.kabel) << ctx;
        for (const auto& e : f.texte) EXPECT_GE(Suche(rc, e), 0) << ctx << " " << e;
    }
}

TEST(TVList, TracksConductorsSideChangeSignalsAndReductionRow) {
    TStrecke s;
    TSignal sig;
    sig.BezText.t = "A1";
    TTeilVerb t = GebundeneTV(2);
    t.ZWZeigen = true;
    t.StrBezugSystem = &s;
    t.TVBezugSignal = {nullptr, &sig, nullptr};
    t.TVAbschnitt[1].EndAbstand = 4;
    t.TVAbschnitt[2].AnfAbstand = -3;
    t.TVBRech.Own()[1].Gleise = 1;
    t.TVBRech.Own()[2].Gleise = 3;
    t.rfzwZeigen = true;
    t.TVBRech.Own()[1].Anfrf = 1;
    t.TVBRech.Own()[1].EndrF = 2;
    t.TVBRech.Own()[1].Reduktion = "A401";
    t.TVBRech.Own()[2].Reduktion = "A402";
    RecordingCanvas rc;
    const V k = Zeichne(t, rc);
    // Two tracks in a section of up to two, one in a section of one track.
    EXPECT_TRUE(Enthaelt(k, "L 84,162 120,162"));
    EXPECT_TRUE(Enthaelt(k, "L 84,154 120,154"));
    EXPECT_TRUE(Enthaelt(k, "L 120,162 156,162"));
    EXPECT_FALSE(Enthaelt(k, "L 120,154 156,154"));
    EXPECT_GE(Suche(rc, "T 102,156 3-6"), 0);
    // The cable changes sides at the boundary of sections 1 and 2.
    EXPECT_TRUE(Enthaelt(Kabel(rc), "L 120,156 120,170"));
    // The start signal is drawn at its boundary on the track line; the end is not bound.
    EXPECT_NE(TextCall(rc, "A1"), nullptr);
    EXPECT_GE(Suche(rc, "T 157,147 Signal fehlt"), 0);
    // The head: a dimension line over the TV with its name.
    EXPECT_GE(Suche(rc, "T 120,133 TV 1 Signale"), 0);
    // Reduction row: a stretch over both columns, and a section's own text.
    EXPECT_EQ(t.zwrf, 6);
    EXPECT_EQ(TexteBeiY(rc, 203).at(0), "Rf-Kabel");
    for (const char* e : {"L 84,202 84,208", "T 121,203 A401", "L 156,202 156,208", "L 120,202 120,208",
                          "T 139,203 A402", "L 50,202 190,202", "L 50,208 190,208"})
        EXPECT_TRUE(Enthaelt(k, e)) << e;

    // Multi-conductor line: conductors styled by their kind.
    s.Beproo = true;
    TAbBeleg& b = t.TVBRech.Own()[1];
    b.OLAZahl = 4;
    b.ArtV[1] = 1, b.aV[1] = -2;
    b.ArtV[2] = 3, b.aV[2] = 1;
    b.ArtV[3] = 5, b.aV[3] = 2;
    b.ArtV[4] = 9, b.aV[4] = 3;
    Zeichne(t, rc);
    V leiter;
    for (const auto& c : rc.Calls())
        if (c.op == "Line" && c.pts[0].X == 84 && c.pts[1].X == 120 && c.pen.Style != TPenStyle::psDash)
            leiter.push_back(Kurz(c) + " " + RecordingCanvas::FormatPen(c.pen));
    EXPECT_EQ(leiter, (V{"L 84,158 120,158 $00000000/psSolid/2/pmCopy", "L 84,164 120,164 $00808080/psDashDot/1/pmCopy",
                         "L 84,166 120,166 $00808080/psDashDot/2/pmCopy"}));
}

// ---- Result rows ----

struct TVListRows : ::testing::Test {
    TStrecke s;
    TTeilVerb t = GebundeneTV(1);
    RecordingCanvas rc;
    TVListRows() {
        t.ZWZeigen = true;
        t.TVAbschnitt[0].Typ = TAbschnittArt::NFehlt;
        s.BezText.t = "Hauptbahn";
        s.OLSystem = 1;
        t.ITVB = 1;
        t.kmTVB = 12.5;
        t.TVBRech.Own()[1].UB = 14.06;
        t.TVBRech.Own()[1].UK = 49.2;
        t.TVBRech.Own()[1].rSB = 0.25;
        t.TVBRech.Own()[1].rX = 1;
        t.TVBRech.Own()[1].rEB = 1;
    }
    V zeichne() { return Zeichne(t, rc); }
    TRect rahmen() const {
        // The frame is the last closed outline before the warnings.
        for (auto it = rc.Calls().rbegin(); it != rc.Calls().rend(); ++it)
            if (it->op == "Polygon" && it->pts.size() == 4)
                return TRect{it->pts[0].X, it->pts[0].Y, it->pts[2].X, it->pts[2].Y};
        return {};
    }
};

TEST_F(TVListRows, BlockCountsAndFrameHeight) {
    struct Fall {
        bool b, k1, k3, rf;
        std::int32_t uf, uk, uk3;
    } faelle[] = {
        {true, false, false, false, 4, 1, 1},
        {true, true, true, true, 6, 6, 6},
        {false, false, true, false, 2, 1, 4},
        {false, true, false, true, 2, 6, 1},
    };
    for (const Fall& f : faelle) {
        t.BStrom = f.b, t.TKS1 = f.k1, t.TKS2 = f.k3, t.rfzwZeigen = f.rf;
        zeichne();
        EXPECT_EQ(t.UFZahl, f.uf);
        EXPECT_EQ(t.UKZahl, f.uk);
        EXPECT_EQ(t.UK3Zahl, f.uk3);
        const std::int32_t H = 64 + t.zwrf + (f.uf + f.uk + f.uk3 + 1) * 6;
        EXPECT_EQ(rahmen(), (TRect{50, 120, 154, 120 + H}));
        if (f.k3) {
            EXPECT_EQ(t.zwz3, t.zwz2 + (t.UKZahl - 1) * 6);
        }
    }
}

TEST_F(TVListRows, TractionBlockRowsAndSourceLine) {
    t.StrBezugSystem = &s;
    zeichne();
    // Z0 = 202: source line, current line, then the block's rows from 214.
    // One section's list is too narrow for the whole source line: it is cut
    // with an ellipsis inside the frame.
    const V quelle = TexteBeiY(rc, 203);
    ASSERT_EQ(quelle.size(), 1u);
    const std::string ganz =
        "2. Beeinflussungsquelle Fahrleitungssystem: Hauptbahn    Elektrische Traktion 15 kV 16,7 Hz, zentrales Netz";
    const std::string punkte = "\xE2\x80\xA6";
    ASSERT_GT(quelle[0].size(), punkte.size());
    EXPECT_EQ(quelle[0].substr(quelle[0].size() - punkte.size()), punkte);
    EXPECT_EQ(ganz.rfind(quelle[0].substr(0, quelle[0].size() - punkte.size()), 0), 0u);
    const RecordingCanvas::Call* zeile = TextCall(rc, quelle[0]);
    ASSERT_NE(zeile, nullptr);
    rc.Font = zeile->font;
    EXPECT_LE(zeile->pts.at(0).X + rc.TextExtent(quelle[0]).cx, 154);
    EXPECT_EQ(TexteBeiY(rc, 209), (V{"    Fahrstrom IF  = 1,000 kA am km  12,500 gemäß Bild 11"}));
    EXPECT_EQ(TexteBeiY(rc, 215), (V{"Gleisreduktion", "rSF / rX / rEF", "0,25 / 1,00 / 1,00"}));
    EXPECT_EQ(TexteBeiY(rc, 221), (V{"Spannung UF", "UF1   0,0 V", "14,1V"}));
    for (const char* e : {"L 84,214 84,226", "L 50,214 154,214", "L 50,220 154,220", "L 120,214 120,226",
                          "L 50,226 154,226"})
        EXPECT_GE(Suche(rc, e), 0) << e;

    // Source texts by system and second system.
    struct Fall {
        bool bezug;
        bool freq;
        std::int32_t system;
        const char* zweit;
        const char* text;
    } faelle[] = {
        {false, true, 1, "", "das Stromsystem fehlt"},
        {true, false, 3, "",
         "2. Beeinflussungsquelle Fahrleitungssystem: Hauptbahn    Elektrische Traktion 25 kV/Starkstrom 50 Hz, 3.System"},
        {true, true, 5, "", "2. Beeinflussungsquelle Fahrleitungssystem: Hauptbahn    Elektrische Traktion 15 kV 16,7 Hz"},
        {true, true, 2, "Netz B", "2.System: Netz B"},
    };
    // Four sections give the list room for the longest source line.
    TTeilVerb breit = GebundeneTV(4);
    breit.ZWZeigen = true;
    breit.TVAbschnitt[0].Typ = TAbschnittArt::NFehlt;
    for (const Fall& f : faelle) {
        breit.StrBezugSystem = f.bezug ? &s : nullptr;
        s.Frequenz = f.freq;
        s.OLSystem = f.system;
        breit.FahrltgKBez = f.zweit;
        Zeichne(breit, rc);
        EXPECT_EQ(TexteBeiY(rc, 203), (V{f.text}));
    }
    s.Frequenz = true;
    s.OLSystem = 1;
    breit.StrBezugSystem = &s;
    breit.FahrltgKBez.clear();
    Zeichne(breit, rc);
    EXPECT_EQ(TexteBeiY(rc, 203), (V{ganz}));

    // The proportional split has no picture: the current is "anteilig", said
    // before the kilometre (after it, "12,500 % anteilig" read as a share).
    t.StrBezugSystem = &s;
    t.BildIB = 4;
    zeichne();
    EXPECT_EQ(TexteBeiY(rc, 209), (V{"    Fahrstrom IF  = 1,000 kA anteilig am km  12,500"}));
    t.TKS1 = true;
    t.ITVK = 2;
    t.MkmKS1 = 30;
    t.BildIK = 3;
    zeichne();
    EXPECT_TRUE(test::Enthaelt(test::Texte(rc), "3. 1.Kurzschluss = 2,000 kA anteilig am km  30,000"));
    t.TKS1 = false;
    t.BildIB = 0;

    // No traction current: its line says so and the block's rule lies right under it.
    t.BStrom = false;
    zeichne();
    EXPECT_EQ(TexteBeiY(rc, 209), (V{"    kein Fahrstrom"}));
    EXPECT_GE(Suche(rc, "L 50,214 154,214"), 0);
    EXPECT_TRUE(TexteBeiY(rc, 215).empty());
}

TEST_F(TVListRows, MultiConductorCorrectionTextsAndShortCircuitTitles) {
    s.Beproo = true;
    t.StrBezugSystem = &s;
    t.TKS1 = t.TKS2 = true;
    t.ITVK = 5;
    t.MkmKS1 = 100;
    t.ITVK3 = 4;
    t.MkmKS2 = 103;
    t.rfzwZeigen = true;
    t.TVBRech.Own()[1].NahbereichB = true;
    t.TVBRech.Own()[1].KorrfK = 0.8734;
    t.TVBRech.Own()[1].korrfK3 = 0.5;
    zeichne();
    const V texte = Texte(rc);
    for (const char* e : {"KoF/Spannung UF", "1,000/14,1V", "KoF/Spannung UK", "0,873/49,2V", "KoF/Spann. UK3",
                          "0,500/0,0V", "3. 1.Kurzschluss = 5,000 kA am km  100,000 gemäß Bild 15",
                          "4. 2.Kurzschluss = 4,000 kA am km  103,000 gemäß Bild 15", "Feldstärke /rKK3",
                          "0,0V/km /0,00", "0,0V/km / 0,00", "UK3red1 0,0 V", "UKred1   0,0 V", "reduzierte Sp.1"})
        EXPECT_TRUE(Enthaelt(texte, e)) << e;

    // Without the multi-conductor calculation neither prefix nor correction.
    s.Beproo = false;
    zeichne();
    EXPECT_TRUE(Enthaelt(Texte(rc), "Spannung UF"));
    EXPECT_TRUE(Enthaelt(Texte(rc), "14,1V"));
}

} // namespace
} // namespace beb
