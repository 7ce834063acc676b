/*
 * Computes how a feeding current spreads over the conductors of a line section and what voltages
 * the currents induce in a cable beside it. MatrixAkku runs up to three current cases:
 * MatrixSetzen builds the linear system, Iterieren solves it repeatedly through MatrixBerechnen
 * while the rail impedances follow their currents, and Verteilung turns the solution MXX into
 * currents and voltages in the section. Sec must point at the section during all of this. Without
 * a log, solved systems and their distributions can be kept under their exact inputs and reused,
 * as are several intermediate values.
 */
#include "core/calc/matte.h"

#include "core/base/numtext.h"
#include "core/calc/coupling_checks.h"
#include "core/calc/x87.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace beb {

namespace {

// The results hang on these rounded values, so more digits would change them. MatrixSetzen prints
// pi and mue0 from literals of its own, which must be changed along with these.
constexpr long double kPi = 3.1416L;
constexpr long double kMue0 = 1.25664e-6L;
constexpr long double kKappaAl = 35.38069629210303L;
constexpr long double kKappaCu = 55.99104143337066L;
constexpr long double kKappaBz = 35.99712023038157L;

std::string FF(const char* pattern, long double v) { return FormatFloat(pattern, double(v)); }
std::string Txt(double v) { return FloatToStr(v); }
std::string Int(long long v) { return IntToStr(v); }

Tkoxx Ko(long double re, long double im = 0) { return Tkoxx{re, im, 0}; }

// KoDiv leaves its output alone when the divisor is 0, and r starts as 0, so the reciprocal of 0
// is 0: such a conductor adds nothing to a sum of admittances.
Tkoxx Kehrwert(const Tkoxx& z) {
    Tkoxx r;
    KoDiv(Ko(1), z, r);
    return r;
}

// Conductor kinds with an impedance of their own.
enum class Art { Keine, Fahrdraht, AlSt, Cu240, Cu120, Cu95, Cu70, Hangseil, Traeger, Schiene };

struct Zuordnung {
    Art art = Art::Keine;
    bool hin = false; // forward conductor (carries the feeding current)
    int schiene = -1; // rail profile index
};

// The code settles kind and role together: 2 and 15 are the same AlSt conductor, once forward and
// once not. A rail's sign does not change its impedance, it picks the left or right current array
// elsewhere. Unknown codes get Keine.
Zuordnung ArtVon(int code) {
    switch (code) {
    case 1: case 5: case 6: return {Art::Fahrdraht, true};
    case 2: case 3: return {Art::AlSt, true};
    case 4: return {Art::Cu240, true};
    case -1: return {Art::Hangseil, true};
    case -6: return {Art::Traeger, true};
    case 9: case -9: return {Art::Schiene, false, 0};
    case 10: case -10: return {Art::Schiene, false, 1};
    case 11: case -11: return {Art::Schiene, false, 2};
    case 12: case -12: return {Art::Schiene, false, 3};
    case 15: return {Art::AlSt, false};
    case 21: return {Art::Cu240, false};
    case 22: return {Art::Cu120, false};
    case 23: return {Art::Cu95, false};
    case 24: return {Art::Cu70, false};
    default: return {};
    }
}

// Impedances of the round conductors for one frequency and soil.
struct Rundleiter {
    long double S;   // cross-section, mm²
    long double r;   // radius, mm
    Tkoxx Z;         // Ohm/km
    Tkoxx Y;         // 1/Z
};

// The self impedance per kilometre with return through the earth. re is the earth's share of the
// resistance; delta comes in metres and r in millimetres, hence the 1000 in the logarithm. For
// Cu240 at 50 Hz and 0.01 S/m, delta is 931 m and r 8.74 mm, so X = (11.576 + 0.25) * 0.062832 =
// 0.743 Ohm/km.
Rundleiter RundBerechnen(long double S, long double Rc, long double r, long double re, long double delta, long double f) {
    Rundleiter l{S, r, {}, {}};
    l.Z = Ko(re + Rc, (x87::Ln(delta * 1000 / r) + 0.25L) * f * kMue0 * 1000);
    l.Y = Kehrwert(l.Z);
    return l;
}

// The frequency- and soil-independent data of a round conductor.
struct RundKonst {
    long double S, Rc, r; // cross-section mm², resistance Ohm/km, radius mm
};

// aeq shrinks the conducting area in the resistance while the radius stays geometric: 240 mm² with
// 0.772 gives 1000 / (240 * 0.772 * 55.99) = 0.0964 Ohm/km.
RundKonst Kupfer(long double S, long double aeq) {
    const long double r = std::sqrt(S / kPi);
    return {S, 1000 / (r * kPi * r * aeq * kKappaCu), r};
}

RundKonst RundKonstBerechnen(Art a) {
    switch (a) {
    case Art::AlSt: {
        const long double r = std::sqrt(217 / kPi);
        return {217, 0.1571L, r};
    }
    case Art::Cu240: return Kupfer(240, 0.772L);
    case Art::Cu120: return Kupfer(120, 0.758L);
    case Art::Cu95: return Kupfer(95, 0.758L);
    case Art::Cu70: return Kupfer(70, 0.758L);
    case Art::Fahrdraht: return Kupfer(100, 0.7788L);
    case Art::Hangseil: {
        const long double r = std::sqrt(50 / kPi);
        return {50, 1000 / (r * kPi * r * 0.726L * kKappaBz), r};
    }
    case Art::Traeger: {
        const long double r = std::sqrt(2282 / kPi);
        return {2282, 1000 / (2282 * kPi * kKappaAl), r};
    }
    default: return {0, 0, 0};
    }
}

// The round conductor of kind a (Fahrdraht .. Traeger).
Rundleiter RundNach(Art a, long double re, long double delta, long double f) {
    // Built once, at the first call, and indexed by the distance from Fahrdraht. The round kinds
    // must therefore stay together in Art, Fahrdraht first and Traeger last; RundIndex relies on
    // the same order.
    static const auto konst = [] {
        std::array<RundKonst, 8> k{};
        for (int i = int(Art::Fahrdraht); i <= int(Art::Traeger); ++i)
            k[std::size_t(i - int(Art::Fahrdraht))] = RundKonstBerechnen(Art(i));
        return k;
    }();
    if (a < Art::Fahrdraht || a > Art::Traeger) return {};
    const RundKonst& c = konst[std::size_t(a) - std::size_t(Art::Fahrdraht)];
    return RundBerechnen(c.S, c.Rc, c.r, re, delta, f);
}

constexpr std::size_t RundIndex(Art a) { return std::size_t(a) - std::size_t(Art::Fahrdraht); }

// The part of a rail's reactance that does not depend on its current.
long double SchienenLog(const SchienenProfil& p, long double F, double kappa) {
    // Needs F and kappa above 0. Both are fixed for a section, which is why SchienenLx can keep
    // the value across the iteration steps.
    return x87::Ln(1e7L / (std::sqrt(197.3930112L * F * kappa) * p.rq));
}

// The part of a rail's impedance that depends on its current (and the
// frequency): the permeability, the resistance and the internal reactance.
struct SchienenStrom {
    double mu;
    long double R, Xi;
};

SchienenStrom SchienenStromTeil(const SchienenProfil& p, double I, double f) {
    // The permeability comes first because resistance and internal reactance both use it. For
    // currents from 0 up it is at least 60, so the base mu - 6 of the fourth root stays positive.
    const double mu = MueRelSchiene(I, p.rS);
    const long double F = f;
    // The second term is the earth's resistance that MatrixSetzen holds in RE: 50 Hz gives 0.0493
    // Ohm/km in both places.
    const long double R = std::sqrt(mu * 0.24L * F) * (0.446L / p.rS) + F * 9.86965056L / 10000;
    const long double Xi = 0.0027L * std::pow((mu - 6.0L) * F * F * F, 0.25L) + F * 6.2832L / 10000;
    return {mu, R, Xi};
}

Tkoxx SchienenImpedanzAus(long double R, long double Xi, double f, long double lx) {
    const long double F = f;
    const long double X = lx * (6.2832L * F / 10000 * 2) + Xi;
    return Ko(R, X);
}


// Cache keys are compared by bits, so a hit stands for the identical input: 0.0 and -0.0 count as
// different, and a NaN matches itself.
bool GleicheBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether the positive value p, which rounds to the double d, lies farther
// than p * rel from both boundaries of d's rounding interval.
bool WeitVonDoubleGrenze(long double p, double d, long double rel) {
    if (!(p > 0) || !(d < std::numeric_limits<double>::max()) || !(d >= std::numeric_limits<double>::min())) return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof d);
    // For positive doubles the neighbours are the bit patterns one up and one down. Around 1.0 the
    // steps differ, 2^-52 above and 2^-53 below, so both boundaries are worked out separately.
    const std::uint64_t auf = bits + 1, ab = bits - 1;
    double oben = 0, unten = 0;
    std::memcpy(&oben, &auf, sizeof oben);
    std::memcpy(&unten, &ab, sizeof unten);
    // Sums of neighbouring doubles are exact in extended precision.
    const long double lo = ((long double)unten + d) / 2, hi = ((long double)d + oben) / 2, m = p * rel;
    return p - lo > m && hi - p > m;
}

} // namespace

