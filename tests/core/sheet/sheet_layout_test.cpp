// The two title-block layouts and the change notes.
#include "core/base/numeric.h"
#include "core/sheet/sheet_paint.h"
#include "core/sheet/sheet_tables.h"
#include "sheetdraw_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace beb::sheettest {
namespace {

// Device point of a sheet position at zoom 10.
TPoint P(double x, double y) { return {Round((long double)x * 10), Round((long double)y * 10)}; }

struct Layout2006Test : ::testing::Test {
    FakeHost host;
    TSchriftfeld s{host};
    // 420 x 297 sheet, no picture: the block's corners.
    static constexpr double R0 = 415, B = 292, X0 = 235, xm = 291.5, xn = 334.5, xb = 361, Y0 = 188, Yc = 258.5,
                            Ys = 272;
    Layout2006Test() { s.schDarst = 0; }
    void Paint(RecordingCanvas& c, TDarstellung d = TDarstellung::stPlan) { PaintSheet(s, c, {.target = d, .zoom = 10}); }
};

TEST_F(Layout2006Test, MultiSheetPlanShowsOnlyTheLowerStrip) {
    s.MehrSeite = 1;
    s.Barcode = "0123456789";
    RecordingCanvas plan;
    Paint(plan);
    EXPECT_EQ(s.Points(), (TRect{235, 258, 415, 292})); // Round(258.5), ties to even
    EXPECT_TRUE(FindLine(plan, P(R0, Y0).X, P(R0, Y0).Y, P(R0, B).X, P(R0, B).Y));
    EXPECT_TRUE(FindLine(plan, P(X0, Yc).X, P(X0, Yc).Y, P(R0, Yc).X, P(R0, Yc).Y));
    EXPECT_FALSE(FindLine(plan, P(X0, Y0).X, P(X0, Y0).Y, P(R0, Y0).X, P(R0, Y0).Y));
    for (const char* oben : {"Index", "Auftragnehmer", "Bauherr", "E", "*0123456789*"})
        EXPECT_FALSE(FindText(plan, oben)) << oben;
    EXPECT_TRUE(FindText(plan, "Erstellt"));
    EXPECT_TRUE(FindText(plan, s.Bahnhof1.t));

    RecordingCanvas cover;
    Paint(cover, TDarstellung::stDeckBlatt);
    EXPECT_TRUE(FindText(cover, "Auftragnehmer"));
    EXPECT_TRUE(FindLine(cover, P(X0, Y0).X, P(X0, Y0).Y, P(R0, Y0).X, P(R0, Y0).Y));
    // The cover shows its own titles in place of the station lines.
    EXPECT_EQ(At(FindText(cover, "Beeinflussungsberechnung")), P(xm + 72.5, Yc + 13.5));
    EXPECT_FALSE(FindText(cover, s.Bahnhof1.t));
}

TEST_F(Layout2006Test, BarcodeOnlyWithExactlyTenCharacters) {
    for (const std::string code : {"0123456789", "012345678", "01234567890"}) {
        SCOPED_TRACE(code);
        s.Barcode = code;
        RecordingCanvas c;
        Paint(c);
        const auto bars = Texts(c, "*" + code + "*");
        if (code.size() != 10) {
            EXPECT_TRUE(bars.empty());
            continue;
        }
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0]->font.Name, kBarcodeFontName);
        EXPECT_EQ(bars[0]->font.Size, Round(87.5L));
        EXPECT_EQ(At(bars[0]), P(xb + 30, Y0 + 16.5));
        EXPECT_EQ(RecordingCanvas::FormatAlign(bars[0]->align), "center,top");
        EXPECT_EQ(bars[1]->font.Name, "Arial");
        EXPECT_EQ(At(bars[1]), P(xb + 30, Y0 + 25));
    }
}

TEST_F(Layout2006Test, DraftLetterAndIssueNumber) {
    s.AendZahl = 0;
    s.Indexzahl = 2;
    s.EntwurfBest = true;
    RecordingCanvas entwurf;
    Paint(entwurf);
    EXPECT_EQ(At(FindText(entwurf, "E")), P(xb + 2, Y0 + 16.5));
    EXPECT_EQ(At(FindText(entwurf, "01.03")), P(R0 - 40, B - 8));

    s.EntwurfBest = false;
    RecordingCanvas bestand;
    Paint(bestand);
    EXPECT_EQ(At(FindText(bestand, "B")), P(xb + 2, Y0 + 16.5));
    EXPECT_FALSE(HasTextContaining(bestand, ".03"));
}

