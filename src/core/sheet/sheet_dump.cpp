/*
 * Turns a title block into key=value lines whose keys name the field and, inside a list, the row.
 * DumpSchriftfeld takes the block's own index as key prefix, writes the element base, then the
 * fields in the order of the file record, and passes each list row to the helper for its row type.
 * The helpers expect a prefix that already ends in a dot. The block is only read. Loading dumps
 * the freshly read record before missing rows are added, so the lists may still be empty here.
 */
#include "core/sheet/sheet_dump.h"

#include "core/sheet/schriftfeld.h"

#include <string>

namespace beb {

namespace {

// Includes the closing dot, so the row helpers can append bare field names: At("SS01", "GV", 1)
// gives "SS01.GV[1]." and DumpGV makes "SS01.GV[1].GVText" of it. The index is the vector's own,
// from 0.
std::string At(const std::string& p, const char* liste, std::size_t i) {
    return p + "." + liste + "[" + std::to_string(i) + "].";
}

// EvaluateTotalConnections may overwrite GVBB, GVKK, GVx1AN and GVx2AN, so a dump taken during
// loading shows the file's values and a later one the recomputed ones. GVFehlerB and GVFehlerK,
// which tell whether the results hold, are not listed here.
void DumpGV(DumpWriter& d, const std::string& k, const TGesamtVerb& g) {
    d.add(k + "ist", g.ist);
    d.add(k + "GVText", g.GVText);
    d.add(k + "EAnzeige", g.EAnzeige);
    d.add(k + "GVTechnik", g.GVTechnik);
    d.add(k + "GVAddB", g.GVAddB);
    d.add(k + "GVAddK", g.GVAddK);
    d.add(k + "GVGrenze", g.GVGrenze);
    d.add(k + "GVBetrieb", g.GVBetrieb);
    d.add(k + "GVKurz", g.GVKurz);
    d.add(k + "GVyAN", g.GVyAN);
    d.add(k + "AnfBez", g.AnfBez);
    d.add(k + "GVBB", g.GVBB);
    d.add(k + "AnfBkm", g.AnfBkm);
    d.add(k + "GVx1AN", g.GVx1AN);
    d.add(k + "EndBez", g.EndBez);
    d.add(k + "GVKK", g.GVKK);
    d.add(k + "EndBkm", g.EndBkm);
    d.add(k + "GVx2AN", g.GVx2AN);
    d.add(k + "GVZeile2AN", g.GVZeile2AN);
    d.add(k + "ResGleichlauf", g.ResGleichlauf);
    d.add(k + "VGVFarbe", g.VGVFarbe);
    d.add(k + "HGVFarbe", g.HGVFarbe);
}

void DumpIndex(DumpWriter& d, const std::string& k, const TIndexSpalte& s) {
    d.add(k + "ist", s.ist);
    d.add(k + "IndexText", s.IndexText);
    d.add(k + "IndexDatum", s.IndexDatum);
    d.add(k + "res", s.res);
    d.add(k + "res1", s.res1);
    d.add(k + "res2", s.res2);
    d.add(k + "IndexVFarbe", s.IndexVFarbe);
    d.add(k + "HFarbe", s.HFarbe);
}

void DumpAend(DumpWriter& d, const std::string& k, const TAendZeile& a) {
    d.add(k + "ist", a.ist);
    d.add(k + "Bearber", a.Bearber);
    d.add(k + "Prafer", a.Prafer);
    d.add(k + "Abnahme", a.Abnahme);
    d.add(k + "UebereinS", a.UebereinS);
    d.add(k + "AendBeDatum", a.AendBeDatum);
    d.add(k + "AendPrDatum", a.AendPrDatum);
    d.add(k + "AendAbDatum", a.AendAbDatum);
    d.add(k + "AendUeDatum", a.AendUeDatum);
    d.add(k + "AendZeile1", a.AendZeile1);
    d.add(k + "AendZeile2", a.AendZeile2);
    d.add(k + "res", a.res);
    d.add(k + "res1", a.res1);
    d.add(k + "res2", a.res2);
    d.add(k + "AendVFarbe", a.AendVFarbe);
    d.add(k + "HFarbe", a.HFarbe);
}

void DumpSch(DumpWriter& d, const std::string& k, const TAendSchrift& s) {
    d.add(k + "ist", s.ist);
    d.add(k + "Durch", s.Durch);
    d.add(k + "SchBearber", s.SchBearber);
    d.add(k + "SchPrafer", s.SchPrafer);
    d.add(k + "SchBeDatum", s.SchBeDatum);
    d.add(k + "SchPrDatum", s.SchPrDatum);
    d.add(k + "SchAnlass", s.SchAnlass);
    d.add(k + "SchZeile1", s.SchZeile1);
    d.add(k + "SchZeile2", s.SchZeile2);
    d.add(k + "x", s.x);
    d.add(k + "y", s.y);
    d.add(k + "w", s.w);
    d.add(k + "res1", s.res1);
    d.add(k + "res2", s.res2);
    d.add(k + "VSchFarbe", s.VSchFarbe);
    d.add(k + "HSchFarbe", s.HSchFarbe);
}

void DumpInhalt(DumpWriter& d, const std::string& k, const TInhaltZeile& z) {
    d.add(k + "Ist", z.Ist);
    d.add(k + "InhText", z.InhText);
    d.add(k + "InhDatum", z.InhDatum);
    d.add(k + "InhAnlage", z.InhAnlage);
    d.add(k + "Nummer", z.Nummer);
    d.add(k + "Seitenzahl", z.Seitenzahl);
    d.add(k + "IArt", z.IArt);
    d.add(k + "res", z.res);
    d.add(k + "res1", z.res1);
    d.add(k + "InhaltVFarbe", z.InhaltVFarbe);
    d.add(k + "InhaltHFarbe", z.InhaltHFarbe);
}

} // namespace

void DumpSchriftfeld(DumpWriter& d, const TSchriftfeld& s) {
    const std::string p = s.FIndex;
    DumpAtom(d, p, s);
    d.add(p + ".GWZeigen", s.GWZeigen);
    d.add(p + ".NAxGW", s.NAxGW);
    d.add(p + ".NAyGW", s.NAyGW);
    d.add(p + ".NAxFB", s.NAxFB);
    d.add(p + ".NAxFK", s.NAxFK);
    d.add(p + ".NAxAE", s.NAxAE);
    d.add(p + ".NAxFT", s.NAxFT);
    d.addBezText(p + ".Bahnhof1", s.Bahnhof1);
    d.addBezText(p + ".Bahnhof2", s.Bahnhof2);
    d.addBezText(p + ".BauStrecke", s.BauStrecke);
    d.addBezText(p + ".Plannummer", s.Plannummer);
    d.addBezText(p + ".Blatt", s.Blatt);
    d.add(p + ".Blattzahl", s.Blattzahl);
    d.add(p + ".Bearbeiter", s.Bearbeiter);
    d.add(p + ".Pruefer", s.Pruefer);
    d.add(p + ".Zeichner", s.Zeichner);
    d.add(p + ".Einsteller", s.Einsteller);
    d.add(p + ".BearbDatum", s.BearbDatum);
    d.add(p + ".PruefDatum", s.PruefDatum);
    d.add(p + ".ZeichDatum", s.ZeichDatum);
    d.add(p + ".UebereinDatum", s.UebereinDatum);
    d.add(p + ".Auftragnehmer1", s.Auftragnehmer1);
    d.add(p + ".Auftragnehmer2", s.Auftragnehmer2);
    d.add(p + ".Auftragnehmer3", s.Auftragnehmer3);
    d.add(p + ".Planverfasser1", s.Planverfasser1);
    d.add(p + ".Planverfasser2", s.Planverfasser2);
    d.add(p + ".Planverfasser3", s.Planverfasser3);
    // The count is written as it stands while the loop follows the vector's real size, so a
    // disagreement shows in the output: GVAnzahl=3 with two rows still lists just GV[0] and GV[1].
    // The other four lists are handled the same way, row 0 included.
    d.add(p + ".GVAnzahl", s.GVAnzahl);
    for (std::size_t i = 0; i < s.GV.size(); ++i) DumpGV(d, At(p, "GV", i), s.GV[i]);
    d.add(p + ".PlanGrenze", s.PlanGrenze);
    d.add(p + ".EntwurfBest", s.EntwurfBest);
    d.add(p + ".IndexAnzahl", s.IndexAnzahl);
    for (std::size_t i = 0; i < s.Indexx.size(); ++i) DumpIndex(d, At(p, "Indexx", i), s.Indexx[i]);
    d.add(p + ".AendAnzahl", s.AendAnzahl);
    for (std::size_t i = 0; i < s.Aend.size(); ++i) DumpAend(d, At(p, "Aend", i), s.Aend[i]);
    d.add(p + ".schDarst", s.schDarst);
    d.addBezText(p + ".Bahnhof3", s.Bahnhof3);
    d.addBezText(p + ".Bahnhof4", s.Bahnhof4);
    d.add(p + ".Bauherr1", s.Bauherr1);
    d.add(p + ".Bauherr2", s.Bauherr2);
    d.add(p + ".Bauherr3", s.Bauherr3);
    d.add(p + ".Beruhend", s.Beruhend);
    d.add(p + ".Ersatzfuer", s.Ersatzfuer);
    d.add(p + ".Ersatzdurch", s.Ersatzdurch);
    // While loading, this is still the file's value; NachLesen afterwards turns a value above 0
    // into EAnzeige "komplett" on the rows from 1 on and resets it to 0.
    d.add(p + ".GVAnzeige", s.GVAnzeige);
    d.add(p + ".SkizzeAnSp", s.SkizzeAnSp);
    d.add(p + ".GrafListeSp", s.GrafListeSp);
    d.add(p + ".Barcode", s.Barcode);
    d.add(p + ".SchAnzahl", s.SchAnzahl);
    for (std::size_t i = 0; i < s.SchAD.size(); ++i) DumpSch(d, At(p, "SchAD", i), s.SchAD[i]);
    d.add(p + ".SchriftBild", s.SchriftBild);
    d.add(p + ".BlauStX", s.BlauStX);
    d.add(p + ".BlauStY", s.BlauStY);
    d.add(p + ".BlauInfo", s.BlauInfo);
    d.add(p + ".MehrSeite", s.MehrSeite);
    d.add(p + ".SchriffeldRot", s.SchriffeldRot);
    d.add(p + ".SchGelbunterlegen", s.SchGelbunterlegen);
    d.add(p + ".SchDurchst", s.SchDurchst);
    d.add(p + ".SchBildneben", s.SchBildneben);
    d.add(p + ".InhaltZahl", s.InhaltZahl);
    for (std::size_t i = 0; i < s.Inhalt.size(); ++i) DumpInhalt(d, At(p, "Inhalt", i), s.Inhalt[i]);
    d.add(p + ".NAxInh", s.NAxInh);
    d.add(p + ".NAyInh", s.NAyInh);
    d.add(p + ".NeuRotPlan", s.NeuRotPlan);
    d.add(p + ".BueroIndex", s.BueroIndex);
    d.add(p + ".ANFirmenIndex", s.ANFirmenIndex);
    // Counted from 1: for layouts below 18 the loader derives it from Planverfasser1, and a match
    // with kPlanerFirmen[0] gives 1.
    d.add(p + ".PlanerFirmenIndex", s.PlanerFirmenIndex);
    // Indexzahl and AendZahl are positions in Indexx and Aend, not their lengths. ListenMindestens
    // clamps them, so with four index columns Indexzahl ends within 0 to 3; a dump taken before
    // that can show a value outside.
    d.add(p + ".Indexzahl", s.Indexzahl);
    d.add(p + ".AendZahl", s.AendZahl);
    // The last three are read from layout 20 on; for older files the loader sets rE2018 to false
    // and leaves the two reserve fields untouched.
    d.add(p + ".rE2018", s.rE2018);
    d.add(p + ".Reserve1111", s.Reserve1111);
    d.add(p + ".ReserveBool11", s.ReserveBool11);
}

} // namespace beb
