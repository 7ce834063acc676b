#include "core/base/errors.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/plan/plan_document.h"
#include "core/signal/signal_editor.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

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
    // The dialog closed and opened again on the signal: what it shows then
    // is what the signal holds.
    bool Reopen(TSignal* s) {
        ed.End();
        return Open(s);
    }
    SignalView V() const { return ed.View(); }
    ControlView St(C c) const { return ed.View()[c]; }
    void Type(C c, const std::string& text) { ed.Text(c, EditText{text, int(text.size())}); }
    // A step of a field's up-down, as the dialog makes it: from the number
    // the field shows, within the up-down's range.
    void Step(C c, int delta) {
        const ControlView v = St(c);
        const std::int64_t next = std::clamp<std::int64_t>(std::int64_t(NumEditRead(v.text)) + delta, v.upDownMin,
                                                           std::max(v.upDownMin, v.upDownMax));
        Type(c, std::to_string(next));
    }
};

} // namespace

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

TEST_F(SigDlg, KilometreFieldCapsCleansAndRounds) {
    ASSERT_TRUE(Open(A()));
    Type(C::EditkmSFuss, "1000");
    EXPECT_DOUBLE_EQ(A()->kmText.km, 999.999);
    EXPECT_EQ(St(C::LabelFehler).text, "Eingabe zu groß (max 1000)");
    EXPECT_TRUE(St(C::EditkmSFuss).silver);
    ed.Leave(C::EditkmSFuss);
    EXPECT_EQ(St(C::EditkmSFuss).text, "999,999");
    EXPECT_EQ(A()->kmText.t, "999,999");
    // Said until the next change.
    EXPECT_EQ(St(C::LabelFehler).text, "Eingabe zu groß (max 1000)");
    EXPECT_FALSE(St(C::EditkmSFuss).silver);

    Type(C::EditkmSFuss, "999,999");
    EXPECT_EQ(St(C::LabelFehler).text, "");
    // The plan's label shows the km kept, as leaving gives it; the field
    // what is typed.
    Type(C::EditkmSFuss, "1,2346");
    EXPECT_EQ(A()->kmText.t, "1,235");
    EXPECT_EQ(St(C::EditkmSFuss).text, "1,2346");
    ed.Leave(C::EditkmSFuss);
    EXPECT_DOUBLE_EQ(A()->kmText.km, 1.235);
    EXPECT_EQ(St(C::EditkmSFuss).text, "1,235");

    // A second comma goes at once; an emptied field reads 0.
    ed.Text(C::EditkmSFuss, EditText{"1,2,3", 4});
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
    // The signal holds what leaving keeps; the field what is typed.
    EXPECT_DOUBLE_EQ(A()->SKabel.Mitlauf, 1.0);
    EXPECT_EQ(St(C::EditMitlauf).text, "1,5");
    EXPECT_EQ(St(C::LabelFehlerSignal).text, "rK max 1,0");
    EXPECT_TRUE(St(C::EditMitlauf).silver);
    ed.Leave(C::EditMitlauf);
    EXPECT_DOUBLE_EQ(A()->SKabel.Mitlauf, 1.0);
    EXPECT_EQ(St(C::EditMitlauf).text, "1,00");
    // Said until the next change.
    EXPECT_EQ(St(C::LabelFehlerSignal).text, "rK max 1,0");
    EXPECT_EQ(St(C::CBRfKabel).items[0], "ohne Reduktion rf=1");
    EXPECT_GT(ed.Repaints(), repaints); // the rF diagram shows the factor kept

    Type(C::EditMitlauf, "0,556");
    ed.Leave(C::EditMitlauf);
    EXPECT_DOUBLE_EQ(A()->SKabel.Mitlauf, 0.56);
    Type(C::EditMitlauf, "0,25");
    ed.Leave(C::EditMitlauf);
    EXPECT_EQ(St(C::EditMitlauf).text, "0,25");
    EXPECT_EQ(St(C::CBRfKabel).items[0], "konst. Reduktion rF=0,25");
    ed.Text(C::EditMitlauf, EditText{"0,2,5", 4});
    EXPECT_EQ(St(C::EditMitlauf).text, "0,25");
}

