// The rules of the stamp dialog, driven through its editor without widgets.
#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/soundness.h"
#include "core/stamp/stamp_editor.h"
#include "core/stamp/ufw_file.h"
#include "plan_test_support.h"
#include "stamp_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace beb;
using C = StampCtl;

namespace {

// A host whose pictures have sizes by file name.
struct PictureHost : DefaultHost {
    std::map<std::string, Size> pictures;
    std::optional<Size> pictureSize(const std::string& path) const override {
        const auto i = pictures.find(path);
        if (i == pictures.end()) return std::nullopt;
        return i->second;
    }
};

struct StampDlg : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc{host};
    StampEditor ed;

    // A stamp as the plan window makes one; appended unless it is new.
    TStempel& make(TEArt art, const std::string& name, std::int32_t x, std::int32_t y, bool append = true) {
        return beb::test::NeuerStempel(doc, art, name, x, y, append);
    }
    void open(TStempel& s) { ed.Begin(s, doc.StempelKette, 12); }
    ControlView v(StampCtl c) const { return ed.View()[c]; }
    void type(StampCtl c, const std::string& t) { ed.Text(c, EditText{t, int(t.size()), 0, 0}); }
    // A number typed: what the field shows then.
    std::string num(StampCtl c, const std::string& t) {
        type(c, t);
        return v(c).text;
    }
    // "alles klar": whether the dialog closes, and the error it says.
    bool closes(std::string* said = nullptr) {
        ed.ClearMessages();
        ed.Close(CloseWay::Ok);
        const StampView view = ed.View();
        if (said) *said = view.messages.empty() ? std::string() : view.messages.front().text;
        return view.close;
    }
};

} // namespace

TEST(StampDlgAngle, LinienWinkelCoversEveryQuadrant) {
    struct Case {
        double dx, dy, deg;
    } cases[] = {{1, 0, 0},     {1, 1, 45},     {0, 5, 90},     {-1, 1, 135}, {-3, 0, 180},
                 {-1, -1, 225}, {0, -2, 270},   {0, 0, 270},    {1, -1, 315}, {40, 20, 26.565051177077990}};
    for (const Case& c : cases) EXPECT_NEAR(LinienWinkel(c.dx, c.dy), c.deg, 1e-9) << c.dx << "," << c.dy;
}

TEST_F(StampDlg, FieldRulesLetOnlyTheirCharactersThrough) {
    open(make(TEArt::Anmerkung, "Anmerkung-9", 100, 50));
    const StampView view = ed.View();
    const FieldRule& digits = view[C::NEZeiAAbstand].rule;
    EXPECT_TRUE(FieldKeyPasses(digits, U'7'));
    EXPECT_FALSE(FieldKeyPasses(digits, U'-'));
    EXPECT_FALSE(FieldKeyPasses(digits, U','));
    const FieldRule& km = view[C::EditkmZeich].rule;
    EXPECT_TRUE(FieldKeyPasses(km, U','));
    EXPECT_FALSE(FieldKeyPasses(km, U'-'));
    EXPECT_TRUE(FieldKeyPasses(view[C::NEZeikmY].rule, U'-'));
    EXPECT_TRUE(FieldKeyPasses(view[C::EditKommZ1].rule, U'x'));
}

TEST_F(StampDlg, OpeningMarksTheStampAndShowsItsCaptions) {
    TStempel& s = make(TEArt::Anmerkung, "Anmerkung-3", 100, 50, /*append=*/false);
    s.Stempeltot = true;
    open(s);
    EXPECT_TRUE(s.Marked());
    EXPECT_FALSE(s.Stempeltot);
    const StampView view = ed.View();
    EXPECT_EQ(view.caption, "Anmerkung-3 ändern (Objekt: " + s.FIndex + ") max Anzahl [12]");
    EXPECT_EQ(view[C::ButtonZeiLoe].text, "Anmerkung-3 löschen");
    EXPECT_EQ(view[C::ButtonZeiAus].text, "Anmerkung-3 aus");
    EXPECT_EQ(view[C::LabelStammBez].text, " EZO.StStammBez: ohne");
    EXPECT_EQ(view[C::ButtonStamm].text, "Bezug zuordnen");
    EXPECT_FALSE(view[C::CBStamm].visible);
    EXPECT_FALSE(view[C::ButtonSSSaus].visible);
    EXPECT_EQ(view[C::CBZeichenart].itemIndex, 0);
    EXPECT_EQ(view[C::ButtonBildDatei].text, "Bilddatei auswählen");
    EXPECT_EQ(view[C::NEBildFaktor].text, "0,5");
    EXPECT_FALSE(view[C::GBBild].visible);
    // Lines A (180,70) and C (70,30) from M (100,50); the refresh computed the angles.
    EXPECT_EQ(view[C::GroupBoxLinieA].text, "Linie A - Winkel: 14,0");
    EXPECT_EQ(view[C::GroupBoxLinieC].text, "Linie C - Winkel: 213,7");
    // The km label of a new stamp: 90 degrees, 10 below M.
    EXPECT_EQ(view[C::EditkmZeich].text, "75,500");
    EXPECT_EQ(view[C::LabelkmZeiX].text, "X:100");
    EXPECT_EQ(view[C::LabelkmZeiY].text, "Y:60");
    EXPECT_FALSE(view[C::GBkmZeichen].visible);
    // Position fields go up to the plot limits; the origin down to -1000.
    EXPECT_EQ(view[C::NEZeichTextX].upDownMax, 1600);
    EXPECT_EQ(view[C::NEZeiMY].upDownMax, 1200);
    EXPECT_EQ(view[C::NEZeiMX].upDownMin, -1000);
    EXPECT_TRUE(view[C::NEZeikmY].rule.MinusAllowed());
    EXPECT_TRUE(view[C::NEZeiCAbstand].rule.MinusAllowed());
    EXPECT_FALSE(view[C::NEZeiAAbstand].rule.MinusAllowed());

    ed.End();
    EXPECT_FALSE(s.Marked());
}

