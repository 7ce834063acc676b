// The sheet under the plan: edge, frame, fold marks, picture, footer, stamps.
#include "sheetdraw_test_support.h"

#include <gtest/gtest.h>

namespace beb::sheettest {
namespace {

struct SheetDrawTest : ::testing::Test {
    FakeHost host;
    TSchriftfeld s{host}; // 420 x 297, layout 2005
    RecordingCanvas c;
};

TEST_F(SheetDrawTest, FoldMarksFollowTheSheetFormat) {
    struct Case {
        int format;
        std::vector<int> ticks;
        std::vector<int> rows; // y of the ticks across the margins
    };
    const Case cases[] = {
        {0, {}, {}},                                        // A4 210 x 297
        {1, {210, 115}, {}},                                // 420 x 297
        {3, {210, 305, 400, 590}, {}},                      // 780 x 297
        {4, {210, 400, 590, 780}, {}},                      // 970 x 297
        {11, {210, 305, 400, 590, 780, 970}, {594, 297}},   // 1160 x 891
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format);
        s.PG(k.format);
        s.schDarst = 2;
        RecordingCanvas rc;
        PaintSheet(s, rc);
        EXPECT_EQ(TopTicks(rc), k.ticks);
        for (int x : k.ticks) EXPECT_TRUE(FindLine(rc, x, s.Planhoehe - 5, x, s.Planhoehe));
        for (int y : k.rows) {
            EXPECT_TRUE(FindLine(rc, 0, y, 20, y));
            EXPECT_TRUE(FindLine(rc, s.PlanBreite - 5, y, s.PlanBreite, y));
        }
    }
}

TEST_F(SheetDrawTest, FrameWhileTheRepaintTimerRuns) {
    struct Case {
        bool takt;
        TDragModes mode;
        bool edge;
        TColor lines; // colour of the four frame lines, 0 when none
        bool frameRect;
    };
    const Case cases[] = {
        {false, TDragModes::dmNichts, true, 0, true},
        {true, TDragModes::dmZiehen, true, clBlue, false},
        {true, TDragModes::dmSchieben, false, clRed, false},
        {true, TDragModes::dmNeu, false, 0, false},
    };
    s.schDarst = 2;
    s.RandFarbe = clGreen;
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.mode));
        RecordingCanvas rc;
        PaintSheet(s, rc, {.takt = k.takt, .mode = k.mode});
        EXPECT_EQ(FindBox(rc, "Rectangle", 0, 0, 420, 297) != nullptr, k.edge);
        EXPECT_EQ(FindBox(rc, "Rectangle", 20, 5, 415, 292) != nullptr, k.frameRect);
        const Call* top = FindLine(rc, 20, 5, 415, 5);
        ASSERT_EQ(top != nullptr, k.lines != 0);
        if (top) {
            EXPECT_EQ(top->pen.Color, k.lines);
            EXPECT_EQ(top->pen.Width, 2);
            EXPECT_TRUE(FindLine(rc, 20, 292, 20, 5));
        }
        const Call* filing = FindLine(rc, 0, 148, 20, 148); // hoehe - 149
        ASSERT_TRUE(filing);
        EXPECT_EQ(filing->pen.Color, clGreen);
    }
}

TEST_F(SheetDrawTest, CoverSheetPrintout) {
    RecordingCanvas pc(600);
    s.schDarst = 0;
    s.MehrSeite = 1;
    s.SchFarbe = clRed;
    s.GWZeigen = true;
    s.GV[1].EAnzeige = "Technik";
    s.SchriftBild = "kopf.bmp";
    host.pictures["kopf.bmp"] = HostServices::Size{60, 40};
    s.SchriftBildBreite = 60;
    s.SchBildneben = true;
    s.Paint(pc, 10, TDarstellung::stDeckDruck, TRect{25, 10, 200, 287}, 210, 297, 7, 9, false,
            TDragModes::dmNichts);

    // The frame comes from the caller, y points up, printer pens are doubled.
    const Call* frame = FindBox(pc, "Rectangle", 250, -2870, 2000, -100);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pen.Width, 4);
    EXPECT_EQ(frame->pen.Color, clBlack);
    EXPECT_TRUE(FindLine(pc, 0, -1480, 250, -1480));
    EXPECT_EQ(s.SchFarbe, clBlack); // for good
    EXPECT_TRUE(Calls(pc, "StretchDraw").empty());
    EXPECT_FALSE(FindLine(pc, 2100, 0, 2100, -50)); // no fold ticks
    EXPECT_FALSE(FindText(pc, "Gesamtverbindung(en)"));
    EXPECT_FALSE(HasTextContaining(pc, "GV Auswahl"));
    // The whole block with the cover texts; the stamps refer to its top.
    EXPECT_TRUE(FindText(pc, "Inhaltsverzeichnis"));
    EXPECT_TRUE(FindText(pc, "Blatt 1+"));
    EXPECT_TRUE(FindText(pc, "Änderung"));
    EXPECT_EQ(s.BlauStY, 287 - 121);
}

