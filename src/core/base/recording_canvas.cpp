#include "core/base/recording_canvas.h"

#include "core/base/cp1252.h"

#include <cstdio>

namespace beb {

namespace {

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

std::string RecordingCanvas::FormatColor(TColor c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", unsigned(std::uint32_t(c)));
    return buf;
}

std::string RecordingCanvas::FormatPen(const CanvasPen& p) {
    return FormatColor(p.Color) + "/" + penStyleName(p.Style) + "/" + std::to_string(p.Width) + "/" +
           penModeName(p.Mode);
}

std::string RecordingCanvas::FormatBrush(const CanvasBrush& b) {
    return FormatColor(b.Color) + "/" + brushStyleName(b.Style);
}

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

std::string RecordingCanvas::FormatAlign(std::int32_t flags) {
    std::string h;
    switch (flags & TA_CENTER) {
    case TA_RIGHT: h = "right"; break;
    case TA_CENTER: h = "center"; break;
    case TA_LEFT: h = "left"; break;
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
    c.pts = std::move(pts);
    c.text = text;
    c.pen = Pen;
    c.brush = Brush;
    c.font = Font;
    c.align = TextAlign;
    std::string line = op;
    for (const TPoint& p : c.pts) line += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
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
void RecordingCanvas::Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                          std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    record("Arc", {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}, Uses::Pen);
}
void RecordingCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
    record("TextOut", {{x, y}}, Uses::Text, text);
}
void RecordingCanvas::StretchDraw(const TRect& r, const std::string& fileName) {
    record("StretchDraw", {{r.Left, r.Top}, {r.Right, r.Bottom}}, Uses::None, fileName);
}

TSize RecordingCanvas::TextExtent(const std::string& text) {
    const std::int32_t em = FontEmHeight();
    const std::int32_t advance = Font.Width > 0 ? Font.Width : em / 2;
    return {std::int32_t(charCount(text)) * advance, em};
}

std::vector<std::string> RecordingCanvas::Lines() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const Call& c : calls_) out.push_back(c.line);
    return out;
}

std::string RecordingCanvas::Text() const {
    std::string out;
    for (const Call& c : calls_) out += c.line + "\n";
    return out;
}

} // namespace beb