TEST_F(StampDlg, ControlsFollowTheKind) {
    struct Case {
        TEArt art;
        const char* prefix;
        int item;
        std::vector<StampCtl> shown;
        std::vector<StampCtl> hidden;
        std::int32_t widthA, widthC;
    } cases[] = {
        {TEArt::Anmerkung, "", 0, {C::CheckBoxIndexIst, C::EditIndexText, C::CheckBoxA, C::CheckBoxC},
         {C::CBUfw, C::CBSchalter, C::CBPfeilIst, C::CheckBoxB, C::CBKlemmeA}, 440, 440},
        {TEArt::ZeiLinie, "", 1, {C::CheckBoxA, C::CheckBoxC, C::CBZeiAStil, C::CBZeiCStil},
         {C::CheckBoxIndexIst, C::CBUfw}, 440, 440},
        {TEArt::ZeiVier, "", 2, {C::CheckBoxA, C::CBZeiAStil}, {C::CheckBoxC, C::CBZeiCStil}, 440, 440},
        {TEArt::UfwGleis, "Gleis/Oberleitung ", -1,
         {C::CheckBoxA, C::CheckBoxB, C::CheckBoxC, C::CheckBoxD, C::CBUfw, C::NESchAbsX, C::CBPfeilIst},
         {C::CBSchalter, C::GBSchalter, C::GroupBoxPfeil, C::CBKlemmeA, C::CBZeiAStil}, 900, 900},
        {TEArt::UfwSp, "Speiseleitung ", -1,
         {C::CheckBoxA, C::CheckBoxB, C::CheckBoxC, C::CBSchalter, C::CBKlemmeA, C::CBKlemmeC, C::CBPfeilIst},
         {C::CheckBoxD, C::CBUfw, C::GBSchalter}, 900, 600},
        {TEArt::Sammelschiene, "Sammelschiene ", -1, {C::CheckBoxA, C::CheckBoxB, C::CheckBoxD, C::CBUfw},
         {C::CBSchalter, C::CBPfeilIst}, 900, 900},
        {TEArt::BlitzPfeil, "", -1, {}, {C::GroupBoxZeiText, C::CheckBoxA}, 440, 440},
    };
    for (const Case& c : cases) {
        TStempel& s = make(c.art, "X-1", 100, 50);
        open(s);
        const StampView view = ed.View();
        SCOPED_TRACE(int(c.art));
        EXPECT_EQ(view[C::CBZeichenart].itemIndex, c.item);
        EXPECT_EQ(view[C::ButtonZeiLoe].text, std::string(c.prefix) + "X-1 löschen");
        for (StampCtl k : c.shown) EXPECT_TRUE(view[k].visible) << int(k);
        for (StampCtl k : c.hidden) EXPECT_FALSE(view[k].visible) << int(k);
        EXPECT_EQ(view[C::GroupBoxLinieA].width, c.widthA);
        EXPECT_EQ(view[C::GroupBoxLinieC].width, c.widthC);
    }
    // The sketch kinds disable the widths; the busbar its points too.
    TStempel& b = make(TEArt::Sammelschiene, "SSS-1", 100, 50);
    open(b);
    StampView view = ed.View();
    EXPECT_EQ(view[C::CBUfw].text, "Umformer");
    for (StampCtl k : {C::NEZeiAX, C::NEZeiAY, C::NEZeiCX, C::NEZeiCY, C::NEZeiAB, C::NEZeiCD, C::NEZeiABreite})
        EXPECT_FALSE(view[k].enabled) << int(k);
    EXPECT_FALSE(view[C::NEZeiAAbstand].enabled);

    TStempel& g = make(TEArt::UfwGleis, "OltgGleis-1", 100, 50);
    open(g);
    EXPECT_EQ(v(C::CBUfw).text, "Trenner");
    ed.Check(C::CBUfw, true);
    EXPECT_TRUE(v(C::CBSchalter).visible);
    ed.Check(C::CBSchalter, true);
    EXPECT_TRUE(v(C::GBSchalter).visible);
    EXPECT_FALSE(v(C::NESCHBezX).visible);
    type(C::EditSchBez, "Q1");
    EXPECT_TRUE(v(C::NESCHBezX).visible);
    ed.Check(C::CBPfeilIst, true);
    EXPECT_TRUE(v(C::GroupBoxPfeil).visible);
}

TEST_F(StampDlg, IntegerFieldsClampFoldAndClean) {
    TStempel& s = make(TEArt::Anmerkung, "Anmerkung-1", 100, 50);
    open(s);
    EXPECT_EQ(num(C::NEZeichTextHoehe, "1200"), "35");
    EXPECT_EQ(s.BezText.h, 35);
    EXPECT_EQ(num(C::NEZeichTextWinkel, "400"), "40");
    EXPECT_EQ(s.BezText.Winkel, 40);
    EXPECT_EQ(num(C::NEZeikmWinkel, "-90"), "270");
    EXPECT_EQ(s.kmText.Winkel, 270);
    EXPECT_EQ(num(C::NEZeiTextAbstand, "21"), "20");
    EXPECT_EQ(num(C::NEIndexTextAbs, "51"), "50");
    EXPECT_EQ(num(C::NEPfeilAbsY, "999"), "200");
    EXPECT_EQ(num(C::NESchAbsX, "101"), "100");
    EXPECT_EQ(num(C::NEZeiAAbstand, "9"), "8");
    EXPECT_EQ(num(C::NEZeiCBreite, "36"), "35");
    EXPECT_EQ(num(C::NEZeiAB, "1601"), "1600");
    EXPECT_EQ(num(C::NEIndexY, "5000"), "1200");
    // The km label's distance and height stay within their up-downs' range
    // at both ends.
    EXPECT_EQ(num(C::NEZeikmY, "-1500"), "-1000");
    EXPECT_EQ(s.kmText.y, -1000);

    // The label place is on both tabs.
    EXPECT_EQ(num(C::NEZeichTextX, "2000"), "1600");
    EXPECT_EQ(s.BezText.x, 1600);
    EXPECT_EQ(v(C::NEZeiTextX2).text, "1600");
    num(C::NEZeiTextY2, "77");
    EXPECT_EQ(v(C::NEZeichTextY).text, "77");

    // Changing the km distance moves the labels of its absolute place.
    num(C::NEZeikmWinkel, "0");
    num(C::NEZeikmY, "25");
    EXPECT_EQ(v(C::LabelkmZeiX).text, "X:125");
    EXPECT_EQ(v(C::LabelkmZeiY).text, "Y:50");
}

