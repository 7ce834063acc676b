#pragma once
#include "core/base/dump.h"
#include "core/sheet/formula.h"
#include "core/sheet/schriftfeld.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

class TTeilVerb;

// Evaluation of the title block's total connections from the TV chain.
//
// Everything here is a function of the title block and the TV chain alone: no
// dialog, no formula editor and nothing global is read or written, so the
// plan window may run it before every paint while any dialog is open.

// Limit check of one total-connection row, with the texts the project dialog
// shows beside the results (empty text: nothing to show).
struct GVGrenzPruefung {
    bool BetriebUeberGrenze = false; // GVBB above GVBetrieb
    bool KurzUeberGrenze = false;    // GVKK above GVKurz
    std::string LabelFehlerBS;       // "Grenze für den Betriebsfall fehlt"
    std::string LabelFehlerKS;       // "Grenze für den Kurzschlußfall fehlt"
    std::string LabelFehlerBI;       // "Zuweisung der TV fehlen" / "Grenzwert überschritten"
    std::string LabelFehlerKI;
};

// A result that is no number counts as over its limit. A result that is no
// result of the plan as it is now (GVFehlerB / GVFehlerK) is checked against
// nothing: its label says why.
GVGrenzPruefung PruefeGVGrenzen(const TGesamtVerb& g);

// A voltage shown beside its limit ("#,##0.0V"), with one more decimal
// each time while it would read as the limit without being it (up to three),
// so that the figures agree with the verdict: 249,995 V against 250 V reads
// "249,995V", not "250,0V" in black beside a red "250,0V".
// The unit follows the figure as given ("V", or " V" in the sheet's table).
std::string VoltGegenGrenze(double u, double grenze, std::string_view einheit = "V");

// Said of a row's formula when the plan holds no TV to evaluate it with.
inline constexpr const char* kKeineTV = "keine Teilverbindung im Plan";
// Sets GVFehlerB / GVFehlerK of a row from its evaluated formulas; a row that
// could not be evaluated (no TVs) keeps its stored values, marked as such.
void GVFehlerSetzen(TGesamtVerb& g, bool ausgewertet, const FormelErgebnis& betrieb, const FormelErgebnis& kurz);

// One evaluated row.
struct GVZeilenErgebnis {
    std::size_t index = 0;  // row of TSchriftfeld::GV (1..)
    bool evaluated = false; // false without TVs: the row keeps its stored results
    FormelErgebnis betrieb; // of GVAddB
    FormelErgebnis kurz;    // of GVAddK
    GVGrenzPruefung pruefung;
};

// Why a TV's voltage of one case is none: the case is switched off.
inline constexpr const char* kFahrstromAus = "Fahrstrom ausgeschaltet";
inline constexpr const char* kKurzschlussAus = "Kurzschlußstrom ausgeschaltet";
inline constexpr const char* kKurzschluss3Aus = "2. Kurzschlußstrom ausgeschaltet";

// Rebuilds the TV table (TVAnzahl, TVB, TVK, TVK3, TVTT) from the chain, row k
// for the k-th TV counted from the head; row 0 stays empty.
void TVTTSetzen(TSchriftfeld& s, const TTeilVerb* tvHead);

// Places the row's label between its boundaries: GVx1AN from the TV whose
// start (section entry 1) is named AnfBez, GVx2AN from the TV whose end
// (section entry 0) is named EndBez; the last match in the chain wins, without
// a match the position stays.
void GVxAbgleichen(TGesamtVerb& g, const TTeilVerb* tvHead);

// What the plan window runs before painting and the dialogs run before they
// show results: first the TV table is rebuilt from the chain, then, when the
// plan has TVs, every row's two formulas are evaluated into GVBB and GVKK and
// its label is placed (GVxAbgleichen). Returns every row with its limit check.
std::vector<GVZeilenErgebnis> EvaluateTotalConnections(TSchriftfeld& s, const TTeilVerb* tvHead);

// The TV table and every evaluated row as key=value lines
// ("SS01.GV[1].GVBB=21", "SS01.GV[1].BetriebUeberGrenze=false").
void DumpTotalConnections(DumpWriter& d, const TSchriftfeld& s, const std::vector<GVZeilenErgebnis>& rows);

} // namespace beb
