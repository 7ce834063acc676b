#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace beb {

// What a dialog field holds.
enum class FieldKind : std::uint8_t {
    Text,    // a name or free text, stored in Windows-1252 with a capacity
    Whole,   // a whole number (digits, and a leading minus where the range allows it)
    Decimal, // a decimal number with the decimal comma ("." is read as the comma)
    Digits,  // a code of digits with a capacity (a bar code): leading zeros count, no value
    Letters, // a search text: letters only (A to Z, the umlauts and ß), with a capacity
    FileName, // a file's name or path as the file system keeps it: any character but control
              // characters, the capacity in bytes of UTF-8
};

// One field of a dialog: what it accepts when it is typed, pasted or stored.
// The same description serves the key filter, the paste, the value stored
// and the one message a refused entry gets, so the three never disagree.
struct FieldRule {
    FieldKind kind = FieldKind::Text;
    std::string_view unit;  // of the stored value, named in the range messages ("mm", "km", "S/m")
    double min = 0;         // bounds of the stored value (number fields)
    double max = 0;
    std::size_t capacity = 0; // characters a text field stores

    static constexpr FieldRule Text(std::size_t capacity) { return {FieldKind::Text, {}, 0, 0, capacity}; }
    static constexpr FieldRule Whole(double min, double max, std::string_view unit = {}) {
        return {FieldKind::Whole, unit, min, max, 0};
    }
    static constexpr FieldRule Decimal(double min, double max, std::string_view unit = {}) {
        return {FieldKind::Decimal, unit, min, max, 0};
    }
    static constexpr FieldRule Digits(std::size_t capacity) { return {FieldKind::Digits, {}, 0, 0, capacity}; }
    static constexpr FieldRule Letters(std::size_t capacity) { return {FieldKind::Letters, {}, 0, 0, capacity}; }
    static constexpr FieldRule FileName(std::size_t bytes) { return {FieldKind::FileName, {}, 0, 0, bytes}; }

    bool Number() const { return kind == FieldKind::Whole || kind == FieldKind::Decimal; }
    // A minus sign may be typed only where the range reaches below zero.
    bool MinusAllowed() const { return Number() && min < 0; }
};

// A whole-number field with no bound of its own: a position or size far
// off any sheet the program draws (plots end at 1600 x 1200 mm).
inline constexpr FieldRule kWholeField = FieldRule::Whole(-10000, 10000);
// A free text as most element texts hold it (string[50]).
inline constexpr FieldRule kTextField = FieldRule::Text(50);
// A text whose element says its own capacity: never cut shorter than the
// longest short string a record holds.
inline constexpr FieldRule kFreeTextField = FieldRule::Text(255);

// Whether a typed character may enter the field. Editing keys (backspace,
// Enter, Esc) are no characters and are not asked about.
bool FieldKeyPasses(const FieldRule& r, char32_t ch);

// A text that is to enter the field as a whole: typed, pasted, dropped or
// written by the program.
struct FieldInput {
    bool accepted = true;
    std::string text;    // what the field then shows (and stores)
    std::string message; // why it was refused
};
// A file name takes every character as typed but control characters (a run
// of them one blank, as in a text), cut to its capacity in bytes.
// Text fields take everything, shown as it will be stored: control
// characters (tab, line breaks) become one blank per run, characters outside
// Windows-1252 become "?", and the text is cut to the capacity. Letter
// fields refuse a text with anything but letters and cut it to the capacity.
// Decimal fields read "." as the decimal comma (beside a comma it is a
// thousands point and dropped). Number fields refuse a text with any
// character that cannot be typed; in a whole number that is a point or a
// comma as well ("12.5" is no 125, and "1.234" may as well be a pasted 1,234).
// A code of digits refuses any other character and more digits than it holds.
FieldInput FieldEnter(const FieldRule& r, std::string_view text);

// "." read as the decimal comma; beside a comma it is a thousands point (as
// "#,##0.000" shows 1.234,500) and dropped.
std::string FieldDecimalComma(std::string_view text);

// The value a number field's text stands for.
struct FieldValue {
    bool ok = false;
    bool number = false; // the text reads as a number (perhaps out of range)
    // A whole-number field holds no number yet (emptied, or a lone minus):
    // nothing is stored, and the field shows its value again when it is left
    // (the message says what it holds, for a dialog that refuses it).
    bool pending = false;
    double value = 0;    // the value read, held at the nearer bound when out of range
    std::string message; // why it is refused, empty when ok
};
// A decimal field reads empty as 0. A whole-number field that is empty or
// holds only a minus reads as nothing (pending). A text that is no number,
// or a number outside the bounds, is refused with one message.
FieldValue FieldRead(const FieldRule& r, std::string_view text);

// The text a number field shows for a value.
std::string FieldShow(const FieldRule& r, double value);

// Whether a text field's text is as it will be stored (no control
// characters, only Windows-1252, within the capacity), a code's text holds
// only digits within its capacity, or a number field's text reads within its
// bounds.
bool FieldHolds(const FieldRule& r, std::string_view text);

// The time from entering a field to leaving it: a refused entry leaves the
// value the field had when the user entered it, with one message.
class FieldVisit {
public:
    explicit FieldVisit(const FieldRule& r) : rule_(r) {}

    // The user entered the field, which showed this text.
    void Enter(std::string_view shown);
    bool Entered() const { return entered_; }
    // The text changed: the message to show now (empty: none, or the last
    // one is taken back).
    std::string Change(std::string_view text);
    struct Leaving {
        std::optional<std::string> restore; // the text to put back
        std::string message;
    };
    // The user left the field with this text.
    Leaving Leave(std::string_view text);

private:
    std::string Kept(const std::string& message) const;

    FieldRule rule_;
    bool entered_ = false;
    // The text to go back to: the field's on entry, or outside a visit the
    // last sound one.
    std::optional<std::string> entry_;
    // The last text of the visit that read as a value: what an emptied
    // field shows again.
    std::optional<std::string> held_;
};

} // namespace beb
