/*
 * Lays out a stamp as a byte record with fixed offsets and moves it between the object and a plan
 * or sketch stream. Layout templates state the field offsets once; the Put, Get or Dump passed in
 * decides whether the walk fills a buffer, reads one or lists the values. Loading decodes the
 * record, adapts files of status 7 or below, holds the values to their rules and then renews the
 * frame. Saving first derives NachFSpeicher from the chain link, because readers go on to a
 * further record only while that flag is set.
 */
#include "core/base/errors.h"
#include "core/base/record_io.h"
#include "core/dialogs/value_rules.h"
#include "core/stamp/stamp.h"
#include "core/stamp/stamp_dump.h"

// The stamp record of the plan file and of the current-sketch file.

namespace beb {

using record_io::Dump;
using record_io::Get;
using record_io::Put;

// R is deduced const for encode and dump and mutable for decode, so one list of offsets serves all
// three. Offsets count from o, the sub-record's start; a text of capacity 50 takes 51 bytes, as
// KommZ1 at 2 and KommZ2 at 53 show.
template <class IO, class R> void zeiTeLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, Ist));
    io.boolean(o + 1, BEB_FIELD(r, ZeichenGruppe));
    io.str(o + 2, 50, BEB_FIELD(r, KommZ1));
    io.str(o + 53, 50, BEB_FIELD(r, KommZ2));
    io.str(o + 104, 50, BEB_FIELD(r, KommZ3));
    io.str(o + 155, 50, BEB_FIELD(r, KommZ4));
    io.str(o + 206, 50, BEB_FIELD(r, KommZ51));
    io.str(o + 257, 50, BEB_FIELD(r, KommZ61));
    io.str(o + 308, 50, BEB_FIELD(r, IndexText));
    io.str(o + 359, 50, BEB_FIELD(r, PfeilText));
    io.boolean(o + 410, BEB_FIELD(r, KnotenA));
    io.boolean(o + 411, BEB_FIELD(r, KnotenE));
    io.boolean(o + 412, BEB_FIELD(r, PfeilIst));
    io.boolean(o + 413, BEB_FIELD(r, PfeilRichtung));
    io.boolean(o + 414, BEB_FIELD(r, Res11));
    io.boolean(o + 415, BEB_FIELD(r, res12));
    io.i32(o + 416, BEB_FIELD(r, IndexAbst));
    io.i32(o + 420, BEB_FIELD(r, IndexX));
    io.i32(o + 424, BEB_FIELD(r, IndexY));
    io.i32(o + 428, BEB_FIELD(r, ZeiBX));
    io.i32(o + 432, BEB_FIELD(r, ZeiBY));
    io.i32(o + 436, BEB_FIELD(r, ZeiBreite));
    io.i32(o + 440, BEB_FIELD(r, ZeiWinkel));
    io.i32(o + 444, BEB_FIELD(r, ZeilenAbstand));
    io.i32(o + 448, BEB_FIELD(r, SchX));
    io.i32(o + 452, BEB_FIELD(r, SchY));
    io.i32(o + 456, BEB_FIELD(r, PfeilAbsX));
    io.i32(o + 460, BEB_FIELD(r, PfeilAbsY));
    io.i32(o + 464, BEB_FIELD(r, Res15));
    io.i32(o + 468, BEB_FIELD(r, Res13));
    io.i32(o + 472, BEB_FIELD(r, Res14));
    // Bytes 476 to 479 belong to no field; the 8-byte reals start at a multiple of 8 from o.
    io.real(o + 480, BEB_FIELD(r, Anfkm));
    io.real(o + 488, BEB_FIELD(r, Endekm));
    io.real(o + 496, BEB_FIELD(r, Bezugkm));
    io.real(o + 504, BEB_FIELD(r, Startkm));
    io.real(o + 512, BEB_FIELD(r, Res21));
    io.real(o + 520, BEB_FIELD(r, Res22));
    io.enum8(o + 528, BEB_FIELD(r, ZeiStil));
    io.enum8(o + 529, BEB_FIELD(r, ZeiStift));
    io.i32(o + 532, BEB_FIELD(r, VFarbe));
    io.i32(o + 536, BEB_FIELD(r, HFarbe));
}

