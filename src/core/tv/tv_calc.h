#pragma once
#include "core/tv/abbeleg.h"
#include "core/tv/abschnitt.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
// A section outside every soil band (or in a band of conductivity 0)
// would induce nothing: the text the multi-conductor calculation uses too.
inline constexpr const char* kFehlerKappaFehlt = "Bodenleitfähigkeit fehlt";
// Boundaries at the same kilometre: the section induces nothing.
inline constexpr const char* kFehlerLaengeNull = "Abschnittslänge 0 km";
// A TV without a reference line has neither lengths nor soil.
inline constexpr const char* kFehlerBezugsstrecke = "Bezugsstrecke fehlt";
// A length that is no number (a damaged kilometre); it counts as 0.
inline constexpr const char* kFehlerLaengeUngueltig = "Abschnittslänge ungültig";
// The multi-conductor calculation cannot take the section's profile.
inline constexpr const char* kFehlerOhneHinleiter = "Profil ohne Hinleiter";
inline constexpr const char* kFehlerLeiterdaten = "Leiterdaten ungültig";
// A voltage that came out as no number; it counts as 0.
inline constexpr const char* kFehlerSpannung = "Spannung nicht berechenbar";
// A TV without one of its boundary signals has no stretch to compute.
inline constexpr const char* kFehlerAnfangssignal = "Anfangssignal fehlt, keine Spannung berechnet";
inline constexpr const char* kFehlerEndsignal = "Endsignal fehlt, keine Spannung berechnet";
// The end signal lies before the start signal on the reference line.
inline constexpr const char* kFehlerRichtung = "Endsignal liegt vor dem Anfangssignal, keine Spannung berechnet";
// Sections whose kilometres are out of order: each stretch counts once.
inline constexpr const char* kFehlerGegenRichtung = "läuft gegen die Richtung der TV, keine Spannung";
inline constexpr const char* kFehlerUeberlappt = "überlappt einen Abschnitt davor, keine Spannung";
inline constexpr const char* kFehlerLuecke = "Lücke vor dem Abschnitt";
inline constexpr const char* kFehlerNichtBisEnde = "Abschnitte reichen nicht bis zum Ende der TV";
// Automatic calculation switched off: sections are built, voltages not computed.
inline constexpr const char* kFehlerBerechnungAus = "Berechnung ausgeschaltet, Spannungen nicht berechnet";
// Said after a multi-conductor error whose section took the simple formula.
inline constexpr const char* kWertNachFormel = ", Wert nach Modul 819.0803";

// Short-circuit currents act with this share.
inline constexpr double kKurzschlussFaktor = 0.7;

// Angular frequency as the simple formula takes it.
inline double Omega(bool f16) { return f16 ? 104.72 : 314.16; }

// Mutual inductance in μH/km for the dimensionless distance x (x > 0).
double NMMvonNXX(double x);

// Section error lines as the dialog lists them.
std::string AbschnittFehlerZeile(int l, const std::string& text);
// Adds a section error to a record's text: after a blank unless the text
// before ends in one, as the texts of length and distance are joined; cut to
// the record's capacity.
void FehlerAnhaengen(std::string& text, const std::string& more);

// Reference-axis kilometres of the band ends of a line, taken from the
// bands' own kilometres as the sections take theirs. A band's stored
// reference km may lie between the rounded ones (a file's or a hand-made
// value); the sections' boundaries never do, and a band compared by its
// stored value would split its section anew on every calculation and leave
// the pieces outside every band. Entry j belongs to row j of the table.
struct BandBezugsKm {
    struct Band {
        double Anf = 0.0, End = 0.0;
    };
    // The bands of one table. Ordered: starts and ends never fall from row to
    // row and are numbers, so the bands that hold a stretch are a run of
    // rows found by halving (the line tables are entered so).
    struct Tabelle {
        std::vector<Band> b; // entry j belongs to row j; entry 0 to no band
        bool geordnet = false;

        // f(j) for every row j whose band holds [anf, end] (anf >= its start
        // and end <= its end), in row order.
        template <class F> void Halten(double anf, double end, F f) const;
    };
    // A section boundary that a band end makes: its reference km, its own km
    // and the plan x of the band's boundary.
    struct Grenze {
        double X = 0.0;
        double km = 0.0;
        std::int32_t x = 0;
    };
    // The boundaries of one kind, rows 1 .. in order, and their places: each
    // reference km once, ascending, with the plan x of its last boundary.
    struct Grenzen {
        std::vector<Grenze> g;
        std::vector<std::pair<double, std::int32_t>> orte;

