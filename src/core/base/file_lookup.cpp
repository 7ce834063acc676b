#include "core/base/file_lookup.h"

#include <algorithm>
#include <mutex>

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

std::vector<std::string> PictureCandidates(const std::string& name, const std::string& planDir,
                                           const std::string& programDir,
                                           const std::vector<std::string>& remembered) {
    const std::string bare = BareName(name);
    std::vector<std::string> out;
    for (const std::string& d : remembered) out.push_back(JoinFolder(d, bare));
    out.push_back(JoinFolder(planDir, bare));
    out.push_back(JoinFolder(programDir, bare));
    out.push_back(name);
    return out;
}

namespace {
std::mutex gemerktMutex;
std::vector<std::string>& gemerkt() {
    static std::vector<std::string> g;
    return g;
}
constexpr std::size_t kGemerkt = 4;
} // namespace

void RememberPictureFolder(const std::string& folder) {
    if (folder.empty()) return;
    const std::lock_guard<std::mutex> lock(gemerktMutex);
    auto& g = gemerkt();
    g.erase(std::remove(g.begin(), g.end(), folder), g.end());
    g.insert(g.begin(), folder);
    if (g.size() > kGemerkt) g.resize(kGemerkt);
}

std::vector<std::string> RememberedPictureFolders() {
    const std::lock_guard<std::mutex> lock(gemerktMutex);
    return gemerkt();
}

void ForgetPictureFolders() {
    const std::lock_guard<std::mutex> lock(gemerktMutex);
    gemerkt().clear();
}

std::string PictureDialogStart(const std::string& programDir) {
    const std::lock_guard<std::mutex> lock(gemerktMutex);
    return gemerkt().empty() ? programDir : gemerkt().front();
}

PictureLookup LookUpPicture(const HostServices& host, const std::string& name, const std::string& planDir,
                            const std::vector<std::string>& remembered, const std::string& first) {
    PictureLookup out;
    if (name.empty()) return out;
    std::vector<std::string> orte = PictureCandidates(name, planDir, host.programDir(), remembered);
    if (!first.empty()) orte.insert(orte.begin(), JoinFolder(first, BareName(name)));
    for (const std::string& pfad : orte) {
        if (pfad.empty()) continue;
        if (const auto groesse = host.pictureSize(pfad)) {
            out.state = PictureLookup::Found;
            out.path = pfad;
            out.size = *groesse;
            return out;
        }
        // The first one too large is what the drawing tells of, unless a
        // readable one comes later.
        if (out.state == PictureLookup::Missing && host.pictureTooLarge(pfad)) {
            out.state = PictureLookup::TooLarge;
            out.path = pfad;
        }
    }
    return out;
}

std::string BildZuGrossText(const std::string& name) { return "Bilddatei " + name + " ist zu groß"; }

std::string FindSheetPicture(const HostServices& host, const std::string& name, const std::string& planDir) {
    const PictureLookup l = LookUpPicture(host, name, planDir, RememberedPictureFolders());
    return l.state == PictureLookup::Found ? l.path : std::string();
}

} // namespace beb
