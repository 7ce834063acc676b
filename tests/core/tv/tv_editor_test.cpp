#include "core/dialogs/field_rules.h"
#include "tvdlg_support.h"

#include <gtest/gtest.h>

using namespace beb;
using beb::test::TVDialogPlan;

TEST(TVDialogFrame, ReferenceLineChoiceAndLeaving) {
    TVDialogPlan p;
    TTeilVerb* t = p.newTV();
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    TVView v = p.view();
    EXPECT_TRUE(v[TVCtl::CBTVStreckeBezug].visible);
    EXPECT_EQ(v[TVCtl::CBTVStreckeBezug].placeholder, "keine Bezugsstrecke ausgewählt");
    EXPECT_EQ(v[TVCtl::CBTVStreckeBezug].items, std::vector<std::string>{"A-Stadt - B-Stadt"});
    EXPECT_FALSE(v[TVCtl::StreckenwahlButton].visible);
    EXPECT_FALSE(v[TVCtl::CBSignalFrei].enabled);
    EXPECT_EQ(v[TVCtl::LabelSigneu].text, "zuerst die Bezugsstrecke auswählen");
    EXPECT_EQ(v[TVCtl::LabelSigneu].color, clRed);
    EXPECT_EQ(v[TVCtl::LabelSigSteig].text, "");

    p.choose(TVCtl::CBTVStreckeBezug, "A-Stadt - B-Stadt");
    EXPECT_EQ(t->StrBezugSystemt, p.st->FIndex);
    v = p.view();
    EXPECT_FALSE(v[TVCtl::CBTVStreckeBezug].visible);
    EXPECT_EQ(v[TVCtl::StreckenwahlButton].text, "Bezugsstrecke A-Stadt - B-Stadt verlassen");
    EXPECT_TRUE(v[TVCtl::CBSignalFrei].enabled);
    EXPECT_EQ(v[TVCtl::LabelSigneu].color, clBlack);
    // Both boundaries missing: the left one is asked for last.
    EXPECT_EQ(v[TVCtl::LabelSigneu].text, "linkes Signal/KV/Az setzen");
    EXPECT_EQ(v[TVCtl::LabelSigSteig].text, "Kilometrierung 0,000 - 200,000 ansteigend");
    EXPECT_EQ(v[TVCtl::CBSignalFrei].items, (std::vector<std::string>{"Signal A", "Signal B", "Signal C", "Signal D"}));

    p.ed.Click(TVCtl::StreckenwahlButton);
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
    TVView v = p.view();
    EXPECT_EQ(v.caption, "Teilverbindung Kabel ändern (Objekt: TV1) max Anzahl [7] ");
    EXPECT_EQ(v[TVCtl::ButtonTVLoe].text, "TV Kabel löschen");
    EXPECT_EQ(v[TVCtl::ButtonTVAus].text, "TV Kabel Aus");
    // The line's supply system 1 reaches the TV through the calculation.
    EXPECT_TRUE(v[TVCtl::GBreTVli].visible);
    EXPECT_EQ(v[TVCtl::GBreTVli].text, " Feldstärkeberechnung mehrerer TV, TV1 vom zenralen Netz");
    EXPECT_EQ(v[TVCtl::LabelTVNr].text, "TV Nummer 1");

    p.ed.Click(TVCtl::ButtonTVAus);
    EXPECT_FALSE(t->BezText.ist);
    EXPECT_EQ(p.text("ButtonTVAus"), "TV Kabel An");

    p.st->OLSystem = 0;
    p.ed.Refresh();
    EXPECT_FALSE(p.visible("GBreTVli"));
}

TEST(TVDialogFrame, EmptyNameTakesTheIdentifierSelected) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C);
    p.type(TVCtl::TVNameEdit, "");
    EXPECT_EQ(t->BezText.t, "TV1");
    TVView v = p.view();
    EXPECT_EQ(v[TVCtl::TVNameEdit].text, "TV1");
    EXPECT_TRUE(test::AllSelected(v[TVCtl::TVNameEdit]));
    // Long names are cut to the label's capacity.
    p.type(TVCtl::TVNameEdit, std::string(60, 'x'));
    EXPECT_EQ(t->BezText.t.size(), 50u);
}

