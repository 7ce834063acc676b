/*
 * Pins down the data of a line: the values a new TStrecke starts with, how its drawing coordinates
 * are shifted and framed, when a point hits a profile window, and how the line is written out as
 * text. The tests set fields directly, call a method and compare single fields or whole dumps.
 * Element 0 of the section tables is a special entry and real sections start at 1, so a size of 2
 * means one section. Several tests build on the starting coordinates, so a changed default can
 * fail more than the first test.
 */
#include "core/base/errors.h"
#include "core/line/line_dump.h"
#include "core/line/strecke.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace beb;

TEST(LineModel, NewLineDefaults) {
    TStrecke s;
    EXPECT_EQ(s.FElement, TElement::Strecke);
    EXPECT_EQ(s.FIndex, "A-Stadt");
    EXPECT_EQ(s.BezText.t, "A-Stadt - B-Stadt");
    EXPECT_TRUE(s.BezText.ist);
    EXPECT_EQ(s.BezText.Farbe, 0xFF0000);
    EXPECT_EQ(s.PlanStrecke.Anfkm, 0.0);
    EXPECT_EQ(s.PlanStrecke.Endekm, 200.0);
    EXPECT_TRUE(s.PlanStrecke.Steigung);
    EXPECT_EQ(s.PlanStrecke.StreckeLi, "A-Stadt");
    EXPECT_EQ(s.PlanStrecke.StreckeRe, "B-Stadt");
    EXPECT_EQ(s.PlanStrecke.GleisW, 300);
    // The sizes include element 0: one section each for Kappa, Gleis and Erder, but no rope and no
    // fault yet.
    EXPECT_EQ(s.KappaZahl(), 2);
    EXPECT_EQ(s.GleisZahl(), 2);
    EXPECT_EQ(s.SeilZahl(), 1);
    EXPECT_EQ(s.ErderZahl(), 2);
    EXPECT_EQ(s.FehlerZahl(), 1);
    EXPECT_EQ(s.GlOLA.size(), 2u);
    EXPECT_EQ(s.Kappa[1].Kappa, 0.04);
    EXPECT_EQ(s.Kappa[1].AnfBez, "Streck.anfang");
    EXPECT_EQ(s.Kappa[1].EndBez, "Streckenende");
    EXPECT_EQ(s.Kappa[1].NAx2Kappa, 300);
    EXPECT_EQ(s.Gleis[1].GleisAnzahl, kGleisZweigleisig);
    EXPECT_EQ(s.Erder[1].rXX, 1.0);
    EXPECT_EQ(s.Erder[1].NAx2Erder, 300);
    EXPECT_EQ(s.Erder[1].NAx11Erder, 100);
    EXPECT_EQ(s.Erder[1].NAy11Erder, 80);
    EXPECT_EQ(s.Fehler[0].FehlerBez, "Fehlstelle");
    EXPECT_EQ(s.Fehler[0].Fehlkm, 200.0);
    EXPECT_FALSE(s.Fehler[0].Ist);
    EXPECT_EQ(s.NAx1Kappa, 120);
    EXPECT_EQ(s.NAykmFehler, 94);
    EXPECT_EQ(s.NAyBezug, 100);
    EXPECT_TRUE(s.Frequenz);
    EXPECT_TRUE(s.StrSkizzeZeigen);
    EXPECT_TRUE(s.Plusstrom);
    EXPECT_FALSE(s.Beproo);
    EXPECT_EQ(s.TV, "1");
    EXPECT_EQ(s.BildAk, 1);
    EXPECT_EQ(s.GlOLA[1].NAxOLA, 50);
    EXPECT_EQ(s.GlOLA[1].NAyOLA, 230);
    EXPECT_EQ(s.GlOLA[1].OLALtgZahl, 6);
    EXPECT_EQ(s.GlOLA[0].OLALtgZahl, 0);
    EXPECT_EQ(s.FStreckeNachF, nullptr);
    EXPECT_EQ(s.StreckeBezugObj, nullptr);
    EXPECT_FALSE(s.Marked());
    EXPECT_EQ(s.Ende, 300);
    // The frame ends 5 to the right of Ende, 300 + 5 = 305.
    EXPECT_EQ(s.FPoints, (TRect{25, 13, 305, 43}));
}

