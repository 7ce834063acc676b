/*
 * Answers the program's questions to its surroundings from Qt and the operating system: the date,
 * pictures and files on disk, and the folders to write in. writableDir() prefers the program's
 * folder, found through programFile(), and falls back to the user's. The user's folders are asked
 * from ProgramOwnFolder at each call, as nothing is kept here. The free functions at the end take
 * any host and find out by dynamic_cast whether it knows such folders.
 */
#include "gui/services/qthost.h"

#include "core/base/file_lookup.h"
#include "core/base/files.h"
#include "core/base/own_folders.h"
#include "core/base/version.h"
#include "gui/canvas/localfiles.h"
#include "gui/canvas/pictures.h"

#include <QCoreApplication>
#include <QDate>

#include <climits>
#include <unistd.h>

namespace beb::gui {

namespace {

OwnFolder own(OwnFolderKind kind) { return ProgramOwnFolder(kind, std::string(ApplicationTitle)); }

} // namespace

TDate QtHost::today() const {
    const QDate d = QDate::currentDate();
    return TDate{d.year(), d.month(), d.day()};
}

std::optional<HostServices::Size> QtHost::pictureSize(const std::string& path) const {
    const auto s = pictureFileSize(path);
    if (!s) return std::nullopt;
    return Size{s->width(), s->height()};
}

bool QtHost::pictureTooLarge(const std::string& path) const { return ExaminePicture(path).tooLarge; }

bool QtHost::fileExists(const std::string& path) const { return IsRegularFile(path); }

std::string QtHost::programFile() const {
    // The kernel's own bytes of the name: Qt's answer would lose a folder
    // name that is no UTF-8.
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    // readlink adds no terminating zero and cuts a long name silently, so a length equal to the
    // buffer counts as cut. That case and a failure (-1) go on to Qt's answer.
    if (n > 0 && std::size_t(n) < sizeof buf) return std::string(buf, std::size_t(n));
    return fileNameFromQt(QCoreApplication::applicationFilePath());
}

std::string QtHost::programDir() const { return FolderOf(programFile()); }

std::string QtHost::writableDir() const {
    const std::string dir = programDir();
    if (::access(dir.c_str(), W_OK) == 0) return dir;
    return userDir();
}

std::string QtHost::userDir() const { return own(OwnFolderKind::Config).path; }

std::string QtHost::rescueDir() const { return own(OwnFolderKind::Data).path; }

std::string QtHost::ownFolderProblem() const {
    // One missing folder is enough for a notice; when both are missing, the reason for Config is
    // the one given.
    for (OwnFolderKind k : {OwnFolderKind::Config, OwnFolderKind::Data})
        if (const OwnFolder f = own(k); f.path.empty()) return f.why;
    return {};
}

std::string UserDirOf(const HostServices& host) {
    if (const auto* u = dynamic_cast<const UserFolder*>(&host)) return u->userDir();
    return host.writableDir();
}

std::string RescueDirOf(const HostServices& host) {
    if (const auto* u = dynamic_cast<const UserFolder*>(&host)) return u->rescueDir();
    return host.writableDir();
}

std::string OwnFolderNotice(const HostServices& host) {
    const auto* u = dynamic_cast<const UserFolder*>(&host);
    // A host without UserFolder gives an empty reason and so no notice.
    const std::string why = u ? u->ownFolderProblem() : std::string();
    if (why.empty()) return {};
    return "Das Programm findet keinen eigenen Ordner des Benutzers (" + why +
           "). Es merkt sich nichts zwischen zwei Starts und schreibt keine Rettungsdatei; "
           "Pläne werden nur gespeichert, wo der Benutzer sie speichert.";
}

} // namespace beb::gui
