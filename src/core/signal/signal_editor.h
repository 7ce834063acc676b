#pragma once
#include "core/base/atom.h"
#include "core/base/color.h"
#include "core/base/host.h"
#include "core/dialogs/control_view.h"
#include "core/dialogs/field_rules.h"
#include "core/signal/signal.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

// Every control of the signal dialog that shows something of the signal or
// starts an action. The order is the order of the tabs.
enum class SigCtl : std::uint8_t {
    // Tab "Anordnung"
    TextEdit, NETextX, NETextY, NETextHoehe, NETextWinkel, STextColor, STextColorHint, CBSTextDurch, LabelFehler,
    NESMastX, NESMastY, NESMastWinkel, ColorComboMast, ColorComboMastHint, NENAySigTab, ButtonSignalAus,
    EditkmSFuss, CheckBoxSkm, GBPlanDarst, LabelkmSX, LabelkmSY, NESkmY, NESkmHoehe, NESkmWinkel, ColorSkm,
    ColorSkmHint, CBkmTextDurch, ButtonSigLoe,
    // Tab "Ausruestung"
    GroupBoxSignal, CheckBoxZwerg, CheckBoxNachbarB, CheckBoxUnKreuz, ColorUnKreuz, CheckBoxRangsig, ColorRangSig,
    GroupBoxStw, CBStwHoehe, CBBlockwerk, CBWaerter, RadioGroupStw, RadioGroupHlSignal, GroupBoxFluegel,
    CheckBoxF1Stellbar, ColorF1VFarbe, ColorF1HFarbe, CheckBoxKuppl1, ColorKuppl1, CheckBoxZFahrt, ColorZFahrtVFarbe,
    ColorZFahrtHFarbe, CheckBoxKuppl2, ColorKuppl2, CheckBoxVerb, ColorVerb, CheckBoxZs1, ColorZs1, CheckBoxRa12,
    ColorRa12, CheckBox18, CBSignalart, RadioGHVM,
    // Tab "Kabel"
    LabelKabeltrenn, CBSignalNFrei, SignalKabelButton, ButtonDatenNachbar, CBRfKabel, Label10, EditKabelBez,
    CBKabelBez, CBKennzahl, RGKabelKZ, CheckBoxErdung, CheckBoxErdF, CBrFKabelZeigen, NErFxKabel, NErFyKabel,
    CBFeldstarkZeigen, NExFeldstark, NEyFeldstark, NESigyRf, ButtonrFyNachbar, CRfVFarbe, EditMitlauf,
    LabelFehlerSignal,
    // Beside the tabs, over the field-strength table
    LabelKL,
    // The two tables (shown in the view as grids, not in the control table)
    rFFeldstark, rFUSumme,
    Count
};
// The controls of the control table (the tables follow them).
inline constexpr std::size_t kSigCtlCount = std::size_t(SigCtl::LabelKL) + 1;

enum class SigCtlKind : std::uint8_t {
    Label, Edit, NumEdit, CheckBox, Button, ColorCombo, ComboList, ComboText, RadioGroup, GroupBox
};

// The tabs of the dialog, in order; Form for controls beside the tabs.
enum class SigTab : std::uint8_t { Anordnung, Ausruestung, Kabel, Form };

// Where an up-down's limit comes from.
enum class SigLimit : std::uint8_t { Fixed, PlotX, PlotY };

// What the form needs to build a control: its component name, kind, tab,
// design caption (labels and group titles beside it in the form are its own
// business) and, for whole-number fields, the range of its up-down.
struct SigCtlInfo {
    SigCtl id;
    std::string_view name;
    SigCtlKind kind;
    SigTab tab;
    std::string_view caption;
    std::int32_t min = 0;
    std::int32_t max = 0;
    SigLimit maxFrom = SigLimit::Fixed;
};
const std::array<SigCtlInfo, kSigCtlCount>& SigControls();
const SigCtlInfo& SigControl(SigCtl c);

// The state of one control as the form shows it. Controls keep their state
// between openings unless the refresh sets it anew.
using SigCtlState = ControlView;
using SignalView = EditorView<SigCtl>;