void TZeiTe::encode(RecordBuf& b, std::size_t o) const { zeiTeLayout(Put{b}, *this, o); }
void TZeiTe::decode(const RecordBuf& b, std::size_t o) { zeiTeLayout(Get{b}, *this, o); }
void TZeiTe::dump(DumpWriter& d, const std::string& k) const { zeiTeLayout(Dump{d, k}, *this, 0); }


// Same scheme as zeiTeLayout, with gaps at 162 to 163 and 220 to 223. The last field ends at 308,
// yet the stamp's offsets reserve 1081 - 769 = 312 bytes.
template <class IO, class R> void zeiLiLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, IstTr));
    io.boolean(o + 1, BEB_FIELD(r, IstSch));
    io.boolean(o + 2, BEB_FIELD(r, IstZu));
    io.str(o + 3, 50, BEB_FIELD(r, KommTL));
    io.str(o + 54, 50, BEB_FIELD(r, Res31));
    io.str(o + 105, 50, BEB_FIELD(r, Res32));
    io.boolean(o + 156, BEB_FIELD(r, KlemmeA));
    io.boolean(o + 157, BEB_FIELD(r, KnotenB));
    io.boolean(o + 158, BEB_FIELD(r, KlemmeC));
    io.boolean(o + 159, BEB_FIELD(r, KnotenD));
    io.boolean(o + 160, BEB_FIELD(r, Res1));
    io.boolean(o + 161, BEB_FIELD(r, Res2));
    io.i32(o + 164, BEB_FIELD(r, ZeiAX));
    io.i32(o + 168, BEB_FIELD(r, ZeiAY));
    io.i32(o + 172, BEB_FIELD(r, ZeiMX));
    io.i32(o + 176, BEB_FIELD(r, ZeiMY));
    io.i32(o + 180, BEB_FIELD(r, ZeiCX));
    io.i32(o + 184, BEB_FIELD(r, ZeiCY));
    io.i32(o + 188, BEB_FIELD(r, ZeiAB));
    io.i32(o + 192, BEB_FIELD(r, ZeiCD));
    io.i32(o + 196, BEB_FIELD(r, ZeiABreite));
    io.i32(o + 200, BEB_FIELD(r, ZeiAAbstand));
    io.i32(o + 204, BEB_FIELD(r, ZeiCBreite));
    io.i32(o + 208, BEB_FIELD(r, ZeiCAbstand));
    io.i32(o + 212, BEB_FIELD(r, SchAbsY));
    io.i32(o + 216, BEB_FIELD(r, SchAbsX));
    io.real(o + 224, BEB_FIELD(r, ZeiAWinkel));
    io.real(o + 232, BEB_FIELD(r, ZeiCWinkel));
    io.real(o + 240, BEB_FIELD(r, Anfkm));
    io.real(o + 248, BEB_FIELD(r, Endekm));
    io.real(o + 256, BEB_FIELD(r, Bezugkm));
    io.real(o + 264, BEB_FIELD(r, Startkm));
    io.real(o + 272, BEB_FIELD(r, Res21));
    io.real(o + 280, BEB_FIELD(r, Res22));
    io.enum8(o + 288, BEB_FIELD(r, ZeiAStil));
    io.enum8(o + 289, BEB_FIELD(r, ZeiCStil));
    io.enum8(o + 290, BEB_FIELD(r, ZeiAStift));
    io.enum8(o + 291, BEB_FIELD(r, ZeiCStift));
    io.i32(o + 292, BEB_FIELD(r, ZeiAVFarbe));
    io.i32(o + 296, BEB_FIELD(r, ZeiAHFarbe));
    io.i32(o + 300, BEB_FIELD(r, ZeiCVFarbe));
    io.i32(o + 304, BEB_FIELD(r, ZeiCHFarbe));
}

void TZeiLi::encode(RecordBuf& b, std::size_t o) const { zeiLiLayout(Put{b}, *this, o); }
void TZeiLi::decode(const RecordBuf& b, std::size_t o) { zeiLiLayout(Get{b}, *this, o); }
void TZeiLi::dump(DumpWriter& d, const std::string& k) const { zeiLiLayout(Dump{d, k}, *this, 0); }