TEST(TVDialogFrame, NumberChoiceAndDeletionKeepTheOccupancy) {
    TVDialogPlan p;
    TTeilVerb* t = p.tv("2", p.A, p.C, p.st);
    p.doc.TVIst = {false, true, true, false, false};
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.view()[TVCtl::CBTVNr].items,
              (std::vector<std::string>{"1 frei", "besetzt", "besetzt", "4 frei", "5 frei"}));
    EXPECT_EQ(p.view()[TVCtl::CBTVNr].itemIndex, 1);

    // A taken number keeps the TV's own.
    p.A->KVU.resize(1);
    p.ed.Choose(TVCtl::CBTVNr, 2, "");
    EXPECT_EQ(t->TV, "2");
    // A free one frees the old number and takes the new one.
    p.ed.Choose(TVCtl::CBTVNr, 3, "");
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
    p.ed.Click(TVCtl::ButtonTVLoe);
    EXPECT_TRUE(p.view().close);
    EXPECT_TRUE(t->TVtot);
    EXPECT_TRUE(p.A->KVU.empty());
    p.ed.Close();
    EXPECT_EQ(p.doc.TVIst, (std::vector<bool>{false, false, true, false, false}));

    // A number made of letters, or beyond the list, frees nothing and still goes.
    t->TV = "9a";
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    p.ed.Click(TVCtl::ButtonTVLoe);
    EXPECT_TRUE(p.view().close);
    t->TV = "77";
    EXPECT_TRUE(p.said([&] { p.ed.Choose(TVCtl::CBTVNr, 0, "1 frei"); }).empty());
    EXPECT_EQ(t->TV, "1");
}

TEST(TVDialogFrame, PageFollowsTVAnzeigeElseStays) {
    TVDialogPlan p;
    TTeilVerb* t = p.tv("1", p.A, p.C, p.st);
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.page(), TVPage::Abstand);
    p.ed.Choose(TVCtl::PageControlTV, int(TVPage::Kurzschluss), "Kurzschluss");
    p.ed.Close();
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.page(), TVPage::Kurzschluss);
    t->TVAnzeige = 2;
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.page(), TVPage::Fahrstrom);
    t->TVAnzeige = 1;
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.page(), TVPage::Anordnung);
}

TEST(TVDialogFrame, StoredTableHeightBelowTwelveIsRaised) {
    TVDialogPlan p;
    TTeilVerb* t = p.tv("1", p.A, p.C, p.st);
    t->zwgraf = 5;
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(t->zwgraf, 12);
    EXPECT_EQ(p.text("NEzwgraf"), "12");
    p.type(TVCtl::NEzwgraf, "3");
    EXPECT_EQ(t->zwgraf, 12);
    p.type(TVCtl::NEzwgraf, "20");
    EXPECT_EQ(t->zwgraf, 20);
    const std::int32_t g = t->zwgleis;
    p.ed.Click(TVCtl::SBGleisRunter);
    EXPECT_EQ(t->zwgleis, g + 4);
    p.ed.Click(TVCtl::SBGleisRauf);
    EXPECT_EQ(t->zwgleis, g);
}

TEST(TVDialogFrame, LeftEarthingPointLabels) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.B, p.C);
    EXPECT_EQ(p.text("LabelTVLinks"), "kein linker Erdpunkt außerhalb der Verbindung");
    EXPECT_TRUE(p.visible("CBTVLinks"));
    EXPECT_FALSE(p.visible("ButtonTVLinksLoe"));
    // The earthing-point candidates are the signals outside the TV.
    EXPECT_EQ(p.view()[TVCtl::CBTVLinks].items, (std::vector<std::string>{"Signal A", "Signal D"}));

    p.choose(TVCtl::CBTVLinks, "Signal A");
    EXPECT_EQ(t->LiErdpunktBez, "Signal A");
    TVView v = p.view();
    EXPECT_EQ(v[TVCtl::LabelTVLinks].text, "linker Erdpunkt Signal A vorhanden");
    EXPECT_EQ(v[TVCtl::ButtonTVLinksLoe].text, "Signal A löschen");
    EXPECT_FALSE(v[TVCtl::CBTVLinks].visible);

    p.A->BezText.t = "A2";
    p.ed.Refresh();
    EXPECT_EQ(p.text("LabelTVLinks"), "linker Erdpunkt Signal A fehlt");
    p.ed.Click(TVCtl::ButtonTVLinksLoe);
    EXPECT_TRUE(t->LiErdpunktBez.empty());
}

