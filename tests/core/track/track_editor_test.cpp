#include "core/track/track_editor.h"

#include <gtest/gtest.h>

#include <string>

#include <memory>
#include <vector>

using namespace beb;
using C = TrackCtl;

namespace {


// A small chain of named tracks, linked head to tail.
struct Chain {
    std::vector<std::unique_ptr<TGleis>> own;
    TGleis* head = nullptr;

    TGleis& Add(const std::string& id, const std::string& name, TEArt art, TPoint null) {
        own.push_back(std::make_unique<TGleis>());
        TGleis& g = *own.back();
        g.SetFFIndex(id);
        g.BezText.t = name;
        g.WeArt = art;
        g.WeichenArtSetzen();
        g.Null = null;
        if (own.size() > 1) {
            TGleis& prev = *own[own.size() - 2];
            prev.FGENachF = &g;
            g.FGEVorG = &prev;
        } else {
            head = &g;
        }
        return g;
    }
};

std::vector<int> Winkel(const TGleis& g) {
    return {g.GlSchA.Winkel, g.GlSchB.Winkel, g.GlSchC.Winkel, g.GlSchD.Winkel};
}

std::vector<bool> Legs(const TGleis& g) { return {g.GlSchA.ist, g.GlSchB.ist, g.GlSchC.ist, g.GlSchD.ist}; }

// Typed into a field: what the field shows then.
std::string Typed(TrackEditor& ed, C c, const std::string& text) {
    ed.Text(c, EditText{text, int(text.size())});
    return ed.View()[c].text;
}

} // namespace

TEST(TrackEditor, OpeningNamesTheTrackOrDropsANamelessOne) {
    Chain ch;
    TGleis& w = ch.Add("GL4", "W1", TEArt::Weiche, {100, 100});
    TrackEditor ed;
    EXPECT_FALSE(ed.Begin(nullptr, ch.head, 4));

    ASSERT_TRUE(ed.Begin(&w, ch.head, 4));
    EXPECT_TRUE(w.Marked());
    const TrackView v = ed.View();
    EXPECT_EQ(v.caption, "Weiche W1 ändern (Objekt: GL4) max Anzahl [4]");
    EXPECT_EQ(v[C::ButtonWeLoe].text, "Weiche W1 löschen");
    EXPECT_EQ(v[C::ButtonWeicheAn].text, "Weiche W1 Aus");
    ed.End();
    EXPECT_FALSE(w.Marked());

    // Switching the track off: the caption offers to switch it on again.
    ASSERT_TRUE(ed.Begin(&w, ch.head, 4));
    ed.Click(C::ButtonWeicheAn);
    EXPECT_FALSE(w.BezText.ist);
    EXPECT_EQ(ed.View()[C::ButtonWeicheAn].text, "Weiche W1 An");

    TGleis& leer = ch.Add("GL5", "", TEArt::Weiche, {0, 0});
    EXPECT_FALSE(ed.Begin(&leer, ch.head, 5));
    EXPECT_EQ(leer.FIndex, "tot");
    EXPECT_EQ(leer.BezText.t, "tot");
    EXPECT_TRUE(leer.Marked());
}

TEST(TrackEditor, KindButtonsSetLegsPointsAndControls) {
    struct Case {
        C button;
        TEArt art;
        std::vector<bool> legs;
        bool groupAB, groupCD, bWinkelEnabled;
        std::string prefix;
    };
    const Case cases[] = {
        {C::WeicheBB, TEArt::Weiche, {true, false, true, true}, true, false, true, "Weiche "},
        {C::DKWBB, TEArt::DKW, {true, true, true, true}, true, true, true, "DKW "},
        {C::EKWBB, TEArt::EKW, {true, true, true, true}, true, true, true, "EKW "},
        {C::KreuzungBB, TEArt::Kreuzung, {true, true, true, true}, false, false, true, "Kreuzung "},
        {C::KrSpitzenBB, TEArt::KrSpitzen, {true, true, true, true}, true, true, true, "Kreuzung "},
        {C::reGspBB, TEArt::GspRe, {true, true, true, false}, true, false, false, "Gsp "},
        {C::liGspBB, TEArt::GspLi, {true, true, true, false}, true, false, false, "Gsp "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TrackEditor::KindText(c.art) + "(button)");
        Chain ch;
        TGleis& g = ch.Add("GL1", "X", TEArt::DKW, {50, 50});
        g.GlSchA.Winkel = 10; // changed angles and lengths go back to the kind's defaults
        g.GlSchC.Lang = 33;
        TrackEditor ed;
        ASSERT_TRUE(ed.Begin(&g, ch.head, 1));
        ed.Click(c.button);
        EXPECT_EQ(g.WeArt, c.art);
        EXPECT_EQ(Legs(g), c.legs);
        EXPECT_EQ(g.GlSchA.Winkel, 180);
        EXPECT_EQ(g.GlSchC.Lang, 10.0);
        const TrackView v = ed.View();
        EXPECT_EQ(v[C::GroupBoxWAB].visible, c.groupAB);
        EXPECT_EQ(v[C::GroupBoxWCD].visible, c.groupCD);
        EXPECT_EQ(v[C::NEBWinkel].enabled, c.bWinkelEnabled);
        EXPECT_EQ(v[C::NEBLang].visible, c.legs[1]);
        EXPECT_EQ(v.caption.rfind(c.prefix + "X ändern", 0), 0u);
        if (c.art == TEArt::Kreuzung) {
            EXPECT_EQ(g.WAB.Antrieb, TAntrieb::ohne);
        }
    }
}

