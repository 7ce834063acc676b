#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace beb {

// Sheet formats chosen by PlanGrenze: width and height in mm.
struct SheetFormat {
    std::int32_t Breite;
    std::int32_t Hoehe;
};
constexpr std::size_t kSheetFormatCount = 12;
extern const std::array<SheetFormat, kSheetFormatCount> kSheetFormats;

// Signalling techniques with their limits for the operation case (b) and the
// short-circuit case (k), in V. The texts are shown and stored exactly so.
struct TechniqueLimit {
    std::string_view text; // UTF-8
    std::int32_t b;
    std::int32_t k;
};
constexpr std::size_t kTechniqueCount = 128;
extern const std::array<TechniqueLimit, kTechniqueCount> kTechniqueLimits;

// The contents list of a new title block.
struct DefaultContentsRow {
    std::string_view InhText;
    std::int32_t Nummer;
    bool dateToday; // InhDatum is today's date text, else empty
    std::string_view InhAnlage;
    std::int32_t Seitenzahl;
};
constexpr std::size_t kDefaultContentsCount = 5;
extern const std::array<DefaultContentsRow, kDefaultContentsCount> kDefaultContents;

// Preset firms whose logos the title block knows. The project dialog, the
// drawing and the file reader compare party lines with these names exactly.
constexpr std::size_t kPlanerFirmCount = 5;
inline constexpr std::array<std::string_view, kPlanerFirmCount> kPlanerFirmen = {
    "Ingenieurbüro Nordlicht GmbH",
    "Planungsgesellschaft Gleis und Fahrleitung mbH",
    "Ingenieurgemeinschaft Oberleitungsbau",
    "Büro für Leit- und Sicherungstechnik",
    "Netzplanung Schiene",
};
constexpr std::size_t kAuftragnehmerFirmCount = 2;
inline constexpr std::array<std::string_view, kAuftragnehmerFirmCount> kAuftragnehmerFirmen = {
    "Signalbau Nordlicht GmbH",
    "Fahrwegtechnik Süd GmbH",
};

// Party lines of a new title block: the planner firm is preset planner firm 1.
inline constexpr std::string_view kDefaultPlanerFirma = kPlanerFirmen[0];
inline constexpr std::string_view kDefaultAuftragnehmer = "Generalunternehmer Elektrifizierung";
inline constexpr std::string_view kDefaultBauherr1 = "Eisenbahninfrastruktur AG";
inline constexpr std::string_view kDefaultBauherr2 = "Regionalbereich Nord";
inline constexpr std::string_view kDefaultBearbeiter = "Bearb";

} // namespace beb
