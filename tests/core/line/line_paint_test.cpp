// The line's band diagram, km discontinuities and plan line, checked as
// recorded canvas calls.
#include "core/base/recording_canvas.h"
#include "core/line/strecke.h"
#include "linedraw_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beb {
namespace {

using TD = TDarstellung;
using test::Enthaelt;
using test::Kurz;
using test::TextCall;
using test::Texte;
using V = std::vector<std::string>;

// The calls from the first text equal to `start` on, `n` of them.
V Ab(const RecordingCanvas &rc, const std::string &start, std::size_t n) {
    // Matching is on the whole text of a TextOut call, so a section text must be passed with its
    // surrounding blanks, as in " 0,1 S/m ". The first match wins.
    const auto &calls = rc.Calls();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].op == "TextOut" && calls[i].text == start) {
            V out = Kurz(rc, i);
            // Trims only a longer tail. Near the end of the recording the result holds fewer than
            // n entries, and with no matching text it is empty, so a comparison with a full list
            // then fails and prints what was drawn.
            if (out.size() > n) out.resize(n);
            return out;
        }
    return {};
}

// Pins the complete call list of an untouched line at scale 1, so an additional call, a missing
// one or a swapped order fails. Empty texts count too: the two rows under the place names at y 67
// are recorded although they hold nothing.
TEST(LineBands, NewLineDrawsHeaderRowsAndPlanLineOnly) {
    TStrecke s;
    RecordingCanvas rc;
    s.Paint(rc, 1, TD::stPlan, 0, 0);
    EXPECT_EQ(Kurz(rc), (V{
                            "T 30,20 Strecke: A-Stadt - B-Stadt   Elektrische Traktion 15 kV 16,7 Hz",
                            "T 30,25 Erdleitfähigkeit: 0,04 S/m",
                            "T 30,30 ein-/zweigleisige Strecke",
                            "T 30,35 keine Rückleiterseile vorhanden",
                            "L 50,60 300,60",
                            "T 303,62 B-Stadt",
                            "T 303,67 ",
                            "T 30,62 A-Stadt",
                            "T 30,67 ",
                        }));
    // The plan line's hit rectangle is set with the line's frame.
    EXPECT_EQ(s.Bereich2, (TRect{25, 58, 320, 62}));
    const auto &head = rc.Calls()[0];
    EXPECT_EQ(head.font.Size, 3);
    EXPECT_EQ(head.font.Color, s.BezText.Farbe);
    EXPECT_EQ(head.align, TA_LEFT | TA_BOTTOM);
    EXPECT_EQ(head.brush, (CanvasBrush{clWhite, TBrushStyle::bsSolid}));

    // Hidden label or sketch switched off: nothing at all, but the hit
    // rectangle, which the line's layout sets and painting leaves.
    for (int k = 0; k < 2; ++k) {
        // A fresh line for each pass, so that exactly one of the two switches is off: the label
        // for k = 0, the sketch for k = 1.
        TStrecke t;
        (k == 0 ? t.BezText.ist : t.StrSkizzeZeigen) = false;
        // Moves the plan line away from its default so the check can tell a fresh layout from an
        // old one: GleisA = 40 gives a left edge of 35, where the default line above has 25.
        // Anordnen has to run after the change and before the check.
        t.PlanStrecke.GleisA = 40;
        t.Anordnen();
        RecordingCanvas r2;
        t.Paint(r2, 1, TD::stPlan, 0, 0);
        EXPECT_TRUE(r2.Calls().empty());
        EXPECT_EQ(t.Bereich2.Left, 35);
    }
}

