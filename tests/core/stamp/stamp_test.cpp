/*
 * Checks the stamp's geometry and defaults with fixed numbers, without a plan document or any
 * file. Most tests build their stamp through one helper that places the label, sets the kind and
 * lets the stamp derive the rest. They then change fields directly, call the recalculation they
 * are about, and compare points and frames. The points M, A and C and the label are in absolute
 * coordinates, while the frame and the index area are relative to Null. Changing a field does not
 * refresh the frame, so the recalculation has to come after the last change.
 */
#include "core/stamp/stamp.h"

#include <gtest/gtest.h>

#include <limits>

using namespace beb;

namespace {

// A stamp as the plan window makes one: label position and kind first.
TStempel NewStamp(TEArt art, std::int32_t x, std::int32_t y) {
    TStempel s;
    s.BezText.x = x;
    s.BezText.y = y;
    s.ZeiArt = art;
    // Position and kind must be set before this call, because M is taken from the label and the
    // other points from M. It also leaves the frame computed, which the lightning arrow test
    // relies on.
    s.StempelArtSetzen();
    return s;
}

TPoint A(const TStempel& s) { return {s.ZeiL.ZeiAX, s.ZeiL.ZeiAY}; }
TPoint M(const TStempel& s) { return {s.ZeiL.ZeiMX, s.ZeiL.ZeiMY}; }
TPoint C(const TStempel& s) { return {s.ZeiL.ZeiCX, s.ZeiL.ZeiCY}; }

} // namespace

TEST(StampModel, CreateDefaults) {
    TStempel s;
    EXPECT_EQ(s.FElement, TElement::Stemp);
    EXPECT_EQ(s.ZeiArt, TEArt::leer);
    EXPECT_EQ(s.FIndex, "leer");
    EXPECT_TRUE(s.BezText.ist);
    EXPECT_EQ(s.BezText.t, "leer");
    EXPECT_EQ(s.BezText.w, 50);
    EXPECT_TRUE(s.ZeiT.Ist);
    EXPECT_EQ(s.ZeiT.KommZ2, "Die Geschwindigkeitsprüfung entfällt");
    EXPECT_EQ(s.ZeiT.ZeilenAbstand, 5);
    EXPECT_EQ(s.ZeiT.IndexAbst, 15);
    EXPECT_EQ(s.ZeiT.Endekm, 400.0);
    EXPECT_EQ(s.ZeiT.HFarbe, clWhite);
    // A lies 10 to the right of M, yet the frame expected below ends at x = 25: without a kind, A
    // does not count towards it.
    EXPECT_EQ(M(s), (TPoint{20, 30}));
    EXPECT_EQ(A(s), (TPoint{30, 30}));
    EXPECT_EQ(s.ZeiL.ZeiAB, 30);
    EXPECT_EQ(s.ZeiL.ZeiCD, 20);
    EXPECT_FALSE(s.kmText.ist);
    EXPECT_EQ(s.kmText.km, 75.5);
    // The text form of 75.5 has a decimal comma and three places.
    EXPECT_EQ(s.kmText.t, "75,500");
    EXPECT_EQ(s.kmText.w, 20);
    EXPECT_EQ(s.kmText.Winkel, 90);
    EXPECT_FALSE(s.Marked());
    EXPECT_FALSE(s.Stempeltot);
    EXPECT_FALSE(s.NachFSpeicher);
    EXPECT_FALSE(s.StmSkizzeZeigen);
    EXPECT_EQ(s.StempelbildFaktor, 0.0);
    EXPECT_EQ(s.StempelA, nullptr);
    // No kind yet: the frame is M grown by 5.
    EXPECT_EQ(s.FPoints, (TRect{15, 25, 25, 35}));
}

