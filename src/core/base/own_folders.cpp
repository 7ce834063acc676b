#include "core/base/own_folders.h"

#include "core/base/files.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace beb {

namespace {

// The path without trailing slashes ("/" for the root folder itself).
std::string withoutTrailingSlashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// A folder of this user's (a link to one counts: the user may arrange the
// home folder as it likes).
bool usersFolder(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// A usable base: an absolute path, not the root folder, a folder of this user's.
bool usableBase(const std::string& p) { return !p.empty() && p[0] == '/' && p != "/" && usersFolder(p); }

// Makes path/part when missing; true when it is (then) a folder of this user's.
bool stepInto(std::string& path, const std::string& part, bool linkAllowed, std::string& why) {
    path += "/" + part;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT || (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)) {
            why = "der Ordner " + path + " kann nicht angelegt werden: " + SystemFehlerText(errno);
            return false;
        }
        if (::lstat(path.c_str(), &st) != 0) {
            why = "der Ordner " + path + " kann nicht angelegt werden: " + SystemFehlerText(errno);
            return false;
        }
    }
    if (S_ISLNK(st.st_mode) && !linkAllowed) {
        why = path + " ist eine Verknüpfung, kein eigener Ordner";
        return false;
    }
    if (!usersFolder(path)) {
        why = path + " ist kein Ordner dieses Benutzers";
        return false;
    }
    return true;
}

} // namespace

std::optional<std::string> SystemEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

OwnFolder ProgramOwnFolder(OwnFolderKind kind, const std::string& program, const EnvLookup& env) {
    OwnFolder out;
    const char* xdgName = kind == OwnFolderKind::Config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME";
    std::string base;
    std::vector<std::string> below;
    if (auto xdg = env(xdgName); xdg && usableBase(withoutTrailingSlashes(*xdg))) {
        base = withoutTrailingSlashes(*xdg);
    } else {
        const auto home = env("HOME");
        if (!home || home->empty()) {
            out.why = "die Umgebungsvariable HOME ist nicht gesetzt";
            return out;
        }
        base = withoutTrailingSlashes(*home);
        if (!usableBase(base)) {
            out.why = "HOME (" + *home + ") ist kein eigener Ordner des Benutzers";
            return out;
        }
        below = kind == OwnFolderKind::Config ? std::vector<std::string>{".config"}
                                              : std::vector<std::string>{".local", "share"};
    }
    std::string path = base;
    for (const std::string& part : below)
        if (!stepInto(path, part, true, out.why)) return out;
    if (!stepInto(path, program, false, out.why)) return out;
    out.path = path;
    return out;
}

} // namespace beb
