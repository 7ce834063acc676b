#pragma once
#include "core/sheet/formula.h"
#include "core/sheet/schriftfeld.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

// The rules of the formula editor: the user builds the formula of one total
// connection from terms of the plan's TVs, inserts and deletes terms, weights
// them per supply system, and clears or restores the formula. The editor
// works on a copy of the TV table, so that a repaint of the plan meanwhile
// cannot change what it shows. The TV marks are always those of the formula
// as it stands (the evaluation's own), so they cannot drift from the text.
class FormulaEditor {
public:
    using GridRow = std::array<std::string, 7>;

    struct View {
        bool bereichSichtbar = false;          // CBBKXX
        std::vector<std::string> bereiche;     // "X0" .. "X" + AntAnzahl
        std::string bereichText;               // "X" + EinfugBer
        int geoAdd = 1;                        // RadioGroupGeoAdd item
        std::vector<std::string> einfuegen;    // CBBKEinf
        std::vector<std::string> loeschen;     // LBBKLoe
        std::vector<std::string> fehlerliste;  // LBTVFehler
        std::string labelGVOrg, labelGVAend, labelGVNeu, labelBer, labelGVBer, labelGV3Ber, labelGVFehler;
        bool gv3Sichtbar = false;
        bool neuFormelSichtbar = false; // ButtonNeuFormel
        bool orgSichtbar = false;       // ButtonOrgFormel
        bool einfSichtbar = false;      // ButtonBKEinf
        std::string einfCaption;
        bool loeSichtbar = false; // ButtonBKLoe
        std::string loeCaption;
        bool grid1Sichtbar = false, grid2Sichtbar = false;
        int grid1Hoehe = 225;
        std::vector<GridRow> grid1, grid2; // header row first
        // Why the last action changed nothing (the formula would not fit);
        // empty after an action that did what it said.
        std::string meldung;
    };

    // The stored formula holds this many characters, a component this many.
    static constexpr std::size_t kFormelCap = 250;
    static constexpr std::size_t kAnteilCap = 50;

    // Opening: the TV table of the title block (copied), the formula, the
    // limit, the number of the total connection and the kind of formula.
    void Oeffnen(const std::vector<TAntVerb>& TVTT, std::int32_t TVAnzahl, std::string_view FFF, std::int32_t Soll,
                 std::int32_t ID, bool GVKurz);

    void GeoAddClick(int item);                // RadioGroupGeoAddClick
    void LoeschWahl(std::string_view eintrag); // LBBKLoeClick
    void LoeschClick();                        // ButtonBKLoeClick
    void EinfuegWahl(std::string_view eintrag); // CBBKEinfChange
    void BereichWahl(int index);                // CBBKXXChange
    void EinfuegClick();                        // ButtonBKEinfClick
    void NeuFormelClick();                      // ButtonNeuFormelClick
    void OrgFormelClick();                      // ButtonOrgFormelClick
    // CBTVWichtung1/2Change: grid 0 or 1, its data row (0 = first below the
    // header), k 0 "100%" .. 3 " 50%".
    void WichtungWahl(int grid, int zeile, int k);

    // What OK hands back.
    std::string NeueFormel() const;
    double Ergebnis() const { return erg_.SummNeu; }

    const View& view() const { return view_; }
    const std::vector<std::string>& Anteile() const { return anteile_; }

private:
    struct Stand {
        std::vector<std::string> anteile;
        bool wurzel;
        int einfugBer;
    };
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
    FormelErgebnis erg_;
    View view_;
};

} // namespace beb
