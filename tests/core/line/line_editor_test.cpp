#include "core/base/numtext.h"
#include "core/line/line_profile_edit.h"
#include "linedlg_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace beb;
using namespace beb::linedlg_test;
using C = LineCtl;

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
    const LineView v = e.View();
    EXPECT_EQ(LinePage(v[C::Pages].itemIndex), LinePage::OLA);
    EXPECT_TRUE(v[C::PanelOLA].visible);
    EXPECT_EQ(e.TakePreviewRequest(), (PreviewRequest{6, {80, 252}}));
    EXPECT_EQ(e.TakePreviewRequest(), std::nullopt);
    EXPECT_EQ(v.caption, "Strecke A ändern (Objekt: ST1) max Anzahl [1]");

    // Another part of the line keeps its page; the band diagram opens "Anordnung".
    s->StreckeAnzeige = 0;
    e.End();
    plan.Open(e, s);
    EXPECT_EQ(LinePage(e.View()[C::Pages].itemIndex), LinePage::OLA);
    s->StreckeAnzeige = 1;
    plan.Open(e, s);
    EXPECT_EQ(LinePage(e.View()[C::Pages].itemIndex), LinePage::Anordnung);
    EXPECT_FALSE(e.View()[C::PanelOLA].visible);
}

TEST(LineEditor, ReferenceLineListAndChoice) {
    Plan plan;
    TStrecke* a = plan.Line("ST1", "A");
    TStrecke* b = plan.Line("ST2", "B");
    plan.Line("ST3", "C");
    b->BezLinieLi = b->BezLinieRe = true;
    LineEditor e;
    plan.Open(e, b);
    LineView v = e.View();
    EXPECT_EQ(v[C::CBBezugStr].items, (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(v[C::CBBezugStr].visible);
    EXPECT_EQ(v[C::CBBezugStr].text, "keine Bezugsstrecke");
    EXPECT_FALSE(v[C::StreckeBezugButton].visible);
    EXPECT_TRUE(b->BezLinieLi && b->BezLinieRe) << "opening writes nothing";
    e.Click(C::ButtonSeilAnf);
    EXPECT_FALSE(b->BezLinieLi || b->BezLinieRe) << "no reference line, no reference lines drawn";

    a->PlanStrecke.GleisY = 140;
    e.Choose(C::CBBezugStr, 0, "A");
    v = e.View();
    EXPECT_EQ(b->StreckeBezugtext, "ST1");
    EXPECT_FALSE(v[C::CBBezugStr].visible);
    EXPECT_EQ(v[C::StreckeBezugButton].text, "Bezugsstrecke A verlassen");
    EXPECT_EQ(b->NAyBezug, 140);

    // Two lines bearing the name: the later one in chain order.
    TStrecke* c2 = plan.Line("ST4", "A");
    e.Choose(C::CBBezugStr, 0, "A");
    EXPECT_EQ(b->StreckeBezugObj, c2);

    Plan solo;
    TStrecke* s = solo.Line("ST1", "S");
    LineEditor e2;
    solo.Open(e2, s);
    EXPECT_TRUE(e2.View()[C::CBBezugStr].items.empty());

    // A line not yet in any chain: no list, and closing finds nothing to do.
    TStrecke neu;
    LineEditor e3;
    e3.Begin(&neu, nullptr, 0, false, {});
    EXPECT_TRUE(e3.View()[C::CBBezugStr].items.empty());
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
    EXPECT_TRUE(plan.recalculated.empty()) << "opening changes nothing to recalculate";
    e.Choose(C::Pages, int(LinePage::Kappa), "");
    e.Choose(C::KappaGrid, 1, "");
    e.End();
    EXPECT_TRUE(plan.recalculated.empty()) << "nor do pages and rows, nor closing after them";
    plan.Open(e, a);
    e.Click(C::ButtonSeilAnf);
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
    e.Click(C::ButtonQuelleAnf); // a rail, and its left rail at the refresh: 16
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
    LineView v = e.View();
    ASSERT_EQ(P.OLALtgZahl, 28);
    EXPECT_TRUE(v[C::ButtonQuelleAnf].visible);
    EXPECT_EQ(v[C::ButtonQuelleAnf].text, "nach Zeile 28 anfügen");
    EXPECT_EQ(v[C::LabelOLALeiterZahl].text, "28 Einzeleiter");
    EXPECT_EQ(v[C::LabelRRuckleiterZahl].text, "14 Seil(e)");
    e.Click(C::ButtonQuelleAnf);
    EXPECT_EQ(P.OLALtgZahl, 29) << "the new rail's left rail no longer fits";
    EXPECT_FALSE(e.View()[C::ButtonQuelleAnf].visible);

    e.Choose(C::OLAGrid, 1, "");
    v = e.View();
    EXPECT_FALSE(v[C::SpeedButtonrunter].visible);
    EXPECT_TRUE(v[C::SpeedButtonrauf].visible);
    EXPECT_EQ(v[C::ButtonQuelleLoe].text, "Zeile 1 löschen");
}

TEST(LineEditor, RopePageFlagsAndButtons) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    LineView v = e.View();
    EXPECT_EQ(v[C::SeilGrid].grid.row, 0);
    EXPECT_EQ(v[C::ButtonSeilAnf].text, "neue Zeile beginnen");
    EXPECT_FALSE(v[C::ButtonSeilLoe].visible);
    EXPECT_FALSE(v[C::ButtonSeilEinf].visible);

    e.Click(C::ButtonSeilAnf);
    v = e.View();
    EXPECT_TRUE(s->SeilkmAnfZeigen && s->SeilkmEndeZeigen);
    EXPECT_FALSE(v[C::CBSeilAnfZeigen].enabled || v[C::CBSeilEndeZeigen].enabled);
    EXPECT_EQ(v[C::ButtonSeilAnf].text, "nach Zeile 1 anfügen");
    EXPECT_EQ(v[C::ButtonSeilLoe].text, "Zeile 1 löschen");

    e.Click(C::ButtonSeilAnf);
    e.Check(C::CBSeilEndeZeigen, false);
    v = e.View();
    EXPECT_TRUE(v[C::CBSeilAnfZeigen].enabled && v[C::CBSeilEndeZeigen].enabled);
    EXPECT_TRUE(v[C::CBSeilAnfZeigen].checked);
    EXPECT_FALSE(v[C::CBSeilEndeZeigen].checked);
    EXPECT_EQ(v[C::ButtonSeilEinf].text, "vor Zeile 1 einfügen");

    // Split and join captions follow the current row.
    e.Choose(C::KappaGrid, 1, "");
    e.Click(C::ButtonKappaTeilen);
    e.Choose(C::KappaGrid, 2, "");
    v = e.View();
    EXPECT_EQ(v[C::ButtonKappaTeilen].text, "Zeile 2 teilen");
    EXPECT_FALSE(v[C::ButtonKappaZusam].visible);
    e.Choose(C::KappaGrid, 1, "");
    EXPECT_EQ(e.View()[C::ButtonKappaZusam].text, "Zeile 1+2 vereinen");
}

TEST(LineEditor, GraphicListHidesPlanPositions) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s, true);
    const LineView v = e.View();
    EXPECT_EQ(v[C::KappaGrid].grid.widths[6], 0);
    EXPECT_EQ(v[C::GleisGrid].grid.widths[7], 0);
    EXPECT_EQ(v[C::SeilGrid].grid.widths[5], 0);
    EXPECT_EQ(v[C::SeilGrid].grid.widths[6], 0);
    EXPECT_EQ(v[C::ErderGrid].grid.widths[6], 0);
    struct Seite {
        C ykm, bezug, anf, ende;
    };
    for (const Seite& p : {Seite{C::NENAykmKappa, C::CBKappaBezugZeigen, C::CBKaAnfZeigen, C::CBKaEndeZeigen},
                           Seite{C::NENAykmGleise, C::CBGleisBezugZeigen, C::CBGlAnfZeigen, C::CBGlEndeZeigen},
                           Seite{C::NENAykmSeil, C::CBSeilBezugZeigen, C::CBSeilAnfZeigen, C::CBSeilEndeZeigen},
                           Seite{C::NENAykmErder, C::CBErderBezugZeigen, C::CBErderAnfZeigen, C::CBErderEndeZeigen}}) {
        EXPECT_FALSE(v[p.ykm].visible);
        EXPECT_FALSE(v[p.bezug].visible || v[p.anf].visible || v[p.ende].visible);
    }
    EXPECT_EQ(v[C::GleisGrid].grid.widths[6], 0) << "no multi-conductor calculation";
    LineEditor e2;
    plan.Open(e2, s, false);
    EXPECT_EQ(e2.View()[C::KappaGrid].grid.widths[6], 35);
    EXPECT_EQ(e2.View()[C::KappaGrid].grid.cells[1],
              (std::vector<std::string>{"1", "Streck.anfang", "0,000", "Streckenende", "200,000", "0,04", "300"}));
}

