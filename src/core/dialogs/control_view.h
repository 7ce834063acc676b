#pragma once
#include "core/base/atom.h"
#include "core/base/color.h"
#include "core/dialogs/field_rules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The one way a dialog's rules talk to its form. Every element dialog has an
// editor in core that names its controls in an enum (`Ctl`, ending in
// `Count`), takes each user action through the same few verbs and answers
// with a view: what every control shows. The form (gui/controls/
// control_binder.h) builds the widgets, hands each action to the editor and
// applies the view; it holds no rules of its own.
//
// The verbs an editor offers (each may ignore controls it has no use for):
//   void Text(Ctl, const EditText&)   an edit's text changed (typed, pasted,
//                                     an up-down step); caret as the edit had it
//   void Check(Ctl, bool)             a check box was clicked
//   void Color(Ctl, TColor)           a colour button chose a colour
//   void Choose(Ctl, int, const std::string&)
//                                     a list, combo, radio group or grid row
//                                     chose an entry (its index and text; -1
//                                     for a typed text that is no entry)
//   void Click(Ctl)                   a button was pressed
//   void Leave(Ctl)                   the focus left a control
//   View() const                      the view after the last action
// and derives from DialogEditor for the print settings and its messages.

namespace beb {

// A string grid of a dialog; row 0 is the header.
struct GridView {
    std::vector<std::vector<std::string>> cells; // cells[row][column]
    std::vector<int> widths;                     // one per column, 0: as built
    int row = -1;                                // the current row, -1 for none
    int rows() const { return int(cells.size()); }
    bool operator==(const GridView&) const = default;
};

// What one control shows. One type for every dialog; a control uses the
// members of its kind and leaves the rest at their defaults.
struct ControlView {
    bool visible = true;
    bool enabled = true;
    std::string text;               // edit text, caption or label
    bool checked = false;           // check boxes
    bool silver = false;            // an edit in its error colour (a refused value)
    std::int32_t width = 0;         // 0: as built
    std::vector<std::string> items; // combo, list and radio entries
    int itemIndex = -1;             // -1: nothing chosen
    std::string placeholder;        // combo text while nothing is chosen
    TColor color = 0;               // colour buttons
    bool upDown = false;            // a whole-number edit with an up-down
    std::int32_t upDownMin = 0;
    std::int32_t upDownMax = 0;
    // What an edit accepts as typed, pasted or dropped (the key filter).
    FieldRule rule = kFreeTextField;
    // The edit keeps what the user types although the view shows another
    // text (the editor writes its own form when the field is left).
    bool keepTyped = false;
    // Caret and selection after the editor cleaned the text; -1 leaves them.
    int caret = -1;
    int selStart = 0;
    int selLength = 0;
    GridView grid; // grids only
};

// Everything a dialog shows: its caption, the messages of the last action
// (each shown once, in order) and one view per control.
template <class Ctl, std::size_t N = std::size_t(Ctl::Count)>
struct EditorView {
    std::string caption;
    std::vector<std::string> messages;
    // The action asks the dialog to close as "alles klar" does (a delete).
    bool close = false;
    std::array<ControlView, N> ctl{};
    const ControlView& operator[](Ctl c) const { return ctl[std::size_t(c)]; }
    ControlView& operator[](Ctl c) { return ctl[std::size_t(c)]; }
};

// Whether an edit that the user typed into keeps its text although the view
// shows another: the view says so, or both read as the same number within
// its rule ("0012" for 12, "0,50" for 0,5), so overwriting would only move
// the caret. A text field keeps nothing but its own text.
bool KeepsTypedText(const ControlView& v, const std::string& typed);

// What every dialog editor shares: the print settings whose plot-size limits
// bound the positions (handed in by the dialog, the standard ones until
// then) and the messages of the action in hand.
class DialogEditor {
public:
    void SetPrintSettings(const PrintSettings* s) { settings_ = s ? s : &kStandardPrintSettings; }
    const PrintSettings& Settings() const { return *settings_; }
    std::int32_t PlotX() const { return settings_->maxGrenzeX; }
    std::int32_t PlotY() const { return settings_->maxGrenzeY; }

    // The binder clears them before every action and once it has shown
    // them, so that each message is shown once.
    void ClearMessages() { messages_.clear(); }
    const std::vector<std::string>& Messages() const { return messages_; }

protected:
    void Say(std::string message) { messages_.push_back(std::move(message)); }

private:
    const PrintSettings* settings_ = &kStandardPrintSettings;
    std::vector<std::string> messages_;
};

} // namespace beb
