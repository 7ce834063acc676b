#include "core/plan/rescue_writer.h"

#include "core/base/file_lookup.h"
#include "core/base/files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace beb {

namespace {

constexpr int kPlaetze = 999;

// The folder's path with every link resolved; "" when it cannot be.
std::string echterOrdner(const std::string& folder) {
    char* r = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (!r) return {};
    std::string out = r;
    std::free(r);
    return out;
}

} // namespace

std::string RettungsdateiName(int n) {
    return n <= 1 ? std::string("Rettungsdatei.beb") : "Rettungsdatei-" + std::to_string(n) + ".beb";
}

bool IstRettungsdatei(const std::string& path, const std::string& rettungsOrdner) {
    if (rettungsOrdner.empty()) return false;
    const std::string ziel = SaveTarget(path);
    const std::string name = BareName(ziel);
    // The rescue files and their places' locks: a plan saved over a lock
    // would let two windows take one place.
    const auto muster = [&](std::string_view vorn, std::string_view hinten) {
        if (name.size() < vorn.size() + hinten.size() || name.compare(0, vorn.size(), vorn) != 0 ||
            name.compare(name.size() - hinten.size(), hinten.size(), hinten) != 0)
            return false;
        const std::string mitte = name.substr(vorn.size(), name.size() - vorn.size() - hinten.size());
        return mitte.empty() ||
               (mitte.size() > 1 && mitte[0] == '-' && mitte.find_first_not_of("0123456789", 1) == std::string::npos);
    };
    if (!muster("Rettungsdatei", ".beb") && !muster(".Rettungsdatei", ".sperre")) return false;
    const std::string a = echterOrdner(FolderOf(ziel)), b = echterOrdner(rettungsOrdner);
    return !a.empty() && a == b;
}

RettungsPlatz::~RettungsPlatz() {
    if (sperre_ >= 0) ::close(sperre_);
}

RettungsPlatz::RettungsPlatz(RettungsPlatz&& o) noexcept : pfad_(std::move(o.pfad_)), sperre_(o.sperre_) {
    o.sperre_ = -1;
    o.pfad_.clear();
}

RettungsPlatz RettungsPlatz::Belegen(const std::string& folder) {
    RettungsPlatz p;
    if (folder.empty()) return p;
    for (int n = 1; n <= kPlaetze; ++n) {
        const std::string sperre =
            JoinPath(folder, ".Rettungsdatei" + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".sperre");
        // Never through a link, never a FIFO: only a plain file of its own.
        const int fd = ::open(sperre.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == ELOOP || errno == ENXIO || errno == EISDIR) continue;
            return p; // the folder itself refuses
        }
        // flock locks the open file, not the process: two windows of one
        // program never hold the same place.
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        p.sperre_ = fd;
        p.pfad_ = JoinPath(folder, RettungsdateiName(n));
        return p;
    }
    return p;
}

bool RettungsbytesSchreiben(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    // The rescue file replaces whatever stands at its name, a link included:
    // it never writes into a file someone planted a link to.
    return WriteFileAtomic(path, bytes, error, Links::Replace);
}

RettungsSchreiber::~RettungsSchreiber() {
    FertigMelden(nullptr);
    {
        std::unique_lock lock(mutex_);
        ende_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void RettungsSchreiber::Schreiben(std::string path, std::vector<std::uint8_t> bytes) {
    {
        std::unique_lock lock(mutex_);
        pfad_ = std::move(path);
        bytes_ = std::move(bytes);
        wartet_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { laufen(); });
    }
    cv_.notify_all();
}

void RettungsSchreiber::Warten() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return !wartet_ && !schreibt_; });
}

std::vector<std::uint8_t> RettungsSchreiber::Raum() {
    std::unique_lock lock(mutex_);
    return std::move(raum_);
}

std::optional<std::string> RettungsSchreiber::Ergebnis() {
    std::unique_lock lock(mutex_);
    std::optional<std::string> e = std::move(ergebnis_);
    ergebnis_.reset();
    return e;
}

void RettungsSchreiber::FertigMelden(std::function<void()> f) {
    std::unique_lock lock(mutex_);
    // A call under way finishes first: whoever clears it may go away after.
    cv_.wait(lock, [this] { return !meldet_; });
    fertig_ = std::move(f);
}

void RettungsSchreiber::laufen() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // What waits is written even when the end is asked for.
        cv_.wait(lock, [this] { return wartet_ || ende_; });
        if (!wartet_) return;
        const std::string pfad = std::move(pfad_);
        std::vector<std::uint8_t> bytes = std::move(bytes_);
        wartet_ = false;
        schreibt_ = true;
        lock.unlock();
        std::string error;
        const bool ok = RettungsbytesSchreiben(pfad, bytes, error);
        lock.lock();
        schreibt_ = false;
        raum_ = std::move(bytes);
        ergebnis_ = ok ? std::string() : error;
        if (fertig_) {
            // Called without the lock, so that it may ask for the outcome.
            const std::function<void()> f = fertig_;
            meldet_ = true;
            lock.unlock();
            f();
            lock.lock();
            meldet_ = false;
        }
        cv_.notify_all();
    }
}

} // namespace beb
