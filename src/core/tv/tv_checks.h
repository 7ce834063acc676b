#pragma once
#include "core/dialogs/value_rules.h"
#include "core/tv/abbeleg.h"

#include <string>

namespace beb {

class TSignal;

// Section errors of inputs that reach the calculation unchecked (a file, a
// profile built by hand), in the TV's error list and the record's
// Fehlertext as every section error. Each comment says whether the section
// still has a voltage that is a result of its inputs.

// A section outside every band of the track table: it has no profile, and
// the simple formula takes the factors of two tracks (the largest). The
// section takes that value of the simple formula (", Wert nach Modul
// 819.0803" follows), a valid voltage.
inline constexpr const char* kFehlerGleisFehlt = "Gleisanzahl fehlt";
// Two conductors of the profile closer than their radii (one placed twice,
// or moved by a hair): their coupling has no meaning. The section takes the
// value of the simple formula (", Wert nach Modul 819.0803" follows), a
// valid voltage.
inline constexpr const char* kFehlerLeiterUeberlappen = "Leiter überlappen";
// A warning: a conductor lies so far from the cable that the coupling's
// approximation no longer holds there. The section keeps its value, a valid
// voltage.
inline constexpr const char* kWarnungKoppelBereich = "Abstand außerhalb Näherungsbereich";
// The constant reduction factor rK of the cable starting the stretch lies
// outside its rule (0,01 to 1: what shows as 0,00 reduces to nothing); the
// error names it with its value. The section's reduced voltages (URB, URK,
// URK3) are not reduced (rK taken as 1) and the section has no valid result.
inline constexpr const char* kFehlerRkUngueltig = "Reduktionsfaktor rK";

// A constant reduction factor that a cable may carry: the row of the rule table.
inline bool RkGueltig(double rK) { return RegelHaelt(regel::kRK, rK); }

// Whether some conductor of section R (computed at 16,7 Hz when f16) lies
// where the coupling's approximation does not hold.
bool KopplungAusserhalbNaeherung(const TAbBeleg& R, bool f16);
// Whether two conductors of section R lie closer than the sum of their
// radii; a conductor rail and its support, placed together as one
// conductor, are not counted.
bool LeiterUeberlappen(const TAbBeleg& R);

// A signal's key as a TV's boundary holds it: cut to the boundary's capacity.
std::string GrenzSignalSchluessel(const TSignal& s);

} // namespace beb
