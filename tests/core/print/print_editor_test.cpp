#include "core/app/editor_registry.h"
#include "core/plan/plan_document.h"
#include "core/print/options_editor.h"
#include "core/print/print_editor.h"
#include "core/print/settings_file.h"
#include "plan_test_support.h"
#include "process_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace beb {
namespace {

using C = PrintCtl;

// A 600 dpi printer; sizes in mm, offsets in printer pixels.
PrinterCaps printer(int sheetW, int sheetH, int printW, int printH, int offX, int offY) {
    PrinterCaps c;
    c.LogPixelsX = c.LogPixelsY = 600;
    c.PhysicalWidth = int(sheetW * 600 / 25.4 + 0.5);
    c.PhysicalHeight = int(sheetH * 600 / 25.4 + 0.5);
    c.HorzSize = printW;
    c.VertSize = printH;
    c.PhysicalOffsetX = offX;
    c.PhysicalOffsetY = offY;
    c.Name = "Plotter A0";
    return c;
}

EditText typed(const std::string& t) { return {t, int(t.size()), 0, 0}; }

std::vector<MessageKind> kinds(const std::vector<EditorMessage>& m) {
    std::vector<MessageKind> k;
    for (const EditorMessage& x : m) k.push_back(x.kind);
    return k;
}

// One action on an editor, as the binder runs it: its messages only.
template <class E, class Op> auto act(E& e, Op op) {
    e.ClearMessages();
    op();
    return e.View();
}

TEST(PrintEditor, MarginsFollowThePrinterOffsetsAndPrintableArea) {
    const struct {
        int sheetW, printW, offX, offY;
        int linker, oberer;
        TRect rand;
    } cases[] = {
        {210, 200, 100, 0, 4, 0, {20, 5, 6, 5}},     // offset 100 px: 4 mm, binding margin stays
        {210, 203, 100, 0, 4, 0, {20, 5, 5, 5}},     // 3 is not more than 5
        {420, 380, 600, 0, 24, 0, {25, 5, 16, 5}},   // offset beyond the binding margin
        {210, 200, 0, 200, 0, 8, {20, 8, 10, 5}},    // top offset taken as it is, no +1
    };
    for (const auto& c : cases) {
        PrintDialogEditor e;
        e.Open({}, 420, 297, false, printer(c.sheetW, 297, c.printW, 292, c.offX, c.offY));
        const PrintLayout l = e.Layout();
        EXPECT_EQ(l.linkerRand, c.linker) << c.offX;
        EXPECT_EQ(l.obererRand, c.oberer) << c.offY;
        EXPECT_EQ(l.VSRand, c.rand) << c.sheetW << " " << c.printW << " " << c.offX;
        const PrintView v = e.View();
        EXPECT_EQ(v[C::RandobenLabel].text, "Rand oben " + std::to_string(c.rand.Top));
        EXPECT_EQ(v[C::RandrechtsLabel].text, "Rand rechts " + std::to_string(c.rand.Right));
        EXPECT_EQ(v[C::RanduntenLabel].text, "Rand unten " + std::to_string(c.rand.Bottom));
    }
}

TEST(PrintEditor, BindingMarginKeepsWhatAnEarlierPrinterRaisedItTo) {
    PrinterCaps now = printer(420, 297, 380, 280, 600, 0);
    const auto query = [&now](const PrintSettings&) { return now; };
    PrintDialogEditor e;
    e.Open({}, 420, 297, false, query);
    EXPECT_EQ(e.Layout().VSRand.Left, 25);
    // Another printer chosen in the set-up, then the next opening.
    now = printer(420, 297, 380, 280, 0, 0);
    e.Click(C::DruckerEinrichten);
    EXPECT_EQ(e.Layout().VSRand.Left, 25);
    e.Open({}, 420, 297, false, query);
    EXPECT_EQ(e.Layout().VSRand.Left, 25);
}

TEST(PrintEditor, QueryShowsFiguresAndCaptions) {
    PrintDialogEditor e;
    const PrintView before = e.View();
    EXPECT_EQ(before[C::DruckButton].text, "&Drucken");
    EXPECT_EQ(before[C::DruckerEinrichten].text, "Dr&uckereinrichtung fehlt");

    e.Open({}, 594, 420, true, printer(841, 594, 830, 580, 100, 100));
    const PrintView v = e.View();
    EXPECT_EQ(v.caption, "Drucken");
    EXPECT_EQ(v[C::DruckButton].text, "vom Plan 594x420 Bereich 841x594 plotten");
    EXPECT_EQ(v[C::BlattFormatLabel].text, "Blattgröße: 841x594");
    EXPECT_EQ(v[C::PlanFormatLabel].text, "Druckbereich: 594x420");
    EXPECT_EQ(v[C::AufloesungLabel].text, "Auflösung: 600x600dpi");
    EXPECT_EQ(v[C::DruckerRandminlinksLabel].text, "Rand links: 4");
    EXPECT_EQ(v[C::DruckHoeheLabel].text, "max Druckhöhe: 580");
    EXPECT_EQ(v[C::DruckerEinrichten].text, "Plotter A0 Plottformat einrichten oder Drucker wählen");
    EXPECT_FALSE(v[C::GroupBox1].visible);
    EXPECT_FALSE(v[C::LabelDruckTip1].visible);
    EXPECT_EQ(v[C::RGDrucker].items, (std::vector<std::string>{"Plotter", "PDF-Datei"}));
    EXPECT_TRUE(e.Layout().DrGrafListe);
    EXPECT_EQ(e.Layout().BlattBreite, 841);
    EXPECT_EQ(e.Layout().BlattHoehe, 594);

    // The set-up shows the preview as graphic lists; the printout keeps the plan's switch.
    PrintDialogEditor plain;
    plain.Open({}, 420, 297, false, printer(420, 297, 400, 280, 0, 0));
    EXPECT_FALSE(plain.PreviewGrafListe());
    plain.Click(C::DruckerEinrichten);
    EXPECT_TRUE(plain.PreviewGrafListe());
    EXPECT_FALSE(plain.Layout().DrGrafListe);
}

TEST(PrintEditor, PrinterKindSetsTheTextFactor) {
    // The radio group's first selection at start-up sets the kind's factor.
    const struct {
        std::uint8_t art;
        double faktor;
        std::uint8_t artAfter;
        double faktorAfter;
    } start[] = {{1, 1.3, 1, 1.2}, {2, 1.3, 2, 2.3}, {0, 1.3, 1, 1.2}};
    for (const auto& c : start) {
        PrintSettings s;
        s.DruckerArt = c.art;
        s.SchriftFaktor = c.faktor;
        PrinterKindAtStart(s);
        EXPECT_EQ(s.DruckerArt, c.artAfter) << int(c.art);
        EXPECT_EQ(s.SchriftFaktor, c.faktorAfter) << int(c.art);
    }

    const struct {
        int item;
        std::uint8_t art;
        double faktor;
        const char* shown;
    } chosen[] = {{0, 2, 2.3, "2,3"}, {1, 1, 1.2, "1,2"}};
    for (const auto& c : chosen) {
        // The query sees the kind as chosen: the device follows it.
        std::vector<int> queried;
        PrintDialogEditor e;
        PrintSettings shared;
        e.Open(shared, 420, 297, false, [&queried](const PrintSettings& s) {
            queried.push_back(s.DruckerArt);
            return printer(420, 297, 400, 280, 0, 0);
        });
        e.Text(C::EditSchriftFaktor, typed("1,7"));
        e.Choose(C::RGDrucker, c.item, c.item == 0 ? "Plotter" : "PDF-Datei");
        const PrintView v = e.View();
        EXPECT_EQ(v[C::RGDrucker].itemIndex, c.item);
        EXPECT_EQ(e.Edited().DruckerArt, c.art);
        EXPECT_EQ(e.Edited().SchriftFaktor, c.faktor);
        EXPECT_EQ(v[C::EditSchriftFaktor].text, c.shown);
        EXPECT_EQ(queried.back(), c.art);
        EXPECT_EQ(shared, PrintSettings{}); // nothing before the user confirms
    }
}

// The number fields as typed and then left, each from the settings at
// start-up (factor 1,2, plot size 1600 x 1200). "|" separates the texts of
// successive keys.
TEST(PrintEditor, NumberFieldsTakeSoundValuesAndPutRefusedOnesBack) {
    constexpr auto W = MessageKind::Warning;
    constexpr auto E = MessageKind::Error;
    const struct {
        C ctl;
        const char* keys;
        const char* shown; // while typing
        bool silver;
        double value;      // the setting as edited, while typing and after leaving
        std::vector<MessageKind> saidTyping, saidLeaving;
        const char* left;  // the field after leaving
    } cases[] = {
        {C::EditSchriftFaktor, "1,5", "1,5", false, 1.5, {}, {}, "1,5"},
        {C::EditSchriftFaktor, "1.5", "1,5", false, 1.5, {}, {}, "1,5"},
        {C::EditSchriftFaktor, "2,", "2,", false, 2, {}, {}, "2"},
        {C::EditSchriftFaktor, "0,1", "0,1", false, 0.1, {}, {}, "0,1"},
        {C::EditSchriftFaktor, "5", "5", false, 5, {}, {}, "5"},
        // A missed comma, a factor that covers the sheet with text, none at all.
        {C::EditSchriftFaktor, "1|12", "12", true, 1.2, {}, {E}, "1,2"},
        {C::EditSchriftFaktor, "99", "99", true, 1.2, {}, {E}, "1,2"},
        {C::EditSchriftFaktor, "5,01", "5,01", true, 1.2, {}, {E}, "1,2"},
        {C::EditSchriftFaktor, "0", "0", true, 1.2, {}, {E}, "1,2"},
        {C::EditSchriftFaktor, "", "", true, 1.2, {}, {E}, "1,2"},
        {C::EditSchriftFaktor, ",", ",", true, 1.2, {}, {E}, "1,2"},
        {C::EditSchriftFaktor, "1,2,3", "1,2,3", true, 1.2, {}, {E}, "1,2"},
        {C::NEmaxGrenzeX, "841", "841", false, 841, {}, {}, "841"},
        // Above the largest plot: the largest, at once and said.
        {C::NEmaxGrenzeX, "2000", "1600", false, 1600, {W}, {}, "1600"},
        {C::NEmaxGrenzeY, "1300", "1200", false, 1200, {W}, {}, "1200"},
        {C::NEmaxGrenzeX, "2147483648", "1600", false, 1600, {W}, {}, "1600"},
        // No size: never a limit, the field shows what it had.
        {C::NEmaxGrenzeX, "8|", "", true, 1600, {}, {E}, "1600"},
        {C::NEmaxGrenzeX, "0", "0", true, 1600, {}, {E}, "1600"},
        {C::NEmaxGrenzeY, "-5", "-5", true, 1200, {}, {E}, "1200"},
        {C::NEmaxGrenzeY, "abc", "abc", true, 1200, {}, {E}, "1200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(CtlName(c.ctl)) + " '" + c.keys + "'");
        PrintSettings shared;
        PrintDialogEditor e;
        e.Open(shared, 420, 297, false, printer(420, 297, 400, 280, 0, 0));
        const auto value = [&] {
            const PrintSettings& s = e.Edited();
            return c.ctl == C::EditSchriftFaktor ? s.SchriftFaktor
                   : c.ctl == C::NEmaxGrenzeX    ? double(s.maxGrenzeX)
                                                 : double(s.maxGrenzeY);
        };
        std::vector<MessageKind> said;
        std::stringstream keys(c.keys);
        std::string text;
        do {
            std::getline(keys, text, '|');
            for (MessageKind k : kinds(act(e, [&] { e.Text(c.ctl, typed(text)); }).messages)) said.push_back(k);
        } while (!keys.eof());
        const PrintView v = e.View();
        EXPECT_EQ(v[c.ctl].text, c.shown);
        EXPECT_EQ(v[c.ctl].silver, c.silver);
        EXPECT_EQ(value(), c.value);
        EXPECT_EQ(said, c.saidTyping);

        const PrintView l = act(e, [&] { e.Leave(c.ctl); });
        EXPECT_EQ(l[c.ctl].text, c.left);
        EXPECT_FALSE(l[c.ctl].silver);
        EXPECT_EQ(value(), c.value);
        EXPECT_EQ(kinds(l.messages), c.saidLeaving);
        EXPECT_EQ(shared, PrintSettings{});
    }
}

TEST(PrintEditor, FieldsFilterAsTheirRulesSay) {
    PrintDialogEditor e;
    e.Open({}, 420, 297, false, printer(420, 297, 400, 280, 0, 0));
    const PrintView v = e.View();
    const struct {
        C ctl;
        FieldKind kind;
        double min, max;
    // The plot limits hold the sheet: never below it.
    } cases[] = {{C::EditSchriftFaktor, FieldKind::Decimal, 0.1, 5},
                 {C::NEmaxGrenzeX, FieldKind::Whole, 420, 1600},
                 {C::NEmaxGrenzeY, FieldKind::Whole, 297, 1200}};
    for (const auto& c : cases) {
        const ControlView& f = v[c.ctl];
        EXPECT_EQ(f.rule.kind, c.kind) << CtlName(c.ctl);
        EXPECT_EQ(f.rule.min, c.min) << CtlName(c.ctl);
        EXPECT_EQ(f.rule.max, c.max) << CtlName(c.ctl);
        EXPECT_EQ(f.upDown, c.kind == FieldKind::Whole) << CtlName(c.ctl);
        if (f.upDown) {
            EXPECT_EQ(f.upDownMin, c.min);
            EXPECT_EQ(f.upDownMax, c.max);
        }
    }
    // A minus cannot even be typed into a plot size.
    EXPECT_FALSE(FieldKeyPasses(v[C::NEmaxGrenzeX].rule, U'-'));
}

// Pasted texts reach the plot size through the shared field rule: what it
// reads within the bounds is taken, anything else is refused with one
// message. Never is a plot size of 0 or less stored.
TEST(PrintEditor, WholeNumberFieldsReadAsTheSharedFieldRule) {
    for (const char* paste : {"12.5", "", "1.600", "08", " 841 ", "1,5", "-0"}) {
        SCOPED_TRACE(paste);
        PrintDialogEditor e;
        e.Open({}, 420, 297, false, printer(420, 297, 400, 280, 0, 0));
        std::vector<EditorMessage> said = act(e, [&] { e.Text(C::NEmaxGrenzeX, typed(paste)); }).messages;
        for (const EditorMessage& m : act(e, [&] { e.Leave(C::NEmaxGrenzeX); }).messages) said.push_back(m);
        const FieldRule rule = e.View()[C::NEmaxGrenzeX].rule;
        const FieldInput in = FieldEnter(rule, paste);
        const FieldValue read = FieldRead(rule, in.text);
        if (in.accepted && read.ok) {
            EXPECT_EQ(e.Edited().maxGrenzeX, read.value);
            EXPECT_TRUE(said.empty());
        } else {
            EXPECT_EQ(e.Edited().maxGrenzeX, 1600);
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0].kind, MessageKind::Error);
        }
        EXPECT_GT(e.Edited().maxGrenzeX, 0);
    }
}

