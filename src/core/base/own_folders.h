#pragma once
// The folders of the user's own where the program keeps what it writes by
// itself (the help notice's mark, the rescue files, the settings when the
// program's folder is closed to it). Such a folder never lies outside the
// user's own folders and is never reached through a link planted in it.
#include <functional>
#include <optional>
#include <string>

namespace beb {

enum class OwnFolderKind {
    Config, // $XDG_CONFIG_HOME, else $HOME/.config
    Data,   // $XDG_DATA_HOME, else $HOME/.local/share
};

struct OwnFolder {
    std::string path; // the program's folder inside the base, made when missing; empty when there is none
    std::string why;  // German, when there is none: why
};

// What the environment holds for a variable (std::getenv by default).
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> SystemEnv(const char* name);

// The program's folder `program` in the user's base folder of the kind.
// The base comes from the XDG variable when that names a folder of this
// user's by an absolute path, else from HOME, which must be set, absolute,
// not the root folder and a folder of this user's. Folders missing below
// the base are made (0700); the program's folder must be a folder of its
// own, not a link, and belong to this user.
OwnFolder ProgramOwnFolder(OwnFolderKind kind, const std::string& program, const EnvLookup& env = SystemEnv);

} // namespace beb
