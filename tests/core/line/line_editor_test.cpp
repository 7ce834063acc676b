#include "core/line/line_profile_edit.h"
#include "linedlg_test_support.h"

#include <gtest/gtest.h>

using namespace beb;
using namespace beb::linedlg_test;

TEST(LineEditor, OpeningChoosesProfileAndPage) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    s->Beproo = true;
    s->BildAk = 0;
    s->StreckeAnzeige = 4;
    s->GlOLA[1].NAxOLA = 50;
    s->GlOLA[1].NAyOLA = 230;
    LineEditor e;
    plan.Open(e, s);
    EXPECT_EQ(s->BildAk, 1);
    EXPECT_TRUE(s->Marked());
    const LineDialogView v = e.View();
    EXPECT_EQ(v.activePage, LinePage::OLA);
    EXPECT_TRUE(v.panelVisible);
    EXPECT_EQ(e.TakePreviewRequest(), (PreviewRequest{6, {80, 252}}));
    EXPECT_EQ(e.TakePreviewRequest(), std::nullopt);
    EXPECT_EQ(v.caption, "Strecke A ändern (Objekt: ST1) max Anzahl [1]");

    // Another part of the line keeps its page; the band diagram opens "Anordnung".
    s->StreckeAnzeige = 0;
    e.End();
    plan.Open(e, s);
    EXPECT_EQ(e.View().activePage, LinePage::OLA);
    s->StreckeAnzeige = 1;
    plan.Open(e, s);
    EXPECT_EQ(e.View().activePage, LinePage::Anordnung);
    EXPECT_FALSE(e.View().panelVisible);
}