TEST(TrackEditor, DerailerLegBFollowsLegC) {
    struct Case {
        C button;
        int c, b;
    };
    for (const Case& k : {Case{C::reGspBB, 0, 225}, Case{C::reGspBB, 90, 315}, Case{C::liGspBB, 90, 225},
                          Case{C::reGspBB, 180, 45}}) {
        Chain ch;
        TGleis& g = ch.Add("GL1", "S", TEArt::Weiche, {0, 0});
        TrackEditor ed;
        ASSERT_TRUE(ed.Begin(&g, ch.head, 1));
        ed.Click(k.button);
        EXPECT_EQ(Typed(ed, C::NECWinkel, std::to_string(k.c)), std::to_string(k.c));
        EXPECT_EQ(g.GlSchB.Winkel, k.b) << k.c;
        EXPECT_EQ(g.GlSchB.Lang, 4.0);
        EXPECT_EQ(ed.View()[C::NEBWinkel].text, std::to_string(k.b));
        EXPECT_FALSE(g.WAB.So12Ist);
    }
}

TEST(TrackEditor, NumberFieldsClampFoldAndStore) {
    Chain ch;
    TGleis& g = ch.Add("GL1", "W", TEArt::Weiche, {0, 0});
    TrackEditor ed;
    ASSERT_TRUE(ed.Begin(&g, ch.head, 1));
    // A number held at a limit says so once (an angle folds without a word).
    const struct {
        C ctl;
        std::string typed, shown, said;
    } cases[] = {
        {C::NEALang, "1500", "1200", "Eingabe zu groß (max 1200); es bleibt 1200"},
        {C::NEDWinkel, "370", "10", ""},
        {C::NETextWinkel, "400", "40", ""},
        {C::NumEditMMX, "99999", "1600", "Eingabe zu groß (max 1600); es bleibt 1600"},
        {C::NumEditMMY, "1300", "1200", "Eingabe zu groß (max 1200); es bleibt 1200"},
        {C::NETextY, "5000", "1200", "Eingabe zu groß (max 1200); es bleibt 1200"},
        {C::NEAWinkel, "0", "0", ""},
        {C::NEWALang, "7", "7", ""},
        {C::NECWinkel, "2147483647", "280", "Eingabe zu groß (max 10000); es bleibt 280"},
        // Beyond the field's rule: held at its bound.
        {C::NETextHoehe, "2147483647", "10000", "Eingabe zu groß (max 10000); es bleibt 10000"},
        {C::NETextX, "-2147483648", "-10000", "Eingabe zu klein (min -10000); es bleibt -10000"},
    };
    for (const auto& c : cases) {
        ed.ClearMessages();
        EXPECT_EQ(Typed(ed, c.ctl, c.typed), c.shown) << c.typed;
        const auto m = ed.View().messages;
        EXPECT_EQ(m.size(), c.said.empty() ? 0u : 1u) << c.typed;
        if (!m.empty()) {
            EXPECT_EQ(m[0].text, c.said);
        }
        ed.Leave(c.ctl);
    }
    // Typed on in the same field, the limit is not said again; after
    // leaving, it is.
    for (const char* t : {"99999", "999999"}) {
        ed.ClearMessages();
        Typed(ed, C::NumEditMMX, t);
    }
    EXPECT_EQ(ed.View().messages.size(), 0u);
    ed.Leave(C::NumEditMMX);
    Typed(ed, C::NumEditMMX, "99999");
    EXPECT_EQ(ed.View().messages.size(), 1u);
    EXPECT_EQ(g.GlSchA.Lang, 1200.0);
    EXPECT_EQ(g.GlSchA.x, 1200); // the end point follows at once (now at 0°)
    EXPECT_EQ(g.GlSchD.Winkel, 10);
    EXPECT_EQ(g.BezText.Winkel, 40);
    EXPECT_EQ(g.Null, (TPoint{1600, 1200}));
    EXPECT_EQ(g.BezText.y, 1200);
    EXPECT_EQ(g.WAB.WALang, 7);
    EXPECT_EQ(g.WCD.WALang, 7);
    // The frame includes the long leg.
    EXPECT_GE(g.FPoints.Right, 1200);

    // A stored length shows as a whole number, and that is what stays.
    g.GlSchC.Lang = 10.4;
    ed.Text(C::TextEdit, EditText{"W2"});
    EXPECT_EQ(g.GlSchC.Lang, 10.0);
    EXPECT_EQ(ed.View()[C::NECLang].text, "10");
    ed.Text(C::TextEdit, EditText{std::string(60, 'x')});
    EXPECT_EQ(g.BezText.t.size(), 50u);
    // Left empty, the name field gets the last name back.
    ed.Text(C::TextEdit, EditText{"W3"});
    ed.Text(C::TextEdit, EditText{""});
    ed.Leave(C::TextEdit);
    EXPECT_EQ(g.BezText.t, "W3");
}