// What a key does in the TV's km, distance and whole-number fields: the
// field takes the text it then holds by the rule its view gives it.
TEST(TVDialogFrame, KeyFilters) {
    TVDialogPlan p;
    p.open(p.A, p.C);
    const TVView v = p.view();
    struct Case {
        TVCtl field;
        const char* before;
        char key; // '\b' deletes the last character
        bool ok;
        const char* after; // what the field then shows
    } cases[] = {
        // A boundary's km: no minus.
        {TVCtl::EditkmAb, "", '5', true, "5"},
        {TVCtl::EditkmAb, "1", ',', true, "1,"},
        {TVCtl::EditkmAb, "", '-', false, ""},
        // A mark's km may lie before the line's start; "." is the decimal comma.
        {TVCtl::EditkmIB, "", '-', true, "-"},
        {TVCtl::EditkmIB, "1", '.', true, "1,"},
        // A distance: a side, no fraction.
        {TVCtl::EditAbstand, "", '-', true, "-"},
        {TVCtl::EditAbstand, "1", ',', false, ""},
        // The whole-number fields with up-downs: a minus only where the range reaches below zero.
        {TVCtl::NETextX, "", '-', true, "-"},
        {TVCtl::NETextW, "", '-', false, ""},
        {TVCtl::NEzwgraf, "", '-', false, ""},
        {TVCtl::NETextX, "12", '\b', true, "1"},
        {TVCtl::NETextX, "", 'a', false, ""},
        {TVCtl::NEzwgraf, "1", 'a', false, ""},
    };
    for (const Case& c : cases) {
        std::string typed = c.before;
        if (c.key == '\b') typed.pop_back();
        else typed += c.key;
        const FieldInput in = FieldEnter(v[c.field].rule, typed);
        EXPECT_EQ(in.accepted, c.ok) << TVCtlName(c.field) << " " << typed;
        if (in.accepted) {
            EXPECT_EQ(in.text, c.after) << TVCtlName(c.field) << " " << typed;
        }
    }
}

// A comma or a letter in a whole-number field stores nothing: the TV keeps
// its number while the text stays for mending.
TEST(TVDialogFrame, RefusedWholeNumbersKeepTheStoredValue) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C);
    p.type(TVCtl::NETextX, "140");
    struct Fall {
        const char* text;
        std::int32_t stored;
    } faelle[] = {{"12,5", 140}, {"12,", 140}, {"1x", 140}, {"99999999999", 140}, {"150", 150}, {"15,", 150}};
    for (const Fall& f : faelle) {
        p.type(TVCtl::NETextX, f.text);
        EXPECT_EQ(t->BezText.x, f.stored) << f.text;
        EXPECT_EQ(p.text("NETextX"), f.text);
    }
}

