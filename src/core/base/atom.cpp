#include "core/base/atom.h"
#include "core/base/record_io.h"

#include "core/base/numeric.h"

#include <algorithm>
#include <cmath>

namespace beb {

void TAtom::Winkel360(std::int32_t& W) {
    // Same result as stepping by 360, without millions of steps for a damaged angle.
    W %= 360;
    if (W < 0) W += 360;
}

double TAtom::Umkm(double b, double km, double s, bool r) {
    long double v = r ? (long double)b + ((long double)km - s) : (long double)b - ((long double)km - s);
    return Round3(double(v));
}

double TAtom::Wi(double X, double Y, std::int32_t W, std::int32_t F, std::int32_t A) {
    const double phi = double(RadF(W));
    const double s = std::sin(phi), c = std::cos(phi);
    const double P = A * Y, Q = A * X;
    switch (F) {
    case 1: return P * s + Q * c;
    case 2: return -P * s + Q * c;
    case 3: return -P * s - Q * c;
    case 4: return P * s - Q * c;
    case 5: return -P * c + Q * s;
    case 6: return P * c + Q * s;
    case 7: return P * c - Q * s;
    case 8: return -P * c - Q * s;
    default: return 0.0;
    }
}

double TAtom::Wi2(double Z, std::int32_t W, std::int32_t F, std::int32_t A) {
    const double phi = double(RadF(W));
    if (F == 1) return A * Z * std::sin(phi);
    if (F == 2) return A * Z * std::cos(phi);
    return 0.0;
}

void TAtom::RahmenSetzen(std::int32_t x1, std::int32_t x2, std::int32_t y1, std::int32_t y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Stored positions from a damaged file may lie at the edge of the integer range.
    FPoints = TRect{SubChecked(x1, 5), SubChecked(y1, 5), AddChecked(x2, 5), AddChecked(y2, 5)};
    KmBereichSetzen();
}

namespace {

// Round of a double: the same value Round gives (a double is exact in
// extended precision, and both round to nearest in the current mode), without
// the extended-precision conversion. Values Round might refuse go to it.
std::int32_t RoundDouble(double v) {
    if (std::fabs(v) < 2147483647.0) return std::int32_t(std::lrint(v));
    return Round(v);
}

} // namespace

void TAtom::KmBereichSetzen() {
    const std::int32_t W = kmText.Winkel;
    const double phi = double(RadF(W));
    const double cs = std::cos(phi), sn = std::sin(phi);
    const double h = kmText.h, y = kmText.y;
    double v1, v2;
    if (W >= 60 && W <= 240) {
        v1 = -h - 4;
        v2 = 3;
    } else {
        v1 = -3;
        v2 = h + 4;
    }
    auto X = [&](double u, double v) { return RoundDouble(u * cs + v * sn); };
    auto Y = [&](double u, double v) { return RoundDouble(u * sn - v * cs); };
    const std::int32_t xs[4] = {X(y - 2, v1), X(y - 2, v2), X(y + 22, v1), X(y + 22, v2)};
    const std::int32_t ys[4] = {Y(y - 3, v1), Y(y - 3, v2), Y(y + 23, v1), Y(y + 23, v2)};
    Bereichkm.Left = *std::min_element(xs, xs + 4);
    Bereichkm.Right = *std::max_element(xs, xs + 4);
    Bereichkm.Top = *std::min_element(ys, ys + 4);
    Bereichkm.Bottom = *std::max_element(ys, ys + 4);
}

namespace {

// The 225-byte base record every element begins with.
template <class IO, class R> void atomLayout(const IO& io, R& r) {
    io.enum8(0, BEB_FIELD(r, FElement));
    io.str(1, kIDTextCap, BEB_FIELD(r, FIndex));
    io.rec(9, BEB_FIELD(r, BezText));
    io.rec(113, BEB_FIELD(r, kmText));
    io.i32(217, BEB_FIELD(r, Null.X));
    io.i32(221, BEB_FIELD(r, Null.Y));
}

} // namespace

void TAtom::LadenAtomDaten(BinReader& r) {
    // An element is of the kind its class gave it: the plan dispatches on
    // it, so a damaged byte must not make a stamp pass for a TV.
    const TElement eigen = FElement;
    if (const std::uint8_t* p = r.peek(kAtomDatenSize)) {
        const RecordBuf b(r, p, kAtomDatenSize);
        atomLayout(record_io::Get{b}, *this);
        r.skip(kAtomDatenSize);
    } else {
        // Overlay the stream on the current values, so a short stream keeps the rest.
        RecordBuf b(kAtomDatenSize);
        atomLayout(record_io::Put{b}, *this);
        b.readFrom(r);
        atomLayout(record_io::Get{b}, *this);
    }
    if (eigen != TElement::Nichts) FElement = eigen;
}

void TAtom::SpeichernAtomDaten(BinWriter& w) const {
    RecordBuf b(kAtomDatenSize);
    atomLayout(record_io::Put{b}, *this);
    b.writeTo(w);
}

void DumpAtom(DumpWriter& d, const std::string& prefix, const TAtom& a) { atomLayout(record_io::Dump{d, prefix}, a); }

} // namespace beb
