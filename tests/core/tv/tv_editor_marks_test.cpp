#include "tvdlg_support.h"

#include <gtest/gtest.h>

using namespace beb;
using beb::test::TVDialogPlan;

TEST(TVDialogMarks, SwitchingParksOrPlacesTheWindow) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.D);
    t->NAyVersatzKS1 = 0;
    p.ed.Check(TVCtl::CCBLinieKS1, true);
    ASSERT_TRUE(t->KS1Zeigen);
    p.ed.Check(TVCtl::CBKS1, false);
    EXPECT_EQ(t->AnfkmKS1, -1100);
    EXPECT_EQ(t->EndkmKS1, 1100);
    EXPECT_FALSE(t->KS1Zeigen);
    EXPECT_EQ(t->NAyVersatzKS1, 10);
    EXPECT_FALSE(p.visible(TVCtl::CCBLinieKS1));
    EXPECT_FALSE(p.view()[TVCtl::LabelIK].enabled);

    // Typing the place of a switched-off point keeps its window parked.
    p.type(TVCtl::EditkmIK, "12,5");
    EXPECT_EQ(t->MkmKS1, 12.5);
    EXPECT_EQ(t->AnfkmKS1, -1100);
    p.ed.Check(TVCtl::CBKS1, true);
    EXPECT_EQ(t->AnfkmKS1, 9.5);
    EXPECT_EQ(t->EndkmKS1, 15.5);
    EXPECT_TRUE(p.view()[TVCtl::LabelIK].enabled);

    // On a line with falling kilometres the window runs the other way.
    p.st->PlanStrecke.Steigung = false;
    p.ed.Check(TVCtl::CBKS1, true);
    EXPECT_EQ(t->AnfkmKS1, 15.5);
    EXPECT_EQ(t->EndkmKS1, 9.5);
}

TEST(TVDialogMarks, TooLargeInputIsClampedWithTheRedLabel) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.D);
    EXPECT_TRUE(p.said([&] { p.type(TVCtl::EditIK, "1234"); }).empty());
    EXPECT_EQ(t->ITVK, 999.999);
    TVView v = p.view();
    EXPECT_TRUE(v[TVCtl::EditIK].silver);
    EXPECT_EQ(v[TVCtl::EditIK].text, "999,999");
    EXPECT_EQ(v[TVCtl::LabelFehlerStrom].text, "Eingabe zu groß (max 1000)");
    // Leaving shows the clamped value; the message stays until a valid value.
    p.ed.Leave(TVCtl::EditIK);
    EXPECT_TRUE(p.view()[TVCtl::EditIK].silver);
    p.type(TVCtl::EditIB, "2,5");
    v = p.view();
    EXPECT_EQ(t->ITVB, 2.5);
    EXPECT_EQ(v[TVCtl::LabelFehlerStrom].text, "");
    EXPECT_FALSE(v[TVCtl::EditIB].silver);

    // The comma clean-up keeps one comma; a lone minus is how a negative km
    // begins: nothing is stored and no box comes up (the field says it).
    p.type(TVCtl::EditIB, "1,2,5");
    EXPECT_EQ(t->ITVB, 1.25);
    EXPECT_EQ(p.text(TVCtl::EditIB), "1,25");
    EXPECT_EQ(p.said([&] { p.type(TVCtl::EditkmIK, "-"); }), "");
    EXPECT_EQ(t->MkmKS1, 100.0);
    // The feeding station's kilometre lets a lone minus pass; Enter then
    // does not close until the next refresh.
    EXPECT_TRUE(p.said([&] { p.type(TVCtl::EditkmUfw, "-"); }).empty());
    p.ed.Close(CloseWay::Enter);
    EXPECT_FALSE(p.view().close);
    // Enter confirmed the field as leaving it does: the stored place again,
    // and why the sign was not taken.
    EXPECT_EQ(p.text(TVCtl::EditkmUfw), "0,000");
    EXPECT_EQ(p.label(), "'-' ist keine Zahl; es bleibt 0,000");
    p.ed.Close(CloseWay::Enter);
    EXPECT_TRUE(p.view().close);
}