TEST(PrintEditor, ConfirmingPutsARefusedEntryBackFirst) {
    PrintDialogEditor e;
    e.Open({}, 420, 297, false, printer(420, 297, 400, 280, 0, 0));
    e.Text(C::NEmaxGrenzeX, typed(""));
    e.Text(C::EditSchriftFaktor, typed("99"));
    // "Drucken" with the fields still entered: both put back and said in
    // one message, each with its field; the dialog stays open so that the
    // user sees what would print.
    const PrintView refused = act(e, [&] { e.Click(C::DruckButton); });
    EXPECT_FALSE(refused.close);
    EXPECT_EQ(kinds(refused.messages), (std::vector<MessageKind>{MessageKind::Error}));
    EXPECT_EQ(MessageTexts(refused.messages),
              std::vector<std::string>{"Schriftfaktor: Eingabe zu groß (max 5); es bleibt 1,2\n"
                                       "Plangrenze x: Feld leer; es bleibt 1600"});
    EXPECT_EQ(refused[C::NEmaxGrenzeX].text, "1600");
    EXPECT_EQ(refused[C::EditSchriftFaktor].text, "1,2");
    const PrintView ok = act(e, [&] { e.Click(C::DruckButton); });
    EXPECT_TRUE(ok.close);
    EXPECT_TRUE(ok.accepted);
    EXPECT_TRUE(ok.messages.empty());
    EXPECT_EQ(e.Edited().maxGrenzeX, 1600);
    EXPECT_EQ(e.Layout().SchriftFaktor, 1.2);
}