TEST(LineEditor, ReferenceLineListAndChoice) {
    Plan plan;
    TStrecke* a = plan.Line("ST1", "A");
    TStrecke* b = plan.Line("ST2", "B");
    plan.Line("ST3", "C");
    b->BezLinieLi = b->BezLinieRe = true;
    LineEditor e;
    plan.Open(e, b);
    LineDialogView v = e.View();
    EXPECT_EQ(v.bezugItems, (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(v.bezugComboVisible);
    EXPECT_EQ(v.bezugText, "keine Bezugsstrecke");
    EXPECT_FALSE(v.bezugButton.visible);
    EXPECT_FALSE(b->BezLinieLi || b->BezLinieRe) << "no reference line, no reference lines drawn";

    a->PlanStrecke.GleisY = 140;
    e.BezugWaehlen("A");
    v = e.View();
    EXPECT_EQ(b->StreckeBezugtext, "ST1");
    EXPECT_FALSE(v.bezugComboVisible);
    EXPECT_EQ(v.bezugButton.caption, "Bezugsstrecke A verlassen");
    EXPECT_EQ(b->NAyBezug, 140);

    // Two lines bearing the name: the later one in chain order.
    TStrecke* c2 = plan.Line("ST4", "A");
    e.BezugWaehlen("A");
    EXPECT_EQ(b->StreckeBezugObj, c2);

    Plan solo;
    TStrecke* s = solo.Line("ST1", "S");
    LineEditor e2;
    solo.Open(e2, s);
    EXPECT_TRUE(e2.View().bezugItems.empty());

    // A line not yet in any chain: no list, and closing finds nothing to do.
    TStrecke neu;
    LineEditor e3;
    e3.Begin(&neu, nullptr, 0, false, {});
    EXPECT_TRUE(e3.View().bezugItems.empty());
    e3.End();
}

TEST(LineEditor, PartialConnectionsAlongTheLineFollowEachChange) {
    Plan plan;
    TStrecke* a = plan.Line("ST1", "A");
    plan.Line("ST2", "B");
    plan.TV("TV1", "ST1");
    plan.TV("TV2", "ST2");
    plan.TV("TV3", "ST1");
    LineEditor e;
    plan.Open(e, a);
    EXPECT_EQ(plan.recalculated, (std::vector<std::string>{"TV1", "TV3"}));
    plan.recalculated.clear();
    e.SeilAnf();
    EXPECT_EQ(plan.recalculated, (std::vector<std::string>{"TV1", "TV3"}));
    plan.recalculated.clear();
    e.End();
    EXPECT_EQ(plan.recalculated, (std::vector<std::string>{"TV1", "TV3"})) << "and once more after closing";
    EXPECT_FALSE(a->Marked());
}

TEST(LineEditor, ConductorButtonsAndCounts) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    s->Beproo = true;
    TGlOLA& P = s->GlOLA[1];
    P.OLALtgZahl = 0;
    for (int i = 0; i < 14; ++i) {
        LeiterAnfuegen(P);
        P.OLALtg[std::size_t(P.OLALtgZahl)].LtgArt = ltg::Rueckleiterseil;
    }
    LineEditor e;
    plan.Open(e, s);
    e.QuelleAnf(); // a rail, and its left rail at the refresh: 16
    for (int i = 0; i < 6; ++i) {
        LeiterAnfuegen(P);
        P.OLALtg[std::size_t(P.OLALtgZahl)].LtgArt = ltg::Verstaerkung;
    }
    e.Refresh();
    ASSERT_EQ(P.OLALtgZahl, 22);
    for (int i = 0; i < 6; ++i) {
        LeiterAnfuegen(P);
        P.OLALtg[std::size_t(P.OLALtgZahl)].LtgArt = ltg::Verstaerkung;
    }
    e.Refresh();
    LineDialogView v = e.View();
    ASSERT_EQ(P.OLALtgZahl, 28);
    EXPECT_TRUE(v.quelleAnf.visible);
    EXPECT_EQ(v.quelleAnf.caption, "nach Zeile 28 anfügen");
    EXPECT_EQ(v.leiterZahl, "28 Einzeleiter");
    EXPECT_EQ(v.seilZahl, "14 Seil(e)");
    e.QuelleAnf();
    EXPECT_EQ(P.OLALtgZahl, 29) << "the new rail's left rail no longer fits";
    EXPECT_FALSE(e.View().quelleAnf.visible);

    e.ZeileWaehlen(LineGrid::OLA, 1);
    v = e.View();
    EXPECT_FALSE(v.runter);
    EXPECT_TRUE(v.rauf);
    EXPECT_EQ(v.quelleLoe.caption, "Zeile 1 löschen");
}

TEST(LineEditor, RopePageFlagsAndButtons) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    LineDialogView v = e.View();
    EXPECT_EQ(v.seil.grid.row, 0);
    EXPECT_EQ(v.seil.btnAnf.caption, "neue Zeile beginnen");
    EXPECT_FALSE(v.seil.btnLoe.visible);
    EXPECT_FALSE(v.seil.btnEinf.visible);

    e.SeilAnf();
    v = e.View();
    EXPECT_TRUE(s->SeilkmAnfZeigen && s->SeilkmEndeZeigen);
    EXPECT_FALSE(v.seil.cbAnf.enabled || v.seil.cbEnde.enabled);
    EXPECT_EQ(v.seil.btnAnf.caption, "nach Zeile 1 anfügen");
    EXPECT_EQ(v.seil.btnLoe.caption, "Zeile 1 löschen");

    e.SeilAnf();
    e.SchalterSetzen(LineFlag::SeilEnde, false);
    v = e.View();
    EXPECT_TRUE(v.seil.cbAnf.enabled && v.seil.cbEnde.enabled);
    EXPECT_TRUE(v.seil.cbAnf.checked);
    EXPECT_FALSE(v.seil.cbEnde.checked);
    EXPECT_EQ(v.seil.btnEinf.caption, "vor Zeile 1 einfügen");

    // Split and join captions follow the current row.
    e.ZeileWaehlen(LineGrid::Kappa, 1);
    e.Teilen(LineGrid::Kappa);
    e.ZeileWaehlen(LineGrid::Kappa, 2);
    v = e.View();
    EXPECT_EQ(v.kappa.btnTeilen.caption, "Zeile 2 teilen");
    EXPECT_FALSE(v.kappa.btnZusam.visible);
    e.ZeileWaehlen(LineGrid::Kappa, 1);
    EXPECT_EQ(e.View().kappa.btnZusam.caption, "Zeile 1+2 vereinen");
}

