#include "tvdlg_support.h"

#include "core/base/null_canvas.h"

#include <gtest/gtest.h>

using namespace beb;
using beb::test::TVDialogPlan;

namespace {

std::vector<std::string> Names(const TTeilVerb& t) {
    std::vector<std::string> v;
    for (const TAbschnitt& a : t.TVAbschnitt) v.push_back(a.AnfBez);
    return v;
}

} // namespace

TEST(TVDialogSignals, NewTVTakesStartThenEndAndRefusesWhatLiesBefore) {
    TVDialogPlan p;
    TTeilVerb* t = p.newTV();
    t->StrBezugSystemt = p.st->FIndex;
    p.ed.Open(p.doc.TVDialogRefs(), *t);

    EXPECT_TRUE(p.said([&] { p.ed.Choose(TVCtl::CBSignalFrei, -1, "Signal B"); }).empty());
    EXPECT_EQ(t->TVAbschnitt[1].Typ, TAbschnittArt::NSignal);
    EXPECT_EQ(t->TVAbschnitt[1].AnfBez, "Signal B");
    EXPECT_EQ(t->TVAbschnitt[1].TVBezugSignaltext, p.B->FIndex);
    EXPECT_EQ(t->TVAbschnitt[1].AnfAbstand, 3);
    EXPECT_EQ(p.text(TVCtl::LabelSigneu), "rechtes Signal/KV/Az setzen");

    // Before the start on a rising line: refused, nothing changes.
    const std::vector<TAbschnitt> vorher = t->TVAbschnitt;
    EXPECT_EQ(p.said([&] { p.ed.Choose(TVCtl::CBSignalFrei, -1, "Signal A"); }),
              "Das Signal A am km 10,000 ist vor Anfang  der Teilverbindung (km 12,000) angeordnet. \n\r"
              "Das Signal wird nicht eingefügt!");
    EXPECT_EQ(t->TVAbschnitt, vorher);

    EXPECT_TRUE(p.said([&] { p.ed.Choose(TVCtl::CBSignalFrei, -1, "Signal D"); }).empty());
    ASSERT_EQ(t->TVAbschnitt.size(), 2u);
    EXPECT_EQ(t->TVAbschnitt[0].AnfBez, "Signal D");
    EXPECT_EQ(t->TVAbschnitt[1].EndBez, "Signal D");
    EXPECT_EQ(t->TVAbschnitt[1].Endkm, 16.0);
    EXPECT_EQ(t->TVAbschnitt[1].EndAbstand, 3);
    TVView v = p.view();
    EXPECT_EQ(v[TVCtl::ListBoxSignal].items, (std::vector<std::string>{"Signal D", "Signal B"}));
    EXPECT_EQ(v[TVCtl::CBSignalFrei].items, (std::vector<std::string>{"Signal A", "Signal C"}));
    EXPECT_EQ(v[TVCtl::CBSignalStart].items, (std::vector<std::string>{"keine Auswahl", "Signal D", "Signal B"}));

    // Outside the line's kilometres.
    p.C->kmText.km = 250;
    EXPECT_EQ(p.said([&] { p.ed.Choose(TVCtl::CBSignalFrei, -1, "Signal C"); }),
              "Signal C am km 250,000 ist außerhalb der Kilometrieung der Bezugstrecke 0,000 - 200,000 "
              "(Kilometrierung steigend)");
}

