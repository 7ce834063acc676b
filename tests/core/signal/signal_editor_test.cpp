#include "core/base/errors.h"
#include "core/base/numtext.h"
#include "core/plan/plan_document.h"
#include "core/signal/signal_editor.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

using namespace beb;
using C = SigCtl;

namespace {

// A plan with signals A (SI1) and B (SI2) of the starter model, plus what a test adds.
class SigDlg : public ::testing::Test {
protected:
    DefaultHost host = test::FixedHost();
    PlanDocument doc{host};
    PrintSettings plot;
    SignalEditor ed;

    void SetUp() override {
        doc.NeuesModell();
        ed.SetPrintSettings(&plot);
    }
    TSignal* A() { return doc.Signalkette; }
    TSignal* B() { return doc.Signalkette->FSINachF; }
    TSignal* Add(const std::string& id, const std::string& name, TEArt art = TEArt::HlSignal) {
        TSignal* s = doc.NewSignal();
        s->FIndex = id;
        s->BezText.t = name;
        s->SiArt = art;
        s->SignalArtSetzen();
        SignalChain::Add(doc.Signalkette, s);
        return s;
    }
    bool Open(TSignal* s) { return ed.Begin(s, doc.Signalkette, doc.SignalZaehler); }
    const SigCtlState& St(C c) { return ed.State(c); }
    void Type(C c, const std::string& text) { ed.TextChange(c, EditText{text, int(text.size())}); }
};

} // namespace

TEST_F(SigDlg, EntryMarksShowsCaptionAndChoosesTheTab) {
    A()->SetMarked(false);
    A()->Signaltot = true;
    A()->SignalAnzeige = 1;
    ASSERT_TRUE(Open(A()));
    EXPECT_TRUE(A()->Marked());
    EXPECT_FALSE(A()->Signaltot);
    EXPECT_EQ(ed.Caption(), "Signal A ändern (Objekt: SI1) max Anzahl [2]");
    EXPECT_EQ(St(C::ButtonSigLoe).text, "Signal A löschen");
    EXPECT_EQ(St(C::ButtonSignalAus).text, "Signal A Aus");
    EXPECT_EQ(St(C::CBSignalart).text, "Hl-Signal");
    EXPECT_EQ(St(C::EditkmSFuss).text, "1,000");
    EXPECT_FALSE(St(C::EditkmSFuss).silver);
    EXPECT_EQ(ed.OtherDesignations(), std::vector<std::string>{"B"});
    ed.End();
    EXPECT_FALSE(A()->Marked());

    // 3 and 4 open "Kabel", 1 and 2 "Anordnung", anything else the tab last shown.
    const std::pair<int, SigTab> cases[] = {{3, SigTab::Kabel}, {0, SigTab::Kabel}, {2, SigTab::Anordnung},
                                            {5, SigTab::Anordnung}, {4, SigTab::Kabel}, {1, SigTab::Anordnung}};
    for (auto [anzeige, tab] : cases) {
        B()->SignalAnzeige = anzeige;
        ASSERT_TRUE(Open(B()));
        EXPECT_EQ(ed.Tab(), tab) << anzeige;
        ed.End();
    }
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
    EXPECT_TRUE(ed.Duplicate());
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
    EXPECT_EQ(A()->BezText.t, "");
    // A TV names the signal by "Signal " and the designation in 50 characters.
    Type(C::TextEdit, std::string(60, 'x'));
    EXPECT_EQ(A()->BezText.t, std::string(43, 'x'));
    EXPECT_EQ(St(C::TextEdit).text, std::string(43, 'x'));
}

