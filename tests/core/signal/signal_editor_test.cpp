#include "core/base/errors.h"
#include "core/base/numtext.h"
#include "signal_editor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

using namespace beb;

TEST_F(SigDlg, EntryMarksShowsCaptionAndChoosesTheTab) {
    A()->SetMarked(false);
    A()->Signaltot = true;
    A()->SignalAnzeige = 1;
    ASSERT_TRUE(Open(A()));
    EXPECT_TRUE(A()->Marked());
    EXPECT_FALSE(A()->Signaltot);
    EXPECT_EQ(V().caption, "Signal A ändern (Objekt: SI1) max Anzahl [2]");
    EXPECT_EQ(St(C::ButtonSigLoe).text, "Signal A löschen");
    EXPECT_EQ(St(C::ButtonSignalAus).text, "Signal A Aus");
    EXPECT_EQ(St(C::CBSignalart).text, "Hl-Signal");
    EXPECT_EQ(St(C::EditkmSFuss).text, "1,000");
    EXPECT_FALSE(St(C::EditkmSFuss).silver);
    // The designations compared are the other signals': B, never A itself.
    Type(C::TextEdit, "B");
    EXPECT_FALSE(St(C::LabelFehler).text.empty());
    Type(C::TextEdit, "A");
    EXPECT_EQ(St(C::LabelFehler).text, "");
    ed.End();
    EXPECT_FALSE(A()->Marked());

    // 3 and 4 open "Kabel", 1 and 2 "Anordnung", anything else the tab last shown.
    const std::pair<int, SigTab> cases[] = {{3, SigTab::Kabel}, {0, SigTab::Kabel}, {2, SigTab::Anordnung},
                                            {5, SigTab::Anordnung}, {4, SigTab::Kabel}, {1, SigTab::Anordnung}};
    for (auto [anzeige, tab] : cases) {
        B()->SignalAnzeige = anzeige;
        ASSERT_TRUE(Open(B()));
        EXPECT_EQ(St(C::PageControlSignal).itemIndex, int(tab)) << anzeige;
        ed.End();
    }
    // A tab the user chose stays for the next opening that names none.
    ASSERT_TRUE(Open(B()));
    ed.Choose(C::PageControlSignal, 1, "Ausruestung");
    B()->SignalAnzeige = 0;
    ASSERT_TRUE(Reopen(B()));
    EXPECT_EQ(St(C::PageControlSignal).itemIndex, 1);
}

TEST_F(SigDlg, EmptyDesignationBecomesTotWithoutShowing) {
    B()->BezText.t.clear();
    EXPECT_FALSE(Open(B()));
    EXPECT_EQ(B()->FIndex, "tot");
    EXPECT_EQ(B()->BezText.t, "tot");
    EXPECT_TRUE(B()->Marked());
    EXPECT_FALSE(B()->Signaltot);
    EXPECT_FALSE(ed.Begin(nullptr, doc.Signalkette, 2));
}

TEST_F(SigDlg, PartnerListAndNoPartnerState) {
    TSignal* twin = Add("SI3", "A", TEArt::Kabelvert);
    TSignal* same = Add("SI4", "A");
    ASSERT_TRUE(Open(A()));
    // Every other signal by its key, never the edited one itself.
    EXPECT_EQ(St(C::CBSignalNFrei).items, (std::vector<std::string>{"Signal B", "KV A", "Signal A"}));
    EXPECT_TRUE(St(C::CBSignalNFrei).visible);
    EXPECT_EQ(St(C::CBSignalNFrei).text, "rechten Endpunkt vom Rf-Kabel wählen");
    EXPECT_FALSE(St(C::SignalKabelButton).visible);
    EXPECT_EQ(St(C::LabelKabeltrenn).text, "kein Rf-Kabel zu einem weiterem Signal festgelegt");
    for (C c : {C::CBRfKabel, C::CheckBoxErdF, C::CheckBoxErdung, C::ButtonDatenNachbar, C::NErFxKabel})
        EXPECT_FALSE(St(c).visible);
    // Opening a signal whose designation another one shares warns at once.
    EXPECT_EQ(St(C::LabelFehler).text, "zwei Signale/Stw/KV/Achszähler... haben die gleiche Bezeichnung A");
    EXPECT_TRUE(St(C::TextEdit).silver);
    (void)twin;
    (void)same;
}

