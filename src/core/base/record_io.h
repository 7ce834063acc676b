#pragma once
// One layout function per record serves reading, writing and the dump, so
// each field is written down once, with its offset and its name:
//
//   template <class IO, class R> void fooLayout(const IO& io, R& r, std::size_t o) {
//       io.i32(o + 0, BEB_FIELD(r, Count));
//       io.str(o + 4, 50, BEB_FIELD(r, Name));
//   }
//   void TFoo::encode(RecordBuf& b, std::size_t o) const { fooLayout(record_io::Put{b}, *this, o); }
//   void TFoo::decode(const RecordBuf& b, std::size_t o) { fooLayout(record_io::Get{b}, *this, o); }
//   void TFoo::dump(DumpWriter& d, const std::string& k) const { fooLayout(record_io::Dump{d, k}, *this, 0); }
//
// Records written as a stream of fields (no offsets) list them once for
// writing and the dump through Write and Dump; their readers take each file
// version's layout apart and stay their own.
#include "core/base/binstream.h"
#include "core/base/dump.h"
#include "core/base/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The member and its name, so that the dump's key cannot differ from it.
#define BEB_FIELD(r, member) std::string_view(#member), (r).member

namespace beb::record_io {

// Put and Get take the name only to share the layout with Dump.
struct Put {
    RecordBuf& b;
    static constexpr bool kWriting = true;
    void u8(std::size_t o, std::string_view, std::uint8_t v) const { b.putU8(o, v); }
    void boolean(std::size_t o, std::string_view, bool v) const { b.putBool(o, v); }
    void i32(std::size_t o, std::string_view, std::int32_t v) const { b.putI32(o, v); }
    void real(std::size_t o, std::string_view, double v) const { b.putReal(o, v); }
    void str(std::size_t o, std::size_t cap, std::string_view, const std::string& v) const { b.putStr(o, cap, v); }
    // Enumerations are stored as one byte, their ordinal.
    template <class E> void enum8(std::size_t o, std::string_view, E v) const { b.putU8(o, Ord(v)); }
    // A nested record with its own encode/decode/dump.
    template <class T> void rec(std::size_t o, std::string_view, const T& v) const { v.encode(b, o); }
    // Row i of a table of records; `used` tells the dump whether to list it.
    template <class T> void row(std::size_t o, std::string_view, std::size_t, const T& v, bool = true) const {
        v.encode(b, o);
    }
};

struct Get {
    const RecordBuf& b;
    static constexpr bool kWriting = false;
    void u8(std::size_t o, std::string_view, std::uint8_t& v) const { v = b.getU8(o); }
    void boolean(std::size_t o, std::string_view, bool& v) const { v = b.getBool(o); }
    void i32(std::size_t o, std::string_view, std::int32_t& v) const { v = b.getI32(o); }
    void real(std::size_t o, std::string_view, double& v) const { v = b.getReal(o, v); }
    void str(std::size_t o, std::size_t cap, std::string_view, std::string& v) const { b.getStrInto(o, cap, v); }
    // Out-of-range ordinals are kept: code that switches over them handles
    // any other value.
    template <class E> void enum8(std::size_t o, std::string_view, E& v) const { v = static_cast<E>(b.getU8(o)); }
    template <class T> void rec(std::size_t o, std::string_view, T& v) const { v.decode(b, o); }
    template <class T> void row(std::size_t o, std::string_view, std::size_t, T& v, bool = true) const {
        v.decode(b, o);
    }
};

// A record written field after field onto a stream.
struct Write {
    BinWriter& w;
    void boolean(std::string_view, bool v) const { w.writeBool(v); }
    void i32(std::string_view, std::int32_t v) const { w.writeI32(v); }
    void real(std::string_view, double v) const { w.writeReal(v); }
    void str(std::size_t cap, std::string_view, const std::string& v) const { w.writeShortString(v, cap); }
    template <class T> void rec(std::string_view, const T& v) const { WriteRecord(w, v); }
    template <class T> void row(std::string_view, std::size_t, const T& v) const { WriteRecord(w, v); }
};

// Lists each field as `key.name=value` (rows as `key.name[i]`), in either
// form of the verbs. A field without a name is a second slot of one already
// listed and is left out.
struct Dump {
    DumpWriter& d;
    std::string key; // the record's own, e.g. "SI1" or "SI1.SMast"

    void u8(std::size_t, std::string_view n, std::uint8_t v) const { add(n, v); }
    void boolean(std::size_t, std::string_view n, bool v) const { add(n, v); }
    void i32(std::size_t, std::string_view n, const std::int32_t& v) const { zahl(n, v); }
    void real(std::size_t, std::string_view n, const double& v) const { zahl(n, v); }
    void str(std::size_t, std::size_t, std::string_view n, const std::string& v) const { add(n, v); }
    template <class E> void enum8(std::size_t, std::string_view n, E v) const { add(n, v); }
    template <class T> void rec(std::size_t, std::string_view n, const T& v) const { rec(n, v); }
    template <class T> void row(std::size_t, std::string_view n, std::size_t i, const T& v, bool used = true) const {
        if (used) row(n, i, v);
    }

    void boolean(std::string_view n, bool v) const { add(n, v); }
    void i32(std::string_view n, const std::int32_t& v) const { zahl(n, v); }
    void real(std::string_view n, const double& v) const { zahl(n, v); }
    void str(std::size_t, std::string_view n, const std::string& v) const { add(n, v); }
    template <class T> void rec(std::string_view n, const T& v) const {
        if (FeldBesucher* b = d.besucherOhneSchluessel()) return unter(*b, n, false, v);
        v.dump(d, at(n));
    }
    template <class T> void row(std::string_view n, std::size_t i, const T& v) const {
        if (FeldBesucher* b = d.besucherOhneSchluessel()) return unter(*b, n, true, v);
        v.dump(d, at(n, i));
    }

private:
    // A record for a walk without keys: it keeps the element's key.
    template <class T> void unter(FeldBesucher& b, std::string_view n, bool zeile, const T& v) const {
        b.Betreten(n, zeile);
        v.dump(d, key);
        b.Verlassen();
    }
    std::string at(std::string_view n) const {
        std::string k;
        k.reserve(key.size() + 1 + n.size());
        return k.append(key).append(1, '.').append(n);
    }
    std::string at(std::string_view n, std::size_t i) const {
        return at(n).append(1, '[').append(std::to_string(i)).append(1, ']');
    }
    template <class V> void add(std::string_view n, const V& v) const {
        if (!n.empty() && !d.besucher()) d.add(at(n), v);
    }
    // A stored number: listed, or handed to the rule walk, which may set it.
    // Layouts name members of the element (a list's count is a copy), and
    // the walk is given elements that are no const objects.
    template <class V> void zahl(std::string_view n, const V& v) const {
        if (n.empty()) return;
        if (FeldBesucher* b = d.besucher())
            b->Feld(key, n, const_cast<V&>(v));
        else
            d.add(at(n), v);
    }
};

// A list stored as its count, then its first n rows (name[0], name[1], ...).
template <class IO, class R>
void List(const IO& io, std::string_view count, std::string_view name, const std::vector<R>& rows, std::size_t n) {
    // A copy: the rule walk may set what it is handed, and the rows decide the count.
    const std::int32_t zahl = std::int32_t(n);
    io.i32(count, zahl);
    for (std::size_t i = 0; i < n; ++i) io.row(name, i, rows[i]);
}
template <class IO, class R>
void List(const IO& io, std::string_view count, std::string_view name, const std::vector<R>& rows) {
    List(io, count, name, rows, rows.size());
}

} // namespace beb::record_io
