#include "core/tv/abschnitt.h"

#include "core/base/record_io.h"

namespace beb {

using record_io::Get;
using record_io::Put;

namespace {

// Fields shared by both layouts, at the same offsets up to Gleichlauf.
template <class IO, class A> void commonLayout(const IO& io, A& a, std::size_t o) {
    io.boolean(o + 0, a.ist);
    io.enum8(o + 1, a.Typ);
    io.i32(o + 4, a.NAxKabel);
    io.str(o + 8, TAbschnitt::kBezCap, a.AnfBez);
    io.real(o + 64, a.Anfkm);
    io.real(o + 72, a.AnfBkm);
    io.i32(o + 80, a.AnfAbstand);
    io.str(o + 84, TAbschnitt::kBezCap, a.EndBez);
    io.real(o + 136, a.Endkm);
    io.real(o + 144, a.EndBkm);
    io.i32(o + 152, a.EndAbstand);
    io.boolean(o + 156, a.Kabelseite);
    io.boolean(o + 157, a.Gleichlauf);
}

template <class IO, class A> void abschnittLayout(const IO& io, A& a, std::size_t o) {
    commonLayout(io, a, o);
    io.str(o + 158, kIDTextCap, a.TVBezugSignaltext);
    io.i32(o + 168, a.VFarbe);
    io.i32(o + 172, a.HFarbe);
}

// Files before version 13 have no reference signal.
template <class IO, class A> void abschnittV12Layout(const IO& io, A& a, std::size_t o) {
    commonLayout(io, a, o);
    io.i32(o + 160, a.VFarbe);
    io.i32(o + 164, a.HFarbe);
}

} // namespace

void TAbschnitt::encode(RecordBuf& b, std::size_t o) const { abschnittLayout(Put{b}, *this, o); }
void TAbschnitt::decode(const RecordBuf& b, std::size_t o) { abschnittLayout(Get{b}, *this, o); }
void TAbschnittV12::encode(RecordBuf& b, std::size_t o) const { abschnittV12Layout(Put{b}, *this, o); }
void TAbschnittV12::decode(const RecordBuf& b, std::size_t o) { abschnittV12Layout(Get{b}, *this, o); }

void TAbschnittV12::copyTo(TAbschnitt& a) const {
    a.Typ = Typ;
    a.NAxKabel = NAxKabel;
    a.AnfBez = AnfBez;
    a.Anfkm = Anfkm;
    a.AnfBkm = AnfBkm;
    a.AnfAbstand = AnfAbstand;
    a.EndBez = EndBez;
    a.Endkm = Endkm;
    a.EndBkm = EndBkm;
    a.EndAbstand = EndAbstand;
    a.Kabelseite = Kabelseite;
    a.Gleichlauf = Gleichlauf;
    a.VFarbe = VFarbe;
    a.HFarbe = HFarbe;
}

} // namespace beb