// A new line must already match its bands in the calculation and survive the
// dialog's closing of the last section: element 0 mirrors the line end and the
// reference kms are set (reference 0, start 0, rising).
TEST(LineModel, NewLineCarriesLineEndAndReferenceKms) {
    TStrecke s;
    EXPECT_EQ(s.Kappa[0].Anfkm, 200.0);
    EXPECT_EQ(s.Gleis[0].Anfkm, 200.0);
    EXPECT_EQ(s.Erder[0].Anfkm, 200.0);
    EXPECT_EQ(s.Kappa[0].AnfBkm, 200.0);
    EXPECT_EQ(s.Fehler[0].FehlBkm, 200.0);
    EXPECT_EQ(s.Seil[0].Anfkm, 0.0); // ropes are not mirrored
    for (auto [anf, end] : {std::pair{s.Kappa[1].AnfBkm, s.Kappa[1].EndBkm}, {s.Gleis[1].AnfBkm, s.Gleis[1].EndBkm},
                            {s.Erder[1].AnfBkm, s.Erder[1].EndBkm}}) {
        EXPECT_EQ(anf, 0.0);
        EXPECT_EQ(end, 200.0);
    }
}

TEST(LineModel, RahmenSetzNeuLastQualifyingTableWins) {
    struct Case {
        std::int32_t kappa, gleis, seil, erder, w, ende;
    };
    const Case cases[] = {
        {400, 350, 0, 320, 300, 320}, // earthing is last, though Kappa is larger
        {400, 350, 0, 100, 300, 350},
        {400, 0, 0, 0, 300, 400},
        {100, 200, 300, 250, 300, 300}, // equal to w does not count
        {100, 200, 500, 250, 300, 500},
    };
    for (const auto& c : cases) {
        TStrecke s;
        // The widths are tried in the order Kappa, Gleis, Seil, Erder, and each one above w
        // replaces the result so far. In the first case 400 gives way to 350, 0 is skipped and 320
        // remains; a plain maximum would give 400. If none exceeds w, as in the fourth case, w
        // itself is the end.
        s.Kappa[1].NAx2Kappa = c.kappa;
        s.Gleis[1].NAx2Gleis = c.gleis;
        // A new line has only element 0 in its rope table, so the width goes there and not into a
        // section 1.
        s.Seil[0].NAx2Seil = c.seil;
        s.Erder[1].NAx2Erder = c.erder;
        s.BezText.w = c.w;
        s.RahmenSetzNeu();
        EXPECT_EQ(s.Ende, c.ende) << c.kappa << " " << c.gleis << " " << c.seil << " " << c.erder;
        EXPECT_EQ(s.FPoints.Right, c.ende + 5);
    }
}