TEST(TrackEditor, TurnSo12AndDelete) {
    Chain ch;
    TGleis& g = ch.Add("GL1", "W", TEArt::DKW, {0, 0});
    TrackEditor ed;
    ASSERT_TRUE(ed.Begin(&g, ch.head, 1));
    ed.Click(C::BottonWDrehen);
    EXPECT_EQ(Winkel(g), (std::vector<int>{270, 315, 90, 135}));
    EXPECT_EQ(g.GlSchC.x, 0);
    EXPECT_EQ(g.GlSchC.y, 10);
    for (int i = 0; i < 3; ++i) ed.Click(C::BottonWDrehen);
    EXPECT_EQ(Winkel(g), (std::vector<int>{180, 225, 0, 45}));

    // So12 comes back where the ends have points, and never goes.
    struct Case {
        C kind;
        bool wabBefore, checked;
    };
    for (const Case& c : {Case{C::WeicheBB, true, true}, Case{C::WeicheBB, false, true}, Case{C::reGspBB, false, false},
                          Case{C::DKWBB, false, false}}) {
        ed.Click(c.kind);
        g.WAB.So12Ist = c.wabBefore;
        ed.Click(C::CheckBoxSo12);
        EXPECT_EQ(ed.View()[C::CheckBoxSo12].checked, c.checked);
        EXPECT_EQ(ed.View()[C::NESo12Lang].visible, c.checked);
    }

    ed.Click(C::ButtonWeLoe);
    EXPECT_EQ(g.FIndex, "tot");
    EXPECT_EQ(g.BezText.t, "tot");
}

