#include "core/tv/tv_calc.h"

#include "core/base/cp1252.h"
#include "core/calc/coupling_checks.h"
#include "core/tv/matrix_akku.h"
#include "core/line/km_check.h"
#include "core/line/strecke.h"
#include "core/tv/teilverb.h"
#include "core/tv/tv_checks.h"
#include "core/tv/tv_context.h"
#include "core/tv/tv_matrix.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace beb {

namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

static_assert(std::string_view(kFehlerKappaFehlt) == kKappaFehlt);

// A section the coupling matrix does not compute keeps no earlier profile result.
void ProfilErgebnisseLoeschen(TAbBeleg& R) {
    R.ULB = R.ULK = R.ULK3 = R.EMM = R.ILB = R.ILK = R.ILK3 = {};
    R.UBProfil = R.UKProfil = R.UK3Profil = R.ErdstromBB = R.ErdstromKK = R.ErdstromK3 = Tkoab{};
}

} // namespace

double NMMvonNXX(double x) {
    if (x > 10.0) return 400.0 / (x * x);
    return double(142.5L + 45.96L * x - 1.413L * x * x - 198.4L * std::log((long double)x));
}

std::string AbschnittFehlerZeile(int l, const std::string& text) {
    return "Abschnitt " + std::to_string(l) + " " + text;
}

void FehlerAnhaengen(std::string& text, const std::string& more) {
    const bool trenner = !text.empty() && text.back() != ' ';
    text = cutChars(text + (trenner ? " " : "") + more, TAbBeleg::kTextCap);
}

