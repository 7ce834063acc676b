/*
 * Keeps a list of voltage contributions, KVU, and derives from it the summed voltages, field
 * strengths and weighted voltages of four supply systems. Each call to rFFeld inserts or updates
 * one contribution and then recomputes the totals from the whole list, so earlier contributions
 * keep counting until KVULeeren empties it. BeitragGrund and BeitragFaelle only mark entries that
 * already exist, so they have an effect only after rFFeld has stored the key. Those marks do not
 * change the sums; BeitragText and SummenGrund read them to choose a text in place of a number.
 */
#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/signal/signal.h"

#include <cmath>

namespace beb {

double FeldStaerke(double U, double laenge) {
    // Written as a negated comparison so that a NaN length also returns 0, along with zero and
    // negative ones.
    if (!(laenge > 0.0)) return 0.0;
    const double e = double((long double)U / laenge);
    // A tiny length can push the quotient beyond double range; that gives 0 here, whereas rFFeld
    // keeps its previous strengths.
    return std::isfinite(e) ? e : 0.0;
}

namespace {

// The twelve result fields of one supply system.
struct SystemFields {
    // The members are references, so writing through them changes the TSignal results directly.
    // All have the same type, so a swapped position in the initialisers in rFFeld would still
    // compile.
    double& UB;
    double& UK;
    double& UK3;
    double& EB;
    double& EK;
    double& EK3;
    double& rFKB;
    double& rFKK;
    double& rFKK3;
    double& rUB;
    double& rUK;
    double& rUK3;
};

} // namespace

// Marks the entry as invalid with a reason; an empty reason lifts the mark, because the readers
// test only for emptiness.
void TSignal::BeitragGrund(const std::string& tv, const std::string& grund) {
    const std::string key = cutChars(tv, 4);
    for (TrFFeld& k : KVU)
        if (k.TVRF == key) k.Grund = grund;
}

// Returns the first invalid entry, skipping the one with the given key; an empty argument skips
// none. The pointer refers into KVU, so it must not be held across rFFeld or KVULeeren.
const TrFFeld* TSignal::UngueltigerBeitrag(const std::string& ausser) const {
    const std::string key = cutChars(ausser, 4);
    for (const TrFFeld& k : KVU)
        if (!k.Grund.empty() && (ausser.empty() || k.TVRF != key)) return &k;
    return nullptr;
}

void TSignal::BeitragFaelle(const std::string& tv, bool ausB, bool ausK, bool ausK3) {
    const std::string key = cutChars(tv, 4);
    for (TrFFeld& k : KVU)
        if (k.TVRF == key) k.Aus = {ausB, ausK, ausK3};
}

std::string TSignal::BeitragText(const TrFFeld& e, int fall, const char* pattern) {
    // The order matters: an invalid entry hides its excluded cases, and an excluded case hides its
    // number.
    if (!e.Grund.empty()) return kBeitragUngueltig;
    if (fall >= 0 && fall < 3 && e.Aus[std::size_t(fall)]) return kFallAus;
    const double u = fall == 0 ? e.UB : fall == 1 ? e.UK : e.UK3;
    return FormatFloat(pattern, u);
}

// An empty result means there is nothing to report against the sum. One invalid entry in any
// system blocks the sums of all four.
std::string TSignal::SummenGrund(int sys, int fall) const {
    if (UngueltigerBeitrag()) return kBeitragUngueltig;
    if (fall < 0 || fall > 2) return {};
    int mit = 0, ohne = 0;
    for (const TrFFeld& k : KVU) {
        if (k.SystemOrd != sys) continue;
        ++(k.Aus[std::size_t(fall)] ? ohne : mit);
    }
    if (ohne == 0) return {};
    // Cases 0 and 1 are reported as soon as one entry is excluded, case 2 only when all entries of
    // the system are. With two entries, one of them excluded, case 0 gives kSummeNichtBerechnet
    // and case 2 gives an empty text.
    if (fall < 2) return kSummeNichtBerechnet;
    return mit == 0 ? kFallAus : std::string();
}

// Four systems of 12 fields, three overall voltages and the length make 52. Adding a field means
// raising the size; a size too large leaves null member pointers that KVULeeren would dereference.
const std::array<double TSignal::*, 52> TSignal::Ergebnisse = {
    &TSignal::UBZ,    &TSignal::UKZ,    &TSignal::UK3Z,    &TSignal::EBZ,    &TSignal::EKZ,    &TSignal::EK3Z,
    &TSignal::rFKBZ,  &TSignal::rFKKZ,  &TSignal::rFKK3Z,  &TSignal::rUBZ,   &TSignal::rUKZ,   &TSignal::rUK3Z,
    &TSignal::UBD,    &TSignal::UKD,    &TSignal::UK3D,    &TSignal::EBD,    &TSignal::EKD,    &TSignal::EK3D,
    &TSignal::rFKBD,  &TSignal::rFKKD,  &TSignal::rFKK3D,  &TSignal::rUBD,   &TSignal::rUKD,   &TSignal::rUK3D,
    &TSignal::UB50,   &TSignal::UK50,   &TSignal::UK350,   &TSignal::EB50,   &TSignal::EK50,   &TSignal::EK350,
    &TSignal::rFKB50, &TSignal::rFKK50, &TSignal::rFKK350, &TSignal::rUB50,  &TSignal::rUK50,  &TSignal::rUK350,
    &TSignal::UBS4,   &TSignal::UKS4,   &TSignal::UK3S4,   &TSignal::EBS4,   &TSignal::EKS4,   &TSignal::EK3S4,
    &TSignal::rFKBS4, &TSignal::rFKKS4, &TSignal::rFKK3S4, &TSignal::rUBS4,  &TSignal::rUKS4,  &TSignal::rUK3S4,
    &TSignal::UGB,    &TSignal::UGK,    &TSignal::UGK3,    &TSignal::Feldlaenge};

void TSignal::KVULeeren() {
    KVU.clear();
    KVUZahl = 0;
    OLZahl = 0;
    for (double TSignal::*e : Ergebnisse) this->*e = 0;
}

void TSignal::rFFeld(double& KUBZ, double& KUKZ, double& KUK3Z, double& KUBD, double& KUKD, double& KUK3D,
                     double& KUB50, double& KUK50, double& KUK350, double& KUBS4, double& KUKS4, double& KUK3S4,
                     double& l, double uTB, double uTK, double uTK3, std::int32_t sol, bool fet, bool pluss,
                     bool gegg, const std::string& BetTV, const std::string& Bet) {
    // The row order fixes the system numbers: SystemOrd 1 to 4 selects rows 0 to 3, and row 2 is
    // the 50 Hz system.
    SystemFields sys[4] = {
        {UBZ, UKZ, UK3Z, EBZ, EKZ, EK3Z, rFKBZ, rFKKZ, rFKK3Z, rUBZ, rUKZ, rUK3Z},
        {UBD, UKD, UK3D, EBD, EKD, EK3D, rFKBD, rFKKD, rFKK3D, rUBD, rUKD, rUK3D},
        {UB50, UK50, UK350, EB50, EK50, EK350, rFKB50, rFKK50, rFKK350, rUB50, rUK50, rUK350},
        {UBS4, UKS4, UK3S4, EBS4, EKS4, EK3S4, rFKBS4, rFKKS4, rFKK3S4, rUBS4, rUKS4, rUK3S4},
    };
    double* out[4][3] = {{&KUBZ, &KUKZ, &KUK3Z},
                         {&KUBD, &KUKD, &KUK3D},
                         {&KUB50, &KUK50, &KUK350},
                         {&KUBS4, &KUKS4, &KUK3S4}};

    OLZahl = 0;

    // The key is stored cut to 4 characters; compare with the cut key so a
    // longer one updates its entry instead of adding a new one every call.
    const std::string key = cutChars(BetTV, 4);
    const std::string bez = cutChars(Bet, 50);
    bool found = false;
    for (TrFFeld& k : KVU) {
        if (k.TVRF != key) continue;
        found = true;
        // Grund and Aus are left alone, so marks set earlier survive an update.
        k.Bez = bez;
        k.SystemOrd = sol;
        k.UB = uTB;
        k.UK = uTK;
        k.UK3 = uTK3;
        // Must be read before l is overwritten with the total length further down. A caller has to
        // set l again before each call, or the total is stored as the next entry's length.
        k.ll1 = l;
        k.LPlus = pluss;
        k.FGeg = gegg;
    }
    if (!found) {
        TrFFeld k;
        k.TVRF = key;
        k.Bez = bez;
        k.SystemOrd = sol;
        k.SystemFreq = fet;
        k.UB = uTB;
        k.UK = uTK;
        k.UK3 = uTK3;
        k.ll1 = l;
        k.LPlus = pluss;
        k.FGeg = gegg;
        KVU.push_back(k);
    }
    KVUZahl = std::int32_t(KVU.size());

    // The sums are rebuilt from the whole list, so without this reset every call would add the old
    // contributions again.
    for (SystemFields& s : sys) s.UB = s.UK = s.UK3 = 0.0;
    Feldlaenge = 0.0;

    long double len = 0.0L;
    for (const TrFFeld& k : KVU)
        if (k.LPlus) len += k.ll1;
    Feldlaenge = double(len);
    // With no entry flagged LPlus, the first entry's length stands in. The list cannot be empty
    // here, since the key was just updated or appended. Flagged lengths 3 and 5 with an unflagged
    // 2 give 8.
    if (Feldlaenge == 0.0) Feldlaenge = KVU.front().ll1;

    for (const TrFFeld& k : KVU) {
        // Entries with another system number add no voltage, though their length has already been
        // counted.
        if (k.SystemOrd < 1 || k.SystemOrd > 4) continue;
        SystemFields& s = sys[k.SystemOrd - 1];
        // Opposing contributions are subtracted, so 10 followed by an opposing 4 leaves 6, and a
        // sum can become negative.
        if (k.FGeg) {
            s.UB -= k.UB;
            s.UK -= k.UK;
            s.UK3 -= k.UK3;
        } else {
            s.UB += k.UB;
            s.UK += k.UK;
            s.UK3 += k.UK3;
        }
        *out[k.SystemOrd - 1][0] = s.UB;
        *out[k.SystemOrd - 1][1] = s.UK;
        *out[k.SystemOrd - 1][2] = s.UK3;
    }
    // Hands the total back through the parameter that brought in the single length.
    l = Feldlaenge;

    // Root of the sum of squares across the four systems: 3, 4, 0 and 0 give 5. The sign of a
    // system's sum is lost.
    auto root = [](double a, double b, double c, double d) {
        return double(std::sqrt((long double)a * a + (long double)b * b + (long double)c * c + (long double)d * d));
    };
    UGB = root(UBZ, UBD, UB50, UBS4);
    UGK = root(UKZ, UKD, UK50, UKS4);
    UGK3 = root(UK3Z, UK3D, UK350, UK3S4);

    for (int i = 0; i < 4; ++i) {
        SystemFields& s = sys[i];
        // A length of 0 (or one so small the quotient overflows) keeps the
        // previous field strengths instead of turning them infinite.
        if (Feldlaenge > 0.0) {
            const double eb = double((long double)s.UB / Feldlaenge);
            const double ek = double((long double)s.UK / Feldlaenge);
            const double ek3 = double((long double)s.UK3 / Feldlaenge);
            // The three cases are accepted together, so one overflow keeps all three old values.
            if (std::isfinite(eb) && std::isfinite(ek) && std::isfinite(ek3)) {
                s.EB = eb;
                s.EK = ek;
                s.EK3 = ek3;
            }
        }
        // The 16,7 Hz systems always read the 16,7 Hz curve, whatever the
        // frequency of the calling partial connection; system 50 the 50 Hz one.
        const bool f = i != 2;
        // The factors depend on the field strengths, so these must be settled first.
        s.rFKB = rFFF(s.EB, rFFaktor, f);
        s.rFKK = rFFF(s.EK, rFFaktor, f);
        s.rFKK3 = rFFF(s.EK3, rFFaktor, f);
        s.rUB = double((long double)s.rFKB * s.UB);
        s.rUK = double((long double)s.rFKK * s.UK);
        s.rUK3 = double((long double)s.rFKK3 * s.UK3);
    }

    int n = 0;
    for (const SystemFields& s : sys)
        if (s.UB > 0 || s.UK > 0 || s.UK3 > 0) ++n;
    // Counts systems with at least one positive sum and reports a lone one as 0, so OLZahl is 0 or
    // 2 to 4.
    OLZahl = n < 2 ? 0 : n;
    rF50Zeigen = UB50 > 0 || UK50 > 0 || UK350 > 0;
}

} // namespace beb