TEST(TVDialogMarks, OffsetEditorsKeepLinesOutsideTheTV) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.D); // km 10..16, plan x 100..250
    p.type(TVCtl::EditkmUfw, "8");
    p.ed.Check(TVCtl::CBUfw, true); // window 5..11: starts before the TV
    p.ed.Check(TVCtl::CCBLinieUfw, true);
    ASSERT_EQ(t->NahUfw1, 4);
    TVView v = p.view();
    EXPECT_TRUE(v[TVCtl::LabelVersatzlinksUfw].visible);
    EXPECT_EQ(v[TVCtl::LabelVersatzlinksUfw].text, "max 95");
    EXPECT_TRUE(v[TVCtl::NENAxliVersatzUfw].visible);
    EXPECT_FALSE(v[TVCtl::NENAxreVersatzUfw].visible);
    p.type(TVCtl::NENAxliVersatzUfw, "120");
    EXPECT_EQ(t->NAxliUfw + t->NAxliVersatzUfw, 95);
    EXPECT_EQ(p.text(TVCtl::NENAxliVersatzUfw), "95");
    EXPECT_EQ(p.text(TVCtl::LabelkmNahUfwli), "links km=8,000/xPlan=95");

    // Hiding the lines takes the offset back.
    p.ed.Check(TVCtl::CCBLinieUfw, false);
    EXPECT_EQ(t->NAxliVersatzUfw, 0);

    // KS2 with its window end beyond the TV's end.
    p.D->Null.X = 400;
    p.type(TVCtl::EditkmIK3, "17");
    p.ed.Check(TVCtl::CBKS2, true); // window 14..20
    p.ed.Check(TVCtl::CCBLinieKS2, true);
    ASSERT_EQ(t->NahKS22, 5);
    v = p.view();
    EXPECT_EQ(v[TVCtl::LabelVersatzrechtsKS2].text, "min 405");
    p.type(TVCtl::NENAxreVersatzKS2, "300");
    EXPECT_EQ(t->NAxreKS2 + t->NAxreVersatzKS2, 405);

    // Position fields stay inside the plot.
    p.type(TVCtl::NENAxStrom, "5000");
    EXPECT_EQ(t->NAxIA, kStandardPrintSettings.maxGrenzeX);
    p.type(TVCtl::NENAyVersatzKS2, "5000");
    EXPECT_EQ(t->NAyKS2 + t->NAyVersatzKS2, kStandardPrintSettings.maxGrenzeY);
}

TEST(TVDialogMarks, PositionsStayInsideTheHandedPlotLimits) {
    TVDialogPlan p;
    PrintSettings plot;
    plot.maxGrenzeX = 700;
    plot.maxGrenzeY = 500;
    p.ed.SetPrintSettings(&plot);
    TTeilVerb* t = p.open(p.A, p.D);
    p.type(TVCtl::NENAxStrom, "5000");
    EXPECT_EQ(t->NAxIA, 700);
    p.type(TVCtl::NENAxStrom, "650");
    EXPECT_EQ(t->NAxIA, 650);
}

TEST(TVDialogMarks, NearZoneSwitchAndCurrentTakers) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.D);
    p.ed.Check(TVCtl::CBKS2, true);
    p.ed.Check(TVCtl::CCBLinieKS1, true);
    p.ed.Check(TVCtl::CCBLinieKS2, true);
    p.ed.Check(TVCtl::CBNahbereich, false);
    EXPECT_FALSE(t->KS1Zeigen);
    EXPECT_FALSE(t->KS2Zeigen);

    EXPECT_TRUE(p.visible(TVCtl::LabelkmNahKS1li));
    t->StromKNehmer = true;
    p.ed.Refresh();
    TVView v = p.view();
    EXPECT_FALSE(v[TVCtl::LabelkmNahKS1li].visible);
    EXPECT_FALSE(v[TVCtl::LabelkmNahKS2re].visible);

    // The traction-current controls follow its switch.
    p.ed.Check(TVCtl::CBBStrom, false);
    v = p.view();
    EXPECT_FALSE(v[TVCtl::EditIB].enabled);
    EXPECT_FALSE(v[TVCtl::CBBildIB].visible);
    EXPECT_EQ(v[TVCtl::LabelIFF].text, "IF");
    EXPECT_FALSE(v[TVCtl::EditIB2].visible);

    // Leaving the traction current's kilometre leaves the short circuit's window alone.
    p.ed.Check(TVCtl::CBKS1, false);
    p.type(TVCtl::EditkmIB, "3");
    p.ed.Leave(TVCtl::EditkmIB);
    EXPECT_EQ(t->kmTVB, 3.0);
    EXPECT_EQ(t->AnfkmKS1, -1100);
}
