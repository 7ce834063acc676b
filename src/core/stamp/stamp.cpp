/*
 * Gives a stamp its starting values, lays out its points for the chosen kind, shifts them and
 * derives the frame from them. StempelArtSetzen places the points around the text position and
 * sets the switches IstZA to IstZD; RahmenSetzNeu reads IstZA and IstZC to decide whether the
 * points A and C widen the frame. The constructor, StempelArtSetzen and Schieben all end with
 * RahmenSetzNeu, and code that changes positions, comment lines or picture size by other means has
 * to call it as well. Frames are stored relative to Null.
 */
#include "core/stamp/stamp.h"

#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/value_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace beb {

namespace {

// The frame is derived data for hit tests and drawing; coordinates from a
// damaged file must not overflow while it is built, so it is computed wide and
// kept inside the range where the base's margin of 5 still fits.
std::int32_t FrameCoord(std::int64_t v) {
    constexpr std::int64_t lo = std::int64_t(std::numeric_limits<std::int32_t>::min()) + 5;
    constexpr std::int64_t hi = std::int64_t(std::numeric_limits<std::int32_t>::max()) - 5;
    return std::int32_t(std::clamp(v, lo, hi));
}

// Pixels times millimetres per pixel, rounded half to even; a value that
// cannot be an Integer (damaged factor) is kept at the nearest bound.
std::int64_t PictureExtent(std::int32_t pixels, double factor) {
    // 300 pixels at 0.5 give 150, and 5 pixels give 2.5, which becomes 2. The bounds of 4e18 stay
    // well inside 64 bits, so a caller can still add or subtract a 32-bit coordinate without
    // overflow.
    const long double v = (long double)pixels * (long double)factor;
    // The comparison fails for NaN alone, which then counts as no extent.
    if (!(v == v)) return 0;
    if (v > 4e18L) return std::int64_t(4e18);
    if (v < -4e18L) return -std::int64_t(4e18);
    return Round64(v);
}

} // namespace

TStempel::TStempel() {
    FElement = TElement::Stemp;
    IstZA = false;
    IstZC = false;
    Basis = TPoint{0, 0};
    Null = TPoint{0, 0};
    ZeiT.Ist = true;
    ZeiT.PfeilAbsX = 0;
    ZeiT.KommZ1 = "hier Kommentar schreiben";
    ZeiT.KommZ2 = "Die Geschwindigkeitsprüfung entfällt";
    ZeiT.KommZ3 = "vmax=100 km/h";
    ZeiT.KommZ4 = "leer";
    ZeiT.ZeiBX = 80;
    ZeiT.ZeiBY = 200;
    IstIndex = false;
    ZeiT.IndexAbst = 15;
    ZeiT.ZeiBreite = 1;
    ZeiT.ZeiWinkel = 0;
    ZeiT.ZeilenAbstand = 5;
    ZeiT.Anfkm = 0;
    ZeiT.Endekm = 400.0;
    ZeiT.Startkm = 0;
    ZeiT.Bezugkm = 0;
    ZeiT.VFarbe = clBlack;
    ZeiT.HFarbe = clWhite;
    ZeiL.ZeiMX = 20;
    ZeiL.ZeiMY = 30;
    ZeiL.ZeiAX = 30;
    ZeiL.ZeiAY = 30;
    ZeiL.ZeiAB = 30;
    ZeiL.ZeiCD = 20;
    BezText.ist = true;
    BezText.t = "leer";
    BezText.x = 30;
    BezText.y = 20;
    BezText.h = 3;
    BezText.w = 50;
    // The index is cut to the length limit for identifiers, while the label keeps its full text.
    FIndex = BezText.t.substr(0, kIDTextCap);
    kmText.ist = false;
    kmText.km = 75.5;
    // The text is derived from km, so km has to be set first; likewise the width below needs h and
    // becomes 4 * 5 = 20.
    kmText.t = FormatFloat("#,##0.000", kmText.km);
    kmText.x = 0;
    kmText.y = 10;
    kmText.durchstr = false;
    kmText.h = 4;
    kmText.w = kmText.h * 5;
    kmText.Winkel = 90;
    kmText.Farbe = clBlack;
    kmText.HFarbe = clWhite;
    SetMarked(false);
    Stempeltot = false;
    // Last, because it reads the points, texts and switches set above.
    RahmenSetzNeu();
}