TEST(LineEditor, SupplySystemAndFrequency) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    e.Choose(C::CBStreckeSystem, 1, "");
    e.Choose(C::RadioGroupFreq, 1, "");
    EXPECT_EQ(s->OLSystem, 3);
    EXPECT_FALSE(s->Frequenz);
    e.Choose(C::RadioGroupFreq, 0, "");
    EXPECT_FALSE(s->Frequenz) << "16 2/3 Hz under the 50 Hz system is undone";
    e.Choose(C::CBStreckeSystem, 4, "");
    EXPECT_TRUE(s->Frequenz);
    e.Choose(C::CBStreckeSystem, 0, "");
    e.Choose(C::RadioGroupFreq, 1, "");
    EXPECT_EQ(s->OLSystem, 0);
    EXPECT_FALSE(s->Frequenz);
    e.Choose(C::RadioGroupFreq, 0, "");
    EXPECT_TRUE(s->Frequenz);
    EXPECT_EQ(e.View()[C::RadioGroupFreq].itemIndex, 0);
}

TEST(LineEditor, LineDataRules) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    PrintSettings ps;
    ps.maxGrenzeX = 1600;
    ps.maxGrenzeY = 1200;
    e.SetPrintSettings(&ps);
    // What a whole-number edit shows after a number was typed into it.
    auto zahl = [&](C c, std::int32_t value) {
        e.Text(c, Typed(IntToStr(value)));
        int shown = 0;
        EXPECT_TRUE(TryStrToInt(e.View()[c].text, shown)) << e.View()[c].text;
        return shown;
    };
    auto text = [&](C c, const std::string& typed) {
        e.Text(c, Typed(typed));
        return e.View()[c];
    };
    plan.Open(e, s);
    s->BezText.w = 400;
    EXPECT_EQ(zahl(C::NEStrTextX, 500), 500);
    // Origin and width are held 100 apart as typed, as leaving gives it.
    EXPECT_EQ(e.View()[C::NEStrWeite].text, "600");
    e.Leave(C::NEStrTextX);
    EXPECT_EQ(s->BezText.w, 600);
    s->BezText.x = 350;
    zahl(C::NEStrWeite, 300);
    e.Leave(C::NEStrWeite);
    EXPECT_EQ(s->BezText.x, 200);
    // Its origin stays on the sheet; a right end left of the sheet is none.
    zahl(C::NEStrWeite, 60);
    e.Leave(C::NEStrWeite);
    EXPECT_EQ(s->BezText.x, 0);
    EXPECT_EQ(s->BezText.w, 60);
    EXPECT_EQ(zahl(C::NEStrWeite, -578), 0);
    e.Leave(C::NEStrWeite);
    EXPECT_EQ(s->BezText.x, 0);
    // A width typed key by key passes through "4" on its way to 405: the
    // label stays where it is.
    s->BezText.x = 350;
    for (const char* t : {"4", "40", "405"}) {
        e.Text(C::NEStrWeite, Typed(t));
        // Each key shows what leaving would give: from the label before the typing.
        EXPECT_EQ(e.View()[C::NEStrTextX].text, std::string(t) == "405" ? "350" : "0") << t;
    }
    e.Leave(C::NEStrWeite);
    EXPECT_EQ(s->BezText.x, 350);
    EXPECT_EQ(s->BezText.w, 405);
    EXPECT_EQ(zahl(C::NEPlanStrX, 2000), 1600);
    EXPECT_EQ(s->PlanStrecke.GleisX, 1600);
    // The widths are right ends, held at the sheet's x limit.
    EXPECT_EQ(zahl(C::NEPlanStrW, 1500), 1500);
    EXPECT_EQ(zahl(C::NEPlanStrW, 1700), 1600);
    EXPECT_EQ(zahl(C::NEStrWeite, 1500), 1500);
    EXPECT_EQ(s->BezText.w, 1500);

    const ControlView t = text(C::StrNameEdit, "");
    EXPECT_EQ(t.text, "ST1");
    EXPECT_EQ(t.selLength, 3);
    EXPECT_EQ(s->BezText.t, "ST1");
    text(C::EditStreckeLi, std::string(70, 'a'));
    EXPECT_EQ(s->PlanStrecke.StreckeLi.size(), 50u);

    EXPECT_EQ(e.View()[C::ButtonStreckeAus].text, "ST1 Aus");
    e.Click(C::ButtonStreckeAus);
    EXPECT_FALSE(s->BezText.ist);
    EXPECT_EQ(e.View()[C::ButtonStreckeAus].text, "ST1 An");
    e.Click(C::ButtonStreckeAus);
    EXPECT_EQ(e.View()[C::ButtonStreckeAus].text, "ST1 Aus");

    EXPECT_EQ(e.View()[C::ButtonStrLoe].text, "ST1 löschen");
    e.Click(C::ButtonStrLoe);
    EXPECT_TRUE(s->Strecketot);
    EXPECT_TRUE(e.View().close && e.View().accepted) << "deleting closes as confirmed";
}

