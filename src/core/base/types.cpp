#include "core/base/types.h"
#include "core/base/record_io.h"

namespace beb {

using record_io::Get;
using record_io::Put;

template <class IO, class R> void bezTextLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.ist);
    io.boolean(o + 1, r.durchstr);
    io.str(o + 2, 50, r.t);
    io.i32(o + 56, r.x);
    io.i32(o + 60, r.y);
    io.i32(o + 64, r.w);
    io.i32(o + 68, r.h);
    io.i32(o + 72, r.Lang);
    io.real(o + 80, r.km);
    io.i32(o + 88, r.Winkel);
    io.i32(o + 92, r.Farbe);
    io.i32(o + 96, r.HFarbe);
}

void TBezText::encode(RecordBuf& b, std::size_t o) const { bezTextLayout(Put{b}, *this, o); }
void TBezText::decode(const RecordBuf& b, std::size_t o) { bezTextLayout(Get{b}, *this, o); }


template <class IO, class R> void fluegelLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.Ist);
    io.i32(o + 4, r.Status);
    io.i32(o + 8, r.VFarbe);
    io.i32(o + 12, r.HFarbe);
}

void TFluegel::encode(RecordBuf& b, std::size_t o) const { fluegelLayout(Put{b}, *this, o); }
void TFluegel::decode(const RecordBuf& b, std::size_t o) { fluegelLayout(Get{b}, *this, o); }


template <class IO, class R> void glSchLayout(const IO& io, R& r, std::size_t o) {
    io.boolean(o + 0, r.ist);
    io.i32(o + 4, r.x);
    io.i32(o + 8, r.y);
    io.i32(o + 12, r.echtx);
    io.i32(o + 16, r.echty);
    io.i32(o + 20, r.Winkel);
    io.real(o + 24, r.Lang);
    io.enum8(o + 32, r.GleisArt);
    io.str(o + 33, 7, r.Nachbar);
    io.i32(o + 44, r.VFarbe);
    io.i32(o + 48, r.HFarbe);
    io.rec(o + 52, r.UnKreuz);
    io.u8(o + 68, r.KMS);
}

void TGlSch::encode(RecordBuf& b, std::size_t o) const { glSchLayout(Put{b}, *this, o); }
void TGlSch::decode(const RecordBuf& b, std::size_t o) { glSchLayout(Get{b}, *this, o); }


} // namespace beb
