/*
 * Maps the line's data records to fixed byte positions. One layout template per record names the
 * fields with their offsets, and encode, decode and dump run that same template with Put, Get or
 * Dump as the io argument. Writing and reading thus cannot drift apart, but moving an offset
 * changes the stored format in both directions. Offsets count from o, the start of the record in
 * the buffer. A last function sorts a number of tracks into a track class.
 */
#include "core/line/line_records.h"

#include "core/base/record_io.h"

namespace beb {

using record_io::Dump;
using record_io::Get;
using record_io::Put;

namespace {

// Each 50-character text takes 51 bytes, so the four start at 2, 53, 104 and 155 and end before
// 206. The numbers then start at multiples of their size: the integers at 208, and the reals at
// 232 although the integers end at 228. These gaps belong to the format and must stay.
template <class IO, class R> void planLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, Ist));
    io.boolean(o + 1, BEB_FIELD(r, Steigung));
    io.str(o + 2, 50, BEB_FIELD(r, StreckeLi));
    io.str(o + 53, 50, BEB_FIELD(r, StreckeLi2));
    io.str(o + 104, 50, BEB_FIELD(r, StreckeRe));
    io.str(o + 155, 50, BEB_FIELD(r, StreckeRe2));
    io.i32(o + 208, BEB_FIELD(r, GleisA));
    io.i32(o + 212, BEB_FIELD(r, GleisB));
    io.i32(o + 216, BEB_FIELD(r, GleisX));
    io.i32(o + 220, BEB_FIELD(r, GleisY));
    io.i32(o + 224, BEB_FIELD(r, GleisW));
    io.real(o + 232, BEB_FIELD(r, Anfkm));
    io.real(o + 240, BEB_FIELD(r, Endekm));
    io.real(o + 248, BEB_FIELD(r, Bezugkm));
    io.real(o + 256, BEB_FIELD(r, Startkm));
    io.i32(o + 264, BEB_FIELD(r, VFarbe));
    io.i32(o + 268, BEB_FIELD(r, HFarbe));
}

// Kappa, Gleis and Erder sections share the block of labels and kms at 8..151.
template <class IO, class R> void kmBlock(const IO& io, R& r, std::size_t o) {
    // The offsets count from the start of the whole record, not of this block, so callers pass on
    // their own o unchanged. The text at 8 ends before 59, and the next real waits until 64.
    io.str(o + 8, 50, BEB_FIELD(r, AnfBez));
    io.real(o + 64, BEB_FIELD(r, Anfkm));
    io.real(o + 72, BEB_FIELD(r, AnfBkm));
    io.str(o + 80, 50, BEB_FIELD(r, EndBez));
    io.real(o + 136, BEB_FIELD(r, Endkm));
    io.real(o + 144, BEB_FIELD(r, EndBkm));
}

// The real fills bytes 0 to 7 ahead of the shared block, and the integers continue at 152; the
// fields end at 164.
template <class IO, class R> void kappaLayout(const IO& io, R& r, std::size_t o) {
    io.real(o + 0, BEB_FIELD(r, Kappa));
    kmBlock(io, r, o);
    io.i32(o + 152, BEB_FIELD(r, NAx2Kappa));
    io.i32(o + 156, BEB_FIELD(r, VFarbe));
    io.i32(o + 160, BEB_FIELD(r, HFarbe));
}

// Two integers fill the 8 bytes ahead of the shared block, so its offsets fit here as well.
template <class IO, class R> void gleisLayout(const IO& io, R& r, std::size_t o) {
    io.i32(o + 0, BEB_FIELD(r, GleisAnzahl));
    io.i32(o + 4, BEB_FIELD(r, Fahrltg));
    kmBlock(io, r, o);
    io.i32(o + 152, BEB_FIELD(r, NAx2Gleis));
    io.i32(o + 156, BEB_FIELD(r, VFarbe));
    io.i32(o + 160, BEB_FIELD(r, HFarbe));
}

// This layout has no Fahrltg, so the first text follows at 4 and the later fields lie 8 bytes
// lower than in gleisLayout: Anfkm is at 56 instead of 64. kmBlock therefore cannot be used, and
// the fields end at 156 instead of 164.
template <class IO, class R> void gleisS11Layout(const IO& io, R& r, std::size_t o) {
    io.i32(o + 0, BEB_FIELD(r, GleisAnzahl));
    io.str(o + 4, 50, BEB_FIELD(r, AnfBez));
    io.real(o + 56, BEB_FIELD(r, Anfkm));
    io.real(o + 64, BEB_FIELD(r, AnfBkm));
    io.str(o + 72, 50, BEB_FIELD(r, EndBez));
    io.real(o + 128, BEB_FIELD(r, Endkm));
    io.real(o + 136, BEB_FIELD(r, EndBkm));
    io.i32(o + 144, BEB_FIELD(r, NAx2Gleis));
    io.i32(o + 148, BEB_FIELD(r, VFarbe));
    io.i32(o + 152, BEB_FIELD(r, HFarbe));
}

