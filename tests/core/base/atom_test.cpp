#include "core/base/atom.h"

#include <gtest/gtest.h>

#include <vector>

using namespace beb;

namespace {

// Opens the frame helpers that element classes use.
class FrameProbe : public TAtom {
public:
    using TAtom::GleisRahmenSetzen;
    using TAtom::KmBereichSetzen;
    using TAtom::RahmenSetzen;
};

TGlSch Leg(std::int32_t winkel, double lang, std::int32_t x = 0, std::int32_t y = 0) {
    TGlSch l;
    l.ist = true;
    l.Winkel = winkel;
    l.Lang = lang;
    l.x = x;
    l.y = y;
    return l;
}

} // namespace

TEST(BaseAtom, Winkel360Folds) {
    const std::int32_t cases[][2] = {{-1, 359}, {360, 0}, {725, 5}, {0, 0}, {359, 359}, {-721, 359}, {180, 180}};
    for (const auto& c : cases) {
        std::int32_t w = c[0];
        TAtom::Winkel360(w);
        EXPECT_EQ(w, c[1]) << c[0];
    }
}

TEST(BaseAtom, UmkmRoundsToThreeDecimalsTiesEven) {
    EXPECT_DOUBLE_EQ(TAtom::Umkm(10.0, 12.3456, 2.0, true), 20.346);
    EXPECT_DOUBLE_EQ(TAtom::Umkm(10.0, 12.3456, 2.0, false), -0.346);
    EXPECT_DOUBLE_EQ(TAtom::Umkm(0.0, 0.0625, 0.0, true), 0.062); // exact tie goes to even
    EXPECT_DOUBLE_EQ(TAtom::Umkm(5.0, 1.0, 1.0, false), 5.0);
}

TEST(BaseAtom, WiVariants) {
    // W = 0: sin 0, cos 1; P = A*Y = 6, Q = A*X = 4.
    const double at0[8] = {4, 4, -4, -4, -6, 6, 6, -6};
    // W = 90: sin 1, cos ~0.
    const double at90[8] = {6, -6, -6, 6, 4, 4, -4, -4};
    for (int f = 1; f <= 8; ++f) {
        EXPECT_NEAR(TAtom::Wi(2, 3, 0, f, 2), at0[f - 1], 1e-6) << f;
        EXPECT_NEAR(TAtom::Wi(2, 3, 90, f, 2), at90[f - 1], 1e-6) << f;
    }
    EXPECT_EQ(TAtom::Wi(2, 3, 0, 9, 2), 0.0);
    EXPECT_DOUBLE_EQ(TAtom::Wi2(5, 0, 2, 3), 15.0);
    EXPECT_NEAR(TAtom::Wi2(5, 90, 1, 3), 15.0, 1e-6);
    EXPECT_EQ(TAtom::Wi2(5, 90, 3, 3), 0.0);
    // The angle goes to radians in single precision: sin of float(pi) is
    // about -8.74e-8, not the 1.2e-16 of double precision.
    EXPECT_NEAR(TAtom::Wi2(1e9, 180, 1, 1), -87.4228, 1e-3);
}

TEST(BaseAtom, KmLabelRectangle) {
    struct Case {
        std::int32_t winkel;
        TRect want;
    };
    const Case cases[] = {{0, {8, -12, 32, 3}},    {90, {-12, 7, 3, 33}},  {180, {-32, -12, -8, 3}},
                          {270, {-12, -33, 3, -7}}, {60, {-6, 5, 19, 35}}, {59, {2, 0, 27, 30}}};
    for (const auto& c : cases) {
        FrameProbe a;
        a.kmText.y = 10;
        a.kmText.h = 8;
        a.kmText.Winkel = c.winkel;
        a.RahmenSetzen(0, 0, 0, 0);
        EXPECT_EQ(a.Bereichkm, c.want) << c.winkel;
    }
}

TEST(BaseAtom, RahmenSetzenOrdersPairs) {
    FrameProbe a;
    a.RahmenSetzen(30, 10, 5, -5);
    EXPECT_EQ(a.FPoints, (TRect{5, -10, 35, 10}));
}

TEST(BaseAtom, TrackFrameFromLegs) {
    FrameProbe a;
    a.kmText.y = 10;
    a.kmText.h = 8;
    // A..D take their end points from angle and length, whatever is stored;
    // M keeps its stored end point.
    TGlSch A = Leg(0, 20, 99, 99), B = Leg(90, 10), C = Leg(180, 15.4), D = Leg(270, 0, -50, 50);
    TGlSch M = Leg(0, 100, 5, -30);
    a.GleisRahmenSetzen(A, B, C, D, M);
    EXPECT_EQ(a.FPoints, (TRect{-20, -35, 25, 15}));
    EXPECT_EQ(a.Bereichkm, (TRect{8, -12, 32, 3}));
    EXPECT_EQ(A.x, 99); // the legs were copies
}

