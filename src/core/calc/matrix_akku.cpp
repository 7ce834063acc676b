/*
 * Carries one section's record through the coupling calculation. MatrixEingabe copies the record
 * into a MatrixSection, TMatte solves on that copy, and MatrixAusgabe writes the results back;
 * MatrixAkku runs the three in this order. ProfilInBeleg fills the geometry and conductor codes
 * that MatrixEingabe reads. Conductors count from 1 on both sides, so slot 0 is skipped
 * throughout.
 */
#include "core/calc/matrix_akku.h"

#include "core/line/strecke.h"
#include "core/tv/teilverb.h"

#include <algorithm>

namespace beb {

MatrixSection MatrixEingabe(const TAbBeleg& r, bool namen) {
    MatrixSection s;
    s.OLAZahl = r.OLAZahl;
    s.GleisTVzahl = r.GleisTVzahl;
    s.SeilTVzahl = r.SeilTVzahl;
    s.SchienenTVzahl = r.SchienenTVzahl;
    s.KAOLAAbstand = r.KAOLAAbstand;
    s.KabelTiefeTV = r.KabelTiefeTV;
    s.NLaenge = r.NLaenge;
    s.KappaTV = r.KappaTV;
    // The record's count is held to 0..30, so a larger one cannot index past the conductor rows;
    // rows beyond it are not copied.
    const int n = std::clamp(int(r.OLAZahl), 0, kMaxLeiter);
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = std::size_t(i);
        s.ArtV[k] = r.ArtV[i];
        s.aV[k] = r.aV[i];
        s.aH[k] = r.aH[i];
        // Names are read only by the log, so without one the string copies are spared.
        if (namen) s.OLABezTV[k] = r.OLABezTV[i];
    }
    for (int i = 1; i <= kMaxLeiter; ++i) {
        const std::size_t k = std::size_t(i);
        s.SStromaltli[k] = r.SStromaltli[i];
        s.SStromaltre[k] = r.SStromaltre[i];
        // The results too, so that a case that fails half-way leaves the
        // record's earlier values where it wrote nothing.
        s.EMM[k] = r.EMM[i];
        s.ILB[k] = r.ILB[i];
        s.ILK[k] = r.ILK[i];
        s.ILK3[k] = r.ILK3[i];
        s.ULB[k] = r.ULB[i];
        s.ULK[k] = r.ULK[i];
        s.ULK3[k] = r.ULK3[i];
    }
    s.UBProfil = r.UBProfil;
    s.UKProfil = r.UKProfil;
    s.UK3Profil = r.UK3Profil;
    s.ErdstromBB = r.ErdstromBB;
    s.ErdstromKK = r.ErdstromKK;
    s.ErdstromK3 = r.ErdstromK3;
    return s;
}

void MatrixAusgabe(const MatrixSection& s, TAbBeleg& r) {
    // The solver recounts the rails from the conductor codes, so this count goes back with the
    // results; the other inputs are unchanged and stay out.
    r.SchienenTVzahl = s.SchienenTVzahl;
    for (int i = 1; i <= kMaxLeiter; ++i) {
        const std::size_t k = std::size_t(i);
        r.SStromaltli[i] = s.SStromaltli[k];
        r.SStromaltre[i] = s.SStromaltre[k];
        r.EMM[i] = s.EMM[k];
        r.ILB[i] = s.ILB[k];
        r.ILK[i] = s.ILK[k];
        r.ILK3[i] = s.ILK3[k];
        r.ULB[i] = s.ULB[k];
        r.ULK[i] = s.ULK[k];
        r.ULK3[i] = s.ULK3[k];
    }
    r.UBProfil = s.UBProfil;
    r.UKProfil = s.UKProfil;
    r.UK3Profil = s.UK3Profil;
    r.ErdstromBB = s.ErdstromBB;
    r.ErdstromKK = s.ErdstromKK;
    r.ErdstromK3 = s.ErdstromK3;
}

void ProfilInBeleg(const TGlOLA& p, int OBild, TAbBeleg& r) {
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
    const int n = std::min(int(p.OLALtgZahl), int(kMaxLeiter));
    for (int k = 1; k <= n; ++k) {
        const TOLALeiter& l = p.OLALtg[std::size_t(k)];
        // Both coordinates are sums: Gleisabstand 4.0 and Glversatz 0.75 give aV = 4.75.
        r.aV[k] = l.Gleisabstand + l.Glversatz;
        r.aH[k] = l.Ltgshoehe + l.Gleishoehe;
        r.ArtV[k] = l.LtgArt;
        r.OLABezTV[k] = l.Bezeichnung;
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

std::string MatrixAkku(TMatte& m, TTeilVerb& Prof, int TVABsch) {
    // Sections count from 1. An index outside the records gives the empty string, which is also
    // the answer of a calculation without an error.
    if (TVABsch < 1 || std::size_t(TVABsch) >= Prof.TVBRech.size()) return {};
    TAbBeleg& r = Prof.TVBRech[std::size_t(TVABsch)];
    MatrixSection s = MatrixEingabe(r, m.MemoMatrix != nullptr);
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
        // A throw half-way still writes back what the section holds by then, and Sec is cleared
        // because s ends with this function.
        MatrixAusgabe(s, r);
        m.Sec = nullptr;
        throw;
    }
    MatrixAusgabe(s, r);
    m.Sec = nullptr;
    return fehler;
}

} // namespace beb
