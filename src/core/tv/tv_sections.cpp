#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/base/numeric.h"
#include "core/line/strecke.h"
#include "core/signal/signal.h"
#include "core/tv/tv_calc.h"
#include "core/tv/tv_checks.h"
#include "core/tv/tv_context.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace beb {

namespace {

constexpr const char* kSignalFehlt = "Signal fehlt";
constexpr const char* kAbstandswechsel = "Abstandswechsel";

std::int32_t Zahl(const TTeilVerb& t) { return std::int32_t(t.TVAbschnitt.size()); }

double BezugKm(const TTeilVerb& t, double km) { return TAtom::Umkm(t.Bkm, km, t.SAkm, t.kmSteig); }

void BezugKmSetzen(TTeilVerb& t, TAbschnitt& a) {
    a.AnfBkm = BezugKm(t, a.Anfkm);
    a.EndBkm = BezugKm(t, a.Endkm);
}

void BezugKmSetzen(TTeilVerb& t) {
    for (TAbschnitt& a : t.TVAbschnitt) BezugKmSetzen(t, a);
}

// A join as the section building does it: the joined section's end also
// gets its reference-axis value, which the table operation leaves as it was.
void Verbinden(TTeilVerb& t, std::int32_t Zs) {
    const std::int32_t n = Zahl(t);
    ZusammenTV(t, Zs);
    if (Zahl(t) < n) t.TVAbschnitt[std::size_t(Zs)].EndBkm = BezugKm(t, t.TVAbschnitt[std::size_t(Zs)].Endkm);
}

// One kind of section boundary that the building adds and removes.
struct Grenzart {
    TAbschnittArt Typ;
    const char* AnfBez; // of the new section
    const char* EndBez; // of the section before it
    bool Band;          // plan x from the band, else 12 right of the split section
};

using Grenze = BandBezugsKm::Grenze;

// Whether the sections' starts and ends never fall from one to the next and
// are numbers: then the sections that straddle a place are a run found by
// halving. A few sections are searched faster one by one.
bool Geordnet(const TTeilVerb& t) {
    const std::size_t n = t.TVAbschnitt.size();
    if (n <= 16) return false;
    for (std::size_t l = 1; l < n; ++l) {
        const TAbschnitt& a = t.TVAbschnitt[l];
        if (a.AnfBkm != a.AnfBkm || a.EndBkm != a.EndBkm) return false;
        if (l > 1 && !(t.TVAbschnitt[l - 1].AnfBkm <= a.AnfBkm && t.TVAbschnitt[l - 1].EndBkm <= a.EndBkm)) return false;
    }
    return true;
}

// The last section that straddles X (start < X < end), 0 for none.
std::int32_t Straddelnd(const TTeilVerb& t, double X, bool geordnet) {
    const std::int32_t n = Zahl(t);
    if (!geordnet) {
        std::int32_t tt = 0;
        for (std::int32_t l = 1; l < n; ++l) {
            const TAbschnitt& a = t.TVAbschnitt[std::size_t(l)];
            if (a.AnfBkm < X && X < a.EndBkm) tt = l;
        }
        return tt;
    }
    if (X != X) return 0;
    // Sections starting before X are 1 .. p; sections ending after X are q ..
    std::int32_t lo = 1, hi = n;
    while (lo < hi) {
        const std::int32_t m = lo + (hi - lo) / 2;
        if (t.TVAbschnitt[std::size_t(m)].AnfBkm < X) lo = m + 1; else hi = m;
    }
    const std::int32_t p = lo - 1;
    lo = 1, hi = n;
    while (lo < hi) {
        const std::int32_t m = lo + (hi - lo) / 2;
        if (X < t.TVAbschnitt[std::size_t(m)].EndBkm) hi = m; else lo = m + 1;
    }
    return lo <= p ? p : 0;
}

// Splits the section that straddles X; the index of the split section, 0
// when none was split. The split touches only that section and the new one.
std::int32_t Teilen(TTeilVerb& t, const Grenzart& art, const Grenze& g, bool geordnet) {
    const std::int32_t tt = Straddelnd(t, g.X, geordnet);
    if (tt == 0) return 0;
    TeileAb(t, tt);
    TAbschnitt& alt = t.TVAbschnitt[std::size_t(tt)];
    TAbschnitt& neu = t.TVAbschnitt[std::size_t(tt) + 1];
    neu.Typ = art.Typ;
    neu.AnfBez = art.AnfBez;
    neu.Anfkm = g.km;
    neu.AnfBkm = g.X;
    neu.NAxKabel = art.Band ? g.x : AddChecked(alt.NAxKabel, 12);
    alt.EndBez = art.EndBez;
    Streckenteiler(t, tt);
    return tt;
}

// Removes the last boundary of the kind that no longer sits at a current
// boundary position; valid band boundaries take the band's plan x. an(X)
// gives the plan x of the last current boundary at X, or null.
template <class An> void AlteGrenzeEntfernen(TTeilVerb& t, const Grenzart& art, An an) {
    if (art.Band) {
        // Pieces of no length between two boundaries of the kind at one place
        // are what band ends between the rounded kilometres used to leave on
        // every calculation; each goes into the section after it.
        for (std::int32_t l = Zahl(t) - 2; l >= 1; --l) {
            const TAbschnitt& a = t.TVAbschnitt[std::size_t(l)];
            const TAbschnitt& b = t.TVAbschnitt[std::size_t(l) + 1];
            if (a.Typ == art.Typ && b.Typ == art.Typ && a.AnfBkm == a.EndBkm && b.AnfBkm == a.AnfBkm) Verbinden(t, l);
        }
    }
    std::int32_t u = 0;
    for (std::int32_t l = 1; l < Zahl(t) - 1; ++l) {
        TAbschnitt& folge = t.TVAbschnitt[std::size_t(l) + 1];
        if (folge.Typ != art.Typ) continue;
        const std::int32_t* x = an(t.TVAbschnitt[std::size_t(l)].EndBkm);
        if (!x)
            u = l;
        else if (art.Band)
            folge.NAxKabel = *x;
    }
    if (u > 0) Verbinden(t, u);
}

// Every stale boundary of the kind, not one a run: a calculation leaves the
// sections as the next one would.
template <class An> void AlteGrenzenEntfernen(TTeilVerb& t, const Grenzart& art, An an) {
    for (std::int32_t n = Zahl(t); n > 2; n = Zahl(t)) {
        AlteGrenzeEntfernen(t, art, an);
        if (Zahl(t) == n) break;
    }
}

void AlteGrenzenEntfernen(TTeilVerb& t, const Grenzart& art, const BandBezugsKm::Grenzen& aktuell) {
    AlteGrenzenEntfernen(t, art, [&](double X) { return aktuell.An(X); });
}

// Near zone of one mark, after its joins.
struct Marke {
    double& MBkm;
    double& AnfBkm;
    double& EndBkm;
    double Mkm, Anfkm, Endkm;
    std::int32_t& NAxM;
    std::int32_t& NAx1;
    std::int32_t& NAx2;
    std::int32_t& Nah;
    std::int32_t& Nah1;
    std::int32_t& Nah2;
    std::int32_t& NAy;
    double& kmli;
    double& kmre;
    std::int32_t& NAxli;
    std::int32_t& NAxre;
};

void Nahzone(TTeilVerb& t, Marke m) {
    std::int32_t nah = 0;
    BereichNahsetzen(t, 0, m.MBkm, m.NAxM, nah);
    BereichNahsetzen(t, 1, m.AnfBkm, m.NAx1, m.Nah1);
    BereichNahsetzen(t, 2, m.EndBkm, m.NAx2, m.Nah2);
    m.NAy = t.BezText.y;
    m.Nah = nah;
    switch (nah) {
    case 1:
    case 4:
        if (m.Nah == 1) m.Nah1 = 1;
        m.kmli = m.Mkm;
        m.kmre = m.Endkm;
        m.NAxli = m.NAxM;
        m.NAxre = m.NAx2;
        break;
    case 2:
    case 5:
        if (m.Nah == 2) m.Nah2 = 2;
        m.kmli = m.Anfkm;
        m.kmre = m.Mkm;
        m.NAxli = m.NAx1;
        m.NAxre = m.NAxM;
        break;
    case 3:
        m.kmli = m.Anfkm;
        m.kmre = m.Endkm;
        m.NAxli = m.NAx1;
        m.NAxre = m.NAx2;
        break;
    default: break;
    }
}

Marke UfwMarke(TTeilVerb& t) {
    return {t.MBkmUfw, t.AnfBkmUfw, t.EndBkmUfw, t.MkmUfw, t.AnfkmUfw, t.EndkmUfw, t.NAxMUfw,
            t.NAx1Ufw, t.NAx2Ufw,   t.NahUfw,    t.NahUfw1, t.NahUfw2,  t.NAyUfw,  t.kmNahUfwli,
            t.kmNahUfwre, t.NAxliUfw, t.NAxreUfw};
}
Marke KS1Marke(TTeilVerb& t) {
    return {t.MBkmKS1, t.AnfBkmKS1, t.EndBkmKS1, t.MkmKS1, t.AnfkmKS1, t.EndkmKS1, t.NAxMKS1,
            t.NAx1KS1, t.NAx2KS1,   t.NahKS1,    t.NahKS11, t.NahKS12,  t.NAyKS1,  t.kmNahKS1li,
            t.kmNahKS1re, t.NAxliKS1, t.NAxreKS1};
}
Marke KS2Marke(TTeilVerb& t) {
    return {t.MBkmKS2, t.AnfBkmKS2, t.EndBkmKS2, t.MkmKS2, t.AnfkmKS2, t.EndkmKS2, t.NAxMKS2,
            t.NAx1KS2, t.NAx2KS2,   t.NahKS2,    t.NahKS21, t.NahKS22,  t.NAyKS2,  t.kmNahKS2li,
            t.kmNahKS2re, t.NAxliKS2, t.NAxreKS2};
}

constexpr Grenzart kKappa{TAbschnittArt::NKappa, "Kappawechs.", "Kappawechs.", true};
constexpr Grenzart kGleis{TAbschnittArt::NGleis, "Gleiswechsel", "Gleiswechsel", true};
constexpr Grenzart kSeilA{TAbschnittArt::NSeileA, "Rückl.anfang", "(Rückl.anfang)", true};
constexpr Grenzart kSeilE{TAbschnittArt::NSeileE, "(Rückl.ende)", "Rückl.ende", true};
constexpr Grenzart kErder{TAbschnittArt::NErder, "Erderwechsel", "Erderwechsel", true};
constexpr Grenzart kUfwA{TAbschnittArt::NUfwA, "Ufw Anfang", "(Ufw Anfang)", false};
constexpr Grenzart kUfwE{TAbschnittArt::NUfwE, "(Ufw Ende)", "Ufw Ende", false};
constexpr Grenzart kKS1A{TAbschnittArt::NKS1A, "Kurz Anfang", "(Kurz Anf.)", false};
constexpr Grenzart kKS1E{TAbschnittArt::NKS1E, "(Kurz Ende)", "Kurz Ende", false};
constexpr Grenzart kKS2A{TAbschnittArt::NKS2A, "K3km Anfang", "(K3km Anf.)", false};
constexpr Grenzart kKS2E{TAbschnittArt::NKS2E, "(K3km Ende)", "K3km Ende", false};

// Splits at every boundary of a kind, then removes one stale boundary. The
// boundaries lie where the sections' own reference km put them, so a split
// leaves every section's reference km as its own km gives it.
void Bandart(TTeilVerb& t, const Grenzart& art, const BandBezugsKm::Grenzen& grenzen) {
    bool geordnet = Geordnet(t);
    for (const Grenze& g : grenzen.g)
        if (Teilen(t, art, g, geordnet) > 0) geordnet = Geordnet(t);
    AlteGrenzenEntfernen(t, art, grenzen);
}

void Markenart(TTeilVerb& t, const Grenzart& art, const Grenze& g, bool an, bool vorwaerts) {
    if (an && Teilen(t, art, g, false) == 0 && !vorwaerts) {
        // On a TV whose end lies before its start, where no section
        // straddles the mark's new place, its boundary from before stays:
        // no split could make it again, and the mark moved there and back
        // leaves the sections as they were.
        bool da = false;
        for (std::size_t l = 2; l < t.TVAbschnitt.size(); ++l)
            da = da || (t.TVAbschnitt[l].Typ == art.Typ && t.TVAbschnitt[l].AnfBkm == g.X);
        if (!da) return;
    }
    AlteGrenzenEntfernen(t, art, [&g](double X) { return X == g.X ? &g.x : nullptr; });
}

} // namespace

