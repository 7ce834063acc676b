#include "core/calc/matte.h"

#include "core/base/numtext.h"

#include <algorithm>
#include <cmath>

namespace beb {

namespace {

constexpr long double kPi = 3.1416L;
constexpr long double kMue0 = 1.25664e-6L;
constexpr long double kKappaAl = 35.38069629210303L;
constexpr long double kKappaCu = 55.99104143337066L;
constexpr long double kKappaBz = 35.99712023038157L;

std::string FF(const char* pattern, long double v) { return FormatFloat(pattern, double(v)); }
std::string Txt(double v) { return FloatToStr(v); }
std::string Int(long long v) { return IntToStr(v); }

Tkoxx Ko(long double re, long double im = 0) { return Tkoxx{re, im, 0}; }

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

Rundleiter RundBerechnen(long double S, long double Rc, long double r, long double re, long double delta, long double f) {
    Rundleiter l{S, r, {}, {}};
    l.Z = Ko(re + Rc, (std::log(delta * 1000 / r) + 0.25L) * f * kMue0 * 1000);
    l.Y = Kehrwert(l.Z);
    return l;
}

struct Impedanzen {
    Rundleiter alst, cu240, cu120, cu95, cu70, fahrdraht, hangseil, traeger;
    std::array<Tkoxx, 4> schiene;
    std::array<double, 4> mur;

    const Tkoxx& Z(const Zuordnung& z) const {
        switch (z.art) {
        case Art::Fahrdraht: return fahrdraht.Z;
        case Art::AlSt: return alst.Z;
        case Art::Cu240: return cu240.Z;
        case Art::Cu120: return cu120.Z;
        case Art::Cu95: return cu95.Z;
        case Art::Cu70: return cu70.Z;
        case Art::Hangseil: return hangseil.Z;
        case Art::Traeger: return traeger.Z;
        case Art::Schiene: return schiene[std::size_t(z.schiene)];
        case Art::Keine: break;
        }
        static const Tkoxx null{};
        return null;
    }
    Tkoxx Y(const Zuordnung& z) const {
        switch (z.art) {
        case Art::Fahrdraht: return fahrdraht.Y;
        case Art::AlSt: return alst.Y;
        case Art::Cu240: return cu240.Y;
        case Art::Hangseil: return hangseil.Y;
        case Art::Traeger: return traeger.Y;
        default: return Kehrwert(Z(z));
        }
    }
};

Rundleiter Kupfer(long double S, long double aeq, long double re, long double delta, long double f) {
    const long double r = std::sqrt(S / kPi);
    return RundBerechnen(S, 1000 / (r * kPi * r * aeq * kKappaCu), r, re, delta, f);
}

} // namespace

bool IsRail(int code) {
    const int a = code < 0 ? -code : code;
    return a >= 9 && a <= 12;
}

bool IsForward(int code) { return ArtVon(code).hin; }

double MueRelSchiene(double I, double rS) {
    const double c = 98.7 * I / rS;
    double mu;
    if (c < 100)
        mu = 0.1 * c + 60;
    else if (c < 1600)
        mu = double(0.31L * std::exp(1.2L * std::log((long double)c)) * std::exp(-0.00126L * c));
    else if (c < 2000)
        mu = 325 - 0.0236 * c;
    else if (c < 2800)
        mu = 294 - 0.008 * c;
    else
        mu = 271.6;
    return mu;
}

Tkoxx SchienenImpedanz(const SchienenProfil& p, double I, double f, double kappa, double* mur) {
    const double mu = MueRelSchiene(I, p.rS);
    if (mur) *mur = mu;
    const long double F = f;
    const long double R = std::sqrt(mu * 0.24L * F) * (0.446L / p.rS) + F * 9.86965056L / 10000;
    const long double Xi = 0.0027L * std::pow((mu - 6.0L) * F * F * F, 0.25L) + F * 6.2832L / 10000;
    const long double X = std::log(1e7L / (std::sqrt(197.3930112L * F * kappa) * p.rq)) * (6.2832L * F / 10000 * 2) + Xi;
    return Ko(R, X);
}

Tkoab KoppelImpedanzErde(double a, double kappa, double f) {
    if (a == 0) a = 0.001;
    const double x = double(std::sqrt(7.8916806e-6L * f * kappa) * std::fabs(a));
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
        z.re = (123.36L - 1.69L * X + 23.937L * x2 + 4.9614L * x3 + 0.44212L * x4 + 0.01526L * x5 +
                0.001215L * std::exp(X) - 200 * std::log(X)) *
               1e-6L;
        z.im = (-339 + 193.67L * X - 49.77L * x2 - 6.979L * x3 - 0.5243L * x4 + 0.01672L * x5 +
                180.42L * std::exp(-X) - 0.00146L * std::exp(X) - 0.2741L * std::log(X)) *
               1e-6L;
    }
    return z;
}