// Frequenz picks the voltage and frequency part, OLSystem the suffix: 1 and 2 have names, 3 and 4
// appear as "n.System", while 0 and 7 add nothing. The name of a reference line is appended last,
// after three blanks.
TEST(LineBands, SystemTextByFrequencySystemAndReferenceLine) {
    TStrecke ref;
    ref.BezText.t = "Bezugsstrecke";
    struct Fall {
        bool frequenz;
        std::int32_t system;
        bool bezug;
        const char *text;
    } faelle[] = {
        {true, 0, false, "Elektrische Traktion 15 kV 16,7 Hz"},
        {true, 1, false, "Elektrische Traktion 15 kV 16,7 Hz, zentrales Netz"},
        {true, 2, false, "Elektrische Traktion 15 kV 16,7 Hz, dezentrales Netz"},
        {false, 3, false, "Elektrische Traktion 25 kV/Starkstrom 50 Hz, 3.System"},
        {true, 4, true, "Elektrische Traktion 15 kV 16,7 Hz, 4.System   Bezug: Bezugsstrecke"},
        {false, 7, true, "Elektrische Traktion 25 kV/Starkstrom 50 Hz   Bezug: Bezugsstrecke"},
    };
    for (const Fall &f : faelle) {
        TStrecke s;
        s.Frequenz = f.frequenz;
        s.OLSystem = f.system;
        // The line keeps a plain pointer, so ref is declared before the loop and outlives each
        // line that points to it.
        if (f.bezug) s.StreckeBezugObj = &ref;
        // Takes the traction text out of the header and gives it a row of its own at y 40. The
        // header call then ends after the place names, which the next check relies on.
        s.SystemzeileAn = true;
        RecordingCanvas rc;
        s.Paint(rc, 1, TD::stPlan, 0, 0);
        EXPECT_EQ(Kurz(rc.Calls()[0]), "T 30,20 Strecke: A-Stadt - B-Stadt") << f.text;
        const auto *c = TextCall(rc, f.text);
        // Stops the test when the text was not drawn, since the next line dereferences the
        // pointer. The streamed text tells which case failed.
        ASSERT_NE(c, nullptr) << f.text;
        EXPECT_EQ(c->pts[0], (TPoint{30, 40}));
    }
}

// A factor of 1.0 on a single section draws no earthing row and leaves the system line at y 40.
// With 0.8 the earthing row takes y 40 and pushes the system line one row of 5 down, to 45.
TEST(LineBands, EarthingRowShiftsTheSystemLine) {
    struct Fall {
        double rXX;
        const char *erder;
        std::int32_t systemY;
    } faelle[] = {{1.0, nullptr, 40}, {0.8, "zusätzlichen Erder vorhanden, rX =0,80", 45}};
    for (const Fall &f : faelle) {
        TStrecke s;
        s.SystemzeileAn = true;
        s.Erder[1].rXX = f.rXX;
        RecordingCanvas rc;
        s.Paint(rc, 1, TD::stPlan, 0, 0);
        const V t = Texte(rc);
        if (f.erder) {
            ASSERT_NE(TextCall(rc, f.erder), nullptr);
            EXPECT_EQ(TextCall(rc, f.erder)->pts[0], (TPoint{30, 40}));
        } else {
            // Searches each drawn text for the word instead of comparing one known text, so the
            // earthing row would be caught in any wording that contains it.
            for (const auto &x : t) EXPECT_EQ(x.find("Erder"), std::string::npos) << x;
        }
        EXPECT_EQ(TextCall(rc, "Elektrische Traktion 15 kV 16,7 Hz")->pts[0], (TPoint{30, f.systemY}));
    }
    // Several earthing sections also move the system line, and show their factors.
    TStrecke s;
    s.SystemzeileAn = true;
    // Sections count from index 1, so this makes a second section with the values of the first.
    // The first then ends at x 200 and the second keeps the old end.
    s.Erder.push_back(s.Erder[1]);
    s.Erder[1].NAx2Erder = 200;
    s.Erder[2].rXX = 0.5;
    RecordingCanvas rc;
    s.Paint(rc, 1, TD::stPlan, 0, 0);
    EXPECT_EQ(TextCall(rc, "Elektrische Traktion 15 kV 16,7 Hz")->pts[0], (TPoint{30, 45}));
    EXPECT_EQ(Kurz(*TextCall(rc, "zusätzliche Erder vorhanden:")), "T 30,40 zusätzliche Erder vorhanden:");
    // With several sections a factor of 1,00 is shown as well, unlike the single-section case. The
    // text stands 20 before the section's end: 200 - 20 = 180, and 280 for the second section,
    // which ends at 300.
    EXPECT_EQ(Kurz(*TextCall(rc, " rX=1,00 ")), "T 180,35  rX=1,00 ");
    EXPECT_EQ(Kurz(*TextCall(rc, " rX=0,50 ")), "T 280,35  rX=0,50 ");
}

