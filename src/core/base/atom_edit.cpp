#include "core/base/atom.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// Hit test, decimal-comma clean-up, track frame and cursor glide.
// Text positions are 1-based character positions, as the dialogs count them.

namespace beb {

void TAtom::Komma(std::string& s, std::int32_t& z) {
    z += 1;
    if (copyChars(s, 1, 1) == "-") {
        deleteChars(s, 1, 1);
        if (long m = posChars("-", s); m > 0) {
            deleteChars(s, m, 1);
            z -= 1;
        }
        insertChars("-", s, 1);
    } else if (long m = posChars("-", s); m > 0) {
        deleteChars(s, m, 1);
        z -= 1;
    }
    if (copyChars(s, 1, 1) == "0" && posChars(",", s) != 2) deleteChars(s, 1, 1);
    const long p = posChars(",", s);
    if (p > 0) {
        deleteChars(s, p, 1);
        z -= 1;
    }
    // Further commas go with up to four characters after them.
    while (long q = posChars(",", s)) deleteChars(s, q, 5);
    if (p > 0) insertChars(",", s, p);
    if (s.empty() || posChars(",", s) == long(charCount(s))) s += "0";
    if (copyChars(s, 1, 1) == ",") insertChars("0", s, 1);
}

void TAtom::Komma2(EditText& FF) {
    long c = FF.caret;
    std::string T = FF.text;
    const long b = posChars(",", T);
    if (b > 0) {
        std::string tail = copyChars(T, b + 1, long(charCount(T)));
        // The head is what stands before the first comma (deleting a fixed 50
        // characters from there would repeat long tails).
        std::string head = copyChars(T, 1, b - 1);
        if (long q = posChars(",", tail); q > 0) {
            if (c > b) c -= 1;
            deleteChars(tail, q, 1);
        }
        T = head + "," + tail;
    }
    FF.text = T;
    c = std::clamp<long>(c, 0, long(charCount(FF.text)));
    FF.caret = int(c);
    FF.selStart = int(c);
    FF.selLength = 0;
    if (FF.text.empty()) {
        FF.text.assign(1, '0'); // (a literal here trips a false -Wrestrict in GCC 12)
        FF.caret = 0;
        FF.selStart = 0;
        FF.selLength = 1;
    }
}

bool TAtom::PointInShape(TPoint TestPoint, double EZ, std::int32_t& PP) const {
    PP = 0;
    // Screen coordinates in 64 bits: a far-away element is a miss, never an overflow.
    struct Box {
        std::int64_t l, t, r, b;
    };
    auto scaled = [&](const TRect& rc, TPoint off) {
        auto s = [&](std::int32_t v, std::int32_t o) { return Round64((long double)EZ * ((long double)v + o)); };
        return Box{s(rc.Left, off.X), s(rc.Top, off.Y), s(rc.Right, off.X), s(rc.Bottom, off.Y)};
    };
    auto inside = [&](const Box& bx) {
        return bx.l <= TestPoint.X && TestPoint.X < bx.r && bx.t <= TestPoint.Y && TestPoint.Y < bx.b;
    };
    Box frame = scaled(FPoints, Null);
    if (frame.l > frame.r) std::swap(frame.l, frame.r);
    if (frame.t > frame.b) std::swap(frame.t, frame.b);
    const Box boxes[4] = {frame, scaled(Bereichkm, Null), scaled(Bereich2, Null), scaled(Bereich3, TPoint{})};
    for (int i = 0; i < 4; ++i) {
        if (inside(boxes[i])) {
            PP = i + 1;
            return true;
        }
    }
    return false;
}

void TAtom::MoveMouse(CursorService& cursor, std::int32_t X, std::int32_t Y, std::int32_t Speed) {
    if (Speed < 1) Speed = 1;
    for (;;) {
        cursor.sleepMs(Speed);
        cursor.processEvents();
        const TPoint p = cursor.cursorPos();
        TPoint q = p;
        if (q.X < X) ++q.X; else if (q.X > X) --q.X;
        if (q.Y < Y) ++q.Y; else if (q.Y > Y) --q.Y;
        cursor.setCursorPos(q);
        if (cursor.stopKeyDown() || (q.X == X && q.Y == Y)) break;
        // A cursor that does not move when set (the target lies off the
        // screen) would keep this loop going for ever.
        if (q != p && cursor.cursorPos() == p) break;
    }
}

void TAtom::GleisRahmenSetzen(TGlSch L1, TGlSch L2, TGlSch L3, TGlSch L4, TGlSch L5) {
    TGlSch* legs[5] = {&L1, &L2, &L3, &L4, &L5};
    // The end points of A..D follow from angle and length; M keeps its own.
    for (int i = 0; i < 4; ++i) {
        TGlSch& L = *legs[i];
        L.x = Round((long double)CosDeg(L.Winkel) * L.Lang);
        L.y = Round((long double)SinDeg(L.Winkel) * L.Lang);
    }
    std::int32_t x1 = L1.x, x2 = L1.x, y1 = L1.y, y2 = L1.y;
    for (TGlSch* L : legs) {
        x1 = std::min(x1, L->x);
        x2 = std::max(x2, L->x);
        y1 = std::min(y1, L->y);
        y2 = std::max(y2, L->y);
    }
    FPoints = TRect{SubChecked(x1, 5), SubChecked(y1, 5), AddChecked(x2, 5), AddChecked(y2, 5)};
    KmBereichSetzen();
}

} // namespace beb
