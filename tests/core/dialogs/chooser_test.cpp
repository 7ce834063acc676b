/*
 * Plays the user's part on a NewElementChooser: the tests open it with Begin, feed it Text, Click
 * or Close, then read its state through View and the outcome through Result. Text typed after
 * Begin is what enables the full set of buttons, and a press on an enabled one makes the choice.
 * Several tests open the same object twice on purpose, because the name, the kind and the choice
 * are each treated differently by the next Begin.
 */
#include "core/dialogs/chooser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace beb;

namespace {
using B = ChooserCtl;

// Walks the button table, so the ids come back in table order and an expected list must be written
// in that order. Hidden buttons count too, since only the enabled flag is looked at.
std::vector<B> Enabled(const NewElementChooser& c) {
    std::vector<B> on;
    const EditorView<ChooserCtl> v = c.View();
    for (const ChooserButtonInfo& i : ChooserButtons())
        if (v[i.id].enabled) on.push_back(i.id);
    return on;
}

void Type(NewElementChooser& c, const std::string& name) {
    // Replaces the whole field at once, so a second call does not append. The length is in bytes,
    // not characters: "\xCE\xA9" "1\tA" gives 5.
    c.Text(B::ObjektBezeichnung, EditText{name, int(name.size()), 0, 0});
}
} // namespace

TEST(DlgChooser, TableOrderAndVisibleButtons) {
    int visible = 0;
    for (std::size_t i = 0; i < kChooserButtonCount; ++i) {
        // Table and enum must run in step: entry i carries the id kFirstChooserButton + i. A
        // button added to only one of them, or in a different place, breaks this.
        EXPECT_EQ(std::size_t(ChooserButtons()[i].id), i + std::size_t(kFirstChooserButton));
        visible += ChooserButtons()[i].visible;
    }
    EXPECT_EQ(visible, 15); // the grid and "Ufw Datei laden" under it
    EXPECT_EQ(ChooserButtonOf(B::AZBitBtn).caption, "Achszähler");
    EXPECT_EQ(ChooserButtonOf(B::KsSigBitBtn).pos, (TPoint{8, 200}));
    EXPECT_EQ(CtlName(B::KsSigBitBtn), "KsSigBitBtn");

    NewElementChooser c;
    const EditorView<ChooserCtl> v = c.View();
    EXPECT_EQ(v.caption, "Auswahl neues Element");
    EXPECT_EQ(v[B::BezT].text, "Bezeichnung");
    EXPECT_EQ(v[B::AZBitBtn].text, "Achszähler");
    EXPECT_TRUE(v[B::UfwReinBitBtn].visible);
    EXPECT_FALSE(v[B::UGlBitBtn].visible);
}

TEST(DlgChooser, FromThePlanWindowOnlyTextsAndLinesCanBePressed) {
    NewElementChooser c;
    Type(c, "alt"); // left from an earlier use
    c.Begin(TElement::Nichts);
    EXPECT_EQ(c.View()[B::ObjektBezeichnung].text, "");
    // With an empty field just these three can be pressed, and each supplies its own name: "Text"
    // for the annotation, "neu" for the other two.
    EXPECT_EQ(Enabled(c), (std::vector<B>{B::AnmwerkBitBtn, B::StreckeBitBtn, B::UfwReinBitBtn}));

    c.Click(B::KsSigBitBtn); // disabled: nothing, and the chooser stays open
    EXPECT_FALSE(c.View().close);
    c.Click(B::AnmwerkBitBtn);
    EXPECT_TRUE(c.View().close);
    EXPECT_TRUE(c.View().accepted);
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::Stemp, TEArt::Anmerkung, "Text"}));

    c.Begin(TElement::Nichts);
    c.Click(B::StreckeBitBtn);
    // The kind is left from the earlier choice; the caller ignores it for lines.
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::Strecke, TEArt::Anmerkung, "neu"}));

    // Loading a sketch needs no name either.
    c.Begin(TElement::Nichts);
    c.Click(B::UfwReinBitBtn);
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::UfwRein, TEArt::Anmerkung, "neu"}));
}

TEST(DlgChooser, TypedNameEnablesEveryButtonAndIsReturned) {
    struct Case {
        B button;
        TElement gruppe;
        TEArt art;
    };
    for (const Case& k : {Case{B::KsSigBitBtn, TElement::Signal, TEArt::KsSignal},
                          Case{B::SchleifeBitBtn, TElement::Signal, TEArt::Schleife},
                          Case{B::AZBitBtn, TElement::Signal, TEArt::Achszaehler},
                          Case{B::SoSignalBitBtn, TElement::Signal, TEArt::HlSignal},
                          Case{B::liGspBitBtn, TElement::Gleis, TEArt::GspLi},
                          Case{B::UfwBitBtn, TElement::Stemp, TEArt::Sammelschiene}}) {
        // A fresh chooser per case, so that no kind left by the previous case can hide a button
        // that fails to set its own.
        NewElementChooser c;
        c.Begin(TElement::Nichts);
        Type(c, "A1");
        EXPECT_EQ(Enabled(c).size(), kChooserButtonCount);
        c.Click(k.button);
        EXPECT_EQ(c.Result(), (ChooserChoice{k.gruppe, k.art, "A1"})) << CtlName(k.button);
    }

    // A button that sets only the group keeps the kind of the last choice.
    NewElementChooser c;
    c.Begin(TElement::Nichts);
    Type(c, "T");
    // Sets the kind HvSignal, which must outlive the next Begin: TVBitBtn then changes only the
    // group, giving TVerb with HvSignal.
    c.Click(B::HvSignalBitBtn);
    c.Begin(TElement::Nichts);
    Type(c, "T2");
    c.Click(B::TVBitBtn);
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::TVerb, TEArt::HvSignal, "T2"}));
    c.Begin(TElement::Nichts);
    Type(c, "T3");
    c.Click(B::GleisBitBtn);
    // The press also rewrites the label, which reads "Bezeichnung" on a new chooser.
    EXPECT_EQ(c.View()[B::BezT].text, "Gleis/Weiche/Kreuzung bezeichnen");
}

