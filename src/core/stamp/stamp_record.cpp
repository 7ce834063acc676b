#include "core/base/errors.h"
#include "core/base/record_io.h"
#include "core/stamp/stamp.h"

// The stamp record of the plan file and of the current-sketch file.

namespace beb {

using record_io::Get;
using record_io::Put;

template <class IO, class R> void zeiTeLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.Ist);
    io.boolean(o + 1, r.ZeichenGruppe);
    io.str(o + 2, 50, r.KommZ1);
    io.str(o + 53, 50, r.KommZ2);
    io.str(o + 104, 50, r.KommZ3);
    io.str(o + 155, 50, r.KommZ4);
    io.str(o + 206, 50, r.KommZ51);
    io.str(o + 257, 50, r.KommZ61);
    io.str(o + 308, 50, r.IndexText);
    io.str(o + 359, 50, r.PfeilText);
    io.boolean(o + 410, r.KnotenA);
    io.boolean(o + 411, r.KnotenE);
    io.boolean(o + 412, r.PfeilIst);
    io.boolean(o + 413, r.PfeilRichtung);
    io.boolean(o + 414, r.Res11);
    io.boolean(o + 415, r.res12);
    io.i32(o + 416, r.IndexAbst);
    io.i32(o + 420, r.IndexX);
    io.i32(o + 424, r.IndexY);
    io.i32(o + 428, r.ZeiBX);
    io.i32(o + 432, r.ZeiBY);
    io.i32(o + 436, r.ZeiBreite);
    io.i32(o + 440, r.ZeiWinkel);
    io.i32(o + 444, r.ZeilenAbstand);
    io.i32(o + 448, r.SchX);
    io.i32(o + 452, r.SchY);
    io.i32(o + 456, r.PfeilAbsX);
    io.i32(o + 460, r.PfeilAbsY);
    io.i32(o + 464, r.Res15);
    io.i32(o + 468, r.Res13);
    io.i32(o + 472, r.Res14);
    io.real(o + 480, r.Anfkm);
    io.real(o + 488, r.Endekm);
    io.real(o + 496, r.Bezugkm);
    io.real(o + 504, r.Startkm);
    io.real(o + 512, r.Res21);
    io.real(o + 520, r.Res22);
    io.enum8(o + 528, r.ZeiStil);
    io.enum8(o + 529, r.ZeiStift);
    io.i32(o + 532, r.VFarbe);
    io.i32(o + 536, r.HFarbe);
}

void TZeiTe::encode(RecordBuf& b, std::size_t o) const { zeiTeLayout(Put{b}, *this, o); }
void TZeiTe::decode(const RecordBuf& b, std::size_t o) { zeiTeLayout(Get{b}, *this, o); }


template <class IO, class R> void zeiLiLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.IstTr);
    io.boolean(o + 1, r.IstSch);
    io.boolean(o + 2, r.IstZu);
    io.str(o + 3, 50, r.KommTL);
    io.str(o + 54, 50, r.Res31);
    io.str(o + 105, 50, r.Res32);
    io.boolean(o + 156, r.KlemmeA);
    io.boolean(o + 157, r.KnotenB);
    io.boolean(o + 158, r.KlemmeC);
    io.boolean(o + 159, r.KnotenD);
    io.boolean(o + 160, r.Res1);
    io.boolean(o + 161, r.Res2);
    io.i32(o + 164, r.ZeiAX);
    io.i32(o + 168, r.ZeiAY);
    io.i32(o + 172, r.ZeiMX);
    io.i32(o + 176, r.ZeiMY);
    io.i32(o + 180, r.ZeiCX);
    io.i32(o + 184, r.ZeiCY);
    io.i32(o + 188, r.ZeiAB);
    io.i32(o + 192, r.ZeiCD);
    io.i32(o + 196, r.ZeiABreite);
    io.i32(o + 200, r.ZeiAAbstand);
    io.i32(o + 204, r.ZeiCBreite);
    io.i32(o + 208, r.ZeiCAbstand);
    io.i32(o + 212, r.SchAbsY);
    io.i32(o + 216, r.SchAbsX);
    io.real(o + 224, r.ZeiAWinkel);
    io.real(o + 232, r.ZeiCWinkel);
    io.real(o + 240, r.Anfkm);
    io.real(o + 248, r.Endekm);
    io.real(o + 256, r.Bezugkm);
    io.real(o + 264, r.Startkm);
    io.real(o + 272, r.Res21);
    io.real(o + 280, r.Res22);
    io.enum8(o + 288, r.ZeiAStil);
    io.enum8(o + 289, r.ZeiCStil);
    io.enum8(o + 290, r.ZeiAStift);
    io.enum8(o + 291, r.ZeiCStift);
    io.i32(o + 292, r.ZeiAVFarbe);
    io.i32(o + 296, r.ZeiAHFarbe);
    io.i32(o + 300, r.ZeiCVFarbe);
    io.i32(o + 304, r.ZeiCHFarbe);
}

