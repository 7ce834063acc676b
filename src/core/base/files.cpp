#include "core/base/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/file.h>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace beb {
namespace {

// Closes a descriptor on every way out.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now; the result of close counts for a file just written.
    int close() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

int openRetry(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int openatRetry(int dir, const char* name, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::openat(dir, name, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

std::string dirOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a chain of links ends at (the path itself when it is no link). A
// dangling link gives the file the link would create.
bool followLinks(std::string& path, int& err) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string buf(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0) {
            err = errno;
            return false;
        }
        buf.resize(std::size_t(n));
        path = (!buf.empty() && buf[0] == '/') ? buf : dirOf(path) + "/" + buf;
    }
    err = ELOOP;
    return false;
}

constexpr std::string_view kKeineDatei = "es ist keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket";
constexpr std::string_view kTmpMarke = ".tmp~";
constexpr std::size_t kTmpHex = 12;

std::string baseOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::uint64_t HashBytes(const std::uint8_t* p, std::size_t n);

// The start of the temporaries' names of target: "<name>.tmp~", or, where
// that and the 12 digits after it would pass the longest name the folder
// takes, ".~<16 hex digits of the name>.tmp~", so that a plan whose own
// name is near that length still saves.
std::string tmpPrefix(const std::string& target) {
    const std::string base = baseOf(target);
    const long max = ::pathconf(dirOf(target).c_str(), _PC_NAME_MAX);
    const std::size_t limit = max > 0 ? std::size_t(max) : 255;
    if (base.size() + kTmpMarke.size() + kTmpHex <= limit) return base + std::string(kTmpMarke);
    char h[20];
    std::snprintf(h, sizeof h, "%016llx",
                  static_cast<unsigned long long>(
                      HashBytes(reinterpret_cast<const std::uint8_t*>(base.data()), base.size())));
    return ".~" + std::string(h) + std::string(kTmpMarke);
}

// Removes what killed saves of target left: names of the temporaries' own
// pattern, regular files of this user that no save holds locked.
void removeStaleTemporaries(const std::string& target) {
    const std::string dir = dirOf(target);
    const std::string prefix = tmpPrefix(target);
    // Names relative to the folder: a target near the longest path still
    // finds its temporaries.
    Fd dfd(openRetry(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dfd.get() < 0) return;
    DIR* d = ::fdopendir(::fcntl(dfd.get(), F_DUPFD_CLOEXEC, 0));
    if (!d) return;
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name.size() != prefix.size() + kTmpHex || name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view hex = name.substr(prefix.size());
        if (std::all_of(hex.begin(), hex.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
            stale.emplace_back(name);
    }
    ::closedir(d);
    for (const std::string& name : stale) {
        Fd fd(openatRetry(dfd.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st {}, now {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue; // a save is writing it
        // Still the file looked at, not one put in its place meanwhile.
        if (::fstatat(dfd.get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
            now.st_ino == st.st_ino)
            ::unlinkat(dfd.get(), name.c_str(), 0);
    }
}

std::string uniqueSuffix() {
    // One generator per thread: saves on several threads never share one.
    thread_local std::mt19937_64 gen{std::random_device{}() ^ std::uint64_t(::getpid()) ^
                                     std::hash<std::thread::id>{}(std::this_thread::get_id())};
    char s[20];
    std::snprintf(s, sizeof s, "%012llx", static_cast<unsigned long long>(gen() & 0xFFFFFFFFFFFFull));
    return s;
}

} // namespace

std::string SystemFehlerText(int errnum) {
    switch (errnum) {
    case ENOENT: return "sie ist nicht vorhanden";
    case ENOTDIR: return "ein Teil des Pfades ist kein Ordner";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EISDIR: return "es ist ein Ordner, keine Datei";
    case ELOOP: return "zu viele verkettete symbolische Verknüpfungen";
    case ENAMETOOLONG: return "der Name ist zu lang";
    case EIO: return "Ein-/Ausgabefehler des Datenträgers";
    case ENOSPC: return "der Datenträger ist voll";
    case EDQUOT: return "das Speicherkontingent ist erschöpft";
    case EFBIG: return "die Datei wird zu groß";
    case EROFS: return "der Datenträger ist schreibgeschützt";
    case EEXIST: return "die Datei ist schon vorhanden";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENOMEM: return "nicht genügend Arbeitsspeicher";
    case EBUSY:
    case ETXTBSY: return "die Datei wird gerade benutzt";
    case EXDEV: return "Ziel und Zwischendatei liegen auf verschiedenen Datenträgern";
    default: return "Systemfehler " + std::to_string(errnum);
    }
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// A 64-bit hash that takes the bytes in 32-byte blocks over four independent
// lanes (the scheme of xxHash64): a byte-at-a-time hash waits on one multiply
// per byte, which made stamping a large plan cost more than reading it.
constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ull, kP2 = 0xC2B2AE3D27D4EB4Full, kP3 = 0x165667B19E3779F9ull,
                        kP4 = 0x85EBCA77C2B2AE63ull, kP5 = 0x27D4EB2F165667C5ull;

std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
std::uint64_t Lane(std::uint64_t acc, std::uint64_t in) { return Rotl(acc + in * kP2, 31) * kP1; }
std::uint64_t Word(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8); // the host is little-endian
    return w;
}

std::uint64_t HashBytes(const std::uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    std::uint64_t h;
    if (n >= 32) {
        std::uint64_t v[4] = {kP1 + kP2, kP2, 0, 0 - kP1};
        for (; i + 32 <= n; i += 32)
            for (int k = 0; k < 4; ++k) v[k] = Lane(v[k], Word(p + i + 8 * std::size_t(k)));
        h = Rotl(v[0], 1) + Rotl(v[1], 7) + Rotl(v[2], 12) + Rotl(v[3], 18);
        for (std::uint64_t lane : v) h = (h ^ Lane(0, lane)) * kP1 + kP4;
    } else {
        h = kP5;
    }
    h += n;
    for (; i + 8 <= n; i += 8) h = Rotl(h ^ Lane(0, Word(p + i)), 27) * kP1 + kP4;
    for (; i < n; ++i) h = Rotl(h ^ (p[i] * kP5), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    h ^= h >> 32;
    return h;
}

} // namespace

FileStamp StampOfBytes(const std::vector<std::uint8_t>& bytes) {
    FileStamp s;
    s.exists = true;
    s.size = bytes.size();
    s.hash = HashBytes(bytes.data(), bytes.size());
    return s;
}

FileStamp StampOf(const std::string& path, std::size_t maxBytes) {
    ReadFileError err;
    const auto bytes = ReadRegularFile(path, maxBytes, err);
    if (bytes) return StampOfBytes(*bytes);
    FileStamp s;
    if (err.kind == ReadFileError::Missing) return s;
    s.exists = true;
    s.size = s.hash = ~std::uint64_t(0);
    return s;
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                                         ReadFileError& error) {
    auto fail = [&error](ReadFileError::Kind kind, std::string cause) {
        error.kind = kind;
        error.cause = std::move(cause);
        return std::nullopt;
    };
    // Looked at before opening: opening a FIFO for reading waits for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return fail(errno == ENOENT ? ReadFileError::Missing : ReadFileError::Failed, SystemFehlerText(errno));
    if (S_ISDIR(st.st_mode)) return fail(ReadFileError::NotAFile, SystemFehlerText(EISDIR));
    if (!S_ISREG(st.st_mode))
        return fail(ReadFileError::NotAFile, std::string(kKeineDatei));
    // Non-blocking, so that a file swapped for a FIFO meanwhile cannot block either.
    Fd fd(openRetry(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return fail(ReadFileError::Failed, SystemFehlerText(errno));
    if (::fstat(fd.get(), &st) != 0) return fail(ReadFileError::Failed, SystemFehlerText(errno));
    if (!S_ISREG(st.st_mode)) return fail(ReadFileError::NotAFile, std::string(kKeineDatei));
    const auto tooLarge = [&](std::uint64_t size) {
        return fail(ReadFileError::TooLarge, "sie ist mit " + std::to_string(size) + " Bytes zu groß (höchstens " +
                                                 std::to_string(maxBytes) + " Bytes)");
    };
    if (st.st_size < 0 || std::uint64_t(st.st_size) > maxBytes) return tooLarge(std::uint64_t(st.st_size));

    // One block of the size the file has; a file that grows meanwhile is read
    // on up to the limit, one that shrinks ends where it ends.
    std::vector<std::uint8_t> bytes(std::size_t(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes) return tooLarge(bytes.size());
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(ReadFileError::Failed, SystemFehlerText(errno));
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    if (got > maxBytes) return tooLarge(got);
    bytes.resize(got);
    return bytes;
}

std::string SaveTarget(const std::string& path) {
    std::string target = path;
    int err = 0;
    followLinks(target, err);
    return target;
}

std::vector<FolderEntry> ListFolder(const std::string& folder) {
    std::vector<FolderEntry> out;
    Fd dfd(openRetry(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dfd.get() < 0) return out;
    DIR* d = ::fdopendir(::fcntl(dfd.get(), F_DUPFD_CLOEXEC, 0));
    if (!d) return out;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.empty() || name[0] == '.') continue; // ".", ".." and hidden files
        struct stat st {};
        // Relative to the folder: a deep folder lists whole.
        if (::fstatat(dfd.get(), name.c_str(), &st, 0) != 0) continue;
        out.push_back({name, S_ISDIR(st.st_mode), S_ISREG(st.st_mode), (long long)st.st_size, (long long)st.st_mtime});
    }
    ::closedir(d);
    return out;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string CurrentFolder() {
    std::string buf(4096, '\0');
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE || buf.size() > (1u << 20)) return "/";
        buf.resize(buf.size() * 2);
    }
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    return buf;
}

std::size_t LongestSaveName(const std::string& folder) {
    const std::string f = folder.empty() ? std::string(".") : folder;
    const long nameMax = ::pathconf(f.c_str(), _PC_NAME_MAX);
    const long pathMax = ::pathconf(f.c_str(), _PC_PATH_MAX);
    const std::size_t name = nameMax > 0 ? std::size_t(nameMax) : 255;
    const std::size_t path = pathMax > 0 ? std::size_t(pathMax) : 4096;
    // The folder, its separator and the closing zero of the path.
    const std::size_t used = f.size() + (f.back() == '/' ? 0 : 1) + 1;
    return used >= path ? 0 : std::min(name, path - used);
}

bool WriteProtected(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 || (st.st_mode & 0222) == 0;
}

namespace {

// What a save of path finds before it writes: the file it replaces (the end
// of the links, or the name itself), its folder and what stands there now.
// False with the German error text when nothing may be written there.
struct SaveTargetState {
    std::string target, dir;
    struct stat old {};
    bool exists = false;
};
bool SaveTargetPruefen(const std::string& path, Links links, SaveTargetState& z, std::string& error) {
    auto fail = [&](int err) {
        error = "Die Datei " + path + " kann nicht gespeichert werden: " + SystemFehlerText(err) + ".";
        return false;
    };
    // A link is kept: the file it points to gets the new contents. Replacing
    // takes the name as it stands.
    z.target = path;
    int err = 0;
    if (links == Links::WriteThrough && !followLinks(z.target, err)) return fail(err);
    z.dir = dirOf(z.target);
    struct stat dst {};
    if (::stat(z.dir.c_str(), &dst) != 0 || !S_ISDIR(dst.st_mode)) {
        error = "Die Datei " + path + " kann nicht gespeichert werden: der Ordner " + z.dir + " ist nicht vorhanden.";
        return false;
    }
    z.exists = (links == Links::WriteThrough ? ::stat(z.target.c_str(), &z.old) : ::lstat(z.target.c_str(), &z.old)) == 0;
    if (!z.exists && errno != ENOENT) return fail(errno);
    if (z.exists && S_ISDIR(z.old.st_mode)) return fail(EISDIR);
    if (links == Links::WriteThrough && z.exists && !S_ISREG(z.old.st_mode)) {
        // Never replace a device or FIFO by a file.
        error = "Die Datei " + path + " kann nicht gespeichert werden: " + std::string(kKeineDatei) + ".";
        return false;
    }
    return true;
}

} // namespace

bool SaveTargetOk(const std::string& path, std::string& error) {
    SaveTargetState z;
    return SaveTargetPruefen(path, Links::WriteThrough, z, error);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return !a.empty() && !b.empty() && ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool OutputTargetOk(const std::string& path, const std::string& planFile, std::string& error) {
    if (SameFile(path, planFile)) {
        error = "Die Datei " + path + " kann nicht gespeichert werden: sie ist die Datei des offenen Plans.";
        return false;
    }
    return SaveTargetOk(path, error);
}

bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error,
                     Links links) {
    auto fail = [&](int err) {
        error = "Die Datei " + path + " kann nicht gespeichert werden: " + SystemFehlerText(err) + ".";
        return false;
    };
    SaveTargetState z;
    if (!SaveTargetPruefen(path, links, z, error)) return false;
    const std::string& target = z.target;
    const std::string& dir = z.dir;
    const struct stat& old = z.old;
    const bool exists = z.exists;
    // The temporary and the rename need the folder, not the file.
    auto failFolder = [&](int e) {
        if (e != EACCES && e != EPERM && e != EROFS) return fail(e);
        error = "Die Datei " + path + " kann nicht gespeichert werden: der Ordner " + dir + " ist schreibgeschützt.";
        return false;
    };

    // Only a file of the name's own keeps its permissions: a link or
    // anything else in the name's place says nothing about the new file.
    const bool keepMode = exists && S_ISREG(old.st_mode);

    // An unnamed file first: a save cut short leaves nothing behind. Where the
    // file system has no unnamed files, a uniquely named one created
    // exclusively (never through a prepared link).
    // The temporary is named relative to the folder, so that a target whose
    // path is near the longest the system takes still saves: its
    // temporary's longer name need only fit the folder.
    Fd dfd(openRetry(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dfd.get() < 0) return failFolder(errno);
    const std::string tmpStart = tmpPrefix(target);
    const std::string name = baseOf(target);
    std::string tmpName;
    bool named = false;
    Fd fd(openatRetry(dfd.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) return failFolder(errno);
        for (int tries = 0; tries < 100 && fd.get() < 0; ++tries) {
            tmpName = tmpStart + uniqueSuffix();
            const int f = openatRetry(dfd.get(), tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (f < 0 && errno != EEXIST) return failFolder(errno);
            if (f >= 0) {
                fd.reset(f);
                named = true;
            }
        }
        if (fd.get() < 0) return fail(EEXIST);
    }
    auto failAndClean = [&](int e) {
        if (!tmpName.empty()) ::unlinkat(dfd.get(), tmpName.c_str(), 0);
        return fail(e);
    };
    // Held until the rename is done, so that another save's clean-up never
    // takes this temporary for one a killed save left.
    (void)::flock(fd.get(), LOCK_EX);
    if (keepMode) {
        // Owner and group only where allowed (not ours to give away otherwise);
        // the permissions always.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            const int ignored = ::fchown(fd.get(), old.st_uid, old.st_gid);
            (void)ignored;
        }
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0) return failAndClean(errno);
    }
    if (!writeAll(fd.get(), bytes.data(), bytes.size())) return failAndClean(errno);
    if (::fsync(fd.get()) != 0) return failAndClean(errno);
    if (!named) {
        // Give the unnamed file a unique name beside the target; linkat never
        // follows or replaces an existing name.
        const std::string proc = "/proc/self/fd/" + std::to_string(fd.get());
        for (int tries = 0;; ++tries) {
            tmpName = tmpStart + uniqueSuffix();
            if (::linkat(AT_FDCWD, proc.c_str(), dfd.get(), tmpName.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
            if (errno != EEXIST || tries >= 100) {
                const int e = errno;
                tmpName.clear();
                return failFolder(e);
            }
        }
    }
    // The lock lives on in a second descriptor of the same open file.
    Fd lock(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
    if (fd.close() != 0) return failAndClean(errno);
    if (::renameat(dfd.get(), tmpName.c_str(), dfd.get(), name.c_str()) != 0) {
        const int e = errno;
        if (!tmpName.empty()) ::unlinkat(dfd.get(), tmpName.c_str(), 0);
        return e == EACCES || e == EROFS ? failFolder(e) : fail(e);
    }
    lock.reset(-1);
    // The rename itself reaches the disk with the folder.
    (void)::fsync(dfd.get());
    removeStaleTemporaries(target);
    return true;
}

} // namespace beb
