#include "core/tv/tv_abdruck.h"

#include "core/base/fingerprint.h"
#include "core/tv/abbeleg_fields.h"
#include "core/tv/teilverb.h"

#include <cstring>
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

} // namespace

void ZeichenBytes(const TTeilVerb& t, TVBytes& out) {
    std::memcpy(out.data(), static_cast<const void*>(&t), sizeof(TTeilVerb));
    const auto* base = reinterpret_cast<const unsigned char*>(&t);
    for (const TRect* r : {&t.Bereichkm, &t.Bereich2})
        std::memset(out.data() + (reinterpret_cast<const unsigned char*>(r) - base), 0, sizeof(TRect));
    // The change mark itself is no part of what the TV draws.
    std::memset(out.data() + (reinterpret_cast<const unsigned char*>(&t.Zeichenmarke) - base), 0,
                sizeof(t.Zeichenmarke));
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
