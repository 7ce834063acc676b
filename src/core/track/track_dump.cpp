/*
 * Turns one track into key/value lines. DumpGleis uses the track's identifier as the prefix of its
 * keys, hands the inherited part to DumpAtom and has DumpSpitze add both end records under
 * sub-keys of their own. The track is only read.
 */
#include "core/track/track_dump.h"

namespace beb {

namespace {

void DumpSpitze(DumpWriter& d, const std::string& k, const TSpitze& s) {
    d.add(k + ".Ist", s.Ist);
    d.add(k + ".So12Ist", s.So12Ist);
    d.add(k + ".So12Lang", s.So12Lang);
    d.add(k + ".So12Farbe", s.So12Farbe);
    d.add(k + ".WALang", s.WALang);
    d.add(k + ".WAFarbe", s.WAFarbe);
    d.add(k + ".WELang", s.WELang);
    d.add(k + ".WAWM", s.WAWM);
    d.addBezText(k + ".t", s.t);
    d.add(k + ".Antrieb", s.Antrieb);
    d.add(k + ".Osich", s.Osich);
    d.add(k + ".x", s.x);
    d.add(k + ".y", s.y);
    d.add(k + ".AFarbe", s.AFarbe);
}

} // namespace

void DumpGleis(DumpWriter& d, const TGleis& g) {
    // The neighbour and chain pointers get no line here, and two tracks with the same identifier
    // yield the same keys.
    const std::string p = g.FIndex;
    DumpAtom(d, p, g);
    d.addGlSch(p + ".GlSchA", g.GlSchA);
    d.addGlSch(p + ".GlSchB", g.GlSchB);
    d.addGlSch(p + ".GlSchC", g.GlSchC);
    d.addGlSch(p + ".GlSchD", g.GlSchD);
    d.addGlSch(p + ".GlSchM", g.GlSchM);
    DumpSpitze(d, p + ".WAB", g.WAB);
    DumpSpitze(d, p + ".WCD", g.WCD);
    d.add(p + ".WeArt", g.WeArt);
    d.add(p + ".NachFSpeicher", g.NachFSpeicher);
}

} // namespace beb
