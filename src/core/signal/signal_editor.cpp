/*
 * Keeps the state of the signal dialog and edits one signal, ESO, in place. Begin binds the signal
 * and Refresh fills the control states from it; after that Text, Check, Choose, Click and Leave
 * each take a snapshot of the calculation inputs, run a handler and end in Nachrechnen, which
 * recalculates if the snapshot differs. View builds the picture for the window from the control
 * states, then lets live values of the signal override some of them. Close finishes the field
 * still being typed in, and End removes the mark from the signal.
 */
#include "core/signal/signal_editor.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"
#include "core/signal/rf_curves.h"

#include <algorithm>
#include <cmath>

// The signal dialog's controls, its entry and the refresh that shows the
// whole signal. The handlers are in signal_editor_handlers.cpp.

namespace beb {

namespace {

using C = SigCtl;
using K = SigCtlKind;
using T = SigTab;

// The rows stand in the order of the enum, because SigControl uses the id as index. The two
// numbers are the up-down range; where PlotX or PlotY is named, View takes the upper limit from
// the sheet instead of the 0 written here. The two grids and the tab control have no row, so their
// ids lie outside kSigCtlCount and need handling of their own.
constexpr std::array<SigCtlInfo, kSigCtlCount> kControls{{
    {C::TextEdit, K::Edit, T::Anordnung, "Bezeichnung"},
    {C::NETextX, K::NumEdit, T::Anordnung, "x", -1000, 1000},
    {C::NETextY, K::NumEdit, T::Anordnung, "y", -1000, 1000},
    {C::NETextHoehe, K::NumEdit, T::Anordnung, "Höhe", 0, 100},
    {C::NETextWinkel, K::NumEdit, T::Anordnung, "Drehung", 0, 360},
    {C::STextColor, K::ColorCombo, T::Anordnung, "Farbe   Hint"},
    {C::STextColorHint, K::ColorCombo, T::Anordnung, ""},
    {C::CBSTextDurch, K::CheckBox, T::Anordnung, "Bez.durchstr."},
    {C::LabelFehler, K::Label, T::Anordnung, "Fehler"},
    {C::NESMastX, K::NumEdit, T::Anordnung, "x    Ursprung   y", 0, 0, SigLimit::PlotX},
    {C::NESMastY, K::NumEdit, T::Anordnung, "", 0, 0, SigLimit::PlotY},
    {C::NESMastWinkel, K::NumEdit, T::Anordnung, "Winkel", 0, 360},
    {C::ColorComboMast, K::ColorCombo, T::Anordnung, "Farbe   Hint"},
    {C::ColorComboMastHint, K::ColorCombo, T::Anordnung, ""},
    {C::NENAySigTab, K::NumEdit, T::Anordnung, "Tabellenversatz", -1000, 1000},
    {C::ButtonSignalAus, K::Button, T::Anordnung, ""},
    {C::EditkmSFuss, K::Edit, T::Anordnung, "Standort km"},
    {C::CheckBoxSkm, K::CheckBox, T::Anordnung, "Ist"},
    {C::GBPlanDarst, K::GroupBox, T::Anordnung, "Kilometer-Darstellung"},
    {C::LabelkmSX, K::Label, T::Anordnung, "km X"},
    {C::LabelkmSY, K::Label, T::Anordnung, "km Y"},
    {C::NESkmY, K::NumEdit, T::Anordnung, " Abstand", -1000, 1000},
    {C::NESkmHoehe, K::NumEdit, T::Anordnung, "Höhe", 0, 360},
    {C::NESkmWinkel, K::NumEdit, T::Anordnung, "Drehung", 0, 360},
    {C::ColorSkm, K::ColorCombo, T::Anordnung, "Farbe    Hint"},
    {C::ColorSkmHint, K::ColorCombo, T::Anordnung, ""},
    {C::CBkmTextDurch, K::CheckBox, T::Anordnung, "durchstreichen"},
    {C::ButtonSigLoe, K::Button, T::Anordnung, ""},

    {C::GroupBoxSignal, K::GroupBox, T::Ausruestung, "Signal"},
    {C::CheckBoxZwerg, K::CheckBox, T::Ausruestung, "Zwergsignal"},
    {C::CheckBoxNachbarB, K::CheckBox, T::Ausruestung, "Nachbarbereich"},
    {C::CheckBoxUnKreuz, K::CheckBox, T::Ausruestung, "Ungültigkeitskreuz"},
    {C::ColorUnKreuz, K::ColorCombo, T::Ausruestung, ""},
    {C::CheckBoxRangsig, K::CheckBox, T::Ausruestung, "Ra12"},
    {C::ColorRangSig, K::ColorCombo, T::Ausruestung, ""},
    {C::GroupBoxStw, K::GroupBox, T::Ausruestung, "Stellwerk"},
    {C::CBStwHoehe, K::CheckBox, T::Ausruestung, "StwHoehe>2m"},
    {C::CBBlockwerk, K::CheckBox, T::Ausruestung, "Blockwerk"},
    {C::CBWaerter, K::CheckBox, T::Ausruestung, "Wärter"},
    {C::RadioGroupStw, K::RadioGroup, T::Ausruestung, "Bauform"},
    {C::RadioGroupHlSignal, K::RadioGroup, T::Ausruestung, "KS/Hl/Hp-Signal"},
    {C::GroupBoxFluegel, K::GroupBox, T::Ausruestung, "Formsignal"},
    {C::CheckBoxF1Stellbar, K::CheckBox, T::Ausruestung, "Signal stellbar "},
    {C::ColorF1VFarbe, K::ColorCombo, T::Ausruestung, ""},
    {C::ColorF1HFarbe, K::ColorCombo, T::Ausruestung, ""},
    {C::CheckBoxKuppl1, K::CheckBox, T::Ausruestung, "Kupplung 1"},
    {C::ColorKuppl1, K::ColorCombo, T::Ausruestung, ""},
    {C::CheckBoxZFahrt, K::CheckBox, T::Ausruestung, "2.Flügel"},
    {C::ColorZFahrtVFarbe, K::ColorCombo, T::Ausruestung, ""},
    {C::ColorZFahrtHFarbe, K::ColorCombo, T::Ausruestung, ""},
    {C::CheckBoxKuppl2, K::CheckBox, T::Ausruestung, "Kupplung 2"},
    {C::ColorKuppl2, K::ColorCombo, T::Ausruestung, ""},
    {C::CheckBoxVerb, K::CheckBox, T::Ausruestung, "gekuppelt"},
    {C::ColorVerb, K::ColorCombo, T::Ausruestung, ""},
    {C::CheckBoxZs1, K::CheckBox, T::Ausruestung, "Zs1"},
    {C::ColorZs1, K::ColorCombo, T::Ausruestung, ""},
    {C::CheckBoxRa12, K::CheckBox, T::Ausruestung, "Ra12"},
    {C::ColorRa12, K::ColorCombo, T::Ausruestung, ""},
    {C::CheckBox18, K::CheckBox, T::Ausruestung, "Zusatzsignal"},
    {C::CBSignalart, K::ComboText, T::Ausruestung, "Signalart"},
    {C::RadioGHVM, K::RadioGroup, T::Ausruestung, "Funktion"},

    {C::LabelKabeltrenn, K::Label, T::Kabel, "Kabel bis"},
    {C::CBSignalNFrei, K::ComboText, T::Kabel, ""},
    {C::SignalKabelButton, K::Button, T::Kabel, "trennen"},
    {C::ButtonDatenNachbar, K::Button, T::Kabel, "Daten übernehmen"},
    {C::CBRfKabel, K::ComboList, T::Kabel, "Kennzahl Reduktionsfaktor"},
    {C::Label10, K::Label, T::Kabel, "Kennzahl"},
    {C::EditKabelBez, K::Edit, T::Kabel, "Kabelbezeichnung"},
    {C::CBKabelBez, K::CheckBox, T::Kabel, "KabelBez. einblenden"},
    {C::CBKennzahl, K::CheckBox, T::Kabel, "Kennzahl einblenden"},
    {C::RGKabelKZ, K::RadioGroup, T::Kabel, "Anordnung"},
    {C::CheckBoxErdung, K::CheckBox, T::Kabel, "Erdung"},
    {C::CheckBoxErdF, K::CheckBox, T::Kabel, "erdfühlig"},
    {C::CBrFKabelZeigen, K::CheckBox, T::Kabel, "x rF-Kurve anzeigen  y"},
    {C::NErFxKabel, K::NumEdit, T::Kabel, "", 0, 0, SigLimit::PlotX},
    {C::NErFyKabel, K::NumEdit, T::Kabel, "", 0, 0, SigLimit::PlotY},
    {C::CBFeldstarkZeigen, K::CheckBox, T::Kabel, "x Feldstärketabelle anz. y"},
    {C::NExFeldstark, K::NumEdit, T::Kabel, "", 0, 0, SigLimit::PlotX},
    {C::NEyFeldstark, K::NumEdit, T::Kabel, "", 0, 0, SigLimit::PlotY},
    {C::NESigyRf, K::NumEdit, T::Kabel, "y-Planabstsnd zum Gleis", 0, 0, SigLimit::PlotY},
    {C::ButtonrFyNachbar, K::Button, T::Kabel, "Ü.."},
    {C::CRfVFarbe, K::ColorCombo, T::Kabel, ""},
    {C::EditMitlauf, K::Edit, T::Kabel, "konst. Faktor rK"},
    {C::LabelFehlerSignal, K::Label, T::Kabel, ""},

    {C::LabelKL, K::Label, T::Form, "Kabellänge"},
}};

// Row i must carry the id with value i. A row moved without its enum entry stops the build here;
// otherwise SigControl would hand out the row of a different control.
constexpr bool TableInOrder() {
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (std::size_t(kControls[i].id) != i) return false;
    return true;
}
static_assert(TableInOrder(), "control table out of order");

// The kind the control list declares is the one the table builds.
constexpr ControlKind KindOf(SigCtlKind k) {
    // Edit and NumEdit fold into one kind, and so do ComboList and ComboText, so KindsAgree cannot
    // notice a mix-up within these pairs.
    switch (k) {
    case K::Label: return ControlKind::Label;
    case K::Edit:
    case K::NumEdit: return ControlKind::Edit;
    case K::CheckBox: return ControlKind::Check;
    case K::Button: return ControlKind::Button;
    case K::ColorCombo: return ControlKind::Color;
    case K::ComboList:
    case K::ComboText: return ControlKind::Combo;
    case K::RadioGroup: return ControlKind::Radio;
    case K::GroupBox: return ControlKind::Group;
    }
    return ControlKind::Unknown;
}
// Compares the kind that CtlKind gives for an id with the kind of its table row, at compile time,
// so a control changed in one place must be changed in the other.
constexpr bool KindsAgree() {
    for (const SigCtlInfo& i : kControls)
        if (CtlKind(i.id) != KindOf(i.kind)) return false;
    return true;
}
static_assert(KindsAgree(), "control list and table disagree on a kind");

} // namespace

const std::array<SigCtlInfo, kSigCtlCount>& SigControls() { return kControls; }
// No range check: the caller compares the id with kSigCtlCount first, as Text and Choose do, since
// the grids and the tab control have no row.
const SigCtlInfo& SigControl(SigCtl c) { return kControls[std::size_t(c)]; }

// Keeps at least the heading row. Rows that remain keep their text, new ones come empty, and each
// is fitted to colWidths, which therefore has to be set before this call.
void SigGrid::SetRowCount(int n) {
    n = std::max(n, 1);
    cells.resize(std::size_t(n));
    for (auto& r : cells) r.resize(colWidths.size());
}

// Starts at row 1, so the heading survives; the number of rows stays as it is.
void SigGrid::ClearBody() {
    for (std::size_t r = 1; r < cells.size(); ++r)
        for (auto& c : cells[r]) c.clear();
}

// A position outside the grid is dropped silently, so the row count has to be set before the cells
// are filled or text gets lost.
void SigGrid::Set(int row, int col, std::string text) {
    if (row < 0 || col < 0 || row >= RowCount() || std::size_t(col) >= cells[std::size_t(row)].size()) return;
    cells[std::size_t(row)][std::size_t(col)] = std::move(text);
}

SignalEditor::SignalEditor() {
    // The form as designed, then what its creation fills in.
    for (const SigCtlInfo& i : kControls) {
        SigCtlState& s = S(i.id);
        s.color = clWhite;
        s.rule = ViewRule(i);
        // For these four kinds the text is the value the user types or picks, so the caption must
        // not be copied into it; it would look like input.
        if (i.kind != K::Edit && i.kind != K::NumEdit && i.kind != K::ComboList && i.kind != K::ComboText)
            s.text = std::string(i.caption);
    }
    // Holds until KmLabel shows the kilometre value of a signal and clears the mark.
    S(C::EditkmSFuss).silver = true;
    // The form paints both error labels red.
    S(C::LabelFehler).color = clRed;
    S(C::LabelFehlerSignal).color = clRed;
    S(C::CBBlockwerk).enabled = false;
    S(C::CBWaerter).enabled = false;
    S(C::RadioGroupStw).items = {"elektrisch", "mechanisch", "ohne"};
    // The position of an item is its meaning: View and Groups turn the flags of the signal into
    // the indexes 0 to 3 of this list, so reordering it means changing both.
    S(C::RadioGroupHlSignal).items = {"stellbar", "nicht stellbar", "Selbststellbertrieb", "Automatik"};
    // Groups selects these by the Status of ZFahrt: 2, 3 and 4 give the indexes 0, 1 and 2.
    S(C::RadioGHVM).items = {"Hauptsignal", "Mehrabschnitt", "Vorsignal"};
    S(C::RGKabelKZ).items = {"vor", "über"};
    S(C::CBSignalart).items = {"Hl-Signal",   "Rangiersignal",  "Formsignal", "Sperrsignal",
                               "Stellwerk",   "Achszaehler",    "Kontakt",    "Kabelverteiler",
                               "Fahrzeugschleife", "Ks-Signal", "Hv-Signal;"};
    // The index in this list is the curve number kept in rFFaktor. Entry 0 is rewritten by
    // Abgeleitet, so the list must not be empty.
    S(C::CBRfKabel).items = RfKabelListe();

    rFFeldstark_.colWidths = {85, 65, 65, 65};
    // One heading row and four systems with four lines each: 1 + 4 * 4 = 17, the layout
    // FieldStrengthGrid writes into.
    rFFeldstark_.SetRowCount(17);
    rFFeldstark_.cells[0] = {"Bezeichnung", "Betrieb", "Kurzschl.", "KS+3km"};
    rFUSumme_.colWidths = {70, 50, 50, 50, 85, 50, 30};
    rFUSumme_.SetRowCount(kLeereTvZeilen);
    rFUSumme_.cells[0] = {"Bezeichnung", "Betrieb", "Kurzschl.", "KS+3km", "Zuordnung", "Länge", "L+"};
}

FieldRule SignalEditor::ViewRule(const SigCtlInfo& info) {
    // What may be typed: the field's rule, and a minus in a whole-number
    // field only where its key filter lets one through or its up-down goes
    // below zero (a value there may already hold one).
    const FieldRule& r = FieldRuleOf(info.id);
    // Fields whose range starts below zero, such as NETextX with -1000, skip this and keep their
    // own rule. NETextHoehe, from 0 to 100, is narrowed to start at 0 unless its key filter passes
    // a minus. The upper bound comes from the field rule, not from the up-down range.
    if (info.kind == K::NumEdit && info.min >= 0 && !KeyPasses(info.id, U'-'))
        return FieldRule::Whole(0, r.max, r.unit);
    return r;
}

SignalView SignalEditor::View() const {
    SignalView v;
    // The caption names the signal as it stands now.
    v.caption = ESO && open_ ? KeyText(*ESO) + " ändern (Objekt: " + ESO->FIndex + ")" + " max Anzahl [" +
                                   IntToStr(MaxSIZahl) + "]"
                             : caption_;
    // The stored states are copied first and the copy is then overridden step by step, so ctl_
    // stays untouched and the later assignments win.
    for (std::size_t i = 0; i < kSigCtlCount; ++i) v.ctl[i] = ctl_[i];
    for (const SigCtlInfo& info : kControls) {
        if (info.kind != K::NumEdit) continue;
        ControlView& c = v[info.id];
        c.upDown = true;
        c.upDownMin = info.min;
        // Asked anew at each call, so the up-down follows the sheet size that BlattX and BlattY
        // report at that moment.
        c.upDownMax = info.maxFrom == SigLimit::PlotX ? BlattX() : info.maxFrom == SigLimit::PlotY ? BlattY() : info.max;
        // A field holding a refused text, or none yet, shows the number the
        // signal keeps (an up-down steps from it) and keeps what is typed
        // until it is left.
        if (open_ && (refused_ == info.id || NumEditPending(c.text))) {
            c.text = IntToStr(StoredNumber(info.id));
            c.keepTyped = true;
        }
    }
    auto grid = [&](SigCtl c, const SigGrid& g) {
        ControlView& cv = v[c];
        cv.visible = g.visible;
        cv.grid.cells = g.cells;
        cv.grid.widths = g.colWidths;
    };
    // A message replaces the text of one control in the view while the stored text survives below
    // it. Text, Check, Color, Choose and Click drop it before they act; a change of tab and Leave
    // do not reset it themselves.
    if (said_) v[said_->first].text = said_->second;
    // The designation field holds as many characters as the name keeps.
    if (open_ && ESO) v[C::TextEdit].rule = FieldRule::Text(NameCapFor(ESO->SiArt));
    if (ESO) {
        // Two boxes share a flag, and a box in a group the kind hides keeps
        // no state of its own: each shows the signal's flag as it is.
        const TSigAntrieb& A = ESO->SAntrieb;
        v[C::CheckBoxZwerg].checked = v[C::CBStwHoehe].checked = A.Zwerg;
        v[C::CheckBoxRa12].checked = v[C::CheckBoxRangsig].checked = A.FRa12.Ist;
        v[C::CheckBoxKuppl2].checked = A.Kuppl2.Ist;
        v[C::CheckBoxVerb].checked = A.Verb3.Ist;
        v[C::CheckBoxZs1].checked = A.FZs1.Ist;
        v[C::CheckBoxUnKreuz].checked = A.Unkreuz.Ist;
        // Verb3 outranks ZFahrt, and ZFahrt outranks Stellbar: with Stellbar and ZFahrt set and
        // Verb3 clear the index is 2. Groups reaches the same result with its later tests winning,
        // so both must change together.
        if (const int k = int(ESO->SiArt); k == 12 || k == 21 || k == 22)
            v[C::RadioGroupHlSignal].itemIndex = A.Verb3.Ist ? 3 : A.ZFahrt.Ist ? 2 : A.Stellbar.Ist ? 0 : 1;
        // Where the kilometre text stands follows the mast as it moves.
        const TBezText& km = ESO->kmText;
        // The text stands km.y away from the mast origin in the direction of km.Winkel. Where the
        // cosine is 1 and the sine 0, an origin at X 100 and a distance of 30 give X:130, and Y
        // stays that of the origin. Each coordinate is rounded by itself.
        const long double a = RadF(km.Winkel);
        v[C::LabelkmSX].text = "X:" + IntToStr(ESO->Null.X + Round64(std::cos(a) * km.y));
        v[C::LabelkmSY].text = "Y:" + IntToStr(ESO->Null.Y + Round64(std::sin(a) * km.y));
    }
    grid(C::rFFeldstark, rFFeldstark_);
    grid(C::rFUSumme, rFUSumme_);
    ControlView& tabs = v[C::PageControlSignal];
    // The order must match SigTab, because tab_ is used as index here and Choose casts the chosen
    // index back to SigTab.
    tabs.items = {"Anordnung", "Ausruestung", "Kabel"};
    tabs.itemIndex = int(tab_);
    v.close = close_;
    v.messages = Messages();
    return v;
}

void SignalEditor::Text(SigCtl c, const EditText& e) {
    if (std::size_t(c) >= kSigCtlCount || !open_) return;
    // Has to be taken before the handler runs, since Nachrechnen compares it with the inputs
    // afterwards; taken later, both would be equal and no recalculation would follow.
    const Rechenstand vorher = Stand();
    said_.reset();
    // Remembers the field that is being typed in, so that Close can still run its exit step if the
    // user never left it.
    inHand_ = c;
    if (SigControl(c).kind == K::NumEdit) NumberChange(c, e.text);
    else TextChange(c, e);
    Nachrechnen(vorher);
}

void SignalEditor::Check(SigCtl c, bool ticked) {
    const Rechenstand vorher = Stand();
    said_.reset();
    if (std::size_t(c) < kSigCtlCount) CheckClick(c, ticked);
    Nachrechnen(vorher);
}

// Takes no snapshot and does not end in Nachrechnen, so a new colour starts no recalculation from
// here.
void SignalEditor::Color(SigCtl c, TColor color) {
    said_.reset();
    if (std::size_t(c) < kSigCtlCount) ColorChange(c, color);
}

void SignalEditor::Choose(SigCtl c, int index, const std::string&) {
    // Must come before the range check, because the tab control has no table row and would be
    // turned away there. An index outside 0 to 2 is ignored, and a change of tab leaves the signal
    // and the last message alone.
    if (c == C::PageControlSignal) {
        if (index >= 0 && index < 3) tab_ = SigTab(index);
        return;
    }
    if (std::size_t(c) >= kSigCtlCount) return;
    const Rechenstand vorher = Stand();
    said_.reset();
    if (SigControl(c).kind == K::RadioGroup) RadioClick(c, index);
    else ComboChoose(c, index);
    Nachrechnen(vorher);
}

void SignalEditor::Click(SigCtl c) {
    const Rechenstand vorher = Stand();
    said_.reset();
    if (std::size_t(c) < kSigCtlCount) ButtonClick(c);
    Nachrechnen(vorher);
}

void SignalEditor::Leave(SigCtl c) {
    if (std::size_t(c) >= kSigCtlCount) return;
    const Rechenstand vorher = Stand();
    if (inHand_ == c) inHand_.reset();
    // The exit step may still change the signal, so the snapshot is taken before it and the rename
    // note and Nachrechnen come after it.
    FieldExit(c);
    // These two fields can change the key, which consists of the kind prefix and the designation;
    // leaving other fields needs no rename note.
    if (c == C::TextEdit || c == C::CBSignalart) UmbenennungSagen();
    Nachrechnen(vorher);
}

// Collects the inputs whose change calls for a recalculation. Without a signal it gives an empty
// state, and Nachrechnen then returns before comparing anything.
SignalEditor::Rechenstand SignalEditor::Stand() const {
    if (!ESO) return {};
    return SignalEingabenVon(*ESO);
}

void SignalEditor::Nachrechnen(const Rechenstand& vorher) {
    if (!ESO || !open_ || close_) return;
    // The calculation is a callback that may be unset; then nothing is recalculated. The two
    // tables show its results, so they are refilled after it and not before.
    if (rechnen_ && Stand() != vorher) {
        rechnen_();
        TvGrid();
        FieldStrengthGrid();
    }
    // The frames of its tables and cable, as the window sets them after OK:
    // a new signal is not yet in the chain the calculation lays out.
    ESO->BereicheSetzen();
    // Runs even if the calculation inputs are unchanged, because captions depend on values such as
    // the name or whether it is shown.
    Abgeleitet();
}

// Renews the texts that follow from other values of the signal. It uses ESO unchecked, so the
// caller makes sure that a signal is set.
void SignalEditor::Abgeleitet() {
    const TSignal& s = *ESO;
    const std::string K = KeyText(s);
    const std::string art = TSignal::SigArt(s.SiArt);
    NameCaption(S(C::ButtonSigLoe), art, s.BezText.t, " löschen");
    NameCaption(S(C::ButtonSignalAus), art, s.BezText.t, s.BezText.ist ? " Aus" : " An");
    caption_ = K + " ändern (Objekt: " + s.FIndex + ")" + " max Anzahl [" + IntToStr(MaxSIZahl) + "]";
    SigCtlState& rf = S(C::CBRfKabel);
    // Entry 0 names the constant factor of this signal, so it changes with Mitlauf.
    rf.items[0] = NoReductionEntry(s.SKabel.Mitlauf);
    // A curve number outside 0 to kRfKabelMax selects nothing, while the label below still shows
    // the raw number.
    rf.itemIndex = s.rFFaktor >= 0 && s.rFFaktor <= kRfKabelMax ? s.rFFaktor : -1;
    S(C::Label10).text = "-> rf: " + IntToStr(s.rFFaktor);
}

void SignalEditor::UmbenennungSagen() {
    // Begin sets tvGrenzen_ to 0, so the count has to be supplied after Begin; without it a rename
    // passes without a note.
    if (!open_ || !ESO || tvGrenzen_ <= 0) return;
    const std::string key = KeyText(*ESO);
    if (key == keyGesagt_) return;
    // Remembered even when no note follows. Opened as A and renamed to B gives a note, going back
    // to A gives none, and choosing B again gives one, since the last key seen is then A. The same
    // key is not announced twice in a row by Leave and Close.
    keyGesagt_ = key;
    if (key == keyOffen_) return;
    SayNote("Die Umbenennung betrifft " + std::to_string(tvGrenzen_) +
            (tvGrenzen_ == 1 ? " Teilverbindung" : " Teilverbindungen") + ": ihre Grenzen an diesem Signal heißen nun " +
            key + ".");
}

// The way of closing makes no difference here. Without an open signal there is no field to finish,
// so the dialog just closes.
void SignalEditor::Close(CloseWay) {
    if (!open_) {
        close_ = true;
        return;
    }
    // Must happen before close_ is set, because Nachrechnen returns at once when it is, and the
    // last typed value would not enter the calculation.
    if (inHand_) Leave(*inHand_);
    UmbenennungSagen();
    close_ = true;
}

// Gives the text shown in CBSignalart, or an empty one for a kind not listed. The spelling differs
// from the entries of that list, RangierSignal here and Rangiersignal there, so one cannot be
// looked up in the other.
std::string SignalEditor::KindText(TEArt a) {
    switch (a) {
    case TEArt::HlSignal: return "Hl-Signal";
    case TEArt::RangierSig: return "RangierSignal";
    case TEArt::FormSignal: return "FormSignal";
    case TEArt::SperrSignal: return "SperrSignal";
    case TEArt::Stellwerk: return "Stellwerk";
    case TEArt::Achszaehler: return "Achszaehler";
    case TEArt::Kontakt: return "Kontakt";
    case TEArt::Kabelvert: return "Kabelverteiler";
    case TEArt::Schleife: return "Fahrzeugschleife";
    case TEArt::KsSignal: return "Ks-Signal";
    case TEArt::HvSignal: return "Hv-Signal";
    default: return {};
    }
}

std::string SignalEditor::NoReductionEntry(double rK) {
    // Compared exactly: 1.0 alone counts as no reduction, and 0.99 is already named as a constant
    // factor.
    return rK != 1.0 ? "konst. Reduktion rF=" + FloatToStr(rK) : std::string("ohne Reduktion rf=1");
}


// Shows the number the signal holds and ends the special state of the field: with refused_
// cleared, View no longer treats it as holding a rejected text.
void SignalEditor::ShowNumber(SigCtl c, std::int32_t v) {
    S(c).text = IntToStr(v);
    S(c).caret = -1;
    S(c).silver = false;
    if (refused_ == c) refused_.reset();
}

// Needs a signal in ESO; it does not check for null. The counter goes up by one with each call.
void SignalEditor::F() {
    ESO->RahmenSetzNeu();
    ++repaints_;
}

// Returns true once the signal is open for editing, and false for a null signal or an empty
// designation. What the last session left behind is cleared first, so open_ is false after a
// failure and Text ignores input.
bool SignalEditor::Begin(TSignal* SO, TSignal* SKette, std::int32_t SIMZ) {
    close_ = false;
    open_ = false;
    said_.reset();
    refused_.reset();
    entry_.reset();
    inHand_.reset();
    if (!SO) return false;
    ESO = SO;
    SignalKette = SKette;
    tvGrenzen_ = 0;
    // Both keys start as the present one, so UmbenennungSagen stays silent until the key really
    // changes.
    if (SO) keyOffen_ = keyGesagt_ = KeyText(*SO);
    if (SO) nameBehalten_ = SO->BezText.t;
    nameLeer_ = false;
    MaxSIZahl = SIMZ;
    SO->SetMarked(true);
    SO->Signaltot = false;
    // SignalBezSammeln: the designations of every other signal of the chain.
    Sigdop.clear();
    // The signal is told apart by its FIndex, not by its address. If it stayed in the list,
    // DesignationCheck would report its own name as a duplicate.
    for (TSignal* s = SignalKette; s; s = s->FSINachF)
        if (s->FIndex != SO->FIndex) Sigdop.push_back(s->BezText.t);
    // A signal without a designation is not edited: its index and name become tot and the dialog
    // stays closed. By then it is already marked, and End takes the mark away again.
    if (SO->BezText.t.empty()) {
        SO->FIndex = "tot";
        SO->BezText.t = "tot";
        return false;
    }
    open_ = true;
    Refresh();
    SO->RahmenSetzNeu();
    // Another value of SignalAnzeige leaves tab_ as it is, so the dialog comes up on the tab used
    // last.
    if (SO->SignalAnzeige == 1 || SO->SignalAnzeige == 2) tab_ = SigTab::Anordnung;
    else if (SO->SignalAnzeige == 3 || SO->SignalAnzeige == 4) tab_ = SigTab::Kabel;
    return true;
}

void SignalEditor::End() {
    // Tests ESO and not open_, so the mark also goes when Begin has refused the signal.
    if (ESO) ESO->SetMarked(false);
    open_ = false;
}

void SignalEditor::PartnerList() {
    // FreieSignaleListen: every other signal of the chain by its key.
    SigCtlState& l = S(C::CBSignalNFrei);
    l.items.clear();
    l.text.clear();
    l.itemIndex = -1;
    for (TSignal* s = SignalKette; s; s = s->FSINachF)
        if (s->FIndex != ESO->FIndex) l.items.push_back(KeyText(*s));
}

// Choosing a partner and separating from one exclude each other: with a partner the button and the
// cable controls show, without one the choice list does.
void SignalEditor::PartnerState() {
    const bool partner = ESO->KabelNachbar != nullptr;
    for (SigCtl c : {C::CBRfKabel, C::CheckBoxErdF, C::CheckBoxErdung, C::ButtonDatenNachbar, C::NErFxKabel,
                     C::NErFyKabel})
        S(c).visible = partner;
    S(C::CBSignalNFrei).visible = !partner;
    S(C::SignalKabelButton).visible = partner;
    if (partner) {
        const TSignal& n = *ESO->KabelNachbar;
        NameCaption(S(C::SignalKabelButton), TSignal::SigArt(n.SiArt), n.BezText.t, " trennen");
        S(C::LabelKabeltrenn).text = "Kabel bis zum " + KeyText(n);
    } else {
        // PartnerList empties this text, so it has to run before this method, as it does in
        // Refresh.
        S(C::CBSignalNFrei).text = std::string(NoPartnerChoice);
        S(C::LabelKabeltrenn).text = std::string(NoPartnerLabel);
    }
}

void SignalEditor::CableValues() {
    const TSigKabel& k = ESO->SKabel;
    S(C::CRfVFarbe).color = k.VFarbe;
    ShowNumber(C::NESigyRf, k.SigyRf);
    S(C::CheckBoxErdung).checked = k.Erdung;
    S(C::CheckBoxErdF).checked = k.ErdFuhlig;
    SigCtlState& m = S(C::EditMitlauf);
    m.text = FormatFloat("0.00", k.Mitlauf);
    m.caret = -1;
    // Tests the stored factor, not the text with two decimals: 1.004 is displayed as 1.00 and
    // still raises the error.
    const bool tooLarge = k.Mitlauf > 1;
    S(C::LabelFehlerSignal).text = tooLarge ? std::string(RkTooLarge) : std::string();
    m.silver = tooLarge;
}

namespace {

std::string Volt(double v) { return FormatFloat("#,##0.0 V", v); }

// One line of system sums. U holds operation, short circuit and short circuit plus 3 km, in the
// order of the table columns 1 to 3.
struct SystemRow {
    const char* name;
    const char* assignment;
    double U[3];
};

} // namespace

// Fills the table of contributions: heading in row 0, then the rows kept for the system sums, then
// one row for each contribution. It also shows or hides the field strength table. ESO must be set.
void SignalEditor::TvGrid() {
    const TSignal& s = *ESO;
    rFUSumme_.ClearBody();
    rFUSumme_.colWidths[0] = 70;
    if (s.KVUZahl < 1) {
        // No contribution: the empty table the dialog opens with, not the
        // rows of one it showed before.
        rFUSumme_.SetRowCount(kLeereTvZeilen);
        rFFeldstark_.visible = false;
        S(C::LabelKL).visible = false;
    } else {
        rFFeldstark_.visible = true;
        S(C::LabelKL).visible = true;
        // The list is the truth; a count that disagrees must not reach past it.
        const int n = int(std::min<std::size_t>(std::size_t(s.KVUZahl), s.KVU.size()));
        const int ol = std::max(0, s.OLZahl);
        // With OLZahl 2 and three contributions this gives 2 + 1 + 3 = 6 rows, and the
        // contributions stand in rows 3 to 5. A negative OLZahl counts as 0.
        rFUSumme_.SetRowCount(ol + 1 + n);
        if (s.OLZahl > 1) {
            const SystemRow rows[4] = {
                {"1.System", "zentral/16,7Hz", {s.UBZ, s.UKZ, s.UK3Z}},
                {"2.System", "dezentral/16,7Hz", {s.UBD, s.UKD, s.UK3D}},
                {"3.System", "3.System/50Hz", {s.UB50, s.UK50, s.UK350}},
                {"4.System", "4.System", {s.UBS4, s.UKS4, s.UK3S4}},
            };
            // The next free row, raised for shown systems alone, so the list has no gaps: if the
            // first and third system carry voltage, they stand in rows 1 and 2.
            SystemZW = 1;
            for (int sys = 1; sys <= 4; ++sys) {
                const SystemRow& r = rows[sys - 1];
                // Written as a negated test, so a system whose three values are zero, negative or
                // NaN is left out.
                if (!(r.U[0] > 0 || r.U[1] > 0 || r.U[2] > 0)) continue;
                rFUSumme_.Set(SystemZW, 0, r.name);
                // Sums over a contribution that is no result, or over a case
                // switched off, are none either.
                for (int j = 0; j < 3; ++j) {
                    const std::string grund = s.SummenGrund(sys, j);
                    rFUSumme_.Set(SystemZW, 1 + j, grund.empty() ? Volt(r.U[j]) : grund);
                }
                rFUSumme_.Set(SystemZW, 4, r.assignment);
                ++SystemZW;
            }
        }
        for (int i = 0; i < n; ++i) {
            const TrFFeld& e = s.KVU[std::size_t(i)];
            const int row = ol + 1 + i;
            // FGeg puts a minus in front through the pattern; the stored value itself keeps its
            // sign.
            const char* pattern = e.FGeg ? "-#,##0.0 V" : "#,##0.0 V";
            rFUSumme_.Set(row, 0, e.Bez);
            for (int j = 0; j < 3; ++j) rFUSumme_.Set(row, 1 + j, TSignal::BeitragText(e, j, pattern));
            static const char* const kSystems[5] = {"ein System", "zentral/16,7Hz", "dezentral/16,7Hz",
                                                    "3.System/50Hz", "4.System"};
            // A SystemOrd outside 0 to 4 leaves the cell empty and keeps the index inside the
            // array.
            if (e.SystemOrd >= 0 && e.SystemOrd <= 4) rFUSumme_.Set(row, 4, kSystems[e.SystemOrd]);
            rFUSumme_.Set(row, 5, FormatFloat("#0.000 km", e.ll1));
            rFUSumme_.Set(row, 6, e.LPlus ? "ja" : "nein");
        }
    }
    S(C::LabelKL).text = FormatFloat("Kabellänge = ##,##0.0 km", s.Feldlaenge);
}

// Fills the second table with voltage, field strength, factor and reduced voltage of the four
// systems. It relies on the 17 rows set by the constructor and leaves visibility to TvGrid.
void SignalEditor::FieldStrengthGrid() {
    const TSignal& s = *ESO;
    rFFeldstark_.ClearBody();
    struct Block {
        const char* name;
        double U[3], E[3], rF[3], rU[3];
    };
    const Block blocks[4] = {
        {"zentral/16,7Hz", {s.UBZ, s.UKZ, s.UK3Z}, {s.EBZ, s.EKZ, s.EK3Z}, {s.rFKBZ, s.rFKKZ, s.rFKK3Z},
         {s.rUBZ, s.rUKZ, s.rUK3Z}},
        {"dezentral/16,7Hz", {s.UBD, s.UKD, s.UK3D}, {s.EBD, s.EKD, s.EK3D}, {s.rFKBD, s.rFKKD, s.rFKK3D},
         {s.rUBD, s.rUKD, s.rUK3D}},
        {"3.System/50Hz", {s.UB50, s.UK50, s.UK350}, {s.EB50, s.EK50, s.EK350}, {s.rFKB50, s.rFKK50, s.rFKK350},
         {s.rUB50, s.rUK50, s.rUK350}},
        {"4.System/16,7Hz", {s.UBS4, s.UKS4, s.UK3S4}, {s.EBS4, s.EKS4, s.EK3S4}, {s.rFKBS4, s.rFKKS4, s.rFKK3S4},
         {s.rUBS4, s.rUKS4, s.rUK3S4}},
    };
    for (int b = 0; b < 4; ++b) {
        const Block& k = blocks[b];
        if (!(k.U[0] > 0 || k.U[1] > 0 || k.U[2] > 0)) continue;
        // Each system has a fixed place: the blocks start at rows 1, 5, 9 and 13, and the last
        // line is row 16. Unlike in TvGrid, a system without voltage leaves its four rows empty.
        const int r = 1 + 4 * b;
        rFFeldstark_.Set(r, 0, k.name);
        rFFeldstark_.Set(r + 1, 0, "Feldstärke");
        rFFeldstark_.Set(r + 2, 0, "rF-Faktor[16,7Hz]");
        rFFeldstark_.Set(r + 3, 0, "red. Spannung");
        // The index j picks the same load case in all four arrays of the block. SummenGrund counts
        // systems from 1, hence b + 1.
        for (int j = 0; j < 3; ++j) {
            // A sum that is none: so are its field strength, factor and
            // reduced voltage.
            if (const std::string grund = s.SummenGrund(b + 1, j); !grund.empty()) {
                for (int z = 0; z < 4; ++z) rFFeldstark_.Set(r + z, 1 + j, grund);
                continue;
            }
            rFFeldstark_.Set(r, 1 + j, Volt(k.U[j]));
            rFFeldstark_.Set(r + 1, 1 + j, FormatFloat("#,##0.0 V/km", k.E[j]));
            rFFeldstark_.Set(r + 2, 1 + j, FormatFloat("0.00", k.rF[j]));
            rFFeldstark_.Set(r + 3, 1 + j, Volt(k.rU[j]));
        }
    }
}

// Compares the text in the field, not the name in the signal, with the designations Begin
// collected, so the field must be filled first. Without a match an earlier error text and its mark
// are removed again; withStop alters just the punctuation.
void SignalEditor::DesignationCheck(bool withStop) {
    SigCtlState& e = S(C::TextEdit);
    Dopp = false;
    for (const std::string& d : Sigdop) {
        if (d != e.text) continue;
        S(C::LabelFehler).text = std::string("zwei Signale/Stw/KV/Achszähler... haben die gleiche Bezeichnung") +
                                 (withStop ? ". " : " ") + e.text;
        e.silver = true;
        Dopp = true;
    }
    if (!Dopp) {
        S(C::LabelFehler).text.clear();
        e.silver = false;
    }
}

// Three decimals, so 12.3456 km reads as 12.346, limited to 50 characters.
std::string SignalEditor::KmText(double km) { return cutChars(FormatFloat("#,##0.000", km), 50); }

void SignalEditor::KmLabel() {
    TBezText& km = ESO->kmText;
    // This writes to the signal: its kilometre text is formed anew from the number, and a text
    // stored there before is overwritten.
    km.t = KmText(km.km);
    SigCtlState& e = S(C::EditkmSFuss);
    e.text = km.t;
    e.caret = -1;
    e.silver = false;
    S(C::ColorSkm).color = km.Farbe;
    S(C::ColorSkmHint).color = km.HFarbe;
    S(C::CheckBoxSkm).checked = km.ist;
    S(C::GBPlanDarst).visible = km.ist;
    S(C::CBkmTextDurch).checked = km.durchstr;
    ShowNumber(C::NESkmY, km.y);
    ShowNumber(C::NESkmHoehe, km.h);
    ShowNumber(C::NESkmWinkel, km.Winkel);
}

// Decides by the kind of signal which groups show, then fills the boxes and colours in them from
// the flags. Kinds without a case hide the five groups and leave the Ra12 box as it was.
void SignalEditor::Groups() {
    const TSignal& s = *ESO;
    const TSigAntrieb& A = s.SAntrieb;
    // Fluegel, HlSignal, Signal, GHVM, Stw; Rangsig: 1 shown, 0 hidden, -1 left alone.
    struct Row {
        bool fluegel, hl, signal, ghvm, stw;
        int rangsig;
    };
    const int k = int(s.SiArt);
    Row r{false, false, false, false, false, -1};
    switch (s.SiArt) {
    case TEArt::HlSignal: r = {false, true, true, false, false, 0}; break;
    case TEArt::RangierSig: r = {false, false, true, false, false, 1}; break;
    case TEArt::FormSignal: r = {true, false, true, false, false, 0}; break;
    case TEArt::SperrSignal: r = {false, false, true, false, false, 0}; break;
    case TEArt::Stellwerk: r = {false, false, false, false, true, -1}; break;
    case TEArt::KsSignal:
    case TEArt::HvSignal: r = {false, true, true, true, false, 0}; break;
    default: break; // axle counter, contact, distributor, loop and unknown kinds
    }
    S(C::GroupBoxFluegel).visible = r.fluegel;
    S(C::RadioGroupHlSignal).visible = r.hl;
    S(C::GroupBoxSignal).visible = r.signal;
    S(C::RadioGHVM).visible = r.ghvm;
    S(C::RadioGroupStw).visible = r.stw;
    S(C::GroupBoxStw).visible = r.stw;
    if (r.rangsig == 1) {
        S(C::CheckBoxRangsig).visible = true;
        S(C::CheckBoxRangsig).checked = A.FRa12.Ist;
        S(C::ColorRangSig).visible = A.FRa12.Ist;
        if (A.FRa12.Ist) S(C::ColorRangSig).color = A.FRa12.VFarbe;
    } else if (r.rangsig == 0) {
        S(C::CheckBoxRangsig).visible = false;
        S(C::ColorRangSig).visible = false;
    }

    if (k == 12 || k == 21 || k == 22) {
        int sel = 1;
        // Each later test overrides the one before, so with the three flags set the choice is 3,
        // and with none it stays 1.
        if (A.Stellbar.Ist) sel = 0;
        if (A.ZFahrt.Ist) sel = 2;
        if (A.Verb3.Ist) sel = 3;
        S(C::RadioGroupHlSignal).itemIndex = sel;
    }
    if (s.SiArt == TEArt::FormSignal) {
        // The first coupling belongs to a signal that can be set, so its box follows Stellbar.
        S(C::CheckBoxKuppl1).visible = A.Stellbar.Ist;
        S(C::ColorF1VFarbe).color = A.Stellbar.VFarbe;
        S(C::ColorF1HFarbe).color = A.Stellbar.HFarbe;
        ShowColorWhile(C::CheckBoxRa12, C::ColorRa12, A.FRa12.Ist, A.FRa12.VFarbe);
        ShowColorWhile(C::CheckBoxKuppl1, C::ColorKuppl1, A.Kuppl1.Ist, A.Kuppl1.VFarbe);
        const bool z = A.ZFahrt.Ist;
        for (SigCtl c : {C::CheckBoxKuppl2, C::CheckBoxVerb, C::ColorZFahrtVFarbe, C::ColorZFahrtHFarbe})
            S(c).visible = z;
        if (z) {
            S(C::ColorZFahrtVFarbe).color = A.ZFahrt.VFarbe;
            S(C::ColorZFahrtHFarbe).color = A.ZFahrt.HFarbe;
            ShowColorWhile(C::CheckBoxKuppl2, C::ColorKuppl2, A.Kuppl2.Ist, A.Kuppl2.VFarbe);
            ShowColorWhile(C::CheckBoxVerb, C::ColorVerb, A.Verb3.Ist, A.Verb3.VFarbe);
        } else {
            // Hidden by hand, because ShowColorWhile is not called in this branch and a colour box
            // from an earlier state would remain visible.
            S(C::ColorKuppl2).visible = false;
            S(C::ColorVerb).visible = false;
        }
    }
    ShowColorWhile(C::CheckBoxZs1, C::ColorZs1, A.FZs1.Ist, A.FZs1.VFarbe);
    ShowColorWhile(C::CheckBoxUnKreuz, C::ColorUnKreuz, A.Unkreuz.Ist, A.Unkreuz.VFarbe);
    // Both boxes stand for the one flag Zwerg; the kind decides which of them is filled.
    if (s.SiArt == TEArt::Stellwerk) S(C::CBStwHoehe).checked = A.Zwerg;
    else S(C::CheckBoxZwerg).checked = A.Zwerg;
    if (k == 21 || k == 22) {
        switch (A.ZFahrt.Status) {
        case 2: S(C::RadioGHVM).itemIndex = 0; break;
        case 3: S(C::RadioGHVM).itemIndex = 1; break;
        case 4: S(C::RadioGHVM).itemIndex = 2; break;
        default: break; // no function chosen: the previous choice stays
        }
    }
    // A negative Status selects nothing, and one above 2 is cut to the last item: 5 becomes 2.
    if (s.SiArt == TEArt::Stellwerk) S(C::RadioGroupStw).itemIndex = A.Stellbar.Status < 0 ? -1 : std::min(A.Stellbar.Status, 2);
}

// The colour is copied only while ticked; otherwise the box is hidden and keeps its former colour.
void SignalEditor::ShowColorWhile(SigCtl check, SigCtl color, bool ticked, TColor c) {
    S(check).checked = ticked;
    S(color).visible = ticked;
    if (ticked) S(color).color = c;
}

// Loads the whole signal into the control states and does nothing without a signal. Through
// KmLabel it also renews the kilometre text in the signal.
void SignalEditor::Refresh() {
    if (!ESO) return;
    TSignal& s = *ESO;
    const std::string K = KeyText(s);

    // PartnerList comes first, since it clears the text that PartnerState then sets for a signal
    // without a partner.
    PartnerList();
    PartnerState();
    Abgeleitet();
    CableValues();

    S(C::CBrFKabelZeigen).checked = s.rfZeigen;
    ShowNumber(C::NErFxKabel, s.NAxrF);
    ShowNumber(C::NErFyKabel, s.NAyrF);
    S(C::CBFeldstarkZeigen).checked = s.FeldstarkZeigen;
    ShowNumber(C::NExFeldstark, s.NAxFeldStark);
    ShowNumber(C::NEyFeldstark, s.NAyFeldStark);
    S(C::NExFeldstark).visible = s.FeldstarkZeigen;
    S(C::NEyFeldstark).visible = s.FeldstarkZeigen;

    S(C::CBKabelBez).visible = !s.KabelBez.empty();
    S(C::CBKabelBez).checked = s.KabelBezZeigen;
    S(C::CBKennzahl).checked = s.KennzahlZeigen;
    S(C::EditKabelBez).text = s.KabelBez;
    S(C::EditKabelBez).caret = -1;
    // The arrangement relates the cable designation to the number, so it is offered while the
    // designation is displayed.
    S(C::RGKabelKZ).visible = s.KabelBezZeigen;
    S(C::RGKabelKZ).itemIndex = s.KabelueberKZ ? 1 : 0;

    TvGrid();
    FieldStrengthGrid();

    // With nameLeer_ set the field stays empty although the signal still holds a name. It is
    // filled before DesignationCheck, which reads this field.
    S(C::TextEdit).text = nameLeer_ ? std::string() : s.BezText.t;
    S(C::TextEdit).caret = -1;
    DesignationCheck(false);
    S(C::STextColor).color = s.BezText.Farbe;
    S(C::STextColorHint).color = s.BezText.HFarbe;
    S(C::CBSTextDurch).checked = s.BezText.durchstr;
    ShowNumber(C::NETextX, s.BezText.x);
    ShowNumber(C::NETextY, s.BezText.y);
    ShowNumber(C::NETextHoehe, s.BezText.h);
    ShowNumber(C::NETextWinkel, s.BezText.Winkel);

    KmLabel();

    S(C::CBSignalart).text = KindText(s.SiArt);
    // The kind is shown as free text, so no list entry counts as selected.
    S(C::CBSignalart).itemIndex = -1;

    S(C::ColorComboMast).color = s.SMast.VFarbe;
    S(C::ColorComboMastHint).color = s.SMast.HFarbe;
    ShowNumber(C::NESMastX, s.Null.X);
    ShowNumber(C::NESMastY, s.Null.Y);
    ShowNumber(C::NESMastWinkel, s.SMast.Winkel);
    ShowNumber(C::NENAySigTab, s.NAySigTab);
    // The neighbouring area has no flag of its own; it is read from the track kind of the mast.
    S(C::CheckBoxNachbarB).checked = s.SMast.GleisArt == TGleisArt::PerspektivGleis;
    S(C::CheckBoxF1Stellbar).checked = s.SAntrieb.Stellbar.Ist;
    S(C::CheckBoxZFahrt).checked = s.SAntrieb.ZFahrt.Ist;

    Groups();
}

} // namespace beb