void TStempel::StempelArtSetzen() {
    // Copies, because the UfwGleis case moves BezText while the other points still refer to the
    // old position.
    const std::int32_t x = BezText.x;
    const std::int32_t y = BezText.y;
    auto add = [](std::int32_t a, std::int32_t b) { return AddChecked(a, b); };

    ZeiL.ZeiMX = x;
    ZeiL.ZeiMY = y;
    ZeiL.ZeiAX = add(x, 80);
    ZeiL.ZeiAY = add(y, 20);
    ZeiL.ZeiCX = 0;
    ZeiL.ZeiCY = 0;
    ZeiL.IstTr = false;
    ZeiL.IstSch = false;
    ZeiL.IstZu = false;
    ZeiL.ZeiAStift = TPenStyle::psSolid;
    ZeiL.ZeiCStift = TPenStyle::psSolid;
    ZeiL.ZeiAVFarbe = clBlack;
    ZeiL.ZeiCVFarbe = clBlack;
    ZeiL.ZeiAHFarbe = clWhite;
    ZeiL.ZeiCHFarbe = clWhite;
    ZeiL.ZeiABreite = 1;
    ZeiL.ZeiCBreite = 1;
    ZeiL.ZeiAAbstand = 0;
    ZeiL.ZeiCAbstand = 0;
    ZeiL.SchAbsX = 4;
    ZeiL.SchAbsY = 3;
    BezText.h = 3;

    ZeiT.KommZ1 = "Text eintragen oder Anmerkung löschen";
    ZeiT.KommZ2.clear();
    ZeiT.KommZ3.clear();
    ZeiT.KommZ4.clear();
    ZeiT.IndexText.clear();
    ZeiT.VFarbe = clBlack;
    ZeiT.HFarbe = clWhite;
    ZeiT.IndexX = x;
    ZeiT.IndexY = SubChecked(y, 40);
    ZeiT.PfeilAbsX = 8;
    ZeiT.PfeilRichtung = true;
    ZeiT.PfeilIst = false;
    // All switches are cleared before the switch statement, so a case only has to raise the ones
    // it needs and nothing remains from a former kind.
    IstZA = IstZB = IstZC = IstZD = false;
    StmSkizzeZeigen = true;
    BezText.Farbe = clBlue;
    BezText.HFarbe = clWhite;

    switch (ZeiArt) {
    // The only case that keeps the prompt in KommZ1. It sets the point C but leaves IstZC off, so
    // C does not widen the frame.
    case TEArt::Anmerkung:
        StStammBez = "ohne";
        ZeiL.ZeiCX = SubChecked(x, 30);
        ZeiL.ZeiCY = SubChecked(y, 20);
        StempelBildInhalt.clear();
        StempelBildBreite = 0;
        StempelBildHoehe = 0;
        StempelBildZeigen = false;
        StempelBildRandZeigen = false;
        StempelBildRandBreite = 1;
        StempelBildRandFarbe = clBlack;
        StempelbildFaktor = 0.5;
        break;
    case TEArt::ZeiLinie:
        IstZA = IstZC = true;
        ZeiL.ZeiCX = SubChecked(x, 30);
        ZeiL.ZeiCY = SubChecked(y, 20);
        ZeiT.KommZ1.clear();
        break;
    case TEArt::ZeiVier:
        IstZA = true;
        ZeiT.KommZ1.clear();
        break;
    case TEArt::BlitzPfeil:
        ZeiT.KommZ1.clear();
        break;
    case TEArt::UfwGleis:
        IstZA = IstZB = IstZC = IstZD = true;
        // With the text at (100, 200), A becomes (140, 200), C (58, 242) and the text moves to
        // (142, 197), just beside A.
        ZeiL.ZeiAX = add(x, 40);
        ZeiL.ZeiAY = y;
        ZeiL.ZeiCX = SubChecked(x, 42);
        ZeiL.ZeiCY = add(y, 42);
        ZeiL.ZeiAB = 3;
        ZeiL.ZeiCD = 3;
        BezText.x = add(ZeiL.ZeiAX, 2);
        BezText.y = SubChecked(ZeiL.ZeiAY, 3);
        ZeiT.KommZ1.clear();
        ZeiT.SchX = ZeiL.ZeiAX;
        ZeiT.SchY = ZeiL.ZeiAY;
        ZeiT.KommZ51.clear();
        ZeiT.PfeilText.clear();
        break;
    case TEArt::UfwSp:
        IstZA = IstZB = IstZC = true;
        ZeiL.ZeiAX = add(x, 40);
        ZeiL.ZeiAY = y;
        ZeiL.ZeiAStift = TPenStyle::psDash;
        ZeiL.ZeiCStift = TPenStyle::psDash;
        ZeiL.ZeiCX = SubChecked(x, 12);
        ZeiL.ZeiCY = add(y, 12);
        ZeiL.ZeiAB = 10;
        ZeiT.KommZ1.clear();
        ZeiT.SchX = ZeiL.ZeiAX;
        ZeiT.SchY = ZeiL.ZeiAY;
        ZeiT.KommZ51.clear();
        ZeiT.PfeilText.clear();
        break;
    case TEArt::Sammelschiene:
        // A and C need no coordinates here; RahmenSetzNeu computes them from M for this kind.
        IstZA = IstZB = IstZC = IstZD = true;
        ZeiT.KommZ1.clear();
        break;
    default:
        break;
    }
    RahmenSetzNeu();
}

