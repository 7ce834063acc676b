#pragma once
#include "core/base/cp1252.h"
#include "core/tv/tv_editor.h"
#include "tvcalc_support.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace beb::test {

// A plan with one rising line (km 0..200) and four signals A..D at km 10, 12,
// 14, 16 (plan x 100, 150, 200, 250), and the dialog's editor.
struct TVDialogPlan : TVPlan {
    TStrecke* st = line();
    TSignal* A = signal("A", 10, 100);
    TSignal* B = signal("B", 12, 150);
    TSignal* C = signal("C", 14, 200);
    TSignal* D = signal("D", 16, 250);
    TVEditor ed;

    TVDialogPlan() {
        doc.TVNrmax = 5;
        doc.TVIst.assign(5, false);
    }

    // A new TV as the plan window makes it, not yet in the chain.
    TTeilVerb* newTV() {
        TTeilVerb* t = doc.NewTV();
        t->FIndex = doc.NeuerTVIndex();
        doc.TVZaehler += 1;
        return t;
    }

    // A TV in the chain from a to b on the line, opened in the editor.
    TTeilVerb* open(TSignal* a, TSignal* b, const std::string& nr = "1") {
        TTeilVerb* t = tv(nr, a, b, st);
        ed.Open(doc.TVDialogRefs(), *t);
        return t;
    }

    TVView view() const { return ed.View(); }
    static TVCtl ctl(const char* control) {
        const std::optional<TVCtl> c = TVCtlByName(control);
        if (!c) throw std::invalid_argument(std::string("no control ") + control);
        return *c;
    }
    std::string text(const char* control) const { return view()[ctl(control)].text; }
    bool visible(const char* control) const { return view()[ctl(control)].visible; }
    TVPage page() const { return TVPage(view()[TVCtl::PageControlTV].itemIndex); }

    // Types a whole text into an edit, the caret at its end.
    void type(TVCtl c, const std::string& s) { ed.Text(c, EditText{s, int(charCount(s)), 0, 0}); }
    // Chooses an entry of a combo by its text, as the form hands it on.
    void choose(TVCtl c, const std::string& item) {
        const std::vector<std::string> items = view()[c].items;
        const auto it = std::find(items.begin(), items.end(), item);
        ed.Choose(c, it == items.end() ? -1 : int(it - items.begin()), item);
    }
    // Clicks a cell of the section grid as the form does: the row, then the
    // column. Which editor opens over it, and how wide, as the view shows it.
    TVCellEditorPlace cell(int col, int row) {
        ed.Choose(TVCtl::KabelAbstand, row, "");
        ed.Choose(TVCtl::KabelAbstandSpalte, col, "");
        const TVView v = view();
        TVCellEditorPlace place;
        const std::pair<TVCtl, TVCellEditor> editors[] = {{TVCtl::EditBezAE, TVCellEditor::EditBezAE},
                                                          {TVCtl::EditkmAb, TVCellEditor::EditkmAb},
                                                          {TVCtl::EditAbstand, TVCellEditor::EditAbstand}};
        for (const auto& [c, e] : editors) {
            if (!v[c].visible) continue;
            place.editor = e;
            place.width = v[c].width;
            place.text = v[c].text;
        }
        return place;
    }
    // Types a text into the open cell editor and leaves it.
    void cellExit(const std::string& s) {
        const TVView v = view();
        for (TVCtl c : {TVCtl::EditBezAE, TVCtl::EditkmAb, TVCtl::EditAbstand}) {
            if (!v[c].visible) continue;
            type(c, s);
            ed.Leave(c);
            return;
        }
    }

    // The messages one action says, one per line.
    template <class Op> std::string said(Op op) {
        ed.ClearMessages();
        op();
        std::string all;
        for (const EditorMessage& m : ed.Messages()) all += (all.empty() ? "" : "\n") + m.text;
        ed.ClearMessages();
        return all;
    }
};

// The edit's whole text is selected.
inline bool AllSelected(const ControlView& v) {
    return !v.text.empty() && v.selStart == 0 && v.selLength == int(charCount(v.text));
}

} // namespace beb::test
