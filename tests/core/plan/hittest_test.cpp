/*
 * Checks what the plan finds under the mouse and what becomes of it. ObjekteDrunter() collects
 * candidates into a PlanHitState; hint text, cursor and overlap dialog are derived from that
 * state, KandidatWaehlen() records the user's choice, and KandidatAufloesen() turns it back into
 * an element of the document. A candidate holds an identifier and no pointer, so resolving it
 * needs the document again. The fixture places elements by hand, whereas the last test loads a
 * plan from a file to see that the hit areas exist without painting.
 */
#include "core/plan/hittest.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/line/strecke.h"
#include "plan_test_support.h"
#include "process_dir.h"
#include "tvcalc_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace beb;

namespace {

// Lies far outside the points the tests use, so a part that a test does not mention cannot add a
// candidate.
constexpr TRect kNirgends{-1000, -1000, -999, -999};

// Puts an element's four hit rectangles where a test wants them; the origin is (0, 0).
void Setze(TAtom& a, TRect frame, TRect km = kNirgends, TRect b2 = kNirgends, TRect b3 = kNirgends) {
    // With the origin at (0, 0) the rectangles can be read as plan coordinates.
    a.Null = {0, 0};
    a.FPoints = frame;
    a.Bereichkm = km;
    a.Bereich2 = b2;
    a.Bereich3 = b3;
}

// doc is constructed from host, and members are initialised in the order they are declared, so
// host has to stay first. GoogleTest makes a new fixture for each test, so no elements or hits
// carry over.
struct HitTest : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc{host};
    PlanHitState st;

    HitTest() {
        // At zoom 1 plan units and mouse pixels are the same, so the tests can use one set of
        // numbers.
        doc.FPlanZoom = 1;
        TSchriftfeld& s = *doc.Schriftfeld;
        // The document comes with a title block. It is moved out of the way and its row texts are
        // emptied, otherwise it could add candidates that a test did not ask for.
        Setze(s, kNirgends);
        for (auto& r : s.GV) r.EAnzeige.clear();
    }

    // The name ends up in the captions, the identifier is what a chosen candidate is looked up by.
    // Signals are appended to the chain, and candidates follow chain order, so the order of these
    // calls decides the order of the hits.
    TSignal* Signal(const char* id, const char* name, TRect frame, TRect km = kNirgends, TRect b2 = kNirgends,
                    TRect b3 = kNirgends) {
        TSignal* s = doc.NewSignal();
        s->FIndex = id;
        s->BezText.t = name;
        Setze(*s, frame, km, b2, b3);
        SignalChain::Add(doc.Signalkette, s);
        return s;
    }
    TTeilVerb* TV(const char* id, const char* name, TRect frame, TRect km = kNirgends, TRect b2 = kNirgends) {
        TTeilVerb* t = doc.NewTV();
        t->FIndex = id;
        t->BezText.t = name;
        Setze(*t, frame, km, b2);
        doc.TVAdd(t);
        return t;
    }
    TStrecke* Strecke(const char* id, const char* name, TRect frame, TRect km = kNirgends, TRect b2 = kNirgends,
                      TRect b3 = kNirgends) {
        TStrecke* f = doc.NewStrecke();
        f->FIndex = id;
        f->BezText.t = name;
        Setze(*f, frame, km, b2, b3);
        // A new line already has a profile window at (50, 230). All windows are moved away here,
        // and a test that needs one places it with Profil().
        for (auto& o : f->GlOLA) o.NAxOLA = o.NAyOLA = -1000, o.OLABreite = o.OLAHoehe = 1;
        doc.StreckeAdd(f);
        return f;
    }
    // Profile po of the line over (x, y)-(x + 30, y + 30).
    static void Profil(TStrecke& f, std::int32_t po, std::int32_t x, std::int32_t y) {
        TGlOLA& o = f.GlOLA.at(std::size_t(po));
        o.NAxOLA = x;
        o.NAyOLA = y;
        o.OLABreite = 10;
        o.OLAHoehe = 10;
        o.IstBild = true;
    }
    // The kind picks the word in front of the name: UfwSp gives "Speiseleitung Speisung", while
    // Anmerkung shows the bare name.
    TStempel* Stempel(const char* id, const char* name, TEArt art, TRect frame) {
        TStempel* z = doc.NewStempel();
        z->FIndex = id;
        z->BezText.t = name;
        z->ZeiArt = art;
        Setze(*z, frame);
        doc.StempelAdd(z);
        return z;
    }
    // The kind decides both the caption and whether a chosen track can be resolved at all; see
    // TracksAndStampsResolveByKind.
    TGleis* Gleis(const char* id, const char* name, TEArt art, TRect frame) {
        TGleis* g = doc.NewGleis();
        g->FIndex = id;
        g->BezText.t = name;
        g->WeArt = art;
        Setze(*g, frame);
        doc.GEAdd(g);
        return g;
    }