void MatrixFallLoeschen(MatrixSection& sec, int BetrArt) {
    if (BetrArt < 0 || BetrArt > 2) return;
    auto& il = BetrArt == 0 ? sec.ILB : BetrArt == 1 ? sec.ILK : sec.ILK3;
    auto& ul = BetrArt == 0 ? sec.ULB : BetrArt == 1 ? sec.ULK : sec.ULK3;
    il.fill(Tkoab{});
    ul.fill(Tkoab{});
    (BetrArt == 0 ? sec.UBProfil : BetrArt == 1 ? sec.UKProfil : sec.UK3Profil) = Tkoab{};
    (BetrArt == 0 ? sec.ErdstromBB : BetrArt == 1 ? sec.ErdstromKK : sec.ErdstromK3) = Tkoab{};
}

int TMatte::N() const { return std::clamp(Sec->OLAZahl, 0, kMaxLeiter); }

void TMatte::log(std::string line) {
    if (MemoMatrix) MemoMatrix->push_back(std::move(line));
}

void TMatte::MaxMatrix(int max) {
    max = std::max(max, 0);
    ZeilenMax = SpaltenMax = max;
    MOLA.resize(std::size_t(max));
    MOLA11.resize(std::size_t(max));
    for (auto& row : MOLA) row.resize(std::size_t(max) + 1);
    for (auto& row : MOLA11) row.resize(std::size_t(max) + 1);
    MXX.resize(std::size_t(max));
    if (MemoMatrix) {
        MemoMatrix->clear();
        log("leichtsinnig hast du eine " + Int(max) + "x" + Int(max) + " Matrix neu gesetzt");
    }
}

void TMatte::Freigeben() {
    MOLA.clear();
    MOLA11.clear();
    MXX.clear();
}