// The field shows the name as the element will store it: in Windows-1252,
// without control characters, within the 50 characters of a name.
TEST(DlgChooser, NameIsShownAndReturnedAsStored) {
    // The literal is split because a hex escape swallows every hex digit after it, so "\xA91"
    // would be one escape. CE A9 is the UTF-8 form of an omega, which Windows-1252 lacks, so it
    // becomes "?", and the tab becomes a space.
    for (const auto& [typed, stored] : {std::pair<std::string, std::string>{"\xCE\xA9" "1\tA", "?1 A"},
                                        {std::string(60, 'K'), std::string(50, 'K')}}) {
        NewElementChooser c;
        c.Begin(TElement::Nichts);
        Type(c, typed);
        // Checked before the press: the name is converted as it is entered, not when a button is
        // chosen.
        EXPECT_EQ(c.View()[B::ObjektBezeichnung].text, stored);
        c.Click(B::HlSignalBitBtn);
        EXPECT_EQ(c.Result().name, stored);
    }
}

TEST(DlgChooser, ClearedNameReturnsNothingButButtonsStayEnabled) {
    NewElementChooser c;
    c.Begin(TElement::Nichts);
    Type(c, "X");
    // Emptying the field does not take back the enabling done by the first text.
    Type(c, "");
    EXPECT_EQ(Enabled(c).size(), kChooserButtonCount);
    c.Click(B::HvSignalBitBtn);
    // The press yields the group Nichts instead of Signal, so a caller has to check the group
    // before using the name "tot".
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::Nichts, TEArt::leer, "tot"}));
}

TEST(DlgChooser, OpenedWithAGroupKeepsTheLastName) {
    NewElementChooser c;
    c.Begin(TElement::Nichts);
    Type(c, "N3");
    c.Click(B::HlSignalBitBtn);
    // Opened again with a group: the field keeps "N3", the buttons start
    // disabled until a name is typed.
    c.Begin(TElement::Signal);
    EXPECT_EQ(c.View()[B::ObjektBezeichnung].text, "N3");
    EXPECT_FALSE(c.View()[B::FormSigBitBtn].enabled);
    // Ignored although the field holds "N3": what counts is typing since Begin, not whether the
    // field has text.
    c.Click(B::FormSigBitBtn);
    EXPECT_FALSE(c.View().close);
    Type(c, "N4");
    c.Click(B::FormSigBitBtn);
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::Signal, TEArt::FormSignal, "N4"}));
}

// Only a press of this opening chooses; every other way out chooses nothing.
TEST(DlgChooser, ClosesWithAChoiceOnlyByAButtonOfThisOpening) {
    struct Case {
        const char* what;
        std::function<void(NewElementChooser&)> act;
        bool close;
        bool accepted;
        ChooserChoice result;
    };
    // The inner lambda copies w, because the parameter is gone by the time the table row calls it.
    const auto closeBy = [](CloseWay w) { return [w](NewElementChooser& c) { c.Close(w); }; };
    const Case cases[] = {
        {"Esc", closeBy(CloseWay::Escape), true, false, {}},
        {"close box", closeBy(CloseWay::Cancel), true, false, {}},
        {"OK without a press", closeBy(CloseWay::Ok), false, false, {}},
        {"Return without a press", closeBy(CloseWay::Enter), false, false, {}},
        {"a hidden button without a handler", [](NewElementChooser& c) { c.Click(B::BueBitBtn); }, false, false, {}},
        {"the name field", [](NewElementChooser& c) { c.Click(B::ObjektBezeichnung); }, false, false, {}},
        {"a kind button", [](NewElementChooser& c) { c.Click(B::KVBitBtn); }, true, true,
         {TElement::Signal, TEArt::Kabelvert, "K1"}},
    };
    for (const Case& k : cases) {
        NewElementChooser c;
        // An earlier opening chose; its choice must not come back.
        c.Begin(TElement::Nichts);
        // Name and button differ from the "K1" and KVBitBtn used below, so a leftover choice would
        // show up in the result.
        Type(c, "alt");
        c.Click(B::HlSignalBitBtn);
        ASSERT_TRUE(c.View().accepted);
        c.Begin(TElement::Nichts);
        Type(c, "K1");
        k.act(c);
        const EditorView<ChooserCtl> v = c.View();
        EXPECT_EQ(v.close, k.close) << k.what;
        // The accepted flag is compared only once the chooser has closed; in rows that stay open
        // its value in the table has no effect.
        if (v.close) {
            EXPECT_EQ(v.accepted, k.accepted) << k.what;
        }
        // Until a button is pressed in this opening the result must equal a default ChooserChoice,
        // even though the chooser still remembers the earlier kind internally.
        EXPECT_EQ(c.Result(), k.result) << k.what;
        EXPECT_TRUE(v.messages.empty()) << k.what;
    }
}
