#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    std::size_t read(void* dst, std::size_t n) {
        if (n <= size_ - pos_) {
            if (n) std::memcpy(dst, data_ + pos_, n);
            pos_ += n;
            return n;
        }
        return readShort(dst);
    }
    std::size_t skip(std::size_t n);

    std::size_t pos() const { return pos_; }
    std::size_t size() const { return size_; }
    std::size_t remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ >= size_; }
    // True once any read came up short.
    bool hitEnd() const { return short_; }
    // Values the record readers held to their rule or kept outside it (one note each, naming
    // the element, the field and both values), for the reader's message.
    std::vector<std::string>& Hinweise() { return hinweise_; }

    // The next n bytes where the stream holds them all; they stay unread.
    const std::uint8_t* peek(std::size_t n) const { return n <= size_ - pos_ ? data_ + pos_ : nullptr; }

    // Typed reads; the target keeps the bytes that were not there (the host
    // is little-endian, as the files are, so a plain read overlays them).
    void readU8(std::uint8_t& v) { read(&v, 1); }
    void readBool(bool& v) {
        std::uint8_t b = v ? 1 : 0;
        read(&b, 1);
        v = b != 0;
    }
    void readI32(std::int32_t& v) { read(&v, 4); }
    // Reals are taken as stored, NaN and infinities too: the record's rule
    // walk decides what such a value becomes (value_rules).
    void readReal(double& v) { read(&v, 8); }
    // string[cap]: length byte clamped to cap, cap bytes consumed; result in UTF-8.
    void readShortString(std::string& v, std::size_t cap);

private:
    // A read of more than remains: takes what is there.
    std::size_t readShort(void* dst);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool short_ = false;
    std::vector<std::string> hinweise_;
};

class BinWriter {
public:
    BinWriter() = default;
    // Writes into room's memory (its bytes dropped), which a buffer kept
    // from the last write gives without faulting new pages in.
    explicit BinWriter(std::vector<std::uint8_t> room) : buf_(std::move(room)) { buf_.clear(); }
    void write(const void* src, std::size_t n);
    void writeU8(std::uint8_t v) { write(&v, 1); }
    void writeBool(bool v) { writeU8(v ? 1 : 0); }
    void writeI32(std::int32_t v);
    void writeReal(double v);
    // string[cap]: text cut to cap characters, written in Windows-1252, padded with zeros.
    void writeShortString(std::string_view utf8, std::size_t cap);

    const std::vector<std::uint8_t>& bytes() const { return buf_; }
    std::vector<std::uint8_t>& bytes() { return buf_; }
    std::size_t size() const { return buf_.size(); }

private:
    std::vector<std::uint8_t> buf_;
};

// Each record type dumps itself beside its encode and decode (record_io.h).
class DumpWriter;

// A fixed-size record image: fields are put and got at their listed offsets,
// little-endian; unset bytes (padding) stay zero. Reading a record from a
// stream is: encode the current values, overlay what the stream has, decode;
// so a short stream leaves the remaining fields as they were. Where the
// stream holds the whole record, a view of its bytes is decoded in place
// instead (nothing of the current values would survive the overlay).
class RecordBuf {
public:
    explicit RecordBuf(std::size_t size) : b_(size, 0), p_(b_.data()), n_(size) {}
    // A view of the next n bytes of r, which holds them all (see peek); the
    // caller skips them after decoding.
    RecordBuf(BinReader&, const std::uint8_t* bytes, std::size_t n) : p_(bytes), view_(true), n_(n) {}
    RecordBuf(const RecordBuf& o) : b_(o.b_), p_(o.view_ ? o.p_ : b_.data()), view_(o.view_), n_(o.n_) {}
    RecordBuf& operator=(const RecordBuf& o) {
        if (this != &o) {
            b_ = o.b_;
            p_ = o.view_ ? o.p_ : b_.data();
            view_ = o.view_;
            n_ = o.n_;
        }
        return *this;
    }

    std::size_t size() const { return n_; }
    std::uint8_t* data() { return b_.data(); }
    const std::uint8_t* data() const { return p_; }

    void putU8(std::size_t off, std::uint8_t v);
    void putBool(std::size_t off, bool v) { putU8(off, v ? 1 : 0); }
    void putI32(std::size_t off, std::int32_t v);
    void putReal(std::size_t off, double v);
    void putStr(std::size_t off, std::size_t cap, std::string_view utf8);
    void putBytes(std::size_t off, const std::uint8_t* src, std::size_t n);

    std::uint8_t getU8(std::size_t off) const {
        check(off, 1);
        return data()[off];
    }
    bool getBool(std::size_t off) const { return getU8(off) != 0; }
    std::int32_t getI32(std::size_t off) const {
        check(off, 4);
        std::int32_t v;
        std::memcpy(&v, data() + off, 4);
        return v;
    }
    std::int16_t getI16(std::size_t off) const {
        check(off, 2);
        std::int16_t v;
        std::memcpy(&v, data() + off, 2);
        return v;
    }
    // As stored, NaN and infinities too (see BinReader::readReal).
    double getReal(std::size_t off, double = 0.0) const {
        check(off, 8);
        double v;
        std::memcpy(&v, data() + off, 8);
        return v;
    }
    std::string getStr(std::size_t off, std::size_t cap) const;
    // The same into an existing string.
    void getStrInto(std::size_t off, std::size_t cap, std::string& v) const;

    // Overlay from a stream (plain read); returns the bytes read.
    std::size_t readFrom(BinReader& r) { return readFrom(r, n_); }
    // The same for the first n bytes only (a record of an older, shorter layout).
    std::size_t readFrom(BinReader& r, std::size_t n);
    void writeTo(BinWriter& w) const { w.write(data(), n_); }

private:
    void check(std::size_t off, std::size_t n) const {
        if (off > n_ || n > n_ - off) outOfRange();
    }
    [[noreturn]] static void outOfRange();

    std::vector<std::uint8_t> b_;
    const std::uint8_t* p_; // b_'s bytes, or the stream's for a view
    bool view_ = false;
    std::size_t n_;
};

} // namespace beb
