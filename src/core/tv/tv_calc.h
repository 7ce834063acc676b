#pragma once
#include "core/tv/abbeleg.h"
#include "core/tv/abschnitt.h"

#include <string>

namespace beb {

class TTeilVerb;
class TStrecke;

// Section error texts.
inline constexpr const char* kFehlerLaengeNegativ = "Abschnittslänge wegen Fehlstelle(n)<0 ";
inline constexpr const char* kFehlerAbstaendeFehlen = "Abstände fehlen ";
inline constexpr const char* kFehlerAbstandsverh = "Abstandsverhältnis>3";
inline constexpr const char* kFehlerLaenge50m = "Längenfehler>50m";
inline constexpr const char* kFehlerAbstand9m = "Abstand>9m";
// A distance so large that its product does not fit an Integer.
inline constexpr const char* kFehlerAbstandZuGross = "Abstand zu groß";
// A soil conductivity below zero (or not a number) has no root.
inline constexpr const char* kFehlerKappaUngueltig = "Bodenleitfähigkeit ungültig";

// Short-circuit currents act with this share.
inline constexpr double kKurzschlussFaktor = 0.7;

// Angular frequency as the simple formula takes it.
inline double Omega(bool f16) { return f16 ? 104.72 : 314.16; }

// Mutual inductance in μH/km for the dimensionless distance x (x > 0).
double NMMvonNXX(double x);

// Section error lines as the dialog lists them.
std::string AbschnittFehlerZeile(int l, const std::string& text);

// Section inputs taken from the reference line: soil, tracks and profile,
// ropes, earthing, discontinuities and near zones. Every section's band
// inputs are reset first, so a deleted band leaves no trace.
void StreckenDatenSetzen(TTeilVerb& t, const TStrecke& line);

// Reset of the per-run values, then length and distances of one section,
// with their error texts in Fehlertext.
void LaengeUndAbstand(const TAbschnitt& S, TAbBeleg& R);
// Rail and rope factors by track class and near zones.
void SchienenUndSeilFaktoren(TAbBeleg& R, bool rETeil2018);
// x and mutual inductance; false (with NXX and NMM 0) for a soil
// conductivity that has no root.
bool Gegeninduktivitaet(TAbBeleg& R, bool f16);
// Near-zone factors of the multi-conductor result.
void Nahfaktoren(TAbBeleg& R, bool NahbereichAn);
// The three current cases of one section; adds to the TV's totals.
void Spannungen(TTeilVerb& t, TAbBeleg& R);

} // namespace beb
