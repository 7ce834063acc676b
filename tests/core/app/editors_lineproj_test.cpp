// The line and project dialogs as the registry opens them: opening, looking
// around and leaving them without an entry leave the plan's bytes as they
// were; the project dialog asks for the formula editor, and a confirmed close
// hands the sheet size to the plan.
#include "core/app/editor_registry.h"
#include "core/line/line_editor.h"
#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/sheet/project_editor.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace beb;

namespace {

struct Offen {
    DefaultHost host = test::FixedHost();
    test::RecordingMessages msg;
    PrintSettings settings = kStandardPrintSettings;
    PlanDocument doc{host};
    std::uint32_t gewaehlt = 0;

    explicit Offen(const char* plan) { LoadFromFile(doc, std::string(BEB_TEST_DATA "/plans/") + plan, msg); }

    std::unique_ptr<EditorSession> Oeffnen(std::string_view form) {
        const EditorEntry* e = EditorByForm(form);
        if (!e) return nullptr;
        ctx = std::make_unique<EditorContext>(EditorContext{doc, host, msg, settings, {}, {}});
        ctx->pick = [this](std::uint32_t n) { return n ? gewaehlt % n : 0u; };
        return e->open(*ctx);
    }
    std::unique_ptr<EditorContext> ctx;
};

// A control by its name, as a form asks for it.
std::size_t Ctl(AnyEditor& e, std::string_view name) {
    for (std::size_t c = 0; c < e.Count(); ++c)
        if (e.Name(c) == name) return c;
    ADD_FAILURE() << "no control " << name;
    return e.Count();
}

} // namespace

TEST(LineProjectEditors, AreRegisteredWithTheirForms) {
    ASSERT_NE(EditorByForm("TStreckenElemEdit"), nullptr);
    ASSERT_NE(EditorByForm("TPlanbez"), nullptr);
}

// Opening, choosing pages and rows, moving the preview and closing without
// an entry, every way: the plan writes the same bytes as before, for every
// line of the plan and for the title block.
TEST(LineProjectEditors, OpeningAndLeavingWriteNothing) {
    for (const char* plan : {"rich.beb", "lines.beb", "starter.beb"}) {
        SCOPED_TRACE(plan);
        Offen o(plan);
        const std::vector<std::uint8_t> vorher = WritePlan(o.doc);
        std::size_t linien = 0;
        for (TStrecke* s = o.doc.StreckeKette; s; s = s->FStreckeNachF) ++linien;
        for (CloseWay wie : {CloseWay::Cancel, CloseWay::Escape, CloseWay::Ok}) {
            for (o.gewaehlt = 0; o.gewaehlt < linien; ++o.gewaehlt) {
                auto line = o.Oeffnen("TStreckenElemEdit");
                ASSERT_TRUE(line);
                AnyEditor& e = line->Editor();
                for (int page = 0; page < kLinePageCount; ++page) e.Choose(Ctl(e, "Pages"), page, "");
                for (const char* grid : {"KappaGrid", "GleisGrid", "SeilGrid", "ErderGrid", "FehlGrid", "OLAGrid"})
                    e.Choose(Ctl(e, grid), 1, "");
                for (const char* b : {"ButtonBildFinden", "SBBildAuf", "SBBildAb", "ButtonBildVersatzfinden"})
                    e.Click(Ctl(e, b));
                e.Leave(Ctl(e, "kmEndeEdit"));
                e.Close(wie);
                EXPECT_TRUE(e.View().close);
                line->End(e.View().accepted);
            }
            auto proj = o.Oeffnen("TPlanbez");
            ASSERT_TRUE(proj);
            AnyEditor& e = proj->Editor();
            for (int tab = 0; tab <= int(PlanbezTab::SA); ++tab) e.Choose(Ctl(e, "PageControlPlan"), tab, "");
            e.Choose(Ctl(e, "SchAendGitter"), 1, "");
            e.Choose(Ctl(e, "CBGVNr"), 0, "1");
            e.Close(wie);
            EXPECT_TRUE(e.View().close);
            EXPECT_TRUE(e.View().accepted);
            proj->End(e.View().accepted);
        }
        EXPECT_EQ(WritePlan(o.doc), vorher);
    }
}

// What opening used to change in the title block, now left to the user's
// own actions: a position beyond the plot held on the plot limit, a picture
// named with its option off, the 2005 layout on a draft.
TEST(LineProjectEditors, TheProjectDialogShowsWhatThePlanHolds) {
    Offen o("rich.beb");
    TSchriftfeld& s = *o.doc.Schriftfeld;
    o.settings.maxGrenzeX = 700;
    o.settings.maxGrenzeY = 500;
    s.NAxGW = 1500;
    s.GV[1].GVyAN = 900;
    s.EPSchriftfeld = false;
    s.SchriftBild = "alt.bmp";
    s.schDarst = 1;
    s.EntwurfBest = true;
    const std::vector<std::uint8_t> vorher = WritePlan(o.doc);
    auto proj = o.Oeffnen("TPlanbez");
    AnyEditor& e = proj->Editor();
    const AnyView v = e.View();
    EXPECT_EQ(v.ctl[Ctl(e, "NENAxGW")].text, "1500");
    EXPECT_EQ(v.ctl[Ctl(e, "RGsfFormat")].itemIndex, 1);
    e.Close(CloseWay::Escape);
    proj->End(true);
    EXPECT_EQ(WritePlan(o.doc), vorher);

    // The field's rule holds a typed position at the sheet's edge (within
    // the plot limit), and says so.
    proj = o.Oeffnen("TPlanbez");
    AnyEditor& f = proj->Editor();
    f.ClearMessages();
    f.Text(Ctl(f, "NENAxGW"), EditText{"1500", 4, 0, 0});
    proj->Within([&] { EXPECT_EQ(s.NAxGW, s.PlanBreite); });
    EXPECT_EQ(MessageTexts(f.View().messages),
              std::vector<std::string>{"Eingabe zu groß (max " + std::to_string(s.PlanBreite) + " mm)"});
}

TEST(LineProjectEditors, TheFormulaButtonsAskForTheFormulaEditor) {
    Offen o("rich.beb");
    auto proj = o.Oeffnen("TPlanbez");
    AnyEditor& e = proj->Editor();
    EXPECT_EQ(proj->ChildAsked(), "");
    e.Click(Ctl(e, "ButtonGVK"));
    EXPECT_EQ(proj->ChildAsked(), "TFormel");
    e.Choose(Ctl(e, "PageControlPlan"), 0, "");
    EXPECT_EQ(proj->ChildAsked(), "") << "asked by the last action only";
}

// Every close keeps the title block as edited, and the plan takes its sheet
// size with it: the window shows the sheet its file gives.
TEST(LineProjectEditors, EveryCloseTakesTheSheetSize) {
    for (const CloseWay wie : {CloseWay::Ok, CloseWay::Escape, CloseWay::Cancel}) {
        Offen o("starter.beb");
        auto proj = o.Oeffnen("TPlanbez");
        AnyEditor& e = proj->Editor();
        e.Choose(Ctl(e, "PlanMax"), 11, "891*1160");
        e.Close(wie);
        proj->End(e.View().accepted);
        EXPECT_EQ(o.doc.Schriftfeld->PlanBreite, 1160);
        EXPECT_EQ(o.doc.PlanmaxBreite, 1160) << int(wie);
        EXPECT_EQ(o.doc.PlanmaxHoehe, o.doc.Schriftfeld->Planhoehe) << int(wie);
    }
}
