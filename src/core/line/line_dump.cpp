/*
 * Writes the state of a line to a DumpWriter as a flat sequence of keys and values. DumpStrecke
 * starts with the entries of DumpAtom, then goes through the tables and the single fields, the
 * plan section, and last the GlOLA elements through DumpGlOLA. A key is the path to its value,
 * built by adding field names and indexes to the line's FIndex. The values are written as they are
 * stored: nothing is recomputed or checked here, and the line is not changed.
 */
#include "core/line/line_dump.h"

#include "core/line/strecke.h"

namespace beb {

namespace {

// Indexes are written as they are in the container, from 0 and without padding: idx("A.Gleis", 2)
// gives "A.Gleis[2]".
std::string idx(const std::string& k, std::size_t i) { return k + "[" + std::to_string(i) + "]"; }

// Works for any row type that has these six members; the Gleis, Kappa, Seil and Erder rows share
// it. The call stands in the middle of a row's entries, so moving it changes the order of the
// dump.
template <class R> void kmFelder(DumpWriter& d, const std::string& k, const R& r) {
    d.add(k + ".AnfBez", r.AnfBez);
    d.add(k + ".Anfkm", r.Anfkm);
    d.add(k + ".AnfBkm", r.AnfBkm);
    d.add(k + ".EndBez", r.EndBez);
    d.add(k + ".Endkm", r.Endkm);
    d.add(k + ".EndBkm", r.EndBkm);
}

// k already holds the index of the conductor, such as "A.GlOLA[0].OLALtg[1]", and the field names
// are added to it.
void dumpLeiter(DumpWriter& d, const std::string& k, const TOLALeiter& z) {
    d.add(k + ".Ist", z.Ist);
    d.add(k + ".Uebernommen", z.Uebernommen);
    d.add(k + ".Ltgshoehe", z.Ltgshoehe);
    d.add(k + ".Gleishoehe", z.Gleishoehe);
    d.add(k + ".Gleisabstand", z.Gleisabstand);
    d.add(k + ".xB", z.xB);
    d.add(k + ".yB", z.yB);
    d.add(k + ".Glversatz", z.Glversatz);
    d.add(k + ".Bezeichnung", z.Bezeichnung);
    d.add(k + ".Gleisbez", z.Gleisbez);
    d.add(k + ".LtgArt", z.LtgArt);
    d.add(k + ".VFarbe", z.VFarbe);
    d.add(k + ".HFarbe", z.HFarbe);
    d.add(k + ".FuellFarbe", z.FuellFarbe);
}

} // namespace

// k is the whole path of the element without a closing dot. The function knows nothing of the line
// around it, so the caller must give a prefix that keeps the keys of two elements apart.
void DumpGlOLA(DumpWriter& d, const std::string& k, const TGlOLA& P) {
    d.add(k + ".IstBild", P.IstBild);
    d.add(k + ".KabelAN", P.KabelAN);
    d.add(k + ".HorzBild", P.HorzBild);
    d.add(k + ".VertBild", P.VertBild);
    d.add(k + ".PlusMinus", P.PlusMinus);
    d.add(k + ".Gemeinschaftsbetrieb", P.Gemeinschaftsbetrieb);
    d.add(k + ".BezugsgleisAn", P.BezugsgleisAn);
    d.add(k + ".ProfilKKAn", P.ProfilKKAn);
    d.add(k + ".ProfilK3An", P.ProfilK3An);
    d.add(k + ".OLALtgZahl", P.OLALtgZahl);
    d.add(k + ".FltgZahl", P.FltgZahl);
    d.add(k + ".GleisOLAzahl", P.GleisOLAzahl);
    d.add(k + ".SeilOLAzahl", P.SeilOLAzahl);
    d.add(k + ".SchienenZahl", P.SchienenZahl);
    d.add(k + ".BezugsgleisOrd1", P.BezugsgleisOrd1);
    d.add(k + ".yStrBezK", P.yStrBezK);
    d.add(k + ".yStrBezK3", P.yStrBezK3);
    d.add(k + ".resI3", P.resI3);
    d.add(k + ".GleisAnteil", P.GleisAnteil);
    d.add(k + ".SeilAnteil", P.SeilAnteil);
    d.add(k + ".TunnelAnteil", P.TunnelAnteil);
    d.add(k + ".OLAxBezugR", P.OLAxBezugR);
    d.add(k + ".OLAyBezugR", P.OLAyBezugR);
    d.add(k + ".KabelAbstand", P.KabelAbstand);
    d.add(k + ".Kabeltiefe", P.Kabeltiefe);
    d.add(k + ".resR1", P.resR1);
    d.add(k + ".resR2", P.resR2);
    // Conductors count from 1, so element 0 is left out, and a count of 0 or less writes none. The
    // second bound stops at kMaxLeiter when OLALtgZahl is larger; the count itself has been
    // written above uncapped, so it can then exceed the number of conductors in the dump.
    for (std::int32_t s = 1; s <= P.OLALtgZahl && s <= kMaxLeiter; ++s)
        dumpLeiter(d, idx(k + ".OLALtg", std::size_t(s)), P.OLALtg[std::size_t(s)]);
    d.add(k + ".BildBezug1", P.BildBezug1);
    d.add(k + ".NAxOLA", P.NAxOLA);
    d.add(k + ".NAyOLA", P.NAyOLA);
    d.add(k + ".OLABreite", P.OLABreite);
    d.add(k + ".OLAHoehe", P.OLAHoehe);
    d.add(k + ".OLAGleis", P.OLAGleis);
    d.add(k + ".OLAAbstand", P.OLAAbstand);
    d.add(k + ".VOLABildFarbe", P.VOLABildFarbe);
    d.add(k + ".HOLABildFarbe", P.HOLABildFarbe);
    d.add(k + ".VRuckBildFarbe", P.VRuckBildFarbe);
    d.add(k + ".HRuckBildFarbe", P.HRuckBildFarbe);
    d.add(k + ".VStromBildFarbe", P.VStromBildFarbe);
    d.add(k + ".HStromBildFarbe", P.HStromBildFarbe);
}

void DumpStrecke(DumpWriter& d, const TStrecke& s) {
    // This prefix is all that tells the keys of one line from those of another; two lines with the
    // same FIndex would give the same keys.
    const std::string p = s.FIndex;
    DumpAtom(d, p, s);

    // The count is an entry of its own and does not steer the loop, which runs over the whole
    // vector.
    d.add(p + ".GleisZahl", s.GleisZahl());
    // Starts at 0, although element 0 is no row: the km check takes the line end from its Anfkm,
    // so its values belong to the state. Index 3 in a key is therefore the row that the check
    // calls "Zeile 3".
    for (std::size_t i = 0; i < s.Gleis.size(); ++i) {
        const auto& g = s.Gleis[i];
        const std::string k = idx(p + ".Gleis", i);
        d.add(k + ".GleisAnzahl", g.GleisAnzahl);
        d.add(k + ".Fahrltg", g.Fahrltg);
        kmFelder(d, k, g);
        d.add(k + ".NAx2Gleis", g.NAx2Gleis);
        d.add(k + ".VFarbe", g.VFarbe);
        d.add(k + ".HFarbe", g.HFarbe);
    }
    d.add(p + ".KappaZahl", s.KappaZahl());
    for (std::size_t i = 0; i < s.Kappa.size(); ++i) {
        const auto& r = s.Kappa[i];
        const std::string k = idx(p + ".Kappa", i);
        d.add(k + ".Kappa", r.Kappa);
        // AnfBkm and EndBkm appear as they were last stored. KmMeldungen works on copies, so a
        // dump taken after it shows the same reference kms as one taken before it.
        kmFelder(d, k, r);
        d.add(k + ".NAx2Kappa", r.NAx2Kappa);
        d.add(k + ".VFarbe", r.VFarbe);
        d.add(k + ".HFarbe", r.HFarbe);
    }
    d.add(p + ".SeilZahl", s.SeilZahl());
    // The from-km and to-km of a row are both worth reading here, since Seil sections may leave
    // gaps and one row's end does not give the next row's start.
    for (std::size_t i = 0; i < s.Seil.size(); ++i) {
        const auto& r = s.Seil[i];
        const std::string k = idx(p + ".Seil", i);
        d.add(k + ".ErdSeil", r.ErdSeil);
        kmFelder(d, k, r);
        d.add(k + ".NAx1Seil", r.NAx1Seil);
        d.add(k + ".NAx2Seil", r.NAx2Seil);
        d.add(k + ".VFarbe", r.VFarbe);
        d.add(k + ".HFarbe", r.HFarbe);
    }
    d.add(p + ".Frequenz", s.Frequenz);
    d.add(p + ".NAx1Kappa", s.NAx1Kappa);
    d.add(p + ".NAykmKappa", s.NAykmKappa);
    d.add(p + ".NAykmSeile", s.NAykmSeile);
    d.add(p + ".NAx1Gleise", s.NAx1Gleise);
    d.add(p + ".NAykmGleise", s.NAykmGleise);
    d.add(p + ".NAyBezug", s.NAyBezug);
    d.add(p + ".BezLinieRe", s.BezLinieRe);
    d.add(p + ".BezLinieLi", s.BezLinieLi);
    d.add(p + ".KakmAnfZeigen", s.KakmAnfZeigen);
    d.add(p + ".KakmEndeZeigen", s.KakmEndeZeigen);
    d.add(p + ".GlkmAnfZeigen", s.GlkmAnfZeigen);
    d.add(p + ".GlkmEndeZeigen", s.GlkmEndeZeigen);
    d.add(p + ".SeilkmAnfZeigen", s.SeilkmAnfZeigen);
    d.add(p + ".SeilkmEndeZeigen", s.SeilkmEndeZeigen);
    d.add(p + ".KappakmBezZeigen", s.KappakmBezZeigen);
    d.add(p + ".GleiskmBezZeigen", s.GleiskmBezZeigen);
    d.add(p + ".SeilkmBezZeigen", s.SeilkmBezZeigen);
    // The Erder table and the single fields that go with it come after the display fields of the
    // other three tables; the sequence is fixed by the order of these calls alone.
    d.add(p + ".ErderZahl", s.ErderZahl());
    for (std::size_t i = 0; i < s.Erder.size(); ++i) {
        const auto& r = s.Erder[i];
        const std::string k = idx(p + ".Erder", i);
        d.add(k + ".rXX", r.rXX);
        kmFelder(d, k, r);
        d.add(k + ".NAx11Erder", r.NAx11Erder);
        d.add(k + ".NAx2Erder", r.NAx2Erder);
        d.add(k + ".NAy11Erder", r.NAy11Erder);
        d.add(k + ".VFarbe", r.VFarbe);
        d.add(k + ".HFarbe", r.HFarbe);
    }
    d.add(p + ".NAykmErder", s.NAykmErder);
    d.add(p + ".ErderkmBezZeigen", s.ErderkmBezZeigen);
    d.add(p + ".ErderkmAnfZeigen", s.ErderkmAnfZeigen);
    d.add(p + ".ErderkmEndeZeigen", s.ErderkmEndeZeigen);
    d.add(p + ".NAx1Erder", s.NAx1Erder);
    d.add(p + ".OLSystem", s.OLSystem);
    d.add(p + ".NAykmFehler", s.NAykmFehler);
    d.add(p + ".FehlerkmBezZeigen", s.FehlerkmBezZeigen);
    d.add(p + ".FehlerZahl", s.FehlerZahl());
    // These rows hold one km instead of a from-km and a to-km, so kmFelder does not fit them and
    // their fields are written one by one.
    for (std::size_t i = 0; i < s.Fehler.size(); ++i) {
        const auto& r = s.Fehler[i];
        const std::string k = idx(p + ".Fehler", i);
        d.add(k + ".Ist", r.Ist);
        d.add(k + ".FehlerBez", r.FehlerBez);
        d.add(k + ".Fehlkm", r.Fehlkm);
        d.add(k + ".FehlBkm", r.FehlBkm);
        d.add(k + ".Differenzkm", r.Differenzkm);
        d.add(k + ".NAxFehler", r.NAxFehler);
        d.add(k + ".VFarbe", r.VFarbe);
        d.add(k + ".HFarbe", r.HFarbe);
    }
    // Holds what the km check works with: Anfkm and Endekm are the limits, Steigung the direction,
    // and Bezugkm and Startkm the base of the reference kms. With them the AnfBkm, EndBkm and
    // FehlBkm values above can be worked out again from the dump.
    const TPlanStrecke& ps = s.PlanStrecke;
    const std::string k = p + ".PlanStrecke";
    d.add(k + ".Ist", ps.Ist);
    d.add(k + ".Steigung", ps.Steigung);
    d.add(k + ".StreckeLi", ps.StreckeLi);
    d.add(k + ".StreckeLi2", ps.StreckeLi2);
    d.add(k + ".StreckeRe", ps.StreckeRe);
    d.add(k + ".StreckeRe2", ps.StreckeRe2);
    d.add(k + ".GleisA", ps.GleisA);
    d.add(k + ".GleisB", ps.GleisB);
    d.add(k + ".GleisX", ps.GleisX);
    d.add(k + ".GleisY", ps.GleisY);
    d.add(k + ".GleisW", ps.GleisW);
    d.add(k + ".Anfkm", ps.Anfkm);
    d.add(k + ".Endekm", ps.Endekm);
    d.add(k + ".Bezugkm", ps.Bezugkm);
    d.add(k + ".Startkm", ps.Startkm);
    d.add(k + ".VFarbe", ps.VFarbe);
    d.add(k + ".HFarbe", ps.HFarbe);
    d.add(p + ".StreckeBezugtext", s.StreckeBezugtext);
    d.add(p + ".NachFSpeicher", s.NachFSpeicher);
    d.add(p + ".SystemzeileAn", s.SystemzeileAn);
    d.add(p + ".Beproo", s.Beproo);
    // Runs from 0 over the whole container, whether or not IstBild is set in an element. The paths
    // nest, so a conductor's field ends up under a key like "A.GlOLA[0].OLALtg[1].xB".
    for (std::size_t i = 0; i < s.GlOLA.size(); ++i) DumpGlOLA(d, idx(p + ".GlOLA", i), s.GlOLA[i]);
}

} // namespace beb
