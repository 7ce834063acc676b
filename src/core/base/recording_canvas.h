#pragma once
#include "core/base/canvas.h"

#include <string>
#include <vector>

namespace beb {

// A canvas that draws nothing and writes down every drawing call, so a test
// compares a drawing as data. Each call becomes one text line: the operation,
// its points in logical units, then the state that decides its look:
//
//   Line 10,10 20,20 pen=$000000FF/psSolid/1/pmCopy
//   Rectangle 10,10 20,20 pen=... brush=$00C0C0C0/bsSolid
//   TextOut 30,60 "Text" font=Arial/8/$00000000/-/esc=0/w=0 align=left,top brush=...
//   StretchDraw 0,0 10,10 "bild.bmp"
//
// Colours are the raw 0x00BBGGRR values in hex; font styles are the letters
// B, I, U, S or "-". Polyline, Polygon, Ellipse, Pie, Arc and FillRect follow
// the same pattern (FillRect with the brush only, Arc with the pen only).
//
// Text metrics are fixed so that layouts do not depend on installed fonts:
// the cell height is the font's em height (Size * PixelsPerInch / 72,
// rounded). A text is as wide as the plan's face draws it (a table of its
// advance widths, regular and bold), so that fitting a text to its cell
// decides as the window and the printer do; with Font.Width set, or in the
// barcode face, every character is that wide (half an em without a width).
class RecordingCanvas : public Canvas {
public:
    struct Call {
        std::string op;
        std::vector<TPoint> pts;
        std::string text;
        CanvasPen pen;
        CanvasBrush brush;
        CanvasFont font;
        std::int32_t align = 0;
        std::string line;
    };

    explicit RecordingCanvas(std::int32_t pixelsPerInch = 96) : ppi_(pixelsPerInch) {}

    std::int32_t PixelsPerInch() const override { return ppi_; }

    void Polyline(const std::vector<TPoint>& pts) override;
    void Polygon(const std::vector<TPoint>& pts) override;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void FillRect(const TRect& r) override;
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
             std::int32_t x4, std::int32_t y4) override;
    void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3, std::int32_t y3,
             std::int32_t x4, std::int32_t y4) override;
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;
    void StretchDraw(const TRect& r, const std::string& fileName) override;
    TSize TextExtent(const std::string& text) override;

    const std::vector<Call>& Calls() const { return calls_; }
    // The recorded lines, one per call.
    std::vector<std::string> Lines() const;
    // All lines joined with '\n' (each line ends with one).
    std::string Text() const;
    void Clear() { calls_.clear(); }

    static std::string FormatColor(TColor c);
    static std::string FormatPen(const CanvasPen& p);
    static std::string FormatBrush(const CanvasBrush& b);
    static std::string FormatFont(const CanvasFont& f);
    static std::string FormatAlign(std::int32_t flags);

protected:
    void DoLine(TPoint from, TPoint to) override;

private:
    enum class Uses { Pen, PenBrush, Brush, Text, None };
    void record(const char* op, std::vector<TPoint> pts, Uses uses, const std::string& text = {});

    std::int32_t ppi_;
    std::vector<Call> calls_;
};

} // namespace beb