// One track section is described by the long text in the row itself, several by a short text over
// each section. Classes 0 and 3 share their texts, and 9 stands for a value without any, marked by
// an empty kurz and a null lang.
TEST(LineBands, TrackClassTexts) {
    struct Fall {
        std::int32_t klasse;
        const char *kurz;
        const char *lang;
    } faelle[] = {
        {0, "1-2 Gl", "ein-/zweigleisige Strecke"},
        {3, "1-2 Gl", "ein-/zweigleisige Strecke"},
        {1, "3-6 Gl", "Strecke mit 3-6 Gleisen"},
        {2, " >7 Gl", "Strecke mit mehr als 7 Gleisen"},
        {9, "", nullptr},
    };
    for (const Fall &f : faelle) {
        TStrecke eine;
        eine.Gleis[1].GleisAnzahl = f.klasse;
        RecordingCanvas rc;
        eine.Paint(rc, 1, TD::stPlan, 0, 0);
        if (f.lang) {
            EXPECT_EQ(Kurz(rc.Calls()[2]), std::string("T 30,30 ") + f.lang);
        } else {
            // The third call is now the rope row, still at y 35: a missing class text does not
            // pull the rows below it up.
            EXPECT_EQ(Kurz(rc.Calls()[2]), "T 30,35 keine Rückleiterseile vorhanden"); // row left empty
        }

        TStrecke zwei;
        zwei.Gleis.push_back(zwei.Gleis[1]);
        // Gleis and GlOLA are indexed by the same section number, so a new track section gets its
        // profile entry along with it.
        zwei.GlOLA.push_back(zwei.GlOLA[1]);
        zwei.Gleis[1].NAx2Gleis = 150;
        zwei.Gleis[1].GleisAnzahl = f.klasse;
        RecordingCanvas r2;
        zwei.Paint(r2, 1, TD::stPlan, 0, 0);
        // Tests the first character, so the empty kurz of class 9 takes the else branch. Entry 2
        // follows the row label and the band line and is the first section's text, at x 150 - 20 =
        // 130.
        if (*f.kurz)
            EXPECT_EQ(Ab(r2, "Anzahl der Gleise:", 3)[2], std::string("T 130,25 ") + f.kurz);
        else
            EXPECT_NE(Ab(r2, "Anzahl der Gleise:", 3)[2].rfind("T ", 0), 0u); // no class, no text
    }
}

// A line with three soil-conductivity sections.
TStrecke DreiKappa() {
    TStrecke s;
    // A copy is needed, because assign must not be given a reference to an element of the vector
    // it overwrites. Four entries make sections 1 to 3, with index 0 left outside the count.
    TKappaDaten k = s.Kappa[1];
    s.Kappa.assign(4, k);
    s.Kappa[1].AnfBkm = 100;
    s.Kappa[1].Endkm = 12.5;
    s.Kappa[1].EndBkm = 112.5;
    s.Kappa[1].NAx2Kappa = 150;
    // Sections 2 and 3 get no start of their own here; each begins where the one before it ends,
    // in km as well as in x. The ends must therefore rise from section to section.
    s.Kappa[2].Kappa = 0.01;
    s.Kappa[2].Endkm = 50;
    s.Kappa[2].EndBkm = 150;
    s.Kappa[2].NAx2Kappa = 220;
    s.Kappa[3].Kappa = 0.1;
    s.Kappa[3].Endkm = 200;
    s.Kappa[3].EndBkm = 300;
    s.Kappa[3].NAx2Kappa = 300;
    s.RahmenSetzNeu();
    return s;
}

