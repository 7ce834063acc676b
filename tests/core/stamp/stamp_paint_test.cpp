// Stamp drawing, checked as recorded canvas calls at zoom 1 (plan millimetres
// are device units) unless a case says otherwise.
#include "core/base/recording_canvas.h"
#include "core/stamp/stamp.h"
#include "core/base/file_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace beb;

namespace {

TStempel NewStamp(TEArt art, std::int32_t x, std::int32_t y) {
    TStempel s;
    s.BezText.x = x;
    s.BezText.y = y;
    s.Null = TPoint{x, y};
    s.ZeiArt = art;
    s.StempelArtSetzen();
    return s;
}

// Geometry of the recorded calls: "op x,y x,y" plus the text, without state.
std::string Shape(const RecordingCanvas::Call& c) {
    std::string s = c.op;
    for (const TPoint& p : c.pts) s += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
    if (!c.text.empty()) s += " \"" + c.text + "\"";
    return s;
}

std::vector<std::string> Shapes(const RecordingCanvas& rc, const std::string& op = {}) {
    std::vector<std::string> out;
    for (const auto& c : rc.Calls())
        if (op.empty() || c.op == op) out.push_back(Shape(c));
    return out;
}

std::vector<std::string> Paint(TStempel& s, TDarstellung d = TDarstellung::stPlan, const std::string& op = {},
                               double zoom = 1, const PictureFinder* bilder = nullptr) {
    RecordingCanvas rc;
    rc.Bilder = bilder;
    s.Paint(rc, zoom, d, 0, 0);
    return Shapes(rc, op);
}

class FakeFinder : public PictureFinder {
public:
    std::string found;
    bool tooLarge = false;
    mutable std::vector<std::string> asked;
    std::string Find(const std::string& name) const override {
        asked.push_back(name);
        return found;
    }
    bool TooLarge(const std::string&) const override { return tooLarge; }
};

} // namespace

TEST(StampDrawPaint, HiddenStampDrawsNothingNotEvenItsMarks) {
    TStempel s = NewStamp(TEArt::Anmerkung, 100, 50);
    s.SetMarked(true);
    s.kmText.ist = true;
    s.BezText.ist = false;
    EXPECT_TRUE(Paint(s).empty());
    s.BezText.ist = true;
    s.StmSkizzeZeigen = false;
    EXPECT_TRUE(Paint(s).empty());
    s.StmSkizzeZeigen = true;
    EXPECT_FALSE(Paint(s).empty());
}

TEST(StampDrawPaint, AnnotationLinesStepAcrossTheTextDirection) {
    struct Case {
        std::int32_t winkel;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {"TextOut 100,55 \"eins\"", "TextOut 100,60 \"zwei\"", "TextOut 100,65 \"drei\"", "TextOut 100,70 \"vier\""}},
        {90, {"TextOut 105,50 \"eins\"", "TextOut 110,50 \"zwei\"", "TextOut 115,50 \"drei\"", "TextOut 120,50 \"vier\""}},
    };
    for (const Case& c : cases) {
        TStempel s = NewStamp(TEArt::ZeiVier, 100, 50);
        s.IstZA = false;
        s.ZeiT.KommZ1 = "eins";
        s.ZeiT.KommZ2 = "zwei";
        s.ZeiT.KommZ3 = "drei";
        s.ZeiT.KommZ4 = "vier";
        s.ZeiT.KommZ61 = "weg";
        s.BezText.Winkel = c.winkel;
        RecordingCanvas rc;
        s.Paint(rc, 1, TDarstellung::stPlan, 0, 0);
        EXPECT_EQ(Shapes(rc, "TextOut"), c.expected) << c.winkel;
        EXPECT_TRUE(s.ZeiT.KommZ61.empty());
        // Label style: rotated font, its colours, blue on white from the kind's defaults.
        const auto& first = rc.Calls().front();
        EXPECT_EQ(first.font.Size, 3);
        EXPECT_EQ(first.font.Color, clBlue);
        EXPECT_EQ(first.brush, (CanvasBrush{clWhite, TBrushStyle::bsSolid}));
    }
    // An empty line is not drawn, and its place is kept.
    TStempel s = NewStamp(TEArt::ZeiVier, 100, 50);
    s.IstZA = false;
    s.ZeiT.KommZ1.clear();
    s.ZeiT.KommZ3 = "drei";
    EXPECT_EQ(Paint(s, TDarstellung::stPlan, "TextOut"), std::vector<std::string>{"TextOut 100,65 \"drei\""});
}

