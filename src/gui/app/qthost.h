#pragma once
#include "core/base/host.h"

namespace beb::gui {

// The host services of the running program.
// A host that knows a folder of the user's own, for what is remembered
// between starts. Hosts without one use their writable folder.
class UserFolder {
public:
    virtual ~UserFolder() = default;
    virtual std::string userDir() const = 0;
};

// The folder remembered things go to for this host.
std::string UserDirOf(const HostServices& host);

class QtHost : public HostServices, public UserFolder {
public:
    TDate today() const override;
    std::optional<Size> pictureSize(const std::string& path) const override;
    bool fileExists(const std::string& path) const override;
    std::string programDir() const override;
    // The program's folder when it is writable, else the per-user data folder.
    std::string writableDir() const override;
    // The user's configuration folder of the program, made when missing.
    std::string userDir() const override;
    // The program file itself (for the about box).
    std::string programFile() const;
};

} // namespace beb::gui
