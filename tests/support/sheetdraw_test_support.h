#pragma once
// Helpers of the sheet-drawing tests: paint a title block on a recording
// canvas and look up what was drawn.
#include "core/base/recording_canvas.h"
#include "core/sheet/schriftfeld.h"
#include "sheet_test_support.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace beb::sheettest {

using Call = RecordingCanvas::Call;

struct PaintArgs {
    TDarstellung target = TDarstellung::stPlan;
    double zoom = 1;
    bool takt = false;
    TDragModes mode = TDragModes::dmNichts;
    TRect rand{20, 5, 5, 5};
};

inline void PaintSheet(TSchriftfeld& s, RecordingCanvas& c, const PaintArgs& a = {}) {
    s.Paint(c, a.zoom, a.target, a.rand, s.PlanBreite, s.Planhoehe, 0, 0, a.takt, a.mode);
}

inline std::vector<const Call*> Calls(const RecordingCanvas& c, const std::string& op) {
    std::vector<const Call*> r;
    for (const Call& k : c.Calls())
        if (k.op == op) r.push_back(&k);
    return r;
}

// Every text drawn with exactly this content.
inline std::vector<const Call*> Texts(const RecordingCanvas& c, const std::string& text) {
    std::vector<const Call*> r;
    for (const Call& k : c.Calls())
        if (k.op == "TextOut" && k.text == text) r.push_back(&k);
    return r;
}

inline const Call* FindText(const RecordingCanvas& c, const std::string& text) {
    const auto t = Texts(c, text);
    return t.empty() ? nullptr : t.front();
}

// The first text that begins with prefix: a text fitted to its cell may
// be drawn shortened.
inline const Call* FindTextStarting(const RecordingCanvas& c, const std::string& prefix) {
    for (const Call& k : c.Calls())
        if (k.op == "TextOut" && k.text.rfind(prefix, 0) == 0) return &k;
    return nullptr;
}

inline bool HasTextContaining(const RecordingCanvas& c, const std::string& part) {
    return std::any_of(c.Calls().begin(), c.Calls().end(),
                       [&](const Call& k) { return k.op == "TextOut" && k.text.find(part) != std::string::npos; });
}

inline TPoint At(const Call* k) { return k ? k->pts.at(0) : TPoint{-99999, -99999}; }

// A line from (x1, y1) to (x2, y2) in device units, either way round.
inline const Call* FindLine(const RecordingCanvas& c, int x1, int y1, int x2, int y2) {
    for (const Call& k : c.Calls()) {
        if (k.op != "Line") continue;
        const TPoint a = k.pts[0], b = k.pts[1];
        if ((a == TPoint{x1, y1} && b == TPoint{x2, y2}) || (a == TPoint{x2, y2} && b == TPoint{x1, y1})) return &k;
    }
    return nullptr;
}

// The x positions of the vertical ticks on the top edge (y 0 to 5 at zoom 1).
inline std::vector<int> TopTicks(const RecordingCanvas& c) {
    std::vector<int> r;
    for (const Call& k : c.Calls())
        if (k.op == "Line" && k.pts[0].Y == 0 && k.pts[1].Y == 5 && k.pts[0].X == k.pts[1].X) r.push_back(k.pts[0].X);
    return r;
}

// A rectangle or polygon whose bounding corners are these.
inline const Call* FindBox(const RecordingCanvas& c, const std::string& op, int x1, int y1, int x2, int y2) {
    for (const Call& k : c.Calls()) {
        if (k.op != op) continue;
        int l = k.pts[0].X, t = k.pts[0].Y, r = l, b = t;
        for (const TPoint& p : k.pts) {
            l = std::min(l, p.X);
            r = std::max(r, p.X);
            t = std::min(t, p.Y);
            b = std::max(b, p.Y);
        }
        if (std::tie(l, t, r, b) == std::tie(x1, y1, x2, y2)) return &k;
    }
    return nullptr;
}

} // namespace beb::sheettest