TEST(StampModel, NewAnnotation) {
    TStempel s = NewStamp(TEArt::Anmerkung, 100, 50);
    EXPECT_EQ(M(s), (TPoint{100, 50}));
    EXPECT_EQ(A(s), (TPoint{180, 70}));
    EXPECT_EQ(C(s), (TPoint{70, 30}));
    EXPECT_EQ(s.ZeiT.IndexX, 100);
    EXPECT_EQ(s.ZeiT.IndexY, 10);
    EXPECT_EQ(s.StStammBez, "ohne");
    EXPECT_FALSE(s.StempelBildZeigen);
    EXPECT_EQ(s.StempelbildFaktor, 0.5);
    EXPECT_EQ(s.StempelBildRandBreite, 1);
    EXPECT_EQ(s.ZeiT.KommZ1, "Text eintragen oder Anmerkung löschen");
    // Choosing the kind clears the default second line that a bare stamp starts with.
    EXPECT_EQ(s.ZeiT.KommZ2, "");
    EXPECT_EQ(s.BezText.Farbe, clBlue);
    EXPECT_EQ(s.BezText.h, 3);
    EXPECT_TRUE(s.StmSkizzeZeigen);
    EXPECT_EQ(s.ZeiL.SchAbsX, 4);
    EXPECT_EQ(s.ZeiL.SchAbsY, 3);
    EXPECT_EQ(s.ZeiT.PfeilAbsX, 8);
    EXPECT_TRUE(s.ZeiT.PfeilRichtung);
}

TEST(StampModel, NewTrackSection) {
    TStempel s = NewStamp(TEArt::UfwGleis, 100, 50);
    EXPECT_EQ(M(s), (TPoint{100, 50}));
    EXPECT_EQ(A(s), (TPoint{140, 50}));
    EXPECT_EQ(C(s), (TPoint{58, 92}));
    // The label does not stay where it was put: from (100, 50) it moves to 2 right of and 3 above
    // the new end A (140, 50).
    EXPECT_EQ(s.BezText.x, 142);
    EXPECT_EQ(s.BezText.y, 47);
    EXPECT_EQ(s.ZeiT.SchX, 140);
    EXPECT_EQ(s.ZeiT.SchY, 50);
    EXPECT_EQ(s.ZeiL.ZeiAB, 3);
    EXPECT_EQ(s.ZeiL.ZeiCD, 3);
    EXPECT_TRUE(s.IstZA && s.IstZB && s.IstZC && s.IstZD);
}

TEST(StampModel, KindSettingsTable) {
    // One row per kind: a to d are the expected IstZA to IstZD, stift is the pen of both lines,
    // and kommLeer says whether KommZ1 ends up empty. A C of {0, 0} is absolute, not an offset
    // from M: such kinds leave that point unplaced.
    struct Case {
        TEArt art;
        bool a, b, c, d;
        TPoint A, C;
        TPenStyle stift;
        bool kommLeer;
    };
    const TPoint m{100, 50};
    const Case cases[] = {
        {TEArt::Anmerkung, false, false, false, false, {180, 70}, {70, 30}, TPenStyle::psSolid, false},
        {TEArt::ZeiLinie, true, false, true, false, {180, 70}, {70, 30}, TPenStyle::psSolid, true},
        {TEArt::ZeiVier, true, false, false, false, {180, 70}, {0, 0}, TPenStyle::psSolid, true},
        {TEArt::BlitzPfeil, false, false, false, false, {180, 70}, {0, 0}, TPenStyle::psSolid, true},
        {TEArt::UfwGleis, true, true, true, true, {140, 50}, {58, 92}, TPenStyle::psSolid, true},
        {TEArt::UfwSp, true, true, true, false, {140, 50}, {88, 62}, TPenStyle::psDash, true},
        // A busbar's ends always end up at M +- 9.
        {TEArt::Sammelschiene, true, true, true, true, {109, 50}, {91, 50}, TPenStyle::psSolid, true},
        // Any other value: only the common settings.
        {static_cast<TEArt>(77), false, false, false, false, {180, 70}, {0, 0}, TPenStyle::psSolid, false},
    };
    for (const Case& k : cases) {
        // All rows share the same assertions, so the kind's number is needed to tell which row
        // failed.
        SCOPED_TRACE(int(Ord(k.art)));
        TStempel s = NewStamp(k.art, m.X, m.Y);
        EXPECT_EQ(M(s), m);
        EXPECT_EQ(s.IstZA, k.a);
        EXPECT_EQ(s.IstZB, k.b);
        EXPECT_EQ(s.IstZC, k.c);
        EXPECT_EQ(s.IstZD, k.d);
        EXPECT_EQ(A(s), k.A);
        EXPECT_EQ(C(s), k.C);
        EXPECT_EQ(s.ZeiL.ZeiAStift, k.stift);
        EXPECT_EQ(s.ZeiL.ZeiCStift, k.stift);
        EXPECT_EQ(s.ZeiT.KommZ1.empty(), k.kommLeer);
        EXPECT_EQ(s.StStammBez, k.art == TEArt::Anmerkung ? "ohne" : "");
    }
    EXPECT_EQ(NewStamp(TEArt::UfwSp, 100, 50).ZeiL.ZeiAB, 10);
}

