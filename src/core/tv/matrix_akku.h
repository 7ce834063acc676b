#pragma once
#include "core/calc/matte.h"

#include "core/tv/abbeleg.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace beb {

class TTeilVerb;
struct TAbBeleg;
struct TGlOLA;
struct TProfilLeiter;

// Copies the conductor profile p (profile number OBild of the reference line)
// into a section record as the TV calculation does for a section inside that
// track band: counts, shares, drawing geometry, cable depth and distance, and
// per conductor row 1..min(OLALtgZahl, 30) the position (track distance plus
// rail offset), height (conductor height plus track height), type code and
// designation.
void ProfilInBeleg(const TGlOLA& p, int OBild, TAbBeleg& r);
// The same with the conductor rows of p built beforehand (ProfilLeiterVon):
// a record whose rows are empty shares them.
void ProfilInBeleg(const TGlOLA& p, int OBild, TAbBeleg& r, const TProfilLeiter& leiter);
TProfilLeiter ProfilLeiterVon(const TGlOLA& p);

// The fields the coupling matrix reads from a section record (the conductor
// names only when a log is written) with its earlier results, and the
// results it writes back.
MatrixSection MatrixEingabe(const TAbBeleg& r, bool namen);
// The same into a section used before.
void MatrixEingabe(const TAbBeleg& r, bool namen, MatrixSection& s);
// Result rows met before, by their bits: a record whose rows hold the same
// bits as rows met before shares their block instead of taking one of its
// own. The sections of a plan give few distinct results (on a generated
// 12-conductor plan some 250 among 18,000 rows a calculation), and every
// block of its own is two kilobytes of memory, which is slow to come by the
// first time (page faults). Holds at most kMax blocks of each kind; then it
// starts afresh.
class LeiterTeiler {
public:
    static constexpr std::size_t kMax = 1024;
    // ziel takes the rows quelle[1..30].
    void Setzen(TLeiterFeld<double>& ziel, const std::array<double, kMaxLeiter + 1>& quelle) { d_.Setzen(ziel, quelle); }
    void Setzen(TLeiterFeld<Tkoab>& ziel, const std::array<Tkoab, kMaxLeiter + 1>& quelle) { k_.Setzen(ziel, quelle); }
    std::size_t Bloecke() const { return d_.n + k_.n; }

private:
    template <class T> struct Tafel {
        std::unordered_map<std::uint64_t, std::vector<TLeiterFeld<T>>> m;
        std::size_t n = 0;
        void Setzen(TLeiterFeld<T>& ziel, const std::array<T, kMaxLeiter + 1>& quelle);
    };
    Tafel<double> d_;
    Tafel<Tkoab> k_;
};

// Without a table the record takes blocks of its own.
void MatrixAusgabe(const MatrixSection& s, TAbBeleg& r, LeiterTeiler* teiler = nullptr);
// The current cases and the frequency of a TV.
MatrixCurrents MatrixStroeme(const TTeilVerb& Prof);

// The multi-conductor result of section TVABsch of Prof, written into
// Prof.TVBRech[TVABsch]: profile voltages, earth currents, conductor currents
// and voltages of every current case the TV has (cleared for the cases it has
// not), the rails' last currents and the recounted SchienenTVzahl.
// Returns a section error to list ("Abschnitt " + number + " " + text), empty
// if none. A section whose length is not positive is not calculated. Solver
// failures leave as EMatrixError after the record has taken what the cases
// before had written. An index outside the records does nothing.
// `m` is the calculator; its log sink, if set, receives the log.
std::string MatrixAkku(TMatte& m, TTeilVerb& Prof, int TVABsch, LeiterTeiler* teiler = nullptr);

} // namespace beb
