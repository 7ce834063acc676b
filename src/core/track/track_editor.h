#pragma once
#include "core/base/color.h"
#include "core/dialogs/control_view.h"
#include "core/track/track.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The rules of the track dialog: one operation per user action on the edited
// track and the view the form shows. Every change goes straight into the
// track; there is no cancel. The form holds no logic of its own.

namespace beb {

// Every control of the track dialog whose look or content the rules decide.
enum class TrackCtl : int {
    // Tab "Lage": label and position row
    TextEdit, NETextX, NETextY, NETextHoehe, NETextWinkel, GTextColor, GTextColorHint, BottonWDrehen, NumEditMMX,
    NumEditMMY,
    // Tab "Lage": one row per leg
    CheckBoxA, NEALang, NEAWinkel, ColorComboA, GleisArtA, CBNachBarA, ButtonGleisA,
    CheckBoxB, NEBLang, NEBWinkel, ColorComboB, GleisArtB, CBNachBarB, ButtonGleisB,
    CheckBoxC, NECLang, NECWinkel, ColorComboC, GleisArtC, CBNachBarC, ButtonGleisC,
    CheckBoxD, NEDLang, NEDWinkel, ColorComboD, GleisArtD, CBNachBarD, ButtonGleisD,
    ButtonWeicheAn, ButtonWeLoe,
    // Tab "Ausrüstung"
    CheckBoxSo12, NESo12Lang, ColorCombo12, CBWALang, NEWALang, ColorComboWA, NEWElang, NEWAWM,
    GroupBoxWCD, AntriebArtCD, ColorComboCD, GroupBoxWAB, AntriebArtAB, ColorComboAB,
    // Tab "Form": the kind buttons
    WeicheBB, DKWBB, EKWBB, KreuzungBB, KrSpitzenBB, reGspBB, liGspBB,
    Count
};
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
    TGleis* EKette() const { return kette_; }

    TrackView View() const;
    // The caption's kind text ("Weiche ", "Gsp ", ...).
    static std::string KindText(TEArt a);

    // --- the verbs of the dialog protocol ---
    void Text(TrackCtl c, const EditText& e);
    void Check(TrackCtl c, bool) { Click(c); }
    void Color(TrackCtl c, TColor color) { SetColor(c, color); }
    // The leg kind and drive combos choose an item, a neighbour combo its entry.
    void Choose(TrackCtl c, int item, const std::string& text);
    void Leave(TrackCtl) {}

    // --- one operation per user action ---

    // A number edit changed (typed or by its up-down). Returns the text the
    // edit is to hold: empty reads as 0, a value above its limit becomes the
    // limit, angles fold into 0..359.
    std::string SetNumber(TrackCtl c, const std::string& text);
    // The name edit: cut to 50 characters.
    void SetText(const std::string& text);
    void SetColor(TrackCtl c, TColor color);
    // A leg kind combo or a drive combo chose an item.
    void ChooseItem(TrackCtl c, int item);
    // A button or check box was clicked: "Drehen", on/off, delete, So12,
    // "Anfang", the kind buttons, the unlink buttons.
    void Click(TrackCtl c);
    // The neighbour combo of leg X chose an entry "L-identifier": leg X is
    // linked to leg L of that track and the track moves so that the legs meet.
    void ChooseNeighbour(char X, const std::string& entry);
    // The unlink button of leg X.
    void Unlink(char X);

    // The track a link text "L-identifier" names (the last one of that
    // identifier in the chain), or nullptr.
    TGleis* GESuchen(const std::string& s) const;

private:
    void Refresh();
    void GEFrei();
    void Preview();

    TGleis* ego_ = nullptr;
    TGleis* kette_ = nullptr;
    std::int32_t maxGL_ = 0;
    // The plot-size limits, taken from the settings when the dialog opens.
    std::int32_t maxX_ = 1600;
    std::int32_t maxY_ = 1200;
    bool close_ = false; // deleted: the dialog closes
    // Entries of the neighbour combos: the free legs of the other tracks.
    std::vector<std::string> frei_;
};

} // namespace beb
