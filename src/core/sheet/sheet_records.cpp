#include "core/sheet/schriftfeld.h"

namespace beb {

void TGesamtVerb::encode(RecordBuf& b, std::size_t o) const {
    b.putBool(o + 0, ist);
    b.putStr(o + 1, 2, GVText);
    b.putStr(o + 4, 120, EAnzeige);
    b.putStr(o + 125, 120, GVTechnik);
    b.putStr(o + 246, 250, GVAddB);
    b.putStr(o + 497, 250, GVAddK);
    b.putI32(o + 748, GVGrenze);
    b.putI32(o + 752, GVBetrieb);
    b.putI32(o + 756, GVKurz);
    b.putI32(o + 760, GVyAN);
    b.putStr(o + 764, 50, AnfBez);
    b.putReal(o + 816, GVBB);
    b.putReal(o + 824, AnfBkm);
    b.putI32(o + 832, GVx1AN);
    b.putStr(o + 836, 50, EndBez);
    b.putReal(o + 888, GVKK);
    b.putReal(o + 896, EndBkm);
    b.putI32(o + 904, GVx2AN);
    b.putBool(o + 908, GVZeile2AN);
    b.putBool(o + 909, ResGleichlauf);
    b.putI32(o + 912, VGVFarbe);
    b.putI32(o + 916, HGVFarbe);
}

void TGesamtVerb::decode(const RecordBuf& b, std::size_t o) {
    ist = b.getBool(o + 0);
    GVText = b.getStr(o + 1, 2);
    EAnzeige = b.getStr(o + 4, 120);
    GVTechnik = b.getStr(o + 125, 120);
    GVAddB = b.getStr(o + 246, 250);
    GVAddK = b.getStr(o + 497, 250);
    GVGrenze = b.getI32(o + 748);
    GVBetrieb = b.getI32(o + 752);
    GVKurz = b.getI32(o + 756);
    GVyAN = b.getI32(o + 760);
    AnfBez = b.getStr(o + 764, 50);
    GVBB = b.getReal(o + 816);
    AnfBkm = b.getReal(o + 824);
    GVx1AN = b.getI32(o + 832);
    EndBez = b.getStr(o + 836, 50);
    GVKK = b.getReal(o + 888);
    EndBkm = b.getReal(o + 896);
    GVx2AN = b.getI32(o + 904);
    GVZeile2AN = b.getBool(o + 908);
    ResGleichlauf = b.getBool(o + 909);
    VGVFarbe = b.getI32(o + 912);
    HGVFarbe = b.getI32(o + 916);
}

void TIndexSpalte::encode(RecordBuf& b, std::size_t o) const {
    b.putBool(o + 0, ist);
    b.putStr(o + 1, 6, IndexText);
    b.putStr(o + 8, 20, IndexDatum);
    b.putI32(o + 32, res);
    b.putReal(o + 40, res1);
    b.putReal(o + 48, res2);
    b.putI32(o + 56, IndexVFarbe);
    b.putI32(o + 60, HFarbe);
}

void TIndexSpalte::decode(const RecordBuf& b, std::size_t o) {
    ist = b.getBool(o + 0);
    IndexText = b.getStr(o + 1, 6);
    IndexDatum = b.getStr(o + 8, 20);
    res = b.getI32(o + 32);
    res1 = b.getReal(o + 40);
    res2 = b.getReal(o + 48);
    IndexVFarbe = b.getI32(o + 56);
    HFarbe = b.getI32(o + 60);
}

void TAendZeile::encode(RecordBuf& b, std::size_t o) const {
    b.putBool(o + 0, ist);
    b.putStr(o + 1, 8, Bearber);
    b.putStr(o + 10, 8, Prafer);
    b.putStr(o + 19, 8, Abnahme);
    b.putStr(o + 28, 8, UebereinS);
    b.putStr(o + 37, 20, AendBeDatum);
    b.putStr(o + 58, 20, AendPrDatum);
    b.putStr(o + 79, 20, AendAbDatum);
    b.putStr(o + 100, 20, AendUeDatum);
    b.putStr(o + 121, 50, AendZeile1);
    b.putStr(o + 172, 50, AendZeile2);
    b.putI32(o + 224, res);
    b.putReal(o + 232, res1);
    b.putReal(o + 240, res2);
    b.putI32(o + 248, AendVFarbe);
    b.putI32(o + 252, HFarbe);
}

void TAendZeile::decode(const RecordBuf& b, std::size_t o) {
    ist = b.getBool(o + 0);
    Bearber = b.getStr(o + 1, 8);
    Prafer = b.getStr(o + 10, 8);
    Abnahme = b.getStr(o + 19, 8);
    UebereinS = b.getStr(o + 28, 8);
    AendBeDatum = b.getStr(o + 37, 20);
    AendPrDatum = b.getStr(o + 58, 20);
    AendAbDatum = b.getStr(o + 79, 20);
    AendUeDatum = b.getStr(o + 100, 20);
    AendZeile1 = b.getStr(o + 121, 50);
    AendZeile2 = b.getStr(o + 172, 50);
    res = b.getI32(o + 224);
    res1 = b.getReal(o + 232);
    res2 = b.getReal(o + 240);
    AendVFarbe = b.getI32(o + 248);
    HFarbe = b.getI32(o + 252);
}

void TAendSchrift::encode(RecordBuf& b, std::size_t o) const {
    b.putBool(o + 0, ist);
    b.putBool(o + 1, Durch);
    b.putStr(o + 2, 15, SchBearber);
    b.putStr(o + 18, 15, SchPrafer);
    b.putStr(o + 34, 20, SchBeDatum);
    b.putStr(o + 55, 20, SchPrDatum);
    b.putStr(o + 76, 50, SchAnlass);
    b.putStr(o + 127, 50, SchZeile1);
    b.putStr(o + 178, 50, SchZeile2);
    b.putI32(o + 232, x);
    b.putI32(o + 236, y);
    b.putI32(o + 240, w);
    b.putReal(o + 248, res1);
    b.putReal(o + 256, res2);
    b.putI32(o + 264, VSchFarbe);
    b.putI32(o + 268, HSchFarbe);
}

void TAendSchrift::decode(const RecordBuf& b, std::size_t o) {
    ist = b.getBool(o + 0);
    Durch = b.getBool(o + 1);
    SchBearber = b.getStr(o + 2, 15);
    SchPrafer = b.getStr(o + 18, 15);
    SchBeDatum = b.getStr(o + 34, 20);
    SchPrDatum = b.getStr(o + 55, 20);
    SchAnlass = b.getStr(o + 76, 50);
    SchZeile1 = b.getStr(o + 127, 50);
    SchZeile2 = b.getStr(o + 178, 50);
    x = b.getI32(o + 232);
    y = b.getI32(o + 236);
    w = b.getI32(o + 240);
    res1 = b.getReal(o + 248);
    res2 = b.getReal(o + 256);
    VSchFarbe = b.getI32(o + 264);
    HSchFarbe = b.getI32(o + 268);
}

void TInhaltZeile::encode(RecordBuf& b, std::size_t o) const {
    b.putBool(o + 0, Ist);
    b.putStr(o + 1, 100, InhText);
    b.putStr(o + 102, 20, InhDatum);
    b.putStr(o + 123, 20, InhAnlage);
    b.putI32(o + 144, Nummer);
    b.putI32(o + 148, Seitenzahl);
    b.putI32(o + 152, IArt);
    b.putI32(o + 156, res);
    b.putReal(o + 160, res1);
    b.putI32(o + 168, InhaltVFarbe);
    b.putI32(o + 172, InhaltHFarbe);
}

void TInhaltZeile::decode(const RecordBuf& b, std::size_t o) {
    Ist = b.getBool(o + 0);
    InhText = b.getStr(o + 1, 100);
    InhDatum = b.getStr(o + 102, 20);
    InhAnlage = b.getStr(o + 123, 20);
    Nummer = b.getI32(o + 144);
    Seitenzahl = b.getI32(o + 148);
    IArt = b.getI32(o + 152);
    res = b.getI32(o + 156);
    res1 = b.getReal(o + 160);
    InhaltVFarbe = b.getI32(o + 168);
    InhaltHFarbe = b.getI32(o + 172);
}

} // namespace beb
