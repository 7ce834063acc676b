#pragma once
#include "core/base/host.h"

#include <array>
#include <string>
#include <string_view>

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

} // namespace beb