TEST(StampModel, AnnotationFrame) {
    // Four empty lines: M.x .. M.x + 50 by M.y, widened by the label, then +- 5.
    TStempel s = NewStamp(TEArt::Anmerkung, 100, 50);
    s.ZeiT.KommZ1.clear();
    s.RahmenSetzNeu();
    EXPECT_EQ(s.FPoints, (TRect{95, 45, 155, 55}));

    s.BezText.x = 170; // label beyond the text block widens it
    s.BezText.y = 40;
    s.ZeiT.KommZ2 = "x";
    s.ZeiT.KommZ4 = "y";
    // Bottom is M.y 50, plus 5 for each of the two filled lines, plus the margin 5, giving 65; the
    // empty lines take no height. The label sets the top, 40 - 5, and the right edge, 170 + 5.
    s.RahmenSetzNeu();
    EXPECT_EQ(s.FPoints, (TRect{95, 35, 175, 65}));

    // The frame is relative to Null.
    s.Null = TPoint{100, 50};
    s.RahmenSetzNeu();
    EXPECT_EQ(s.FPoints, (TRect{-5, -15, 75, 15}));
}

TEST(StampModel, PictureFrameReplacesWidth) {
    TStempel s = NewStamp(TEArt::Anmerkung, 100, 50);
    s.ZeiT.KommZ1.clear();
    s.BezText.x = 300; // would widen x2, but the picture's width replaces it
    s.StempelBildZeigen = true;
    s.StempelBildBreite = 5; // 2.5 rounds to 2 (half to even)
    s.StempelBildHoehe = 7;  // 3.5 rounds to 4
    // The factor 0.5 set by the kind halves both sizes. The picture extends right and upwards from
    // M: x 100 to 102, y 46 to 50, before the margin of 5.
    s.RahmenSetzNeu();
    EXPECT_EQ(s.FPoints, (TRect{95, 41, 107, 55}));
}

TEST(StampModel, LightningArrowFrame) {
    TStempel s = NewStamp(TEArt::BlitzPfeil, 100, 50);
    // Without the margin of 5 this is x 98 to 102 and y 50 to 68, so the arrow hangs below M.
    EXPECT_EQ(s.FPoints, (TRect{93, 45, 107, 73}));
}

TEST(StampModel, BusbarEndsAlwaysAtNine) {
    TStempel s = NewStamp(TEArt::Sammelschiene, 100, 50);
    s.ZeiL.ZeiAX = 500;
    s.ZeiL.ZeiCY = -20;
    s.ZeiL.ZeiAB = 0;
    // For a busbar this call also writes the points: A.x 500, C.y -20 and ZeiAB 0 are all
    // overwritten, so changes to them do not survive a recalculation.
    s.RahmenSetzNeu();
    EXPECT_EQ(A(s), (TPoint{109, 50}));
    EXPECT_EQ(C(s), (TPoint{91, 50}));
    EXPECT_EQ(s.ZeiL.ZeiAB, 3);
    EXPECT_EQ(s.ZeiL.ZeiCD, 3);
    // Its frame spans M +- 4 only.
    EXPECT_EQ(s.FPoints, (TRect{91, 45, 109, 55}));
}

