#pragma once
#include "core/base/types.h"

#include <cstdint>
#include <string>

namespace beb {

class TStrecke;
struct TGlOLA;

// Conductor-row edits of a profile as the line dialog makes them. The dialog
// sorts the profile afterwards (Sortieren), which rebuilds the companion rows,
// so these only place main rows.

// Type chooser item (0..14) for row r: the row takes the type's code, height
// and designation, red on white, grey fill, no description. Other items and
// rows do nothing.
void LeiterTypWaehlen(TGlOLA& P, std::int32_t r, std::int32_t item);
// Number entry in column c (3 Gleisabstand, 4 Gleishoehe, 5 Ltgshoehe, 6 xB,
// 7 yB) of row r, as the dialog's field rules passed it; the reference
// track's distance also becomes the cable distance.
void LeiterZahlSetzen(TGlOLA& P, std::int32_t r, std::int32_t c, double v);
// Text entry in column 2 (Gleisbez) or 9 (Bezeichnung), cut to 50 characters.
void LeiterTextSetzen(TGlOLA& P, std::int32_t r, std::int32_t c, const std::string& text);
// Appends a UIC60 rail at -9 m; nothing beyond 28 rows.
void LeiterAnfuegen(TGlOLA& P);
// Deletes row r unless it was taken over or is the only row; the reference
// track is found again by its designation (the last match, else row 1) and
// the cable distance follows it.
void LeiterLoeschen(TGlOLA& P, std::int32_t r);
// Moves the conductor at row r behind the next conductor / before the
// previous one; returns the new current row (r when nothing moved).
std::int32_t LeiterRauf(TGlOLA& P, std::int32_t r);
std::int32_t LeiterRunter(TGlOLA& P, std::int32_t r);

// The shown profile takes window size, cable depth and every row of profile k
// of the same line; k <= 0 or a profile the line lacks does nothing.
void ProfilKopieren(TStrecke& s, std::int32_t k);
// Links the shown profile to profile item of the reference line (0: none):
// the rows taken over before go; with a link the window size follows the
// reference profile and, when both lines are shown and both calculate with
// several conductors, its rails, ropes and compensation conductors are taken
// over (up to 29 rows).
void ProfilSpiegeln(TStrecke& s, std::int32_t item);
// "Profilanzeige verknüpfen": 0 free, 1 attached to the right of the previous
// profile's window, 2 below it; the window moves at once.
void VerbBildSetzen(TStrecke& s, std::int32_t item);
// Places the window of profile i against profile i - 1 as its link says.
void ProfilAnhaengen(TStrecke& s, std::int32_t i);
// The centre of a profile's window in plan units.
TPoint ProfilMitte(const TGlOLA& P);

// Whether the references from line r on (r, its reference line, that
// line's ...) reach s: r as s's reference line would close a loop.
bool BezugFuehrtZurueck(const TStrecke& s, const TStrecke* r);
// Recounts FltgZahl, SchienenZahl, SeilOLAzahl and GleisOLAzahl over the
// rows as they stand (the last step of Sortieren).
void LeiterZaehlen(TGlOLA& P);
// Reference line: the last line of the chain (other than s, and none whose
// references lead back to s) named name becomes s's reference line. True
// when one was found.
bool BezugStreckeSetzen(TStrecke& s, TStrecke* kette, const std::string& name);
// Leaves the reference line: no link, and every profile drops its taken-over
// rows and its profile link.
void BezugStreckeVerlassen(TStrecke& s);
// Renews the rows s's profiles take over from its reference line (found in
// the chain by identifier). Needs multi-conductor calculation in both lines;
// a profile link naming a profile the reference line lacks is skipped.
void BezugsgleiseUebernehmen(TStrecke& s, TStrecke* kette);
// The same for every line of the chain, in chain order.
void BezugsgleiseAktualisieren(TStrecke* kette);

} // namespace beb
