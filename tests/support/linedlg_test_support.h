/*
 * Builds in memory the chains of lines and partial connections that a LineEditor works on, without
 * a plan document. Lines and connections are added first, then Open hands the chain to the editor
 * with a callback that logs the connections it reaches.
 */
#pragma once
#include "core/line/line_editor.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"

#include <memory>
#include <string>
#include <vector>

namespace beb::linedlg_test {

// A small plan for the line dialog: lines chained in order, and partial
// connections whose recalculations are counted.
struct Plan {
    // Owns the lines; the chain's raw pointers stay valid when the vector grows, since only the
    // unique_ptrs move.
    std::vector<std::unique_ptr<TStrecke>> lines;
    std::vector<std::unique_ptr<TTeilVerb>> tvs;
    std::vector<std::string> recalculated; // FIndex of each TV recalculated, in order

    TStrecke* Line(const std::string& id, const std::string& name) {
        auto s = std::make_unique<TStrecke>();
        s->FIndex = id;
        s->BezText.t = name;
        if (!lines.empty()) {
            lines.back()->FStreckeNachF = s.get();
            s->FStreckeVorG = lines.back().get();
        }
        // Linked before this move, which leaves s empty.
        lines.push_back(std::move(s));
        return lines.back().get();
    }
    TTeilVerb* TV(const std::string& id, const std::string& lineId) {
        auto t = std::make_unique<TTeilVerb>();
        t->FIndex = id;
        t->StrBezugSystemt = lineId;
        if (!tvs.empty()) tvs.back()->FTVNachF = t.get();
        tvs.push_back(std::move(t));
        return tvs.back().get();
    }
    TStrecke* Kette() const { return lines.empty() ? nullptr : lines.front().get(); }
    TTeilVerb* TVKette() const { return tvs.empty() ? nullptr : tvs.front().get(); }

    void Open(LineEditor& e, TStrecke* line, bool grafListe = false) {
        // The callback captures this, so the Plan must stay in place while the editor can call it.
        e.Begin(line, Kette(), std::int32_t(lines.size()), grafListe, [this](const TStrecke& s) {
            TVsDerStrecke(TVKette(), s.FIndex, [this](TTeilVerb& t) { recalculated.push_back(t.FIndex); });
        });
    }
};

inline EditText Typed(const std::string& text) {
    EditText t;
    t.text = text;
    // Caret behind the last byte: "4,5" gives 3.
    t.caret = int(text.size());
    return t;
}

} // namespace beb::linedlg_test
