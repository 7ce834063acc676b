/*
 * Fixes the byte offsets of the label, wing and track leg records. A record's offsets stand once,
 * in a layout template that takes an IO object: encode runs it with Put, decode with Get and dump
 * with Dump, so the three cannot disagree about a field. A field added here must keep within the
 * record's kSize and leave the other offsets alone, or records written before no longer read back.
 */
#include "core/base/types.h"
#include "core/base/record_io.h"

namespace beb {

using record_io::Dump;
using record_io::Get;
using record_io::Put;

// Gaps between offsets belong to the record: Lang ends at 76 and the eight-byte km starts at 80,
// and the last field ends at 100 although the record takes 104.
template <class IO, class R> void bezTextLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, ist));
    io.boolean(o + 1, BEB_FIELD(r, durchstr));
    io.str(o + 2, 50, BEB_FIELD(r, t));
    io.i32(o + 56, BEB_FIELD(r, x));
    io.i32(o + 60, BEB_FIELD(r, y));
    io.i32(o + 64, BEB_FIELD(r, w));
    io.i32(o + 68, BEB_FIELD(r, h));
    io.i32(o + 72, BEB_FIELD(r, Lang));
    io.real(o + 80, BEB_FIELD(r, km));
    io.i32(o + 88, BEB_FIELD(r, Winkel));
    io.i32(o + 92, BEB_FIELD(r, Farbe));
    io.i32(o + 96, BEB_FIELD(r, HFarbe));
}

void TBezText::encode(RecordBuf& b, std::size_t o) const { bezTextLayout(Put{b}, *this, o); }
void TBezText::decode(const RecordBuf& b, std::size_t o) { bezTextLayout(Get{b}, *this, o); }
void TBezText::dump(DumpWriter& d, const std::string& k) const { bezTextLayout(Dump{d, k}, *this, 0); }

template <class IO, class R> void fluegelLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, Ist));
    io.i32(o + 4, BEB_FIELD(r, Status));
    io.i32(o + 8, BEB_FIELD(r, VFarbe));
    io.i32(o + 12, BEB_FIELD(r, HFarbe));
}

void TFluegel::encode(RecordBuf& b, std::size_t o) const { fluegelLayout(Put{b}, *this, o); }
void TFluegel::decode(const RecordBuf& b, std::size_t o) { fluegelLayout(Get{b}, *this, o); }
void TFluegel::dump(DumpWriter& d, const std::string& k) const { fluegelLayout(Dump{d, k}, *this, 0); }

template <class IO, class R> void glSchLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, ist));
    io.i32(o + 4, BEB_FIELD(r, x));
    io.i32(o + 8, BEB_FIELD(r, y));
    io.i32(o + 12, BEB_FIELD(r, echtx));
    io.i32(o + 16, BEB_FIELD(r, echty));
    io.i32(o + 20, BEB_FIELD(r, Winkel));
    io.real(o + 24, BEB_FIELD(r, Lang));
    io.enum8(o + 32, BEB_FIELD(r, GleisArt));
    io.str(o + 33, 7, BEB_FIELD(r, Nachbar));
    io.i32(o + 44, BEB_FIELD(r, VFarbe));
    io.i32(o + 48, BEB_FIELD(r, HFarbe));
    // The nested record takes 16 bytes, 52 to 67, so KMS follows at 68.
    io.rec(o + 52, BEB_FIELD(r, UnKreuz));
    io.u8(o + 68, BEB_FIELD(r, KMS));
}

void TGlSch::encode(RecordBuf& b, std::size_t o) const { glSchLayout(Put{b}, *this, o); }
void TGlSch::decode(const RecordBuf& b, std::size_t o) { glSchLayout(Get{b}, *this, o); }
void TGlSch::dump(DumpWriter& d, const std::string& k) const { glSchLayout(Dump{d, k}, *this, 0); }

} // namespace beb
