/*
 * Holds the rules behind the line dialog's grids: which editor a cell opens, how a typed value
 * lands in the tables, and how rows are split, joined, inserted or deleted. Rows start at 1;
 * element 0 is no section, but in Kappa, Gleis and Erder it carries the axis end km. ZellenEditor
 * is the gate: the number and name setters ask it again before writing. Sections of those three
 * tables adjoin, so an edited end km also moves the next start, while ropes and discontinuities
 * stand alone. GlOLA runs parallel to Gleis and must change length with it.
 */
#include "core/line/line_tables.h"

#include "core/line/strecke.h"

#include <algorithm>
#include <cmath>

namespace beb {

namespace {

// The count includes element 0. OLA yields 0 because its rows are counted by the shown profile's
// OLALtgZahl, not by a section table.
std::int32_t Zahl(const TStrecke& s, LineGrid g) {
    switch (g) {
    case LineGrid::Kappa: return s.KappaZahl();
    case LineGrid::Gleis: return s.GleisZahl();
    case LineGrid::Seil: return s.SeilZahl();
    case LineGrid::Erder: return s.ErderZahl();
    case LineGrid::Fehl: return s.FehlerZahl();
    case LineGrid::OLA: break;
    }
    return 0;
}

// Kappa, Gleis and Erder share the chain of adjoining sections.
template <class T> void Teilen(std::vector<T>& t, std::int32_t r, std::int32_t T::* x2, std::int32_t abstand) {
    // Needs a valid section row. The copy behind row r keeps the old end name, end km and plan x,
    // while row r keeps the old start. A Kappa section from km 10 to 20 with plan x 600 becomes 10
    // to 15 with x 580 and 15 to 20 with x 600. The two names at the new joint are emptied, since
    // no place is known there yet.
    const std::size_t i = std::size_t(r);
    const double mitte = (t[i].Anfkm + t[i].Endkm) / 2;
    const T kopie = t[i];
    t.insert(t.begin() + std::ptrdiff_t(i) + 1, kopie);
    t[i].EndBez.clear();
    t[i + 1].AnfBez.clear();
    t[i].Endkm = mitte;
    t[i + 1].Anfkm = t[i].Endkm;
    t[i].*x2 = t[i + 1].*x2 - abstand;
}

template <class T> void Vereinen(std::vector<T>& t, std::int32_t r) {
    // Row r + 1 must exist. The plan x of row r is not touched here, so a caller that wants the
    // absorbed row's value has to copy it before this erase.
    const std::size_t i = std::size_t(r);
    t[i].EndBez = t[i + 1].EndBez;
    t[i].Endkm = t[i + 1].Endkm;
    t.erase(t.begin() + std::ptrdiff_t(i) + 1);
}

// With a count of 4, rows 1 to 3 pass; row 0 and anything outside the table fail, which also makes
// the later cast to size_t valid.
bool IstAbschnitt(std::int32_t r, std::int32_t count) { return r >= 1 && r < count; }

} // namespace

CellEditor ZellenEditor(const TStrecke& s, LineGrid g, std::int32_t r, std::int32_t c) {
    if (g == LineGrid::OLA) {
        // The index and row tests come before the conductor is read, because the || chain below
        // stops at the first failure and so keeps OLALtg from being indexed out of range.
        if (s.BildAk < 1 || s.BildAk >= std::int32_t(s.GlOLA.size())) return CellEditor::Keins;
        const TGlOLA& P = s.GlOLA[std::size_t(s.BildAk)];
        if (r < 1 || r > P.OLALtgZahl || r > kMaxLeiter || P.OLALtg[std::size_t(r)].Uebernommen)
            return CellEditor::Keins;
        if (c == 1) return CellEditor::LtgArt;
        if (c == 2 || c == 9) return CellEditor::Text;
        if (c >= 3 && c <= 7) return CellEditor::Abstand;
        return CellEditor::Keins;
    }
    const std::int32_t n = Zahl(s, g);
    if (!IstAbschnitt(r, n)) return CellEditor::Keins;
    // The last section has no successor to take over its end, so its end name and end km stay
    // closed. ZahlZelleSetzen and NameZelleSetzen depend on this when they write element r + 1
    // without a test of their own.
    const bool letzte = r == n - 1;
    switch (g) {
    case LineGrid::Kappa:
    case LineGrid::Gleis:
        if (g == LineGrid::Kappa && c == 5) return CellEditor::Km;
        if (g == LineGrid::Kappa && c == 6) return CellEditor::Ganzzahl;
        if (g == LineGrid::Gleis && c == 5) return CellEditor::Klasse;
        if (g == LineGrid::Gleis && c == 6) return CellEditor::Profil;
        if (g == LineGrid::Gleis && c == 7) return CellEditor::Ganzzahl;
        if (c == 4 && !letzte) return CellEditor::Km;
        // Row 1 keeps its start name closed; the start km has no editor in any row, as it follows
        // from the previous section or the axis.
        if (c == 1 && r >= 2) return CellEditor::Text;
        if (c == 3 && !letzte) return CellEditor::Text;
        return CellEditor::Keins;
    // Ropes need not adjoin, so each row has its own start and end cells, open in the last row
    // too.
    case LineGrid::Seil:
        if (c == 5 || c == 6) return CellEditor::Ganzzahl;
        if (c == 2 || c == 4) return CellEditor::Km;
        if (c == 1 || c == 3) return CellEditor::Text;
        return CellEditor::Keins;
    case LineGrid::Erder:
        if (c == 6) return CellEditor::Ganzzahl;
        if (c == 5) return CellEditor::Km;
        if (c == 4 && !letzte) return CellEditor::Km;
        if (c == 3 && !letzte) return CellEditor::Text;
        return CellEditor::Keins;
    case LineGrid::Fehl:
        if (c == 4) return CellEditor::Ganzzahl;
        if (c == 2) return CellEditor::Km;
        if (c == 3) return CellEditor::KmNeg;
        if (c == 1) return CellEditor::Text;
        return CellEditor::Keins;
    case LineGrid::OLA: break;
    }
    return CellEditor::Keins;
}

void ZahlZelleSetzen(TStrecke& s, LineGrid g, std::int32_t r, std::int32_t c, double v) {
    const CellEditor e = ZellenEditor(s, g, r, c);
    // Passing this test guarantees a valid row, and for column 4 of a chained table also a row
    // behind it.
    if (e != CellEditor::Km && e != CellEditor::KmNeg && e != CellEditor::Ganzzahl) return;
    const std::size_t i = std::size_t(r);
    // lround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const auto ganz = [v] { return std::int32_t(std::lround(v)); };
    switch (g) {
    case LineGrid::Kappa: {
        auto& t = s.Kappa;
        if (c == 5) t[i].Kappa = v;
        else if (c == 6) t[i].NAx2Kappa = ganz();
        else if (c == 4) {
            // Keeps the chain closed: with sections 0 to 10 and 10 to 20, entering 12 gives 0 to
            // 12 and 12 to 20. Gleis and Erder do the same below.
            t[i].Endkm = v;
            t[i + 1].Anfkm = t[i].Endkm;
        }
        break;
    }
    case LineGrid::Gleis: {
        auto& t = s.Gleis;
        if (c == 7) t[i].NAx2Gleis = ganz();
        else if (c == 4) {
            t[i].Endkm = v;
            t[i + 1].Anfkm = t[i].Endkm;
        }
        break;
    }
    case LineGrid::Seil: {
        TSeilDaten& z = s.Seil[i];
        if (c == 5) z.NAx1Seil = ganz();
        else if (c == 6) z.NAx2Seil = ganz();
        else if (c == 2) z.Anfkm = v;
        else if (c == 4) z.Endkm = v;
        break;
    }
    case LineGrid::Erder: {
        auto& t = s.Erder;
        if (c == 6) t[i].NAx2Erder = ganz();
        else if (c == 5) t[i].rXX = v;
        else if (c == 4) {
            t[i].Endkm = v;
            t[i + 1].Anfkm = t[i].Endkm;
        }
        break;
    }
    case LineGrid::Fehl: {
        TkmFehler& z = s.Fehler[i];
        if (c == 4) z.NAxFehler = ganz();
        else if (c == 2) z.Fehlkm = v;
        else if (c == 3) z.Differenzkm = v;
        break;
    }
    case LineGrid::OLA: break;
    }
}

void NameZelleSetzen(TStrecke& s, LineGrid g, std::int32_t r, std::int32_t c, const std::string& name) {
    // A start name changes row r alone. An end name in Kappa or Gleis is written twice, as both
    // rows name the same joint.
    if (ZellenEditor(s, g, r, c) != CellEditor::Text) return;
    const std::size_t i = std::size_t(r);
    switch (g) {
    case LineGrid::Kappa:
        if (c == 1) s.Kappa[i].AnfBez = name;
        else if (c == 3) {
            s.Kappa[i].EndBez = name;
            s.Kappa[i + 1].AnfBez = name;
        }
        break;
    case LineGrid::Gleis:
        if (c == 1) s.Gleis[i].AnfBez = name;
        else if (c == 3) {
            s.Gleis[i].EndBez = name;
            s.Gleis[i + 1].AnfBez = name;
        }
        break;
    case LineGrid::Seil:
        if (c == 1) s.Seil[i].AnfBez = name;
        else if (c == 3) s.Seil[i].EndBez = name;
        break;
    case LineGrid::Erder:
        if (c == 3) s.Erder[i].EndBez = name;
        break;
    case LineGrid::Fehl:
        if (c == 1) s.Fehler[i].FehlerBez = name;
        break;
    case LineGrid::OLA: break;
    }
}

void GleisKlasseSetzen(TStrecke& s, std::int32_t r, std::int32_t index) {
    // The chooser index is stored directly as the class, so the item order must stay that of the
    // kGleis constants, with the lowest and highest of them as bounds.
    if (!IstAbschnitt(r, s.GleisZahl()) || index < kGleisZweigleisig || index > kGleisEingleisig) return;
    s.Gleis[std::size_t(r)].GleisAnzahl = index;
}

void AbschnittTeilen(TStrecke& s, LineGrid g, std::int32_t r) {
    switch (g) {
    case LineGrid::Kappa:
        if (IstAbschnitt(r, s.KappaZahl())) Teilen(s.Kappa, r, &TKappaDaten::NAx2Kappa, 20);
        break;
    case LineGrid::Gleis:
        if (IstAbschnitt(r, s.GleisZahl())) {
            Teilen(s.Gleis, r, &TGleisDaten::NAx2Gleis, 30);
            // Both halves start with the split section's profile.
            s.GlOLA.resize(s.Gleis.size() - 1);
            // Gleis has already grown, so its size minus 1 is the length before the split. With 3
            // elements and r = 1, Gleis now has 4, GlOLA is brought to 3, and the copy placed at
            // index 2 makes it 4 again.
            const TGlOLA kopie = s.GlOLA[std::size_t(r)];
            s.GlOLA.insert(s.GlOLA.begin() + r + 1, kopie);
        }
        break;
    case LineGrid::Erder:
        if (IstAbschnitt(r, s.ErderZahl())) Teilen(s.Erder, r, &TErderDaten::NAx2Erder, 30);
        break;
    default: break;
    }
}

bool AbschnittZusammen(TStrecke& s, LineGrid g, std::int32_t r) {
    switch (g) {
    case LineGrid::Kappa:
        // A count of 2 means a single section, which has no partner. Passing the count less 1
        // shuts out the last row: with a count of 4, only rows 1 and 2 can absorb their successor.
        if (s.KappaZahl() <= 2 || !IstAbschnitt(r, s.KappaZahl() - 1)) return false;
        // Has to run before Vereinen, which erases the row this value is read from.
        s.Kappa[std::size_t(r)].NAx2Kappa = s.Kappa[std::size_t(r) + 1].NAx2Kappa;
        Vereinen(s.Kappa, r);
        return true;
    case LineGrid::Gleis:
        if (s.GleisZahl() <= 2 || !IstAbschnitt(r, s.GleisZahl() - 1)) return false;
        Vereinen(s.Gleis, r);
        // The absorbed section's profile goes; the following ones move up.
        s.GlOLA.resize(s.Gleis.size() + 1);
        // Gleis is one shorter by now, so its size plus 1 is the old length and index r + 1 is
        // sure to exist before it is erased.
        s.GlOLA.erase(s.GlOLA.begin() + r + 1);
        return true;
    case LineGrid::Erder:
        if (s.ErderZahl() <= 2 || !IstAbschnitt(r, s.ErderZahl() - 1)) return false;
        Vereinen(s.Erder, r);
        return true;
    default: return false;
    }
}

void SeilAnfuegen(TStrecke& s) {
    // Creates element 0 first, so that the first rope lands in row 1.
    if (s.Seil.empty()) s.Seil.emplace_back();
    s.Seil.emplace_back();
    const std::size_t n = s.Seil.size() - 1;
    TSeilDaten& z = s.Seil[n];
    z.Endkm = s.PlanStrecke.Endekm;
    // From the second rope on, the new one starts where its predecessor ends, in km and in plan x.
    // The first takes the axis start and x 150, which gives it 150 to 350; a second then gets 350
    // to 550.
    if (n >= 2) {
        z.Anfkm = s.Seil[n - 1].Endkm;
        z.NAx1Seil = s.Seil[n - 1].NAx2Seil;
    } else {
        z.Anfkm = s.PlanStrecke.Anfkm;
        z.NAx1Seil = 150;
    }
    z.AnfBez = "Rückl.anfang";
    z.EndBez = "Rückl.ende";
    z.NAx2Seil = z.NAx1Seil + 200;
}

void SeilEinfuegen(TStrecke& s, std::int32_t r) {
    if (!IstAbschnitt(r, s.SeilZahl())) return;
    auto& t = s.Seil;
    const std::size_t i = std::size_t(r);
    const TSeilDaten kopie = t[i];
    t.insert(t.begin() + std::ptrdiff_t(i), kopie);
    // Taken after the insert, which may move the vector's storage. The new row keeps the copied
    // names and colours and fills the gap between its neighbours: between ropes 0 to 5 and 8 to 10
    // it runs from 5 to 8.
    TSeilDaten& z = t[i];
    if (r == 1) {
        z.Anfkm = s.PlanStrecke.Anfkm;
        // Element 2 is the rope that was row 1 before the insert.
        z.Endkm = t[2].Anfkm;
        z.NAx1Seil = 65;
        z.NAx2Seil = t[2].NAx1Seil;
    } else {
        z.Anfkm = t[i - 1].Endkm;
        z.Endkm = t[i + 1].Anfkm;
        z.NAx1Seil = t[i - 1].NAx2Seil;
        z.NAx2Seil = t[i + 1].NAx1Seil;
    }
}

void SeilLoeschen(TStrecke& s, std::int32_t r) {
    // Unlike a joined section, the last remaining rope may go; element 0 never does, since r
    // starts at 1.
    if (s.SeilZahl() > 1 && IstAbschnitt(r, s.SeilZahl())) s.Seil.erase(s.Seil.begin() + r);
}

void FehlAnfuegen(TStrecke& s) {
    if (s.Fehler.empty()) s.Fehler.emplace_back();
    TkmFehler z;
    z.FehlerBez = "Fehlstelle";
    z.Fehlkm = s.PlanStrecke.Endekm;
    z.Differenzkm = 0;
    z.NAxFehler = 100;
    s.Fehler.push_back(z);
}

void FehlEinfuegen(TStrecke& s, std::int32_t r) {
    if (!IstAbschnitt(r, s.FehlerZahl())) return;
    auto& t = s.Fehler;
    const std::size_t i = std::size_t(r);
    const TkmFehler kopie = t[i];
    t.insert(t.begin() + std::ptrdiff_t(i), kopie);
    TkmFehler& z = t[i];
    z.FehlerBez = "Fehlstelle";
    z.Differenzkm = 0;
    if (r == 1) {
        z.Fehlkm = s.PlanStrecke.Anfkm;
        z.NAxFehler = 100;
    } else {
        z.Fehlkm = t[i - 1].Fehlkm + 20.0;
        z.NAxFehler = z.NAxFehler + 20;
    }
}

void FehlLoeschen(TStrecke& s, std::int32_t r) {
    if (s.FehlerZahl() > 1 && IstAbschnitt(r, s.FehlerZahl())) s.Fehler.erase(s.Fehler.begin() + r);
}

bool KmAchseSetzen(TStrecke& s, KmFeld f, double v) {
    // Held at both ends: a km far below the axis overflows the band drawing
    // as one far above it does.
    const bool zuGross = v > kKmMax || v < -kKmMax;
    // The flag above is taken first because this overwrites v. Typing 1200 stores 999.999 and
    // returns true, while exactly 999.999 returns false.
    v = std::clamp(v, -kKmMax, kKmMax);
    TPlanStrecke& p = s.PlanStrecke;
    switch (f) {
    case KmFeld::Anfkm:
        p.Anfkm = v;
        if (s.KappaZahl() > 1) s.Kappa[1].Anfkm = v;
        if (s.GleisZahl() > 1) s.Gleis[1].Anfkm = v;
        if (s.ErderZahl() > 1) s.Erder[1].Anfkm = v;
        break;
    case KmFeld::Endekm:
        p.Endekm = v;
        // Element 0 serves as the end mark of the chain: its Anfkm holds the km at which the axis
        // ends.
        if (!s.Kappa.empty()) s.Kappa[0].Anfkm = v;
        if (!s.Gleis.empty()) s.Gleis[0].Anfkm = v;
        if (!s.Erder.empty()) s.Erder[0].Anfkm = v;
        break;
    case KmFeld::Startkm: p.Startkm = v; break;
    case KmFeld::Bezugkm: p.Bezugkm = v; break;
    }
    // Only the two ends decide the direction. From 12 to 8 it is false, and equal ends give false
    // as well.
    if (f == KmFeld::Anfkm || f == KmFeld::Endekm) p.Steigung = p.Endekm > p.Anfkm;
    return zuGross;
}

double KmWert(const TStrecke& s, KmFeld f) {
    switch (f) {
    case KmFeld::Anfkm: return s.PlanStrecke.Anfkm;
    case KmFeld::Endekm: return s.PlanStrecke.Endekm;
    case KmFeld::Startkm: return s.PlanStrecke.Startkm;
    case KmFeld::Bezugkm: return s.PlanStrecke.Bezugkm;
    }
    return 0.0;
}

} // namespace beb