TEST_F(Layout2006Test, PlannerFieldByFirm) {
    struct Case {
        int firma;
        std::string logo; // file present; "" for none
        TRect rect;       // logo rectangle in mm
        std::vector<std::pair<std::string, double>> texts; // text, y below Ys
    };
    const std::string f1 = s.Planverfasser1, f2 = "Zweite Zeile", f3 = "Dritte Zeile";
    s.Planverfasser2 = f2;
    s.Planverfasser3 = f3;
    s.Auftragnehmer2 = "AN"; // by default the planner firm too
    const Case cases[] = {
        {1, "vaziv_logo.bmp", {260, 273, 269, 282}, {{"Planverfasser", 3}, {f1, 5.5}, {f2, 10}, {f3, 18}}},
        {3, "planer3_logo.bmp", {246, 273, 270, 287}, {{"Planver-", 3}, {"fasser", 6}, {f2, 15.3}, {f3, 19.3}}},
        {2, "planer2_logo.bmp", {246, 273, 270, 287}, {{"Planver-", 1}, {"fasser", 4}}},
        {4, "planer4_logo.bmp", {236, 277, 270, 286}, {{"Planverfasser", 3}, {f2, 15.3}}},
        {5, "betreiber_logo.bmp", {261, 273, 269, 279}, {{f1, 8.5}, {f2, 14}, {f3, 18}}},
        {0, "betreiber_logo.bmp", {261, 273, 269, 279}, {{f1, 5.5}}},
        {3, "", {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.firma);
        s.PlanerFirmenIndex = k.firma;
        host.pictures.clear();
        if (!k.logo.empty()) host.pictures[k.logo] = HostServices::Size{10, 10};
        RecordingCanvas c;
        Paint(c);
        const Call* logo = FindBox(c, "StretchDraw", k.rect.Left * 10, k.rect.Top * 10, k.rect.Right * 10,
                                   k.rect.Bottom * 10);
        if (k.logo.empty()) {
            // Without its logo the field stays empty, texts too.
            EXPECT_TRUE(Calls(c, "StretchDraw").empty());
            for (const char* t : {"Planver-", "fasser", "Zweite Zeile", "Dritte Zeile"}) EXPECT_FALSE(FindText(c, t));
            continue;
        }
        ASSERT_TRUE(logo);
        EXPECT_EQ(logo->text, k.logo);
        for (const auto& [text, dy] : k.texts) {
            // A long name is drawn fitted to the field (the recording
            // canvas's letters are wide): found by its beginning.
            const Call* t = FindTextStarting(c, text.substr(0, 10));
            ASSERT_TRUE(t) << text;
            EXPECT_EQ(At(t), P(X0 + 1, Ys + dy)) << text;
        }
    }
}

TEST_F(Layout2006Test, ChangeRowsRevisionsAndReferences) {
    s.Aend.resize(5, s.Aend[0]);
    s.AendAnzahl = 5;
    for (int k = 0; k < 5; ++k) s.Aend[std::size_t(k)].AendZeile1 = "Änderung Nr " + std::to_string(k + 1);
    s.Aend[1].AendZeile1.clear();
    s.Aend[0].AendVFarbe = clGreen;
    s.Indexx.resize(2, s.Indexx[0]);
    s.IndexAnzahl = 2;
    s.Indexx[0].IndexText = "a";
    s.Indexx[1].IndexText = "b";
    s.Indexx[1].IndexDatum = "01.02.2027";
    s.Ersatzdurch = "Plan 7";
    RecordingCanvas c;
    Paint(c);

    // Rows 1, 3 and 4, stacked upward from the head; the fifth never shows.
    for (int k : {1, 3, 4}) {
        const Call* t = FindText(c, "Änderung Nr " + std::to_string(k));
        ASSERT_TRUE(t) << k;
        EXPECT_EQ(At(t), P(X0 + 6, Yc - 8 * k - 2.5));
        EXPECT_EQ(At(FindText(c, std::to_string(k))), P(X0 + 2.5, Yc - 8 * k - 2.5));
    }
    EXPECT_EQ(FindText(c, "Änderung Nr 1")->font.Color, clGreen);
    EXPECT_FALSE(FindText(c, "2"));
    EXPECT_FALSE(FindText(c, "Änderung Nr 5"));
    EXPECT_EQ(At(FindText(c, "BB")), P(xm - 36, Yc - 10.5));

    EXPECT_EQ(At(FindText(c, "a")), P(xn + 4, Y0 + 54));
    const Call* b = FindText(c, "b");
    EXPECT_EQ(At(b), P(xn + 10.08 + 4, Y0 + 54));
    EXPECT_EQ(b->font.Color, clRed);
    EXPECT_EQ(At(FindTextStarting(c, "01.02.")), P(xn + 10.08 + 0.7, Y0 + 57.5)); // fitted to its column

    EXPECT_TRUE(HasTextContaining(c, "Beruhend auf: "));
    EXPECT_FALSE(HasTextContaining(c, "Ersatz für"));
    EXPECT_EQ(At(FindText(c, "Ersetzt durch: Plan 7")), P(xn + 41.5, Y0 + 50));
    const Call* an = FindText(c, "Auftragnehmer");
    EXPECT_EQ(RecordingCanvas::FormatAlign(an->align), "left,bottom");
}

TEST_F(Layout2006Test, ChangeNotesAtTheirOwnPlace) {
    TAendSchrift e = s.SchAD[0];
    e.ist = true;
    e.x = 100;
    e.y = 50;
    e.w = 60;
    e.VSchFarbe = clRed;
    e.HSchFarbe = clYellow;
    e.SchZeile1 = "Kabel neu";
    s.SchAD.push_back(e);
    e.ist = false;
    e.SchZeile1 = "verborgen";
    s.SchAD.push_back(e);
    s.SchAnzahl = 3;

    RecordingCanvas c;
    Paint(c);
    const Call* box = FindBox(c, "Polygon", 1000, 500, 1600, 800);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->pen.Color, clRed);
    EXPECT_EQ(box->brush.Color, clYellow);
    EXPECT_EQ(box->brush.Style, TBrushStyle::bsSolid);
    const Call* z = FindText(c, "Kabel neu");
    EXPECT_EQ(At(z), P(103, 70));
    EXPECT_EQ(z->brush.Color, clYellow);
    EXPECT_EQ(At(FindText(c, "SB")), P(150, 59));
    EXPECT_FALSE(FindText(c, "verborgen"));
    EXPECT_FALSE(FindLine(c, 1000, 500, 1600, 800));

    s.SchAD[1].Durch = true;
    RecordingCanvas d;
    Paint(d);
    EXPECT_TRUE(FindLine(d, 1000, 500, 1600, 800));
    EXPECT_TRUE(FindLine(d, 1000, 800, 1600, 500));

    // Entry 0 is never a note; layout 2005 shows none.
    s.SchAnzahl = 1;
    RecordingCanvas none;
    Paint(none);
    EXPECT_FALSE(FindText(none, "Kabel neu"));
    s.SchAnzahl = 3;
    s.schDarst = 1;
    RecordingCanvas l1;
    Paint(l1);
    EXPECT_FALSE(FindText(l1, "Kabel neu"));
}

