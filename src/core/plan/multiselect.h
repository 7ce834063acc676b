#pragma once
// The list of all elements ("Mehrfachauswahl" opened by "alle Objekte"):
// the entry texts per kind, what choosing an entry chooses, and the editor
// the list's form shows.
#include "core/base/types.h"
#include "core/dialogs/control_view.h"

#include <cstdint>
#include <string>
#include <vector>

namespace beb {

class PlanDocument;

struct MfachListen {
    std::vector<std::string> Signal, Strecke, TV, Gleis, Stempel;
};

// One entry per element of each chain, in chain order.
MfachListen MfachFuellen(const PlanDocument& doc);

// The choice of one opening of the list.
struct MfachAuswahl {
    TElement MAuswahl = TElement::Nichts;
    TIDText MBez;
    std::string MWahl;
    std::string Knopf = "Element auswählen"; // caption of the button
};

// Clicking entry text in the list of group gruppe.
void MfachKlick(MfachAuswahl& a, TElement gruppe, const std::string& text);

#define BEB_MFACH_CONTROLS(X)                                                                                         \
    X(LabelSignale, Label) X(LBSignal, List) X(LabelStrecken, Label) X(LBStrecke, List) X(LabelTV, Label)             \
    X(LBTV, List) X(LabelGleise, Label) X(LBGleis, List) X(LabelStempel, Label) X(LBStempel, List)                    \
    X(ButtonWahlOk, Button)
BEB_CONTROLS(MfachCtl, std::uint8_t, BEB_MFACH_CONTROLS)

// What the list hands back: the chosen element's group and identifier;
// Nichts and an empty identifier when nothing was chosen.
struct MfachErgebnis {
    TElement gruppe = TElement::Nichts;
    TIDText id;
    bool operator==(const MfachErgebnis&) const = default;
};

// The rules of the list "Mehrfachauswahl": one list per kind, an entry
// chosen by a click or with the keyboard, and the button that opens it. The
// form is one instance for the program; each opening starts without a
// choice, so that a choice made on one plan never reaches another.
class MfachEditor : public DialogEditor {
public:
    using Ctl = MfachCtl;

    static constexpr const char* kCaption = "Mehrfachauswahl";

    // The start of an opening on a plan: its lists, no choice.
    void Open(const PlanDocument& doc);

    // --- the verbs of the dialog protocol ---
    void Text(MfachCtl, const EditText&) {}
    void Check(MfachCtl, bool) {}
    void Color(MfachCtl, TColor) {}
    // An entry of a list chosen (its row).
    void Choose(MfachCtl c, int index, const std::string& text);
    // "Element auswählen" closes the list with its choice.
    void Click(MfachCtl c);
    void Leave(MfachCtl) {}
    // OK, Return and a double click close with the choice, Esc and the close
    // box without one.
    void Close(CloseWay how);

    EditorView<MfachCtl> View() const;

    // The choice of an opening that closed accepted.
    MfachErgebnis Result() const;

private:
    void Klick(MfachCtl list, int row);

    MfachListen listen_;
    MfachAuswahl auswahl_;
    // The identifiers of the listed elements, row by row, per list.
    MfachListen ids_;
    MfachCtl list_ = MfachCtl::Count; // the list of the choice
    int row_ = -1;
    TIDText id_;                      // the chosen element's identifier
    bool close_ = false;
    bool accepted_ = false;
};

} // namespace beb
