/*
 * Runs PrintPlan over plan documents and checks what arrives at the other end. The first tests
 * swap the sheet and the chain elements for spies that write each Paint call into one shared log,
 * so order, target, zoom and offsets can be compared as plain text. The later tests print real
 * content, the starter model or stored plans, and read the calls kept by a RecordingCanvas. There
 * they check position, text size and text angle, the last one against the same plan painted for
 * the screen.
 */
#include "core/base/recording_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "core/print/print_editor.h"
#include "core/print/print_walk.h"
#include "plan_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace beb {
namespace {

// A target without a case of its own comes out as "other", so an unexpected one shows up as a
// differing log line.
std::string targetName(TDarstellung d) {
    switch (d) {
    case TDarstellung::stDruck: return "stDruck";
    case TDarstellung::stListDruck: return "stListDruck";
    case TDarstellung::stPlan: return "stPlan";
    case TDarstellung::stListe: return "stListe";
    default: return "other";
    }
}

// Every spy writes one line per Paint into the shared log: its name, the
// target, the zoom and the offsets it was given.
using Log = std::vector<std::string>;
// The zoom is cut to a whole number: 10.9 would be logged as 10, so the log cannot show a
// fractional difference.
std::string entry(const std::string& name, TDarstellung d, double z, std::int32_t xm, std::int32_t ym) {
    return name + " " + targetName(d) + " " + std::to_string(int(z)) + " " + std::to_string(xm) + "," +
           std::to_string(ym);
}

// The override does not call the base Paint, so a spied element draws nothing on the canvas. log
// starts as null and is dereferenced without a check; it must be set before the first Paint, which
// make() does. The pen width is read from the canvas during the call and so shows the state the
// walk had set up by then.
#define SPY(Class, Base)                                                                                  \
    struct Class : Base {                                                                                 \
        Log* log = nullptr;                                                                               \
        std::string name;                                                                                 \
        void Paint(Canvas& c, double z, TDarstellung d, std::int32_t xm, std::int32_t ym) override {      \
            log->push_back(entry(name, d, z, xm, ym) + " pen=" + std::to_string(c.Pen.Width));            \
        }                                                                                                 \
    }
SPY(SpyTV, TTeilVerb);
SPY(SpyGleis, TGleis);
SPY(SpySignal, TSignal);
SPY(SpyStrecke, TStrecke);
SPY(SpyStempel, TStempel);
#undef SPY

// The sheet's Paint has a longer signature than the chain elements', so it needs its own spy. xxe
// and yye take the place of the offsets in the entry. "takt" and "drag" are added only when set,
// so an expected line without them also checks that printing passes neither.
struct SpySheet : TSchriftfeld {
    Log* log = nullptr;
    using TSchriftfeld::TSchriftfeld;
    void Paint(Canvas& c, double z, TDarstellung d, TRect r, std::int32_t b, std::int32_t h, std::int32_t xxe,
               std::int32_t yye, bool takt, TDragModes m) override {
        log->push_back(entry("SF", d, z, xxe, yye) + " rand=" + std::to_string(r.Left) + "," + std::to_string(r.Top) +
                       "," + std::to_string(r.Right) + "," + std::to_string(r.Bottom) + " size=" + std::to_string(b) +
                       "x" + std::to_string(h) + (takt ? " takt" : "") +
                       (m == TDragModes::dmNichts ? "" : " drag") + " font=" + c.Font.Name + "/" +
                       std::to_string(c.Font.Size));
    }
};

class PrintWalk : public ::testing::Test {
protected:
    DefaultHost host = test::FixedHost();
    PlanDocument doc{host};
    Log log;
    // Owns the chain spies, because the Add calls are handed only raw pointers.
    std::vector<std::unique_ptr<TAtom>> keep;

