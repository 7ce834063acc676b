#pragma once
#include "core/base/atom.h"
#include "core/dialogs/control_view.h"
#include "core/print/setting_field.h"

#include <cstdint>
#include <string>

namespace beb {

#define BEB_OPTION_CONTROLS(X)                                                                                        \
    X(CCBGrafListe, Check) X(CCBSkizzeAn, Check) X(CCBFahrltgAn, Check) X(CCBSchienenwiderstandAN, Check)             \
    X(OkButton, Button) X(GroupBox2, Group) X(NEmaxGrenzeX, Edit) X(NEmaxGrenzeY, Edit)
BEB_CONTROLS(OptionCtl, std::uint8_t, BEB_OPTION_CONTROLS)

using OptionView = EditorView<OptionCtl>;

// The rules of the options dialog "Optionen setzen": the plan's graphic-list
// and site-sketch switches, and the application-wide plot size. The switches
// are handed back however the dialog was closed; the plot size works on a
// copy of the application's settings, which take it only when the user
// confirms with "alles klar".
class OptionsEditor : public DialogEditor {
public:
    using Ctl = OptionCtl;

    static constexpr const char* kCaption = "Optionen setzen";

    // Opening: the two switches and a copy of the application's settings.
    void Open(bool GL, bool SAn, const PrintSettings& shared);

    // --- the verbs of the dialog protocol ---
    void Text(Ctl c, const EditText& e);
    void Check(Ctl c, bool on);
    void Color(Ctl, TColor) {}
    void Choose(Ctl, int, const std::string&) {}
    // "alles klar" closes as confirmed once the plot size is sound.
    void Click(Ctl c);
    void Leave(Ctl c);
    // Esc and the close box close without taking the plot size.
    void Close(CloseWay how);
    OptionView View() const;

    // What Edit gives back to its var parameters, however the dialog closed.
    void Result(bool& GL, bool& SAn) const {
        GL = GLA_;
        SAn = AAn_;
    }
    // The settings as edited.
    const PrintSettings& Edited() const { return edited_; }

private:
    void Begin();

    bool GLA_ = false;
    bool AAn_ = false;
    bool fahrltg_ = false; // a box without a rule; it shows what was clicked
    PrintSettings edited_;
    PlotLimitFields plot_;
    bool close_ = false;
    bool accepted_ = false;
};

} // namespace beb
