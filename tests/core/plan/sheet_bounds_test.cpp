// Every element stays on its sheet: the hold of a move at the sheet's edges,
// the reader moving an element that lies wholly off the sheet onto it and
// a box that lies partly off it.
#include "core/plan/sheet_bounds.h"

#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/signal/signal.h"
#include "core/base/files.h"
#include "plan_test_support.h"
#include "process_dir.h"

#include "../../../bench/tv_plan_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beb;

namespace {

TEST(SheetBounds, MovesAreHeldAtTheEdges) {
    const Blatt a4{420, 297};
    struct Fall {
        TRect r;
        int dx, dy;
        int haltX, haltY;
        bool gehalten;
    } faelle[] = {
        {{10, 10, 20, 20}, 100, 50, 100, 50, false},
        {{10, 10, 20, 20}, 400, 0, 400, 0, false},      // to the right edge exactly
        {{10, 10, 20, 20}, 401, 0, 400, 0, true},
        {{10, 10, 20, 20}, -11, -11, -10, -10, true},
        {{20, 20, 10, 10}, -11, 300, -10, 277, true},   // either corner first
        // Partly off already: it may come back, not go further.
        {{-5, 10, 15, 20}, -3, 0, 0, 0, true},
        {{-5, 10, 15, 20}, 30, 0, 30, 0, false},
        // Wider than the sheet: its left edge stays on it.
        {{0, 0, 500, 10}, 30, 0, 0, 0, true},
        {{100, 0, 600, 10}, -150, 0, -100, 0, true},
    };
    for (const Fall& f : faelle) {
        int dx = f.dx, dy = f.dy;
        EXPECT_EQ(AufBlattHalten(f.r, a4, dx, dy), f.gehalten) << f.r.Left << " " << f.dx;
        EXPECT_EQ(dx, f.haltX) << f.r.Left << " " << f.dx;
        EXPECT_EQ(dy, f.haltY) << f.r.Left << " " << f.dx;
    }
    // No sheet known: nothing is held.
    int dx = 5000, dy = 0;
    EXPECT_FALSE(AufBlattHalten({0, 0, 10, 10}, Blatt{}, dx, dy));
    EXPECT_EQ(dx, 5000);
}

// A signal stored off its sheet (as an Alt-drag once left it) is moved just
// onto it when the plan is read, with a note; saved, the plan reopens as it is.
TEST(SheetBounds, ReaderMovesAnElementOffTheSheetOntoIt) {
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msg;
    PlanDocument doc(host);
    TSignal* s = doc.NewSignal();
    s->FIndex = "SI1";
    s->BezText.t = "A";
    doc.SIAdd(s, msg);
    s->Null = {522, 100};
    s->RahmenSetzNeu();
    const TRect f = s->Points();
    ASSERT_GT(f.Left + 522, doc.PlanmaxBreite);

    PlanDocument wieder(host);
    const LoadResult res = ReadPlan(wieder, WritePlan(doc), msg);
    ASSERT_TRUE(wieder.Signalkette);
    const TSignal& w = *wieder.Signalkette;
    EXPECT_EQ(w.Points().Right + w.Null.X, wieder.PlanmaxBreite);
    ASSERT_EQ(res.regelHinweise.size(), 1u);
    EXPECT_EQ(res.regelHinweise[0].rfind("Signal SI1: lag mit x ", 0), 0u) << res.regelHinweise[0];
    EXPECT_NE(res.regelHinweise[0].find("auf das Blatt verschoben"), std::string::npos);

    const std::vector<std::uint8_t> gespeichert = WritePlan(wieder);
    PlanDocument dritte(host);
    EXPECT_TRUE(ReadPlan(dritte, gespeichert, msg).regelHinweise.empty());
    EXPECT_TRUE(WritePlan(dritte) == gespeichert);
}

// Every box a switch shows, stored partly off the sheet (as an old file
// keeps a diagram above it), is moved the least way onto it when the plan
// is opened, with a note each; saved, the plan reopens as it is.
TEST(SheetBounds, OpeningMovesEveryBoxOntoTheSheet) {
    DefaultHost host = beb::test::FixedHost();
    beb::test::RecordingMessages msg;
    PlanDocument doc(host);
    plangen::BuildTVPlan(doc, {.tvs = 1, .sectionsPerTV = 2});
    doc.Recalculate();
    doc.Schriftfeld->GWZeigen = true;
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) s->rfZeigen = s->FeldstarkZeigen = true;
    const std::vector<SchaltKasten> kaesten = SchaltKaestenAlle(doc);
    ASSERT_EQ(kaesten.size(), 5u) << "one box of each kind";
    // Each 10 mm over one edge: right, top, left, top, bottom.
    const Blatt b{doc.PlanmaxBreite, doc.PlanmaxHoehe};
    for (std::size_t i = 0; i < kaesten.size(); ++i) {
        const SchaltKasten& k = kaesten[i];
        switch (i % 4) {
        case 0: *k.x += b.breite - k.rahmen.Right + 10; break;
        case 1: *k.y -= k.rahmen.Top + 10; break;
        case 2: *k.x -= k.rahmen.Left + 10; break;
        default: *k.y += b.hoehe - k.rahmen.Bottom + 10; break;
        }
    }
    for (TSignal* s = doc.Signalkette; s; s = s->FSINachF) s->RahmenSetzNeu();
    const auto datei = [](const char* name, const std::vector<std::uint8_t>& bytes) {
        const std::string pfad = (beb::test::TestDir() / name).string();
        std::string fehler;
        EXPECT_TRUE(WriteFileAtomic(pfad, bytes, fehler)) << fehler;
        return pfad;
    };

