#pragma once
#include "core/base/binstream.h"
#include "core/base/color.h"

#include <cstdint>
#include <string>

namespace beb {

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// Enumerations are stored as one byte holding the ordinal. Values read from a
// file are kept as they are, even outside the listed range, so every switch
// over them must handle "any other value".
enum class TElement : std::uint8_t { Nichts, Gleis, Signal, Strecke, TVerb, Strom, SSSfeld, Stemp, Abbruch, UfwRein };

enum class TEArt : std::uint8_t {
    leer,
    Weiche, DKW, EKW, Kreuzung, KrSpitzen, GspRe, GspLi, InselGleis, WeicheGspdoppelt, WeicheGspAnschl, WeicheWAnschl,
    HlSignal, RangierSig, FormSignal, SperrSignal, Stellwerk, Achszaehler, Kontakt, Kabelvert, Schleife, KsSignal, HvSignal,
    Anmerkung, ZeiLinie, ZeiVier, BlitzPfeil, UfwGleis, UfwSp, Sammelschiene,
    Strekke, TeilVV, SFeld, Stromkurve
};

enum class TDarstellung : std::uint8_t { stPlan, stListe, stDruck, stListDruck, stEdit, stDeckBlatt, stDeckDruck };

enum class TDragModes : std::uint8_t { dmNichts, dmNeu, dmCreate, dmCopy, dmZiehen, dmSchieben };

enum class TGleisArt : std::uint8_t { HauptGleis, NebenGleis, GleisAusserBetrieb, PerspektivGleis, keinGleis };

enum class TAbschnittArt : std::uint8_t {
    NSignal, NFehlt, NAbstand, NKappa, NUfwA, NUfwE, NKS1A, NKS1E, NKS2A, NKS2E, NGleis, NSeileA, NSeileE, NErder, NMehrfach
};

template <class E> constexpr std::uint8_t Ord(E e) { return static_cast<std::uint8_t>(e); }

// Element identifier, string[7]: kind prefix and running number.
using TIDText = std::string;
constexpr std::size_t kIDTextCap = 7;

// Label record, 104 bytes.
struct TBezText {
    bool ist = false;
    bool durchstr = false;
    std::string t;        // string[50]
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t Lang = 0;
    double km = 0.0;
    std::int32_t Winkel = 0;
    TColor Farbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 104;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// Wing or indicator record, 16 bytes.
struct TFluegel {
    bool Ist = false;
    std::int32_t Status = 0;
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 16;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// Track leg record (also a signal's mast), 72 bytes.
struct TGlSch {
    bool ist = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t echtx = 0;
    std::int32_t echty = 0;
    std::int32_t Winkel = 0;
    double Lang = 0.0;
    TGleisArt GleisArt = TGleisArt::HauptGleis;
    TIDText Nachbar;
    TColor VFarbe = 0;
    TColor HFarbe = 0;
    TFluegel UnKreuz;
    std::uint8_t KMS = 0;

    static constexpr std::size_t kSize = 72;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// Complex value of the calculation; never stored.
struct Tkoab {
    long double re = 0;
    long double im = 0;
    long double betr = 0;
    long double wink = 0;
};

// Reads or writes a whole record through a RecordBuf with plain-read semantics.
// Returns the bytes the stream had for it.
template <class R> std::size_t ReadRecord(BinReader& r, R& rec) {
    if (const std::uint8_t* p = r.peek(R::kSize)) {
        const RecordBuf b(r, p, R::kSize);
        rec.decode(b, 0);
        return r.skip(R::kSize);
    }
    RecordBuf b(R::kSize);
    rec.encode(b, 0);
    const std::size_t n = b.readFrom(r);
    rec.decode(b, 0);
    return n;
}
template <class R> void WriteRecord(BinWriter& w, const R& rec) {
    RecordBuf b(R::kSize);
    rec.encode(b, 0);
    b.writeTo(w);
}

} // namespace beb
