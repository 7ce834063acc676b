/*
 * Wraps a record buffer for writing or reading behind matching method names, so a layout function
 * templated on the wrapper compiles for either direction.
 */
#pragma once
// Internal: one layout function per record serves both directions, so each
// offset is written down once.
#include "core/base/binstream.h"

#include <cstdint>
#include <string>

namespace beb::line_io {

// Holds only a reference, so the buffer must outlive it.
struct Put {
    RecordBuf& b;
    void u8(std::size_t o, std::uint8_t v) const { b.putU8(o, v); }
    void boolean(std::size_t o, bool v) const { b.putBool(o, v); }
    void i32(std::size_t o, std::int32_t v) const { b.putI32(o, v); }
    void real(std::size_t o, double v) const { b.putReal(o, v); }
    void str(std::size_t o, std::size_t cap, const std::string& v) const { b.putStr(o, cap, v); }
};

// Fields come in by non-const reference, so a shared layout call must pass a modifiable field; a
// constant would compile for Put only.
struct Get {
    const RecordBuf& b;
    void u8(std::size_t o, std::uint8_t& v) const { v = b.getU8(o); }
    void boolean(std::size_t o, bool& v) const { v = b.getBool(o); }
    void i32(std::size_t o, std::int32_t& v) const { v = b.getI32(o); }
    void real(std::size_t o, double& v) const { v = b.getReal(o); }
    void str(std::size_t o, std::size_t cap, std::string& v) const { v = b.getStr(o, cap); }
};

} // namespace beb::line_io
