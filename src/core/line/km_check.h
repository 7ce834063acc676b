#pragma once
#include <string>
#include <vector>

namespace beb {

class TStrecke;

// The messages of one check of a line's five km tables, one list per table
// page, in row order.
struct KmPruefung {
    std::vector<std::string> Kappa;
    std::vector<std::string> Gleis;
    std::vector<std::string> Seil;
    std::vector<std::string> Erder;
    std::vector<std::string> Fehler;
};

// The reference km of a km of the line: Bezugkm + (km - Startkm) on a rising
// line, Bezugkm - (km - Startkm) on a falling one, to three decimals.
double BezugsKm(const TStrecke& s, double km);

// One table each: recomputes the reference kms of element 0 and of every
// row; Kappa, Gleis and Erder also close their last row at the line end
// (element 0's Anfkm). Returns the messages of the rows whose kms lie outside
// the line or run against its direction. Nothing typed is refused.
std::vector<std::string> KappaTabellePruefen(TStrecke& s);
std::vector<std::string> GleisTabellePruefen(TStrecke& s);
std::vector<std::string> SeilTabellePruefen(TStrecke& s);
std::vector<std::string> ErderTabellePruefen(TStrecke& s);
std::vector<std::string> FehlerTabellePruefen(TStrecke& s);

// All five, in the order Kappa, Gleis, Seil, Erder, Fehler.
KmPruefung KmTabellenPruefen(TStrecke& s);
// The messages the five checks would give, the line left as it is (its last
// sections taken as closed at the line end).
KmPruefung KmMeldungen(const TStrecke& s);

} // namespace beb
