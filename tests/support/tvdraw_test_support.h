#pragma once
#include "core/base/recording_canvas.h"
#include "core/tv/teilverb.h"
#include "linedraw_test_support.h"

#include <string>
#include <vector>

namespace beb::test {

// A TV bound to signals at both ends with `sections` sections: section i
// starts at x = 100 + 50 (i - 1) at km 10 + i, with distances 4 and 5; the
// end is at x = 100 + 50 * sections. Label y 130, km row 94. Current box and
// table off, so a paint shows the sketch alone.
// Marks the TV's values and every section's as a calculation leaves them, so
// that the drawing shows the values a test sets.
inline void AlsBerechnet(TTeilVerb& t) {
    t.ResizeResults();
    t.Ergebnis.Berechnet();
    for (TAbBeleg& b : t.TVBRech.Own()) b.Ergebnis.Berechnet();
}

inline TTeilVerb GebundeneTV(int sections) {
    TTeilVerb t;
    t.TVAbschnittZahl = sections + 1;
    t.TVAbschnitt.resize(std::size_t(sections) + 1);
    for (int i = 0; i <= sections; ++i) {
        TAbschnitt& a = t.TVAbschnitt[std::size_t(i)];
        a.ist = true;
        a.Typ = TAbschnittArt::NSignal;
        a.NAxKabel = i == 0 ? 100 + 50 * sections : 100 + 50 * (i - 1);
        a.Anfkm = i == 0 ? 10 + sections + 1 : 10 + i;
        a.AnfAbstand = 4;
        a.EndAbstand = 5;
    }
    t.StromZeigen = false;
    t.ZWZeigen = false;
    t.ResizeResults();
    AlsBerechnet(t);
    return t;
}

// Index of the first call whose short form is s, or -1.
inline long Suche(const RecordingCanvas& rc, const std::string& s) {
    const auto v = Kurz(rc);
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] == s) return long(i);
    return -1;
}

inline int Anzahl(const RecordingCanvas& rc, const std::string& s) {
    int n = 0;
    for (const auto& e : Kurz(rc)) n += e == s;
    return n;
}

} // namespace beb::test

namespace beb::test {

// The texts written with their top-left anchor y at y, in order.
inline std::vector<std::string> TexteBeiY(const RecordingCanvas& rc, std::int32_t y) {
    std::vector<std::string> out;
    for (const auto& c : rc.Calls())
        if (c.op == "TextOut" && c.pts.at(0).Y == y) out.push_back(c.text);
    return out;
}

} // namespace beb::test
