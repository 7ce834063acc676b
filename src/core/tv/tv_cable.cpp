/*
 * Carries each cable's reduction over to a TV's section voltages. KabelReduktion follows a cable
 * from its start signal through the sections up to the neighbour's key, sums voltage and length on
 * the way, and enters the sum at the signals of the start. The same signals are then asked for the
 * factors, so all entries come before the last loop. The section voltages UB, UK, UK3 and lengths
 * NLaenge must stand already. The reduced totals are only added to here; AbschnitteRechnen sets
 * them to nought, and a second run without it would count them twice.
 */
#include "core/base/cp1252.h"
#include "core/signal/signal.h"
#include "core/tv/tv_calc.h"
#include "core/tv/tv_checks.h"
#include "core/tv/tv_context.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace beb {

namespace {

std::string Buchstabe(const TAbBeleg& R) { return R.KrNa ? "K" : "N"; }

// TV "12", section 3 gives "N12.3", or "K12.3" when KrNa is set, which LaengeUndAbstand does if at
// least one of the two distances is 0.
std::string StreckenName(const TTeilVerb& t, const TAbBeleg& R, int l) {
    return Buchstabe(R) + t.TV + "." + std::to_string(l);
}

void Teilen(TAbBeleg& R) {
    // Written as a negation so that a length of no number also leaves the sums undivided. A sum of
    // 30 over a length of 1.5 becomes 20.
    if (!(R.rFLaenge > 0.0)) return;
    R.EB /= R.rFLaenge;
    R.EK /= R.rFLaenge;
    R.EK3 /= R.rFLaenge;
}

} // namespace

void TVCalcContext::KabelDatenUebernehmen(const std::string& key, TAbBeleg& r) const {
    for (const TSignal* s : SignaleMitBezeichnung(key)) {
        // The loop does not stop at a hit: of several signals with a cable neighbour the last one
        // counts. Without any, the record stays as it was.
        if (!s->KabelNachbar) continue;
        r.rFStart = cutChars(key, TAbBeleg::kTextCap);
        r.rFZiel = cutChars(s->KabelNachbar->SignalKey(), TAbBeleg::kTextCap);
        r.Reduktion = cutChars(s->SKabel.Kennstzahl, TAbBeleg::kTextCap);
        r.FaktrF = s->rFFaktor;
        r.Erdf = s->SKabel.ErdFuhlig;
    }
}

namespace {

// The earthing point's cable is taken only while the section has none.
void ErdpunktKabel(const TVCalcContext& c, const std::string& key, TAbBeleg& r) {
    for (const TSignal* s : c.SignaleMitBezeichnung(key)) {
        // Tested anew for each signal: the first one with a neighbour fills rFStart and shuts out
        // the rest, unlike KabelDatenUebernehmen.
        if (!s->KabelNachbar || !r.rFStart.empty()) continue;
        r.rFStart = cutChars(key, TAbBeleg::kTextCap);
        r.rFZiel = cutChars(s->KabelNachbar->SignalKey(), TAbBeleg::kTextCap);
        r.Reduktion = cutChars(s->SKabel.Kennstzahl, TAbBeleg::kTextCap);
        r.FaktrF = s->rFFaktor;
        r.Erdf = s->SKabel.ErdFuhlig;
    }
}

} // namespace

void TVCalcContext::rFFeldEintragen(TTeilVerb& t, TAbBeleg& r, const std::string& name) {
    double s[4][3] = {};
    double laenge = r.rFLaenge;
    bool gefunden = false;
    for (TSignal* sig : SignaleMitBezeichnung(r.rFStart)) {
        // Each signal starts from the record's own length, not from what the call before left in
        // l; the last signal's length is kept.
        double l = r.rFLaenge;
        sig->rFFeld(s[0][0], s[0][1], s[0][2], s[1][0], s[1][1], s[1][2], s[2][0], s[2][1], s[2][2], s[3][0], s[3][1],
                    s[3][2], l, r.EB, r.EK, r.EK3, t.TVOLSystem, t.TVFrequenz, t.LangPlus, t.rFGegenlauf, t.TV, name);
        // The reason travels with the contribution, so that other TVs beside this cable can learn
        // that their sum holds an unknown part. An empty text stands for a valid result.
        sig->BeitragGrund(t.TV, t.Ergebnis.Gueltig() ? std::string() : t.Ergebnis.Grund);
        sig->BeitragFaelle(t.TV, !t.BStrom, !t.TKS1, !t.TKS2);
        laenge = l;
        gefunden = true;
    }
    if (!gefunden) return;
    r.rFLaenge = laenge;
    // The row of s belongs to the TV's own system, its columns to EB, EK and EK3. For a system
    // outside 1 to 4 the record keeps its own sums.
    if (t.TVOLSystem >= 1 && t.TVOLSystem <= 4) {
        const double* sum = s[t.TVOLSystem - 1];
        r.EB = sum[0];
        r.EK = sum[1];
        r.EK3 = sum[2];
    }
}

