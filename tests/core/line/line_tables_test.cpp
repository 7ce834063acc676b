#include "core/line/line_profile_edit.h"
#include "core/line/line_tables.h"
#include "linedlg_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace beb;
using namespace beb::linedlg_test;
using C = LineCtl;

TEST(LineTables, FirstOpeningKeepsNewSectionsAtTheLineEnd) {
    // Element 0 of a new line's tables holds no km until the end km is shown.
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    EXPECT_EQ(s->Kappa[1].Endkm, 200.0);
    EXPECT_EQ(s->Gleis[1].Endkm, 200.0);
    EXPECT_EQ(s->Erder[1].Endkm, 200.0);
    EXPECT_EQ(s->Kappa[0].Anfkm, 200.0);
}

TEST(LineTables, SplitAtMidpoint) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    LineEditor e;
    plan.Open(e, s);
    e.Choose(C::KappaGrid, 1, "");
    e.Click(C::ButtonKappaTeilen);
    ASSERT_EQ(s->KappaZahl(), 3);
    EXPECT_EQ(s->Kappa[1].Anfkm, 0.0);
    EXPECT_EQ(s->Kappa[1].Endkm, 100.0);
    EXPECT_EQ(s->Kappa[1].EndBez, "");
    EXPECT_EQ(s->Kappa[1].NAx2Kappa, s->Kappa[2].NAx2Kappa - 20);
    EXPECT_EQ(s->Kappa[2].Anfkm, 100.0);
    EXPECT_EQ(s->Kappa[2].Endkm, 200.0);
    EXPECT_EQ(s->Kappa[2].AnfBez, "");
    EXPECT_EQ(s->Kappa[2].EndBez, "Streckenende");

    // The last track row: the new last row still ends at the line end and
    // carries the split row's profile.
    s->Beproo = true;
    s->GlOLA[1].NAxOLA = 77;
    e.Choose(C::GleisGrid, 1, "");
    e.Click(C::ButtonGleisTeilen);
    ASSERT_EQ(s->GleisZahl(), 3);
    ASSERT_EQ(s->GlOLA.size(), 3u);
    EXPECT_EQ(s->Gleis[2].Endkm, 200.0);
    EXPECT_EQ(s->GlOLA[2].NAxOLA, 77);
    EXPECT_EQ(s->GlOLA[2].OLALtgZahl, s->GlOLA[1].OLALtgZahl);
    EXPECT_EQ(s->Gleis[1].NAx2Gleis, s->Gleis[2].NAx2Gleis - 30);
}

TEST(LineTables, JoinKeepsOwnValueAndIsRefusedAtTheEnd) {
    TStrecke s;
    s.Erder.resize(4);
    for (int i = 1; i < 4; ++i) {
        s.Erder[std::size_t(i)].Anfkm = i * 10;
        s.Erder[std::size_t(i)].Endkm = i * 10 + 10;
        s.Erder[std::size_t(i)].rXX = 0.1 * i;
        s.Erder[std::size_t(i)].NAx2Erder = 100 * i;
        s.Erder[std::size_t(i)].EndBez = "E" + std::to_string(i);
    }
    EXPECT_FALSE(AbschnittZusammen(s, LineGrid::Erder, 3)) << "the last row joins nothing";
    EXPECT_TRUE(AbschnittZusammen(s, LineGrid::Erder, 2));
    ASSERT_EQ(s.ErderZahl(), 3);
    EXPECT_EQ(s.Erder[2].Endkm, 40.0);
    EXPECT_EQ(s.Erder[2].EndBez, "E3");
    EXPECT_DOUBLE_EQ(s.Erder[2].rXX, 0.2);
    EXPECT_EQ(s.Erder[2].NAx2Erder, 200);

    TStrecke one;
    const auto before = one.Kappa[1].Endkm;
    EXPECT_FALSE(AbschnittZusammen(one, LineGrid::Kappa, 1));
    EXPECT_EQ(one.KappaZahl(), 2);
    EXPECT_EQ(one.Kappa[1].Endkm, before);

    // Joining track rows drops the absorbed profile; a shown profile that
    // no longer exists falls back to the last one.
    Plan plan;
    TStrecke* g = plan.Line("ST1", "A");
    AbschnittTeilen(*g, LineGrid::Gleis, 1);
    g->BildAk = 2;
    LineEditor e;
    plan.Open(e, g);
    e.Choose(C::GleisGrid, 1, "");
    e.Click(C::ButtonGleisZusam);
    EXPECT_EQ(g->GleisZahl(), 2);
    EXPECT_EQ(g->GlOLA.size(), 2u);
    EXPECT_EQ(g->BildAk, 1);
}

