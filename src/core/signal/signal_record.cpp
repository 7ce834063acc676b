/*
 * Holds the byte layout of a signal once and uses it for writing, reading and dumping.
 * recordLayout ties each field to an offset, and the io object passed in decides what happens to
 * it, so the three uses cannot drift apart. The atom part precedes these bytes and must be handled
 * first. Older files contain only a leading part of the record; loading lays it over the current
 * values, applies the number rules, adjusts what the old version lacked and then rebuilds the
 * frame.
 */
#include "core/base/errors.h"
#include "core/base/record_io.h"
#include "core/dialogs/value_rules.h"
#include "core/signal/signal.h"
#include "core/signal/signal_dump.h"


namespace beb {

namespace {

// Offsets in the record after the 225-byte element base.
constexpr std::size_t kBase = TAtom::kAtomDatenSize;
// Offsets are written as positions in the whole record less the base: with a base of 225, SMast
// starts at 0 and SAntrieb at 297 - 225 = 72.
constexpr std::size_t oSMast = 225 - kBase;
constexpr std::size_t oSAntrieb = 297 - kBase;
constexpr std::size_t oSiArt = 481 - kBase;
constexpr std::size_t oNachFSpeicher = 482 - kBase;
constexpr std::size_t oNachbarKabt = 483 - kBase;
constexpr std::size_t oSKabel = 491 - kBase;
constexpr std::size_t orfZeigen = 731 - kBase;
constexpr std::size_t oNAxrF = 732 - kBase;
constexpr std::size_t oNAyrF = 736 - kBase;
constexpr std::size_t orFFaktor = 740 - kBase;
constexpr std::size_t oFeldstarkZeigen = 744 - kBase;
constexpr std::size_t oNAxFeldStark = 745 - kBase;
constexpr std::size_t oNAyFeldStark = 749 - kBase;
constexpr std::size_t oKabelBezZeigen = 753 - kBase;
constexpr std::size_t oKabelBez = 754 - kBase;
constexpr std::size_t oKennzahlZeigen = 805 - kBase;
constexpr std::size_t oNAySigTab = 806 - kBase;
constexpr std::size_t oKabelueberKZ = 810 - kBase;

// Cable-type indices of files before version 18, stored value 1..29.
constexpr std::int32_t kOldCurve[30] = {0,  4,  5,  6,  7,  8,  9,  10, 11, 12, 22, 23, 0,  0,  0,
                                        0,  0,  0,  3,  2,  1,  13, 14, 15, 16, 17, 18, 19, 20, 21};

} // namespace

// Each size ends on a field boundary: 744 just after rFFaktor (740 + 4), 806 after KennzahlZeigen,
// 810 after NAySigTab. A new field can therefore only be appended.
std::size_t TSignal::RecordSize(int DateiStatus) {
    if (DateiStatus >= 18) return 811;
    if (DateiStatus >= 13) return 810;
    if (DateiStatus >= 10) return 806;
    if (DateiStatus >= 9) return 805;
    return 744;
}

std::int32_t TSignal::AlterKurvenIndex(std::int32_t stored) {
    // For example 10 becomes 22, 18 becomes 3, and 12 to 17 become 0. Values outside the table
    // pass unchanged.
    if (stored >= 1 && stored <= 29) return kOldCurve[stored];
    return stored;
}

template <class IO, class S> void TSignal::recordLayout(const IO& io, S& s) {
    io.rec(oSMast, BEB_FIELD(s, SMast));
    io.rec(oSAntrieb, BEB_FIELD(s, SAntrieb));
    io.enum8(oSiArt, BEB_FIELD(s, SiArt)); // kept even outside 12..22
    io.boolean(oNachFSpeicher, BEB_FIELD(s, NachFSpeicher));
    io.str(oNachbarKabt, kIDTextCap, BEB_FIELD(s, NachbarKabt));
    io.rec(oSKabel, BEB_FIELD(s, SKabel));
    io.boolean(orfZeigen, BEB_FIELD(s, rfZeigen));
    io.i32(oNAxrF, BEB_FIELD(s, NAxrF));
    io.i32(oNAyrF, BEB_FIELD(s, NAyrF));
    io.i32(orFFaktor, BEB_FIELD(s, rFFaktor));
    io.boolean(oFeldstarkZeigen, BEB_FIELD(s, FeldstarkZeigen));
    io.i32(oNAxFeldStark, BEB_FIELD(s, NAxFeldStark));
    io.i32(oNAyFeldStark, BEB_FIELD(s, NAyFeldStark));
    io.boolean(oKabelBezZeigen, BEB_FIELD(s, KabelBezZeigen));
    io.str(oKabelBez, 50, BEB_FIELD(s, KabelBez));
    io.boolean(oKennzahlZeigen, BEB_FIELD(s, KennzahlZeigen));
    io.i32(oNAySigTab, BEB_FIELD(s, NAySigTab));
    io.boolean(oKabelueberKZ, BEB_FIELD(s, KabelueberKZ));
}

void TSignal::encodeRecord(RecordBuf& b) const { recordLayout(record_io::Put{b}, *this); }

void DumpSignal(DumpWriter& d, const TSignal& s) {
    DumpAtom(d, s.FIndex, s);
    TSignal::recordLayout(record_io::Dump{d, s.FIndex}, s);
}

void TSignal::SpeichernSignalDaten(BinWriter& w) {
    SpeichernAtomDaten(w);
    // Derived from the pointer right before encoding, because the record holds only whether there
    // is one.
    NachFSpeicher = FSINachF != nullptr;
    RecordBuf b(kRecordSize - kBase);
    encodeRecord(b);
    b.writeTo(w);
}

SignalEingaben SignalEingabenVon(TSignal& s) {
    // The mark is taken off while the bytes are made, so selecting a signal does not count as a
    // change of its inputs. The two values returned beside them are not in recordLayout.
    const bool markiert = s.Marked();
    s.SetMarked(false);
    BinWriter w;
    s.SpeichernSignalDaten(w);
    s.SetMarked(markiert);
    return {std::move(w.bytes()), s.KabelNachbar, s.Signaltot};
}

void TSignal::LadenSignalDaten(BinReader& r, int DateiStatus) {
    LadenAtomDaten(r);

    const std::size_t n = RecordSize(DateiStatus) - kBase;
    // Only a full-length record is decoded in place; a shorter version, or a null from peek, takes
    // the overlay below.
    const std::uint8_t* p = n == kRecordSize - kBase ? r.peek(n) : nullptr;
    if (p) {
        const RecordBuf b(r, p, n);
        recordLayout(record_io::Get{b}, *this);
        r.skip(n);
    } else {
        // Overlay the bytes this version holds on the current values, so a
        // short stream leaves the rest as it was.
        RecordBuf b(kRecordSize - kBase);
        encodeRecord(b);
        b.readFrom(r, n);
        // Fields this version does not hold decode to the values they had.
        recordLayout(record_io::Get{b}, *this);
    }

    // Every number within its rule before anything is computed from it.
    RegelHalter("Signal", FIndex, "Signal " + FIndex, r.Hinweise()).Halten([&](DumpWriter& d) {
        DumpSignal(d, *this);
    });

    if (DateiStatus < 9) {
        NAxFeldStark = NAxrF;
        NAyFeldStark = NAyrF + 10;
        FeldstarkZeigen = true;
        KabelBez.clear();
        KabelBezZeigen = false;
    }
    if (DateiStatus < 10) KennzahlZeigen = false;
    // Applies to files of each version and replaces the value just read.
    if (SMast.Winkel == 180) NAySigTab = -7;
    // Must precede Prf, which is given the converted index.
    if (DateiStatus < 18) rFFaktor = AlterKurvenIndex(rFFaktor);

    RahmenSetzNeu();
    Prf(rFFaktor, false);
}

} // namespace beb