// The same codes as the Schiene cases of ArtVon; MatrixBerechnen turns them into a profile index
// by taking 9 from the modulus, so the three must change together.
bool IsRail(int code) {
    const int a = code < 0 ? -code : code;
    return a >= 9 && a <= 12;
}

bool IsForward(int code) { return ArtVon(code).hin; }

// Relative permeability of a rail, fitted piecewise over c, which grows with the current and falls
// with rS. c = 50 gives 65, c = 1800 gives 325 - 42.48 = 282.52, and from 2800 on the value stays
// at 271.6, where the falling line before it ends. Small steps remain between other pieces: near c
// = 100 the value goes from 70 to about 68.65.
double MueRelSchiene(double I, double rS) {
    const double c = 98.7 * I / rS;
    double mu;
    if (c < 100)
        mu = 0.1 * c + 60;
    else if (c < 1600) {
        const long double a = 1.2L * x87::Ln((long double)c);
        const long double b = -0.00126L * c;
        // One exponential of the sum is within 2^-60 of the product of the
        // two; rounded to double that cannot show unless the value lies
        // within 2^-57 of a boundary between two doubles, and there the
        // product is taken.
        const long double p = 0.31L * std::exp(a + b);
        mu = double(p);
        if (!WeitVonDoubleGrenze(p, mu, 0x1p-57L)) mu = double(0.31L * std::exp(a) * std::exp(b));
    }
    else if (c < 2000)
        mu = 325 - 0.0236 * c;
    else if (c < 2800)
        mu = 294 - 0.008 * c;
    else
        mu = 271.6;
    return mu;
}

Tkoxx SchienenImpedanz(const SchienenProfil& p, double I, double f, double kappa, double* mur) {
    const SchienenStrom t = SchienenStromTeil(p, I, f);
    if (mur) *mur = t.mu;
    return SchienenImpedanzAus(t.R, t.Xi, f, SchienenLog(p, f, kappa));
}

namespace {

// The factor of the distance in the coupling's argument, for soil kappa and frequency f.
long double KoppelFaktor(double kappa, double f) { return std::sqrt(7.8916806e-6L * f * kappa); }

// Coupling per unit of angular frequency and length; Verteilung multiplies it by both. Only re and
// im are filled, betr and wink stay 0. With 0.01 S/m and 50 Hz the factor is 0.001986 per metre,
// so 100 m give x = 0.1986, re = 4.47e-4 and im = -1.54e-4; beyond about 5034 m x passes 10 and
// the far formula takes over.
Tkoab KoppelImpedanzErdeMit(double a, long double faktor) {
    // The logarithm has no value at 0, so a conductor exactly at the cable counts as 1 mm away.
    if (a == 0) a = 0.001;
    const double x = double(faktor * std::fabs(a));
    const double x2 = x * x;
    const double x3 = double((long double)x2 * x);
    const double x4 = double((long double)x3 * x);
    const double x5 = double((long double)x4 * x);
    Tkoab z;
    if (x > 10) {
        z.re = 0;
        z.im = -400.0L / x2 * 1e-6L;
    } else {
        const long double X = x;
        const long double eX = std::exp(X);
        const long double lX = x87::Ln(X);
        z.re = (123.36L - 1.69L * X + 23.937L * x2 + 4.9614L * x3 + 0.44212L * x4 + 0.01526L * x5 +
                0.001215L * eX - 200 * lX) *
               1e-6L;
        z.im = (-339 + 193.67L * X - 49.77L * x2 - 6.979L * x3 - 0.5243L * x4 + 0.01672L * x5 +
                180.42L * std::exp(-X) - 0.00146L * eX - 0.2741L * lX) *
               1e-6L;
    }
    return z;
}

} // namespace

Tkoab KoppelImpedanzErde(double a, double kappa, double f) { return KoppelImpedanzErdeMit(a, KoppelFaktor(kappa, f)); }

// Has to form x as KoppelImpedanzErde does, or the answer belongs to another distance. At 0.01 S/m
// and 50 Hz, 300 m give 0.60 and hold, 1000 m give 1.99 and do not, 6000 m give 11.9 and hold
// again by the far formula.
bool KoppelNaeherungGilt(double a, double kappa, double f) {
    if (a == 0) a = 0.001;
    const double x = double(KoppelFaktor(kappa, f) * std::fabs(a));
    return !(x > kKoppelNaeherungMaxX && x <= 10);
}

double LeiterRadius(int code) {
    const Zuordnung z = ArtVon(code);
    if (z.art == Art::Schiene) return kSchienen[std::size_t(z.schiene)].rq / 1000;
    return double(RundKonstBerechnen(z.art).r / 1000);
}