// The dialog's verbs reach the same rules as the form's controls did.
TEST(TVDialogVerbs, CellEditorOpensShowsAndWritesBack) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.D);
    p.ed.Choose(TVCtl::KabelAbstand, 1, "");
    p.ed.Click(TVCtl::ButtonTeilen); // A..13 | 13..D
    ASSERT_EQ(t->TVAbschnitt.size(), 3u);

    struct Case {
        int row, col;
        TVCtl opens; // Count: no cell editor
        std::string typed;
        std::string said;
    } cases[] = {
        {1, 6, TVCtl::EditAbstand, "7", ""},
        {1, 6, TVCtl::EditAbstand, "-", "'-' ist kein gültiger Integerwert"},
        {1, 5, TVCtl::EditkmAb, "12,5", ""},
        {1, 5, TVCtl::EditkmAb, "20", "km 20,000 liegt nicht zwischen km 10,000 und km 16,000 (Kilometrierung steigend)"},
        {2, 1, TVCtl::EditBezAE, "Mitte", ""},
        {1, 9, TVCtl::Count, "", ""},
    };
    const TVCtl cells[] = {TVCtl::EditBezAE, TVCtl::EditkmAb, TVCtl::EditAbstand};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.col) + " " + c.typed);
        p.ed.Choose(TVCtl::KabelAbstand, c.row, "");
        p.ed.Choose(TVCtl::KabelAbstandSpalte, c.col, "");
        TVView v = p.view();
        EXPECT_EQ(v[TVCtl::KabelAbstand].grid.row, c.row);
        for (TVCtl e : cells) EXPECT_EQ(v[e].visible, e == c.opens) << TVCtlName(e);
        if (c.opens == TVCtl::Count) continue;
        EXPECT_EQ(v[c.opens].text, v[TVCtl::KabelAbstand].grid.cells[std::size_t(c.row)][std::size_t(c.col)]);
        EXPECT_GT(v[c.opens].width, 0);
        p.type(c.opens, c.typed);
        // Leaving another cell editor than the open one hands nothing back.
        for (TVCtl e : cells) {
            if (e != c.opens) {
                EXPECT_EQ(p.said([&] { p.ed.Leave(e); }), "");
            }
        }
        EXPECT_TRUE(p.view()[c.opens].visible);
        const std::string said = p.said([&] { p.ed.Leave(c.opens); });
        EXPECT_EQ(said, c.said);
        EXPECT_FALSE(p.view()[c.opens].visible);
    }
    EXPECT_EQ(t->TVAbschnitt[1].EndAbstand, 7);
    EXPECT_EQ(t->TVAbschnitt[1].Endkm, 12.5);
    EXPECT_EQ(t->TVAbschnitt[2].AnfBez, "Mitte");
}

TEST(TVDialogVerbs, UpDownsReachAsFarAsThePlot) {
    TVDialogPlan p;
    p.open(p.A, p.D);
    PrintSettings s;
    s.maxGrenzeX = 3000;
    s.maxGrenzeY = 2000;
    struct Case {
        TVCtl c;
        std::int32_t lo, hiStandard, hiWide;
    } cases[] = {
        {TVCtl::NETextX, -1000, 1200, 1200},
        {TVCtl::NENAxStrom, -200, kStandardPrintSettings.maxGrenzeX, 3000},
        {TVCtl::NENAyVersatzKS2, -200, kStandardPrintSettings.maxGrenzeY, 2000},
        {TVCtl::NENAyBlitzKS2, -200, 1200, 1200},
        {TVCtl::NEzwgraf, 12, 200, 200},
    };
    for (const Case& c : cases) {
        p.ed.SetPrintSettings(nullptr);
        ControlView v = p.view()[c.c];
        EXPECT_TRUE(v.upDown) << TVCtlName(c.c);
        EXPECT_EQ(v.upDownMin, c.lo) << TVCtlName(c.c);
        EXPECT_EQ(v.upDownMax, c.hiStandard) << TVCtlName(c.c);
        p.ed.SetPrintSettings(&s);
        EXPECT_EQ(p.view()[c.c].upDownMax, c.hiWide) << TVCtlName(c.c);
    }
    // A position is held within the plot it is drawn on.
    p.type(TVCtl::NENAxStrom, "2500");
    EXPECT_EQ(p.ed.TV().NAxIA, 2500);
    p.ed.SetPrintSettings(nullptr);
    p.type(TVCtl::NENAxStrom, "2500");
    EXPECT_EQ(p.ed.TV().NAxIA, kStandardPrintSettings.maxGrenzeX);
}