namespace {

template <class Zeile> BandBezugsKm::Tabelle Bezugskilometer(const TStrecke& line, const std::vector<Zeile>& tab) {
    BandBezugsKm::Tabelle t;
    t.b.reserve(tab.size());
    for (const Zeile& z : tab) t.b.push_back({BezugsKm(line, z.Anfkm), BezugsKm(line, z.Endkm)});
    // A few bands are searched faster one by one.
    t.geordnet = t.b.size() > 16;
    for (std::size_t j = 1; t.geordnet && j < t.b.size(); ++j) {
        const BandBezugsKm::Band& z = t.b[j];
        if (z.Anf != z.Anf || z.End != z.End) t.geordnet = false;
        if (j > 1 && !(t.b[j - 1].Anf <= z.Anf && t.b[j - 1].End <= z.End)) t.geordnet = false;
    }
    return t;
}

template <class Zeile, class Pos> BandBezugsKm::Grenzen Grenzliste(const std::vector<Zeile>& tab, Pos pos) {
    BandBezugsKm::Grenzen g;
    for (std::size_t j = 1; j < tab.size(); ++j) g.g.push_back(pos(j));
    for (const BandBezugsKm::Grenze& e : g.g)
        if (e.X == e.X) g.orte.emplace_back(e.X, e.x);
    // Equal places lie together and keep their row order; the last of each counts.
    std::stable_sort(g.orte.begin(), g.orte.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t k = 0;
    for (std::size_t i = 0; i < g.orte.size(); ++i) {
        if (k > 0 && g.orte[k - 1].first == g.orte[i].first)
            g.orte[k - 1].second = g.orte[i].second;
        else
            g.orte[k++] = g.orte[i];
    }
    g.orte.resize(k);
    return g;
}

} // namespace

const std::int32_t* BandBezugsKm::Grenzen::An(double X) const {
    auto it = std::lower_bound(orte.begin(), orte.end(), X, [](const auto& o, double v) { return o.first < v; });
    return it != orte.end() && it->first == X ? &it->second : nullptr;
}

BandBezugsKm BandBezugsKmVon(const TStrecke& line) {
    BandBezugsKm b;
    b.Kappa = Bezugskilometer(line, line.Kappa);
    b.Gleis = Bezugskilometer(line, line.Gleis);
    b.Seil = Bezugskilometer(line, line.Seil);
    b.Erder = Bezugskilometer(line, line.Erder);
    b.Leiter.reserve(line.GlOLA.size());
    for (const TGlOLA& p : line.GlOLA) b.Leiter.push_back(ProfilLeiterVon(p));
    b.KappaEnden = Grenzliste(line.Kappa, [&](std::size_t j) {
        return BandBezugsKm::Grenze{b.Kappa.b[j].End, line.Kappa[j].Endkm, line.Kappa[j].NAx2Kappa};
    });
    b.GleisEnden = Grenzliste(line.Gleis, [&](std::size_t j) {
        return BandBezugsKm::Grenze{b.Gleis.b[j].End, line.Gleis[j].Endkm, line.Gleis[j].NAx2Gleis};
    });
    b.SeilAnfaenge = Grenzliste(line.Seil, [&](std::size_t j) {
        return BandBezugsKm::Grenze{b.Seil.b[j].Anf, line.Seil[j].Anfkm, line.Seil[j].NAx1Seil};
    });
    b.SeilEnden = Grenzliste(line.Seil, [&](std::size_t j) {
        return BandBezugsKm::Grenze{b.Seil.b[j].End, line.Seil[j].Endkm, line.Seil[j].NAx2Seil};
    });
    b.ErderEnden = Grenzliste(line.Erder, [&](std::size_t j) {
        return BandBezugsKm::Grenze{b.Erder.b[j].End, line.Erder[j].Endkm, line.Erder[j].NAx2Erder};
    });
    return b;
}

void StreckenDatenSetzen(TTeilVerb& t, const TStrecke& line, const BandBezugsKm& bkm) {
    t.ResizeResults();
    std::vector<TAbBeleg>& rech = t.TVBRech.Own();
    const std::size_t n = rech.size();
    t.TVFrequenz = line.Frequenz;
    t.TVOLSystem = line.OLSystem;

    for (std::size_t l = 1; l < n; ++l) {
        const TAbschnitt& S = t.TVAbschnitt[l];
        TAbBeleg& R = rech[l];

        // The whole record starts empty: what no band sets reads as "no band".
        R = TAbBeleg{};
        R.rX = 1.0;

        bkm.Kappa.Halten(S.AnfBkm, S.EndBkm, [&](std::size_t j) { R.KappaTV = line.Kappa[j].Kappa; });
        bkm.Gleis.Halten(S.AnfBkm, S.EndBkm, [&](std::size_t j) {
            R.Gleise = line.Gleis[j].GleisAnzahl;
            if (j < line.GlOLA.size()) ProfilInBeleg(line.GlOLA[j], int(j), R, bkm.Leiter[j]);
        });
        bkm.Seil.Halten(S.AnfBkm, S.EndBkm, [&](std::size_t) { R.Seile = true; });
        bkm.Erder.Halten(S.AnfBkm, S.EndBkm, [&](std::size_t j) { R.rX = line.Erder[j].rXX; });
        long double fehl = 0.0L;
        for (std::size_t j = 1; j < line.Fehler.size(); ++j) {
            const TkmFehler& f = line.Fehler[j];
            if (S.AnfBkm <= f.FehlBkm && f.FehlBkm < S.EndBkm) fehl += f.Differenzkm;
        }
        R.NLaengeFehler = double(fehl);

        R.NahbereichB = t.TUfw && t.AnfBkmUfw <= S.AnfBkm && S.EndBkm <= t.EndBkmUfw;
        // A switched-off short circuit has its range parked far away.
        R.NahbereichK = t.AnfBkmKS1 <= S.AnfBkm && S.EndBkm <= t.EndBkmKS1;
        R.NahbereichK3 = t.AnfBkmKS2 <= S.AnfBkm && S.EndBkm <= t.EndBkmKS2;
    }
}

void LaengeUndAbstand(const TAbschnitt& S, TAbBeleg& R) {
    R.UB819 = R.UK819 = R.UK3819 = 0.0;
    R.NXX = R.NMM = 0.0;
    R.rFLaenge = 0.0;
    R.Anfrf = R.EndrF = R.FaktrF = 0;
    R.Fehlertext.clear();
    R.Ergebnis.NichtBerechnet();
    R.rFZiel.clear();
    R.Reduktion.clear();
    R.rFStart.clear();
    R.KrNa = false;
    if (R.rX == 0.0) R.rX = 1.0;

    R.NAELaenge = std::fabs(double((long double)S.EndBkm - S.AnfBkm));
    R.NLaenge = double((long double)R.NAELaenge + R.NLaengeFehler);
    if (R.NLaenge < 0.0) R.Fehlertext = kFehlerLaengeNegativ;
    // A damaged kilometre must not turn every voltage of the TV into no number.
    const bool laengeUngueltig = !std::isfinite(R.NLaenge);
    if (laengeUngueltig) {
        if (!std::isfinite(R.NAELaenge)) R.NAELaenge = 0.0;
        R.NLaenge = 0.0;
    }

    R.rEB = R.rEK = R.rEK3 = 1.0;

    // Absolute values in 64 bits: the most negative Integer has no positive twin.
    const std::int64_t a1 = std::llabs(std::int64_t(S.AnfAbstand));
    const std::int64_t a2 = std::llabs(std::int64_t(S.EndAbstand));
    R.Anf1Abstand = std::int32_t(std::min(a1, kIntMax));
    R.End1Abstand = std::int32_t(std::min(a2, kIntMax));
    bool zuGross = a1 > kIntMax || a2 > kIntMax;

    auto einAbstand = [&] {
        if (R.NLaenge > 0.05) {
            R.Abstandverh = 0.0;
            FehlerAnhaengen(R.Fehlertext, kFehlerLaenge50m);
        }
        if (a1 > 9 || a2 > 9) {
            R.Abstandverh = 0.0;
            R.Fehlertext = kFehlerAbstand9m;
        }
        const std::int64_t a = a1 != 0 ? a1 : a2;
        const bool positiv = a1 != 0 ? S.AnfAbstand > 0 : S.EndAbstand > 0;
        const std::int64_t p = 3 * a;
        if (p > kIntMax) {
            zuGross = true;
            R.NKAbstand = 0.0;
        } else {
            R.NKAbstand = std::sqrt(double(p));
        }
        R.KAOLAAbstand = positiv || R.NKAbstand == 0.0 ? R.NKAbstand : -R.NKAbstand;
        R.KrNa = true;
    };

    if (a1 == 0 && a2 == 0) {
        R.Abstandverh = 0.0;
        R.Fehlertext = kFehlerAbstaendeFehlen;
        einAbstand();
        // Without a distance the mutual inductance is nought: no voltage.
        R.Ergebnis.Fehler(kFehlerAbstaendeFehlen);
    } else if (a1 != 0 && a2 != 0) {
        R.Abstandverh = double(std::max(a1, a2)) / double(std::min(a1, a2));
        if (R.Abstandverh > 3.0) R.Fehlertext = kFehlerAbstandsverh;
        const std::int64_t p = a1 * a2;
        if (p > kIntMax) {
            zuGross = true;
            R.NKAbstand = 0.0;
        } else {
            R.NKAbstand = std::sqrt(double(p));
        }
        R.KrNa = false;
        R.KAOLAAbstand = S.AnfAbstand < 0 && S.EndAbstand < 0 ? -R.NKAbstand : R.NKAbstand;
    } else {
        einAbstand();
    }
    if (zuGross) {
        R.NKAbstand = 0.0;
        R.KAOLAAbstand = 0.0;
        FehlerAnhaengen(R.Fehlertext, kFehlerAbstandZuGross);
        R.Ergebnis.Fehler(kFehlerAbstandZuGross);
    }
    if (laengeUngueltig) {
        FehlerAnhaengen(R.Fehlertext, kFehlerLaengeUngueltig);
        R.Ergebnis.Fehler(kFehlerLaengeUngueltig);
    }
}

void SchienenUndSeilFaktoren(TAbBeleg& R, bool rETeil2018) {
    const bool nahB = R.NahbereichB;
    const bool nahK = R.NahbereichK || R.NahbereichB;
    const bool nahK3 = R.NahbereichK3 || R.NahbereichB;
    double rE = 1.0, rSnah = 0.0, rSfern = 0.0;
    bool bekannt = true;
    switch (R.Gleise) {
    case 0:
    case 3:
        rE = rETeil2018 ? 0.7 : (R.NKAbstand > 10.0 ? 0.5 : 0.4);
        rSnah = 0.25;
        rSfern = 0.5;
        break;
    case 1:
        rE = rETeil2018 ? 0.8 : (R.NKAbstand > 10.0 ? 0.7 : 0.6);
        rSnah = 0.15;
        rSfern = 0.35;
        break;
    case 2:
        rE = 1.0;
        rSnah = 0.15;
        rSfern = 0.2;
        break;
    default: bekannt = false; break;
    }
    if (!bekannt) return; // rE stays 1, rS as it was
    if (R.Seile) {
        if (!nahB) R.rEB = rE;
        if (!nahK) R.rEK = rE;
        if (!nahK3) R.rEK3 = rE;
    }
    R.rSB = nahB ? rSnah : rSfern;
    R.rSK = nahK ? rSnah : rSfern;
    R.rSK3 = nahK3 ? rSnah : rSfern;
}

bool Gegeninduktivitaet(TAbBeleg& R, bool f16) {
    const double w = f16 ? 0.0001315 : 0.0003945;
    if (!(R.KappaTV >= 0.0) || !std::isfinite(R.KappaTV)) {
        R.NXX = 0.0;
        R.NMM = 0.0;
        return false;
    }
    R.NXX = double(std::sqrt((long double)R.KappaTV * w) * R.NKAbstand);
    if (R.NXX != 0.0) R.NMM = NMMvonNXX(R.NXX);
    return true;
}

bool GegeninduktivitaetSpeicher::Rechnen(TAbBeleg& R, bool f16) {
    const std::uint64_t kappa = std::bit_cast<std::uint64_t>(R.KappaTV);
    const std::uint64_t abstand = std::bit_cast<std::uint64_t>(R.NKAbstand);
    const std::uint64_t h = (kappa * 0x9E3779B97F4A7C15ull) ^ (abstand * 0xC2B2AE3D27D4EB4Full) ^ std::uint64_t(f16);
    Eintrag& e = e_[std::size_t((h * 0x9E3779B97F4A7C15ull) >> 55)];
    if (e.belegt && e.kappa == kappa && e.abstand == abstand && e.f16 == f16) {
        R.NXX = e.nxx;
        if (R.NXX != 0.0) R.NMM = e.nmm;
        return true;
    }
    if (!Gegeninduktivitaet(R, f16)) return false;
    e = {kappa, abstand, f16, true, R.NXX, R.NMM};
    return true;
}

const char* MehrleiterUnmoeglich(const TAbBeleg& R) {
    // Outside every track band the section has no profile at all.
    if (R.OBild == 0 && R.OLAZahl == 0) return kFehlerGleisFehlt;
    const int n = std::clamp(int(R.OLAZahl), 0, TLeiterFeld<double>::kMax);
    bool hin = false;
    for (int k = 1; k <= n; ++k) {
        if (!std::isfinite(R.aV[k]) || !std::isfinite(R.aH[k])) return kFehlerLeiterdaten;
        hin = hin || IsForward(R.ArtV[k]);
    }
    if (!std::isfinite(R.KabelTiefeTV) || !std::isfinite(R.KAOLAAbstand)) return kFehlerLeiterdaten;
    if (!hin) return kFehlerOhneHinleiter;
    return LeiterUeberlappen(R) ? kFehlerLeiterUeberlappen : nullptr;
}

bool LeiterUeberlappen(const TAbBeleg& R) {
    const int n = std::clamp(int(R.OLAZahl), 0, TLeiterFeld<double>::kMax);
    // Each radius once: the pairs grow with the square of the conductors.
    std::array<double, TLeiterFeld<double>::kMax + 1> radius{};
    for (int i = 1; i <= n; ++i) radius[std::size_t(i)] = LeiterRadius(R.ArtV[i]);
    for (int i = 1; i <= n; ++i) {
        const double ri = radius[std::size_t(i)];
        for (int j = i + 1; j <= n; ++j) {
            // The profile places a conductor rail's support on the rail itself.
            if (j == i + 1 && R.ArtV[i] == 6 && R.ArtV[j] == -6) continue;
            const double dx = R.aV[j] - R.aV[i];
            const double dy = R.aH[j] - R.aH[i];
            const double r = ri + radius[std::size_t(j)];
            if (dx * dx + dy * dy < r * r) return true;
        }
    }
    return false;
}

bool KopplungAusserhalbNaeherung(const TAbBeleg& R, bool f16) {
    const int n = std::clamp(int(R.OLAZahl), 0, TLeiterFeld<double>::kMax);
    const double f = f16 ? 16.7 : 50.0;
    for (int k = 1; k <= n; ++k) {
        // The distance the current distribution takes.
        const double dx = R.KAOLAAbstand - R.aV[k];
        const double dy = R.aH[k] - R.KabelTiefeTV;
        if (!KoppelNaeherungGilt(std::sqrt(dx * dx + dy * dy), R.KappaTV, f)) return true;
    }
    return false;
}

void Nahfaktoren(TAbBeleg& R, bool NahbereichAn) {
    R.UBProfilNahfaktor = R.UKProfilNahfaktor = R.UK3ProfilNahfaktor = 1.0;
    if (!NahbereichAn) return;
    const std::int32_t s = R.SchienenTVzahl;
    double f;
    if (s >= 1 && s <= 4)
        f = 0.5;
    else if (s >= 5 && s <= 12)
        f = 3.0 / 7.0;
    else if (s >= 13 && s <= 80)
        f = 0.75;
    else
        return;
    if (R.NahbereichB) R.UBProfilNahfaktor = f;
    if (R.NahbereichK || R.NahbereichB) R.UKProfilNahfaktor = f;
    if (R.NahbereichK3 || R.NahbereichB) R.UK3ProfilNahfaktor = f;
}

std::string EingabeAusserhalb(const TTeilVerb& t, const TAbschnitt& S, const TAbBeleg& R, const TStrecke& line) {
    // The first value outside its row, or no number; the text is made only for it.
    std::string g;
    auto halten = [&g](std::string_view name, const FieldRule& r, double v) {
        if (g.empty() && !RegelHaelt(r, v)) g = AusserhalbText(name, r, v);
    };
    // A case switched on takes its current: none is no result, not 0 V.
    auto strom = [&](bool an, std::string_view name, double v) {
        if (!an) return;
        if (g.empty() && v == 0.0) g = std::string(name) + " fehlt (0 kA)";
        halten(name, regel::kStrom, v);
    };
    strom(t.BStrom, "Strom Betrieb", t.ITVB);
    strom(t.TKS1, "Strom Kurzschluss", t.ITVK);
    strom(t.TKS2, "Strom Kurzschluss 3 km", t.ITVK3);
    halten("Abstand Anfang", regel::kAbstand, S.AnfAbstand);
    halten("Abstand Ende", regel::kAbstand, S.EndAbstand);
    halten("km Anfang", regel::kKm, S.Anfkm);
    halten("km Ende", regel::kKm, S.Endkm);
    halten("Bezugs-km Anfang", regel::kBezugsKm, S.AnfBkm);
    halten("Bezugs-km Ende", regel::kBezugsKm, S.EndBkm);
    // The marks' windows decide the near zones of every section, switched on or not.
    halten("km Ufw", regel::kKm, t.MkmUfw);
    halten("km Kurzschluss", regel::kKm, t.MkmKS1);
    halten("km Kurzschluss 3 km", regel::kKm, t.MkmKS2);
    halten("km Ufw-Bereich Anfang", regel::kFensterKm, t.AnfkmUfw);
    halten("km Ufw-Bereich Ende", regel::kFensterKm, t.EndkmUfw);
    // What the section took from its line's bands. A band without a soil
    // conductivity (0) is told as missing.
    if (R.KappaTV != 0.0) halten("Bodenleitfähigkeit", regel::kKappa, R.KappaTV);
    halten("Gleisanzahl", regel::kGleisAnzahl, R.Gleise);
    // 0 is a band without earthing (factor 1).
    if (R.rX != 0.0) halten("Erdung rX", regel::kRX, R.rX);
    for (std::size_t j = 1; j < line.Fehler.size(); ++j) {
        const TkmFehler& f = line.Fehler[j];
        if (S.AnfBkm <= f.FehlBkm && f.FehlBkm < S.EndBkm) halten("Fehlstelle", regel::kDifferenzKm, f.Differenzkm);
    }
    // The profile is an input of the multi-conductor calculation alone.
    if (line.Beproo && R.OBild >= 1 && std::size_t(R.OBild) < line.GlOLA.size()) {
        const TGlOLA& P = line.GlOLA[std::size_t(R.OBild)];
        halten("Kabeltiefe", regel::kKabeltiefe, P.Kabeltiefe);
        halten("Kabelabstand", regel::kKabelAbstand, P.KabelAbstand);
        const std::int32_t n = std::clamp<std::int32_t>(P.OLALtgZahl, 0, std::int32_t(P.OLALtg.size()) - 1);
        for (std::int32_t k = 1; k <= n && g.empty(); ++k) {
            const TOLALeiter& L = P.OLALtg[std::size_t(k)];
            const std::pair<const char*, double> hoehen[] = {{"Höhe", L.Ltgshoehe}, {"Gleishöhe", L.Gleishoehe}};
            const std::pair<const char*, double> abstaende[] = {{"Gleisabstand", L.Gleisabstand},
                                                                {"Versatz", L.Glversatz}};
            for (const auto& [name, v] : hoehen)
                if (!RegelHaelt(regel::kLeiterHoehe, v))
                    halten("Leiter " + std::to_string(k) + " " + name, regel::kLeiterHoehe, v);
            for (const auto& [name, v] : abstaende)
                if (!RegelHaelt(regel::kLeiterAbstand, v))
                    halten("Leiter " + std::to_string(k) + " " + name, regel::kLeiterAbstand, v);
        }
    }
    return g;
}

std::string StreckenKmAusserhalb(const TStrecke& line) {
    // Every band's km decides which sections it covers: one outside its rule
    // leaves no section of the line a result of its inputs. (Their stored
    // reference km are not read: the bands' own km are.)
    auto band = [&](const auto& tabelle, std::string_view name) -> std::string {
        for (std::size_t j = 1; j < tabelle.size(); ++j)
            for (double km : {tabelle[j].Anfkm, tabelle[j].Endkm})
                if (!RegelHaelt(regel::kKm, km)) return AusserhalbText(std::string(name) + " km", regel::kKm, km);
        return {};
    };
    std::string g = band(line.Kappa, "Bodenband");
    if (g.empty()) g = band(line.Gleis, "Gleisband");
    if (g.empty()) g = band(line.Seil, "Seilband");
    if (g.empty()) g = band(line.Erder, "Erdungsband");
    for (std::size_t j = 1; g.empty() && j < line.Fehler.size(); ++j) {
        if (!RegelHaelt(regel::kKm, line.Fehler[j].Fehlkm))
            g = AusserhalbText("Fehlstelle km", regel::kKm, line.Fehler[j].Fehlkm);
        else if (!RegelHaelt(regel::kBezugsKm, line.Fehler[j].FehlBkm))
            g = AusserhalbText("Fehlstelle Bezugs-km", regel::kBezugsKm, line.Fehler[j].FehlBkm);
    }
    const TPlanStrecke& p = line.PlanStrecke;
    const std::pair<const char*, double> achse[] = {
        {"Strecke km Anfang", p.Anfkm}, {"Strecke km Ende", p.Endekm}, {"Bezugs-km", p.Bezugkm}, {"Start-km", p.Startkm}};
    for (const auto& [name, km] : achse)
        if (g.empty() && !RegelHaelt(regel::kKm, km)) g = AusserhalbText(name, regel::kKm, km);
    return g;
}

std::string UnbekannteLeiterart(const TAbBeleg& R) {
    const int n = std::clamp(int(R.OLAZahl), 0, TLeiterFeld<double>::kMax);
    for (int k = 1; k <= n; ++k)
        if (!LtgArtFinden(R.ArtV[k]))
            return "Leiter " + std::to_string(k) + ": Leiterart " + std::to_string(R.ArtV[k]) +
                   " unbekannt, ohne Impedanz gerechnet";
    return {};
}

bool Spannungen(TTeilVerb& t, TAbBeleg& R) {
    const long double w = Omega(t.TVFrequenz);
    const auto netto = [neg = R.NLaenge < 0.0](double u) { return neg ? -u : u; };
    const long double basis = (long double)R.NLaenge * R.rX * R.NMM * w / 1000.0L;
    // Damaged inputs (a band's factor, a current) must not make the TV's
    // totals no number; the caller lists the section.
    bool endlich = true;
    auto pruefen = [&endlich](double& u) {
        if (std::isfinite(u)) return;
        u = 0.0;
        endlich = false;
    };

    if (t.BStrom) R.UB819 = double(basis * R.rSB * R.rEB * t.ITVB);
    pruefen(R.UB819);
    if (R.UB819 > 0.0) R.KorrfB = double(R.UBProfil.betr / R.UB819 * 100.0L);
    R.UB = R.TVRail ? netto(double(R.UBProfil.betr * R.UBProfilNahfaktor * R.rX)) : R.UB819;
    pruefen(R.UB);
    if (R.NLaenge > 0.0) R.EB = R.UB / R.NLaenge;
    t.UTVB += R.UB;
    t.GLaenge += R.NLaenge;

    if (t.TKS1) R.UK819 = double(basis * R.rSK * R.rEK * t.ITVK * kKurzschlussFaktor);
    pruefen(R.UK819);
    if (R.UK819 > 0.0) R.KorrfK = double(R.UKProfil.betr / R.UK819 * 100.0L);
    R.UK = R.TVRail ? netto(double(R.UKProfil.betr * R.UKProfilNahfaktor * R.rX)) : R.UK819;
    pruefen(R.UK);
    if (R.NLaenge > 0.0) R.EK = R.UK / R.NLaenge;
    t.UTVK += R.UK;

    if (t.TKS2) R.UK3819 = double(basis * R.rSK3 * R.rEK3 * t.ITVK3 * kKurzschlussFaktor);
    pruefen(R.UK3819);
    if (R.UK3819 > 0.0) R.korrfK3 = double(R.UK3Profil.betr / R.UK3819 * 100.0L);
    R.UK3 = R.TVRail ? netto(double(R.UK3Profil.betr * R.UK3ProfilNahfaktor * R.rX)) : R.UK3819;
    pruefen(R.UK3);
    if (R.NLaenge > 0.0) R.EK3 = R.UK3 / R.NLaenge;
    t.UTVK3 += R.UK3;
    return endlich;
}

namespace {

// The sections' voltages are not a result of the inputs: each section says
// why, once; the values stay nought so that no sum takes them.
void OhneSpannungen(TTeilVerb& t, const TErgebnis& grund) {
    std::vector<TAbBeleg>& rech = t.TVBRech.Own();
    for (std::size_t l = 1; l < rech.size(); ++l) {
        TAbBeleg& R = rech[l];
        R.UB = R.UK = R.UK3 = R.UB819 = R.UK819 = R.UK3819 = 0.0;
        R.EB = R.EK = R.EK3 = 0.0;
        R.URB = R.URK = R.URK3 = 0.0;
        ProfilErgebnisseLoeschen(R);
        if (R.Ergebnis.Zustand != ErgebnisZustand::Fehler) R.Ergebnis = grund;
    }
}

// Which sections count, going along the reference axis from the TV's start:
// a section that runs backwards or starts inside the stretch already
// covered would count that stretch twice and gets a reason instead. A gap,
// or sections that stop short of the end, leave part of the TV uncomputed.
struct Abdeckung {
    std::vector<const char*> ausgeschlossen; // per entry, null when it counts
    std::string luecke;                      // the TV's error, empty when covered
};

Abdeckung AbdeckungPruefen(const TTeilVerb& t) {
    const std::size_t n = t.TVAbschnitt.size();
    Abdeckung a;
    a.ausgeschlossen.assign(n, nullptr);
    double bis = t.TVAbschnitt[1].AnfBkm;
    for (std::size_t l = 1; l < n; ++l) {
        const TAbschnitt& S = t.TVAbschnitt[l];
        if (!(S.AnfBkm == S.AnfBkm) || !(S.EndBkm == S.EndBkm)) continue; // listed as a damaged length
        if (S.EndBkm < S.AnfBkm) {
            a.ausgeschlossen[l] = kFehlerGegenRichtung;
        } else if (S.AnfBkm < bis) {
            a.ausgeschlossen[l] = kFehlerUeberlappt;
        } else {
            if (S.AnfBkm > bis && a.luecke.empty()) a.luecke = AbschnittFehlerZeile(int(l), kFehlerLuecke);
            bis = S.EndBkm;
        }
    }
    if (a.luecke.empty() && bis < t.TVAbschnitt[0].AnfBkm) a.luecke = kFehlerNichtBisEnde;
    return a;
}

} // namespace

void TVCalcContext::AbschnitteRechnen(TTeilVerb& t, TVCalcInfo& info) {
    t.ResizeResults();
    if (t.StrBezugSystem) StreckenDatenSetzen(t, *t.StrBezugSystem, BandKm(*t.StrBezugSystem));

    t.UTVB = t.UTVK = t.UTVK3 = 0.0;
    t.UTVRB = t.UTVRK = t.UTVRK3 = 0.0;
    t.GLaenge = 0.0;
    t.SeileIst = t.ErderIst = t.NahIst = false;

    // Without a reference line no voltage can be calculated: the results of
    // an earlier line must not stay on show as if they were current. The
    // sections keep what their own geometry gives (length, distance, kind).
    if (!t.StrBezugSystem) {
        std::vector<TAbBeleg>& rech = t.TVBRech.Own();
        for (std::size_t l = 0; l < rech.size(); ++l) {
            rech[l] = TAbBeleg{};
            if (l < 1 || l >= t.TVAbschnitt.size()) continue;
            TAbBeleg& R = rech[l];
            LaengeUndAbstand(t.TVAbschnitt[l], R);
            if (!R.Fehlertext.empty()) info.Fehler.push_back(AbschnittFehlerZeile(int(l), R.Fehlertext));
            // One line for the TV says why every section gives 0 V.
            FehlerAnhaengen(R.Fehlertext, kFehlerBezugsstrecke);
            R.Ergebnis.Fehler(kFehlerBezugsstrecke);
            if (l == 1) info.Fehler.push_back(kFehlerBezugsstrecke);
        }
        t.Ergebnis.Fehler(kFehlerBezugsstrecke);
        return;
    }

    // Without both boundary signals, or with the end before the start, the
    // TV has no stretch of its own: its sections are what an earlier run
    // left, and a voltage over them would be a voltage of another TV.
    const char* tvFehler = nullptr;
    if (t.TVAbschnitt[1].Typ == TAbschnittArt::NFehlt)
        tvFehler = kFehlerAnfangssignal;
    else if (t.TVAbschnitt[0].Typ == TAbschnittArt::NFehlt)
        tvFehler = kFehlerEndsignal;
    else if (t.TVAbschnitt[0].AnfBkm < t.TVAbschnitt[1].AnfBkm)
        tvFehler = kFehlerRichtung;
    const Abdeckung abdeckung = tvFehler ? Abdeckung{} : AbdeckungPruefen(t);

    const std::string streckeAusserhalb = StreckenKmAusserhalb(*t.StrBezugSystem);
    std::string sectionFehler; // the first section whose voltage is not valid
    std::vector<TAbBeleg>& rech = t.TVBRech.Own();
    const std::size_t n = rech.size();
    for (std::size_t l = 1; l < n; ++l) {
        const TAbschnitt& S = t.TVAbschnitt[l];
        TAbBeleg& R = rech[l];
        const int nr = int(l);

        // An input outside its row (or no number) is the section's reason,
        // before what follows from it (a length of no number, no soil).
        std::string eingabe = EingabeAusserhalb(t, S, R, *t.StrBezugSystem);
        if (eingabe.empty()) eingabe = streckeAusserhalb;

        LaengeUndAbstand(S, R);
        if (!eingabe.empty()) R.Ergebnis = TErgebnis{};
        SchienenUndSeilFaktoren(R, t.rETeil2018);

        if (!(R.NahbereichB && R.NahbereichK && R.NahbereichK3)) t.NahIst = true;
        if (R.rEB < 1.0 || R.rEK < 1.0 || R.rEK3 < 1.0) t.SeileIst = true;
        if (R.rX < 1.0) t.ErderIst = true;
        if (!R.Fehlertext.empty()) info.Fehler.push_back(AbschnittFehlerZeile(nr, R.Fehlertext));
        // Errors found from here on are listed each on a line of its own.
        auto fehler = [&](const std::string& text) {
            FehlerAnhaengen(R.Fehlertext, text);
            info.Fehler.push_back(AbschnittFehlerZeile(nr, text));
        };
        // The same, for an error that leaves the section without a valid voltage.
        auto keineSpannung = [&](const std::string& text) {
            fehler(text);
            R.Ergebnis.Fehler(text);
        };

        if (!eingabe.empty()) keineSpannung(eingabe);
        const bool kappaGueltig = gegeninduktivitaet_.Rechnen(R, t.TVFrequenz);
        if (!kappaGueltig && eingabe.empty()) keineSpannung(kFehlerKappaUngueltig);
        // Boundaries at one kilometre, or no soil conductivity: both methods
        // give 0 V, which must never pass unsaid.
        const bool laengeBekannt =
            std::isfinite((long double)S.EndBkm - S.AnfBkm) && std::isfinite(R.NLaengeFehler);
        if (laengeBekannt && R.NLaenge == 0.0) fehler(kFehlerLaengeNull);
        if (kappaGueltig && R.KappaTV == 0.0) keineSpannung(kFehlerKappaFehlt);

        // A section with an input outside its row takes no matrix result.
        R.TVRail = t.StrBezugSystem->Beproo && eingabe.empty();
        TVDatenRechnen = !t.StrBezugSystem->Beproo;
        info.DatenRechnen = TVDatenRechnen;
        if (tvFehler) {
            R.TVRail = false;
            continue;
        }
        if (const char* grund = abdeckung.ausgeschlossen[l]) {
            R.TVRail = false;
            R.Ergebnis = TErgebnis{};
            keineSpannung(grund);
            continue;
        }

        if (TVDatenSetzen) continue;

        if (R.TVRail) {
            // A section whose profile the coupling matrix cannot take, or that
            // the solver cannot solve, falls back to the simple formula; its
            // error says so, the other sections go on.
            std::string text;
            if (const char* grund = MehrleiterUnmoeglich(R)) {
                text = grund;
                R.TVRail = false;
                ProfilErgebnisseLoeschen(R);
            } else {
                try {
                    text = Mehrleiter().Abschnitt(t, nr);
                } catch (const std::exception& e) {
                    text = e.what();
                    R.TVRail = false;
                }
            }
            if (!R.TVRail) text += kWertNachFormel;
            // The missing soil is listed above already.
            if (!text.empty() && text != kKappaFehlt) fehler(text);
            if (R.TVRail && KopplungAusserhalbNaeherung(R, t.TVFrequenz)) fehler(kWarnungKoppelBereich);
            // Kept as the matrix has always taken it, but said: a conductor
            // of no impedance may carry much of the current.
            if (R.TVRail) {
                if (const std::string w = UnbekannteLeiterart(R); !w.empty()) fehler(w);
            }
        }
        Nahfaktoren(R, t.NahbereichAn);
        // A section with an input outside its row has no voltage to count in
        // the TV's sums; its length counts.
        if (!eingabe.empty())
            t.GLaenge += R.NLaenge;
        else if (!Spannungen(t, R))
            keineSpannung(kFehlerSpannung);
        if (R.Ergebnis.Zustand == ErgebnisZustand::NichtBerechnet) R.Ergebnis.Berechnet();
        if (!R.Ergebnis.Gueltig() && sectionFehler.empty()) sectionFehler = AbschnittFehlerZeile(nr, R.Ergebnis.Grund);
    }

    if (tvFehler) {
        info.Fehler.push_back(tvFehler);
        TErgebnis e;
        e.Fehler(tvFehler);
        OhneSpannungen(t, e);
        t.Ergebnis = e;
    } else if (TVDatenSetzen) {
        // The values on show would be those of an earlier run.
        info.Fehler.push_back(kFehlerBerechnungAus);
        OhneSpannungen(t, TErgebnis{});
        t.Ergebnis.NichtBerechnet();
    } else if (!abdeckung.luecke.empty()) {
        info.Fehler.push_back(abdeckung.luecke);
        t.Ergebnis.Fehler(abdeckung.luecke);
    } else if (!sectionFehler.empty()) {
        t.Ergebnis.Fehler(sectionFehler);
    } else {
        t.Ergebnis.Berechnet();
    }
}

} // namespace beb

