#pragma once
#include "core/stamp/stamp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The current-sketch file (*.bebufw): a header naming the stem busbar and its
// origin, then the plan's whole stamp chain in the plan file's record layout.

namespace beb {

inline constexpr const char* kSkizzeEndung = "bebufw";
inline constexpr const char* kSkizzeDateiname = "*.bebufw";
inline constexpr const char* kSkizzeFilter = "Stromskizzendatei(*.bebufw)|*.bebufw";

// Header size: magic (9), UfwXX (4), UfwYY (4), UfwName (51).
inline constexpr std::size_t kSkizzeKopfSize = 68;

// Writes every stamp from the chain head on (SkizzeKetteSchreiben).
void SkizzeKetteSchreiben(BinWriter& w, TStempel* ZKette);

// The file's bytes: header, chain flag and the records of the whole chain.
std::vector<std::uint8_t> SkizzeBytes(TStempel* ZKette, const std::string& UfwName, std::int32_t UfwXX,
                                      std::int32_t UfwYY);

// Writes the file through a temporary file beside the target that is renamed
// over it, so a failed save leaves a previous file whole. Returns false with
// a German error text.
bool SkizzeSpeichern(const std::string& path, TStempel* ZKette, const std::string& UfwName, std::int32_t UfwXX,
                     std::int32_t UfwYY, std::string& error);

// A current sketch read back. The stamps are chained in file order; their end
// links are kept as the stored link texts and designations (partners unset),
// since identifiers must be fitted into a plan before links can be resolved.
struct Stromskizze {
    std::string UfwName;
    std::int32_t UfwXX = 0;
    std::int32_t UfwYY = 0;
    std::vector<std::unique_ptr<TStempel>> Stempel;
    // Values the reader set to their rule, one note each.
    std::vector<std::string> Hinweise;
    TStempel* Kette() const { return Stempel.empty() ? nullptr : Stempel.front().get(); }
};

// Whether the bytes begin with the sketch file's header (magic and room for the chain flag).
bool IstSkizze(const std::vector<std::uint8_t>& bytes);

// Reads a current-sketch file's bytes. Throws EFileFormatError for a wrong
// header or a record cut short; bytes after the last record are ignored.
Stromskizze SkizzeLesen(const std::vector<std::uint8_t>& bytes);

} // namespace beb
