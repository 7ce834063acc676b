#pragma once
#include "core/base/host.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace beb {

// The soil-conductivity table is named by a bare file name. It is looked
// for as the name stands (a bare name in the current folder), then beside
// the plan, then beside the program. Pictures: see PictureCandidates.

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

// Pictures a plan names by their file names (the title block's picture and
// logos, the stamps' pictures) are looked for in one order, by the window,
// the printout, the dialogs' preview and bebtool alike: in the folders the
// picture dialogs last chose a picture in (newest first), beside the plan,
// beside the program, and as the name stands (a bare name: the current
// folder). An empty entry is no place.
std::vector<std::string> PictureCandidates(const std::string& name, const std::string& planDir,
                                           const std::string& programDir,
                                           const std::vector<std::string>& remembered);

// A picture's path or name as the plan keeps it, in Windows-1252: a path
// that is UTF-8 as its text, one that is not (an old Latin-1 folder) as its
// bytes read in Windows-1252, so that the plan names the very bytes again
// (the look-up tries the text's UTF-8 and its Windows-1252 bytes). A path
// holding characters the code page has not ("Ω") cannot be kept: `text` is
// empty and `ohne` names those characters.
struct PlanPfad {
    std::string text;
    std::string ohne;
};
PlanPfad PicturePathForPlan(const std::string& bytes);

// The folders the picture dialogs chose pictures in, kept for the program's
// run (the few newest, newest first). Safe from any thread.
void RememberPictureFolder(const std::string& folder);
std::vector<std::string> RememberedPictureFolders();
void ForgetPictureFolders();
// Where a picture dialog starts: the folder chosen in last, else programDir.
std::string PictureDialogStart(const std::string& programDir);

// The outcome of a picture's look-up: found (a readable picture, with its
// size), missing (nowhere, or no picture), or present but too large to
// decode (which the drawing says, rather than "fehlt").
struct PictureLookup {
    enum State { Missing, Found, TooLarge } state = Missing;
    std::string path;            // where found (or where the too large one lies)
    HostServices::Size size{};   // when found
};
// Looks in `first` (a folder of the name's own, tried before the others; ""
// for none), then as PictureCandidates says. The host measures each file.
PictureLookup LookUpPicture(const HostServices& host, const std::string& name, const std::string& planDir,
                            const std::vector<std::string>& remembered, const std::string& first = {});

// What a drawing writes where a picture lies that is too large to decode:
// two lines, the name and the reason.
std::string BildZuGrossText(const std::string& name);
inline constexpr std::string_view kBildZuGrossGrund = "zum Zeichnen.";

// The first candidate that is a readable picture, or "" when none is: a
// damaged picture is drawn as a missing one.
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
    // For a name Find finds nowhere: whether it lies there as a picture too
    // large to decode.
    virtual bool TooLarge(const std::string&) const { return false; }
};

// A plan's lookup, in the order of PictureCandidates; only a file the host
// can measure as a picture is found. The remembered folders are taken as
// they are when the finder is made (once per paint).
class HostPictureFinder final : public PictureFinder {
public:
    HostPictureFinder(const HostServices& host, std::string planDir)
        : host_(host), planDir_(std::move(planDir)), remembered_(RememberedPictureFolders()) {}
    std::string Find(const std::string& name) const override {
        return LookUpPicture(host_, name, planDir_, remembered_).path;
    }
    bool TooLarge(const std::string& name) const override {
        return LookUpPicture(host_, name, planDir_, remembered_).state == PictureLookup::TooLarge;
    }

private:
    const HostServices& host_;
    std::string planDir_;
    std::vector<std::string> remembered_;
};

} // namespace beb
