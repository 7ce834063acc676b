// The kept drawing: replayed as drawn, compared call by call.
#include "core/base/display_list.h"
#include "core/base/recording_canvas.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "core/plan/plan_paint.h"
#include "plan_test_support.h"
#include "../../bench/tv_plan_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace beb {
namespace {

// A drawing that uses every call and carries state from call to call.
void Zeichnung(Canvas& c, const std::string& text = "Zug 1", std::int32_t versatz = 0) {
    c.Pen.Color = clRed;
    c.MoveTo(1, 2);
    c.LineTo(30 + versatz, 4);
    c.Pen.Style = TPenStyle::psDot;
    c.Polyline({{0, 0}, {10, 10}, {20, 0}});
    c.Brush.Style = TBrushStyle::bsCross;
    c.Polygon({{50, 50}, {60, 70}, {40, 70}});
    c.Rectangle(100, 100, 140, 120);
    c.Brush.Style = TBrushStyle::bsSolid;
    c.FillRect({0, 200, 30, 230});
    c.Ellipse(200, 10, 240, 30);
    c.Pie(200, 50, 240, 90, 240, 70, 200, 70);
    c.Arc(300, 50, 340, 90, 340, 70, 300, 70);
    c.Font.Size = 12;
    c.Font.Bold = true;
    c.TextAlign = TA_RIGHT | TA_BOTTOM;
    c.TextCellHeight = 9;
    c.TextOut(400, 300, text);
    c.Font.Escapement = 900;
    c.TextOut(500, 300, "senkrecht");
    c.StretchDraw({0, 0, 5, 5}, "bild.bmp");
}

std::string Direkt(const std::function<void(Canvas&)>& zeichnen) {
    RecordingCanvas c;
    zeichnen(c);
    return c.Text();
}

std::string Wiedergabe(const DisplayList& list, const std::vector<TRect>& areas = {}) {
    RecordingCanvas c;
    list.Replay(c, areas);
    return c.Text();
}

bool Enthaelt(const TRect& aussen, const TRect& innen) {
    return aussen.Left <= innen.Left && aussen.Top <= innen.Top && aussen.Right >= innen.Right &&
           aussen.Bottom >= innen.Bottom;
}

TEST(DisplayList, ReplaysWhatWasDrawnWithItsState) {
    RecordingCanvas mass;
    DisplayList list(mass);
    Zeichnung(list);
    EXPECT_EQ(Wiedergabe(list), Direkt([](Canvas& c) { Zeichnung(c); }));
    // Texts are measured by the canvas the list stands for.
    list.Font.Size = 9;
    RecordingCanvas gleich;
    gleich.Font = list.Font;
    EXPECT_EQ(list.TextExtent("Größe"), gleich.TextExtent("Größe"));

    // Used again, it draws as a new list does.
    list.Clear();
    Zeichnung(list, "anders");
    EXPECT_EQ(Wiedergabe(list), Direkt([](Canvas& c) { Zeichnung(c, "anders"); }));
}

TEST(DisplayList, ReplaysAPlanAsItWasPainted) {
    for (const char* name : {"rich.beb", "tvs.beb", "signals.beb", "stamps.beb"}) {
        DefaultHost host = test::FixedHost();
        test::RecordingMessages quiet;
        PlanDocument doc(host);
        LoadFromFile(doc, std::string(BEB_TEST_DATA) + "/plans/" + name, quiet);
        RecordingCanvas direkt;
        PaintPlan(doc, direkt, 3.0);
        RecordingCanvas mass;
        DisplayList list(mass);
        PaintPlan(doc, list, 3.0);
        EXPECT_EQ(Wiedergabe(list), direkt.Text()) << name;
        ASSERT_GT(list.Calls().size(), 10u) << name;
    }
}

// The plan recorded a TV at a time, each on a list of its own that starts
// in the state the drawing has after the title block, the end on one that
// goes on from the state the last TV left, and the lists replayed in
// order: as drawn in one go. This is how the plan window records on
// several threads.
TEST(DisplayList, PlanRecordedInPartsIsThePlan) {
    auto pruefen = [](PlanDocument& doc, const std::string& name) {
        for (const double zoom : {1.0, 3.0}) {
            RecordingCanvas mass;
            DisplayList ganz(mass);
            PaintPlan(doc, ganz, zoom);
            std::vector<std::unique_ptr<DisplayList>> teile;
            teile.push_back(std::make_unique<DisplayList>(mass));
            PaintPlanBegin(doc, *teile.back(), zoom);
            const DisplayList& anfang = *teile.back();
            for (TTeilVerb* tv : PaintPlanTVs(doc)) {
                teile.push_back(std::make_unique<DisplayList>(mass));
                CopyCanvasState(anfang, *teile.back());
                PaintPlanTV(doc, *tv, *teile.back(), zoom);
            }
            auto ende = std::make_unique<DisplayList>(mass);
            CopyCanvasState(*teile.back(), *ende);
            PaintPlanEnd(doc, *ende, zoom);
            teile.push_back(std::move(ende));
            RecordingCanvas nacheinander;
            std::size_t aufrufe = 0;
            for (const auto& t : teile) {
                t->Finish();
                t->Replay(nacheinander);
                aufrufe += t->Calls().size();
            }
            EXPECT_EQ(nacheinander.Text(), Wiedergabe(ganz)) << name << " zoom " << zoom;
            EXPECT_EQ(aufrufe, ganz.Calls().size()) << name;
        }
    };
    for (const char* name : {"rich.beb", "tvs.beb", "starter.beb"}) {
        DefaultHost host = test::FixedHost();
        test::RecordingMessages quiet;
        PlanDocument doc(host);
        LoadFromFile(doc, std::string(BEB_TEST_DATA) + "/plans/" + name, quiet);
        pruefen(doc, name);
    }
    DefaultHost host = test::FixedHost();
    PlanDocument doc(host);
    plangen::BuildTVPlan(doc, {30, 3, false});
    doc.Recalculate();
    pruefen(doc, "30 TVs");
    PlanDocument mehr(host);
    plangen::BuildTVPlan(mehr, {12, 4, true});
    mehr.Recalculate();
    pruefen(mehr, "12 TVs, multi-conductor");
}

// A list recorded for a part of the picture keeps only the calls whose
// bounds may show there, as its measuring canvas says: that part replays
// as from the whole list, and the rest is not held.
TEST(DisplayList, AListForAPartKeepsWhatShowsThere) {
    struct Sicht : RecordingCanvas {
        TRect sicht;
        bool Zeigt(const TRect& r) override {
            const TRect s = Schnitt(r, sicht);
            return s.Left < s.Right && s.Top < s.Bottom;
        }
    };
    DefaultHost host = test::FixedHost();
    PlanDocument doc(host);
    plangen::BuildTVPlan(doc, {30, 3, false});
    doc.Recalculate();
    RecordingCanvas alles;
    DisplayList ganz(alles);
    PaintPlan(doc, ganz, 3.0);
    const TRect b = ganz.Bounds();
    const std::int32_t w = b.Right - b.Left, h = b.Bottom - b.Top;
    const struct {
        const char* was;
        TRect sicht;
        bool weniger; // fewer calls than the whole list
    } faelle[] = {
        {"top left corner", {b.Left, b.Top, b.Left + w / 5, b.Top + h / 5}, true},
        {"a middle strip", {b.Left, b.Top + h / 2, b.Right, b.Top + h / 2 + 40}, true},
        {"a single pixel", {b.Left + w / 3, b.Top + h / 3, b.Left + w / 3 + 1, b.Top + h / 3 + 1}, true},
        {"beyond the drawing", {b.Right + 10, b.Bottom + 10, b.Right + 500, b.Bottom + 500}, true},
        {"all of it", b, false},
    };
    for (const auto& f : faelle) {
        Sicht mass;
        mass.sicht = f.sicht;
        DisplayList teil(mass);
        teil.NurWasZeigt(true);
        PaintPlan(doc, teil, 3.0);
        EXPECT_EQ(Wiedergabe(teil, {f.sicht}), Wiedergabe(ganz, {f.sicht})) << f.was;
        for (const DisplayList::Call& c : teil.Calls()) {
            const TRect s = Schnitt(c.bounds, f.sicht);
            EXPECT_TRUE(s.Left < s.Right && s.Top < s.Bottom) << f.was;
        }
        if (f.weniger) {
            EXPECT_LT(teil.Calls().size(), ganz.Calls().size()) << f.was;
        }
        // Switched off, it keeps every call again (measured where all shows:
        // the drawing itself asks its canvas what shows).
        teil.Clear();
        teil.NurWasZeigt(false);
        teil.Measure(alles);
        PaintPlan(doc, teil, 3.0);
        EXPECT_EQ(Wiedergabe(teil), Wiedergabe(ganz)) << f.was;
    }
}

TEST(DisplayList, BoundsHoldEachCall) {
    RecordingCanvas mass;
    DisplayList list(mass);
    Zeichnung(list);
    const auto& calls = list.Calls();
    // Pens reach beyond the points; texts reach their cell wherever they are anchored.
    EXPECT_TRUE(Enthaelt(calls[0].bounds, {1, 2, 31, 5}));
    const TRect text = calls[8].bounds; // "Zug 1", 12 pt: 16 units high, 5 x 8 wide, right and bottom anchored
    EXPECT_TRUE(Enthaelt(text, {400 - 40, 300 - 16, 401, 301}));
    const TRect senkrecht = calls[9].bounds;
    EXPECT_TRUE(Enthaelt(senkrecht, {500 - 16, 300 - 72, 500 + 16, 300 + 72}));
    // Replaying an area draws only the calls that meet it.
    EXPECT_EQ(Wiedergabe(list, {{390, 290, 395, 295}}).find("Line"), std::string::npos);
    EXPECT_NE(Wiedergabe(list, {{390, 290, 395, 295}}).find("\"Zug 1\""), std::string::npos);
    EXPECT_EQ(list.Meeting({{0, 0, 2, 3}}).front(), 0u);

    // Points at the ends of the integer range and a pen as wide as it goes:
    // bounds stay in range, and comparing and banding work on them.
    DisplayList rand(mass);
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    rand.Pen.Width = lo;
    rand.MoveTo(lo, lo);
    rand.LineTo(hi, hi);
    rand.Font.Size = hi;
    rand.TextOut(hi, lo, "x");
    rand.Font.Escapement = 450;
    rand.TextOut(lo, hi, "y");
    EXPECT_EQ(rand.Calls()[0].bounds, (TRect{lo, lo, hi, hi}));
    EXPECT_FALSE(DisplayList::Differences(rand, list).empty());
    EXPECT_EQ(rand.Meeting({{lo, hi - 5, hi, hi}}).size(), 2u); // the line and the turned text
}

TEST(DisplayList, DifferencesCoverWhatChanged) {
    RecordingCanvas mass;
    DisplayList vorher(mass), gleich(mass), text(mass), laenger(mass);
    Zeichnung(vorher);
    Zeichnung(gleich);
    Zeichnung(text, "Zug 22");
    Zeichnung(laenger);
    laenger.TextOut(700, 700, "dazu");
    EXPECT_TRUE(DisplayList::Differences(vorher, gleich).size() == 1); // only the picture, which may have changed on disk
    EXPECT_EQ(DisplayList::Differences(vorher, gleich)[0], vorher.Calls().back().bounds);

    const auto t = DisplayList::Differences(vorher, text);
    ASSERT_FALSE(t.empty());
    EXPECT_TRUE(Enthaelt(t[0], vorher.Calls()[8].bounds));
    EXPECT_TRUE(Enthaelt(t[0], text.Calls()[8].bounds));
    for (const TRect& a : t) EXPECT_FALSE(Enthaelt(a, vorher.Calls()[0].bounds)) << "the line did not change";

    const auto l = DisplayList::Differences(vorher, laenger);
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const TRect& a) { return Enthaelt(a, laenger.Calls().back().bounds); }));

    // A changed state alone is a difference, and many areas merge into one.
    DisplayList rot(mass);
    Zeichnung(rot);
    DisplayList blau(mass);
    blau.Pen.Color = clBlue;
    blau.MoveTo(1, 2);
    blau.LineTo(30, 4);
    rot.Clear();
    rot.Pen.Color = clRed;
    rot.MoveTo(1, 2);
    rot.LineTo(30, 4);
    ASSERT_EQ(DisplayList::Differences(rot, blau).size(), 1u);
    DisplayList viele(mass), andere(mass);
    for (int i = 0; i < 100; ++i) {
        viele.TextOut(i * 100, 0, "a");
        andere.TextOut(i * 100, 0, "b");
    }
    ASSERT_EQ(DisplayList::Differences(viele, andere, 8).size(), 1u);
    EXPECT_TRUE(Enthaelt(DisplayList::Differences(viele, andere, 8)[0], andere.Bounds()));

    // Too many areas far apart (a frame's edges, a moved table's cells):
    // few rectangles cover every one, not the common bounds of them all.
    DisplayList ohne(mass), mit(mass);
    mit.Brush.Style = TBrushStyle::bsClear;
    mit.Rectangle(0, 0, 3000, 2000);
    for (int i = 0; i < 300; ++i) {
        ohne.TextOut(400 + (i % 20) * 37, 900 + (i / 20) * 23, "a");
        mit.TextOut(400 + (i % 20) * 37, 900 + (i / 20) * 23, "b");
    }
    const auto wenige = DisplayList::Differences(ohne, mit, 16);
    ASSERT_LE(wenige.size(), 16u);
    double flaeche = 0;
    for (const TRect& a : wenige) flaeche += double(a.Right - a.Left) * (a.Bottom - a.Top);
    EXPECT_LT(flaeche, 3000.0 * 2000 / 4);
    auto gedeckt = [&](const TRect& r) {
        // Every pixel of r lies in one of the areas.
        for (std::int32_t y = r.Top; y < r.Bottom; y += 3)
            for (std::int32_t x = r.Left; x < r.Right; x += 3)
                if (std::none_of(wenige.begin(), wenige.end(), [&](const TRect& a) {
                        return x >= a.Left && x < a.Right && y >= a.Top && y < a.Bottom;
                    }))
                    return false;
        return true;
    };
    for (std::size_t k = 0; k < mit.Calls().size(); ++k) {
        if (k == 0) {
            const TRect b = mit.Calls()[0].bounds;
            EXPECT_TRUE(gedeckt({b.Left, b.Top, b.Right, b.Top + 5}) && gedeckt({b.Left, b.Bottom - 5, b.Right, b.Bottom}) &&
                        gedeckt({b.Left, b.Top, b.Left + 5, b.Bottom}) && gedeckt({b.Right - 5, b.Top, b.Right, b.Bottom}));
        } else {
            EXPECT_TRUE(gedeckt(mit.Calls()[k].bounds)) << k;
            EXPECT_TRUE(gedeckt(ohne.Calls()[k - 1].bounds)) << k;
        }
    }
}

