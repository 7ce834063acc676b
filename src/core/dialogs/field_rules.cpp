/*
 * Checks and cleans what is typed into a dialog field, by the kind and bounds in its FieldRule.
 * FieldKeyPasses judges single characters, FieldEnter a whole text, and FieldRead turns a text
 * into a number within the bounds. FieldVisit builds on these while a field is edited: Enter notes
 * the text shown, Change judges each new text, and Leave decides what the field shows afterwards.
 * Its two remembered texts differ: entry_ is what a refusal goes back to, held_ the last text that
 * read well.
 */
#include "core/dialogs/field_rules.h"

#include "core/base/cp1252.h"
#include "core/base/numtext.h"
#include "core/dialogs/controls.h"

#include <algorithm>
#include <cmath>

namespace beb {

namespace {

bool Digit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool Letter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'ä' || c == U'ö' || c == U'ü' ||
           c == U'Ä' || c == U'Ö' || c == U'Ü' || c == U'ß';
}

// Bytes of Windows-1252 that are no printable character: the C0 controls,
// DEL and the five undefined bytes (read back as C1 controls).
bool ControlByte(unsigned char b) {
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Only blanks go; a tab stays in a number's text and makes FieldEnter refuse it.
std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

std::string CharsAllowed(const FieldRule& r) {
    if (r.kind == FieldKind::Letters) return "nur Buchstaben";
    if (r.kind == FieldKind::Whole || r.kind == FieldKind::Digits)
        return r.MinusAllowed() ? "nur Ziffern und Minuszeichen" : "nur Ziffern";
    return r.MinusAllowed() ? "nur Ziffern, Komma und Minuszeichen" : "nur Ziffern und Komma";
}

// A text as a message quotes it: on one line, as it would be stored.
std::string Quoted(std::string_view text) {
    // The Text branch of FieldEnter never calls Quoted, so the two functions calling each other
    // ends after one step.
    return "'" + FieldEnter(FieldRule::Text(40), text).text + "'";
}

} // namespace

// Beside a comma, points count as thousands marks and go: "1.234,5" becomes "1234,5". Without a
// comma a single point is the decimal sign, so "12.5" becomes "12,5" and "1.234" becomes "1,234".
// Several points without a comma stay as they are.
std::string FieldDecimalComma(std::string_view text) {
    std::string t(text);
    const auto points = std::count(t.begin(), t.end(), '.');
    if (t.find(',') != std::string::npos) t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
    else if (points == 1) std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// Looks at one character without its position: "5-" passes key by key where a minus is allowed,
// and only FieldRead finds that it is no number.
bool FieldKeyPasses(const FieldRule& r, char32_t ch) {
    switch (r.kind) {
    case FieldKind::Text: return ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch < 0xA0);
    case FieldKind::Whole: return Digit(ch) || (ch == U'-' && r.MinusAllowed());
    case FieldKind::Decimal: return Digit(ch) || ch == U',' || ch == U'.' || (ch == U'-' && r.MinusAllowed());
    case FieldKind::Digits: return Digit(ch);
    case FieldKind::Letters: return Letter(ch);
    case FieldKind::FileName: return ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch < 0xA0);
    }
    return false;
}

