#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace beb {

// Reads little-endian values from a byte buffer with the original's plain-read
// semantics: a read past the end takes the bytes that are there and leaves the
// rest of the target as it was. Nothing is thrown for a short stream.
class BinReader {
public:
    BinReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit BinReader(const std::vector<std::uint8_t>& v) : data_(v.data()), size_(v.size()) {}

    // Copies up to n bytes into dst; returns how many were copied.
    std::size_t read(void* dst, std::size_t n);
    std::size_t skip(std::size_t n);

    std::size_t pos() const { return pos_; }
    std::size_t size() const { return size_; }
    std::size_t remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ >= size_; }
    // True once any read came up short.
    bool hitEnd() const { return short_; }
    // Reals read as NaN or infinite were never taken: the target kept its
    // value (the field's default). How many there were, for one message.
    std::size_t nonFinite() const { return nonFinite_; }
    void noteNonFinite() { ++nonFinite_; }

    // Typed reads; the target keeps the bytes that were not there.
    void readU8(std::uint8_t& v);
    void readBool(bool& v);
    void readI32(std::int32_t& v);
    void readI16(std::int16_t& v);
    void readU16(std::uint16_t& v);
    void readReal(double& v);
    // string[cap]: length byte clamped to cap, cap bytes consumed; result in UTF-8.
    void readShortString(std::string& v, std::size_t cap);

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool short_ = false;
    std::size_t nonFinite_ = 0;
};

class BinWriter {
public:
    void write(const void* src, std::size_t n);
    void writeU8(std::uint8_t v) { write(&v, 1); }
    void writeBool(bool v) { writeU8(v ? 1 : 0); }
    void writeI32(std::int32_t v);
    void writeI16(std::int16_t v);
    void writeU16(std::uint16_t v);
    void writeReal(double v);
    // string[cap]: text cut to cap characters, written in Windows-1252, padded with zeros.
    void writeShortString(std::string_view utf8, std::size_t cap);
    void writeZeros(std::size_t n);

    const std::vector<std::uint8_t>& bytes() const { return buf_; }
    std::vector<std::uint8_t>& bytes() { return buf_; }
    std::size_t size() const { return buf_.size(); }

private:
    std::vector<std::uint8_t> buf_;
};

// A fixed-size record image: fields are put and got at their listed offsets,
// little-endian; unset bytes (padding) stay zero. Reading a record from a
// stream is: encode the current values, overlay what the stream has, decode;
// so a short stream leaves the remaining fields as they were.
class RecordBuf {
public:
    explicit RecordBuf(std::size_t size) : b_(size, 0) {}

    std::size_t size() const { return b_.size(); }
    std::uint8_t* data() { return b_.data(); }
    const std::uint8_t* data() const { return b_.data(); }

    void putU8(std::size_t off, std::uint8_t v);
    void putBool(std::size_t off, bool v) { putU8(off, v ? 1 : 0); }
    void putI32(std::size_t off, std::int32_t v);
    void putI16(std::size_t off, std::int16_t v);
    void putReal(std::size_t off, double v);
    void putStr(std::size_t off, std::size_t cap, std::string_view utf8);
    void putBytes(std::size_t off, const std::uint8_t* src, std::size_t n);

    std::uint8_t getU8(std::size_t off) const;
    bool getBool(std::size_t off) const { return getU8(off) != 0; }
    std::int32_t getI32(std::size_t off) const;
    std::int16_t getI16(std::size_t off) const;
    double getReal(std::size_t off) const;
    std::string getStr(std::size_t off, std::size_t cap) const;

    // Overlay from a stream (plain read); returns the bytes read. A real
    // that the stream makes NaN or infinite then decodes as the value it
    // had before the overlay, and the stream counts it.
    std::size_t readFrom(BinReader& r) {
        before_ = b_;
        src_ = &r;
        return r.read(b_.data(), b_.size());
    }
    void writeTo(BinWriter& w) const { w.write(b_.data(), b_.size()); }

private:
    void check(std::size_t off, std::size_t n) const;
    std::vector<std::uint8_t> b_;
    std::vector<std::uint8_t> before_;
    BinReader* src_ = nullptr;
};

} // namespace beb