void TZeiLi::encode(RecordBuf& b, std::size_t o) const { zeiLiLayout(Put{b}, *this, o); }
void TZeiLi::decode(const RecordBuf& b, std::size_t o) { zeiLiLayout(Get{b}, *this, o); }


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

// The stamp's own part of the record (the base record is its own writer's).
template <class IO, class S> void stempelLayout(const IO& io, S& s, std::size_t size) {
    io.rec(oZeiT, s.ZeiT);
    io.rec(oZeiL, s.ZeiL);
    io.enum8(oZeiArt, s.ZeiArt);
    io.str(oStempAFF + 8 * 0, kIDTextCap, s.StempAFF);
    io.str(oStempAFF + 8 * 1, kIDTextCap, s.StempBFF);
    io.str(oStempAFF + 8 * 2, kIDTextCap, s.StempCFF);
    io.str(oStempAFF + 8 * 3, kIDTextCap, s.StempDFF);
    io.str(oStempABez + 51 * 0, 50, s.StempABez);
    io.str(oStempABez + 51 * 1, 50, s.StempBBez);
    io.str(oStempABez + 51 * 2, 50, s.StempCBez);
    io.str(oStempABez + 51 * 3, 50, s.StempDBez);
    io.str(oStromAFF, kIDTextCap, s.StromAFF);
    io.str(oStromBFF, kIDTextCap, s.StromBFF);
    io.str(oStromABez, 50, s.StromABez);
    io.str(oStromBBez, 50, s.StromBBez);
    io.str(oStStammBez, 50, s.StStammBez);
    io.boolean(oZeichenZeigen, s.ZeichenZeigen);
    io.boolean(oIstZA, s.IstZA);
    io.boolean(oIstZB, s.IstZB);
    io.boolean(oIstZC, s.IstZC);
    io.boolean(oIstZD, s.IstZD);
    io.boolean(oIstIndex, s.IstIndex);
    io.boolean(oNachFSpeicher, s.NachFSpeicher);
    if (size < TStempel::kRecordSize) return; // files before the picture fields
    io.str(oBildInhalt, 255, s.StempelBildInhalt);
    io.i32(oBildBreite, s.StempelBildBreite);
    io.i32(oBildHoehe, s.StempelBildHoehe);
    io.boolean(oBildZeigen, s.StempelBildZeigen);
    io.boolean(oBildRandZeigen, s.StempelBildRandZeigen);
    io.i32(oBildRandBreite, s.StempelBildRandBreite);
    io.i32(oBildRandFarbe, s.StempelBildRandFarbe);
    io.real(oBildFaktor, s.StempelbildFaktor);
}

// The record image is built by encoding every field (the base record through
// its own writer), so that a read overlays the stream's bytes on the current
// values and a short stream leaves the rest as they are.
static void EncodeStempel(const TStempel& s, RecordBuf& b) {
    BinWriter base;
    s.SpeichernAtomDaten(base);
    b.putBytes(0, base.bytes().data(), base.size());
    stempelLayout(Put{b}, s, b.size());
}

// Decodes a record image; damaged reals of the base record count on `counts`.
static void DecodeStempel(TStempel& s, const RecordBuf& b, BinReader& counts) {
    BinReader base(b.data(), TAtom::kAtomDatenSize);
    s.LadenAtomDaten(base);
    for (std::size_t i = 0; i < base.nonFinite(); ++i) counts.noteNonFinite();
    stempelLayout(Get{b}, s, b.size());
}

void TStempel::LadenStempelDaten(BinReader& r, int DateiStatus) {
    const std::size_t size = DateiStatus >= kPictureVersion ? kRecordSize : kRecordSizeOld;
    if (const std::uint8_t* p = r.peek(size)) {
        const RecordBuf b(r, p, size);
        DecodeStempel(*this, b, r);
        r.skip(size);
    } else {
        RecordBuf b(size);
        EncodeStempel(*this, b);
        b.readFrom(r);
        DecodeStempel(*this, b, r);
        // A record cut short by the end of the data ends the chain: no
        // successor can follow it.
        NachFSpeicher = false;
    }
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
