/*
 * Keeps decoded pictures in memory for the whole process, by path and behind one mutex. Each
 * picture request first looks at the file's state on disk: an unchanged file is answered from its
 * entry, a changed one loses its entry and is read and decoded anew. A wanted size comes from the
 * sizes already made, else from the whole picture if that was small enough to keep, else from the
 * file again. The bytes held are counted along the way, and sizes are dropped when they pass the
 * budget.
 */
#include "gui/canvas/pictures.h"

#include "core/base/files.h"
#include "gui/canvas/localfiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace beb::gui {

namespace {

// One version of a file: a save in place or a new file under the name
// changes at least one of these.
struct FileKey {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    std::int64_t mtimeSec = 0;
    long mtimeNsec = 0;
    bool operator==(const FileKey&) const = default;
};

bool keyOf(const std::string& path, FileKey& key) {
    // stat follows symbolic links, so a link to a regular file counts as that file.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    key = {st.st_dev, st.st_ino, st.st_size, std::int64_t(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
    return true;
}

// A picture no larger than this stays decoded whole: every size it is drawn
// at is scaled from it without reading the file again.
constexpr qsizetype kWholeKept = qsizetype(16) << 20;
// All sizes kept together; the least recently drawn go first beyond it.
constexpr std::size_t kKeptBudget = std::size_t(256) << 20;

const char* const kKeinBild = "es ist kein lesbares Bild";

struct Kept {
    QSize size;
    QImage image;
    // Value of clock_ at the last use; the smallest is the least recent.
    std::uint64_t used = 0;
};

struct Entry {
    FileKey key;
    PictureAnswer answer;
    QImage whole; // when small enough
    std::vector<Kept> sizes;
};

class Store {
public:
    PictureAnswer examine(const std::string& path) {
        const std::lock_guard<std::mutex> lock(m_);
        const Entry* e = entry(path);
        if (!e) return missing(path);
        // Returned as a copy, since the entry may change or go once the lock is released.
        return e->answer;
    }

    QImage forSize(const std::string& path, QSize want) {
        const std::lock_guard<std::mutex> lock(m_);
        Entry* e = entry(path);
        if (!e || !e->answer.readable) return {};
        const QSize natural = e->answer.size;
        // Pictures are never enlarged, and no side falls below 1: for a picture of 800 by 600, a
        // wish for 1000 by 0 becomes 800 by 1.
        want = QSize(std::clamp(want.width(), 1, natural.width()), std::clamp(want.height(), 1, natural.height()));
        for (Kept& k : e->sizes) {
            if (k.size == want) {
                k.used = ++clock_;
                return k.image;
            }
        }
        QImage img;
        if (!e->whole.isNull()) {
            img = want == natural ? e->whole
                                  : e->whole.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        } else {
            img = decode(path, want);
            if (img.isNull()) {
                // Changed under our hands or damaged past its header: no picture.
                e->answer = {false, {}, kKeinBild};
                // No whole picture exists on this path, so only the sizes hold bytes. The entry
                // keeps its key, so the file counts as unreadable until it changes or the store is
                // emptied.
                e->sizes.clear();
                recount();
                return {};
            }
        }
        e->sizes.push_back({want, img, ++clock_});
        kept_ += std::size_t(img.sizeInBytes());
        trim(img);
        return img;
    }

    std::size_t decodes() const {
        const std::lock_guard<std::mutex> lock(m_);
        // Counts attempts, failed ones included; a picture refused by its header is not among
        // them.
        return decodes_;
    }

    void forget() {
        const std::lock_guard<std::mutex> lock(m_);
        // Images already handed out stay valid, because QImage shares its pixels by reference
        // count.
        entries_.clear();
        kept_ = 0;
    }

private:
    static PictureAnswer missing(const std::string& path) {
        struct stat st {};
        // keyOf only says no, so the file is looked at again to tell the reasons apart.
        if (::stat(path.c_str(), &st) != 0) return {false, {}, SystemFehlerText(errno)};
        if (S_ISDIR(st.st_mode)) return {false, {}, SystemFehlerText(EISDIR)};
        return {false, {}, "es ist keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket"};
    }

    // The entry of the file as it is now; examined when new or changed.
    // Null when there is no regular file of that name.
    Entry* entry(const std::string& path) {
        FileKey key;
        if (!keyOf(path, key)) {
            drop(path);
            return nullptr;
        }
        auto it = entries_.find(path);
        if (it != entries_.end() && it->second.key == key) return &it->second;
        drop(path);
        Entry& e = entries_[path];
        // The key was taken before reading, so a save during the read shows as a different key at
        // the next request.
        e.key = key;
        examineInto(path, e);
        return &e;
    }

