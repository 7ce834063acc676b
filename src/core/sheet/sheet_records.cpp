#include "core/sheet/schriftfeld.h"
#include "core/base/record_io.h"

namespace beb {

using record_io::Get;
using record_io::Put;

template <class IO, class R> void gesamtVerbLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.ist);
    io.str(o + 1, 2, r.GVText);
    io.str(o + 4, 120, r.EAnzeige);
    io.str(o + 125, 120, r.GVTechnik);
    io.str(o + 246, 250, r.GVAddB);
    io.str(o + 497, 250, r.GVAddK);
    io.i32(o + 748, r.GVGrenze);
    io.i32(o + 752, r.GVBetrieb);
    io.i32(o + 756, r.GVKurz);
    io.i32(o + 760, r.GVyAN);
    io.str(o + 764, 50, r.AnfBez);
    io.real(o + 816, r.GVBB);
    io.real(o + 824, r.AnfBkm);
    io.i32(o + 832, r.GVx1AN);
    io.str(o + 836, 50, r.EndBez);
    io.real(o + 888, r.GVKK);
    io.real(o + 896, r.EndBkm);
    io.i32(o + 904, r.GVx2AN);
    io.boolean(o + 908, r.GVZeile2AN);
    io.boolean(o + 909, r.ResGleichlauf);
    io.i32(o + 912, r.VGVFarbe);
    io.i32(o + 916, r.HGVFarbe);
}

void TGesamtVerb::encode(RecordBuf& b, std::size_t o) const { gesamtVerbLayout(Put{b}, *this, o); }
void TGesamtVerb::decode(const RecordBuf& b, std::size_t o) { gesamtVerbLayout(Get{b}, *this, o); }


template <class IO, class R> void indexSpalteLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.ist);
    io.str(o + 1, 6, r.IndexText);
    io.str(o + 8, 20, r.IndexDatum);
    io.i32(o + 32, r.res);
    io.real(o + 40, r.res1);
    io.real(o + 48, r.res2);
    io.i32(o + 56, r.IndexVFarbe);
    io.i32(o + 60, r.HFarbe);
}

void TIndexSpalte::encode(RecordBuf& b, std::size_t o) const { indexSpalteLayout(Put{b}, *this, o); }
void TIndexSpalte::decode(const RecordBuf& b, std::size_t o) { indexSpalteLayout(Get{b}, *this, o); }


template <class IO, class R> void aendZeileLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.ist);
    io.str(o + 1, 8, r.Bearber);
    io.str(o + 10, 8, r.Prafer);
    io.str(o + 19, 8, r.Abnahme);
    io.str(o + 28, 8, r.UebereinS);
    io.str(o + 37, 20, r.AendBeDatum);
    io.str(o + 58, 20, r.AendPrDatum);
    io.str(o + 79, 20, r.AendAbDatum);
    io.str(o + 100, 20, r.AendUeDatum);
    io.str(o + 121, 50, r.AendZeile1);
    io.str(o + 172, 50, r.AendZeile2);
    io.i32(o + 224, r.res);
    io.real(o + 232, r.res1);
    io.real(o + 240, r.res2);
    io.i32(o + 248, r.AendVFarbe);
    io.i32(o + 252, r.HFarbe);
}

void TAendZeile::encode(RecordBuf& b, std::size_t o) const { aendZeileLayout(Put{b}, *this, o); }
void TAendZeile::decode(const RecordBuf& b, std::size_t o) { aendZeileLayout(Get{b}, *this, o); }


template <class IO, class R> void aendSchriftLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.ist);
    io.boolean(o + 1, r.Durch);
    io.str(o + 2, 15, r.SchBearber);
    io.str(o + 18, 15, r.SchPrafer);
    io.str(o + 34, 20, r.SchBeDatum);
    io.str(o + 55, 20, r.SchPrDatum);
    io.str(o + 76, 50, r.SchAnlass);
    io.str(o + 127, 50, r.SchZeile1);
    io.str(o + 178, 50, r.SchZeile2);
    io.i32(o + 232, r.x);
    io.i32(o + 236, r.y);
    io.i32(o + 240, r.w);
    io.real(o + 248, r.res1);
    io.real(o + 256, r.res2);
    io.i32(o + 264, r.VSchFarbe);
    io.i32(o + 268, r.HSchFarbe);
}

void TAendSchrift::encode(RecordBuf& b, std::size_t o) const { aendSchriftLayout(Put{b}, *this, o); }
void TAendSchrift::decode(const RecordBuf& b, std::size_t o) { aendSchriftLayout(Get{b}, *this, o); }


template <class IO, class R> void inhaltZeileLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.Ist);
    io.str(o + 1, 100, r.InhText);
    io.str(o + 102, 20, r.InhDatum);
    io.str(o + 123, 20, r.InhAnlage);
    io.i32(o + 144, r.Nummer);
    io.i32(o + 148, r.Seitenzahl);
    io.i32(o + 152, r.IArt);
    io.i32(o + 156, r.res);
    io.real(o + 160, r.res1);
    io.i32(o + 168, r.InhaltVFarbe);
    io.i32(o + 172, r.InhaltHFarbe);
}

void TInhaltZeile::encode(RecordBuf& b, std::size_t o) const { inhaltZeileLayout(Put{b}, *this, o); }
void TInhaltZeile::decode(const RecordBuf& b, std::size_t o) { inhaltZeileLayout(Get{b}, *this, o); }


} // namespace beb
