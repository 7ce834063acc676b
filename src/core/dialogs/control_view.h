#pragma once
#include "core/base/atom.h"
#include "core/base/color.h"
#include "core/base/free_place.h"
#include "core/dialogs/field_rules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
//   void Cell(Ctl, int row, int col, int index, const std::string&)
//                                     a grid cell's editor was left with a
//                                     text (index -1) or a chooser cell's
//                                     entry (its index and text); row 0 is
//                                     the header. Grids only.
//   void Close(CloseWay)              the user asks to close the dialog; the
//                                     view says whether it closes
//   View() const                      the view after the last action
// and derives from DialogEditor for the print settings and its messages.
//
// The controls are listed once, in an X-macro: the enum and the names the
// forms and the tests use come from the same list, so that a name a form
// asks for and no enumerator backs fails to build (BEB_CONTROLS below).

namespace beb {

// What a control is, as its form builds it. The checks that drive every
// dialog (the random editing, the field walk) choose their actions by it;
// a gui test holds it to the widget each form binds.
enum class ControlKind : std::uint8_t {
    Unknown,
    Label,  // shows a text, takes no action (a label, a read-only memo)
    Edit,   // a text or number field (Text, Leave)
    Check,  // a check box (Check)
    Radio,  // a radio group (Choose)
    Combo,  // a drop-down list (Choose; Text where it can be typed into)
    List,   // a list box (Choose)
    Button, // a push button (Click)
    Color,  // a colour button (Color)
    Grid,   // a string grid (Choose a row; Cell where its view lets a cell be edited)
    Page,   // the page control (Choose a page)
    Group,  // a frame around others
    Date,   // a date picker (Text as "dd.MM.yyyy")
    Slider, // a scroll bar or slider (Choose its position)
};

// The enum of a dialog's controls, their names and their kinds from one list:
//   #define MY_CONTROLS(X) X(EditName, Edit) X(ButtonOk, Button)
//   BEB_CONTROLS(MyCtl, std::uint8_t, MY_CONTROLS)
// declares `enum class MyCtl { EditName, ButtonOk, Count }`,
// `constexpr std::string_view CtlName(MyCtl)` and `constexpr ControlKind
// CtlKind(MyCtl)`; `CtlByName<MyCtl>(name)` finds a control by its name. A
// control listed without its kind is of kind Unknown.
#define BEB_CTL_ENUMERATOR(name, ...) name,
#define BEB_CTL_NAME(name, ...) std::string_view(#name),
#define BEB_CTL_KIND_OF(kind, ...) ControlKind::kind
#define BEB_CTL_KIND(name, ...) BEB_CTL_KIND_OF(__VA_ARGS__ __VA_OPT__(, ) Unknown),
#define BEB_CONTROLS(Enum, Base, LIST)                                                            \
    enum class Enum : Base { LIST(BEB_CTL_ENUMERATOR) Count };                                     \
    inline constexpr std::array<std::string_view, std::size_t(Enum::Count)> k##Enum##Names{        \
        LIST(BEB_CTL_NAME)};                                                                       \
    inline constexpr std::array<ControlKind, std::size_t(Enum::Count)> k##Enum##Kinds{             \
        LIST(BEB_CTL_KIND)};                                                                       \
    constexpr std::string_view CtlName(Enum c) {                                                   \
        return std::size_t(c) < k##Enum##Names.size() ? k##Enum##Names[std::size_t(c)] : std::string_view{}; \
    }                                                                                              \
    constexpr ControlKind CtlKind(Enum c) {                                                        \
        return std::size_t(c) < k##Enum##Kinds.size() ? k##Enum##Kinds[std::size_t(c)] : ControlKind::Unknown; \
    }

// A control by its name, through the names its enum was declared with.
template <class Ctl> std::optional<Ctl> CtlByName(std::string_view name) {
    for (std::size_t i = 0; i < std::size_t(Ctl::Count); ++i)
        if (CtlName(Ctl(i)) == name) return Ctl(i);
    return std::nullopt;
}

// How a grid cell can be edited.
struct CellEdit {
    enum class Kind : std::uint8_t { None, Text, Choice };
    Kind kind = Kind::None;
    FieldRule rule = kFreeTextField; // Text: what the cell accepts, typed and stored
    std::vector<std::string> items;  // Choice: the entries
    bool operator==(const CellEdit& o) const {
        return kind == o.kind && items == o.items && rule.kind == o.rule.kind && rule.unit == o.rule.unit &&
               rule.min == o.rule.min && rule.max == o.rule.max && rule.capacity == o.rule.capacity;
    }
};

// A string grid of a dialog; row 0 is the header.
struct GridView {
    std::vector<std::vector<std::string>> cells; // cells[row][column]
    std::vector<int> widths;                     // one per column, 0: as built
    int row = -1;                                // the current row, -1 for none
    // The cells that can be edited: edit[row][col] is 0 for a cell that
    // cannot, k for editors[k - 1]. Rows and columns beyond it cannot.
    std::vector<CellEdit> editors;
    std::vector<std::vector<std::uint8_t>> edit;
    int rows() const { return int(cells.size()); }
    const std::string& Cell(int r, int c) const;
    // How cell (r, c) is edited; null for a cell that cannot be.
    const CellEdit* EditOf(int r, int c) const;
    // Lets cell (r, c) be edited as e (equal editors are shared).
    void SetEdit(int r, int c, const CellEdit& e);
    bool operator==(const GridView&) const = default;
};

