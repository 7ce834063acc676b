#pragma once
#include "core/base/types.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace beb {

// The buttons of the new-element chooser. The first fourteen form the grid on
// the form and "Ufw Datei laden" (UfwRein) a row under it; the others exist
// with their handlers but lie outside the visible area.
enum class ChooserButton : std::uint8_t {
    Anmwerk, Strecke, TV, Schleife, HlSignal, RsSignal, FormSig, GsSignal, HvSignal, KsSig, Stw, Kontakt, KV, AZ,
    Gleis, Weiche, liGsp, Inselgleis, Bue, UGl, USp, Ufw, SoSignal, UfwRein
};
inline constexpr std::size_t kChooserButtonCount = 24;

struct ChooserButtonInfo {
    ChooserButton id;
    std::string_view name;    // component name of the button
    std::string_view caption;
    int helpContext;          // 0 for none
    bool visible;
    TPoint pos;               // on the form; hidden buttons have none
    bool enabledAtOpening;
    bool hasHandler;
    TElement gruppe;
    std::optional<TEArt> wsb;         // the kind the button sets, when it sets one
    std::optional<std::string_view> name_text; // what it writes into the name field
};

// The table of every button in ChooserButton order.
const std::array<ChooserButtonInfo, kChooserButtonCount>& ChooserButtons();
const ChooserButtonInfo& ChooserButtonOf(ChooserButton b);

// What the chooser hands back when it closes with a choice.
struct ChooserChoice {
    TElement gruppe = TElement::Nichts;
    TEArt art = TEArt::leer;
    std::string name;
    bool operator==(const ChooserChoice&) const = default;
};

// The rules of the new-element chooser: the name field, which buttons can be
// pressed, and the group, kind and name a press returns. One instance lives
// as long as the program; group, kind, name and enabled buttons carry over
// from one use to the next as the form kept them.
class NewElementChooser {
public:
    static constexpr std::string_view FormCaption = "Auswahl neues Element";
    static constexpr std::string_view BezTCaption = "Bezeichnung";
    static constexpr std::string_view BezTGleisCaption = "Gleis/Weiche/Kreuzung bezeichnen";

    NewElementChooser();

    // The start of an opening: the group passed in; every button but
    // "freieTexte+Linien", "Strecke/System" and "Ufw Datei laden" disabled;
    // for the group Nichts an empty name field.
    void Begin(TElement EGruppe);
    // The name field's text changed (by typing or by a button).
    void SetName(const std::string& text);
    // A button's handler; the form then closes with OK. Disabled buttons and
    // buttons without a handler do nothing here.
    void Press(ChooserButton b);
    // The result of closing with OK: the group, kind and name, or Nichts,
    // leer and "tot" when the name field is empty.
    ChooserChoice Result() const;

    // What the form shows.
    const std::string& Name() const { return name_; }
    const std::string& BezT() const { return bezT_; }
    bool Enabled(ChooserButton b) const { return enabled_[std::size_t(b)]; }
    TElement Gruppe() const { return gruppe_; }
    TEArt WSB() const { return wsb_; }

private:
    TElement gruppe_ = TElement::Nichts;
    TEArt wsb_ = TEArt::leer;
    std::string name_;
    std::string bezT_;
    std::array<bool, kChooserButtonCount> enabled_{};
};

} // namespace beb
