#include "core/tv/matrix_akku.h"

#include "core/line/strecke.h"
#include "core/tv/teilverb.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace beb {

namespace {

// Bit copies between a record's conductor fields (conductor j at j - 1) and a
// section's arrays (conductor j at j): element-wise assignment would pass
// every extended value through the x87 registers.
template <class T> void Hinein(std::array<T, kMaxLeiter + 1>& ziel, const TLeiterFeld<T>& quelle, int n) {
    static_assert(std::is_trivially_copyable_v<T> && TLeiterFeld<T>::kMax == kMaxLeiter);
    if (n > 0) std::memcpy(static_cast<void*>(ziel.data() + 1), quelle.rows().data(), sizeof(T) * std::size_t(n));
}

template <class T> void Hinaus(TLeiterFeld<T>& ziel, const std::array<T, kMaxLeiter + 1>& quelle) {
    std::memcpy(static_cast<void*>(ziel.rows().data()), quelle.data() + 1, sizeof(T) * std::size_t(kMaxLeiter));
}

template <class T> void Hinaus(TLeiterFeld<T>& ziel, const std::array<T, kMaxLeiter + 1>& quelle, LeiterTeiler* t) {
    if (t) t->Setzen(ziel, quelle);
    else Hinaus(ziel, quelle);
}

} // namespace

template <class T>
void LeiterTeiler::Tafel<T>::Setzen(TLeiterFeld<T>& ziel, const std::array<T, kMaxLeiter + 1>& quelle) {
    constexpr std::size_t kBytes = sizeof(T) * std::size_t(kMaxLeiter);
    const auto* bits = reinterpret_cast<const unsigned char*>(quelle.data() + 1);
    // The first conductors tell results apart; equal bits give equal keys.
    std::uint64_t key = 1469598103934665603ull;
    for (std::size_t i = 0; i < std::min<std::size_t>(kBytes, 96); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bits + i, 8);
        key = (key ^ w) * 1099511628211ull;
    }
    std::vector<TLeiterFeld<T>>& gleich = m[key];
    for (const TLeiterFeld<T>& f : gleich)
        if (std::memcmp(f.werte().data(), bits, kBytes) == 0) {
            ziel = f;
            return;
        }
    if (n >= kMax) {
        m.clear();
        n = 0;
    }
    Hinaus(ziel, quelle);
    m[key].push_back(ziel);
    ++n;
}

MatrixSection MatrixEingabe(const TAbBeleg& r, bool namen) {
    MatrixSection s;
    MatrixEingabe(r, namen, s);
    return s;
}

void MatrixEingabe(const TAbBeleg& r, bool namen, MatrixSection& s) {
    s.OLAZahl = r.OLAZahl;
    s.GleisTVzahl = r.GleisTVzahl;
    s.SeilTVzahl = r.SeilTVzahl;
    s.SchienenTVzahl = r.SchienenTVzahl;
    s.KAOLAAbstand = r.KAOLAAbstand;
    s.KabelTiefeTV = r.KabelTiefeTV;
    // A negative length (a kilometre gap) is computed over its amount; the
    // caller gives the voltage its sign.
    s.NLaenge = std::fabs(r.NLaenge);
    s.KappaTV = r.KappaTV;
    const int n = std::clamp(int(r.OLAZahl), 0, kMaxLeiter);
    Hinein(s.ArtV, r.ArtV, n);
    Hinein(s.aV, r.aV, n);
    Hinein(s.aH, r.aH, n);
    // A section filled before keeps nothing of it beyond the rows.
    const std::size_t rest = std::size_t(kMaxLeiter - n);
    std::fill_n(s.ArtV.begin() + 1 + n, rest, 0);
    std::fill_n(s.aV.begin() + 1 + n, rest, 0.0);
    std::fill_n(s.aH.begin() + 1 + n, rest, 0.0);
    for (int i = 1; i <= kMaxLeiter; ++i) {
        std::string& name = s.OLABezTV[std::size_t(i)];
        if (namen && i <= n)
            name = r.OLABezTV[i];
        else if (!name.empty())
            name.clear();
    }
    Hinein(s.SStromaltli, r.SStromaltli, kMaxLeiter);
    Hinein(s.SStromaltre, r.SStromaltre, kMaxLeiter);
    // The results too, so that a case that fails half-way leaves the
    // record's earlier values where it wrote nothing.
    Hinein(s.EMM, r.EMM, kMaxLeiter);
    Hinein(s.ILB, r.ILB, kMaxLeiter);
    Hinein(s.ILK, r.ILK, kMaxLeiter);
    Hinein(s.ILK3, r.ILK3, kMaxLeiter);
    Hinein(s.ULB, r.ULB, kMaxLeiter);
    Hinein(s.ULK, r.ULK, kMaxLeiter);
    Hinein(s.ULK3, r.ULK3, kMaxLeiter);
    s.UBProfil = r.UBProfil;
    s.UKProfil = r.UKProfil;
    s.UK3Profil = r.UK3Profil;
    s.ErdstromBB = r.ErdstromBB;
    s.ErdstromKK = r.ErdstromKK;
    s.ErdstromK3 = r.ErdstromK3;
}