namespace beb {

std::vector<std::string> ErgebnisPruefen(const TTeilVerb& t) {
    std::vector<std::string> v;
    const std::string tv = "TV" + t.TV + ": ";
    for (double u : {t.UTVB, t.UTVK, t.UTVK3, t.UTVRB, t.UTVRK, t.UTVRK3})
        if (!std::isfinite(u)) v.push_back(tv + "Summe keine Zahl");
    if (!t.Ergebnis.Gueltig() || t.TVAbschnitt.size() < 2) return v;
    long double laenge = 0.0L;
    const std::size_t n = std::min(t.TVAbschnitt.size(), t.TVBRech.size());
    for (std::size_t l = 1; l < n; ++l) {
        const TAbBeleg& R = t.TVBRech[l];
        const std::string ab = tv + "Abschnitt " + std::to_string(l) + " ";
        if (R.Ergebnis.Zustand == ErgebnisZustand::NichtBerechnet) v.push_back(ab + "nicht berechnet");
        if (!R.Ergebnis.Gueltig()) continue;
        laenge += R.NAELaenge;
        for (double u : {R.UB, R.UK, R.UK3, R.URB, R.URK, R.URK3}) {
            if (!std::isfinite(u)) v.push_back(ab + "Spannung keine Zahl");
            // Only a section of negative length (a kilometre gap) nets a negative voltage.
            else if (u < 0.0 && !(R.NLaenge < 0.0)) v.push_back(ab + "Spannung negativ");
        }
    }
    const long double soll = std::fabs((long double)t.TVAbschnitt[0].AnfBkm - t.TVAbschnitt[1].AnfBkm);
    if (std::fabs(laenge - soll) > 1e-6L) v.push_back(tv + "Abschnittslängen decken die TV nicht ab");
    return v;
}

} // namespace beb
