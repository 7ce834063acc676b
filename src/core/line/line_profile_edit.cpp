/*
 * Edits the conductor rows of a line's cross-section profiles, places their windows and carries
 * rows over from a reference line. Rows are 1-based in OLALtg and counted by OLALtgZahl; slots
 * behind the count keep old contents. Functions taking a TGlOLA change that one profile, while
 * those taking a TStrecke pick the profile through BildAk or an index, or walk the chain along
 * FStreckeNachF. Copies from the reference line carry the flag Uebernommen and must stand behind
 * the profile's own rows, since dropping them just lowers the count. Renewing them therefore drops
 * the old copies first and then appends fresh ones.
 */
#include "core/line/line_profile_edit.h"

#include "core/base/cp1252.h"
#include "core/base/numeric.h"
#include "core/base/numtext.h"
#include "core/line/strecke.h"

#include <algorithm>
#include <cmath>

namespace beb {

namespace {

// Types whose main row is followed by a companion row, so the next conductor stands two rows on.
bool Gepaart(std::int32_t t) {
    return t == ltg::Fahrdraht || t == ltg::Stromschiene || IstSchiene(t);
}
// Types that take a single row. A row in neither group stays put: LeiterRauf and LeiterRunter then
// find no partner for it.
bool Einzeln(std::int32_t t) {
    return (t >= ltg::Verstaerkung && t <= ltg::Einfachfahrleitung) || t == ltg::Rueckleiterseil ||
           t == ltg::Kompensation240;
}

// Checks the count and the array limit separately, because a stored count may lie above
// kMaxLeiter. Row 0 is refused.
bool IstZeile(const TGlOLA& P, std::int32_t r) {
    return r >= 1 && r <= P.OLALtgZahl && r <= kMaxLeiter;
}

// Does not check r; callers test it with IstZeile or clamp it first.
TOLALeiter& Zeile(TGlOLA& P, std::int32_t r) { return P.OLALtg[std::size_t(r)]; }

// Drops the rows taken over from the reference line (they stand last).
void UebernommeneWeg(TGlOLA& P) {
    const std::int32_t n = std::clamp(P.OLALtgZahl, 0, kMaxLeiter);
    // Lowers the count once per flagged row and moves nothing. With 5 rows, 4 and 5 flagged, 3
    // remain. Were row 2 of 3 the flagged one, the count of 2 would cut off row 3 and keep the
    // copy.
    for (std::int32_t j = n; j >= 1; --j)
        if (Zeile(P, j).Uebernommen) --P.OLALtgZahl;
}

// Does not check for room, so callers must limit the row count before calling.
void Anhaengen(TGlOLA& P, const TOLALeiter& z) {
    ++P.OLALtgZahl;
    Zeile(P, P.OLALtgZahl) = z;
}

// Element 0 of GlOLA is not a profile: with a size of 4 the valid numbers are 1 to 3.
bool HatProfil(const TStrecke& s, std::int32_t i) { return i >= 1 && i < std::int32_t(s.GlOLA.size()); }

TGlOLA* Gezeigt(TStrecke& s) { return HatProfil(s, s.BildAk) ? &s.GlOLA[std::size_t(s.BildAk)] : nullptr; }

} // namespace

void LeiterTypWaehlen(TGlOLA& P, std::int32_t r, std::int32_t item) {
    const LtgArtInfo* info = LtgArtAusAuswahl(item);
    if (!info || !IstZeile(P, r)) return;
    TOLALeiter& z = Zeile(P, r);
    z.LtgArt = info->code;
    z.VFarbe = clRed;
    z.HFarbe = clWhite;
    z.FuellFarbe = clGray;
    z.Bezeichnung.clear();
    z.Ist = true;
    z.Gleishoehe = 0;
    z.Ltgshoehe = info->Ltgshoehe;
    z.Gleisbez = std::string(info->Gleisbez);
    // A contact wire goes to lateral distance 0; other types keep the distance the row had.
    if (info->code == ltg::Fahrdraht) z.Gleisabstand = 0;
}

void LeiterZahlSetzen(TGlOLA& P, std::int32_t r, std::int32_t c, double v) {
    if (!IstZeile(P, r) || c < 3 || c > 7) return;
    TOLALeiter& z = Zeile(P, r);
    switch (c) {
    case 3:
        z.Gleisabstand = v;
        // The cable distance mirrors the reference track's distance, as LeiterLoeschen also
        // ensures after a deletion.
        if (r == P.BezugsgleisOrd1) P.KabelAbstand = v;
        break;
    case 4: z.Gleishoehe = v; break;
    case 5: z.Ltgshoehe = v; break;
    case 6: z.xB = v; break;
    case 7: z.yB = v; break;
    }
}

void LeiterTextSetzen(TGlOLA& P, std::int32_t r, std::int32_t c, const std::string& text) {
    if (!IstZeile(P, r)) return;
    if (c == 2) Zeile(P, r).Gleisbez = cutChars(text, 50);
    else if (c == 9) Zeile(P, r).Bezeichnung = cutChars(text, 50);
}

void LeiterAnfuegen(TGlOLA& P) {
    // A count of 28 still lets one row in, making 29; from 29 on nothing is added.
    if (P.OLALtgZahl > 28 || P.OLALtgZahl < 0) return;
    TOLALeiter z = Zeile(P, P.OLALtgZahl + 1);
    z.Ist = true;
    z.Ltgshoehe = 0;
    z.Gleishoehe = 0;
    z.Gleisabstand = -9.0;
    z.LtgArt = ltg::GleisUIC60;
    z.Gleisbez = "Gl";
    z.Bezeichnung.clear();
    // The slot may still hold a copy that UebernommeneWeg dropped. With its flag left set, the new
    // row would vanish at the next renewal.
    z.Uebernommen = false;
    z.VFarbe = clRed;
    z.HFarbe = clWhite;
    z.FuellFarbe = clGray;
    Anhaengen(P, z);
}

void LeiterLoeschen(TGlOLA& P, std::int32_t r) {
    if (P.OLALtgZahl < 0 || P.OLALtgZahl > kMaxLeiter) return;
    if (r >= 0 && r <= kMaxLeiter && Zeile(P, r).Uebernommen) return;
    const std::int32_t bezug = std::clamp(P.BezugsgleisOrd1, 0, kMaxLeiter);
    // Taken before the rows shift, since afterwards the old index may name another conductor.
    const std::string name = Zeile(P, bezug).Gleisbez;
    if (P.OLALtgZahl > 1 && IstZeile(P, r)) {
        // Closes the gap: deleting row 2 of 4 moves row 3 to 2 and row 4 to 3, and the count
        // becomes 3.
        for (std::int32_t k = r; k < P.OLALtgZahl; ++k) Zeile(P, k) = Zeile(P, k + 1);
        --P.OLALtgZahl;
    }
    // This search also runs when no row was deleted, for example when r is the last remaining row.
    P.BezugsgleisOrd1 = 1;
    for (std::int32_t i = 1; i <= P.OLALtgZahl; ++i)
        if (Zeile(P, i).Gleisbez == name) P.BezugsgleisOrd1 = i;
    P.KabelAbstand = Zeile(P, P.BezugsgleisOrd1).Gleisabstand;
}

std::int32_t LeiterRauf(TGlOLA& P, std::int32_t r) {
    if (!IstZeile(P, r)) return r;
    const std::int32_t n = P.OLALtgZahl;
    // Gives 0 for places outside the counted rows, so looking one or two rows ahead never reads a
    // stale slot.
    auto typ = [&](std::int32_t k) { return k >= 1 && k <= n ? Zeile(P, k).LtgArt : 0; };
    const std::int32_t t0 = typ(r), t1 = typ(r + 1), t2 = typ(r + 2);
    // mit is the row to swap with; neu is where the conductor stands once the sort has rebuilt the
    // companions. A paired type at row 3 passing a single one at row 5 is swapped into row 5, but
    // ends at row 4 because the single conductor needs no companion. A single type at 3 passing a
    // pair at 4 and 5 ends at 5.
    std::int32_t mit = 0, neu = r;
    if (Gepaart(t0) && Gepaart(t2)) mit = r + 2, neu = r + 2;
    else if (Gepaart(t0) && Einzeln(t2)) mit = r + 2, neu = r + 1;
    else if (Einzeln(t0) && Gepaart(t1)) mit = r + 1, neu = r + 2;
    else if (Einzeln(t0) && Einzeln(t1)) mit = r + 1, neu = r + 1;
    if (mit == 0) return r;
    std::swap(Zeile(P, r), Zeile(P, mit));
    return neu;
}

std::int32_t LeiterRunter(TGlOLA& P, std::int32_t r) {
    if (!IstZeile(P, r)) return r;
    const std::int32_t n = P.OLALtgZahl;
    auto typ = [&](std::int32_t k) { return k >= 1 && k <= n ? Zeile(P, k).LtgArt : 0; };
    const std::int32_t t0 = typ(r), t1 = typ(r - 1), t2 = typ(r - 2);
    std::int32_t mit = 0;
    // The previous main row is at r - 2 if that conductor is paired, as its companion stands
    // between, and at r - 1 if it is single. The swap place is also the final row, because
    // companions rebuilt behind it do not shift it.
    if (Gepaart(t0) && Gepaart(t2)) mit = r - 2;
    else if (Gepaart(t0) && Einzeln(t1)) mit = r - 1;
    else if (Einzeln(t0) && Gepaart(t2)) mit = r - 2;
    else if (Einzeln(t0) && Einzeln(t1)) mit = r - 1;
    if (mit == 0) return r;
    std::swap(Zeile(P, r), Zeile(P, mit));
    return mit;
}

void ProfilKopieren(TStrecke& s, std::int32_t k) {
    TGlOLA* P = Gezeigt(s);
    if (k <= 0 || !P || !HatProfil(s, k)) return;
    // A copy, so that a profile copied onto itself keeps its rows.
    const TGlOLA Q = s.GlOLA[std::size_t(k)];
    P->OLAHoehe = Q.OLAHoehe;
    P->OLABreite = Q.OLABreite;
    P->OLAAbstand = Q.OLAAbstand;
    P->OLAGleis = Q.OLAGleis;
    P->Kabeltiefe = Q.Kabeltiefe;
    // Starting from 0 replaces the old rows. Copies keep their Uebernommen flag, while the
    // window's position, its attachment and BildBezug1 stay those of the shown profile.
    P->OLALtgZahl = 0;
    const std::int32_t n = std::clamp(Q.OLALtgZahl, 0, kMaxLeiter);
    for (std::int32_t j = 1; j <= n; ++j) Anhaengen(*P, Q.OLALtg[std::size_t(j)]);
}

void ProfilSpiegeln(TStrecke& s, std::int32_t item) {
    TGlOLA* P = Gezeigt(s);
    if (!P) return;
    P->BildBezug1 = item;
    // Dropping comes before the checks, so item 0 or a profile the reference line lacks still
    // clears the old copies.
    UebernommeneWeg(*P);
    if (item <= 0) return;
    const TStrecke* R = s.StreckeBezugObj;
    if (!R || !HatProfil(*R, item)) return;
    const TGlOLA Q = R->GlOLA[std::size_t(item)];
    P->OLAHoehe = Q.OLAHoehe;
    P->OLABreite = Q.OLABreite;
    P->OLAAbstand = Q.OLAAbstand;
    P->OLAGleis = Q.OLAGleis;
    if (!(s.BezText.ist && s.Beproo && R->BezText.ist && R->Beproo)) return;
    const std::int32_t n = std::clamp(Q.OLALtgZahl, 0, kMaxLeiter);
    for (std::int32_t j = 1; j <= n && P->OLALtgZahl < kLeiterGrenze; ++j) {
        // Codes up to 8 include the negative companion rows, which the later sort rebuilds. Rows
        // the reference line took over itself are not passed on.
        if (Q.OLALtg[std::size_t(j)].LtgArt <= 8 || Q.OLALtg[std::size_t(j)].Uebernommen) continue;
        TOLALeiter z = Q.OLALtg[std::size_t(j)];
        z.Uebernommen = true;
        Anhaengen(*P, z);
    }
}

void VerbBildSetzen(TStrecke& s, std::int32_t item) {
    TGlOLA* P = Gezeigt(s);
    if (!P) return;
    switch (item) {
    case 0: P->HorzBild = false, P->VertBild = false; break;
    case 1: P->HorzBild = true, P->VertBild = false; break;
    case 2: P->HorzBild = false, P->VertBild = true; break;
    default: return;
    }
    // Profile 1 has no predecessor to be attached to.
    if (s.BildAk >= 2) ProfilAnhaengen(s, s.BildAk);
}

void ProfilAnhaengen(TStrecke& s, std::int32_t i) {
    if (i < 2 || !HatProfil(s, i)) return;
    TGlOLA& P = s.GlOLA[std::size_t(i)];
    const TGlOLA& V = s.GlOLA[std::size_t(i) - 1];
    // A place beyond the plane stays at its edge.
    using L = std::int64_t;
    if (P.HorzBild) {
        P.NAyOLA = V.NAyOLA;
        // Three plan units make a metre: a predecessor at x = 100 and 20 m wide puts this window
        // at 160. The sum is formed in 64 bits so that it cannot overflow before it is limited.
        // Windows attached behind this one do not move along, so a row of them has to be placed in
        // ascending order.
        P.NAxOLA = Saturiert32(L(V.NAxOLA) + 3 * L(V.OLABreite));
    }
    if (P.VertBild) {
        P.NAxOLA = V.NAxOLA;
        P.NAyOLA = Saturiert32(L(V.NAyOLA) + 3 * L(V.OLAHoehe));
    }
}

TPoint ProfilMitte(const TGlOLA& P) {
    // Half the size at three units per metre: x = 100 and a width of 20 m give 130.
    return {AddChecked(P.NAxOLA, Round(3.0L * P.OLABreite / 2)), AddChecked(P.NAyOLA, Round(3.0L * P.OLAHoehe / 2))};
}

bool BezugFuehrtZurueck(const TStrecke& s, const TStrecke* r) {
    // A walk that meets a line twice runs round a loop without s.
    std::vector<const TStrecke*> gesehen;
    for (const TStrecke* k = r; k; k = k->StreckeBezugObj) {
        // Tested before the loop check, so r being s itself counts as leading back at once; a null
        // r gives false.
        if (k == &s) return true;
        if (std::find(gesehen.begin(), gesehen.end(), k) != gesehen.end()) return false;
        gesehen.push_back(k);
    }
    return false;
}

bool BezugStreckeSetzen(TStrecke& s, TStrecke* kette, const std::string& name) {
    bool gefunden = false;
    for (TStrecke* k = kette; k; k = k->FStreckeNachF) {
        // The list offers the other lines only; a line named like this one
        // must not become its own reference, nor a line whose references
        // lead back to this one.
        if (k == &s || k->FIndex == s.FIndex || BezugFuehrtZurueck(s, k)) continue;
        // The walk goes on after a match, so the last one wins. Without a match the old reference
        // stays as it was.
        if (k->BezText.t == name) {
            s.StreckeBezugObj = k;
            s.StreckeBezugtext = cutChars(k->FIndex, kIDTextCap);
            gefunden = true;
        }
    }
    return gefunden;
}

void BezugStreckeVerlassen(TStrecke& s) {
    s.StreckeBezugtext.clear();
    s.StreckeBezugObj = nullptr;
    for (std::size_t i = 1; i < s.GlOLA.size(); ++i) {
        s.GlOLA[i].BildBezug1 = 0;
        UebernommeneWeg(s.GlOLA[i]);
        // The counters include the dropped rows until they are recounted.
        LeiterZaehlen(s.GlOLA[i]);
    }
}

void BezugsgleiseUebernehmen(TStrecke& s, TStrecke* kette) {
    if (s.StreckeBezugtext.empty()) return;
    TStrecke* R = nullptr;
    // Looks the line up by its stored identifier and not through StreckeBezugObj.
    for (TStrecke* k = kette; k; k = k->FStreckeNachF)
        if (k->FIndex == s.StreckeBezugtext) R = k;
    if (!R || !R->Beproo || !s.Beproo || R == &s || BezugFuehrtZurueck(s, R)) return;
    for (std::size_t i = 1; i < s.GlOLA.size(); ++i) {
        TGlOLA& P = s.GlOLA[i];
        // Skipped before anything is dropped, so such a profile keeps the copies it has.
        if (P.BildBezug1 <= 0 || !HatProfil(*R, P.BildBezug1)) continue;
        if (P.OLALtgZahl < 0 || P.OLALtgZahl > kMaxLeiter) continue;
        UebernommeneWeg(P);
        const TGlOLA Q = R->GlOLA[std::size_t(P.BildBezug1)];
        const std::int32_t n = std::clamp(Q.OLALtgZahl, 0, kMaxLeiter);
        for (std::int32_t k = 1; k <= n; ++k) {
            const TOLALeiter& q = Q.OLALtg[std::size_t(k)];
            // Only the reference line's own rows: rows it took over itself
            // would be copied on along a chain of references.
            if (q.LtgArt < 9 || q.Uebernommen || P.OLALtgZahl > 28) continue;
            TOLALeiter z = q;
            z.Uebernommen = true;
            Anhaengen(P, z);
            // A rail brings its companion along, with the negated code right behind it: 11 is
            // followed by -11. The limit of 28 tested above leaves room for both rows.
            if (IstSchiene(z.LtgArt)) {
                z.LtgArt = -z.LtgArt;
                Anhaengen(P, z);
            }
        }
        LeiterZaehlen(P);
    }
}

void BezugsgleiseAktualisieren(TStrecke* kette) {
    // The order does not affect the copied rows, because a line passes on its own rows and not
    // those it took over.
    for (TStrecke* k = kette; k; k = k->FStreckeNachF) BezugsgleiseUebernehmen(*k, kette);
}

} // namespace beb
