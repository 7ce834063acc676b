/*
 * Builds the ordered lists of places where a plan's files may lie and asks the host for the first
 * that serves. Plain files need only exist, while pictures must be measurable by the host, and one
 * too large is reported as such. Folders chosen for pictures are held in one process-wide list
 * behind a mutex; look-ups take a copy of it, so no lock is held while the host looks at files.
 * Picture names are also converted between UTF-8 and Windows-1252, as a plan may hold either form.
 */
#include "core/base/file_lookup.h"

#include "core/base/cp1252.h"

#include <algorithm>
#include <mutex>

namespace beb {

std::string JoinPath(const std::string& dir, std::string_view name) {
    std::string p = dir;
    // An empty dir adds no separator, so the result stays a relative name; JoinFolder returns an
    // empty path in that case.
    if (!p.empty() && p.back() != '/') p += '/';
    p += name;
    return p;
}

std::string BareName(const std::string& pfad) {
    // Both separators count, as a stored path may come from Windows; a path ending in one yields
    // an empty name.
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
    // Without this, an empty folder would turn "kopf.bmp" into "/kopf.bmp", a file in the root
    // folder.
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

namespace {

bool Utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A
        // continuation byte in lead position gives 0 and ends the check.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// The characters of a UTF-8 text that Windows-1252 has not, each once.
std::string OhneCodepage(const std::string& text) {
    std::string ohne;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Lengths are taken from the lead byte unchecked, so the text must have passed Utf8 first.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        const std::string one = text.substr(i, n);
        // A "?" from the conversion marks a character the code page lacks, unless the character is
        // itself a question mark.
        if (toCp1252(one) == "?" && one != "?" && ohne.find(one) == std::string::npos) ohne += one;
        i += n;
    }
    return ohne;
}

} // namespace

PlanPfad PicturePathForPlan(const std::string& bytes) {
    // Bytes that are not UTF-8 are read as Windows-1252: "B", E4, "r" fails, as E4 announces three
    // bytes and only two are left, and becomes "Bär".
    if (!Utf8(bytes)) return {fromCp1252(bytes), {}};
    std::string ohne = OhneCodepage(bytes);
    if (!ohne.empty()) return {{}, std::move(ohne)};
    return {bytes, {}};
}

std::vector<std::string> PictureCandidates(const std::string& name, const std::string& planDir,
                                           const std::string& programDir,
                                           const std::vector<std::string>& remembered) {
    // The name as UTF-8 text, and as the Windows-1252 bytes the plan holds
    // (a picture in a Latin-1 folder, named so by an old plan).
    std::vector<std::string> formen{name};
    // The second form is added only if it differs and converts back to the same name; a lossy
    // conversion would look for another file.
    if (const std::string bytes = toCp1252(name); bytes != name && fromCp1252(bytes) == name) formen.push_back(bytes);
    std::vector<std::string> out;
    for (const std::string& n : formen) {
        const std::string bare = BareName(n);
        for (const std::string& d : remembered) out.push_back(JoinFolder(d, bare));
        out.push_back(JoinFolder(planDir, bare));
        out.push_back(JoinFolder(programDir, bare));
        out.push_back(n);
    }
    return out;
}

namespace {
// Guards the list returned by gemerkt(), which hands out a bare reference: hold the lock for as
// long as that is used.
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
    // Removing the folder first keeps each entry unique and moves a known one to the front: A, B,
    // C, D becomes C, A, B, D after C is chosen again, and a new E then pushes out D.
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
    // This folder is tried with the name as given only, not with its Windows-1252 bytes.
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
            // The search goes on after this, and a readable picture found later replaces both
            // state and path.
            out.state = PictureLookup::TooLarge;
            out.path = pfad;
        }
    }
    return out;
}

std::string BildZuGrossText(const std::string& name) { return "Bilddatei " + name + " ist zu groß"; }

std::string FindSheetPicture(const HostServices& host, const std::string& name, const std::string& planDir) {
    const PictureLookup l = LookUpPicture(host, name, planDir, RememberedPictureFolders());
    // The path is also set for a picture that is too large, so the state has to decide here.
    return l.state == PictureLookup::Found ? l.path : std::string();
}

} // namespace beb