TEST_F(SheetDrawTest, PicturePlaceAndLookup) {
    struct Case {
        bool neben;
        int layout;
        std::map<std::string, std::optional<HostServices::Size>> files;
        std::string drawn; // "" when the file is missing
        TRect rect;
        std::vector<std::string> remembered = {}; // folders the picture dialogs chose in
        std::vector<std::string> tooLarge = {};
    };
    const HostServices::Size kopf{60, 40};
    const Case cases[] = {
        {true, 0, {{"kopf.bmp", kopf}}, "kopf.bmp", {355, 148, 415, 188}},
        {true, 1, {{"/plaene/kopf.bmp", kopf}}, "/plaene/kopf.bmp", {355, 192, 415, 232}},
        {true, 2, {{"/prog/kopf.bmp", kopf}}, "/prog/kopf.bmp", {355, 252, 415, 292}},
        {true, 0, {}, "", {}},
        // There but no readable picture: missing, and a readable one further on is taken.
        {true, 0, {{"kopf.bmp", std::nullopt}}, "", {}},
        {true, 1, {{"kopf.bmp", std::nullopt}, {"/prog/kopf.bmp", kopf}}, "/prog/kopf.bmp", {355, 192, 415, 232}},
        // The picture is drawn at the size it has now.
        {true, 0, {{"kopf.bmp", HostServices::Size{30, 20}}}, "kopf.bmp", {385, 168, 415, 188}},
        // The folders the picture dialogs chose in come first, newest first.
        {true, 0, {{"/plaene/kopf.bmp", kopf}, {"/bilder/kopf.bmp", kopf}, {"/alt/kopf.bmp", kopf}},
         "/bilder/kopf.bmp", {355, 148, 415, 188}, {"/bilder", "/alt"}},
        // Too large to decode: said as such, and a readable one further on is taken.
        {true, 0, {{"/plaene/kopf.bmp", std::nullopt}}, "", {}, {}, {"/plaene/kopf.bmp"}},
        {true, 0, {{"/plaene/kopf.bmp", std::nullopt}, {"kopf.bmp", kopf}}, "kopf.bmp", {355, 148, 415, 188}, {},
         {"/plaene/kopf.bmp"}},
        // Beside the plan and the program before the current folder.
        {false, 0, {{"kopf.bmp", kopf}, {"/prog/kopf.bmp", kopf}}, "/prog/kopf.bmp", {355, 252, 415, 292}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.drawn);
        host.pictures = k.files;
        host.tooLarge = k.tooLarge;
        ForgetPictureFolders();
        for (auto it = k.remembered.rbegin(); it != k.remembered.rend(); ++it) RememberPictureFolder(*it);
        s.SchriftBild = "kopf.bmp";
        s.SchriftBildBreite = 60;
        s.SchriftBildHoehe = 40;
        s.SchBildneben = k.neben;
        s.schDarst = k.layout;
        s.PfadDatei = "/plaene/a.beb";
        RecordingCanvas rc;
        PaintSheet(s, rc);
        const auto bilder = Calls(rc, "StretchDraw");
        if (k.drawn.empty()) {
            EXPECT_TRUE(bilder.empty());
            // Said in the picture's place (355, 148)-(415, 188), which lies
            // above the block: 40 and 30 mm above its foot, within its
            // width, fitted to it (the recording canvas's letters are wide).
            const auto beginnt = [&](const std::string& anfang) {
                for (const Call& t : rc.Calls())
                    if (t.op == "TextOut" && t.text.rfind(anfang, 0) == 0) return &t;
                return static_cast<const Call*>(nullptr);
            };
            EXPECT_EQ(At(beginnt("Bilddatei")), (TPoint{356, 148}));
            EXPECT_EQ(At(beginnt(k.tooLarge.empty() ? "auf dem" : "zum")), (TPoint{356, 158}));
            if (!k.tooLarge.empty()) {
                EXPECT_FALSE(HasTextContaining(rc, "fehlt"));
            }
            continue;
        }
        ASSERT_EQ(bilder.size(), 1u);
        EXPECT_EQ(bilder[0]->text, k.drawn);
        EXPECT_EQ(bilder[0]->pts[0], (TPoint{k.rect.Left, k.rect.Top}));
        EXPECT_EQ(bilder[0]->pts[1], (TPoint{k.rect.Right, k.rect.Bottom}));
    }
    ForgetPictureFolders();
    // Beside the picture the 2006 block moves left by the picture's width.
    EXPECT_EQ(s.Points(), (TRect{355 - 180, 188, 355, 292}));
}