// Zeroes the results of one case, so that a case that is not calculated leaves no older values
// behind. EMM is left alone because it belongs to the section's geometry, not to a case.
void MatrixFallLoeschen(MatrixSection& sec, int BetrArt) {
    if (BetrArt < 0 || BetrArt > 2) return;
    auto& il = BetrArt == 0 ? sec.ILB : BetrArt == 1 ? sec.ILK : sec.ILK3;
    auto& ul = BetrArt == 0 ? sec.ULB : BetrArt == 1 ? sec.ULK : sec.ULK3;
    // All bits zero is 0.0 in every field; filling element by element would
    // pass every value through the x87 registers.
    static_assert(std::is_trivially_copyable_v<Tkoab>);
    std::memset(static_cast<void*>(il.data()), 0, sizeof il);
    std::memset(static_cast<void*>(ul.data()), 0, sizeof ul);
    (BetrArt == 0 ? sec.UBProfil : BetrArt == 1 ? sec.UKProfil : sec.UK3Profil) = Tkoab{};
    (BetrArt == 0 ? sec.ErdstromBB : BetrArt == 1 ? sec.ErdstromKK : sec.ErdstromK3) = Tkoab{};
}

int TMatte::N() const { return std::clamp(Sec->OLAZahl, 0, kMaxLeiter); }

void TMatte::log(std::string line) {
    if (MemoMatrix) MemoMatrix->push_back(std::move(line));
}

// Brings the system to max rows of max + 1 columns, the last being the right-hand side; 12
// conductors and the earth current make 13 rows of 14. Rows that stay in MOLA keep their contents,
// so a caller that needs zeros runs Freigeben first, which sends them through the reserve.
void TMatte::MaxMatrix(int max) {
    max = std::max(max, 0);
    ZeilenMax = SpaltenMax = max;
    const std::size_t zeilen = std::size_t(max);
    while (MOLA.size() > zeilen) {
        zeilenVorrat_.push_back(std::move(MOLA.back()));
        MOLA.pop_back();
    }
    while (MOLA.size() < zeilen) {
        MOLA.emplace_back();
        if (!zeilenVorrat_.empty()) {
            TVector& row = MOLA.back();
            row = std::move(zeilenVorrat_.back());
            zeilenVorrat_.pop_back();
            // A kept row comes back as zeros; all bits zero is 0 in every field.
            static_assert(std::is_trivially_copyable_v<Tkoxx>);
            if (row.size() > zeilen + 1) row.resize(zeilen + 1);
            std::memset(static_cast<void*>(row.data()), 0, row.size() * sizeof(Tkoxx));
        }
    }
    for (auto& row : MOLA) row.resize(zeilen + 1);
    MXX.resize(zeilen);
    if (MemoMatrix) {
        MemoMatrix->clear();
        log("leichtsinnig hast du eine " + Int(max) + "x" + Int(max) + " Matrix neu gesetzt");
    }
}

// The rows go to the reserve with their buffers, which spares allocations for the next system. MXX
// is emptied, so Verteilung finds no solution and returns until a new one is there.
void TMatte::Freigeben() {
    for (TVector& row : MOLA) zeilenVorrat_.push_back(std::move(row));
    MOLA.clear();
    MXX.clear();
}

// Drops what depends on frequency and soil when either has changed. Must run before rund_ or
// SchienenLx is read. The rail values of SchienenTeil need no reset, as they carry their frequency
// with them.
void TMatte::VorratPruefen() {
    if (GleicheBits(rundF_, iFreq) && GleicheBits(rundKappa_, Sec->KappaTV)) return;
    for (RundWert& w : rund_) w.gueltig = false;
    schieneLogDa_.fill(false);
    rundF_ = iFreq;
    rundKappa_ = Sec->KappaTV;
}

long double TMatte::SchienenLx(std::size_t q) {
    if (!schieneLogDa_[q]) {
        schieneLog_[q] = SchienenLog(kSchienen[q], iFreq, Sec->KappaTV);
        schieneLogDa_[q] = true;
    }
    return schieneLog_[q];
}

// Rail values for one current, kept in two places: the latest value of the iteration and a small
// ring of start values, which the iteration steps therefore do not displace. The reference points
// into these stores and a later call may overwrite it, so it must be used at once.
const TMatte::SchienenWert& TMatte::SchienenTeil(std::size_t q, double C, bool start) {
    auto passt = [&](const SchienenWert& w) { return w.gueltig && GleicheBits(w.C, C) && GleicheBits(w.f, iFreq); };
    SchienenWert& zuletzt = schieneZuletzt_[q];
    // Rails placed symmetrically often carry currents equal to the bit.
    if (passt(zuletzt)) return zuletzt;
    auto& anfang = schieneStart_[q];
    for (const SchienenWert& w : anfang)
        if (passt(w)) return w;
    SchienenWert& w = start ? anfang[schieneStartNaechster_[q]++ % anfang.size()] : zuletzt;
    const SchienenStrom t = SchienenStromTeil(kSchienen[q], C, iFreq);
    w = {true, C, iFreq, t.mu, t.R, t.Xi};
    return w;
}

