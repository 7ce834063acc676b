/*
 * Walks one section's calculation record and hands its members one after another to a visitor,
 * each with its name as text. The visitor decides what happens to a value, so the walk itself
 * keeps no state and returns nothing. The record is taken as const, so conductor fields are read
 * through their const access, which neither allocates a block nor separates a shared one. A member
 * added to the record reaches the visitors only once it has a line here too.
 */
#pragma once
#include "core/tv/abbeleg.h"

namespace beb {

// Every field of a section's calculation record, in declaration order:
// v(name, field) for each, the result state first. One list for all that
// reads a whole record (the calculation dump, the drawing's fingerprint).
template <class V> void BelegFelder(const TAbBeleg& r, V&& v) {
    // The visitor must accept several unrelated types: this state struct, strings, bools, 32-bit
    // integers, doubles, Tkoab values and conductor fields of four element types.
    v("Ergebnis", r.Ergebnis);
    v("Fehlertext", r.Fehlertext);
    v("rFZiel", r.rFZiel);
    v("Reduktion", r.Reduktion);
    v("rFStart", r.rFStart);
    // Passed as bool: a visitor with overloads for integers but none for bool would take it as an
    // integer by promotion.
    v("Erdf", r.Erdf);
    v("KrNa", r.KrNa);
    v("PlusTV", r.PlusTV);
    v("TVRail", r.TVRail);
    v("Anf1Abstand", r.Anf1Abstand);
    v("End1Abstand", r.End1Abstand);
    v("Anfrf", r.Anfrf);
    v("EndrF", r.EndrF);
    v("FaktrF", r.FaktrF);
    v("OLAZahl", r.OLAZahl);
    v("OBild", r.OBild);
    v("ABild", r.ABild);
    v("FltgTVZahl", r.FltgTVZahl);
    v("GleisTVzahl", r.GleisTVzahl);
    v("SeilTVzahl", r.SeilTVzahl);
    v("SchienenTVzahl", r.SchienenTVzahl);
    v("OLABreiteTV", r.OLABreiteTV);
    v("OLAHoeheTV", r.OLAHoeheTV);
    v("OLAGleisTV", r.OLAGleisTV);
    v("OLAAbstandTV", r.OLAAbstandTV);
    v("NKAbstand", r.NKAbstand);
    v("KAOLAAbstand", r.KAOLAAbstand);
    v("Abstandverh", r.Abstandverh);
    v("NLaenge", r.NLaenge);
    v("rFLaenge", r.rFLaenge);
    v("AnfBBkm", r.AnfBBkm);
    v("EndBBkm", r.EndBBkm);
    v("NAELaenge", r.NAELaenge);
    v("NLaengeFehler", r.NLaengeFehler);
    v("NXX", r.NXX);
    v("NMM", r.NMM);
    v("KMM", r.KMM);
    v("KorrfB", r.KorrfB);
    v("KorrfK", r.KorrfK);
    v("korrfK3", r.korrfK3);
    v("ABezugsgleis", r.ABezugsgleis);
    v("GleisAnTV", r.GleisAnTV);
    v("SeilAnTV", r.SeilAnTV);
    v("TunnelAnTV", r.TunnelAnTV);
    v("KabelTiefeTV", r.KabelTiefeTV);
    v("UBProfilNahfaktor", r.UBProfilNahfaktor);
    v("UKProfilNahfaktor", r.UKProfilNahfaktor);
    v("UK3ProfilNahfaktor", r.UK3ProfilNahfaktor);
    // Conductor fields arrive whole, not row by row. Their werte() may be shorter than 30 entries:
    // with only conductor 3 written it spans 3, the first two reading as T{}. Fields that read
    // alike can therefore differ in span length.
    v("aV", r.aV);
    v("aH", r.aH);
    v("SStromaltli", r.SStromaltli);
    v("SStromaltre", r.SStromaltre);
    v("Aabs", r.Aabs);
    v("ULB", r.ULB);
    v("ULK", r.ULK);
    v("ULK3", r.ULK3);
    v("EMM", r.EMM);
    v("ILB", r.ILB);
    v("ILK", r.ILK);
    v("ILK3", r.ILK3);
    v("UBProfil", r.UBProfil);
    v("UKProfil", r.UKProfil);
    v("UK3Profil", r.UK3Profil);
    v("ErdstromBB", r.ErdstromBB);
    v("ErdstromKK", r.ErdstromKK);
    v("ErdstromK3", r.ErdstromK3);
    v("OLABezTV", r.OLABezTV);
    v("ArtV", r.ArtV);
    v("rEB", r.rEB);
    v("rEK", r.rEK);
    v("rEK3", r.rEK3);
    v("rX", r.rX);
    v("rSB", r.rSB);
    v("rSK", r.rSK);
    v("rSK3", r.rSK3);
    v("EB", r.EB);
    v("UB", r.UB);
    v("rKB", r.rKB);
    v("URB", r.URB);
    v("UB819", r.UB819);
    v("EK", r.EK);
    v("UK", r.UK);
    v("rKK", r.rKK);
    v("URK", r.URK);
    v("UK819", r.UK819);
    v("EK3", r.EK3);
    v("UK3", r.UK3);
    v("rKK3", r.rKK3);
    v("URK3", r.URK3);
    v("UK3819", r.UK3819);
    v("KappaTV", r.KappaTV);
    v("Gleise", r.Gleise);
    v("NahbereichB", r.NahbereichB);
    v("NahbereichK", r.NahbereichK);
    v("NahbereichK3", r.NahbereichK3);
    v("Seile", r.Seile);
}

} // namespace beb
