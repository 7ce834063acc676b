#pragma once
#include "core/sheet/schriftfeld.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

// Total-connection formulas.
//
// A formula combines the reduced voltages of partial connections (TVs):
//   linear     (+TF1+TF2*0,8-TF3)
//   geometric  sqrt((+TK1+TK2)²+(+TK5)²)
// A term is a sign, "T", the kind ("F" traction current, "K" short circuit),
// the TV number text and optionally "*" with a three-character weight in
// decimal-comma notation ("0,8", "0,6", "0,5").
//
// The evaluation is a pure function of the formula, the TV table and the kind
// of formula: it holds no state between calls and writes nothing into the
// table. The marks it would set on the TV rows are part of its result, for the
// formula editor to show (ApplyMarks).

// Capacity of the display texts of a component; the evaluation itself always
// uses the whole formula.
inline constexpr std::size_t kFormelAnzeigeCap = 50;

// One component (the part inside one pair of parentheses).
struct TAntGeo {
    // Display texts, cut to kFormelAnzeigeCap characters.
    std::string BerTextE; // "(" + formatted contributions of the first sum + ")"
    std::string BerText3; // the same for the second sum
    std::string TeilText; // the component's text with its parentheses
    // The same texts uncut.
    std::string fullBerTextE;
    std::string fullBerText3;
    std::string fullTeilText;
    double TeilUE = 0.0; // first partial sum, V (operation, or short circuit)
    double TeilU3 = 0.0; // second partial sum, V (operation, or short circuit 3 km further)
};

// What a formula does to one TV row.
struct TVFormelMarks {
    bool markB = false;  // no F term of this TV
    bool markK = false;  // no K term of this TV
    bool markW1 = false; // an F term of this TV in component 0
    bool markW2 = false; // an F term of this TV in component 1
    std::int32_t Wichtung = 0; // 0 none, 1 "0,8", 2 "0,6", 3 "0,5"
};

struct FormelErgebnis {
    double SummNeu = 0.0; // the result, V: the larger of |SummeE| and |Summe3|
    double SummeE = 0.0;  // combined first sums
    double Summe3 = 0.0;  // combined second sums
    bool Wurzel = false;  // geometric addition
    bool Kurz1 = false;   // short-circuit formula
    // Some term names a TV that the table does not hold.
    bool TV0FE = false;
    // Components, component 0 first; always at least one. A linear formula
    // evaluates component 0 only.
    std::vector<TAntGeo> FAnt;
    // Marks per TV row, indexed like the table (entry 0 unused).
    std::vector<TVFormelMarks> marks;
    // Terms whose 3 km voltage is none (the case switched off in the TV),
    // and terms that add one to the 3 km sum.
    std::int32_t Ohne3 = 0;
    std::int32_t Mit3 = 0;
    bool FInAnt0 = false; // component 0 has F terms that matched
    bool FInAnt1 = false; // component 1 has F terms that matched
    // "TF7 fehlt" for every term whose TV is missing, in formula order.
    std::vector<std::string> fehlt;
    // "TF7 nicht berechnet" / "TF7 Fehler: <reason>" for every term whose TV
    // has no valid result, "TF7 Fahrstrom ausgeschaltet" for every term
    // whose case the TV does not compute, and "TF7 mehrdeutig: ..." for
    // every term whose number several TVs hold, in formula order.
    std::vector<std::string> ungueltig;
    // What the formula editor would not write: a formula of another form
    // ("Formel ungültig ab Zeichen 12"), a weight other than "0,8", "0,6",
    // "0,5" ("TF1*0.8 Wichtung ungültig": counted unweighted, so the total
    // never comes out low). The result is then no result of the plan (Grund).
    std::vector<std::string> fehler;

    // Why the result is no voltage of the plan as it is now: the first
    // missing or invalid term; empty when every term is a result.
    std::string Grund() const {
        if (!fehlt.empty()) return fehlt.front();
        if (!fehler.empty()) return fehler.front();
        if (!ungueltig.empty()) return ungueltig.front();
        return {};
    }
};

// Where the formula leaves the form the formula editor writes: "" for a
// formula of that form, else "Formel ungültig ab Zeichen N" (N counted
// from 1). The form: "(" terms ")", or "sqrt(" components each followed by
// "²" and joined by "+" ")"; a term is a sign, "T", "F" or "K", the TV's
// number and perhaps "*" with a weight of three characters.
std::string FormelFormFehler(std::string_view formel);

// Splits a formula into its component texts (with their parentheses) and
// tells whether it is geometric. The empty formula gives one empty component.
std::vector<std::string> Formelzerlegen(std::string_view FForO, bool& Wurzel);

// Evaluates formula FFF against TV rows 1..TVAnzahl of TVTT (row 0 is never
// read; a count beyond the table is clamped). GVKurz marks a short-circuit
// formula: it decides the marks, never the value. Never throws on any text.
FormelErgebnis AkkuGV(std::string_view FFF, const std::vector<TAntVerb>& TVTT, std::int32_t TVAnzahl,
                      bool GVKurz);

// A term whose case is switched off in its TV, as the breakdowns show it
// in place of a voltage ("+F1 n. ber.").
inline constexpr const char* kTermNichtBerechnet = "n. ber.";

// A term's contribution as the breakdowns and the insert list show it:
// its sign, then the voltage in "#,##0.0V"; one that shows as 0,0 V is
// "+0,0V" whatever the term's sign.
std::string BeitragText(bool negativ, double v);

// Writes the marks and weightings of a result into the TV rows it was
// computed from (for the formula editor).
void ApplyMarks(std::vector<TAntVerb>& TVTT, const FormelErgebnis& e);

} // namespace beb
