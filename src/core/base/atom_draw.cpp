#include "core/base/atom.h"

#include "core/base/canvas.h"
#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/text_fit.h"

#include <algorithm>
#include <cmath>

// Drawing primitives: every element drawing goes through these. They turn
// plan millimetres into device units in one place: on the printer, whose
// metric mapping has y pointing up, y is negated here (a mirroring transform
// would mirror the text too) and text sizes follow the printer's rule.

namespace beb {

namespace {

constexpr std::size_t kTextCap = 150;

bool isPrinterGroup(TDarstellung d) {
    return d == TDarstellung::stDruck || d == TDarstellung::stListDruck || d == TDarstellung::stDeckDruck;
}

// One coordinate in device units; the product is formed in extended precision.
std::int32_t devX(double zoom, double v) { return Round((long double)zoom * v); }
std::int32_t devY(double zoom, double v, bool printer) {
    return printer ? Round(-(long double)v * zoom) : Round((long double)zoom * v);
}

void setPenAndBrush(Canvas& c, TColor brushColor, TBrushStyle brushStyle, TColor color, TPenStyle penStyle,
                    std::int32_t penWidth) {
    c.Pen.Style = penStyle;
    c.Pen.Color = color;
    c.Font.Color = color;
    c.Brush.Style = brushStyle;
    // clWindow as a background means "leave the brush as it is". Setting a
    // real colour on a clear brush makes it solid, as the original brush did.
    if (brushColor != clWindow) {
        c.Brush.Color = brushColor;
        if (c.Brush.Style == TBrushStyle::bsClear) c.Brush.Style = TBrushStyle::bsSolid;
    }
    c.Pen.Width = penWidth;
}

// The font size in points the text primitive gives a text of this height.
std::int32_t fontSize(const Canvas& canvas, bool printer, double zoom, double height) {
    return printer ? Round((long double)zoom * height / 10 * canvas.DruckSchriftFaktor)
                   : Round((long double)zoom * height);
}

// The text as it is drawn: cut to its capacity, and control characters (the
// line breaks and tabs of pasted texts or texts read from files) as blanks,
// since a device would drop them and glue the words on either side. A CR LF
// pair is one break, one blank.
std::string drawnText(const std::string& Text) {
    std::string t = cutChars(Text, kTextCap);
    const bool steuer = std::any_of(t.begin(), t.end(), [](char c) {
        const unsigned char b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F || b == 0xC2;
    });
    if (!steuer) return t;
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(t[i]);
        if (b < 0x20 || b == 0x7F) {
            if (b == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
            out.push_back(' ');
        } else if (b == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(t[i + 1]) <= 0x9F) {
            ++i; // a control character of the Latin-1 range
            out.push_back(' ');
        } else {
            out.push_back(t[i]);
        }
    }
    return out;
}

} // namespace

double ZellenBreite(double x, std::int32_t Alignment, double links, double rechts) {
    double breite = rechts - x;
    switch (Alignment) {
    case 0: breite = 2 * std::min(x - links, rechts - x); break;
    case 4:
    case 5: breite = x - links; break;
    default: break;
    }
    return std::max(0.0, breite - 0.6);
}

double TextBreite(Canvas& canvas, TDarstellung DarSt, double Height, const std::string& Text, double Zoom) {
    if (!(Zoom > 0)) return 0;
    const CanvasFont vorher = canvas.Font;
    const std::int32_t zelleVorher = canvas.TextCellHeight;
    canvas.Font.Size = fontSize(canvas, isPrinterGroup(DarSt), Zoom, Height);
    canvas.Font.Escapement = 0;
    canvas.Font.Orientation = 0;
    canvas.TextCellHeight = std::max<std::int32_t>(1, Round((long double)Zoom * Height)); // as TextZeichnen sets it
    const double w = double(canvas.TextWidth(drawnText(Text))) / Zoom; // device units per millimetre: the zoom
    canvas.Font = vorher;
    canvas.TextCellHeight = zelleVorher;
    return w;
}

namespace {

// The height of the largest font size below Height's, and not below
// sMin, at which Text is no wider than Breite, and whether there is one
// (else the smallest size's). w0 is its width at Height: a text's width
// grows with its size, so the search starts near the size that fits and
// steps down from there.
struct Passung {
    double h;
    bool passt;
};
Passung kleinerPassend(Canvas& canvas, TDarstellung DarSt, double Height, double Breite, const std::string& Text,
                       double Zoom, double w0, std::int32_t sMin = 1) {
    const bool printer = isPrinterGroup(DarSt);
    // Font sizes are whole points: the height of each size down in turn.
    const double jePunkt = printer ? 10 / (Zoom * canvas.DruckSchriftFaktor) : 1 / Zoom;
    if (!(jePunkt > 0) || !std::isfinite(jePunkt)) return {Height, false};
    const std::int32_t s0 = fontSize(canvas, printer, Zoom, Height);
    std::int32_t s = s0 - 1;
    // Never below the smallest size allowed: where none fits, that one's
    // height is the answer.
    const std::int32_t kleinste = std::max<std::int32_t>(sMin, 1);
    if (w0 > 0 && Breite >= 0) {
        const double schaetzung = std::floor(double(s0) * Breite / w0) + 1;
        if (schaetzung < double(s)) s = std::max(kleinste, std::int32_t(std::max(0.0, schaetzung)));
    }
    double h = Height;
    for (; s >= kleinste; --s) {
        h = s * jePunkt;
        if (TextBreite(canvas, DarSt, h, Text, Zoom) <= Breite) return {std::min(h, Height), true};
    }
    return {std::min(h, Height), false};
}

} // namespace

double EinpassHoehe(Canvas& canvas, TDarstellung DarSt, double Height, double Breite, const std::string& Text,
                    double Zoom) {
    if (!(Zoom > 0) || !(Height > 0)) return Height;
    const double w0 = TextBreite(canvas, DarSt, Height, Text, Zoom);
    if (w0 <= Breite) return Height;
    return kleinerPassend(canvas, DarSt, Height, Breite, Text, Zoom, w0).h;
}

EingepassterText TextEinpassen(Canvas& canvas, TDarstellung DarSt, double Height, double MinHeight, double Breite,
                               const std::string& Text, double Zoom, bool inDerMitte) {
    if (Text.empty() || !(Zoom > 0) || !(Height > 0)) return {Text, Height};
    const double w0 = TextBreite(canvas, DarSt, Height, Text, Zoom);
    if (w0 <= Breite) return {Text, Height};
    const double klein = std::min(Height, MinHeight);
    // Font sizes are whole points: a text is cut only where it does not fit
    // at the size the cut text is drawn at (that of klein, which may lie a
    // little below MinHeight).
    const std::int32_t sKlein = fontSize(canvas, isPrinterGroup(DarSt), Zoom, klein);
    if (const Passung p = kleinerPassend(canvas, DarSt, Height, Breite, Text, Zoom, w0, sKlein); p.passt)
        return {Text, p.h};
    // The most characters that fit with the ellipsis, by halving.
    static const std::string kPunkte = "\xE2\x80\xA6"; // the ellipsis in UTF-8
    const std::size_t alle = charCount(Text);
    // n characters of the text kept: the first n, or the first and last halves.
    const auto mitPunkten = [&](std::size_t n) {
        std::string t = cutChars(Text, inDerMitte ? n - n / 2 : n);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        t += kPunkte;
        if (inDerMitte && n / 2 > 0) t += copyChars(Text, long(alle - n / 2) + 1, long(n / 2));
        return t;
    };
    std::size_t lo = 0, hi = alle;
    if (TextBreite(canvas, DarSt, klein, mitPunkten(0), Zoom) > Breite) return {std::string(), klein};
    while (lo + 1 < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (TextBreite(canvas, DarSt, klein, mitPunkten(mid), Zoom) <= Breite) lo = mid;
        else hi = mid;
    }
    return {mitPunkten(lo), klein};
}

void TAtom::TextZeichnen(Canvas& canvas, std::uint8_t Mode, TDarstellung DarSt, TColor BrushColor,
                         TBrushStyle BrushStyle, TColor Color, TPenStyle PenStyle, std::int32_t Align, bool StrikeOut,
                         double X0, double Y0, double X1, double Y1, double Height, double Angle,
                         const std::string& Text, double Zoom) const {
    const bool printer = isPrinterGroup(DarSt);

    // 1. Device position and font size; each coordinate is rounded on its own.
    const std::int32_t x = AddChecked(devX(Zoom, X0), devX(Zoom, X1));
    const std::int32_t y = AddChecked(devY(Zoom, Y0, printer), devY(Zoom, Y1, printer));
    const std::int32_t size = fontSize(canvas, printer, Zoom, Height);

    // 2. Direction. The printer's y axis points up, so its angle turns the other way.
    std::int32_t W = AddChecked(Round(Angle), 180);
    Winkel360(W);
    if (printer) W = -W;

    // 3. Pen and brush.
    setPenAndBrush(canvas, BrushColor, BrushStyle, Color, PenStyle, printer ? 2 : 1);

    // 4. Alignment: the point given is this corner of the text's cell.
    switch (Align) {
    case 0: canvas.TextAlign = TA_CENTER | TA_TOP; break;
    case 1: {
        // Whether the text would read upside down is decided on the angle as
        // the screen turns it: the printer's negated angle would keep every
        // text as it is, those that then run backwards too.
        std::int32_t V = printer ? -W : W;
        if (V >= 240 || V <= 60) {
            canvas.TextAlign = TA_LEFT | TA_BOTTOM;
        } else {
            V += 180;
            Winkel360(V);
            canvas.TextAlign = TA_LEFT | TA_TOP;
        }
        W = printer ? -V : V;
        break;
    }
    case 2: canvas.TextAlign = TA_LEFT | TA_TOP; break;
    case 3: canvas.TextAlign = TA_LEFT | TA_BOTTOM; break;
    case 4: canvas.TextAlign = TA_RIGHT | TA_TOP; break;
    case 5: canvas.TextAlign = TA_RIGHT | TA_BOTTOM; break;
    case 6: canvas.Font.Color = clRed; break;
    case 7: {
        // Texts that would read upside down are turned over and anchored at
        // their other end.
        Winkel360(W);
        const bool keep = printer ? (W >= 240 || W <= 60) : (W >= 300 || W <= 120);
        if (keep) {
            canvas.TextAlign = TA_RIGHT | TA_BOTTOM;
        } else {
            W += 180;
            Winkel360(W);
            canvas.TextAlign = TA_LEFT | TA_BOTTOM;
        }
        break;
    }
    default: break;
    }

    // 5. Output. The opaque cell is the nominal height of the text, on every
    // device (the font itself may stand taller than that).
    const std::string text = drawnText(Text);
    struct CellHeight {
        Canvas& c;
        ~CellHeight() { c.TextCellHeight = 0; }
    } resetCell{canvas};
    canvas.TextCellHeight = std::max<std::int32_t>(1, Round((long double)Zoom * Height));
    switch (Mode) {
    case 9:
        canvas.Font.Size = size;
        canvas.TextOut(x, y, text);
        break;
    case 10:
        canvas.Font.Size = size;
        canvas.Font.Escapement = W * 10;
        canvas.Font.Orientation = W * 10;
        canvas.Font.Underline = false;
        canvas.Font.StrikeOut = StrikeOut;
        canvas.TextOut(x, y, text);
        // The font stays as it was written, only upright again.
        canvas.Font.Escapement = 0;
        canvas.Font.Orientation = 0;
        break;
    case 12:
        canvas.Font.Size = size;
        // Angle gives the width of one character in mm for a code that must
        // fit a given strip (rounded down, so that it never grows past it);
        // without it a character is 8 mm wide, as the bar-code font's cell was.
        canvas.Font.Width = Angle > 0 ? std::max<std::int32_t>(1, std::int32_t(std::floor((long double)Angle * Zoom)))
                                      : Round((long double)8 * Zoom);
        canvas.Font.Name = kBarcodeFontName;
        canvas.Font.Escapement = 0;
        canvas.Font.Orientation = 0;
        canvas.Font.Underline = false;
        canvas.Font.StrikeOut = StrikeOut;
        canvas.TextOut(x, y, text);
        canvas.Font.Name = "Arial";
        canvas.Font.Width = 0;
        break;
    default: break;
    }
}

void TAtom::FigurZeichnen(Canvas& canvas, std::uint8_t Kind, TDarstellung DarSt, TColor BrushColor,
                          TBrushStyle BrushStyle, TColor PenColor, TPenStyle PenStyle, std::int32_t PenWidth,
                          double X, double Y, double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, const std::string& FileName, double Zoom) const {
    const bool printer = isPrinterGroup(DarSt);

    // 1. Device points: B and the offsets P2 .. P5.
    const TPoint B{devX(Zoom, X), devY(Zoom, Y, printer)};
    const TPoint P[4] = {{devX(Zoom, x1), devY(Zoom, y1, printer)},
                         {devX(Zoom, x2), devY(Zoom, y2, printer)},
                         {devX(Zoom, x3), devY(Zoom, y3, printer)},
                         {devX(Zoom, x4), devY(Zoom, y4, printer)}};
    auto at = [&](int k) { // B + P(k), k = 2 .. 5
        const TPoint& p = P[k - 2];
        return TPoint{AddChecked(B.X, p.X), AddChecked(B.Y, p.Y)};
    };

    // 2. Pen and brush; printer pens are twice as wide.
    setPenAndBrush(canvas, BrushColor, BrushStyle, PenColor, PenStyle, printer ? MulChecked(PenWidth, 2) : PenWidth);

    // 3. Shape.
    switch (Kind) {
    case 0: {
        canvas.Brush.Style = TBrushStyle::bsClear;
        const TPoint a = at(2), b = at(3);
        canvas.MoveTo(a.X, a.Y);
        canvas.LineTo(b.X, b.Y);
        break;
    }
    case 1:
        // Both corners as they are: P2 is not an offset here.
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Rectangle(B.X, B.Y, P[0].X, P[0].Y);
        break;
    case 2: {
        const TPoint a = at(2), b = at(3);
        canvas.Rectangle(a.X, a.Y, b.X, b.Y);
        break;
    }
    case 3: {
        const TPoint a = at(2), b = at(3);
        canvas.Ellipse(a.X, a.Y, b.X, b.Y);
        break;
    }
    case 4:
    case 5: {
        const TPoint a = at(2), b = at(3), s = at(4), e = at(5);
        if (Kind == 4)
            canvas.Pie(a.X, a.Y, b.X, b.Y, s.X, s.Y, e.X, e.Y);
        else
            canvas.Arc(a.X, a.Y, b.X, b.Y, s.X, s.Y, e.X, e.Y);
        break;
    }
    case 6:
        // The style is set again after the colour, so a clear style stays hollow.
        canvas.Brush.Style = BrushStyle;
        canvas.Polygon({at(2), at(3), at(4)});
        break;
    case 7:
        canvas.Brush.Style = BrushStyle;
        canvas.Polygon({at(2), at(3), at(4), at(5)});
        break;
    case 8: {
        // Half the base width is a real; the apex lies on its rounded middle.
        const TPoint& p2 = P[0];
        const TPoint& p3 = P[1];
        const std::int32_t mid = Round(((long double)p3.X - p2.X) / 2 + p2.X);
        const TPoint apex{AddChecked(B.X, mid), AddChecked(B.Y, p3.Y)};
        const TPoint right{AddChecked(B.X, p3.X), AddChecked(B.Y, p2.Y)};
        canvas.Polygon({apex, at(2), right});
        break;
    }
    case 11: {
        const TPoint a = at(2), b = at(3);
        canvas.StretchDraw(TRect{a.X, a.Y, b.X, b.Y}, FileName);
        break;
    }
    default: break; // 9, 10 and unknown kinds draw nothing
    }
}

TPenStyle TAtom::GleisLinienStil(const TGlSch& Sch) {
    switch (Sch.GleisArt) {
    case TGleisArt::HauptGleis:
    case TGleisArt::NebenGleis: return TPenStyle::psSolid;
    case TGleisArt::GleisAusserBetrieb:
    case TGleisArt::PerspektivGleis: return TPenStyle::psDot;
    default: return TPenStyle::psClear; // keinGleis and any value a file may hold
    }
}

} // namespace beb
