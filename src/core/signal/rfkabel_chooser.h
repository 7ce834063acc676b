#pragma once
#include "core/dialogs/control_view.h"
#include "core/line/kappa_chooser.h"

#include <cstdint>
#include <string>
#include <vector>

namespace beb {

// The reduction-factor cable chooser "rF-Kabel wählen", built as a copy of
// the soil-conductivity chooser: it reads the line table as that one does but
// shows none of it. Its cable choice is kept for the next opening and read by
// nothing; an accepted close hands back the 16,7 Hz value it was opened with.
// The cable area is a paint box that shows nothing yet.
#define BEB_RFKABEL_CONTROLS(X)                                                                                  \
    BEB_KAPPA_WAHL_CONTROLS(X) X(Label13, Label) X(CBRfKabel2, Combo) X(ScrollBox1, Group) X(Kabelflaeche)
BEB_CONTROLS(RfKabelCtl, std::uint8_t, BEB_RFKABEL_CONTROLS)

class RfKabelChooser : public KappaWahl {
public:
    using Ctl = RfKabelCtl;

    explicit RfKabelChooser(KappaDatei datei);

    double Ergebnis() const { return EKappa; }
    // The cable chosen, -1 for none ("ohne").
    int Kabel() const { return kabel_; }
    // The 35 cable names of the combo box.
    static const std::vector<std::string>& KabelNamen();

    // --- the verbs of the dialog protocol ---
    void Text(Ctl c, const EditText& e);
    void Check(Ctl, bool) {}
    void Color(Ctl, TColor) {}
    void Choose(Ctl c, int index, const std::string& text);
    void Click(Ctl c);
    void Leave(Ctl c) {
        NeueAktion();
        if (c == Ctl::EditKappavorgabe) VorgabeVerlassen();
    }
    void Close(CloseWay how) {
        NeueAktion();
        Schliessen(how);
    }
    EditorView<Ctl> View() const;

private:
    void KabelWaehlen(int index);

    int kabel_ = -1; // CBRfKabel2: -1 shows its text "ohne"
};

} // namespace beb
