#include "tvdlg_support.h"

#include <gtest/gtest.h>

using namespace beb;
using beb::test::TVDialogPlan;

TEST(TVDialogFrame, ReferenceLineChoiceAndLeaving) {
    TVDialogPlan p;
    TTeilVerb* t = p.newTV();
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    TVEditorView v = p.view();
    EXPECT_TRUE(v["CBTVStreckeBezug"].visible);
    EXPECT_EQ(v["CBTVStreckeBezug"].text, "keine Bezugsstrecke ausgewählt");
    EXPECT_EQ(*v["CBTVStreckeBezug"].items, std::vector<std::string>{"A-Stadt - B-Stadt"});
    EXPECT_FALSE(v["StreckenwahlButton"].visible);
    EXPECT_FALSE(v["CBSignalFrei"].enabled);
    EXPECT_EQ(v["LabelSigneu"].text, "zuerst die Bezugsstrecke auswählen");
    EXPECT_EQ(v["LabelSigneu"].color, clRed);
    EXPECT_EQ(v["LabelSigSteig"].text, "");

    p.ed.CBTVStreckeBezugChange("A-Stadt - B-Stadt");
    EXPECT_EQ(t->StrBezugSystemt, p.st->FIndex);
    v = p.view();
    EXPECT_FALSE(v["CBTVStreckeBezug"].visible);
    EXPECT_EQ(v["StreckenwahlButton"].text, "Bezugsstrecke A-Stadt - B-Stadt verlassen");
    EXPECT_TRUE(v["CBSignalFrei"].enabled);
    EXPECT_EQ(v["LabelSigneu"].color, clBlack);
    // Both boundaries missing: the left one is asked for last.
    EXPECT_EQ(v["LabelSigneu"].text, "linkes Signal/KV/Az setzen");
    EXPECT_EQ(v["LabelSigSteig"].text, "Kilometrierung 0,000 - 200,000 ansteigend");
    EXPECT_EQ(*v["CBSignalFrei"].items, (std::vector<std::string>{"Signal A", "Signal B", "Signal C", "Signal D"}));

    p.ed.StreckenwahlButtonClick();
    EXPECT_TRUE(t->StrBezugSystemt.empty());
    EXPECT_EQ(t->StrBezugSystem, nullptr);
    EXPECT_TRUE(p.visible("CBTVStreckeBezug"));
}

TEST(TVDialogFrame, CaptionButtonsAndFieldStrengthGroup) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C);
    t->BezText.t = "Kabel";
    p.doc.TVZaehler = 7;
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    TVEditorView v = p.view();
    EXPECT_EQ(v.caption, "Teilverbindung Kabel ändern (Objekt: TV1) max Anzahl [7] ");
    EXPECT_EQ(v["ButtonTVLoe"].text, "TV Kabel löschen");
    EXPECT_EQ(v["ButtonTVAus"].text, "TV Kabel Aus");
    // The line's supply system 1 reaches the TV through the calculation.
    EXPECT_TRUE(v["GBreTVli"].visible);
    EXPECT_EQ(v["GBreTVli"].text, " Feldstärkeberechnung mehrerer TV, TV1 vom zenralen Netz");
    EXPECT_EQ(v["LabelTVNr"].text, "TV Nummer 1");

    p.ed.ButtonTVAusClick();
    EXPECT_FALSE(t->BezText.ist);
    EXPECT_EQ(p.text("ButtonTVAus"), "TV Kabel An");

    p.st->OLSystem = 0;
    p.ed.Refresh();
    EXPECT_FALSE(p.visible("GBreTVli"));
}

TEST(TVDialogFrame, EmptyNameTakesTheIdentifierSelected) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C);
    p.ed.TVNameEditChange("");
    EXPECT_EQ(t->BezText.t, "TV1");
    TVEditorView v = p.view();
    EXPECT_EQ(v["TVNameEdit"].text, "TV1");
    EXPECT_TRUE(v["TVNameEdit"].selectAll);
    // Long names are cut to the label's capacity.
    p.ed.TVNameEditChange(std::string(60, 'x'));
    EXPECT_EQ(t->BezText.t.size(), 50u);
}

TEST(TVDialogFrame, NumberChoiceAndDeletionKeepTheOccupancy) {
    TVDialogPlan p;
    TTeilVerb* t = p.tv("2", p.A, p.C, p.st);
    p.doc.TVIst = {false, true, true, false, false};
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(*p.view()["CBTVNr"].items,
              (std::vector<std::string>{"1 frei", "besetzt", "besetzt", "4 frei", "5 frei"}));
    EXPECT_EQ(p.view()["CBTVNr"].index, 1);

    // A taken number keeps the TV's own.
    p.A->KVU.resize(1);
    p.ed.CBTVNrChange(2);
    EXPECT_EQ(t->TV, "2");
    // A free one frees the old number and takes the new one.
    p.ed.CBTVNrChange(3);
    EXPECT_EQ(t->TV, "4");
    EXPECT_EQ(p.ed.TVDIst(), (std::vector<bool>{false, false, true, true, false}));
    p.ed.Close();
    EXPECT_EQ(p.doc.TVIst, (std::vector<bool>{false, false, true, true, false}));
    EXPECT_FALSE(t->Marked());
    EXPECT_EQ(t->TVSortStart, -1);

    // Deleting closes, marks the TV and frees its number.
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_TRUE(t->Marked());
    p.A->KVU.resize(1);
    const TVOutcome o = p.ed.ButtonTVLoeClick();
    EXPECT_TRUE(o.close);
    EXPECT_TRUE(t->TVtot);
    EXPECT_TRUE(p.A->KVU.empty());
    p.ed.Close();
    EXPECT_EQ(p.doc.TVIst, (std::vector<bool>{false, false, true, false, false}));

    // A number made of letters, or beyond the list, frees nothing and still goes.
    t->TV = "9a";
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_TRUE(p.ed.ButtonTVLoeClick().close);
    t->TV = "77";
    EXPECT_TRUE(p.ed.CBTVNrChange(0).error.empty());
    EXPECT_EQ(t->TV, "1");
}

