// What the signal dialog's fields take, refuse and show again.
#include "core/base/errors.h"
#include "core/base/numtext.h"
#include "signal_editor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

using namespace beb;

namespace {
// A suite of its own: the fixture is this file's own class, and one suite
// takes one fixture class.
using SigDlgEntries = SigDlg;
} // namespace

TEST_F(SigDlgEntries, KilometreFieldCapsCleansAndRounds) {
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

TEST_F(SigDlgEntries, KilometreAboveOneThousandShowsGroupingAndStillReads) {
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

TEST_F(SigDlgEntries, ConstantReductionWarnsThenCapsOnLeaving) {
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
TEST_F(SigDlgEntries, RefusedEntriesKeepTheStoredValueWithOneMessage) {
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
TEST_F(SigDlgEntries, AnEmptiedWholeNumberFieldStoresNothing) {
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

TEST_F(SigDlgEntries, StoredReductionAboveOneWarnsOnOpening) {
    A()->SKabel.Mitlauf = 1.5;
    ASSERT_TRUE(Open(A()));
    EXPECT_EQ(St(C::LabelFehlerSignal).text, "rK max 1,0");
    EXPECT_TRUE(St(C::EditMitlauf).silver);
    EXPECT_EQ(St(C::CBRfKabel).items[0], "konst. Reduktion rF=1,5");
}

TEST_F(SigDlgEntries, WholeNumberFieldsFoldAndLimit) {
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
TEST_F(SigDlgEntries, FieldRulesOfTheView) {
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

// A refused entry leaves the number the field had when the user entered it
// ("1,5" typed over 210 must not leave the 1 of a keystroke earlier), with
// one message; a number beyond the field's bounds is refused the same way.
TEST_F(SigDlgEntries, RefusedEntriesGoBackToTheNumberOnEntry) {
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
TEST_F(SigDlgEntries, EntriesThatWouldSilentlyChangeAResultAreRefused) {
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
TEST_F(SigDlgEntries, EveryRadioGroupAndListChoosesItsOwnField) {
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
TEST_F(SigDlgEntries, ClosingLeavesTheFieldInHand) {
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
TEST_F(SigDlgEntries, RefusalsStaySaidAfterLeavingUntilTheNextChange) {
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