// A picture larger than the room the frame leaves it is scaled into that
// room, its proportions kept: 3000 x 2000 pixels are no 3000 x 2000 mm.
TEST_F(SheetDrawTest, ALargePictureIsScaledIntoItsRoom) {
    struct Case {
        bool neben;
        int layout;
        TRect rect;       // where it is drawn (frame 20, 5, 415, 292)
        int blockRechts;  // the 2006 block's right edge
    } cases[] = {
        {false, 2, {20, 29, 415, 292}, 0},    // the whole frame's width
        {false, 0, {200, 149, 415, 292}, 200}, // beside the block, which keeps its 180 mm
        {true, 0, {141, 5, 415, 188}, 415},   // above the block: its height rules
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.layout);
        host.pictures = {{"/plaene/gross.bmp", HostServices::Size{3000, 2000}}};
        ForgetPictureFolders();
        s.SchriftBild = "gross.bmp";
        s.SchBildneben = k.neben;
        s.schDarst = k.layout;
        s.PfadDatei = "/plaene/a.beb";
        RecordingCanvas rc;
        PaintSheet(s, rc);
        const auto bilder = Calls(rc, "StretchDraw");
        ASSERT_EQ(bilder.size(), 1u);
        EXPECT_EQ(bilder[0]->pts[0], (TPoint{k.rect.Left, k.rect.Top}));
        EXPECT_EQ(bilder[0]->pts[1], (TPoint{k.rect.Right, k.rect.Bottom}));
        // The measure stays the picture's pixels, as the dialog shows them.
        EXPECT_EQ(s.SchriftBildBreite, 3000);
        if (k.layout == 0) {
            EXPECT_EQ(s.Points().Right, k.blockRechts);
        }
    }
}

