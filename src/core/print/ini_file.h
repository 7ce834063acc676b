#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

// A small INI file kept as its lines, so that writing a key leaves every other
// line of the file (comments, unknown sections, blank lines) as it was.
// Section and key names match without regard to ASCII case. Lines that are
// neither a section header nor "key=value" are kept and otherwise ignored, so
// any text, however damaged, parses.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string_view text) { Parse(text); }

    void Parse(std::string_view text);

    // The value of key in section (blanks around it and one pair of enclosing
    // quotes removed), or nothing when either is missing. The first entry wins.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    // Sets the value: an existing entry is rewritten in place, a new key goes
    // after the last entry of its section, a new section at the end.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // The file's text, with the line ends the file came with ("\r\n" when it
    // had them, else "\n"); every line ends with one.
    std::string Text() const;

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        std::string raw;
        Kind kind = Kind::Other;
        std::string name; // section name or key, trimmed
    };
    // Index of the header of section, or lines_.size() when there is none.
    std::size_t findSection(std::string_view section) const;

    std::vector<Line> lines_;
    std::string eol_ = "\n";
};

} // namespace beb