TEST(LineEditor, GraphicListHidesPlanPositions) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s, true);
    const LineDialogView v = e.View();
    EXPECT_EQ(v.kappa.grid.widths[6], 0);
    EXPECT_EQ(v.gleis.grid.widths[7], 0);
    EXPECT_EQ(v.seil.grid.widths[5], 0);
    EXPECT_EQ(v.seil.grid.widths[6], 0);
    EXPECT_EQ(v.erder.grid.widths[6], 0);
    for (const TablePageView* p : {&v.kappa, &v.gleis, &v.seil, &v.erder}) {
        EXPECT_FALSE(p->neYkm.visible);
        EXPECT_FALSE(p->cbBezug.visible || p->cbAnf.visible || p->cbEnde.visible);
    }
    EXPECT_EQ(v.gleis.grid.widths[6], 0) << "no multi-conductor calculation";
    LineEditor e2;
    plan.Open(e2, s, false);
    EXPECT_EQ(e2.View().kappa.grid.widths[6], 35);
    EXPECT_EQ(e2.View().kappa.grid.cells[1],
              (std::vector<std::string>{"1", "Streck.anfang", "0,000", "Streckenende", "200,000", "0,04", "300"}));
}

TEST(LineEditor, SupplySystemAndFrequency) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    e.SystemWaehlen(1);
    e.FrequenzWaehlen(1);
    EXPECT_EQ(s->OLSystem, 3);
    EXPECT_FALSE(s->Frequenz);
    e.FrequenzWaehlen(0);
    EXPECT_FALSE(s->Frequenz) << "16 2/3 Hz under the 50 Hz system is undone";
    e.SystemWaehlen(4);
    EXPECT_TRUE(s->Frequenz);
    e.SystemWaehlen(0);
    e.FrequenzWaehlen(1);
    EXPECT_EQ(s->OLSystem, 0);
    EXPECT_FALSE(s->Frequenz);
    e.FrequenzWaehlen(0);
    EXPECT_TRUE(s->Frequenz);
    EXPECT_EQ(e.View().freq, 0);
}

TEST(LineEditor, LineDataRules) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    e.maxGrenzeX = 1600;
    e.maxGrenzeY = 1200;
    plan.Open(e, s);
    s->BezText.w = 400;
    EXPECT_EQ(e.ZahlSetzen(LineNum::StrTextX, 500), 500);
    EXPECT_EQ(s->BezText.w, 600);
    s->BezText.x = 350;
    e.ZahlSetzen(LineNum::StrWeite, 300);
    EXPECT_EQ(s->BezText.x, 200);
    EXPECT_EQ(e.ZahlSetzen(LineNum::PlanStrX, 2000), 1600);
    EXPECT_EQ(s->PlanStrecke.GleisX, 1600);
    // The widths are right ends, held at the sheet's x limit.
    EXPECT_EQ(e.ZahlSetzen(LineNum::PlanStrW, 1500), 1500);
    EXPECT_EQ(e.ZahlSetzen(LineNum::PlanStrW, 1700), 1600);
    EXPECT_EQ(e.ZahlSetzen(LineNum::StrWeite, 1500), 1500);
    EXPECT_EQ(s->BezText.w, 1500);

    const EditText t = e.TextSetzen(LineText::Name, Typed(""));
    EXPECT_EQ(t.text, "ST1");
    EXPECT_EQ(t.selLength, 3);
    EXPECT_EQ(s->BezText.t, "ST1");
    e.TextSetzen(LineText::StreckeLi, Typed(std::string(70, 'a')));
    EXPECT_EQ(s->PlanStrecke.StreckeLi.size(), 50u);

    EXPECT_EQ(e.View().streckeAusCaption, "ST1 Aus");
    e.StreckeAus();
    EXPECT_FALSE(s->BezText.ist);
    EXPECT_EQ(e.View().streckeAusCaption, "ST1 An");
    e.StreckeAus();
    EXPECT_EQ(e.View().streckeAusCaption, "ST1 Aus");

    EXPECT_EQ(e.View().strLoeCaption, "ST1 löschen");
    e.StrLoe();
    EXPECT_TRUE(s->Strecketot);
    EXPECT_TRUE(e.CloseRequested());
}