TEST(LineModel, SchiebenMovesOnlyBeyondTheLimit) {
    TStrecke s;
    s.Seil.resize(2);
    s.Seil[1].NAx1Seil = 100;
    // 100 and 101 sit on both sides of the limit used below: a value equal to it stays, the next
    // one moves.
    s.Seil[1].NAx2Seil = 101;
    s.Fehler.resize(2);
    s.Fehler[1].NAxFehler = 150;
    s.Fehler[0].NAxFehler = 150; // element 0 is no fault
    s.PlanStrecke.GleisX = 100;
    s.NAx1Erder = 500;
    s.Erder[1].NAx11Erder = 500;
    const std::int32_t y = s.BezText.y, gy = s.PlanStrecke.GleisY, oy = s.GlOLA[1].NAyOLA;

    // The arguments are the x limit, the y limit, then the two distances. Right edges at 300 go to
    // 310, while the profile window at x = 50 lies before the limit and stays.
    s.Schieben(100, 100, 10, 0);
    EXPECT_EQ(s.PlanStrecke.GleisX, 100);
    EXPECT_EQ(s.Seil[1].NAx1Seil, 100);
    EXPECT_EQ(s.Seil[1].NAx2Seil, 111);
    EXPECT_EQ(s.Fehler[1].NAxFehler, 160);
    EXPECT_EQ(s.Fehler[0].NAxFehler, 150);
    EXPECT_EQ(s.BezText.x, 30);
    EXPECT_EQ(s.BezText.w, 310);
    EXPECT_EQ(s.PlanStrecke.GleisW, 310);
    EXPECT_EQ(s.NAx1Kappa, 130);
    EXPECT_EQ(s.Kappa[1].NAx2Kappa, 310);
    EXPECT_EQ(s.Gleis[1].NAx2Gleis, 310);
    EXPECT_EQ(s.Erder[1].NAx2Erder, 310);
    EXPECT_EQ(s.GlOLA[1].NAxOLA, 50);
    EXPECT_EQ(s.NAx1Erder, 500); // these never move
    EXPECT_EQ(s.Erder[1].NAx11Erder, 500);
    // The frame is set anew as part of the move. The table edges and w are all 310 now, none
    // exceeds w, so Ende becomes 310.
    EXPECT_EQ(s.Ende, 310);
    EXPECT_EQ(s.BezText.y, y);
    EXPECT_EQ(s.PlanStrecke.GleisY, gy);
    EXPECT_EQ(s.GlOLA[1].NAyOLA, oy);

    // The y limit is strict as well: 94 stays, 100 becomes 96 and 230 becomes 226. The x limit of
    // 0 lets nearly everything qualify, but the distance is 0.
    s.Schieben(0, 94, 0, -4);
    EXPECT_EQ(s.NAykmKappa, 94);
    EXPECT_EQ(s.NAyBezug, 96);
    EXPECT_EQ(s.GlOLA[1].NAyOLA, 226);
    EXPECT_EQ(s.BezText.y, 20);
    EXPECT_EQ(s.BezText.w, 310);
}

TEST(LineModel, TVxPlanAendern) {
    TStrecke s;
    s.Seil.resize(3);
    s.Seil[1].Anfkm = 20.0;
    s.Seil[1].Endkm = 50.0;
    s.Seil[2].Anfkm = 50.0;
    s.Seil[2].Endkm = 80.0;
    TStrecke unveraendert = s;

    // No section starts or ends at km 33.3, so 999 must not land anywhere. Comparing whole dumps
    // covers all dumped fields at once.
    s.TVxPlanAendern(33.3, 999);
    DumpWriter a, b;
    DumpStrecke(a, s);
    DumpStrecke(b, unveraendert);
    EXPECT_EQ(a.text(), b.text());

    s.TVxPlanAendern(20.0, 140);
    EXPECT_EQ(s.Seil[1].NAx1Seil, 140);
    EXPECT_EQ(s.Seil[1].NAx2Seil, 0);
    EXPECT_EQ(s.Seil[2].NAx1Seil, 0);

    // Km 50 ends the first rope and starts the second. One call has to set both, or the two would
    // no longer meet in the drawing.
    s.TVxPlanAendern(50.0, 170);
    EXPECT_EQ(s.Seil[1].NAx2Seil, 170);
    EXPECT_EQ(s.Seil[2].NAx1Seil, 170);

    s.TVxPlanAendern(200.0, 260);
    EXPECT_EQ(s.Kappa[1].NAx2Kappa, 260);
    EXPECT_EQ(s.Gleis[1].NAx2Gleis, 260);
    EXPECT_EQ(s.Erder[1].NAx2Erder, 260);
    // Fault 0 also lies at km 200 but is only a placeholder, so it keeps its position.
    EXPECT_EQ(s.Fehler[0].NAxFehler, 100);
    EXPECT_EQ(s.Kappa[0].NAx2Kappa, 0); // element 0 ends at the line end but is no section
    EXPECT_EQ(s.Ende, 300);             // no new frame
}

