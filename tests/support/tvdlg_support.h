#pragma once
#include "core/base/cp1252.h"
#include "core/plan/plan_file.h"
#include "core/tv/tv_editor.h"
#include "tvcalc_support.h"

#include <algorithm>
#include <cstdint>
#include <string>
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
    std::string text(TVCtl c) const { return view()[c].text; }
    bool visible(TVCtl c) const { return view()[c].visible; }
    // What the red label says.
    std::string label() const { return text(TVCtl::LabelFehlerStrom); }
    TVPage page() const { return TVPage(view()[TVCtl::PageControlTV].itemIndex); }

    // Types a whole text into an edit, the caret at its end.
    void type(TVCtl c, const std::string& s) { ed.Text(c, EditText{s, int(charCount(s)), 0, 0}); }
    // Chooses an entry of a combo by its text, as the form hands it on.
    void choose(TVCtl c, const std::string& item) {
        const std::vector<std::string> items = view()[c].items;
        const auto it = std::find(items.begin(), items.end(), item);
        ed.Choose(c, it == items.end() ? -1 : int(it - items.begin()), item);
    }
    // How the section grid lets cell (row, col) be edited, as its view says
    // (Kind::None: not at all).
    CellEdit cellEdit(int row, int col) const {
        const GridView g = view()[TVCtl::KabelAbstand].grid;
        const CellEdit* e = g.EditOf(row, col);
        return e ? *e : CellEdit{};
    }
    std::string cellText(int row, int col) const { return view()[TVCtl::KabelAbstand].grid.Cell(row, col); }
    // Enters a text into a cell of the section grid as the binder does: the
    // click chooses the row, leaving the cell's editor hands the text on.
    void enter(int row, int col, const std::string& s) {
        ed.Choose(TVCtl::KabelAbstand, row, cellText(row, col));
        ed.Cell(TVCtl::KabelAbstand, row, col, -1, s);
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

    // The plan as "Speichern" writes it, read back into a new document; the
    // reading's failure as its message.
    std::string saveAndReload(PlanDocument& back) {
        const std::vector<std::uint8_t> bytes = WritePlan(doc);
        try {
            ReadPlan(back, bytes, msg);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
};

// The edit's whole text is selected.
inline bool AllSelected(const ControlView& v) {
    return !v.text.empty() && v.selStart == 0 && v.selLength == int(charCount(v.text));
}

} // namespace beb::test