TEST_F(SigDlg, DesignationTypingWarnsWithFullStopAndStoresWhatATVKeyHolds) {
    ASSERT_TRUE(Open(A()));
    EXPECT_EQ(St(C::LabelFehler).text, "");
    Type(C::TextEdit, "B");
    EXPECT_EQ(St(C::LabelFehler).text, "zwei Signale/Stw/KV/Achszähler... haben die gleiche Bezeichnung. B");
    EXPECT_TRUE(St(C::TextEdit).silver);
    EXPECT_EQ(A()->BezText.t, "B");
    // An empty designation warns only when another one is empty too.
    Type(C::TextEdit, "");
    EXPECT_EQ(St(C::LabelFehler).text, "");
    EXPECT_FALSE(St(C::TextEdit).silver);
    // The signal keeps its designation while the field is emptied, as OK
    // gives it (the caption and the preview show it); the field stays empty.
    EXPECT_EQ(A()->BezText.t, "B");
    EXPECT_EQ(St(C::TextEdit).text, "");
    // Left empty, the field gets the last designation back with one word
    // (the next opening would drop a signal without one).
    ed.Leave(C::TextEdit);
    EXPECT_EQ(A()->BezText.t, "B");
    EXPECT_EQ(St(C::TextEdit).text, "B");
    EXPECT_EQ(MessageTexts(V().messages),
              std::vector<std::string>{"Ein Signal braucht eine Bezeichnung; es bleibt B."});
    ed.ClearMessages();
    // A TV names the signal by "Signal " and the designation in 50 characters.
    Type(C::TextEdit, std::string(60, 'x'));
    EXPECT_EQ(A()->BezText.t, std::string(43, 'x'));
    EXPECT_EQ(St(C::TextEdit).text, std::string(43, 'x'));
    // The field says as much: a paste is cut there, not silently behind it.
    EXPECT_EQ(St(C::TextEdit).rule.capacity, 43u);
}

TEST_F(SigDlg, LinkingTakesTheLastMatchAndLeavesTheCableAlone) {
    TSignal* b2 = Add("SI3", "B");
    A()->rFFaktor = 7;
    A()->KVU.resize(1);
    A()->KVUZahl = 1;
    ASSERT_TRUE(Open(A()));
    ed.Choose(C::CBSignalNFrei, 0, ""); // "Signal B", twice in the chain
    EXPECT_EQ(A()->KabelNachbar, b2);
    EXPECT_EQ(A()->NachbarKabt, "SI3");
    EXPECT_EQ(A()->NachbarKabelBez, "B");
    EXPECT_EQ(A()->rFFaktor, 7);
    EXPECT_EQ(A()->KVUZahl, 1);
    EXPECT_TRUE(b2->NachbarKabt.empty());
    const GridView u = St(C::rFUSumme).grid;
    EXPECT_EQ(u.rows(), 3);
    EXPECT_EQ(u.widths[0], 230);
    EXPECT_EQ(u.Cell(2, 0), "Daten erst nach erneutem Öffnen des Dialoges");
    EXPECT_FALSE(St(C::CBSignalNFrei).visible);
    EXPECT_EQ(St(C::SignalKabelButton).text, "Signal B trennen");
    EXPECT_EQ(St(C::LabelKabeltrenn).text, "Kabel bis zum Signal B");
    EXPECT_TRUE(St(C::CBRfKabel).visible);
}

TEST_F(SigDlg, LinkingNeverChoosesTheEditedSignalItself) {
    TSignal* twin = Add("SI3", "A");
    // The chain is A(SI1), B, twin(SI3): editing twin, "Signal A" is SI1.
    ASSERT_TRUE(Open(twin));
    ed.Choose(C::CBSignalNFrei, 0, "");
    EXPECT_EQ(twin->KabelNachbar, A());
    // Editing SI1, the entry "Signal A" is twin, which stands later anyway.
    ed.End();
    ASSERT_TRUE(Open(A()));
    ed.Choose(C::CBSignalNFrei, 1, "");
    EXPECT_EQ(A()->KabelNachbar, twin);
}