        // The plan x of the last boundary at X, or null when none lies there.
        const std::int32_t* An(double X) const;
    };
    Tabelle Kappa, Gleis, Seil, Erder;
    // Per row of the track table, the conductor rows of its profile.
    std::vector<TProfilLeiter> Leiter;
    Grenzen KappaEnden, GleisEnden, SeilAnfaenge, SeilEnden, ErderEnden;
};

template <class F> void BandBezugsKm::Tabelle::Halten(double anf, double end, F f) const {
    const std::size_t n = b.size();
    if (!geordnet) {
        for (std::size_t j = 1; j < n; ++j)
            if (anf >= b[j].Anf && end <= b[j].End) f(j);
        return;
    }
    if (anf != anf || end != end) return; // no number lies in a band
    // Rows whose start is at most anf are 1 .. p - 1; rows whose end is at
    // least end are q ..
    std::size_t lo = 1, hi = n;
    while (lo < hi) {
        const std::size_t m = lo + (hi - lo) / 2;
        if (b[m].Anf > anf) hi = m; else lo = m + 1;
    }
    const std::size_t p = lo;
    lo = 1, hi = n;
    while (lo < hi) {
        const std::size_t m = lo + (hi - lo) / 2;
        if (b[m].End < end) lo = m + 1; else hi = m;
    }
    for (std::size_t j = lo; j < p; ++j) f(j);
}

BandBezugsKm BandBezugsKmVon(const TStrecke& line);

// Section inputs taken from the reference line: soil, tracks and profile,
// ropes, earthing, discontinuities and near zones. Every section's record
// is emptied first, so a deleted band leaves no trace.
void StreckenDatenSetzen(TTeilVerb& t, const TStrecke& line, const BandBezugsKm& bkm);

// Reset of the per-run values, then length and distances of one section,
// with their error texts in Fehlertext. A distance or length that gives no
// valid voltage puts the section's Ergebnis in error.
void LaengeUndAbstand(const TAbschnitt& S, TAbBeleg& R);
// Rail and rope factors by track class and near zones.
void SchienenUndSeilFaktoren(TAbBeleg& R, bool rETeil2018);
// x and mutual inductance; false (with NXX and NMM 0) for a soil
// conductivity that has no root.
bool Gegeninduktivitaet(TAbBeleg& R, bool f16);
// Gegeninduktivitaet with the values of the soil conductivities and
// distances met last kept: the sections of a plan share a few of them, and
// every calculation computes each section twice. The values are the very
// ones Gegeninduktivitaet gives.
class GegeninduktivitaetSpeicher {
public:
    bool Rechnen(TAbBeleg& R, bool f16);

private:
    struct Eintrag {
        std::uint64_t kappa = 0, abstand = 0;
        bool f16 = false, belegt = false;
        double nxx = 0.0, nmm = 0.0;
    };
    std::array<Eintrag, 512> e_{};
};
// Why the multi-conductor calculation can give section R no value (a profile
// without a conductor that carries the feeding current, conductor or cable
// data that are no numbers), or null.
const char* MehrleiterUnmoeglich(const TAbBeleg& R);
// The first input of section S (of TV t on its line) outside its row of the
// rule table, as the section's reason; empty when every input holds.
std::string EingabeAusserhalb(const TTeilVerb& t, const TAbschnitt& S, const TAbBeleg& R, const TStrecke& line);
// The first km of the line's bands, discontinuities or axis outside its row.
std::string StreckenKmAusserhalb(const TStrecke& line);
// A conductor whose code the profile table does not know: the warning.
std::string UnbekannteLeiterart(const TAbBeleg& R);
// Near-zone factors of the multi-conductor result.
void Nahfaktoren(TAbBeleg& R, bool NahbereichAn);
// The three current cases of one section; adds to the TV's totals. A voltage
// that comes out as no number counts as 0 and makes the result false. A
// section of negative length (a kilometre gap) nets its voltage with either
// method: the multi-conductor magnitude, computed over the length's amount,
// takes the length's sign as the simple formula's product does.
bool Spannungen(TTeilVerb& t, TAbBeleg& R);

// What a computed TV must satisfy, for the tests to check after every
// calculation: finite totals; for a TV whose result is valid, sections that
// are all computed, counted ones covering its stretch exactly once, and no
// negative voltage but from a section of negative length. Empty when sound.
std::vector<std::string> ErgebnisPruefen(const TTeilVerb& t);

} // namespace beb
