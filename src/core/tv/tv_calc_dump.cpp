#include "core/tv/tv_calc_dump.h"

#include "core/line/strecke.h"
#include "core/plan/plan_document.h"
#include "core/tv/tv_calc.h"

namespace beb {

void DumpCalc(DumpWriter& d, const PlanDocument& doc) {
    const TVCalcContext& c = doc.Berechnung();
    for (const TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        const std::string p = t->FIndex;
        d.add(p + ".TV", t->TV);
        d.add(p + ".BezText.t", t->BezText.t);
        d.add(p + ".StrBezugSystem", t->StrBezugSystem ? t->StrBezugSystem->FIndex : std::string());
        d.add(p + ".Mehrleiter", t->StrBezugSystem != nullptr && t->StrBezugSystem->Beproo);
        d.add(p + ".TVAbschnittZahl", t->TVAbschnittZahl);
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
            auto R = [&](const char* name, double v) { d.add(k + "." + name, v); };
            d.add(k + ".Abschnitt", (r.KrNa ? "K" : "N") + t->TV + "." + std::to_string(i));
            d.add(k + ".AnfBez", a.AnfBez);
            d.add(k + ".EndBez", a.EndBez);
            R("Anfkm", a.Anfkm);
            R("Endkm", a.Endkm);
            R("AnfBkm", a.AnfBkm);
            R("EndBkm", a.EndBkm);
            d.add(k + ".KrNa", r.KrNa);
            d.add(k + ".TVRail", r.TVRail);
            R("NLaenge", r.NLaenge);
            R("NKAbstand", r.NKAbstand);
            R("KAOLAAbstand", r.KAOLAAbstand);
            R("Abstandverh", r.Abstandverh);
            R("KappaTV", r.KappaTV);
            d.add(k + ".Gleise", r.Gleise);
            d.add(k + ".Seile", r.Seile);
            R("rX", r.rX);
            R("NXX", r.NXX);
            R("NMM", r.NMM);
            d.add(k + ".ABild", r.ABild);
            R("rSB", r.rSB);
            R("rSK", r.rSK);
            R("rSK3", r.rSK3);
            R("UBProfilNahfaktor", r.UBProfilNahfaktor);
            R("UKProfilNahfaktor", r.UKProfilNahfaktor);
            R("UK3ProfilNahfaktor", r.UK3ProfilNahfaktor);
            R("rEB", r.rEB);
            R("rEK", r.rEK);
            R("rEK3", r.rEK3);
            R("w", kKurzschlussFaktor);
            R("UB", r.UB);
            R("EB", r.EB);
            R("rKB", r.rKB);
            R("URB", r.URB);
            R("UK", r.UK);
            R("EK", r.EK);
            R("rKK", r.rKK);
            R("URK", r.URK);
            R("UK3", r.UK3);
            R("EK3", r.EK3);
            R("rKK3", r.rKK3);
            R("URK3", r.URK3);
            d.add(k + ".rFStart", r.rFStart);
            d.add(k + ".rFZiel", r.rFZiel);
            R("rFLaenge", r.rFLaenge);
            d.add(k + ".Fehlertext", r.Fehlertext);
        }
    }
}

} // namespace beb