// Text and file names are altered to fit and never refused; the other kinds refuse a text with a
// wrong character as a whole, with a message and no text.
FieldInput FieldEnter(const FieldRule& r, std::string_view text) {
    FieldInput in;
    if (r.kind == FieldKind::FileName) {
        bool inRun = false;
        for (std::size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            // One character: a byte below 0x80, or a lead byte and its followers.
            std::size_t n = 1;
            while (b >= 0xC0 && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
            // In UTF-8 the characters U+0080 to U+009F are the byte C2 followed by 80 to 9F, so C2
            // 85 is a control character and C2 A0 is not.
            const bool control = b < 0x20 || b == 0x7F || (b == 0xC2 && n == 2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
            if (control) {
                if (!inRun) in.text.push_back(' ');
                inRun = true;
            } else {
                // Capacity counts UTF-8 bytes here, and a character that does not fit is left out
                // whole: with capacity 5, "abcdä" would need 6 bytes and ends as "abcd".
                if (r.capacity > 0 && in.text.size() + n > r.capacity) break;
                in.text.append(text.substr(i, n));
                inRun = false;
            }
            i += n;
        }
        // The blank for a control run is added without a capacity check, so the text can be one
        // byte too long. That byte is the blank itself, so the cut splits no character.
        if (r.capacity > 0 && in.text.size() > r.capacity) in.text.resize(r.capacity);
        return in;
    }
    if (r.kind == FieldKind::Text) {
        // Working on the one-byte form makes the capacity count characters, so "ä" takes one place
        // instead of two, and the cut below cannot split one.
        const std::string bytes = toCp1252(text);
        std::string shown;
        shown.reserve(bytes.size());
        bool inRun = false;
        for (const char c : bytes) {
            if (ControlByte(static_cast<unsigned char>(c))) {
                if (!inRun) shown.push_back(' ');
                inRun = true;
            } else {
                shown.push_back(c);
                inRun = false;
            }
        }
        if (r.capacity > 0 && shown.size() > r.capacity) shown.resize(r.capacity);
        in.text = fromCp1252(shown);
        return in;
    }
    // Nothing is trimmed for this kind, so a blank before or after the letters refuses the text.
    if (r.kind == FieldKind::Letters) {
        // The letters are all of Windows-1252, where each is one byte of its own code.
        for (const char c : toCp1252(text))
            if (!Letter(char32_t(static_cast<unsigned char>(c)))) {
                in.accepted = false;
                in.message = Quoted(text) + ": " + CharsAllowed(r);
                return in;
            }
        in.text = r.capacity > 0 ? cutChars(text, r.capacity) : std::string(text);
        return in;
    }
    std::string t = Trim(text);
    if (r.kind == FieldKind::Decimal) t = FieldDecimalComma(t);
    for (const char c : t) {
        if (!FieldKeyPasses(r, char32_t(static_cast<unsigned char>(c)))) {
            in.accepted = false;
            in.message = Quoted(text) + ": " + CharsAllowed(r);
            return in;
        }
    }
    // Too many digits are refused, not cut, since a shortened number would be a different one.
    if (r.kind == FieldKind::Digits && r.capacity > 0 && t.size() > r.capacity) {
        in.accepted = false;
        in.message = Quoted(text) + ": höchstens " + std::to_string(r.capacity) + " Ziffern";
        return in;
    }
    in.text = std::move(t);
    return in;
}

std::string FieldShow(const FieldRule& r, double value) {
    if (r.kind == FieldKind::Whole) return IntToStr(static_cast<long long>(std::llround(value)));
    return FloatToStr(value);
}

// A text that is no number leaves number false. One out of bounds has number true, ok false and
// the nearer bound as its value: "250" with a maximum of 100 gives 100 and a message. Kinds that
// are no number are ok at once, unchecked.
FieldValue FieldRead(const FieldRule& r, std::string_view text) {
    FieldValue v;
    if (!r.Number()) {
        v.ok = true;
        return v;
    }
    if (r.kind == FieldKind::Whole) {
        if (NumEditPending(text)) {
            v.pending = true;
            v.message = Trim(text).empty() ? std::string("Feld leer") : Quoted(text) + " ist keine ganze Zahl";
            return v;
        }
        const std::optional<std::int32_t> n = NumEditParse(text);
        if (!n) {
            v.message = Quoted(text) + " ist keine ganze Zahl";
            return v;
        }
        v.value = *n;
    } else {
        const std::string t = FieldDecimalComma(text);
        double d = 0;
        // An empty text skips the parse and reads as 0, which still has to pass the bounds below;
        // pending is set for whole numbers only.
        if (!Trim(t).empty() && (!TryStrToFloat(t, d) || !std::isfinite(d))) {
            v.message = Quoted(text) + " ist keine Zahl";
            return v;
        }
        v.value = d;
    }
    v.number = true;
    const std::string unit = r.unit.empty() ? std::string() : " " + std::string(r.unit);
    if (v.value > r.max) {
        v.message = "Eingabe zu groß (max " + FieldShow(r, r.max) + unit + ")";
        v.value = r.max;
        return v;
    }
    if (v.value < r.min) {
        v.message = "Eingabe zu klein (min " + FieldShow(r, r.min) + unit + ")";
        v.value = r.min;
        return v;
    }
    v.ok = true;
    return v;
}

// A text field holds a text only if FieldEnter would leave it unchanged.
bool FieldHolds(const FieldRule& r, std::string_view text) {
    if (!r.Number()) {
        const FieldInput in = FieldEnter(r, text);
        return in.accepted && in.text == text;
    }
    return FieldRead(r, text).ok;
}

void FieldVisit::Enter(std::string_view shown) {
    entered_ = true;
    entry_ = std::string(shown);
    held_ = entry_;
}

std::string FieldVisit::Kept(const std::string& message) const {
    if (entry_ && FieldHolds(rule_, *entry_)) return message + "; es bleibt " + *entry_;
    return message;
}

// Returns the message to show, empty for none. During a visit a good text moves held_ but not
// entry_: entered with "10", then "50" and "500" typed against a maximum of 100, the message ends
// in "es bleibt 10".
std::string FieldVisit::Change(std::string_view text) {
    const FieldValue v = FieldRead(rule_, text);
    // A field being emptied to type anew says nothing yet.
    if (v.pending) return {};
    if (v.ok) {
        held_ = std::string(text);
        // Outside a visit the last sound text is what a refusal goes back to.
        if (!entered_ && FieldHolds(rule_, text)) entry_ = std::string(text);
        return {};
    }
    return Kept(v.message);
}

// An unset restore means the typed text stays. With bounds 1 to 100, entered at "10" and changed
// to "50", then emptied, the field gets "50" back without a message; left at "500" it gets "10"
// back with one.
FieldVisit::Leaving FieldVisit::Leave(std::string_view text) {
    Leaving l;
    entered_ = false;
    if (!rule_.Number()) {
        const FieldInput in = FieldEnter(rule_, text);
        if (in.accepted && in.text != text) l.restore = in.text;
        return l;
    }
    const FieldValue v = FieldRead(rule_, text);
    if (v.ok) {
        entry_ = std::string(text);
        return l;
    }
    // An emptied field shows the value it holds again (the last one it
    // read as): nothing was refused.
    if (v.pending && held_ && FieldHolds(rule_, *held_)) {
        l.restore = held_;
        entry_ = held_;
        return l;
    }
    if (entry_ && FieldHolds(rule_, *entry_)) {
        l.restore = entry_;
        if (v.pending) return l;
    } else {
        // Nothing sound to go back to: the nearer bound, or 0.
        l.restore = FieldShow(rule_, v.number ? v.value : std::clamp(0.0, rule_.min, rule_.max));
        // Has to be set before Kept runs, which names entry_ as the text that stays.
        entry_ = l.restore;
    }
    l.message = Kept(v.message);
    return l;
}

} // namespace beb
