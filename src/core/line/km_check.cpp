/*
 * Checks the five km tables of a line against its limits and its direction, and refreshes their
 * reference kms on the way. One routine serves tables whose sections adjoin, one serves sections
 * that may leave gaps, and one serves single points. Element 0 of a table is no row and gets no
 * message, so the row number in a message is the index in the vector. KmTabellenPruefen lets the
 * routines write into the line's own tables, while KmMeldungen hands them copies. Steigung picks
 * the set of comparisons, since kms decrease from start to end on a falling line.
 */
#include "core/line/km_check.h"

#include "core/line/strecke.h"

#include <string>

namespace beb {

namespace {

std::string Meldung(const char* wort, int r, const char* suffix) {
    return std::string(wort) + std::to_string(r) + suffix;
}

// Kappa, Gleis and Erder: adjoining sections that cover the line; only the
// to-km of a row is tested, its from-km being the previous row's to-km.
template <class T> std::vector<std::string> DeckendPruefen(const TStrecke& s, std::vector<T>& t) {
    std::vector<std::string> m;
    if (t.empty()) return m;
    const TPlanStrecke& p = s.PlanStrecke;
    t[0].AnfBkm = BezugsKm(s, t[0].Anfkm);
    const std::size_t n = t.size();
    // With element 0 alone there is no last row, and t[n - 1] would be element 0 itself. The
    // closing must come before the loop, so that the tests and EndBkm use the new to-km: if
    // element 0 has Anfkm 20, a last row typed to 18 is tested as 20 and keeps 20.
    if (n >= 2) {
        t[n - 1].Endkm = t[0].Anfkm;
        t[n - 1].EndBkm = t[0].AnfBkm;
    }
    for (std::size_t i = 1; i < n; ++i) {
        T& z = t[i];
        z.AnfBkm = BezugsKm(s, z.Anfkm);
        z.EndBkm = BezugsKm(s, z.Endkm);
        const int r = int(i);
        // The tests are independent, so one row can give several messages. On a rising line from
        // 10 to 20, a row from 12 to 8 gives two: 8 < 10 and 8 < 12. A km equal to a limit passes.
        if (p.Steigung) {
            if (z.Endkm < p.Anfkm) m.push_back(Meldung("Zeile ", r, " bis km < Streckenbeginn"));
            if (z.Endkm > p.Endekm) m.push_back(Meldung("Zeile ", r, " bis km > Streckenende"));
            if (z.Endkm < z.Anfkm) m.push_back(Meldung("Zeile ", r, " bis km < Abschnittsanfang"));
        } else {
            if (z.Endkm > p.Anfkm) m.push_back(Meldung("Zeile ", r, " bis km > Streckenbeginn"));
            if (z.Endkm < p.Endekm) m.push_back(Meldung("Zeile ", r, " bis km < Streckenende"));
            if (z.Endkm > z.Anfkm) m.push_back(Meldung("Zeile ", r, " bis km > Abschnittsanfang"));
        }
    }
    return m;
}

// These sections need not touch, so the from-km is tested too and the last row is not closed at
// the line end. A gap between two rows gives no message, an overlap does.
std::vector<std::string> SeilPruefen(const TStrecke& s, std::vector<TSeilDaten>& t) {
    std::vector<std::string> m;
    if (t.empty()) return m;
    const TPlanStrecke& p = s.PlanStrecke;
    t[0].AnfBkm = BezugsKm(s, t[0].Anfkm);
    for (std::size_t i = 1; i < t.size(); ++i) {
        TSeilDaten& z = t[i];
        z.AnfBkm = BezugsKm(s, z.Anfkm);
        z.EndBkm = BezugsKm(s, z.Endkm);
        const int r = int(i);
        if (p.Steigung) {
            if (z.Anfkm < p.Anfkm) m.push_back(Meldung("Zeile ", r, " von km < Streckenbeginn"));
            if (z.Endkm < p.Anfkm) m.push_back(Meldung("Zeile ", r, " bis km < Streckenbeginn"));
            if (z.Endkm > p.Endekm) m.push_back(Meldung("Zeile ", r, " bis km > Streckenende"));
            if (z.Anfkm > p.Endekm) m.push_back(Meldung("Zeile ", r, " von km > Streckenende"));
            // Row 1 has no row before it; t[0] is no section, so its Endkm must not be compared.
            // With row 1 from 5 to 8, row 2 from 7 is reported, while from 8 or 9 it passes.
            if (r > 1 && z.Anfkm < t[i - 1].Endkm) m.push_back(Meldung("Zeile ", r, " von km < Vorabschnittsende"));
            if (z.Endkm < z.Anfkm) m.push_back(Meldung("Zeile ", r, " bis km < Abschnittsanfang"));
        } else {
            if (z.Anfkm > p.Anfkm) m.push_back(Meldung("Zeile ", r, " von km > Streckenbeginn"));
            if (z.Endkm > p.Anfkm) m.push_back(Meldung("Zeile ", r, " bis km > Streckenbeginn"));
            if (z.Endkm < p.Endekm) m.push_back(Meldung("Zeile ", r, " bis km < Streckenende"));
            if (z.Anfkm < p.Endekm) m.push_back(Meldung("Zeile ", r, " von km < Streckenende"));
            if (r > 1 && z.Anfkm > t[i - 1].Endkm) m.push_back(Meldung("Zeile ", r, " von km > Vorabschnittsende"));
            if (z.Endkm > z.Anfkm) m.push_back(Meldung("Zeile ", r, " bis km > Abschnittsanfang"));
        }
    }
    return m;
}

// An entry here is a single km, so only the two line limits count. The entries are not compared
// with each other and may stand in any order.
std::vector<std::string> FehlerPruefen(const TStrecke& s, std::vector<TkmFehler>& t) {
    std::vector<std::string> m;
    if (t.empty()) return m;
    const TPlanStrecke& p = s.PlanStrecke;
    t[0].FehlBkm = BezugsKm(s, t[0].Fehlkm);
    for (std::size_t i = 1; i < t.size(); ++i) {
        TkmFehler& z = t[i];
        z.FehlBkm = BezugsKm(s, z.Fehlkm);
        const int r = int(i);
        if (p.Steigung) {
            if (z.Fehlkm < p.Anfkm) m.push_back(Meldung("Abschnitt ", r, " von km-Eingabe < Streckenbeginn"));
            if (z.Fehlkm > p.Endekm) m.push_back(Meldung("Abschnitt ", r, " von km-Eingabe > Streckenende"));
        } else {
            if (z.Fehlkm > p.Anfkm) m.push_back(Meldung("Abschnitt ", r, " von km-Eingabe > Streckenbeginn"));
            if (z.Fehlkm < p.Endekm) m.push_back(Meldung("Abschnitt ", r, " bis km-Eingabe < Streckenende"));
        }
    }
    return m;
}

} // namespace

// With Bezugkm 100 and Startkm 10, km 12.5 becomes 102.5 on a rising line and 97.5 on a falling
// one.
double BezugsKm(const TStrecke& s, double km) {
    return TAtom::Umkm(s.PlanStrecke.Bezugkm, km, s.PlanStrecke.Startkm, s.PlanStrecke.Steigung);
}

std::vector<std::string> KappaTabellePruefen(TStrecke& s) { return DeckendPruefen(s, s.Kappa); }
std::vector<std::string> GleisTabellePruefen(TStrecke& s) { return DeckendPruefen(s, s.Gleis); }
std::vector<std::string> ErderTabellePruefen(TStrecke& s) { return DeckendPruefen(s, s.Erder); }
std::vector<std::string> SeilTabellePruefen(TStrecke& s) { return SeilPruefen(s, s.Seil); }
std::vector<std::string> FehlerTabellePruefen(TStrecke& s) { return FehlerPruefen(s, s.Fehler); }

KmPruefung KmMeldungen(const TStrecke& s) {
    // The same check on copies of the tables: the line stays as it is.
    KmPruefung k;
    // The routines write reference kms and the closed last to-km into the table they get, which a
    // const line does not allow; hence a copy of each table.
    auto kappa = s.Kappa;
    auto gleis = s.Gleis;
    auto seil = s.Seil;
    auto erder = s.Erder;
    auto fehler = s.Fehler;
    k.Kappa = DeckendPruefen(s, kappa);
    k.Gleis = DeckendPruefen(s, gleis);
    k.Seil = SeilPruefen(s, seil);
    k.Erder = DeckendPruefen(s, erder);
    k.Fehler = FehlerPruefen(s, fehler);
    return k;
}

// Each check writes only its own table and reads otherwise just PlanStrecke, so no check depends
// on the result of another.
KmPruefung KmTabellenPruefen(TStrecke& s) {
    KmPruefung k;
    k.Kappa = KappaTabellePruefen(s);
    k.Gleis = GleisTabellePruefen(s);
    k.Seil = SeilTabellePruefen(s);
    k.Erder = ErderTabellePruefen(s);
    k.Fehler = FehlerTabellePruefen(s);
    return k;
}

} // namespace beb