// A measuring canvas whose text cells are given with the text, as
// "l,t,r,b", anchored at the cell's top left; on a solid brush they are opaque.
class Zellen : public RecordingCanvas {
public:
    static TRect Zelle(const std::string& text) {
        TRect r{};
        std::sscanf(text.c_str(), "%d,%d,%d,%d", &r.Left, &r.Top, &r.Right, &r.Bottom);
        return r;
    }
    TSize TextExtent(const std::string& text) override {
        const TRect r = Zelle(text);
        return {r.Right - r.Left, r.Bottom - r.Top};
    }
    TRect TextGrund(std::int32_t, std::int32_t, const std::string& text) override {
        return Brush.Style == TBrushStyle::bsSolid ? Zelle(text) : TRect{};
    }
};

TEST(DisplayList, CallsUnderLaterOpaqueCellsAreLeftOut) {
    Zellen mass;
    DisplayList list(mass);
    auto linie = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        list.MoveTo(x1, y1);
        list.LineTo(x2, y2);
        return std::uint32_t(list.Calls().size() - 1);
    };
    const std::uint32_t darunter = linie(70, 20, 130, 20);     // under the cell
    const std::uint32_t halb = linie(70, 50, 200, 50);         // reaches beyond it
    const std::uint32_t draussen = linie(70, 150, 130, 150);   // below the area
    list.Brush.Style = TBrushStyle::bsSolid;
    list.TextOut(61, 0, "61,0,190,80");                        // the cell, across 64-pixel words
    const std::uint32_t zelle = std::uint32_t(list.Calls().size() - 1);
    const std::uint32_t danach = linie(70, 20, 130, 20);       // drawn over the cell
    list.Brush.Style = TBrushStyle::bsClear;
    list.TextOut(0, 0, "0,0,300,300");                         // no opaque cell: covers nothing
    const std::uint32_t text = std::uint32_t(list.Calls().size() - 1);

    std::vector<std::uint32_t> alle(list.Calls().size());
    for (std::uint32_t i = 0; i < alle.size(); ++i) alle[i] = i;
    const TRect flaeche{-3, -3, 250, 100};
    auto unverdeckt = [&](const TRect& r) {
        std::vector<std::uint32_t> v;
        for (const DisplayList::Stroke& st : DisplayList::Uncovered({&list}, r)) v.push_back(st.call);
        return v;
    };
    EXPECT_EQ(unverdeckt(flaeche), (std::vector<std::uint32_t>{halb, zelle, danach, text}));
    // Within an area the cell covers, the reaching line is left out too;
    // outside the area nothing is taken.
    EXPECT_EQ(unverdeckt({70, 10, 120, 60}), (std::vector<std::uint32_t>{zelle, danach, text}));
    EXPECT_EQ(unverdeckt({60, 140, 140, 160}), (std::vector<std::uint32_t>{draussen, text}));
    (void)darunter;
    // Across lists drawn one after the other: the later list's cell covers
    // the earlier one's calls, never the reverse.
    DisplayList vorne(mass);
    vorne.MoveTo(70, 20);
    vorne.LineTo(130, 20);
    const std::vector<DisplayList::Stroke> beide = DisplayList::Uncovered({&vorne, &list}, flaeche);
    std::vector<std::uint32_t> ausListe;
    for (const DisplayList::Stroke& st : beide) {
        EXPECT_EQ(st.list, &list) << "the line of the list before lies under the cell";
        ausListe.push_back(st.call);
    }
    EXPECT_EQ(ausListe, (std::vector<std::uint32_t>{halb, zelle, danach, text}));
    const std::vector<DisplayList::Stroke> umgekehrt = DisplayList::Uncovered({&list, &vorne}, flaeche);
    ASSERT_FALSE(umgekehrt.empty());
    EXPECT_EQ(umgekehrt.back().list, &vorne);
}

