#include "core/line/line_records.h"

#include "core/base/record_io.h"

namespace beb {

using record_io::Get;
using record_io::Put;

namespace {

template <class IO, class R> void planLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.Ist);
    io.boolean(o + 1, r.Steigung);
    io.str(o + 2, 50, r.StreckeLi);
    io.str(o + 53, 50, r.StreckeLi2);
    io.str(o + 104, 50, r.StreckeRe);
    io.str(o + 155, 50, r.StreckeRe2);
    io.i32(o + 208, r.GleisA);
    io.i32(o + 212, r.GleisB);
    io.i32(o + 216, r.GleisX);
    io.i32(o + 220, r.GleisY);
    io.i32(o + 224, r.GleisW);
    io.real(o + 232, r.Anfkm);
    io.real(o + 240, r.Endekm);
    io.real(o + 248, r.Bezugkm);
    io.real(o + 256, r.Startkm);
    io.i32(o + 264, r.VFarbe);
    io.i32(o + 268, r.HFarbe);
}

// Kappa, Gleis and Erder sections share the block of labels and kms at 8..151.
template <class IO, class R> void kmBlock(const IO& io, R& r, std::size_t o) {
    io.str(o + 8, 50, r.AnfBez);
    io.real(o + 64, r.Anfkm);
    io.real(o + 72, r.AnfBkm);
    io.str(o + 80, 50, r.EndBez);
    io.real(o + 136, r.Endkm);
    io.real(o + 144, r.EndBkm);
}

template <class IO, class R> void kappaLayout(const IO& io, R& r, std::size_t o) {
    io.real(o + 0, r.Kappa);
    kmBlock(io, r, o);
    io.i32(o + 152, r.NAx2Kappa);
    io.i32(o + 156, r.VFarbe);
    io.i32(o + 160, r.HFarbe);
}

template <class IO, class R> void gleisLayout(const IO& io, R& r, std::size_t o) {
    io.i32(o + 0, r.GleisAnzahl);
    io.i32(o + 4, r.Fahrltg);
    kmBlock(io, r, o);
    io.i32(o + 152, r.NAx2Gleis);
    io.i32(o + 156, r.VFarbe);
    io.i32(o + 160, r.HFarbe);
}

template <class IO, class R> void gleisS11Layout(const IO& io, R& r, std::size_t o) {
    io.i32(o + 0, r.GleisAnzahl);
    io.str(o + 4, 50, r.AnfBez);
    io.real(o + 56, r.Anfkm);
    io.real(o + 64, r.AnfBkm);
    io.str(o + 72, 50, r.EndBez);
    io.real(o + 128, r.Endkm);
    io.real(o + 136, r.EndBkm);
    io.i32(o + 144, r.NAx2Gleis);
    io.i32(o + 148, r.VFarbe);
    io.i32(o + 152, r.HFarbe);
}

template <class IO, class R> void seilLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.ErdSeil);
    io.str(o + 1, 50, r.AnfBez);
    io.real(o + 56, r.Anfkm);
    io.real(o + 64, r.AnfBkm);
    io.str(o + 72, 50, r.EndBez);
    io.real(o + 128, r.Endkm);
    io.real(o + 136, r.EndBkm);
    io.i32(o + 144, r.NAx1Seil);
    io.i32(o + 148, r.NAx2Seil);
    io.i32(o + 152, r.VFarbe);
    io.i32(o + 156, r.HFarbe);
}

template <class IO, class R> void erderLayout(const IO& io, R& r, std::size_t o) {
    io.real(o + 0, r.rXX);
    kmBlock(io, r, o);
    io.i32(o + 152, r.NAx11Erder);
    io.i32(o + 156, r.NAx2Erder);
    io.i32(o + 160, r.NAy11Erder);
    io.i32(o + 164, r.VFarbe);
    io.i32(o + 168, r.HFarbe);
}

template <class IO, class R> void fehlerLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.Ist);
    io.str(o + 1, 50, r.FehlerBez);
    io.real(o + 56, r.Fehlkm);
    io.real(o + 64, r.FehlBkm);
    io.real(o + 72, r.Differenzkm);
    io.i32(o + 80, r.NAxFehler);
    io.i32(o + 84, r.VFarbe);
    io.i32(o + 88, r.HFarbe);
}

} // namespace

void TPlanStrecke::encode(RecordBuf& b, std::size_t o) const { planLayout(Put{b}, *this, o); }
void TPlanStrecke::decode(const RecordBuf& b, std::size_t o) { planLayout(Get{b}, *this, o); }
void TKappaDaten::encode(RecordBuf& b, std::size_t o) const { kappaLayout(Put{b}, *this, o); }
void TKappaDaten::decode(const RecordBuf& b, std::size_t o) { kappaLayout(Get{b}, *this, o); }
void TGleisDaten::encode(RecordBuf& b, std::size_t o) const { gleisLayout(Put{b}, *this, o); }
void TGleisDaten::decode(const RecordBuf& b, std::size_t o) { gleisLayout(Get{b}, *this, o); }
void TGleisDatenS11::encode(RecordBuf& b, std::size_t o) const { gleisS11Layout(Put{b}, *this, o); }
void TGleisDatenS11::decode(const RecordBuf& b, std::size_t o) { gleisS11Layout(Get{b}, *this, o); }
void TSeilDaten::encode(RecordBuf& b, std::size_t o) const { seilLayout(Put{b}, *this, o); }
void TSeilDaten::decode(const RecordBuf& b, std::size_t o) { seilLayout(Get{b}, *this, o); }
void TErderDaten::encode(RecordBuf& b, std::size_t o) const { erderLayout(Put{b}, *this, o); }
void TErderDaten::decode(const RecordBuf& b, std::size_t o) { erderLayout(Get{b}, *this, o); }
void TkmFehler::encode(RecordBuf& b, std::size_t o) const { fehlerLayout(Put{b}, *this, o); }
void TkmFehler::decode(const RecordBuf& b, std::size_t o) { fehlerLayout(Get{b}, *this, o); }

std::int32_t GleisKlasseAusAnzahl(std::int32_t anzahl) {
    if (anzahl == 1) return kGleisEingleisig;
    if (anzahl == 2) return kGleisZweigleisig;
    if (anzahl >= 3 && anzahl <= 6) return kGleis3bis6;
    if (anzahl >= 7 && anzahl <= 40) return kGleisAb7;
    return kGleisZweigleisig;
}

} // namespace beb
