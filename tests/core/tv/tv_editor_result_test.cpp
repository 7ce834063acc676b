/*
 * Checks the German texts the TV dialog derives from calculation results, down to the decimal
 * commas. The first test calls WechselText directly on a hand-built TV from Drei(), where sections
 * 1 and 2 start with equal records, so each expected word comes from a difference the test sets.
 * The other two drive the dialog through TVDialogPlan and read a view. That view is a snapshot, so
 * it is fetched again after every change.
 */
#include "tvdlg_support.h"
#include "core/base/numtext.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace beb;
using beb::test::TVDialogPlan;

namespace {

// Three entries with equal result records; the caller makes them differ.
TTeilVerb Drei() {
    TTeilVerb t;
    // Entry 0 holds the TV's end and the sections start at 1, so three entries make two sections,
    // with the boundary between them at entry 2.
    t.TVAbschnitt.resize(3);
    t.TVAbschnitt[2].Typ = TAbschnittArt::NAbstand;
    t.TVAbschnittZahl = 3;
    t.ResizeResults();
    // Must follow ResizeResults, which provides the records. With a count of 3, a difference in
    // conductor row 3 is still compared.
    for (TAbBeleg& r : t.TVBRech.Own()) r.OLAZahl = 3;
    return t;
}

} // namespace

TEST(TVDialogResult, WechselTextNamesWhatChanges) {
    TTeilVerb t = Drei();
    EXPECT_EQ(WechselText(t, 1), " Erdungspunkt");
    EXPECT_EQ(WechselText(t, 2), "");

    t.TVAbschnitt[2].Typ = TAbschnittArt::NSignal;
    t.TVAbschnitt[2].AnfAbstand = 3;
    t.TVAbschnitt[2].EndAbstand = 4;
    t.TVBRech.Own()[2].KappaTV = 0.01;
    EXPECT_EQ(WechselText(t, 2), " Erdungspunkt,Wechsel Kabelabtand, Kappa");

    TTeilVerb u = Drei();
    u.TVBRech.Own()[2].aV[1] = 1;
    // Rows 1 and 3 differ in different fields, and each adds its own OLA to the text. Nahbereich
    // appears once, ahead of both zones.
    u.TVBRech.Own()[2].ArtV[3] = 9;
    u.TVBRech.Own()[2].Seile = true;
    u.TVBRech.Own()[2].NahbereichB = true;
    u.TVBRech.Own()[2].NahbereichK3 = true;
    EXPECT_EQ(WechselText(u, 2), ",Wechsel OLA OLA Seile Nahbereich Ufw KS2");

    // A conductor count beyond the profile's 30 rows reads only those rows.
    u.TVBRech.Own()[2].OLAZahl = 99;
    EXPECT_NO_THROW(WechselText(u, 2));
}

TEST(TVDialogResult, PanelOfAComputedSection) {
    TVDialogPlan p;
    TVDialogPlan::cable(p.A, p.C);
    TTeilVerb* t = p.open(p.A, p.C, "2");
    TVView v = p.view();
    EXPECT_EQ(v[TVCtl::GBUErg].text, "Näherungsabschnitt: N2.1 Erdungspunkt");
    EXPECT_EQ(v[TVCtl::LabelAbsAnz].text, "Abstand = 4,00 m");
    EXPECT_EQ(v[TVCtl::LabelAbverhAnz].text, "Abstandsverhältnis = 1,00");
    // Signal A stands at km 10 and C at km 14, which gives the 4,000 km.
    EXPECT_EQ(v[TVCtl::LabelRfKennzahl].text, "Reduktionsfaktorkabel A401  Kabellänge = 4,000 km");
    EXPECT_EQ(v[TVCtl::LabelRfAbschnitte].text, "");
    EXPECT_EQ(v[TVCtl::LabelFeldstark].text, " Feldstärke zentrales Netz");
    EXPECT_EQ(v[TVCtl::LabelTVEnde].text, "xPlan TVEnde = 200");
    EXPECT_FALSE(v[TVCtl::LabelrFFehlerAnz].visible);
    // The expected number is taken from the result record, so this checks the format and the
    // choice of field, not the calculation.
    EXPECT_EQ(v[TVCtl::LabelMAnz].text, "Gegeninduktivität = " + FormatFloat("#,##0.0 μH/km", t->TVBRech[1].NMM));

    const GridView& g = v[TVCtl::SpannungsGrid].grid;
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.cells[0], (std::vector<std::string>{"", "Nah", "rS", "rE", "Strom", "Spannung", "Feldstärke", "rK",
                                                     "Ured", "Ured TV"}));
    EXPECT_EQ(g.cells[1][0], "Fahrstrom");
    EXPECT_EQ(g.cells[2][0], "Kurzschluß");
    EXPECT_EQ(g.cells[3][0], "Kurz + 3km");
    EXPECT_EQ(g.cells[1][2], "0,50");
    EXPECT_EQ(g.cells[1][4], "1,000 kA");
    EXPECT_EQ(g.cells[2][4], "5,000 kA");
    EXPECT_EQ(g.cells[1][5], FormatFloat("#,##0.0 V", t->TVBRech[1].UB));
    // Ured TV comes from the TV itself, unlike the voltage in column 5, which belongs to section
    // 1.
    EXPECT_EQ(g.cells[1][9], FormatFloat("#,##0.0 V", t->UTVRB));

    // Split offered, join not (the last section).
    EXPECT_EQ(v[TVCtl::ButtonTeilen].text, "N1 teilen");
    EXPECT_TRUE(v[TVCtl::ButtonTeilen].visible);
    EXPECT_FALSE(v[TVCtl::ButtonZusamm].visible);

    // A cable that runs past the TV's end without a right earthing point.
    TVDialogPlan::cable(p.A, p.D);
    p.ed.Refresh();
    // g is bound to the previous contents of v, so read nothing through it from here on.
    v = p.view();
    EXPECT_TRUE(v[TVCtl::LabelrFFehlerAnz].visible);
    EXPECT_EQ(v[TVCtl::LabelrFFehlerAnz].text,
              "ein Reduktionsfaktorkabel hat keine 2. Erde.  Signal Signal D fehlt in der TV");
}

TEST(TVDialogResult, MissingEndShowsOnceAndOffersNoSplitOrJoin) {
    TVDialogPlan p;
    TTeilVerb* t = p.newTV();
    t->StrBezugSystemt = p.st->FIndex;
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    p.choose(TVCtl::CBSignalFrei, "Signal A");
    p.ed.Choose(TVCtl::KabelAbstand, 1, "");
    // Selecting the same section twice must not add the message a second time; the count below
    // checks this.
    p.ed.Choose(TVCtl::KabelAbstand, 1, "");
    TVView v = p.view();
    EXPECT_EQ(v[TVCtl::LabelAbAnzeige].text, "Ende der Verbindung fehlt");
    const std::vector<std::string>& f = v[TVCtl::ListBoxFehler].items;
    EXPECT_EQ(std::count(f.begin(), f.end(), "Ende der Verbindung fehlt"), 1);
    EXPECT_FALSE(v[TVCtl::ButtonTeilen].visible);
    EXPECT_FALSE(v[TVCtl::ButtonZusamm].visible);
    EXPECT_EQ(v[TVCtl::LabelRfKennzahl].text, "keine Kabelreduktion");
}