// Builds the system for a current BIXX in kA: a row per conductor with impedances over the section
// length, and a last row for the current sum. The unknowns are the conductor currents followed by
// the earth current. Rail impedances are taken at the start current, the iteration corrects them.
// The log part at the end reads what was set before it and changes nothing in the system.
void TMatte::MatrixSetzen(double BIXX) {
    MatrixSection& s = *Sec;
    const int n = N();
    const long double f = iFreq;
    const long double kappa = s.KappaTV;
    const long double l = s.NLaenge;
    const long double A = (long double)BIXX * 1000;

    Zahler = 0;
    Grenze = s.SchienenTVzahl == 0;
    // Half the current is first taken to return through the rails: 2 kA and 4 rails give 2000 / 2
    // / 4 = 250 A. Without rails the division is left out, and Grenze already ends the iteration
    // after one step.
    const double I0 = s.SchienenTVzahl > 0 ? double(A / 2 / s.SchienenTVzahl) : 0.0;
    // A fresh system: entries the set-up leaves unwritten must be 0.
    Freigeben();
    MaxMatrix(n + 1);
    if (MemoMatrix) MemoMatrix->clear();

    RE = f * kPi * kMue0 / 4 * 1000;
    // Needs conductivity and frequency above 0, which MatrixAkku sees to before it comes here.
    // 0.01 S/m and 50 Hz give 931 m.
    Delta = 0.738L / std::sqrt(kappa * kMue0 * f);

    // Only the kinds the profile holds are computed, all of them for the log.
    VorratPruefen();
    auto rund = [&](Art a) -> const RundWert& {
        RundWert& w = rund_[RundIndex(a)];
        if (!w.gueltig) {
            const Rundleiter r = RundNach(a, RE, Delta, f);
            w = {true, r.r, r.Z, r.Y};
        }
        return w;
    };
    std::array<Tkoxx, 4> schiene{};
    std::array<double, 4> mur{};
    std::array<bool, 4> schieneDa{};
    auto schieneZ = [&](std::size_t p) -> const Tkoxx& {
        if (!schieneDa[p]) {
            const SchienenWert& w = SchienenTeil(p, I0, true);
            schiene[p] = SchienenImpedanzAus(w.R, w.Xi, iFreq, SchienenLx(p));
            mur[p] = w.mur;
            schieneDa[p] = true;
        }
        return schiene[p];
    };
    auto Zvon = [&](const Zuordnung& z) -> Tkoxx {
        if (z.art == Art::Schiene) return schieneZ(std::size_t(z.schiene));
        if (z.art == Art::Keine) return Tkoxx{};
        return rund(z.art).Z;
    };
    auto Yvon = [&](const Zuordnung& z) -> Tkoxx {
        switch (z.art) {
        case Art::Fahrdraht: case Art::AlSt: case Art::Cu240: case Art::Hangseil: case Art::Traeger:
            return rund(z.art).Y;
        default: return Kehrwert(Zvon(z));
        }
    };
    if (MemoMatrix) {
        for (std::size_t p = 0; p < 4; ++p) schieneZ(p);
        for (int a = int(Art::Fahrdraht); a <= int(Art::Traeger); ++a) rund(Art(a));
    }

    // Diagonal, start currents of the rails, parallel impedance of the forward conductors.
    Tkoxx Y = Ko(0), ZH = Ko(0);
    struct HinZeile {
        int i;
        Tkoxx y, Y, ZH;
    };
    std::vector<HinZeile> hinLog;
    Tkoxx Yletzt;
    bool teilen = false;
    std::array<Zuordnung, kMaxLeiter + 1> zu{};
    for (int i = 1; i <= n; ++i) {
        const int code = s.ArtV[std::size_t(i)];
        const Zuordnung z = ArtVon(code);
        zu[std::size_t(i)] = z;
        // The diagonal stays 0 for such a code, yet its row still gets couplings, earth column and
        // a place in the current sum below.
        if (z.art == Art::Keine) continue;
        const Tkoxx Z = Zvon(z);
        Tkoxx& d = MOLA[std::size_t(i - 1)][std::size_t(i - 1)];
        d.re = Z.re * l;
        d.im = Z.im * l;
        if (z.art == Art::Schiene) (code > 0 ? s.SStromaltli : s.SStromaltre)[std::size_t(i)] = I0;
        if (z.hin) {
            const Tkoxx y = Yvon(z);
            // The forward conductors lie in parallel, so admittances are added and ZH is the
            // reciprocal of the sum: two conductors of equal impedance Z give Z / 2.
            Y.re += y.re;
            Y.im += y.im;
            if (MemoMatrix) {
                KoDiv(Ko(1), Y, ZH);
                hinLog.push_back({i, y, Y, ZH});
            } else if (Y.re * Y.re + Y.im * Y.im != 0) {
                // Only the last division that takes place counts.
                Yletzt = Y;
                teilen = true;
            }
        }
    }
    if (teilen) KoDiv(Ko(1), Yletzt, ZH);
    // Current sum: all conductor currents and the earth current add up to 0.
    for (int k = 0; k <= n; ++k) {
        // The last row holds 1 in the n conductor columns and the earth column; its right-hand
        // side stays 0 from the fresh matrix.
        MOLA[std::size_t(n)][std::size_t(k)].re = 1;
        MOLA[std::size_t(n)][std::size_t(k)].im = 0;
    }
    // Mutual impedances with earth return.
    // They depend only on the geometry, length, soil and frequency, which the
    // current cases of a section share: kept until one of these changes.
    const std::size_t nn = std::size_t(n);
    const bool gleich = paarN_ == n && GleicheBits(paarF_, iFreq) && GleicheBits(paarKappa_, s.KappaTV) &&
                        GleicheBits(paarL_, s.NLaenge) &&
                        std::memcmp(paarAV_.data(), s.aV.data(), (nn + 1) * sizeof(double)) == 0 &&
                        std::memcmp(paarAH_.data(), s.aH.data(), (nn + 1) * sizeof(double)) == 0;
    if (!gleich) {
        // Marked invalid until the new values and their key are complete, so that an exception on
        // the way, such as a failed allocation, leaves no half-filled store that looks current.
        // lageN_ works the same way.
        paarN_ = -1;
        const std::size_t paare = nn * (nn > 0 ? nn - 1 : 0) / 2;
        // What the positions alone give (each pair's distance, and which pairs
        // repeat an earlier pair's) stays while the profile stays, as it does
        // from section to section of a TV.
        const bool lageGleich = lageN_ == n &&
                                std::memcmp(lageAV_.data(), s.aV.data(), (nn + 1) * sizeof(double)) == 0 &&
                                std::memcmp(lageAH_.data(), s.aH.data(), (nn + 1) * sizeof(double)) == 0;
        if (!lageGleich) {
            lageN_ = -1;
            // Conductors placed symmetrically repeat their distances: a pair
            // whose squared distance equals an earlier pair's takes that pair's
            // values (equal extended values have equal bits, so root and
            // logarithm agree; a NaN equals nothing and is computed).
            unsigned stellen = 4;
            while ((std::size_t(1) << stellen) < 2 * paare) ++stellen;
            // The table has at least twice as many slots as pairs, so a search ends at an empty
            // slot: 12 conductors make 66 pairs, and 132 rounds up to 256 slots.
            const std::size_t maske = (std::size_t(1) << stellen) - 1;
            paarTafel_.assign(maske + 1, 0);
            paarQuadrat_.resize(paare);
            paarWurzel_.resize(paare);
            paarVertreter_.resize(paare);
            std::size_t k = 0;
            for (int W = 1; W <= n; ++W)
                for (int S = W + 1; S <= n; ++S, ++k) {
                    const long double dx = (long double)s.aV[std::size_t(S)] - s.aV[std::size_t(W)];
                    const long double dy = (long double)s.aH[std::size_t(W)] - s.aH[std::size_t(S)];
                    const long double q = dx * dx + dy * dy;
                    paarQuadrat_[k] = q;
                    // The double serves just to find a slot. Squares that differ only in extended
                    // digits may land together; the comparison with the full q below tells them
                    // apart.
                    const double qd = double(q);
                    std::uint64_t bits = 0;
                    std::memcpy(&bits, &qd, sizeof bits);
                    std::size_t h = std::size_t(bits * 0x9E3779B97F4A7C15ull >> (64 - stellen));
                    std::uint32_t frueher = 0;
                    for (;; h = (h + 1) & maske) {
                        frueher = paarTafel_[h];
                        if (frueher == 0) {
                            paarTafel_[h] = std::uint32_t(k + 1);
                            break;
                        }
                        if (paarQuadrat_[frueher - 1] == q) break;
                    }
                    // The representative is the pair itself or an earlier one, so the loop over
                    // paare_ finds its values ready when it copies them.
                    paarVertreter_[k] = frueher != 0 ? frueher - 1 : std::uint32_t(k);
                    if (frueher == 0) paarWurzel_[k] = std::sqrt(q);
                }
            lageN_ = n;
            std::memcpy(lageAV_.data(), s.aV.data(), (nn + 1) * sizeof(double));
            std::memcpy(lageAH_.data(), s.aH.data(), (nn + 1) * sizeof(double));
        }
        paare_.assign(paare, Tkoxx{});
        // Ohm for the section per unit of logarithm. At 50 Hz, 1 km, Delta 931 m and 4 m distance:
        // ln(931 / 4) = 5.45, times 0.0628 gives 0.342 Ohm.
        const long double mutIm = f * kMue0 * 1000 * l;
        for (std::size_t k = 0; k < paare; ++k) {
            Tkoxx& e = paare_[k];
            const std::uint32_t j = paarVertreter_[k];
            if (j != k) {
                std::memcpy(static_cast<void*>(&e), &paare_[j], sizeof e);
                continue;
            }
            const long double d = paarWurzel_[k];
            e.abstand = double(d);
            e.re = RE * l;
            // Conductors at one spot have distance 0 and keep an imaginary part of 0, as Delta / 0
            // has no finite logarithm.
            if (d > 0) e.im = x87::Ln(Delta / d) * mutIm;
        }
        paarN_ = n;
        paarF_ = iFreq;
        paarKappa_ = s.KappaTV;
        paarL_ = s.NLaenge;
        std::memcpy(paarAV_.data(), s.aV.data(), (nn + 1) * sizeof(double));
        std::memcpy(paarAH_.data(), s.aH.data(), (nn + 1) * sizeof(double));
    }
    {
        std::size_t k = 0;
        for (int W = 1; W <= n; ++W)
            for (int S = W + 1; S <= n; ++S) {
                // k runs through the pairs in the order in which they were filled, W outside and S
                // inside; both loops must keep it. The matrix is symmetric in this part, so one
                // entry serves both places.
                const Tkoxx& e = paare_[k++];
                std::memcpy(static_cast<void*>(&MOLA[std::size_t(S - 1)][std::size_t(W - 1)]), &e, sizeof e);
                std::memcpy(static_cast<void*>(&MOLA[std::size_t(W - 1)][std::size_t(S - 1)]), &e, sizeof e);
            }
    }
    // Earth column and right-hand side.
    for (int i = 1; i <= n; ++i) {
        auto& row = MOLA[std::size_t(i - 1)];
        row[std::size_t(n)].re = -RE * l;
        Tkoxx& b = row[std::size_t(n) + 1];
        // Forward conductors get the drop that current A makes in their parallel impedance. With
        // the diagonal alone, conductor i would carry y * ZH * A, adding up to A; couplings shift
        // this. Other conductors get 0 and carry what is induced.
        if (zu[std::size_t(i)].hin) {
            b.re = ZH.re * A * l;
            b.im = ZH.im * A * l;
        } else {
            b.re = 0;
            b.im = 0;
        }
    }

    if (!MemoMatrix) return;

    if (Kopf.hasLine)
        log("Strecke: " + Kopf.lineName + " TV" + Kopf.TV + " " + Kopf.tvLabel + " Abschnitt " + Int(Kopf.Abdex) +
            "  Kabelabstand: " + FF("#,##0.0 m", s.KAOLAAbstand) + "  Kabeltiefe: " + FF("#,##0.0 m", s.KabelTiefeTV) +
            " Strom: " + FF("#,##0 A", A));
    log("---Grunddaten setzen-- pi: " + Txt(3.1416) + "  mue0: " + Txt(1.25664e-6) +
        " H/m  Abschnittslänge: " + FF("#,##0.000 km", l) + " Startstrom je Schiene: " + FF("#,##0 A", I0));
    log(" Frequenz: " + Txt(iFreq) + " Hz KappaErde: " + Txt(s.KappaTV) + " S/m   Z-Erde: " + komplex(Ko(RE)) +
        " Ohm/km  rhoSchiene: " + FF("#,##0.00 Ohm*mm²/m", 0.24L));
    static const char* const railPre[4] = {" Schiene -->S49: Z=", " Schiene -->S54: Z=", " Schiene -UIC60: Z=",
                                           " Schiene -->R65: Z="};
    static const char* const railMid[4] = {" mm    muerel ", " mm  muerel ", " mm  muerel ", " mm  muerel "};
    for (std::size_t p = 0; p < 4; ++p)
        log(railPre[p] + komplex(schiene[p]) + " Ohm/km  rS " + FF("#,##0.0", kSchienen[p].rS) + railMid[p] +
            FF("#,##0.0", mur[p]));
    const char* kpat = "#,##0.00 m/Ohm*mm²";
    log(" Eindringtiefe: " + FF("#,##0.0 m", Delta) + " KappaAL: " + FF(kpat, kKappaAl) + " KappaCu: " + FF(kpat, kKappaCu) +
        " KappaBz: " + FF(kpat, kKappaBz));
    const char* rpat = "#,##0.00 mm";
    log(" Aluminium/Stahl Seil 185/32mm²: Z=" + komplex(rund(Art::AlSt).Z) + " Ohm/km  1/Z-Al185/St32Seil: " + komplex(rund(Art::AlSt).Y) +
        " km/Ohm " + " Radius: " + FF(rpat, rund(Art::AlSt).r));
    log(" Kupfer Seil 240mm² Z=: " + komplex(rund(Art::Cu240).Z) + " Ohm/km  1/Z-Cu240Seil: " + komplex(rund(Art::Cu240).Y) + " km/Ohm " +
        " Radius: " + FF(rpat, rund(Art::Cu240).r) + " Radiusäq: " + Txt(0.772));
    log(" Kupfer Seil 120mm² Z=: " + komplex(rund(Art::Cu120).Z) + " Ohm/km  Radius: " + FF(rpat, rund(Art::Cu120).r) +
        " Radiusäq: " + Txt(0.758));
    log(" Kupfer Seil 95mm² Z=: " + komplex(rund(Art::Cu95).Z) + " Ohm/km  Radius: " + FF(rpat, rund(Art::Cu95).r) +
        " Radiusäq: " + Txt(0.758));
    log(" Kupfer Seil 70mm² Z=: " + komplex(rund(Art::Cu70).Z) + " Ohm/km  Radius: " + FF(rpat, rund(Art::Cu70).r) +
        " : Radiusäq" + Txt(0.758));
    log(" Fahrdraht 100mm²Cu: Z=" + komplex(rund(Art::Fahrdraht).Z) + " Ohm/km  1/Z-Fahrdraht: " + komplex(rund(Art::Fahrdraht).Y) +
        " km/Ohm " + " Radius: " + FF(rpat, rund(Art::Fahrdraht).r) + " Radiusäq: " + Txt(0.7788));
    log(" Hängseil 50mm²Bz: Z=" + komplex(rund(Art::Hangseil).Z) + " Ohm/km  1/Z-Hangeseil: " + komplex(rund(Art::Hangseil).Y) +
        " km/Ohm " + " Radius: " + FF(rpat, rund(Art::Hangseil).r) + " Radiusäq: " + Txt(0.726));
    log(" Stromschienenträger: Z=" + komplex(rund(Art::Traeger).Z) + " Ohm/km  1/Z-Träger: " + komplex(rund(Art::Traeger).Y) +
        " km/Ohm " + " Querschnitt vom Träger: " + FF("#,##0.00 mm²", 2282));
    log("Anzahl aller Leiter: " + Int(n) + " Anzahl der Schienen: " + Int(s.SchienenTVzahl) + " Anzahl der Gleise: " +
        Int(s.GleisTVzahl) + " Anzahl der Rückleiterseile: " + Int(s.SeilTVzahl));
    for (const HinZeile& h : hinLog)
        log(Int(h.i) + " " + s.OLABezTV[std::size_t(h.i)] + "  " + (s.ArtV[std::size_t(h.i)] == 4 ? " 1/Z: " : " 1/Z=") +
            komplex(h.y) + " 1/Ohm  1/ZSumme: " + komplex(h.Y) + " 1/Ohm   zGesamtHinleitung: " + komplex(h.ZH) + " Ohm");
    log("Koppelimpedanzen Leiter/Leiter");
    for (int W = 1; W <= n; ++W)
        for (int S = W + 1; S <= n; ++S) {
            const Tkoxx& e = MOLA[std::size_t(S - 1)][std::size_t(W - 1)];
            const long double dx = (long double)s.aV[std::size_t(S)] - s.aV[std::size_t(W)];
            const long double dy = (long double)s.aH[std::size_t(W)] - s.aH[std::size_t(S)];
            log("Index:" + Int(W) + "/" + Int(S) + " " + s.OLABezTV[std::size_t(W)] + "/" + s.OLABezTV[std::size_t(S)] +
                "  " + " Abstand: " + FF("#,##0.000m", e.abstand) + " x: " + FF("#,##0.000m", dx) + " y: " +
                FF("#,##0.000m", dy) + " Koppeimpedanz: " + FF("#,##0.0000", e.re) + "+j" + FF("#,##0.0000Ohm", e.im));
        }
}

