#pragma once
#include "core/base/host.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace beb {

// Picture files of the title block (its picture, the firm logos) and the
// soil-conductivity table are named by bare file names. They are looked for as the name stands (a bare name in the
// current folder), then beside the plan, then beside the program.

// The file-name part of a path ("C:\Bilder\kopf.bmp" -> "kopf.bmp").
std::string BareName(const std::string& pfad);
// The folder part of a path without its last separator ("" without a folder).
std::string FolderOf(const std::string& pfad);
// A file name inside a folder; the folder may or may not end with "/".
std::string JoinPath(const std::string& dir, std::string_view name);
// folder + "/" + name; empty when the folder is empty.
std::string JoinFolder(const std::string& ordner, const std::string& name);

// The places to look, in order; an empty entry is no place.
std::array<std::string, 3> SheetFileCandidates(const std::string& name, const std::string& planDir,
                                               const std::string& programDir);

// The first candidate that exists, or "" when none does.
std::string FindSheetFile(const HostServices& host, const std::string& name, const std::string& planDir);
// The first candidate that is a readable picture (the host measures it), or
// "" when none is: a damaged picture is drawn as a missing one.
std::string FindSheetPicture(const HostServices& host, const std::string& name, const std::string& planDir);

// Where a drawing finds a picture that the plan names by its file name. The
// drawing asks at every paint, so that a picture that appears later shows
// without reloading the plan. Whoever paints a plan hands its finder to the
// canvas (Canvas::Bilder), so that every plan finds its own pictures.
class PictureFinder {
public:
    virtual ~PictureFinder() = default;
    // The path to open for the stored name, or empty when there is none.
    virtual std::string Find(const std::string& name) const = 0;
};

// A plan's lookup, the title block's: as the name stands, beside the plan,
// beside the program; only a file the host can measure as a picture is found.
class HostPictureFinder final : public PictureFinder {
public:
    HostPictureFinder(const HostServices& host, std::string planDir) : host_(host), planDir_(std::move(planDir)) {}
    std::string Find(const std::string& name) const override { return FindSheetPicture(host_, name, planDir_); }

private:
    const HostServices& host_;
    std::string planDir_;
};

} // namespace beb