TEST(LineModel, PointInShapeOLA) {
    TStrecke s; // profile 1: window at (50, 230), 20 x 15 m
    struct Case {
        TPoint p;
        double zoom;
        std::int32_t po;
        bool hit;
    };
    // A metre is drawn as 3 pixels: the window spans 50 + 20 * 3 = 110 and 230 + 15 * 3 = 275,
    // with the right and bottom edges excluded. Zoom 2 doubles the edges to 100..220 and 460..550.
    // Profile 0 and the indexes 2 and -1, which do not exist here, give a plain miss and no
    // exception.
    const Case cases[] = {
        {{50, 230}, 1.0, 1, true},   {{109, 274}, 1.0, 1, true},   {{110, 250}, 1.0, 1, false},
        {{49, 230}, 1.0, 1, false},  {{60, 275}, 1.0, 1, false},   {{219, 549}, 2.0, 1, true},
        {{220, 549}, 2.0, 1, false}, {{100, 460}, 2.0, 1, true},   {{50, 230}, 1.0, 0, false},
        {{50, 230}, 1.0, 2, false},  {{50, 230}, 1.0, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.PointInShapeOLA(c.p, c.zoom, c.po), c.hit) << c.p.X << "," << c.p.Y << " z" << c.zoom << " po" << c.po;

    // Round half to even: 50 * 0.25 = 12.5 -> 12, 110 * 0.25 = 27.5 -> 28.
    EXPECT_TRUE(s.PointInShapeOLA({12, 60}, 0.25, 1));
    // Pixel 27 is the last one inside. Rounding halves up would move the left edge to 13 and lose
    // x = 12 above.
    EXPECT_FALSE(s.PointInShapeOLA({28, 60}, 0.25, 1));
    EXPECT_TRUE(s.PointInShapeOLA({27, 60}, 0.25, 1));
}

TEST(LineModel, SchiebenOverflowIsReported) {
    TStrecke s;
    // This is 47 below the largest 32-bit value, so adding 100 cannot be stored. The move has to
    // report that, since signed overflow is undefined in C++.
    s.BezText.w = 2147483600;
    EXPECT_THROW(s.Schieben(0, 0, 100, 0), ERangeError);
}

TEST(LineDump, KeysNameTheElementAndField) {
    TStrecke s;
    s.FIndex = "ST1";
    DumpWriter d;
    DumpStrecke(d, s);
    const auto& l = d.lines();
    // Looks for a complete line, so key and value must both match, and an empty value such as
    // StreckeBezugtext= differs from a missing key.
    auto has = [&](const std::string& line) { return std::find(l.begin(), l.end(), line) != l.end(); };
    EXPECT_TRUE(has("ST1.FIndex=ST1"));
    EXPECT_TRUE(has("ST1.BezText.t=A-Stadt - B-Stadt"));
    EXPECT_TRUE(has("ST1.KappaZahl=2"));
    // Doubles are written with up to 17 significant digits, enough to read back the identical
    // value; that is why 0.04 shows its tail and 200 does not.
    EXPECT_TRUE(has("ST1.Kappa[1].Kappa=0.040000000000000001"));
    EXPECT_TRUE(has("ST1.Kappa[0].Anfkm=200"));
    EXPECT_TRUE(has("ST1.Seil[0].NAx2Seil=0"));
    EXPECT_TRUE(has("ST1.Erder[1].rXX=1"));
    EXPECT_TRUE(has("ST1.Fehler[0].FehlerBez=Fehlstelle"));
    EXPECT_TRUE(has("ST1.PlanStrecke.GleisW=300"));
    EXPECT_TRUE(has("ST1.StreckeBezugtext="));
    EXPECT_TRUE(has("ST1.GlOLA[1].OLALtg[6].Gleisbez=Gl (2)"));
    EXPECT_TRUE(has("ST1.GlOLA[1].NAxOLA=50"));
    EXPECT_FALSE(has("ST1.GlOLA[1].OLALtg[7].Gleisbez=")); // rows beyond the count are not listed
    // The enum is written as its number. The first and last line together fix where the dump
    // begins and ends.
    EXPECT_EQ(l.front(), "ST1.FElement=3");
    EXPECT_EQ(l.back(), "ST1.GlOLA[1].HStromBildFarbe=0");
}
