/*
 * Exercises editing of a line's section tables: splitting and joining sections, entries in cells,
 * ropes and fault points, and the km axis. Some tests call the table functions directly on a
 * TStrecke; others drive a LineEditor opened on a line of a Plan, send it choices, clicks and
 * typed text, and read the result from the line and from the view. Rows count from 1, as element 0
 * of each table is no section. Neighbouring rows share their boundary, the last row ends at the
 * line end, and the profiles in GlOLA stay parallel to the track rows.
 */
#include "core/line/line_profile_edit.h"
#include "core/line/line_tables.h"
#include "linedlg_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace beb;
using namespace beb::linedlg_test;
using C = LineCtl;

TEST(LineTables, FirstOpeningKeepsNewSectionsAtTheLineEnd) {
    // A new line's whole-line tables end at the line end before any opening.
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
    // The button acts on the chosen row, so the row has to be picked before the click. Row 1 runs
    // from 0 to 200 and is cut at 100; the names at the new boundary start empty, while the outer
    // end name moves to the new row.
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
    // A value the default profile does not have, set before the split, so that finding 77 in the
    // new element proves the profile was copied and not made afresh.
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
    // Row 2 (20 to 30) absorbs row 3 (30 to 40): it takes over the end km 40 and the end name E3,
    // but keeps its own 0.2 and its plan position 200. Row 3 was refused just before because there
    // is no row behind it.
    EXPECT_TRUE(AbschnittZusammen(s, LineGrid::Erder, 2));
    ASSERT_EQ(s.ErderZahl(), 3);
    EXPECT_EQ(s.Erder[2].Endkm, 40.0);
    EXPECT_EQ(s.Erder[2].EndBez, "E3");
    EXPECT_DOUBLE_EQ(s.Erder[2].rXX, 0.2);
    EXPECT_EQ(s.Erder[2].NAx2Erder, 200);

    // A new line has only one section, which is therefore also the last. The refusal has to leave
    // the row count and the end km as they were.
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
    // Profile 2 belongs to the row that is about to be absorbed. After the join only elements 0
    // and 1 exist, so the shown index must be brought down to 1 or it would point behind the
    // vector.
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
    // The columns run start name, start km, end name, end km, then the values. A start km cannot
    // be edited since it follows the previous row's end, and the end km only where another row
    // comes after it.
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

TEST(LineTables, CellEntriesCoupleWithTheNextRow) {
    TStrecke s;
    AbschnittTeilen(s, LineGrid::Kappa, 1);
    AbschnittTeilen(s, LineGrid::Kappa, 2);
    // After the two splits the rows are 0 to 100, 100 to 150 and 150 to 200. The new end is passed
    // on to the start of row 3 only; it is accepted although 12.5 lies before row 2's own start at
    // 100.
    ZahlZelleSetzen(s, LineGrid::Kappa, 2, 4, 12.5);
    EXPECT_EQ(s.Kappa[2].Endkm, 12.5);
    EXPECT_EQ(s.Kappa[3].Anfkm, 12.5);
    EXPECT_EQ(s.Kappa[1].Endkm, 100.0);
    NameZelleSetzen(s, LineGrid::Kappa, 1, 3, "Mitte");
    EXPECT_EQ(s.Kappa[1].EndBez, "Mitte");
    EXPECT_EQ(s.Kappa[2].AnfBez, "Mitte");
    // Erder end names do not carry; cells without an editor take nothing.
    AbschnittTeilen(s, LineGrid::Erder, 1);
    NameZelleSetzen(s, LineGrid::Erder, 1, 3, "E");
    EXPECT_EQ(s.Erder[2].AnfBez, "");
    ZahlZelleSetzen(s, LineGrid::Kappa, 3, 4, 1.0);
    EXPECT_EQ(s.Kappa[3].Endkm, 200.0) << "the last row ends at the line end";
    ZahlZelleSetzen(s, LineGrid::Kappa, 1, 2, 1.0);
    EXPECT_EQ(s.Kappa[1].Anfkm, 0.0) << "von km";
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
    // A new rope begins where the previous one ends, both in km (50) and in plan position (350),
    // and runs to the line end.
    SeilAnfuegen(s);
    EXPECT_EQ(s.Seil[2].Anfkm, 50.0);
    EXPECT_EQ(s.Seil[2].Endkm, 200.0);
    EXPECT_EQ(s.Seil[2].NAx1Seil, 350);

    s.Seil[1].Anfkm = 20;
    // The inserted rope fills the gap before the old row 1: it ends at that row's start, km 20 and
    // plan position 150. The old rows move up by one, which makes 4 with element 0.
    SeilEinfuegen(s, 1);
    ASSERT_EQ(s.SeilZahl(), 4);
    EXPECT_EQ(s.Seil[1].Anfkm, 0.0);
    EXPECT_EQ(s.Seil[1].Endkm, 20.0);
    EXPECT_EQ(s.Seil[1].NAx1Seil, 65);
    EXPECT_EQ(s.Seil[1].NAx2Seil, 150);
    SeilLoeschen(s, 1);
    EXPECT_EQ(s.SeilZahl(), 3);
    TStrecke leer;
    // Element 0 cannot be deleted; the count stays 1, which is also the smallest rope count a
    // saved line may have.
    SeilLoeschen(leer, 0);
    EXPECT_EQ(leer.SeilZahl(), 1);

    for (int i = 0; i < 3; ++i) FehlAnfuegen(s);
    s.Fehler[2].Fehlkm = 30;
    s.Fehler[3].NAxFehler = 140;
    // The new point takes index 3 and the old one, recognised by its position 140, moves to 4.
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
    // The value is held at 999.999, just below the 1000 named in the message. The field stays
    // marked until a valid entry follows, which clears both.
    EXPECT_EQ(s->PlanStrecke.Endekm, 999.999);
    EXPECT_EQ(v[C::LabelFehler].text, "Eingabe zu groß (max 1000)");
    EXPECT_TRUE(v[C::kmEndeEdit].silver);
    km(C::kmEndeEdit, "120");
    v = e.View();
    EXPECT_EQ(v[C::LabelFehler].text, "");
    EXPECT_FALSE(v[C::kmEndeEdit].silver);

    km(C::kmAnfEdit, "10");
    km(C::kmEndeEdit, "10");
    EXPECT_FALSE(s->PlanStrecke.Steigung) << "equal ends count as falling";
    km(C::kmEndeEdit, "20");
    EXPECT_TRUE(s->PlanStrecke.Steigung);
    // The first section of these three tables starts where the line starts, so a new start km is
    // carried into them. Ropes have their own start and keep it.
    EXPECT_EQ(s->Kappa[1].Anfkm, 10.0);
    EXPECT_EQ(s->Gleis[1].Anfkm, 10.0);
    EXPECT_EQ(s->Erder[1].Anfkm, 10.0);
    EXPECT_EQ(s->Seil[1].Anfkm, 0.0) << "ropes do not move";

    // A km typed and not yet left: the tables show what leaving (or OK) gives.
    for (const C c : {C::BezugkmEdit, C::StartkmEdit, C::kmAnfEdit}) {
        km(c, "5");
        const LineView typed = e.View();
        e.Leave(c);
        // Both views are taken from the same entry, before and after leaving the field, so a
        // difference means the tables were computed from the old km while typing. The field is
        // reset afterwards so that the next one starts from known values.
        const LineView left = e.View();
        for (const C g : {C::KappaGrid, C::GleisGrid, C::SeilGrid, C::ErderGrid})
            EXPECT_EQ(typed[g].grid.cells, left[g].grid.cells) << CtlName(c) << " " << CtlName(g);
        km(c, c == C::kmAnfEdit ? "10" : "0");
        e.Leave(c);
    }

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
    EXPECT_EQ(v[C::kmEndeEdit].text, "20,000");
    EXPECT_EQ(v[C::LabelKappaSteig].text, "Kilometrierung 10,0 - 20,0 steigend");
}

// Plan x of a section and conductor data far beyond the sheet or any
// profile cannot be drawn (the whole band would vanish from the plan): they
// are held at their bound, with one message.
TEST(LineTables, PlanPositionsAndConductorDataHeldAtTheirBounds) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    s->Beproo = true;
    SeilAnfuegen(*s);
    FehlAnfuegen(*s);
    LineEditor e;
    PrintSettings ps;
    // Sets the bound for plan positions to 1600 in both directions. The bounds for conductor data
    // in the table below, 100 m, 1000 m and 1000, are separate from it.
    ps.maxGrenzeX = 1600;
    e.SetPrintSettings(&ps);
    plan.Open(e, s);
    // The reference stays valid through the loop because the cases only change cells and never add
    // or remove a track row, which could move the profiles in memory.
    const TOLALeiter& z = s->GlOLA[1].OLALtg[1];
    struct Fall {
        C grid;
        int c;
        const char* text;
        // Called after the entry, so it reads the stored value at that moment. Returning double
        // lets whole-number positions and real conductor data share one table.
        std::function<double()> stored;
        double expected;
        const char* message; // empty: none
    } faelle[] = {
        {C::KappaGrid, 6, "2000000000", [&] { return s->Kappa[1].NAx2Kappa; }, 1600, "Eingabe zu groß (max 1600 mm)"},
        {C::KappaGrid, 6, "1600", [&] { return s->Kappa[1].NAx2Kappa; }, 1600, ""},
        {C::GleisGrid, 7, "-2000000000", [&] { return s->Gleis[1].NAx2Gleis; }, -1600,
         "Eingabe zu klein (min -1600 mm)"},
        {C::SeilGrid, 5, "1601", [&] { return s->Seil[1].NAx1Seil; }, 1600, "Eingabe zu groß (max 1600 mm)"},
        {C::SeilGrid, 6, "-20", [&] { return s->Seil[1].NAx2Seil; }, -20, ""},
        {C::ErderGrid, 6, "5000", [&] { return s->Erder[1].NAx2Erder; }, 1600, "Eingabe zu groß (max 1600 mm)"},
        {C::FehlGrid, 4, "300", [&] { return s->Fehler[1].NAxFehler; }, 300, ""},
        {C::OLAGrid, 5, "-150", [&] { return z.Ltgshoehe; }, -100, "Eingabe zu klein (min -100 m)"},
        {C::OLAGrid, 4, "6,5", [&] { return z.Gleishoehe; }, 6.5, ""},
        {C::OLAGrid, 3, "-2500", [&] { return z.Gleisabstand; }, -1000, "Eingabe zu klein (min -1000 m)"},
        {C::OLAGrid, 6, "5000", [&] { return z.xB; }, 1000, "Eingabe zu groß (max 1000)"},
    };
    for (const Fall& f : faelle) {
        // Messages collect in the editor, so they are emptied before each case; otherwise an entry
        // that is accepted would still show the message of the one before.
        e.ClearMessages();
        e.Cell(f.grid, 1, f.c, -1, f.text);
        EXPECT_EQ(f.stored(), f.expected) << f.text;
        const auto m = MessageTexts(e.View().messages);
        EXPECT_EQ(m, std::string(f.message).empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{f.message})
            << f.text;
    }
}