    PlanDocument wieder(host);
    const LoadResult res = LoadFromFile(wieder, datei("daneben.beb", WritePlan(doc)), msg);
    ASSERT_EQ(res.regelHinweise.size(), kaesten.size());
    for (std::size_t i = 0; i < kaesten.size(); ++i) {
        EXPECT_EQ(res.regelHinweise[i].rfind(kaesten[i].name + ": lag mit x ", 0), 0u) << res.regelHinweise[i];
    }
    ASSERT_EQ(msg.texts.size(), 1u);
    EXPECT_EQ(msg.texts[0], RegelHinweisText(res.regelHinweise)) << "shown on opening";
    for (const SchaltKasten& k : SchaltKaestenAlle(wieder)) {
        const TRect& r = k.rahmen;
        EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= b.breite && r.Bottom <= b.hoehe) << k.name;
        // The least way: it ends at the edge it crossed.
        EXPECT_TRUE(r.Left == 0 || r.Top == 0 || r.Right == b.breite || r.Bottom == b.hoehe) << k.name;
    }

    const std::vector<std::uint8_t> gespeichert = WritePlan(wieder);
    PlanDocument dritte(host);
    EXPECT_TRUE(LoadFromFile(dritte, datei("wieder.beb", gespeichert), msg).regelHinweise.empty());
    EXPECT_TRUE(WritePlan(dritte) == gespeichert);
}

// The generated plans the performance figures are taken on open as they were
// made: no box or element the reader would move (a TV made without the
// current box's fourth column, which every file read has, lay 25 mm wider
// after opening; the rows of 9,999 spread TVs ran off the sheet).
TEST(SheetBounds, GeneratedPlansOpenWithoutAMove) {
    DefaultHost host = beb::test::FixedHost();
    const plangen::TVPlanShape formen[] = {
        {.tvs = 20, .sectionsPerTV = 3},
        {.tvs = 20, .sectionsPerTV = 3, .verteilt = true},
        {.tvs = 20, .sectionsPerTV = 3, .verteilt = true, .schDarst = 0},
        {.tvs = 20, .sectionsPerTV = 3, .mehrleiter = true},
    };
    int n = 0;
    for (const plangen::TVPlanShape& f : formen) {
        PlanDocument doc(host);
        plangen::GenPlanBauen(doc, f);
        const std::string pfad = (beb::test::TestDir() / ("gen" + std::to_string(++n) + ".beb")).string();
        std::string fehler;
        ASSERT_TRUE(WriteFileAtomic(pfad, WritePlan(doc), fehler)) << fehler;
        beb::test::RecordingMessages msg;
        PlanDocument wieder(host);
        EXPECT_EQ(LoadFromFile(wieder, pfad, msg).regelHinweise, std::vector<std::string>{}) << n;
        EXPECT_EQ(msg.texts, std::vector<std::string>{}) << n;
    }
    // More rows than the sheet holds a millimetre apart (the 9,999-TV plan):
    // its signals are built on the sheet too.
    PlanDocument viele(host);
    plangen::BuildTVPlan(viele, {.tvs = 8500, .sectionsPerTV = 1, .verteilt = true});
    int neben = 0;
    for (const TSignal* s = viele.Signalkette; s; s = s->FSINachF)
        if (s->Null.Y + s->FPoints.Bottom > viele.PlanmaxHoehe) ++neben;
    EXPECT_EQ(neben, 0);
}

} // namespace