TEST(TVDialogVerbs, ErrorListActsOnTheChosenBoundarySignal) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.D);
    p.ed.Choose(TVCtl::CBSignalFrei, -1, "Signal B");
    // Nothing chosen in the signal list: the error list removes nothing.
    p.ed.Choose(TVCtl::ListBoxFehler, 0, "");
    EXPECT_FALSE(p.visible("SignallosButton"));
    p.ed.Choose(TVCtl::ListBoxSignal, 1, "Signal A"); // D, A, B
    EXPECT_EQ(p.view()[TVCtl::ListBoxSignal].itemIndex, 1);
    ASSERT_EQ(p.text("SignallosButton"), "Signal A aus Verb. löschen");
    p.ed.Click(TVCtl::SignallosButton);
    EXPECT_EQ(t->TVAbschnitt[1].Typ, TAbschnittArt::NFehlt);
    // The list lost its entry: its choice is gone with it.
    EXPECT_EQ(p.view()[TVCtl::ListBoxSignal].itemIndex, -1);
    p.ed.Choose(TVCtl::ListBoxFehler, 0, "");
    EXPECT_FALSE(p.visible("SignallosButton"));
}

TEST(TVDialogVerbs, CloseAndMatrixBelongToTheirActionOnly) {
    TVDialogPlan p;
    p.open(p.A, p.D);
    p.ed.Click(TVCtl::ButtonMatrix);
    EXPECT_EQ(p.ed.MatrixSection(), 1);
    EXPECT_FALSE(p.view().close);
    p.ed.Check(TVCtl::CBKS1, true);
    EXPECT_EQ(p.ed.MatrixSection(), 0);
    EXPECT_TRUE(p.ed.TV().TKS1);
    p.ed.Click(TVCtl::ButtonTVLoe);
    EXPECT_TRUE(p.view().close);
    EXPECT_TRUE(p.ed.TV().TVtot);
}

TEST(TVDialogVerbs, EveryControlHasItsNameAndBack) {
    for (std::size_t i = 0; i < std::size_t(TVCtl::Count); ++i) {
        const std::string_view name = TVCtlName(TVCtl(i));
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(TVCtlByName(name), TVCtl(i)) << name;
    }
    EXPECT_EQ(TVCtlByName("NoSuchControl"), std::nullopt);
}

// Leaving a field that was only passed through changes nothing; leaving it
// after typing hands its text on.
TEST(TVDialogVerbs, LeavingHandsOnOnlyWhatWasTyped) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.D);
    t->TUfw = false;
    t->MkmUfw = 12;
    t->AnfkmUfw = -1100;
    t->EndkmUfw = 1100;
    p.ed.Leave(TVCtl::EditkmUfw);
    EXPECT_EQ(t->AnfkmUfw, -1100);
    p.type(TVCtl::EditkmUfw, "13");
    p.ed.Leave(TVCtl::EditkmUfw);
    EXPECT_EQ(t->MkmUfw, 13);
    EXPECT_EQ(t->AnfkmUfw, 10); // the window goes round the place as if switched on
    EXPECT_EQ(p.text("EditkmUfw"), "13,000");
    // Once left, a second leave without typing does nothing more.
    t->AnfkmUfw = -1100;
    p.ed.Leave(TVCtl::EditkmUfw);
    EXPECT_EQ(t->AnfkmUfw, -1100);

    // A cell editor left untouched closes without writing its cell back.
    const std::int32_t abstand = t->TVAbschnitt[1].EndAbstand;
    p.ed.Choose(TVCtl::KabelAbstand, 1, "");
    p.ed.Choose(TVCtl::KabelAbstandSpalte, 6, "");
    ASSERT_TRUE(p.visible("EditAbstand"));
    t->TVAbschnitt[1].EndAbstand = abstand + 1; // changed meanwhile elsewhere
    p.ed.Leave(TVCtl::EditAbstand);
    EXPECT_FALSE(p.visible("EditAbstand"));
    EXPECT_EQ(t->TVAbschnitt[1].EndAbstand, abstand + 1);
}