    // The last argument is off here, meaning nothing is preselected. The same st is used for call
    // after call, so leftovers from an earlier position would show up as failures.
    void Test(std::int32_t x, std::int32_t y, bool alt = false) { ObjekteDrunter(doc, st, x, y, alt, false); }
    std::vector<std::string> Bez() const {
        std::vector<std::string> r;
        for (const auto& k : st.MF) r.push_back(k.Bez);
        return r;
    }
};

} // namespace

TEST_F(HitTest, NothingUnderTheMouseChoosesNothing) {
    Signal("SI1", "A", {10, 10, 20, 20});
    Test(50, 50);
    EXPECT_EQ(st.MFAnzahl, 0);
    EXPECT_TRUE(st.MF.empty());
    EXPECT_EQ(st.MenueZiel, 0);
    EXPECT_EQ(KandidatenHinweis(st), " unter der Maus befindet sich kein Objekt");
    EXPECT_EQ(FlaechenCursor(st, false, false), PlanCursor::Default);
    // Resolving is allowed without any hit and yields Nichts with null pointers, so a caller may
    // do it without counting candidates first.
    const PlanSelection w = KandidatAufloesen(doc, st);
    EXPECT_EQ(w.PlanObjekt, TElement::Nichts);
    EXPECT_EQ(w.MausSig, nullptr);
}

TEST_F(HitTest, ScaledRectanglesIncludeLeftTopAndExcludeRightBottom) {
    doc.FPlanZoom = 3;
    TSchriftfeld& s = *doc.Schriftfeld;
    s.FPoints = {10, 10, 20, 20}; // 30..59 in pixels
    const struct {
        int x, y;
        bool hit;
    } faelle[] = {{30, 30, true}, {59, 59, true}, {60, 40, false}, {40, 60, false}, {29, 40, false}};
    for (const auto& f : faelle) {
        Test(f.x, f.y);
        EXPECT_EQ(st.MFAnzahl, f.hit ? 1 : 0) << f.x << "," << f.y;
    }
    // The title block's frame is tested as stored: a reversed one never hits.
    s.FPoints = {20, 20, 10, 10};
    // At zoom 3 the reversed frame has its left edge at 60 and its right edge at 30. No x is both
    // at least 60 and below 30, so the point between them misses.
    Test(40, 40);
    EXPECT_EQ(st.MFAnzahl, 0);
}