TEST_F(SigDlg, KilometreFieldCapsCleansAndRounds) {
    ASSERT_TRUE(Open(A()));
    Type(C::EditkmSFuss, "1000");
    EXPECT_DOUBLE_EQ(A()->kmText.km, 999.999);
    EXPECT_EQ(St(C::LabelFehler).text, "Eingabe zu groß (max 1000)");
    EXPECT_TRUE(St(C::EditkmSFuss).silver);
    ed.FieldExit(C::EditkmSFuss);
    EXPECT_EQ(St(C::EditkmSFuss).text, "999,999");
    EXPECT_EQ(A()->kmText.t, "999,999");
    EXPECT_EQ(St(C::LabelFehler).text, "");
    EXPECT_FALSE(St(C::EditkmSFuss).silver);

    Type(C::EditkmSFuss, "999,999");
    EXPECT_EQ(St(C::LabelFehler).text, "");
    Type(C::EditkmSFuss, "1,2346");
    EXPECT_EQ(A()->kmText.t, "1,2346");
    ed.FieldExit(C::EditkmSFuss);
    EXPECT_DOUBLE_EQ(A()->kmText.km, 1.235);
    EXPECT_EQ(St(C::EditkmSFuss).text, "1,235");

    // A second comma goes at once; an emptied field reads 0.
    ed.TextChange(C::EditkmSFuss, EditText{"1,2,3", 4});
    EXPECT_EQ(St(C::EditkmSFuss).text, "1,23");
    EXPECT_DOUBLE_EQ(A()->kmText.km, 1.23);
    Type(C::EditkmSFuss, "");
    EXPECT_EQ(St(C::EditkmSFuss).text, "0");
    EXPECT_DOUBLE_EQ(A()->kmText.km, 0.0);
}

TEST_F(SigDlg, KilometreAboveOneThousandShowsGroupingAndStillReads) {
    A()->kmText.km = 1234.5;
    ASSERT_TRUE(Open(A()));
    EXPECT_EQ(St(C::EditkmSFuss).text, "1.234,500");
    // Editing the text the dialog wrote reads the number it shows, then caps it.
    Type(C::EditkmSFuss, "1.234,501");
    EXPECT_DOUBLE_EQ(A()->kmText.km, 999.999);
    EXPECT_EQ(St(C::LabelFehler).text, "Eingabe zu groß (max 1000)");
    // A lone point is the decimal comma; a text that is no number stores
    // nothing and says so.
    Type(C::EditkmSFuss, "1.2");
    EXPECT_DOUBLE_EQ(A()->kmText.km, 1.2);
    EXPECT_EQ(St(C::LabelFehler).text, "");
    A()->kmText.km = 5;
    Type(C::EditkmSFuss, "1.2.3");
    EXPECT_DOUBLE_EQ(A()->kmText.km, 5.0);
    EXPECT_EQ(St(C::LabelFehler).text, "'1.2.3' ist kein gültiger Gleitkommawert");
}

TEST_F(SigDlg, ConstantReductionWarnsThenCapsOnLeaving) {
    ASSERT_TRUE(Open(A()));
    EXPECT_EQ(St(C::EditMitlauf).text, "1,00");
    EXPECT_EQ(St(C::CBRfKabel).items[0], "ohne Reduktion rf=1");
    const int repaints = ed.Repaints();
    Type(C::EditMitlauf, "1,5");
    EXPECT_DOUBLE_EQ(A()->SKabel.Mitlauf, 1.5);
    EXPECT_EQ(St(C::LabelFehlerSignal).text, "rK max 1,0");
    EXPECT_TRUE(St(C::EditMitlauf).silver);
    ed.FieldExit(C::EditMitlauf);
    EXPECT_DOUBLE_EQ(A()->SKabel.Mitlauf, 1.0);
    EXPECT_EQ(St(C::EditMitlauf).text, "1,00");
    EXPECT_EQ(St(C::LabelFehlerSignal).text, "");
    EXPECT_EQ(St(C::CBRfKabel).items[0], "ohne Reduktion rf=1");
    EXPECT_EQ(ed.Repaints(), repaints); // rK does not repaint

    Type(C::EditMitlauf, "0,556");
    ed.FieldExit(C::EditMitlauf);
    EXPECT_DOUBLE_EQ(A()->SKabel.Mitlauf, 0.56);
    Type(C::EditMitlauf, "0,25");
    ed.FieldExit(C::EditMitlauf);
    EXPECT_EQ(St(C::EditMitlauf).text, "0,25");
    EXPECT_EQ(St(C::CBRfKabel).items[0], "konst. Reduktion rF=0,25");
    ed.TextChange(C::EditMitlauf, EditText{"0,2,5", 4});
    EXPECT_EQ(St(C::EditMitlauf).text, "0,25");
}