// A string grid with one fixed header row.
struct SigGrid {
    std::vector<int> colWidths;
    std::vector<std::vector<std::string>> cells; // cells[row][col], row 0 the header
    bool visible = true;

    int RowCount() const { return int(cells.size()); }
    void SetRowCount(int n);
    void ClearBody();
    // Writes a cell; cells outside the grid are dropped.
    void Set(int row, int col, std::string text);
    const std::string& Cell(int row, int col) const;
};

// The rules of the signal dialog: it holds the signal being edited and the
// state of every control, offers one operation per user action and refreshes
// the controls from the signal as the dialog always did. Every change goes
// straight into the signal; there is no cancel.
class SignalEditor : public DialogEditor {
public:
    using Ctl = SigCtl;

    static constexpr std::string_view KindChangeMessage =
        "vorhandene Teilvebindungen mit dieser Signalverknüpfung sind anzupassen";
    static constexpr std::string_view LinkDataNote = "Daten erst nach erneutem Öffnen des Dialoges";
    static constexpr std::string_view KmTooLarge = "Eingabe zu groß (max 1000)";
    static constexpr std::string_view RkTooLarge = "rK max 1,0";
    static constexpr std::string_view RkNotPositive = "rK muss größer als 0 sein";
    static constexpr std::string_view RkTooSmall = "rK mindestens 0,01";
    static constexpr std::string_view NoPartnerChoice = "rechten Endpunkt vom Rf-Kabel wählen";
    static constexpr std::string_view NoPartnerLabel = "kein Rf-Kabel zu einem weiterem Signal festgelegt";

    SignalEditor();

    // The start of Edit: takes the signal, the chain head and the signal
    // counter, marks the signal and clears its deletion request. A signal
    // without designation becomes "tot" and is not shown: the answer is
    // false then (also for no signal). Otherwise the controls are refreshed,
    // the frame set and the tab chosen by the part of the signal hit last.
    bool Begin(TSignal* SO, TSignal* SKette, std::int32_t SIMZ);
    // The dialog closed, in whatever way: the signal is no longer marked.
    void End();

    // SignalDatenAnzeigen: all controls from the signal.
    void Refresh();

    // --- the verbs of the dialog protocol ---
    void Text(SigCtl c, const EditText& e);
    void Check(SigCtl c, bool ticked) { CheckClick(c, ticked); }
    void Color(SigCtl c, TColor color) { ColorChange(c, color); }
    // Radio groups and lists.
    void Choose(SigCtl c, int index, const std::string& text);
    void Click(SigCtl c) { ButtonClick(c); }
    void Leave(SigCtl c) {
        if (std::size_t(c) < kSigCtlCount) FieldExit(c);
    }
    // Every control as the form shows it, the tables as grids.
    SignalView View() const;

    // --- user actions ---
    // A whole-number field changed to text (typed or by its up-down).
    void NumberChange(SigCtl c, const std::string& text);
    // An up-down was pressed: the field's value moves by delta within the range.
    void UpDownClick(SigCtl c, int delta);
    void ColorChange(SigCtl c, TColor color);
    void CheckClick(SigCtl c, bool ticked);
    void RadioClick(SigCtl c, int selection);
    void ButtonClick(SigCtl c);
    // A list entry was chosen (-1: a text that is no entry).
    void ComboChoose(SigCtl c, int index);
    // A free text field changed; caret and selection as the edit had them.
    void TextChange(SigCtl c, const EditText& text);
    // Focus left a field.
    void FieldExit(SigCtl c);

    // Key filter of the numeric fields: digits, backspace and the comma, and
    // for the table offset also the minus sign.
    static bool KeyPasses(SigCtl c, char32_t ch);
    // What a field accepts and stores: whole numbers within kWholeField
    // (the plot limits hold the positions further), km and rK as decimals,
    // texts as element texts.
    static const FieldRule& FieldRuleOf(SigCtl c);
    // What may be typed or pasted into a field (its key filter).
    static FieldRule ViewRule(const SigCtlInfo& info);

