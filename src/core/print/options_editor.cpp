/*
 * Holds the state of an options dialog and answers its events one at a time. Open loads the
 * caller's switches and print settings, the handlers change them, and View builds the complete
 * display from the current state. Each handler passes through Begin, so close_ and accepted_ tell
 * only what the latest event led to.
 */
#include "core/print/options_editor.h"

namespace beb {

void OptionsEditor::Open(bool GL, bool SAn, const PrintSettings& shared) {
    ClearMessages();
    Begin();
    GLA_ = GL;
    AAn_ = SAn;
    edited_ = shared;
    plot_.Show(edited_);
    plot_.Into(edited_);
}

void OptionsEditor::Begin() {
    close_ = false;
    accepted_ = false;
}

void OptionsEditor::Text(Ctl c, const EditText& e) {
    Begin();
    if (c != Ctl::NEmaxGrenzeX && c != Ctl::NEmaxGrenzeY) return;
    // The comparison picks the field: false is the X limit, true the Y limit. Refused typing gives
    // only a warning here, while Leave and Close settle the entry and report an error.
    if (std::string m = plot_.Field(c == Ctl::NEmaxGrenzeY).Type(e.text); !m.empty()) SayWarning(std::move(m));
    plot_.Into(edited_);
}

void OptionsEditor::Check(Ctl c, bool on) {
    Begin();
    if (c == Ctl::CCBGrafListe) GLA_ = on;
    else if (c == Ctl::CCBSkizzeAn) AAn_ = on;
    else if (c == Ctl::CCBFahrltgAn) fahrltg_ = on;
}

void OptionsEditor::Leave(Ctl c) {
    Begin();
    if (c != Ctl::NEmaxGrenzeX && c != Ctl::NEmaxGrenzeY) return;
    if (std::string m = plot_.Field(c == Ctl::NEmaxGrenzeY).Settle(); !m.empty()) SayError(std::move(m));
    plot_.Into(edited_);
}

void OptionsEditor::Click(Ctl c) {
    if (c == Ctl::OkButton) Close(CloseWay::Ok);
    else Begin();
}

void OptionsEditor::Close(CloseWay how) {
    Begin();
    close_ = true;
    // Other ways of closing end here with close_ true and accepted_ false, and the fields are not
    // settled.
    if (how != CloseWay::Ok && how != CloseWay::Enter) return;
    // Both fields are settled before anything is reported, so two refusals arrive as one message.
    const std::vector<FieldRefusal> said = plot_.SettleAll();
    plot_.Into(edited_);
    if (!said.empty()) SayError(OneMessage(said));
    // A refused entry is put back and said first: the dialog stays open.
    close_ = accepted_ = said.empty();
}

OptionView OptionsEditor::View() const {
    using C = Ctl;
    OptionView v;
    v.caption = kCaption;
    v.messages = Messages();
    v.close = close_;
    v.accepted = accepted_;
    v[C::CCBGrafListe].text = "Liste der Teilverbindung grafisch mit Signal- und Streckendaten anzeigen";
    v[C::CCBGrafListe].checked = GLA_;
    v[C::CCBSkizzeAn].text = "Lageplanskizze anzeigen";
    v[C::CCBSkizzeAn].checked = AAn_;
    v[C::CCBFahrltgAn].text = "Anwendung des M*rg-Korrekturfaktors außerhalb des Nahbereichs";
    v[C::CCBFahrltgAn].checked = fahrltg_;
    v[C::CCBSchienenwiderstandAN].text =
        "Längsimpedanz des Schiene/Erde-Kreises bei zweigleisiger Strecke berücksichtigen";
    v[C::CCBSchienenwiderstandAN].visible = false;
    v[C::OkButton].text = "alles klar";
    // The plot size is set in the print dialog; this group stays hidden.
    v[C::GroupBox2].text = "Druckervoreinstellungen";
    v[C::GroupBox2].visible = false;
    plot_.Field(false).ViewInto(v[C::NEmaxGrenzeX]);
    plot_.Field(true).ViewInto(v[C::NEmaxGrenzeY]);
    return v;
}

} // namespace beb
