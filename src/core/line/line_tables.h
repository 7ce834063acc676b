#pragma once
#include <cstdint>
#include <string>

namespace beb {

class TStrecke;

// The grids of the line dialog: five section tables and the conductor list
// of the shown profile.
enum class LineGrid : std::uint8_t { Kappa, Gleis, OLA, Seil, Erder, Fehl };

// What a grid cell opens when it is selected.
enum class CellEditor : std::uint8_t {
    Keins,
    Text,      // any text, cut to 50 characters
    Km,        // digits and one decimal comma
    Ganzzahl,  // digits
    KmNeg,     // digits, comma and minus
    Klasse,    // the track-class chooser
    Profil,    // no editor: the cell opens the section's profile
    LtgArt,    // the conductor-type chooser
    Abstand,   // digits, comma and minus (profile values)
};

// The editor of cell (r, c) of a grid of line s; Keins for the header, for
// cells whose value follows from the table rules and for taken-over
// conductor rows.
CellEditor ZellenEditor(const TStrecke& s, LineGrid g, std::int32_t r, std::int32_t c);

// Applies a section-table cell entry (Kappa, Gleis, Seil, Erder, Fehl):
// an empty number entry counts as 0, names are cut to 50 characters, end km
// and end names carry into the next row, and the earthing and fault limits
// hold the value. A "." is read as the decimal comma. A Kappa outside the
// plausible range is stored and the answer warns. A text that is no number throws std::invalid_argument with
// the parser's message and leaves the line as it was. Cells without an
// editor are ignored. A plan x beyond the sheet (-maxX .. maxX) is held at
// its edge; the answer then says so, and is empty otherwise.
std::string ZelleSetzen(TStrecke& s, LineGrid g, std::int32_t r, std::int32_t c, const std::string& text,
                        std::int32_t maxX = 1600);
// The message for a plan x held at the sheet edge.
std::string PlanXBegrenzt(std::int32_t held);
// Soil conductivities the program has seen on real lines (dry rock to sea
// water); a Kappa outside is stored, with a warning, as it is more likely a
// slip of the decimal comma than a soil.
struct KappaBereich {
    double min, max;
};
inline constexpr KappaBereich kKappaPlausibel{0.0001, 5.0};
// The warning for a Kappa outside that range, empty inside it.
std::string KappaHinweis(double kappa);
// The track-class chooser of row r picked item index (-1: no item).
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
constexpr double kKmMax = 999.999;
// Stores a typed line km: a value above 999.999 is held at 999.999, one
// below -999.999 at -999.999 (result true: the input was beyond); the start km moves row 1 of Kappa, Gleis
// and Erder, the end km their element 0; either end sets the direction.
bool KmAchseSetzen(TStrecke& s, KmFeld f, double v);
double KmWert(const TStrecke& s, KmFeld f);

} // namespace beb
