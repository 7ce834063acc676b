#pragma once
#include "core/base/color.h"
#include "core/dialogs/control_view.h"
#include "core/track/track.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rules of the track dialog: one operation per user action on the edited
// track and the view the form shows. Every change goes straight into the
// track; there is no cancel. The form holds no logic of its own.

namespace beb {

// Every control of the track dialog whose look or content the rules decide.
#define BEB_TRACK_CONTROLS(X)                                                                                         \
    /* Tab "Lage": label and position row */                                                                          \
    X(TextEdit, Edit) X(NETextX, Edit) X(NETextY, Edit) X(NETextHoehe, Edit) X(NETextWinkel, Edit)                    \
    X(GTextColor, Color) X(GTextColorHint, Color)                                                                     \
    X(BottonWDrehen, Button) X(NumEditMMX, Edit) X(NumEditMMY, Edit)                                                  \
    /* Tab "Lage": one row per leg */                                                                                 \
    X(CheckBoxA, Check) X(NEALang, Edit) X(NEAWinkel, Edit) X(ColorComboA, Color) X(GleisArtA, Combo)                 \
    X(CBNachBarA, Combo) X(ButtonGleisA, Button)                                                                      \
    X(CheckBoxB, Check) X(NEBLang, Edit) X(NEBWinkel, Edit) X(ColorComboB, Color) X(GleisArtB, Combo)                 \
    X(CBNachBarB, Combo) X(ButtonGleisB, Button)                                                                      \
    X(CheckBoxC, Check) X(NECLang, Edit) X(NECWinkel, Edit) X(ColorComboC, Color) X(GleisArtC, Combo)                 \
    X(CBNachBarC, Combo) X(ButtonGleisC, Button)                                                                      \
    X(CheckBoxD, Check) X(NEDLang, Edit) X(NEDWinkel, Edit) X(ColorComboD, Color) X(GleisArtD, Combo)                 \
    X(CBNachBarD, Combo) X(ButtonGleisD, Button)                                                                      \
    X(ButtonWeicheAn, Button) X(ButtonWeLoe, Button)                                                                  \
    /* Tab "Ausrüstung" */                                                                                            \
    X(CheckBoxSo12, Check) X(NESo12Lang, Edit) X(ColorCombo12, Color) X(CBWALang, Check) X(NEWALang, Edit)            \
    X(ColorComboWA, Color) X(NEWElang, Edit) X(NEWAWM, Edit)                                                          \
    X(GroupBoxWCD, Group) X(AntriebArtCD, Combo) X(ColorComboCD, Color) X(GroupBoxWAB, Group)                         \
    X(AntriebArtAB, Combo) X(ColorComboAB, Color)                                                                     \
    /* Tab "Form": the kind buttons */                                                                                \
    X(WeicheBB, Button) X(DKWBB, Button) X(EKWBB, Button) X(KreuzungBB, Button) X(KrSpitzenBB, Button)                \
    X(reGspBB, Button) X(liGspBB, Button)
BEB_CONTROLS(TrackCtl, int, BEB_TRACK_CONTROLS)
inline constexpr std::size_t kTrackCtlCount = std::size_t(TrackCtl::Count);

// The controls of leg i (0 = A .. 3 = D).
struct TrackLegCtls {
    TrackCtl check, lang, winkel, farbe, art, nachbar, loesen;
};
TrackLegCtls TrackLeg(int i);

// The kind buttons in their order, with the kind each chooses.
struct TrackKindButton {
    TrackCtl ctl;
    TEArt art;
    const char* caption;
};
const std::array<TrackKindButton, 7>& TrackKindButtons();

// The item texts of the leg kind combos (item i = TGleisArt value i) and of
// the drive combos (item order below).
const std::vector<std::string>& TrackGleisArtItems();
const std::vector<std::string>& TrackAntriebItems();
int AntriebItem(TAntrieb a);

using TrackView = EditorView<TrackCtl>;

class TrackEditor : public DialogEditor {
public:
    using Ctl = TrackCtl;

    static constexpr const char* kHinweis1 = "Die Weichen dienen nur zur grafischen  Darstellung.";
    static constexpr const char* kHinweis2 = " Zur Berechnung ist ein Kabelverteiler zu verwenden.";

    // The start of an opening: the track is marked. A track without a name is
    // not shown: it becomes "tot" (name and identifier) and the answer is
    // false, as it is for no track. Otherwise the neighbour lists are built
    // and the controls refreshed. GKette is the head of the plan's track
    // chain, GLMZ its track counter. Positions are bound by the plot size of
    // the print settings handed in.
    bool Begin(TGleis* GO, TGleis* GKette, std::int32_t GLMZ);
    // The dialog closed: the track is no longer marked.
    void End();

    TGleis* EGO() const { return ego_; }

    TrackView View() const;
    // The caption's kind text ("Weiche ", "Gsp ", ...).
    static std::string KindText(TEArt a);

    // --- the verbs of the dialog protocol ---
    // The name (cut to 50 characters) and the number edits (typed or by
    // their up-downs): a value above its limit becomes the limit, angles
    // fold into 0..359; a text that is no whole number is refused with one
    // message, and an emptied field stores nothing (leaving it shows the
    // track's number).
    void Text(TrackCtl c, const EditText& e);
    // The check boxes act as buttons: So12 and "Anfang".
    void Check(TrackCtl c, bool) { Click(c); }
    void Color(TrackCtl c, TColor color);
    // The leg kind and drive combos choose an item; a neighbour combo of leg
    // X its entry "L-identifier": leg X is linked to leg L of that track and
    // the track moves so that the legs meet.
    void Choose(TrackCtl c, int item, const std::string& text);
    // "Drehen", on/off, delete, So12, "Anfang", the kind buttons, the unlink
    // buttons.
    void Click(TrackCtl c);
    void Leave(TrackCtl c);
    // Every way closes: all changes are in the track already.
    void Close(CloseWay how);

private:
    void SetNumber(TrackCtl c, const std::string& text);
    void SetText(const std::string& text);
    void ChooseItem(TrackCtl c, int item);
    void ChooseNeighbour(char X, const std::string& entry);
    void Unlink(char X);
    // The track a link text "L-identifier" names (the last one of that
    // identifier in the chain), or nullptr.
    TGleis* GESuchen(const std::string& s) const;
    // The number field typed in no longer holds a text of its own.
    void LeaveNumber() {
        typed_.reset();
        refused_ = false;
        held_ = false;
    }
    void Refresh();
    // An emptied name gets the last one back, with a message.
    void KeepName();
    void GEFrei();
    void Preview();

    TGleis* ego_ = nullptr;
    TGleis* kette_ = nullptr;
    std::int32_t maxGL_ = 0;
    // The plot-size limits, taken from the settings when the dialog opens.
    std::int32_t maxX_ = 1600;
    std::int32_t maxY_ = 1200;
    std::string nameBehalten_; // the last name that was not empty
    // The name field emptied and not yet left: the track keeps its name, as
    // OK gives it, and the field shows what is typed.
    bool nameLeer_ = false;
    bool close_ = false; // deleted or closed: the dialog closes
    // Entries of the neighbour combos: the free legs of the other tracks.
    std::vector<std::string> frei_;
    // The number field that holds a text of its own (none yet, or refused).
    std::optional<TrackCtl> typed_;
    bool refused_ = false;
    bool held_ = false; // the typed number is held at a limit, which was said
};

} // namespace beb