    // --- what the form shows ---
    const SigCtlState& State(SigCtl c) const { return ctl_[std::size_t(c)]; }
    const SigGrid& RFUSumme() const { return rFUSumme_; }
    const SigGrid& RFFeldstark() const { return rFFeldstark_; }
    SigTab Tab() const { return tab_; }
    void SetTab(SigTab t) { tab_ = t; }
    const std::string& Caption() const { return caption_; }
    // The delete button asks the dialog to close.
    bool CloseRequested() const { return closeRequested_; }
    // Preview repaints asked for so far (frame set anew each time).
    int Repaints() const { return repaints_; }

    TSignal* Signal() const { return ESO; }
    const std::vector<std::string>& OtherDesignations() const { return Sigdop; }
    bool Duplicate() const { return Dopp; }

    // Texts of the refresh that the tests and the form share.
    // Kind prefix and designation of a signal.
    static std::string KeyText(const TSignal& s) { return TSignal::SigArt(s.SiArt) + s.BezText.t; }
    // The kind's text in the kind box ("RangierSignal" for 13), empty outside 12..22.
    static std::string KindText(TEArt a);
    // Entry 0 of the cable list for a constant reduction rK.
    static std::string NoReductionEntry(double rK);
    // The rK a typed factor is stored as when the field is left: at most 1,
    // two decimals.
    static double StoredRk(double rK);

private:
    SigCtlState& S(SigCtl c) { return ctl_[std::size_t(c)]; }
    void F();
    std::optional<std::int32_t> ReadNumber(SigCtl c, const std::string& text);
    // Writes a whole-number field's value into the signal (folds and limits).
    void Store(SigCtl c, std::int32_t v);
    // The number the signal holds for a whole-number field.
    std::int32_t StoredNumber(SigCtl c) const;
    void ShowNumber(SigCtl c, std::int32_t v);

    // Refresh steps.
    void PartnerList();
    void PartnerState();
    void CableValues();
    void TvGrid();
    void FieldStrengthGrid();
    void DesignationCheck(bool withStop);
    void KmLabel();
    void Groups();

    // Handlers with their own logic.
    void TextEditChange(const EditText& t);
    void EditkmSFussChange(const EditText& t);
    void EditkmSFussExit();
    void EditMitlaufChange(const EditText& t);
    void EditMitlaufExit();
    void ColorComboMastChange(TColor c);
    void CheckBoxF1StellbarClick(bool ticked);
    void CheckBoxZFahrtClick(bool ticked);
    void CheckBoxKuppl1Click(bool ticked);
    void RadioGroupHlSignalClick(int sel);
    void RadioGHVMClick(int sel);
    void CBSignalartChange(int index);
    void ButtonSignalAusClick();
    void ButtonSigLoeClick();
    void CBSignalNFreiChange(int index);
    void KabelNachbarSetzen(const std::string& text);
    void SignalKabelButtonClick();
    void CBRfKabelChange(int index);
    void ButtonDatenNachbarClick();
    void ButtonrFyNachbarClick();
    // A check box that shows its colour button only while ticked.
    void ShowColorWhile(SigCtl check, SigCtl color, bool ticked, TColor c);

    std::array<SigCtlState, kSigCtlCount> ctl_{};
    SigGrid rFUSumme_;
    SigGrid rFFeldstark_;
    SigTab tab_ = SigTab::Anordnung;
    std::string caption_;
    bool closeRequested_ = false;
    bool open_ = false;
    int repaints_ = 0;

    TSignal* ESO = nullptr;
    TSignal* SignalKette = nullptr;
    std::int32_t MaxSIZahl = 0;
    std::int32_t SystemZW = 0;
    std::vector<std::string> Sigdop;
    bool Dopp = false;
    // The whole-number field whose text was refused, until it is left.
    std::optional<SigCtl> refused_;
    // The field being typed in and the number it held when it was entered.
    std::optional<std::pair<SigCtl, std::int32_t>> entry_;
};

} // namespace beb
