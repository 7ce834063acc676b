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

// Every plan window writes a rescue file of its own, in a folder of the
// user's own where no save dialog starts: the first "Rettungsdatei.beb",
// others open at the same time (in this program or another)
// "Rettungsdatei-2.beb", "Rettungsdatei-3.beb", ... A window holds its
// place by a lock on a hidden file beside it (".Rettungsdatei-N.sperre")
// for as long as it lives; a place whose holder ended (closed or killed) is
// taken again, so the names stay few.
class RettungsPlatz {
public:
    RettungsPlatz() = default;
    ~RettungsPlatz();
    RettungsPlatz(RettungsPlatz&& o) noexcept;
    RettungsPlatz& operator=(RettungsPlatz&&) = delete;
    RettungsPlatz(const RettungsPlatz&) = delete;
    RettungsPlatz& operator=(const RettungsPlatz&) = delete;

    // The first free place in folder; an empty place (no Pfad) when the
    // folder is "" or no place can be held there.
    static RettungsPlatz Belegen(const std::string& folder);
    // The rescue file's path; "" for no place.
    const std::string& Pfad() const { return pfad_; }

private:
    std::string pfad_;
    int sperre_ = -1;
};

// The name of the rescue file of place n (1, 2, ...).
std::string RettungsdateiName(int n);
// Whether a save to path would write a rescue file of the folder (after
// following the links to the file written): such a name is the program's,
// and a plan saved there would be replaced by a window's next rescue write.
bool IstRettungsdatei(const std::string& path, const std::string& rettungsOrdner);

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
    // The memory of the last bytes written, for the next ones to be made
    // in (empty when none is free): the window's next rescue bytes then
    // fault no new pages in after the idle window gave free memory back.
    std::vector<std::uint8_t> Raum();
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
    std::vector<std::uint8_t> raum_;
    std::optional<std::string> ergebnis_;
    std::function<void()> fertig_;
};

} // namespace beb