TEST(PrintEditor, OpeningWritesNothing) {
    // Settings as no dialog leaves them: the copy shows the largest plot
    // for a limit that is no size, the shared settings stay as they are.
    PrintSettings shared;
    shared.DruckerArt = 0;
    shared.SchriftFaktor = 1.3;
    shared.maxGrenzeX = 0;
    shared.maxGrenzeY = 5000;
    const PrintSettings before = shared;
    PrintDialogEditor e;
    e.Open(shared, 420, 297, false, printer(420, 297, 400, 280, 0, 0));
    const PrintView v = e.View();
    EXPECT_EQ(v[C::NEmaxGrenzeX].text, "1600");
    EXPECT_EQ(v[C::NEmaxGrenzeY].text, "1200");
    EXPECT_EQ(v[C::RGDrucker].itemIndex, 1);
    EXPECT_EQ(v[C::EditSchriftFaktor].text, "1,3");
    EXPECT_EQ(e.Edited().maxGrenzeX, 1600);
    EXPECT_EQ(shared, before);
}

TEST(OptionsEditor, SwitchesComeBackHoweverTheDialogCloses) {
    using O = OptionCtl;
    for (const CloseWay how : {CloseWay::Ok, CloseWay::Cancel, CloseWay::Escape}) {
        OptionsEditor o;
        o.Open(true, false, {});
        bool gl = false, san = true;
        o.Result(gl, san);
        EXPECT_TRUE(gl);
        EXPECT_FALSE(san);
        o.Check(O::CCBGrafListe, false);
        o.Check(O::CCBSkizzeAn, true);
        o.Check(O::CCBFahrltgAn, true);
        const OptionView v = act(o, [&] { o.Close(how); });
        EXPECT_TRUE(v.close);
        EXPECT_EQ(v.accepted, how == CloseWay::Ok);
        EXPECT_FALSE(v[O::CCBGrafListe].checked);
        EXPECT_TRUE(v[O::CCBSkizzeAn].checked);
        EXPECT_TRUE(v[O::CCBFahrltgAn].checked); // a box without a rule shows what was clicked
        o.Result(gl, san);
        EXPECT_FALSE(gl);
        EXPECT_TRUE(san);
    }
}