// A whole-number entry that is no number is refused with one message in
// the error line, the field silver; an emptied field (or a lone minus) stores
// nothing and says nothing. Either way the stamp keeps its number, which the
// field shows once it is left; the error line says why until the next change.
TEST_F(StampDlg, WholeNumberEntriesThatAreNoNumberKeepTheStampsNumber) {
    TStempel& s = make(TEArt::Anmerkung, "Anmerkung-1", 100, 50);
    open(s);
    type(C::NEZeikmHoehe, "7");
    const struct {
        std::vector<std::string> keystrokes;
        std::string fehler;
        bool silver;
    } cases[] = {
        {{"12.5"}, "'12.5' ist keine ganze Zahl; es bleibt 7", true},
        {{"4,5"}, "'4,5' ist keine ganze Zahl; es bleibt 7", true},
        {{"abc"}, "'abc' ist keine ganze Zahl; es bleibt 7", true},
        {{"9999999999", "99999999999"}, "'9999999999' ist keine ganze Zahl; es bleibt 7", true},
        {{""}, "", false},
        {{"-"}, "", false},
        {{"1x", ""}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keystrokes.back());
        ed.ClearMessages();
        for (const std::string& k : c.keystrokes) type(C::NEZeikmHoehe, k);
        const StampView view = ed.View();
        EXPECT_EQ(s.kmText.h, 7);
        EXPECT_EQ(view[C::LabelFehlerZ].text, c.fehler);
        EXPECT_EQ(view[C::NEZeikmHoehe].silver, c.silver);
        EXPECT_TRUE(view[C::NEZeikmHoehe].keepTyped);
        EXPECT_EQ(view[C::NEZeikmHoehe].text, "7");
        EXPECT_TRUE(view.messages.empty());
        ed.Leave(C::NEZeikmHoehe);
        EXPECT_EQ(v(C::LabelFehlerZ).text, c.fehler);
        EXPECT_FALSE(v(C::NEZeikmHoehe).silver);
        EXPECT_FALSE(v(C::NEZeikmHoehe).keepTyped);
        EXPECT_EQ(v(C::NEZeikmHoehe).text, "7");
    }
    // A doubled name's message comes back with the next change.
    make(TEArt::Anmerkung, "Anmerkung-2", 10, 10);
    type(C::EditZeiBezText, "Anmerkung-2");
    type(C::NEZeiTextAbstand, "1.5");
    const std::string refused = "'1.5' ist keine ganze Zahl; es bleibt " + std::to_string(s.ZeiT.ZeilenAbstand);
    EXPECT_EQ(v(C::LabelFehlerZ).text, refused);
    ed.Leave(C::NEZeiTextAbstand);
    EXPECT_EQ(v(C::LabelFehlerZ).text, refused);
    ed.Check(C::CBZeichTextDurch, true);
    EXPECT_EQ(v(C::LabelFehlerZ).text, "Bezeichnung Anmerkung-2 bereits vorhanden");
}

TEST_F(StampDlg, OriginMovesNullAndABusbarsEnds) {
    TStempel& a = make(TEArt::Anmerkung, "Anmerkung-1", 100, 50);
    open(a);
    num(C::NEZeiMX, "120");
    num(C::NEZeiMY, "60");
    EXPECT_EQ(a.Null, (TPoint{120, 60}));
    EXPECT_EQ(a.ZeiL.ZeiAX, 180); // A stays

    TStempel& b = make(TEArt::Sammelschiene, "SSS-1", 200, 80);
    open(b);
    num(C::NEZeiMX, "100");
    EXPECT_EQ(b.ZeiL.ZeiAX, 109);
    EXPECT_EQ(b.ZeiL.ZeiCX, 91);
    num(C::NEZeiMY, "40");
    EXPECT_EQ(b.ZeiL.ZeiAY, 40);
    EXPECT_EQ(b.ZeiL.ZeiCY, 40);
    EXPECT_EQ(v(C::NEZeiAX).text, "109");
    EXPECT_FALSE(v(C::NEZeiAX).enabled);
}

TEST_F(StampDlg, PointChangesRecomputeTheLineAngles) {
    TStempel& s = make(TEArt::ZeiLinie, "Linie-1", 100, 50);
    open(s);
    num(C::NEZeiAX, "100");
    num(C::NEZeiAY, "90");
    EXPECT_DOUBLE_EQ(s.ZeiL.ZeiAWinkel, 90);
    EXPECT_EQ(v(C::GroupBoxLinieA).text, "Linie A - Winkel: 90,0");
    num(C::NEZeiCX, "50");
    num(C::NEZeiCY, "50");
    EXPECT_DOUBLE_EQ(s.ZeiL.ZeiCWinkel, 180);
    ed.Choose(C::CBZeiCStil, 2, "");
    EXPECT_EQ(s.ZeiL.ZeiCStift, TPenStyle::psDot);
    EXPECT_EQ(v(C::CBZeiCStil).itemIndex, 2);
    ed.Check(C::CheckBoxC, false);
    EXPECT_FALSE(v(C::GroupBoxLinieC).visible);
    EXPECT_FALSE(v(C::CBZeiCStil).visible);
}