TEST(TVDialogSignals, InteriorSignalSplitsRenamesOrIsRefused) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.D);
    ASSERT_TRUE(p.said([&] { p.ed.Choose(TVCtl::CBSignalFrei, -1, "Signal C"); }).empty());
    ASSERT_EQ(t->TVAbschnitt.size(), 3u);
    EXPECT_EQ(Names(*t), (std::vector<std::string>{"Signal D", "Signal A", "Signal C"}));
    EXPECT_EQ(t->TVAbschnitt[1].EndBez, "Signal C");
    EXPECT_EQ(t->TVAbschnitt[1].Endkm, 14.0);
    EXPECT_EQ(t->TVAbschnitt[1].EndAbstand, 3);
    EXPECT_EQ(t->TVAbschnitt[2].AnfAbstand, 3);
    EXPECT_EQ(t->TVAbschnitt[2].EndBez, "Signal D");

    // A distance boundary at B's kilometre takes B's name and kind.
    p.ed.Choose(TVCtl::KabelAbstand, 1, "");
    p.ed.Click(TVCtl::ButtonTeilen); // 10..14 → 10..12 | 12..14
    ASSERT_EQ(t->TVAbschnitt[2].Typ, TAbschnittArt::NAbstand);
    ASSERT_EQ(t->TVAbschnitt[2].Anfkm, 12.0);
    p.choose(TVCtl::CBSignalFrei, "Signal B");
    ASSERT_EQ(t->TVAbschnitt.size(), 4u);
    EXPECT_EQ(t->TVAbschnitt[2].Typ, TAbschnittArt::NSignal);
    EXPECT_EQ(t->TVAbschnitt[2].AnfBez, "Signal B");
    EXPECT_EQ(t->TVAbschnitt[1].EndBez, "Signal B");

    // A second signal at an occupied kilometre is refused after the refresh.
    TSignal* b2 = p.signal("B2", 12, 160);
    (void)b2;
    const std::vector<TAbschnitt> vorher = t->TVAbschnitt;
    EXPECT_EQ(p.said([&] { p.ed.Choose(TVCtl::CBSignalFrei, -1, "Signal B2"); }),
              "Das Signal Signal B2 kann nicht eingefügt werden, weil bereits ein Signal am gleichem Kilomerter in "
              "der Teilverbindung besteht");
    EXPECT_EQ(t->TVAbschnitt, vorher);
    // So is one at the start's or the end's kilometre.
    p.signal("A2", 10, 90);
    p.signal("D2", 16, 260);
    EXPECT_FALSE(p.said([&] { p.ed.Choose(TVCtl::CBSignalFrei, -1, "Signal A2"); }).empty());
    EXPECT_FALSE(p.said([&] { p.ed.Choose(TVCtl::CBSignalFrei, -1, "Signal D2"); }).empty());
    EXPECT_EQ(t->TVAbschnitt, vorher);
}

TEST(TVDialogSignals, RemovedStartStaysMissingUntilAnotherComes) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.D);
    p.choose(TVCtl::CBSignalFrei, "Signal B");
    p.choose(TVCtl::CBSignalFrei, "Signal C");
    ASSERT_EQ(t->TVAbschnitt.size(), 4u);
    t->TUfw = true;
    // Remove the start signal A: the TV then has only its end.
    p.ed.Choose(TVCtl::ListBoxSignal, -1, ""); // nothing selected: nothing to remove
    EXPECT_FALSE(p.visible(TVCtl::SignallosButton));
    p.ed.Choose(TVCtl::ListBoxSignal, 1, ""); // D, A, B, C
    ASSERT_EQ(p.text(TVCtl::SignallosButton), "Signal A aus Verb. löschen");
    ASSERT_TRUE(p.visible(TVCtl::SignallosButton));
    p.ed.Click(TVCtl::SignallosButton);
    EXPECT_FALSE(p.visible(TVCtl::SignallosButton));
    ASSERT_EQ(t->TVAbschnitt[1].Typ, TAbschnittArt::NFehlt);
    ASSERT_EQ(t->TVAbschnitt[1].AnfBez, "Signal fehlt");

    EXPECT_EQ(t->TVAbschnitt.size(), 4u);
    p.choose(TVCtl::CBSignalFrei, "Signal A");
    EXPECT_FALSE(t->TUfw);
    EXPECT_EQ(t->TVAbschnitt[1].AnfBez, "Signal A");
}

