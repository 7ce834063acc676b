/*
 * Answers the core's questions about the date, files and folders through Qt, turning Qt's paths
 * into the core's strings. Folders are looked up at each call and not kept, so an answer can
 * change while the program runs.
 */
#include "gui/app/qthost.h"

#include "core/base/files.h"
#include "gui/canvas/localfiles.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace beb::gui {

TDate QtHost::today() const {
    const QDate d = QDate::currentDate();
    return TDate{d.year(), d.month(), d.day()};
}

std::optional<HostServices::Size> QtHost::pictureSize(const std::string& path) const {
    const auto s = pictureFileSize(path);
    if (!s) return std::nullopt;
    return Size{s->width(), s->height()};
}

bool QtHost::fileExists(const std::string& path) const { return IsRegularFile(path); }

std::string QtHost::programDir() const { return fileNameFromQt(QCoreApplication::applicationDirPath()); }

std::string QtHost::programFile() const { return fileNameFromQt(QCoreApplication::applicationFilePath()); }

std::string QtHost::writableDir() const {
    const QString dir = QCoreApplication::applicationDirPath();
    if (QFileInfo(dir).isWritable()) return fileNameFromQt(dir);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return fileNameFromQt(data);
}

std::string UserDirOf(const HostServices& host) {
    // The cast goes sideways to a second base, so it succeeds only for hosts that also derive from
    // UserFolder.
    if (const auto* u = dynamic_cast<const UserFolder*>(&host)) return u->userDir();
    return host.writableDir();
}

std::string QtHost::userDir() const {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // mkpath also succeeds when the folder already exists, so only an unknown location or a failed
    // creation falls back.
    if (dir.isEmpty() || !QDir().mkpath(dir)) return writableDir();
    return fileNameFromQt(dir);
}

} // namespace beb::gui
