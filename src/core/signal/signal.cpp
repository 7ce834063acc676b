/*
 * Gives the signal element its defaults, its shape by kind, its frame and its record layouts.
 * SignalArtSetzen turns SiArt into wings, screen size and mast length and then calls
 * RahmenSetzNeu, which derives the frame from those sizes and the mast position. Code that changes
 * the sizes or the mast by itself has to call RahmenSetzNeu afterwards, or the frame keeps its old
 * place. The layout templates list each field once for encoding, decoding and dumping.
 */
#include "core/signal/signal.h"
#include "core/base/record_io.h"

#include "core/base/errors.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"

#include <cmath>
#include <limits>

namespace beb {

using record_io::Dump;
using record_io::Get;
using record_io::Put;

// Offsets are relative to o. A boolean takes one byte, but the i32 or sub-record after it starts
// at the next multiple of 4, as Fuss does at 4 and Stellbar at 28.
template <class IO, class R> void sigAntriebLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, Ist));
    io.i32(o + 4, BEB_FIELD(r, Fuss));
    io.i32(o + 8, BEB_FIELD(r, FussFarbe));
    io.i32(o + 12, BEB_FIELD(r, SchirmHoehe));
    io.i32(o + 16, BEB_FIELD(r, SchirmBreite));
    io.i32(o + 20, BEB_FIELD(r, SchirmFarbe));
    io.boolean(o + 24, BEB_FIELD(r, Zwerg));
    // The eight wings follow at a stride of 16 bytes, 28 + 8 * 16 = 156, where WELang begins. A
    // wing record that grew past 16 bytes would run into its neighbour.
    io.rec(o + 28, BEB_FIELD(r, Stellbar));
    io.rec(o + 44, BEB_FIELD(r, ZFahrt));
    io.rec(o + 60, BEB_FIELD(r, Verb3));
    io.rec(o + 76, BEB_FIELD(r, Kuppl1));
    io.rec(o + 92, BEB_FIELD(r, Kuppl2));
    io.rec(o + 108, BEB_FIELD(r, FZs1));
    io.rec(o + 124, BEB_FIELD(r, FRa12));
    io.rec(o + 140, BEB_FIELD(r, Unkreuz));
    io.i32(o + 156, BEB_FIELD(r, WELang));
    io.i32(o + 160, BEB_FIELD(r, WAWM));
    io.i32(o + 164, BEB_FIELD(r, xO));
    io.i32(o + 168, BEB_FIELD(r, yO));
    io.i32(o + 172, BEB_FIELD(r, xU));
    io.i32(o + 176, BEB_FIELD(r, yU));
    io.i32(o + 180, BEB_FIELD(r, AFarbe));
}

void TSigAntrieb::encode(RecordBuf& b, std::size_t o) const { sigAntriebLayout(Put{b}, *this, o); }
void TSigAntrieb::decode(const RecordBuf& b, std::size_t o) { sigAntriebLayout(Get{b}, *this, o); }
void TSigAntrieb::dump(DumpWriter& d, const std::string& k) const { sigAntriebLayout(Dump{d, k}, *this, 0); }

template <class IO, class R> void sigKabelLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, ErdFuhlig));
    io.str(o + 1, 50, BEB_FIELD(r, Typ));
    io.str(o + 52, 50, BEB_FIELD(r, Bez));
    io.str(o + 103, 80, BEB_FIELD(r, Kennstzahl));
    io.i32(o + 184, BEB_FIELD(r, SchirmBreite));
    io.i32(o + 188, BEB_FIELD(r, SchirmFarbe));
    io.boolean(o + 192, BEB_FIELD(r, Erdung));
    io.i32(o + 196, BEB_FIELD(r, Adern));
    io.i32(o + 200, BEB_FIELD(r, MitlaufIstReserve));
    // Adern and MitlaufIstReserve end at byte 203; the real skips to 208, the next multiple of 8.
    io.real(o + 208, BEB_FIELD(r, Mitlauf));
    io.i32(o + 216, BEB_FIELD(r, ErdlangxO));
    io.i32(o + 220, BEB_FIELD(r, SigyRf));
    io.i32(o + 224, BEB_FIELD(r, xU));
    io.i32(o + 228, BEB_FIELD(r, yU));
    io.i32(o + 232, BEB_FIELD(r, VFarbe));
    io.i32(o + 236, BEB_FIELD(r, HFarbe));
}

void TSigKabel::encode(RecordBuf& b, std::size_t o) const { sigKabelLayout(Put{b}, *this, o); }
void TSigKabel::decode(const RecordBuf& b, std::size_t o) { sigKabelLayout(Get{b}, *this, o); }
void TSigKabel::dump(DumpWriter& d, const std::string& k) const { sigKabelLayout(Dump{d, k}, *this, 0); }

