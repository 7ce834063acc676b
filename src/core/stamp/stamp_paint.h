#pragma once
#include "core/base/host.h"

#include <string>
#include <utility>

namespace beb {

// Where the picture of an annotation is found. Stamps store the picture by
// file name only; the drawing asks the finder at every paint, so a picture
// that appears later is shown without reloading the plan.
class StampPictureFinder {
public:
    virtual ~StampPictureFinder() = default;
    // The path to open for the stored name, or empty when no such file exists.
    virtual std::string Find(const std::string& name) const = 0;
};

// The finder stamp drawings use. nullptr restores the default, which looks in
// the current folder only. The finder must outlive its use.
void SetStampPictureFinder(const StampPictureFinder* finder);
const StampPictureFinder& StampPictures();

// The plan window's lookup: the current folder, then the plan file's folder,
// then the program's folder; only a file the host can measure as a picture
// is found.
class HostPictureFinder : public StampPictureFinder {
public:
    HostPictureFinder(const HostServices& host, std::string planDir) : host_(host), planDir_(std::move(planDir)) {}
    std::string Find(const std::string& name) const override;

private:
    const HostServices& host_;
    std::string planDir_;
};

} // namespace beb
