#pragma once
#include "core/dialogs/control_view.h"
#include "gui/controls/field_binding.h"
#include "gui/controls/qstr.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QButtonGroup;
class QWidget;

namespace beb::gui {

class TNumUpDown;

// Paints an edit in its error colour (silver) or back in the window's own.
void PaintSilver(QWidget* w, bool silver);

// Maps a dialog's controls (by the number of their enum value) to widgets:
// hands each user action on a widget to a handler and shows a view on the
// widgets with their signals blocked. Edits get the field rule of their view
// (typed, pasted and dropped text pass it), refused values paint silver.
// The form holds its binder as a member after its editor, so that the binder
// (and with it every connection) is gone before the editor and before the
// dialog's own teardown moves the focus.
class ControlBinder : public QObject {
public:
    explicit ControlBinder(std::size_t count, FieldCheck check = FieldCheck::Chars);

    // A widget for a control: an edit (a whole-number edit too), check box,
    // radio button, combo box, push button, colour button, label, group box,
    // table, list, date picker (its date as the text "dd.MM.yyyy"), scroll
    // bar or slider (its position as the chosen index, its range the up-down
    // range) or read-only memo (its text).
    void bind(int id, QWidget* w);
    // Who checks an edit's value besides its characters, where it differs
    // from the binder's own (before the first view is shown).
    void setCheck(int id, FieldCheck check);
    // The up-down beside a bound whole-number edit.
    void bindUpDown(int id, TNumUpDown* upDown);
    // A radio group: the box shown for the control and its buttons (the
    // button ids are the item indexes).
    void bindRadio(int id, QWidget* box, QButtonGroup* group);
    QWidget* widget(int id) const { return id >= 0 && std::size_t(id) < widgets_.size() ? widgets_[id] : nullptr; }
    std::size_t count() const { return widgets_.size(); }

    // What a user action reaches.
    struct Handlers {
        std::function<void(int, const EditText&)> text;
        std::function<void(int, bool)> check;
        std::function<void(int, TColor)> color;
        std::function<void(int, int, const std::string&)> choose;
        std::function<void(int)> click;
        std::function<void(int)> leave;
        // A grid cell's editor was left (row 0 is the grid's header).
        std::function<void(int, int, int, int, const std::string&)> cell;
    } on;

    // Shows views[id] on every bound control. The sender (or -1) keeps the
    // text the user typed while it means what the view shows.
    void apply(const ControlView* views, int sender);
    // True while a view is being shown: changes then come from the program.
    bool applying() const { return applying_; }
    // Where every action and view of the editor runs: on the plan's working
    // copy while a dialog that edits the plan is open (unset: in place).
    std::function<void(const std::function<void()>&)> within;
    void runWithin(const std::function<void()>& f) {
        if (within) within(f);
        else f();
    }
    // The grid a bound table showed last (its cells' editors among it).
    const GridView* grid(int id) const {
        return id >= 0 && std::size_t(id) < grids_.size() ? &grids_[std::size_t(id)] : nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void connectWidget(int id, QWidget* w);
    void applyOne(int id, QWidget* w, const ControlView& v, bool sender);
    // Keeps the caption of a control whose view marks a name in it.
    void keepNameCaption(int id, QWidget* w, const QString& caption, const ControlView& v);
    // Shows a caption that holds a name, fitted to the control as it is now.
    void fitCaption(int id);

    // A caption holding a user's text, with where that text stands (in
    // characters of the caption; at -1 for none): kept so that the caption
    // fits again when its control changes size.
    struct NameCaptionOf {
        QString caption;
        int at = -1;
        int length = 0;
    };

    std::vector<FieldCheck> checks_; // one per control
    std::vector<QWidget*> widgets_;
    std::vector<TNumUpDown*> upDowns_;
    std::vector<QButtonGroup*> radios_;
    std::vector<QString> builtCaptions_;
    // What an up-down steps from and within: the view last shown.
    std::vector<std::string> stepFrom_;
    std::vector<std::int32_t> stepLo_, stepHi_;
    std::vector<FieldRule> rules_;
    std::vector<bool> ruled_;
    std::vector<GridView> grids_;
    // The row a list's selection chose since the last mouse press on it
    // (-1: none), so that the click after the press does not choose it twice.
    std::vector<int> listChosen_;
    std::vector<NameCaptionOf> nameCaptions_;
    bool applying_ = false;
};

// The binder of one editor: every handler is the editor's verb of the same
// name, run as one action (its messages shown once), followed by the view.
template <class Editor>
class EditorBinder : public ControlBinder {
public:
    using Ctl = typename Editor::Ctl;
    using View = decltype(std::declval<const Editor&>().View());