TEST(StampDrawPaint, AnnotationIndexAndLines) {
    TStempel s = NewStamp(TEArt::Anmerkung, 100, 50);
    s.ZeiT.KommZ1.clear();
    s.ZeiT.IndexText = "a";
    s.ZeiT.IndexAbst = 15;
    s.IstIndex = true;
    s.ZeiT.IndexX = 30;
    s.ZeiT.IndexY = 40;
    s.IstZA = true;
    s.ZeiL.ZeiAX = 180;
    s.ZeiL.ZeiAY = 50;
    s.ZeiL.ZeiAAbstand = 4; // double line, 2 mm each side of M->A
    s.ZeiL.ZeiAWinkel = 0;
    s.ZeiL.ZeiABreite = 2;
    s.ZeiL.ZeiAStift = TPenStyle::psDash;
    s.IstZC = true; // C = (70, 30), single line
    RecordingCanvas rc;
    s.Paint(rc, 1, TDarstellung::stPlan, 0, 0);
    EXPECT_EQ(Shapes(rc), (std::vector<std::string>{
                              "TextOut 85,55 \"a\"",
                              "TextOut 30,40 \"a\"",
                              "Line 100,48 180,48",
                              "Line 100,52 180,52",
                              "Line 100,50 70,30",
                          }));
    EXPECT_EQ(rc.Calls()[2].pen, (CanvasPen{clBlack, TPenStyle::psDash, 2, TPenMode::pmCopy}));
    // Other kinds draw neither index nor lines.
    s.ZeiArt = TEArt::UfwSp;
    EXPECT_TRUE(Paint(s).empty());
}

TEST(StampDrawPaint, RectangleThroughMAndA) {
    TStempel s = NewStamp(TEArt::ZeiVier, 100, 50); // A = (180, 70)
    s.ZeiL.ZeiAVFarbe = clGreen;
    RecordingCanvas rc;
    s.Paint(rc, 2, TDarstellung::stPlan, 0, 0);
    ASSERT_EQ(Shapes(rc), std::vector<std::string>{"Polygon 200,100 200,140 360,140 360,100"});
    EXPECT_EQ(rc.Calls()[0].pen.Color, clGreen);
    EXPECT_EQ(rc.Calls()[0].brush.Style, TBrushStyle::bsClear);
}

TEST(StampDrawPaint, BusbarWithConverterAboveIt) {
    TStempel s = NewStamp(TEArt::Sammelschiene, 100, 50);
    s.ZeiL.IstTr = true;
    s.ZeiL.ZeiAVFarbe = clRed;
    RecordingCanvas rc;
    s.Paint(rc, 1, TDarstellung::stPlan, 0, 0);
    EXPECT_EQ(Shapes(rc), (std::vector<std::string>{
                              "Line 100,50 112,50",
                              "Line 100,50 88,50",
                              "Line 100,50 100,45",      // stub 0..5 mm
                              "Line 100,32 100,27",      // stub 18..23 mm
                              "Ellipse 99,49 101,51",    // dot at M
                              "Ellipse 96,37 104,45",    // circle r 4 at 9 mm
                              "Ellipse 96,32 104,40",    // circle r 4 at 14 mm
                          }));
    EXPECT_EQ(rc.Calls()[0].pen.Width, 3);
    EXPECT_EQ(rc.Calls()[4].brush, (CanvasBrush{clRed, TBrushStyle::bsSolid}));
    EXPECT_EQ(rc.Calls()[5].brush.Style, TBrushStyle::bsClear);
}

