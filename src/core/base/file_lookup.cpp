#include "core/base/file_lookup.h"

namespace beb {

std::string JoinPath(const std::string& dir, std::string_view name) {
    std::string p = dir;
    if (!p.empty() && p.back() != '/') p += '/';
    p += name;
    return p;
}

std::string BareName(const std::string& pfad) {
    const auto p = pfad.find_last_of("/\\");
    return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

std::string FolderOf(const std::string& pfad) {
    const auto p = pfad.find_last_of("/\\");
    if (p == std::string::npos) return {};
    if (p == 0) return pfad.substr(0, 1); // the root folder
    return pfad.substr(0, p);
}

std::string JoinFolder(const std::string& ordner, const std::string& name) {
    if (ordner.empty()) return {};
    if (ordner.back() == '/') return ordner + name;
    return ordner + "/" + name;
}

std::array<std::string, 3> SheetFileCandidates(const std::string& name, const std::string& planDir,
                                               const std::string& programDir) {
    const std::string bare = BareName(name);
    return {name, JoinFolder(planDir, bare), JoinFolder(programDir, bare)};
}

std::string FindSheetFile(const HostServices& host, const std::string& name, const std::string& planDir) {
    if (name.empty()) return {};
    for (const std::string& pfad : SheetFileCandidates(name, planDir, host.programDir()))
        if (!pfad.empty() && host.fileExists(pfad)) return pfad;
    return {};
}

std::string FindSheetPicture(const HostServices& host, const std::string& name, const std::string& planDir) {
    if (name.empty()) return {};
    for (const std::string& pfad : SheetFileCandidates(name, planDir, host.programDir()))
        if (!pfad.empty() && host.pictureSize(pfad)) return pfad;
    return {};
}

} // namespace beb