TEST(LineBands, KappaBandWithInnerBoundariesOnly) {
    TStrecke s = DreiKappa();
    RecordingCanvas rc;
    s.Paint(rc, 2, TD::stPlan, 0, 0);
    // Scale 2 doubles the plan coordinates: the section ends 150 and 220 become 300 and 440. Each
    // inner boundary has two arrowheads whose tips meet on it, a tick, the turned km text and a
    // leader of 2 * 20 = 40. The outer ends at 240 and 600 stay unmarked while their switches are
    // off.
    EXPECT_EQ(Ab(rc, "Erdleitfähigkeit:", 16), (V{
                                                   "T 60,50 Erdleitfähigkeit:",
                                                   "L 240,44 600,44",
                                                   "T 260,40  0,04 S/m ",
                                                   "P 300,44 306,43 306,45",
                                                   "L 300,40 300,50",
                                                   "P 300,44 294,43 294,45",
                                                   "T 300,188 12,500",
                                                   "L 300,188 300,228",
                                                   "T 400,40  0,01 S/m ",
                                                   "P 440,44 446,43 446,45",
                                                   "L 440,40 440,50",
                                                   "P 440,44 434,43 434,45",
                                                   "T 440,188 50,000",
                                                   "L 440,188 440,228",
                                                   "T 560,40  0,1 S/m ",
                                                   "T 60,60 ein-/zweigleisige Strecke",
                                               }));
    const auto *km = TextCall(rc, "12,500");
    // Escapement counts tenths of a degree, so 900 is text turned by 90 degrees. Other tests use
    // this value to pick the km marks out of the recording.
    EXPECT_EQ(km->font.Escapement, 900);
    EXPECT_EQ(km->font.Size, 8);
    EXPECT_EQ(km->align, TA_RIGHT | TA_BOTTOM);
    // The difference of the two pointers is the index of the text call, and one more gives the
    // arrowhead after it. This holds because TextCall points into the same contiguous list that
    // Calls returns.
    const auto &pfeil = rc.Calls()[size_t(TextCall(rc, " 0,04 S/m ") - &rc.Calls()[0]) + 1];
    EXPECT_EQ(pfeil.brush, (CanvasBrush{s.BezText.Farbe, TBrushStyle::bsSolid}));
}

// A section narrower than its text: the text starts at the section's start,
// smaller, and cut with "…" where that is not enough; it never reaches into
// the section before or after.
TEST(LineBands, ASectionsTextKeepsWithinTheSection) {
    for (const double breite : {12.0, 4.0}) {
        TStrecke s = DreiKappa();
        // Section 2 starts at 150, so it ends at 162 or 154, which is 24 or 8 wide at scale 2.
        // Section 3 then starts correspondingly earlier.
        s.Kappa[2].NAx2Kappa = std::int32_t(150 + breite);
        RecordingCanvas rc;
        s.Paint(rc, 2, TD::stPlan, 0, 0);
        const auto *t = TextCall(rc, " 0,04 S/m ");
        ASSERT_NE(t, nullptr); // the wide section keeps its text whole
        const RecordingCanvas::Call *c = nullptr;
        // The call is looked up by its place, 2 * 150 = 300, and not by its text, because the text
        // may have been cut.
        for (const auto &k : rc.Calls())
            if (k.op == "TextOut" && k.pts.size() == 1 && k.pts[0] == TPoint{300, 40}) c = &k;
        ASSERT_NE(c, nullptr) << breite;
        EXPECT_LT(c->font.Size, t->font.Size) << breite;
        // A second canvas with the recorded font measures the text that was really drawn, without
        // touching the recording that c points into.
        RecordingCanvas m;
        m.Font = c->font;
        EXPECT_LE(m.TextWidth(c->text), int(2 * breite)) << c->text;
    }
}

