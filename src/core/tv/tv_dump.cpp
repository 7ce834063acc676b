/*
 * Turns one TV into named text lines by handing its fields one at a time to a DumpWriter. The
 * atom's lines come first, then the section count and the sections, then the remaining fields
 * through four small helpers, one per value type. TVEditor takes one such dump at the end of
 * opening and another on closing; if the lines are equal, it puts the TV back as it was before the
 * opening.
 */
#include "core/tv/tv_dump.h"

#include "core/tv/teilverb.h"

namespace beb {

// A new stored field needs its line here: without one, an edit to that field alone leaves both
// dumps equal, and TVEditor::Closed undoes it. TVtot has no line, so Closed tests it separately.
void DumpTV(DumpWriter& d, const TTeilVerb& t) {
    const std::string p = t.FIndex;
    DumpAtom(d, p, t);
    d.add(p + ".TVAbschnittZahl", t.TVAbschnittZahl);
    // Runs over the vector's real size, not TVAbschnittZahl, so a differing count shows up in the
    // dump instead of steering the loop. Three sections give [0] to [2], an empty vector none.
    for (std::size_t i = 0; i < t.TVAbschnitt.size(); ++i) {
        const TAbschnitt& a = t.TVAbschnitt[i];
        const std::string k = p + ".TVAbschnitt[" + std::to_string(i) + "]";
        d.add(k + ".ist", a.ist);
        d.add(k + ".Typ", a.Typ);
        d.add(k + ".NAxKabel", a.NAxKabel);
        d.add(k + ".AnfBez", a.AnfBez);
        d.add(k + ".Anfkm", a.Anfkm);
        d.add(k + ".AnfBkm", a.AnfBkm);
        d.add(k + ".AnfAbstand", a.AnfAbstand);
        d.add(k + ".EndBez", a.EndBez);
        d.add(k + ".Endkm", a.Endkm);
        d.add(k + ".EndBkm", a.EndBkm);
        d.add(k + ".EndAbstand", a.EndAbstand);
        d.add(k + ".Kabelseite", a.Kabelseite);
        d.add(k + ".Gleichlauf", a.Gleichlauf);
        d.add(k + ".TVBezugSignaltext", a.TVBezugSignaltext);
        d.add(k + ".VFarbe", a.VFarbe);
        d.add(k + ".HFarbe", a.HFarbe);
    }
    // The parameter type decides which value reaches add, and C++ converts silently: a whole
    // number of 5 passed to B would be written as true, so each field needs the helper of its own
    // type.
    auto I = [&](const char* name, std::int32_t v) { d.add(p + "." + name, v); };
    auto B = [&](const char* name, bool v) { d.add(p + "." + name, v); };
    auto R = [&](const char* name, double v) { d.add(p + "." + name, v); };
    auto S = [&](const char* name, const std::string& v) { d.add(p + "." + name, v); };

    // Only the line's key is written, not the pointer StrBezugSystem; the editor sets and clears
    // the two together.
    S("StrBezugSystemt", t.StrBezugSystemt);
    I("NAxZW", t.NAxZW);
    I("NAyZW", t.NAyZW);
    I("NAykmZW", t.NAykmZW);
    I("NAxliVersatzUfw", t.NAxliVersatzUfw);
    I("NAxreVersatzUfw", t.NAxreVersatzUfw);
    I("NAxliVersatzKS1", t.NAxliVersatzKS1);
    I("NAxreVersatzKS1", t.NAxreVersatzKS1);
    I("NAxliVersatzKS2", t.NAxliVersatzKS2);
    I("NAxreVersatzKS2", t.NAxreVersatzKS2);
    I("NAxIA", t.NAxIA);
    I("NAyIA", t.NAyIA);
    I("NAyUfw", t.NAyUfw);
    I("NAykmNahBereich", t.NAykmNahBereich);
    S("TV", t.TV);
    B("TUfw", t.TUfw);
    B("TKS1", t.TKS1);
    B("TKS2", t.TKS2);
    B("UfwZeigen", t.UfwZeigen);
    B("KS1Zeigen", t.KS1Zeigen);
    B("KS2Zeigen", t.KS2Zeigen);
    B("TeilAZeigen", t.TeilAZeigen);
    B("TeilBZeigen", t.TeilBZeigen);
    I("NAxME1", t.NAxME1);
    I("FahrKurz3", t.FahrKurz3);
    I("ReserveI1", t.ReserveI1);
    B("rfzwZeigen", t.rfzwZeigen);
    B("ZWZeigen", t.ZWZeigen);
    B("StromZeigen", t.StromZeigen);
    B("UfwkmBezugZeigen", t.UfwkmBezugZeigen);
    R("ITVB", t.ITVB);
    R("ITVK", t.ITVK);
    R("ITVK3", t.ITVK3);
    R("kmTVB", t.kmTVB);
    R("MkmKS1", t.MkmKS1);
    R("MkmKS2", t.MkmKS2);
    R("MkmUfw", t.MkmUfw);
    S("FahrltgKBez", t.FahrltgKBez);
    R("AnfkmUfw", t.AnfkmUfw);
    R("EndkmUfw", t.EndkmUfw);
    B("NachFSpeicher", t.NachFSpeicher);
    I("BildIB", t.BildIB);
    I("BildIK", t.BildIK);
    I("BildIK3", t.BildIK3);
    I("NahUfw", t.NahUfw);
    I("NahKS1", t.NahKS1);
    I("NahKS2", t.NahKS2);
    I("NAyKS1", t.NAyKS1);
    I("NAyKS2", t.NAyKS2);
    B("BStrom", t.BStrom);
    S("LiErdpunktBez", t.LiErdpunktBez);
    B("ReErdpunkt", t.ReErdpunkt);
    B("LangPlus", t.LangPlus);
    S("StromKBezugSystemt", t.StromKBezugSystemt);
    B("StromKNehmer", t.StromKNehmer);
    I("NAxMVersatzUfw", t.NAxMVersatzUfw);
    I("NAxMVersatzKS1", t.NAxMVersatzKS1);
    I("NAxMVersatzKS2", t.NAxMVersatzKS2);
    B("SSSUfw", t.SSSUfw);
    B("BlitzKS1", t.BlitzKS1);
    B("BlitzKS2", t.BlitzKS2);
    I("BlitzKS1Color", t.BlitzKS1Color);
    I("BlitzKS2Color", t.BlitzKS2Color);
    I("NAySSSUfw", t.NAySSSUfw);
    I("NAyBlitzKS1", t.NAyBlitzKS1);
    I("NAyBlitzKS2", t.NAyBlitzKS2);
    I("TVBezAnzeigeReserve", t.TVBezAnzeigeReserve);
    I("StreckeinTVVReserve", t.StreckeinTVVReserve);
    B("rFGegenlauf", t.rFGegenlauf);
    B("NahbereichAn", t.NahbereichAn);
    B("FKoppel", t.FKoppel);
    R("ITVB2", t.ITVB2);
    B("KKoppel", t.KKoppel);
    R("ITVKS1", t.ITVKS1);
    R("ITVKA1", t.ITVKA1);
    B("K3Koppel", t.K3Koppel);
    R("ITVK3S", t.ITVK3S);
    R("ITVK3A", t.ITVK3A);
    I("zwgleis", t.zwgleis);
    I("zwgraf", t.zwgraf);
    I("zwschritt", t.zwschritt);
    // With TVGrafListe_ set, the editor's x and y fields write this pair instead of NAxZW and
    // NAyZW, so both pairs need their lines.
    I("NAxGL", t.NAxGL);
    I("NAyGL", t.NAyGL);
    I("NAyVersatzUfw", t.NAyVersatzUfw);
    I("NAyVersatzKS1", t.NAyVersatzKS1);
    I("NAyVersatzKS2", t.NAyVersatzKS2);
    B("TVBezeichAnzeige", t.TVBezeichAnzeige);
    B("StreckeinZWTab", t.StreckeinZWTab);
}

} // namespace beb