void TeileAb(TTeilVerb& t, std::int32_t II2) {
    if (II2 < 0) throw ERangeError();
    const std::size_t n = t.TVAbschnitt.size();
    const std::size_t k = std::size_t(II2);
    if (k < n) {
        t.TVAbschnitt.insert(t.TVAbschnitt.begin() + std::ptrdiff_t(k) + 1, t.TVAbschnitt[k]);
        if (t.TVBezugSignal.size() == n)
            t.TVBezugSignal.insert(t.TVBezugSignal.begin() + std::ptrdiff_t(k) + 1, t.TVBezugSignal[k]);
    } else {
        t.TVAbschnitt.push_back(TAbschnitt{});
        if (t.TVBezugSignal.size() == n) t.TVBezugSignal.push_back(nullptr);
    }
    t.TVAbschnittZahl = Zahl(t);
}

void ZusammenTV(TTeilVerb& t, std::int32_t Zs) {
    const std::int32_t n = Zahl(t);
    if (n < 3 || Zs >= n - 1 || Zs < 0) return;
    TAbschnitt& a = t.TVAbschnitt[std::size_t(Zs)];
    const TAbschnitt& b = t.TVAbschnitt[std::size_t(Zs) + 1];
    a.EndBez = cutChars(b.EndBez, TAbschnitt::kBezCap);
    a.Endkm = b.Endkm;
    a.EndAbstand = b.EndAbstand;
    t.TVAbschnitt.erase(t.TVAbschnitt.begin() + Zs + 1);
    if (t.TVBezugSignal.size() == std::size_t(n)) t.TVBezugSignal.erase(t.TVBezugSignal.begin() + Zs + 1);
    t.TVAbschnittZahl = Zahl(t);
}