// Entries that would store a wrong value silently: the signal keeps its
// value, the field is marked and one message says why; leaving the field
// shows the kept value again.
TEST_F(SigDlg, RefusedEntriesKeepTheStoredValueWithOneMessage) {
    ASSERT_TRUE(Open(A()));
    Type(C::NESMastX, "120");
    Type(C::NErFxKabel, "300");
    Type(C::EditMitlauf, "0,5");
    ed.Leave(C::EditMitlauf);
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
        // A pasted decimal is no whole number: never 125.
        {C::NESMastX, "12.5", 120, C::LabelFehler, "'12.5' ist keine ganze Zahl; es bleibt 120"},
        {C::NESMastX, "1x", 120, C::LabelFehler, "'1x' ist keine ganze Zahl; es bleibt 120"},
        {C::NESMastX, "99999999999", 120, C::LabelFehler, "'99999999999' ist keine ganze Zahl; es bleibt 120"},
        {C::NESMastX, "130", 130, C::LabelFehler, ""},
        {C::NErFxKabel, "3,", 300, C::LabelFehlerSignal, "'3,' ist keine ganze Zahl; es bleibt 300"},
    };
    auto stored = [&](C f) {
        return f == C::EditMitlauf ? A()->SKabel.Mitlauf : f == C::NESMastX ? double(A()->Null.X) : double(A()->NAxrF);
    };
    auto shown = [](C f, double v) {
        return f == C::EditMitlauf ? FormatFloat("0.00", v) : std::to_string(std::int64_t(v));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.field, c.typed);
        EXPECT_DOUBLE_EQ(stored(c.field), c.stored);
        EXPECT_EQ(St(c.label).text, c.message);
        EXPECT_EQ(St(c.field).silver, !c.message.empty());
        if (!c.message.empty()) {
            // The field keeps the refused text while the view holds the kept value.
            if (c.field != C::EditMitlauf) {
                EXPECT_TRUE(St(c.field).keepTyped);
                EXPECT_EQ(St(c.field).text, shown(c.field, c.stored));
            }
            // Leaving shows the kept value; the message stays until the next change.
            ed.Leave(c.field);
            EXPECT_FALSE(St(c.field).silver);
            EXPECT_FALSE(St(c.field).keepTyped);
            EXPECT_EQ(St(c.label).text, c.message);
            EXPECT_DOUBLE_EQ(stored(c.field), c.stored);
            EXPECT_EQ(St(c.field).text, shown(c.field, c.stored));
        }
    }
    // An emptied rK never reaches the reduced voltages: the list shows the kept rK.
    Type(C::EditMitlauf, "");
    ed.Leave(C::EditMitlauf);
    EXPECT_EQ(St(C::CBRfKabel).items[0], "konst. Reduktion rF=0,3");
}

// An emptied whole-number field (or one holding a lone minus while a
// negative number is typed) stores nothing and says nothing; it shows the
// number the signal holds once it is left, and a refusal told before is
// taken back.
TEST_F(SigDlg, AnEmptiedWholeNumberFieldStoresNothing) {
    ASSERT_TRUE(Open(A()));
    Type(C::NENAySigTab, "7");
    struct Case {
        std::vector<std::string> keystrokes;
        std::int32_t stored;
        std::string message;
    } cases[] = {
        {{""}, 7, ""},
        {{"-"}, 7, ""},
        {{"1", ""}, 1, ""},
        {{"1x", ""}, 1, ""},
        {{"-", "-4"}, -4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keystrokes.back());
        for (const std::string& k : c.keystrokes) Type(C::NENAySigTab, k);
        EXPECT_EQ(A()->NAySigTab, c.stored);
        EXPECT_EQ(St(C::LabelFehler).text, c.message);
        EXPECT_FALSE(St(C::NENAySigTab).silver);
        EXPECT_EQ(St(C::NENAySigTab).text, std::to_string(c.stored));
        ed.Leave(C::NENAySigTab);
        EXPECT_EQ(A()->NAySigTab, c.stored);
        EXPECT_EQ(St(C::NENAySigTab).text, std::to_string(c.stored));
        EXPECT_FALSE(St(C::NENAySigTab).keepTyped);
    }
    // An up-down pressed over an emptied field steps from the number held.
    Type(C::NENAySigTab, "");
    Step(C::NENAySigTab, +1);
    EXPECT_EQ(A()->NAySigTab, -3);
}

TEST_F(SigDlg, StoredReductionAboveOneWarnsOnOpening) {
    A()->SKabel.Mitlauf = 1.5;
    ASSERT_TRUE(Open(A()));
    EXPECT_EQ(St(C::LabelFehlerSignal).text, "rK max 1,0");
    EXPECT_TRUE(St(C::EditMitlauf).silver);
    EXPECT_EQ(St(C::CBRfKabel).items[0], "konst. Reduktion rF=1,5");
}

