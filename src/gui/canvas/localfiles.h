#pragma once
// File names and picture files between core and Qt. Core keeps file names as
// the bytes the file system has (any encoding); Qt's texts are Unicode.
//
// A name crosses into Qt losslessly: its UTF-8 parts become their characters
// and every byte that is no part of a UTF-8 character (a Latin-1 "ä", say)
// becomes one of the 128 lone surrogates U+DC80..U+DCFF, which no typed text
// ever holds. fileNameFromQt turns those back into the very bytes, so a name
// read from the command line or chosen in a file dialog reaches the open and
// save calls unchanged; nothing is ever guessed by searching a folder. Such
// a QString is for carrying a name, never for showing it: fileNameShown
// shows each foreign byte as the replacement character.
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <string>

namespace beb::gui {

QString fileNameToQt(const std::string& name);
std::string fileNameFromQt(const QString& name);
// The name as a person reads it: a byte that is no UTF-8 shows as U+FFFD.
QString fileNameShown(const std::string& name);
// Whether the name holds bytes that are no UTF-8.
bool fileNameForeign(const std::string& name);

// Pictures are read only from regular files of a sensible size, in one
// block: a FIFO or device named as a picture never blocks the program.
// Both answers come from the kept pictures of gui/canvas/pictures: a file
// that cannot be decoded whole has no size.
inline constexpr std::size_t kMaxPictureBytes = std::size_t(256) << 20;
std::optional<QSize> pictureFileSize(const std::string& path);
QImage readPictureFile(const std::string& path);

} // namespace beb::gui