TEST(LineBands, KmMarksFollowTheSwitches) {
    struct Fall {
        bool anf, ende, bez;
        V marks;
    } faelle[] = {
        {false, false, false, {"T 300,188 12,500", "T 440,188 50,000"}},
        {true, false, false, {"T 240,188 0,000", "T 300,188 12,500", "T 440,188 50,000"}},
        {false, true, false, {"T 300,188 12,500", "T 440,188 50,000", "T 600,188 200,000"}},
        {true,
         true,
         true,
         {"T 240,188 0,000 (100,000)", "T 300,188 12,500 (112,500)", "T 440,188 50,000 (150,000)",
          "T 600,188 200,000 (300,000)"}},
    };
    for (const Fall &f : faelle) {
        TStrecke s = DreiKappa();
        s.KakmAnfZeigen = f.anf;
        s.KakmEndeZeigen = f.ende;
        s.KappakmBezZeigen = f.bez;
        RecordingCanvas rc;
        s.Paint(rc, 2, TD::stPlan, 0, 0);
        V marks;
        for (const auto &c : rc.Calls())
            if (c.op == "TextOut" && c.font.Escapement == 900) marks.push_back(Kurz(c));
        EXPECT_EQ(marks, f.marks);
    }
    // Start and end marks bring their tick and arrow.
    TStrecke s = DreiKappa();
    s.KakmAnfZeigen = s.KakmEndeZeigen = true;
    RecordingCanvas rc;
    s.Paint(rc, 2, TD::stPlan, 0, 0);
    // An outer mark has a single arrowhead, pointing outwards from the band, since there is a
    // section on one side only. The start mark comes before the first section's text, the end mark
    // after the last one.
    EXPECT_EQ(Ab(rc, "Erdleitfähigkeit:", 6), (V{"T 60,50 Erdleitfähigkeit:", "L 240,44 600,44", "L 240,40 240,50",
                                                 "P 240,44 246,43 246,45", "T 240,188 0,000", "L 240,188 240,228"}));
    EXPECT_EQ(Ab(rc, " 0,1 S/m ", 5), (V{"T 560,40  0,1 S/m ", "L 600,40 600,50", "P 600,44 594,43 594,45",
                                         "T 600,188 200,000", "L 600,188 600,228"}));
}

TEST(LineBands, RopeBand) {
    // One section without switches: the row label, no rope line.
    {
        TStrecke s;
        TSeilDaten z;
        z.Anfkm = 10;
        z.Endkm = 20;
        z.NAx1Seil = 130;
        z.NAx2Seil = 160;
        s.Seil.push_back(z);
        RecordingCanvas rc;
        s.Paint(rc, 2, TD::stPlan, 0, 0);
        // The call right after the row label is already the plan line, 50,60 to 300,60 doubled,
        // which proves that no rope line came between them.
        EXPECT_EQ(Ab(rc, "Rückleiterseile vorhanden:", 2),
                  (V{"T 60,70 Rückleiterseile vorhanden:", "L 100,120 600,120"}));
        // With the start switch: the line and the start mark (label, tick, arrow, leader).
        s.SeilkmAnfZeigen = true;
        // Painting adds to the recording, so without this the search would find the label of the
        // first run again.
        rc.Clear();
        s.Paint(rc, 2, TD::stPlan, 0, 0);
        EXPECT_EQ(Ab(rc, "Rückleiterseile vorhanden:", 6),
                  (V{"T 60,70 Rückleiterseile vorhanden:", "L 260,64 320,64", "T 260,188 10,000", "L 260,60 260,70",
                     "P 260,64 266,63 266,65", "L 260,188 260,228"}));
    }
    // Three sections: every inner start and end is marked, the outer ones not.
    TStrecke s;
    // Rope sections carry their own start and end and may leave gaps, here 160 to 170 and 200 to
    // 210. Each gap therefore gets two marks, where a conductivity boundary has one.
    const double km[3][2] = {{10, 20}, {30, 40}, {50, 60}};
    const std::int32_t x[3][2] = {{130, 160}, {170, 200}, {210, 250}};
    for (int i = 0; i < 3; ++i) {
        TSeilDaten z;
        z.Anfkm = km[i][0];
        z.Endkm = km[i][1];
        z.NAx1Seil = x[i][0];
        z.NAx2Seil = x[i][1];
        s.Seil.push_back(z);
    }
    s.NAykmSeile = 100;
    RecordingCanvas rc;
    s.Paint(rc, 1, TD::stPlan, 0, 0);
    V marks, lines;
    for (const auto &c : rc.Calls()) {
        if (c.op == "TextOut" && c.font.Escapement == 900) marks.push_back(Kurz(c));
        // Both ends at y 32 select the horizontal rope lines and leave out the upright ticks that
        // cross them.
        if (c.op == "Line" && c.pts[0].Y == 32 && c.pts[1].Y == 32) lines.push_back(Kurz(c));
    }
    EXPECT_EQ(marks, (V{"T 160,100 20,000", "T 170,100 30,000", "T 200,100 40,000", "T 210,100 50,000"}));
    EXPECT_EQ(lines, (V{"L 130,32 160,32", "L 170,32 200,32", "L 210,32 250,32"}));
}