void Streckenteiler(TTeilVerb& t, std::int32_t S) {
    if (S < 0 || S + 1 >= Zahl(t)) throw ERangeError();
    TAbschnitt& a = t.TVAbschnitt[std::size_t(S)];
    TAbschnitt& b = t.TVAbschnitt[std::size_t(S) + 1];
    b.AnfAbstand = b.EndAbstand;
    a.Endkm = b.Anfkm;
    a.EndBkm = BezugKm(t, a.Endkm);
    a.EndAbstand = a.AnfAbstand;
}

void BereichNahsetzen(const TTeilVerb& t, std::int32_t TT, double km, std::int32_t& xlan, std::int32_t& nah) {
    if (t.TVAbschnitt.size() < 2) throw ERangeError();
    const TAbschnitt& e0 = t.TVAbschnitt[0];
    const TAbschnitt& e1 = t.TVAbschnitt[1];
    const double S = e1.AnfBkm, E = e0.AnfBkm;
    const std::int32_t xS = e1.NAxKabel, xE = e0.NAxKabel;
    nah = 0;
    if (km == E) {
        nah = 2;
        xlan = xE;
    }
    if (km > E) {
        nah = 5;
        xlan = AddChecked(xE, TT == 1 ? 20 : 40);
    }
    if (km == S) {
        nah = 1;
        xlan = xS;
    }
    if (km < S) {
        nah = 4;
        xlan = SubChecked(xS, TT == 2 ? 20 : 40);
    }
    if (km >= E || km <= S) return;
    nah = 3;
    const std::size_t n = t.TVAbschnitt.size();
    bool onBoundary = false;
    for (std::size_t i = 1; i < n; ++i) {
        if (km == t.TVAbschnitt[i].AnfBkm) xlan = t.TVAbschnitt[i].NAxKabel, onBoundary = true;
        if (km == t.TVAbschnitt[n - 1].EndBkm) xlan = xE, onBoundary = true;
    }
    if (onBoundary) return;
    // A point between two boundaries lies between their plan x, in
    // proportion to its kilometre (the x passed in belongs to no section).
    for (std::size_t i = 1; i < n; ++i) {
        const double a = t.TVAbschnitt[i].AnfBkm;
        const double b = i + 1 < n ? t.TVAbschnitt[i + 1].AnfBkm : E;
        if (!(std::min(a, b) < km && km < std::max(a, b))) continue;
        const double xa = t.TVAbschnitt[i].NAxKabel;
        const double xb = i + 1 < n ? t.TVAbschnitt[i + 1].NAxKabel : xE;
        xlan = Round(xa + (xb - xa) * (km - a) / (b - a));
        return;
    }
}

