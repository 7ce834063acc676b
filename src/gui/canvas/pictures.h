#pragma once
// Picture files named by a plan (the title-block picture, logos, stamp
// pictures), decoded once and kept. One answer to "is this a readable
// picture, and how big" serves the measuring, the drawing and the dialogs'
// labels: a file Qt cannot decode whole (damaged, no picture, beyond its
// size limit) counts as missing everywhere.
//
// Every answer and every decoded size is kept until the file changes (its
// size, time or inode), so painting a plan with many copies of one picture,
// or painting it again at a zoom shown before, decodes nothing. Safe to call
// from the painting threads at once.
#include <QImage>
#include <QSize>

#include <cstddef>
#include <string>

namespace beb::gui {

struct PictureAnswer {
    bool readable = false;
    QSize size;        // in pixels, when readable
    std::string cause; // German, when not: why the file is no picture to draw
    bool tooLarge = false; // not readable for its size alone (file or pixels)
};

// Reads and decodes the file once per version of it.
PictureAnswer ExaminePicture(const std::string& path);

// The picture decoded at no more than `size` (never larger than the file's
// own), for drawing it stretched into a rectangle of that many device
// pixels. A null image where the file is no readable picture.
QImage PictureForSize(const std::string& path, QSize size);

// How many times files were decoded since the program started, for tests
// that a picture is decoded once however often it is drawn.
std::size_t PictureDecodes();

// Drops every kept picture (tests; memory pressure).
void ForgetPictures();

} // namespace beb::gui