TEST(LineTables, CellEditorsFollowTheTableRules) {
    TStrecke s;
    AbschnittTeilen(s, LineGrid::Kappa, 1);
    EXPECT_EQ(ZellenEditor(s, LineGrid::Kappa, 2, 4), CellEditor::Keins) << "end km of the last row";
    EXPECT_EQ(ZellenEditor(s, LineGrid::Kappa, 1, 4), CellEditor::Km);
    EXPECT_EQ(ZellenEditor(s, LineGrid::Kappa, 1, 2), CellEditor::Keins) << "von km";
    EXPECT_EQ(ZellenEditor(s, LineGrid::Kappa, 1, 1), CellEditor::Keins) << "start name of row 1";
    EXPECT_EQ(ZellenEditor(s, LineGrid::Kappa, 2, 1), CellEditor::Text);
    EXPECT_EQ(ZellenEditor(s, LineGrid::Gleis, 1, 6), CellEditor::Profil);
    EXPECT_EQ(ZellenEditor(s, LineGrid::Erder, 1, 1), CellEditor::Keins);
    EXPECT_EQ(ZellenEditor(s, LineGrid::Fehl, 1, 3), CellEditor::Keins) << "no fault point yet";
    EXPECT_EQ(ZellenEditor(s, LineGrid::Kappa, 0, 5), CellEditor::Keins) << "header";
}

TEST(LineTables, CellEntriesCoupleAndHoldTheirLimits) {
    TStrecke s;
    AbschnittTeilen(s, LineGrid::Kappa, 1);
    AbschnittTeilen(s, LineGrid::Kappa, 2);
    ZelleSetzen(s, LineGrid::Kappa, 2, 4, "12,5");
    EXPECT_EQ(s.Kappa[2].Endkm, 12.5);
    EXPECT_EQ(s.Kappa[3].Anfkm, 12.5);
    EXPECT_EQ(s.Kappa[1].Endkm, 100.0);
    ZelleSetzen(s, LineGrid::Kappa, 1, 3, std::string(60, 'x'));
    EXPECT_EQ(s.Kappa[1].EndBez.size(), 50u);
    EXPECT_EQ(s.Kappa[2].AnfBez, s.Kappa[1].EndBez);

    struct Fall {
        const char* text;
        double rX;
    };
    for (const Fall& f : {Fall{"1,5", 1.0}, Fall{"0,05", 0.1}, Fall{"", 0.1}, Fall{"0,5", 0.5}}) {
        ZelleSetzen(s, LineGrid::Erder, 1, 5, f.text);
        EXPECT_DOUBLE_EQ(s.Erder[1].rXX, f.rX) << f.text;
    }

    FehlAnfuegen(s);
    ZelleSetzen(s, LineGrid::Fehl, 1, 2, "1200");
    ZelleSetzen(s, LineGrid::Fehl, 1, 3, "-1500");
    EXPECT_EQ(s.Fehler[1].Fehlkm, 999.999);
    EXPECT_EQ(s.Fehler[1].Differenzkm, -999.999);

    // A text that is no number changes nothing.
    EXPECT_THROW(ZelleSetzen(s, LineGrid::Kappa, 1, 5, "1,2,3"), std::invalid_argument);
    EXPECT_THROW(ZelleSetzen(s, LineGrid::Kappa, 1, 6, "99999999999"), std::invalid_argument);
    EXPECT_EQ(s.Kappa[1].Kappa, 0.04);
}

