#pragma once
// Loading a current sketch (*.bebufw) into a plan's stamp chain.
#include "core/base/types.h"
#include "core/stamp/ufw_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace beb {

class PlanDocument;

// Largest sketch file read: far beyond any real sketch, small enough to read whole.
inline constexpr std::uintmax_t kSkizzeMaxBytes = 64u << 20;

// Appends the sketch's stamps to the plan's stamp chain, in file order:
// - each stamp gets a new identifier of the plan ("ZE" + counter);
// - links between stamps of the sketch are kept (their texts now name the
//   new identifiers), links to stamps outside it or to the stamp itself are
//   dropped with their designations;
// - the sketch is moved so that its stem's origin (the header's point) lands
//   on ziel, and then as little as it takes to keep every stamp's frame on
//   the sheet (PlanmaxBreite × PlanmaxHoehe); a sketch larger than the sheet
//   is refused;
// - when a name of the sketch is already taken in the plan, every name of
//   the sketch gets the first free suffix " (2)", " (3)" ..., together with
//   the stem references and link designations that name them, so that the
//   loaded group stays one group and apart from the plan's own.
// Nothing is changed and false is returned with a German text when the
// sketch holds no stamps, a record is no stamp record, or a point would lie
// beyond the drawable range (kZeichenGrenze). path only names the file in the texts.
// On success hinweise holds what the user must be told: the values the
// reader held within their rows (each stamp named as the plan now names it)
// and a move onto the sheet.
bool SkizzeEinfuegen(PlanDocument& doc, Stromskizze sk, TPoint ziel, const std::string& path, std::string& error,
                     std::vector<std::string>& hinweise);

// Reads the file (regular files only, up to kSkizzeMaxBytes) and takes it in
// as SkizzeEinfuegen does. Nothing is changed when it fails.
bool SkizzeLaden(PlanDocument& doc, const std::string& path, TPoint ziel, std::string& error,
                 std::vector<std::string>& hinweise);

// The message that shows a loaded sketch's notes, one a line.
std::string SkizzeHinweisText(const std::string& path, const std::vector<std::string>& hinweise);

} // namespace beb