TEST(TVDialogSignals, StartInsertedIntoTVWithOnlyItsEnd) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.D);
    p.ed.Choose(TVCtl::KabelAbstand, 1, "");
    p.ed.Click(TVCtl::ButtonTeilen); // 10..13 | 13..16
    p.ed.Choose(TVCtl::KabelAbstand, 1, "");
    p.ed.Click(TVCtl::ButtonTeilen); // 10..11,5 | 11,5..13 | 13..16
    ASSERT_EQ(t->TVAbschnitt.size(), 4u);
    t->TVAbschnitt[1].Typ = TAbschnittArt::NFehlt;
    t->TVAbschnitt[1].AnfBez = "Signal fehlt";
    t->TKS1 = true;
    // C at km 14 lies after the two first sections' ends.
    p.choose(TVCtl::CBSignalFrei, "Signal C");
    ASSERT_EQ(t->TVAbschnitt.size(), 2u);
    EXPECT_EQ(t->TVAbschnitt[1].AnfBez, "Signal C");
    EXPECT_EQ(t->TVAbschnitt[1].Anfkm, 14.0);
    EXPECT_FALSE(t->TKS1);
}

TEST(TVDialogGrid, RowsEditorsAndTheSideRule) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C, "3");
    p.ed.Choose(TVCtl::KabelAbstand, 1, "");
    p.ed.Click(TVCtl::ButtonTeilen);
    ASSERT_EQ(t->TVAbschnitt.size(), 3u);
    EXPECT_EQ(t->TVAbschnitt[1].EndBez, "Abst (n)");
    EXPECT_EQ(t->TVAbschnitt[1].Endkm, 12.0);
    EXPECT_EQ(t->TVAbschnitt[2].AnfBez, "Abst neu");
    EXPECT_EQ(t->TVAbschnitt[2].Anfkm, 12.0);
    EXPECT_EQ(t->TVAbschnitt[2].NAxKabel, 120);

    TVView v = p.view();
    ASSERT_EQ(v[TVCtl::KabelAbstand].grid.rows(), 3);
    EXPECT_EQ(v[TVCtl::KabelAbstand].grid.cells[0][0], "TV1");
    EXPECT_EQ(v[TVCtl::KabelAbstand].grid.cells[1][0], "N3.1");
    EXPECT_EQ(v[TVCtl::KabelAbstand].grid.cells[2][13], "Abst");
    EXPECT_EQ(v[TVCtl::KabelAbstand].grid.cells[1][13], "Signal");
    EXPECT_EQ(v[TVCtl::KabelAbstand].grid.cells[1][2], "10,000");
    EXPECT_EQ(v[TVCtl::KabelAbstand].grid.cells[1][9], "2,000");
    EXPECT_EQ(v[TVCtl::KabelAbstand].grid.cells[1][15], "zweigl.");
    EXPECT_EQ(v[TVCtl::KabelAbstand].grid.widths[7], 0);
    EXPECT_EQ(v[TVCtl::KabelAbstand].grid.widths[8], 0);

    // Which cells can be edited, and by which rule: names and kilometres at
    // the distance boundary only, kilometres between their neighbours,
    // distances anywhere, the plan x within the plot. The track class is
    // the line's and takes no entry.
    constexpr auto None = CellEdit::Kind::None;
    constexpr auto Text = FieldKind::Text;
    constexpr auto Whole = FieldKind::Whole;
    constexpr auto Decimal = FieldKind::Decimal;
    const double plotX = kStandardPrintSettings.maxGrenzeX;
    struct Case {
        int row, col;
        CellEdit::Kind edit;
        FieldKind kind;
        double min, max;
    } cases[] = {
        {2, 1, CellEdit::Kind::Text, Text, 0, 0},       {1, 1, None, Text, 0, 0},
        {1, 4, CellEdit::Kind::Text, Text, 0, 0},       {2, 4, None, Text, 0, 0},
        // A boundary's place on the sheet; a km takes its row (between its
        // neighbours is judged when it is entered).
        {1, 12, CellEdit::Kind::Text, Whole, 0, plotX}, {1, 6, CellEdit::Kind::Text, Whole, -10000, 10000},
        {2, 15, None, Text, 0, 0},                      {2, 2, CellEdit::Kind::Text, Decimal, -999.999, 999.999},
        {1, 5, CellEdit::Kind::Text, Decimal, -999.999, 999.999},  {1, 9, None, Text, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.col));
        const CellEdit e = p.cellEdit(c.row, c.col);
        EXPECT_EQ(e.kind, c.edit);
        if (e.kind == None) continue;
        EXPECT_EQ(e.rule.kind, c.kind);
        if (c.kind == Text) {
            EXPECT_EQ(e.rule.capacity, 50u);
        } else {
            EXPECT_EQ(e.rule.min, c.min);
            EXPECT_EQ(e.rule.max, c.max);
        }
    }

    // An end distance of 5 after a start of -3 goes to the start's side; the
    // next section starts with the number as typed.
    p.enter(1, 3, "-3");
    p.enter(1, 6, "5");
    EXPECT_EQ(t->TVAbschnitt[1].AnfAbstand, -3);
    EXPECT_EQ(t->TVAbschnitt[1].EndAbstand, -5);
    EXPECT_EQ(t->TVAbschnitt[2].AnfAbstand, 5);

    // The kilometre of a distance boundary, and a text that is no number.
    p.enter(1, 5, "11,5");
    EXPECT_EQ(t->TVAbschnitt[1].Endkm, 11.5);
    EXPECT_EQ(t->TVAbschnitt[2].Anfkm, 11.5);
    EXPECT_EQ(p.said([&] { p.enter(1, 6, "-"); }), "'-' ist keine ganze Zahl; es bleibt -5");
    EXPECT_EQ(t->TVAbschnitt[1].EndAbstand, -5);

    // Plan x of a signal boundary moves the signal.
    p.enter(1, 12, "90");
    EXPECT_EQ(p.A->Null.X, 90);
    EXPECT_EQ(t->TVAbschnitt[1].NAxKabel, 90);

    // Joining again.
    p.ed.Choose(TVCtl::KabelAbstand, 1, "");
    EXPECT_TRUE(p.visible(TVCtl::ButtonZusamm));
    EXPECT_EQ(p.text(TVCtl::ButtonZusamm), "N1+N2 vereinen");
    p.ed.Click(TVCtl::ButtonZusamm);
    EXPECT_EQ(t->TVAbschnitt.size(), 2u);
    EXPECT_EQ(t->TVAbschnitt[1].EndBez, "Signal C");
}