// Each check box, colour button and style list writes its own field: the
// view shows the change on that control and on no other of them.
TEST_F(StampDlg, EveryCheckColourAndStyleWritesItsOwnField) {
    enum class Act { Check, Colour, Style };
    const struct {
        Act act;
        C control;
    } cases[] = {
        {Act::Check, C::CBZeichTextDurch}, {Act::Check, C::CBkmZeiTextDurch}, {Act::Check, C::CBKlemmeA},
        {Act::Check, C::CBKlemmeC},        {Act::Check, C::CBPfeilRi},        {Act::Check, C::CheckBoxA},
        {Act::Check, C::CheckBoxC},        {Act::Check, C::CheckBoxIndexIst}, {Act::Check, C::CBPfeilIst},
        {Act::Check, C::CheckBoxB},        {Act::Check, C::CheckBoxD},        {Act::Check, C::CheckBoxZeikm},
        {Act::Check, C::CBUfw},            {Act::Check, C::CBSchalter},       {Act::Check, C::CBZu},
        {Act::Check, C::CBBildDatei},      {Act::Check, C::CBBildrandZeigen}, {Act::Colour, C::ZeichTextColor},
        {Act::Colour, C::ZeichTextColorHint}, {Act::Colour, C::ColorZeichkm}, {Act::Colour, C::ColorZeichkmHint},
        {Act::Colour, C::ColorCZeiA},      {Act::Colour, C::ColorCZeiAHint},  {Act::Colour, C::ColorCZeiC},
        {Act::Colour, C::ColorCZeiCHint},  {Act::Colour, C::ColorCBildRand},  {Act::Style, C::CBZeiAStil},
        {Act::Style, C::CBZeiCStil},
    };
    // What a control of the table shows of its field.
    auto shown = [](const StampView& view, Act act, C c) -> std::int64_t {
        switch (act) {
        case Act::Check: return view[c].checked;
        case Act::Colour: return std::int64_t(view[c].color);
        case Act::Style: return view[c].itemIndex;
        }
        return -1;
    };
    constexpr TColor kNew = TColor(0x123456);
    for (const auto& c : cases) {
        SCOPED_TRACE(CtlName(c.control));
        StampEditor e;
        TStempel& s = make(TEArt::ZeiLinie, "Linie-" + std::string(CtlName(c.control)), 100, 50);
        e.Begin(s, doc.StempelKette, 12);
        const StampView before = e.View();
        switch (c.act) {
        case Act::Check: e.Check(c.control, !before[c.control].checked); break;
        case Act::Colour:
            ASSERT_NE(before[c.control].color, kNew);
            e.Color(c.control, kNew);
            break;
        case Act::Style: e.Choose(c.control, (before[c.control].itemIndex + 1) % 3, ""); break;
        }
        // The view reads the stamp (the terminals are taken again from the
        // links on opening, so the view is read before closing).
        const StampView after = e.View();
        for (const auto& k : cases) {
            if (k.control == c.control)
                EXPECT_NE(shown(after, k.act, k.control), shown(before, k.act, k.control));
            else
                EXPECT_EQ(shown(after, k.act, k.control), shown(before, k.act, k.control)) << CtlName(k.control);
        }
        e.End();
    }
}

TEST_F(StampDlg, KindChangeRenamesAndResets) {
    TStempel& s = make(TEArt::Anmerkung, "Anmerkung-12", 100, 50);
    open(s);
    num(C::NEZeichTextX, "140");
    ed.Choose(C::CBZeichenart, 1, "");
    EXPECT_EQ(s.ZeiArt, TEArt::ZeiLinie);
    EXPECT_EQ(s.BezText.t, "Linie-12");
    EXPECT_EQ((TPoint{s.ZeiL.ZeiMX, s.ZeiL.ZeiMY}), (TPoint{140, 50}));
    EXPECT_EQ((TPoint{s.ZeiL.ZeiAX, s.ZeiL.ZeiAY}), (TPoint{220, 70}));
    EXPECT_EQ((TPoint{s.ZeiL.ZeiCX, s.ZeiL.ZeiCY}), (TPoint{110, 30}));
    EXPECT_TRUE(s.IstZA && s.IstZC);
    EXPECT_EQ(v(C::CBZeichenart).itemIndex, 1);

    // A name without a dash keeps all of it.
    s.BezText.t = "Text";
    ed.Choose(C::CBZeichenart, 2, "");
    EXPECT_EQ(s.BezText.t, "Viereck-Text");
    EXPECT_EQ(s.ZeiArt, TEArt::ZeiVier);
}

TEST_F(StampDlg, DoubledNameIsReportedAndBlocksTheClose) {
    make(TEArt::Anmerkung, "Anmerkung-1", 10, 10);
    TStempel& s = make(TEArt::Anmerkung, "Anmerkung-2", 100, 50);
    open(s);
    EXPECT_TRUE(closes());
    type(C::EditZeiBezText, "Anmerkung-1");
    EXPECT_EQ(v(C::LabelFehlerZ).text, "Bezeichnung Anmerkung-1 bereits vorhanden");
    EXPECT_TRUE(v(C::EditZeiBezText).silver);
    // Every way of closing is refused with one error.
    for (const CloseWay how : {CloseWay::Ok, CloseWay::Enter, CloseWay::Escape, CloseWay::Cancel}) {
        ed.ClearMessages();
        ed.Close(how);
        EXPECT_FALSE(ed.View().close);
        EXPECT_EQ(ed.View().messages, (std::vector<EditorMessage>{
                                          {MessageKind::Error, "Die doppelte Bezeichnung ist noch zu ändern!"}}));
    }
    // Deleting does not get past it either, and leaves nothing half done.
    ed.ClearMessages();
    ed.Click(C::ButtonZeiLoe);
    EXPECT_FALSE(ed.View().close);
    EXPECT_EQ(MessageTexts(ed.View().messages), std::vector<std::string>{"Die doppelte Bezeichnung ist noch zu ändern!"});
    EXPECT_FALSE(s.Stempeltot);
    EXPECT_FALSE(closes());

    type(C::EditZeiBezText, "Anmerkung-1x");
    EXPECT_EQ(v(C::LabelFehlerZ).text, "");
    EXPECT_FALSE(v(C::EditZeiBezText).silver);
    std::string said;
    EXPECT_TRUE(closes(&said));
    EXPECT_EQ(said, "");
    EXPECT_EQ(v(C::ButtonZeiLoe).text, "Anmerkung-1x löschen");
}

TEST_F(StampDlg, KmIsCleanedClampedAndFormattedOnExit) {
    TStempel& s = make(TEArt::Anmerkung, "Anmerkung-1", 100, 50);
    open(s);
    auto km = [&](const EditText& e) {
        ed.ClearMessages();
        ed.Text(C::EditkmZeich, e);
        return ed.View();
    };
    StampView view = km(EditText{"1234", 4, 4, 0});
    EXPECT_TRUE(view.messages.empty());
    EXPECT_DOUBLE_EQ(s.kmText.km, 999.999);
    EXPECT_EQ(view[C::LabelFehlerZ].text, "Eingabe zu groß (max 1000)");
    EXPECT_TRUE(view[C::EditkmZeich].silver);
    EXPECT_EQ(view[C::EditkmZeich].text, "1234"); // kept as typed while typing
    ed.Leave(C::EditkmZeich);
    EXPECT_EQ(v(C::EditkmZeich).text, "999,999");

    view = km(EditText{"12,,5", 3, 3, 0});
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view[C::EditkmZeich].text, "12,5");
    EXPECT_EQ(view[C::EditkmZeich].caret, 3);
    EXPECT_DOUBLE_EQ(s.kmText.km, 12.5);
    EXPECT_EQ(view[C::LabelFehlerZ].text, "");
    EXPECT_FALSE(view[C::EditkmZeich].silver);

    // A lone comma is no number: the conversion's message, the km stays.
    view = km(EditText{",", 1, 1, 0});
    EXPECT_EQ(MessageTexts(view.messages), std::vector<std::string>{"',' ist kein gültiger Gleitkommawert"});
    EXPECT_DOUBLE_EQ(s.kmText.km, 12.5);
    // An emptied field reads 0.
    view = km(EditText{"", 0, 0, 0});
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view[C::EditkmZeich].text, "0");
    EXPECT_DOUBLE_EQ(s.kmText.km, 0);
}