// One iteration step: solve, compare the rail currents with the previous step, then set the rail
// diagonals for the next. Other entries are not written again, so the next solve relies on MOLA
// keeping them.
void TMatte::MatrixBerechnen() {
    MatrixSection& s = *Sec;
    SystemLoesen();
    ++Zahler;
    if (MemoMatrix) {
        log(Int(Zahler) + ".Schritt: Stromverteilung:");
        printvector(MXX);
    }
    const int n = std::min(N(), int(MXX.size()));
    const long double l = s.NLaenge;
    VorratPruefen();
    struct Schritt {
        int i;
        double C, old, diff;
    };
    std::array<Schritt, kMaxLeiter> schiene;
    std::size_t schienen = 0;
    for (int i = 1; i <= n; ++i) {
        const int code = s.ArtV[std::size_t(i)];
        if (!IsRail(code)) continue;
        const double C = double(KoBetrag(MXX[std::size_t(i - 1)]));
        double& alt = (code > 0 ? s.SStromaltli : s.SStromaltre)[std::size_t(i)];
        const double old = alt;
        const double diff = std::fabs(old - C);
        // One rail that moves by less than 0.1 A, say from 250.00 to 250.05, is enough to end the
        // iteration; the currents of the remaining rails are still taken over.
        if (diff < 0.1) Grenze = true;
        alt = C;
        schiene[schienen++] = {i, C, old, diff};
    }
    // After the last step no system is solved again; when only the results
    // are asked for, nobody sees the rail impedances of that step.
    if (nurErgebnis_ && (Grenze || Zahler >= MaxSchritte)) return;
    for (std::size_t r = 0; r < schienen; ++r) {
        const auto [i, C, old, diff] = schiene[r];
        const int code = s.ArtV[std::size_t(i)];
        const int p = (code < 0 ? -code : code) - 9;
        const std::size_t q = std::size_t(p);
        const SchienenWert& w = SchienenTeil(q, C, false);
        const Tkoxx Z = SchienenImpedanzAus(w.R, w.Xi, iFreq, SchienenLx(q));
        const double mur = w.mur;
        Tkoxx& d = MOLA[std::size_t(i - 1)][std::size_t(i - 1)];
        d.re = Z.re * l;
        d.im = Z.im * l;
        if (MemoMatrix) {
            static const char* const links[4] = {" Z-Schiene S49 links: ", " Z-Schiene S54 links: ",
                                                 " Z-Schiene S60 Links: ", " Z-Schiene S65 links: "};
            static const char* const rechts[4] = {" Z-Schiene S49 rechts: ", " Z-Schiene S54 rechts: ",
                                                  " Z-Schiene S60 rechts: ", " Z-Schiene S65 rechts: "};
            log(Int(i) + " " + s.OLABezTV[std::size_t(i)] + "  " + (code > 0 ? links : rechts)[p] + komplex(Z) +
                " Ohm/km Strom alt: " + FF("#,##0.0 A", old) + " neu: " + FF("#,##0.0 A", C) + " Diff: " +
                FF("#,##0.0 A", diff) + " muerel " + FF("#,##0.0", mur));
        }
    }
}

