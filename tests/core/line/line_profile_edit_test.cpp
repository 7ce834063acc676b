/*
 * Checks the editing of a line's conductor profiles, partly through the dialog (LineEditor on a
 * Plan) and partly by calling the profile functions on a bare TGlOLA or TStrecke. The dialog tests
 * open a line, send cell edits, choices and clicks, then read the result from the line itself and
 * from the dialog's view. Profiles and their rows count from 1. Rows taken over from a reference
 * line stand behind the line's own rows, so a standard profile of 10 rows grows to 14.
 */
#include "core/line/line_profile_edit.h"
#include "linedlg_test_support.h"

#include <gtest/gtest.h>

using namespace beb;
using namespace beb::linedlg_test;
using C = LineCtl;

namespace {

// The result counts from 0, so row k of the profile is found at index k - 1.
std::vector<std::string> Bez(const TGlOLA& P) {
    std::vector<std::string> v;
    for (int k = 1; k <= P.OLALtgZahl; ++k) v.push_back(P.OLALtg[std::size_t(k)].Gleisbez);
    return v;
}

// A multi-conductor line whose profile 1 is the sorted standard profile.
TStrecke* MehrleiterLinie(Plan& plan, const std::string& id, const std::string& name) {
    TStrecke* s = plan.Line(id, name);
    s->Beproo = true;
    s->Sortieren(1);
    return s;
}

} // namespace

