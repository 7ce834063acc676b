#pragma once
#include "core/dialogs/field_rules.h"

#include <cstdint>
#include <string>

namespace beb {

class TStrecke;

// The grids of the line dialog: five section tables and the conductor list
// of the shown profile.
enum class LineGrid : std::uint8_t { Kappa, Gleis, OLA, Seil, Erder, Fehl };

// What a grid cell is entered as (the dialog gives each its field rule).
enum class CellEditor : std::uint8_t {
    Keins,
    Text,      // a name, cut to 50 characters
    Km,        // a decimal number: a km, the Kappa, the earthing rX
    Ganzzahl,  // a whole number: a plan x
    KmNeg,     // a km difference
    Klasse,    // the track-class chooser
    Profil,    // no editor: the cell opens the section's profile
    LtgArt,    // the conductor-type chooser
    Abstand,   // a decimal number of the profile
};

// The editor of cell (r, c) of a grid of line s; Keins for the header, for
// cells whose value follows from the table rules, for taken-over conductor
// rows and for the columns of a companion row beside its type.
CellEditor ZellenEditor(const TStrecke& s, LineGrid g, std::int32_t r, std::int32_t c);

// Applies a number entered into a section-table cell (Kappa, Gleis, Seil,
// Erder, Fehl) that its field rule has passed: end km carry into the next
// row. Cells without a number editor are ignored.
void ZahlZelleSetzen(TStrecke& s, LineGrid g, std::int32_t r, std::int32_t c, double v);
// Applies a name entered into a section-table cell, as its field rule
// stores it; end names of Kappa and Gleis carry into the next row.
void NameZelleSetzen(TStrecke& s, LineGrid g, std::int32_t r, std::int32_t c, const std::string& name);
// The track-class chooser of row r picked item index (0..3).
void GleisKlasseSetzen(TStrecke& s, std::int32_t r, std::int32_t index);

// Kappa, Gleis, Erder: row r splits at its midpoint into r and r + 1 (Gleis
// also copies the profile). Nothing for a row that is no section.
void AbschnittTeilen(TStrecke& s, LineGrid g, std::int32_t r);
// Kappa, Gleis, Erder: row r absorbs row r + 1; only with two sections or
// more and r not the last. True when joined.
bool AbschnittZusammen(TStrecke& s, LineGrid g, std::int32_t r);

// Return ropes.
void SeilAnfuegen(TStrecke& s);
void SeilEinfuegen(TStrecke& s, std::int32_t r);  // r must be a rope row
void SeilLoeschen(TStrecke& s, std::int32_t r);
// Km discontinuities.
void FehlAnfuegen(TStrecke& s);
void FehlEinfuegen(TStrecke& s, std::int32_t r);
void FehlLoeschen(TStrecke& s, std::int32_t r);

// The four km edits of the line's axis.
enum class KmFeld : std::uint8_t { Anfkm, Endekm, Startkm, Bezugkm };
// What a km edit of the axis accepts: its field's row.
const FieldRule& KmRegel(KmFeld f);
constexpr double kKmMax = 999.999;
// Stores a typed line km: a value above 999.999 is held at 999.999, one
// below -999.999 at -999.999 (result true: the input was beyond); the start km moves row 1 of Kappa, Gleis
// and Erder, the end km their element 0; either end sets the direction.
bool KmAchseSetzen(TStrecke& s, KmFeld f, double v);
double KmWert(const TStrecke& s, KmFeld f);

} // namespace beb
