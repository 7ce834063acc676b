/*
 * Flattens one signal into path and value pairs for a DumpWriter and changes nothing in the
 * signal. The paths start with FIndex, and the two nested records add their own name to that
 * prefix.
 */
#include "core/signal/signal_dump.h"

namespace beb {

void DumpSignal(DumpWriter& d, const TSignal& s) {
    const std::string p = s.FIndex;
    DumpAtom(d, p, s);
    d.addGlSch(p + ".SMast", s.SMast);

    const TSigAntrieb& a = s.SAntrieb;
    // With FIndex S7 this prefix is S7.SAntrieb, so Fuss goes out as S7.SAntrieb.Fuss.
    const std::string pa = p + ".SAntrieb";
    d.add(pa + ".Ist", a.Ist);
    d.add(pa + ".Fuss", a.Fuss);
    d.add(pa + ".FussFarbe", a.FussFarbe);
    d.add(pa + ".SchirmHoehe", a.SchirmHoehe);
    d.add(pa + ".SchirmBreite", a.SchirmBreite);
    d.add(pa + ".SchirmFarbe", a.SchirmFarbe);
    d.add(pa + ".Zwerg", a.Zwerg);
    // Stellbar to Unkreuz are records with parts such as Ist and VFarbe, so each is handed over
    // whole to addFluegel.
    d.addFluegel(pa + ".Stellbar", a.Stellbar);
    d.addFluegel(pa + ".ZFahrt", a.ZFahrt);
    d.addFluegel(pa + ".Verb3", a.Verb3);
    d.addFluegel(pa + ".Kuppl1", a.Kuppl1);
    d.addFluegel(pa + ".Kuppl2", a.Kuppl2);
    d.addFluegel(pa + ".FZs1", a.FZs1);
    d.addFluegel(pa + ".FRa12", a.FRa12);
    d.addFluegel(pa + ".Unkreuz", a.Unkreuz);
    d.add(pa + ".WELang", a.WELang);
    d.add(pa + ".WAWM", a.WAWM);
    d.add(pa + ".xO", a.xO);
    d.add(pa + ".yO", a.yO);
    d.add(pa + ".xU", a.xU);
    d.add(pa + ".yU", a.yU);
    d.add(pa + ".AFarbe", a.AFarbe);

    d.add(p + ".SiArt", s.SiArt);
    d.add(p + ".NachFSpeicher", s.NachFSpeicher);
    // The partner goes out as text; the pointer KabelNachbar is derived from it by
    // KabelNachbarnAufloesen.
    d.add(p + ".NachbarKabt", s.NachbarKabt);

    const TSigKabel& k = s.SKabel;
    const std::string pk = p + ".SKabel";
    d.add(pk + ".ErdFuhlig", k.ErdFuhlig);
    d.add(pk + ".Typ", k.Typ);
    d.add(pk + ".Bez", k.Bez);
    d.add(pk + ".Kennstzahl", k.Kennstzahl);
    d.add(pk + ".SchirmBreite", k.SchirmBreite);
    d.add(pk + ".SchirmFarbe", k.SchirmFarbe);
    d.add(pk + ".Erdung", k.Erdung);
    d.add(pk + ".Adern", k.Adern);
    d.add(pk + ".MitlaufIstReserve", k.MitlaufIstReserve);
    d.add(pk + ".Mitlauf", k.Mitlauf);
    d.add(pk + ".ErdlangxO", k.ErdlangxO);
    d.add(pk + ".SigyRf", k.SigyRf);
    d.add(pk + ".xU", k.xU);
    d.add(pk + ".yU", k.yU);
    d.add(pk + ".VFarbe", k.VFarbe);
    d.add(pk + ".HFarbe", k.HFarbe);

    d.add(p + ".rfZeigen", s.rfZeigen);
    d.add(p + ".NAxrF", s.NAxrF);
    d.add(p + ".NAyrF", s.NAyrF);
    // Despite its name this is the number of a reduction curve; the constant factor used for
    // number 0 is SKabel.Mitlauf.
    d.add(p + ".rFFaktor", s.rFFaktor);
    d.add(p + ".FeldstarkZeigen", s.FeldstarkZeigen);
    d.add(p + ".NAxFeldStark", s.NAxFeldStark);
    d.add(p + ".NAyFeldStark", s.NAyFeldStark);
    d.add(p + ".KabelBezZeigen", s.KabelBezZeigen);
    d.add(p + ".KabelBez", s.KabelBez);
    d.add(p + ".KennzahlZeigen", s.KennzahlZeigen);
    d.add(p + ".NAySigTab", s.NAySigTab);
    d.add(p + ".KabelueberKZ", s.KabelueberKZ);
}

} // namespace beb
