#include "core/base/errors.h"
#include "core/stamp/stamp.h"

// The stamp record of the plan file and of the current-sketch file.

namespace beb {

void TZeiTe::encode(RecordBuf& b, std::size_t o) const {
    b.putBool(o + 0, Ist);
    b.putBool(o + 1, ZeichenGruppe);
    b.putStr(o + 2, 50, KommZ1);
    b.putStr(o + 53, 50, KommZ2);
    b.putStr(o + 104, 50, KommZ3);
    b.putStr(o + 155, 50, KommZ4);
    b.putStr(o + 206, 50, KommZ51);
    b.putStr(o + 257, 50, KommZ61);
    b.putStr(o + 308, 50, IndexText);
    b.putStr(o + 359, 50, PfeilText);
    b.putBool(o + 410, KnotenA);
    b.putBool(o + 411, KnotenE);
    b.putBool(o + 412, PfeilIst);
    b.putBool(o + 413, PfeilRichtung);
    b.putBool(o + 414, Res11);
    b.putBool(o + 415, res12);
    b.putI32(o + 416, IndexAbst);
    b.putI32(o + 420, IndexX);
    b.putI32(o + 424, IndexY);
    b.putI32(o + 428, ZeiBX);
    b.putI32(o + 432, ZeiBY);
    b.putI32(o + 436, ZeiBreite);
    b.putI32(o + 440, ZeiWinkel);
    b.putI32(o + 444, ZeilenAbstand);
    b.putI32(o + 448, SchX);
    b.putI32(o + 452, SchY);
    b.putI32(o + 456, PfeilAbsX);
    b.putI32(o + 460, PfeilAbsY);
    b.putI32(o + 464, Res15);
    b.putI32(o + 468, Res13);
    b.putI32(o + 472, Res14);
    b.putReal(o + 480, Anfkm);
    b.putReal(o + 488, Endekm);
    b.putReal(o + 496, Bezugkm);
    b.putReal(o + 504, Startkm);
    b.putReal(o + 512, Res21);
    b.putReal(o + 520, Res22);
    b.putU8(o + 528, Ord(ZeiStil));
    b.putU8(o + 529, Ord(ZeiStift));
    b.putI32(o + 532, VFarbe);
    b.putI32(o + 536, HFarbe);
}

void TZeiTe::decode(const RecordBuf& b, std::size_t o) {
    Ist = b.getBool(o + 0);
    ZeichenGruppe = b.getBool(o + 1);
    KommZ1 = b.getStr(o + 2, 50);
    KommZ2 = b.getStr(o + 53, 50);
    KommZ3 = b.getStr(o + 104, 50);
    KommZ4 = b.getStr(o + 155, 50);
    KommZ51 = b.getStr(o + 206, 50);
    KommZ61 = b.getStr(o + 257, 50);
    IndexText = b.getStr(o + 308, 50);
    PfeilText = b.getStr(o + 359, 50);
    KnotenA = b.getBool(o + 410);
    KnotenE = b.getBool(o + 411);
    PfeilIst = b.getBool(o + 412);
    PfeilRichtung = b.getBool(o + 413);
    Res11 = b.getBool(o + 414);
    res12 = b.getBool(o + 415);
    IndexAbst = b.getI32(o + 416);
    IndexX = b.getI32(o + 420);
    IndexY = b.getI32(o + 424);
    ZeiBX = b.getI32(o + 428);
    ZeiBY = b.getI32(o + 432);
    ZeiBreite = b.getI32(o + 436);
    ZeiWinkel = b.getI32(o + 440);
    ZeilenAbstand = b.getI32(o + 444);
    SchX = b.getI32(o + 448);
    SchY = b.getI32(o + 452);
    PfeilAbsX = b.getI32(o + 456);
    PfeilAbsY = b.getI32(o + 460);
    Res15 = b.getI32(o + 464);
    Res13 = b.getI32(o + 468);
    Res14 = b.getI32(o + 472);
    Anfkm = b.getReal(o + 480);
    Endekm = b.getReal(o + 488);
    Bezugkm = b.getReal(o + 496);
    Startkm = b.getReal(o + 504);
    Res21 = b.getReal(o + 512);
    Res22 = b.getReal(o + 520);
    ZeiStil = static_cast<TBrushStyle>(b.getU8(o + 528));
    ZeiStift = static_cast<TPenStyle>(b.getU8(o + 529));
    VFarbe = b.getI32(o + 532);
    HFarbe = b.getI32(o + 536);
}

void TZeiLi::encode(RecordBuf& b, std::size_t o) const {
    b.putBool(o + 0, IstTr);
    b.putBool(o + 1, IstSch);
    b.putBool(o + 2, IstZu);
    b.putStr(o + 3, 50, KommTL);
    b.putStr(o + 54, 50, Res31);
    b.putStr(o + 105, 50, Res32);
    b.putBool(o + 156, KlemmeA);
    b.putBool(o + 157, KnotenB);
    b.putBool(o + 158, KlemmeC);
    b.putBool(o + 159, KnotenD);
    b.putBool(o + 160, Res1);
    b.putBool(o + 161, Res2);
    b.putI32(o + 164, ZeiAX);
    b.putI32(o + 168, ZeiAY);
    b.putI32(o + 172, ZeiMX);
    b.putI32(o + 176, ZeiMY);
    b.putI32(o + 180, ZeiCX);
    b.putI32(o + 184, ZeiCY);
    b.putI32(o + 188, ZeiAB);
    b.putI32(o + 192, ZeiCD);
    b.putI32(o + 196, ZeiABreite);
    b.putI32(o + 200, ZeiAAbstand);
    b.putI32(o + 204, ZeiCBreite);
    b.putI32(o + 208, ZeiCAbstand);
    b.putI32(o + 212, SchAbsY);
    b.putI32(o + 216, SchAbsX);
    b.putReal(o + 224, ZeiAWinkel);
    b.putReal(o + 232, ZeiCWinkel);
    b.putReal(o + 240, Anfkm);
    b.putReal(o + 248, Endekm);
    b.putReal(o + 256, Bezugkm);
    b.putReal(o + 264, Startkm);
    b.putReal(o + 272, Res21);
    b.putReal(o + 280, Res22);
    b.putU8(o + 288, Ord(ZeiAStil));
    b.putU8(o + 289, Ord(ZeiCStil));
    b.putU8(o + 290, Ord(ZeiAStift));
    b.putU8(o + 291, Ord(ZeiCStift));
    b.putI32(o + 292, ZeiAVFarbe);
    b.putI32(o + 296, ZeiAHFarbe);
    b.putI32(o + 300, ZeiCVFarbe);
    b.putI32(o + 304, ZeiCHFarbe);
}

void TZeiLi::decode(const RecordBuf& b, std::size_t o) {
    IstTr = b.getBool(o + 0);
    IstSch = b.getBool(o + 1);
    IstZu = b.getBool(o + 2);
    KommTL = b.getStr(o + 3, 50);
    Res31 = b.getStr(o + 54, 50);
    Res32 = b.getStr(o + 105, 50);
    KlemmeA = b.getBool(o + 156);
    KnotenB = b.getBool(o + 157);
    KlemmeC = b.getBool(o + 158);
    KnotenD = b.getBool(o + 159);
    Res1 = b.getBool(o + 160);
    Res2 = b.getBool(o + 161);
    ZeiAX = b.getI32(o + 164);
    ZeiAY = b.getI32(o + 168);
    ZeiMX = b.getI32(o + 172);
    ZeiMY = b.getI32(o + 176);
    ZeiCX = b.getI32(o + 180);
    ZeiCY = b.getI32(o + 184);
    ZeiAB = b.getI32(o + 188);
    ZeiCD = b.getI32(o + 192);
    ZeiABreite = b.getI32(o + 196);
    ZeiAAbstand = b.getI32(o + 200);
    ZeiCBreite = b.getI32(o + 204);
    ZeiCAbstand = b.getI32(o + 208);
    SchAbsY = b.getI32(o + 212);
    SchAbsX = b.getI32(o + 216);
    ZeiAWinkel = b.getReal(o + 224);
    ZeiCWinkel = b.getReal(o + 232);
    Anfkm = b.getReal(o + 240);
    Endekm = b.getReal(o + 248);
    Bezugkm = b.getReal(o + 256);
    Startkm = b.getReal(o + 264);
    Res21 = b.getReal(o + 272);
    Res22 = b.getReal(o + 280);
    ZeiAStil = static_cast<TBrushStyle>(b.getU8(o + 288));
    ZeiCStil = static_cast<TBrushStyle>(b.getU8(o + 289));
    ZeiAStift = static_cast<TPenStyle>(b.getU8(o + 290));
    ZeiCStift = static_cast<TPenStyle>(b.getU8(o + 291));
    ZeiAVFarbe = b.getI32(o + 292);
    ZeiAHFarbe = b.getI32(o + 296);
    ZeiCVFarbe = b.getI32(o + 300);
    ZeiCHFarbe = b.getI32(o + 304);
}

namespace {

// Offsets of the stamp record, from its first byte.
constexpr std::size_t oZeiT = 225;
constexpr std::size_t oZeiL = 769;
constexpr std::size_t oZeiArt = 1081;
constexpr std::size_t oStempAFF = 1082; // B, C, D follow at steps of 8
constexpr std::size_t oStempABez = 1114; // B, C, D follow at steps of 51
constexpr std::size_t oStromAFF = 1318;
constexpr std::size_t oStromBFF = 1326;
constexpr std::size_t oStromABez = 1334;
constexpr std::size_t oStromBBez = 1385;
constexpr std::size_t oStStammBez = 1436;
constexpr std::size_t oZeichenZeigen = 1487;
constexpr std::size_t oIstZA = 1488;
constexpr std::size_t oIstZB = 1489;
constexpr std::size_t oIstZC = 1490;
constexpr std::size_t oIstZD = 1491;
constexpr std::size_t oIstIndex = 1492;
constexpr std::size_t oNachFSpeicher = 1493;
constexpr std::size_t oBildInhalt = 1494;
constexpr std::size_t oBildBreite = 1750;
constexpr std::size_t oBildHoehe = 1754;
constexpr std::size_t oBildZeigen = 1758;
constexpr std::size_t oBildRandZeigen = 1759;
constexpr std::size_t oBildRandBreite = 1760;
constexpr std::size_t oBildRandFarbe = 1764;
constexpr std::size_t oBildFaktor = 1768;

} // namespace

// The record image is built by encoding every field (the base record through
// its own writer), so that a read overlays the stream's bytes on the current
// values and a short stream leaves the rest as they are.
static void EncodeStempel(const TStempel& s, RecordBuf& b) {
    BinWriter base;
    s.SpeichernAtomDaten(base);
    b.putBytes(0, base.bytes().data(), base.size());
    s.ZeiT.encode(b, oZeiT);
    s.ZeiL.encode(b, oZeiL);
    b.putU8(oZeiArt, Ord(s.ZeiArt));
    const TIDText* ff[4] = {&s.StempAFF, &s.StempBFF, &s.StempCFF, &s.StempDFF};
    const std::string* bez[4] = {&s.StempABez, &s.StempBBez, &s.StempCBez, &s.StempDBez};
    for (std::size_t i = 0; i < 4; ++i) {
        b.putStr(oStempAFF + 8 * i, kIDTextCap, *ff[i]);
        b.putStr(oStempABez + 51 * i, 50, *bez[i]);
    }
    b.putStr(oStromAFF, kIDTextCap, s.StromAFF);
    b.putStr(oStromBFF, kIDTextCap, s.StromBFF);
    b.putStr(oStromABez, 50, s.StromABez);
    b.putStr(oStromBBez, 50, s.StromBBez);
    b.putStr(oStStammBez, 50, s.StStammBez);
    b.putBool(oZeichenZeigen, s.ZeichenZeigen);
    b.putBool(oIstZA, s.IstZA);
    b.putBool(oIstZB, s.IstZB);
    b.putBool(oIstZC, s.IstZC);
    b.putBool(oIstZD, s.IstZD);
    b.putBool(oIstIndex, s.IstIndex);
    b.putBool(oNachFSpeicher, s.NachFSpeicher);
    if (b.size() >= TStempel::kRecordSize) {
        b.putStr(oBildInhalt, 255, s.StempelBildInhalt);
        b.putI32(oBildBreite, s.StempelBildBreite);
        b.putI32(oBildHoehe, s.StempelBildHoehe);
        b.putBool(oBildZeigen, s.StempelBildZeigen);
        b.putBool(oBildRandZeigen, s.StempelBildRandZeigen);
        b.putI32(oBildRandBreite, s.StempelBildRandBreite);
        b.putI32(oBildRandFarbe, s.StempelBildRandFarbe);
        b.putReal(oBildFaktor, s.StempelbildFaktor);
    }
}

static void DecodeStempel(TStempel& s, const RecordBuf& b) {
    BinReader base(b.data(), TAtom::kAtomDatenSize);
    s.LadenAtomDaten(base);
    s.ZeiT.decode(b, oZeiT);
    s.ZeiL.decode(b, oZeiL);
    s.ZeiArt = static_cast<TEArt>(b.getU8(oZeiArt));
    TIDText* ff[4] = {&s.StempAFF, &s.StempBFF, &s.StempCFF, &s.StempDFF};
    std::string* bez[4] = {&s.StempABez, &s.StempBBez, &s.StempCBez, &s.StempDBez};
    for (std::size_t i = 0; i < 4; ++i) {
        *ff[i] = b.getStr(oStempAFF + 8 * i, kIDTextCap);
        *bez[i] = b.getStr(oStempABez + 51 * i, 50);
    }
    s.StromAFF = b.getStr(oStromAFF, kIDTextCap);
    s.StromBFF = b.getStr(oStromBFF, kIDTextCap);
    s.StromABez = b.getStr(oStromABez, 50);
    s.StromBBez = b.getStr(oStromBBez, 50);
    s.StStammBez = b.getStr(oStStammBez, 50);
    s.ZeichenZeigen = b.getBool(oZeichenZeigen);
    s.IstZA = b.getBool(oIstZA);
    s.IstZB = b.getBool(oIstZB);
    s.IstZC = b.getBool(oIstZC);
    s.IstZD = b.getBool(oIstZD);
    s.IstIndex = b.getBool(oIstIndex);
    s.NachFSpeicher = b.getBool(oNachFSpeicher);
    if (b.size() >= TStempel::kRecordSize) {
        s.StempelBildInhalt = b.getStr(oBildInhalt, 255);
        s.StempelBildBreite = b.getI32(oBildBreite);
        s.StempelBildHoehe = b.getI32(oBildHoehe);
        s.StempelBildZeigen = b.getBool(oBildZeigen);
        s.StempelBildRandZeigen = b.getBool(oBildRandZeigen);
        s.StempelBildRandBreite = b.getI32(oBildRandBreite);
        s.StempelBildRandFarbe = b.getI32(oBildRandFarbe);
        s.StempelbildFaktor = b.getReal(oBildFaktor);
    }
}

void TStempel::LadenStempelDaten(BinReader& r, int DateiStatus) {
    RecordBuf b(DateiStatus >= kPictureVersion ? kRecordSize : kRecordSizeOld);
    EncodeStempel(*this, b);
    const std::size_t got = b.readFrom(r);
    DecodeStempel(*this, b);
    // A record cut short by the end of the data ends the chain: no successor
    // can follow it.
    if (got < b.size()) NachFSpeicher = false;
    if (DateiStatus <= 7) {
        BezText.ist = true;
        Null = TPoint{ZeiL.ZeiMX, ZeiL.ZeiMY};
        kmText.ist = false;
    }
    try {
        RahmenSetzNeu();
    } catch (const ERangeError&) {
        // Only a damaged km label can make the frame unrepresentable.
        throw EFileFormatError();
    }
}

void TStempel::SpeichernStempelDaten(BinWriter& w) {
    NachFSpeicher = FStempelNachF != nullptr;
    RecordBuf b(kRecordSize);
    EncodeStempel(*this, b);
    b.writeTo(w);
}

} // namespace beb