// With a one-byte flag in front, the text starts at 1 and ends before 52, and the reals go on at
// 56. The kilometre fields thus sit 8 bytes lower than in kmBlock and are listed separately.
template <class IO, class R> void seilLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, ErdSeil));
    io.str(o + 1, 50, BEB_FIELD(r, AnfBez));
    io.real(o + 56, BEB_FIELD(r, Anfkm));
    io.real(o + 64, BEB_FIELD(r, AnfBkm));
    io.str(o + 72, 50, BEB_FIELD(r, EndBez));
    io.real(o + 128, BEB_FIELD(r, Endkm));
    io.real(o + 136, BEB_FIELD(r, EndBkm));
    io.i32(o + 144, BEB_FIELD(r, NAx1Seil));
    io.i32(o + 148, BEB_FIELD(r, NAx2Seil));
    io.i32(o + 152, BEB_FIELD(r, VFarbe));
    io.i32(o + 156, BEB_FIELD(r, HFarbe));
}

// Three integers follow the shared block here, which moves the two colours to 164 and 168, where
// kappaLayout has them at 156 and 160.
template <class IO, class R> void erderLayout(const IO& io, R& r, std::size_t o) {
    io.real(o + 0, BEB_FIELD(r, rXX));
    kmBlock(io, r, o);
    io.i32(o + 152, BEB_FIELD(r, NAx11Erder));
    io.i32(o + 156, BEB_FIELD(r, NAx2Erder));
    io.i32(o + 160, BEB_FIELD(r, NAy11Erder));
    io.i32(o + 164, BEB_FIELD(r, VFarbe));
    io.i32(o + 168, BEB_FIELD(r, HFarbe));
}

// A fault has one location, so there is a single label with its two kilometre values and no end
// part; the fields end at 92.
template <class IO, class R> void fehlerLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, Ist));
    io.str(o + 1, 50, BEB_FIELD(r, FehlerBez));
    io.real(o + 56, BEB_FIELD(r, Fehlkm));
    io.real(o + 64, BEB_FIELD(r, FehlBkm));
    io.real(o + 72, BEB_FIELD(r, Differenzkm));
    io.i32(o + 80, BEB_FIELD(r, NAxFehler));
    io.i32(o + 84, BEB_FIELD(r, VFarbe));
    io.i32(o + 88, BEB_FIELD(r, HFarbe));
}

} // namespace

void TPlanStrecke::encode(RecordBuf& b, std::size_t o) const { planLayout(Put{b}, *this, o); }
void TPlanStrecke::decode(const RecordBuf& b, std::size_t o) { planLayout(Get{b}, *this, o); }
// A dump has no position in a buffer, so it passes 0 as the offset.
void TPlanStrecke::dump(DumpWriter& d, const std::string& k) const { planLayout(Dump{d, k}, *this, 0); }
void TKappaDaten::encode(RecordBuf& b, std::size_t o) const { kappaLayout(Put{b}, *this, o); }
void TKappaDaten::decode(const RecordBuf& b, std::size_t o) { kappaLayout(Get{b}, *this, o); }
void TKappaDaten::dump(DumpWriter& d, const std::string& k) const { kappaLayout(Dump{d, k}, *this, 0); }
void TGleisDaten::encode(RecordBuf& b, std::size_t o) const { gleisLayout(Put{b}, *this, o); }
void TGleisDaten::decode(const RecordBuf& b, std::size_t o) { gleisLayout(Get{b}, *this, o); }
void TGleisDaten::dump(DumpWriter& d, const std::string& k) const { gleisLayout(Dump{d, k}, *this, 0); }
void TGleisDatenS11::encode(RecordBuf& b, std::size_t o) const { gleisS11Layout(Put{b}, *this, o); }
void TGleisDatenS11::decode(const RecordBuf& b, std::size_t o) { gleisS11Layout(Get{b}, *this, o); }
void TSeilDaten::encode(RecordBuf& b, std::size_t o) const { seilLayout(Put{b}, *this, o); }
void TSeilDaten::decode(const RecordBuf& b, std::size_t o) { seilLayout(Get{b}, *this, o); }
void TSeilDaten::dump(DumpWriter& d, const std::string& k) const { seilLayout(Dump{d, k}, *this, 0); }
void TErderDaten::encode(RecordBuf& b, std::size_t o) const { erderLayout(Put{b}, *this, o); }
void TErderDaten::decode(const RecordBuf& b, std::size_t o) { erderLayout(Get{b}, *this, o); }
void TErderDaten::dump(DumpWriter& d, const std::string& k) const { erderLayout(Dump{d, k}, *this, 0); }
void TkmFehler::encode(RecordBuf& b, std::size_t o) const { fehlerLayout(Put{b}, *this, o); }
void TkmFehler::decode(const RecordBuf& b, std::size_t o) { fehlerLayout(Get{b}, *this, o); }
void TkmFehler::dump(DumpWriter& d, const std::string& k) const { fehlerLayout(Dump{d, k}, *this, 0); }

// Counts outside 1 to 40 fall back to the two-track class: 6 gives kGleis3bis6, 7 gives kGleisAb7,
// and both 0 and 41 give kGleisZweigleisig.
std::int32_t GleisKlasseAusAnzahl(std::int32_t anzahl) {
    if (anzahl == 1) return kGleisEingleisig;
    if (anzahl == 2) return kGleisZweigleisig;
    if (anzahl >= 3 && anzahl <= 6) return kGleis3bis6;
    if (anzahl >= 7 && anzahl <= 40) return kGleisAb7;
    return kGleisZweigleisig;
}

} // namespace beb