// Entries that would store a wrong value silently: the signal keeps its
// value, the field is marked and one message says why; leaving the field
// shows the kept value again.
TEST_F(SigDlg, RefusedEntriesKeepTheStoredValueWithOneMessage) {
    ASSERT_TRUE(Open(A()));
    ed.NumberChange(C::NESMastX, "120");
    ed.NumberChange(C::NErFxKabel, "300");
    Type(C::EditMitlauf, "0,5");
    ed.FieldExit(C::EditMitlauf);
    struct Case {
        C field;
        std::string typed;
        double stored;
        C label;
        std::string message;
    } cases[] = {
        {C::EditMitlauf, "", 0.5, C::LabelFehlerSignal, "rK muss größer als 0 sein"},
        {C::EditMitlauf, "0", 0.5, C::LabelFehlerSignal, "rK muss größer als 0 sein"},
        {C::EditMitlauf, "0,00", 0.5, C::LabelFehlerSignal, "rK muss größer als 0 sein"},
        {C::EditMitlauf, "0,3", 0.3, C::LabelFehlerSignal, ""},
        {C::NESMastX, "12,5", 120, C::LabelFehler, "'12,5' ist keine ganze Zahl; es bleibt 120"},
        {C::NESMastX, "1x", 120, C::LabelFehler, "'1x' ist keine ganze Zahl; es bleibt 120"},
        {C::NESMastX, "99999999999", 120, C::LabelFehler, "'99999999999' ist keine ganze Zahl; es bleibt 120"},
        {C::NESMastX, "130", 130, C::LabelFehler, ""},
        {C::NErFxKabel, "3,", 300, C::LabelFehlerSignal, "'3,' ist keine ganze Zahl; es bleibt 300"},
    };
    auto stored = [&](C f) {
        return f == C::EditMitlauf ? A()->SKabel.Mitlauf : f == C::NESMastX ? double(A()->Null.X) : double(A()->NAxrF);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.field == C::EditMitlauf) Type(c.field, c.typed);
        else ed.NumberChange(c.field, c.typed);
        EXPECT_DOUBLE_EQ(stored(c.field), c.stored);
        EXPECT_EQ(St(c.label).text, c.message);
        EXPECT_EQ(St(c.field).silver, !c.message.empty());
        if (!c.message.empty()) {
            // Every further keystroke keeps the one message; leaving shows the kept value.
            ed.FieldExit(c.field);
            EXPECT_FALSE(St(c.field).silver);
            EXPECT_EQ(St(c.label).text, "");
            EXPECT_DOUBLE_EQ(stored(c.field), c.stored);
            EXPECT_EQ(St(c.field).text, c.field == C::EditMitlauf ? FormatFloat("0.00", c.stored)
                                                                  : std::to_string(std::int64_t(c.stored)));
        }
    }
    // An emptied rK never reaches the reduced voltages: the list shows the kept rK.
    Type(C::EditMitlauf, "");
    ed.FieldExit(C::EditMitlauf);
    EXPECT_EQ(St(C::CBRfKabel).items[0], "konst. Reduktion rF=0,3");
}

TEST_F(SigDlg, StoredReductionAboveOneWarnsOnOpening) {
    A()->SKabel.Mitlauf = 1.5;
    ASSERT_TRUE(Open(A()));
    EXPECT_EQ(St(C::LabelFehlerSignal).text, "rK max 1,0");
    EXPECT_TRUE(St(C::EditMitlauf).silver);
    EXPECT_EQ(St(C::CBRfKabel).items[0], "konst. Reduktion rF=1,5");
}