// What a message of an action is.
enum class MessageKind : std::uint8_t {
    Error,   // an entry or action refused, or a failure
    Warning, // done, but the user should know what it means
    Note,    // information
};
struct EditorMessage {
    MessageKind kind = MessageKind::Note;
    std::string text;
    bool operator==(const EditorMessage&) const = default;
};

// How the user asks a dialog to close.
enum class CloseWay : std::uint8_t {
    Ok,     // the confirming button ("alles klar", "OK", "Drucken" ...)
    Enter,  // Return in a field, where it confirms
    Escape, // Esc (for the element dialogs the same as their OK)
    Cancel, // "Abbruch" or the window's close box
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
    std::string placeholder;        // combo or edit text while nothing is chosen or held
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
    // A caption holding a user's text (NameCaption): where that text stands
    // in `text`, in bytes; -1 for none. Where the caption is wider than its
    // control, this part loses its middle and the fixed words stay whole.
    std::int32_t nameAt = -1;
    std::int32_t nameLength = 0;
};

// A text the user typed (a name, a designation, a file name) as it goes into
// a caption that reads "&" as the mark of a short-cut key: every "&" doubled,
// so that "S&H" shows as typed and Alt+H presses nothing.
std::string CaptionText(std::string_view userText);

// The caption of fixed words around a user's text ("TV " + name + " löschen"):
// the name shows as typed (CaptionText), and the control knows which part to
// shorten where the whole caption does not fit.
void NameCaption(ControlView& v, std::string_view before, std::string_view name, std::string_view after = {});

// Everything a dialog shows: its caption, the messages of the last action
// (each shown once, in order) and one view per control.
template <class Ctl, std::size_t N = std::size_t(Ctl::Count)>
struct EditorView {
    std::string caption;
    std::vector<EditorMessage> messages;
    // The action closes the dialog: a Close that the editor lets through, or
    // an action that ends the dialog itself (a delete). accepted says
    // whether it closes as confirmed (OK) or as cancelled.
    bool close = false;
    bool accepted = true;
    std::array<ControlView, N> ctl{};
    const ControlView& operator[](Ctl c) const { return ctl[std::size_t(c)]; }
    ControlView& operator[](Ctl c) { return ctl[std::size_t(c)]; }
};

// Whether an edit that the user typed into keeps its text although the view
// shows another: the view says so, or both read as the same number within
// its rule ("0012" for 12, "0,50" for 0,5), so overwriting would only move
// the caret. A text field keeps nothing but its own text.
bool KeepsTypedText(const ControlView& v, const std::string& typed);

// What every dialog editor shares: the sheet of the plan and the print
// settings, whose plot-size limits and the sheet bound the positions (handed
// in by the dialog; the standard ones and no sheet until then), and the
// messages of the action in hand.
class DialogEditor {
public:
    void SetPrintSettings(const PrintSettings* s) { settings_ = s ? s : &kStandardPrintSettings; }
    // The plan's sheet, in mm: every element and label stays on it.
    void SetBlatt(std::int32_t breite, std::int32_t hoehe) {
        blattBreite_ = breite;
        blattHoehe_ = hoehe;
    }
    // The largest place: the sheet's edge (a plot limit never lies below the
    // sheet it holds); the plot limit where no sheet was handed in.
    std::int32_t BlattX() const { return blattBreite_ > 0 ? blattBreite_ : settings_->maxGrenzeX; }
    std::int32_t BlattY() const { return blattHoehe_ > 0 ? blattHoehe_ : settings_->maxGrenzeY; }

    // Finds the place for a box a switch shows (a table, a diagram): where
    // it is asked for when that is on the sheet and over nothing else, else
    // the nearest free place. Whoever opens the editor on a plan hands it
    // in (PlatzSucheFuer); without one a box stays where it is asked for.
    using PlatzSuche = std::function<Platzwahl(const TRect& box, const std::string& was)>;
    void SetPlatzSuche(PlatzSuche f) { platzSuche_ = std::move(f); }

    // The binder clears them before every action and once it has shown
    // them, so that each message is shown once.
    void ClearMessages() { messages_.clear(); }
    const std::vector<EditorMessage>& Messages() const { return messages_; }

protected:
    void Say(MessageKind kind, std::string text) { messages_.push_back({kind, std::move(text)}); }
    void SayError(std::string text) { Say(MessageKind::Error, std::move(text)); }
    void SayWarning(std::string text) { Say(MessageKind::Warning, std::move(text)); }
    void SayNote(std::string text) { Say(MessageKind::Note, std::move(text)); }
    // The place for a box the user just switched on, with a note where it
    // is not the one asked for.
    TRect PlatzFuer(const TRect& box, const std::string& was) {
        if (!platzSuche_) return box;
        Platzwahl p = platzSuche_(box, was);
        if (!p.hinweis.empty()) SayNote(std::move(p.hinweis));
        return p.box;
    }

private:
    const PrintSettings* settings_ = &kStandardPrintSettings;
    std::int32_t blattBreite_ = 0;
    std::int32_t blattHoehe_ = 0;
    PlatzSuche platzSuche_;
    std::vector<EditorMessage> messages_;
};

// The texts of messages, for tests and tools that only read them.
std::vector<std::string> MessageTexts(const std::vector<EditorMessage>& m);

} // namespace beb
