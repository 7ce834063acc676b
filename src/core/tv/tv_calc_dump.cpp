/*
 * Writes the calculated state of a chain of partial connections into a DumpWriter, reading the
 * stored records without recalculating them. DumpCalc walks the chain, builds a key prefix from
 * each TV's FIndex and adds the section bounds, then hands each section's record to DumpBeleg.
 * That one visits the fields through BelegFelder and picks the output form by field type at
 * compile time; conductor arrays go on to DumpFeld, which writes them entry by entry through the
 * DumpWert overloads.
 */
#include "core/tv/tv_calc_dump.h"

#include "core/tv/abbeleg_fields.h"

#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_calc.h"
#include "core/tv/tv_context.h"

#include <algorithm>
#include <type_traits>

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
    // The count comes from the record, so it is clamped to keep both loops inside the entries 1 to
    // kMax.
    int n = std::clamp(zahl, 0, TLeiterFeld<T>::kMax);
    // Searches downwards for the last filled entry beyond the count. With zahl 3 and only entry 5
    // filled beyond it, n becomes 5 and entry 4 is written too, though empty.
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
    // F returns a reference to the shared buffer, so its result holds only until the next call of
    // F.
    auto F = [&](const char* name) -> const std::string& { return key.assign(k).append(1, '.').append(name); };
    const int z = r.OLAZahl;
    BelegFelder(r, [&](const char* name, const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, TErgebnis>) {
            d.add(F(name), ZustandText(v.Zustand));
            // Relies on key still holding the name that F built one line above; the suffix turns
            // it into the key of the reason.
            d.add(key.append(".Grund"), v.Grund);
        } else if constexpr (std::is_same_v<T, Tkoab>) {
            DumpKoab(d, F(name), v);
        } else if constexpr (requires { v.leer(); }) {
            // Conductor arrays are recognised by having a leer() member, so a new field type with
            // such a member lands here as well.
            DumpFeld(d, F(name), v, z);
        } else {
            d.add(F(name), v);
        }
    });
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
        // A TV that was not calculated has no info; its keys are then left out instead of showing
        // defaults.
        if (const TVCalcInfo* info = c.Info(t)) {
            d.add(p + ".rFEndeFehlt", info->rFEndeFehlt);
            d.add(p + ".rFEndeFehler", info->rFEndeFehler);
            for (std::size_t i = 0; i < info->Fehler.size(); ++i)
                d.add(p + ".Fehler[" + std::to_string(i) + "]", info->Fehler[i]);
        }
        // Sections and result records are separate tables that can differ in length, for instance
        // after TeileAb, so only indexes present in both are read.
        const std::size_t n = std::min(t->TVAbschnitt.size(), t->TVBRech.size());
        // Entry 0 is the TV's right end and no section.
        for (std::size_t i = 1; i < n; ++i) {
            const TAbschnitt& a = t->TVAbschnitt[i];
            const TAbBeleg& r = t->TVBRech[i];
            const std::string k = p + ".TVBRech[" + std::to_string(i) + "]";
            // Section 2 of TV "7" reads "K7.2" where KrNa is set and "N7.2" otherwise.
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