TEST(BaseAtom, PointInShapeOrderAndEdges) {
    TAtom a;
    a.Null = {100, 100};
    a.FPoints = {-10, -10, 10, 10};  // screen at zoom 2: 180..220
    a.Bereichkm = {0, 0, 30, 30};    // 200..260
    a.Bereich2 = {40, 40, 50, 50};   // 280..300
    a.Bereich3 = {10, 10, 20, 20};   // absolute: 20..40
    struct Case {
        TPoint p;
        bool hit;
        std::int32_t pp;
    };
    const Case cases[] = {
        {{210, 210}, true, 1},  // frame and km label: the frame comes first
        {{180, 180}, true, 1},  // left/top edge belongs to the rectangle
        {{220, 210}, true, 2},  // right edge of the frame excluded
        {{210, 220}, true, 2},  // bottom edge excluded
        {{259, 259}, true, 2},
        {{260, 230}, false, 0}, // right edge of the km label
        {{290, 290}, true, 3},
        {{30, 30}, true, 4},
        {{40, 30}, false, 0},
        {{0, 0}, false, 0},
    };
    for (const auto& c : cases) {
        std::int32_t pp = -1;
        EXPECT_EQ(a.PointInShape(c.p, 2.0, pp), c.hit) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(pp, c.pp) << c.p.X << "," << c.p.Y;
    }

    // Only the frame is normalised; a reversed km label never hits.
    TAtom r;
    r.FPoints = {10, 10, -10, -10};
    r.Bereichkm = {30, 30, 20, 20};
    std::int32_t pp = -1;
    EXPECT_TRUE(r.PointInShape({0, 0}, 1.0, pp));
    EXPECT_EQ(pp, 1);
    EXPECT_FALSE(r.PointInShape({25, 25}, 1.0, pp));
    EXPECT_EQ(pp, 0);

    // Scaling rounds ties to even: 0.5 * 5 = 2.5 -> 2.
    TAtom s;
    s.FPoints = {5, 5, 9, 9};
    EXPECT_TRUE(s.PointInShape({2, 2}, 0.5, pp));
}

TEST(BaseAtom, KommaCleansNumberText) {
    struct Case {
        const char* in;
        std::int32_t caret;
        const char* out;
        std::int32_t caretOut;
    };
    const Case cases[] = {
        {"-0,5-", 5, "-0,5", 4},
        {"12,", 3, "12,0", 3},
        {",", 1, "0,0", 1},
        {"0,5", 3, "0,5", 3},
        {"05", 2, "5", 3},
        {"007", 0, "07", 1},
        {"1,2,345", 7, "1,2", 7},
        {"1,2,3456789", 4, "1,2789", 4},
        {"", 0, "0", 1},
        {"5-", 2, "5", 2},
        {"--5", 1, "-5", 1},
        {"ä,1,2", 0, "ä,1", 0}, // positions count characters, not bytes
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        std::int32_t z = c.caret;
        TAtom::Komma(s, z);
        EXPECT_EQ(s, c.out) << c.in;
        EXPECT_EQ(z, c.caretOut) << c.in;
    }
}

TEST(BaseAtom, Komma2KeepsFirstComma) {
    struct Case {
        std::string in;
        int caret;
        std::string out;
        int caretOut;
    };
    const std::string longTail(60, '5');
    const Case cases[] = {
        {"1,,5", 2, "1,5", 2},
        {"12,5,", 5, "12,5", 4},
        {"12,5", 4, "12,5", 4},
        {",5,3", 4, ",53", 3},
        {"ä,,5", 3, "ä,5", 2},
        // More than 49 characters after the comma: nothing is repeated.
        {"1," + longTail + ",", 0, "1," + longTail, 0},
        {"12" + longTail + ",3", 3, "12" + longTail + ",3", 3},
    };
    for (const auto& c : cases) {
        EditText e{c.in, c.caret, c.caret, 0};
        TAtom::Komma2(e);
        EXPECT_EQ(e.text, c.out) << c.in;
        EXPECT_EQ(e.caret, c.caretOut) << c.in;
        EXPECT_EQ(e.selLength, 0) << c.in;
    }
    EditText empty{"", 0, 0, 0};
    TAtom::Komma2(empty);
    EXPECT_EQ(empty.text, "0");
    EXPECT_EQ(empty.caret, 0);
    EXPECT_EQ(empty.selStart, 0);
    EXPECT_EQ(empty.selLength, 1);
}

namespace {

class FakeCursor : public CursorService {
public:
    TPoint pos;
    bool frozen = false;   // the screen does not let the cursor move
    int stopAfter = -1;    // stop key goes down after this many moves
    std::vector<TPoint> moves;
    std::vector<int> sleeps;
    int events = 0;

    TPoint cursorPos() override { return pos; }
    void setCursorPos(TPoint p) override {
        moves.push_back(p);
        if (!frozen) pos = p;
    }
    void processEvents() override { ++events; }
    void sleepMs(int ms) override { sleeps.push_back(ms); }
    bool stopKeyDown() override { return stopAfter >= 0 && int(moves.size()) >= stopAfter; }
};

} // namespace

TEST(BaseAtom, MoveMouseGlides) {
    FakeCursor c;
    c.pos = {0, 5};
    TAtom::MoveMouse(c, 3, 4, 0);
    const std::vector<TPoint> want = {{1, 4}, {2, 4}, {3, 4}};
    EXPECT_EQ(c.moves, want);
    EXPECT_EQ(c.sleeps, (std::vector<int>{1, 1, 1})); // speed below 1 counts as 1
    EXPECT_EQ(c.events, 3);

    FakeCursor k;
    k.stopAfter = 2;
    TAtom::MoveMouse(k, 10, -10, 7);
    EXPECT_EQ(k.pos, (TPoint{2, -2}));
    EXPECT_EQ(k.sleeps.front(), 7);

    // A target the cursor cannot reach ends the glide instead of hanging.
    FakeCursor f;
    f.frozen = true;
    TAtom::MoveMouse(f, 100, 100, 1);
    EXPECT_EQ(f.moves.size(), 1u);
}
