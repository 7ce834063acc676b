#pragma once
// The overlap choice "Mehrfachauswahl": which of the elements lying on top
// of each other under the mouse is meant. The dialog's data comes from the
// hit test (MehrfachauswahlDialog); this is its editor.
#include "core/dialogs/control_view.h"
#include "core/plan/hittest.h"

#include <cstdint>
#include <string>

namespace beb {

#define BEB_OVERLAP_CONTROLS(X)                                                                                       \
    X(Symbol, Label) X(Message, Label) X(Kandidat1, Button) X(Kandidat2, Button) X(Kandidat3, Button)                 \
    X(Kandidat4, Button) X(Kandidat5, Button) X(Kandidat6, Button) X(Kandidat7, Button) X(Kandidat8, Button)          \
    X(Kandidat9, Button)
BEB_CONTROLS(OverlapCtl, std::uint8_t, BEB_OVERLAP_CONTROLS)

// The candidate button of candidate nr (1 to 9).
constexpr OverlapCtl KandidatKnopf(int nr) { return OverlapCtl(int(OverlapCtl::Kandidat1) + nr - 1); }

// The rules of the overlap choice: one button per candidate chooses it and
// closes; Esc and the close box close without a choice.
class OverlapEditor : public DialogEditor {
public:
    using Ctl = OverlapCtl;

    // The start of an opening: the dialog of the candidates, nothing chosen.
    void Open(const OverlapDialog& d);
    const OverlapDialog& Dialog() const { return d_; }

    // --- the verbs of the dialog protocol ---
    void Text(OverlapCtl, const EditText&) {}
    void Check(OverlapCtl, bool) {}
    void Color(OverlapCtl, TColor) {}
    void Choose(OverlapCtl, int, const std::string&) {}
    // A candidate's button: chosen, and the dialog closes.
    void Click(OverlapCtl c);
    void Leave(OverlapCtl) {}
    // Esc and the close box close without a choice. The candidates are the
    // buttons: OK and Return alone confirm nothing and leave it open.
    void Close(CloseWay how);

    EditorView<OverlapCtl> View() const;

    // The modal result of the chosen button (mrCancel without a choice).
    std::int32_t Result() const { return result_; }

private:
    OverlapDialog d_;
    std::int32_t result_ = mrCancel;
    bool close_ = false;
    bool accepted_ = false;
};

} // namespace beb
