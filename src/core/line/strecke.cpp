/*
 * Builds a line with default tables and keeps its plan geometry in step with edits. The
 * constructor fills header, section tables and first profile, then derives the frame. Schieben
 * shifts coordinates and ends in RahmenSetzNeu, which sets Ende and the frame and hands on to
 * Anordnen for the plan line's hit area and the linked profile windows. TVxPlanAendern changes
 * section ends without that step, so Ende keeps its old value until RahmenSetzNeu runs.
 */
#include "core/line/strecke.h"

#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/base/numeric.h"
#include "core/line/line_profile_edit.h"

#include <algorithm>
#include <utility>

namespace beb {

namespace {

constexpr TColor kBandFarbe = 128; // dark red of new bands

// Makes z one section spanning the whole line; a template because the section records are separate
// types that share these field names.
template <class T> void kmSetzen(T& z, const TPlanStrecke& p) {
    z.AnfBez = "Streck.anfang";
    z.Anfkm = p.Anfkm;
    z.EndBez = "Streckenende";
    z.Endkm = p.Endekm;
    z.VFarbe = kBandFarbe;
    z.HFarbe = clWhite;
}

} // namespace

TStrecke::TStrecke() {
    FElement = TElement::Strecke;
    Basis = TPoint{0, 0};
    Null = TPoint{0, 0};
    NAyBezug = 100;
    NAx1Kappa = 120;
    NAykmKappa = 94;
    NAx1Gleise = 120;
    NAykmGleise = 94;
    NAx1Erder = 120;
    NAykmErder = 94;
    NAykmSeile = 94;
    NAykmFehler = 94;

    TPlanStrecke& p = PlanStrecke;
    p.Ist = true;
    p.StreckeLi = "A-Stadt";
    p.StreckeRe = "B-Stadt";
    p.GleisA = 30;
    p.GleisX = 50;
    p.GleisY = 60;
    p.GleisW = 300;
    p.Anfkm = 0.0;
    p.Endekm = 200.0;
    p.Startkm = 0.0;
    p.Bezugkm = 0.0;
    // 200 > 0 gives true. The bkm lambda reads this flag, so it must be set before the first call.
    p.Steigung = p.Endekm > p.Anfkm;
    p.VFarbe = clBlack;
    p.HFarbe = clWhite;

    BezText.ist = true;
    BezText.t = "A-Stadt - B-Stadt";
    BezText.x = 30;
    BezText.y = 20;
    BezText.h = 3;
    BezText.w = 300;
    BezText.Farbe = clBlue;
    BezText.HFarbe = clWhite;
    // The index is the header text cut to kIDTextCap, so the text has to be set first.
    FIndex = cutChars(BezText.t, kIDTextCap);

    // Element 0 of the three whole-line tables mirrors the line end, as the
    // dialog keeps it; the reference kms are those the km-table check computes,
    // so that a line never opened in its dialog already matches its bands.
    auto bkm = [&](double km) { return TAtom::Umkm(p.Bezugkm, km, p.Startkm, p.Steigung); };

    Kappa.resize(2);
    Kappa[0].Anfkm = p.Endekm;
    kmSetzen(Kappa[1], p);
    Kappa[1].Kappa = 0.04;
    Kappa[1].NAx2Kappa = BezText.w;

    Gleis.resize(2);
    Gleis[0].Anfkm = p.Endekm;
    kmSetzen(Gleis[1], p);
    Gleis[1].GleisAnzahl = kGleisZweigleisig;
    Gleis[1].Fahrltg = 0;
    Gleis[1].NAx2Gleis = 300;

    // Only element 0, so a new line starts without a Seil section.
    Seil.resize(1);

    Erder.resize(2);
    Erder[0].Anfkm = p.Endekm;
    kmSetzen(Erder[1], p);
    Erder[1].rXX = 1.0;
    Erder[1].NAx11Erder = 100;
    Erder[1].NAx2Erder = 300;
    Erder[1].NAy11Erder = 80;

    Fehler.resize(1);
    Fehler[0].FehlerBez = "Fehlstelle";
    Fehler[0].Fehlkm = p.Endekm;
    Fehler[0].Differenzkm = 0.0;
    Fehler[0].NAxFehler = 100;
    Fehler[0].VFarbe = kBandFarbe;
    Fehler[0].HFarbe = clWhite;
    Fehler[0].FehlBkm = bkm(Fehler[0].Fehlkm);

    // Element 0 carries just a start km, so its end is left alone and the loop begins at 1.
    auto tabelleBkm = [&](auto& tab) {
        tab[0].AnfBkm = bkm(tab[0].Anfkm);
        for (std::size_t i = 1; i < tab.size(); ++i) {
            tab[i].AnfBkm = bkm(tab[i].Anfkm);
            tab[i].EndBkm = bkm(tab[i].Endkm);
        }
    };
    tabelleBkm(Kappa);
    tabelleBkm(Gleis);
    tabelleBkm(Seil);
    tabelleBkm(Erder);

    BildAk = 1;
    // One profile per track section, element 0 included; without this GlOLA[1] would not exist
    // below.
    GlOLA.resize(Gleis.size());
    StandardProfilSetzen(GlOLA[1]);
    // StandardProfilSetzen leaves the window position untouched, so it is set here.
    GlOLA[1].NAxOLA = 50;
    GlOLA[1].NAyOLA = 230;
    Plusstrom = true;

    SetMarked(false);
    // Runs last because it reads the header text's extent and the band ends set above.
    RahmenSetzNeu();
}

void TStrecke::RahmenSetzNeu() {
    Ende = BezText.w;
    // Each end is compared with BezText.w, not with the running Ende.
    auto pruefe = [&](std::int32_t x) {
        // With w = 300, a Kappa end of 500 followed by an Erder end of 400 leaves Ende at 400.
        if (x > BezText.w) Ende = x;
    };
    // back() is the last section, or element 0 when the table has no section.
    if (!Kappa.empty()) pruefe(Kappa.back().NAx2Kappa);
    if (!Gleis.empty()) pruefe(Gleis.back().NAx2Gleis);
    if (!Seil.empty()) pruefe(Seil.back().NAx2Seil);
    if (!Erder.empty()) pruefe(Erder.back().NAx2Erder);
    RahmenSetzen(BezText.x, Ende, AddChecked(BezText.y, 18), SubChecked(BezText.y, 2));
    Anordnen();
}

void TStrecke::Anordnen() {
    using L = std::int64_t;
    const TPlanStrecke& p = PlanStrecke;
    // The sums are formed in 64 bits so that extreme coordinates cannot overflow before narrowing.
    // A new line (GleisA 30, GleisY 60, GleisW 300) gives 25, 58, 320, 62.
    Bereich2 = TRect{Saturiert32(L(p.GleisA) - 5), Saturiert32(L(p.GleisY) - 2), Saturiert32(L(p.GleisW) + 20),
                     Saturiert32(L(p.GleisY) + 2)};
    // Windows linked to the previous profile follow it; the vertical link
    // wins. Only drawn windows follow, as they always did.
    if (!BezText.ist || !StrSkizzeZeigen || !Beproo) return;
    const std::size_t n = std::min(Gleis.size(), GlOLA.size());
    // Starts at 2 because profile 1 has no predecessor. Ascending order lets a chain of linked
    // windows settle in one pass, each following a neighbour already placed.
    for (std::size_t i = 2; i < n; ++i)
        if (GlOLA[i].IstBild) ProfilAnhaengen(*this, std::int32_t(i));
}

bool TStrecke::PointInShapeOLA(TPoint TestPoint, double OLAZ, std::int32_t PO) const {
    if (PO < 0 || std::size_t(PO) >= GlOLA.size()) return false;
    const TGlOLA& P = GlOLA[std::size_t(PO)];
    const long double z = OLAZ;
    std::int32_t l = Round(P.NAxOLA * z);
    // Three plan units per metre: NAxOLA 50, OLABreite 20 and zoom 2 give edges 100 and 220, so X
    // = 219 hits and 220 misses.
    std::int32_t r = Round((P.NAxOLA + 3.0L * P.OLABreite) * z);
    std::int32_t t = Round(P.NAyOLA * z);
    std::int32_t b = Round((P.NAyOLA + 3.0L * P.OLAHoehe) * z);
    // A negative size would reverse the edges and make the test below fail everywhere.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return TestPoint.X >= l && TestPoint.X < r && TestPoint.Y >= t && TestPoint.Y < b;
}

// Kilometres are compared exactly, so a boundary matches only if it holds the same double as TVKM.
// Seil sections store their own start coordinate, hence the extra pass over Anfkm.
void TStrecke::TVxPlanAendern(double TVKM, std::int32_t xPlan) {
    for (std::size_t i = 1; i < Kappa.size(); ++i)
        if (Kappa[i].Endkm == TVKM) Kappa[i].NAx2Kappa = xPlan;
    for (std::size_t i = 1; i < Gleis.size(); ++i)
        if (Gleis[i].Endkm == TVKM) Gleis[i].NAx2Gleis = xPlan;
    for (std::size_t i = 1; i < Seil.size(); ++i)
        if (Seil[i].Anfkm == TVKM) Seil[i].NAx1Seil = xPlan;
    for (std::size_t i = 1; i < Seil.size(); ++i)
        if (Seil[i].Endkm == TVKM) Seil[i].NAx2Seil = xPlan;
    for (std::size_t i = 1; i < Erder.size(); ++i)
        if (Erder[i].Endkm == TVKM) Erder[i].NAx2Erder = xPlan;
}

void TStrecke::Schieben(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    if (y1 != 0) {
        auto y = [&](std::int32_t& v) {
            // Strictly beyond: with y0 = 100 and y1 = 20, 120 becomes 140 while 100 stays.
            if (v > y0) v = AddChecked(v, y1);
        };
        y(BezText.y);
        y(PlanStrecke.GleisY);
        y(NAykmKappa);
        y(NAykmGleise);
        y(NAykmSeile);
        y(NAykmErder);
        y(NAykmFehler);
        y(NAyBezug);
        for (std::size_t i = 1; i < GlOLA.size(); ++i) y(GlOLA[i].NAyOLA);
    }
    if (x1 != 0) {
        auto x = [&](std::int32_t& v) {
            if (v > x0) v = AddChecked(v, x1);
        };
        x(BezText.x);
        x(BezText.w);
        x(PlanStrecke.GleisA);
        x(PlanStrecke.GleisX);
        x(PlanStrecke.GleisW);
        x(NAx1Kappa);
        x(NAx1Gleise);
        for (std::size_t i = 1; i < Erder.size(); ++i) x(Erder[i].NAx2Erder);
        for (std::size_t i = 1; i < Seil.size(); ++i) {
            x(Seil[i].NAx1Seil);
            x(Seil[i].NAx2Seil);
        }
        for (std::size_t i = 1; i < Gleis.size(); ++i) {
            x(Gleis[i].NAx2Gleis);
            // The profile window moves with its track section's index; the size check covers a
            // GlOLA shorter than Gleis.
            if (i < GlOLA.size()) x(GlOLA[i].NAxOLA);
        }
        for (std::size_t i = 1; i < Kappa.size(); ++i) x(Kappa[i].NAx2Kappa);
        for (std::size_t i = 1; i < Fehler.size(); ++i) x(Fehler[i].NAxFehler);
    }
    // Needed even for a purely vertical move, since the frame and Bereich2 also depend on
    // BezText.y and GleisY.
    RahmenSetzNeu();
}

void TStrecke::Sortieren(std::int32_t BB) {
    if (BB < 0 || std::size_t(BB) >= GlOLA.size()) throw ERangeError();
    // The qualifier is required: inside the class the member Sortieren hides the free function of
    // that name.
    beb::Sortieren(GlOLA[std::size_t(BB)]);
}

} // namespace beb