TEST_F(SigDlg, UnlinkingResetsTheCableAndKeepsThePartner) {
    A()->KabelNachbar = B();
    A()->NachbarKabt = "SI2";
    A()->NachbarKabelBez = "B";
    A()->rFFaktor = 5;
    A()->SKabel.Kennstzahl = "A402";
    A()->KVU.resize(2);
    A()->KVUZahl = 2;
    B()->rFFaktor = 9;
    ASSERT_TRUE(Open(A()));
    ed.Click(C::SignalKabelButton);
    EXPECT_EQ(A()->KabelNachbar, nullptr);
    EXPECT_EQ(A()->NachbarKabt, "");
    EXPECT_EQ(A()->NachbarKabelBez, "");
    EXPECT_EQ(A()->rFFaktor, 0);
    EXPECT_EQ(A()->SKabel.Kennstzahl, "ohne");
    EXPECT_EQ(A()->rfFName, "ohne rF");
    EXPECT_EQ(A()->KVUZahl, 0);
    EXPECT_TRUE(A()->KVU.empty());
    EXPECT_EQ(B()->rFFaktor, 9);
    EXPECT_TRUE(St(C::CBSignalNFrei).visible);
    EXPECT_FALSE(St(C::SignalKabelButton).visible);
}

TEST_F(SigDlg, PartnerButtonsCopyCableDataOnlyWithAPartner) {
    B()->SKabel.ErdFuhlig = true;
    B()->SKabel.Erdung = true;
    B()->SKabel.SigyRf = 77;
    B()->SKabel.VFarbe = clRed;
    B()->SKabel.Kennstzahl = "A501";
    B()->rFFaktor = 7;
    ASSERT_TRUE(Open(A()));
    ed.Click(C::ButtonrFyNachbar);
    ed.Click(C::ButtonDatenNachbar);
    EXPECT_EQ(A()->SKabel.SigyRf, 120);
    EXPECT_FALSE(A()->SKabel.Erdung);
    A()->KabelNachbar = B();
    ed.Click(C::ButtonrFyNachbar);
    EXPECT_EQ(A()->SKabel.SigyRf, 77);
    A()->SKabel.SigyRf = 1;
    ed.Click(C::ButtonDatenNachbar);
    EXPECT_TRUE(A()->SKabel.ErdFuhlig);
    EXPECT_TRUE(A()->SKabel.Erdung);
    EXPECT_EQ(A()->SKabel.SigyRf, 77);
    EXPECT_EQ(A()->SKabel.VFarbe, clRed);
    // The name comes with its curve: the partner's cable is computed with.
    EXPECT_EQ(A()->SKabel.Kennstzahl, "A501");
    EXPECT_EQ(A()->rFFaktor, 7);
    EXPECT_EQ(St(C::CBRfKabel).itemIndex, 7);
    EXPECT_EQ(St(C::NESigyRf).text, "77");
    EXPECT_EQ(St(C::CRfVFarbe).color, clRed);
}

TEST_F(SigDlg, CableTypeRecomputesEverySystemWithItsCurve) {
    TSignal& s = *A();
    s.KabelNachbar = B();
    s.UBZ = 100; s.EBZ = 50;
    s.UKD = 200; s.EKD = 17;
    s.UK3S4 = 10; s.EK3S4 = 1000;
    s.UB50 = 100; s.EB50 = 50; s.rFKB50 = 0.9; s.rUB50 = 90;
    ASSERT_TRUE(Open(A()));
    ed.Choose(C::CBRfKabel, 1, ""); // "rF 600"
    EXPECT_EQ(s.rFFaktor, 1);
    EXPECT_EQ(s.SKabel.Kennstzahl, "rF 600");
    EXPECT_EQ(s.rfFName, "rF 600");
    EXPECT_NEAR(s.rFKBZ, 0.65 + (0.58 - 0.65) * 10 / 21.0, 1e-12); // between 40:0.65 and 61:0.58
    EXPECT_DOUBLE_EQ(s.rUBZ, s.rFKBZ * 100);
    EXPECT_DOUBLE_EQ(s.rFKKD, 0.80);
    EXPECT_DOUBLE_EQ(s.rUKD, 160);
    EXPECT_DOUBLE_EQ(s.rFKK3S4, 0.86);
    EXPECT_DOUBLE_EQ(s.rUK3S4, 8.6);
    // The 50 Hz system takes the cable's 50 Hz curve; no factor of the
    // previous cable stays.
    EXPECT_DOUBLE_EQ(s.rFKB50, s.rFFF(50, 1, false));
    EXPECT_NE(s.rFKB50, 0.9);
    EXPECT_DOUBLE_EQ(s.rUB50, s.rFKB50 * 100);
    EXPECT_EQ(St(C::Label10).text, "-> rf: 1");
    EXPECT_EQ(St(C::CBRfKabel).itemIndex, 1);

    // Entry 0 carries the text the refresh gave it.
    s.SKabel.Mitlauf = 0.5;
    ASSERT_TRUE(Reopen(A()));
    ed.Choose(C::CBRfKabel, 0, "");
    EXPECT_EQ(s.SKabel.Kennstzahl, "konst. Reduktion rF=0,5");
    EXPECT_DOUBLE_EQ(s.rFKBZ, 0.5);
}

