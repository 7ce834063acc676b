#pragma once
#include "core/base/color.h"
#include "core/base/graphics.h"
#include "core/base/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace beb {

// The drawing surface every element drawing uses. It speaks in logical units
// of its device: pixels on the screen and in images, 0.1 mm with y pointing up
// on the printer (the drawing primitives negate y for that target; the canvas
// never mirrors). Like the original canvas it keeps its state between calls:
// what a call does depends on Pen, Brush, Font, TextAlign and PenPos as they
// are when it is made.

struct CanvasPen {
    TColor Color = clBlack;
    TPenStyle Style = TPenStyle::psSolid;
    std::int32_t Width = 1; // logical units; 0 and 1 are one device pixel
    TPenMode Mode = TPenMode::pmCopy;
    bool operator==(const CanvasPen&) const = default;
};

struct CanvasBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    bool operator==(const CanvasBrush&) const = default;
};

struct CanvasFont {
    std::string Name = "Arial";
    std::int32_t Size = 8; // points; the em height in logical units is Size * PixelsPerInch / 72
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::int32_t Escapement = 0;  // tenths of a degree, counter-clockwise
    std::int32_t Orientation = 0; // kept for completeness; the escapement turns the glyphs too
    std::int32_t Width = 0;       // average character width in logical units; 0 = the face's own
    bool operator==(const CanvasFont&) const = default;
};

// The face name of the bar-code font. A canvas draws text in this face as
// Code 39 bars (see Code39Pattern).
inline constexpr const char* kBarcodeFontName = "barcod39";

// Copy modes of the original canvas. They only matter for block transfers,
// which no drawing uses; the rubber-band code still sets them, so they are
// kept as state.
enum class TCopyMode : std::uint8_t { cmSrcCopy, cmDstInvert, cmBlackness, cmWhiteness };

struct TSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool operator==(const TSize&) const = default;
};

class Canvas {
public:
    CanvasPen Pen;
    CanvasBrush Brush;
    CanvasFont Font;
    std::int32_t TextAlign = TA_LEFT | TA_TOP; // Windows text-alignment flags
    // Height in logical units of the opaque cell behind a text: the text's
    // nominal height, so that a cell never reaches into the line below or
    // above. 0 leaves the cell as high as the font's.
    std::int32_t TextCellHeight = 0;
    TCopyMode CopyMode = TCopyMode::cmSrcCopy;
    TPoint PenPos;
    // Factor on the sizes of texts drawn for the printer (the print
    // settings' SchriftFaktor): whoever prints hands in the settings' value,
    // so that drawing, on whatever thread, reads no shared settings.
    double DruckSchriftFaktor = 1.2;
    // Where pictures the plan names by file name are found: whoever paints a
    // plan hands in that plan's finder. None: a name is found only as it
    // stands.
    const class PictureFinder* Bilder = nullptr;

    Canvas() = default;
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Logical units per inch for font sizes: 96 on the screen, the device's
    // resolution on the printer.
    virtual std::int32_t PixelsPerInch() const = 0;

    void MoveTo(std::int32_t x, std::int32_t y) { PenPos = {x, y}; }
    // Draws from PenPos to (x, y), the end point excluded, and moves PenPos there.
    void LineTo(std::int32_t x, std::int32_t y) {
        DoLine(PenPos, {x, y});
        PenPos = {x, y};
    }

    // Open line through the points with the pen.
    virtual void Polyline(const std::vector<TPoint>& pts) = 0;
    // Closed figure: filled with the brush, outlined with the pen.
    virtual void Polygon(const std::vector<TPoint>& pts) = 0;
    // Rectangle, ellipse, pie and arc exclude the right and bottom edge of the
    // bounding rectangle (x1, y1)-(x2, y2).
    virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    // The brush only, no outline.
    virtual void FillRect(const TRect& r) = 0;
    virtual void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    // Pie and arc run counter-clockwise (as seen on the device) from the
    // radial through (x3, y3) to the radial through (x4, y4).
    virtual void Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                     std::int32_t y3, std::int32_t x4, std::int32_t y4) = 0;
    virtual void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                     std::int32_t y3, std::int32_t x4, std::int32_t y4) = 0;
    // Text (UTF-8) in the current font, anchored at (x, y) by TextAlign. A
    // solid brush fills the text's cell behind it.
    virtual void TextOut(std::int32_t x, std::int32_t y, const std::string& text) = 0;
    // The picture file stretched into r; a missing or unreadable file draws nothing.
    virtual void StretchDraw(const TRect& r, const std::string& fileName) = 0;

    // Size of the text's cell in the current font, unrotated, in logical units.
    virtual TSize TextExtent(const std::string& text) = 0;
    std::int32_t TextWidth(const std::string& text) { return TextExtent(text).cx; }
    std::int32_t TextHeight(const std::string& text) { return TextExtent(text).cy; }

    // The em height of the current font in logical units.
    std::int32_t FontEmHeight() const;

    // Whether anything drawn within r (logical units) can show on the
    // device. A canvas that knows its visible area says no for what lies
    // wholly outside it, so that drawings can skip formatting what would not
    // show; by default everything shows.
    virtual bool Zeigt(const TRect&) { return true; }

    // The pixels that TextOut(x, y, text) in the current state surely paints
    // over with its opaque cell, as a rectangle in logical units, where
    // these are the device's pixels; empty where there is no such cell or
    // the canvas cannot tell.
    virtual TRect TextGrund(std::int32_t, std::int32_t, const std::string&) { return {}; }

protected:
    virtual void DoLine(TPoint from, TPoint to) = 0;
};

// Gives to the state of from: pen, brush, font, alignment, cell height and
// pen position.
void CopyCanvasState(const Canvas& from, Canvas& to);

// A system colour sentinel (high byte 0x80 or 0xFF) turned into the fixed
// colour this program shows for it; a plain colour is returned as it is.
// clNone and clDefault are not colours and come back unchanged.
TColor ResolveSystemColor(TColor c);

// Code 39 pattern of one character: nine elements, bar first, alternating
// bar and space, 'n' narrow and 'w' wide. '*' is the start and stop
// character. Lower-case letters count as upper case. Characters outside
// Code 39 give nullptr.
const char* Code39Pattern(char c);
// Modules of one bar-code character with its gap: wide elements are three
// modules, narrow ones one, and one narrow gap follows each character.
inline constexpr int kCode39ModulesPerChar = 16;

} // namespace beb
