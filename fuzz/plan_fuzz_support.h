#pragma once
// Host and message service for reading untrusted plans: nothing is looked up
// on disk and nothing is printed, so a run depends on the input bytes alone.
#include "core/base/host.h"
#include "core/base/null_canvas.h"

#include <optional>
#include <string>

namespace beb::fuzz {

class QuietHost : public HostServices {
public:
    TDate today() const override { return {2026, 12, 12}; }
    // The time a printout stamps: fixed, or two drawings a second apart differ.
    TTime timeOfDay() const override { return {12, 0, 0}; }
    std::optional<Size> pictureSize(const std::string&) const override { return std::nullopt; }
    bool fileExists(const std::string&) const override { return false; }
    std::string programDir() const override { return "."; }
    std::string writableDir() const override { return "."; }
};

class QuietMessages : public MessageService {
public:
    int count = 0;
    MsgAnswer show(const std::string&, MsgKind) override {
        ++count;
        return MsgAnswer::Ok;
    }
};

} // namespace beb::fuzz
