#pragma once
#include "core/base/types.h"

#include <cstdint>
#include <type_traits>
#include <string>
#include <vector>

namespace beb {

// Collects `key=value` lines for `bebtool dump`: numbers in C notation with
// 17 significant digits, texts as they are (UTF-8).
class DumpWriter {
public:
    void add(const std::string& key, const std::string& value);
    void add(const std::string& key, const char* value) { add(key, std::string(value)); }
    void add(const std::string& key, double value);
    void add(const std::string& key, long double value) { add(key, double(value)); }
    void add(const std::string& key, std::int32_t value);
    void add(const std::string& key, std::int64_t value);
    void add(const std::string& key, std::uint8_t value) { add(key, std::int32_t(value)); }
    void add(const std::string& key, bool value);
    template <class E>
        requires std::is_enum_v<E>
    void add(const std::string& key, E value) {
        add(key, std::int32_t(static_cast<std::underlying_type_t<E>>(value)));
    }

    void addPoint(const std::string& key, const TPoint& p);
    void addRect(const std::string& key, const TRect& r);
    void addBezText(const std::string& key, const TBezText& t);
    void addFluegel(const std::string& key, const TFluegel& f);
    void addGlSch(const std::string& key, const TGlSch& s);

    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;

private:
    std::vector<std::string> lines_;
};

class TAtom;
// The stored fields of the element base: FElement, FIndex, BezText, kmText, Null.
void DumpAtom(DumpWriter& d, const std::string& prefix, const TAtom& a);

} // namespace beb