struct Layout2005Test : ::testing::Test {
    FakeHost host;
    TSchriftfeld s{host}; // layout 2005 by default
    static constexpr double R = 415, B = 292, X0 = 252, b = 307, c = 337, Y0 = 232, Yu = 277;
    void Paint(RecordingCanvas& rc) { PaintSheet(s, rc, {.zoom = 10}); }
};

TEST_F(Layout2005Test, PartiesSignaturesAndRevisions) {
    s.EntwurfBest = false;
    s.Einsteller.clear();
    s.Auftragnehmer2 = "Fahrleitungsbau";
    s.Indexx.resize(2, s.Indexx[0]);
    s.IndexAnzahl = 2;
    s.Indexx[1].IndexText = "b";
    RecordingCanvas rc;
    Paint(rc);
    EXPECT_EQ(At(FindText(rc, "B")), P(R - 6, Y0 + 1));
    EXPECT_FALSE(FindText(rc, "E"));
    // Slanted 5 degrees, still readable; kept between the first contractor
    // line and the third, so it starts lower than its place where it
    // would climb over the first (and may be smaller or cut).
    const Call* an = nullptr;
    for (const Call& k : rc.Calls())
        if (k.op == "TextOut" && k.font.Escapement == 50) an = &k;
    ASSERT_TRUE(an);
    EXPECT_EQ(an->text.rfind("Fahrleitungs", 0), 0u) << an->text;
    EXPECT_EQ(At(an).X, P(b + 2, Yu + 6).X);
    EXPECT_GE(At(an).Y, P(b + 2, Yu + 6).Y);
    EXPECT_LE(At(an).Y, P(b + 2, Yu + 8.5 - 2 * 0.7).Y);
    EXPECT_EQ(RecordingCanvas::FormatAlign(an->align), "left,top");
    // "XE" in the fourth signature row only with a name there.
    EXPECT_EQ(Texts(rc, "XE").size(), 3u + 1u); // three rows and the one revision
    EXPECT_EQ(At(FindText(rc, "b")), P(c + 9.75 * 2 + 4, Y0 + 7.5));
    EXPECT_EQ(At(Texts(rc, "XE").back()), P(c + 9.75 * 2 + 1, Y0 + 11));
    EXPECT_EQ(At(FindText(rc, std::string(kBetreiberBereich))), P(b + 13, Y0 + 1.5));
    EXPECT_EQ(At(FindText(rc, "2 Blatt:")), P(R - 8.5, Yu + 8.25));

    s.Einsteller = "Meier";
    s.EntwurfBest = true;
    RecordingCanvas rc2;
    Paint(rc2);
    EXPECT_EQ(Texts(rc2, "XE").size(), 5u);
    EXPECT_TRUE(FindText(rc2, "E"));
}

