/*
 * Carries print settings between the program and a small INI file. Loading takes the first file
 * found, in the writable folder or else beside the program, and applies the entries it can use.
 * Saving sets its entries in the existing text and writes the result to the writable folder.
 * Confirming the dialog takes the edited settings over first and then saves them.
 */
#include "core/print/settings_file.h"

#include "core/base/files.h"

#include "core/base/file_lookup.h"
#include "core/base/numtext.h"
#include "core/print/ini_file.h"
#include "core/print/print_editor.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace beb {

namespace {

std::optional<std::string> readSmallFile(const std::string& path) {
    // Only a regular file: a FIFO in its place must not hang the start-up.
    ReadFileError err;
    const auto bytes = ReadRegularFile(path, kSettingsFileMaxBytes, err);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// The settings file has a fixed name in the program's folder, as the rescue
// file has: a link planted there is replaced, never written through.
bool writeWhole(const std::string& path, const std::string& text) {
    std::string error;
    return WriteFileAtomic(path, std::vector<std::uint8_t>(text.begin(), text.end()), error, Links::Replace);
}

std::optional<int> readInt(const IniFile& ini, std::string_view section, std::string_view key) {
    const auto s = ini.ReadString(section, key);
    int v = 0;
    // A missing entry and one that is no number look the same to the callers, which then keep the
    // value they have.
    if (!s || !TryStrToInt(*s, v)) return std::nullopt;
    return v;
}

void readPlotLimit(const IniFile& ini, std::string_view key, std::int32_t limit, std::int32_t& target) {
    // 0 or less leaves the target alone, while a value above the limit is cut to it.
    if (const auto v = readInt(ini, "Drucker", key); v && *v > 0) target = *v > limit ? limit : *v;
}

} // namespace

std::string SettingsFilePath(const HostServices& host) {
    // No writable folder: no file, rather than one in whatever folder is current.
    const std::string dir = host.writableDir();
    return dir.empty() ? std::string() : JoinPath(dir, kSettingsFileName);
}

void ApplySettingsText(std::string_view text, PrintSettings& settings) {
    const IniFile ini(text);
    if (const auto f = readInt(ini, "Drucker", "DruckFormat")) {
        // The file numbers the kinds the other way round: 1 is kind 2 and 2 is kind 1. Going
        // through PrinterKindChosen also sets the text factor, which is not read from the file.
        if (*f == 1) PrinterKindChosen(0, settings);
        if (*f == 2) PrinterKindChosen(1, settings);
    }
    readPlotLimit(ini, "PlottmaxX", kMaxPlotX, settings.maxGrenzeX);
    readPlotLimit(ini, "PlottmaxY", kMaxPlotY, settings.maxGrenzeY);
    if (const auto b = readInt(ini, "Stempel", "NeuerPlan")) settings.NeuerPlanStempel = *b != 0;
}

std::string UpdateSettingsText(std::string_view text, const PrintSettings& settings) {
    IniFile ini(text);
    // A kind other than 1 or 2 leaves this entry as the text has it.
    if (settings.DruckerArt == 2) ini.WriteString("Drucker", "DruckFormat", "1");
    if (settings.DruckerArt == 1) ini.WriteString("Drucker", "DruckFormat", "2");
    ini.WriteString("Stempel", "NeuerPlan", settings.NeuerPlanStempel ? "1" : "0");
    ini.WriteString("Drucker", "PlottmaxX", IntToStr(settings.maxGrenzeX));
    ini.WriteString("Drucker", "PlottmaxY", IntToStr(settings.maxGrenzeY));
    return ini.Text();
}

bool LoadPrintSettings(const HostServices& host, PrintSettings& settings) {
    for (const std::string& path : {SettingsFilePath(host), JoinPath(host.programDir(), kSettingsFileName)}) {
        if (path.empty() || !host.fileExists(path)) continue;
        const auto text = readSmallFile(path);
        // A file that exists but cannot be read ends the search; the second folder is not tried.
        if (!text) return false;
        ApplySettingsText(*text, settings);
        return true;
    }
    return false;
}

SettingsWrite SavePrintSettings(const HostServices& host, const PrintSettings& settings) {
    const std::string target = SettingsFilePath(host);
    std::string source = target;
    if (target.empty()) {
        const std::string beside = JoinPath(host.programDir(), kSettingsFileName);
        // Without a writable folder, a file beside the program means there are settings that
        // cannot be updated, which is a failure; with no file there is nothing to update.
        return host.fileExists(beside) ? SettingsWrite::Failed : SettingsWrite::NoFile;
    }
    if (!host.fileExists(source)) {
        source = JoinPath(host.programDir(), kSettingsFileName);
        // A first save starts from the program folder's text but writes to the writable folder. If
        // neither has a file, none is created.
        if (source == target || !host.fileExists(source)) return SettingsWrite::NoFile;
    }
    const auto text = readSmallFile(source);
    if (!text) return SettingsWrite::Failed;
    return writeWhole(target, UpdateSettingsText(*text, settings)) ? SettingsWrite::Written : SettingsWrite::Failed;
}

std::string ConfirmPrintSettings(const HostServices& host, const PrintSettings& edited, PrintSettings& shared) {
    shared = edited;
    // shared already holds the new settings, so they apply even if saving fails. NoFile passes
    // without a message.
    if (SavePrintSettings(host, shared) != SettingsWrite::Failed) return {};
    const std::string path = SettingsFilePath(host);
    if (path.empty())
        return "Die Einstellungen können nicht gespeichert werden: das Programm hat keinen Ordner, in den es "
               "schreiben darf.";
    return "Die Einstellungen können nicht in " + path + " gespeichert werden.";
}

} // namespace beb
