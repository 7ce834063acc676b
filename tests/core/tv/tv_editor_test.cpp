#include "core/base/numtext.h"
#include "core/dialogs/field_rules.h"
#include "tvdlg_support.h"

#include <gtest/gtest.h>

#include <functional>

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
    EXPECT_TRUE(p.visible(TVCtl::CBTVStreckeBezug));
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
    EXPECT_EQ(p.text(TVCtl::ButtonTVAus), "TV Kabel An");

    p.st->OLSystem = 0;
    p.ed.Refresh();
    EXPECT_FALSE(p.visible(TVCtl::GBreTVli));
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
    p.ed.Closed();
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
    p.ed.Closed();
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
    p.ed.Closed();
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.page(), TVPage::Kurzschluss);
    t->TVAnzeige = 2;
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.page(), TVPage::Fahrstrom);
    t->TVAnzeige = 1;
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.page(), TVPage::Anordnung);
}

// A stored table height below 12 is raised once, when the plan is read;
// the dialog only shows it.
TEST(TVDialogFrame, StoredTableHeightBelowTwelveIsRaised) {
    TVDialogPlan gespeichert;
    gespeichert.tv("1", gespeichert.A, gespeichert.C, gespeichert.st)->zwgraf = 5;
    TVDialogPlan p;
    ReadPlan(p.doc, WritePlan(gespeichert.doc), p.msg);
    TTeilVerb* t = p.doc.TVKette;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->zwgraf, 12);
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    EXPECT_EQ(p.text(TVCtl::NEzwgraf), "12");
    p.type(TVCtl::NEzwgraf, "3");
    EXPECT_EQ(t->zwgraf, 12);
    EXPECT_EQ(p.label(), "Eingabe zu klein (min 12)");
    p.type(TVCtl::NEzwgraf, "20");
    EXPECT_EQ(t->zwgraf, 20);
    const std::int32_t g = t->zwgleis;
    p.ed.Click(TVCtl::SBGleisRunter);
    EXPECT_EQ(t->zwgleis, g + 4);
    p.ed.Click(TVCtl::SBGleisRauf);
    EXPECT_EQ(t->zwgleis, g);
}

// Opened and left without a change, however it is left, the dialog leaves
// the plan's bytes as they were, although the opening recalculates the TV
// and holds its fields to the plot: a boundary signal deleted since the
// last calculation, a label beyond a plot limit lowered since, another
// TV's signal moved while the calculation was off.
TEST(TVDialogFrame, OpenedAndLeftWithoutAChangeWritesNothing) {
    struct Fall {
        const char* name;
        std::function<void(TVDialogPlan&, TTeilVerb&)> vorher;
    } faelle[] = {
        {"as calculated", [](TVDialogPlan&, TTeilVerb&) {}},
        {"boundary signal deleted",
         [](TVDialogPlan& p, TTeilVerb&) {
             p.C->Signaltot = true;
             p.doc.SIListeRaus(p.C);
         }},
        {"label beyond the plot", [](TVDialogPlan&, TTeilVerb& t) { t.NAxIA = 350, t.NAyIA = 50; }},
        // While the user has the multi-conductor calculation off the plan
        // window computes nothing after a signal moved; the dialog computes
        // every TV.
        {"another TV's signal moved, the multi-conductor calculation off",
         [](TVDialogPlan& p, TTeilVerb&) {
             p.st->Beproo = true;
             p.tv("2", p.B, p.D, p.st);
             p.doc.DatenSetzen = true;
             p.doc.Recalculate();
             p.D->Null.X += 37;
         }},
    };
    for (const Fall& f : faelle)
        for (CloseWay how : {CloseWay::Cancel, CloseWay::Escape, CloseWay::Ok}) {
            TVDialogPlan p;
            TTeilVerb* t = p.tv("1", p.A, p.C, p.st);
            p.doc.Recalculate();
            f.vorher(p, *t);
            PrintSettings klein = kStandardPrintSettings;
            klein.maxGrenzeX = 200;
            klein.maxGrenzeY = 20;
            p.ed.SetPrintSettings(&klein);
            const std::vector<std::uint8_t> vorher = WritePlan(p.doc);
            p.ed.Open(p.doc.TVDialogRefs(), *t);
            p.ed.Close(how);
            ASSERT_TRUE(p.view().close) << f.name;
            p.ed.Closed();
            EXPECT_EQ(WritePlan(p.doc), vorher) << f.name << " way " << int(how);
        }
    // A change stands, with what the opening recalculated.
    TVDialogPlan p;
    TTeilVerb* t = p.tv("1", p.A, p.C, p.st);
    p.C->Signaltot = true;
    p.doc.SIListeRaus(p.C);
    p.ed.Open(p.doc.TVDialogRefs(), *t);
    p.type(TVCtl::NEzwschritt, "12");
    p.ed.Close(CloseWay::Ok);
    p.ed.Closed();
    EXPECT_EQ(t->zwschritt, 12);
    EXPECT_EQ(t->TVAbschnitt[0].Typ, TAbschnittArt::NFehlt) << "the deleted signal is no boundary";
}

