// The signal, stamp and track dialogs as the registry opens them: on the
// element asked for or one picked from the plan, through the protocol by
// control number, and ended as the forms end their modal loop.
#include "core/app/editor_registry.h"
#include "core/plan/plan_document.h"
#include "core/signal/signal_editor.h"
#include "core/stamp/stamp_editor.h"
#include "core/track/track_editor.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace beb;

namespace {

struct Registry : ::testing::Test {
    DefaultHost host = test::FixedHost();
    test::RecordingMessages messages;
    PrintSettings settings;
    PlanDocument doc{host};

    void SetUp() override {
        doc.NeuesModell();
        for (const char* name : {"W1", "W2"}) {
            TGleis* g = doc.NewGleis();
            g->SetFFIndex(doc.NeuerGleisIndex());
            g->BezText.t = name;
            g->WeArt = TEArt::Weiche;
            g->WeichenArtSetzen();
            doc.GEAdd(g);
        }
        for (const char* name : {"Anmerkung-1", "Anmerkung-2"}) {
            TStempel* z = doc.NewStempel();
            z->FIndex = doc.NeuerStempelIndex();
            z->BezText.t = name;
            z->ZeiArt = TEArt::Anmerkung;
            z->StempelArtSetzen();
            doc.StempelAdd(z);
        }
    }
    EditorContext Context() { return EditorContext{doc, host, messages, settings, {}, {}}; }
    // The control of an editor by its name.
    static std::size_t Control(AnyEditor& e, std::string_view name) {
        for (std::size_t c = 0; c < e.Count(); ++c)
            if (e.Name(c) == name) return c;
        ADD_FAILURE() << name;
        return e.Count();
    }
};

} // namespace

// Each element dialog opens on the element picked, shows it, takes a verb by
// control number, closes and ends with the element no longer marked.
TEST_F(Registry, ElementDialogsOpenOnThePickedElementAndEndAsTheFormDoes) {
    struct Case {
        const char* form;
        std::size_t count;
        std::string caption; // of the second element of the chain
        const char* field;   // a whole-number field typed into
        std::function<TAtom*()> second;
        std::function<std::int32_t()> stored; // what the field writes
    };
    const Case cases[] = {
        {"TSignalElemEdit", std::size_t(SigCtl::Count), "Signal B ändern (Objekt: SI2) max Anzahl [2]", "NETextX",
         [&] { return static_cast<TAtom*>(doc.Signalkette->FSINachF); },
         [&] { return doc.Signalkette->FSINachF->BezText.x; }},
        {"TStempdialog", std::size_t(StampCtl::Count), "Anmerkung-2 ändern (Objekt: ZE2) max Anzahl [7]", "NEZeichTextX",
         [&] { return static_cast<TAtom*>(doc.StempelKette->FStempelNachF); },
         [&] { return doc.StempelKette->FStempelNachF->BezText.x; }},
        {"TGleisElemEdit", std::size_t(TrackCtl::Count), "Weiche W2 ändern (Objekt: GL2) max Anzahl [7]", "NETextX",
         [&] { return static_cast<TAtom*>(doc.GleisKette->FGENachF); },
         [&] { return doc.GleisKette->FGENachF->BezText.x; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const EditorEntry* entry = EditorByForm(c.form);
        ASSERT_NE(entry, nullptr);
        EditorContext ctx = Context();
        ctx.request.Zaehler = 7;
        ctx.pick = [](std::uint32_t n) { return n > 1 ? 1u : 0u; };
        auto session = entry->open(ctx);
        ASSERT_NE(session, nullptr);
        AnyEditor& e = session->Editor();
        EXPECT_EQ(e.Count(), c.count);
        EXPECT_TRUE(c.second()->Marked());
        EXPECT_EQ(e.View().caption, c.caption);
        EXPECT_EQ(session->ChildAsked(), "");

        const std::size_t field = Control(e, c.field);
        // The open dialog edits its working copy; the plan holds it only at OK.
        const auto storedInDialog = [&] {
            std::int32_t v = 0;
            session->Within([&] { v = c.stored(); });
            return v;
        };
        const std::int32_t before = c.stored();
        e.Text(field, EditText{"123", 3});
        EXPECT_EQ(storedInDialog(), 123);
        EXPECT_EQ(c.stored(), before);
        EXPECT_EQ(e.View().ctl[field].text, "123");
        e.Leave(field);
        // A pasted decimal is refused; the element keeps its number.
        e.ClearMessages();
        e.Text(field, EditText{"12.5", 4});
        EXPECT_EQ(storedInDialog(), 123);
        e.Leave(field);
        EXPECT_EQ(e.View().ctl[field].text, "123");

        e.ClearMessages();
        e.Close(CloseWay::Ok);
        EXPECT_TRUE(e.View().close);
        session->End(true);
        EXPECT_EQ(c.stored(), 123);
        EXPECT_FALSE(c.second()->Marked());
    }
}

// The element a request names is the one opened; a plan without one, or an
// element the dialog does not show (a signal or track without a name), opens
// nothing.
TEST_F(Registry, TheElementAskedForOrNothing) {
    EditorContext ctx = Context();
    ctx.element = doc.Signalkette->FSINachF;
    auto session = EditorByForm("TSignalElemEdit")->open(ctx);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Editor().View().caption.rfind("Signal B ", 0), 0u);
    session->End(true);

    doc.GleisKette->BezText.t.clear();
    ctx.element = doc.GleisKette;
    EXPECT_EQ(EditorByForm("TGleisElemEdit")->open(ctx), nullptr);
    EXPECT_EQ(doc.GleisKette->FIndex, "tot");

    PlanDocument empty(host);
    EditorContext none{empty, host, messages, settings, {}, {}};
    for (const char* form : {"TSignalElemEdit", "TStempdialog", "TGleisElemEdit"})
        EXPECT_EQ(EditorByForm(form)->open(none), nullptr) << form;
}

// The stamp dialog refuses to close while its name is another's, with one
// error in the view, as its form shows it.
TEST_F(Registry, AStampWithADoubledNameDoesNotClose) {
    EditorContext ctx = Context();
    ctx.element = doc.StempelKette->FStempelNachF;
    auto session = EditorByForm("TStempdialog")->open(ctx);
    ASSERT_NE(session, nullptr);
    AnyEditor& e = session->Editor();
    const std::size_t name = Control(e, "EditZeiBezText");
    e.Text(name, EditText{"Anmerkung-1"});
    e.ClearMessages();
    e.Close(CloseWay::Escape);
    AnyView v = e.View();
    EXPECT_FALSE(v.close);
    EXPECT_EQ(v.messages, (std::vector<EditorMessage>{{MessageKind::Error, StampEditor::kDoppeltSchliessen}}));
    e.Text(name, EditText{"Anmerkung-3"});
    e.ClearMessages();
    e.Close(CloseWay::Escape);
    EXPECT_TRUE(e.View().close);
    session->End(true);
    EXPECT_EQ(doc.StempelKette->FStempelNachF->BezText.t, "Anmerkung-3");
}
