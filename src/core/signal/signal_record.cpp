#include "core/base/errors.h"
#include "core/signal/signal.h"

#include <limits>

namespace beb {

namespace {

// Offsets in the record after the 225-byte element base.
constexpr std::size_t kBase = TAtom::kAtomDatenSize;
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

std::size_t TSignal::RecordSize(int DateiStatus) {
    if (DateiStatus >= 18) return 811;
    if (DateiStatus >= 13) return 810;
    if (DateiStatus >= 10) return 806;
    if (DateiStatus >= 9) return 805;
    return 744;
}

std::int32_t TSignal::AlterKurvenIndex(std::int32_t stored) {
    if (stored >= 1 && stored <= 29) return kOldCurve[stored];
    return stored;
}

void TSignal::encodeRecord(RecordBuf& b) const {
    SMast.encode(b, oSMast);
    SAntrieb.encode(b, oSAntrieb);
    b.putU8(oSiArt, Ord(SiArt));
    b.putBool(oNachFSpeicher, NachFSpeicher);
    b.putStr(oNachbarKabt, kIDTextCap, NachbarKabt);
    SKabel.encode(b, oSKabel);
    b.putBool(orfZeigen, rfZeigen);
    b.putI32(oNAxrF, NAxrF);
    b.putI32(oNAyrF, NAyrF);
    b.putI32(orFFaktor, rFFaktor);
    b.putBool(oFeldstarkZeigen, FeldstarkZeigen);
    b.putI32(oNAxFeldStark, NAxFeldStark);
    b.putI32(oNAyFeldStark, NAyFeldStark);
    b.putBool(oKabelBezZeigen, KabelBezZeigen);
    b.putStr(oKabelBez, 50, KabelBez);
    b.putBool(oKennzahlZeigen, KennzahlZeigen);
    b.putI32(oNAySigTab, NAySigTab);
    b.putBool(oKabelueberKZ, KabelueberKZ);
}

void TSignal::SpeichernSignalDaten(BinWriter& w) {
    SpeichernAtomDaten(w);
    NachFSpeicher = FSINachF != nullptr;
    RecordBuf b(kRecordSize - kBase);
    encodeRecord(b);
    b.writeTo(w);
}

void TSignal::LadenSignalDaten(BinReader& r, int DateiStatus) {
    LadenAtomDaten(r);

    // Overlay the bytes this version holds on the current values, so a short
    // stream leaves the rest as it was.
    RecordBuf b(kRecordSize - kBase);
    encodeRecord(b);
    r.read(b.data(), RecordSize(DateiStatus) - kBase);

    SMast.decode(b, oSMast);
    SAntrieb.decode(b, oSAntrieb);
    SiArt = static_cast<TEArt>(b.getU8(oSiArt)); // kept even outside 12..22
    NachFSpeicher = b.getBool(oNachFSpeicher);
    NachbarKabt = b.getStr(oNachbarKabt, kIDTextCap);
    SKabel.decode(b, oSKabel);
    rfZeigen = b.getBool(orfZeigen);
    NAxrF = b.getI32(oNAxrF);
    NAyrF = b.getI32(oNAyrF);
    rFFaktor = b.getI32(orFFaktor);

    if (DateiStatus >= 9) {
        FeldstarkZeigen = b.getBool(oFeldstarkZeigen);
        NAxFeldStark = b.getI32(oNAxFeldStark);
        NAyFeldStark = b.getI32(oNAyFeldStark);
        KabelBezZeigen = b.getBool(oKabelBezZeigen);
        KabelBez = b.getStr(oKabelBez, 50);
    } else {
        NAxFeldStark = NAxrF;
        if (NAyrF > std::numeric_limits<std::int32_t>::max() - 10) throw EFileFormatError();
        NAyFeldStark = NAyrF + 10;
        FeldstarkZeigen = true;
        KabelBez.clear();
        KabelBezZeigen = false;
    }
    KennzahlZeigen = DateiStatus >= 10 ? b.getBool(oKennzahlZeigen) : false;
    if (DateiStatus >= 13) NAySigTab = b.getI32(oNAySigTab);
    if (SMast.Winkel == 180) NAySigTab = -7;
    if (DateiStatus >= 18)
        KabelueberKZ = b.getBool(oKabelueberKZ);
    else
        rFFaktor = AlterKurvenIndex(rFFaktor);

    try {
        RahmenSetzNeu();
    } catch (const ERangeError&) {
        // Mast or label geometry too large for plan coordinates: a damaged record.
        throw EFileFormatError();
    }
    Prf(rFFaktor, false);
}

} // namespace beb
