#pragma once
#include "core/dialogs/control_view.h"
#include "core/sheet/formula.h"
#include "core/sheet/schriftfeld.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

// The controls of the formula editor whose look or content the rules decide.
// The weight combos over the grids' "%" cells are the grids' cell choosers.
#define BEB_FORMEL_CONTROLS(X)                                                                                        \
    X(LabelGVOrg, Label) X(LabelGVAend, Label) X(LabelGVNeu, Label) X(LabelBer, Label) X(LabelGVBer, Label)           \
    X(LabelGV3Ber, Label) X(LabelGVFehler, Label) X(LBTVFehler, List) X(OKButton, Button)                             \
    X(ButtonOrgFormel, Button) X(RadioGroupGeoAdd, Radio) X(LBBKLoe, List) X(ButtonBKLoe, Button)                     \
    X(ButtonNeuFormel, Button) X(CBBKXX, Combo) X(CBBKEinf, Combo) X(ButtonBKEinf, Button) X(ZNetzG, Grid)            \
    X(DNetzGitter, Grid)
BEB_CONTROLS(FormelCtl, std::uint8_t, BEB_FORMEL_CONTROLS)

using FormelView = EditorView<FormelCtl>;

// The rules of the formula editor: the user builds the formula of one total
// connection from terms of the plan's TVs, inserts and deletes terms, weights
// them per supply system, and clears or restores the formula. The editor
// works on a copy of the TV table, so that a repaint of the plan meanwhile
// cannot change what it shows, and writes nothing of the plan: OK hands the
// new formula and its value to whoever opened it. The TV marks are always
// those of the formula as it stands (the evaluation's own), so they cannot
// drift from the text. An edit it refuses changes nothing and says why.
class FormulaEditor : public DialogEditor {
public:
    using Ctl = FormelCtl;
    using GridRow = std::array<std::string, 7>;

    static constexpr const char* kCaption = "Formel";
    // The weights a "%" cell offers, "100%" first (no weight).
    static constexpr std::array<const char*, 4> kWichtungen = {"100%", " 80%", " 60%", " 50%"};
    // The stored formula holds this many characters, a component this many.
    static constexpr std::size_t kFormelCap = 250;
    static constexpr std::size_t kAnteilCap = 50;

    // Opening: the TV table of the title block (copied), the formula, the
    // limit, the number of the total connection and the kind of formula.
    void Oeffnen(const std::vector<TAntVerb>& TVTT, std::int32_t TVAnzahl, std::string_view FFF, std::int32_t Soll,
                 std::int32_t ID, bool GVKurz);

    FormelView View() const;

    // --- the verbs of the dialog protocol ---
    void Text(FormelCtl, const EditText&) {}
    void Check(FormelCtl, bool) {}
    void Color(FormelCtl, TColor) {}
    // The kind of addition, a term to delete or to insert, the place to insert at.
    void Choose(FormelCtl c, int index, const std::string& text);
    // Insert, delete, clear, restore; "alles klar" closes as confirmed.
    void Click(FormelCtl c);
    void Leave(FormelCtl) {}
    // A "%" cell of a weighting grid chose its weight (index 0 "100%" .. 3 " 50%").
    void Cell(FormelCtl c, int row, int col, int index, const std::string& text);
    // OK and Return confirm; Esc and the close box discard the edit.
    void Close(CloseWay how);

    // What OK hands back.
    std::string NeueFormel() const;
    double Ergebnis() const { return erg_.SummNeu; }
    const std::vector<std::string>& Anteile() const { return anteile_; }

private:
    // What the refresh computed; View() lays it onto the controls.
    struct Anzeige {
        bool bereichSichtbar = false;         // CBBKXX
        std::vector<std::string> bereiche;    // "X0" .. "X" + AntAnzahl
        int geoAdd = 1;                       // RadioGroupGeoAdd item
        std::vector<std::string> einfuegen;   // CBBKEinf
        std::vector<std::string> loeschen;    // LBBKLoe
        std::vector<std::string> fehlerliste; // LBTVFehler
        std::string labelGVOrg, labelGVAend, labelGVNeu, labelBer, labelGVBer, labelGV3Ber, labelGVFehler;
        bool gv3Sichtbar = false;
        bool neuFormelSichtbar = false; // ButtonNeuFormel
        bool orgSichtbar = false;       // ButtonOrgFormel
        bool grid1Sichtbar = false, grid2Sichtbar = false;
        std::vector<GridRow> grid1, grid2; // header row first
        // The TV row of each data row of the grids.
        std::vector<std::int32_t> grid1TV, grid2TV;
    };
    struct Stand {
        std::vector<std::string> anteile;
        bool wurzel;
        int einfugBer;
    };

    void GeoAddClick(int item);                 // RadioGroupGeoAddClick
    void LoeschWahl(int index, std::string_view eintrag); // LBBKLoeClick
    void LoeschClick();                         // ButtonBKLoeClick
    void EinfuegWahl(int index, std::string_view eintrag); // CBBKEinfChange
    void BereichWahl(int index);                // CBBKXXChange
    void EinfuegClick();                        // ButtonBKEinfClick
    void NeuFormelClick();                      // ButtonNeuFormelClick
    void OrgFormelClick();                      // ButtonOrgFormelClick
    // CBTVWichtung1/2Change: grid 0 or 1, its data row (0 = first below the
    // header), k 0 "100%" .. 3 " 50%".
    void WichtungWahl(int grid, int zeile, int k);

    // The start of every action.
    void Fresh();
    Stand Merken() const { return {anteile_, wurzel_, einfugBer_}; }
    // After an edit: when it made the formula or one of its components
    // longer than they may be, the edit is taken back and the view says why
    // (was: what the action was). True when it stands.
    bool Passt(const Stand& vorher, const std::string& was);
    void Formelsetzen();
    std::string Verbunden(bool alle) const;
    std::string EinfCaption() const;

    std::vector<TAntVerb> tv_;
    std::int32_t tvAnzahl_ = 0;
    std::string org_;
    std::int32_t grenze_ = 0;
    std::int32_t fid_ = 0;
    bool kurz_ = false;
    bool wurzel_ = false;
    std::vector<std::string> anteile_{""};
    std::string einfugTV_ = "h";
    int einfugBer_ = 0;
    std::string tvbkBezz_;
    // The entries chosen in the insert and delete lists (-1: none), the
    // buttons they show, and what the last action closed.
    int einfIndex_ = -1, loeIndex_ = -1;
    bool einfSichtbar_ = false, loeSichtbar_ = false;
    std::string loeCaption_;
    bool close_ = false, accepted_ = true;
    FormelErgebnis erg_;
    Anzeige anz_;
};

} // namespace beb