TEST(TVDialogFrame, LeftEarthingPointLabels) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.B, p.C);
    EXPECT_EQ(p.text(TVCtl::LabelTVLinks), "kein linker Erdpunkt außerhalb der Verbindung");
    EXPECT_TRUE(p.visible(TVCtl::CBTVLinks));
    EXPECT_FALSE(p.visible(TVCtl::ButtonTVLinksLoe));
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
    EXPECT_EQ(p.text(TVCtl::LabelTVLinks), "linker Erdpunkt Signal A fehlt");
    p.ed.Click(TVCtl::ButtonTVLinksLoe);
    EXPECT_TRUE(t->LiErdpunktBez.empty());
}

// What a key does in the TV's km, distance and whole-number fields and
// cells: the field takes the text it then holds by the rule its view gives it.
TEST(TVDialogFrame, KeyFilters) {
    TVDialogPlan p;
    p.open(p.A, p.C);
    p.ed.Click(TVCtl::ButtonTeilen); // a distance boundary at km 12
    const TVView v = p.view();
    const FieldRule kmCell = p.cellEdit(1, 5).rule;
    const FieldRule abstandCell = p.cellEdit(1, 6).rule;
    struct Case {
        const char* what;
        FieldRule rule;
        const char* before;
        char key; // '\b' deletes the last character
        bool ok;
        const char* after; // what the field then shows
    } cases[] = {
        // A boundary's km: no minus.
        {"km cell", kmCell, "", '5', true, "5"},
        {"km cell", kmCell, "1", ',', true, "1,"},
        // A section may lie where a line runs below km 0.
        {"km cell", kmCell, "", '-', true, "-"},
        // A mark's km may lie before the line's start; "." is the decimal comma.
        {"EditkmIB", v[TVCtl::EditkmIB].rule, "", '-', true, "-"},
        {"EditkmIB", v[TVCtl::EditkmIB].rule, "1", '.', true, "1,"},
        // A distance: a side, no fraction.
        {"distance cell", abstandCell, "", '-', true, "-"},
        {"distance cell", abstandCell, "1", ',', false, ""},
        // The whole-number fields with up-downs: a minus only where the range reaches below zero.
        {"NETextX", v[TVCtl::NETextX].rule, "", '-', true, "-"},
        {"NETextW", v[TVCtl::NETextW].rule, "", '-', false, ""},
        {"NEzwgraf", v[TVCtl::NEzwgraf].rule, "", '-', false, ""},
        {"NETextX", v[TVCtl::NETextX].rule, "12", '\b', true, "1"},
        {"NETextX", v[TVCtl::NETextX].rule, "", 'a', false, ""},
        {"NEzwgraf", v[TVCtl::NEzwgraf].rule, "1", 'a', false, ""},
    };
    for (const Case& c : cases) {
        std::string typed = c.before;
        if (c.key == '\b') typed.pop_back();
        else typed += c.key;
        const FieldInput in = FieldEnter(c.rule, typed);
        EXPECT_EQ(in.accepted, c.ok) << c.what << " " << typed;
        if (in.accepted) {
            EXPECT_EQ(in.text, c.after) << c.what << " " << typed;
        }
    }
}

