#pragma once
#include "core/tv/tv_editor.h"
#include "tvcalc_support.h"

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

    TVEditorView view() const { return ed.View(); }
    std::string text(const char* control) const { return view()[control].text.value_or("<unset>"); }
    bool visible(const char* control) const { return view()[control].visible; }
};

} // namespace beb::test
