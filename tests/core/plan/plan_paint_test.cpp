#include "core/base/recording_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_keys.h"
#include "core/plan/plan_paint.h"
#include "core/plan/preview.h"
#include "core/print/print_walk.h"
#include "core/stamp/stamp.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <optional>

using namespace beb;

namespace {

struct PlanWindowRules : ::testing::Test {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc{host};
    beb::test::RecordingMessages msg;
    RecordingCanvas canvas;

    // A plan as an old file leaves it: labels and sketches hidden everywhere.
    void oldPlan(int version, bool grafListe) {
        doc.NeuesModell();
        doc.BEBDateiStatus = version;
        doc.Schriftfeld->SkizzeAnSp = false;
        doc.Schriftfeld->GrafListeSp = grafListe;
        doc.SkizzeZeigenSetzenAlle(false);
        doc.BezTextZeigenSetzenAlle(false);
    }
    bool allSketches() const {
        for (TSignal* s = doc.Signalkette; s; s = s->FSINachF)
            if (!s->SigSkizzeZeigen) return false;
        return doc.TVKette->TVSkizzeZeigen && doc.StreckeKette->StrSkizzeZeigen;
    }
    bool allLabels() const {
        for (TSignal* s = doc.Signalkette; s; s = s->FSINachF)
            if (!s->BezText.ist) return false;
        return doc.TVKette->BezText.ist && doc.StreckeKette->BezText.ist;
    }
};

} // namespace

TEST_F(PlanWindowRules, OldPlanWithoutGraphicListShowsTheSiteSketchOnceBroughtUpToDate) {
    oldPlan(16, false);
    doc.Nachziehen();
    EXPECT_TRUE(doc.Skizze);
    EXPECT_TRUE(doc.Schriftfeld->SkizzeAnSp);
    EXPECT_TRUE(allSketches());
    EXPECT_FALSE(allLabels());
}

TEST_F(PlanWindowRules, OldPlanWithGraphicListShowsEveryLabel) {
    oldPlan(16, true);
    doc.Nachziehen();
    EXPECT_TRUE(allLabels());
    EXPECT_FALSE(doc.Schriftfeld->SkizzeAnSp);
    EXPECT_FALSE(doc.Skizze);
    EXPECT_TRUE(doc.GrafListe);
}

TEST_F(PlanWindowRules, PlanOfVersion17KeepsItsSwitches) {
    oldPlan(17, false);
    doc.SetFileName("/p/Nord.beb");
    doc.Nachziehen();
    EXPECT_FALSE(doc.Skizze);
    EXPECT_FALSE(allSketches());
    EXPECT_FALSE(allLabels());
    EXPECT_EQ(doc.Schriftfeld->PfadDatei, "/p/Nord.beb");
}

TEST_F(PlanWindowRules, ShiftCyclesTheCrossSectionDisplayOfTheShownTV) {
    doc.NeuesModell();
    EXPECT_FALSE(QueranzeigeWeiter(doc, true)); // no display shown: nothing to do
    TTeilVerb* tv = doc.TVKette;
    doc.QuerAnTV = tv;
    EXPECT_FALSE(QueranzeigeWeiter(doc, false));
    EXPECT_EQ(tv->Queranzeige, 0);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(QueranzeigeWeiter(doc, true));
        seen.push_back(tv->Queranzeige);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    for (int odd : {2, 7, -3}) {
        tv->Queranzeige = odd;
        QueranzeigeWeiter(doc, true);
        EXPECT_EQ(tv->Queranzeige, 0) << odd;
    }
}

// A stamp's picture lies beside the plan: the window, the dialogs' preview
// and the printout each find it there, as the title block finds its own.
TEST(PlanPictures, AStampPictureBesideThePlanIsFoundOnEverySurface) {
    struct Host : DefaultHost {
        std::optional<Size> pictureSize(const std::string& p) const override {
            if (p == "/plaene/bild.png") return Size{10, 10};
            return std::nullopt;
        }
        std::string programDir() const override { return "/programm"; }
    } host;
    PlanDocument doc(host);
    doc.NeuesModell();
    doc.SetFileName("/plaene/plan.beb");
    doc.Schriftfeld->PfadDatei = doc.FFileName;
    TStempel* z = doc.NewStempel();
    z->ZeiArt = TEArt::Anmerkung;
    z->BezText.ist = true;
    z->StmSkizzeZeigen = true;
    z->Null = {100, 100};
    z->StempelBildZeigen = true;
    z->StempelBildInhalt = "bild.png";
    z->StempelBildBreite = 10;
    z->StempelBildHoehe = 10;
    doc.StempelAdd(z);

    const auto found = [](const RecordingCanvas& c) {
        for (const auto& call : c.Calls())
            if (call.op == "StretchDraw" && call.text == "/plaene/bild.png") return true;
        return false;
    };
    RecordingCanvas window, preview, print;
    PaintPlan(doc, window, 3.0);
    PreviewModel m;
    m.GFlaecheSetzen(7, 420, 297, 100, 100, false, PreviewEdited{}, PreviewChains::Of(doc));
    PaintPreview(m, preview);
    PrintPlan(doc, print, PrintLayout{});
    EXPECT_TRUE(found(window));
    EXPECT_TRUE(found(preview));
    EXPECT_TRUE(found(print));
    // Each surface's finder is the plan's for that paint only.
    EXPECT_EQ(window.Bilder, nullptr);
    EXPECT_EQ(print.Bilder, nullptr);
}