TEST(StampDrawPaint, KmLabelBelowMWithTickOnScreenAndPaper) {
    TStempel s = NewStamp(TEArt::BlitzPfeil, 100, 50);
    s.kmText.ist = true; // defaults: angle 90, distance 10, "75,500"
    EXPECT_EQ(Paint(s), (std::vector<std::string>{"TextOut 100,60 \"75,500\"", "Line 100,60 100,80"}));
    EXPECT_EQ(Paint(s, TDarstellung::stDruck), (std::vector<std::string>{"TextOut 100,-60 \"75,500\"",
                                                                          "Line 100,-60 100,-75"}));
}

TEST(StampDrawPaint, PictureWithFrameOrMissingMessage) {
    TStempel s = NewStamp(TEArt::Anmerkung, 50, 80);
    s.ZeiT.KommZ1.clear();
    s.StempelBildZeigen = true;
    s.StempelBildRandZeigen = true;
    s.StempelBildInhalt = "bild.bmp";
    s.StempelBildBreite = 200;
    s.StempelBildHoehe = 100;
    s.StempelBildRandFarbe = clNavy;

    FakeFinder finder;
    finder.found = "/plaene/bild.bmp";
    RecordingCanvas rc;
    rc.Bilder = &finder;
    s.Paint(rc, 1, TDarstellung::stPlan, 0, 0);
    EXPECT_EQ(Shapes(rc), (std::vector<std::string>{"Rectangle 49,28 151,80",
                                                     "StretchDraw 50,29 150,79 \"/plaene/bild.bmp\""}));
    EXPECT_EQ(rc.Calls()[0].pen.Color, clNavy);
    EXPECT_EQ(finder.asked, std::vector<std::string>{"bild.bmp"});

    // Without the frame the picture keeps its place R above M.
    s.StempelBildRandZeigen = false;
    EXPECT_EQ(Paint(s, TDarstellung::stPlan, {}, 1, &finder),
              std::vector<std::string>{"StretchDraw 50,29 150,79 \"/plaene/bild.bmp\""});

    finder.found.clear();
    EXPECT_EQ(Paint(s, TDarstellung::stPlan, {}, 1, &finder),
              (std::vector<std::string>{"TextOut 55,85 \"Bilddatei bild.bmp fehlt\"",
                                        "TextOut 55,92 \"auf dem aktuellen Pfad vom Programm Kelvor.exe.\""}));
    // There, but too large to decode: said so, not "fehlt".
    finder.tooLarge = true;
    EXPECT_EQ(Paint(s, TDarstellung::stPlan, {}, 1, &finder),
              (std::vector<std::string>{"TextOut 55,85 \"Bilddatei bild.bmp ist zu groß\"",
                                        "TextOut 55,92 \"zum Zeichnen.\""}));
}

TEST(StampDrawPaint, SelectionMarksOfAMarkedSection) {
    TStempel s = NewStamp(TEArt::UfwGleis, 100, 50); // A (140,50), C (58,92), B and D 3 mm out
    s.ZeiL.ZeiCWinkel = 90;
    s.SetMarked(true);
    RecordingCanvas rc;
    s.Paint(rc, 1, TDarstellung::stPlan, 0, 0);
    const auto shapes = Shapes(rc);
    // Frame 58..140 x 50..92 grown by 5, name above and below it, the index
    // area, the origin square, then the points A, C, B, D.
    EXPECT_EQ(shapes, (std::vector<std::string>{
                          "Polygon 53,45 145,45 145,97 53,97",
                          "TextOut 53,42 \"leer\"",
                          "TextOut 53,110 \"leer\"",
                          "Polygon 100,50 100,50 100,50 100,50",
                          "Rectangle 99,49 101,51",
                          "TextOut 140,43 \"A\"",
                          "Rectangle 139,49 141,51",
                          "TextOut 58,85 \"C\"",
                          "Rectangle 57,91 59,93",
                          "TextOut 103,43 \"B\"",
                          "Rectangle 102,49 104,51",
                          "TextOut 100,46 \"D\"",
                          "Rectangle 99,52 101,54",
                      }));
    EXPECT_EQ(rc.Calls()[0].pen, (CanvasPen{clRed, TPenStyle::psDot, 1, TPenMode::pmCopy}));
    EXPECT_EQ(rc.Calls()[1].brush, (CanvasBrush{clSilver, TBrushStyle::bsSolid}));

    // Not on print, and not when not marked.
    EXPECT_TRUE(Paint(s, TDarstellung::stDruck).empty());
    s.SetMarked(false);
    EXPECT_TRUE(Paint(s).empty());
}