void TStempel::RahmenSetzNeu() {
    const std::int64_t mx = ZeiL.ZeiMX;
    const std::int64_t my = ZeiL.ZeiMY;
    std::int64_t x1 = mx, x2 = mx, y1 = my, y2 = my;

    // With M at (100, 200) and two filled comment lines the frame spans 100 to 150 and 200 to 210,
    // and is then stretched to include the text position. A picture extends it upwards, and its
    // width takes the place of the 50.
    if (ZeiArt == TEArt::Anmerkung) {
        x2 += 50;
        for (const std::string* z : {&ZeiT.KommZ1, &ZeiT.KommZ2, &ZeiT.KommZ3, &ZeiT.KommZ4})
            if (!z->empty()) y2 += 5;
        x1 = std::min<std::int64_t>(x1, BezText.x);
        x2 = std::max<std::int64_t>(x2, BezText.x);
        y1 = std::min<std::int64_t>(y1, BezText.y);
        y2 = std::max<std::int64_t>(y2, BezText.y);
        if (StempelBildZeigen) {
            y1 -= PictureExtent(StempelBildHoehe, StempelbildFaktor);
            x2 = mx + PictureExtent(StempelBildBreite, StempelbildFaktor);
        }
    }
    if (ZeiArt == TEArt::Sammelschiene) {
        // The frame of a busbar spans M +- 4 ...
        ZeiL.ZeiAX = LageHalten(mx + 4);
        ZeiL.ZeiAY = ZeiL.ZeiMY;
        ZeiL.ZeiCX = LageHalten(mx - 4);
        ZeiL.ZeiCY = ZeiL.ZeiMY;
    }
    if (ZeiArt == TEArt::BlitzPfeil) {
        x1 -= 2;
        x2 += 2;
        y1 = y2 + 18;
    }
    if (IstZA) {
        x1 = std::min<std::int64_t>(x1, ZeiL.ZeiAX);
        x2 = std::max<std::int64_t>(x2, ZeiL.ZeiAX);
    }
    if (IstZC) {
        x1 = std::min<std::int64_t>(x1, ZeiL.ZeiCX);
        x2 = std::max<std::int64_t>(x2, ZeiL.ZeiCX);
    }
    if (IstZA) {
        y1 = std::min<std::int64_t>(y1, ZeiL.ZeiAY);
        y2 = std::max<std::int64_t>(y2, ZeiL.ZeiAY);
    }
    if (IstZC) {
        y1 = std::min<std::int64_t>(y1, ZeiL.ZeiCY);
        y2 = std::max<std::int64_t>(y2, ZeiL.ZeiCY);
    }
    if (ZeiArt == TEArt::Sammelschiene) {
        // ... while its line ends lie at M +- 9 (held within the row of a
        // place, as M is).
        ZeiL.ZeiAX = LageHalten(mx + 9);
        ZeiL.ZeiAY = ZeiL.ZeiMY;
        ZeiL.ZeiCX = LageHalten(mx - 9);
        ZeiL.ZeiCY = ZeiL.ZeiMY;
        ZeiL.ZeiAB = 3;
        ZeiL.ZeiCD = 3;
    }
    // Null is subtracted in 64 bits, so FrameCoord sees the true difference before narrowing it.
    // The arguments are both x values first, then both y values.
    RahmenSetzen(FrameCoord(x1 - Null.X), FrameCoord(x2 - Null.X), FrameCoord(y1 - Null.Y), FrameCoord(y2 - Null.Y));
}

// x0 and y0 are cuts, x1 and y1 distances. Each coordinate strictly beyond its cut moves: with y0
// = 100 and y1 = 20, 150 becomes 170 and 100 stays. Coordinates are tested one by one, so a figure
// lying across the cut is stretched.
void TStempel::Schieben(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    auto shift = [](std::int32_t& v, std::int32_t cut, std::int32_t d) {
        if (v > cut) v = AddChecked(v, d);
    };
    if (y1 != 0) {
        for (std::int32_t* v : {&BezText.y, &ZeiT.IndexY, &ZeiT.SchY, &ZeiL.ZeiAY, &ZeiL.ZeiMY, &ZeiL.ZeiCY})
            shift(*v, y0, y1);
    }
    if (x1 != 0) {
        for (std::int32_t* v : {&BezText.x, &ZeiT.IndexX, &ZeiT.SchX, &ZeiL.ZeiAX, &ZeiL.ZeiMX, &ZeiL.ZeiCX})
            shift(*v, x0, x1);
    }
    // For a busbar this also recomputes A and C from the shifted M, replacing whatever the loops
    // did to them.
    RahmenSetzNeu();
}

void TStempel::IndexBereichSetzen() {
    // Widened before subtracting so the difference cannot overflow. For an index at (50, 60) and
    // Null at (0, 0) the area is 48 to 60 across and 52 to 62 down.
    const std::int64_t ix = std::int64_t(ZeiT.IndexX) - Null.X;
    const std::int64_t iy = std::int64_t(ZeiT.IndexY) - Null.Y;
    Bereich2 = TRect{FrameCoord(ix - 2), FrameCoord(iy - 8), FrameCoord(ix + 10), FrameCoord(iy + 2)};
}

} // namespace beb