TEST_F(HitTest, TwelveOverlappingHitsKeepTenCandidates) {
    for (int i = 1; i <= 12; ++i) Signal(("SI" + std::to_string(i)).c_str(), ("S" + std::to_string(i)).c_str(), {0, 0, 10, 10});
    Test(5, 5);
    // Three limits meet in this test: MFAnzahl counts all 12 hits, MF keeps the first 10, and the
    // dialog has 9 buttons. Code that walks MF must therefore go by its size and not by MFAnzahl.
    EXPECT_EQ(st.MFAnzahl, 12);
    ASSERT_EQ(st.MF.size(), 10u);
    EXPECT_EQ(st.MF[9].FF, "SI10");
    std::string erwartet = " 12 Objekte (";
    for (int i = 1; i <= 10; ++i) erwartet += (i > 1 ? " / " : "") + std::string("Lichtsignal S") + std::to_string(i);
    // The hint names the stored candidates and gives the full count in front. The trailing dots
    // appear from 10 hits on, even when exactly 10 are listed.
    EXPECT_EQ(KandidatenHinweis(st), erwartet + " /...)");
    EXPECT_EQ(FlaechenCursor(st, false, false), PlanCursor::MultiDrag);

    ASSERT_TRUE(BrauchtAuswahl(st, false));
    EXPECT_FALSE(BrauchtAuswahl(st, true));
    const OverlapDialog d = MehrfachauswahlDialog(st);
    EXPECT_EQ(d.Caption, "Mehrfachauswahl");
    EXPECT_EQ(d.Message, "Hinweis \n\res liegen weitere Objekte neben den Angezeigten darunter\n\r"
                         "Tip: erreichbare Objekte wegschieben\n\r12 Objekte liegen übereinander");
    EXPECT_EQ(d.Width, 400);
    EXPECT_EQ(d.Height, 320);
    ASSERT_EQ(d.Buttons.size(), 9u);
    for (const auto& b : d.Buttons) EXPECT_TRUE(b.Visible);
    EXPECT_EQ(d.Buttons[8].Caption, "Lichtsignal S9");

    // The ninth button is "Yes to all"; the tenth candidate cannot be chosen.
    ASSERT_TRUE(KandidatWaehlen(st, mrYesToAll));
    // MFIndex counts from 1 while MF counts from 0, so 9 means MF[8], the signal SI9.
    EXPECT_EQ(st.MFIndex, 9);
    EXPECT_EQ(VorgewaehltHinweis(st), " Objekt Lichtsignal S9 vorgewählt");
    EXPECT_EQ(KandidatAufloesen(doc, st).MausSig->FIndex, "SI9");
}

TEST_F(HitTest, OverlapDialogSizesAndButtons) {
    const struct {
        int n, hoehe;
        const char* hinweis;
    } faelle[] = {{2, 0, " zwei Objekte (a / b)"},
                  {3, 164, " drei Objekte (a / b / c)"},
                  {6, 230, " sechs Objekte (a / b / c / d / e / f)"},
                  {7, 256, " sieben Objekte (a / b / c / d / e / f / g)"},
                  {9, 300, " neun Objekte (a / b / c / d / e / f / g / h / i)"},
                  {10, 320, " 10 Objekte (a / b / c / d / e / f / g / h / i / j /...)"}};
    for (const auto& f : faelle) {
        // The state is filled by hand without a document, because hint and dialog depend on
        // nothing but the count and the captions.
        PlanHitState s;
        s.MFAnzahl = f.n;
        for (int i = 0; i < f.n; ++i) s.MF.push_back({TEArt::HlSignal, "SI", std::string(1, char('a' + i)), 0, 0});
        const OverlapDialog d = MehrfachauswahlDialog(s);
        EXPECT_EQ(d.Height, f.hoehe) << f.n;
        EXPECT_EQ(KandidatenHinweis(s), f.hinweis);
        int sichtbar = 0;
        // A bool adds 0 or 1, so this counts the visible buttons. The list keeps its 9 entries and
        // the surplus ones are hidden.
        for (const auto& b : d.Buttons) sichtbar += b.Visible;
        EXPECT_EQ(sichtbar, std::min(f.n, 9)) << f.n;
        EXPECT_EQ(d.Message.rfind("Hinweis", 0), 0u);
        // From 10 hits on the message carries an extra warning about hidden objects, which the
        // previous test compares in full.
        if (f.n < 10) {
            EXPECT_EQ(d.Message, "Hinweis\n\r" + std::to_string(f.n) + " Objekte liegen übereinander");
        }
    }

    // Buttons in candidate order and their modal results.
    const int ergebnisse[] = {mrYes, mrNo, mrOk, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll};
    // The modal results have no useful numeric order, so the mapping is checked value by value. 0
    // stands for no choice, as after closing the dialog.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(KandidatAusModalResult(ergebnisse[i]), i + 1);
    EXPECT_EQ(KandidatAusModalResult(mrCancel), 0);
    EXPECT_EQ(KandidatAusModalResult(mrNone), 0);
}

