/*
 * Maps five title-block records to and from fixed byte positions in a record buffer. Each record
 * has one layout template that lists its fields with offset, width and kind, and its encode,
 * decode and dump run that template with a Put, Get or Dump object. Because the three share one
 * list, they cannot drift apart in field order or width. Offsets are relative to the start o that
 * the caller passes, so a record can sit inside a larger one.
 */
#include "core/sheet/schriftfeld.h"
#include "core/base/record_io.h"

namespace beb {

using record_io::Dump;
using record_io::Get;
using record_io::Put;

// A string of length n reserves n + 1 bytes: GVText starts at 1 with length 2, so EAnzeige follows
// at 4, and 4 + 121 gives 125 for GVTechnik. An i32 starts at a multiple of 4 and a real at a
// multiple of 8, which leaves unused bytes such as 815 between AnfBez and GVBB. Moving or resizing
// a field changes what already encoded records decode to.
template <class IO, class R> void gesamtVerbLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, ist));
    io.str(o + 1, 2, BEB_FIELD(r, GVText));
    io.str(o + 4, 120, BEB_FIELD(r, EAnzeige));
    io.str(o + 125, 120, BEB_FIELD(r, GVTechnik));
    io.str(o + 246, 250, BEB_FIELD(r, GVAddB));
    io.str(o + 497, 250, BEB_FIELD(r, GVAddK));
    io.i32(o + 748, BEB_FIELD(r, GVGrenze));
    io.i32(o + 752, BEB_FIELD(r, GVBetrieb));
    io.i32(o + 756, BEB_FIELD(r, GVKurz));
    io.i32(o + 760, BEB_FIELD(r, GVyAN));
    io.str(o + 764, 50, BEB_FIELD(r, AnfBez));
    io.real(o + 816, BEB_FIELD(r, GVBB));
    io.real(o + 824, BEB_FIELD(r, AnfBkm));
    io.i32(o + 832, BEB_FIELD(r, GVx1AN));
    io.str(o + 836, 50, BEB_FIELD(r, EndBez));
    io.real(o + 888, BEB_FIELD(r, GVKK));
    io.real(o + 896, BEB_FIELD(r, EndBkm));
    io.i32(o + 904, BEB_FIELD(r, GVx2AN));
    io.boolean(o + 908, BEB_FIELD(r, GVZeile2AN));
    io.boolean(o + 909, BEB_FIELD(r, ResGleichlauf));
    // The two booleans before it end at byte 909, so 910 and 911 stay unused to bring this field
    // to a multiple of 4.
    io.i32(o + 912, BEB_FIELD(r, VGVFarbe));
    io.i32(o + 916, BEB_FIELD(r, HGVFarbe));
}

// R is deduced as const here and in dump but as non-const in decode, so one template body can both
// read and fill the record.
void TGesamtVerb::encode(RecordBuf& b, std::size_t o) const { gesamtVerbLayout(Put{b}, *this, o); }
void TGesamtVerb::decode(const RecordBuf& b, std::size_t o) { gesamtVerbLayout(Get{b}, *this, o); }
// No buffer takes part in a dump, so the start offset is simply 0.
void TGesamtVerb::dump(DumpWriter& d, const std::string& k) const { gesamtVerbLayout(Dump{d, k}, *this, 0); }


template <class IO, class R> void indexSpalteLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, ist));
    io.str(o + 1, 6, BEB_FIELD(r, IndexText));
    io.str(o + 8, 20, BEB_FIELD(r, IndexDatum));
    // IndexDatum reserves 21 bytes from 8 and ends at 28, so this field moves up to 32. It ends at
    // 35, and res1 waits for the next multiple of 8, which is 40.
    io.i32(o + 32, BEB_FIELD(r, res));
    io.real(o + 40, BEB_FIELD(r, res1));
    io.real(o + 48, BEB_FIELD(r, res2));
    io.i32(o + 56, BEB_FIELD(r, IndexVFarbe));
    io.i32(o + 60, BEB_FIELD(r, HFarbe));
}

void TIndexSpalte::encode(RecordBuf& b, std::size_t o) const { indexSpalteLayout(Put{b}, *this, o); }
void TIndexSpalte::decode(const RecordBuf& b, std::size_t o) { indexSpalteLayout(Get{b}, *this, o); }
void TIndexSpalte::dump(DumpWriter& d, const std::string& k) const { indexSpalteLayout(Dump{d, k}, *this, 0); }


