#include "gui/canvas/localfiles.h"

#include "core/base/files.h"
#include "gui/canvas/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>

namespace beb::gui {

namespace {

bool isUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0; // continuation bytes
        if (c < 0x80) n = 0;
        else if (c >= 0xC2 && c <= 0xDF) n = 1;
        else if (c >= 0xE0 && c <= 0xEF) n = 2;
        else if (c >= 0xF0 && c <= 0xF4) n = 3;
        else return false;
        if (n > 0 && i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

std::string encode(const QString& name) {
    const QByteArray b = QFile::encodeName(name);
    return std::string(b.constData(), std::size_t(b.size()));
}

// The two ways a name of the file system may have been shown: decoded, or,
// when it is no UTF-8, as Latin-1 (which is what fileNameToQt shows).
bool shownAs(const std::string& raw, const QString& shown) {
    return QFile::decodeName(QByteArray(raw.data(), qsizetype(raw.size()))) == shown ||
           (!isUtf8(raw) && QString::fromLatin1(raw.data(), qsizetype(raw.size())) == shown);
}

// The entry of dir that is shown as `shown`, when exactly one is.
std::optional<std::string> findEntry(const std::string& dir, const QString& shown) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> found;
    int matches = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string raw = e->d_name;
        if (shownAs(raw, shown)) {
            found = raw;
            ++matches;
        }
    }
    ::closedir(d);
    if (matches != 1) return std::nullopt;
    return found;
}

} // namespace

QString fileNameToQt(const std::string& name) {
    // A name that is no UTF-8 (an old Latin-1 name) is shown as Latin-1, so
    // that it reads right and fileNameFromQt finds it again.
    if (!isUtf8(name)) return QString::fromLatin1(name.data(), qsizetype(name.size()));
    return QFile::decodeName(QByteArray(name.data(), qsizetype(name.size())));
}

std::string fileNameFromQt(const QString& name) {
    const std::string direct = encode(name);
    struct stat st {};
    if (name.isEmpty() || ::lstat(direct.c_str(), &st) == 0) return direct;
    // Qt cannot encode every name the file system holds: a name that is no
    // UTF-8 comes back from a file dialog with replacement characters, or as
    // Latin-1 from fileNameToQt. Each folder along the path is searched for
    // the one entry shown that way.
    const bool absolute = name.startsWith(QLatin1Char('/'));
    const QStringList parts = name.split(QLatin1Char('/'));
    std::string dir = absolute ? "/" : ".";
    std::string out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (i == 0 && absolute) continue; // the empty part before the leading "/"
        std::string raw = encode(part);
        if (!part.isEmpty() && part != QLatin1String(".") && part != QLatin1String("..")) {
            const std::string candidate = (dir == "/" ? dir : dir + "/") + raw;
            if (::lstat(candidate.c_str(), &st) != 0)
                if (auto e = findEntry(dir, part)) raw = *e;
        }
        out += (out.empty() && !absolute) ? raw : "/" + raw;
        dir = (dir == "/" ? dir : dir + "/") + raw;
    }
    return out;
}

std::optional<QSize> pictureFileSize(const std::string& path) {
    const PictureAnswer a = ExaminePicture(path);
    if (!a.readable) return std::nullopt;
    return a.size;
}

QImage readPictureFile(const std::string& path) {
    const PictureAnswer a = ExaminePicture(path);
    return a.readable ? PictureForSize(path, a.size) : QImage();
}

} // namespace beb::gui