namespace {

void MarkenFensterSetzen(TTeilVerb& t) {
    // A mark's window is what its switch, its kilometre and the line's
    // direction give: 3 km either side while it is on, parked far outside
    // every line while it is off.
    auto fenster = [&](bool an, double M, double& anf, double& end) {
        if (!an) {
            anf = -1100;
            end = 1100;
            return;
        }
        anf = t.kmSteig ? M - 3 : M + 3;
        end = t.kmSteig ? M + 3 : M - 3;
    };
    fenster(t.TUfw, t.MkmUfw, t.AnfkmUfw, t.EndkmUfw);
    fenster(t.TKS1, t.MkmKS1, t.AnfkmKS1, t.EndkmKS1);
    fenster(t.TKS2, t.MkmKS2, t.AnfkmKS2, t.EndkmKS2);
}

bool BeideSignale(const TTeilVerb& t) {
    return t.TVAbschnitt.size() >= 2 && t.TVAbschnitt[0].Typ == TAbschnittArt::NSignal &&
           t.TVAbschnitt[1].Typ == TAbschnittArt::NSignal;
}

bool LaeuftVorwaerts(const TTeilVerb& t) {
    return BeideSignale(t) && t.TVAbschnitt[1].AnfBkm < t.TVAbschnitt[0].AnfBkm;
}

} // namespace

