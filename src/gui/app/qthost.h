#pragma once
#include "core/base/host.h"

namespace beb::gui {

// The host services of the running program.
class QtHost : public HostServices {
public:
    TDate today() const override;
    std::optional<Size> pictureSize(const std::string& path) const override;
    bool fileExists(const std::string& path) const override;
    std::string programDir() const override;
    // The program's folder when it is writable, else the per-user data folder.
    std::string writableDir() const override;
    // The program file itself (for the about box).
    std::string programFile() const;
};

} // namespace beb::gui