    void drop(const std::string& path) {
        auto it = entries_.find(path);
        if (it == entries_.end()) return;
        entries_.erase(it);
        recount();
    }

    void examineInto(const std::string& path, Entry& e) {
        ReadFileError err;
        const auto bytes = ReadRegularFile(path, kMaxPictureBytes, err);
        if (!bytes) {
            e.answer = {false, {}, err.cause, err.kind == ReadFileError::TooLarge};
            return;
        }
        QByteArray data(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
        // The reader takes its data from buf, and buf from data, so both must outlive it.
        QBuffer buf(&data);
        buf.open(QIODevice::ReadOnly);
        QImageReader reader(&buf);
        const QSize s = reader.size();
        if (!s.isValid() || s.isEmpty()) {
            e.answer = {false, {}, kKeinBild};
            return;
        }
        // Told here in German rather than by Qt in English on standard error.
        const int limitMb = QImageReader::allocationLimit();
        // Reckoned at 4 bytes a pixel, in 64 bits so that the product does not overflow an int.
        // With a limit of 256, 10000 by 8000 needs 320000000 bytes against 268435456 and is
        // refused; a limit of 0 means none.
        if (limitMb > 0 && std::int64_t(s.width()) * s.height() * 4 > std::int64_t(limitMb) << 20) {
            e.answer = {false, {},
                        "das Bild ist mit " + std::to_string(s.width()) + " × " + std::to_string(s.height()) +
                            " Bildpunkten zu groß (höchstens " + std::to_string(limitMb) + " MB entpackt)",
                        true};
            return;
        }
        // Decoded whole once: a file damaged after its header is no picture.
        QImage img = reader.read();
        ++decodes_;
        if (img.isNull()) {
            e.answer = {false, {}, kKeinBild};
            return;
        }
        e.answer = {true, img.size(), {}};
        // At 4 bytes a pixel, 2048 by 2048 is exactly 16 MiB and is still kept.
        if (img.sizeInBytes() <= kWholeKept) {
            e.whole = img;
            kept_ += std::size_t(img.sizeInBytes());
        }
    }

    QImage decode(const std::string& path, QSize want) {
        ReadFileError err;
        const auto bytes = ReadRegularFile(path, kMaxPictureBytes, err);
        if (!bytes) return {};
        QByteArray data(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
        QBuffer buf(&data);
        buf.open(QIODevice::ReadOnly);
        QImageReader reader(&buf);
        // Set before read(), so that the reader itself delivers the wanted size and the full one
        // is not kept here.
        if (reader.size() != want) reader.setScaledSize(want);
        ++decodes_;
        return reader.read();
    }

    void recount() {
        // Counted afresh after entries or sizes go, so the sum cannot drift; a null image adds 0.
        kept_ = 0;
        for (const auto& [name, e] : entries_) {
            kept_ += std::size_t(e.whole.sizeInBytes());
            for (const Kept& k : e.sizes) kept_ += std::size_t(k.image.sizeInBytes());
        }
    }

    // The least recently drawn sizes go until all fit; the one just made stays.
    void trim(const QImage& keep) {
        while (kept_ > kKeptBudget) {
            Kept* oldest = nullptr;
            for (auto& [name, e] : entries_)
                for (Kept& k : e.sizes)
                    if (k.image.cacheKey() != keep.cacheKey() && (!oldest || k.used < oldest->used)) oldest = &k;
            // Whole pictures are not dropped here, so the sum may stay above the budget once no
            // other size is left.
            if (!oldest) return;
            for (auto& [name, e] : entries_) {
                // Finds the list that owns oldest by address. The erase makes oldest and the
                // iterator invalid, hence the break straight after it.
                auto it = std::find_if(e.sizes.begin(), e.sizes.end(), [&](const Kept& k) { return &k == oldest; });
                if (it != e.sizes.end()) {
                    kept_ -= std::size_t(it->image.sizeInBytes());
                    e.sizes.erase(it);
                    break;
                }
            }
        }
    }

    mutable std::mutex m_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t kept_ = 0;
    std::size_t decodes_ = 0;
    std::uint64_t clock_ = 0;
};

Store& store() {
    // Made on first use, which C++ guards against threads arriving together.
    static Store s;
    return s;
}

} // namespace

PictureAnswer ExaminePicture(const std::string& path) { return store().examine(path); }

QImage PictureForSize(const std::string& path, QSize size) { return store().forSize(path, size); }

std::size_t PictureDecodes() { return store().decodes(); }

void ForgetPictures() { store().forget(); }

} // namespace beb::gui
