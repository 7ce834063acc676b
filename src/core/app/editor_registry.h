#pragma once
// Every dialog a user types or chooses in has an editor in core that speaks
// the dialog protocol (core/dialogs/control_view.h). The registry lists them
// all, each with the Qt form that shows it and a way to open it on a plan as
// the program opens it, so that checks over every dialog (the field walk,
// the random editing, the views-write-nothing check) take their list from
// here and a dialog added later cannot escape them.
#include "core/base/atom.h"
#include "core/base/color.h"
#include "core/base/host.h"
#include "core/dialogs/control_view.h"
#include "core/plan/mouse_edit.h"
#include "core/plan/preview.h"
#include "core/plan/working_copy.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace beb {

class Canvas;
class LineEditor;
class PlanDocument;
class ProjectEditor;
class SignalEditor;
class TVEditor;
class TGleis;
class TSignal;
class TStempel;
class TStrecke;
class TTeilVerb;

// An editor's view with its controls by number.
struct AnyView {
    std::string caption;
    std::vector<EditorMessage> messages;
    bool close = false;
    bool accepted = true;
    std::vector<ControlView> ctl;
};

// The dialog protocol with the control as its number.
class AnyEditor {
public:
    virtual ~AnyEditor() = default;
    virtual std::size_t Count() const = 0;
    virtual std::string_view Name(std::size_t c) const = 0;
    virtual ControlKind Kind(std::size_t c) const = 0;
    virtual void Text(std::size_t c, const EditText& e) = 0;
    virtual void Check(std::size_t c, bool on) = 0;
    virtual void Color(std::size_t c, TColor color) = 0;
    virtual void Choose(std::size_t c, int index, const std::string& text) = 0;
    virtual void Click(std::size_t c) = 0;
    virtual void Leave(std::size_t c) = 0;
    virtual void Cell(std::size_t c, int row, int col, int index, const std::string& text) = 0;
    virtual void Close(CloseWay how) = 0;
    virtual AnyView View() const = 0;
    virtual void ClearMessages() = 0;
};

// Any editor of the protocol as an AnyEditor. Cell and Close are optional
// verbs: an editor without grids has no Cell; one without Close closes on
// every way (its view says so).
template <class E> class AnyEditorOf final : public AnyEditor {
public:
    using Ctl = typename E::Ctl;
    explicit AnyEditorOf(E& e) : e_(e) {}
    std::size_t Count() const override { return std::size_t(Ctl::Count); }
    std::string_view Name(std::size_t c) const override { return CtlName(Ctl(c)); }
    ControlKind Kind(std::size_t c) const override { return CtlKind(Ctl(c)); }
    void Text(std::size_t c, const EditText& t) override {
        if (c < Count()) e_.Text(Ctl(c), t);
    }
    void Check(std::size_t c, bool on) override {
        if (c < Count()) e_.Check(Ctl(c), on);
    }
    void Color(std::size_t c, TColor color) override {
        if (c < Count()) e_.Color(Ctl(c), color);
    }
    void Choose(std::size_t c, int index, const std::string& text) override {
        if (c < Count()) e_.Choose(Ctl(c), index, text);
    }
    void Click(std::size_t c) override {
        if (c < Count()) e_.Click(Ctl(c));
    }
    void Leave(std::size_t c) override {
        if (c < Count()) e_.Leave(Ctl(c));
    }
    void Cell(std::size_t c, int row, int col, int index, const std::string& text) override {
        if constexpr (requires(E& x) { x.Cell(Ctl{}, 0, 0, 0, std::string()); })
            if (c < Count()) e_.Cell(Ctl(c), row, col, index, text);
    }
    void Close(CloseWay how) override {
        if constexpr (requires(E& x) { x.Close(CloseWay::Ok); }) e_.Close(how);
        else closing_ = true;
    }
    AnyView View() const override {
        const auto v = e_.View();
        AnyView a;
        a.caption = v.caption;
        a.messages = v.messages;
        a.close = v.close || closing_;
        a.accepted = v.accepted;
        a.ctl.assign(v.ctl.begin(), v.ctl.end());
        return a;
    }
    void ClearMessages() override {
        closing_ = false;
        e_.ClearMessages();
    }
    E& editor() const { return e_; }

private:
    E& e_;
    bool closing_ = false;
};

// What the program opens a dialog with: the plan, the host, the messages,
// the application's print settings, and for an element dialog the element
// and the request the plan window makes.
struct EditorContext {
    PlanDocument& doc;
    HostServices& host;
    MessageService& messages;
    PrintSettings& settings;
    std::variant<std::monostate, TSignal*, TStrecke*, TTeilVerb*, TStempel*, TGleis*> element;
    DialogRequest request;
    // Picks one of n things (0..n-1) where opening needs a choice the user
    // made before (a point of the plan, a row of the dialog that opens it).
    std::function<std::uint32_t(std::uint32_t)> pick = [](std::uint32_t) { return 0u; };
};

// The element the request names (a new one the window made), else one of
// the chain picked; none on an empty chain.
template <class T, T* T::*Next> T* Picked(const EditorContext& ctx, T* head) {
    if (T* const* e = std::get_if<T*>(&ctx.element); e && *e) return *e;
    std::uint32_t n = 0;
    for (T* e = head; e; e = e->*Next) ++n;
    if (n == 0) return nullptr;
    std::uint32_t k = ctx.pick ? ctx.pick(n) : 0;
    if (k >= n) k = 0;
    T* e = head;
    while (k-- > 0) e = e->*Next;
    return e;
}