TEST_F(StampDlg, KmLabelSwitchAndStrikeThrough) {
    TStempel& s = make(TEArt::Anmerkung, "Anmerkung-1", 100, 50);
    open(s);
    ed.Check(C::CheckBoxZeikm, true);
    EXPECT_TRUE(s.kmText.ist);
    EXPECT_TRUE(v(C::GBkmZeichen).visible);
    ed.Check(C::CBkmZeiTextDurch, true);
    EXPECT_TRUE(s.kmText.durchstr);
    EXPECT_TRUE(v(C::CBkmZeiTextDurch).checked);
}

TEST_F(StampDlg, PictureKeepsTheBareNameAndPixelSize) {
    PictureHost ph;
    ph.pictures["/some/folder/bild.bmp"] = {200, 100};
    TStempel& s = make(TEArt::Anmerkung, "Anmerkung-1", 100, 50);
    open(s);
    ed.Check(C::CBBildDatei, true);
    EXPECT_TRUE(v(C::GBBild).visible);
    ed.Click(C::ButtonBildDatei);
    EXPECT_EQ(ed.FileAsked(), StampFile::Picture);
    EXPECT_TRUE(ed.FileChosen("/some/folder/bild.bmp", ph));
    EXPECT_EQ(ed.FileAsked(), StampFile::None);
    EXPECT_EQ(s.StempelBildInhalt, "bild.bmp");
    EXPECT_EQ(s.StempelBildBreite, 200);
    EXPECT_EQ(s.StempelBildHoehe, 100);
    EXPECT_EQ(v(C::ButtonBildDatei).text, "Bilddatei:bild.bmp  Größe:200*100");
    // Not a picture: nothing changes.
    ed.Click(C::ButtonBildDatei);
    EXPECT_FALSE(ed.FileChosen("/some/folder/text.txt", ph));
    EXPECT_EQ(s.StempelBildInhalt, "bild.bmp");
    // Cancelled: nothing changes either.
    ed.Click(C::ButtonBildDatei);
    EXPECT_TRUE(ed.FileChosen(std::nullopt, ph));
    EXPECT_EQ(s.StempelBildInhalt, "bild.bmp");

    ed.Text(C::NEBildFaktor, EditText{"0,,25", 2, 2, 0});
    EXPECT_TRUE(ed.View().messages.empty());
    EXPECT_DOUBLE_EQ(s.StempelbildFaktor, 0.25);
    EXPECT_EQ(v(C::NEBildFaktor).text, "0,25");
    ed.Text(C::NEBildFaktor, EditText{"x", 1, 1, 0});
    EXPECT_EQ(ed.View().messages.size(), 1u);
    EXPECT_DOUBLE_EQ(s.StempelbildFaktor, 0.25);
}

TEST_F(StampDlg, TypedTextIsKeptWhileItMeansTheShownValue) {
    open(make(TEArt::ZeiLinie, "Linie-7", 100, 50));
    StampView view = ed.View();
    ControlView n = view[C::NEZeiAX];
    n.text = "12";
    EXPECT_TRUE(KeepsTypedText(n, "0012"));
    EXPECT_TRUE(KeepsTypedText(n, "12"));
    EXPECT_FALSE(KeepsTypedText(n, "1200"));
    // An emptied field keeps its empty text while it is typed in, and shows
    // the stamp's number once it is left.
    type(C::NEZeiAX, "");
    EXPECT_TRUE(KeepsTypedText(v(C::NEZeiAX), ""));
    ed.Leave(C::NEZeiAX);
    EXPECT_FALSE(KeepsTypedText(v(C::NEZeiAX), ""));
    ControlView f = view[C::NEBildFaktor];
    f.text = "0,5";
    EXPECT_TRUE(KeepsTypedText(f, "0,50"));
    EXPECT_FALSE(KeepsTypedText(f, "0,6"));
    ControlView k = view[C::EditkmZeich];
    k.text = "999,999";
    EXPECT_TRUE(KeepsTypedText(k, "1234"));
    ControlView t = view[C::EditKommZ1];
    t.text = "abc";
    EXPECT_FALSE(KeepsTypedText(t, "abcd"));
}

TEST_F(StampDlg, TextFieldsAreCutAndIndexFieldsFollow) {
    TStempel& s = make(TEArt::Anmerkung, "Anmerkung-1", 100, 50);
    open(s);
    type(C::EditKommZ2, std::string(60, 'x'));
    EXPECT_EQ(s.ZeiT.KommZ2, std::string(50, 'x'));
    EXPECT_FALSE(v(C::NEIndexTextAbs).visible);
    type(C::EditIndexText, "a)");
    EXPECT_TRUE(v(C::NEIndexTextAbs).visible);
    EXPECT_FALSE(v(C::NEIndexX).visible);
    ed.Check(C::CheckBoxIndexIst, true);
    EXPECT_TRUE(v(C::NEIndexX).visible);
    EXPECT_EQ(v(C::NEIndexY).text, "10");

    ed.Click(C::ButtonZeiAus);
    EXPECT_FALSE(s.BezText.ist);
    EXPECT_EQ(v(C::ButtonZeiAus).text, "Anmerkung-1 an");
    ed.Click(C::ButtonZeiAus);
    EXPECT_EQ(v(C::ButtonZeiAus).text, "Anmerkung-1 aus");
}

