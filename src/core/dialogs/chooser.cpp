/*
 * Keeps the state behind the new-element chooser and answers each user action from one constant
 * table of buttons. Begin resets the buttons and the choice, Text and Click change the state, View
 * copies it into a fresh picture for the form, and Result is read after closing. Name, group and
 * kind are stored separately, and chosen_ decides whether they count as an answer.
 */
#include "core/dialogs/chooser.h"

namespace beb {

namespace {
using B = ChooserCtl;
using E = TElement;
using A = TEArt;
constexpr TPoint kHidden{-1000, -1000};

// The rows must stand in the order of the ChooserCtl buttons, because ChooserButtonOf finds an
// entry by position and not by its id. An empty kind means that a press leaves the earlier kind in
// place. The three buttons enabled at opening are also the ones that bring their own name text.
const std::array<ChooserButtonInfo, kChooserButtonCount> kButtons{{
    {B::AnmwerkBitBtn, "freieTexte+Linien", 106, true, {8, 8}, true, true, E::Stemp, A::Anmerkung, "Text"},
    {B::StreckeBitBtn, "Strecke/System", 101, true, {104, 8}, true, true, E::Strecke, {}, "neu"},
    {B::TVBitBtn, "Teilverbindung", 102, true, {296, 8}, false, true, E::TVerb, {}, {}},
    {B::SchleifeBitBtn, "Fahrzeugschleife", 112, true, {392, 8}, false, true, E::Signal, A::Schleife, {}},
    {B::HlSignalBitBtn, "Hl/Hp-Signal", 115, true, {8, 104}, false, true, E::Signal, A::HlSignal, {}},
    {B::RsSignalBitBtn, "Rangiersignal", 116, true, {104, 104}, false, true, E::Signal, A::RangierSig, {}},
    {B::FormSigBitBtn, "Formsignal", 117, true, {200, 104}, false, true, E::Signal, A::FormSignal, {}},
    {B::GsSignalBitBtn, "Gleissperrsignal", 118, true, {296, 104}, false, true, E::Signal, A::SperrSignal, {}},
    {B::HvSignalBitBtn, "Hv-Signal", 119, true, {392, 104}, false, true, E::Signal, A::HvSignal, {}},
    {B::KsSigBitBtn, "Ks-Signal", 120, true, {8, 200}, false, true, E::Signal, A::KsSignal, {}},
    {B::StwBitBtn, "Stellwerk", 121, true, {104, 200}, false, true, E::Signal, A::Stellwerk, {}},
    {B::KontaktBitBtn, "Kontakt", 122, true, {200, 200}, false, true, E::Signal, A::Kontakt, {}},
    {B::KVBitBtn, "Kabelverteiler", 123, true, {296, 200}, false, true, E::Signal, A::Kabelvert, {}},
    {B::AZBitBtn, "Achszähler", 124, true, {392, 200}, false, true, E::Signal, A::Achszaehler, {}},
    {B::GleisBitBtn, "Gleis", 0, false, kHidden, false, true, E::Gleis, {}, {}},
    {B::WeicheBitBtn, "Weiche", 105, false, kHidden, false, true, E::Gleis, A::Weiche, {}},
    {B::liGspBitBtn, "linke Gleissperre", 111, false, kHidden, false, true, E::Gleis, A::GspLi, {}},
    {B::InselgleisBitBtn, "Inselgleis", 0, false, kHidden, false, false, E::Nichts, {}, {}},
    {B::BueBitBtn, "Bahnübergang", 113, false, kHidden, false, false, E::Nichts, {}, {}},
    {B::UGlBitBtn, "Geis/Fahrltg", 108, false, kHidden, false, true, E::Stemp, A::UfwGleis, {}},
    {B::USpBitBtn, "Speiseleitung", 109, false, kHidden, false, true, E::Stemp, A::UfwSp, {}},
    {B::UfwBitBtn, "Stromschiene", 107, false, kHidden, false, true, E::Stemp, A::Sammelschiene, {}},
    {B::SoSignalBitBtn, "sonstige-Signale", 114, false, kHidden, false, true, E::Signal, A::HlSignal, {}},
    // Loading a current sketch needs no name: it stands under the grid and can always be pressed.
    {B::UfwReinBitBtn, "Ufw Datei laden", 110, true, {8, 296}, true, true, E::UfwRein, {}, "neu"},
}};

// The first button gets 0, StreckeBitBtn 1. For the label or the name field the unsigned
// subtraction would wrap to a huge index, so callers taking an arbitrary control test
// IsChooserButton first.
std::size_t Slot(ChooserCtl b) { return std::size_t(b) - std::size_t(kFirstChooserButton); }
} // namespace

const std::array<ChooserButtonInfo, kChooserButtonCount>& ChooserButtons() { return kButtons; }

const ChooserButtonInfo& ChooserButtonOf(ChooserCtl b) { return kButtons[IsChooserButton(b) ? Slot(b) : 0]; }

NewElementChooser::NewElementChooser() : bezT_(BezTCaption) {
    for (const ChooserButtonInfo& i : kButtons) enabled_[Slot(i.id)] = i.enabledAtOpening;
}

// A name kept for a group other than Nichts does not unlock the buttons, since the reset does not
// go through SetName; the user has to edit the field or press one of the buttons open from the
// start. The kind and the label text stay as the last press left them.
void NewElementChooser::Begin(TElement EGruppe) {
    gruppe_ = EGruppe;
    for (const ChooserButtonInfo& i : kButtons) enabled_[Slot(i.id)] = i.enabledAtOpening;
    if (EGruppe == TElement::Nichts) SetName({});
    chosen_ = close_ = accepted_ = false;
}

void NewElementChooser::Text(ChooserCtl c, const EditText& e) {
    close_ = false;
    if (c == ChooserCtl::ObjektBezeichnung) SetName(e.text);
}

// The only place that writes name_, used by Begin, typing and presses alike, so that the stored
// form and the unlocking of the buttons stay in step.
void NewElementChooser::SetName(const std::string& text) {
    // The field shows the name as the new element will store it.
    name_ = FieldEnter(kChooserNameRule, text).text;
    // Once a name is typed every button can be pressed, even after the name
    // is cleared again.
    if (!name_.empty()) enabled_.fill(true);
}

void NewElementChooser::Click(ChooserCtl c) {
    close_ = false;
    if (!IsChooserButton(c)) return;
    const ChooserButtonInfo& i = ChooserButtonOf(c);
    // A button that cannot choose must not close the chooser either: the
    // caller would take the group of an earlier press.
    if (!enabled_[Slot(c)] || !i.hasHandler) return;
    Press(c);
    chosen_ = close_ = accepted_ = true;
}

// Pressing "Strecke/System" after "Ks-Signal" changes the group to Strecke but keeps the kind
// KsSignal, as its table row sets none. Its text "neu" replaces whatever name was typed.
void NewElementChooser::Press(ChooserCtl b) {
    const ChooserButtonInfo& i = ChooserButtonOf(b);
    gruppe_ = i.gruppe;
    if (i.wsb) wsb_ = *i.wsb;
    if (b == ChooserCtl::GleisBitBtn) bezT_ = BezTGleisCaption;
    if (i.name_text) SetName(std::string(*i.name_text));
}

void NewElementChooser::Close(CloseWay how) {
    if (how == CloseWay::Escape || how == CloseWay::Cancel) {
        // Result looks at chosen_ alone, so clearing it is what discards the choice.
        chosen_ = false;
        close_ = true;
        accepted_ = false;
        return;
    }
    // The kinds are the buttons: without a press there is nothing to confirm.
    close_ = chosen_;
    accepted_ = chosen_;
}

EditorView<ChooserCtl> NewElementChooser::View() const {
    EditorView<ChooserCtl> v;
    v.caption = std::string(FormCaption);
    v.messages = Messages();
    v.close = close_;
    v.accepted = accepted_;
    v[ChooserCtl::BezT].text = bezT_;
    v[ChooserCtl::ObjektBezeichnung].text = name_;
    v[ChooserCtl::ObjektBezeichnung].rule = kChooserNameRule;
    for (const ChooserButtonInfo& i : kButtons) {
        ControlView& b = v[i.id];
        b.text = std::string(i.caption);
        b.visible = i.visible;
        // Hidden buttons report their enabled state too; visibility is a separate flag.
        b.enabled = enabled_[Slot(i.id)];
    }
    return v;
}

ChooserChoice NewElementChooser::Result() const {
    if (!chosen_) return {};
    // This happens when a name was typed and cleared again: the buttons stay enabled, so
    // "Ks-Signal" can be pressed with an empty field, and its group and kind are dropped here.
    if (name_.empty()) return {TElement::Nichts, TEArt::leer, "tot"};
    return {gruppe_, wsb_, name_};
}

} // namespace beb
