#pragma once
#include "core/base/binstream.h"
#include "core/base/color.h"

#include <cstdint>
#include <string>

namespace beb {

// Fixed-size records of a line, stored raw in the plan file. Each one encodes
// and decodes itself at its listed offsets; padding is written as zeros.

// Kilometre axis, reference kilometres, plan line and station texts.
struct TPlanStrecke {
    bool Ist = false;
    bool Steigung = false;      // kept equal to Endekm > Anfkm
    std::string StreckeLi;      // string[50]
    std::string StreckeLi2;     // string[50]
    std::string StreckeRe;      // string[50]
    std::string StreckeRe2;     // string[50]
    std::int32_t GleisA = 0;    // plan x of the left station texts
    std::int32_t GleisB = 0;    // unused, stored
    std::int32_t GleisX = 0;    // plan x where the plan line starts
    std::int32_t GleisY = 0;    // plan y of the plan line
    std::int32_t GleisW = 0;    // plan x where the plan line ends (not a width)
    double Anfkm = 0.0;
    double Endekm = 0.0;
    double Bezugkm = 0.0;       // reference km at which Startkm lies
    double Startkm = 0.0;
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 272;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// One soil-conductivity section.
struct TKappaDaten {
    double Kappa = 0.0; // S/m
    std::string AnfBez; // string[50]
    double Anfkm = 0.0;
    double AnfBkm = 0.0;
    std::string EndBez; // string[50]
    double Endkm = 0.0;
    double EndBkm = 0.0;
    std::int32_t NAx2Kappa = 0;
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 168;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// Track-count classes of TGleisDaten::GleisAnzahl.
constexpr std::int32_t kGleisZweigleisig = 0; // "zweigl."
constexpr std::int32_t kGleis3bis6 = 1;       // "3-6 Gl"
constexpr std::int32_t kGleisAb7 = 2;         // " >7 Gl"
constexpr std::int32_t kGleisEingleisig = 3;  // "eingl."

// One track-count section (files from version 12).
struct TGleisDaten {
    std::int32_t GleisAnzahl = 0; // class 0..3
    std::int32_t Fahrltg = 0;     // read as 0
    std::string AnfBez;
    double Anfkm = 0.0;
    double AnfBkm = 0.0;
    std::string EndBez;
    double Endkm = 0.0;
    double EndBkm = 0.0;
    std::int32_t NAx2Gleis = 0;
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 168;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// Track section of files before version 12; GleisAnzahl is a number of tracks.
struct TGleisDatenS11 {
    std::int32_t GleisAnzahl = 0;
    std::string AnfBez;
    double Anfkm = 0.0;
    double AnfBkm = 0.0;
    std::string EndBez;
    double Endkm = 0.0;
    double EndBkm = 0.0;
    std::int32_t NAx2Gleis = 0;
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 160;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
};

// Track-count class of an old file's number of tracks.
std::int32_t GleisKlasseAusAnzahl(std::int32_t anzahl);

// One return-rope section.
struct TSeilDaten {
    bool ErdSeil = false;
    std::string AnfBez;
    double Anfkm = 0.0;
    double AnfBkm = 0.0;
    std::string EndBez;
    double Endkm = 0.0;
    double EndBkm = 0.0;
    std::int32_t NAx1Seil = 0;
    std::int32_t NAx2Seil = 0;
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 160;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// One extra-earthing section.
struct TErderDaten {
    double rXX = 0.0; // reduction factor, 1.0 = none
    std::string AnfBez;
    double Anfkm = 0.0;
    double AnfBkm = 0.0;
    std::string EndBez;
    double Endkm = 0.0;
    double EndBkm = 0.0;
    std::int32_t NAx11Erder = 0;
    std::int32_t NAx2Erder = 0;
    std::int32_t NAy11Erder = 0;
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 176;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// One kilometre discontinuity.
struct TkmFehler {
    bool Ist = false;
    std::string FehlerBez;
    double Fehlkm = 0.0;
    double FehlBkm = 0.0;
    double Differenzkm = 0.0;
    std::int32_t NAxFehler = 0;
    TColor VFarbe = 0;
    TColor HFarbe = 0;

    static constexpr std::size_t kSize = 96;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

} // namespace beb
