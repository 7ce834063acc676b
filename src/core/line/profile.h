#pragma once
#include "core/base/binstream.h"
#include "core/base/color.h"
#include "core/calc/conductors.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace beb {

// One conductor row of a cross-section profile.
struct TOLALeiter {
    bool Ist = false;
    bool Uebernommen = false;   // copied from the reference line's profile
    double Ltgshoehe = 0.0;     // m above the track level
    double Gleishoehe = 0.0;    // m, track level
    double Gleisabstand = 0.0;  // m, lateral position
    double xB = 0.0;            // plan units, label offset
    double yB = 0.0;
    double Glversatz = 0.0;     // m, rail offset set by Sortieren
    std::string Bezeichnung;    // string[50]
    std::string Gleisbez;       // string[50], e.g. "Fd (1)"
    std::int32_t LtgArt = 0;    // conductor type code
    TColor VFarbe = 0;
    TColor HFarbe = 0;
    TColor FuellFarbe = 0;

    static constexpr std::size_t kSize = 184;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// Rows OLALtg[1] .. OLALtg[kMaxLeiter] (core/calc/conductors.h); row 0 is never used.
// Operations that add rows stop at this count.
constexpr std::int32_t kLeiterGrenze = 29;
// Rows of a profile of files version 14 to 18.
constexpr std::int32_t kMaxLeiter18 = 10;

// Cross-section profile of one track section.
struct TGlOLA {
    bool IstBild = false;
    bool KabelAN = false;
    bool HorzBild = false;
    bool VertBild = false;
    bool PlusMinus = false;
    bool Gemeinschaftsbetrieb = false;
    bool BezugsgleisAn = false;
    bool ProfilKKAn = false;
    bool ProfilK3An = false;
    std::int32_t OLALtgZahl = 0;
    std::int32_t FltgZahl = 0;
    std::int32_t GleisOLAzahl = 0;
    std::int32_t SeilOLAzahl = 0;
    std::int32_t SchienenZahl = 0;
    std::int32_t BezugsgleisOrd1 = 0;
    std::int32_t yStrBezK = 0;
    std::int32_t yStrBezK3 = 0;
    std::int32_t resI3 = 0;
    double GleisAnteil = 0.0;
    double SeilAnteil = 0.0;
    double TunnelAnteil = 0.0;
    double OLAxBezugR = 0.0;
    double OLAyBezugR = 0.0;
    double KabelAbstand = 0.0;
    double Kabeltiefe = 0.0;
    double resR1 = 0.0;
    double resR2 = 0.0;
    std::array<TOLALeiter, kMaxLeiter + 1> OLALtg{};
    std::int32_t BildBezug1 = 0;
    std::int32_t NAxOLA = 0;
    std::int32_t NAyOLA = 0;
    std::int32_t OLABreite = 0;  // m; the window is 3 plan units per metre
    std::int32_t OLAHoehe = 0;
    std::int32_t OLAGleis = 0;
    std::int32_t OLAAbstand = 0;
    TColor VOLABildFarbe = 0;
    TColor HOLABildFarbe = 0;
    TColor VRuckBildFarbe = 0;
    TColor HRuckBildFarbe = 0;
    TColor VStromBildFarbe = 0;
    TColor HStromBildFarbe = 0;

    static constexpr std::size_t kSize = 5880;
    static constexpr std::size_t kLtgOffset = 120;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
    void dump(DumpWriter& d, const std::string& key) const;
};

// Profile layout of files version 14 to 18 (read only).
struct TGlOLA18 {
    bool IstBild = false;
    bool KabelAN = false;
    bool HorzBild = false;
    bool VertBild = false;
    std::int32_t OLALtgZahl = 0;
    std::int32_t FltgZahl = 0;
    double OLAxBezugR = 0.0;
    double OLAyBezugR = 0.0;
    std::array<TOLALeiter, kMaxLeiter18 + 1> OLALtg{};
    std::int32_t BildBezug = 0;
    std::int32_t NAxOLA = 0;
    std::int32_t NAyOLA = 0;
    std::int32_t OLABreite = 0;
    std::int32_t OLAHoehe = 0;
    std::int32_t OLAGleis = 0;
    std::int32_t OLAAbstand = 0;
    TColor VOLABildFarbe = 0;
    TColor HOLABildFarbe = 0;

    static constexpr std::size_t kSize = 2096;
    static constexpr std::size_t kLtgOffset = 32;
    void encode(RecordBuf& b, std::size_t off) const;
    void decode(const RecordBuf& b, std::size_t off);
};

// Conductor type codes (LtgArt); a negative code is the companion row of its main type.
namespace ltg {
constexpr std::int32_t Fahrdraht = 1;
constexpr std::int32_t Verstaerkung = 2;
constexpr std::int32_t Speiseleitung = 3;
constexpr std::int32_t Speisekabel = 4;
constexpr std::int32_t Einfachfahrleitung = 5;
constexpr std::int32_t Stromschiene = 6;
constexpr std::int32_t AltGleis = 7; // old files: read as UIC60
constexpr std::int32_t GleisS49 = 9;
constexpr std::int32_t GleisS54 = 10;
constexpr std::int32_t GleisUIC60 = 11;
constexpr std::int32_t GleisR65 = 12;
constexpr std::int32_t Rueckleiterseil = 15;
constexpr std::int32_t Kompensation240 = 21;
constexpr std::int32_t Kompensation120 = 22;
constexpr std::int32_t Kompensation95 = 23;
constexpr std::int32_t Kompensation70 = 24;
} // namespace ltg

// One conductor type: how the type chooser and the grid name it, what choosing
// it writes into a row, and its companion.
struct LtgArtInfo {
    std::int32_t code;
    std::int32_t chooserIndex;     // item of the type chooser; -1 for companion rows
    std::string_view chooserText;  // empty for companion rows
    std::string_view gridText;
    double Ltgshoehe;              // written on choice
    std::string_view Gleisbez;     // written on choice
    std::int32_t companion;        // type of the row kept after it; 0 for none
};

// The 21 known types in the order of the type table.
const std::array<LtgArtInfo, 21>& LtgArtTabelle();
// The type with this code, nullptr for a code that is no type.
const LtgArtInfo* LtgArtFinden(std::int32_t code);
// The type of the chooser item, nullptr outside 0..14.
const LtgArtInfo* LtgArtAusAuswahl(std::int32_t index);
// Text of the conductor grid's type column; empty for a code that is no type.
std::string_view LtgArtText(std::int32_t code);

bool IstSchiene(std::int32_t code);    // 9..12
bool IstBegleiter(std::int32_t code);  // -1, -6, -9..-12
bool IstSeil(std::int32_t code);       // 15, 21

// Writes the standard double-track profile's fields and rows 1..6 into P,
// leaving every other field and the window position as they are.
void StandardProfilSetzen(TGlOLA& P);
// Profile m of a file before version 14, by the track class of its section.
// Only the rows written are counted.
TGlOLA AltesStandardProfil(std::int32_t gleisKlasse);
// A version 14..18 profile in the current layout; each contact wire gains a
// rail row appended at the end.
TGlOLA ProfilAus18(const TGlOLA18& alt);

// Normalises a profile: companions rebuilt after their main rows, rails after
// conductors, taken-over rows last, rail offsets and the four counts set.
// Throws ERangeError for a row count outside 0..30.
void Sortieren(TGlOLA& P);

} // namespace beb