TEST_F(SigDlg, MastColourCarriesOverToTheWings) {
    TSignal& s = *A();
    s.SAntrieb.Verb3.HFarbe = clLime;
    s.SAntrieb.Unkreuz.VFarbe = clAqua;
    ASSERT_TRUE(Open(A()));
    ed.Color(C::ColorComboMast, clRed);
    const TSigAntrieb& w = s.SAntrieb;
    EXPECT_EQ(s.SMast.VFarbe, clRed);
    for (const TFluegel* f : {&w.Stellbar, &w.ZFahrt, &w.Verb3, &w.Kuppl1, &w.Kuppl2, &w.FZs1, &w.FRa12})
        EXPECT_EQ(f->VFarbe, clRed);
    EXPECT_EQ(w.FZs1.HFarbe, clRed);
    for (const TFluegel* f : {&w.Stellbar, &w.ZFahrt, &w.Kuppl1, &w.Kuppl2}) EXPECT_EQ(f->HFarbe, clWhite);
    EXPECT_EQ(w.Verb3.HFarbe, clLime);
    EXPECT_EQ(w.Unkreuz.VFarbe, clAqua);

    ed.Check(C::CheckBoxF1Stellbar, true);
    ed.Color(C::ColorComboMast, clBlue);
    for (const TFluegel* f : {&w.Stellbar, &w.ZFahrt, &w.Kuppl1, &w.Kuppl2}) EXPECT_EQ(f->HFarbe, clBlue);
}