// The screen and mast sizes set here equal those SignalArtSetzen gives an HlSignal, so a new
// signal matches its kind without that call.
TSignal::TSignal() {
    FElement = TElement::Signal;
    SiArt = TEArt::HlSignal;
    Basis = {0, 0};
    Null = {0, 0};
    FIndex = "A";

    SMast.x = 0;
    SMast.y = 0;
    SMast.ist = true;
    SMast.GleisArt = TGleisArt::HauptGleis;
    SMast.Winkel = 0;
    SMast.Lang = 6.0;
    SMast.VFarbe = clBlack;
    SMast.HFarbe = clWhite;

    SAntrieb.Fuss = 1;
    SAntrieb.SchirmBreite = 2;
    SAntrieb.SchirmHoehe = 4;
    SAntrieb.Zwerg = false;

    BezText.ist = true;
    BezText.x = -5;
    BezText.y = 3;
    BezText.h = 4;
    BezText.Winkel = 0;
    BezText.durchstr = false;
    BezText.Farbe = clBlack;
    BezText.HFarbe = clWhite;

    kmText.ist = true;
    kmText.km = 100.0;
    // The same text for every new signal; reading a plan makes thousands.
    static const std::string kmDefault = FormatFloat("#,##0.000", 100.0);
    kmText.t = kmDefault;
    kmText.x = 0;
    kmText.y = 10;
    kmText.durchstr = false;
    kmText.h = 4;
    // Derived from the height set just before, 5 * 4 = 20, so h must be assigned first.
    kmText.w = 5 * kmText.h;
    kmText.Winkel = 90;
    kmText.Farbe = clBlack;
    kmText.HFarbe = clWhite;

    SKabel.ErdFuhlig = false;
    SKabel.Typ = "ASASA";
    SKabel.Bez = "S3400";
    SKabel.Kennstzahl = "ohne";
    SKabel.Adern = 60;
    SKabel.Mitlauf = 1.0;
    SKabel.SigyRf = 120;
    SKabel.VFarbe = clBlue;
    SKabel.HFarbe = clWhite;

    rFFaktor = 0;
    NAxrF = 150;
    NAyrF = 50;
    rfZeigen = false;
    SigSkizzeZeigen = true;
    // The field-strength position hangs on the rF position: with 150 and 50 above it becomes 150
    // and 60.
    NAxFeldStark = NAxrF;
    NAyFeldStark = NAyrF + 10;

    KVUZahl = 0;
    Feldlaenge = 0;
    SignalAnzeige = 1;
    NAySigTab = 3;
    // A new signal shows its curve and its name as one read from a file
    // does, before any calculation has asked for them.
    Prf(rFFaktor, false);
}

// Call this after changing SiArt. It first switches off all eight wings, so none of the former
// kind's remains, and then switches on those of the new kind.
void TSignal::SignalArtSetzen() {
    auto& A = SAntrieb;
    for (TFluegel* f : {&A.Stellbar, &A.ZFahrt}) {
        f->Ist = false;
        f->VFarbe = clBlack;
        f->HFarbe = clBlack;
    }
    for (TFluegel* f : {&A.Verb3, &A.Kuppl1, &A.Kuppl2, &A.FZs1, &A.FRa12, &A.Unkreuz}) {
        f->Ist = false;
        f->VFarbe = clBlack;
    }
    switch (SiArt) {
    case TEArt::HlSignal:
    case TEArt::SperrSignal:
        A.SchirmBreite = 2;
        A.SchirmHoehe = 4;
        SMast.Lang = 6.0;
        break;
    case TEArt::RangierSig:
        A.SchirmBreite = 2;
        A.SchirmHoehe = 4;
        SMast.Lang = 6.0;
        A.FRa12.Ist = true;
        A.FRa12.VFarbe = clRed;
        break;
    case TEArt::FormSignal:
        // The form signal has no screen but a longer mast: 0 + 10 gives the same total length as 4
        // + 6 for the other mast signals, and the frame uses that total.
        A.SchirmBreite = 2;
        A.SchirmHoehe = 0;
        SMast.Lang = 10.0;
        A.Stellbar.Ist = true;
        A.ZFahrt.Ist = true;
        break;
    case TEArt::Stellwerk:
        A.SchirmBreite = 10;
        A.SchirmHoehe = 6;
        SMast.Lang = 0.0;
        A.Stellbar.Status = 3;
        A.Zwerg = true;
        BezText.x = -10;
        break;
    case TEArt::KsSignal:
    case TEArt::HvSignal:
        A.SchirmBreite = 2;
        A.SchirmHoehe = 4;
        SMast.Lang = 6.0;
        A.ZFahrt.Status = 3;
        A.Stellbar.Ist = true;
        break;
    default:
        // Kinds without a case keep the screen size and mast length they had; only their wings
        // were cleared.
        break;
    }
    // Has to follow the switch, since the frame is computed from the sizes set there.
    RahmenSetzNeu();
}

