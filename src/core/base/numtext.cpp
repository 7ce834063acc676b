#include "core/base/numtext.h"

#include "core/base/cp1252.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace beb {
namespace {

constexpr char kDecimalSep = ',';
constexpr char kThousandSep = '.';

// A non-negative decimal value 0.d1d2d3... x 10^exp. No leading or trailing
// zeros in digits; zero has no digits.
struct Decimal {
    std::string digits;
    int exp = 0;
    bool isZero() const { return digits.empty(); }
};

void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exp = 0;
}

// The exact decimal expansion of |v| (a double has at most 767 significant
// digits), independent of the C locale.
Decimal exactDecimal(double v) {
    Decimal d;
    v = std::fabs(v);
    if (v == 0.0 || !std::isfinite(v)) return d;
    // Ask only for as many digits as the expansion has: v = m * 2^e with m
    // odd has -e digits after the point (none if e >= 0) and at most
    // E * log10(2) + 1 before it, for 2^(E-1) <= v < 2^E. Asking for all
    // 767 made formatting the largest cost of painting a large plan.
    int E = 0;
    const double f = std::frexp(v, &E);
    auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
    int e = E - 53;
    while ((m & 1U) == 0) {
        m >>= 1;
        ++e;
    }
    const int intDigits = E > 0 ? int(E * 0.30103) + 2 : 1;
    const int precision = std::clamp(intDigits + (e < 0 ? -e : 0), 1, 767);
    char buf[800];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
    std::string_view s(buf, std::size_t(res.ptr - buf));
    const std::size_t ePos = s.find('e');
    d.digits.reserve(ePos);
    for (std::size_t i = 0; i < ePos; ++i)
        if (s[i] >= '0' && s[i] <= '9') d.digits.push_back(s[i]);
    int e10 = 0;
    std::from_chars(s.data() + ePos + 1 + (s[ePos + 1] == '+' ? 1 : 0), s.data() + s.size(), e10);
    d.exp = e10 + 1;
    stripTrailingZeros(d);
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero on the digits
// that are cut off (which are the exact expansion, so "5" alone is a tie).
void roundDigits(Decimal& d, int keep) {
    if (d.isZero() || int(d.digits.size()) <= keep) return;
    if (keep < 0) {
        d.digits.clear();
        d.exp = 0;
        return;
    }
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9') d.digits[std::size_t(i--)] = '0';
        if (i >= 0) {
            ++d.digits[std::size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp;
        }
    }
    stripTrailingZeros(d);
}

// Digit at position idx of the expansion (0 = first digit after "0.").
char digitAt(const Decimal& d, int idx) {
    if (idx < 0 || idx >= int(d.digits.size())) return '0';
    return d.digits[std::size_t(idx)];
}

std::string nonFiniteText(double v) {
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

// One section of a pattern, tokenised.
struct Token {
    enum Kind { Literal, Zero, Hash, Point } kind;
    std::string text;
};

struct Section {
    std::vector<Token> tokens;
    bool grouping = false;
    int intPlaces = 0;
    int fracPlaces = 0;
    int minInt = 0;
    int minFrac = 0;
    bool hasPoint = false;
};

std::vector<std::string_view> splitSections(std::string_view pattern) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(pattern.substr(start));
    return out;
}

Section parseSection(std::string_view s) {
    Section sec;
    auto literal = [&](std::string_view t) {
        if (!sec.tokens.empty() && sec.tokens.back().kind == Token::Literal)
            sec.tokens.back().text += t;
        else
            sec.tokens.push_back({Token::Literal, std::string(t)});
    };
    int firstZeroInt = -1, lastZeroFrac = -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\'' || c == '"') {
            std::size_t end = s.find(c, i + 1);
            if (end == std::string_view::npos) end = s.size();
            literal(s.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '0' || c == '#') {
            sec.tokens.push_back({c == '0' ? Token::Zero : Token::Hash, {}});
            if (sec.hasPoint) {
                if (c == '0') lastZeroFrac = sec.fracPlaces;
                ++sec.fracPlaces;
            } else {
                if (c == '0' && firstZeroInt < 0) firstZeroInt = sec.intPlaces;
                ++sec.intPlaces;
            }
        } else if (c == '.' && !sec.hasPoint) {
            sec.hasPoint = true;
            sec.tokens.push_back({Token::Point, {}});
        } else if (c == ',') {
            sec.grouping = true;
        } else {
            literal(s.substr(i, 1));
        }
    }
    sec.minInt = firstZeroInt < 0 ? 0 : sec.intPlaces - firstZeroInt;
    sec.minFrac = lastZeroFrac + 1;
    return sec;
}