TEST_F(SigDlg, WholeNumberFieldsFoldLimitAndClean) {
    plot.maxGrenzeX = 800;
    plot.maxGrenzeY = 600;
    ASSERT_TRUE(Open(A()));
    // The angle up-down reaches 360, which folds to 0.
    ed.NumberChange(C::NETextWinkel, "359");
    ed.UpDownClick(C::NETextWinkel, +1);
    EXPECT_EQ(A()->BezText.Winkel, 0);
    EXPECT_EQ(St(C::NETextWinkel).text, "0");
    ed.NumberChange(C::NESMastWinkel, "725");
    EXPECT_EQ(A()->SMast.Winkel, 5);
    EXPECT_EQ(St(C::NESMastWinkel).text, "5");

    // Limit rule: above the plot size the field shows the limit; no lower limit.
    ed.NumberChange(C::NESMastX, "900");
    EXPECT_EQ(A()->Null.X, 800);
    EXPECT_EQ(St(C::NESMastX).text, "800");
    ed.UpDownClick(C::NESMastX, +1);
    EXPECT_EQ(A()->Null.X, 800);
    ed.NumberChange(C::NEyFeldstark, "700");
    EXPECT_EQ(A()->NAyFeldStark, 600);
    ed.NumberChange(C::NESigyRf, "-5000"); // held at the up-down's lower end
    EXPECT_EQ(A()->SKabel.SigyRf, -1000);
    ed.UpDownClick(C::NESigyRf, -1);
    EXPECT_EQ(A()->SKabel.SigyRf, -1000);

    // Empty reads 0 and shows "0"; the first "." goes (refused texts: below).
    ed.NumberChange(C::NETextX, "");
    EXPECT_EQ(St(C::NETextX).text, "0");
    ed.NumberChange(C::NETextX, "1.2");
    EXPECT_EQ(A()->BezText.x, 12);
    EXPECT_EQ(St(C::NETextX).text, "12");

    // The km label height sets its width; the km distance refreshes the label positions.
    ed.NumberChange(C::NESkmHoehe, "6");
    EXPECT_EQ(A()->kmText.w, 30);
    ed.FieldExit(C::NESkmHoehe);
    // A height whose width cannot be held is refused whole, not half stored.
    EXPECT_NO_THROW(ed.NumberChange(C::NESkmHoehe, "1000000000"));
    EXPECT_EQ(A()->kmText.h, 6);
    EXPECT_EQ(A()->kmText.w, 30);
    ed.FieldExit(C::NESkmHoehe);
    ed.NumberChange(C::NESkmWinkel, "0");
    ed.NumberChange(C::NESkmY, "12");
    EXPECT_EQ(St(C::LabelkmSX).text, "X:812");
    EXPECT_EQ(St(C::LabelkmSY).text, "Y:65");
}

TEST_F(SigDlg, KeyFilters) {
    EXPECT_TRUE(SignalEditor::KeyPasses(C::NETextX, U'7'));
    EXPECT_TRUE(SignalEditor::KeyPasses(C::EditMitlauf, U','));
    EXPECT_TRUE(SignalEditor::KeyPasses(C::EditkmSFuss, 8));
    EXPECT_FALSE(SignalEditor::KeyPasses(C::NESMastX, U'-'));
    EXPECT_FALSE(SignalEditor::KeyPasses(C::EditkmSFuss, U'.'));
    EXPECT_FALSE(SignalEditor::KeyPasses(C::NETextY, U'a'));
    EXPECT_TRUE(SignalEditor::KeyPasses(C::NENAySigTab, U'-'));
    EXPECT_TRUE(SignalEditor::KeyPasses(C::TextEdit, U'a'));
}

TEST_F(SigDlg, LinkingTakesTheLastMatchAndLeavesTheCableAlone) {
    TSignal* b2 = Add("SI3", "B");
    A()->rFFaktor = 7;
    A()->KVU.resize(1);
    A()->KVUZahl = 1;
    ASSERT_TRUE(Open(A()));
    ed.ComboChoose(C::CBSignalNFrei, 0); // "Signal B", twice in the chain
    EXPECT_EQ(A()->KabelNachbar, b2);
    EXPECT_EQ(A()->NachbarKabt, "SI3");
    EXPECT_EQ(A()->NachbarKabelBez, "B");
    EXPECT_EQ(A()->rFFaktor, 7);
    EXPECT_EQ(A()->KVUZahl, 1);
    EXPECT_TRUE(b2->NachbarKabt.empty());
    EXPECT_EQ(ed.RFUSumme().RowCount(), 3);
    EXPECT_EQ(ed.RFUSumme().colWidths[0], 230);
    EXPECT_EQ(ed.RFUSumme().Cell(2, 0), "Daten erst nach erneutem Öffnen des Dialoges");
    EXPECT_FALSE(St(C::CBSignalNFrei).visible);
    EXPECT_EQ(St(C::SignalKabelButton).text, "Signal B trennen");
    EXPECT_EQ(St(C::LabelKabeltrenn).text, "Kabel bis zum Signal B");
    EXPECT_TRUE(St(C::CBRfKabel).visible);
}