TEST(LineEditor, ProfilePageNeedsMultiConductorCalculation) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    e.Choose(C::Pages, int(LinePage::OLA), "");
    LineView v = e.View();
    EXPECT_EQ(LinePage(v[C::Pages].itemIndex), LinePage::Gleise);
    EXPECT_EQ(v[C::Pages].items[3], "kein Profil");
    e.Check(C::CCBFahrltgAn, true);
    e.Choose(C::Pages, int(LinePage::OLA), "");
    v = e.View();
    EXPECT_EQ(LinePage(v[C::Pages].itemIndex), LinePage::OLA);
    EXPECT_EQ(v[C::Pages].items[3], "Fahrleitung");
    e.TakePreviewRequest();
    e.Choose(C::Pages, int(LinePage::Strecke), "");
    EXPECT_EQ(e.TakePreviewRequest(), (PreviewRequest{3, {30, 20}}));

    // The profile column of the track grid opens that profile.
    e.Choose(C::GleisGrid, 1, "");
    e.Click(C::ButtonGleisTeilen);
    s->GlOLA[2].NAxOLA = 100;
    s->GlOLA[2].NAyOLA = 100;
    e.Choose(C::GleisGrid, 2, "");
    e.Choose(C::GleisGridSpalte, 5, "");
    EXPECT_EQ(s->BildAk, 1) << "another column opens no profile";
    e.Choose(C::GleisGridSpalte, 6, "");
    EXPECT_EQ(s->BildAk, 2);
    EXPECT_EQ(LinePage(e.View()[C::Pages].itemIndex), LinePage::OLA);
    EXPECT_EQ(e.TakePreviewRequest(), (PreviewRequest{6, {130, 122}}));
    EXPECT_EQ(e.View()[C::LabelBild].text, "Zeile/Bild 2 (zweigl.)");
    EXPECT_EQ(e.View()[C::CBOLAKopie].text, "Profil 1");
}