// One opening of a dialog: its editor from the moment the dialog shows
// until it has closed.
class EditorSession {
public:
    virtual ~EditorSession() = default;
    virtual AnyEditor& Editor() = 0;
    // The dialog another one opens, asked for by the last action (the cable
    // chooser of the signal dialog, the formula editor of the project
    // dialog); empty when none. It runs to its end before this one goes on.
    virtual std::string_view ChildAsked() { return {}; }
    // The dialog has closed (accepted tells how): what the form does after
    // its modal loop.
    virtual void End(bool accepted) = 0;
    // Paints what the dialog's preview shows now (the plan with the element
    // in hand, the cover sheet), as its form sets the preview up; false for
    // a dialog without a preview.
    virtual bool Vorschau(Canvas&) { return false; }
    // Runs f where this dialog's actions run: a dialog it opens runs
    // inside it (on its working copy, where it has one).
    virtual void Within(const std::function<void()>& f) { f(); }
};

// The plan preview of a dialog of kind `kind` (PreviewKind) as its form sets
// it up on opening, painted on c.
void PlanVorschau(PlanDocument& doc, int kind, const PreviewEdited& edited, Canvas& c);

// An editor whose every verb and view runs on a dialog's working copy.
class OnWorkingCopy final : public AnyEditor {
public:
    OnWorkingCopy(AnyEditor& e, WorkingCopy& copy) : e_(e), copy_(copy) {}
    std::size_t Count() const override { return e_.Count(); }
    std::string_view Name(std::size_t c) const override { return e_.Name(c); }
    ControlKind Kind(std::size_t c) const override { return e_.Kind(c); }
    void Text(std::size_t c, const EditText& t) override {
        copy_.Run([&] { e_.Text(c, t); });
    }
    void Check(std::size_t c, bool on) override {
        copy_.Run([&] { e_.Check(c, on); });
    }
    void Color(std::size_t c, TColor color) override {
        copy_.Run([&] { e_.Color(c, color); });
    }
    void Choose(std::size_t c, int index, const std::string& text) override {
        copy_.Run([&] { e_.Choose(c, index, text); });
    }
    void Click(std::size_t c) override {
        copy_.Run([&] { e_.Click(c); });
    }
    void Leave(std::size_t c) override {
        copy_.Run([&] { e_.Leave(c); });
    }
    void Cell(std::size_t c, int row, int col, int index, const std::string& text) override {
        copy_.Run([&] { e_.Cell(c, row, col, index, text); });
    }
    void Close(CloseWay how) override {
        copy_.Run([&] { e_.Close(how); });
    }
    AnyView View() const override {
        AnyView v;
        copy_.Run([&] { v = e_.View(); });
        return v;
    }
    void ClearMessages() override { e_.ClearMessages(); }

private:
    AnyEditor& e_;
    WorkingCopy& copy_;
};

// One opening of a dialog that edits the plan: its editor opens, acts and
// shows its preview on a working copy of the plan; the plan takes the copy
// when the dialog closes as confirmed, or on every close where the dialog
// knows no other way to close (commitsEveryClose). A derived session binds
// its editor with Bind and opens it inside Within.
class PlanEditSession : public EditorSession {
public:
    AnyEditor& Editor() final {
        if (onCopy_) return *onCopy_;
        return *inner_;
    }
    void Within(const std::function<void()>& f) final { copy_.Run(f); }
    void End(bool accepted) final {
        copy_.Run([&] { Ending(accepted); });
        if (accepted || commitsEveryClose_) copy_.Commit();
        Ended(accepted);
    }
    bool CommitsEveryClose() const { return commitsEveryClose_; }
    // The plan takes the working copy as it stands (a dialog that did not
    // show, having marked its element for the window to drop).
    void CommitNow() { copy_.Commit(); }
    bool Vorschau(Canvas& c) override {
        copy_.Run([&] { PlanVorschau(doc_, previewKind_, edited_, c); });
        return true;
    }

protected:
    PlanEditSession(PlanDocument& doc, ElementInHand hand, bool commitsEveryClose, int previewKind,
                    PreviewEdited edited)
        : doc_(doc), copy_(doc, hand), commitsEveryClose_(commitsEveryClose), previewKind_(previewKind),
          edited_(edited) {}
    void Bind(AnyEditor& inner) {
        inner_ = &inner;
        onCopy_.emplace(inner, copy_);
    }
    // The editor's end, on the working copy.
    virtual void Ending(bool) {}
    // After the plan took what it takes.
    virtual void Ended(bool) {}
    PlanDocument& doc_;

private:
    WorkingCopy copy_;
    bool commitsEveryClose_;
    int previewKind_;
    PreviewEdited edited_;
    AnyEditor* inner_ = nullptr;
    std::optional<OnWorkingCopy> onCopy_;
};

struct EditorEntry {
    std::string_view name; // the dialog's caption or purpose, for reports
    std::string_view form; // the Qt form class that shows it
    // Opens the editor as the form does; null when the plan holds nothing
    // the dialog can be opened on.
    std::function<std::unique_ptr<EditorSession>(EditorContext&)> open;
};

// How the plan window binds each element dialog's editor to its plan: the
// registry's sessions and the Qt forms open them alike. False where the
// dialog does not show (a signal without designation).
bool SignalEditorOeffnen(SignalEditor& e, PlanDocument& doc, TSignal& s);
void LineEditorOeffnen(LineEditor& e, PlanDocument& doc, TStrecke& line);
void TVEditorOeffnen(TVEditor& e, PlanDocument& doc, TTeilVerb& tv);
void ProjectEditorOeffnen(ProjectEditor& e, PlanDocument& doc);

// Every dialog editor of the program.
const std::vector<EditorEntry>& Editors();
const EditorEntry* EditorByForm(std::string_view form);

// The Qt dialogs that have no editor, with the reason: they take no entry.
struct UneditedForm {
    std::string_view form;
    std::string_view why;
};
const std::vector<UneditedForm>& FormsWithoutEditor();

} // namespace beb