void TVCalcContext::AbschnitteBilden(TTeilVerb& t, TVCalcInfo&) {
    if (t.TVAbschnitt.size() < 2) throw ERangeError();
    t.TVAbschnittZahl = Zahl(t);

    // Links.
    t.StrBezugSystem = nullptr;
    if (!t.StrBezugSystemt.empty()) {
        auto it = linesById_.find(t.StrBezugSystemt);
        if (it != linesById_.end()) t.StrBezugSystem = it->second;
    }
    if (!t.StrBezugSystem) t.StrBezugSystemt.clear();
    t.StromKBezugSystem = nullptr;
    if (!t.StromKBezugSystemt.empty()) {
        auto it = tvsById_.find(t.StromKBezugSystemt);
        if (it != tvsById_.end()) t.StromKBezugSystem = it->second;
    }

    // What the TV copies from its line is the line's as it is now, or a new
    // TV's without one: nothing of a line it left stays behind.
    {
        const TTeilVerb neu;
        const TStrecke* l = t.StrBezugSystem;
        t.TVFrequenz = l ? l->Frequenz : neu.TVFrequenz;
        t.TVOLSystem = l ? l->OLSystem : neu.TVOLSystem;
        t.kmSteig = l ? l->PlanStrecke.Steigung : neu.kmSteig;
        t.SAkm = l ? l->PlanStrecke.Startkm : neu.SAkm;
        t.Bkm = l ? l->PlanStrecke.Bezugkm : neu.Bkm;
        t.SAnfkm = l ? l->PlanStrecke.Anfkm : neu.SAnfkm;
        t.SEndkm = l ? l->PlanStrecke.Endekm : neu.SEndkm;
    }
    MarkenFensterSetzen(t);

    SignaleEntmarken();
    t.LiErdpunkt = !SignaleMitBezeichnung(t.LiErdpunktBez).empty();

    // Boundary signals. An entry is bound to its signal by the identifier it
    // keeps; only an entry whose identifier names no signal (none kept, or
    // the signal deleted) goes by its name. A bound entry carries the
    // signal's designation, kilometre and plan x as they are now, and so
    // does the end of the section before it: a renamed signal is followed
    // whatever names it held in between.
    const std::size_t n = t.TVAbschnitt.size();
    t.TVBezugSignal.assign(n, nullptr);
    randsignale_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        TAbschnitt& a = t.TVAbschnitt[i];
        if (a.Typ != TAbschnittArt::NSignal) continue;
        const std::string id = cutChars(a.TVBezugSignaltext, kIDTextCap);
        const TSignal* s = nullptr;
        if (auto it = signalsById_.find(id); !id.empty() && it != signalsById_.end())
            s = it->second;
        else if (const std::vector<TSignal*>& v = SignaleMitBezeichnung(a.AnfBez); !v.empty())
            s = v.back();
        if (!s) {
            a.Typ = TAbschnittArt::NFehlt;
            a.AnfBez = kSignalFehlt;
            continue;
        }
        t.TVBezugSignal[i] = const_cast<TSignal*>(s);
        a.AnfBez = GrenzSignalSchluessel(*s);
        a.NAxKabel = s->Null.X;
        a.Anfkm = s->kmText.km;
        if (i != 1) {
            TAbschnitt& vor = t.TVAbschnitt[i == 0 ? n - 1 : i - 1];
            vor.EndBez = a.AnfBez;
            vor.Endkm = a.Anfkm;
        }
        // Every signal of the designation belongs to the TV, as the lists
        // of the dialog show it.
        for (TSignal* m : SignaleMitBezeichnung(a.AnfBez)) {
            randsignale_.push_back(a.AnfBez);
            m->STVMarked = true;
            marked_.push_back(m);
        }
    }
    if (t.TVAbschnitt[0].Typ == TAbschnittArt::NFehlt) t.TVAbschnitt[n - 1].EndBez = kSignalFehlt;

    // The marks on the reference axis, for every TV alike.
    t.AnfBkmUfw = BezugKm(t, t.AnfkmUfw);
    t.MBkmUfw = BezugKm(t, t.MkmUfw);
    t.EndBkmUfw = BezugKm(t, t.EndkmUfw);
    t.AnfBkmKS1 = BezugKm(t, t.AnfkmKS1);
    t.MBkmKS1 = BezugKm(t, t.MkmKS1);
    t.EndBkmKS1 = BezugKm(t, t.EndkmKS1);
    t.AnfBkmKS2 = BezugKm(t, t.AnfkmKS2);
    t.MBkmKS2 = BezugKm(t, t.MkmKS2);
    t.EndBkmKS2 = BezugKm(t, t.EndkmKS2);

    const TStrecke* line = t.StrBezugSystem;
    if (line) {
        // A typed distance change makes the previous section a 10 m transition.
        for (std::size_t i = 2; i < n; ++i) {
            TAbschnitt& a = t.TVAbschnitt[i];
            if (a.AnfBez != kAbstandswechsel) continue;
            a.AnfBez.clear();
            TAbschnitt& v = t.TVAbschnitt[i - 1];
            v.Endkm = t.kmSteig ? v.Anfkm + 0.01 : v.Anfkm - 0.01;
            a.Anfkm = v.Endkm;
        }
    }
    BezugKmSetzen(t);

    // A TV on its line between two signals is split at every band and mark
    // boundary inside a section and joined where a boundary is no longer
    // current, whichever way it runs: its sections follow the line and the
    // marks as they are now, not as they were when it last ran forward.
    // One without a line or a signal keeps its sections as they were.
    if (line && BeideSignale(t)) {
        // Sections that start at or before the left end, at or after the
        // right end, or at a lost signal go into the one before, until none
        // is left; only on a TV that runs forward: with its end before its
        // start (a kilometre being typed, two signals swapped) every
        // section would go, and what the user entered in them with it.
        for (bool verbunden = LaeuftVorwaerts(t); verbunden;) {
            verbunden = false;
            std::int32_t k = 0;
            for (std::int32_t i = 2; i < Zahl(t); ++i)
                if (t.TVAbschnitt[std::size_t(i)].AnfBkm <= t.TVAbschnitt[1].AnfBkm) k = i;
            if (k > 0) Verbinden(t, k - 1), verbunden = true;
            k = 0;
            for (std::int32_t i = 2; i < Zahl(t); ++i)
                if (t.TVAbschnitt[std::size_t(i)].AnfBkm >= t.TVAbschnitt[0].AnfBkm) {
                    k = i;
                    break;
                }
            if (k > 0) Verbinden(t, k - 1), verbunden = true;
            k = 0;
            for (std::int32_t i = 2; i < Zahl(t); ++i)
                if (t.TVAbschnitt[std::size_t(i)].Typ == TAbschnittArt::NFehlt) k = i;
            if (k > 0) Verbinden(t, k - 1), verbunden = true;
        }

        // Band ends on the reference axis as the sections' own are computed, so
        // that a split once made is found again by the next calculation.
        const BandBezugsKm& bkm = BandKm(*line);
        Bandart(t, kKappa, bkm.KappaEnden);
        Bandart(t, kGleis, bkm.GleisEnden);
        Bandart(t, kSeilA, bkm.SeilAnfaenge);
        Bandart(t, kSeilE, bkm.SeilEnden);
        {
            // Repeated while its last band still splits; bounded all the same.
            std::size_t runden = bkm.ErderEnden.g.size() + t.TVAbschnitt.size();
            bool geteilt = true;
            while (geteilt && runden-- > 0) {
                geteilt = false;
                bool geordnet = Geordnet(t);
                for (const Grenze& g : bkm.ErderEnden.g) {
                    geteilt = Teilen(t, kErder, g, geordnet) > 0;
                    if (geteilt) geordnet = Geordnet(t);
                }
            }
            AlteGrenzenEntfernen(t, kErder, bkm.ErderEnden);
        }

        const bool vorwaerts = LaeuftVorwaerts(t);
        Markenart(t, kUfwA, {t.AnfBkmUfw, t.AnfkmUfw, 0}, t.TUfw, vorwaerts);
        Markenart(t, kUfwE, {t.EndBkmUfw, t.EndkmUfw, 0}, t.TUfw, vorwaerts);
        Markenart(t, kKS1A, {t.AnfBkmKS1, t.AnfkmKS1, 0}, t.TKS1, vorwaerts);
        Markenart(t, kKS1E, {t.EndBkmKS1, t.EndkmKS1, 0}, t.TKS1, vorwaerts);
        Markenart(t, kKS2A, {t.AnfBkmKS2, t.AnfkmKS2, 0}, t.TKS2, vorwaerts);
        Markenart(t, kKS2E, {t.EndBkmKS2, t.EndkmKS2, 0}, t.TKS2, vorwaerts);
    }
    // Every mark's near zone from the sections as they now are.
    Nahzone(t, UfwMarke(t));
    Nahzone(t, KS1Marke(t));
    Nahzone(t, KS2Marke(t));
}

} // namespace beb