// Cable depth and the two offsets of a profile keep within their rows (1E308
// gave exactly 0 V): a value outside is refused with one message and the
// profile keeps its value; a lone minus stores nothing yet.
TEST(LineEditor, ProfileDecimalsOutsideTheirBoundsAreRefused) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    s->Beproo = true;
    LineEditor e;
    plan.Open(e, s);
    TGlOLA& P = s->GlOLA[std::size_t(s->BildAk)];
    P.Kabeltiefe = 0.5;
    struct Fall {
        C f;
        const char* text;
        double stored;
        std::size_t messages;
    } faelle[] = {
        {C::EditKabeltiefe, "0.8", 0.8, 0},    {C::EditKabeltiefe, "1E308", 0.8, 1},
        {C::EditKabeltiefe, "-", 0.8, 0},      {C::EditKabeltiefe, "100", 100, 0},
        // A cable in the ground lies below the track, on the conductors' axis.
        {C::EditKabeltiefe, "-0,8", -0.8, 0},  {C::EditKabeltiefe, "-100", -100, 0},
        {C::EditKabeltiefe, "-100,1", -100, 1}, {C::EditKabeltiefe, "100,1", -100, 1},
        {C::EditxOLABezug, "-5000", 0, 1},     {C::EditxOLABezug, "12,5", 12.5, 0},
        {C::EdityOLABezug, "2147483647", 0, 1}, {C::EdityOLABezug, "-100", -100, 0},
    };
    for (const Fall& f : faelle) {
        e.ClearMessages();
        e.Text(f.f, Typed(f.text));
        const double v = f.f == C::EditKabeltiefe ? P.Kabeltiefe
                         : f.f == C::EditxOLABezug ? P.OLAxBezugR
                                                   : P.OLAyBezugR;
        EXPECT_DOUBLE_EQ(v, f.stored) << f.text;
        EXPECT_EQ(e.View().messages.size(), f.messages) << f.text;
        EXPECT_TRUE(e.View()[f.f].keepTyped) << "stays as typed: " << f.text;
    }
    // Left, the field shows the value held, as the plan keeps it.
    e.Text(C::EditKabeltiefe, Typed("1,26"));
    e.Leave(C::EditKabeltiefe);
    EXPECT_DOUBLE_EQ(P.Kabeltiefe, 1.3);
    EXPECT_EQ(e.View()[C::EditKabeltiefe].text, "1,3");
    // Names never take control characters.
    e.Text(C::StrNameEdit, Typed("Haupt\tbahn\nNord"));
    EXPECT_EQ(s->BezText.t, "Haupt bahn Nord");
}

