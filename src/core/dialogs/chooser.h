#pragma once
#include "core/base/types.h"
#include "core/dialogs/control_view.h"
#include "core/dialogs/field_rules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace beb {

// The controls of the new-element chooser: its label, the name field and the
// buttons. The first fourteen buttons form the grid on the form and "Ufw
// Datei laden" (UfwReinBitBtn) a row under it; the others exist with their
// handlers but are hidden.
#define BEB_CHOOSER_CONTROLS(X)                                                                                       \
    X(BezT, Label) X(ObjektBezeichnung, Edit) X(AnmwerkBitBtn, Button) X(StreckeBitBtn, Button) X(TVBitBtn, Button)   \
    X(SchleifeBitBtn, Button) X(HlSignalBitBtn, Button) X(RsSignalBitBtn, Button) X(FormSigBitBtn, Button)            \
    X(GsSignalBitBtn, Button) X(HvSignalBitBtn, Button) X(KsSigBitBtn, Button) X(StwBitBtn, Button)                   \
    X(KontaktBitBtn, Button) X(KVBitBtn, Button) X(AZBitBtn, Button) X(GleisBitBtn, Button) X(WeicheBitBtn, Button)   \
    X(liGspBitBtn, Button) X(InselgleisBitBtn, Button) X(BueBitBtn, Button) X(UGlBitBtn, Button)                      \
    X(USpBitBtn, Button) X(UfwBitBtn, Button) X(SoSignalBitBtn, Button) X(UfwReinBitBtn, Button)
BEB_CONTROLS(ChooserCtl, std::uint8_t, BEB_CHOOSER_CONTROLS)

inline constexpr ChooserCtl kFirstChooserButton = ChooserCtl::AnmwerkBitBtn;
inline constexpr std::size_t kChooserButtonCount = std::size_t(ChooserCtl::Count) - std::size_t(kFirstChooserButton);

constexpr bool IsChooserButton(ChooserCtl c) { return c >= kFirstChooserButton && c < ChooserCtl::Count; }

struct ChooserButtonInfo {
    ChooserCtl id;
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

// The table of every button in control order.
const std::array<ChooserButtonInfo, kChooserButtonCount>& ChooserButtons();
// The entry of a button (of AnmwerkBitBtn for a control that is none).
const ChooserButtonInfo& ChooserButtonOf(ChooserCtl b);

// The name field: a new element's name, as every element stores it.
inline constexpr FieldRule kChooserNameRule = kTextField;

// What the chooser hands back when it closes with a choice.
struct ChooserChoice {
    TElement gruppe = TElement::Nichts;
    TEArt art = TEArt::leer;
    std::string name;
    bool operator==(const ChooserChoice&) const = default;
};

// The rules of the new-element chooser "Auswahl neues Element": the name
// field, which buttons can be pressed, and the group, kind and name a press
// hands back. One instance lives as long as the program; the kind and the
// name field's text carry over from one use to the next as the form kept
// them, but a choice is only ever the press of the opening in hand.
class NewElementChooser : public DialogEditor {
public:
    using Ctl = ChooserCtl;

    static constexpr std::string_view FormCaption = "Auswahl neues Element";
    static constexpr std::string_view BezTCaption = "Bezeichnung";
    static constexpr std::string_view BezTGleisCaption = "Gleis/Weiche/Kreuzung bezeichnen";

    NewElementChooser();

    // The start of an opening: the group passed in; every button but
    // "freieTexte+Linien", "Strecke/System" and "Ufw Datei laden" disabled;
    // for the group Nichts an empty name field. No choice yet.
    void Begin(TElement EGruppe);

    // --- the verbs of the dialog protocol ---
    // The name field's text changed.
    void Text(ChooserCtl c, const EditText& e);
    void Check(ChooserCtl, bool) {}
    void Color(ChooserCtl, TColor) {}
    void Choose(ChooserCtl, int, const std::string&) {}
    // A kind button: its handler runs and the chooser closes with the
    // choice. Disabled buttons and buttons without a handler do nothing.
    void Click(ChooserCtl c);
    void Leave(ChooserCtl) {}
    // Esc and the close box close without a choice; OK and Return close only
    // once a button has chosen.
    void Close(CloseWay how);

    EditorView<ChooserCtl> View() const;

    // The choice of an opening that closed accepted: the group, kind and
    // name, or Nichts, leer and "tot" when the name field is empty.
    ChooserChoice Result() const;

private:
    void SetName(const std::string& text);
    void Press(ChooserCtl b);

    TElement gruppe_ = TElement::Nichts;
    TEArt wsb_ = TEArt::leer;
    std::string name_;
    std::string bezT_;
    std::array<bool, kChooserButtonCount> enabled_{};
    bool chosen_ = false; // a button chose in this opening
    bool close_ = false;  // the last action closes the chooser
    bool accepted_ = false;
};

} // namespace beb