TEST(TrackEditor, LinkingMovesTheTrackToItsNeighbourAndUnlinkingFreesBoth) {
    Chain ch;
    TGleis& a = ch.Add("GL1", "W1", TEArt::Weiche, {100, 100});
    TGleis& b = ch.Add("GL2", "W2", TEArt::Weiche, {300, 40});
    TGleis& k = ch.Add("GL3", "K", TEArt::Kreuzung, {500, 500});
    TrackEditor ed;
    ASSERT_TRUE(ed.Begin(&b, ch.head, 3));
    // The other tracks' present, free legs; never the track's own.
    const std::vector<std::string> frei{"A-GL1", "C-GL1", "D-GL1", "A-GL3", "B-GL3", "C-GL3", "D-GL3"};
    EXPECT_EQ(ed.View()[C::CBNachBarA].items, frei);

    // Leg A of W2 (180°, 10 mm) to leg C of W1 (0°, ends at 110,100): W2's
    // start point goes to 120,100.
    ed.Choose(C::CBNachBarA, 0, "C-GL1");
    EXPECT_EQ(b.Null, (TPoint{120, 100}));
    EXPECT_EQ(b.GlSchA.Nachbar, "C-GL1");
    EXPECT_EQ(a.GlSchC.Nachbar, "A-GL2");
    EXPECT_EQ(b.FGleisA, &a);
    EXPECT_EQ(a.FGleisC, &b);
    TrackView v = ed.View();
    EXPECT_FALSE(v[C::CBNachBarA].visible);
    EXPECT_TRUE(v[C::ButtonGleisA].visible);
    EXPECT_EQ(v[C::ButtonGleisA].text, "C-GL1");
    EXPECT_EQ(v[C::CBNachBarC].items,
              (std::vector<std::string>{"A-GL1", "D-GL1", "A-GL3", "B-GL3", "C-GL3", "D-GL3"}));

    // Choosing another partner for the same leg lets the first one go.
    ed.Choose(C::CBNachBarA, 0, "B-GL3");
    EXPECT_EQ(a.GlSchC.Nachbar, "");
    EXPECT_EQ(a.FGleisC, nullptr);
    EXPECT_EQ(k.FGleisB, &b);

    ed.Click(C::ButtonGleisA);
    EXPECT_EQ(b.GlSchA.Nachbar, "");
    EXPECT_EQ(b.FGleisA, nullptr);
    EXPECT_EQ(k.GlSchB.Nachbar, "");
    EXPECT_EQ(k.FGleisB, nullptr);
    EXPECT_TRUE(ed.View()[C::CBNachBarA].visible);

    // A text naming no track links nothing and moves nothing.
    const TPoint before = b.Null;
    ed.Choose(C::CBNachBarC, 0, "A-GL9");
    EXPECT_EQ(b.FGleisC, nullptr);
    EXPECT_EQ(b.GlSchC.Nachbar, "");
    EXPECT_EQ(b.Null, before);

    // A track deleted while linked leaves no partner pointing at it.
    ed.Choose(C::CBNachBarD, 0, "A-GL3");
    ed.Click(C::ButtonWeLoe);
    EXPECT_EQ(k.FGleisA, nullptr);
    EXPECT_EQ(k.GlSchA.Nachbar, "");
}

TEST(TrackEditor, LongIdentifiersLinkTheTrackChosen) {
    // "A-GL1234" does not fit the 7-character link text; the link still goes
    // to GL1234, not to GL123.
    Chain ch;
    TGleis& kurz = ch.Add("GL123", "K", TEArt::Weiche, {0, 0});
    TGleis& lang = ch.Add("GL1234", "L", TEArt::Weiche, {200, 0});
    TGleis& neu = ch.Add("GL1235", "N", TEArt::Weiche, {400, 0});
    TrackEditor ed;
    ASSERT_TRUE(ed.Begin(&neu, ch.head, 1235));
    ed.Choose(C::CBNachBarC, 0, "A-GL1234");
    EXPECT_EQ(neu.FGleisC, &lang);
    EXPECT_EQ(neu.GlSchC.Nachbar, "A-GL123");
    EXPECT_EQ(kurz.FGleisA, nullptr);
    ed.Click(C::ButtonGleisC);
    EXPECT_EQ(lang.FGleisA, nullptr);
    EXPECT_EQ(lang.GlSchA.Nachbar, "");
}

