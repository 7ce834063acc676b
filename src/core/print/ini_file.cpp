/*
 * Turns INI text into a list of classified lines and reads or changes values on that list. Parse
 * keeps each line's raw text beside its trimmed name; ReadString takes the value from the raw
 * text, WriteString replaces or inserts single lines, and Text joins them again. Lookups start at
 * the first header with the wanted name and end at the next header, so a repeated section further
 * down is not searched.
 */
#include "core/print/ini_file.h"

namespace beb {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

} // namespace

void IniFile::Parse(std::string_view text) {
    lines_.clear();
    // A single "\r\n" anywhere decides for the whole text, so mixed line ends come out uniform.
    eol_ = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        Line line{std::string(raw), Kind::Other, {}};
        const std::string_view t = trim(raw);
        if (!t.empty() && t.front() == '[') {
            const std::size_t close = t.find(']');
            // Without a closing bracket the line stays Other, and the entries below it still
            // belong to the section before.
            if (close != std::string_view::npos) {
                line.kind = Kind::Section;
                line.name = std::string(trim(t.substr(1, close - 1)));
            }
        } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
            const std::size_t eq = t.find('=');
            // A line such as "=5" has no key and stays Other.
            if (eq != std::string_view::npos && !trim(t.substr(0, eq)).empty()) {
                line.kind = Kind::Entry;
                line.name = std::string(trim(t.substr(0, eq)));
            }
        }
        lines_.push_back(std::move(line));
    }
}

std::size_t IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section)) return i;
    return lines_.size();
}

std::optional<std::string> IniFile::ReadString(std::string_view section, std::string_view key) const {
    // For a missing section the start is lines_.size() + 1, so the loop does not run and nothing
    // is returned.
    for (std::size_t i = findSection(section) + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
        if (lines_[i].kind != Kind::Entry || !sameName(lines_[i].name, key)) continue;
        const std::string_view raw = lines_[i].raw;
        std::string_view v = trim(raw.substr(raw.find('=') + 1));
        // The size check keeps a lone quote character from counting as a pair. Blanks inside the
        // quotes survive, because trimming came first.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return std::string(v);
    }
    return std::nullopt;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string entry = std::string(key) + "=" + std::string(value);
    const std::size_t head = findSection(section);
    if (head == lines_.size()) {
        lines_.push_back({"[" + std::string(section) + "]", Kind::Section, std::string(section)});
        lines_.push_back({entry, Kind::Entry, std::string(key)});
        return;
    }
    // Starting at the header puts the first key of an empty section directly below it. Comments
    // and blank lines after the last entry stay behind the inserted key.
    std::size_t last = head;
    for (std::size_t i = head + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
        if (lines_[i].kind != Kind::Entry) continue;
        if (sameName(lines_[i].name, key)) {
            // Keep the key as the file spells it.
            lines_[i].raw = lines_[i].name + "=" + std::string(value);
            return;
        }
        last = i;
    }
    lines_.insert(lines_.begin() + std::ptrdiff_t(last + 1), Line{entry, Kind::Entry, std::string(key)});
}

std::string IniFile::Text() const {
    std::string out;
    for (const Line& l : lines_) out += l.raw + eol_;
    return out;
}

} // namespace beb
