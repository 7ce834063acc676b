// The free place for a box a switch shows: on the sheet, over nothing drawn,
// as near as can be to where it was asked for.
#include "core/base/free_place.h"

#include <gtest/gtest.h>

#include <string>

namespace beb {
namespace {

// A sheet of 420 x 297 mm drawn at zoom 2, its frame 20, 5, 415, 292.
constexpr TRect kRahmen{20, 5, 415, 292};

struct Fall {
    const char* was;
    TRect belegt;     // one part of the drawing, plan mm; empty for none
    TRect box;        // where the box asks to be
    TRect erwartet;   // where it goes
    bool hinweis;     // whether a note says so
};

TEST(FreePlace, TheBoxGoesToTheNearestFreePlaceOnTheSheet) {
    const Fall faelle[] = {
        {"free and on the sheet: stays", {}, {100, 100, 200, 150}, {100, 100, 200, 150}, false},
        {"beside a part: stays", {300, 100, 350, 150}, {100, 100, 200, 150}, {100, 100, 200, 150}, false},
        {"off the right edge: moves in", {}, {350, 100, 450, 150}, {315, 100, 415, 150}, true},
        {"above the sheet: moves down", {}, {100, -60, 200, -10}, {100, 5, 200, 55}, true},
        {"left of the frame: moves right", {}, {0, 100, 100, 150}, {20, 100, 120, 150}, true},
        // Over a part 10 mm high: one millimetre of air below it is nearest.
        {"over a part: moves clear", {0, 100, 420, 110}, {100, 95, 200, 145}, {100, 111, 200, 161}, true},
        {"larger than the frame: keeps to the sheet", {}, {-50, 0, 450, 100}, {-50, 5, 450, 105}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Belegung b(420, 297, 2);
        if (f.belegt.Right > f.belegt.Left) b.Belegen(f.belegt);
        const Platzwahl p = PlatzWaehlen(b, f.box, kRahmen, "Die Tabelle");
        EXPECT_EQ(p.box, f.erwartet);
        EXPECT_EQ(!p.hinweis.empty(), f.hinweis) << p.hinweis;
        if (f.hinweis) {
            EXPECT_EQ(p.hinweis.rfind("Die Tabelle", 0), 0u) << p.hinweis;
        }
    }
}

TEST(FreePlace, NoFreePlaceKeepsTheBoxOnTheSheetAndSaysSo) {
    Belegung b(420, 297, 2);
    b.Belegen({0, 0, 420, 297});
    const Platzwahl p = PlatzWaehlen(b, {380, 280, 480, 330}, kRahmen, "Das rF-Diagramm");
    EXPECT_EQ(p.box, (TRect{315, 242, 415, 292}));
    EXPECT_NE(p.hinweis.find("kein freier Platz"), std::string::npos) << p.hinweis;
}

// What a drawing inks is taken: a text's cell, a filled figure whole, an
// unfilled one only along its outline (a frame around the sheet leaves its
// inside free).
TEST(FreePlace, TheDrawingMarksWhatItInks) {
    Belegung b(420, 297, 2);
    b.Brush.Style = TBrushStyle::bsClear;
    b.Rectangle(2 * 20, 2 * 5, 2 * 415, 2 * 292);
    EXPECT_FALSE(b.Belegt({30, 30, 400, 280}));
    EXPECT_TRUE(b.Belegt({19, 30, 21, 40}));

    b.Brush.Style = TBrushStyle::bsSolid;
    b.Rectangle(2 * 100, 2 * 100, 2 * 110, 2 * 110);
    EXPECT_TRUE(b.Belegt({104, 104, 106, 106}));

    b.Font.Size = 10;
    b.TextAlign = TA_LEFT | TA_TOP;
    b.TextOut(2 * 200, 2 * 200, "Gesamtverbindung");
    EXPECT_TRUE(b.Belegt({205, 201, 206, 202}));
    EXPECT_FALSE(b.Belegt({200, 220, 210, 230}));

    // A text turned a quarter runs upward from its anchor.
    b.Font.Escapement = 900;
    b.TextOut(2 * 300, 2 * 250, "Kilometer");
    EXPECT_TRUE(b.Belegt({301, 240, 302, 241}));
    EXPECT_FALSE(b.Belegt({310, 240, 320, 241}));
}

} // namespace
} // namespace beb