TEST(LineProfileEdit, TypeChoiceGetsItsCompanionAtTheRefresh) {
    Plan plan;
    TStrecke* s = MehrleiterLinie(plan, "ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    e.Cell(C::OLAGrid, 5, 1, 9, "Gleis R65"); // the type cell of row 5 ("Vl1")
    const TGlOLA& P = s->GlOLA[1];
    int r = 0;
    // The refresh may sort the edited row to another place, so the row is looked up by its type
    // instead of being expected at row 5.
    for (int k = 1; k <= P.OLALtgZahl; ++k)
        if (P.OLALtg[std::size_t(k)].LtgArt == ltg::GleisR65) r = k;
    ASSERT_GT(r, 0);
    EXPECT_EQ(P.OLALtg[std::size_t(r)].Gleisbez, "Gl");
    EXPECT_EQ(P.OLALtg[std::size_t(r)].Ltgshoehe, 0.0);
    // A companion carries the negated type of its conductor and stands directly behind it.
    EXPECT_EQ(P.OLALtg[std::size_t(r + 1)].LtgArt, -ltg::GleisR65);
    EXPECT_EQ(e.View()[C::OLAGrid].grid.cells[std::size_t(r + 1)][1], "-(linkes Gleis R65 +0.7m)");
}

TEST(LineProfileEdit, AddStopsAt29Rows) {
    TGlOLA P;
    P.OLALtgZahl = 28;
    LeiterAnfuegen(P);
    EXPECT_EQ(P.OLALtgZahl, 29);
    EXPECT_EQ(P.OLALtg[29].LtgArt, ltg::GleisUIC60);
    EXPECT_EQ(P.OLALtg[29].Gleisabstand, -9.0);
    LeiterAnfuegen(P);
    EXPECT_EQ(P.OLALtgZahl, 29);
}

TEST(LineProfileEdit, DeletingTheReferenceTrackFindsItAgainByName) {
    TGlOLA P;
    StandardProfilSetzen(P);
    Sortieren(P); // Fd(1) Hs(1) Fd(2) Hs(2) Vl1 Vl2 Gl(1) Gl(1) Gl(2) Gl(2)
    P.BezugsgleisOrd1 = 7;
    // Row 8 is the left rail, also named "Gl (1)". It moves up to row 7 on the deletion, and its
    // distinct 1.25 shows that KabelAbstand is taken from the row found.
    P.OLALtg[8].Gleisabstand = 1.25;
    LeiterLoeschen(P, 7);
    EXPECT_EQ(P.OLALtgZahl, 9);
    EXPECT_EQ(P.BezugsgleisOrd1, 7) << "the left rail now stands at row 7 and carries the name";
    EXPECT_EQ(P.KabelAbstand, 1.25);

    // Rows 1 to 6 were not touched by the first deletion, so "Vl1" still stands at row 5. Its name
    // occurs once, which forces the fallback to row 1.
    P.BezugsgleisOrd1 = 5; // "Vl1"
    LeiterLoeschen(P, 5);
    EXPECT_EQ(P.BezugsgleisOrd1, 1) << "no row carries the name any more";
    EXPECT_EQ(P.KabelAbstand, P.OLALtg[1].Gleisabstand);

    TGlOLA eins;
    eins.OLALtgZahl = 1;
    eins.OLALtg[1].Gleisbez = "X";
    LeiterLoeschen(eins, 1);
    EXPECT_EQ(eins.OLALtgZahl, 1) << "a single row stays";
}

TEST(LineProfileEdit, MovingConductorsInTheStandardProfile) {
    Plan plan;
    TStrecke* s = MehrleiterLinie(plan, "ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    e.Choose(C::OLAGrid, 5, "");
    // This button moves towards higher row numbers: row 5 changes places with row 6, and the
    // selection follows.
    e.Click(C::SpeedButtonrauf);
    EXPECT_EQ(e.Row(LineGrid::OLA), 6);
    EXPECT_EQ(Bez(s->GlOLA[1])[4], "Vl2");
    EXPECT_EQ(Bez(s->GlOLA[1])[5], "Vl1");

    // Row 3 is "Fd (2)" with its companion in row 4. Both pass the pair in rows 1 and 2, so the
    // selection goes from 3 to 1.
    e.Choose(C::OLAGrid, 3, "");
    e.Click(C::SpeedButtonrunter);
    EXPECT_EQ(e.Row(LineGrid::OLA), 1);
    const auto b = Bez(s->GlOLA[1]);
    EXPECT_EQ(std::vector<std::string>(b.begin(), b.begin() + 4),
              (std::vector<std::string>{"Fd (2)", "Hs (2)", "Fd (1)", "Hs (1)"}));

    // Companions take no part; a missing neighbour moves nothing.
    TGlOLA P = s->GlOLA[1];
    EXPECT_EQ(LeiterRauf(P, 2), 2);
    EXPECT_EQ(LeiterRauf(P, P.OLALtgZahl), P.OLALtgZahl);
}

TEST(LineProfileEdit, MirroringTheReferenceProfile) {
    Plan plan;
    TStrecke* ref = MehrleiterLinie(plan, "ST1", "Ref");
    TStrecke* s = MehrleiterLinie(plan, "ST2", "B");
    s->GlOLA[1].OLAHoehe = 40;
    LineEditor e;
    plan.Open(e, s);
    e.Choose(C::CBBezugStr, 0, "Ref");
    ASSERT_EQ(s->StreckeBezugObj, ref);
    // Set only after the reference was chosen, so the 18 expected below must come from choosing
    // the profile to mirror.
    ref->GlOLA[1].OLAHoehe = 18;
    e.Choose(C::CBOLASpiegel, 1, "");
    const TGlOLA& P = s->GlOLA[1];
    EXPECT_EQ(P.OLAHoehe, 18);
    // 10 own rows plus two rails, each with its left rail.
    ASSERT_EQ(P.OLALtgZahl, 14);
    for (int k = 11; k <= 14; ++k) {
        EXPECT_TRUE(P.OLALtg[std::size_t(k)].Uebernommen) << k;
        EXPECT_EQ(e.View()[C::OLAGrid].grid.cells[std::size_t(k)][0].find('B') != std::string::npos, true) << k;
    }
    EXPECT_EQ(P.OLALtg[11].Gleisbez, "Gl (1)");
    EXPECT_EQ(P.OLALtg[13].Gleisbez, "Gl (2)");
    EXPECT_EQ(e.View()[C::LabelBildBezug].text, "mit Profil 1 verknüpft");

    // Differs from both 40 and 18, so dropping the link is seen to restore neither height.
    s->GlOLA[1].OLAHoehe = 33;
    e.Choose(C::CBOLASpiegel, 0, "");
    EXPECT_EQ(P.OLALtgZahl, 10);
    EXPECT_EQ(P.OLAHoehe, 33) << "the window keeps its size";
    EXPECT_EQ(e.View()[C::LabelBildBezug].text, "kein Verknüpfung");
}

TEST(LineProfileEdit, ClosingRenewsTakenOverRowsInEveryLine) {
    Plan plan;
    TStrecke* l1 = MehrleiterLinie(plan, "ST1", "Eins");
    TStrecke* l2 = MehrleiterLinie(plan, "ST2", "Zwei");
    TStrecke* l3 = MehrleiterLinie(plan, "ST3", "Drei");
    for (TStrecke* s : {l2, l3}) {
        BezugStreckeSetzen(*s, plan.Kette(), "Eins");
        s->GlOLA[1].BildBezug1 = 1;
    }
    BezugsgleiseAktualisieren(plan.Kette());
    EXPECT_EQ(l2->GlOLA[1].OLALtgZahl, 14);

    // The reference rails change in the dialog of line 1.
    LineEditor e;
    plan.Open(e, l1);
    // Row 7 is the first rail of the reference, and its copy is row 11 in the other lines. The
    // cell takes a decimal comma.
    e.Cell(C::OLAGrid, 7, 3, -1, "2,5");
    e.End();
    for (TStrecke* s : {l2, l3}) {
        EXPECT_EQ(s->GlOLA[1].OLALtgZahl, 14);
        EXPECT_EQ(s->GlOLA[1].OLALtg[11].Gleisabstand, 2.5);
        EXPECT_EQ(s->GlOLA[1].OLALtg[12].LtgArt, -ltg::GleisUIC60);
    }

    // Without multi-conductor calculation in the reference nothing changes,
    // and a link to a profile the reference lacks is skipped.
    l1->Beproo = false;
    // A marker: a renewal would overwrite the 9 with the reference's 2.5.
    l2->GlOLA[1].OLALtg[11].Gleisabstand = 9;
    BezugsgleiseUebernehmen(*l2, plan.Kette());
    EXPECT_EQ(l2->GlOLA[1].OLALtg[11].Gleisabstand, 9.0);
    l1->Beproo = true;
    l2->GlOLA[1].BildBezug1 = 5;
    BezugsgleiseUebernehmen(*l2, plan.Kette());
    EXPECT_EQ(l2->GlOLA[1].OLALtgZahl, 14);
}

TEST(LineProfileEdit, LeavingTheReferenceDropsTakenOverRows) {
    Plan plan;
    MehrleiterLinie(plan, "ST1", "Eins");
    TStrecke* s = MehrleiterLinie(plan, "ST2", "Zwei");
    BezugStreckeSetzen(*s, plan.Kette(), "Eins");
    s->GlOLA[1].BildBezug1 = 1;
    // The row marked as taken over in entry 0 would be dropped if the clean-up did not start at
    // profile 1.
    s->GlOLA[0].OLALtgZahl = 3;
    s->GlOLA[0].OLALtg[3].Uebernommen = true;
    BezugsgleiseUebernehmen(*s, plan.Kette());
    BezugStreckeVerlassen(*s);
    EXPECT_EQ(s->StreckeBezugObj, nullptr);
    EXPECT_EQ(s->StreckeBezugtext, "");
    EXPECT_EQ(s->GlOLA[1].OLALtgZahl, 10);
    EXPECT_EQ(s->GlOLA[1].BildBezug1, 0);
    EXPECT_EQ(s->GlOLA[0].OLALtgZahl, 3) << "profile 0 is no profile";
}

TEST(LineProfileEdit, CopyAndLinkedWindows) {
    TStrecke s;
    AbschnittTeilen(s, LineGrid::Gleis, 1);
    // Emptied so that the 6 rows expected below can only come from the copy. BildAk names the
    // profile copied into, the argument the one copied from.
    s.GlOLA[2].OLALtgZahl = 0;
    s.GlOLA[1].Kabeltiefe = 0.8;
    s.BildAk = 2;
    ProfilKopieren(s, 1);
    EXPECT_EQ(s.GlOLA[2].OLALtgZahl, 6);
    EXPECT_EQ(s.GlOLA[2].Kabeltiefe, 0.8);
    ProfilKopieren(s, 2); // onto itself
    EXPECT_EQ(s.GlOLA[2].OLALtgZahl, 6);

    s.GlOLA[1].NAxOLA = 50;
    s.GlOLA[1].NAyOLA = 230;
    // Mode 1 puts the window to the right of its predecessor, 50 + 60 = 110 at the same height;
    // mode 2 puts it below, 230 + 45 = 275 at the same left edge.
    VerbBildSetzen(s, 1);
    EXPECT_EQ(s.GlOLA[2].NAxOLA, 110);
    EXPECT_EQ(s.GlOLA[2].NAyOLA, 230);
    VerbBildSetzen(s, 2);
    EXPECT_EQ(s.GlOLA[2].NAxOLA, 50);
    EXPECT_EQ(s.GlOLA[2].NAyOLA, 275);
    EXPECT_EQ(ProfilMitte(s.GlOLA[1]), (TPoint{80, 252})); // 50 + 30, 230 + 22.5 to even
}
