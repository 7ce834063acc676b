#pragma once
#include "core/base/atom.h"
#include "core/base/color.h"
#include "core/base/host.h"
#include "core/dialogs/control_view.h"
#include "core/dialogs/field_rules.h"
#include "core/signal/signal.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace beb {

// Every control of the signal dialog that shows something of the signal or
// starts an action. The order is the order of the tabs; the two tables and
// the page control follow the control table.
#define BEB_SIGNAL_CONTROLS(X)                                                                                        \
    /* Tab "Anordnung" */                                                                                             \
    X(TextEdit, Edit) X(NETextX, Edit) X(NETextY, Edit) X(NETextHoehe, Edit) X(NETextWinkel, Edit)                    \
    X(STextColor, Color) X(STextColorHint, Color)                                                                     \
    X(CBSTextDurch, Check) X(LabelFehler, Label) X(NESMastX, Edit) X(NESMastY, Edit) X(NESMastWinkel, Edit)           \
    X(ColorComboMast, Color)                                                                                          \
    X(ColorComboMastHint, Color) X(NENAySigTab, Edit) X(ButtonSignalAus, Button) X(EditkmSFuss, Edit)                 \
    X(CheckBoxSkm, Check) X(GBPlanDarst, Group)                                                                       \
    X(LabelkmSX, Label) X(LabelkmSY, Label) X(NESkmY, Edit) X(NESkmHoehe, Edit) X(NESkmWinkel, Edit)                  \
    X(ColorSkm, Color) X(ColorSkmHint, Color)                                                                         \
    X(CBkmTextDurch, Check) X(ButtonSigLoe, Button)                                                                   \
    /* Tab "Ausruestung" */                                                                                           \
    X(GroupBoxSignal, Group) X(CheckBoxZwerg, Check) X(CheckBoxNachbarB, Check) X(CheckBoxUnKreuz, Check)             \
    X(ColorUnKreuz, Color) X(CheckBoxRangsig, Check)                                                                  \
    X(ColorRangSig, Color) X(GroupBoxStw, Group) X(CBStwHoehe, Check) X(CBBlockwerk, Check) X(CBWaerter, Check)       \
    X(RadioGroupStw, Radio)                                                                                           \
    X(RadioGroupHlSignal, Radio) X(GroupBoxFluegel, Group) X(CheckBoxF1Stellbar, Check) X(ColorF1VFarbe, Color)       \
    X(ColorF1HFarbe, Color)                                                                                           \
    X(CheckBoxKuppl1, Check) X(ColorKuppl1, Color) X(CheckBoxZFahrt, Check) X(ColorZFahrtVFarbe, Color)               \
    X(ColorZFahrtHFarbe, Color) X(CheckBoxKuppl2, Check)                                                              \
    X(ColorKuppl2, Color) X(CheckBoxVerb, Check) X(ColorVerb, Color) X(CheckBoxZs1, Check) X(ColorZs1, Color)         \
    X(CheckBoxRa12, Check) X(ColorRa12, Color)                                                                        \
    X(CheckBox18, Check) X(CBSignalart, Combo) X(RadioGHVM, Radio)                                                    \
    /* Tab "Kabel" */                                                                                                 \
    X(LabelKabeltrenn, Label) X(CBSignalNFrei, Combo) X(SignalKabelButton, Button) X(ButtonDatenNachbar, Button)      \
    X(CBRfKabel, Combo) X(Label10, Label)                                                                             \
    X(EditKabelBez, Edit) X(CBKabelBez, Check) X(CBKennzahl, Check) X(RGKabelKZ, Radio) X(CheckBoxErdung, Check)      \
    X(CheckBoxErdF, Check) X(CBrFKabelZeigen, Check)                                                                  \
    X(NErFxKabel, Edit) X(NErFyKabel, Edit) X(CBFeldstarkZeigen, Check) X(NExFeldstark, Edit)                         \
    X(NEyFeldstark, Edit) X(NESigyRf, Edit)                                                                           \
    X(ButtonrFyNachbar, Button) X(CRfVFarbe, Color) X(EditMitlauf, Edit) X(LabelFehlerSignal, Label)                  \
    /* Beside the tabs, over the field-strength table */                                                              \
    X(LabelKL, Label)                                                                                                 \
    /* The two tables (grids in the view) and the tabs (the page shown, its index) */                                 \
    X(rFFeldstark, Grid) X(rFUSumme, Grid) X(PageControlSignal, Page)
BEB_CONTROLS(SigCtl, std::uint8_t, BEB_SIGNAL_CONTROLS)

// The controls of the control table (the tables and the tabs follow them).
inline constexpr std::size_t kSigCtlCount = std::size_t(SigCtl::LabelKL) + 1;

enum class SigCtlKind : std::uint8_t {
    Label, Edit, NumEdit, CheckBox, Button, ColorCombo, ComboList, ComboText, RadioGroup, GroupBox
};

// The tabs of the dialog, in order; Form for controls beside the tabs.
enum class SigTab : std::uint8_t { Anordnung, Ausruestung, Kabel, Form };

// Where an up-down's limit comes from.
enum class SigLimit : std::uint8_t { Fixed, PlotX, PlotY };

// What the form needs to build a control (named by CtlName): its kind, tab,
// design caption (labels and group titles beside it in the form are its own
// business) and, for whole-number fields, the range of its up-down.
struct SigCtlInfo {
    SigCtl id;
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
};

