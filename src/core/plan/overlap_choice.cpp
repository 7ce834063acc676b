#include "core/plan/overlap_choice.h"

#include <cstddef>
#include <string>

namespace beb {

void OverlapEditor::Open(const OverlapDialog& d) {
    d_ = d;
    result_ = mrCancel;
    close_ = accepted_ = false;
}

void OverlapEditor::Click(OverlapCtl c) {
    close_ = false;
    if (c < OverlapCtl::Kandidat1 || c >= OverlapCtl::Count) return;
    const std::size_t i = std::size_t(c) - std::size_t(OverlapCtl::Kandidat1);
    if (i >= d_.Buttons.size() || !d_.Buttons[i].Visible) return;
    result_ = d_.Buttons[i].ModalResult;
    close_ = accepted_ = true;
}

void OverlapEditor::Close(CloseWay how) {
    if (how == CloseWay::Ok || how == CloseWay::Enter) {
        close_ = accepted_ = result_ != mrCancel;
        return;
    }
    // Without a button: no candidate, whatever key the platform's message
    // box would have given Esc to.
    result_ = mrCancel;
    close_ = true;
    accepted_ = false;
}

EditorView<OverlapCtl> OverlapEditor::View() const {
    EditorView<OverlapCtl> v;
    v.caption = d_.Caption;
    v.messages = Messages();
    v.close = close_;
    v.accepted = accepted_;
    // The message ends its lines in line feed and carriage return; the line
    // feed alone breaks them here.
    std::string text = d_.Message;
    std::erase(text, '\r');
    v[OverlapCtl::Message].text = text;
    for (int nr = 1; nr <= 9; ++nr) {
        ControlView& b = v[KandidatKnopf(nr)];
        const std::size_t i = std::size_t(nr - 1);
        b.visible = i < d_.Buttons.size() && d_.Buttons[i].Visible;
        // A candidate's designation holds the element's name as typed; the
        // form shortens it where the candidates differ least.
        if (i < d_.Buttons.size()) b.text = CaptionText(d_.Buttons[i].Caption);
    }
    return v;
}

} // namespace beb
