/*
 * Keeps drawing calls as data and as text lines instead of putting them on a surface, so a drawing
 * can be compared as text. The drawing methods name their operation, gather their points and say
 * which tools matter; record() then takes a snapshot of the current tools, builds the line with
 * the Format functions and appends the call to calls_. Tools must therefore be set before the call
 * they are meant for. Lines() and Text() read calls_ back in drawing order. TextExtent() adds
 * nothing to the list: it measures with the current font, mostly from the width table.
 */
#include "core/base/recording_canvas.h"

#include "core/base/cp1252.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace beb {

namespace {

// Advance widths in thousandths of an em of the plan's face ("Arial", drawn
// as Liberation Sans, whose widths are the same), regular and bold, by
// Windows-1252 byte: fitting a text to its cell measures as the window does.
constexpr std::uint16_t kBreiten[2][256] = {
   {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 0,
    556, 556, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 556, 611, 556,
    556, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 556, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 552,
    400, 549, 333, 333, 333, 576, 537, 333, 333, 333, 365, 556, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 549, 611, 556, 556, 556, 556, 500, 556, 500,
   },
   {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 0,
    556, 556, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 556, 611, 556,
    556, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 556, 500, 667,
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 552,
    400, 549, 333, 333, 333, 576, 556, 333, 333, 333, 365, 556, 834, 834, 834, 611,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 549, 611, 611, 611, 611, 611, 556, 611, 556,
   },
};

// The switch has no default, so a compiler can warn when an enumerator is missing; a value outside
// the enumeration still gets a text, "ps?".
const char* penStyleName(TPenStyle s) {
    switch (s) {
    case TPenStyle::psSolid: return "psSolid";
    case TPenStyle::psDash: return "psDash";
    case TPenStyle::psDot: return "psDot";
    case TPenStyle::psDashDot: return "psDashDot";
    case TPenStyle::psDashDotDot: return "psDashDotDot";
    case TPenStyle::psClear: return "psClear";
    case TPenStyle::psInsideFrame: return "psInsideFrame";
    }
    return "ps?";
}

const char* brushStyleName(TBrushStyle s) {
    switch (s) {
    case TBrushStyle::bsSolid: return "bsSolid";
    case TBrushStyle::bsClear: return "bsClear";
    case TBrushStyle::bsHorizontal: return "bsHorizontal";
    case TBrushStyle::bsVertical: return "bsVertical";
    case TBrushStyle::bsFDiagonal: return "bsFDiagonal";
    case TBrushStyle::bsBDiagonal: return "bsBDiagonal";
    case TBrushStyle::bsCross: return "bsCross";
    case TBrushStyle::bsDiagCross: return "bsDiagCross";
    }
    return "bs?";
}

const char* penModeName(TPenMode m) {
    switch (m) {
    case TPenMode::pmCopy: return "pmCopy";
    case TPenMode::pmNotXor: return "pmNotXor";
    case TPenMode::pmXor: return "pmXor";
    case TPenMode::pmNot: return "pmNot";
    }
    return "pm?";
}

} // namespace

// The cast to unsigned gives eight hex digits for a negative value too: 255 becomes "$000000FF",
// -1 becomes "$FFFFFFFF". The nine characters and the closing zero fit the buffer.
std::string RecordingCanvas::FormatColor(TColor c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", unsigned(std::uint32_t(c)));
    return buf;
}

// Colour, style, width and mode in this order, e.g. "$000000FF/psDash/2/pmCopy".
std::string RecordingCanvas::FormatPen(const CanvasPen& p) {
    return FormatColor(p.Color) + "/" + penStyleName(p.Style) + "/" + std::to_string(p.Width) + "/" +
           penModeName(p.Mode);
}

std::string RecordingCanvas::FormatBrush(const CanvasBrush& b) {
    return FormatColor(b.Color) + "/" + brushStyleName(b.Style);
}

// The style letters come in the fixed order B, I, U, S, so equal fonts give equal texts: bold and
// underlined is "BU". No style at all is "-", which keeps the field from being empty.
std::string RecordingCanvas::FormatFont(const CanvasFont& f) {
    std::string styles;
    if (f.Bold) styles += 'B';
    if (f.Italic) styles += 'I';
    if (f.Underline) styles += 'U';
    if (f.StrikeOut) styles += 'S';
    if (styles.empty()) styles = "-";
    return f.Name + "/" + std::to_string(f.Size) + "/" + FormatColor(f.Color) + "/" + styles +
           "/esc=" + std::to_string(f.Escapement) + "/w=" + std::to_string(f.Width);
}