// The rules of the signal dialog: it holds the signal being edited and the
// state of every control, takes every user action through the verbs of the
// dialog protocol and refreshes the controls from the signal as the dialog
// always did. Every change goes straight into the signal; there is no cancel.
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
    // How many TVs of the plan have a boundary at the signal (the opener
    // counts them: the signal knows no TVs). A rename or a delete says so.
    void SetTVGrenzen(std::int32_t n) { tvGrenzen_ = n; }
    // The dialog closed, in whatever way: the signal is no longer marked.
    void End();

    // --- the verbs of the dialog protocol ---
    // An edit's text changed (typed, pasted, an up-down step).
    void Text(SigCtl c, const EditText& e);
    void Check(SigCtl c, bool ticked);
    void Color(SigCtl c, TColor color);
    // Radio groups, lists and the tabs.
    void Choose(SigCtl c, int index, const std::string& text);
    void Click(SigCtl c);
    void Leave(SigCtl c);
    // Every way of closing closes, as "alles klar" does: the field in hand is
    // left first (a factor above 1 must not stay stored because the focus
    // never moved).
    void Close(CloseWay how);
    // Every control as the form shows it, the tables as grids, the tab shown.
    SignalView View() const;

    // The plan's calculation, run after an action that changed what it reads
    // of the signal (its cable, partner, designation, kind or kilometre), so
    // that the cable tables show what the signal gives once the dialog is
    // left. Without it they show the last calculation.
    void SetRechnen(std::function<void()> f) { rechnen_ = std::move(f); }

    // Preview repaints asked for so far (frame set anew each time).
    int Repaints() const { return repaints_; }
    TSignal* Signal() const { return ESO; }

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
    // SignalDatenAnzeigen: all controls from the signal.
    void Refresh();
    // What the calculation can read of the signal: its whole record, so that
    // a place (the mast's x, which the TVs' boundaries follow) counts as
    // well as a value.
    using Rechenstand = SignalEingaben;
    Rechenstand Stand() const;
    // After an action: the plan calculated anew when it changed the signal's
    // inputs of the calculation, and the cable tables shown from it; then
    // what the view derives from the signal (Abgeleitet).
    void Nachrechnen(const Rechenstand& vorher);
    // What the view shows derived from the signal rather than entered in a
    // field: the caption and the buttons naming it, the cable entry chosen
    // and its constant factor's name. Every action ends
    // with it, a keystroke's too, so that none shows the signal as it was.
    void Abgeleitet();

    // One operation per kind of control behind the verbs.
    // A whole-number field changed to text (typed or by its up-down).
    void NumberChange(SigCtl c, const std::string& text);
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
    // The characters a designation of this kind holds.
    static std::size_t NameCapFor(TEArt kind);

    SigCtlState& S(SigCtl c) { return ctl_[std::size_t(c)]; }
    const SigCtlState& State(SigCtl c) const { return ctl_[std::size_t(c)]; }
    void F();
    std::optional<std::int32_t> ReadNumber(SigCtl c, const std::string& text);
    // Writes a whole-number field's value into the signal (folds and limits;
    // a value held at a limit says so unless `quiet`).
    void Store(SigCtl c, std::int32_t v, bool quiet = false);
    // The number the signal holds for a whole-number field.
    std::int32_t StoredNumber(SigCtl c) const;
    void ShowNumber(SigCtl c, std::int32_t v);
    // The label a field's refusal is told in.
    static SigCtl ErrorLabelOf(SigCtl c);
    // Tells why an entry of field c was refused or held at a bound, in the
    // field's red label. It stays said until the next change, through
    // leaving the field (which shows the kept value again).
    void SayInLabel(SigCtl c, std::string text);

    // Refresh steps.
    void PartnerList();
    void PartnerState();
    void CableValues();
    void TvGrid();
    void FieldStrengthGrid();
    void DesignationCheck(bool withStop);
    void KmLabel();
    // The km label's text, and the km with the three decimals the field shows.
    static std::string KmText(double km);
    static double KmDreiStellen(double km);
    void Groups();

    // Handlers with their own logic.
    void TextEditChange(const EditText& t);
    void EditkmSFussChange(const EditText& t);
    void EditkmSFussExit();
    void EditMitlaufChange(const EditText& t);
    void EditMitlaufExit();
    void RkSpeichern(double rK);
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

    // Rows of the TV table without contributions (the header and four empty rows).
    static constexpr int kLeereTvZeilen = 5;
    std::array<SigCtlState, kSigCtlCount> ctl_{};
    SigGrid rFUSumme_;
    SigGrid rFFeldstark_;
    SigTab tab_ = SigTab::Anordnung;
    std::string caption_;
    bool close_ = false;
    bool open_ = false;
    std::int32_t tvGrenzen_ = 0;
    std::string keyOffen_;   // the signal's key when the dialog opened
    std::string nameBehalten_; // the last designation that was not empty
    // The designation field emptied and not yet left: the signal keeps its
    // designation, as OK gives it, and the field shows what is typed.
    bool nameLeer_ = false;
    std::string keyGesagt_;  // the key whose rename was last told
    // Tells how many TVs a rename of the signal touches, once per new key.
    void UmbenennungSagen();
    int repaints_ = 0;

    TSignal* ESO = nullptr;
    TSignal* SignalKette = nullptr;
    std::int32_t MaxSIZahl = 0;
    std::int32_t SystemZW = 0;
    std::function<void()> rechnen_;
    std::vector<std::string> Sigdop;
    bool Dopp = false;
    // The whole-number field whose text was refused, until it is left.
    std::optional<SigCtl> refused_;
    // The field being typed in and the number it held when it was entered.
    std::optional<std::pair<SigCtl, std::int32_t>> entry_;
    // The field typed in last and not left yet (closing leaves it).
    std::optional<SigCtl> inHand_;
    // The label and the text of the last refusal, shown over the label's
    // own text until the next change.
    std::optional<std::pair<SigCtl, std::string>> said_;
};

} // namespace beb
