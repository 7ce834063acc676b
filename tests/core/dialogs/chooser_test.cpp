#include "core/dialogs/chooser.h"

#include <gtest/gtest.h>

using namespace beb;

namespace {
using B = ChooserButton;

int EnabledCount(const NewElementChooser& c) {
    int n = 0;
    for (const ChooserButtonInfo& i : ChooserButtons()) n += c.Enabled(i.id);
    return n;
}
} // namespace

TEST(DlgChooser, TableOrderAndVisibleButtons) {
    int visible = 0;
    for (std::size_t i = 0; i < kChooserButtonCount; ++i) {
        EXPECT_EQ(std::size_t(ChooserButtons()[i].id), i);
        visible += ChooserButtons()[i].visible;
    }
    EXPECT_EQ(visible, 15); // the grid and "Ufw Datei laden" under it
    EXPECT_EQ(ChooserButtonOf(B::AZ).caption, "Achszähler");
    EXPECT_EQ(ChooserButtonOf(B::KsSig).pos, (TPoint{8, 200}));
}

TEST(DlgChooser, FromThePlanWindowOnlyTextsAndLinesCanBePressed) {
    NewElementChooser c;
    c.SetName("alt"); // left from an earlier use
    c.Begin(TElement::Nichts);
    EXPECT_EQ(c.Name(), "");
    EXPECT_EQ(EnabledCount(c), 3);
    EXPECT_TRUE(c.Enabled(B::Anmwerk));
    EXPECT_TRUE(c.Enabled(B::Strecke));
    EXPECT_TRUE(c.Enabled(B::UfwRein));

    c.Press(B::KsSig); // disabled: nothing
    c.Press(B::Anmwerk);
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::Stemp, TEArt::Anmerkung, "Text"}));

    c.Begin(TElement::Nichts);
    c.Press(B::Strecke);
    // The kind is left from the earlier choice; the caller ignores it for lines.
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::Strecke, TEArt::Anmerkung, "neu"}));

    // Loading a sketch needs no name either.
    c.Begin(TElement::Nichts);
    c.Press(B::UfwRein);
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::UfwRein, TEArt::Anmerkung, "neu"}));
}

TEST(DlgChooser, TypedNameEnablesEveryButtonAndIsReturned) {
    struct Case {
        B button;
        TElement gruppe;
        TEArt art;
    };
    for (const Case& k : {Case{B::KsSig, TElement::Signal, TEArt::KsSignal},
                          Case{B::Schleife, TElement::Signal, TEArt::Schleife},
                          Case{B::AZ, TElement::Signal, TEArt::Achszaehler},
                          Case{B::SoSignal, TElement::Signal, TEArt::HlSignal},
                          Case{B::liGsp, TElement::Gleis, TEArt::GspLi},
                          Case{B::Ufw, TElement::Stemp, TEArt::Sammelschiene}}) {
        NewElementChooser c;
        c.Begin(TElement::Nichts);
        c.SetName("A1");
        EXPECT_EQ(EnabledCount(c), int(kChooserButtonCount));
        c.Press(k.button);
        EXPECT_EQ(c.Result(), (ChooserChoice{k.gruppe, k.art, "A1"})) << ChooserButtonOf(k.button).name;
    }

    // A button that sets only the group keeps the kind of the last choice.
    NewElementChooser c;
    c.Begin(TElement::Nichts);
    c.SetName("T");
    c.Press(B::HvSignal);
    c.Begin(TElement::Nichts);
    c.SetName("T2");
    c.Press(B::TV);
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::TVerb, TEArt::HvSignal, "T2"}));
    c.Press(B::UfwRein);
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::UfwRein, TEArt::HvSignal, "neu"}));
    // Buttons without a handler change nothing.
    c.Press(B::Bue);
    EXPECT_EQ(c.Gruppe(), TElement::UfwRein);
    c.Press(B::Gleis);
    EXPECT_EQ(c.BezT(), "Gleis/Weiche/Kreuzung bezeichnen");
}

TEST(DlgChooser, ClearedNameReturnsNothingButButtonsStayEnabled) {
    NewElementChooser c;
    c.Begin(TElement::Nichts);
    c.SetName("X");
    c.SetName("");
    EXPECT_EQ(EnabledCount(c), int(kChooserButtonCount));
    c.Press(B::HvSignal);
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::Nichts, TEArt::leer, "tot"}));
}

TEST(DlgChooser, SignalDialogKeepsTheLastName) {
    NewElementChooser c;
    c.Begin(TElement::Nichts);
    c.SetName("N3");
    c.Press(B::HlSignal);
    // Opened again with a group: the field keeps "N3", the buttons start disabled.
    c.Begin(TElement::Signal);
    EXPECT_EQ(c.Name(), "N3");
    EXPECT_EQ(c.Gruppe(), TElement::Signal);
    EXPECT_FALSE(c.Enabled(B::FormSig));
    EXPECT_EQ(c.Result(), (ChooserChoice{TElement::Signal, TEArt::HlSignal, "N3"}));
}