TEST(LineTables, RopesAndFaultPoints) {
    TStrecke s;
    SeilAnfuegen(s);
    ASSERT_EQ(s.SeilZahl(), 2);
    EXPECT_EQ(s.Seil[1].Anfkm, 0.0);
    EXPECT_EQ(s.Seil[1].Endkm, 200.0);
    EXPECT_EQ(s.Seil[1].NAx1Seil, 150);
    EXPECT_EQ(s.Seil[1].NAx2Seil, 350);
    EXPECT_EQ(s.Seil[1].AnfBez, "Rückl.anfang");
    EXPECT_EQ(s.Seil[1].EndBez, "Rückl.ende");
    s.Seil[1].Endkm = 50;
    SeilAnfuegen(s);
    EXPECT_EQ(s.Seil[2].Anfkm, 50.0);
    EXPECT_EQ(s.Seil[2].Endkm, 200.0);
    EXPECT_EQ(s.Seil[2].NAx1Seil, 350);

    s.Seil[1].Anfkm = 20;
    SeilEinfuegen(s, 1);
    ASSERT_EQ(s.SeilZahl(), 4);
    EXPECT_EQ(s.Seil[1].Anfkm, 0.0);
    EXPECT_EQ(s.Seil[1].Endkm, 20.0);
    EXPECT_EQ(s.Seil[1].NAx1Seil, 65);
    EXPECT_EQ(s.Seil[1].NAx2Seil, 150);
    SeilLoeschen(s, 1);
    EXPECT_EQ(s.SeilZahl(), 3);
    TStrecke leer;
    SeilLoeschen(leer, 0);
    EXPECT_EQ(leer.SeilZahl(), 1);

    for (int i = 0; i < 3; ++i) FehlAnfuegen(s);
    s.Fehler[2].Fehlkm = 30;
    s.Fehler[3].NAxFehler = 140;
    FehlEinfuegen(s, 3);
    EXPECT_EQ(s.Fehler[3].Fehlkm, 50.0);
    EXPECT_EQ(s.Fehler[3].NAxFehler, 160);
    EXPECT_EQ(s.Fehler[3].FehlerBez, "Fehlstelle");
    EXPECT_EQ(s.Fehler[4].NAxFehler, 140);
}

TEST(LineTables, KmAxisEdits) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    SeilAnfuegen(*s);
    LineEditor e;
    plan.Open(e, s);

    // What a km edit shows after a text was typed into it.
    auto km = [&](C c, const std::string& typed) {
        e.Text(c, Typed(typed));
        return e.View()[c];
    };
    km(C::kmEndeEdit, "1200");
    LineView v = e.View();
    EXPECT_EQ(s->PlanStrecke.Endekm, 999.999);
    EXPECT_EQ(v[C::LabelFehler].text, "Eingabe zu groß (max 1000)");
    EXPECT_TRUE(v[C::kmEndeEdit].silver);
    EXPECT_FALSE(e.OkCloses()) << "OK does not close while a km is typed";
    km(C::kmEndeEdit, "120");
    v = e.View();
    EXPECT_EQ(v[C::LabelFehler].text, "");
    EXPECT_FALSE(v[C::kmEndeEdit].silver);

    km(C::kmAnfEdit, "10");
    km(C::kmEndeEdit, "10");
    EXPECT_FALSE(s->PlanStrecke.Steigung) << "equal ends count as falling";
    km(C::kmEndeEdit, "20");
    EXPECT_TRUE(s->PlanStrecke.Steigung);
    EXPECT_EQ(s->Kappa[1].Anfkm, 10.0);
    EXPECT_EQ(s->Gleis[1].Anfkm, 10.0);
    EXPECT_EQ(s->Erder[1].Anfkm, 10.0);
    EXPECT_EQ(s->Seil[1].Anfkm, 0.0) << "ropes do not move";

    // A second comma is taken out; an emptied edit reads 0.
    EXPECT_EQ(km(C::StartkmEdit, "1,5,").text, "1,5");
    EXPECT_EQ(km(C::StartkmEdit, "").text, "0");
    // Text that is no number: one message, the km stays, leaving shows it again.
    for (const char* typed : {"-", "12a", "x"}) {
        const double before = s->PlanStrecke.Bezugkm;
        EXPECT_EQ(km(C::BezugkmEdit, typed).text, typed);
        v = e.View();
        EXPECT_EQ(v[C::LabelFehler].text, "'" + std::string(typed) + "' ist keine Zahl");
        EXPECT_TRUE(v[C::BezugkmEdit].silver);
        EXPECT_EQ(s->PlanStrecke.Bezugkm, before);
    }
    e.Leave(C::BezugkmEdit);
    EXPECT_EQ(e.View()[C::LabelFehler].text, "");
    v = e.View();
    EXPECT_TRUE(e.OkCloses());
    EXPECT_EQ(v[C::kmEndeEdit].text, "20,000");
    EXPECT_EQ(v[C::LabelKappaSteig].text, "Kilometrierung 10,0 - 20,0 steigend");
}