// A km or decimal field left holding no number (a lone comma, a letter) is
// refused with one message and shows its value again; the comma is no 0. A
// lone minus is a number begun: left so, the field shows its value again
// without a word.
TEST(LineEditor, FieldsLeftWithoutANumberSayItOnce) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    s->Beproo = true;
    LineEditor e;
    plan.Open(e, s);
    TGlOLA& P = s->GlOLA[std::size_t(s->BildAk)];
    P.Kabeltiefe = 0.5;
    e.Text(C::kmAnfEdit, Typed("10"));
    e.Text(C::kmEndeEdit, Typed("22,5"));
    e.Text(C::StartkmEdit, Typed("5"));
    e.Text(C::BezugkmEdit, Typed("7"));
    e.Leave(C::BezugkmEdit);
    struct Fall {
        C f;
        const char* typed;
        const char* shown;
        const char* said; // nullptr: nothing
    } faelle[] = {
        {C::kmAnfEdit, ",", "10,000", "',' ist keine Zahl; es bleibt 10,000"},
        {C::kmEndeEdit, ",", "22,500", "',' ist keine Zahl; es bleibt 22,500"},
        {C::StartkmEdit, ",", "5,000", "',' ist keine Zahl; es bleibt 5,000"},
        {C::BezugkmEdit, ",", "7,000", "',' ist keine Zahl; es bleibt 7,000"},
        {C::BezugkmEdit, "x", "7,000", "'x' ist keine Zahl; es bleibt 7,000"},
        {C::BezugkmEdit, "-", "7,000", nullptr},
        {C::EditKabeltiefe, ",", "0,5", "',' ist keine Zahl; es bleibt 0,5"},
        {C::EditKabeltiefe, "-", "0,5", nullptr},
        {C::EditKabeltiefe, ",7", "0,7", nullptr},
    };
    auto werte = [&] {
        return std::vector<double>{KmWert(*s, KmFeld::Anfkm), KmWert(*s, KmFeld::Endekm),
                                   KmWert(*s, KmFeld::Startkm), KmWert(*s, KmFeld::Bezugkm), P.Kabeltiefe};
    };
    for (const Fall& f : faelle) {
        const std::vector<double> vorher = werte();
        e.ClearMessages();
        e.Text(f.f, Typed(f.typed));
        EXPECT_EQ(MessageTexts(e.View().messages), std::vector<std::string>{}) << f.typed << " said while typed";
        e.Leave(f.f);
        const LineView v = e.View();
        EXPECT_EQ(v[f.f].text, f.shown) << f.typed;
        EXPECT_EQ(MessageTexts(v.messages), f.said ? std::vector<std::string>{f.said} : std::vector<std::string>{})
            << f.typed;
        EXPECT_TRUE(std::all_of(v.messages.begin(), v.messages.end(),
                                [](const EditorMessage& m) { return m.kind == MessageKind::Error; }));
        if (f.said) {
            EXPECT_EQ(werte(), vorher) << f.typed << ": the line keeps its value";
        }
    }
    EXPECT_DOUBLE_EQ(P.Kabeltiefe, 0.7);
}