// Every number typed into a field is read by the field's rule before it is
// stored: a text that is no number stores nothing, a number beyond the
// bounds stores the bound, and both say why in the red label, the field
// silver and keeping what was typed until it is left.
TEST(TVDialogFields, RefusalsKeepTheStoredValueAndSayWhy) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C);
    p.type(TVCtl::NETextX, "140");
    p.type(TVCtl::NETextW, "50");
    struct Fall {
        TVCtl field;
        const char* text;
        std::int32_t stored;
        const char* label; // what the red label says
    } faelle[] = {
        {TVCtl::NETextX, "12,5", 140, "'12,5' ist keine ganze Zahl; es bleibt 140"},
        {TVCtl::NETextX, "12,", 140, "'12,' ist keine ganze Zahl; es bleibt 140"},
        {TVCtl::NETextX, "1x", 140, "'1x' ist keine ganze Zahl; es bleibt 140"},
        {TVCtl::NETextX, "99999999999", 140, "'99999999999' ist keine ganze Zahl; es bleibt 140"},
        // A sign alone begins a number: nothing stored, nothing said yet.
        {TVCtl::NETextX, "-", 140, ""},
        {TVCtl::NETextX, "150", 150, ""},
        {TVCtl::NETextX, "15,", 150, "'15,' ist keine ganze Zahl; es bleibt 150"},
        // Beyond the bounds: the bound, said.
        {TVCtl::NETextW, "99999999", 1200, "Eingabe zu groß (max 1200)"},
        {TVCtl::NETextX, "-2147483648", -1000, "Eingabe zu klein (min -1000)"},
        {TVCtl::NETextW, "60", 60, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        p.type(f.field, f.text);
        const TVView v = p.view();
        EXPECT_EQ(f.field == TVCtl::NETextX ? t->BezText.x : t->BezText.w, f.stored);
        EXPECT_EQ(v[f.field].text, f.text);
        EXPECT_EQ(v[TVCtl::LabelFehlerStrom].text, f.label);
        EXPECT_EQ(v[f.field].silver, *f.label != 0);
    }

    // Left refused: the field shows the stored number again, the label keeps
    // saying why (a sign alone is told now).
    struct Verlassen {
        const char* text;
        const char* shown;
        const char* label;
    } verlassen[] = {
        {"99999999", "1200", "Eingabe zu groß (max 1200)"},
        {"1x", "1200", "'1x' ist keine ganze Zahl; es bleibt 1200"},
        {"-", "1200", "'-' ist keine ganze Zahl; es bleibt 1200"},
        {"70", "70", ""},
    };
    for (const Verlassen& l : verlassen) {
        SCOPED_TRACE(l.text);
        p.type(TVCtl::NETextW, l.text);
        p.ed.Leave(TVCtl::NETextW);
        const TVView v = p.view();
        EXPECT_EQ(v[TVCtl::NETextW].text, l.shown);
        EXPECT_FALSE(v[TVCtl::NETextW].silver);
        EXPECT_EQ(v[TVCtl::LabelFehlerStrom].text, l.label);
    }
}

// Every whole-number and decimal field of the dialog, with the largest and
// the least numbers an Integer holds and with a text that is no number:
// what is stored lies within the field's rule, every refusal says why, and
// the plan, saved, reads back.
TEST(TVDialogFields, EveryNumberFieldStaysWithinItsRule) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C);
    for (TVCtl c : {TVCtl::CBUfw, TVCtl::CBKS1, TVCtl::CBKS2, TVCtl::CCBLinieUfw, TVCtl::CCBLinieKS1,
                    TVCtl::CCBLinieKS2, TVCtl::CCBSSSUfw, TVCtl::CCBBlitzKS1, TVCtl::CCBBlitzKS2})
        p.ed.Check(c, true);
    const TVView start = p.view();
    int felder = 0;
    for (std::size_t i = 0; i < std::size_t(TVCtl::Count); ++i) {
        const TVCtl c = TVCtl(i);
        const FieldRule rule = start[c].rule;
        if (!rule.Number() || c == TVCtl::EditIB2) continue;
        ++felder;
        for (const char* text : {"2147483647", "-2147483648", "99999999999", "1x"}) {
            SCOPED_TRACE(std::string(CtlName(c)) + " " + text);
            const std::vector<std::uint8_t> before = WritePlan(p.doc);
            EXPECT_EQ(p.said([&] {
                p.type(c, text);
                p.ed.Leave(c);
            }),
                      "");
            const TVView v = p.view();
            // Told in the label, never in a box; the field shows what is stored.
            EXPECT_FALSE(v[TVCtl::LabelFehlerStrom].text.empty());
            const FieldValue shown = FieldRead(rule, v[c].text);
            EXPECT_TRUE(shown.ok) << v[c].text << " " << rule.min << ".." << rule.max;
            // A whole number that is none stores nothing (a decimal field's
            // leaving sets its mark's window anew, as it always does).
            const bool keine = std::string(text) == "1x" || std::string(text) == "99999999999";
            if (keine && rule.kind == FieldKind::Whole) {
                EXPECT_EQ(WritePlan(p.doc), before);
            }
        }
    }
    EXPECT_EQ(felder, 35);
    EXPECT_EQ(t->zwgraf, 12);
    EXPECT_EQ(t->ITVK, TVEditor::kMaxEingabe);
    EXPECT_EQ(t->MkmKS1, TVEditor::kMaxEingabe);
    p.ed.Closed();
    EXPECT_EQ(PlanPruefen(p.doc), std::vector<std::string>{});
    PlanDocument back(p.host);
    EXPECT_EQ(p.saveAndReload(back), "");
}