TEST(LineEditor, ProfilePageNeedsMultiConductorCalculation) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    e.SeiteWechseln(LinePage::OLA);
    LineDialogView v = e.View();
    EXPECT_EQ(v.activePage, LinePage::Gleise);
    EXPECT_EQ(v.pageCaptions[3], "kein Profil");
    e.SchalterSetzen(LineFlag::Mehrleiter, true);
    e.SeiteWechseln(LinePage::OLA);
    v = e.View();
    EXPECT_EQ(v.activePage, LinePage::OLA);
    EXPECT_EQ(v.pageCaptions[3], "Fahrleitung");
    e.TakePreviewRequest();
    e.SeiteWechseln(LinePage::Strecke);
    EXPECT_EQ(e.TakePreviewRequest(), (PreviewRequest{3, {30, 20}}));

    // The profile column of the track grid opens that profile.
    e.ZeileWaehlen(LineGrid::Gleis, 1);
    e.Teilen(LineGrid::Gleis);
    s->GlOLA[2].NAxOLA = 100;
    s->GlOLA[2].NAyOLA = 100;
    e.GleisProfilOeffnen(2);
    EXPECT_EQ(s->BildAk, 2);
    EXPECT_EQ(e.View().activePage, LinePage::OLA);
    EXPECT_EQ(e.TakePreviewRequest(), (PreviewRequest{6, {130, 122}}));
    EXPECT_EQ(e.View().labelBild, "Zeile/Bild 2 (zweigl.)");
    EXPECT_EQ(e.View().kopieText, "Profil 1");
}

// Cable depth and the two offsets of a profile are bounded as the conductor
// heights are (1E308 gave exactly 0 V); a lone minus stores nothing.
TEST(LineEditor, ProfileDecimalsAreHeldWithinTheirBounds) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    s->Beproo = true;
    LineEditor e;
    plan.Open(e, s);
    TGlOLA& P = s->GlOLA[std::size_t(s->BildAk)];
    struct Fall {
        LineDecimal f;
        const char* text;
        double stored;
    } faelle[] = {
        {LineDecimal::Kabeltiefe, "0.8", 0.8},     {LineDecimal::Kabeltiefe, "1E308", 100},
        {LineDecimal::Kabeltiefe, "-", 100},       {LineDecimal::xOLABezug, "-5000", -1000},
        {LineDecimal::xOLABezug, "12,5", 12.5},    {LineDecimal::yOLABezug, "2147483647", 100},
        {LineDecimal::yOLABezug, "-2147483648", -100},
    };
    for (const Fall& f : faelle) {
        e.DezimalAendern(f.f, Typed(f.text));
        const double v = f.f == LineDecimal::Kabeltiefe ? P.Kabeltiefe
                         : f.f == LineDecimal::xOLABezug ? P.OLAxBezugR
                                                         : P.OLAyBezugR;
        EXPECT_DOUBLE_EQ(v, f.stored) << f.text;
    }
    // Names never take control characters.
    e.TextSetzen(LineText::Name, Typed("Haupt\tbahn\nNord"));
    EXPECT_EQ(s->BezText.t, "Haupt bahn Nord");
}