TEST_F(SigDlg, LinkingNeverChoosesTheEditedSignalItself) {
    TSignal* twin = Add("SI3", "A");
    // The chain is A(SI1), B, twin(SI3): editing twin, "Signal A" is SI1.
    ASSERT_TRUE(Open(twin));
    ed.ComboChoose(C::CBSignalNFrei, 0);
    EXPECT_EQ(twin->KabelNachbar, A());
    // Editing SI1, the entry "Signal A" is twin, which stands later anyway.
    ed.End();
    ASSERT_TRUE(Open(A()));
    ed.ComboChoose(C::CBSignalNFrei, 1);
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
    ed.ButtonClick(C::SignalKabelButton);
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
    ed.ButtonClick(C::ButtonrFyNachbar);
    ed.ButtonClick(C::ButtonDatenNachbar);
    EXPECT_EQ(A()->SKabel.SigyRf, 120);
    EXPECT_FALSE(A()->SKabel.Erdung);
    A()->KabelNachbar = B();
    ed.ButtonClick(C::ButtonrFyNachbar);
    EXPECT_EQ(A()->SKabel.SigyRf, 77);
    A()->SKabel.SigyRf = 1;
    ed.ButtonClick(C::ButtonDatenNachbar);
    EXPECT_TRUE(A()->SKabel.ErdFuhlig);
    EXPECT_TRUE(A()->SKabel.Erdung);
    EXPECT_EQ(A()->SKabel.SigyRf, 77);
    EXPECT_EQ(A()->SKabel.VFarbe, clRed);
    EXPECT_EQ(A()->SKabel.Kennstzahl, "A501");
    EXPECT_EQ(A()->rFFaktor, 0);
    EXPECT_EQ(St(C::NESigyRf).text, "77");
    EXPECT_EQ(St(C::CRfVFarbe).color, clRed);
}

TEST_F(SigDlg, CableTypeRecomputesTheSixteenHertzSystemsOnly) {
    TSignal& s = *A();
    s.KabelNachbar = B();
    s.UBZ = 100; s.EBZ = 50;
    s.UKD = 200; s.EKD = 17;
    s.UK3S4 = 10; s.EK3S4 = 1000;
    s.UB50 = 100; s.EB50 = 50; s.rFKB50 = 0.9; s.rUB50 = 90;
    ASSERT_TRUE(Open(A()));
    ed.ComboChoose(C::CBRfKabel, 1); // "rF 600"
    EXPECT_EQ(s.rFFaktor, 1);
    EXPECT_EQ(s.SKabel.Kennstzahl, "rF 600");
    EXPECT_EQ(s.rfFName, "rF 600");
    EXPECT_NEAR(s.rFKBZ, 0.65 + (0.58 - 0.65) * 10 / 21.0, 1e-12); // between 40:0.65 and 61:0.58
    EXPECT_DOUBLE_EQ(s.rUBZ, s.rFKBZ * 100);
    EXPECT_DOUBLE_EQ(s.rFKKD, 0.80);
    EXPECT_DOUBLE_EQ(s.rUKD, 160);
    EXPECT_DOUBLE_EQ(s.rFKK3S4, 0.86);
    EXPECT_DOUBLE_EQ(s.rUK3S4, 8.6);
    EXPECT_DOUBLE_EQ(s.rFKB50, 0.9);
    EXPECT_DOUBLE_EQ(s.rUB50, 90);
    EXPECT_EQ(St(C::Label10).text, "-> rf: 1");
    EXPECT_EQ(St(C::CBRfKabel).itemIndex, 1);

    // Entry 0 carries the text the refresh gave it.
    s.SKabel.Mitlauf = 0.5;
    ed.Refresh();
    ed.ComboChoose(C::CBRfKabel, 0);
    EXPECT_EQ(s.SKabel.Kennstzahl, "konst. Reduktion rF=0,5");
    EXPECT_DOUBLE_EQ(s.rFKBZ, 0.5);
}