std::string formatSection(const Section& sec, const Decimal& d, bool negative) {
    // Integer digits without leading zeros, padded to the pattern's minimum.
    std::string intDigits;
    for (int i = 0; i < d.exp; ++i) intDigits.push_back(digitAt(d, i));
    if (int(intDigits.size()) < sec.minInt) intDigits.insert(0, std::size_t(sec.minInt) - intDigits.size(), '0');
    std::string fracDigits;
    for (int i = 0; i < sec.fracPlaces; ++i) fracDigits.push_back(digitAt(d, d.exp + i));
    while (int(fracDigits.size()) > sec.minFrac && fracDigits.back() == '0') fracDigits.pop_back();

    const int L = int(intDigits.size());
    std::string out;
    auto emitDigit = [&](int k) { // k: index into intDigits
        out.push_back(intDigits[std::size_t(k)]);
        const int right = L - 1 - k;
        if (sec.grouping && right > 0 && right % 3 == 0) out.push_back(kThousandSep);
    };
    bool signDone = false;
    auto emitLeading = [&](int places) { // sign and the digits that have no placeholder of their own
        if (signDone) return;
        signDone = true;
        if (negative) out.push_back('-');
        for (int k = 0; k < L - places; ++k) emitDigit(k);
    };

    int intIdx = 0, fracIdx = 0;
    for (const Token& t : sec.tokens) {
        switch (t.kind) {
        case Token::Literal: out += t.text; break;
        case Token::Zero:
        case Token::Hash:
            if (intIdx < sec.intPlaces) {
                emitLeading(sec.intPlaces);
                const int right = sec.intPlaces - 1 - intIdx;
                if (right < L) emitDigit(L - 1 - right);
                ++intIdx;
            } else {
                emitLeading(0);
                if (fracIdx < int(fracDigits.size())) out.push_back(fracDigits[std::size_t(fracIdx)]);
                ++fracIdx;
            }
            break;
        case Token::Point:
            emitLeading(0);
            if (!fracDigits.empty()) out.push_back(kDecimalSep);
            break;
        }
    }
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

namespace {

std::string formatFloatUncached(std::string_view pattern, double value);

// Painting formats the same values with the same few patterns on every
// repaint; the text of a value never changes, so it is looked up by the
// pattern's number and the value's bits (no key string is built per call),
// in an open table whose slot holds the key and the text's number: a
// chained table's lookup went through a bucket and two nodes, each a
// cache miss for every number a table shows. The bounds only keep memory
// in check.
class FormatMemo {
public:
    std::string get(std::string_view pattern, double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof value);
        const std::uint32_t muster = musterNr(pattern);
        const std::uint64_t h = streuwert(bits, muster);
        if (!slots_.empty())
            for (std::size_t i = h & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
                const Slot& s = slots_[i];
                if (s.nr == 0) break;
                if (s.bits == bits && s.muster == muster) return texts_[s.nr - 1];
            }
        std::string text = formatFloatUncached(pattern, value);
        if (texts_.size() >= kMax) {
            slots_.clear();
            texts_.clear();
        }
        if (2 * (texts_.size() + 1) > slots_.size()) wachsen();
        texts_.push_back(text);
        setzen({bits, muster, std::uint32_t(texts_.size())}, h);
        return text;
    }

private:
    struct Slot {
        std::uint64_t bits = 0;
        std::uint32_t muster = 0;
        std::uint32_t nr = 0; // the text's number + 1; 0 for an empty slot
    };
    static std::uint64_t streuwert(std::uint64_t bits, std::uint32_t muster) {
        std::uint64_t h = (bits ^ (std::uint64_t(muster) << 52)) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    }
    void setzen(const Slot& neu, std::uint64_t h) {
        std::size_t i = h & (slots_.size() - 1);
        while (slots_[i].nr != 0) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = neu;
    }
    void wachsen() {
        std::vector<Slot> alt(std::max<std::size_t>(1024, 2 * slots_.size()));
        alt.swap(slots_);
        for (const Slot& s : alt)
            if (s.nr != 0) setzen(s, streuwert(s.bits, s.muster));
    }
    // A pattern's number: the one before is asked for most often.
    std::uint32_t musterNr(std::string_view pattern) {
        if (letztes_ < muster_.size() && muster_[letztes_] == pattern) return std::uint32_t(letztes_);
        for (std::size_t i = 0; i < muster_.size(); ++i)
            if (muster_[i] == pattern) return std::uint32_t(letztes_ = i);
        if (muster_.size() >= kMaxMuster) {
            // The numbers are given anew: the texts under the old ones go.
            muster_.clear();
            slots_.clear();
            texts_.clear();
        }
        muster_.emplace_back(pattern);
        return std::uint32_t(letztes_ = muster_.size() - 1);
    }

    static constexpr std::size_t kMax = 100000, kMaxMuster = 256;
    std::vector<Slot> slots_;
    std::vector<std::string> texts_;
    std::vector<std::string> muster_;
    std::size_t letztes_ = 0;
};

} // namespace