// A whole-number edit holding a text that is no number keeps what was typed
// while the line keeps its value; plan positions stop at the plot size of the
// print settings handed in.
TEST(LineEditor, NumberEditsKeepRefusedTextsAndTheirPlotLimits) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    PrintSettings ps;
    ps.maxGrenzeX = 700;
    ps.maxGrenzeY = 500;
    e.SetPrintSettings(&ps);
    plan.Open(e, s);
    e.Text(C::NEStrTextX, Typed("120"));
    EXPECT_EQ(s->BezText.x, 120);
    e.Text(C::NEStrTextX, Typed("12,5"));
    EXPECT_EQ(s->BezText.x, 120);
    LineView v = e.View();
    EXPECT_TRUE(v[C::NEStrTextX].keepTyped);
    EXPECT_EQ(v[C::NEStrTextX].text, "120");
    e.Click(C::ButtonStreckeAus);
    EXPECT_FALSE(e.View()[C::NEStrTextX].keepTyped) << "only for the action that typed it";

    // A value held at its bound is said once.
    struct Fall {
        C ctl;
        const char* typed;
        const char* shown;
        const char* said;
    } faelle[] = {
        {C::NEPlanStrX, "900", "700", "Eingabe zu groß (max 700 mm)"},
        {C::NEPlanStrY, "900", "500", "Eingabe zu groß (max 500 mm)"},
        {C::NENAykmKappa, "600", "500", "Eingabe zu groß (max 500 mm)"},
        // The label frames the line: it starts on the sheet.
        {C::NEStrTextX, "-2500", "0", "Eingabe zu klein (min 0 mm)"},
        {C::NEStrTextY, "-1515", "0", "Eingabe zu klein (min 0 mm)"},
        {C::NEStrTextHoehe, "900", "900", nullptr}, // a height, no plan position
    };
    for (const Fall& f : faelle) {
        e.ClearMessages();
        e.Text(f.ctl, Typed(f.typed));
        EXPECT_EQ(e.View()[f.ctl].text, f.shown) << f.typed;
        EXPECT_EQ(MessageTexts(e.View().messages),
                  f.said ? std::vector<std::string>{f.said} : std::vector<std::string>{})
            << f.typed;
    }
    v = e.View();
    EXPECT_TRUE(v[C::NEPlanStrX].upDown);
    EXPECT_EQ(v[C::NEPlanStrX].upDownMin, -1000);
    EXPECT_EQ(v[C::NEPlanStrX].upDownMax, 700) << "the up-down stops where the plot does";
}

