#pragma once
// One layout function per record serves reading and writing, so each offset
// is written down once:
//
//   template <class IO, class R> void fooLayout(const IO& io, R& r, std::size_t o) {
//       io.i32(o + 0, r.Count);
//       io.str(o + 4, 50, r.Name);
//   }
//   void TFoo::encode(RecordBuf& b, std::size_t o) const { fooLayout(record_io::Put{b}, *this, o); }
//   void TFoo::decode(const RecordBuf& b, std::size_t o) { fooLayout(record_io::Get{b}, *this, o); }
#include "core/base/binstream.h"
#include "core/base/types.h"

#include <cstdint>
#include <string>

namespace beb::record_io {

struct Put {
    RecordBuf& b;
    static constexpr bool kWriting = true;
    void u8(std::size_t o, std::uint8_t v) const { b.putU8(o, v); }
    void boolean(std::size_t o, bool v) const { b.putBool(o, v); }
    void i16(std::size_t o, std::int16_t v) const { b.putI16(o, v); }
    void i32(std::size_t o, std::int32_t v) const { b.putI32(o, v); }
    void real(std::size_t o, double v) const { b.putReal(o, v); }
    void str(std::size_t o, std::size_t cap, const std::string& v) const { b.putStr(o, cap, v); }
    // Enumerations are stored as one byte, their ordinal.
    template <class E> void enum8(std::size_t o, E v) const { b.putU8(o, Ord(v)); }
    // A nested record with its own encode/decode pair.
    template <class T> void rec(std::size_t o, const T& v) const { v.encode(b, o); }
};

struct Get {
    const RecordBuf& b;
    static constexpr bool kWriting = false;
    void u8(std::size_t o, std::uint8_t& v) const { v = b.getU8(o); }
    void boolean(std::size_t o, bool& v) const { v = b.getBool(o); }
    void i16(std::size_t o, std::int16_t& v) const { v = b.getI16(o); }
    void i32(std::size_t o, std::int32_t& v) const { v = b.getI32(o); }
    void real(std::size_t o, double& v) const { v = b.getReal(o, v); }
    void str(std::size_t o, std::size_t cap, std::string& v) const { b.getStrInto(o, cap, v); }
    // Out-of-range ordinals are kept: code that switches over them handles
    // any other value.
    template <class E> void enum8(std::size_t o, E& v) const { v = static_cast<E>(b.getU8(o)); }
    template <class T> void rec(std::size_t o, T& v) const { v.decode(b, o); }
};

} // namespace beb::record_io