std::string FormatFloat(std::string_view pattern, double value) {
    thread_local FormatMemo memo;
    return memo.get(pattern, value);
}

namespace {

std::string formatFloatUncached(std::string_view pattern, double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (std::fabs(value) >= 1e18) return FloatToStr(value); // too long for a picture
    auto parts = splitSections(pattern);
    const bool negative = std::signbit(value) && value != 0.0;

    std::size_t which = 0;
    if (negative && parts.size() > 1 && !parts[1].empty()) which = 1;
    Section sec = parseSection(parts[which]);
    Decimal d = exactDecimal(value);
    roundDigits(d, d.exp + sec.fracPlaces);
    if (d.isZero()) {
        if (parts.size() > 2 && !parts[2].empty()) return formatSection(parseSection(parts[2]), d, false);
        return formatSection(parseSection(parts[0]), d, false); // never "-0"
    }
    // A section of its own for negative values carries its own sign text.
    return formatSection(sec, d, negative && which == 0);
}

} // namespace

std::string FloatToStr(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    Decimal d = exactDecimal(value);
    roundDigits(d, 15);
    if (d.isZero()) return "0";
    std::string out = value < 0 ? "-" : "";
    const int n = int(d.digits.size());
    if (d.exp > 15 || d.exp < -4) {
        out.push_back(d.digits[0]);
        if (n > 1) {
            out.push_back(kDecimalSep);
            out.append(d.digits, 1);
        }
        out += "E" + std::to_string(d.exp - 1);
    } else if (d.exp <= 0) {
        out += "0";
        out.push_back(kDecimalSep);
        out.append(std::size_t(-d.exp), '0');
        out += d.digits;
    } else {
        for (int i = 0; i < d.exp; ++i) out.push_back(digitAt(d, i));
        if (n > d.exp) {
            out.push_back(kDecimalSep);
            out.append(d.digits, std::size_t(d.exp));
        }
    }
    return out;
}

bool TryStrToFloat(std::string_view text, double& value) {
    std::string_view s = trimBlanks(text);
    bool neg = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    std::string intPart, fracPart, expPart;
    std::size_t i = 0;
    while (i < s.size() && isDigit(s[i])) intPart.push_back(s[i++]);
    if (i < s.size() && s[i] == kDecimalSep) {
        ++i;
        while (i < s.size() && isDigit(s[i])) fracPart.push_back(s[i++]);
    }
    if (intPart.empty() && fracPart.empty()) return false;
    // An exponent as FloatToStr writes it ("1,25664E-6").
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) expPart.push_back(s[i++]);
        std::size_t digitsFrom = i;
        while (i < s.size() && isDigit(s[i])) expPart.push_back(s[i++]);
        if (i == digitsFrom) return false;
        if (expPart.front() == '+') expPart.erase(0, 1);
    }
    if (i != s.size()) return false;
    std::string norm = (intPart.empty() ? "0" : intPart) + "." + (fracPart.empty() ? "0" : fracPart);
    if (!expPart.empty()) norm += "e" + expPart;
    double v = 0;
    auto res = std::from_chars(norm.data(), norm.data() + norm.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != norm.data() + norm.size() || !std::isfinite(v)) return false;
    value = neg ? -v : v;
    return true;
}

double StrToFloat(std::string_view text) {
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw std::invalid_argument("'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
    return v;
}

std::string IntToStr(long long v) { return std::to_string(v); }

std::string GroupedCount(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string t;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) t += '.';
        t += digits[i];
    }
    return t;
}

bool TryStrToInt(std::string_view text, int& value) {
    std::string_view s = trimBlanks(text);
    bool neg = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    long long v = 0;
    for (char c : s) {
        if (!isDigit(c)) return false;
        v = v * 10 + (c - '0');
        if (v > 1LL + std::numeric_limits<int>::max()) return false;
    }
    if (neg) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    value = int(v);
    return true;
}

std::string DateToStr(const TDate& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    return buf;
}

std::string MonthYearText(const TDate& d) {
    // Built from the short date text by the same character steps as the
    // stored texts always were: "10.12.2026" -> "12.2026" -> "1226" -> "12/26".
    std::string s = DateToStr(d);
    deleteChars(s, 1, 3);
    deleteChars(s, 3, 3);
    insertChars("/", s, 3);
    return cutChars(s, 20);
}

} // namespace beb