// The loop runs at least once, because even a profile without rails needs one solve. False means
// that MaxSchritte was reached first; MXX then holds the last step's currents.
bool TMatte::Iterieren() {
    Zahler = 0;
    Grenze = Sec->SchienenTVzahl == 0;
    do {
        MatrixBerechnen();
    } while (!Grenze && Zahler < MaxSchritte);
    return Grenze;
}

// Turns the solution into the results of one case: earth current, conductor currents, the voltages
// they induce and their sum. Runs after Iterieren; with no solution of SpaltenMax values it
// returns and leaves the section as it was.
void TMatte::Verteilung(int BetrArt) {
    MatrixSection& s = *Sec;
    if (BetrArt < 0 || BetrArt > 2 || SpaltenMax < 1 || int(MXX.size()) < SpaltenMax) return;
    const int n = std::min(N(), SpaltenMax - 1);
    auto& il = BetrArt == 0 ? s.ILB : BetrArt == 1 ? s.ILK : s.ILK3;
    auto& ul = BetrArt == 0 ? s.ULB : BetrArt == 1 ? s.ULK : s.ULK3;
    Tkoab& profil = BetrArt == 0 ? s.UBProfil : BetrArt == 1 ? s.UKProfil : s.UK3Profil;
    Tkoab& erd = BetrArt == 0 ? s.ErdstromBB : BetrArt == 1 ? s.ErdstromKK : s.ErdstromK3;

    const Tkoxx& E = MXX[std::size_t(SpaltenMax - 1)];
    erd.re = E.re;
    erd.im = E.im;
    erd.betr = KoBetrag(E);
    // With a real part of 0 the angle stays as it was in the section. VerteilungGeteilt has to
    // copy that behaviour, hence its flags.
    if (E.re != 0) erd.wink = KoWinkel(E);
    if (MemoMatrix) {
        static const char* const pre[3] = {"Anteile     Erdstrom Betrieb: ", "Anteile     Erdstrom Kurzschluss: ",
                                           "Anteile     Erdstrom Kurzschluss + 3km: "};
        log(pre[BetrArt] + KoabText(1, erd));
    }
    profil = Tkoab{};
    const long double omega = iFreq == 50 ? 314.16L : 104.72L;
    const long double c = omega * s.NLaenge;
    long double faktor = 0;
    bool faktorDa = false;
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = std::size_t(i);
        // Distance from cable to conductor: KAOLAAbstand 10, aV 4, aH 7 and KabelTiefeTV -1 give 6
        // and 8, so a = 10.
        const double dx = s.KAOLAAbstand - s.aV[k];
        const double dy = s.aH[k] - s.KabelTiefeTV;
        const double a = std::sqrt(dx * dx + dy * dy);
        // The same for every current case of a section.
        EmmWert& w = emm_[k];
        // The coupling of this conductor is worked out again when distance, soil or frequency has
        // changed; the factor is formed at the first miss and shared by the rest of the loop.
        if (!w.gueltig || !GleicheBits(w.a, a) || !GleicheBits(w.kappa, s.KappaTV) || !GleicheBits(w.f, iFreq)) {
            if (!faktorDa) {
                faktor = KoppelFaktor(s.KappaTV, iFreq);
                faktorDa = true;
            }
            w = {a, s.KappaTV, iFreq, true, KoppelImpedanzErdeMit(a, faktor)};
        }
        s.EMM[k] = w.z;
        const Tkoxx& x = MXX[k - 1];
        Tkoab& I = il[k];
        I.betr = KoBetrag(x);
        if (x.re != 0) I.wink = KoWinkel(x);
        I.re = x.re;
        I.im = x.im;
        Tkoab U;
        // Complex product of coupling and current, times omega and length. Coupling 4.47e-4 -
        // j1.54e-4, 100 A and 1 km at 50 Hz give about 14.0 - j4.8 V.
        U.re = (w.z.re * I.re - w.z.im * I.im) * c;
        U.im = (w.z.re * I.im + w.z.im * I.re) * c;
        // Summed as real and imaginary parts, so currents in opposite directions cancel; summing
        // the moduli would not do that. The polar form follows after the loop.
        profil.re += U.re;
        profil.im += U.im;
        KoabPolar(U);
        ul[k] = U;
        if (MemoMatrix)
            log(Int(i) + " " + s.OLABezTV[k] + "  " + " Abstand: " + FF("#,##0.0m", a) +
                (BetrArt == 0 ? " x: " + FF("#,##0.0m", dx) + " y: " + FF("#,##0.0m", dy) : std::string()) +
                " Strom: " + KoabText(1, I) + " Spannung: " + KoabText(2, U));
    }
    KoabPolar(profil);
    if (MemoMatrix) {
        static const char* const pre[3] = {"Gesamtspannung Langzeitbeeinflussung: ", "Gesamtspannung Kurzschlussbeeinflussung: ",
                                           "Gesamtspannung Kurzschlussbeeinflussung+3km: "};
        log(pre[BetrArt] + KoabText(2, profil));
    }
}