void TVCalcContext::KabelReduktion(TTeilVerb& t, TVCalcInfo& info) {
    t.ResizeResults();
    const int n = int(t.TVBRech.size());
    std::vector<TAbBeleg>& rech = t.TVBRech.Own();
    const std::vector<TAbschnitt>& abs = t.TVAbschnitt;

    // Stretches from a boundary signal to its cable neighbour.
    bool inStrecke = false;
    std::string name;
    for (int l = 1; l < n; ++l) {
        TAbBeleg& R = rech[std::size_t(l)];
        const TAbschnitt& A = abs[std::size_t(l)];
        if (!inStrecke) {
            if (A.Typ == TAbschnittArt::NSignal) KabelDatenUebernehmen(A.AnfBez, R);
            if (l == 1 && t.LiErdpunkt) ErdpunktKabel(*this, t.LiErdpunktBez, R);
            // A cable that ends with this very section is left to the loop for stretches of one
            // section, which finds its start and target in the record.
            if (R.rFZiel.empty() || R.rFZiel == A.EndBez) continue;
            inStrecke = true;
            // The stretch is still followed, so that the later sections inherit the cable data,
            // but nothing is summed: rFLaenge stays 0 and the end of the stretch enters no field.
            if (R.Erdf) continue;
            R.Anfrf = l;
            R.EndrF = l;
            // EB holds voltage per length since Spannungen. The plain voltage goes back in,
            // because the stretch is summed first and divided by its whole length at the end.
            R.EB = R.UB;
            R.EK = R.UK;
            R.EK3 = R.UK3;
            R.rFLaenge = R.NLaenge;
            name = StreckenName(t, R, l);
            continue;
        }
        const TAbBeleg& P = rech[std::size_t(l) - 1];
        R.Erdf = P.Erdf;
        R.Reduktion = P.Reduktion;
        R.FaktrF = P.FaktrF;
        R.rFStart = P.rFStart;
        R.rFZiel = P.rFZiel;
        if (!R.Erdf) {
            if (P.Anfrf > 0) {
                R.Anfrf = P.Anfrf;
                R.EndrF = l;
            }
            // Running sums: UB of 10, 5 and 15 in sections 2 to 4 give EB 10, 15 and 30, so the
            // last section holds the whole stretch.
            R.EB = P.EB + R.UB;
            R.EK = P.EK + R.UK;
            R.EK3 = P.EK3 + R.UK3;
            R.rFLaenge = P.rFLaenge + R.NLaenge;
        }
        // A cable with a curve number of 1 or more may also end at the right earthing point, where
        // no neighbour's key is met.
        const bool erdpunktEnde = R.FaktrF >= 1 && t.ReErdpunkt && l == n - 1;
        if (A.EndBez != R.rFZiel && !erdpunktEnde) continue;
        inStrecke = false;
        if (R.rFLaenge <= 0.0) continue;
        name += " - " + StreckenName(t, R, R.EndrF);
        rFFeldEintragen(t, R, name);
        Teilen(R);
    }

    // Every section of a stretch carries its field strength and length.
    for (int l = n - 2; l >= 0; --l) {
        TAbBeleg& R = rech[std::size_t(l)];
        const TAbBeleg& N = rech[std::size_t(l) + 1];
        // Going backwards hands the end's values on from section to section: EndrF 2, 3, 4 becomes
        // 4, 4, 4.
        if (R.EndrF > 0 && N.rFStart == R.rFStart) {
            R.EndrF = N.EndrF;
            R.EB = N.EB;
            R.EK = N.EK;
            R.EK3 = N.EK3;
            R.rFLaenge = N.rFLaenge;
        }
    }

    // Stretches of one section.
    for (int l = 1; l < n; ++l) {
        TAbBeleg& R = rech[std::size_t(l)];
        const TAbschnitt& A = abs[std::size_t(l)];
        // Without signals no section can start a cable.
        EinrFAbschnitt = HatSignale() &&
                         ((A.AnfBez == R.rFStart && !t.LiErdpunkt && R.rFZiel == A.EndBez) ||
                          (l == 1 && R.rFStart == t.LiErdpunktBez && t.LiErdpunkt && R.rFZiel == A.EndBez));
        // The second case takes a stretch that opened only in the last section: the first loop had
        // no further section in which to close it. A stretch over sections 2 to 4 has Anfrf 2 and
        // EndrF 4 and is not entered again.
        if (!EinrFAbschnitt && !(R.FaktrF >= 1 && R.Anfrf == R.EndrF && t.ReErdpunkt && l == n - 1)) continue;
        if (t.LiErdpunkt) ErdpunktKabel(*this, t.LiErdpunktBez, R);
        R.rFLaenge = R.NLaenge;
        R.EB = R.UB;
        R.EK = R.UK;
        R.EK3 = R.UK3;
        rFFeldEintragen(t, R, StreckenName(t, R, l));
        Teilen(R);
    }

    // A cable that ends before the TV's right end switches the reduction off.
    info.rFEndeFehlt = false;
    const TAbBeleg& letzte = rech[std::size_t(n) - 1];
    if (letzte.FaktrF > 0 && !t.ReErdpunkt && abs[std::size_t(n) - 1].EndBez != letzte.rFZiel) {
        info.rFEndeFehlt = true;
        info.rFEndeFehler = letzte.rFZiel;
    }

    // The sections of a stretch share its start, curve and field strengths:
    // the signals and factors of the section before serve again. A factor
    // depends on nothing but the signal's curve, which asking again for the
    // same curve leaves as it is, and the field strength.
    struct Faktor {
        const TSignal* s = nullptr;
        std::int32_t r = 0;
        std::uint64_t e = 0;
        double v = 0.0;
        double operator()(TSignal* sig, double E, std::int32_t kurve, bool f) {
            // Compared by bits, so that a value of no number matches itself. The frequency flag
            // needs no place in the key, as it stays the same for the whole loop.
            const std::uint64_t bits = std::bit_cast<std::uint64_t>(E);
            if (sig != s || kurve != r || bits != e) {
                v = sig->rFFF(E, kurve, f);
                s = sig;
                r = kurve;
                e = bits;
            }
            return v;
        }
    } fB, fK, fK3;
    const std::string* startVorher = nullptr;
    const std::vector<TSignal*>* signaleVorher = nullptr;
    for (int l = 1; l < n; ++l) {
        TAbBeleg& R = rech[std::size_t(l)];
        // Sections without a cable keep factor 1 and so enter the reduced totals with their full
        // voltage.
        R.rKB = R.rKK = R.rKK3 = 1.0;
        std::string rKUngueltig;
        if (!R.rFStart.empty()) {
            if (!startVorher || *startVorher != R.rFStart) signaleVorher = &SignaleMitBezeichnung(R.rFStart);
            // Points into the records, which therefore must not be resized while this loop runs.
            startVorher = &R.rFStart;
            for (TSignal* s : *signaleVorher) {
                R.rKB = fB(s, R.EB, R.FaktrF, t.TVFrequenz);
                R.rKK = fK(s, R.EK, R.FaktrF, t.TVFrequenz);
                R.rKK3 = fK3(s, R.EK3, R.FaktrF, t.TVFrequenz);
                // A constant factor of 0, below 0 or above 1 would wipe out,
                // turn over or multiply the voltage (rFFF takes it as 1).
                if (R.FaktrF == 0 && t.TVFrequenz && !RkGueltig(s->SKabel.Mitlauf))
                    rKUngueltig = AusserhalbText(kFehlerRkUngueltig, regel::kRK, s->SKabel.Mitlauf);
                // The cable's field strength sums what every TV beside it
                // induces: with one of them unknown, so is this reduction.
                if (const TrFFeld* k = s->UngueltigerBeitrag(t.TV); k && R.Ergebnis.Gueltig()) {
                    const std::string grund = "Kabel " + R.rFStart + ": TV" + k->TVRF + " " + k->Grund;
                    // Only a result still valid is marked: the first reason stays, for the section
                    // as for the TV.
                    R.Ergebnis.Fehler(grund);
                    info.Fehler.push_back(AbschnittFehlerZeile(l, grund));
                    if (t.Ergebnis.Gueltig()) t.Ergebnis.Fehler(AbschnittFehlerZeile(l, grund));
                }
            }
        }
        // One missing cable end drops the factors of all sections, even those of other cables in
        // the TV.
        if (info.rFEndeFehlt) R.rKB = R.rKK = R.rKK3 = 1.0;
        // Its reduced voltages are no result of the cable.
        if (!rKUngueltig.empty() && !info.rFEndeFehlt) {
            FehlerAnhaengen(R.Fehlertext, rKUngueltig);
            info.Fehler.push_back(AbschnittFehlerZeile(l, rKUngueltig));
            if (R.Ergebnis.Gueltig()) {
                R.Ergebnis.Fehler(rKUngueltig);
                if (t.Ergebnis.Gueltig()) t.Ergebnis.Fehler(AbschnittFehlerZeile(l, rKUngueltig));
            }
        }
        R.URB = R.rKB * R.UB;
        R.URK = R.rKK * R.UK;
        R.URK3 = R.rKK3 * R.UK3;
        t.UTVRB += R.URB;
        t.UTVRK += R.URK;
        t.UTVRK3 += R.URK3;
    }
    // True once any of the three totals falls below its unreduced one, such as 30 against 50; with
    // factor 1 throughout they are equal and it stays off.
    t.rfzwZeigen = !(t.UTVRB >= t.UTVB && t.UTVRK >= t.UTVK && t.UTVRK3 >= t.UTVK3);
}

} // namespace beb