// Every grid cell is entered through the Cell verb and read through its
// field rule: a value outside the rule is refused with one message and the
// cell shows the line's value again, or held at the bound with one message
// where the rule holds it; the value kept is the one the cell shows.
TEST(LineEditor, CellsEnterThroughTheirRule) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    s->Beproo = true;
    LineEditor e;
    PrintSettings ps;
    ps.maxGrenzeX = 800;
    e.SetPrintSettings(&ps);
    plan.Open(e, s);
    e.Choose(C::KappaGrid, 1, "");
    e.Click(C::ButtonKappaTeilen); // row 1 now ends mid-line: its end km can be entered
    e.Click(C::ButtonSeilAnf);
    e.Click(C::ButtonFehlAnf);
    s->Kappa[1].Kappa = 0.05;
    const auto kein = std::optional<MessageKind>();
    const auto fehler = std::optional<MessageKind>(MessageKind::Error);
    const auto gehalten = std::optional<MessageKind>(MessageKind::Warning);
    struct Fall {
        C grid;
        int row, col, index;
        std::string text;
        std::function<double()> stored;
        double expected;
        std::optional<MessageKind> said;
        std::string message; // the message said, when one is
        std::string shown;   // what the cell shows afterwards
    } faelle[] = {
        {C::KappaGrid, 1, 5, -1, "1E20", [&] { return s->Kappa[1].Kappa; }, 0.05, fehler,
         "Eingabe zu groß (max 5 S/m)", "0,05"},
        {C::KappaGrid, 1, 5, -1, "0,00001", [&] { return s->Kappa[1].Kappa; }, 0.05, fehler,
         "Eingabe zu klein (min 0,0001 S/m)", "0,05"},
        {C::KappaGrid, 1, 5, -1, "", [&] { return s->Kappa[1].Kappa; }, 0.05, fehler,
         "Eingabe zu klein (min 0,0001 S/m)", "0,05"},
        {C::KappaGrid, 1, 5, -1, "0.02", [&] { return s->Kappa[1].Kappa; }, 0.02, kein, "", "0,02"},
        {C::KappaGrid, 1, 4, -1, "1E20", [&] { return s->Kappa[1].Endkm; }, 100, fehler,
         "Eingabe zu groß (max 999,999 km)", "100,000"},
        {C::KappaGrid, 1, 4, -1, "12,3456", [&] { return s->Kappa[2].Anfkm; }, 12.346, kein, "", "12,346"},
        {C::KappaGrid, 1, 6, -1, "900", [&] { return double(s->Kappa[1].NAx2Kappa); }, 800, gehalten,
         "Eingabe zu groß (max 800 mm)", "800"},
        {C::KappaGrid, 1, 6, -1, "1,2,3", [&] { return double(s->Kappa[1].NAx2Kappa); }, 800, fehler,
         "'1,2,3' ist keine ganze Zahl", "800"},
        {C::GleisGrid, 1, 5, 3, "eingl.", [&] { return double(s->Gleis[1].GleisAnzahl); }, 3, kein, "", "eingl."},
        {C::GleisGrid, 1, 5, -1, "3-6 Gl", [&] { return double(s->Gleis[1].GleisAnzahl); }, 1, kein, "", "3-6 Gl"},
        {C::GleisGrid, 1, 5, -1, "zwei", [&] { return double(s->Gleis[1].GleisAnzahl); }, 1, fehler,
         "'zwei' steht nicht in der Liste", "3-6 Gl"},
        {C::ErderGrid, 1, 5, -1, "1,5", [&] { return s->Erder[1].rXX; }, 1, gehalten, "Eingabe zu groß (max 1)",
         "1,00"},
        {C::ErderGrid, 1, 5, -1, "0,555", [&] { return s->Erder[1].rXX; }, 0.56, kein, "", "0,56"},
        {C::SeilGrid, 1, 2, -1, "-1001", [&] { return s->Seil[1].Anfkm; }, 0, fehler,
         "Eingabe zu klein (min -999,999 km)", "0,000"},
        {C::FehlGrid, 1, 2, -1, "1200", [&] { return s->Fehler[1].Fehlkm; }, 200, fehler,
         "Eingabe zu groß (max 999,999 km)", "200,000"},
        {C::FehlGrid, 1, 3, -1, "-12,5", [&] { return s->Fehler[1].Differenzkm; }, -12.5, kein, "", "-12,500"},
        {C::OLAGrid, 1, 3, -1, "abc", [&] { return s->GlOLA[1].OLALtg[1].Gleisabstand; },
         s->GlOLA[1].OLALtg[1].Gleisabstand, fehler, "'abc' ist keine Zahl",
         FormatFloat("#,##0.0", s->GlOLA[1].OLALtg[1].Gleisabstand)},
        {C::OLAGrid, 1, 5, -1, "9999999999", [&] { return s->GlOLA[1].OLALtg[1].Ltgshoehe; }, 100, gehalten,
         "Eingabe zu groß (max 100 m)", "100,0"},
        {C::OLAGrid, 1, 5, -1, "6,57", [&] { return s->GlOLA[1].OLALtg[1].Ltgshoehe; }, 6.6, kein, "", "6,6"},
        // Cells without an editor take nothing and say nothing.
        {C::KappaGrid, 1, 2, -1, "5", [&] { return s->Kappa[1].Anfkm; }, 0, kein, "", "0,000"},
        {C::KappaGrid, 2, 4, -1, "150", [&] { return s->Kappa[2].Endkm; }, 200, kein, "", "200,000"},
    };
    for (const Fall& f : faelle) {
        e.ClearMessages();
        e.Cell(f.grid, f.row, f.col, f.index, f.text);
        const LineView v = e.View();
        EXPECT_NEAR(f.stored(), f.expected, 1e-9) << f.text;
        if (f.said) {
            ASSERT_EQ(v.messages.size(), 1u) << f.text;
            EXPECT_EQ(v.messages[0].kind, *f.said) << f.text;
            EXPECT_EQ(v.messages[0].text, f.message) << f.text;
        } else {
            EXPECT_TRUE(v.messages.empty()) << f.text;
        }
        EXPECT_EQ(v[f.grid].grid.Cell(f.row, f.col), f.shown) << f.text;
    }
    // A name is cut as stored, the end name carried into the next row.
    e.Cell(C::KappaGrid, 1, 3, -1, std::string(60, 'x'));
    EXPECT_EQ(s->Kappa[1].EndBez.size(), 50u);
    EXPECT_EQ(s->Kappa[2].AnfBez, s->Kappa[1].EndBez);
    // The conductor type chooser: "Gleis R65" makes a rail row (sorted to
    // the rails, with its left rail).
    auto r65 = [&] {
        const TGlOLA& P = s->GlOLA[1];
        return std::count_if(P.OLALtg.begin() + 1, P.OLALtg.begin() + 1 + P.OLALtgZahl,
                             [](const TOLALeiter& z) { return z.LtgArt == ltg::GleisR65; });
    };
    const auto vorher = r65();
    e.Cell(C::OLAGrid, 1, 1, 9, "");
    EXPECT_EQ(r65(), vorher + 1);
}

