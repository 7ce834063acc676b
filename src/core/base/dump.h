#pragma once
#include "core/base/types.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace beb {

// A walk over an element's stored numbers along the same layouts the dump
// reads (the rule table's keeper): it sees each field by its record's dump
// key and its name (the line's key is satz + "." + name) and may set it.
// The walk is given elements, never const objects.
class FeldBesucher {
public:
    virtual ~FeldBesucher() = default;
    virtual void Feld(const std::string& satz, std::string_view name, std::int32_t& v) = 0;
    virtual void Feld(const std::string& satz, std::string_view name, double& v) = 0;
    // A walk that needs no keys (the rows of a list are all alike to it) is
    // told where each record begins and ends instead: `satz` is then the
    // element's key for every field, and no key is put together per record.
    virtual bool OhneSchluessel() const { return false; }
    // Record `name` of the record open begins (a row of list `name` where
    // `zeile`); Verlassen ends the record last begun.
    virtual void Betreten(std::string_view name, bool zeile) { (void)name, (void)zeile; }
    virtual void Verlassen() {}
};

// Collects `key=value` lines for `bebtool dump`: numbers in C notation with
// 17 significant digits, texts as they are (UTF-8) but for their control
// characters, which a file may hold (a line break would split the field's
// line): "\t", "\n", "\r", else "\x" and two hex digits (C1 controls as
// "\u" and four). A backslash stands as it is, as paths in old plans show it.
class DumpWriter {
public:
    DumpWriter() = default;
    // Writes each line to out as it is added, keeping none: the output of a
    // large plan need not fit in memory. Check out for write errors after.
    explicit DumpWriter(std::FILE* out) : out_(out) {}
    // Hands every stored number to b instead of listing anything.
    explicit DumpWriter(FeldBesucher& b) : besucher_(&b), ohneSchluessel_(b.OhneSchluessel()) {}
    FeldBesucher* besucher() const { return besucher_; }
    // The walk when it takes no keys (FeldBesucher::OhneSchluessel).
    FeldBesucher* besucherOhneSchluessel() const { return ohneSchluessel_ ? besucher_ : nullptr; }

    void add(const std::string& key, const std::string& value);
    void add(const std::string& key, const char* value) { add(key, std::string(value)); }
    void add(const std::string& key, double value);
    void add(const std::string& key, long double value) { add(key, double(value)); }
    void add(const std::string& key, std::int32_t value);
    void add(const std::string& key, std::uint8_t value) { add(key, std::int32_t(value)); }
    void add(const std::string& key, bool value);
    template <class E>
        requires std::is_enum_v<E>
    void add(const std::string& key, E value) {
        add(key, std::int32_t(static_cast<std::underlying_type_t<E>>(value)));
    }

    // The lines kept (none when writing to a file).
    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;

private:
    void line(std::string_view key, std::string_view value);

    std::FILE* out_ = nullptr;
    FeldBesucher* besucher_ = nullptr;
    bool ohneSchluessel_ = false;
    std::vector<std::string> lines_;
};

class TAtom;
// The stored fields of the element base, from its layout (atom.cpp).
void DumpAtom(DumpWriter& d, const std::string& prefix, const TAtom& a);

} // namespace beb
