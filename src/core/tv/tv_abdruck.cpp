#include "core/tv/tv_abdruck.h"

#include "core/base/fingerprint.h"
#include "core/tv/abbeleg_fields.h"
#include "core/tv/teilverb.h"

#include <string>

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
    template <class T> void add(const TLeiterFeld<T>& f) {
        const auto w = f.werte();
        word(w.size());
        for (const T& v : w) add(v);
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

} // namespace

std::uint64_t ZeichenAbdruck(const TTeilVerb& t) {
    Abdruck a;
    // Every plain field as it lies in memory: what a calculation or an edit
    // sets there shows here. Texts and tables held elsewhere follow.
    a.bytes(static_cast<const void*>(&t), sizeof(TTeilVerb));
    for (const std::string* s : {&t.FIndex, &t.BezText.t, &t.kmText.t, &t.FKVText.t, &t.StrBezugSystemt,
                                 &t.StromKBezugSystemt, &t.LiErdpunktBez, &t.FahrltgKBez, &t.TV})
        a.add(*s);
    a.word(t.TVAbschnitt.size());
    for (const TAbschnitt& s : t.TVAbschnitt) a.add(s);
    a.word(t.TVBRech.size());
    for (const TAbBeleg& r : t.TVBRech) BelegFelder(r, [&](const char*, const auto& v) { a.add(v); });
    return a.value();
}

} // namespace beb