TEST(DisplayList, AFinishedListFindsWhatMeetsAnAreaAsLookingAtEveryCall) {
    // Random figures of every size, above and left of the origin, far
    // beyond the last row, tall enough to skip the rows, empty; in lists
    // too short and long enough to be indexed by rows.
    RecordingCanvas mass;
    std::uint64_t z = 12345;
    auto zufall = [&](std::int64_t lo, std::int64_t hi) {
        z = z * 6364136223846793005ull + 1442695040888963407ull;
        return std::int32_t(lo + std::int64_t((z >> 33) % std::uint64_t(hi - lo + 1)));
    };
    auto figur = [&](DisplayList& list) {
        const std::int32_t x = zufall(-200, 3000), y = zufall(-200, 3000);
        switch (zufall(0, 5)) {
        case 0: list.Rectangle(x, y, x + zufall(1, 80), y + zufall(1, 80)); break;
        case 1: list.FillRect({x, y, x + zufall(1, 40), y + zufall(1, 2000)}); break; // tall
        case 2: list.FillRect({x, y, x, y + 10}); break;                              // empty
        case 3:
            list.MoveTo(x, zufall(-5, 5));
            list.LineTo(x + 3, 3'000'000); // beyond the last row
            break;
        default: list.Ellipse(x, y, x + zufall(1, 30), y + zufall(1, 30)); break;
        }
    };
    std::vector<TRect> flaechen;
    for (int i = 0; i < 40; ++i) {
        const std::int32_t x = zufall(-300, 3100), y = zufall(-300, 3100);
        flaechen.push_back({x, y, x + zufall(0, 400), y + zufall(0, 200)});
    }
    flaechen.push_back({0, 2'900'000, 10, 3'100'000});
    for (const int n : {100, 5000}) {
        DisplayList list(mass);
        for (int i = 0; i < n; ++i) figur(list);
        list.Finish();
        for (std::size_t k = 0; k < flaechen.size(); ++k) {
            // One area, and several at once (meeting the same rows).
            for (const std::vector<TRect>& areas :
                 {std::vector<TRect>{flaechen[k]}, std::vector<TRect>{flaechen[k], flaechen[(k + 1) % flaechen.size()],
                                                                      flaechen[k]}}) {
                std::vector<std::uint32_t> alle;
                for (std::uint32_t i = 0; i < list.Calls().size(); ++i) {
                    const TRect& b = list.Calls()[i].bounds;
                    if (std::any_of(areas.begin(), areas.end(), [&](const TRect& a) {
                            return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
                        }))
                        alle.push_back(i);
                }
                EXPECT_EQ(list.Meeting(areas), alle) << n << " " << k;
            }
        }
    }
}

TEST(DisplayList, AWhiteRectangleWithinADrawingCountsByAllItCovers) {
    RecordingCanvas mass;
    // Within a drawing, a white rectangle has drawing under it: moved, it
    // counts by all it covers, not by its edges alone as a sheet does.
    DisplayList vorher(mass), nachher(mass);
    for (DisplayList* l : {&vorher, &nachher}) {
        l->Brush.Style = TBrushStyle::bsSolid;
        l->Brush.Color = clWhite;
    }
    vorher.Rectangle(0, 0, 400, 300);
    nachher.Rectangle(10, 0, 410, 300);
    auto flaeche = [](const std::vector<TRect>& v) {
        double s = 0;
        for (const TRect& a : v) s += double(a.Right - a.Left) * (a.Bottom - a.Top);
        return s;
    };
    EXPECT_LT(flaeche(DisplayList::Differences(vorher, nachher)), 400.0 * 300 / 2);
    EXPECT_GE(flaeche(DisplayList::Differences(vorher, nachher, 64, false)), 400.0 * 300);
}

} // namespace
} // namespace beb