TEST_F(SigDlg, WholeNumberFieldsFoldAndLimit) {
    plot.maxGrenzeX = 800;
    plot.maxGrenzeY = 600;
    ASSERT_TRUE(Open(A()));
    // The angle up-down reaches 360, which folds to 0.
    Type(C::NETextWinkel, "359");
    Step(C::NETextWinkel, +1);
    EXPECT_EQ(A()->BezText.Winkel, 0);
    EXPECT_EQ(St(C::NETextWinkel).text, "0");
    Type(C::NESMastWinkel, "725");
    EXPECT_EQ(A()->SMast.Winkel, 5);
    EXPECT_EQ(St(C::NESMastWinkel).text, "5");

    // Limit rule: places stay on the sheet (here the plot limit, no sheet
    // handed in): above it the field shows the limit, below nought nought.
    Type(C::NESMastX, "900");
    EXPECT_EQ(A()->Null.X, 800);
    EXPECT_EQ(St(C::NESMastX).text, "800");
    EXPECT_EQ(St(C::NESMastX).upDownMax, 800);
    Step(C::NESMastX, +1);
    EXPECT_EQ(A()->Null.X, 800);
    Type(C::NEyFeldstark, "700");
    EXPECT_EQ(A()->NAyFeldStark, 600);
    Type(C::NESigyRf, "0");
    Step(C::NESigyRf, -1); // held at the sheet's edge
    EXPECT_EQ(A()->SKabel.SigyRf, 0);

    // The km label height sets its width; the km distance refreshes the label positions.
    Type(C::NESkmHoehe, "6");
    EXPECT_EQ(A()->kmText.w, 30);
    ed.Leave(C::NESkmHoehe);
    // A height whose width cannot be held is refused whole, not half stored.
    EXPECT_NO_THROW(Type(C::NESkmHoehe, "1000000000"));
    EXPECT_EQ(A()->kmText.h, 6);
    EXPECT_EQ(A()->kmText.w, 30);
    ed.Leave(C::NESkmHoehe);
    Type(C::NESkmWinkel, "0");
    Type(C::NESkmY, "12");
    EXPECT_EQ(St(C::LabelkmSX).text, "X:812");
    EXPECT_EQ(St(C::LabelkmSY).text, "Y:65");
}

// What a field lets be typed or pasted: whole numbers (a minus only where
// the field's range goes below zero), decimals with the comma, texts.
TEST_F(SigDlg, FieldRulesOfTheView) {
    ASSERT_TRUE(Open(A()));
    const SignalView v = V();
    const struct {
        C field;
        char32_t ch;
        bool passes;
    } cases[] = {
        {C::NETextX, U'7', true},       {C::NETextX, U'.', false},     {C::NETextX, U',', false},
        {C::NETextHoehe, U'-', false},  {C::NESMastX, U'-', false},    {C::NENAySigTab, U'-', true},
        {C::NETextY, U'a', false},      {C::EditMitlauf, U',', true},  {C::EditkmSFuss, U',', true},
        {C::EditkmSFuss, U'-', false},  {C::TextEdit, U'a', true},     {C::TextEdit, U'\t', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldKeyPasses(v[c.field].rule, c.ch), c.passes) << CtlName(c.field) << " " << int(c.ch);
    EXPECT_EQ(v[C::NETextX].rule.kind, FieldKind::Whole);
    EXPECT_EQ(v[C::EditkmSFuss].rule.kind, FieldKind::Decimal);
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

// A refused entry leaves the number the field had when the user entered it
// ("1,5" typed over 210 must not leave the 1 of a keystroke earlier), with
// one message; a number beyond the field's bounds is refused the same way.
TEST_F(SigDlg, RefusedEntriesGoBackToTheNumberOnEntry) {
    ASSERT_TRUE(Open(A()));
    Type(C::NESMastX, "210");
    ed.Leave(C::NESMastX);
    Type(C::NETextX, "40");
    ed.Leave(C::NETextX);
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
        for (const std::string& k : c.keystrokes) Type(c.field, k);
        EXPECT_EQ(stored(c.field), c.kept);
        EXPECT_EQ(St(C::LabelFehler).text, c.message);
        // The field keeps the text typed; the view holds the number kept.
        EXPECT_TRUE(St(c.field).keepTyped);
        EXPECT_EQ(St(c.field).text, std::to_string(c.kept));
        EXPECT_TRUE(St(c.field).silver);
        ed.Leave(c.field);
        EXPECT_EQ(St(c.field).text, std::to_string(c.kept));
        EXPECT_EQ(St(C::LabelFehler).text, c.message);
    }
}

// The rK checked is the one stored: leaving the field keeps two decimals, so
// a factor that rounds to 0 would give 0 V with a constant-reduction cable.
// "." is read as the decimal comma; names never take control characters.
TEST_F(SigDlg, EntriesThatWouldSilentlyChangeAResultAreRefused) {
    ASSERT_TRUE(Open(A()));
    Type(C::EditMitlauf, "0,5");
    ed.Leave(C::EditMitlauf);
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
        ed.Leave(C::EditMitlauf);
        EXPECT_DOUBLE_EQ(A()->SKabel.Mitlauf, c.stored);
        EXPECT_GT(A()->SKabel.Mitlauf, 0);
    }
    ed.Text(C::EditkmSFuss, EditText{"12.5", 4});
    EXPECT_DOUBLE_EQ(A()->kmText.km, 12.5);
    Type(C::TextEdit, "Ein\tfahrt\nSüd Ω");
    EXPECT_EQ(A()->BezText.t, "Ein fahrt Süd ?");
    Type(C::EditKabelBez, "K\r\n1");
    EXPECT_EQ(A()->KabelBez, "K 1");
}

