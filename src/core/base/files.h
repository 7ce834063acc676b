#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// File access for every file the program reads or writes. Linux only: the
// reading must never block on a FIFO or device, and the saving must keep the
// file's permissions and links, which the standard library cannot express.

namespace beb {

// The German cause of a failed system call, for messages a user can act on
// ("keine Berechtigung", "der Datenträger ist voll", ...).
std::string SystemFehlerText(int errnum);

// Why a file could not be read; the text is the cause alone, without the
// file's name, so that each caller can say what it was trying to do.
struct ReadFileError {
    enum Kind { None, Missing, NotAFile, TooLarge, Failed } kind = None;
    std::string cause;
};

// Reads a regular file whole, in one block. A folder, FIFO, device or socket
// is refused without ever waiting on it, and so is a file larger than
// maxBytes. Returns nothing and fills error on failure.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                                         ReadFileError& error);

// Whether path names a regular file (after following links); never blocks.
bool IsRegularFile(const std::string& path);

// One state of a file's contents, to notice that someone else saved it: the
// size and a 64-bit hash of the bytes. (Times and inode numbers are
// not enough: a quick second save may reuse both.)
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOfBytes(const std::vector<std::uint8_t>& bytes);
// The file's stamp now; a file that cannot be read gives exists with size
// and hash of all ones, unequal to any stamp of bytes.
FileStamp StampOf(const std::string& path, std::size_t maxBytes);

// Saves bytes so that the previous file stays whole whatever happens: the
// bytes go to an unnamed (or, where the file system cannot, an exclusively
// created, uniquely named) temporary file beside the target, are synced to
// disk and then renamed over the target. A link is written through to the
// file it points to; the file keeps its permissions. On failure nothing is
// left behind. Returns false with a German error text naming the file and
// the cause.
//
// Temporaries of this pattern (<target>.tmp~<12 hex digits>, or for a name
// too long for that .~<16 hex digits of the name>.tmp~<12 hex digits>) that a save
// killed between writing and renaming left behind are removed by the next
// save of the same file; a save in progress holds a lock on its temporary,
// so that one is never taken.
//
// With Links::Replace the name itself is replaced, whatever stands there (a
// link included): nothing is ever written into a link's target. That is for
// files the program names itself in folders others may write to.
enum class Links { WriteThrough, Replace };
bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error,
                     Links links = Links::WriteThrough);

// Whether a save of path could go ahead, as WriteFileAtomic judges before it
// opens anything: its folder is there, and at the name stands a regular
// file or nothing. False with the same German error text otherwise.
bool SaveTargetOk(const std::string& path, std::string& error);

// Whether both names reach one existing file (links followed, hard links
// and other spellings of the path alike).
bool SameFile(const std::string& a, const std::string& b);

// Whether a file the program makes from a plan (a printout's PDF, a
// picture) may be written at path: as SaveTargetOk, and never over the
// plan's own file planFile. Asked before the output is drawn; the output
// itself is then written with WriteFileAtomic.
bool OutputTargetOk(const std::string& path, const std::string& planFile, std::string& error);

// The file a save of path writes: the end of its chain of links (path
// itself when it is no link).
std::string SaveTarget(const std::string& path);

// One entry of a folder, named as the file system names it (any bytes).
struct FolderEntry {
    std::string name;
    bool folder = false;  // a folder (or a link to one)
    bool regular = false; // a regular file (or a link to one): FIFOs and devices are neither
    long long size = 0;
    long long mtime = 0;  // seconds since 1970
};
// The entries of a folder, without "." and ".." and hidden names, in the
// order the file system gives; empty when it cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& folder);
bool IsFolder(const std::string& path);
// Whether anything stands at path (a dangling link too).
bool PathExists(const std::string& path);
// The working folder ("/" when it cannot be told).
std::string CurrentFolder();

// The longest name, in bytes, a save can give a file in folder: what the
// folder takes for a name and what is left of the longest path the system
// takes (the save's temporary is named relative to the folder, so it needs
// no more). 0 where no name fits.
std::size_t LongestSaveName(const std::string& folder);

// Whether a file or folder is write-protected: this process may not write
// it, or its permissions give nobody the right (which the superuser would
// pass over). A missing file is not.
bool WriteProtected(const std::string& path);

} // namespace beb