TEST_F(StampDlg, NeighbourLinksAreMadeShownAndRemoved) {
    TStempel& g = make(TEArt::UfwGleis, "OltgGleis-1", 100, 50);
    TStempel& f = make(TEArt::UfwSp, "Speiseltg-1", 60, 20);
    open(f);
    StampView view = ed.View();
    EXPECT_TRUE(view[C::CBNachbarA].visible);
    EXPECT_EQ(view[C::CBNachbarA].items,
              (std::vector<std::string>{"A-OltgGleis-1", "B-OltgGleis-1", "C-OltgGleis-1", "D-OltgGleis-1"}));
    EXPECT_FALSE(view[C::ButtonUfwA].visible);

    ed.Choose(C::CBNachbarA, 0, "B-OltgGleis-1");
    EXPECT_EQ(f.StempelA, &g);
    EXPECT_EQ((TPoint{f.ZeiL.ZeiAX, f.ZeiL.ZeiAY}), (TPoint{103, 50}));
    view = ed.View();
    EXPECT_FALSE(view[C::CBNachbarA].visible);
    EXPECT_TRUE(view[C::ButtonUfwA].visible);
    EXPECT_EQ(view[C::ButtonUfwA].text, "B-OltgGleis-1 lösen");
    EXPECT_FALSE(view[C::NEZeiAX].enabled);
    EXPECT_TRUE(view[C::CBKlemmeA].checked);
    EXPECT_EQ(view[C::NEZeiAX].text, "103");

    ed.Click(C::ButtonUfwA);
    EXPECT_EQ(f.StempelA, nullptr);
    EXPECT_EQ(g.StempelB, nullptr);
    EXPECT_TRUE(g.StempBFF.empty());
    view = ed.View();
    EXPECT_TRUE(view[C::CBNachbarA].visible);
    EXPECT_TRUE(view[C::NEZeiAX].enabled);
}

TEST_F(StampDlg, RenamingCarriesIntoChoicesAndPartners) {
    TStempel& b = make(TEArt::Sammelschiene, "UW1", 100, 50);
    TStempel& f = make(TEArt::UfwSp, "Speiseltg-1", 60, 20);
    TStempel& part = make(TEArt::UfwSp, "SSS-UW1", 60, 90);
    open(f);
    ed.Choose(C::CBNachbarC, 0, "A-UW1");
    EXPECT_EQ(f.StempCBez, "AUW1");
    open(b);
    type(C::EditZeiBezText, "UW2");
    ed.Leave(C::EditZeiBezText);
    EXPECT_EQ(part.BezText.t, "SSS-UW2");
    EXPECT_EQ(f.StempCBez, "AUW2");
    // The feeder's choices name the busbar by its new name at once.
    open(f);
    EXPECT_EQ(v(C::ButtonUfwC).text, "A-UW2 lösen");
}

TEST_F(StampDlg, TypingANameCarriesItOnceItIsTaken) {
    // Names in the chain (the first is edited), the texts the edit holds
    // keystroke by keystroke, then leaving the edit: every name after.
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> typed;
        bool doppelt;
        std::vector<std::string> after;
    };
    const std::vector<std::string> seven = {"Stempel 2", "Stempel 1", "Stempel 3", "Stempel 4",
                                            "Stempel 5", "Stempel 6", "Stempel 7"};
    const std::vector<std::string> typedStempel3 = {"S", "St", "Ste", "Stem", "Stemp", "Stempe", "Stempel",
                                                    "Stempel ", "Stempel 3"};
    std::vector<std::string> corrected = typedStempel3;
    corrected.push_back("Stempel ");
    corrected.push_back("Stempel 8");
    std::vector<std::string> seven3 = seven, seven8 = seven;
    seven3[0] = "Stempel 3";
    seven8[0] = "Stempel 8";
    const Case cases[] = {
        // Over a selected name: the double is reported, no other stamp changes.
        {seven, typedStempel3, true, seven3},
        // Corrected afterwards: neither the other "Stempel 3" nor anyone else.
        {seven, corrected, false, seven8},
        // A busbar renamed: the feeder named after it follows, "UW10" does not.
        {{"UW1", "SSS-UW1", "UW10", "U"}, {"UW", "UW2"}, false, {"UW2", "SSS-UW2", "UW10", "U"}},
        // Typed away and back: nothing to carry.
        {{"UW1", "SSS-UW1"}, {"UW", "U", "UW", "UW1"}, false, {"UW1", "SSS-UW1"}},
        // Emptied: the others keep their names.
        {{"A", "A-B", "B"}, {""}, false, {"", "A-B", "B"}},
        // The new name is free, but a name carried along would double another: refused, nothing carried.
        {{"UW1", "SSS-UW1", "SSS-UW2"}, {"UW2"}, true, {"UW2", "SSS-UW1", "SSS-UW2"}},
        // A copy loaded from a sketch is another stamp: it keeps its name.
        {{"UW1", "UW1 (2)", "SSS-UW1"}, {"UW3"}, false, {"UW3", "UW1 (2)", "SSS-UW3"}},
    };
    for (const Case& c : cases) {
        PlanDocument plan(host);
        std::vector<TStempel*> stamps;
        for (const std::string& n : c.names) {
            TStempel* s = plan.NewStempel();
            s->FIndex = plan.NeuerStempelIndex();
            s->BezText.t = n;
            s->ZeiArt = TEArt::UfwSp;
            plan.StempelAdd(s);
            stamps.push_back(s);
        }
        StampEditor e;
        e.Begin(*stamps[0], plan.StempelKette, 12);
        for (const std::string& t : c.typed) e.Text(C::EditZeiBezText, EditText{t});
        e.Leave(C::EditZeiBezText);
        EXPECT_EQ(e.View()[C::EditZeiBezText].silver, c.doppelt) << c.typed.back();
        e.Close(CloseWay::Ok);
        EXPECT_EQ(e.View().close, !c.doppelt) << c.typed.back();
        e.End();
        std::vector<std::string> after;
        for (const TStempel* s : stamps) after.push_back(s->BezText.t);
        EXPECT_EQ(after, c.after) << c.typed.back();
    }
}

TEST_F(StampDlg, DeletingUnlinksEveryPartner) {
    TStempel& g = make(TEArt::UfwGleis, "OltgGleis-1", 100, 50);
    TStempel& f1 = make(TEArt::UfwSp, "Speiseltg-1", 60, 20);
    TStempel& f2 = make(TEArt::UfwSp, "Speiseltg-2", 160, 20);
    open(f1);
    ed.Choose(C::CBNachbarA, 0, "A-OltgGleis-1");
    open(f2);
    ed.Choose(C::CBNachbarA, 0, "C-OltgGleis-1");
    open(g);
    ed.Click(C::ButtonZeiLoe);
    EXPECT_TRUE(ed.View().close);
    EXPECT_TRUE(g.Stempeltot);
    EXPECT_EQ(f1.StempelA, nullptr);
    EXPECT_EQ(f2.StempelA, nullptr);
    EXPECT_TRUE(f1.StempAFF.empty());
    EXPECT_TRUE(f2.StempABez.empty());
}