TEST(TVDialogFrame, PageFollowsTVAnzeigeElseStays) {
    TVDialogPlan p;
    TTeilVerb* t = p.tv("1", p.A, p.C, p.st);
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.view().page, TVPage::Abstand);
    p.ed.PageControlTVChange(TVPage::Kurzschluss);
    p.ed.Close();
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.view().page, TVPage::Kurzschluss);
    t->TVAnzeige = 2;
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.view().page, TVPage::Fahrstrom);
    t->TVAnzeige = 1;
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.view().page, TVPage::Anordnung);
}

TEST(TVDialogFrame, StoredTableHeightBelowTwelveIsRaised) {
    TVDialogPlan p;
    TTeilVerb* t = p.tv("1", p.A, p.C, p.st);
    t->zwgraf = 5;
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(t->zwgraf, 12);
    EXPECT_EQ(p.text("NEzwgraf"), "12");
    p.ed.NEzwgrafChange("3");
    EXPECT_EQ(t->zwgraf, 12);
    p.ed.NEzwgrafChange("20");
    EXPECT_EQ(t->zwgraf, 20);
    const std::int32_t g = t->zwgleis;
    p.ed.SBGleisRunterClick();
    EXPECT_EQ(t->zwgleis, g + 4);
    p.ed.SBGleisRaufClick();
    EXPECT_EQ(t->zwgleis, g);
}

TEST(TVDialogFrame, LeftEarthingPointLabels) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.B, p.C);
    EXPECT_EQ(p.text("LabelTVLinks"), "kein linker Erdpunkt außerhalb der Verbindung");
    EXPECT_TRUE(p.visible("CBTVLinks"));
    EXPECT_FALSE(p.visible("ButtonTVLinksLoe"));
    // The earthing-point candidates are the signals outside the TV.
    EXPECT_EQ(*p.view()["CBTVLinks"].items, (std::vector<std::string>{"Signal A", "Signal D"}));

    p.ed.CBTVLinksChange("Signal A");
    EXPECT_EQ(t->LiErdpunktBez, "Signal A");
    TVEditorView v = p.view();
    EXPECT_EQ(v["LabelTVLinks"].text, "linker Erdpunkt Signal A vorhanden");
    EXPECT_EQ(v["ButtonTVLinksLoe"].text, "Signal A löschen");
    EXPECT_FALSE(v["CBTVLinks"].visible);

    p.A->BezText.t = "A2";
    p.ed.Refresh();
    EXPECT_EQ(p.text("LabelTVLinks"), "linker Erdpunkt Signal A fehlt");
    p.ed.ButtonTVLinksLoeClick();
    EXPECT_TRUE(t->LiErdpunktBez.empty());
}

TEST(TVDialogFrame, KeyFilters) {
    struct Case {
        TVKeyFilter f;
        char32_t ch;
        bool ok;
    } cases[] = {
        {TVKeyFilter::kmAbs, U'5', true},    {TVKeyFilter::kmAbs, U',', true},    {TVKeyFilter::kmAbs, U'-', false},
        {TVKeyFilter::kmMinus, U'-', true},  {TVKeyFilter::kmMinus, U'.', false}, {TVKeyFilter::Abstand, U'-', true},
        {TVKeyFilter::Abstand, U',', false}, {TVKeyFilter::Integer, U'-', false}, {TVKeyFilter::Integer, U'\b', true},
        {TVKeyFilter::Integer, U'a', false},
    };
    for (const Case& c : cases) EXPECT_EQ(TVKeyAccepted(c.f, c.ch), c.ok) << int(c.f) << " " << char(c.ch);
}

// A comma or a letter in a whole-number field stores nothing: the TV keeps
// its number while the text stays for mending.
TEST(TVDialogFrame, RefusedWholeNumbersKeepTheStoredValue) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C);
    p.ed.NETextXChange("140");
    struct Fall {
        const char* text;
        std::int32_t stored;
    } faelle[] = {{"12,5", 140}, {"12,", 140}, {"1x", 140}, {"99999999999", 140}, {"150", 150}, {"15,", 150}};
    for (const Fall& f : faelle) {
        p.ed.NETextXChange(f.text);
        EXPECT_EQ(t->BezText.x, f.stored) << f.text;
        EXPECT_EQ(p.text("NETextX"), f.text);
    }
}