// Plan x of a section and conductor data far beyond the sheet or any
// profile cannot be drawn (the whole band would vanish from the plan): they
// are held at their bound and the answer says so.
TEST(LineTables, PlanPositionsAndConductorDataHeldAtTheirBounds) {
    TStrecke s;
    SeilAnfuegen(s);
    FehlAnfuegen(s);
    struct Fall {
        LineGrid g;
        int c;
        const char* text;
        std::int32_t stored;
        bool held;
    } faelle[] = {
        {LineGrid::Kappa, 6, "2000000000", 1600, true}, {LineGrid::Kappa, 6, "1600", 1600, false},
        {LineGrid::Gleis, 7, "-2000000000", -1600, true}, {LineGrid::Seil, 5, "1601", 1600, true},
        {LineGrid::Seil, 6, "-20", -20, false},           {LineGrid::Erder, 6, "5000", 1600, true},
        {LineGrid::Fehl, 4, "300", 300, false},
    };
    auto x = [&](LineGrid g, int c) {
        switch (g) {
        case LineGrid::Kappa: return s.Kappa[1].NAx2Kappa;
        case LineGrid::Gleis: return s.Gleis[1].NAx2Gleis;
        case LineGrid::Seil: return c == 5 ? s.Seil[1].NAx1Seil : s.Seil[1].NAx2Seil;
        case LineGrid::Erder: return s.Erder[1].NAx2Erder;
        default: return s.Fehler[1].NAxFehler;
        }
    };
    for (const Fall& f : faelle) {
        const std::string msg = ZelleSetzen(s, f.g, 1, f.c, f.text, 1600);
        EXPECT_EQ(x(f.g, f.c), f.stored) << f.text;
        EXPECT_EQ(msg, f.held ? PlanXBegrenzt(f.stored) : "") << f.text;
    }
    EXPECT_EQ(PlanXBegrenzt(1600), "xPlan liegt außerhalb des Blattes; begrenzt auf 1600");

    TGlOLA P;
    P.OLALtgZahl = 1;
    struct Leiter {
        int c;
        const char* text;
        double stored;
        const char* msg;
    } leiter[] = {
        {5, "9999999999", 100, "Leitungshöhe (m) begrenzt auf -100 .. 100"},
        {5, "6,5", 6.5, ""},
        {4, "-150", -100, "Gleishöhe (m) begrenzt auf -100 .. 100"},
        {3, "-2500", -1000, "Gleisabstand (m) begrenzt auf -1000 .. 1000"},
        {3, "-4,5", -4.5, ""},
        {6, "5000", 1000, "xB begrenzt auf -1000 .. 1000"},
    };
    for (const Leiter& l : leiter) {
        EXPECT_EQ(LeiterZahlSetzen(P, 1, l.c, l.text), l.msg) << l.text;
        const TOLALeiter& z = P.OLALtg[1];
        const double got = l.c == 3 ? z.Gleisabstand : l.c == 4 ? z.Gleishoehe : l.c == 5 ? z.Ltgshoehe : z.xB;
        EXPECT_DOUBLE_EQ(got, l.stored) << l.text;
    }
}

// A "." typed in a number cell is the decimal comma (dropped, 0.02 S/m became
// 2 S/m and halved the voltage); a Kappa no soil has is stored with a warning.
TEST(LineTables, NumberCellsReadThePointAsTheCommaAndWarnOnImplausibleKappa) {
    TStrecke s;
    struct Fall {
        const char* text;
        double kappa;
        const char* hinweis;
    } faelle[] = {
        {"0.02", 0.02, ""},
        {"0,02", 0.02, ""},
        {"2", 2, ""},
        {"20", 20, "Kappa 20 S/m liegt außerhalb von 0,0001 bis 5 S/m"},
        {"0,000001", 0.000001, "Kappa 1E-6 S/m liegt außerhalb von 0,0001 bis 5 S/m"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ZelleSetzen(s, LineGrid::Kappa, 1, 5, f.text), f.hinweis) << f.text;
        EXPECT_DOUBLE_EQ(s.Kappa[1].Kappa, f.kappa) << f.text;
    }
    FehlAnfuegen(s);
    ZelleSetzen(s, LineGrid::Fehl, 1, 2, "12.5");
    EXPECT_DOUBLE_EQ(s.Fehler[1].Fehlkm, 12.5);
    ZelleSetzen(s, LineGrid::Fehl, 1, 1, "Fehl\tstelle\n1");
    EXPECT_EQ(s.Fehler[1].FehlerBez, "Fehl stelle 1");

    // A line km is held at both ends.
    EXPECT_TRUE(KmAchseSetzen(s, KmFeld::Bezugkm, -2147483648.0));
    EXPECT_EQ(s.PlanStrecke.Bezugkm, -kKmMax);
    EXPECT_FALSE(KmAchseSetzen(s, KmFeld::Bezugkm, -12.5));
}