TEST_F(StampDlg, StemIsChosenSwitchedAndWrittenToASketch) {
    TStempel& b = make(TEArt::Sammelschiene, "SSS-1", 200, 120);
    TStempel& p = make(TEArt::UfwSp, "Speiseltg-1", 60, 20);
    make(TEArt::Anmerkung, "Anmerkung-3", 10, 10);
    open(b);
    StampView view = ed.View();
    EXPECT_TRUE(view[C::CBStamm].visible);
    EXPECT_EQ(view[C::CBStamm].placeholder, "Stammbezug festlegen");
    EXPECT_EQ(view[C::CBStamm].items, (std::vector<std::string>{"Bezug = SSS-1"}));
    ed.Choose(C::CBStamm, 0, "Bezug = SSS-1");
    EXPECT_EQ(b.StStammBez, "Stamm");
    view = ed.View();
    EXPECT_FALSE(view[C::CBStamm].visible);
    // The stem's own reference text wins over its name on this button.
    EXPECT_EQ(view[C::ButtonStamm].text, "Bezug Stamm lösen");
    EXPECT_TRUE(view[C::ButtonSkizzespeichern].visible);
    EXPECT_EQ(view[C::ButtonSkizzespeichern].text, "Skizze vom SSS-1 speichern");
    EXPECT_TRUE(view[C::ButtonSSSaus].visible);
    EXPECT_EQ(view[C::ButtonSSSaus].text, "Sammelschiene SSS-1 aus");

    // A feeder assigns itself to the stem.
    open(p);
    EXPECT_EQ(v(C::CBStamm).items, (std::vector<std::string>{"kein Stammbezug", "SSS-1"}));
    ed.Choose(C::CBStamm, 1, "SSS-1");
    EXPECT_EQ(p.StStammBez, "SSS-1");
    ed.Choose(C::CBStamm, 0, "kein Stammbezug"); // acts only while the reference is open
    EXPECT_EQ(p.StStammBez, "SSS-1");

    open(b);
    ed.Click(C::ButtonSSSaus);
    EXPECT_FALSE(b.BezText.ist);
    EXPECT_FALSE(p.BezText.ist);
    EXPECT_EQ(v(C::ButtonSSSaus).text, "Sammelschiene SSS-1 an");
    ed.Click(C::ButtonSSSaus);
    EXPECT_TRUE(b.BezText.ist && p.BezText.ist);

    // The header takes the stem as it is when the sketch is written, after a move.
    num(C::NEZeiMX, "210");
    const std::string path = ::testing::TempDir() + "stampdlg_sketch.bebufw";
    ed.Click(C::ButtonSkizzespeichern);
    EXPECT_EQ(ed.FileAsked(), StampFile::Sketch);
    ASSERT_TRUE(ed.FileChosen(path, host)) << MessageTexts(ed.View().messages).front();
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), 69u + 3 * 1776u);
    const Stromskizze sk = SkizzeLesen(bytes);
    EXPECT_EQ(sk.UfwName, "SSS-1");
    EXPECT_EQ(sk.UfwXX, 210);
    EXPECT_EQ(sk.UfwYY, 120);
    EXPECT_EQ(sk.Stempel.size(), 3u);
    std::remove(path.c_str());

    ed.Click(C::ButtonStamm);
    EXPECT_EQ(b.StStammBez, "");
    EXPECT_TRUE(v(C::CBStamm).visible);
    EXPECT_FALSE(v(C::ButtonSkizzespeichern).visible);
}

TEST_F(StampDlg, SketchThatCannotBeWrittenReportsIt) {
    TStempel& b = make(TEArt::Sammelschiene, "SSS-1", 200, 120);
    b.StStammBez = "Stamm";
    open(b);
    ed.Click(C::ButtonSkizzespeichern);
    EXPECT_FALSE(ed.FileChosen("/nonexistent-folder/x.bebufw", host));
    const StampView view = ed.View();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].kind, MessageKind::Error);
    EXPECT_FALSE(view.messages[0].text.empty());
}

// Opening the dialog and leaving it at once writes nothing into the plan,
// also for a stamp whose stored line angles disagree with its points and
// whose linked end has not followed its partner yet (a plan as read, before
// any repaint); the view shows the angles as the points give them.
TEST_F(StampDlg, OpeningAndLeavingAtOnceWritesNothing) {
    TStempel& g = make(TEArt::UfwGleis, "OltgGleis-1", 100, 50);
    TStempel& f = make(TEArt::UfwSp, "Speiseltg-1", 60, 20);
    open(f);
    ed.Choose(C::CBNachbarA, 0, "B-OltgGleis-1");
    ed.Close(CloseWay::Ok);
    ed.End();
    // As a plan from elsewhere may hold them.
    f.ZeiL.ZeiAX = 70;
    f.ZeiL.ZeiAY = 25;
    f.ZeiL.KlemmeA = false;
    f.ZeiL.ZeiAWinkel = 0;
    f.ZeiL.ZeiCWinkel = 0;
    g.ZeiL.ZeiAWinkel = 0;
    for (TStempel* s : {&f, &g})
        for (CloseWay how : {CloseWay::Escape, CloseWay::Cancel, CloseWay::Ok}) {
            SCOPED_TRACE(s->BezText.t + " " + std::to_string(int(how)));
            const std::vector<std::uint8_t> before = WritePlan(doc);
            open(*s);
            const TZeiLi& z = s->ZeiL;
            EXPECT_EQ(v(C::GroupBoxLinieA).text,
                      "Linie A - Winkel: " + FormatFloat("##0.0", LinienWinkel(double(z.ZeiAX) - z.ZeiMX,
                                                                                double(z.ZeiAY) - z.ZeiMY)));
            ed.Close(how);
            EXPECT_TRUE(ed.View().close);
            ed.End();
            EXPECT_EQ(WritePlan(doc), before);
        }
    // A change that refreshes the stamp stores the angles.
    open(f);
    ed.Check(C::CBBildDatei, false);
    EXPECT_DOUBLE_EQ(f.ZeiL.ZeiAWinkel, LinienWinkel(double(f.ZeiL.ZeiAX) - f.ZeiL.ZeiMX,
                                                     double(f.ZeiL.ZeiAY) - f.ZeiL.ZeiMY));
}