// Runs the three cases for one section and returns an error text, empty when there is none. sec
// gets the results and must outlive the use of Sec, which still points at it afterwards.
std::string TMatte::MatrixAkku(MatrixSection& sec, const MatrixCurrents& cur, const MatrixLogHeader* kopf) {
    Sec = &sec;
    if (kopf) {
        Kopf = *kopf;
    } else {
        Kopf.hasLine = false;
        Kopf.lineName.clear();
        Kopf.TV.clear();
        Kopf.tvLabel.clear();
        Kopf.Abdex = 0;
    }
    // A destructor does this so that it also happens when something throws. nurErgebnis_ goes back
    // to false so that a step run outside this method also sets the rail diagonals of its last
    // step.
    struct Release {
        TMatte* m;
        ~Release() {
            m->Freigeben();
            m->nurErgebnis_ = false;
            m->aktuell_ = nullptr;
        }
    } release{this};
    // The system is released at the end, so only the results are seen.
    nurErgebnis_ = MemoMatrix == nullptr;

    const int n = N();
    sec.SchienenTVzahl = 0;
    for (int i = 1; i <= n; ++i)
        if (IsRail(sec.ArtV[std::size_t(i)])) ++sec.SchienenTVzahl;
    iFreq = cur.TVFrequenz ? 16.7 : 50;

    struct Fall {
        bool an;
        double strom;
    };
    // A case runs when it is switched on and its current is above 0. The second and third go in
    // with 0.7 of their current: 20 kA become 14 kA.
    const Fall faelle[3] = {{cur.BStrom && cur.ITVB > 0, cur.ITVB},
                            {cur.TKS1 && cur.ITVK > 0, cur.ITVK * 0.7},
                            {cur.TKS2 && cur.ITVK3 > 0, cur.ITVK3 * 0.7}};

    // A section without length induces nothing, and a system over it is singular.
    // Without soil conductivity the earth-return terms are infinite.
    std::string fehler;
    bool rechnen = sec.NLaenge > 0;
    // Written as a negation so that NaN is refused like 0 and negative values.
    if (rechnen && !(sec.KappaTV > 0)) {
        rechnen = false;
        fehler = kKappaFehlt;
    }
    for (int k = 0; k < 3; ++k) {
        if (!rechnen || !faelle[k].an) {
            MatrixFallLoeschen(sec, k);
            continue;
        }
        bool konvergiert = false;
        if (nurErgebnis_ && LoesungenTeilen) {
            konvergiert = SetzenUndIterieren(faelle[k].strom);
            // A case that does not converge is still distributed from its last step, and the text
            // stays even if a later case converges.
            if (!konvergiert) fehler = kKeineKonvergenz;
            VerteilungGeteilt(k);
            continue;
        }
        MatrixSetzen(faelle[k].strom);
        konvergiert = Iterieren();
        if (!konvergiert) fehler = kKeineKonvergenz;
        Verteilung(k);
    }
    return fehler;
}

