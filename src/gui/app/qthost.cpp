#include "gui/app/qthost.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

namespace beb::gui {

TDate QtHost::today() const {
    const QDate d = QDate::currentDate();
    return TDate{d.year(), d.month(), d.day()};
}

std::optional<HostServices::Size> QtHost::pictureSize(const std::string& path) const {
    QImageReader reader(QString::fromStdString(path));
    const QSize s = reader.size();
    if (!s.isValid()) return std::nullopt;
    return Size{s.width(), s.height()};
}

bool QtHost::fileExists(const std::string& path) const { return QFileInfo(QString::fromStdString(path)).isFile(); }

std::string QtHost::programDir() const { return QCoreApplication::applicationDirPath().toStdString(); }

std::string QtHost::programFile() const { return QCoreApplication::applicationFilePath().toStdString(); }

std::string QtHost::writableDir() const {
    const QString dir = QCoreApplication::applicationDirPath();
    if (QFileInfo(dir).isWritable()) return dir.toStdString();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data.toStdString();
}

} // namespace beb::gui
