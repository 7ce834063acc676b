#include "core/base/types.h"

namespace beb {

void TBezText::encode(RecordBuf& b, std::size_t o) const {
    b.putBool(o + 0, ist);
    b.putBool(o + 1, durchstr);
    b.putStr(o + 2, 50, t);
    b.putI32(o + 56, x);
    b.putI32(o + 60, y);
    b.putI32(o + 64, w);
    b.putI32(o + 68, h);
    b.putI32(o + 72, Lang);
    b.putReal(o + 80, km);
    b.putI32(o + 88, Winkel);
    b.putI32(o + 92, Farbe);
    b.putI32(o + 96, HFarbe);
}

void TBezText::decode(const RecordBuf& b, std::size_t o) {
    ist = b.getBool(o + 0);
    durchstr = b.getBool(o + 1);
    t = b.getStr(o + 2, 50);
    x = b.getI32(o + 56);
    y = b.getI32(o + 60);
    w = b.getI32(o + 64);
    h = b.getI32(o + 68);
    Lang = b.getI32(o + 72);
    km = b.getReal(o + 80);
    Winkel = b.getI32(o + 88);
    Farbe = b.getI32(o + 92);
    HFarbe = b.getI32(o + 96);
}

void TFluegel::encode(RecordBuf& b, std::size_t o) const {
    b.putBool(o + 0, Ist);
    b.putI32(o + 4, Status);
    b.putI32(o + 8, VFarbe);
    b.putI32(o + 12, HFarbe);
}

void TFluegel::decode(const RecordBuf& b, std::size_t o) {
    Ist = b.getBool(o + 0);
    Status = b.getI32(o + 4);
    VFarbe = b.getI32(o + 8);
    HFarbe = b.getI32(o + 12);
}

void TGlSch::encode(RecordBuf& b, std::size_t o) const {
    b.putBool(o + 0, ist);
    b.putI32(o + 4, x);
    b.putI32(o + 8, y);
    b.putI32(o + 12, echtx);
    b.putI32(o + 16, echty);
    b.putI32(o + 20, Winkel);
    b.putReal(o + 24, Lang);
    b.putU8(o + 32, Ord(GleisArt));
    b.putStr(o + 33, 7, Nachbar);
    b.putI32(o + 44, VFarbe);
    b.putI32(o + 48, HFarbe);
    UnKreuz.encode(b, o + 52);
    b.putU8(o + 68, KMS);
}

void TGlSch::decode(const RecordBuf& b, std::size_t o) {
    ist = b.getBool(o + 0);
    x = b.getI32(o + 4);
    y = b.getI32(o + 8);
    echtx = b.getI32(o + 12);
    echty = b.getI32(o + 16);
    Winkel = b.getI32(o + 20);
    Lang = b.getReal(o + 24);
    GleisArt = static_cast<TGleisArt>(b.getU8(o + 32));
    Nachbar = b.getStr(o + 33, 7);
    VFarbe = b.getI32(o + 44);
    HFarbe = b.getI32(o + 48);
    UnKreuz.decode(b, o + 52);
    KMS = b.getU8(o + 68);
}

} // namespace beb