    // The spy sheet is in place for every test of the fixture, even one that leaves the chains
    // empty. As it draws nothing, whatever the canvas then records comes from the walk itself.
    void SetUp() override {
        auto sheet = std::make_unique<SpySheet>(host);
        sheet->log = &log;
        doc.Schriftfeld = std::move(sheet);
    }
    // The raw pointer is taken before the move, since p is empty afterwards.
    template <class Spy> Spy* make(const std::string& name) {
        auto p = std::make_unique<Spy>();
        p->log = &log;
        p->name = name;
        Spy* raw = p.get();
        keep.push_back(std::move(p));
        return raw;
    }
    // Two elements per chain, appended head first.
    void fillChains() {
        for (const char* n : {"TV1", "TV2"}) doc.TVAdd(make<SpyTV>(n));
        for (const char* n : {"GL1", "GL2"}) doc.GEAdd(make<SpyGleis>(n));
        test::RecordingMessages msg;
        for (const char* n : {"SI1", "SI2"}) {
            SpySignal* s = make<SpySignal>(n);
            // Set before SIAdd, so that the two signals do not go in with the same index.
            s->FIndex = n;
            doc.SIAdd(s, msg);
        }
        for (const char* n : {"ST1", "ST2"}) doc.StreckeAdd(make<SpyStrecke>(n));
        for (const char* n : {"ZE1", "ZE2"}) doc.StempelAdd(make<SpyStempel>(n));
    }
};

TEST_F(PrintWalk, SheetThenEveryChainTailFirstWithPrinterTargets) {
    fillChains();
    PrintLayout layout;
    layout.VSRand = TRect{25, 6, 7, 8};
    layout.PlanBreite = 594;
    layout.PlanHoehe = 420;
    layout.linkerRand = 4;
    layout.obererRand = 3;
    RecordingCanvas rc(600);
    PrintPlan(doc, rc, layout);
    // One sheet and five chains of two make eleven lines, and the element added second comes first
    // in each chain. The margins 4 and 3 reach only the sheet as offsets; the elements get 0,0.
    // The font and pen entries pin what the canvas holds when each Paint starts.
    const Log want = {
        "SF stDruck 10 4,3 rand=25,6,7,8 size=594x420 font=Arial/4",
        "TV2 stDruck 10 0,0 pen=2", "TV1 stDruck 10 0,0 pen=2",
        "GL2 stDruck 10 0,0 pen=2", "GL1 stDruck 10 0,0 pen=2",
        "SI2 stDruck 10 0,0 pen=2", "SI1 stDruck 10 0,0 pen=2",
        "ST2 stDruck 10 0,0 pen=2", "ST1 stDruck 10 0,0 pen=2",
        "ZE2 stDruck 10 0,0 pen=2", "ZE1 stDruck 10 0,0 pen=2",
    };
    EXPECT_EQ(log, want);
}

TEST_F(PrintWalk, GraphicListPrintsOnlyTvAndLinesAsLists) {
    fillChains();
    PrintLayout layout;
    layout.DrGrafListe = true;
    RecordingCanvas rc(600);
    PrintPlan(doc, rc, layout);
    ASSERT_EQ(log.size(), 11u);
    // Entry 0 is the sheet, which is not part of the list rule.
    for (std::size_t i = 1; i < log.size(); ++i) {
        // rfind with position 0 matches only at the start of the line, so it tests the prefix.
        const bool list = log[i].rfind("TV", 0) == 0 || log[i].rfind("ST", 0) == 0;
        // The blanks around the target matter: "stListDruck" itself ends in "stDruck", so without
        // the leading blank a list entry would also pass as a plain one.
        EXPECT_EQ(log[i].find(list ? " stListDruck " : " stDruck ") != std::string::npos, true) << log[i];
    }
}

TEST_F(PrintWalk, OriginMarkBeforeEverythingAndOuterFrameOnlyWhenAsked) {
    PrintLayout layout;
    layout.BlattBreite = 420;
    layout.BlattHoehe = 297;
    RecordingCanvas plain(600);
    PrintPlan(doc, plain, layout);
    const auto lines = plain.Lines();
    // The chains are empty and the sheet is a spy, so these two lines are the origin mark alone.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Line 0,0 0,-100 pen=", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("/psSolid/1/"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("Line 0,0 100,0 ", 0), 0u) << lines[1];

    layout.ARand = true;
    layout.RandstifB = 3;
    RecordingCanvas framed(600);
    PrintPlan(doc, framed, layout);
    const auto f = framed.Lines();
    ASSERT_EQ(f.size(), 3u);
    // RandstifB reaches the origin mark too: its entry now carries 3 where the plain print had 1.
    EXPECT_NE(f[0].find("/psSolid/3/"), std::string::npos) << f[0];
    // The frame comes last, at ten units per millimetre of sheet: 420 gives 4200, and 297 gives
    // -2970 because the sheet hangs below the origin.
    EXPECT_EQ(f[2].rfind("Rectangle 0,0 4200,-2970 ", 0), 0u) << f[2];
}

TEST(PrintWalkStarter, StarterModelPrintsBelowTheOriginWithUprightScaledText) {
    DefaultHost host = test::FixedHost();
    PlanDocument doc(host);
    doc.NeuesModell();
    RecordingCanvas rc(600);
    PrintPlan(doc, rc, PrintLayout{});
    // Everything of the sheet lies at x >= 0 and y <= 0 (y up, sheet below the origin).
    int texts = 0;
    for (const auto& c : rc.Calls()) {
        for (const TPoint& p : c.pts) {
            EXPECT_LE(p.Y, 0) << c.line;
            EXPECT_GE(p.X, 0) << c.line;
        }
        if (c.op == "TextOut") ++texts;
    }
    // With nothing recorded the loop above would pass without checking a point.
    EXPECT_GT(texts, 0);
    // The line's station name: horizontal, a few millimetres high on paper.
    bool seen = false;
    for (const auto& c : rc.Calls()) {
        if (c.op != "TextOut" || c.text != "A-Stadt") continue;
        seen = true;
        EXPECT_EQ(c.font.Escapement, 0);
        // Font sizes are in points, 72 to the inch, so this gives units at 600 per inch.
        // Multiplying first keeps the integer division from losing more than the last fraction:
        // size 4 gives 2400 / 72 = 33. The limits 20 and 60 let sizes 3 (25) to 7 (58) through.
        const int emTenthMm = c.font.Size * 600 / 72;
        EXPECT_GE(emTenthMm, 20);
        EXPECT_LE(emTenthMm, 60);
    }
    EXPECT_TRUE(seen);
}

// The text factor comes with the layout, from the print settings the dialog
// edits, and reaches every printed text, whatever the canvas held before.
TEST(PrintWalkStarter, TextSizesFollowTheLayoutsFactor) {
    DefaultHost host = test::FixedHost();
    PlanDocument doc(host);
    doc.NeuesModell();
    // Prints the same document on a fresh canvas for each factor, so the two lists line up text by
    // text.
    auto sizes = [&](double faktor) {
        PrintLayout layout;
        layout.SchriftFaktor = faktor;
        RecordingCanvas rc(600);
        rc.DruckSchriftFaktor = 9; // whatever the canvas held before
        PrintPlan(doc, rc, layout);
        std::vector<std::int32_t> out;
        for (const auto& c : rc.Calls())
            if (c.op == "TextOut") out.push_back(c.font.Size);
        return out;
    };
    const auto pdf = sizes(1.2), plotter = sizes(2.3);
    ASSERT_EQ(pdf.size(), plotter.size());
    ASSERT_FALSE(pdf.empty());
    for (std::size_t i = 0; i < pdf.size(); ++i) {
        // Each size is the same text height times its factor, rounded once.
        EXPECT_NEAR(plotter[i], pdf[i] * 2.3 / 1.2, 2.3 / 1.2 + 1) << i;
        EXPECT_GT(plotter[i], pdf[i]) << i;
    }

    PrintSettings plotterSettings;
    plotterSettings.SchriftFaktor = 2.3;
    PrintDialogEditor dialog;
    dialog.Open(plotterSettings, 420, 297, false, PdfPageCaps(420, 297));
    // Compared exactly, since the dialog has to pass the factor on unaltered.
    EXPECT_EQ(dialog.Layout().SchriftFaktor, 2.3);
}

TEST(PrintWalkPlans, EveryTextReadsUprightOnPaperAsOnScreen) {
    // On paper the angle of a text is taken the other way round (y up): a
    // text turned over for the screen must come out turned over on paper.
    for (const char* name : {"rich.beb", "tvs.beb", "signals.beb", "stamps.beb", "lines.beb", "starter.beb"}) {
        SCOPED_TRACE(name);
        DefaultHost host = test::FixedHost();
        test::RecordingMessages quiet;
        PlanDocument doc(host);
        LoadFromFile(doc, std::string(BEB_TEST_DATA) + "/plans/" + name, quiet);
        RecordingCanvas papier(600), schirm;
        PrintPlan(doc, papier, PrintLayout{});
        PaintPlan(doc, schirm, 3.0);
        // Turns Escapement, in tenths of a degree, into an angle above -180 and up to 180, so
        // equal directions compare equal. On screen 2700 becomes 270 and then -90; on paper 900
        // with the sign -1 becomes -90 as well.
        auto richtungen = [](const RecordingCanvas& rc, int vorzeichen) {
            std::vector<std::pair<std::string, double>> r;
            for (const auto& c : rc.Calls()) {
                if (c.op != "TextOut") continue;
                double a = std::fmod(vorzeichen * c.font.Escapement / 10.0, 360.0);
                if (a <= -180) a += 360;
                if (a > 180) a -= 360;
                r.emplace_back(c.text, a);
            }
            return r;
        };
        const auto p = richtungen(papier, -1), s = richtungen(schirm, 1);
        ASSERT_FALSE(p.empty());
        // Beyond 90 degrees either way a text would stand on its head.
        for (const auto& [text, a] : p) EXPECT_LE(std::abs(a), 90) << text;
        // Each text the screen shows turned reads the same way on paper.
        for (const auto& e : s) {
            // Plain names: Clang 14 cannot capture structured bindings in a lambda.
            const std::string& text = e.first;
            const double a = e.second;
            if (a == 0) continue;
            const bool gedruckt = std::any_of(p.begin(), p.end(), [&](const auto& e) { return e.first == text; });
            // The same text may occur several times at different angles, so one printed occurrence
            // at this angle is enough. The small tolerance absorbs floating point residue.
            const bool gleich = std::any_of(p.begin(), p.end(), [&](const auto& e) {
                return e.first == text && std::abs(e.second - a) < 1e-9;
            });
            // A text shown only on screen has nothing on paper to compare with and is passed over.
            if (gedruckt) {
                EXPECT_TRUE(gleich) << text << " at " << a;
            }
        }
    }
}

} // namespace
} // namespace beb