TEST(StampDrawPaint, MarksFollowThePointsWhenNullDiffersFromM) {
    // After the move tool M has left Null behind; the marks of B and D still
    // sit on the lines from M, and the index area on the index text.
    TStempel s = NewStamp(TEArt::Sammelschiene, 100, 50);
    s.IstZC = s.IstZD = false;
    s.Schieben(0, 0, 10, 0); // M (110, 50), Null stays (100, 50)
    s.IstIndex = true;
    s.ZeiT.IndexX = 30;
    s.ZeiT.IndexY = 40;
    s.SetMarked(true);
    s.ZiehStempel = true;
    RecordingCanvas rc;
    s.Paint(rc, 1, TDarstellung::stPlan, 3, 0); // offsets only move the marks
    const auto shapes = Shapes(rc);
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), "TextOut 116,43 \"B\""), shapes.end());
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), "Polygon 31,32 43,32 43,42 31,42"), shapes.end());
    // While dragged: the grey frame and the corner's plan position.
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), "TextOut 88,37 \"105,45\""), shapes.end());
    EXPECT_EQ(rc.Calls()[1].brush, (CanvasBrush{clGray, TBrushStyle::bsSolid}));
    EXPECT_EQ(rc.Calls()[1].pen.Width, 2);
    // The busbar's own strokes are not shifted by the offsets.
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), "Line 110,50 122,50"), shapes.end());
}

TEST(StampDrawPaint, DamagedCoordinatesStopTheStampNotThePlan) {
    TStempel s = NewStamp(TEArt::ZeiVier, 100, 50);
    s.ZeiL.ZeiAX = 2000000000;
    s.kmText.ist = true;
    RecordingCanvas rc;
    EXPECT_NO_THROW(s.Paint(rc, 3, TDarstellung::stPlan, 0, 0));
}

TEST(StampDrawPaint, PicturesAreLookedUpBesideThePlanAndTheProgram) {
    struct Host : DefaultHost {
        std::vector<std::string> files;   // readable pictures
        std::vector<std::string> damaged; // files that are no picture
        bool fileExists(const std::string& p) const override {
            return std::find(files.begin(), files.end(), p) != files.end() ||
                   std::find(damaged.begin(), damaged.end(), p) != damaged.end();
        }
        std::optional<Size> pictureSize(const std::string& p) const override {
            if (std::find(files.begin(), files.end(), p) == files.end()) return std::nullopt;
            return Size{8, 8};
        }
        std::string programDir() const override { return "/prog"; }
    } host;
    const HostPictureFinder finder(host, "/plaene");
    EXPECT_EQ(finder.Find("bild.bmp"), "");
    host.damaged = {"bild.bmp", "/plaene/bild.bmp", "/prog/bild.bmp"};
    EXPECT_EQ(finder.Find("bild.bmp"), ""); // there, but no picture: missing
    host.files = {"/prog/bild.bmp"};
    EXPECT_EQ(finder.Find("bild.bmp"), "/prog/bild.bmp");
    host.files.push_back("/plaene/bild.bmp");
    EXPECT_EQ(finder.Find("bild.bmp"), "/plaene/bild.bmp");
    // The current folder comes after the plan's and the program's.
    host.files.push_back("bild.bmp");
    EXPECT_EQ(finder.Find("bild.bmp"), "/plaene/bild.bmp");
    EXPECT_EQ(finder.Find(""), "");
    // A folder a picture dialog chose in comes first, for finders made after
    // the choice.
    RememberPictureFolder("/bilder");
    host.files.push_back("/bilder/bild.bmp");
    EXPECT_EQ(finder.Find("bild.bmp"), "/plaene/bild.bmp");
    EXPECT_EQ(HostPictureFinder(host, "/plaene").Find("C:\\alt\\bild.bmp"), "/bilder/bild.bmp");
    ForgetPictureFolders();
}
