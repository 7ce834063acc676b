#include "core/tv/tv_calc_dump.h"

#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_calc.h"
#include "core/tv/tv_context.h"

#include <algorithm>

namespace beb {

namespace {

void DumpKoab(DumpWriter& d, const std::string& k, const Tkoab& z) {
    d.add(k + ".re", z.re);
    d.add(k + ".im", z.im);
    d.add(k + ".betr", z.betr);
    d.add(k + ".wink", z.wink);
}

bool IstLeer(double v) { return v == 0.0; }
bool IstLeer(std::int32_t v) { return v == 0; }
bool IstLeer(const std::string& v) { return v.empty(); }
bool IstLeer(const Tkoab& z) { return z.re == 0 && z.im == 0 && z.betr == 0 && z.wink == 0; }

void DumpWert(DumpWriter& d, const std::string& k, double v) { d.add(k, v); }
void DumpWert(DumpWriter& d, const std::string& k, std::int32_t v) { d.add(k, v); }
void DumpWert(DumpWriter& d, const std::string& k, const std::string& v) { d.add(k, v); }
void DumpWert(DumpWriter& d, const std::string& k, const Tkoab& z) { DumpKoab(d, k, z); }

// Conductor entries 1 .. the profile's count, and on to the last entry that
// holds anything, so that no value of the record stays hidden.
template <class T> void DumpFeld(DumpWriter& d, const std::string& k, const TLeiterFeld<T>& f, int zahl) {
    int n = std::clamp(zahl, 0, TLeiterFeld<T>::kMax);
    for (int j = TLeiterFeld<T>::kMax; j > n; --j)
        if (!IstLeer(f[j])) {
            n = j;
            break;
        }
    for (int j = 1; j <= n; ++j) DumpWert(d, k + "[" + std::to_string(j) + "]", f[j]);
}

const char* ZustandText(ErgebnisZustand z) {
    switch (z) {
    case ErgebnisZustand::Berechnet: return "berechnet";
    case ErgebnisZustand::Fehler: return "Fehler";
    default: return "nicht berechnet";
    }
}

// Every field of a section's calculation record, in declaration order.
void DumpBeleg(DumpWriter& d, const std::string& k, const TAbBeleg& r) {
    std::string key; // one key's storage for all fields
    auto F = [&](const char* name) -> const std::string& { return key.assign(k).append(1, '.').append(name); };
    d.add(F("Ergebnis"), ZustandText(r.Ergebnis.Zustand));
    d.add(F("Ergebnis.Grund"), r.Ergebnis.Grund);
    d.add(F("Fehlertext"), r.Fehlertext);
    d.add(F("rFZiel"), r.rFZiel);
    d.add(F("Reduktion"), r.Reduktion);
    d.add(F("rFStart"), r.rFStart);
    d.add(F("Erdf"), r.Erdf);
    d.add(F("KrNa"), r.KrNa);
    d.add(F("PlusTV"), r.PlusTV);
    d.add(F("TVRail"), r.TVRail);
    d.add(F("Anf1Abstand"), r.Anf1Abstand);
    d.add(F("End1Abstand"), r.End1Abstand);
    d.add(F("Anfrf"), r.Anfrf);
    d.add(F("EndrF"), r.EndrF);
    d.add(F("FaktrF"), r.FaktrF);
    d.add(F("OLAZahl"), r.OLAZahl);
    d.add(F("OBild"), r.OBild);
    d.add(F("ABild"), r.ABild);
    d.add(F("FltgTVZahl"), r.FltgTVZahl);
    d.add(F("GleisTVzahl"), r.GleisTVzahl);
    d.add(F("SeilTVzahl"), r.SeilTVzahl);
    d.add(F("SchienenTVzahl"), r.SchienenTVzahl);
    d.add(F("OLABreiteTV"), r.OLABreiteTV);
    d.add(F("OLAHoeheTV"), r.OLAHoeheTV);
    d.add(F("OLAGleisTV"), r.OLAGleisTV);
    d.add(F("OLAAbstandTV"), r.OLAAbstandTV);
    d.add(F("NKAbstand"), r.NKAbstand);
    d.add(F("KAOLAAbstand"), r.KAOLAAbstand);
    d.add(F("Abstandverh"), r.Abstandverh);
    d.add(F("NLaenge"), r.NLaenge);
    d.add(F("rFLaenge"), r.rFLaenge);
    d.add(F("AnfBBkm"), r.AnfBBkm);
    d.add(F("EndBBkm"), r.EndBBkm);
    d.add(F("NAELaenge"), r.NAELaenge);
    d.add(F("NLaengeFehler"), r.NLaengeFehler);
    d.add(F("NXX"), r.NXX);
    d.add(F("NMM"), r.NMM);
    d.add(F("KMM"), r.KMM);
    d.add(F("KorrfB"), r.KorrfB);
    d.add(F("KorrfK"), r.KorrfK);
    d.add(F("korrfK3"), r.korrfK3);
    d.add(F("ABezugsgleis"), r.ABezugsgleis);
    d.add(F("GleisAnTV"), r.GleisAnTV);
    d.add(F("SeilAnTV"), r.SeilAnTV);
    d.add(F("TunnelAnTV"), r.TunnelAnTV);
    d.add(F("KabelTiefeTV"), r.KabelTiefeTV);
    d.add(F("UBProfilNahfaktor"), r.UBProfilNahfaktor);
    d.add(F("UKProfilNahfaktor"), r.UKProfilNahfaktor);
    d.add(F("UK3ProfilNahfaktor"), r.UK3ProfilNahfaktor);
    const int z = r.OLAZahl;
    DumpFeld(d, F("aV"), r.aV, z);
    DumpFeld(d, F("aH"), r.aH, z);
    DumpFeld(d, F("SStromaltli"), r.SStromaltli, z);
    DumpFeld(d, F("SStromaltre"), r.SStromaltre, z);
    DumpFeld(d, F("Aabs"), r.Aabs, z);
    DumpFeld(d, F("ULB"), r.ULB, z);
    DumpFeld(d, F("ULK"), r.ULK, z);
    DumpFeld(d, F("ULK3"), r.ULK3, z);
    DumpFeld(d, F("EMM"), r.EMM, z);
    DumpFeld(d, F("ILB"), r.ILB, z);
    DumpFeld(d, F("ILK"), r.ILK, z);
    DumpFeld(d, F("ILK3"), r.ILK3, z);
    DumpKoab(d, F("UBProfil"), r.UBProfil);
    DumpKoab(d, F("UKProfil"), r.UKProfil);
    DumpKoab(d, F("UK3Profil"), r.UK3Profil);
    DumpKoab(d, F("ErdstromBB"), r.ErdstromBB);
    DumpKoab(d, F("ErdstromKK"), r.ErdstromKK);
    DumpKoab(d, F("ErdstromK3"), r.ErdstromK3);
    DumpFeld(d, F("OLABezTV"), r.OLABezTV, z);
    DumpFeld(d, F("ArtV"), r.ArtV, z);
    d.add(F("rEB"), r.rEB);
    d.add(F("rEK"), r.rEK);
    d.add(F("rEK3"), r.rEK3);
    d.add(F("rX"), r.rX);
    d.add(F("rSB"), r.rSB);
    d.add(F("rSK"), r.rSK);
    d.add(F("rSK3"), r.rSK3);
    d.add(F("EB"), r.EB);
    d.add(F("UB"), r.UB);
    d.add(F("rKB"), r.rKB);
    d.add(F("URB"), r.URB);
    d.add(F("UB819"), r.UB819);
    d.add(F("EK"), r.EK);
    d.add(F("UK"), r.UK);
    d.add(F("rKK"), r.rKK);
    d.add(F("URK"), r.URK);
    d.add(F("UK819"), r.UK819);
    d.add(F("EK3"), r.EK3);
    d.add(F("UK3"), r.UK3);
    d.add(F("rKK3"), r.rKK3);
    d.add(F("URK3"), r.URK3);
    d.add(F("UK3819"), r.UK3819);
    d.add(F("KappaTV"), r.KappaTV);
    d.add(F("Gleise"), r.Gleise);
    d.add(F("NahbereichB"), r.NahbereichB);
    d.add(F("NahbereichK"), r.NahbereichK);
    d.add(F("NahbereichK3"), r.NahbereichK3);
    d.add(F("Seile"), r.Seile);
}

} // namespace

void DumpCalc(DumpWriter& d, const TVCalcContext& c, const TTeilVerb* TVKette) {
    for (const TTeilVerb* t = TVKette; t; t = t->FTVNachF) {
        const std::string p = t->FIndex;
        d.add(p + ".TV", t->TV);
        d.add(p + ".BezText.t", t->BezText.t);
        d.add(p + ".StrBezugSystem", t->StrBezugSystem ? t->StrBezugSystem->FIndex : std::string());
        d.add(p + ".Mehrleiter", t->StrBezugSystem != nullptr && t->StrBezugSystem->Beproo);
        d.add(p + ".TVAbschnittZahl", t->TVAbschnittZahl);
        d.add(p + ".Ergebnis", ZustandText(t->Ergebnis.Zustand));
        d.add(p + ".Ergebnis.Grund", t->Ergebnis.Grund);
        d.add(p + ".GLaenge", t->GLaenge);
        d.add(p + ".UTVB", t->UTVB);
        d.add(p + ".UTVK", t->UTVK);
        d.add(p + ".UTVK3", t->UTVK3);
        d.add(p + ".UTVRB", t->UTVRB);
        d.add(p + ".UTVRK", t->UTVRK);
        d.add(p + ".UTVRK3", t->UTVRK3);
        d.add(p + ".SeileIst", t->SeileIst);
        d.add(p + ".ErderIst", t->ErderIst);
        d.add(p + ".NahIst", t->NahIst);
        d.add(p + ".rfzwZeigen", t->rfzwZeigen);
        d.add(p + ".NahUfw", t->NahUfw);
        d.add(p + ".NahKS1", t->NahKS1);
        d.add(p + ".NahKS2", t->NahKS2);
        if (const TVCalcInfo* info = c.Info(t)) {
            d.add(p + ".rFEndeFehlt", info->rFEndeFehlt);
            d.add(p + ".rFEndeFehler", info->rFEndeFehler);
            for (std::size_t i = 0; i < info->Fehler.size(); ++i)
                d.add(p + ".Fehler[" + std::to_string(i) + "]", info->Fehler[i]);
        }
        const std::size_t n = std::min(t->TVAbschnitt.size(), t->TVBRech.size());
        for (std::size_t i = 1; i < n; ++i) {
            const TAbschnitt& a = t->TVAbschnitt[i];
            const TAbBeleg& r = t->TVBRech[i];
            const std::string k = p + ".TVBRech[" + std::to_string(i) + "]";
            d.add(k + ".Abschnitt", (r.KrNa ? "K" : "N") + t->TV + "." + std::to_string(i));
            d.add(k + ".AnfBez", a.AnfBez);
            d.add(k + ".EndBez", a.EndBez);
            d.add(k + ".Anfkm", a.Anfkm);
            d.add(k + ".Endkm", a.Endkm);
            d.add(k + ".AnfBkm", a.AnfBkm);
            d.add(k + ".EndBkm", a.EndBkm);
            DumpBeleg(d, k, r);
            d.add(k + ".w", kKurzschlussFaktor);
        }
    }
}

} // namespace beb