TEST(LineBands, GleiseBandNamesTheProfiles) {
    TStrecke s;
    const TGleisDaten g = s.Gleis[1];
    const TGlOLA o = s.GlOLA[1];
    s.Gleis.assign(4, g);
    s.GlOLA.assign(4, o);
    s.Gleis[1].NAx2Gleis = 150;
    s.Gleis[2].NAx2Gleis = 220;
    s.Gleis[3].NAx2Gleis = 300;
    s.GlOLA[1].IstBild = true;
    s.GlOLA[2].IstBild = false;
    s.GlOLA[3].IstBild = true;
    // Section 3 has a picture and also refers to profile 2, so it gets two texts, "Profil 2" and
    // "Profil 3". Section 2 has no picture and keeps the bare class text even with Beproo on.
    s.GlOLA[3].BildBezug1 = 2;
    for (bool beproo : {false, true}) {
        s.Beproo = beproo;
        RecordingCanvas rc;
        s.Paint(rc, 1, TD::stDruck, 0, 0);
        V sec;
        // Printing turns y round, so the row at 25 is found at -25. The limit on x drops the row
        // label, which stands at 30.
        for (const auto &c : rc.Calls())
            if (c.op == "TextOut" && c.pts[0].Y == -25 && c.pts[0].X > 30) sec.push_back(Kurz(c));
        if (beproo)
            EXPECT_EQ(sec, (V{"T 122,-25 Profil 1/1-2 Gl", "T 200,-25 1-2 Gl", "T 275,-25 Profil 2/1-2 Gl",
                              "T 272,-25 Profil 3/1-2 Gl"}));
        else
            EXPECT_EQ(sec, (V{"T 130,-25 1-2 Gl", "T 200,-25 1-2 Gl", "T 280,-25 1-2 Gl"}));
    }
}

// The header rows belong to stPlan and stDruck, while the sketch with its km marks appears on the
// two list targets too. For print, y changes sign and the leader is 15 instead of 20: it ends at
// (94 + 15) * -1 = -109, on the plan at 94 + 20 = 114.
TEST(LineBands, TargetsAndDiscontinuities) {
    TStrecke s;
    TkmFehler f;
    f.Fehlkm = 60;
    f.FehlBkm = 160;
    f.Differenzkm = 0.25;
    f.NAxFehler = 160;
    s.Fehler.push_back(f);
    s.FehlerkmBezZeigen = true;

    struct Fall {
        TD target;
        bool kopf;
        std::int32_t y;      // sign of y on the target
        std::int32_t leader; // leader length
    } faelle[] = {{TD::stPlan, true, 1, 20},
                  {TD::stListe, false, 1, 20},
                  {TD::stDruck, true, -1, 15},
                  {TD::stListDruck, false, -1, 15}};
    for (const Fall &c : faelle) {
        RecordingCanvas rc;
        s.Paint(rc, 1, c.target, 0, 0);
        const V t = Texte(rc);
        EXPECT_EQ(Enthaelt(t, "Erdleitfähigkeit: 0,04 S/m"), c.kopf);
        const std::string y = std::to_string(94 * c.y);
        EXPECT_EQ(Ab(rc, "60,000 (160,000)", 4),
                  (V{"T 160," + y + " 60,000 (160,000)", "L 160," + y + " 160," + std::to_string((94 + c.leader) * c.y),
                     "T 168," + y + " Fehler", "T 174," + y + " 0,250"}));
        EXPECT_TRUE(Enthaelt(t, "B-Stadt"));
    }
    // Other targets draw nothing.
    for (TD t : {TD::stEdit, TD::stDeckBlatt, TD::stDeckDruck}) {
        RecordingCanvas rc;
        s.Paint(rc, 1, t, 0, 0);
        EXPECT_TRUE(rc.Calls().empty());
    }
}