namespace {

// Offsets of the stamp record, from its first byte.
constexpr std::size_t oZeiT = 225;
// ZeiT takes 769 - 225 = 544 bytes: its last field ends at 540 and the rest is padding.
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
// The 8-byte real ends at 1776, so the current record size has to reach at least that far.
constexpr std::size_t oBildFaktor = 1768;

} // namespace

// The stamp's own part of the record (the base record is its own writer's).
template <class IO, class S> void stempelLayout(const IO& io, S& s, std::size_t size) {
    io.rec(oZeiT, BEB_FIELD(s, ZeiT));
    io.rec(oZeiL, BEB_FIELD(s, ZeiL));
    io.enum8(oZeiArt, BEB_FIELD(s, ZeiArt));
    io.str(oStempAFF + 8 * 0, kIDTextCap, BEB_FIELD(s, StempAFF));
    io.str(oStempAFF + 8 * 1, kIDTextCap, BEB_FIELD(s, StempBFF));
    io.str(oStempAFF + 8 * 2, kIDTextCap, BEB_FIELD(s, StempCFF));
    io.str(oStempAFF + 8 * 3, kIDTextCap, BEB_FIELD(s, StempDFF));
    io.str(oStempABez + 51 * 0, 50, BEB_FIELD(s, StempABez));
    io.str(oStempABez + 51 * 1, 50, BEB_FIELD(s, StempBBez));
    io.str(oStempABez + 51 * 2, 50, BEB_FIELD(s, StempCBez));
    io.str(oStempABez + 51 * 3, 50, BEB_FIELD(s, StempDBez));
    io.str(oStromAFF, kIDTextCap, BEB_FIELD(s, StromAFF));
    io.str(oStromBFF, kIDTextCap, BEB_FIELD(s, StromBFF));
    io.str(oStromABez, 50, BEB_FIELD(s, StromABez));
    io.str(oStromBBez, 50, BEB_FIELD(s, StromBBez));
    io.str(oStStammBez, 50, BEB_FIELD(s, StStammBez));
    io.boolean(oZeichenZeigen, BEB_FIELD(s, ZeichenZeigen));
    io.boolean(oIstZA, BEB_FIELD(s, IstZA));
    io.boolean(oIstZB, BEB_FIELD(s, IstZB));
    io.boolean(oIstZC, BEB_FIELD(s, IstZC));
    io.boolean(oIstZD, BEB_FIELD(s, IstZD));
    io.boolean(oIstIndex, BEB_FIELD(s, IstIndex));
    io.boolean(oNachFSpeicher, BEB_FIELD(s, NachFSpeicher));
    // On decoding, the return leaves the object's picture fields untouched; on encoding, it keeps
    // the walk inside the shorter buffer. Fields above this line must exist in both record sizes.
    if (size < TStempel::kRecordSize) return; // files before the picture fields
    io.str(oBildInhalt, 255, BEB_FIELD(s, StempelBildInhalt));
    io.i32(oBildBreite, BEB_FIELD(s, StempelBildBreite));
    io.i32(oBildHoehe, BEB_FIELD(s, StempelBildHoehe));
    io.boolean(oBildZeigen, BEB_FIELD(s, StempelBildZeigen));
    io.boolean(oBildRandZeigen, BEB_FIELD(s, StempelBildRandZeigen));
    io.i32(oBildRandBreite, BEB_FIELD(s, StempelBildRandBreite));
    io.i32(oBildRandFarbe, BEB_FIELD(s, StempelBildRandFarbe));
    io.real(oBildFaktor, BEB_FIELD(s, StempelbildFaktor));
}

// The record image is built by encoding every field (the base record through
// its own writer), so that a read overlays the stream's bytes on the current
// values and a short stream leaves the rest as they are.
static void EncodeStempel(const TStempel& s, RecordBuf& b) {
    // The base bytes go in first at offset 0, then the stamp's fields at their own offsets. The
    // size of b, not the object, selects whether the picture fields are written.
    BinWriter base;
    s.SpeichernAtomDaten(base);
    b.putBytes(0, base.bytes().data(), base.size());
    stempelLayout(Put{b}, s, b.size());
}