TEST(StampModel, Schieben) {
    // x0 and y0 are the cut lines, x1 and y1 the shift. Each axis is tested separately, and a
    // coordinate moves only if it is greater than its cut line. In the last row M.x 100 > 99
    // becomes 97, while C.x 70 stays.
    struct Case {
        std::int32_t x0, y0, x1, y1;
        TPoint M, A, C, Bez;
    };
    // Line figure at (100, 50): A (180, 70), C (70, 30), label (100, 50).
    const Case cases[] = {
        {0, 0, 0, 0, {100, 50}, {180, 70}, {70, 30}, {100, 50}},
        {0, 1000, 10, 0, {110, 50}, {190, 70}, {80, 30}, {110, 50}},    // y1 = 0: no y moves
        {1000, 0, 0, 7, {100, 57}, {180, 77}, {70, 37}, {100, 57}},     // x1 = 0: no x moves
        {100, 50, 5, 5, {100, 50}, {185, 75}, {70, 30}, {100, 50}},     // equal to the cut line stays
        {99, 49, -3, -3, {97, 47}, {177, 67}, {70, 30}, {97, 47}},      // negative shift
    };
    for (const Case& k : cases) {
        TStempel s = NewStamp(TEArt::ZeiLinie, 100, 50);
        s.Null = TPoint{100, 50};
        s.ZeiT.SchX = 100;
        s.ZeiT.SchY = 50;
        s.Schieben(k.x0, k.y0, k.x1, k.y1);
        EXPECT_EQ(M(s), k.M);
        EXPECT_EQ(A(s), k.A);
        EXPECT_EQ(C(s), k.C);
        EXPECT_EQ((TPoint{s.BezText.x, s.BezText.y}), k.Bez);
        EXPECT_EQ((TPoint{s.ZeiT.SchX, s.ZeiT.SchY}), k.Bez);
        EXPECT_EQ(s.Null, (TPoint{100, 50}));
        EXPECT_EQ(s.kmText.y, 10);
    }
    TStempel s = NewStamp(TEArt::ZeiLinie, 100, 50);
    s.Schieben(0, 0, 10, 10);
    EXPECT_EQ(s.ZeiT.IndexX, 110);
    EXPECT_EQ(s.ZeiT.IndexY, 20);
    // Schieben refreshes the frame itself: the moved points span x 80 to 190 and y 40 to 80, and
    // the margin of 5 is added.
    EXPECT_EQ(s.FPoints, (TRect{75, 35, 195, 85}));
}

TEST(StampModel, IndexHitAreaRelativeToNull) {
    TStempel s = NewStamp(TEArt::Anmerkung, 100, 50);
    s.Null = TPoint{100, 50};
    s.IstIndex = true;
    s.ZeiT.IndexX = 120;
    s.ZeiT.IndexY = 30;
    s.IndexBereichSetzen();
    // The index sits at (20, -20) relative to Null; the area reaches 2 left, 8 up, 10 right and 2
    // down from there.
    EXPECT_EQ(s.Bereich2, (TRect{18, -28, 30, -18}));
}

TEST(StampModel, FrameOfExtremeCoordinatesStaysDefined) {
    TStempel s = NewStamp(TEArt::ZeiLinie, 100, 50);
    s.ZeiL.ZeiAX = std::numeric_limits<std::int32_t>::max();
    s.ZeiL.ZeiCY = std::numeric_limits<std::int32_t>::min();
    // The signs push both extremes further out: subtracting -1000 raises the right edge and
    // subtracting 1000 lowers the top. Plain 32-bit arithmetic would overflow, which is undefined
    // for signed integers, so the edges must stop at the type's limits.
    s.Null = TPoint{-1000, 1000};
    s.RahmenSetzNeu();
    EXPECT_EQ(s.FPoints.Right, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.FPoints.Top, std::numeric_limits<std::int32_t>::min());
}