void TMatte::MatrixSetzen(double BIXX) {
    MatrixSection& s = *Sec;
    const int n = N();
    const long double f = iFreq;
    const long double kappa = s.KappaTV;
    const long double l = s.NLaenge;
    const long double A = (long double)BIXX * 1000;

    Zahler = 0;
    Grenze = s.SchienenTVzahl == 0;
    const double I0 = s.SchienenTVzahl > 0 ? double(A / 2 / s.SchienenTVzahl) : 0.0;
    // A fresh system: entries the set-up leaves unwritten must be 0.
    Freigeben();
    MaxMatrix(n + 1);
    if (MemoMatrix) MemoMatrix->clear();

    RE = f * kPi * kMue0 / 4 * 1000;
    Delta = 0.738L / std::sqrt(kappa * kMue0 * f);

    Impedanzen imp;
    for (std::size_t p = 0; p < 4; ++p) imp.schiene[p] = SchienenImpedanz(kSchienen[p], I0, iFreq, s.KappaTV, &imp.mur[p]);
    {
        const long double r = std::sqrt(217 / kPi);
        imp.alst = RundBerechnen(217, 0.1571L, r, RE, Delta, f);
    }
    imp.cu240 = Kupfer(240, 0.772L, RE, Delta, f);
    imp.cu120 = Kupfer(120, 0.758L, RE, Delta, f);
    imp.cu95 = Kupfer(95, 0.758L, RE, Delta, f);
    imp.cu70 = Kupfer(70, 0.758L, RE, Delta, f);
    imp.fahrdraht = Kupfer(100, 0.7788L, RE, Delta, f);
    {
        const long double r = std::sqrt(50 / kPi);
        imp.hangseil = RundBerechnen(50, 1000 / (r * kPi * r * 0.726L * kKappaBz), r, RE, Delta, f);
    }
    {
        const long double r = std::sqrt(2282 / kPi);
        imp.traeger = RundBerechnen(2282, 1000 / (2282 * kPi * kKappaAl), r, RE, Delta, f);
    }

    // Diagonal, start currents of the rails, parallel impedance of the forward conductors.
    Tkoxx Y = Ko(0), ZH = Ko(0);
    struct HinZeile {
        int i;
        Tkoxx y, Y, ZH;
    };
    std::vector<HinZeile> hinLog;
    std::vector<Zuordnung> zu(std::size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const int code = s.ArtV[std::size_t(i)];
        const Zuordnung z = ArtVon(code);
        zu[std::size_t(i)] = z;
        if (z.art == Art::Keine) continue;
        const Tkoxx& Z = imp.Z(z);
        Tkoxx& d = MOLA[std::size_t(i - 1)][std::size_t(i - 1)];
        d.re = Z.re * l;
        d.im = Z.im * l;
        if (z.art == Art::Schiene) (code > 0 ? s.SStromaltli : s.SStromaltre)[std::size_t(i)] = I0;
        if (z.hin) {
            const Tkoxx y = imp.Y(z);
            Y.re += y.re;
            Y.im += y.im;
            KoDiv(Ko(1), Y, ZH);
            if (MemoMatrix) hinLog.push_back({i, y, Y, ZH});
        }
    }
    // Current sum: all conductor currents and the earth current add up to 0.
    for (int k = 0; k <= n; ++k) {
        MOLA[std::size_t(n)][std::size_t(k)].re = 1;
        MOLA[std::size_t(n)][std::size_t(k)].im = 0;
    }
    // Mutual impedances with earth return.
    const long double mutIm = f * kMue0 * 1000 * l;
    for (int W = 1; W <= n; ++W)
        for (int S = W + 1; S <= n; ++S) {
            const long double dx = (long double)s.aV[std::size_t(S)] - s.aV[std::size_t(W)];
            const long double dy = (long double)s.aH[std::size_t(W)] - s.aH[std::size_t(S)];
            const long double d = std::sqrt(dx * dx + dy * dy);
            Tkoxx& e = MOLA[std::size_t(S - 1)][std::size_t(W - 1)];
            e.abstand = double(d);
            e.re = RE * l;
            if (d > 0) e.im = std::log(Delta / d) * mutIm;
            MOLA[std::size_t(W - 1)][std::size_t(S - 1)] = e;
        }
    // Earth column and right-hand side.
    for (int i = 1; i <= n; ++i) {
        auto& row = MOLA[std::size_t(i - 1)];
        row[std::size_t(n)].re = -RE * l;
        Tkoxx& b = row[std::size_t(n) + 1];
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
        log(railPre[p] + komplex(imp.schiene[p]) + " Ohm/km  rS " + FF("#,##0.0", kSchienen[p].rS) + railMid[p] +
            FF("#,##0.0", imp.mur[p]));
    const char* kpat = "#,##0.00 m/Ohm*mm²";
    log(" Eindringtiefe: " + FF("#,##0.0 m", Delta) + " KappaAL: " + FF(kpat, kKappaAl) + " KappaCu: " + FF(kpat, kKappaCu) +
        " KappaBz: " + FF(kpat, kKappaBz));
    const char* rpat = "#,##0.00 mm";
    log(" Aluminium/Stahl Seil 185/32mm²: Z=" + komplex(imp.alst.Z) + " Ohm/km  1/Z-Al185/St32Seil: " + komplex(imp.alst.Y) +
        " km/Ohm " + " Radius: " + FF(rpat, imp.alst.r));
    log(" Kupfer Seil 240mm² Z=: " + komplex(imp.cu240.Z) + " Ohm/km  1/Z-Cu240Seil: " + komplex(imp.cu240.Y) + " km/Ohm " +
        " Radius: " + FF(rpat, imp.cu240.r) + " Radiusäq: " + Txt(0.772));
    log(" Kupfer Seil 120mm² Z=: " + komplex(imp.cu120.Z) + " Ohm/km  Radius: " + FF(rpat, imp.cu120.r) +
        " Radiusäq: " + Txt(0.758));
    log(" Kupfer Seil 95mm² Z=: " + komplex(imp.cu95.Z) + " Ohm/km  Radius: " + FF(rpat, imp.cu95.r) +
        " Radiusäq: " + Txt(0.758));
    log(" Kupfer Seil 70mm² Z=: " + komplex(imp.cu70.Z) + " Ohm/km  Radius: " + FF(rpat, imp.cu70.r) +
        " : Radiusäq" + Txt(0.758));
    log(" Fahrdraht 100mm²Cu: Z=" + komplex(imp.fahrdraht.Z) + " Ohm/km  1/Z-Fahrdraht: " + komplex(imp.fahrdraht.Y) +
        " km/Ohm " + " Radius: " + FF(rpat, imp.fahrdraht.r) + " Radiusäq: " + Txt(0.7788));
    log(" Hängseil 50mm²Bz: Z=" + komplex(imp.hangseil.Z) + " Ohm/km  1/Z-Hangeseil: " + komplex(imp.hangseil.Y) +
        " km/Ohm " + " Radius: " + FF(rpat, imp.hangseil.r) + " Radiusäq: " + Txt(0.726));
    log(" Stromschienenträger: Z=" + komplex(imp.traeger.Z) + " Ohm/km  1/Z-Träger: " + komplex(imp.traeger.Y) +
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

void TMatte::MatrixBerechnen() {
    MatrixSection& s = *Sec;
    MOLA11.resize(MOLA.size());
    for (std::size_t r = 0; r < MOLA.size(); ++r) {
        MOLA11[r].resize(MOLA[r].size());
        for (std::size_t c = 0; c < MOLA[r].size(); ++c) {
            MOLA11[r][c].re = MOLA[r][c].re;
            MOLA11[r][c].im = MOLA[r][c].im;
        }
    }
    MXX = GleichungLoesen(MOLA11);
    ++Zahler;
    if (MemoMatrix) {
        log(Int(Zahler) + ".Schritt: Stromverteilung:");
        printvector(MXX);
    }
    const int n = std::min(N(), int(MXX.size()));
    const long double l = s.NLaenge;
    for (int i = 1; i <= n; ++i) {
        const int code = s.ArtV[std::size_t(i)];
        if (!IsRail(code)) continue;
        const double C = double(KoBetrag(MXX[std::size_t(i - 1)]));
        double& alt = (code > 0 ? s.SStromaltli : s.SStromaltre)[std::size_t(i)];
        const double old = alt;
        const double diff = std::fabs(old - C);
        if (diff < 0.1) Grenze = true;
        alt = C;
        const int p = (code < 0 ? -code : code) - 9;
        double mur = 0;
        const Tkoxx Z = SchienenImpedanz(kSchienen[std::size_t(p)], C, iFreq, s.KappaTV, &mur);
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

bool TMatte::Iterieren() {
    Zahler = 0;
    Grenze = Sec->SchienenTVzahl == 0;
    do {
        MatrixBerechnen();
    } while (!Grenze && Zahler < MaxSchritte);
    return Grenze;
}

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
    if (E.re != 0) erd.wink = KoWinkel(E);
    if (MemoMatrix) {
        static const char* const pre[3] = {"Anteile     Erdstrom Betrieb: ", "Anteile     Erdstrom Kurzschluss: ",
                                           "Anteile     Erdstrom Kurzschluss + 3km: "};
        log(pre[BetrArt] + KoabText(1, erd));
    }
    profil = Tkoab{};
    const long double omega = iFreq == 50 ? 314.16L : 104.72L;
    const long double c = omega * s.NLaenge;
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = std::size_t(i);
        const double dx = s.KAOLAAbstand - s.aV[k];
        const double dy = s.aH[k] - s.KabelTiefeTV;
        const double a = std::sqrt(dx * dx + dy * dy);
        s.EMM[k] = KoppelImpedanzErde(a, s.KappaTV, iFreq);
        const Tkoxx& x = MXX[k - 1];
        Tkoab& I = il[k];
        I.betr = KoBetrag(x);
        if (x.re != 0) I.wink = KoWinkel(x);
        I.re = x.re;
        I.im = x.im;
        Tkoab U;
        KoabMult(s.EMM[k], I, U);
        U.re = U.re * c;
        U.im = U.im * c;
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

std::string TMatte::MatrixAkku(MatrixSection& sec, const MatrixCurrents& cur, const MatrixLogHeader* kopf) {
    Sec = &sec;
    Kopf = kopf ? *kopf : MatrixLogHeader{};
    struct Release {
        TMatte* m;
        ~Release() { m->Freigeben(); }
    } release{this};

    const int n = N();
    sec.SchienenTVzahl = 0;
    for (int i = 1; i <= n; ++i)
        if (IsRail(sec.ArtV[std::size_t(i)])) ++sec.SchienenTVzahl;
    iFreq = cur.TVFrequenz ? 16.7 : 50;

    struct Fall {
        bool an;
        double strom;
    };
    const Fall faelle[3] = {{cur.BStrom && cur.ITVB > 0, cur.ITVB},
                            {cur.TKS1 && cur.ITVK > 0, cur.ITVK * 0.7},
                            {cur.TKS2 && cur.ITVK3 > 0, cur.ITVK3 * 0.7}};

    // A section without length induces nothing, and a system over it is singular.
    // Without soil conductivity the earth-return terms are infinite.
    std::string fehler;
    bool rechnen = sec.NLaenge > 0;
    if (rechnen && !(sec.KappaTV > 0)) {
        rechnen = false;
        fehler = kKappaFehlt;
    }
    for (int k = 0; k < 3; ++k) {
        if (!rechnen || !faelle[k].an) {
            MatrixFallLoeschen(sec, k);
            continue;
        }
        MatrixSetzen(faelle[k].strom);
        if (!Iterieren()) fehler = kKeineKonvergenz;
        Verteilung(k);
    }
    return fehler;
}

void TMatte::GaussZerlegen(TMatrix& A) {
    const std::size_t n = A.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        double pmax = double(KoBetrag(A[k][k]));
        for (std::size_t i = k + 1; i < n; ++i) {
            const double b = double(KoBetrag(A[i][k]));
            if (b > pmax) {
                p = i;
                pmax = b;
            }
        }
        if (pmax < 1e-9) throw EMatrixError(kKrankesSystem);
        if (p != k) std::swap(A[k], A[p]);
        const std::size_t m = A[k].size();
        for (std::size_t i = k + 1; i < n; ++i) {
            Tkoxx q;
            KoDiv(A[i][k], A[k][k], q);
            for (std::size_t j = k + 1; j < m; ++j) {
                Tkoxx t;
                KoMult(q, A[k][j], t);
                A[i][j].re -= t.re;
                A[i][j].im -= t.im;
            }
        }
    }
}

TVector TMatte::GleichungLoesen(TMatrix& A) {
    const std::size_t n = A.size();
    // Every row must hold n coefficients and the right-hand side.
    if (n == 0) throw EMatrixError(kDimensionsfehler);
    for (const TVector& row : A)
        if (row.size() != n + 1) throw EMatrixError(kDimensionsfehler);
    GaussZerlegen(A);
    TVector x(n);
    for (std::size_t k = n; k-- > 0;) {
        const Tkoxx& piv = A[k][k];
        Tkoxx s;
        for (std::size_t j = k + 1; j < n; ++j) {
            Tkoxx q, t;
            KoDiv(A[k][j], piv, q);
            KoMult(q, x[j], t);
            s.re += t.re;
            s.im += t.im;
        }
        Tkoxx b;
        KoDiv(A[k][n], piv, b);
        x[k].re = b.re - s.re;
        x[k].im = b.im - s.im;
        // An overflow or an invalid operation on the way makes the system unsolvable.
        if (!std::isfinite(x[k].re) || !std::isfinite(x[k].im)) throw EMatrixError(kSystemUnloesbar);
    }
    return x;
}

TMatte::Gitter TMatte::DialogMatrixZeigen() const {
    Gitter g;
    const int n = SpaltenMax;
    if (n < 1 || !Sec || int(MOLA.size()) < n) return g;
    const auto bez = [&](int p) { return p <= kMaxLeiter ? Sec->OLABezTV[std::size_t(p)] : std::string(); };
    const std::size_t cols = std::size_t(n) + 6;
    g.breiten.assign(cols, 140);
    g.breiten[0] = 60;
    const int rest[5] = {45, 110, 80, 80, 110};
    for (int k = 0; k < 5; ++k) g.breiten[std::size_t(n + 1 + k)] = rest[k];
    g.zeilen.assign(std::size_t(n) + 3, std::vector<std::string>(cols));

    auto& kopf = g.zeilen[0];
    kopf[0] = "Nr";
    for (int i = 1; i < n; ++i) kopf[std::size_t(i)] = Int(i) + "=" + bez(i);
    kopf[std::size_t(n)] = "Z-Erde";
    const char* const titel[5] = {"=", "b", "Strombetrag", "Stromwinkel", "b Probe"};
    for (int k = 0; k < 5; ++k) kopf[std::size_t(n + 1 + k)] = titel[k];

    const bool geloest = int(MXX.size()) >= n;
    const bool winkel = geloest && MXX[std::size_t(n - 1)].re != 0;
    for (int p = 1; p <= n; ++p) {
        auto& z = g.zeilen[std::size_t(p)];
        const TVector& row = MOLA[std::size_t(p - 1)];
        z[0] = p < n ? Int(p) + "=" + bez(p) : "Ströme";
        Tkoxx probe;
        for (int j = 0; j < n; ++j) {
            const Tkoxx& e = row[std::size_t(j)];
            z[std::size_t(j + 1)] = komplex(e) + "*z" + Int(p) + Int(j + 1) + "(" + FF("#,##0.00", e.abstand) + ")";
            if (geloest) {
                Tkoxx t;
                KoMult(e, MXX[std::size_t(j)], t);
                probe.re += t.re;
                probe.im += t.im;
            }
        }
        z[std::size_t(n + 1)] = "=";
        z[std::size_t(n + 2)] = komplex(row[std::size_t(n)]);
        if (geloest) {
            const Tkoxx& x = MXX[std::size_t(p - 1)];
            z[std::size_t(n + 3)] = FF("#,##0.000", KoBetrag(x));
            if (winkel) z[std::size_t(n + 4)] = FF("#,##0.000", KoWinkel(x));
            z[std::size_t(n + 5)] = komplex(probe);
        }
    }
    auto& namen = g.zeilen[std::size_t(n) + 1];
    for (int p = 1; p <= n; ++p) namen[std::size_t(p)] = p < n ? "  I " + bez(p) : " Erdstrom";
    namen[std::size_t(n + 2)] = "Zähler";
    auto& erg = g.zeilen[std::size_t(n) + 2];
    erg[0] = "Ergebnis";
    for (int p = 1; p <= n && geloest; ++p) erg[std::size_t(p)] = komplex(MXX[std::size_t(p - 1)]);
    erg[std::size_t(n + 2)] = Int(Zahler);
    return g;
}

void TMatte::printvector(const TVector& v) {
    if (!MemoMatrix) return;
    std::string line;
    for (const Tkoxx& e : v) line += komplex(e) + "  ";
    log(std::move(line));
}

void TMatte::printmatrix(const TMatrix& m) {
    if (!MemoMatrix) return;
    if (m.size() < 51)
        for (const TVector& row : m) printvector(row);
    else
        log("n = " + Int(long(m.size())));
}

} // namespace beb
