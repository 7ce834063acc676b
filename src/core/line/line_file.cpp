// The line record of the plan file: written in the newest layout, read in the
// layout of every file version 2..20 with the conversions of older layouts.
#include "core/base/errors.h"
#include "core/base/record_io.h"
#include "core/dialogs/value_rules.h"
#include "core/line/line_dump.h"
#include "core/line/strecke.h"

#include <cstdint>

namespace beb {

namespace {

// A table count from the file. A stream that ends inside the count leaves the
// current count; a count below `minimum` or one whose elements (each `proElement`
// bytes of this record) cannot fit in the bytes left is a format error.
std::int32_t zahlLesen(BinReader& r, std::int32_t aktuell, std::int32_t minimum, std::uint64_t proElement) {
    // The read position still moves past the broken count, so the record ends here for this table
    // while its elements in memory stay as they were.
    if (r.remaining() < 4) {
        r.skip(4);
        return aktuell;
    }
    std::int32_t z = 0;
    r.readI32(z);
    // Callers pass a minimum of 0 or 1, so a negative count stops here and the cast to unsigned in
    // the next check cannot turn it into a huge number.
    if (z < minimum) throw EFileFormatError();
    // The product is formed in 64 bits, so a large count cannot wrap around and pass. Callers
    // resize their tables to the result, so this also bounds the memory a damaged count can claim.
    if (std::uint64_t(z) * proElement > r.remaining()) throw EFileFormatError();
    return z;
}

// Takes over a track section of versions before 12. The old field holds a number of tracks, which
// becomes a class here; painting and the default profiles work with the class. Fahrltg is left to
// the caller.
void gleisAusS11(TGleisDaten& g, const TGleisDatenS11& s) {
    g.GleisAnzahl = GleisKlasseAusAnzahl(s.GleisAnzahl);
    g.AnfBez = s.AnfBez;
    g.Anfkm = s.Anfkm;
    g.AnfBkm = s.AnfBkm;
    g.EndBez = s.EndBez;
    g.Endkm = s.Endkm;
    g.EndBkm = s.EndBkm;
    g.NAx2Gleis = s.NAx2Gleis;
    g.VFarbe = s.VFarbe;
    g.HFarbe = s.HFarbe;
}

} // namespace

namespace {

// The line's part of the record after the element base, in the newest
// layout: what is written and what the dump lists.
template <class IO, class S> void streckeLayout(const IO& io, S& s) {
    using record_io::List;
    // The order of these calls is the byte order of the file. LadenStreckeDaten reads the same
    // sequence by hand, so a field added or moved here needs the matching step there, under a
    // version test.
    List(io, "GleisZahl", "Gleis", s.Gleis);
    List(io, "KappaZahl", "Kappa", s.Kappa);
    List(io, "SeilZahl", "Seil", s.Seil);
    io.boolean(BEB_FIELD(s, Frequenz));
    io.i32(BEB_FIELD(s, NAx1Kappa));
    io.i32(BEB_FIELD(s, NAykmKappa));
    io.i32(BEB_FIELD(s, NAykmSeile));
    io.i32(BEB_FIELD(s, NAx1Gleise));
    io.i32(BEB_FIELD(s, NAykmGleise));
    io.i32(BEB_FIELD(s, NAyBezug));
    io.boolean(BEB_FIELD(s, BezLinieRe));
    io.boolean(BEB_FIELD(s, BezLinieLi));
    io.boolean(BEB_FIELD(s, KakmAnfZeigen));
    io.boolean(BEB_FIELD(s, KakmEndeZeigen));
    io.boolean(BEB_FIELD(s, GlkmAnfZeigen));
    io.boolean(BEB_FIELD(s, GlkmEndeZeigen));
    io.boolean(BEB_FIELD(s, SeilkmAnfZeigen));
    io.boolean(BEB_FIELD(s, SeilkmEndeZeigen));
    io.boolean(BEB_FIELD(s, KappakmBezZeigen));
    io.boolean(BEB_FIELD(s, GleiskmBezZeigen));
    io.boolean(BEB_FIELD(s, SeilkmBezZeigen));
    List(io, "ErderZahl", "Erder", s.Erder);
    io.i32(BEB_FIELD(s, NAykmErder));
    io.boolean(BEB_FIELD(s, ErderkmBezZeigen));
    io.boolean(BEB_FIELD(s, ErderkmAnfZeigen));
    io.boolean(BEB_FIELD(s, ErderkmEndeZeigen));
    io.i32(BEB_FIELD(s, NAx1Erder));
    io.i32(BEB_FIELD(s, OLSystem));
    io.i32(BEB_FIELD(s, NAykmFehler));
    io.boolean(BEB_FIELD(s, FehlerkmBezZeigen));
    List(io, "FehlerZahl", "Fehler", s.Fehler);
    io.rec(BEB_FIELD(s, PlanStrecke));
    io.str(kIDTextCap, BEB_FIELD(s, StreckeBezugtext));
    io.boolean(BEB_FIELD(s, NachFSpeicher));
    io.boolean(BEB_FIELD(s, SystemzeileAn));
    io.boolean(BEB_FIELD(s, Beproo));
    // Exactly one profile per track section, even if the profile list fell short.
    const TGlOLA leer{};
    // No count is written for the profiles, because the reader sizes its list from the track
    // sections. With 3 track sections and 2 profiles, row 2 is written as an empty profile;
    // surplus profiles are dropped.
    for (std::size_t i = 0; i < s.Gleis.size(); ++i) io.row("GlOLA", i, i < s.GlOLA.size() ? s.GlOLA[i] : leer);
}

} // namespace

void TStrecke::SpeichernStreckeDaten(BinWriter& w) {
    // The flag is derived from the pointer and must be set before the layout runs, since the
    // layout writes it.
    NachFSpeicher = FStreckeNachF != nullptr;
    SpeichernAtomDaten(w);
    streckeLayout(record_io::Write{w}, *this);
}

// Runs the same layout as saving, so a field added there shows up in the dump too. It takes the
// line as const and lists NachFSpeicher as stored, without deriving it afresh.
void DumpStrecke(DumpWriter& d, const TStrecke& s) {
    DumpAtom(d, s.FIndex, s);
    streckeLayout(record_io::Dump{d, s.FIndex}, s);
}

void TStrecke::LadenStreckeDaten(BinReader& r, int v) {
    // Rejected before the first read, so an unsupported version leaves the line unchanged.
    if (v < 2 || v > kStreckeVersion) throw EFileFormatError();
    LadenAtomDaten(r);

    // Each track section also owns one profile at the end of the record. The count check adds both
    // sizes, because the profile list has no count of its own to check; before version 14 there
    // are no profiles and the share is 0.
    const std::uint64_t profilBytes = v >= 19 ? TGlOLA::kSize : v >= 14 ? TGlOLA18::kSize : 0;
    const std::uint64_t gleisBytes = v >= 12 ? TGleisDaten::kSize : TGleisDatenS11::kSize;
    const std::int32_t n = zahlLesen(r, GleisZahl(), 1, gleisBytes + profilBytes);
    Gleis.resize(std::size_t(n));
    for (auto& g : Gleis) {
        if (v >= 12) {
            ReadRecord(r, g);
        } else {
            TGleisDatenS11 s;
            // If nothing of the old record could be read, g keeps its values instead of being
            // overwritten with those of an empty record.
            if (ReadRecord(r, s) > 0) gleisAusS11(g, s);
        }
        // Reset for every version, so a value read from the file does not survive loading.
        g.Fahrltg = 0;
    }

    Kappa.resize(std::size_t(zahlLesen(r, KappaZahl(), 1, TKappaDaten::kSize)));
    for (auto& k : Kappa) ReadRecord(r, k);
    Seil.resize(std::size_t(zahlLesen(r, SeilZahl(), 1, TSeilDaten::kSize)));
    for (auto& s : Seil) ReadRecord(r, s);

    r.readBool(Frequenz);
    for (std::int32_t* p : {&NAx1Kappa, &NAykmKappa, &NAykmSeile, &NAx1Gleise, &NAykmGleise, &NAyBezug}) r.readI32(*p);
    for (bool* p : {&BezLinieRe, &BezLinieLi, &KakmAnfZeigen, &KakmEndeZeigen, &GlkmAnfZeigen, &GlkmEndeZeigen})
        r.readBool(*p);
    // Files before version 5 lack these two flags. They must not be read there, or every following
    // field would shift; the line keeps its current values.
    if (v >= 5) {
        r.readBool(SeilkmAnfZeigen);
        r.readBool(SeilkmEndeZeigen);
    }
    r.readBool(KappakmBezZeigen);
    r.readBool(GleiskmBezZeigen);
    r.readBool(SeilkmBezZeigen);

    if (v >= 8) {
        Erder.resize(std::size_t(zahlLesen(r, ErderZahl(), 1, TErderDaten::kSize)));
        for (auto& e : Erder) ReadRecord(r, e);
        r.readI32(NAykmErder);
        r.readBool(ErderkmBezZeigen);
        r.readBool(ErderkmAnfZeigen);
        r.readBool(ErderkmEndeZeigen);
    }
    if (v >= 9) {
        r.readI32(NAx1Erder);
        r.readI32(OLSystem);
        r.readI32(NAykmFehler);
        r.readBool(FehlerkmBezZeigen);
        // The only table here that may have no elements at all; the others need at least their
        // element 0.
        Fehler.resize(std::size_t(zahlLesen(r, FehlerZahl(), 0, TkmFehler::kSize)));
        for (auto& f : Fehler) ReadRecord(r, f);
    } else {
        // Before version 9 the earthing band had no start of its own and takes that of the
        // conductivity band, which has been read by now.
        NAx1Erder = NAx1Kappa;
        OLSystem = kSystemKeins;
    }

    ReadRecord(r, PlanStrecke);
    r.readShortString(StreckeBezugtext, kIDTextCap);
    r.readBool(NachFSpeicher);

    // Paint draws nothing while this flag is off, so lines from files before version 13 are
    // switched on here.
    if (v < 13) BezText.ist = true;

    if (v < 14) {
        SystemzeileAn = false;
        Beproo = false;
        BildAk = 1;
        GlOLA.resize(Gleis.size());
        // Needs the track classes, so it must follow the track table and its conversion. It starts
        // at 1 because element 0 is not a section.
        for (std::size_t m = 1; m < GlOLA.size(); ++m) GlOLA[m] = AltesStandardProfil(Gleis[m].GleisAnzahl);
    } else {
        r.readBool(SystemzeileAn);
        r.readBool(Beproo);
        GlOLA.resize(Gleis.size());
        for (std::size_t i = 0; i < GlOLA.size(); ++i) {
            if (v >= 19) {
                ReadRecord(r, GlOLA[i]);
                // The loop over the conductors below indexes up to and including OLALtgZahl, so
                // the bound has to be checked before it runs.
                if (GlOLA[i].OLALtgZahl < 0 || GlOLA[i].OLALtgZahl > kMaxLeiter) throw EFileFormatError();
            } else {
                TGlOLA18 alt;
                // Profile 0 is no profile and is not taken over.
                if (ReadRecord(r, alt) > 0 && i >= 1) GlOLA[i] = ProfilAus18(alt);
            }
        }
    }

    // Rails of type 7 in old files are UIC60.
    for (auto& P : GlOLA)
        for (std::int32_t s = 1; s <= P.OLALtgZahl; ++s)
            if (P.OLALtg[std::size_t(s)].LtgArt == ltg::AltGleis) P.OLALtg[std::size_t(s)].LtgArt = ltg::GleisUIC60;

    // Applies to every version. The section gets rXX = 1.0, which the header treats as no extra
    // earthing, so the added section stays invisible in the drawing.
    if (ErderZahl() == 1) {
        // A line without earthing section gets one over the whole line.
        const TPlanStrecke& p = PlanStrecke;
        auto bkm = [&](double km) { return TAtom::Umkm(p.Bezugkm, km, p.Startkm, p.Steigung); };
        Erder.resize(2);
        Erder[0].Anfkm = p.Endekm;
        Erder[0].AnfBkm = bkm(p.Endekm);
        // The reference is taken after the resize, which may move the elements and would leave an
        // earlier reference dangling.
        TErderDaten& e = Erder[1];
        e = TErderDaten{};
        e.rXX = 1.0;
        e.AnfBez = "Streck.anfang";
        e.Anfkm = p.Anfkm;
        e.AnfBkm = bkm(p.Anfkm);
        e.EndBez = "Streckenende";
        e.Endkm = p.Endekm;
        e.EndBkm = bkm(p.Endekm);
        e.NAx11Erder = 100;
        e.NAx2Erder = 200;
        e.NAy11Erder = 80;
        e.VFarbe = 128;
        e.HFarbe = clWhite;
    }

    // The callback dumps the line in its final state, so this has to stay behind the conversions
    // and the added earthing section.
    RegelHalter("Strecke", FIndex, "Strecke " + FIndex, r.Hinweise()).Halten([&](DumpWriter& d) {
        DumpStrecke(d, *this);
    });
    RahmenSetzNeu();
}

} // namespace beb