// MatrixSetzen and Iterieren behind a store of solved systems. A hit restores what the two would
// have left, MXX, sizes, rail currents, Zahler and Grenze, but not MOLA, so nothing after it may
// read the matrix.
bool TMatte::SetzenUndIterieren(double BIXX) {
    MatrixSection& s = *Sec;
    const int n = N();
    const std::size_t nn = std::size_t(n);
    // The key: every input of the set-up and the iteration, by its bits
    // (the rail count follows from the codes; the log's names are not read).
    schluessel_.clear();
    const auto bits = [this](const void* p, std::size_t len) { schluessel_.append(static_cast<const char*>(p), len); };
    // n stands in the key first, so the arrays behind it have a known length and two different
    // inputs cannot give the same bytes. An input added to the set-up must be added here, or a
    // wrong solution is reused.
    bits(&n, sizeof n);
    bits(&MaxSchritte, sizeof MaxSchritte);
    bits(&iFreq, sizeof iFreq);
    bits(&s.KappaTV, sizeof s.KappaTV);
    bits(&s.NLaenge, sizeof s.NLaenge);
    bits(&BIXX, sizeof BIXX);
    bits(s.ArtV.data() + 1, nn * sizeof(int));
    bits(s.aV.data() + 1, nn * sizeof(double));
    bits(s.aH.data() + 1, nn * sizeof(double));
    const auto schiene = [&s](int i) -> double& { return (s.ArtV[std::size_t(i)] > 0 ? s.SStromaltli : s.SStromaltre)[std::size_t(i)]; };
    aktuell_ = nullptr;
    if (const auto it = geloest_.find(schluessel_); it != geloest_.end()) {
        const Geloest& g = it->second;
        aktuell_ = &it->second;
        ZeilenMax = SpaltenMax = n + 1;
        MXX.resize(g.mxx.size());
        // Bit copies, as the solution was.
        if (!g.mxx.empty()) std::memcpy(static_cast<void*>(MXX.data()), g.mxx.data(), g.mxx.size() * sizeof(Tkoxx));
        for (int i = 1; i <= n; ++i)
            if (IsRail(s.ArtV[std::size_t(i)])) schiene(i) = g.schiene[std::size_t(i)];
        Zahler = g.Zahler;
        Grenze = g.Grenze;
        return Grenze;
    }
    MatrixSetzen(BIXX);
    const bool konvergiert = Iterieren();
    Geloest g;
    g.mxx.resize(MXX.size());
    if (!MXX.empty()) std::memcpy(static_cast<void*>(g.mxx.data()), MXX.data(), MXX.size() * sizeof(Tkoxx));
    for (int i = 1; i <= n; ++i)
        if (IsRail(s.ArtV[std::size_t(i)])) g.schiene[std::size_t(i)] = schiene(i);
    g.Zahler = Zahler;
    g.Grenze = Grenze;
    // About 16 MB: some ten thousand systems of a large plan, so that the
    // second pass of a calculation and the next calculation find theirs.
    constexpr std::size_t kBudget = std::size_t(16) << 20;
    const std::size_t groesse = sizeof(Geloest) + schluessel_.size() + g.mxx.size() * sizeof(Tkoxx) + 64;
    // A full store is emptied as a whole. That is possible here because aktuell_ was set to null
    // above and gets its new target after the insertion.
    if (geloestBytes_ + groesse > kBudget) {
        geloest_.clear();
        geloestBytes_ = 0;
    }
    aktuell_ = &geloest_.emplace(schluessel_, std::move(g)).first->second;
    geloestBytes_ += groesse;
    return konvergiert;
}

// Verteilung behind a store kept with the solved system. The solution does not depend on the
// cable, so a distribution is found by case, cable distance and depth.
void TMatte::VerteilungGeteilt(int BetrArt) {
    MatrixSection& s = *Sec;
    Geloest* g = aktuell_;
    const int n = std::min(N(), SpaltenMax - 1);
    // As Verteilung: nothing without a solved system.
    if (!g || BetrArt < 0 || BetrArt > 2 || SpaltenMax < 1 || int(MXX.size()) < SpaltenMax || n < 0) {
        Verteilung(BetrArt);
        return;
    }
    auto& il = BetrArt == 0 ? s.ILB : BetrArt == 1 ? s.ILK : s.ILK3;
    auto& ul = BetrArt == 0 ? s.ULB : BetrArt == 1 ? s.ULK : s.ULK3;
    Tkoab& profil = BetrArt == 0 ? s.UBProfil : BetrArt == 1 ? s.UKProfil : s.UK3Profil;
    Tkoab& erd = BetrArt == 0 ? s.ErdstromBB : BetrArt == 1 ? s.ErdstromKK : s.ErdstromK3;
    const std::size_t nn = std::size_t(n);
    for (const Verteilt& v : g->verteilt) {
        if (v.BetrArt != BetrArt || v.il.size() != nn || !GleicheBits(v.kaAbstand, s.KAOLAAbstand) ||
            !GleicheBits(v.tiefe, s.KabelTiefeTV))
            continue;
        // Bit copies, field by field where Verteilung leaves the angle.
        const auto kopie = [](long double& z, const long double& q) { std::memcpy(&z, &q, sizeof z); };
        kopie(erd.re, v.erd.re);
        kopie(erd.im, v.erd.im);
        kopie(erd.betr, v.erd.betr);
        if (v.erdWink) kopie(erd.wink, v.erd.wink);
        std::memcpy(static_cast<void*>(&profil), &v.profil, sizeof profil);
        if (nn > 0) {
            std::memcpy(static_cast<void*>(s.EMM.data() + 1), v.emm.data(), nn * sizeof(Tkoab));
            std::memcpy(static_cast<void*>(ul.data() + 1), v.ul.data(), nn * sizeof(Tkoab));
        }
        for (std::size_t k = 1; k <= nn; ++k) {
            Tkoab& I = il[k];
            const Tkoab& q = v.il[k - 1];
            kopie(I.re, q.re);
            kopie(I.im, q.im);
            kopie(I.betr, q.betr);
            // The angle stays untouched where Verteilung would not have written it, so a hit and a
            // calculation leave the same section.
            if (v.ilWink[k - 1]) kopie(I.wink, q.wink);
        }
        return;
    }
    Verteilung(BetrArt);
    // A solve shared by sections along many cable positions keeps the first
    // few: the search stays short and the memory bounded.
    if (g->verteilt.size() >= 16) return;
    Verteilt v;
    v.BetrArt = BetrArt;
    v.kaAbstand = s.KAOLAAbstand;
    v.tiefe = s.KabelTiefeTV;
    std::memcpy(static_cast<void*>(&v.erd), &erd, sizeof erd);
    v.erdWink = MXX[std::size_t(SpaltenMax - 1)].re != 0;
    std::memcpy(static_cast<void*>(&v.profil), &profil, sizeof profil);
    v.emm.resize(nn);
    v.il.resize(nn);
    v.ul.resize(nn);
    v.ilWink.resize(nn);
    if (nn > 0) {
        std::memcpy(static_cast<void*>(v.emm.data()), s.EMM.data() + 1, nn * sizeof(Tkoab));
        std::memcpy(static_cast<void*>(v.il.data()), il.data() + 1, nn * sizeof(Tkoab));
        std::memcpy(static_cast<void*>(v.ul.data()), ul.data() + 1, nn * sizeof(Tkoab));
    }
    for (std::size_t k = 1; k <= nn; ++k) v.ilWink[k - 1] = MXX[k - 1].re != 0;
    geloestBytes_ += sizeof(Verteilt) + nn * (3 * sizeof(Tkoab) + 1);
    g->verteilt.push_back(std::move(v));
}

} // namespace beb
