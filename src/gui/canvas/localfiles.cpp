/*
 * Carries file names between byte strings and QString, and answers picture questions from the
 * picture store. One strict UTF-8 reader underlies both ways into Qt and the test for foreign
 * bytes; the ways into Qt differ only in what a foreign byte becomes. The way back undoes the
 * escapes, so a name survives the round trip, whereas a shown name cannot be turned back.
 */
#include "gui/canvas/localfiles.h"

#include "gui/canvas/pictures.h"

namespace beb::gui {

namespace {

constexpr char16_t kEscape = 0xDC00; // + the byte, for bytes 0x80..0xFF

// The length of the UTF-8 character at s[i] (1 to 4), or 0 when the bytes
// there are no character: overlong forms, surrogates and values beyond
// U+10FFFF are none.
std::size_t utf8Length(const std::string& s, std::size_t i, char32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t n;
    char32_t min;
    // C0 and C1 could only start overlong forms, and F5 and above lie past U+10FFFF, so no branch
    // takes them. min is the smallest value that needs n bytes: E0 80 80 yields 0, below 0x800,
    // and is refused further down.
    if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07, min = 0x10000;
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        // Six bits join per byte: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Decodes name; each foreign byte becomes foreign(byte).
template <class F> QString decode(const std::string& name, F foreign) {
    QString out;
    out.reserve(qsizetype(name.size()));
    for (std::size_t i = 0; i < name.size();) {
        char32_t cp = 0;
        const std::size_t n = utf8Length(name, i, cp);
        if (n == 0) {
            out += foreign(static_cast<unsigned char>(name[i]));
            // Only one byte is skipped, so a character after a broken start is still found: C3 41
            // gives the foreign byte C3, then "A".
            ++i;
            continue;
        }
        const char32_t one[1] = {cp};
        out += QString::fromUcs4(one, 1);
        i += n;
    }
    return out;
}

void putUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

QString fileNameToQt(const std::string& name) {
    return decode(name, [](unsigned char c) { return QChar(char16_t(kEscape + c)); });
}

QString fileNameShown(const std::string& name) {
    return decode(name, [](unsigned char) { return QChar(QChar::ReplacementCharacter); });
}

bool fileNameForeign(const std::string& name) {
    for (std::size_t i = 0; i < name.size();) {
        char32_t cp = 0;
        const std::size_t n = utf8Length(name, i, cp);
        if (n == 0) return true;
        i += n;
    }
    return false;
}

std::string fileNameFromQt(const QString& name) {
    std::string out;
    out.reserve(std::size_t(name.size()));
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = name[i].unicode();
        // Pairs are tested first, because their second half may lie in the escape range. An escape
        // is a low surrogate and never starts a pair, so a lone one is a byte: U+DCE4 becomes E4.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(name[i + 1].unicode())) {
            putUtf8(out, QChar::surrogateToUcs4(u, name[i + 1].unicode()));
            ++i;
        } else if (u >= kEscape + 0x80 && u <= kEscape + 0xFF) {
            out += char(u - kEscape); // a byte of the file system's own
        } else if (QChar::isSurrogate(u)) {
            putUtf8(out, QChar::ReplacementCharacter); // no name holds it
        } else {
            putUtf8(out, u);
        }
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
    // The file is looked at again here, so the image can still be null if it changed since the
    // first answer.
    return a.readable ? PictureForSize(path, a.size) : QImage();
}

} // namespace beb::gui