// Every radio group and list of the dialog chooses through the one verb, and
// what it chose is what the signal holds: the dialog opened again shows it.
TEST_F(SigDlg, EveryRadioGroupAndListChoosesItsOwnField) {
    struct Case {
        TEArt kind;
        C control;
        int index;
        C shown; // the control whose view tells what was stored
        std::function<std::string(const SignalView&)> what;
        std::string expected;
    };
    auto item = [](C c) { return [c](const SignalView& v) { return std::to_string(v[c].itemIndex); }; };
    auto text = [](C c) { return [c](const SignalView& v) { return v[c].text; }; };
    const Case cases[] = {
        {TEArt::Stellwerk, C::RadioGroupStw, 1, C::RadioGroupStw, item(C::RadioGroupStw), "1"},
        {TEArt::HlSignal, C::RadioGroupHlSignal, 2, C::RadioGroupHlSignal, item(C::RadioGroupHlSignal), "2"},
        {TEArt::KsSignal, C::RadioGHVM, 2, C::RadioGHVM, item(C::RadioGHVM), "2"},
        {TEArt::HlSignal, C::RGKabelKZ, 1, C::RGKabelKZ, item(C::RGKabelKZ), "1"},
        {TEArt::HlSignal, C::CBSignalart, 9, C::CBSignalart, text(C::CBSignalart), "Ks-Signal"},
        {TEArt::HlSignal, C::CBSignalNFrei, 0, C::SignalKabelButton, text(C::SignalKabelButton), "Signal B trennen"},
        {TEArt::HlSignal, C::CBRfKabel, 3, C::Label10, text(C::Label10), "-> rf: 3"},
        {TEArt::HlSignal, C::PageControlSignal, 2, C::PageControlSignal, item(C::PageControlSignal), "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CtlName(c.control));
        PlanDocument plan(host);
        plan.NeuesModell();
        TSignal* a = plan.Signalkette;
        a->SiArt = c.kind;
        a->SignalArtSetzen();
        a->SignalAnzeige = 0;
        if (c.control == C::CBRfKabel) a->KabelNachbar = a->FSINachF; // the list shows with a partner
        SignalEditor e;
        ASSERT_TRUE(e.Begin(a, plan.Signalkette, plan.SignalZaehler));
        ASSERT_NE(c.what(e.View()), c.expected); // the choice changes something
        e.Choose(c.control, c.index, "");
        e.End();
        ASSERT_TRUE(e.Begin(a, plan.Signalkette, plan.SignalZaehler));
        EXPECT_EQ(c.what(e.View()), c.expected);
        e.End();
    }
}

// Closing in any way leaves the field in hand first: a factor above 1 typed
// and never left is capped, a refused number shows the number kept.
TEST_F(SigDlg, ClosingLeavesTheFieldInHand) {
    for (const CloseWay how : {CloseWay::Ok, CloseWay::Enter, CloseWay::Escape, CloseWay::Cancel}) {
        SCOPED_TRACE(int(how));
        ASSERT_TRUE(Open(A()));
        Type(C::EditMitlauf, "1,5");
        EXPECT_TRUE(St(C::EditMitlauf).silver);
        ed.Close(how);
        EXPECT_TRUE(V().close);
        EXPECT_TRUE(V().accepted);
        EXPECT_DOUBLE_EQ(A()->SKabel.Mitlauf, 1.0);
        ed.End();
        EXPECT_FALSE(A()->Marked());
    }
    ASSERT_TRUE(Open(A()));
    const std::int32_t x = A()->Null.X;
    Type(C::NESMastX, "12.5");
    EXPECT_TRUE(St(C::NESMastX).silver);
    ed.Close(CloseWay::Ok);
    EXPECT_FALSE(St(C::NESMastX).silver);
    EXPECT_EQ(St(C::NESMastX).text, std::to_string(x));
    EXPECT_EQ(A()->Null.X, x);
    EXPECT_TRUE(V().close);
}

// Every field given an entry its rule or its limits refuse says why in its
// red label; leaving the field shows what the signal holds again and the
// label keeps the reason (the view marks it red) until the next change.
TEST_F(SigDlg, RefusalsStaySaidAfterLeavingUntilTheNextChange) {
    ASSERT_TRUE(Open(A()));
    const struct {
        C field;
        std::string typed;
        C label;
        std::string said;
    } cases[] = {
        {C::NETextX, "10001", C::LabelFehler, "Eingabe zu groß (max 10000); es bleibt "},
        {C::NETextY, "-10001", C::LabelFehler, "Eingabe zu klein (min -10000); es bleibt "},
        {C::NESMastX, "2147483647", C::LabelFehler, "Eingabe zu groß (max 10000); es bleibt "},
        {C::NESMastY, "-2147483648", C::LabelFehler, "Eingabe zu klein (min -10000); es bleibt "},
        {C::NESkmY, "10001", C::LabelFehler, "Eingabe zu groß (max 10000); es bleibt "},
        {C::NENAySigTab, "-10001", C::LabelFehler, "Eingabe zu klein (min -10000); es bleibt "},
        {C::NETextWinkel, "10001", C::LabelFehler, "Eingabe zu groß (max 10000); es bleibt "},
        {C::NETextHoehe, "2147483647", C::LabelFehler, "Eingabe zu groß (max 10000); es bleibt "},
        {C::NESkmWinkel, "10001", C::LabelFehler, "Eingabe zu groß (max 10000); es bleibt "},
        {C::NESkmHoehe, "10001", C::LabelFehler, "Eingabe zu groß (max 10000); es bleibt "},
        {C::NESMastWinkel, "10001", C::LabelFehler, "Eingabe zu groß (max 10000); es bleibt "},
        {C::NESigyRf, "10001", C::LabelFehlerSignal, "Eingabe zu groß (max 10000); es bleibt "},
        // Held at the up-down's limit, where the field showed it already.
        {C::NETextHoehe, "100", C::LabelFehler, ""},
        {C::NETextHoehe, "101", C::LabelFehler, "Eingabe zu groß (max 100)"},
        {C::EditkmSFuss, ",", C::LabelFehler, "',' ist kein gültiger Gleitkommawert"},
        {C::EditMitlauf, ",", C::LabelFehlerSignal, "',' ist kein gültiger Gleitkommawert"},
        {C::EditMitlauf, "0", C::LabelFehlerSignal, std::string(SignalEditor::RkNotPositive)},
        {C::EditMitlauf, "2", C::LabelFehlerSignal, std::string(SignalEditor::RkTooLarge)},
        {C::EditMitlauf, "12,5", C::LabelFehlerSignal, std::string(SignalEditor::RkTooLarge)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(CtlName(c.field)) + " " + c.typed);
        const std::string before = St(c.field).text;
        const bool whole = St(c.field).rule.kind == FieldKind::Whole;
        Type(c.field, c.typed);
        ed.Leave(c.field);
        const SignalView v = V();
        // A number the label names as kept is the one shown again.
        const std::string said = whole && c.said.ends_with("es bleibt ") ? c.said + before : c.said;
        EXPECT_EQ(v[c.label].text, said);
        EXPECT_EQ(v[c.label].color, clRed);
        if (!said.empty()) {
            EXPECT_EQ(v[c.field].text, before);
        }
        EXPECT_TRUE(v.messages.empty());
        ed.Check(C::CBSTextDurch, false);
        EXPECT_EQ(St(c.label).text, "");
    }
    // The field says what the editor takes: rK from 0,01 to 1.
    EXPECT_EQ(St(C::EditMitlauf).rule.min, 0.01);
    EXPECT_EQ(St(C::EditMitlauf).rule.max, 1);
}
