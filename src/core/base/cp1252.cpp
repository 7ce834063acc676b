/*
 * Converts between UTF-8 and Windows-1252 and edits UTF-8 text by character position. The
 * non-ASCII paths decode to a vector of code points, work on that and encode the result again,
 * while several functions skip this for pure ASCII, where bytes and characters coincide. A
 * malformed byte that goes through decode and encode comes back as U+FFFD, three bytes long,
 * whereas the early returns keep the input bytes as they were.
 */
#include "core/base/cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace beb {
namespace {

// Code points of 0x80..0x9F in Windows-1252; 0 where the code page leaves the byte undefined.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t byteToCode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        char32_t c = kHigh[b - 0x80];
        return c ? c : char32_t(b); // undefined bytes pass through as C1 controls
    }
    return b;
}

// Inverse of byteToCode; -1 means the code page has no byte for c.
int codeToByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    // The zero entries cannot match here, because c == 0 has already returned above.
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return int(0x80 + i);
    // Only bytes the code page leaves undefined map back to themselves: U+0081 gives 0x81, but
    // U+0080 gives -1, as byte 0x80 is the euro sign.
    if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] == 0) return int(c);
    return -1;
}

// The lead byte holds the top bits and each following byte six more: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Decodes UTF-8 leniently: a malformed byte counts as one character U+FFFD.
std::vector<char32_t> decode(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The leading bits give the sequence length; 0 marks a stray continuation byte or a value
        // that starts no sequence.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text uses up just one byte, so a final E2 82 yields
        // two U+FFFD.
        if (len == 0 || i + std::size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((cb & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Stepping past the lead byte alone keeps a good character behind it: C3 41 gives
            // U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += std::size_t(len);
    }
    return out;
}

std::string encode(const std::vector<char32_t>& cs, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < cs.size(); ++i) appendUtf8(out, cs[i]);
    return out;
}

// A text of ASCII alone is the same in UTF-8 and Windows-1252, one byte a character.
bool isAscii(std::string_view s) {
    // Collects the bits of all bytes by OR, so one set top bit survives to the final test. The
    // mask is alike for every byte, so byte order does not matter.
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        high |= w;
    }
    for (; i < s.size(); ++i) high |= static_cast<unsigned char>(s[i]);
    return (high & 0x8080808080808080ull) == 0;
}

} // namespace

std::string toCp1252(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    std::string out;
    for (char32_t c : decode(utf8)) {
        int b = codeToByte(c);
        out.push_back(b < 0 ? '?' : char(b));
    }
    return out;
}

// bytes must not point into out, which is cleared before bytes is read.
void assignFromCp1252(std::string& out, std::string_view bytes) {
    if (isAscii(bytes)) {
        out.assign(bytes);
        return;
    }
    out.clear();
    // Three bytes is the longest form any Windows-1252 character needs, so the loop never
    // reallocates.
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) appendUtf8(out, byteToCode(static_cast<unsigned char>(ch)));
}

std::string fromCp1252(std::string_view bytes) {
    std::string out;
    assignFromCp1252(out, bytes);
    return out;
}

std::size_t charCount(std::string_view utf8) { return isAscii(utf8) ? utf8.size() : decode(utf8).size(); }

std::string cutChars(std::string_view utf8, std::size_t n) {
    // Every character takes at least one byte (a malformed byte counts as one).
    if (utf8.size() <= n) return std::string(utf8);
    if (isAscii(utf8)) return std::string(utf8.substr(0, n));
    auto cs = decode(utf8);
    if (cs.size() <= n) return std::string(utf8);
    return encode(cs, 0, n);
}

std::string copyChars(std::string_view utf8, long index, long count) {
    // Raising the index does not shorten count: copyChars("abc", 0, 2) gives "ab".
    if (index < 1) index = 1;
    if (isAscii(utf8)) {
        if (count <= 0 || std::size_t(index) > utf8.size()) return {};
        return std::string(utf8.substr(std::size_t(index - 1), std::size_t(count)));
    }
    auto cs = decode(utf8);
    if (count <= 0 || std::size_t(index) > cs.size()) return {};
    std::size_t from = std::size_t(index - 1);
    std::size_t to = from + std::size_t(count);
    if (to > cs.size()) to = cs.size();
    return encode(cs, from, to);
}

long posChars(std::string_view sub, std::string_view utf8) {
    auto cs = decode(utf8);
    auto ss = decode(sub);
    // An empty sub counts as absent.
    if (ss.empty() || ss.size() > cs.size()) return 0;
    for (std::size_t i = 0; i + ss.size() <= cs.size(); ++i) {
        bool eq = true;
        for (std::size_t k = 0; k < ss.size(); ++k)
            if (cs[i + k] != ss[k]) { eq = false; break; }
        if (eq) return long(i + 1);
    }
    return 0;
}

void deleteChars(std::string& utf8, long index, long count) {
    auto cs = decode(utf8);
    // Unlike in copyChars, an index below 1 is not raised: nothing is deleted and the text keeps
    // its exact bytes.
    if (index < 1 || count <= 0 || std::size_t(index) > cs.size()) return;
    std::size_t from = std::size_t(index - 1);
    std::size_t to = from + std::size_t(count);
    if (to > cs.size()) to = cs.size();
    cs.erase(cs.begin() + long(from), cs.begin() + long(to));
    utf8 = encode(cs, 0, cs.size());
}

void insertChars(std::string_view sub, std::string& utf8, long index) {
    // Both texts are decoded before utf8 is overwritten, so sub may be a view into it.
    auto cs = decode(utf8);
    auto ss = decode(sub);
    if (index < 1) index = 1;
    std::size_t at = std::size_t(index - 1);
    // A position past the end appends: inserting "x" into "ab" at 9 gives "abx".
    if (at > cs.size()) at = cs.size();
    cs.insert(cs.begin() + long(at), ss.begin(), ss.end());
    utf8 = encode(cs, 0, cs.size());
}

} // namespace beb