// TA_CENTER and TA_BASELINE serve as masks because their bits include those of TA_RIGHT and
// TA_BOTTOM. With the Windows values, flags 26 give 26 & 6 = 2 and 26 & 24 = 24, so
// "right,baseline". Testing for the bit of TA_RIGHT alone would take centred text for
// right-aligned. Bits outside both masks do not show in the text.
std::string RecordingCanvas::FormatAlign(std::int32_t flags) {
    std::string h;
    switch (flags & TA_CENTER) {
    case TA_RIGHT: h = "right"; break;
    case TA_CENTER: h = "center"; break;
    case TA_LEFT: h = "left"; break;
    // A bit pattern without a name keeps its number, so 4 gives "h4".
    default: h = "h" + std::to_string(flags & TA_CENTER); break;
    }
    std::string v;
    switch (flags & TA_BASELINE) {
    case TA_BOTTOM: v = "bottom"; break;
    case TA_BASELINE: v = "baseline"; break;
    case TA_TOP: v = "top"; break;
    default: v = "v" + std::to_string(flags & TA_BASELINE); break;
    }
    return h + "," + v;
}

void RecordingCanvas::record(const char* op, std::vector<TPoint> pts, Uses uses, const std::string& text) {
    Call c;
    c.op = op;
    // pts is spent after the move, so the loop below has to read c.pts.
    c.pts = std::move(pts);
    c.text = text;
    c.pen = Pen;
    c.brush = Brush;
    c.font = Font;
    c.align = TextAlign;
    std::string line = op;
    for (const TPoint& p : c.pts) line += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
    // Uses::None is included because StretchDraw passes its file name as the text.
    if (uses == Uses::Text || uses == Uses::None) line += " \"" + text + "\"";
    switch (uses) {
    case Uses::Pen: line += " pen=" + FormatPen(Pen); break;
    case Uses::PenBrush: line += " pen=" + FormatPen(Pen) + " brush=" + FormatBrush(Brush); break;
    case Uses::Brush: line += " brush=" + FormatBrush(Brush); break;
    case Uses::Text:
        line += " font=" + FormatFont(Font) + " align=" + FormatAlign(TextAlign) + " brush=" + FormatBrush(Brush);
        break;
    case Uses::None: break;
    }
    c.line = std::move(line);
    calls_.push_back(std::move(c));
}

void RecordingCanvas::DoLine(TPoint from, TPoint to) { record("Line", {from, to}, Uses::Pen); }
void RecordingCanvas::Polyline(const std::vector<TPoint>& pts) { record("Polyline", pts, Uses::Pen); }
void RecordingCanvas::Polygon(const std::vector<TPoint>& pts) { record("Polygon", pts, Uses::PenBrush); }
void RecordingCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    record("Rectangle", {{x1, y1}, {x2, y2}}, Uses::PenBrush);
}
void RecordingCanvas::FillRect(const TRect& r) {
    record("FillRect", {{r.Left, r.Top}, {r.Right, r.Bottom}}, Uses::Brush);
}
void RecordingCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    record("Ellipse", {{x1, y1}, {x2, y2}}, Uses::PenBrush);
}
void RecordingCanvas::Pie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                          std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    record("Pie", {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}, Uses::PenBrush);
}
// Unlike Pie, an arc encloses no area, so the brush stays out of its line.
void RecordingCanvas::Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                          std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    record("Arc", {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}, Uses::Pen);
}
void RecordingCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
    record("TextOut", {{x, y}}, Uses::Text, text);
}
// The image file is not opened here; its name and the target rectangle are what the line lists.
void RecordingCanvas::StretchDraw(const TRect& r, const std::string& fileName) {
    record("StretchDraw", {{r.Left, r.Top}, {r.Right, r.Bottom}}, Uses::None, fileName);
}

TSize RecordingCanvas::TextExtent(const std::string& text) {
    const std::int32_t em = FontEmHeight();
    // With a set Font.Width or the barcode font, characters share one advance, so the table and
    // Bold play no part. Without a set width the advance is half the em, cut to a whole number: em
    // 25 gives 12.
    if (Font.Width > 0 || Font.Name == kBarcodeFontName) {
        const std::int32_t advance = Font.Width > 0 ? Font.Width : em / 2;
        return {std::int32_t(charCount(text)) * advance, em};
    }
    // Thousandths are summed first and rounded once, so that rounding errors do not add up: "AB"
    // in regular at em 100 is 667 + 667 = 1334, thus 133.4 and 133, while rounding letter by
    // letter would give 67 + 67 = 134.
    std::int64_t tausendstel = 0;
    // The cast to unsigned char matters where char is signed: bytes from 128 on would otherwise
    // index before the start of the row.
    for (const char b : toCp1252(text)) tausendstel += kBreiten[Font.Bold ? 1 : 0][static_cast<unsigned char>(b)];
    return {std::int32_t(std::lround(double(tausendstel) * em / 1000.0)), em};
}

// The lines are copies, so the result does not change when more is drawn.
std::vector<std::string> RecordingCanvas::Lines() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const Call& c : calls_) out.push_back(c.line);
    return out;
}

// The last line ends with a newline too; without calls the text is empty.
std::string RecordingCanvas::Text() const {
    std::string out;
    for (const Call& c : calls_) out += c.line + "\n";
    return out;
}

} // namespace beb
