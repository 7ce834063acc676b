#pragma once
// File names and picture files between core and Qt. Core keeps file names as
// the bytes the file system has (any encoding); Qt's texts are Unicode. Every
// conversion of a file name goes through the file-name encoding, so a name
// that is not UTF-8 (Latin-1, say) still opens.
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <string>

namespace beb::gui {

QString fileNameToQt(const std::string& name);
std::string fileNameFromQt(const QString& name);

// Pictures are read only from regular files of a sensible size, in one
// block: a FIFO or device named as a picture never blocks the program.
// Both answers come from the kept pictures of gui/canvas/pictures: a file
// that cannot be decoded whole has no size.
inline constexpr std::size_t kMaxPictureBytes = std::size_t(256) << 20;
std::optional<QSize> pictureFileSize(const std::string& path);
QImage readPictureFile(const std::string& path);

} // namespace beb::gui