    explicit EditorBinder(Editor& editor, FieldCheck check = FieldCheck::Chars)
        : ControlBinder(std::size_t(Ctl::Count), check), editor_(editor) {
        on.text = [this](int id, const EditText& t) { act(Ctl(id), [&] { editor_.Text(Ctl(id), t); }); };
        on.check = [this](int id, bool b) { act(Ctl(id), [&] { editor_.Check(Ctl(id), b); }); };
        on.color = [this](int id, TColor c) { act(Ctl(id), [&] { editor_.Color(Ctl(id), c); }); };
        on.choose = [this](int id, int i, const std::string& s) {
            act(Ctl(id), [&] { editor_.Choose(Ctl(id), i, s); });
        };
        on.click = [this](int id) { act(Ctl(id), [&] { editor_.Click(Ctl(id)); }); };
        on.leave = [this](int id) { act(Ctl::Count, [&] { editor_.Leave(Ctl(id)); }); };
        if constexpr (requires(Editor& e) { e.Cell(Ctl{}, 0, 0, 0, std::string()); })
            on.cell = [this](int id, int row, int col, int index, const std::string& text) {
                act(Ctl(id), [&] { editor_.Cell(Ctl(id), row, col, index, text); });
            };
    }

    // Where an action's messages go (one call each).
    std::function<void(const EditorMessage&)> showMessage;
    // Where a failure of the rules goes (unset: with the messages).
    std::function<void(const QString&)> showError;
    // Runs after each action's view is shown (the preview, the form's own
    // parts of the view such as the caption or the page).
    std::function<void(const View&)> shown;
    // Closes the dialog when an action's view asks for it (accepted: as
    // confirmed, else as cancelled).
    std::function<void(bool accepted)> close;
    // Whether actions reach the editor (a dialog between openings says no).
    std::function<bool()> active;

    // One user action: the operation, then its messages and the view. The
    // sender keeps what the user typed while it means the value shown.
    void act(Ctl sender, const std::function<void()>& op) {
        if (applying() || (active && !active())) return;
        editor_.ClearMessages();
        View v;
        runWithin([&] {
            try {
                op();
            } catch (const std::exception& x) {
                // A rule that throws is a fault; the user still hears of it.
                if (showError) showError(qs(x.what()));
                else say({MessageKind::Error, x.what()});
            }
            v = show(sender);
        });
        if (v.close && close) close(v.accepted);
    }
    // The user asks to close the dialog: the editor answers in its view
    // whether it closes. Answers whether it does.
    bool tryClose(CloseWay how) {
        if (applying() || (active && !active())) return true;
        bool closes = false;
        editor_.ClearMessages();
        runWithin([&] {
            try {
                editor_.Close(how);
            } catch (const std::exception& x) {
                if (showError) showError(qs(x.what()));
                else say({MessageKind::Error, x.what()});
            }
            // The controls of a dialog that goes are not filled once more
            // (the TV dialog's grids took most of its closing); its
            // messages are still told.
            closes = show(Ctl::Count, true).close;
        });
        return closes;
    }
    // Shows the view without an action (the opening); unlessClosing: not
    // when the view closes the dialog.
    View show(Ctl sender = Ctl::Count, bool unlessClosing = false) {
        View v;
        runWithin([&] {
            v = editor_.View();
            const bool zeigen = !(unlessClosing && v.close);
            if (zeigen) apply(v.ctl.data(), sender == Ctl::Count ? -1 : int(sender));
            editor_.ClearMessages();
            if (zeigen && shown) shown(v);
        });
        // A message box waits for the user: the plan holds its own state
        // meanwhile, not the dialog's working copy.
        for (const EditorMessage& m : v.messages) say(m);
        return v;
    }
    Editor& editor() const { return editor_; }

private:
    void say(const EditorMessage& m) {
        if (showMessage) showMessage(m);
    }
    Editor& editor_;
};

} // namespace beb::gui