TEST_F(SigDlg, MastColourCarriesOverToTheWings) {
    TSignal& s = *A();
    s.SAntrieb.Verb3.HFarbe = clLime;
    s.SAntrieb.Unkreuz.VFarbe = clAqua;
    ASSERT_TRUE(Open(A()));
    ed.ColorChange(C::ColorComboMast, clRed);
    const TSigAntrieb& w = s.SAntrieb;
    EXPECT_EQ(s.SMast.VFarbe, clRed);
    for (const TFluegel* f : {&w.Stellbar, &w.ZFahrt, &w.Verb3, &w.Kuppl1, &w.Kuppl2, &w.FZs1, &w.FRa12})
        EXPECT_EQ(f->VFarbe, clRed);
    EXPECT_EQ(w.FZs1.HFarbe, clRed);
    for (const TFluegel* f : {&w.Stellbar, &w.ZFahrt, &w.Kuppl1, &w.Kuppl2}) EXPECT_EQ(f->HFarbe, clWhite);
    EXPECT_EQ(w.Verb3.HFarbe, clLime);
    EXPECT_EQ(w.Unkreuz.VFarbe, clAqua);

    ed.CheckClick(C::CheckBoxF1Stellbar, true);
    ed.ColorChange(C::ColorComboMast, clBlue);
    for (const TFluegel* f : {&w.Stellbar, &w.ZFahrt, &w.Kuppl1, &w.Kuppl2}) EXPECT_EQ(f->HFarbe, clBlue);
}

TEST_F(SigDlg, KindChangeAsksAndReappliesPresets) {
    ASSERT_TRUE(Open(A()));
    A()->SAntrieb.SchirmBreite = 9;
    ed.ComboChoose(C::CBSignalart, 0); // the same kind again
    ASSERT_EQ(ed.Messages().size(), 1u);
    EXPECT_EQ(ed.Messages()[0].kind, MessageKind::Warning);
    EXPECT_EQ(ed.Messages()[0].text, "vorhandene Teilvebindungen mit dieser Signalverknüpfung sind anzupassen");
    EXPECT_EQ(A()->SAntrieb.SchirmBreite, 2);
    ed.ComboChoose(C::CBSignalart, 4);
    EXPECT_EQ(ed.Messages().size(), 2u);
    EXPECT_EQ(A()->SiArt, TEArt::Stellwerk);
    EXPECT_EQ(A()->SAntrieb.SchirmBreite, 10);
    EXPECT_EQ(St(C::CBSignalart).text, "Stellwerk");
    EXPECT_EQ(ed.Caption(), "Stw A ändern (Objekt: SI1) max Anzahl [2]");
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
        ed.RadioClick(C::RadioGroupHlSignal, m.sel);
        EXPECT_EQ(A()->SAntrieb.Stellbar.Ist, m.st);
        EXPECT_EQ(A()->SAntrieb.ZFahrt.Ist, m.zf);
        EXPECT_EQ(A()->SAntrieb.Verb3.Ist, m.vb);
    }
    ed.RadioClick(C::RadioGHVM, 2);
    EXPECT_EQ(A()->SAntrieb.ZFahrt.Status, 4);

    // Ks signal: function from ZFahrt.Status; an unknown status keeps the choice.
    A()->SiArt = TEArt::KsSignal;
    A()->SignalArtSetzen();
    ed.Refresh();
    EXPECT_EQ(St(C::RadioGHVM).itemIndex, 1);
    EXPECT_EQ(St(C::RadioGroupHlSignal).itemIndex, 0);
    A()->SAntrieb.ZFahrt.Status = 9;
    ed.Refresh();
    EXPECT_EQ(St(C::RadioGHVM).itemIndex, 1);
}

