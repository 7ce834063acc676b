#include "core/app/editor_registry.h"
#include "core/line/kappa_table.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/signal/signal.h"
#include "core/plan/plan_file.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace beb;

namespace {

struct Offen {
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages messages;
    PrintSettings settings;
    PlanDocument doc{host};
    std::unique_ptr<EditorContext> ctx;

    explicit Offen(const std::string& plan) {
        LoadFromFile(doc, std::string(BEB_TEST_DATA) + "/plans/" + plan, messages);
        messages.texts.clear();
        ctx = std::make_unique<EditorContext>(EditorContext{doc, host, messages, settings, {}, {}});
    }
    // Every line with the multi-conductor calculation and every TV with an
    // operating current: the TV dialog then shows its "Matrix" button. The
    // plan window computes the plan after the dialogs that set them.
    void Mehrleiter() {
        beb::test::SignaleAufDieErsteStrecke(doc);
        for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) s->Beproo = true;
        for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
            t->BStrom = true;
            t->ITVB = 0.8;
        }
        doc.Recalculate();
    }
    std::unique_ptr<EditorSession> Open(std::string_view form) {
        const EditorEntry* e = EditorByForm(form);
        return e ? e->open(*ctx) : nullptr;
    }
};

std::size_t Index(AnyEditor& e, std::string_view name) {
    for (std::size_t c = 0; c < e.Count(); ++c)
        if (e.Name(c) == name) return c;
    ADD_FAILURE() << "no control " << name;
    return e.Count();
}

// Every action a user can take on every control, the grids' cells among them.
void AllesAnfassen(AnyEditor& e) {
    for (std::size_t c = 0; c < e.Count(); ++c) {
        e.ClearMessages();
        e.Text(c, EditText{"7", 1, 0, 0});
        e.Leave(c);
        e.Check(c, true);
        e.Choose(c, 1, "");
        e.Choose(c, 2, "");
        e.Click(c);
        const AnyView v = e.View();
        const GridView& g = v.ctl[c].grid;
        for (int r = 0; r < g.rows(); ++r)
            for (int col = 0; col < int(g.cells[std::size_t(r)].size()); ++col)
                if (g.EditOf(r, col)) e.Cell(c, r, col, -1, "3");
    }
}

} // namespace

// Every control says what it is, but the paint boxes that show a picture.
TEST(CalcEditors, AreRegisteredWithTheirForms) {
    Offen o("rich.beb");
    o.Mehrleiter();
    for (const char* form : {"TMatteDialog", "TKappaDialog", "TrfKabelDialog"}) {
        SCOPED_TRACE(form);
        auto s = o.Open(form);
        ASSERT_TRUE(s);
        AnyEditor& e = s->Editor();
        for (std::size_t c = 0; c < e.Count(); ++c) {
            const bool paintBox = e.Name(c) == "ZeigerFlaeche" || e.Name(c) == "Kabelflaeche";
            EXPECT_EQ(e.Kind(c) == ControlKind::Unknown, paintBox) << e.Name(c);
        }
        s->End(false);
    }
}

// Opening, using and cancelling any of them leaves the plan's bytes as they
// were: the matrix window rewrites only the section records held in memory.
// So also on a plan computed last before its signals moved (the plan window
// leaves it so while the calculation is switched off): the TVs computed for
// the matrix window go back as they were.
TEST(CalcEditors, ViewsNeverWriteThePlan) {
    for (const bool verschoben : {false, true}) {
        SCOPED_TRACE(verschoben ? "signals moved since the calculation" : "as calculated");
        Offen o("rich.beb");
        o.Mehrleiter();
        if (verschoben)
            for (TSignal* s = o.doc.Signalkette; s; s = s->FSINachF) s->Null.X += 37;
        const std::vector<std::uint8_t> vorher = WritePlan(o.doc);
        int geoeffnet = 0;
        for (const char* form : {"TMatteDialog", "TKappaDialog", "TrfKabelDialog"}) {
            SCOPED_TRACE(form);
            for (std::uint32_t wahl : {0u, 1u, 7u}) {
                o.ctx->pick = [wahl](std::uint32_t n) { return wahl % n; };
                auto s = o.Open(form);
                if (!s) continue;
                ++geoeffnet;
                AllesAnfassen(s->Editor());
                s->Editor().ClearMessages();
                s->Editor().Close(CloseWay::Cancel);
                EXPECT_TRUE(s->Editor().View().close);
                EXPECT_FALSE(s->Editor().View().accepted);
                s->End(false);
                EXPECT_EQ(WritePlan(o.doc), vorher);
            }
        }
        EXPECT_GE(geoeffnet, 7); // both choosers always, the matrix window on the plan's sections
    }
}

// The matrix window opens, as the TV dialog's button does, on a section that
// has the multi-conductor result and a current: its case is computed.
TEST(CalcEditors, MatrixWindowOpensOnAMultiConductorSection) {
    Offen o("rich.beb");
    o.Mehrleiter();
    auto s = o.Open("TMatteDialog");
    ASSERT_TRUE(s);
    AnyEditor& e = s->Editor();
    const AnyView v = e.View();
    EXPECT_EQ(v.caption.rfind("Koppelmatrix vom Abschnitt ", 0), 0u) << v.caption;
    EXPECT_GT(v.ctl[Index(e, "MAGitter")].grid.rows(), 2);
    EXPECT_EQ(v.ctl[Index(e, "LabelStrom")].text, "Fahrstrom: 0,800 kA");
    EXPECT_EQ(v.ctl[Index(e, "LabelErgebnis")].text.rfind(" --> U-Realteil=", 0), 0u);
    EXPECT_TRUE(v.messages.empty());
    e.Close(CloseWay::Escape);
    EXPECT_TRUE(e.View().close);
    s->End(false);
}

// Without the multi-conductor calculation, or without a TV, there is nothing
// to open the matrix window on.
TEST(CalcEditors, NoMatrixWindowWithoutAMultiConductorSection) {
    for (const char* plan : {"rich.beb", "signals.beb"}) {
        Offen o(plan);
        EXPECT_FALSE(o.Open("TMatteDialog")) << plan;
    }
}

// The soil chooser reads kappa819.csv as the program does (here from the
// working folder) and reports a table it cannot read to its end once.
TEST(CalcEditors, ChoosersReadTheTableAsTheProgramDoes) {
    {
        std::ofstream f("kappa819.csv", std::ios::binary);
        f << "Aheim - Beheim;0,02;0,012\nCeheim - Deheim;0.5;0,3\n";
    }
    Offen o("signals.beb");
    auto s = o.Open("TKappaDialog");
    ASSERT_TRUE(s);
    EXPECT_EQ(o.messages.texts, (std::vector<std::string>{std::string(KappaLeseFehler)}));
    AnyEditor& e = s->Editor();
    const AnyView v = e.View();
    const GridView& g = v.ctl[Index(e, "KappaStrGitter")].grid;
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.Cell(1, 1), "Aheim - Beheim");
    // Opened for the 16,7 Hz system with the main window's value.
    EXPECT_EQ(e.View().ctl[Index(e, "RGFrequenz")].itemIndex, 0);
    e.Choose(Index(e, "KappaStrGitter"), 1, "");
    e.Click(Index(e, "ButtonKappa"));
    EXPECT_TRUE(e.View().close);
    EXPECT_TRUE(e.View().accepted);
    s->End(true);

    auto r = o.Open("TrfKabelDialog");
    ASSERT_TRUE(r);
    EXPECT_EQ(o.messages.texts.size(), 2u);
    r->End(false);
}
