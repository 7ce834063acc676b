/*
 * Maps section records to and from fixed byte positions in a buffer. One layout template per
 * record form names the offsets, and the io object passed in decides whether the fields are
 * written, read or dumped, so the directions cannot drift apart. Both forms share their leading
 * part and differ in the tail. An old record is decoded into its own type and then carried into
 * the current one by copyTo.
 */
#include "core/tv/abschnitt.h"

#include "core/base/record_io.h"

namespace beb {

using record_io::Dump;
using record_io::Get;
using record_io::Put;

namespace {

// Fields shared by both layouts, at the same offsets up to Gleichlauf.
template <class IO, class A> void commonLayout(const IO& io, A& a, std::size_t o) {
    io.boolean(o + 0, BEB_FIELD(a, ist));
    io.enum8(o + 1, BEB_FIELD(a, Typ));
    io.i32(o + 4, BEB_FIELD(a, NAxKabel));
    // A Pascal string[50] takes 51 bytes, length byte included: 8 + 51 = 59, padded to 64 so that
    // the double after it is aligned.
    io.str(o + 8, TAbschnitt::kBezCap, BEB_FIELD(a, AnfBez));
    io.real(o + 64, BEB_FIELD(a, Anfkm));
    io.real(o + 72, BEB_FIELD(a, AnfBkm));
    io.i32(o + 80, BEB_FIELD(a, AnfAbstand));
    io.str(o + 84, TAbschnitt::kBezCap, BEB_FIELD(a, EndBez));
    io.real(o + 136, BEB_FIELD(a, Endkm));
    io.real(o + 144, BEB_FIELD(a, EndBkm));
    io.i32(o + 152, BEB_FIELD(a, EndAbstand));
    io.boolean(o + 156, BEB_FIELD(a, Kabelseite));
    io.boolean(o + 157, BEB_FIELD(a, Gleichlauf));
}

template <class IO, class A> void abschnittLayout(const IO& io, A& a, std::size_t o) {
    commonLayout(io, a, o);
    io.str(o + 158, kIDTextCap, BEB_FIELD(a, TVBezugSignaltext));
    // The string[7] ends at 158 + 8 = 166, and the colours start at the next multiple of four,
    // 168.
    io.i32(o + 168, BEB_FIELD(a, VFarbe));
    io.i32(o + 172, BEB_FIELD(a, HFarbe));
}

// Files before version 13 have no reference signal.
template <class IO, class A> void abschnittV12Layout(const IO& io, A& a, std::size_t o) {
    // Without the identifier the colours follow the flags directly: 158 rounds up to 160.
    commonLayout(io, a, o);
    io.i32(o + 160, BEB_FIELD(a, VFarbe));
    io.i32(o + 164, BEB_FIELD(a, HFarbe));
}

} // namespace

void TAbschnitt::encode(RecordBuf& b, std::size_t o) const { abschnittLayout(Put{b}, *this, o); }
void TAbschnitt::decode(const RecordBuf& b, std::size_t o) { abschnittLayout(Get{b}, *this, o); }
void TAbschnitt::dump(DumpWriter& d, const std::string& k) const { abschnittLayout(Dump{d, k}, *this, 0); }
void TAbschnittV12::encode(RecordBuf& b, std::size_t o) const { abschnittV12Layout(Put{b}, *this, o); }
void TAbschnittV12::decode(const RecordBuf& b, std::size_t o) { abschnittV12Layout(Get{b}, *this, o); }

// Copies member by member, so the colours' different offsets in the two forms do not matter.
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