TEST_F(SigDlg, FormSignalWingControls) {
    A()->SiArt = TEArt::FormSignal;
    A()->SignalArtSetzen(); // Stellbar and ZFahrt set
    ASSERT_TRUE(Open(A()));
    EXPECT_TRUE(St(C::CheckBoxKuppl1).visible);
    EXPECT_TRUE(St(C::CheckBoxKuppl2).visible);
    EXPECT_FALSE(St(C::ColorKuppl1).visible);
    ed.CheckClick(C::CheckBoxKuppl1, true);
    EXPECT_TRUE(A()->SAntrieb.Kuppl1.Ist);
    EXPECT_TRUE(St(C::ColorKuppl1).visible);
    ed.CheckClick(C::CheckBoxZFahrt, false);
    EXPECT_FALSE(A()->SAntrieb.ZFahrt.Ist);
    for (C c : {C::ColorZFahrtVFarbe, C::ColorZFahrtHFarbe, C::CheckBoxVerb, C::CheckBoxKuppl2})
        EXPECT_FALSE(St(c).visible);
    ed.CheckClick(C::CheckBoxF1Stellbar, false);
    EXPECT_FALSE(St(C::CheckBoxKuppl1).visible);
    EXPECT_EQ(A()->SAntrieb.Stellbar.HFarbe, clWhite);
    EXPECT_EQ(St(C::ColorF1HFarbe).color, clWhite);
    ed.CheckClick(C::CheckBoxZs1, true);
    EXPECT_TRUE(St(C::ColorZs1).visible);

    // "Kupplung 1" does nothing on any other kind.
    A()->SiArt = TEArt::HlSignal;
    ed.CheckClick(C::CheckBoxKuppl1, false);
    EXPECT_TRUE(A()->SAntrieb.Kuppl1.Ist);
}

TEST_F(SigDlg, OneFieldHandlersWriteTheirField) {
    ASSERT_TRUE(Open(A()));
    ed.CheckClick(C::CheckBoxNachbarB, true);
    EXPECT_EQ(A()->SMast.GleisArt, TGleisArt::PerspektivGleis);
    ed.CheckClick(C::CheckBoxNachbarB, false);
    EXPECT_EQ(A()->SMast.GleisArt, TGleisArt::HauptGleis);
    ed.CheckClick(C::CheckBoxSkm, false);
    EXPECT_FALSE(A()->kmText.ist);
    EXPECT_FALSE(St(C::GBPlanDarst).visible);
    ed.CheckClick(C::CBrFKabelZeigen, true);
    EXPECT_TRUE(A()->rfZeigen);
    EXPECT_TRUE(St(C::NErFxKabel).visible);
    ed.CheckClick(C::CBFeldstarkZeigen, false);
    EXPECT_FALSE(St(C::NEyFeldstark).visible);
    ed.ColorChange(C::ColorKuppl2, clRed);
    EXPECT_EQ(A()->SAntrieb.Kuppl2.HFarbe, clRed);
    ed.ColorChange(C::ColorRangSig, clGreen);
    EXPECT_EQ(A()->SAntrieb.FRa12.VFarbe, clGreen);
    ed.RadioClick(C::RGKabelKZ, 1);
    EXPECT_TRUE(A()->KabelueberKZ);
    Type(C::EditKabelBez, "K1");
    EXPECT_EQ(A()->KabelBez, "K1");
    EXPECT_TRUE(St(C::CBKabelBez).visible);
    EXPECT_FALSE(St(C::RGKabelKZ).visible);
    ed.CheckClick(C::CBKabelBez, true);
    EXPECT_TRUE(St(C::RGKabelKZ).visible);
    ed.ButtonClick(C::ButtonSignalAus);
    EXPECT_FALSE(A()->BezText.ist);
    EXPECT_EQ(St(C::ButtonSignalAus).text, "Signal A An");
    EXPECT_FALSE(ed.CloseRequested());
    ed.ButtonClick(C::ButtonSigLoe);
    EXPECT_TRUE(A()->Signaltot);
    EXPECT_TRUE(ed.CloseRequested());
}

TEST_F(SigDlg, GridsShowTheContributions) {
    TSignal& s = *A();
    ASSERT_TRUE(Open(A()));
    EXPECT_FALSE(ed.RFFeldstark().visible);
    EXPECT_FALSE(St(C::LabelKL).visible);
    EXPECT_EQ(ed.RFUSumme().RowCount(), 5);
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
    const SigGrid& u = ed.RFUSumme();
    EXPECT_EQ(u.RowCount(), 2);
    EXPECT_EQ(u.cells[1], (std::vector<std::string>{"TV1", "1.234,6 V", "10,0 V", "0,0 V", "zentral/16,7Hz",
                                                     "2,500 km", "ja"}));
    EXPECT_EQ(St(C::LabelKL).text, "Kabellänge = 2,5 km");
    const SigGrid& f = ed.RFFeldstark();
    EXPECT_TRUE(f.visible);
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
    EXPECT_EQ(u.RowCount(), 5);
    EXPECT_EQ(u.cells[1][0], "1.System");
    EXPECT_EQ(u.cells[2], (std::vector<std::string>{"3.System", "30,0 V", "0,0 V", "0,0 V", "3.System/50Hz", "", ""}));
    EXPECT_EQ(u.cells[3][0], "TV1");
    EXPECT_EQ(u.cells[4][1], "-30,0 V");
    EXPECT_EQ(u.cells[4][6], "nein");
    EXPECT_EQ(f.cells[9][0], "3.System/50Hz");
    EXPECT_EQ(f.cells[11][0], "rF-Faktor[16,7Hz]");
}