TEST_F(SigDlg, KindChangeAsksAndReappliesPresets) {
    ASSERT_TRUE(Open(A()));
    A()->SAntrieb.SchirmBreite = 9;
    ed.Choose(C::CBSignalart, 0, ""); // the same kind again
    ASSERT_EQ(V().messages.size(), 1u);
    EXPECT_EQ(V().messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(V().messages[0].text, "vorhandene Teilvebindungen mit dieser Signalverknüpfung sind anzupassen");
    EXPECT_EQ(A()->SAntrieb.SchirmBreite, 2);
    ed.Choose(C::CBSignalart, 4, "");
    EXPECT_EQ(V().messages.size(), 2u);
    EXPECT_EQ(A()->SiArt, TEArt::Stellwerk);
    EXPECT_EQ(A()->SAntrieb.SchirmBreite, 10);
    EXPECT_EQ(St(C::CBSignalart).text, "Stellwerk");
    EXPECT_EQ(V().caption, "Stw A ändern (Objekt: SI1) max Anzahl [2]");
    EXPECT_EQ(St(C::RadioGroupStw).itemIndex, 2); // Status 3: "ohne"
    EXPECT_TRUE(St(C::GroupBoxStw).visible);
    EXPECT_FALSE(St(C::GroupBoxSignal).visible);
}

TEST_F(SigDlg, GroupsFollowTheKind) {
    struct Row {
        TEArt art;
        bool fluegel, hl, signal, ghvm, stw;
        int rangsig; // -1: left as it was
    };
    const Row rows[] = {
        {TEArt::HlSignal, 0, 1, 1, 0, 0, 0},     {TEArt::RangierSig, 0, 0, 1, 0, 0, 1},
        {TEArt::FormSignal, 1, 0, 1, 0, 0, 0},   {TEArt::SperrSignal, 0, 0, 1, 0, 0, 0},
        {TEArt::Stellwerk, 0, 0, 0, 0, 1, -1},   {TEArt::Achszaehler, 0, 0, 0, 0, 0, -1},
        {TEArt::Schleife, 0, 0, 0, 0, 0, -1},    {TEArt::KsSignal, 0, 1, 1, 1, 0, 0},
        {TEArt::HvSignal, 0, 1, 1, 1, 0, 0},
    };
    for (const Row& r : rows) {
        A()->SiArt = r.art;
        A()->SignalArtSetzen();
        ASSERT_TRUE(Open(A()));
        SCOPED_TRACE(int(r.art));
        EXPECT_EQ(St(C::GroupBoxFluegel).visible, r.fluegel);
        EXPECT_EQ(St(C::RadioGroupHlSignal).visible, r.hl);
        EXPECT_EQ(St(C::GroupBoxSignal).visible, r.signal);
        EXPECT_EQ(St(C::RadioGHVM).visible, r.ghvm);
        EXPECT_EQ(St(C::RadioGroupStw).visible, r.stw);
        EXPECT_EQ(St(C::GroupBoxStw).visible, r.stw);
        if (r.rangsig >= 0) {
            EXPECT_EQ(St(C::CheckBoxRangsig).visible, r.rangsig == 1);
        }
        ed.End();
    }
}

TEST_F(SigDlg, SignalModesAndFunctions) {
    ASSERT_TRUE(Open(A())); // a new Hl signal: no wing flag
    EXPECT_EQ(St(C::RadioGroupHlSignal).itemIndex, 1);
    const struct {
        int sel;
        bool st, zf, vb;
    } modes[] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {2, 0, 1, 0}, {3, 0, 0, 1}};
    for (auto m : modes) {
        ed.Choose(C::RadioGroupHlSignal, m.sel, "");
        EXPECT_EQ(A()->SAntrieb.Stellbar.Ist, m.st);
        EXPECT_EQ(A()->SAntrieb.ZFahrt.Ist, m.zf);
        EXPECT_EQ(A()->SAntrieb.Verb3.Ist, m.vb);
        // The wing boxes hold the same flags: they show the choice too.
        EXPECT_EQ(St(C::CheckBoxF1Stellbar).checked, m.st) << m.sel;
        EXPECT_EQ(St(C::CheckBoxZFahrt).checked, m.zf) << m.sel;
    }
    ed.Choose(C::RadioGHVM, 2, "");
    EXPECT_EQ(A()->SAntrieb.ZFahrt.Status, 4);

    // Ks signal: function from ZFahrt.Status; an unknown status keeps the choice.
    A()->SiArt = TEArt::KsSignal;
    A()->SignalArtSetzen();
    ASSERT_TRUE(Reopen(A()));
    EXPECT_EQ(St(C::RadioGHVM).itemIndex, 1);
    EXPECT_EQ(St(C::RadioGroupHlSignal).itemIndex, 0);
    A()->SAntrieb.ZFahrt.Status = 9;
    ASSERT_TRUE(Reopen(A()));
    EXPECT_EQ(St(C::RadioGHVM).itemIndex, 1);
}

TEST_F(SigDlg, FormSignalWingControls) {
    A()->SiArt = TEArt::FormSignal;
    A()->SignalArtSetzen(); // Stellbar and ZFahrt set
    ASSERT_TRUE(Open(A()));
    EXPECT_TRUE(St(C::CheckBoxKuppl1).visible);
    EXPECT_TRUE(St(C::CheckBoxKuppl2).visible);
    EXPECT_FALSE(St(C::ColorKuppl1).visible);
    ed.Check(C::CheckBoxKuppl1, true);
    EXPECT_TRUE(A()->SAntrieb.Kuppl1.Ist);
    EXPECT_TRUE(St(C::ColorKuppl1).visible);
    ed.Check(C::CheckBoxZFahrt, false);
    EXPECT_FALSE(A()->SAntrieb.ZFahrt.Ist);
    for (C c : {C::ColorZFahrtVFarbe, C::ColorZFahrtHFarbe, C::CheckBoxVerb, C::CheckBoxKuppl2})
        EXPECT_FALSE(St(c).visible);
    ed.Check(C::CheckBoxF1Stellbar, false);
    EXPECT_FALSE(St(C::CheckBoxKuppl1).visible);
    EXPECT_EQ(A()->SAntrieb.Stellbar.HFarbe, clWhite);
    EXPECT_EQ(St(C::ColorF1HFarbe).color, clWhite);
    ed.Check(C::CheckBoxZs1, true);
    EXPECT_TRUE(St(C::ColorZs1).visible);

    // "Kupplung 1" does nothing on any other kind.
    A()->SiArt = TEArt::HlSignal;
    ed.Check(C::CheckBoxKuppl1, false);
    EXPECT_TRUE(A()->SAntrieb.Kuppl1.Ist);
}

