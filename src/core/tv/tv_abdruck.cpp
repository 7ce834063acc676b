#include "core/tv/tv_abdruck.h"

#include "core/base/fingerprint.h"
#include "core/tv/abbeleg_fields.h"
#include "core/tv/teilverb.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>

namespace beb {

namespace {

struct Abdruck : Fingerprint {
    using Fingerprint::add;
    void add(const Tkoab& z) {
        add(z.re);
        add(z.im);
        add(z.betr);
        add(z.wink);
    }
    void add(const TErgebnis& e) {
        word(std::uint8_t(e.Zustand));
        add(e.Grund);
    }
    // The entries that hold something, with their place: how far a field
    // was ever handed out for writing does not count.
    static bool leer(double v) { return v == 0.0; }
    static bool leer(std::int32_t v) { return v == 0; }
    static bool leer(const std::string& v) { return v.empty(); }
    static bool leer(const Tkoab& z) { return z.re == 0 && z.im == 0 && z.betr == 0 && z.wink == 0; }
    template <class T> void add(const TLeiterFeld<T>& f) {
        const auto w = f.werte();
        for (std::size_t j = 0; j < w.size(); ++j) {
            if (leer(w[j])) continue;
            word(j);
            add(w[j]);
        }
        word(~std::uint64_t(0));
    }
    void add(const TAbschnitt& a) {
        add(a.ist);
        word(std::uint64_t(a.Typ));
        add(a.NAxKabel);
        add(a.AnfBez);
        add(a.Anfkm);
        add(a.AnfBkm);
        add(a.AnfAbstand);
        add(a.EndBez);
        add(a.Endkm);
        add(a.EndBkm);
        add(a.EndAbstand);
        add(a.Kabelseite);
        add(a.Gleichlauf);
        add(a.TVBezugSignaltext);
        word(std::uint32_t(a.VFarbe));
        word(std::uint32_t(a.HFarbe));
    }
};

// Appends a value's bytes: only scalars, which hold no padding.
template <class S> void Dazu(TVBytes& out, S v) {
    static_assert(std::is_scalar_v<S>);
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    out.insert(out.end(), p, p + sizeof(S));
}

void Dazu(TVBytes& out, const TPoint& p) {
    Dazu(out, p.X);
    Dazu(out, p.Y);
}

void Dazu(TVBytes& out, const TRect& r) {
    for (std::int32_t v : {r.Left, r.Top, r.Right, r.Bottom}) Dazu(out, v);
}

// A label's plain fields (its text goes with the other texts).
void Dazu(TVBytes& out, const TBezText& b) {
    Dazu(out, b.ist);
    Dazu(out, b.durchstr);
    for (std::int32_t v : {b.x, b.y, b.w, b.h, b.Lang, b.Winkel, std::int32_t(b.Farbe), std::int32_t(b.HFarbe)})
        Dazu(out, v);
    Dazu(out, b.km);
}

} // namespace

// Every plain field by name: the object's own bytes would carry padding and
// the unused ends of its texts, which nothing ever sets (a comparison of
// them reads what was never written).
void ZeichenBytes(const TTeilVerb& t, TVBytes& out) {
    out.clear();
    using T = TTeilVerb;
    // The element's part but for its change mark and the two hit frames its
    // drawing takes anew (Bereichkm, Bereich2).
    Dazu(out, std::uint32_t(t.FElement));
    for (const TBezText* b : {&t.BezText, &t.kmText, &t.FKVText}) Dazu(out, *b);
    Dazu(out, t.Null);
    Dazu(out, t.Basis);
    Dazu(out, t.FPoints);
    Dazu(out, t.Bereich3);
    Dazu(out, t.FMarked);
    // The links.
    for (const void* p : {static_cast<const void*>(t.FTVNachF), static_cast<const void*>(t.FTVVorG),
                          static_cast<const void*>(t.StrBezugSystem), static_cast<const void*>(t.StromKBezugSystem)})
        Dazu(out, reinterpret_cast<std::uintptr_t>(p));
    // What the calculation gives the TV as a whole.
    Dazu(out, std::uint32_t(t.Ergebnis.Zustand));
    for (double v : {t.UTVB, t.UTVK, t.UTVK3, t.UTVRB, t.UTVRK, t.UTVRK3, t.GLaenge}) Dazu(out, v);
    for (bool v : {t.SeileIst, t.ErderIst, t.NahIst}) Dazu(out, v);
    // The TV's own plain fields.
    std::apply([&](auto... f) { (Dazu(out, t.*f), ...); },
               std::make_tuple(&T::NachFSpeicher, &T::TVAbschnittZahl, &T::TVOLSystem, &T::CBWahl, &T::TVSortStart, &T::TVFrequenz,
        &T::TVSort, &T::LiErdpunkt, &T::ReErdpunkt, &T::LangPlus, &T::StromKgeber, &T::StromKNehmer, &T::SSSUfw,
        &T::BlitzKS1, &T::BlitzKS2, &T::rFGegenlauf, &T::NahbereichAn, &T::FKoppel, &T::KKoppel, &T::K3Koppel,
        &T::TVBezeichAnzeige, &T::StreckeinZWTab, &T::rETeil2018, &T::NAxZeiger, &T::NAyZeiger, &T::ZeigerBreite,
        &T::ZeigerHoehe, &T::ZeigerReal, &T::ZeigerImag, &T::Anzeigemax, &T::StromBildBreite, &T::StromBildHoehe,
        &T::Bild, &T::BlitzKS1Color, &T::BlitzKS2Color, &T::MEFarbe, &T::NAxZW, &T::NAyZW, &T::NAykmZW, &T::NAx1Ufw,
        &T::NAxMUfw, &T::NAx2Ufw, &T::NAxliUfw, &T::NAxreUfw, &T::NAxliVersatzUfw, &T::NAxreVersatzUfw,
        &T::NAxMVersatzUfw, &T::NAyVersatzUfw, &T::NAx1KS1, &T::NAxMKS1, &T::NAx2KS1, &T::NAxliKS1, &T::NAxreKS1,
        &T::NAxliVersatzKS1, &T::NAxreVersatzKS1, &T::NAxMVersatzKS1, &T::NAyVersatzKS1, &T::NAx1KS2, &T::NAx2KS2,
        &T::NAxMKS2, &T::NAxliKS2, &T::NAxreKS2, &T::NAxliVersatzKS2, &T::NAxreVersatzKS2, &T::NAxMVersatzKS2,
        &T::NAyVersatzKS2, &T::NAySSSUfw, &T::NAyBlitzKS1, &T::TVBezAnzeigeReserve, &T::NAyBlitzKS2,
        &T::StreckeinTVVReserve, &T::NAxIA, &T::NAyIA, &T::NAyUfw, &T::NAyKS1, &T::NAyKS2, &T::NAykmNahBereich,
        &T::NAxGL, &T::NAyGL, &T::NAxME1, &T::FahrKurz3, &T::ReserveI1, &T::ReserveI2, &T::iah, &T::iab, &T::ias1,
        &T::ias2, &T::ias3, &T::ias4, &T::iaze, &T::zwh, &T::zwb, &T::zws1, &T::zws2, &T::zws3, &T::zws4, &T::zws5,
        &T::zws6, &T::zws7, &T::zws8, &T::zws9, &T::zws10, &T::zws10a, &T::zws11, &T::zws12, &T::zws13, &T::zws14,
        &T::zws15, &T::zws16, &T::zws17, &T::zws18, &T::zws19, &T::zws20, &T::zws21, &T::zws22, &T::zws23, &T::zws24,
        &T::zws25, &T::zws26, &T::zws27, &T::zws28, &T::zws29, &T::zwz1, &T::zwz2, &T::zwz3, &T::UFZahl, &T::UKZahl,
        &T::UK3Zahl, &T::KabelBB, &T::zwze, &T::zwstrom, &T::zwgraf, &T::zwgrafik, &T::zwgleis, &T::zwschritt,
        &T::zwschrift, &T::zwrf, &T::zwspann1, &T::TVAnzeige, &T::BildIB, &T::BildIK, &T::BildIK3, &T::NahUfw,
        &T::NahUfw1, &T::NahUfw2, &T::NahKS1, &T::NahKS11, &T::NahKS12, &T::NahKS2, &T::NahKS21, &T::NahKS22,
        &T::Queranzeige, &T::MEingabeU, &T::TVAB, &T::BStrom, &T::TKS2, &T::TUfw, &T::TKS1, &T::KS1Zeigen,
        &T::KS2Zeigen, &T::UfwZeigen, &T::rfzwZeigen, &T::ZWZeigen, &T::StromZeigen, &T::TeilAZeigen,
        &T::TeilBZeigen, &T::UfwkmBezugZeigen, &T::kmSteig, &T::StrombilderIst, &T::TVSkizzeZeigen,
        &T::MEingabeReserve, &T::ZiehTVAbschnitt, &T::ZiehTVZWerte, &T::ZiehTVStrom, &T::TVtot, &T::ITVB, &T::ITVB2,
        &T::ITVK, &T::ITVKS1, &T::ITVKA1, &T::ITVK3, &T::ITVK3S, &T::ITVK3A, &T::kmTVB, &T::FahrstromAnteil,
        &T::AnfkmUfw, &T::MkmUfw, &T::EndkmUfw, &T::AnfBkmUfw, &T::MBkmUfw, &T::EndBkmUfw, &T::kmNahUfwli,
        &T::kmNahUfwre, &T::AnfkmKS1, &T::MkmKS1, &T::EndkmKS1, &T::AnfBkmKS1, &T::MBkmKS1, &T::EndBkmKS1,
        &T::kmNahKS1li, &T::kmNahKS1re, &T::AnfkmKS2, &T::MkmKS2, &T::EndkmKS2, &T::AnfBkmKS2, &T::MBkmKS2,
        &T::EndBkmKS2, &T::kmNahKS2li, &T::kmNahKS2re, &T::SAkm, &T::Bkm, &T::SAnfkm, &T::SEndkm));
}

std::uint64_t ZeichenAbdruck(const TTeilVerb& t) {
    Abdruck a;
    // Every plain field as it lies in memory: what a calculation or an edit
    // sets there shows here. Texts and tables held elsewhere follow.
    TVBytes bytes;
    ZeichenBytes(t, bytes);
    a.bytes(bytes.data(), bytes.size());
    for (const std::string* s : {&t.FIndex, &t.BezText.t, &t.kmText.t, &t.FKVText.t, &t.StrBezugSystemt,
                                 &t.StromKBezugSystemt, &t.LiErdpunktBez, &t.FahrltgKBez, &t.TV})
        a.add(*s);
    a.add(t.Ergebnis.Grund);
    a.word(t.TVAbschnitt.size());
    for (const TAbschnitt& s : t.TVAbschnitt) a.add(s);
    a.word(t.TVBRech.size());
    // A profile number repeated from the section before is cleared as the
    // drawing begins (the calculation sets it again): counted as drawn.
    for (std::size_t i = 0; i < t.TVBRech.size(); ++i) {
        const TAbBeleg& r = t.TVBRech[i];
        const bool wiederholt = i >= 2 && r.OBild == t.TVBRech[i - 1].OBild;
        BelegFelder(r, [&](const char* name, const auto& v) {
            if (wiederholt && std::strcmp(name, "OBild") == 0)
                a.add(std::int32_t(0));
            else
                a.add(v);
        });
    }
    return a.value();
}

} // namespace beb