// A refused entry leaves the number the field had when the user entered it
// ("1,5" typed over 210 must not leave the 1 of a keystroke earlier), with
// one message; a number beyond the field's bounds is refused the same way.
TEST_F(SigDlg, RefusedEntriesGoBackToTheNumberOnEntry) {
    ASSERT_TRUE(Open(A()));
    ed.NumberChange(C::NESMastX, "210");
    ed.FieldExit(C::NESMastX);
    ed.NumberChange(C::NETextX, "40");
    ed.FieldExit(C::NETextX);
    struct Case {
        C field;
        std::vector<std::string> keystrokes;
        std::int32_t kept;
        std::string message;
    } cases[] = {
        {C::NESMastX, {"1", "1,", "1,5"}, 210, "'1,5' ist keine ganze Zahl; es bleibt 210"},
        {C::NETextX, {"2", "2147483647"}, 40, "Eingabe zu groß (max 10000); es bleibt 40"},
        {C::NETextX, {"-", "-2147483648"}, 40, "Eingabe zu klein (min -10000); es bleibt 40"},
        {C::NESkmY, {"9", "99", "99999999999"}, A()->kmText.y, "'99999999999' ist keine ganze Zahl; es bleibt " +
                                                               std::to_string(A()->kmText.y)},
    };
    auto stored = [&](C f) { return f == C::NESMastX ? A()->Null.X : f == C::NETextX ? A()->BezText.x : A()->kmText.y; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keystrokes.back());
        for (const std::string& k : c.keystrokes) ed.NumberChange(c.field, k);
        EXPECT_EQ(stored(c.field), c.kept);
        EXPECT_EQ(St(C::LabelFehler).text, c.message);
        EXPECT_EQ(St(c.field).text, c.keystrokes.back());
        EXPECT_TRUE(St(c.field).silver);
        ed.FieldExit(c.field);
        EXPECT_EQ(St(c.field).text, std::to_string(c.kept));
        EXPECT_EQ(St(C::LabelFehler).text, "");
    }
}

// The rK checked is the one stored: leaving the field keeps two decimals, so
// a factor that rounds to 0 would give 0 V with a constant-reduction cable.
// "." is read as the decimal comma; names never take control characters.
TEST_F(SigDlg, EntriesThatWouldSilentlyChangeAResultAreRefused) {
    ASSERT_TRUE(Open(A()));
    Type(C::EditMitlauf, "0,5");
    ed.FieldExit(C::EditMitlauf);
    struct Case {
        std::string typed;
        double stored;
        std::string_view message;
    } cases[] = {
        {"0,0000001", 0.5, SignalEditor::RkTooSmall},
        {"0,004", 0.5, SignalEditor::RkTooSmall},
        {"0,005", 0.01, ""},
        {"0.25", 0.25, ""},
        {"0", 0.25, SignalEditor::RkNotPositive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(C::EditMitlauf, c.typed);
        EXPECT_EQ(St(C::LabelFehlerSignal).text, c.message);
        ed.FieldExit(C::EditMitlauf);
        EXPECT_DOUBLE_EQ(A()->SKabel.Mitlauf, c.stored);
        EXPECT_GT(A()->SKabel.Mitlauf, 0);
    }
    ed.TextChange(C::EditkmSFuss, EditText{"12.5", 4});
    EXPECT_DOUBLE_EQ(A()->kmText.km, 12.5);
    Type(C::TextEdit, "Ein\tfahrt\nSüd Ω");
    EXPECT_EQ(A()->BezText.t, "Ein fahrt Süd ?");
    Type(C::EditKabelBez, "K\r\n1");
    EXPECT_EQ(A()->KabelBez, "K 1");
}