// The section grid's cells through the Cell verb: a value outside the
// cell's rule is refused with one message before anything is written (the
// plan's bytes stay as they were); one within it is stored.
TEST(TVDialogCells, ValuesAreJudgedWholeBeforeAnythingIsWritten) {
    TVDialogPlan p;
    // Two TVs share signal A: TV 1 runs A..D through B and C, TV 2 ends at A.
    TSignal* Z = p.signal("Z", 8, 50);
    TTeilVerb* t = p.open(p.A, p.D);
    p.choose(TVCtl::CBSignalFrei, "Signal B");
    p.choose(TVCtl::CBSignalFrei, "Signal C");
    p.ed.Choose(TVCtl::KabelAbstand, 3, "");
    p.ed.Click(TVCtl::ButtonTeilen); // C..15 | 15..D
    ASSERT_EQ(t->TVAbschnitt.size(), 5u);
    TTeilVerb* t2 = p.tv("2", Z, p.A, p.st);
    p.ed.Refresh();
    const std::string maxX = std::to_string(kStandardPrintSettings.maxGrenzeX);
    struct Fall {
        int row, col;
        const char* text;
        const char* said;
    } refused[] = {
        {1, 12, "2147483647", "Eingabe zu groß (max PLOT); es bleibt 100"},
        {3, 12, "2147483647", "Eingabe zu groß (max PLOT); es bleibt 200"},
        {4, 12, "2147483647", "Eingabe zu groß (max PLOT); es bleibt 220"},
        {2, 12, "-1001", "Eingabe zu klein (min 0); es bleibt 150"},
        {1, 3, "-2147483648", "Eingabe zu klein (min -10000 m); es bleibt 4"},
        {1, 6, "2147483647", "Eingabe zu groß (max 10000 m); es bleibt 3"},
        {1, 6, "12,5", "'12,5' ist keine ganze Zahl; es bleibt 3"},
        {1, 6, "-", "'-' ist keine ganze Zahl; es bleibt 3"},
        {1, 7, "99999999999", "'99999999999' ist keine ganze Zahl; es bleibt 0"},
        {3, 5, "16,5", "Eingabe 16,500 km liegt nicht zwischen den Nachbargrenzen 14,000 und 16,000 km; es bleibt 15,000"},
        {4, 2, "13", "Eingabe 13,000 km liegt nicht zwischen den Nachbargrenzen 14,000 und 16,000 km; es bleibt 15,000"},
        {4, 2, "1000", "Eingabe zu groß (max 999,999 km); es bleibt 15,000"},
        {4, 2, "x", "'x' ist keine Zahl; es bleibt 15,000"},
        {4, 3, "", "Feld leer; es bleibt 3"}, // an emptied whole number is no 0
    };
    for (const Fall& f : refused) {
        std::string said = f.said;
        if (const auto at = said.find("PLOT"); at != std::string::npos) said.replace(at, 4, maxX);
        SCOPED_TRACE(std::to_string(f.row) + "/" + std::to_string(f.col) + " " + f.text);
        ASSERT_NE(p.cellEdit(f.row, f.col).kind, CellEdit::Kind::None);
        const std::vector<std::uint8_t> before = WritePlan(p.doc);
        EXPECT_EQ(p.said([&] { p.enter(f.row, f.col, f.text); }), said);
        EXPECT_EQ(WritePlan(p.doc), before);
    }

    // Within the rules, at their ends: stored, and the plan saves and reads back.
    struct Gut {
        int row, col;
        std::string text;
        std::string cell; // what the cell then shows
    } stored[] = {
        {2, 12, maxX, maxX},          {1, 12, "0", "0"},          {1, 3, "-10000", "-10000"},
        {1, 6, "10000", "-10000"},    {4, 12, "0", "0"},          {3, 5, "14,5", "14,500"},
        {4, 1, "Mitte", "Mitte"},
    };
    for (const Gut& g : stored) {
        SCOPED_TRACE(std::to_string(g.row) + "/" + std::to_string(g.col) + " " + g.text);
        EXPECT_EQ(p.said([&] { p.enter(g.row, g.col, g.text); }), "");
        EXPECT_EQ(p.cellText(g.row, g.col), g.cell);
    }
    EXPECT_EQ(p.B->Null.X, kStandardPrintSettings.maxGrenzeX);
    EXPECT_EQ(p.A->Null.X, 0);
    EXPECT_EQ(t->TVAbschnitt[2].AnfAbstand, 10000); // the next section takes the end as typed
    p.ed.Closed();
    p.doc.Recalculate();
    EXPECT_EQ(t2->TVAbschnitt[0].NAxKabel, 0); // the calculation carries A's place into TV 2
    EXPECT_EQ(PlanPruefen(p.doc), std::vector<std::string>{});
    PlanDocument back(p.host);
    EXPECT_EQ(p.saveAndReload(back), "");
    // The TVs read back as edited.
    const TTeilVerb* r = back.TVKette;
    for (const TTeilVerb* e = p.doc.TVKette; e; e = e->FTVNachF, r = r->FTVNachF) {
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->TVAbschnitt, e->TVAbschnitt) << e->FIndex;
    }
}