TEST_F(SigDlg, OneFieldHandlersWriteTheirField) {
    ASSERT_TRUE(Open(A()));
    ed.Check(C::CheckBoxNachbarB, true);
    EXPECT_EQ(A()->SMast.GleisArt, TGleisArt::PerspektivGleis);
    ed.Check(C::CheckBoxNachbarB, false);
    EXPECT_EQ(A()->SMast.GleisArt, TGleisArt::HauptGleis);
    ed.Check(C::CheckBoxSkm, false);
    EXPECT_FALSE(A()->kmText.ist);
    EXPECT_FALSE(St(C::GBPlanDarst).visible);
    // Switched on, the diagram takes the place found for it, and its
    // position fields show it, also on a signal without a cable partner.
    ed.SetPlatzSuche([](const TRect& box, const std::string&) {
        return Platzwahl{{box.Left + 40, box.Top + 30, box.Right + 40, box.Bottom + 30}, "verschoben"};
    });
    ASSERT_EQ(A()->KabelNachbar, nullptr);
    const std::int32_t rfX = A()->NAxrF, rfY = A()->NAyrF;
    ed.Check(C::CBrFKabelZeigen, true);
    EXPECT_TRUE(A()->rfZeigen);
    EXPECT_EQ(A()->NAxrF, rfX + 40);
    EXPECT_EQ(A()->NAyrF, rfY + 30);
    for (const auto& [c, v] : {std::pair{C::NErFxKabel, rfX + 40}, std::pair{C::NErFyKabel, rfY + 30}}) {
        EXPECT_TRUE(St(c).visible);
        EXPECT_EQ(St(c).text, std::to_string(v));
    }
    ed.Check(C::CBFeldstarkZeigen, false);
    EXPECT_FALSE(St(C::NEyFeldstark).visible);
    ed.Color(C::ColorKuppl2, clRed);
    EXPECT_EQ(A()->SAntrieb.Kuppl2.HFarbe, clRed);
    ed.Color(C::ColorRangSig, clGreen);
    EXPECT_EQ(A()->SAntrieb.FRa12.VFarbe, clGreen);
    ed.Choose(C::RGKabelKZ, 1, "");
    EXPECT_TRUE(A()->KabelueberKZ);
    Type(C::EditKabelBez, "K1");
    EXPECT_EQ(A()->KabelBez, "K1");
    EXPECT_TRUE(St(C::CBKabelBez).visible);
    EXPECT_FALSE(St(C::RGKabelKZ).visible);
    ed.Check(C::CBKabelBez, true);
    EXPECT_TRUE(St(C::RGKabelKZ).visible);
    ed.Click(C::ButtonSignalAus);
    EXPECT_FALSE(A()->BezText.ist);
    EXPECT_EQ(St(C::ButtonSignalAus).text, "Signal A An");
    EXPECT_FALSE(V().close);
    ed.Click(C::ButtonSigLoe);
    EXPECT_TRUE(A()->Signaltot);
    EXPECT_TRUE(V().close);
}