template <class IO, class R> void aendZeileLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, ist));
    io.str(o + 1, 8, BEB_FIELD(r, Bearber));
    io.str(o + 10, 8, BEB_FIELD(r, Prafer));
    io.str(o + 19, 8, BEB_FIELD(r, Abnahme));
    io.str(o + 28, 8, BEB_FIELD(r, UebereinS));
    io.str(o + 37, 20, BEB_FIELD(r, AendBeDatum));
    io.str(o + 58, 20, BEB_FIELD(r, AendPrDatum));
    io.str(o + 79, 20, BEB_FIELD(r, AendAbDatum));
    io.str(o + 100, 20, BEB_FIELD(r, AendUeDatum));
    io.str(o + 121, 50, BEB_FIELD(r, AendZeile1));
    io.str(o + 172, 50, BEB_FIELD(r, AendZeile2));
    // The strings before it follow each other without a gap up to byte 222 (172 + 51 = 223), so
    // one byte is skipped to reach 224.
    io.i32(o + 224, BEB_FIELD(r, res));
    io.real(o + 232, BEB_FIELD(r, res1));
    io.real(o + 240, BEB_FIELD(r, res2));
    io.i32(o + 248, BEB_FIELD(r, AendVFarbe));
    io.i32(o + 252, BEB_FIELD(r, HFarbe));
}

void TAendZeile::encode(RecordBuf& b, std::size_t o) const { aendZeileLayout(Put{b}, *this, o); }
void TAendZeile::decode(const RecordBuf& b, std::size_t o) { aendZeileLayout(Get{b}, *this, o); }
void TAendZeile::dump(DumpWriter& d, const std::string& k) const { aendZeileLayout(Dump{d, k}, *this, 0); }


template <class IO, class R> void aendSchriftLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, ist));
    io.boolean(o + 1, BEB_FIELD(r, Durch));
    io.str(o + 2, 15, BEB_FIELD(r, SchBearber));
    io.str(o + 18, 15, BEB_FIELD(r, SchPrafer));
    io.str(o + 34, 20, BEB_FIELD(r, SchBeDatum));
    io.str(o + 55, 20, BEB_FIELD(r, SchPrDatum));
    io.str(o + 76, 50, BEB_FIELD(r, SchAnlass));
    io.str(o + 127, 50, BEB_FIELD(r, SchZeile1));
    io.str(o + 178, 50, BEB_FIELD(r, SchZeile2));
    // The last string reserves 178 to 228, so three bytes are skipped to put x on 232.
    io.i32(o + 232, BEB_FIELD(r, x));
    io.i32(o + 236, BEB_FIELD(r, y));
    io.i32(o + 240, BEB_FIELD(r, w));
    io.real(o + 248, BEB_FIELD(r, res1));
    io.real(o + 256, BEB_FIELD(r, res2));
    io.i32(o + 264, BEB_FIELD(r, VSchFarbe));
    io.i32(o + 268, BEB_FIELD(r, HSchFarbe));
}

void TAendSchrift::encode(RecordBuf& b, std::size_t o) const { aendSchriftLayout(Put{b}, *this, o); }
void TAendSchrift::decode(const RecordBuf& b, std::size_t o) { aendSchriftLayout(Get{b}, *this, o); }
void TAendSchrift::dump(DumpWriter& d, const std::string& k) const { aendSchriftLayout(Dump{d, k}, *this, 0); }


template <class IO, class R> void inhaltZeileLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(r, Ist));
    io.str(o + 1, 100, BEB_FIELD(r, InhText));
    io.str(o + 102, 20, BEB_FIELD(r, InhDatum));
    io.str(o + 123, 20, BEB_FIELD(r, InhAnlage));
    io.i32(o + 144, BEB_FIELD(r, Nummer));
    io.i32(o + 148, BEB_FIELD(r, Seitenzahl));
    io.i32(o + 152, BEB_FIELD(r, IArt));
    io.i32(o + 156, BEB_FIELD(r, res));
    // Four i32 fields from 144 fill exactly 16 bytes, so this real lands on 160, already a
    // multiple of 8.
    io.real(o + 160, BEB_FIELD(r, res1));
    io.i32(o + 168, BEB_FIELD(r, InhaltVFarbe));
    io.i32(o + 172, BEB_FIELD(r, InhaltHFarbe));
}

void TInhaltZeile::encode(RecordBuf& b, std::size_t o) const { inhaltZeileLayout(Put{b}, *this, o); }
void TInhaltZeile::decode(const RecordBuf& b, std::size_t o) { inhaltZeileLayout(Get{b}, *this, o); }
void TInhaltZeile::dump(DumpWriter& d, const std::string& k) const { inhaltZeileLayout(Dump{d, k}, *this, 0); }


} // namespace beb
