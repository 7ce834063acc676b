#pragma once
#include "core/base/graphics.h"
#include "core/base/types.h"

#include <string>

namespace beb {

class Canvas;

// A small edit-box abstraction for the decimal-comma clean-up of dialogs.
struct EditText {
    std::string text; // UTF-8
    int caret = 0;    // 0-based caret index in characters
    int selStart = 0;
    int selLength = 0;
};

// Moves the mouse cursor; injected so that core never touches the screen.
class CursorService {
public:
    virtual ~CursorService() = default;
    virtual TPoint cursorPos() = 0;
    virtual void setCursorPos(TPoint p) = 0;
    virtual void processEvents() = 0;
    virtual void sleepMs(int ms) = 0;
    // True while Enter, Escape or Space is held down.
    virtual bool stopKeyDown() = 0;
};

// Application-wide print and plot settings (set by the print dialog).
struct PrintSettings {
    std::uint8_t DruckerArt = 1;  // 2 plotter, 1 PDF file
    double SchriftFaktor = 1.2;   // factor on printed text sizes
    std::int32_t maxGrenzeX = 1600;
    std::int32_t maxGrenzeY = 1200;
    bool NeuerPlanStempel = true;
    bool operator==(const PrintSettings&) const = default;
};
// The settings an editor keeps to until it is handed the ones in use (the
// program's own live in the interface: gui/print/print_settings.h).
inline constexpr PrintSettings kStandardPrintSettings{};

// Base of every plan element.
class TAtom {
public:
    static constexpr std::size_t kAtomDatenSize = 225;

    TElement FElement = TElement::Nichts;
    TIDText FIndex;
    TBezText BezText;
    TBezText kmText;
    TBezText FKVText;
    TPoint Null;
    TPoint Basis;
    TRect FPoints;
    TRect Bereichkm;
    TRect Bereich2;
    TRect Bereich3;
    bool FMarked = false;
    // The plan window keeps the element's drawing while this stays; the
    // plan document steps it (PlanDocument::Geaendert). Never stored.
    std::uint64_t Zeichenmarke = 0;

    TAtom() = default;
    virtual ~TAtom() = default;
    TAtom(const TAtom&) = default;
    TAtom& operator=(const TAtom&) = default;
    TAtom(TAtom&&) = default;
    TAtom& operator=(TAtom&&) = default;

    TElement Element() const { return FElement; }
    void SetFFIndex(const TIDText& s) { FIndex = s; }
    bool Marked() const { return FMarked; }
    void SetMarked(bool m) {
        if (m != FMarked) FMarked = m;
    }
    const TRect& Points() const { return FPoints; }

    // Geometry helpers.
    static void Winkel360(std::int32_t& W);
    static double Umkm(double b, double km, double s, bool r);
    static double Wi(double X, double Y, std::int32_t W, std::int32_t F, std::int32_t A);
    static double Wi2(double Z, std::int32_t W, std::int32_t F, std::int32_t A);
    static void Komma(std::string& s, std::int32_t& z);
    static void Komma2(EditText& FF);
    bool PointInShape(TPoint TestPoint, double EZ, std::int32_t& PP) const;
    static void MoveMouse(CursorService& cursor, std::int32_t X, std::int32_t Y, std::int32_t Speed);

    // Element base record.
    void LadenAtomDaten(BinReader& r);
    void SpeichernAtomDaten(BinWriter& w) const;

    // Drawing primitives (device units come from zoom; see the canvas).
    void TextZeichnen(Canvas& canvas, std::uint8_t Mode, TDarstellung DarSt, TColor BrushColor, TBrushStyle BrushStyle,
                      TColor Color, TPenStyle PenStyle, std::int32_t Align, bool StrikeOut, double X0, double Y0,
                      double X1, double Y1, double Height, double Angle, const std::string& Text,
                      double Zoom) const;
    void FigurZeichnen(Canvas& canvas, std::uint8_t Kind, TDarstellung DarSt, TColor BrushColor, TBrushStyle BrushStyle,
                       TColor PenColor, TPenStyle PenStyle, std::int32_t PenWidth, double X, double Y, double x1,
                       double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                       const std::string& FileName, double Zoom) const;
    static TPenStyle GleisLinienStil(const TGlSch& Sch);

protected:
    void RahmenSetzen(std::int32_t x1, std::int32_t x2, std::int32_t y1, std::int32_t y2);
    void KmBereichSetzen();
    void GleisRahmenSetzen(TGlSch L1, TGlSch L2, TGlSch L3, TGlSch L4, TGlSch L5);
};

} // namespace beb