// A number beyond its field's limits is held at the limit, and the error
// line (red) says so; also when the field held the limit already, where the
// field shows the same number again. The error line keeps it after the field
// is left, until the next change.
TEST_F(StampDlg, NumbersHeldAtTheirLimitsSaySo) {
    TStempel& s = make(TEArt::Anmerkung, "Anmerkung-1", 100, 50);
    open(s);
    const struct {
        StampCtl field;
        std::string typed;
        std::string shown;
        std::string said;
    } cases[] = {
        {C::NEZeiABreite, "0", "1", "Eingabe zu klein (min 1)"},
        {C::NEZeiCBreite, "0", "1", "Eingabe zu klein (min 1)"},
        {C::NEZeiCBreite, "36", "35", "Eingabe zu groß (max 35)"},
        {C::NEZeiCAbstand, "-10000", "0", "Eingabe zu klein (min 0)"},
        {C::NEZeiCAbstand, "-2147483648", "0", "Eingabe zu klein (min 0)"},
        {C::NEZeikmY, "-1500", "-1000", "Eingabe zu klein (min -1000)"},
        {C::NEZeichTextX, "2000", "1600", "Eingabe zu groß (max 1600)"},
        {C::NEZeichTextX, "1600", "1600", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(CtlName(c.field)) + " " + c.typed);
        ed.ClearMessages();
        for (int twice = 0; twice < 2; ++twice) {
            type(c.field, c.typed);
            ed.Leave(c.field);
            const StampView view = ed.View();
            EXPECT_EQ(view[c.field].text, c.shown);
            EXPECT_EQ(view[C::LabelFehlerZ].text, c.said);
            EXPECT_EQ(view[C::LabelFehlerZ].color, clRed);
        }
        EXPECT_TRUE(ed.View().messages.empty());
        ed.Check(C::CBZeichTextDurch, false);
        EXPECT_EQ(v(C::LabelFehlerZ).text, "");
    }
}

// The picture factor takes what its field's rule holds; anything else is
// refused with one message, and leaving the field shows the stamp's factor.
TEST_F(StampDlg, PictureFactorHeldToItsRule) {
    TStempel& s = make(TEArt::Anmerkung, "Anmerkung-1", 100, 50);
    open(s);
    EXPECT_EQ(v(C::NEBildFaktor).rule.max, 10);
    const struct {
        std::string typed;
        double stored;
        bool refused;
        std::int32_t breite = 0, hoehe = 0; // the picture's pixels
    } cases[] = {
        {"2", 2, false},        {",", 2, true},    {"11", 2, true},  {"1308", 2, true}, {"2147483647", 2, true},
        {"10", 10, false},      {"0,25", 0.25, false},
        // A picture grows no larger than the plot (1600 × 1200 mm).
        {"2", 2, false, 800, 600}, {"2,5", 2, true, 800, 600}, {"3", 2, true, 100, 500}, {"2,4", 2.4, false, 100, 500},
    };
    for (const auto& c : cases) {
        s.StempelBildBreite = c.breite;
        s.StempelBildHoehe = c.hoehe;
        SCOPED_TRACE(c.typed);
        ed.ClearMessages();
        type(C::NEBildFaktor, c.typed);
        EXPECT_EQ(ed.View().messages.size(), c.refused ? 1u : 0u);
        ed.Leave(C::NEBildFaktor);
        EXPECT_DOUBLE_EQ(s.StempelbildFaktor, c.stored);
        EXPECT_EQ(v(C::NEBildFaktor).text, FloatToStr(c.stored));
    }
}

// A plan read with two stamps of one name: the reading says so, and either
// stamp's dialog names the other and lets the user out (close or delete)
// while the name stays as it opened; a double typed anew still holds it.
TEST_F(StampDlg, ADoubleFromThePlanNamesTheOtherAndLetsTheUserOut) {
    make(TEArt::Sammelschiene, "SSS-1", 100, 50);
    make(TEArt::Sammelschiene, "SSS-2", 200, 50);
    make(TEArt::Sammelschiene, "SSS-1", 300, 50);
    beb::test::RecordingMessages msg;
    PlanDocument plan{host};
    ReadPlan(plan, WritePlan(doc), msg);
    ASSERT_EQ(msg.texts.size(), 1u);
    EXPECT_NE(msg.texts[0].find("„SSS-1“: ZE1, ZE3"), std::string::npos) << msg.texts[0];
    TStempel& erster = *plan.StempelKette;
    TStempel& dritter = *erster.FStempelNachF->FStempelNachF;

    struct Case {
        TStempel* s;
        const char* andere;
        std::function<void(StampEditor&)> leave;
        bool deleted;
    } cases[] = {
        {&erster, "ZE3", [](StampEditor& e) { e.Close(CloseWay::Ok); }, false},
        {&dritter, "ZE1", [](StampEditor& e) { e.Close(CloseWay::Escape); }, false},
        {&dritter, "ZE1", [](StampEditor& e) { e.Click(C::ButtonZeiLoe); }, true},
    };
    for (const Case& c : cases) {
        StampEditor e;
        e.Begin(*c.s, plan.StempelKette, 12);
        const StampView view = e.View();
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].kind, MessageKind::Warning);
        EXPECT_NE(view.messages[0].text.find("Die Bezeichnung SSS-1 trägt auch Stempel " + std::string(c.andere)),
                  std::string::npos)
            << view.messages[0].text;
        EXPECT_TRUE(view[C::EditZeiBezText].silver);
        e.ClearMessages();
        c.leave(e);
        EXPECT_TRUE(e.View().close) << c.andere;
        EXPECT_TRUE(e.View().messages.empty());
        EXPECT_EQ(c.s->Stempeltot, c.deleted);
        e.End();
        c.s->Stempeltot = false;
    }
    // Typed into another double, the dialog holds the user until it is single.
    StampEditor e;
    e.Begin(erster, plan.StempelKette, 12);
    e.Text(C::EditZeiBezText, EditText{"SSS-2"});
    e.Close(CloseWay::Ok);
    EXPECT_FALSE(e.View().close);
    e.Text(C::EditZeiBezText, EditText{"SSS-4"});
    e.Close(CloseWay::Ok);
    EXPECT_TRUE(e.View().close);
    e.End();
    EXPECT_EQ(PlanPruefen(plan), std::vector<std::string>{});
}