// A frame corner is the stored rectangle plus Null plus the origin passed to Paint: 25 + 5 + 10 =
// 40 and 13 + 7 + 20 = 40. The coordinate text names the stored corner 25,13 and stays at 2 right
// of and 8 above it, unshifted, as does the header.
TEST(LineBands, SelectionFramesMoveWithTheOriginTheirTextDoesNot) {
    TStrecke s;
    s.Null = TPoint{5, 7};
    s.SetMarked(true);
    s.ZiehStreckenDaten = true;
    ASSERT_EQ(s.FPoints, (TRect{25, 13, 305, 43}));
    RecordingCanvas rc;
    s.Paint(rc, 1, TD::stPlan, 10, 20);
    EXPECT_EQ(Kurz(rc, 0).at(0), "P 40,40 320,40 320,70 40,70");
    EXPECT_EQ(Kurz(rc, 0).at(1), "P 40,40 320,40 320,70 40,70");
    EXPECT_EQ(Kurz(rc, 0).at(2), "T 27,5 25,13");
    EXPECT_EQ(Kurz(rc, 0).at(3), "P 40,85 335,85 335,89 40,89");
    EXPECT_EQ(Kurz(rc, 0).at(4), "T 30,20 Strecke: A-Stadt - B-Stadt   Elektrische Traktion 15 kV 16,7 Hz");
    const auto &c = rc.Calls();
    // The two frames cover the same rectangle, so only pen and brush tell them apart. Their order
    // matters, as the later one is painted over the earlier.
    EXPECT_EQ(c[0].pen, (CanvasPen{clGreen, TPenStyle::psDot, 1, TPenMode::pmCopy}));
    EXPECT_EQ(c[0].brush, (CanvasBrush{clMoneyGreen, TBrushStyle::bsSolid}));
    EXPECT_EQ(c[1].pen, (CanvasPen{clMaroon, TPenStyle::psDot, 2, TPenMode::pmCopy}));
    EXPECT_EQ(c[1].brush, (CanvasBrush{clGray, TBrushStyle::bsSolid}));
    EXPECT_EQ(c[2].font.Color, clRed);

    // The graphic list shows the plan line's frame only; the print targets none.
    rc.Clear();
    s.ZiehStreckenDaten = false;
    s.ZiehStreckenAnzeige = true;
    s.Paint(rc, 1, TD::stListe, 10, 20);
    EXPECT_EQ(Kurz(rc, 0).at(0), "P 40,85 335,85 335,89 40,89");
    EXPECT_EQ(Kurz(rc, 0).at(2), "T 27,50 25,58");
    rc.Clear();
    // The line is still marked and ZiehStreckenAnzeige still set, so a first call that is text
    // shows that the target alone suppresses the frames.
    s.Paint(rc, 1, TD::stDruck, 0, 0);
    EXPECT_EQ(rc.Calls()[0].op, "TextOut");
}

TEST(LineBands, DamagedTablesLeaveTheirRowsEmpty) {
    TStrecke s;
    // Leaves index 0 and thus no section, whereas clear below removes even that entry. Painting
    // has to cope with both forms of an empty table.
    s.Kappa.resize(1);
    const TGleisDaten g = s.Gleis[1];
    s.Gleis.resize(3, g); // more track sections than profiles
    s.GlOLA.resize(1);
    s.Erder.clear();
    s.Seil.clear();
    // Asks for profile names although GlOLA has no entry for either track section. The class text
    // "1-2 Gl" must then appear without a profile in front.
    s.Beproo = true;
    for (TD t : {TD::stPlan, TD::stDruck}) {
        RecordingCanvas rc;
        ASSERT_NO_THROW(s.Paint(rc, 1, t, 0, 0));
        const V tx = Texte(rc);
        EXPECT_FALSE(Enthaelt(tx, "Erdleitfähigkeit: 0,04 S/m"));
        EXPECT_TRUE(Enthaelt(tx, "1-2 Gl"));
        EXPECT_TRUE(Enthaelt(tx, "keine Rückleiterseile vorhanden"));
    }
}

} // namespace
} // namespace beb