// A plan read from a file may hold any Integer in a section's distances:
// the side rule takes the least one's opposite without overflow.
TEST(TVDialogCells, SideRuleHoldsTheIntegerRange) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.C);
    t->TVAbschnitt[1].EndAbstand = INT32_MIN;
    p.enter(1, 3, "5");
    EXPECT_EQ(t->TVAbschnitt[1].AnfAbstand, 5);
    EXPECT_EQ(t->TVAbschnitt[1].EndAbstand, INT32_MAX);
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
        // Places from the sheet's edge.
        {TVCtl::NENAxStrom, 0, kStandardPrintSettings.maxGrenzeX, 3000},
        {TVCtl::NENAyVersatzKS2, 0, kStandardPrintSettings.maxGrenzeY, 2000},
        {TVCtl::NENAyBlitzKS2, 0, 1200, 1200},
        {TVCtl::NEzwgraf, 12, 200, 200},
    };
    for (const Case& c : cases) {
        p.ed.SetPrintSettings(nullptr);
        ControlView v = p.view()[c.c];
        EXPECT_TRUE(v.upDown) << CtlName(c.c);
        EXPECT_EQ(v.upDownMin, c.lo) << CtlName(c.c);
        EXPECT_EQ(v.upDownMax, c.hiStandard) << CtlName(c.c);
        p.ed.SetPrintSettings(&s);
        EXPECT_EQ(p.view()[c.c].upDownMax, c.hiWide) << CtlName(c.c);
    }
    // A position is held within the plot it is drawn on.
    p.type(TVCtl::NENAxStrom, "2500");
    EXPECT_EQ(p.ed.TV().NAxIA, 2500);
    p.ed.SetPrintSettings(nullptr);
    p.type(TVCtl::NENAxStrom, "2500");
    EXPECT_EQ(p.ed.TV().NAxIA, kStandardPrintSettings.maxGrenzeX);
    EXPECT_EQ(p.label(), "Eingabe zu groß (max " + std::to_string(kStandardPrintSettings.maxGrenzeX) + ")");
    // With the plan's sheet handed in, places stay on it whatever the plot.
    p.ed.SetPrintSettings(&s);
    p.ed.SetBlatt(420, 297);
    EXPECT_EQ(p.view()[TVCtl::NENAxStrom].upDownMax, 420);
    p.type(TVCtl::NENAxStrom, "1500");
    EXPECT_EQ(p.ed.TV().NAxIA, 420);
    EXPECT_EQ(p.label(), "Eingabe zu groß (max 420)");
}

