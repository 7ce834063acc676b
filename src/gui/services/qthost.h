#pragma once
#include "core/base/host.h"

#include <string>

namespace beb::gui {

// The host services of the running program.
// A host that knows folders of the user's own, for what is remembered
// between starts and for the rescue files. Hosts without one use their
// writable folder.
class UserFolder {
public:
    virtual ~UserFolder() = default;
    // The user's configuration folder of the program; "" when there is none.
    virtual std::string userDir() const = 0;
    // Where the plan windows write their rescue files; "" when nowhere.
    virtual std::string rescueDir() const { return userDir(); }
    // Why there is no folder of the user's own (German), "" when there is.
    virtual std::string ownFolderProblem() const { return {}; }
};

// The folder remembered things go to for this host.
std::string UserDirOf(const HostServices& host);
// The folder of the plan windows' rescue files for this host.
std::string RescueDirOf(const HostServices& host);
// The notice, said once at start-up, that the program keeps nothing of its
// own on disk; "" when it has its folders.
std::string OwnFolderNotice(const HostServices& host);

class QtHost : public HostServices, public UserFolder {
public:
    TDate today() const override;
    std::optional<Size> pictureSize(const std::string& path) const override;
    bool pictureTooLarge(const std::string& path) const override;
    bool fileExists(const std::string& path) const override;
    // The program's folder, as the file system names it.
    std::string programDir() const override;
    // The program's folder when it is writable, else the user's
    // configuration folder of the program; "" when neither.
    std::string writableDir() const override;
    // The user's configuration folder of the program, made when missing
    // (never through a link, never outside the user's own folders).
    std::string userDir() const override;
    // The user's data folder of the program, where no save dialog starts.
    std::string rescueDir() const override;
    std::string ownFolderProblem() const override;
    // The program file itself (for the about box).
    std::string programFile() const;
};

} // namespace beb::gui