TEST(TVDialogGrid, ProfileColumnIsTheCalculationsWhetherOrNotTheSheetWasDrawn) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C, "3");
    p.ed.Choose(TVCtl::KabelAbstand, 1, "");
    p.ed.Click(TVCtl::ButtonTeilen);
    ASSERT_EQ(t->TVAbschnitt.size(), 3u);
    // Both sections took profile 1.
    t->ResizeResults();
    for (std::size_t i : {1u, 2u}) {
        t->TVBRech.Own()[i].OBild = t->TVBRech.Own()[i].ABild = 1;
        t->TVBRech.Own()[i].TVRail = true;
    }
    const auto profile = [&] {
        const TVView v = p.view();
        return std::vector<std::string>{v[TVCtl::KabelAbstand].grid.cells[1][8], v[TVCtl::KabelAbstand].grid.cells[2][8]};
    };
    EXPECT_EQ(profile(), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(p.view()[TVCtl::KabelAbstand].grid.widths[8], 30);
    // Laid out for the sheet, a repeated profile is named once, on the sheet only.
    t->Anordnen(TDarstellung::stPlan);
    EXPECT_EQ(t->TVBRech[2].OBild, 0);
    EXPECT_EQ(profile(), (std::vector<std::string>{"1", "1"}));
}

TEST(TVDialogGrid, OrderChecksListSectionsLeftOfTheirPredecessor) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C);
    p.ed.Choose(TVCtl::KabelAbstand, 1, "");
    p.ed.Click(TVCtl::ButtonTeilen);
    p.enter(2, 12, "50");
    p.C->Null.X = 40;
    const std::vector<std::string> order{"Abschnitt 2 Reihenfolge der Abschnitte nicht konform",
                                         "Abschnittsende Reihenfolge der Abschnitte nicht konform"};
    p.ed.Refresh();
    EXPECT_EQ(p.ed.Fehlerliste(), order);
    // A keystroke that calculates anew (a short circuit's km, typed and not
    // left) keeps the list whole, as OK will show it.
    p.type(TVCtl::EditkmIK, "12,5");
    EXPECT_EQ(p.ed.Fehlerliste(), order);
    (void)t;
}