void MatrixAusgabe(const MatrixSection& s, TAbBeleg& r, LeiterTeiler* t) {
    r.SchienenTVzahl = s.SchienenTVzahl;
    Hinaus(r.SStromaltli, s.SStromaltli, t);
    Hinaus(r.SStromaltre, s.SStromaltre, t);
    Hinaus(r.EMM, s.EMM, t);
    Hinaus(r.ILB, s.ILB, t);
    Hinaus(r.ILK, s.ILK, t);
    Hinaus(r.ILK3, s.ILK3, t);
    Hinaus(r.ULB, s.ULB, t);
    Hinaus(r.ULK, s.ULK, t);
    Hinaus(r.ULK3, s.ULK3, t);
    r.UBProfil = s.UBProfil;
    r.UKProfil = s.UKProfil;
    r.UK3Profil = s.UK3Profil;
    r.ErdstromBB = s.ErdstromBB;
    r.ErdstromKK = s.ErdstromKK;
    r.ErdstromK3 = s.ErdstromK3;
}

namespace {

void ProfilWerte(const TGlOLA& p, int OBild, TAbBeleg& r) {
    r.OLAZahl = p.OLALtgZahl;
    r.FltgTVZahl = p.FltgZahl;
    r.GleisTVzahl = p.GleisOLAzahl;
    r.SeilTVzahl = p.SeilOLAzahl;
    r.SchienenTVzahl = p.SchienenZahl;
    r.GleisAnTV = p.GleisAnteil;
    r.SeilAnTV = p.SeilAnteil;
    r.TunnelAnTV = p.TunnelAnteil;
    r.OLABreiteTV = p.OLABreite;
    r.OLAHoeheTV = p.OLAHoehe;
    r.OLAAbstandTV = p.OLAAbstand;
    r.OLAGleisTV = p.OLAGleis;
    r.PlusTV = p.PlusMinus;
    r.KabelTiefeTV = p.Kabeltiefe;
    r.OBild = OBild;
    r.ABild = OBild;
    r.ABezugsgleis = p.KabelAbstand;
}

// Rows 1..min(OLALtgZahl, 30) over whatever the fields hold.
template <class Ziel> void LeiterSchreiben(const TGlOLA& p, Ziel& r) {
    const int n = std::min(int(p.OLALtgZahl), int(kMaxLeiter));
    for (int k = 1; k <= n; ++k) {
        const TOLALeiter& l = p.OLALtg[std::size_t(k)];
        r.aV[k] = l.Gleisabstand + l.Glversatz;
        r.aH[k] = l.Ltgshoehe + l.Gleishoehe;
        r.ArtV[k] = l.LtgArt;
        r.OLABezTV[k] = l.Bezeichnung;
    }
}

} // namespace

TProfilLeiter ProfilLeiterVon(const TGlOLA& p) {
    TProfilLeiter l;
    LeiterSchreiben(p, l);
    return l;
}

void ProfilInBeleg(const TGlOLA& p, int OBild, TAbBeleg& r) {
    ProfilWerte(p, OBild, r);
    LeiterSchreiben(p, r);
}

void ProfilInBeleg(const TGlOLA& p, int OBild, TAbBeleg& r, const TProfilLeiter& leiter) {
    ProfilWerte(p, OBild, r);
    // Rows left by another profile (bands that overlap) are written over
    // only as far as this profile reaches, as the copy row by row does.
    if (r.aV.leer() && r.aH.leer() && r.ArtV.leer() && r.OLABezTV.leer()) {
        r.aV = leiter.aV;
        r.aH = leiter.aH;
        r.ArtV = leiter.ArtV;
        r.OLABezTV = leiter.OLABezTV;
    } else {
        LeiterSchreiben(p, r);
    }
}

MatrixCurrents MatrixStroeme(const TTeilVerb& Prof) {
    MatrixCurrents c;
    c.TVFrequenz = Prof.TVFrequenz;
    c.BStrom = Prof.BStrom;
    c.ITVB = Prof.ITVB;
    c.TKS1 = Prof.TKS1;
    c.ITVK = Prof.ITVK;
    c.TKS2 = Prof.TKS2;
    c.ITVK3 = Prof.ITVK3;
    return c;
}

std::string MatrixAkku(TMatte& m, TTeilVerb& Prof, int TVABsch, LeiterTeiler* teiler) {
    if (TVABsch < 1 || std::size_t(TVABsch) >= Prof.TVBRech.size()) return {};
    TAbBeleg& r = Prof.TVBRech.Own()[std::size_t(TVABsch)];
    // One section per thread, filled anew each time: a new one would clear
    // some 20 KB per section.
    thread_local MatrixSection s;
    MatrixEingabe(r, m.MemoMatrix != nullptr, s);
    // Only the log names the section.
    MatrixLogHeader kopf;
    if (m.MemoMatrix) {
        kopf.hasLine = Prof.StrBezugSystem != nullptr;
        if (kopf.hasLine) kopf.lineName = Prof.StrBezugSystem->BezText.t;
        kopf.TV = Prof.TV;
        kopf.tvLabel = Prof.BezText.t;
        kopf.Abdex = TVABsch;
    }
    std::string fehler;
    try {
        fehler = m.MatrixAkku(s, MatrixStroeme(Prof), &kopf);
    } catch (...) {
        MatrixAusgabe(s, r, teiler);
        m.Sec = nullptr;
        throw;
    }
    MatrixAusgabe(s, r, teiler);
    m.Sec = nullptr;
    return fehler;
}

} // namespace beb