TEST(OptionsEditor, PlotSizeAsInThePrintDialog) {
    using O = OptionCtl;
    OptionsEditor o;
    PrintSettings shared;
    o.Open(false, false, shared);
    const OptionView big = act(o, [&] { o.Text(O::NEmaxGrenzeX, typed("2000")); });
    EXPECT_EQ(big[O::NEmaxGrenzeX].text, "1600");
    EXPECT_EQ(kinds(big.messages), std::vector<MessageKind>{MessageKind::Warning});
    o.Text(O::NEmaxGrenzeY, typed("900"));
    EXPECT_EQ(o.Edited().maxGrenzeY, 900);
    o.Text(O::NEmaxGrenzeX, typed(""));
    EXPECT_TRUE(o.View()[O::NEmaxGrenzeX].silver);
    EXPECT_EQ(o.Edited().maxGrenzeX, 1600);
    // "alles klar" puts the empty field back first and stays open.
    const OptionView refused = act(o, [&] { o.Click(O::OkButton); });
    EXPECT_FALSE(refused.close);
    EXPECT_EQ(kinds(refused.messages), std::vector<MessageKind>{MessageKind::Error});
    EXPECT_EQ(refused[O::NEmaxGrenzeX].text, "1600");
    EXPECT_TRUE(act(o, [&] { o.Click(O::OkButton); }).accepted);
    EXPECT_EQ(shared, PrintSettings{});
    // Both fields refused at once: one message, each field named.
    o.Text(O::NEmaxGrenzeX, typed(""));
    o.Text(O::NEmaxGrenzeY, typed("-"));
    const OptionView beide = act(o, [&] { o.Click(O::OkButton); });
    EXPECT_FALSE(beide.close);
    EXPECT_EQ(kinds(beide.messages), std::vector<MessageKind>{MessageKind::Error});
    EXPECT_EQ(MessageTexts(beide.messages),
              std::vector<std::string>{"Plangrenze x: Feld leer; es bleibt 1600\n"
                                       "Plangrenze y: '-': nur Ziffern; es bleibt 900"});
    EXPECT_FALSE(o.View()[O::GroupBox2].visible);
}

