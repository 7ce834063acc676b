#include "core/app/editor_registry.h"
#include "core/base/free_place.h"
#include "core/base/recording_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_keys.h"
#include "core/plan/plan_paint.h"
#include "core/plan/preview.h"
#include "core/print/print_walk.h"
#include "core/stamp/stamp.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

TEST_F(PlanWindowRules, OldPlanWithoutGraphicListShowsTheSiteSketchOnceRead) {
    oldPlan(16, false);
    doc.AlteSchalterSetzen(); // as the reader sets them
    doc.Nachziehen();
    EXPECT_TRUE(doc.Skizze);
    EXPECT_TRUE(doc.Schriftfeld->SkizzeAnSp);
    EXPECT_TRUE(allSketches());
    EXPECT_FALSE(allLabels());
}

TEST_F(PlanWindowRules, OldPlanWithGraphicListShowsEveryLabelOnceRead) {
    oldPlan(16, true);
    doc.AlteSchalterSetzen();
    doc.Nachziehen();
    EXPECT_TRUE(allLabels());
    EXPECT_FALSE(doc.Schriftfeld->SkizzeAnSp);
    EXPECT_FALSE(doc.Skizze);
    EXPECT_TRUE(doc.GrafListe);
    // A label the user hides then stays hidden, as the file he saves keeps it.
    doc.Signalkette->BezText.ist = false;
    doc.Nachziehen();
    EXPECT_FALSE(doc.Signalkette->BezText.ist);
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

// A box a dialog's switch shows takes a free place on the sheet when it is
// first shown: the total connections of a new plan (asked for at 250, 200,
// off the A3 sheet and over the title block), a signal's rF diagram (asked
// for above the sheet) and its field-strength table; the dialog's note says
// where it went. A box whose place is free stays there.
TEST(FreePlaces, ABoxSwitchedOnLiesOnTheSheetOverNothingElse) {
    struct Fall {
        const char* was;
        const char* form;
        const char* schalter;
        std::function<void(PlanDocument&)> vorher;
        std::function<TRect(PlanDocument&)> box;
        bool bewegt;
    };
    const auto signal = [](PlanDocument& d) -> TSignal& { return *d.Signalkette; };
    const auto partner = [&](PlanDocument& d) {
        signal(d).KabelNachbar = d.Signalkette->FSINachF;
        d.Nachziehen();
    };
    const Fall faelle[] = {
        {"total connections", "TPlanbez", "CBGWZeigen", {},
         [](PlanDocument& d) { return d.Schriftfeld->GVTabellenBox(TDarstellung::stPlan); }, true},
        {"total connections, asked for where it is free", "TPlanbez", "CBGWZeigen",
         [](PlanDocument& d) {
             // Moved on an A1 sheet to a place where nothing is drawn.
             d.Schriftfeld->PlanBreite = d.PlanmaxBreite = 841;
             d.Schriftfeld->Planhoehe = d.PlanmaxHoehe = 594;
             d.Nachziehen();
             Belegung b(d.PlanmaxBreite, d.PlanmaxHoehe, 4);
             PlanBelegen(d, b, 4);
             const std::optional<TRect> frei =
                 b.FreierPlatz(d.Schriftfeld->GVTabellenBox(TDarstellung::stPlan), {20, 5, 836, 589});
             ASSERT_TRUE(frei);
             d.Schriftfeld->NAxGW = frei->Left;
             d.Schriftfeld->NAyGW = frei->Top;
         },
         [](PlanDocument& d) { return d.Schriftfeld->GVTabellenBox(TDarstellung::stPlan); }, false},
        {"rF diagram", "TSignalElemEdit", "CBrFKabelZeigen", partner,
         [&](PlanDocument& d) { return signal(d).RFDiagrammBox(); }, true},
        {"field strengths", "TSignalElemEdit", "CBFeldstarkZeigen", partner,
         [&](PlanDocument& d) { return signal(d).FeldTabelleBox(); }, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        DefaultHost host = beb::test::FixedHost();
        beb::test::RecordingMessages messages;
        PrintSettings settings;
        PlanDocument doc{host};
        doc.NeuesModell();
        if (f.vorher) f.vorher(doc);
        // What the plan draws before: the box must meet none of it.
        Belegung belegt(doc.PlanmaxBreite, doc.PlanmaxHoehe, 4);
        PlanBelegen(doc, belegt, 4);
        EditorContext ctx{doc, host, messages, settings, {}, {}};
        ctx.element = doc.Signalkette;
        auto session = EditorByForm(f.form)->open(ctx);
        ASSERT_NE(session, nullptr);
        AnyEditor& e = session->Editor();
        std::size_t c = 0;
        while (c < e.Count() && e.Name(c) != f.schalter) ++c;
        ASSERT_LT(c, e.Count());
        const TRect gefragt = f.box(doc);
        e.ClearMessages();
        e.Check(c, true);
        // The open dialog places the box on its working copy.
        TRect box;
        session->Within([&] { box = f.box(doc); });
        const std::vector<std::string> notes = MessageTexts(e.View().messages);
        EXPECT_EQ(box != gefragt, f.bewegt);
        EXPECT_EQ(notes.size(), f.bewegt ? 1u : 0u);
        EXPECT_GE(box.Left, 20);
        EXPECT_GE(box.Top, 5);
        EXPECT_LE(box.Right, doc.PlanmaxBreite - 5);
        EXPECT_LE(box.Bottom, doc.PlanmaxHoehe - 5);
        EXPECT_FALSE(belegt.Belegt(box));
        // The position fields show where it went.
        e.Close(CloseWay::Ok);
        session->End(true);
        EXPECT_EQ(f.box(doc), box);
    }
}

// What is highlighted is the window's, not the plan's: a box switched on
// takes the same place whatever the user selected, and the selection stays.
TEST(FreePlaces, ThePlaceFoundIsTheSameWhateverIsSelected) {
    DefaultHost host = beb::test::FixedHost();
    PlanDocument doc{host};
    doc.NeuesModell();
    const auto suche = PlatzSucheFuer(doc);
    auto plaetze = [&] {
        std::vector<TRect> p;
        for (std::int32_t x = 20; x < doc.PlanmaxBreite; x += 50)
            for (std::int32_t y = 5; y < doc.PlanmaxHoehe; y += 50) p.push_back(suche({x, y, x + 60, y + 20}, "").box);
        return p;
    };
    auto alle = [&](auto f) {
        for (TSignal* e = doc.Signalkette; e; e = e->FSINachF) f(*e);
        for (TTeilVerb* e = doc.TVKette; e; e = e->FTVNachF) f(*e);
        for (TStrecke* e = doc.StreckeKette; e; e = e->FStreckeNachF) f(*e);
        for (TStempel* e = doc.StempelKette; e; e = e->FStempelNachF) f(*e);
    };
    alle([](TAtom& e) { e.SetMarked(false); });
    const std::vector<TRect> ohne = plaetze();
    alle([](TAtom& e) { e.SetMarked(true); });
    EXPECT_EQ(plaetze(), ohne);
    alle([](TAtom& e) { EXPECT_TRUE(e.Marked()); });
}
