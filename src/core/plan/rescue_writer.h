#pragma once
// Writes the rescue file on a thread of its own, so that a dialog's OK or
// the drop of a drag does not wait for the disk: the interface thread hands
// over the plan's bytes, the thread writes them atomically and synced. Bytes
// handed over while a write runs wait for it; of several waiting only the
// newest is written.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace beb {

// The rescue file's write itself: atomic and synced, as a save is.
bool RettungsbytesSchreiben(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

class RettungsSchreiber {
public:
    RettungsSchreiber() = default;
    // Writes what is still waiting before it goes: a window closed right
    // after an edit keeps its rescue file.
    ~RettungsSchreiber();
    RettungsSchreiber(const RettungsSchreiber&) = delete;
    RettungsSchreiber& operator=(const RettungsSchreiber&) = delete;

    // Hands over the bytes of the rescue file path; replaces bytes handed
    // over before that have not started to be written.
    void Schreiben(std::string path, std::vector<std::uint8_t> bytes);
    // Returns when every write handed over is done.
    void Warten();
    // The outcome of the writes finished since the last call: nothing when
    // none finished, else the error of the last one (empty: it succeeded).
    std::optional<std::string> Ergebnis();
    // Called on the writing thread after each write (the window moves the
    // news to its own thread); may be empty. Returns once no call of the
    // one before is under way.
    void FertigMelden(std::function<void()> f);

private:
    void laufen();

    std::mutex mutex_;
    std::condition_variable cv_;
    std::thread thread_;
    bool ende_ = false;
    bool wartet_ = false;  // bytes handed over, not yet taken
    bool schreibt_ = false; // a write is running
    bool meldet_ = false;   // the news of a write is being told
    std::string pfad_;
    std::vector<std::uint8_t> bytes_;
    std::optional<std::string> ergebnis_;
    std::function<void()> fertig_;
};

} // namespace beb
