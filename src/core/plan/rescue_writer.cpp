#include "core/plan/rescue_writer.h"

#include "core/base/files.h"

namespace beb {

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
        const std::vector<std::uint8_t> bytes = std::move(bytes_);
        wartet_ = false;
        schreibt_ = true;
        lock.unlock();
        std::string error;
        const bool ok = RettungsbytesSchreiben(pfad, bytes, error);
        lock.lock();
        schreibt_ = false;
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
