#include "core/tv/abschnitt.h"

namespace beb {

namespace {

// Fields shared by both layouts, at the same offsets up to Gleichlauf.
template <class A> void encodeCommon(const A& a, RecordBuf& b, std::size_t o) {
    b.putBool(o + 0, a.ist);
    b.putU8(o + 1, Ord(a.Typ));
    b.putI32(o + 4, a.NAxKabel);
    b.putStr(o + 8, TAbschnitt::kBezCap, a.AnfBez);
    b.putReal(o + 64, a.Anfkm);
    b.putReal(o + 72, a.AnfBkm);
    b.putI32(o + 80, a.AnfAbstand);
    b.putStr(o + 84, TAbschnitt::kBezCap, a.EndBez);
    b.putReal(o + 136, a.Endkm);
    b.putReal(o + 144, a.EndBkm);
    b.putI32(o + 152, a.EndAbstand);
    b.putBool(o + 156, a.Kabelseite);
    b.putBool(o + 157, a.Gleichlauf);
}

template <class A> void decodeCommon(A& a, const RecordBuf& b, std::size_t o) {
    a.ist = b.getBool(o + 0);
    a.Typ = static_cast<TAbschnittArt>(b.getU8(o + 1));
    a.NAxKabel = b.getI32(o + 4);
    a.AnfBez = b.getStr(o + 8, TAbschnitt::kBezCap);
    a.Anfkm = b.getReal(o + 64);
    a.AnfBkm = b.getReal(o + 72);
    a.AnfAbstand = b.getI32(o + 80);
    a.EndBez = b.getStr(o + 84, TAbschnitt::kBezCap);
    a.Endkm = b.getReal(o + 136);
    a.EndBkm = b.getReal(o + 144);
    a.EndAbstand = b.getI32(o + 152);
    a.Kabelseite = b.getBool(o + 156);
    a.Gleichlauf = b.getBool(o + 157);
}

} // namespace

void TAbschnitt::encode(RecordBuf& b, std::size_t o) const {
    encodeCommon(*this, b, o);
    b.putStr(o + 158, kIDTextCap, TVBezugSignaltext);
    b.putI32(o + 168, VFarbe);
    b.putI32(o + 172, HFarbe);
}

void TAbschnitt::decode(const RecordBuf& b, std::size_t o) {
    decodeCommon(*this, b, o);
    TVBezugSignaltext = b.getStr(o + 158, kIDTextCap);
    VFarbe = b.getI32(o + 168);
    HFarbe = b.getI32(o + 172);
}

void TAbschnittV12::encode(RecordBuf& b, std::size_t o) const {
    encodeCommon(*this, b, o);
    b.putI32(o + 160, VFarbe);
    b.putI32(o + 164, HFarbe);
}

void TAbschnittV12::decode(const RecordBuf& b, std::size_t o) {
    decodeCommon(*this, b, o);
    VFarbe = b.getI32(o + 160);
    HFarbe = b.getI32(o + 164);
}

void TAbschnittV12::copyTo(TAbschnitt& a) const {
    a.Typ = Typ;
    a.NAxKabel = NAxKabel;
    a.AnfBez = AnfBez;
    a.Anfkm = Anfkm;
    a.AnfBkm = AnfBkm;
    a.AnfAbstand = AnfAbstand;
    a.EndBez = EndBez;
    a.Endkm = Endkm;
    a.EndBkm = EndBkm;
    a.EndAbstand = EndAbstand;
    a.Kabelseite = Kabelseite;
    a.Gleichlauf = Gleichlauf;
    a.VFarbe = VFarbe;
    a.HFarbe = HFarbe;
}

} // namespace beb