// A whole-number entry that is no number is refused with one message for
// as long as the field holds it; an emptied field (or a lone minus) stores
// nothing and says nothing. The track keeps its number, which the field
// shows once it is left.
TEST(TrackEditor, WholeNumberEntriesThatAreNoNumberKeepTheTracksNumber) {
    Chain ch;
    TGleis& g = ch.Add("GL1", "W", TEArt::Weiche, {0, 0});
    TrackEditor ed;
    ASSERT_TRUE(ed.Begin(&g, ch.head, 1));
    Typed(ed, C::NECLang, "12");
    const struct {
        std::vector<std::string> keystrokes;
        std::vector<std::string> messages;
        bool silver;
    } cases[] = {
        {{"12.5"}, {"'12.5' ist keine ganze Zahl; es bleibt 12"}, true},
        {{"1,5"}, {"'1,5' ist keine ganze Zahl; es bleibt 12"}, true},
        {{"9999999999", "99999999999"}, {"'9999999999' ist keine ganze Zahl; es bleibt 12"}, true},
        {{""}, {}, false},
        {{"-"}, {}, false},
        {{"1x", ""}, {"'1x' ist keine ganze Zahl; es bleibt 12"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keystrokes.front());
        ed.ClearMessages();
        for (const std::string& k : c.keystrokes) Typed(ed, C::NECLang, k);
        const TrackView v = ed.View();
        EXPECT_EQ(g.GlSchC.Lang, 12.0);
        EXPECT_EQ(MessageTexts(v.messages), c.messages);
        EXPECT_EQ(v[C::NECLang].silver, c.silver);
        EXPECT_TRUE(v[C::NECLang].keepTyped);
        EXPECT_EQ(v[C::NECLang].text, "12");
        ed.Leave(C::NECLang);
        EXPECT_FALSE(ed.View()[C::NECLang].keepTyped);
        EXPECT_FALSE(ed.View()[C::NECLang].silver);
        EXPECT_EQ(ed.View()[C::NECLang].text, "12");
    }
}

// Every list of the dialog chooses through the one verb, and what it chose
// is what the track holds: the dialog opened again shows it.
TEST(TrackEditor, EveryListChoosesItsOwnField) {
    const struct {
        C list;
        int item;
    } cases[] = {
        {C::GleisArtA, 1}, {C::GleisArtB, 2}, {C::GleisArtC, 3}, {C::GleisArtD, 4},
        {C::AntriebArtAB, 3}, {C::AntriebArtCD, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CtlName(c.list));
        Chain ch;
        TGleis& g = ch.Add("GL1", "X", TEArt::DKW, {50, 50});
        TrackEditor ed;
        ASSERT_TRUE(ed.Begin(&g, ch.head, 1));
        const TrackView before = ed.View();
        for (const auto& k : cases) ASSERT_NE(before[k.list].itemIndex, k.item);
        ed.Choose(c.list, c.item, "");
        ed.End();
        ASSERT_TRUE(ed.Begin(&g, ch.head, 1));
        const TrackView after = ed.View();
        for (const auto& k : cases) EXPECT_EQ(after[k.list].itemIndex, k.list == c.list ? c.item : before[k.list].itemIndex);
    }
}

// Each colour button writes its own colour: the reopened dialog shows it on
// that button and on no other.
TEST(TrackEditor, EveryColourButtonWritesItsOwnColour) {
    const C buttons[] = {C::GTextColor,   C::GTextColorHint, C::ColorComboA,  C::ColorComboB,  C::ColorComboC,
                         C::ColorComboD,  C::ColorCombo12,   C::ColorComboWA, C::ColorComboAB, C::ColorComboCD};
    constexpr TColor kNew = TColor(0x123456);
    for (const C b : buttons) {
        SCOPED_TRACE(CtlName(b));
        Chain ch;
        TGleis& g = ch.Add("GL1", "X", TEArt::DKW, {50, 50});
        TrackEditor ed;
        ASSERT_TRUE(ed.Begin(&g, ch.head, 1));
        const TrackView before = ed.View();
        for (const C k : buttons) ASSERT_NE(before[k].color, kNew);
        ed.Color(b, kNew);
        ed.End();
        ASSERT_TRUE(ed.Begin(&g, ch.head, 1));
        const TrackView after = ed.View();
        for (const C k : buttons) EXPECT_EQ(after[k].color, k == b ? kNew : before[k].color) << CtlName(k);
    }
}

// Every way of closing closes: all changes are in the track already.
TEST(TrackEditor, EveryWayOfClosingCloses) {
    Chain ch;
    TGleis& g = ch.Add("GL1", "W", TEArt::Weiche, {0, 0});
    TrackEditor ed;
    for (const CloseWay how : {CloseWay::Ok, CloseWay::Enter, CloseWay::Escape, CloseWay::Cancel}) {
        // Opening writes nothing, not even a label beyond the plot.
        g.BezText.x = 90000;
        ASSERT_TRUE(ed.Begin(&g, ch.head, 1));
        EXPECT_EQ(g.BezText.x, 90000);
        EXPECT_FALSE(ed.View().close);
        // An emptied name is not kept: the next opening would drop the track.
        // While the field is emptied, the caption names the track as OK
        // leaves it.
        const std::string titel = ed.View().caption;
        Typed(ed, C::TextEdit, "");
        EXPECT_EQ(ed.View()[C::TextEdit].text, "");
        EXPECT_EQ(ed.View().caption, titel);
        Typed(ed, C::NETextX, "");
        ed.Close(how);
        EXPECT_TRUE(ed.View().close);
        EXPECT_EQ(ed.View()[C::NETextX].text, std::to_string(g.BezText.x));
        EXPECT_EQ(g.BezText.t, "W");
        EXPECT_EQ(MessageTexts(ed.View().messages),
                  std::vector<std::string>{"Ein Gleis braucht eine Bezeichnung; es bleibt W."});
        ed.End();
        EXPECT_FALSE(g.Marked());
    }
}