// The registry opens both dialogs as their forms do, on a plan and the
// application's settings, with a settings file in the test's folder.
class PrintSessions : public ::testing::Test {
protected:
    struct Host : DefaultHost {
        std::string dir = test::TestDir().string();
        std::string programDir() const override { return dir; }
        std::string writableDir() const override { return dir; }
    } host;
    test::RecordingMessages messages;
    PlanDocument doc{host};
    PrintSettings shared;
    EditorContext ctx{doc, host, messages, shared, {}, {}};
    std::string ini = (test::TestDir() / "beb.ini").string();
    static constexpr const char* kIni = "; kept\n[Drucker]\nPlottmaxX=1189\n";

    void SetUp() override {
        doc.NeuesModell();
        std::ofstream(ini, std::ios::binary) << kIni;
    }
    std::string iniText() const {
        std::ifstream in(ini, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::size_t ctl(AnyEditor& e, std::string_view name) {
        for (std::size_t c = 0; c < e.Count(); ++c)
            if (e.Name(c) == name) return c;
        ADD_FAILURE() << name;
        return e.Count();
    }
    std::unique_ptr<EditorSession> open(std::string_view form) {
        const EditorEntry* entry = EditorByForm(form);
        EXPECT_TRUE(entry) << form;
        return entry ? entry->open(ctx) : nullptr;
    }
};

TEST_F(PrintSessions, OnlyConfirmingChangesAndSavesTheSettings) {
    const struct {
        const char* how;
        std::function<void(AnyEditor&)> close;
        bool accepted;
    } ways[] = {
        {"Drucken", [](AnyEditor& e) { e.Click(ctl(e, "DruckButton")); }, true},
        {"Ok", [](AnyEditor& e) { e.Close(CloseWay::Ok); }, true},
        {"Enter", [](AnyEditor& e) { e.Close(CloseWay::Enter); }, true},
        {"Abbruch", [](AnyEditor& e) { e.Click(ctl(e, "Cancel")); }, false},
        {"Esc", [](AnyEditor& e) { e.Close(CloseWay::Escape); }, false},
        {"close box", [](AnyEditor& e) { e.Close(CloseWay::Cancel); }, false},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        shared = PrintSettings{};
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << kIni;
        auto s = open("TDruckerDialog");
        ASSERT_TRUE(s);
        AnyEditor& e = s->Editor();
        EXPECT_EQ(e.View().ctl[ctl(e, "DruckButton")].text, "vom Plan 420x297 Bereich 420x297 plotten");
        e.Choose(ctl(e, "RGDrucker"), 0, "Plotter");
        e.Text(ctl(e, "EditSchriftFaktor"), typed("2"));
        e.Text(ctl(e, "NEmaxGrenzeX"), typed("841"));
        EXPECT_EQ(shared, PrintSettings{});
        e.ClearMessages();
        w.close(e);
        const AnyView v = e.View();
        EXPECT_TRUE(v.close);
        EXPECT_EQ(v.accepted, w.accepted);
        s->End(v.accepted);
        if (w.accepted) {
            EXPECT_EQ(shared.DruckerArt, 2);
            EXPECT_EQ(shared.SchriftFaktor, 2.0);
            EXPECT_EQ(shared.maxGrenzeX, 841);
            EXPECT_EQ(iniText(), "; kept\n[Drucker]\nPlottmaxX=841\nDruckFormat=1\nPlottmaxY=1200\n"
                                 "[Stempel]\nNeuerPlan=1\n");
        } else {
            EXPECT_EQ(shared, PrintSettings{});
            EXPECT_EQ(iniText(), kIni);
        }
    }
    EXPECT_TRUE(messages.texts.empty());
}

// An emptied plot size used to reach the application's settings as 0 at
// once, stay there after "Abbruch" and bound every position of the next
// dialog at 0.
TEST_F(PrintSessions, AnEmptiedPlotSizeNeverReachesTheSettings) {
    for (const bool confirm : {false, true}) {
        auto s = open("TDruckerDialog");
        ASSERT_TRUE(s);
        AnyEditor& e = s->Editor();
        const std::size_t x = ctl(e, "NEmaxGrenzeX");
        e.Text(x, typed(""));
        EXPECT_EQ(shared.maxGrenzeX, 1600);
        e.ClearMessages();
        e.Close(confirm ? CloseWay::Ok : CloseWay::Cancel);
        if (confirm) {
            // Put back and said; the next confirm closes with the old size.
            EXPECT_FALSE(e.View().close);
            EXPECT_EQ(e.View().messages.size(), 1u);
            EXPECT_EQ(e.View().ctl[x].text, "1600");
            e.Close(CloseWay::Ok);
        }
        s->End(e.View().accepted);
        EXPECT_EQ(shared.maxGrenzeX, 1600);
    }
}

TEST_F(PrintSessions, OptionsTakeThePlotSizeOnlyWhenConfirmed) {
    for (const bool confirm : {false, true}) {
        shared = PrintSettings{};
        auto s = open("TOption");
        ASSERT_TRUE(s);
        AnyEditor& e = s->Editor();
        EXPECT_EQ(e.View().ctl[ctl(e, "NEmaxGrenzeY")].text, "1200");
        e.Text(ctl(e, "NEmaxGrenzeY"), typed("841"));
        e.Check(ctl(e, "CCBGrafListe"), true);
        e.Close(confirm ? CloseWay::Ok : CloseWay::Cancel);
        s->End(e.View().accepted);
        EXPECT_EQ(shared.maxGrenzeY, confirm ? 841 : 1200);
        // The options dialog never writes the settings file, nor the plan.
        EXPECT_EQ(iniText(), kIni);
        EXPECT_FALSE(doc.GrafListe);
    }
}

// The print dialog's plot limits hold the plan's sheet: a limit typed below
// it is refused with one message and the limit stays; a stored limit below it
// (beb.ini) opens as the sheet.
TEST(PrintEditor, PlotLimitsAreNeverBelowTheSheet) {
    PrintSettings klein = kStandardPrintSettings;
    klein.maxGrenzeX = 5;
    klein.maxGrenzeY = 5;
    PrintDialogEditor e;
    e.Open(klein, 594, 420, false, printer(594, 420, 580, 400, 0, 0));
    EXPECT_EQ(e.Edited().maxGrenzeX, 594);
    EXPECT_EQ(e.Edited().maxGrenzeY, 420);
    std::vector<EditorMessage> said = act(e, [&] { e.Text(C::NEmaxGrenzeX, typed("5")); }).messages;
    for (const EditorMessage& m : act(e, [&] { e.Leave(C::NEmaxGrenzeX); }).messages) said.push_back(m);
    EXPECT_EQ(e.Edited().maxGrenzeX, 594);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, "Eingabe zu klein (min 594 mm); es bleibt 594");
    act(e, [&] { e.Text(C::NEmaxGrenzeX, typed("700")); });
    EXPECT_EQ(e.Edited().maxGrenzeX, 700);
}

} // namespace
} // namespace beb
