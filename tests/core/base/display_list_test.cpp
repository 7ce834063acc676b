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
// in the state the drawing has after the title block, and joined: as drawn
// in one go. This is how the plan window records on several threads.
TEST(DisplayList, PlanRecordedInPartsAndJoinedIsThePlan) {
    auto pruefen = [](PlanDocument& doc, const std::string& name) {
        for (const double zoom : {1.0, 3.0}) {
            RecordingCanvas mass;
            DisplayList ganz(mass);
            PaintPlan(doc, ganz, zoom);
            DisplayList teile(mass);
            PaintPlanBegin(doc, teile, zoom);
            for (TTeilVerb* tv : PaintPlanTVs(doc)) {
                DisplayList teil(mass);
                CopyCanvasState(teile, teil);
                PaintPlanTV(doc, *tv, teil, zoom);
                teile.Append(teil);
            }
            // The end a few elements at a time, each run on a list of its
            // own that goes on from the state the one before left.
            const std::vector<PlanEndElement> ende = PaintPlanEndOrder(doc);
            for (std::size_t ab = 0, je = 1; ab < ende.size(); ab += je++) {
                DisplayList lauf(mass);
                CopyCanvasState(teile, lauf);
                PaintPlanEndRange(doc, lauf, zoom, ende, ab, ab + je);
                teile.Append(lauf);
            }
            EXPECT_EQ(Wiedergabe(teile), Wiedergabe(ganz)) << name << " zoom " << zoom;
            EXPECT_EQ(teile.Calls().size(), ganz.Calls().size()) << name;

            // Joined all at once, the parts copied in any order, as joined one by one.
            DisplayList zusammen(mass);
            PaintPlanBegin(doc, zusammen, zoom);
            std::vector<std::unique_ptr<DisplayList>> stuecke;
            for (TTeilVerb* tv : PaintPlanTVs(doc)) {
                stuecke.push_back(std::make_unique<DisplayList>(mass));
                CopyCanvasState(zusammen, *stuecke.back());
                PaintPlanTV(doc, *tv, *stuecke.back(), zoom);
            }
            std::vector<const DisplayList*> zeiger;
            for (const auto& t : stuecke) zeiger.push_back(t.get());
            zusammen.AppendAll(zeiger, [](int n, const std::function<void(int)>& job) {
                for (int i = n; i-- > 0;) job(i);
            });
            PaintPlanEnd(doc, zusammen, zoom);
            EXPECT_EQ(Wiedergabe(zusammen), Wiedergabe(ganz)) << name << " zoom " << zoom;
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

// A drag's press draws a sheet and a frame under the plan: a list made
// ready for the plan takes that drawing without moving to new memory.
TEST(DisplayList, AListMadeReadyTakesALittleMoreInPlace) {
    DefaultHost host = test::FixedHost();
    PlanDocument doc(host);
    plangen::BuildTVPlan(doc, {30, 3, false});
    doc.Recalculate();
    RecordingCanvas mass;
    DisplayList ganz(mass);
    PaintPlan(doc, ganz, 3.0);
    // Reserved, made ready at once, and made ready a few pages a step.
    for (const int art : {0, 1, 2}) {
        const bool vorhalten = art > 0;
        DisplayList liste(mass);
        Zeichnung(liste); // memory of an earlier, smaller drawing
        liste.Clear();
        if (art == 2) {
            int schritte = 0;
            for (std::size_t ab = 0; (ab = liste.Vorhalten(ganz, ab, 3)) != DisplayList::kBereit; ++schritte)
                EXPECT_TRUE(liste.Calls().empty());
            EXPECT_GT(schritte, 3);
        } else if (vorhalten) {
            liste.Vorhalten(ganz);
        } else {
            liste.Reserve(ganz);
        }
        const DisplayList::Call* const vorher = liste.Calls().data();
        liste.Brush.Style = TBrushStyle::bsSolid;
        liste.FillRect({0, 0, 5000, 5000});
        liste.Brush.Style = TBrushStyle::bsClear;
        liste.Rectangle(0, 0, 5000, 5000);
        PaintPlan(doc, liste, 3.0);
        EXPECT_EQ(liste.Calls().data(), vorher) << (vorhalten ? "Vorhalten" : "Reserve");
        EXPECT_EQ(liste.Calls().size(), ganz.Calls().size() + 2);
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
    EXPECT_GE(rand.Bands(lo, hi, 5)[4].size(), 2u); // the line and the turned text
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
    EXPECT_EQ(list.Unverdeckt(alle, flaeche), (std::vector<std::uint32_t>{halb, zelle, danach, text}));
    // Within an area the cell covers, the reaching line is left out too;
    // without the cell nothing is.
    EXPECT_EQ(list.Unverdeckt(alle, {70, 10, 120, 60}), (std::vector<std::uint32_t>{zelle, danach, text}));
    EXPECT_EQ(list.Unverdeckt({darunter, halb, draussen}, flaeche),
              (std::vector<std::uint32_t>{darunter, halb}));
    // Joined after another drawing, the cells still belong to their calls.
    DisplayList vorne(mass);
    vorne.MoveTo(0, 0);
    vorne.LineTo(1, 1);
    vorne.Append(list);
    std::vector<std::uint32_t> beide(vorne.Calls().size());
    for (std::uint32_t i = 0; i < beide.size(); ++i) beide[i] = i;
    EXPECT_EQ(vorne.Unverdeckt(beide, flaeche), (std::vector<std::uint32_t>{0, halb + 1, zelle + 1, danach + 1, text + 1}));
    DisplayList alle_vorne(mass);
    alle_vorne.MoveTo(0, 0);
    alle_vorne.LineTo(1, 1);
    alle_vorne.AppendAll({&list}, [](int n, const std::function<void(int)>& job) {
        for (int i = 0; i < n; ++i) job(i);
    });
    EXPECT_EQ(alle_vorne.Unverdeckt(beide, flaeche), vorne.Unverdeckt(beide, flaeche));
}

TEST(DisplayList, BandsHoldEveryCallThatMeetsThem) {
    RecordingCanvas mass;
    DisplayList list(mass);
    Zeichnung(list);
    for (const int n : {1, 3, 7, 16}) {
        const auto bands = list.Bands(0, 317, n);
        ASSERT_EQ(bands.size(), std::size_t(n));
        for (int b = 0; b < n; ++b) {
            const TRect band{-1000, 317 * b / n, 1000, 317 * (b + 1) / n};
            EXPECT_EQ(bands[std::size_t(b)], list.Meeting({band})) << n << " " << b;
        }
    }
    // Taken in stretches of the list, and only where areas are.
    const std::vector<TRect> areas = {{0, 0, 60, 40}, {300, 250, 320, 330}};
    const std::size_t mitte = list.Calls().size() / 2;
    const auto vorn = list.Bands(0, 317, 3, areas, 0, mitte), hinten = list.Bands(0, 317, 3, areas, mitte);
    for (int b = 0; b < 3; ++b) {
        std::vector<std::uint32_t> beide = vorn[std::size_t(b)];
        beide.insert(beide.end(), hinten[std::size_t(b)].begin(), hinten[std::size_t(b)].end());
        std::vector<std::uint32_t> soll;
        const std::vector<std::uint32_t> imBand = list.Meeting({{-1000, 317 * b / 3, 1000, 317 * (b + 1) / 3}});
        for (const std::uint32_t i : list.Meeting(areas))
            if (std::binary_search(imBand.begin(), imBand.end(), i)) soll.push_back(i);
        EXPECT_EQ(beide, soll) << b;
    }
    EXPECT_FALSE(vorn[0].empty() && hinten[0].empty());
    // Bands of any heights between given edges.
    const std::vector<std::int32_t> kanten = {-5, 3, 4, 90, 317};
    const auto ungleich = list.Bands(kanten);
    ASSERT_EQ(ungleich.size(), 4u);
    for (std::size_t b = 0; b < 4; ++b)
        EXPECT_EQ(ungleich[b], list.Meeting({{-1000, kanten[b], 1000, kanten[b + 1]}})) << b;
}

TEST(DisplayList, WorkCountsEachCallWhereItStartsAndEnds) {
    RecordingCanvas mass;
    DisplayList list(mass);
    list.MoveTo(0, 15);
    list.LineTo(50, 15);
    list.MoveTo(10, 12);
    list.LineTo(10, 80);
    list.TextAlign = TA_LEFT | TA_TOP;
    list.TextOut(0, 40, "1234567890"); // a text by its length
    list.Ellipse(0, 60, 8, 68);        // a figure as many lines
    ASSERT_EQ(list.Calls().size(), 4u);
    auto call = [&](std::size_t i) { return list.Calls()[i].bounds; };
    const TRect alles{-20, 0, 200, 100};
    const DisplayList::Arbeit alle = list.Work(alles);
    ASSERT_EQ(alle.zeilen.ab.size(), 100u);
    ASSERT_EQ(alle.spalten.bis.size(), 220u);
    const std::uint32_t linie = alle.zeilen.ab[std::size_t(call(0).Top)];
    EXPECT_GT(linie, 0u);
    EXPECT_EQ(alle.zeilen.ab[std::size_t(call(1).Top)], linie);
    EXPECT_EQ(alle.zeilen.bis[std::size_t(call(1).Bottom - 1)], linie);
    EXPECT_GT(alle.zeilen.ab[std::size_t(call(2).Top)], linie + 9);
    EXPECT_GT(alle.zeilen.ab[std::size_t(call(3).Top)], linie);
    // Every call once where it starts and once where it ends, by rows and by columns.
    auto summe = [](const std::vector<std::uint32_t>& v) {
        std::uint32_t s = 0;
        for (const std::uint32_t w : v) s += w;
        return s;
    };
    const std::uint32_t gesamt = summe(alle.zeilen.ab);
    EXPECT_GT(gesamt, 3 * linie + 9);
    EXPECT_EQ(summe(alle.zeilen.bis), gesamt);
    EXPECT_EQ(summe(alle.spalten.ab), gesamt);
    EXPECT_EQ(summe(alle.spalten.bis), gesamt);
    EXPECT_GE(alle.spalten.bis[std::size_t(call(0).Right - 1 + 20)], linie);
    // A call from above the rows starts in the first, one reaching below
    // them ends in the last; calls outside the areas or the rows do not count.
    const DisplayList::Arbeit zwischen = list.Work({-20, call(0).Bottom, 200, call(2).Top});
    EXPECT_EQ(zwischen.zeilen.ab[0], linie); // the long line only
    EXPECT_EQ(zwischen.zeilen.bis.back(), linie);
    EXPECT_EQ(summe(zwischen.spalten.ab), linie);
    const TRect rechts{40, 0, 60, 30};
    EXPECT_EQ(list.Work(alles, {rechts}).zeilen.ab[std::size_t(call(1).Top)], 0u);
    EXPECT_EQ(list.Work(alles, {rechts}).zeilen.ab[std::size_t(call(0).Top)], linie);
    EXPECT_TRUE(list.Work({0, 7, 10, 7}).zeilen.ab.empty());
}

TEST(DisplayList, TheRowIndexFindsWhatMeetsAnAreaAsLookingAtEveryCall) {
    // Random figures of every size, above and left of the origin, far
    // beyond the index's last row, tall enough to skip the rows, empty;
    // indexed in stretches, some calls left beyond the index.
    RecordingCanvas mass;
    DisplayList list(mass);
    std::uint64_t z = 12345;
    auto zufall = [&](std::int64_t lo, std::int64_t hi) {
        z = z * 6364136223846793005ull + 1442695040888963407ull;
        return std::int32_t(lo + std::int64_t((z >> 33) % std::uint64_t(hi - lo + 1)));
    };
    auto figur = [&] {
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
    for (int stretch = 0; stretch < 4; ++stretch) {
        for (int i = 0; i < 500; ++i) figur();
        if (stretch < 3) list.Indizieren(list.Calls().size() - std::size_t(stretch) * 40);
        ASSERT_TRUE(list.Indiziert());
        for (std::size_t k = 0; k < flaechen.size(); ++k) {
            // One area, and several at once (meeting the same rows).
            for (const std::vector<TRect>& areas :
                 {std::vector<TRect>{flaechen[k]}, std::vector<TRect>{flaechen[k], flaechen[(k + 1) % flaechen.size()],
                                                                      flaechen[k]}}) {
                const std::vector<std::uint32_t> alle = list.Meeting(areas);
                const std::vector<std::uint32_t> gefunden = list.Kandidaten(areas);
                EXPECT_EQ(gefunden, alle) << stretch << " " << k;
                // Bands and work of the calls found are those of every call.
                const std::vector<std::int32_t> kanten = {-300, 100, 101, 1700, 3300};
                EXPECT_EQ(list.Bands(kanten, areas, gefunden, 0, gefunden.size()), list.Bands(kanten, areas));
                const TRect rahmen{-300, -300, 3500, 3300};
                const auto w = list.Work(rahmen, areas, gefunden, 0, gefunden.size()), v = list.Work(rahmen, areas);
                EXPECT_TRUE(w.zeilen.ab == v.zeilen.ab && w.spalten.bis == v.spalten.bis) << stretch << " " << k;
            }
        }
    }
    // Worth it for a few rows of many, not for all of them.
    {
        DisplayList zeilen(mass);
        for (std::int32_t y = 0; y < 32000; y += 20) zeilen.Rectangle(0, y, 50, y + 10);
        EXPECT_FALSE(zeilen.IndexLohnt({{0, 100, 50, 140}})); // not indexed
        zeilen.Indizieren();
        EXPECT_TRUE(zeilen.IndexLohnt({{0, 100, 50, 140}}));
        EXPECT_FALSE(zeilen.IndexLohnt({{0, 100, 50, 140}, {0, -300, 50, 33000}}));
    }
    // The work of rows: none where nothing is, more for more rows.
    EXPECT_EQ(list.IndexArbeit(-900, -300), 0.0);
    EXPECT_GT(list.IndexArbeit(100, 200), 0.0);
    EXPECT_GE(list.IndexArbeit(0, 3000), list.IndexArbeit(100, 200) + list.IndexArbeit(1000, 1100));
    // Cleared, the list forgets its index; drawn again, it is indexed anew.
    list.Clear();
    EXPECT_FALSE(list.Indiziert());
    for (int i = 0; i < 100; ++i) figur();
    list.Indizieren();
    EXPECT_EQ(list.Kandidaten({flaechen[0]}), list.Meeting({flaechen[0]}));
}

// An edit of one part of a large drawing replaces that part's stretch in
// place: the list is then the one joined anew from the parts, its index and
// opaque cells included.
TEST(DisplayList, AStretchReplacedInPlaceIsTheListJoinedAnew) {
    Zellen mass;
    std::uint64_t z = 777;
    auto zufall = [&](std::int64_t lo, std::int64_t hi) {
        z = z * 6364136223846793005ull + 1442695040888963407ull;
        return std::int32_t(lo + std::int64_t((z >> 33) % std::uint64_t(hi - lo + 1)));
    };
    // n random figures: lines, tall rectangles (beyond the index's rows),
    // texts with and without opaque cells, state changing between them.
    auto zeichnen = [&](DisplayList& l, int n) {
        for (int i = 0; i < n; ++i) {
            const std::int32_t x = zufall(0, 2000), y = zufall(0, 2000);
            l.Pen.Color = TColor(zufall(0, 3));
            switch (zufall(0, 4)) {
            case 0:
                l.MoveTo(x, y);
                l.LineTo(x + zufall(-50, 50), y + zufall(-50, 50));
                break;
            case 1: l.FillRect({x, y, x + zufall(1, 30), y + zufall(1, 1500)}); break;
            case 2: l.Polyline({{x, y}, {x + 10, y + 10}, {x + 20, y}}); break;
            default:
                l.Brush.Style = zufall(0, 1) ? TBrushStyle::bsSolid : TBrushStyle::bsClear;
                l.TextOut(x, y, std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(x + zufall(1, 90)) +
                                    "," + std::to_string(y + zufall(1, 40)));
                break;
            }
        }
    };
    struct Fall {
        const char* was;
        std::size_t k; // the stretch replaced: 0 the beginning, 1..4 the parts, 5 the end
        int figuren;   // of the new stretch
    };
    const Fall faelle[] = {
        {"the beginning grows", 0, 40}, {"the beginning shrinks", 0, 3},  {"a part, as many calls", 2, 25},
        {"a part grows", 2, 60},       {"a part empties", 3, 0},         {"the end grows", 5, 50},
        {"the last part shrinks", 4, 2},
    };
    for (const bool indiziert : {false, true}) {
        for (const Fall& f : faelle) {
            // The stretches, each as a list of its own; the end follows the parts.
            std::vector<std::unique_ptr<DisplayList>> teile;
            for (int i = 0; i < 6; ++i) {
                teile.push_back(std::make_unique<DisplayList>(mass));
                if (i > 0) CopyCanvasState(*teile[std::size_t(i - 1)], *teile.back());
                zeichnen(*teile.back(), 25);
            }
            auto fuegen = [&](DisplayList& l) {
                l.Clear();
                teile[0]->Replay(l);
                CopyCanvasState(*teile[0], l);
                l.AppendAll({teile[1].get(), teile[2].get(), teile[3].get(), teile[4].get()},
                            [](int n, const std::function<void(int)>& job) {
                                for (int i = 0; i < n; ++i) job(i);
                            });
                l.Append(*teile[5]);
                if (indiziert) l.Indizieren();
            };
            DisplayList liste(mass);
            fuegen(liste);
            ASSERT_EQ(liste.Abschnitte(), 6u);
            DisplayList neu(mass);
            CopyCanvasState(*teile[f.k], neu);
            zeichnen(neu, f.figuren);
            DisplayList alt(mass);
            liste.Abschnitt(f.k, alt);
            EXPECT_EQ(Wiedergabe(alt), Wiedergabe(*teile[f.k])) << f.was;
            liste.Ersetzen(f.k, neu);
            teile[f.k]->Clear();
            teile[f.k]->Append(neu);
            DisplayList frisch(mass);
            fuegen(frisch);

            const std::string was = std::string(f.was) + (indiziert ? ", indexed" : "");
            EXPECT_EQ(Wiedergabe(liste), Wiedergabe(frisch)) << was;
            ASSERT_EQ(liste.Abschnitte(), 6u) << was;
            for (std::size_t j = 0; j < 6; ++j) {
                liste.Abschnitt(j, alt);
                EXPECT_EQ(Wiedergabe(alt), Wiedergabe(*teile[j])) << was << " stretch " << j;
            }
            std::vector<std::uint32_t> alle(liste.Calls().size());
            for (std::uint32_t i = 0; i < alle.size(); ++i) alle[i] = i;
            EXPECT_EQ(liste.Indiziert(), indiziert) << was;
            for (int a = 0; a < 30; ++a) {
                const std::int32_t x = zufall(-100, 2100), y = zufall(-100, 3600);
                const TRect r{x, y, x + zufall(1, 400), y + zufall(1, 300)};
                EXPECT_EQ(liste.Unverdeckt(alle, r), frisch.Unverdeckt(alle, r)) << was;
                EXPECT_EQ(liste.Meeting({r}), frisch.Meeting({r})) << was;
                if (!indiziert) continue;
                EXPECT_EQ(liste.Kandidaten({r}), frisch.Kandidaten({r})) << was;
                EXPECT_EQ(liste.IndexArbeit(r.Top, r.Bottom), frisch.IndexArbeit(r.Top, r.Bottom)) << was;
            }
        }
    }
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
