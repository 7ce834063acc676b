#include "tvdlg_support.h"

#include <gtest/gtest.h>

using namespace beb;
using beb::test::TVDialogPlan;

namespace {

// Soil bands 0..12 and 12..200 on the line, so that one band row ends at B.
void KappaBis12(TStrecke& st) {
    st.Kappa.resize(3);
    st.Kappa[2] = st.Kappa[1];
    st.Kappa[1].Endkm = st.Kappa[1].EndBkm = 12;
    st.Kappa[2].Anfkm = st.Kappa[2].AnfBkm = 12;
    st.Kappa[1].NAx2Kappa = 999;
}

std::vector<std::int32_t> Xs(const TTeilVerb& t) {
    std::vector<std::int32_t> v;
    for (const TAbschnitt& a : t.TVAbschnitt) v.push_back(a.NAxKabel);
    return v;
}

} // namespace

TEST(TVDialogLayout, SortingKeepsTheReferenceSignalAndSpacesTheRest) {
    TVDialogPlan p;
    KappaBis12(*p.st);
    TTeilVerb* t = p.open(p.A, p.D);
    p.choose(TVCtl::CBSignalFrei, "Signal B");
    p.choose(TVCtl::CBSignalFrei, "Signal C");
    ASSERT_EQ(Xs(*t), (std::vector<std::int32_t>{250, 100, 150, 200}));
    EXPECT_FALSE(p.visible(TVCtl::ButtonTVSort));

    // Entries: D, A, B, C; the interior signal C (entry 3) is the reference.
    p.ed.Choose(TVCtl::CBSignalStart, 4, "");
    EXPECT_EQ(t->TVSortStart, 3);
    EXPECT_TRUE(t->TVSort);
    EXPECT_TRUE(p.visible(TVCtl::ButtonTVSort));
    EXPECT_EQ(p.text(TVCtl::NETVSchritt), "30");
    p.ed.Click(TVCtl::ButtonTVSort);
    EXPECT_EQ(Xs(*t), (std::vector<std::int32_t>{230, 140, 170, 200}));
    EXPECT_EQ(p.A->Null.X, 140);
    EXPECT_EQ(p.B->Null.X, 170);
    EXPECT_EQ(p.D->Null.X, 230);
    // The band row that ends at B's kilometre follows B.
    EXPECT_EQ(p.st->Kappa[1].NAx2Kappa, 170);

    // The end signal as the reference.
    p.D->Null.X = 300;
    p.ed.Choose(TVCtl::CBSignalStart, 1, "");
    EXPECT_EQ(t->TVSortStart, 0);
    p.ed.Click(TVCtl::ButtonTVSort);
    EXPECT_EQ(Xs(*t), (std::vector<std::int32_t>{300, 210, 240, 270}));

    p.ed.Choose(TVCtl::CBSignalStart, 0, "");
    EXPECT_FALSE(t->TVSort);
    EXPECT_EQ(t->TVSortStart, 0);
    for (TVCtl c : {TVCtl::ButtonTVSort, TVCtl::LabelTVSort, TVCtl::NETVSchritt}) EXPECT_FALSE(p.visible(c)) << CtlName(c);

    p.ed.Closed();
    EXPECT_EQ(t->TVSortStart, -1);
}

TEST(TVDialogLayout, AlignmentsBringRowsAndBandsToTheTV) {
    TVDialogPlan p;
    KappaBis12(*p.st);
    p.B->Null.Y = 60;
    TTeilVerb* t = p.open(p.A, p.D);
    p.choose(TVCtl::CBSignalFrei, "Signal B");
    p.type(TVCtl::NENAykmKabel, "77");
    p.ed.Click(TVCtl::ButtonAbgleich);
    for (std::int32_t y : {p.st->NAykmKappa, p.st->NAykmGleise, p.st->NAykmSeile, p.st->NAykmErder, p.st->NAykmFehler})
        EXPECT_EQ(y, 77);
    EXPECT_EQ(t->NAykmNahBereich, 77);
    EXPECT_EQ(p.B->kmText.y, 17);
    EXPECT_EQ(p.A->kmText.y, 77);

    // x alignment: B's boundary moved in the grid carries the band row along.
    p.enter(2, 12, "160");
    ASSERT_EQ(p.B->Null.X, 160);
    p.st->Kappa[1].NAx2Kappa = 1;
    p.ed.Click(TVCtl::ButtonStreckenAbgelich);
    EXPECT_EQ(p.st->Kappa[1].NAx2Kappa, 160);

    // Without a reference line the tools still move the signals.
    p.ed.Click(TVCtl::StreckenwahlButton);
    p.ed.Click(TVCtl::ButtonStreckenAbgelich);
    EXPECT_EQ(p.B->Null.X, 160);
}

TEST(TVDialogLayout, TablePositionFollowsTheGraphicListAndMatrixNeedsTheMultiConductorResult) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C);
    p.type(TVCtl::NENAxZW, "66");
    EXPECT_EQ(t->NAxZW, 66);
    p.ed.Check(TVCtl::CBNAxyZeigen, false);
    EXPECT_FALSE(t->ZWZeigen);
    EXPECT_FALSE(p.view()[TVCtl::CBNAxyZeigen].checked);
    p.doc.GrafListe = true;
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    p.type(TVCtl::NENAyZW, "55");
    EXPECT_EQ(t->NAyGL, 55);
    EXPECT_NE(t->NAyZW, 55);
    // The line asks for no multi-conductor calculation.
    EXPECT_FALSE(p.visible(TVCtl::ButtonMatrix));
    p.ed.Click(TVCtl::ButtonMatrix);
    EXPECT_EQ(p.ed.MatrixSection(), 1);
}