// Decodes a record image.
static void DecodeStempel(TStempel& s, const RecordBuf& b) {
    BinReader base(b.data(), TAtom::kAtomDatenSize);
    s.LadenAtomDaten(base);
    stempelLayout(Get{b}, s, b.size());
}

// Reads one record at the reader's position. DateiStatus selects the layout: the larger size from
// kPictureVersion on, the older one below it, where decoding leaves the picture fields as they
// were.
void TStempel::LadenStempelDaten(BinReader& r, int DateiStatus) {
    const std::size_t size = DateiStatus >= kPictureVersion ? kRecordSize : kRecordSizeOld;
    // With the whole record at hand no current value can show through, so the peeked bytes are
    // decoded directly. The peek does not advance the reader, hence the skip afterwards.
    if (const std::uint8_t* p = r.peek(size)) {
        const RecordBuf b(r, p, size);
        DecodeStempel(*this, b);
        r.skip(size);
    } else {
        // The current values are encoded first and the bytes still there are read over them. If
        // 300 bytes remain, offsets 0 to 299 come from the file and the rest decode to what the
        // object held.
        RecordBuf b(size);
        EncodeStempel(*this, b);
        b.readFrom(r);
        DecodeStempel(*this, b);
        // A record cut short by the end of the data ends the chain: no
        // successor can follow it.
        NachFSpeicher = false;
    }
    // Has to run after decoding, because Null is taken from the ZeiMX and ZeiMY just read into
    // ZeiL. It replaces the values the record supplied for Null and the two flags.
    if (DateiStatus <= 7) {
        BezText.ist = true;
        Null = TPoint{ZeiL.ZeiMX, ZeiL.ZeiMY};
        kmText.ist = false;
    }
    // The rule holder works through DumpStempel's field walk, so a field added to the layout is
    // presented to it as well. Notes land in the reader's Hinweise, which SkizzeLesen hands on.
    RegelHalter("Stempel", FIndex, "Stempel " + FIndex, r.Hinweise()).Halten([&](DumpWriter& d) {
        DumpStempel(d, *this);
    });
    // The picture is drawn no larger than the largest plot, as the dialog allows.
    if (const double max = BildFaktorMax(StempelBildBreite, StempelBildHoehe, regel::kPlotBreiteMax,
                                         regel::kPlotHoeheMax);
        StempelbildFaktor > max) {
        // The note is built before the assignment because it quotes the old factor.
        r.Hinweise().push_back("Stempel " + FIndex + ": StempelbildFaktor war " + WertText(StempelbildFaktor) +
                               ", das Bild von " + WertText(StempelBildBreite) + " × " + WertText(StempelBildHoehe) +
                               " Pixeln wäre größer als die größte Zeichenfläche (" +
                               WertText(regel::kPlotBreiteMax) + " × " + WertText(regel::kPlotHoeheMax) +
                               " mm); gesetzt auf " + WertText(max) + ".");
        StempelbildFaktor = max;
    }
    RahmenSetzNeu();
}

// Not const, since it renews NachFSpeicher from the link before encoding. A chain of three stamps
// stores 1, 1, 0, so SkizzeLesen stops after the third; a flag left from an earlier load could end
// the chain too soon.
void TStempel::SpeichernStempelDaten(BinWriter& w) {
    NachFSpeicher = FStempelNachF != nullptr;
    // Written in the current size whatever size the stamp was loaded from, so a reader must be
    // given a DateiStatus of at least kPictureVersion for it.
    RecordBuf b(kRecordSize);
    EncodeStempel(*this, b);
    b.writeTo(w);
}

// Passing kRecordSize brings the picture fields into the dump even for a stamp read from an older
// record.
void DumpStempel(DumpWriter& d, const TStempel& s) {
    DumpAtom(d, s.FIndex, s);
    stempelLayout(Dump{d, s.FIndex}, s, TStempel::kRecordSize);
}

} // namespace beb
