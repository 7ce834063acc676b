/*
 * Turns key and value pairs into "key=value" lines, which are either kept in memory or written
 * straight to an open file. The overloads of add first bring their value into text form and then
 * pass it to line, which alone knows where the output goes. Text values are escaped on the way so
 * that one field stays on one line; keys go through as they are.
 */
#include "core/base/dump.h"

#include <charconv>
#include <cstdio>
#include <iterator>

namespace beb {

void DumpWriter::line(std::string_view key, std::string_view value) {
    // Without a file the line is kept without its line break, which text() puts back.
    if (!out_) {
        std::string l;
        l.reserve(key.size() + 1 + value.size());
        l.append(key).append(1, '=').append(value);
        lines_.push_back(std::move(l));
        return;
    }
    std::fwrite(key.data(), 1, key.size(), out_);
    std::fputc('=', out_);
    std::fwrite(value.data(), 1, value.size(), out_);
    std::fputc('\n', out_);
}

namespace {

// The C0 controls and DEL, and the C1 controls (U+0080..U+009F, the five
// bytes Windows-1252 leaves undefined read back as them).
bool ControlAt(std::string_view t, std::size_t i, std::size_t& len) {
    const auto b = static_cast<unsigned char>(t[i]);
    len = 1;
    if (b < 0x20 || b == 0x7F) return true;
    if (b == 0xC2 && i + 1 < t.size()) {
        const auto n = static_cast<unsigned char>(t[i + 1]);
        len = 2;
        if (n >= 0x80 && n <= 0x9F) return true;
    }
    // A 0xC2 that starts a printable character, such as C2 A0, counts as one ordinary byte again.
    len = 1;
    return false;
}

} // namespace

void DumpWriter::add(const std::string& key, const std::string& value) {
    std::size_t len = 0, i = 0;
    while (i < value.size() && !ControlAt(value, i, len)) ++i;
    if (i == value.size()) {
        line(key, value);
        return;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(value, 0, i);
    while (i < value.size()) {
        if (!ControlAt(value, i, len)) {
            out.push_back(value[i++]);
            continue;
        }
        const auto b = static_cast<unsigned char>(value[i + len - 1]);
        if (len == 2) out.append("\\u00").append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
        else if (b == '\t') out.append("\\t");
        else if (b == '\n') out.append("\\n");
        else if (b == '\r') out.append("\\r");
        else out.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
        i += len;
    }
    line(key, out);
}

void DumpWriter::add(const std::string& key, double value) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.17g", value);
    line(key, std::string_view(buf, std::size_t(n)));
}

void DumpWriter::add(const std::string& key, std::int32_t value) {
    char buf[24];
    // to_chars writes no terminating zero, so the length comes from r.ptr; the longest value,
    // -2147483648, takes 11 characters.
    const auto r = std::to_chars(std::begin(buf), std::end(buf), value);
    line(key, std::string_view(buf, std::size_t(r.ptr - buf)));
}
void DumpWriter::add(const std::string& key, bool value) { line(key, value ? "1" : "0"); }

std::string DumpWriter::text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += '\n';
    }
    return out;
}

} // namespace beb