TEST_F(HitTest, ClosingTheOverlapDialogChoosesNothing) {
    Signal("SI1", "A", {0, 0, 10, 10});
    Signal("SI2", "B", {0, 0, 10, 10});
    Test(5, 5);
    // A cancelled dialog is recorded in MFWahl but leaves MFIndex on the first candidate. The
    // return value is therefore what tells a caller that nothing was chosen. The state stays
    // usable, and the second answer below still picks SI2.
    EXPECT_FALSE(KandidatWaehlen(st, mrCancel));
    EXPECT_EQ(st.MFWahl, mrCancel);
    EXPECT_EQ(st.MFIndex, 1);
    ASSERT_TRUE(KandidatWaehlen(st, mrNo));
    EXPECT_EQ(st.MFIndex, 2);
    EXPECT_EQ(KandidatAufloesen(doc, st).MausSig->FIndex, "SI2");
}

TEST_F(HitTest, SignalPartsAreCandidatesOnlyWhereShown) {
    // Four areas stand side by side, 20 apart, so the tested x gives the part number: (25 - 5) /
    // 20 + 1 = 2, and likewise 45 gives 3 and 65 gives 4.
    TSignal* s = Signal("SI1", "N1", {0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {60, 0, 70, 10});
    s->SiArt = TEArt::Achszaehler;
    TSignal partner;
    const struct {
        int x;
        bool zeigen;
        const char* bez;
        std::int32_t cursor;
    } faelle[] = {{25, false, nullptr, 0},
                  {25, true, "km Achszähler N1", kCursorCodeSizeNS},
                  {45, false, nullptr, 0},
                  {45, true, "rF-Kurve Achszähler N1", kCursorCodeSizeAll},
                  {65, false, nullptr, 0},
                  {65, true, "rF-Kabel Achszähler N1", kCursorCodeSizeNS}};
    for (const auto& f : faelle) {
        // Each area hangs on its own switch: part 2 on the km text, part 3 on the curve or the
        // field-strength table, part 4 on a cable neighbour. They are set together here because
        // the areas do not overlap.
        s->kmText.ist = s->rfZeigen = f.zeigen;
        s->FeldstarkZeigen = false;
        s->KabelNachbar = f.zeigen ? &partner : nullptr;
        // Cleared before each call, so a number left from the previous round cannot pass for a
        // hit.
        s->SignalAnzeige = 0;
        Test(f.x, 5);
        // MenueZiel is set even where the part is hidden and no candidate arises, so it must not
        // be read as proof of a hit.
        EXPECT_EQ(st.MenueZiel, (f.x - 5) / 20 + 1);
        if (!f.bez) {
            EXPECT_EQ(st.MFAnzahl, 0) << f.x;
            EXPECT_EQ(s->SignalAnzeige, 0) << f.x;
            continue;
        }
        ASSERT_EQ(st.MFAnzahl, 1) << f.x;
        EXPECT_EQ(st.MF[0].Bez, f.bez);
        EXPECT_EQ(st.MF[0].Cursor, f.cursor);
        EXPECT_EQ(st.CursorPfeil, f.cursor);
        EXPECT_EQ(s->SignalAnzeige, (f.x - 5) / 20 + 1);
    }
    // The field-strength table alone also shows part 3.
    s->rfZeigen = false;
    s->FeldstarkZeigen = true;
    Test(45, 5);
    EXPECT_EQ(st.MFAnzahl, 1);

    Test(5, 5);
    EXPECT_EQ(st.MF.at(0), (HitCandidate{TEArt::Achszaehler, "SI1", "Achszähler N1", 0, kCursorCodeSizeAll}));
    EXPECT_EQ(FlaechenCursor(st, false, false), PlanCursor::Drag);
    // With the last argument set, the cursor follows the candidate's own code; without it, a
    // single hit shows the general drag cursor.
    EXPECT_EQ(FlaechenCursor(st, false, true), PlanCursor::SizeAll);
}

TEST_F(HitTest, TitleBlockAreasAndRows) {
    TSchriftfeld& s = *doc.Schriftfeld;
    s.schDarst = 0;
    s.FPoints = {0, 0, 100, 100};
    // The areas are nested around the same corner, so one point can hit all of them: Bereichkm is
    // the current split and Bereich2 the connection table.
    s.Bereichkm = {0, 0, 50, 50};
    s.Bereich2 = {0, 0, 40, 40};
    s.GWZeigen = true;
    s.GV[1].EAnzeige = "komplett";
    s.GV[1].GVTechnik = "Technik X";
    s.GV[1].GVx1AN = 0;
    s.GV[1].GVx2AN = 30;
    // The row's band reaches above this value: the point at y = 15 hits a row placed at 20.
    s.GV[1].GVyAN = 20;

    Test(5, 15);
    ASSERT_EQ(Bez(), (std::vector<std::string>{"Schriftfeld", "Stromaufteilung", "Gesamtverbindungstabelle",
                                                "Gesamtverbindung 1 (Technik X)"}));
    EXPECT_EQ(st.MF[0].Cursor, kCursorCodeDrag);
    EXPECT_EQ(st.MF[1].Cursor, kCursorCodeSizeAll);
    EXPECT_EQ(st.MF[3].Cursor, kCursorCodeSizeNS);
    EXPECT_EQ(st.MF[3].Bild, 1);
    EXPECT_EQ(st.MF[3].FF, "SS01");
    // The title block is numbered by area, 1 to 4, and the last hit wins: frame, split, table and
    // row all match, so 4 remains.
    EXPECT_EQ(s.SchriftfeldAnzeige, 4);
    EXPECT_EQ(s.GVIndex, 1);

    // Whichever area is chosen, the title block keeps the last area hit.
    ASSERT_TRUE(KandidatWaehlen(st, mrNo));
    EXPECT_EQ(KandidatAufloesen(doc, st).PlanObjekt, TElement::SSSfeld);

    // Outside the row band and with the table hidden: current split wins.
    s.GWZeigen = false;
    // (45, 45) lies inside the split area, which ends at 50, but outside the table area, which
    // ends at 40.
    Test(45, 45);
    EXPECT_EQ(Bez(), (std::vector<std::string>{"Schriftfeld", "Stromaufteilung"}));
    EXPECT_EQ(s.SchriftfeldAnzeige, 2);

    // Alt: the frame is no candidate; a layout without a title block neither.
    Test(45, 45, true);
    EXPECT_EQ(Bez(), (std::vector<std::string>{"Stromaufteilung"}));
    s.schDarst = 2;
    // (70, 70) lies in the frame alone. Layout 2 takes the frame out of the test and the area
    // number falls back to 0, until EPSchriftfeld brings the frame back below.
    Test(70, 70);
    EXPECT_EQ(st.MFAnzahl, 0);
    EXPECT_EQ(s.SchriftfeldAnzeige, 0);
    s.EPSchriftfeld = true;
    Test(70, 70);
    EXPECT_EQ(st.MFAnzahl, 1);

    // A row without a text is no candidate.
    s.GV[1].EAnzeige.clear();
    Test(5, 15);
    // The frame and the split remain. The table area also covers this point but is still switched
    // off.
    EXPECT_EQ(st.MFAnzahl, 2);
}

TEST_F(HitTest, RowsBeyondWhatTheTitleBlockHoldsAreNotTested) {
    TSchriftfeld& s = *doc.Schriftfeld;
    s.GV[1].EAnzeige = "Verbindung";
    s.GV[1].GVx2AN = 30;
    // The frame and the areas are out of reach and the other rows have no text, so the single hit
    // is row 1. The search has to stop at the end of GV whatever count is stored.
    s.GVAnzahl = 7; // more than the list holds, as a damaged file may claim
    Test(5, 150);
    EXPECT_EQ(st.MFAnzahl, 1);
}

TEST_F(HitTest, LineParts) {
    TStrecke* f = Strecke("ST1", "Nordbahn", {0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {60, 0, 70, 10});
    const struct {
        int x;
        const char* bez;
        // Parts 2 and 4 of a line are candidates too, though with an empty caption and no cursor.
        // The part number follows from x as for signals: (45 - 5) / 20 + 1 = 3.
        std::int32_t cursor;
    } faelle[] = {{5, " Streckengleis Nordbahn", kCursorCodeSizeAll},
                  {25, "", 0},
                  {45, " Streckendaten Nordbahn", kCursorCodeSizeAll},
                  {65, "", 0}};
    for (const auto& fall : faelle) {
        Test(fall.x, 5);
        ASSERT_EQ(st.MFAnzahl, 1) << fall.x;
        EXPECT_EQ(st.MF[0], (HitCandidate{TEArt::Strekke, "ST1", fall.bez, 0, fall.cursor}));
        EXPECT_EQ(f->StreckeAnzeige, (fall.x - 5) / 20 + 1);
    }
}

TEST_F(HitTest, CandidateWithoutCursorDoesNotInheritAnEarlierOne) {
    Strecke("ST1", "L", {0, 0, 10, 10}, {20, 0, 30, 10});
    Test(5, 5);
    EXPECT_EQ(st.CursorPfeil, kCursorCodeSizeAll);
    Test(25, 5);
    EXPECT_EQ(st.MF.at(0).Cursor, 0);
    // The code must fall back to 0 on each search. Otherwise the arrow from the track would still
    // show over a part that cannot be moved that way.
    EXPECT_EQ(st.CursorPfeil, 0);
    EXPECT_EQ(FlaechenCursor(st, false, true), PlanCursor::Default);
}

TEST_F(HitTest, ProfilesOfLines) {
    TStrecke* f = Strecke("ST1", "Nordbahn", kNirgends);
    // Sections and profiles are both enlarged to three entries, so that index 2 is a real profile
    // beside index 1.
    f->Gleis.resize(3);
    f->GlOLA.resize(3);
    Profil(*f, 1, 100, 100);
    Profil(*f, 2, 100, 100);
    // Profile 2 lies exactly over profile 1 but has no picture, so it must not show up as a third
    // candidate.
    f->GlOLA[2].IstBild = false;
    f->Beproo = true;
    Signal("SI1", "A", {100, 100, 110, 110});

    Test(105, 105);
    // The number in front of the caption is the position in the candidate list, here second after
    // the signal. The number at its end is the profile index, which Bild also holds.
    ASSERT_EQ(Bez(), (std::vector<std::string>{"Lichtsignal A", "2 Oberleitung NordbahnQuerprofil Bild 1"}));
    EXPECT_EQ(st.MF[1].Bild, 1);
    EXPECT_EQ(st.MF[1].Cursor, kCursorCodeSizeAll);
    EXPECT_EQ(f->StreckeAnzeige, 4);

    // Choosing the profile remembers it in the line; choosing the line itself clears it.
    ASSERT_TRUE(KandidatWaehlen(st, mrNo));
    PlanSelection w = KandidatAufloesen(doc, st);
    EXPECT_EQ(w.PlanObjekt, TElement::Strecke);
    EXPECT_EQ(w.MausStrecke, f);
    EXPECT_EQ(f->BildAk, 1);

    // With the Alt key, profiles drawn beside or above the line are skipped.
    f->GlOLA[1].VertBild = true;
    // The third argument is the Alt key. The signal is still found, so only the profile drops out
    // and the count goes from 2 to 1.
    Test(105, 105, true);
    EXPECT_EQ(st.MFAnzahl, 1);
    Test(105, 105, false);
    EXPECT_EQ(st.MFAnzahl, 2);

    // Without the multi-conductor calculation profiles are no candidates.
    f->Beproo = false;
    Test(105, 105);
    EXPECT_EQ(st.MFAnzahl, 1);

    // A profile window far outside the screen's range is a miss, not an error.
    f->Beproo = true;
    // Scaled by 3 this gives 6,000,000,000, which does not fit into 32 bits. Moving the mouse must
    // not end in the range error that a shift of the line reports.
    f->GlOLA[1].NAxOLA = 2'000'000'000;
    doc.FPlanZoom = 3;
    EXPECT_NO_THROW(Test(105, 105));
}

TEST_F(HitTest, SketchSwitchOffLeavesOnlyTVsAndProfiles) {
    Gleis("GL1", "W1", TEArt::Weiche, {0, 0, 10, 10});
    Signal("SI1", "A", {0, 0, 10, 10});
    TTeilVerb* t = TV("TV1", "Signale", {0, 0, 10, 10});
    TStrecke* f = Strecke("ST1", "L", {0, 0, 10, 10});
    Profil(*f, 1, 0, 0);
    f->Beproo = true;
    Stempel("ZE1", "Speisung", TEArt::UfwSp, {0, 0, 10, 10});

    Test(5, 5);
    // Six different kinds share one spot, so this fixes the order of the search: tracks, signals,
    // TVs, lines with their profiles, stamps. A change of that order would change the leading
    // numbers and which button belongs to which element.
    EXPECT_EQ(Bez(), (std::vector<std::string>{"1 Weiche W1", "Lichtsignal A", "TV Abstände Signale",
                                                " Streckengleis L", "5 Oberleitung LQuerprofil Bild 1",
                                                "Speiseleitung Speisung"}));
    EXPECT_EQ(st.MF[2].Art, TEArt::TeilVV);
    EXPECT_EQ(st.MF[2].Cursor, kCursorCodeSizeNS);
    EXPECT_EQ(st.MF[5].Cursor, kCursorCodeSizeAll);
    EXPECT_EQ(st.QuerAnTV, t);

    // With the sketch off, the profile moves from fifth to second place and its caption is
    // numbered anew.
    doc.Skizze = false;
    Test(5, 5);
    EXPECT_EQ(Bez(), (std::vector<std::string>{"TV Abstände Signale", "2 Oberleitung LQuerprofil Bild 1"}));
}

TEST_F(HitTest, TVParts) {
    TTeilVerb* a = TV("TV1", "Erste", {0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10});
    TTeilVerb* b = TV("TV2", "Zweite", {0, 0, 10, 10});
    Test(5, 5);
    EXPECT_EQ(st.MFAnzahl, 2);
    EXPECT_EQ(st.QuerAnTV, b); // the last frame in chain order
    EXPECT_EQ(a->TVAnzeige, 1);

    // Currents and intermediate values only when they are shown.
    a->StromZeigen = a->ZWZeigen = false;
    Test(25, 5);
    EXPECT_EQ(st.MFAnzahl, 0);
    // The TV remembered by the previous call is forgotten; only a hit on a TV's frame sets it.
    EXPECT_EQ(st.QuerAnTV, nullptr);
    a->StromZeigen = a->ZWZeigen = true;
    Test(25, 5);
    EXPECT_EQ(Bez(), (std::vector<std::string>{"TV Ströme Erste"}));
    EXPECT_EQ(a->TVAnzeige, 2);
    Test(45, 5);
    EXPECT_EQ(Bez(), (std::vector<std::string>{"TV Zwischenwerte Erste"}));
    EXPECT_EQ(a->TVAnzeige, 3);
    ASSERT_EQ(st.MFAnzahl, 1);
    EXPECT_EQ(KandidatAufloesen(doc, st).MausTV, a);
}

TEST_F(HitTest, TracksAndStampsResolveByKind) {
    TGleis* w = Gleis("GL1", "W1", TEArt::GspLi, {0, 0, 10, 10});
    Gleis("GL2", "I", TEArt::InselGleis, {20, 0, 30, 10});
    TStempel* z = Stempel("ZE1", "Notiz", TEArt::Anmerkung, {40, 0, 50, 10});

    Test(5, 5);
    EXPECT_EQ(Bez(), (std::vector<std::string>{"1 Gleissperre W1"}));
    PlanSelection sel = KandidatAufloesen(doc, st);
    EXPECT_EQ(sel.PlanObjekt, TElement::Gleis);
    EXPECT_EQ(sel.MausGleis, w);

    // A track of kinds 8 to 11 is a candidate, but choosing it selects nothing.
    Test(25, 5);
    EXPECT_EQ(Bez(), (std::vector<std::string>{"1 I"}));
    // Such a track still counts as a hit and gets its number and name, so a caller must be ready
    // for Nichts even after a successful search.
    EXPECT_EQ(KandidatAufloesen(doc, st).PlanObjekt, TElement::Nichts);

    Test(45, 5);
    EXPECT_EQ(Bez(), (std::vector<std::string>{"Notiz"}));
    sel = KandidatAufloesen(doc, st);
    EXPECT_EQ(sel.PlanObjekt, TElement::Stemp);
    EXPECT_EQ(sel.MausStempel, z);

    // An identifier no chain holds any more chooses nothing.
    z->FIndex = "ZE9";
    EXPECT_EQ(KandidatAufloesen(doc, st).PlanObjekt, TElement::Nichts);
}

TEST_F(HitTest, PreselectionKeepsTheChosenCursor) {
    Signal("SI1", "A", {0, 0, 10, 10}, {20, 0, 30, 10});
    doc.Signalkette->kmText.ist = true;
    Test(25, 5);
    EXPECT_EQ(st.CursorPfeil, kCursorCodeSizeNS);
    // The point (5, 5) is the signal's frame, whose own code would be SizeAll. With the last
    // argument set, the new search leaves the cursor of the chosen km text alone.
    ObjekteDrunter(doc, st, 5, 5, true, true);
    EXPECT_EQ(st.CursorPfeil, kCursorCodeSizeNS);
    EXPECT_EQ(FlaechenCursor(st, true, true), PlanCursor::SizeNS);
    // Without the last argument the general drag cursor appears, preselected or not.
    EXPECT_EQ(FlaechenCursor(st, true, false), PlanCursor::Drag);
}

TEST_F(HitTest, TitleBlockDragAreasArePlainRectangles) {
    TSchriftfeld& s = *doc.Schriftfeld;
    s.Bereich2 = {10, 10, 20, 20};
    s.Bereichkm = {15, 15, 30, 30};
    // (15, 15) lies in the overlap, and both answers are given independently instead of the first
    // one winning. At (20, 20) the table area has ended, because its right and bottom edges are
    // excluded.
    const auto a = TitelblockZiehbereiche(s, 15, 15);
    EXPECT_TRUE(a.FindGVTab);
    EXPECT_TRUE(a.FindOSA);
    const auto b = TitelblockZiehbereiche(s, 20, 20);
    EXPECT_FALSE(b.FindGVTab);
    EXPECT_TRUE(b.FindOSA);
}

// The frames of what a signal and a line draw beside themselves are set as
// the plan is opened, not by a first paint: a plan never painted finds the
// signal's table, its cable and the line's band where they are drawn.
TEST(HitTestOpened, FramesStandBeforeAnyPaint) {
    std::string datei;
    {
        // The plan is built, calculated and written inside this block, so it is gone before
        // loading starts. What the search finds later can only come from the file and from what
        // loading sets up.
        beb::test::TVPlan p;
        TStrecke* st = p.line();
        st->PlanStrecke.GleisA = 300;
        st->PlanStrecke.GleisW = 500;
        st->PlanStrecke.GleisY = 400;
        TSignal* a = p.signal("A", 10, 100);
        TSignal* b = p.signal("B", 12, 200);
        beb::test::TVPlan::cable(a, b, 1);
        // The cable runs at height 60 between the signals at x = 100 and x = 200, so the point
        // (150, 61) used below lies midway and just under it.
        a->SKabel.SigyRf = 60;
        a->FeldstarkZeigen = true;
        a->NAxFeldStark = 200;
        a->NAyFeldStark = 150;
        p.tv("1", a, b, st);
        p.doc.Schriftfeld->SkizzeAnSp = true;
        p.calc();
        datei = (beb::test::TestDir() / "plan.beb").string();
        const std::vector<std::uint8_t> bytes = WritePlan(p.doc);
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before it is opened for reading.
        std::ofstream(datei, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     std::streamsize(bytes.size()));
    }
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msg;
    PlanDocument doc(host);
    LoadFromFile(doc, datei, msg);
    // The expected points are given in plan units, so the zoom is set to 1 after loading, whatever
    // the file or the document brought along.
    doc.FPlanZoom = 1;
    const struct {
        TPoint p;
        const char* bez;
    } faelle[] = {
        {{205, 155}, "rF-Kurve Lichtsignal A"}, // the field-strength table
        {{150, 61}, "rF-Kabel Lichtsignal A"},  // the cable from A to B
        {{310, 400}, " Streckendaten A-Stadt - B-Stadt"}, // the line's band
    };
    for (const auto& f : faelle) {
        PlanHitState st;
        ObjekteDrunter(doc, st, f.p.X, f.p.Y, false, false);
        std::vector<std::string> bez;
        for (const auto& k : st.MF) bez.push_back(k.Bez);
        // Looks for the caption anywhere in the list, because other parts of the drawing may lie
        // under the same point.
        EXPECT_NE(std::find(bez.begin(), bez.end(), f.bez), bez.end()) << f.bez;
    }
}