TEST_F(SheetDrawTest, StampsReferToTheTitleBlock) {
    struct Case {
        int format, layout, mehrSeite, blau;
        TDarstellung target;
        int blauStY, blauStX;
    };
    const Case cases[] = {
        {1, 0, 0, 2, TDarstellung::stPlan, 292 - 121, 235 - 17},
        {6, 0, 1, 2, TDarstellung::stPlan, 538, 595 - 17},       // Round(589 - 50.5), ties to even
        {6, 0, 1, 2, TDarstellung::stDeckBlatt, 589 - 121, 595 - 17},
        {1, 0, 0, 0, TDarstellung::stPlan, 292 - 121, 777},       // no stamp: BlauStX stays
        {1, 1, 0, 2, TDarstellung::stPlan, 292 - 77, 252 - 17},   // layout 2005: its own corner
        {1, 2, 0, 2, TDarstellung::stPlan, 292 - 121, 235 - 17},  // no block: where the 2006 block would be
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format * 100 + k.layout * 10 + k.mehrSeite);
        s.PG(k.format);
        s.schDarst = k.layout;
        s.MehrSeite = k.mehrSeite;
        s.BlauInfo = k.blau;
        s.BlauStX = 777;
        RecordingCanvas rc;
        PaintSheet(s, rc, {.target = k.target});
        EXPECT_EQ(s.BlauStY, k.blauStY);
        EXPECT_EQ(s.BlauStX, k.blauStX);
        if (k.blau == 0) {
            EXPECT_FALSE(FindText(rc, "Abnahmeplan"));
            continue;
        }
        const Call* t = FindText(rc, "Abnahmeplan");
        ASSERT_TRUE(t);
        EXPECT_EQ(At(t), (TPoint{k.blauStX + 19, k.blauStY + 2}));
        EXPECT_EQ(t->font.Color, clNavy);
        const Call* box = FindBox(rc, "Polygon", k.blauStX + 17, k.blauStY, k.blauStX + 17 + 68, k.blauStY + 15);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->pen.Width, 2);
        EXPECT_EQ(box->brush.Style, TBrushStyle::bsClear);
    }
    if (HasFailure()) return;

    // On the printer the frame is narrower and lower, the pen wider.
    s.PG(1);
    s.schDarst = 0;
    s.MehrSeite = 0;
    s.BlauInfo = 5;
    s.NeuRotPlan = true;
    RecordingCanvas pc(600);
    PaintSheet(s, pc, {.target = TDarstellung::stDruck, .zoom = 10});
    EXPECT_TRUE(FindBox(pc, "Polygon", 2350, -1840, 2350 + 750, -1710));
    EXPECT_EQ(FindBox(pc, "Polygon", 2350, -1840, 2350 + 750, -1710)->pen.Width, 6);
    EXPECT_TRUE(FindText(pc, "Nur zur Information"));
    EXPECT_TRUE(FindBox(pc, "Rectangle", 4150 - 800, -1840, 4150 - 300, -1710));
    RecordingCanvas rc;
    PaintSheet(s, rc);
    const Call* neu = FindText(rc, "Neuer Plan");
    ASSERT_TRUE(neu);
    EXPECT_EQ(At(neu), (TPoint{415 - 76, 173}));
    EXPECT_EQ(neu->font.Color, clRed);
    EXPECT_TRUE(FindBox(rc, "Rectangle", 415 - 80, 172, 415 - 18, 186));
}

TEST_F(SheetDrawTest, FooterWritesUpwardsBesideTheFrame) {
    s.PfadDatei = "/plaene/Bahnhof Ost.beb";
    s.RandFarbe = clTeal;
    PaintSheet(s, c);
    const Call* zeit = FindText(c, "10.12.2026 09:05:07  Kelvor.exe Version:0.90b ");
    ASSERT_TRUE(zeit);
    EXPECT_EQ(At(zeit), (TPoint{16, 292}));
    EXPECT_EQ(zeit->font.Escapement, 900);
    EXPECT_EQ(zeit->font.Color, clTeal);
    EXPECT_EQ(zeit->brush.Color, clWhite);
    const Call* datei = FindText(c, "Datei: /plaene/Bahnhof Ost.beb");
    ASSERT_TRUE(datei);
    EXPECT_EQ(At(datei), (TPoint{13, 292}));
    // The font is upright again for whatever follows.
    EXPECT_EQ(c.Font.Escapement, 0);
}

TEST_F(SheetDrawTest, HitRectangleAndTextGroundPerLayout) {
    s.SchGelbunterlegen = true;
    PaintSheet(s, c);
    EXPECT_EQ(s.Points(), (TRect{252, 232, 415, 292}));
    EXPECT_EQ(s.SchriftHFarbe, clYellow);
    EXPECT_TRUE(FindBox(c, "Polygon", 252, 232, 415, 292));
    EXPECT_EQ(FindText(c, "Planverfasser")->brush.Color, clYellow);

    // Without a title block the last rectangle stays.
    s.schDarst = 2;
    s.SchGelbunterlegen = false;
    RecordingCanvas rc;
    PaintSheet(s, rc);
    EXPECT_EQ(s.Points(), (TRect{252, 232, 415, 292}));
    EXPECT_EQ(s.SchriftHFarbe, clYellow);
    EXPECT_FALSE(FindText(rc, "Planverfasser"));

    // Crossed out by both diagonals, width 3.
    s.schDarst = 0;
    s.SchDurchst = true;
    RecordingCanvas dc;
    PaintSheet(s, dc);
    EXPECT_EQ(s.Points(), (TRect{235, 188, 415, 292}));
    EXPECT_EQ(s.SchriftHFarbe, clWhite);
    ASSERT_TRUE(FindLine(dc, 235, 188, 415, 292));
    EXPECT_EQ(FindLine(dc, 235, 188, 415, 292)->pen.Width, 3);
    EXPECT_TRUE(FindLine(dc, 235, 292, 415, 188));
}

} // namespace
} // namespace beb::sheettest
