#pragma once
#include "core/base/atom.h"
#include "core/base/host.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace beb {

// The settings file "beb.ini": printer kind, plot size and the stamps'
// new-plan switch. It is only ever updated, never created: a user who wants
// the settings kept puts the file beside the program.
inline constexpr std::string_view kSettingsFileName = "beb.ini";
// A larger file is not one of ours; it is neither read nor rewritten.
inline constexpr std::size_t kSettingsFileMaxBytes = 1 << 20;

// Where the settings are written: beside the program, or in the per-user data
// folder when the program's folder is not writable.
std::string SettingsFilePath(const HostServices& host);

// Takes the values of an INI text into settings. Missing or malformed keys
// leave their setting as it is; a plot size above the limit is cut to it.
void ApplySettingsText(std::string_view text, PrintSettings& settings);
// The INI text with the settings written into it (the rest of it kept).
std::string UpdateSettingsText(std::string_view text, const PrintSettings& settings);

// Reads the settings file (the writable copy first, then the one beside the
// program). False when there is none or it could not be read.
bool LoadPrintSettings(const HostServices& host, PrintSettings& settings);

enum class SettingsWrite { Written, NoFile, Failed };
// Writes the settings into the existing settings file. When the program's
// folder is not writable and only it holds the file, the per-user copy is
// made from it. Without any settings file nothing is created. The file is
// replaced as a whole, so a failed write leaves the old one.
SettingsWrite SavePrintSettings(const HostServices& host, const PrintSettings& settings);

// The user confirmed the print dialog: the application's settings take the
// edited ones and the settings file is updated. Answers the warning to show
// when the file is there but could not be written (empty: none).
std::string ConfirmPrintSettings(const HostServices& host, const PrintSettings& edited, PrintSettings& shared);

} // namespace beb