TEST(TVDialogVerbs, ErrorListActsOnTheChosenBoundarySignal) {
    TVDialogPlan p;
    TTeilVerb* t = p.open(p.A, p.D);
    p.ed.Choose(TVCtl::CBSignalFrei, -1, "Signal B");
    // Nothing chosen in the signal list: the error list removes nothing.
    p.ed.Choose(TVCtl::ListBoxFehler, 0, "");
    EXPECT_FALSE(p.visible(TVCtl::SignallosButton));
    p.ed.Choose(TVCtl::ListBoxSignal, 1, "Signal A"); // D, A, B
    EXPECT_EQ(p.view()[TVCtl::ListBoxSignal].itemIndex, 1);
    ASSERT_EQ(p.text(TVCtl::SignallosButton), "Signal A aus Verb. löschen");
    p.ed.Click(TVCtl::SignallosButton);
    EXPECT_EQ(t->TVAbschnitt[1].Typ, TAbschnittArt::NFehlt);
    // The list lost its entry: its choice is gone with it.
    EXPECT_EQ(p.view()[TVCtl::ListBoxSignal].itemIndex, -1);
    p.ed.Choose(TVCtl::ListBoxFehler, 0, "");
    EXPECT_FALSE(p.visible(TVCtl::SignallosButton));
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

// Every way of closing closes, as confirmed: the TV was edited in place.
// Enter while a kilometre is being typed confirms the kilometre instead.
TEST(TVDialogVerbs, CloseWays) {
    struct Fall {
        const char* what;
        TVCtl typed; // Count: nothing typed
        const char* text;
        CloseWay how;
        bool closes;
    } faelle[] = {
        {"alles klar", TVCtl::Count, "", CloseWay::Ok, true},
        {"Esc", TVCtl::Count, "", CloseWay::Escape, true},
        {"close box", TVCtl::Count, "", CloseWay::Cancel, true},
        {"Enter", TVCtl::Count, "", CloseWay::Enter, true},
        {"Enter after a current", TVCtl::EditIB, "2", CloseWay::Enter, true},
        {"Enter in the Ufw km", TVCtl::EditkmUfw, "13", CloseWay::Enter, false},
        {"Enter in the KS1 km", TVCtl::EditkmIK, "12", CloseWay::Enter, false},
        {"Enter in the KS2 current", TVCtl::EditIK3, "3", CloseWay::Enter, false},
        {"Enter in the KS2 km", TVCtl::EditkmIK3, "14", CloseWay::Enter, false},
        {"Esc in the Ufw km", TVCtl::EditkmUfw, "13", CloseWay::Escape, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.what);
        TVDialogPlan p;
        TTeilVerb* t = p.open(p.A, p.D);
        if (f.typed != TVCtl::Count) p.type(f.typed, f.text);
        EXPECT_EQ(p.said([&] { p.ed.Close(f.how); }), "");
        TVView v = p.view();
        EXPECT_EQ(v.close, f.closes);
        EXPECT_TRUE(v.accepted);
        if (f.closes) continue;
        // The field was confirmed as leaving it does; the next Enter closes.
        EXPECT_EQ(v[f.typed].text, FormatFloat("#,##0.000", std::stod(f.text)));
        // The window is what the switch gives: round the place while on,
        // parked while off.
        if (f.typed == TVCtl::EditkmUfw) {
            EXPECT_EQ(t->AnfkmUfw, t->TUfw ? 10 : -1100);
        }
        p.ed.Close(CloseWay::Enter);
        EXPECT_TRUE(p.view().close);
    }
}

TEST(TVDialogVerbs, EveryControlHasItsNameAndBack) {
    for (std::size_t i = 0; i < std::size_t(TVCtl::Count); ++i) {
        const std::string_view name = CtlName(TVCtl(i));
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(CtlByName<TVCtl>(name), TVCtl(i)) << name;
    }
    EXPECT_EQ(CtlByName<TVCtl>("NoSuchControl"), std::nullopt);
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
    // A switched-off mark's window stays parked: the calculation takes it
    // from the switch, whatever handler ran last.
    EXPECT_EQ(t->AnfkmUfw, -1100);
    EXPECT_EQ(p.text(TVCtl::EditkmUfw), "13,000");
    // Once left, a second leave without typing does nothing more.
    t->AnfkmUfw = -1100;
    p.ed.Leave(TVCtl::EditkmUfw);
    EXPECT_EQ(t->AnfkmUfw, -1100);
}
