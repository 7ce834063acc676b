#pragma once
#include "core/base/binstream.h"
#include "core/base/color.h"
#include "core/base/types.h"

#include <cstdint>
#include <string>

namespace beb {

// One entry of a partial connection's section table. Entry 0 describes the
// right end (its Anf* fields), entries 1.. are the sections from left to right.
// Written to the plan file as a 176-byte record, padding included.
struct TAbschnitt {
    bool ist = false;
    TAbschnittArt Typ = TAbschnittArt::NSignal;
    std::int32_t NAxKabel = 0;
    std::string AnfBez; // string[50]
    double Anfkm = 0.0;
    double AnfBkm = 0.0;
    std::int32_t AnfAbstand = 0;
    std::string EndBez; // string[50]
    double Endkm = 0.0;
    double EndBkm = 0.0;
    std::int32_t EndAbstand = 0;
    bool Kabelseite = false;
    bool Gleichlauf = false;
    TIDText TVBezugSignaltext; // string[7]
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 176;
    static constexpr std::size_t kBezCap = 50;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;

    bool operator==(const TAbschnitt&) const = default;
};

// Section record of files before version 13: no signal identifier, colours
// moved up, 168 bytes.
struct TAbschnittV12 {
    bool ist = false;
    TAbschnittArt Typ = TAbschnittArt::NSignal;
    std::int32_t NAxKabel = 0;
    std::string AnfBez;
    double Anfkm = 0.0;
    double AnfBkm = 0.0;
    std::int32_t AnfAbstand = 0;
    std::string EndBez;
    double Endkm = 0.0;
    double EndBkm = 0.0;
    std::int32_t EndAbstand = 0;
    bool Kabelseite = false;
    bool Gleichlauf = false;
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 168;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);

    // Takes over what the old record carries; `ist` and the signal
    // identifier of the target stay as they were.
    void copyTo(TAbschnitt& a) const;
};

} // namespace beb
