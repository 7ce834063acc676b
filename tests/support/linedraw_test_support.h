#pragma once
#include "core/base/recording_canvas.h"

#include <string>
#include <vector>

namespace beb::test {

// A drawing in short form: one entry per call, "T x,y text" for a text,
// "L", "P" and "E" for lines, polygons and ellipses with their points.
inline std::string Kurz(const RecordingCanvas::Call &c) {
    std::string s = c.op == "TextOut"   ? "T"
                    : c.op == "Line"    ? "L"
                    : c.op == "Polygon" ? "P"
                    : c.op == "Ellipse" ? "E"
                                        : c.op;
    for (const TPoint &p : c.pts) s += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
    if (c.op == "TextOut") s += " " + c.text;
    return s;
}

inline std::vector<std::string> Kurz(const RecordingCanvas &rc, std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < rc.Calls().size(); ++i) out.push_back(Kurz(rc.Calls()[i]));
    return out;
}

// The texts written, in order.
inline std::vector<std::string> Texte(const RecordingCanvas &rc) {
    std::vector<std::string> out;
    for (const auto &c : rc.Calls())
        if (c.op == "TextOut") out.push_back(c.text);
    return out;
}

// The first text call with exactly this text, nullptr when there is none.
inline const RecordingCanvas::Call *TextCall(const RecordingCanvas &rc, const std::string &t) {
    for (const auto &c : rc.Calls())
        if (c.op == "TextOut" && c.text == t) return &c;
    return nullptr;
}

inline bool Enthaelt(const std::vector<std::string> &v, const std::string &s) {
    for (const auto &e : v)
        if (e == s) return true;
    return false;
}

} // namespace beb::test