TEST_F(SigDlg, GridsShowTheContributions) {
    TSignal& s = *A();
    ASSERT_TRUE(Open(A()));
    EXPECT_FALSE(St(C::rFFeldstark).visible);
    EXPECT_FALSE(St(C::LabelKL).visible);
    EXPECT_EQ(St(C::rFUSumme).grid.rows(), 5);
    ed.End();

    // One TV on one system: OLZahl 0 puts it into row 1.
    s.KVU.resize(1);
    s.KVU[0].Bez = "TV1";
    s.KVU[0].UB = 1234.56;
    s.KVU[0].UK = 10;
    s.KVU[0].ll1 = 2.5;
    s.KVU[0].SystemOrd = 1;
    s.KVU[0].LPlus = true;
    s.KVUZahl = 1;
    s.UBZ = 1234.56;
    s.EBZ = 493.824;
    s.rFKBZ = 0.5;
    s.rUBZ = 617.28;
    s.Feldlaenge = 2.5;
    ASSERT_TRUE(Open(A()));
    GridView u = St(C::rFUSumme).grid;
    EXPECT_EQ(u.rows(), 2);
    EXPECT_EQ(u.cells[1], (std::vector<std::string>{"TV1", "1.234,6 V", "10,0 V", "0,0 V", "zentral/16,7Hz",
                                                     "2,500 km", "ja"}));
    EXPECT_EQ(St(C::LabelKL).text, "Kabellänge = 2,5 km");
    EXPECT_TRUE(St(C::rFFeldstark).visible);
    GridView f = St(C::rFFeldstark).grid;
    EXPECT_EQ(f.cells[1][0], "zentral/16,7Hz");
    EXPECT_EQ(f.cells[2], (std::vector<std::string>{"Feldstärke", "493,8 V/km", "0,0 V/km", "0,0 V/km"}));
    EXPECT_EQ(f.cells[3][1], "0,50");
    EXPECT_EQ(f.cells[4][1], "617,3 V");
    EXPECT_EQ(f.Cell(5, 0), ""); // the decentral system carries nothing
    ed.End();

    // Two systems: system rows first, counter-running TVs with the minus sign.
    s.KVU.resize(2);
    s.KVU[1].Bez = "TV2";
    s.KVU[1].UB = 30;
    s.KVU[1].FGeg = true;
    s.KVU[1].SystemOrd = 3;
    s.KVUZahl = 2;
    s.OLZahl = 2;
    s.UB50 = 30;
    ASSERT_TRUE(Open(A()));
    u = St(C::rFUSumme).grid;
    f = St(C::rFFeldstark).grid;
    EXPECT_EQ(u.rows(), 5);
    EXPECT_EQ(u.cells[1][0], "1.System");
    EXPECT_EQ(u.cells[2], (std::vector<std::string>{"3.System", "30,0 V", "0,0 V", "0,0 V", "3.System/50Hz", "", ""}));
    EXPECT_EQ(u.cells[3][0], "TV1");
    EXPECT_EQ(u.cells[4][1], "-30,0 V");
    EXPECT_EQ(u.cells[4][6], "nein");
    EXPECT_EQ(f.cells[9][0], "3.System/50Hz");
    EXPECT_EQ(f.cells[11][0], "rF-Faktor[16,7Hz]");
}

// A case switched off in a TV has no voltage: its cell says so, a sum over
// it in operation or short circuit is none, and the 3 km sum, which a TV may
// leave off, goes without it unless every term is off. What follows from a
// sum (field strength, factor, reduced voltage) follows it.
TEST_F(SigDlg, SwitchedOffCasesShowNoVoltage) {
    TSignal& s = *A();
    struct Beitrag {
        const char* bez;
        std::int32_t sys;
        std::array<bool, 3> aus;
    };
    const Beitrag beitraege[] = {
        {"TV1", 1, {true, false, true}}, {"TV2", 1, {false, false, false}}, {"TV3", 3, {false, false, true}}};
    for (const Beitrag& b : beitraege) {
        TrFFeld e;
        e.Bez = b.bez;
        e.UB = e.UK = e.UK3 = 10;
        e.SystemOrd = b.sys;
        e.Aus = b.aus;
        s.KVU.push_back(e);
    }
    s.KVUZahl = 3;
    s.OLZahl = 2;
    s.UBZ = s.UKZ = s.UK3Z = 20;
    s.UB50 = s.UK50 = s.UK350 = 10;
    ASSERT_TRUE(Open(A()));
    const GridView u = St(C::rFUSumme).grid;
    const GridView f = St(C::rFFeldstark).grid;
    struct Zelle {
        const GridView& g;
        int row, col;
        const char* text;
    };
    const Zelle zellen[] = {
        // The system sums.
        {u, 1, 1, "n. ber."}, {u, 1, 2, "20,0 V"}, {u, 1, 3, "20,0 V"},
        {u, 2, 1, "10,0 V"}, {u, 2, 2, "10,0 V"}, {u, 2, 3, "ausgeschaltet"},
        // The contributions.
        {u, 3, 1, "ausgeschaltet"}, {u, 3, 2, "10,0 V"}, {u, 3, 3, "ausgeschaltet"},
        {u, 4, 1, "10,0 V"}, {u, 5, 3, "ausgeschaltet"},
        // The field-strength blocks of systems 1 and 3.
        {f, 1, 1, "n. ber."}, {f, 2, 1, "n. ber."}, {f, 3, 1, "n. ber."}, {f, 4, 1, "n. ber."},
        {f, 1, 2, "20,0 V"}, {f, 9, 3, "ausgeschaltet"}, {f, 12, 3, "ausgeschaltet"}, {f, 9, 1, "10,0 V"},
    };
    for (const Zelle& z : zellen) EXPECT_EQ(z.g.Cell(z.row, z.col), z.text) << z.row << "," << z.col;
}