// A "." typed in a number cell is the decimal comma (dropped, 0.02 S/m became
// 2 S/m and halved the voltage); names take no control characters.
TEST(LineTables, NumberCellsReadThePointAsTheComma) {
    Plan plan;
    TStrecke* s = plan.Line("ST1", "A");
    FehlAnfuegen(*s);
    LineEditor e;
    plan.Open(e, s);
    for (const char* text : {"0.02", "0,02"}) {
        // Puts a different value in first. Without it the second spelling would find 0.02 left
        // over from the first and pass even if the entry were ignored.
        e.Cell(C::KappaGrid, 1, 5, -1, "2");
        e.Cell(C::KappaGrid, 1, 5, -1, text);
        EXPECT_DOUBLE_EQ(s->Kappa[1].Kappa, 0.02) << text;
    }
    e.Cell(C::FehlGrid, 1, 2, -1, "12.5");
    EXPECT_DOUBLE_EQ(s->Fehler[1].Fehlkm, 12.5);
    e.Cell(C::FehlGrid, 1, 1, -1, "Fehl\tstelle\n1");
    // The tab and the line break each become one space, so the words stay apart.
    EXPECT_EQ(s->Fehler[1].FehlerBez, "Fehl stelle 1");

    // A line km is held at both ends.
    EXPECT_TRUE(KmAchseSetzen(*s, KmFeld::Bezugkm, -2147483648.0));
    EXPECT_EQ(s->PlanStrecke.Bezugkm, -kKmMax);
    EXPECT_FALSE(KmAchseSetzen(*s, KmFeld::Bezugkm, -12.5));
}
