#include "core/dialogs/chooser.h"

namespace beb {

namespace {
using B = ChooserButton;
using E = TElement;
using A = TEArt;
constexpr TPoint kHidden{-1000, -1000};

const std::array<ChooserButtonInfo, kChooserButtonCount> kButtons{{
    {B::Anmwerk, "AnmwerkBitBtn", "freieTexte+Linien", 106, true, {8, 8}, true, true, E::Stemp, A::Anmerkung, "Text"},
    {B::Strecke, "StreckeBitBtn", "Strecke/System", 101, true, {104, 8}, true, true, E::Strecke, {}, "neu"},
    {B::TV, "TVBitBtn", "Teilverbindung", 102, true, {296, 8}, false, true, E::TVerb, {}, {}},
    {B::Schleife, "SchleifeBitBtn", "Fahrzeugschleife", 112, true, {392, 8}, false, true, E::Signal, A::Schleife, {}},
    {B::HlSignal, "HlSignalBitBtn", "Hl/Hp-Signal", 115, true, {8, 104}, false, true, E::Signal, A::HlSignal, {}},
    {B::RsSignal, "RsSignalBitBtn", "Rangiersignal", 116, true, {104, 104}, false, true, E::Signal, A::RangierSig, {}},
    {B::FormSig, "FormSigBitBtn", "Formsignal", 117, true, {200, 104}, false, true, E::Signal, A::FormSignal, {}},
    {B::GsSignal, "GsSignalBitBtn", "Gleissperrsignal", 118, true, {296, 104}, false, true, E::Signal, A::SperrSignal,
     {}},
    {B::HvSignal, "HvSignalBitBtn", "Hv-Signal", 119, true, {392, 104}, false, true, E::Signal, A::HvSignal, {}},
    {B::KsSig, "KsSigBitBtn", "Ks-Signal", 120, true, {8, 200}, false, true, E::Signal, A::KsSignal, {}},
    {B::Stw, "StwBitBtn", "Stellwerk", 121, true, {104, 200}, false, true, E::Signal, A::Stellwerk, {}},
    {B::Kontakt, "KontaktBitBtn", "Kontakt", 122, true, {200, 200}, false, true, E::Signal, A::Kontakt, {}},
    {B::KV, "KVBitBtn", "Kabelverteiler", 123, true, {296, 200}, false, true, E::Signal, A::Kabelvert, {}},
    {B::AZ, "AZBitBtn", "Achszähler", 124, true, {392, 200}, false, true, E::Signal, A::Achszaehler, {}},
    {B::Gleis, "GleisBitBtn", "Gleis", 0, false, kHidden, false, true, E::Gleis, {}, {}},
    {B::Weiche, "WeicheBitBtn", "Weiche", 105, false, kHidden, false, true, E::Gleis, A::Weiche, {}},
    {B::liGsp, "liGspBitBtn", "linke Gleissperre", 111, false, kHidden, false, true, E::Gleis, A::GspLi, {}},
    {B::Inselgleis, "InselgleisBitBtn", "Inselgleis", 0, false, kHidden, false, false, E::Nichts, {}, {}},
    {B::Bue, "BueBitBtn", "Bahnübergang", 113, false, kHidden, false, false, E::Nichts, {}, {}},
    {B::UGl, "UGlBitBtn", "Geis/Fahrltg", 108, false, kHidden, false, true, E::Stemp, A::UfwGleis, {}},
    {B::USp, "USpBitBtn", "Speiseleitung", 109, false, kHidden, false, true, E::Stemp, A::UfwSp, {}},
    {B::Ufw, "UfwBitBtn", "Stromschiene", 107, false, kHidden, false, true, E::Stemp, A::Sammelschiene, {}},
    {B::SoSignal, "SoSignalBitBtn", "sonstige-Signale", 114, false, kHidden, false, true, E::Signal, A::HlSignal, {}},
    // Loading a current sketch needs no name: it stands under the grid and can always be pressed.
    {B::UfwRein, "UfwReinBitBtn", "Ufw Datei laden", 110, true, {8, 296}, true, true, E::UfwRein, {}, "neu"},
}};
} // namespace

const std::array<ChooserButtonInfo, kChooserButtonCount>& ChooserButtons() { return kButtons; }

const ChooserButtonInfo& ChooserButtonOf(ChooserButton b) { return kButtons[std::size_t(b)]; }

NewElementChooser::NewElementChooser() : bezT_(BezTCaption) {
    for (const ChooserButtonInfo& i : kButtons) enabled_[std::size_t(i.id)] = i.enabledAtOpening;
}

void NewElementChooser::Begin(TElement EGruppe) {
    gruppe_ = EGruppe;
    for (const ChooserButtonInfo& i : kButtons) enabled_[std::size_t(i.id)] = i.enabledAtOpening;
    if (EGruppe == TElement::Nichts) SetName({});
}

void NewElementChooser::SetName(const std::string& text) {
    name_ = text;
    // Once a name is typed every button can be pressed, even after the name
    // is cleared again.
    if (!name_.empty()) enabled_.fill(true);
}

void NewElementChooser::Press(ChooserButton b) {
    const ChooserButtonInfo& i = ChooserButtonOf(b);
    if (!enabled_[std::size_t(b)] || !i.hasHandler) return;
    gruppe_ = i.gruppe;
    if (i.wsb) wsb_ = *i.wsb;
    if (b == ChooserButton::Gleis) bezT_ = BezTGleisCaption;
    if (i.name_text) SetName(std::string(*i.name_text));
}

ChooserChoice NewElementChooser::Result() const {
    if (name_.empty()) return {TElement::Nichts, TEArt::leer, "tot"};
    return {gruppe_, wsb_, name_};
}

} // namespace beb