// The direction a text reads in on the device, counter-clockwise degrees in
// (-180, 180]: escapement turns counter-clockwise on the screen, and the
// printer's y-up mapping takes it the other way round.
double Leserichtung(const Call& k, TDarstellung d) {
    const bool drucker = d == TDarstellung::stDruck;
    double a = std::fmod((drucker ? -1 : 1) * k.font.Escapement / 10.0, 360.0);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    return a;
}

TEST_F(Layout2005Test, EveryTextReadsUprightOnScreenAndPaper) {
    // The program's own texts, the contractor line slanted by 5 degrees
    // among them, in both layouts and on both targets.
    for (std::int32_t layout : {1, 0}) {
        for (TDarstellung d : {TDarstellung::stPlan, TDarstellung::stDruck}) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << " target " << int(d));
            s.schDarst = layout;
            RecordingCanvas rc;
            PaintSheet(s, rc, {.target = d, .zoom = 10});
            int texte = 0;
            for (const Call& k : rc.Calls()) {
                if (k.op != "TextOut") continue;
                ++texte;
                EXPECT_LE(std::abs(Leserichtung(k, d)), 90) << k.text;
            }
            EXPECT_GT(texte, 20);
            if (layout == 1) {
                // The default text is also the planner's line: the slanted
                // one (fitted, so found by its slant; the footer stands
                // upright along the margin).
                const Call* an = nullptr;
                for (const Call& k : rc.Calls())
                    if (k.op == "TextOut" && k.font.Escapement % 900 != 0) an = &k;
                ASSERT_TRUE(an);
                EXPECT_DOUBLE_EQ(Leserichtung(*an, d), 5);
                EXPECT_EQ(RecordingCanvas::FormatAlign(an->align), "left,top");
            }
        }
    }
}

TEST_F(Layout2005Test, LogosAndChangeRows) {
    s.Planverfasser2 = std::string(kPlanerFirmen[0]);
    host.pictures["betreiber_logo.bmp"] = HostServices::Size{10, 10};
    s.Aend.resize(8, s.Aend[0]);
    s.AendAnzahl = 8;
    for (int k = 0; k < 8; ++k) s.Aend[std::size_t(k)].AendZeile1 = "Zeile " + std::to_string(k + 1);
    s.SchFarbe = clPurple;
    RecordingCanvas rc;
    Paint(rc);
    // Firm 1's own logo is missing: the operator's stands in for it.
    EXPECT_TRUE(FindBox(rc, "StretchDraw", 3270, 2470, 3350, 2530));
    EXPECT_TRUE(FindBox(rc, "StretchDraw", 3090, 2340, 3180, 2410)); // beside the division word

    host.pictures["vaziv_logo.bmp"] = HostServices::Size{10, 10};
    RecordingCanvas rc2;
    Paint(rc2);
    const Call* planer = FindBox(rc2, "StretchDraw", 3270, 2470, 3350, 2550);
    ASSERT_TRUE(planer);
    EXPECT_EQ(planer->text, "vaziv_logo.bmp");

    for (int k = 1; k <= 7; ++k) {
        const Call* t = FindText(rc, "Zeile " + std::to_string(k));
        ASSERT_TRUE(t) << k;
        EXPECT_EQ(At(t), P(X0 + 5, B - 7 * k - 3));
        EXPECT_EQ(t->font.Color, clPurple);
    }
    EXPECT_FALSE(FindText(rc, "Zeile 8"));
}

} // namespace
} // namespace beb::sheettest