// The grids mark the cells the user can enter, each with what it takes.
TEST(LineEditor, EditableCellsAreMarkedInTheirGrids) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    s->Beproo = true;
    AbschnittTeilen(*s, LineGrid::Kappa, 1);
    LineEditor e;
    plan.Open(e, s);
    const LineView v = e.View();
    const GridView& kappa = v[C::KappaGrid].grid;
    ASSERT_NE(kappa.EditOf(1, 5), nullptr);
    EXPECT_EQ(kappa.EditOf(1, 5)->kind, CellEdit::Kind::Text);
    EXPECT_EQ(kappa.EditOf(1, 5)->rule.min, 0.0001);
    EXPECT_EQ(kappa.EditOf(1, 5)->rule.max, 5.0);
    EXPECT_NE(kappa.EditOf(1, 4), nullptr) << "end km of a middle row";
    EXPECT_EQ(kappa.EditOf(2, 4), nullptr) << "end km of the last row follows the line end";
    EXPECT_EQ(kappa.EditOf(1, 2), nullptr) << "von km follows the row before";
    EXPECT_EQ(kappa.EditOf(0, 5), nullptr) << "header";
    const GridView& gleis = v[C::GleisGrid].grid;
    ASSERT_NE(gleis.EditOf(1, 5), nullptr);
    EXPECT_EQ(gleis.EditOf(1, 5)->items, (std::vector<std::string>{"zweigl.", "3-6 Gl", " >7 Gl", "eingl."}));
    EXPECT_EQ(gleis.EditOf(1, 6), nullptr) << "the profile column opens the profile";
    const GridView& ola = v[C::OLAGrid].grid;
    ASSERT_NE(ola.EditOf(1, 1), nullptr);
    EXPECT_EQ(ola.EditOf(1, 1)->items.size(), 15u);
    EXPECT_EQ(ola.EditOf(1, 8), nullptr) << "the rail offset is computed";
    // A companion row is rebuilt from its main row by every sort: only its
    // type can be chosen (an entry elsewhere was lost without a word).
    e.Cell(C::OLAGrid, 1, 1, 9, ""); // "Gleis R65": a rail row and its left rail
    const GridView mitSchiene = e.View()[C::OLAGrid].grid;
    const TGlOLA& P = s->GlOLA[1];
    for (int r = 1; r <= P.OLALtgZahl; ++r) {
        const bool begleiter = IstBegleiter(P.OLALtg[std::size_t(r)].LtgArt);
        EXPECT_NE(mitSchiene.EditOf(r, 1), nullptr) << "row " << r;
        for (int c : {2, 3, 4, 5, 6, 7, 9})
            EXPECT_EQ(mitSchiene.EditOf(r, c) == nullptr, begleiter) << "row " << r << " column " << c;
    }
    ASSERT_TRUE(std::any_of(P.OLALtg.begin() + 1, P.OLALtg.begin() + 1 + P.OLALtgZahl,
                            [](const TOLALeiter& z) { return IstBegleiter(z.LtgArt); }));
    s->GlOLA[1].OLALtg[1].Uebernommen = true;
    EXPECT_EQ(e.View()[C::OLAGrid].grid.EditOf(1, 3), nullptr) << "rows taken over open no editor";
}

// Closing: every way closes and keeps what was done; Return while a km is
// typed takes the km and leaves the dialog open.
TEST(LineEditor, CloseWaysAndTheKmBeingTyped) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    struct Fall {
        CloseWay how;
        bool accepted;
    } faelle[] = {{CloseWay::Ok, true}, {CloseWay::Escape, true}, {CloseWay::Enter, true}, {CloseWay::Cancel, false}};
    for (const Fall& f : faelle) {
        e.Close(f.how);
        EXPECT_TRUE(e.View().close);
        EXPECT_EQ(e.View().accepted, f.accepted);
    }
    e.Text(C::kmEndeEdit, Typed("150"));
    e.Close(CloseWay::Enter);
    EXPECT_FALSE(e.View().close) << "Return confirms the km";
    EXPECT_EQ(s->Kappa[1].Endkm, 150.0) << "taken as leaving the field takes it";
    EXPECT_EQ(e.View()[C::kmEndeEdit].text, "150,000");
    e.Text(C::kmEndeEdit, Typed("160"));
    e.Close(CloseWay::Ok);
    EXPECT_TRUE(e.View().close);
    EXPECT_EQ(s->Kappa[1].Endkm, 160.0);
}

// A km typed beyond its field's bound is held there; the red label keeps
// saying so once the field is left, where the field shows the bound.
TEST(LineEditor, AKmHeldAtItsBoundSaysSoWhenLeft) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    e.Text(C::kmEndeEdit, Typed("2147483647"));
    e.Leave(C::kmEndeEdit);
    EXPECT_EQ(e.View()[C::kmEndeEdit].text, "999,999");
    EXPECT_EQ(e.View()[C::LabelFehler].text, "Eingabe zu groß (max 1000)");
    // The next entry within the range takes the message back.
    e.Text(C::kmEndeEdit, Typed("150"));
    e.Leave(C::kmEndeEdit);
    EXPECT_EQ(e.View()[C::LabelFehler].text, "");
}