namespace {

// A frame corner that RahmenSetzen can still grow by 5 on each side.
std::int32_t FrameCoord(long long v) {
    // Accepts -2147483643 to 2147483642. Anything outside throws instead of being clamped, since
    // the later growth by 5 would overflow.
    constexpr long long lo = std::numeric_limits<std::int32_t>::min() + 5LL;
    constexpr long long hi = std::numeric_limits<std::int32_t>::max() - 5LL;
    if (v < lo || v > hi) throw ERangeError();
    return std::int32_t(v);
}

} // namespace

void TSignal::RahmenSetzNeu() {
    // Positions are widened to 64 bits, so the sums below cannot wrap before FrameCoord checks
    // them.
    const long long mx = SMast.x, my = SMast.y;
    long long x1, x2, y1, y2;
    switch (SiArt) {
    case TEArt::Stellwerk: {
        // The same rounded half is used on both sides, which keeps the frame centred: a 10 by 6
        // box at (100, 50) gives x 95 to 105 and y 47 to 53.
        const long long hb = Round((long double)SAntrieb.SchirmBreite / 2);
        const long long hh = Round((long double)SAntrieb.SchirmHoehe / 2);
        x1 = mx - hb;
        x2 = mx + hb;
        y1 = my - hh;
        y2 = my + hh;
        break;
    }
    case TEArt::Achszaehler:
    case TEArt::Kontakt:
    case TEArt::Kabelvert:
    case TEArt::Schleife:
        // These kinds have no extent of their own, so the frame starts as a single point and gets
        // its size from RahmenSetzen.
        x1 = x2 = mx;
        y1 = y2 = my;
        break;
    default: {
        const long double a = RadF(SMast.Winkel);
        const long double L = (long double)SAntrieb.SchirmHoehe + SMast.Lang;
        // Most masts share a few angles: the last one's cosine and sine are
        // kept, as reading a plan frames thousands of signals.
        thread_local long double lastA = std::numeric_limits<long double>::quiet_NaN(), lastC = 0, lastS = 0;
        // The initial NaN is unequal to everything, so the first call on each thread computes.
        // Angle, cosine and sine must be replaced together, and being thread_local they need no
        // lock.
        if (a != lastA) {
            lastC = std::cos(a);
            lastS = std::sin(a);
            lastA = a;
        }
        const long double c = lastC, s = lastS;
        x1 = mx;
        y1 = my;
        // The second corner lies L along the mast and the screen width across it. At angle 0 with
        // L = 10 and width 2 it is (mx + 10, my + 2); at a right angle it is (mx - 2, my + 10), so
        // x2 may be smaller than x1.
        x2 = mx + Round(c * L) - Round(s * SAntrieb.SchirmBreite);
        y2 = my + Round(s * L) + Round(c * SAntrieb.SchirmBreite);
        break;
    }
    }
    // The order is both x values, then both y values. All four are checked before RahmenSetzen
    // runs, so an out-of-range corner leaves the old frame.
    RahmenSetzen(FrameCoord(x1), FrameCoord(x2), FrameCoord(y1), FrameCoord(y2));
}

// The texts end in a space so that a name can follow directly; a kind not listed gives an empty
// text.
std::string TSignal::SigArt(TEArt W) {
    switch (W) {
    case TEArt::HlSignal:
    case TEArt::RangierSig:
    case TEArt::FormSignal:
    case TEArt::SperrSignal:
    case TEArt::KsSignal:
    case TEArt::HvSignal: return "Signal ";
    case TEArt::Stellwerk: return "Stw ";
    case TEArt::Achszaehler: return "Az ";
    case TEArt::Kontakt: return "Kontakt ";
    case TEArt::Kabelvert: return "KV ";
    case TEArt::Schleife: return "FS ";
    default: return {};
    }
}

// Shifts the stored label and table positions beyond the cut point (x0, y0); the mast itself is
// not touched here.
void TSignal::Schieben(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    if (y1 != 0) {
        // Strictly beyond the cut only: with the defaults, y0 = 100 and y1 = 20 move SigyRf from
        // 120 to 140, while NAyrF at 50 and NAyFeldStark at 60 stay.
        for (std::int32_t* v : {&Null.Y, &SKabel.SigyRf, &NAyrF, &NAyFeldStark})
            if (*v > y0) *v = AddChecked(*v, y1);
    }
    if (x1 != 0) {
        // One entry fewer than for y, because SigyRf is a height without an x partner in this
        // list.
        for (std::int32_t* v : {&Null.X, &NAxrF, &NAxFeldStark})
            if (*v > x0) *v = AddChecked(*v, x1);
    }
}

} // namespace beb
