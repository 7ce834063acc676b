#include "core/base/binstream.h"

#include <cmath>

#include "core/base/cp1252.h"

#include <cstring>
#include <stdexcept>

namespace beb {

std::size_t BinReader::read(void* dst, std::size_t n) {
    std::size_t k = n <= remaining() ? n : remaining();
    if (k) std::memcpy(dst, data_ + pos_, k);
    pos_ += k;
    if (k < n) short_ = true;
    return k;
}

std::size_t BinReader::skip(std::size_t n) {
    std::size_t k = n <= remaining() ? n : remaining();
    pos_ += k;
    if (k < n) short_ = true;
    return k;
}

namespace {
template <class T> void overlayLE(BinReader& r, T& v) {
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T)); // host is little-endian, as the files are
    r.read(b, sizeof(T));
    std::memcpy(&v, b, sizeof(T));
}
} // namespace

void BinReader::readU8(std::uint8_t& v) { read(&v, 1); }
void BinReader::readBool(bool& v) {
    std::uint8_t b = v ? 1 : 0;
    readU8(b);
    v = b != 0;
}
void BinReader::readI32(std::int32_t& v) { overlayLE(*this, v); }
void BinReader::readI16(std::int16_t& v) { overlayLE(*this, v); }
void BinReader::readU16(std::uint16_t& v) { overlayLE(*this, v); }
void BinReader::readReal(double& v) {
    // A plan never holds NaN or infinity; such bytes are damage and must not
    // reach the calculation or the drawing.
    const double before = v;
    overlayLE(*this, v);
    if (!std::isfinite(v)) {
        v = std::isfinite(before) ? before : 0.0;
        noteNonFinite();
    }
}

void BinReader::readShortString(std::string& v, std::size_t cap) {
    RecordBuf b(cap + 1);
    b.putStr(0, cap, v);
    b.readFrom(*this);
    v = b.getStr(0, cap);
}

void BinWriter::write(const void* src, std::size_t n) {
    auto p = static_cast<const std::uint8_t*>(src);
    buf_.insert(buf_.end(), p, p + n);
}
void BinWriter::writeI32(std::int32_t v) { write(&v, 4); }
void BinWriter::writeI16(std::int16_t v) { write(&v, 2); }
void BinWriter::writeU16(std::uint16_t v) { write(&v, 2); }
void BinWriter::writeReal(double v) { write(&v, 8); }
void BinWriter::writeZeros(std::size_t n) { buf_.insert(buf_.end(), n, 0); }
void BinWriter::writeShortString(std::string_view utf8, std::size_t cap) {
    RecordBuf b(cap + 1);
    b.putStr(0, cap, utf8);
    b.writeTo(*this);
}

void RecordBuf::check(std::size_t off, std::size_t n) const {
    if (off > b_.size() || n > b_.size() - off) throw std::out_of_range("record field outside its record");
}
void RecordBuf::putU8(std::size_t off, std::uint8_t v) { check(off, 1); b_[off] = v; }
void RecordBuf::putI32(std::size_t off, std::int32_t v) { check(off, 4); std::memcpy(&b_[off], &v, 4); }
void RecordBuf::putI16(std::size_t off, std::int16_t v) { check(off, 2); std::memcpy(&b_[off], &v, 2); }
void RecordBuf::putReal(std::size_t off, double v) { check(off, 8); std::memcpy(&b_[off], &v, 8); }
void RecordBuf::putBytes(std::size_t off, const std::uint8_t* src, std::size_t n) {
    check(off, n);
    if (n) std::memcpy(&b_[off], src, n);
}
void RecordBuf::putStr(std::size_t off, std::size_t cap, std::string_view utf8) {
    check(off, cap + 1);
    std::string bytes = toCp1252(utf8);
    if (bytes.size() > cap) bytes.resize(cap);
    b_[off] = std::uint8_t(bytes.size());
    std::memset(&b_[off + 1], 0, cap);
    if (!bytes.empty()) std::memcpy(&b_[off + 1], bytes.data(), bytes.size());
}

std::uint8_t RecordBuf::getU8(std::size_t off) const { check(off, 1); return b_[off]; }
std::int32_t RecordBuf::getI32(std::size_t off) const {
    check(off, 4);
    std::int32_t v;
    std::memcpy(&v, &b_[off], 4);
    return v;
}
std::int16_t RecordBuf::getI16(std::size_t off) const {
    check(off, 2);
    std::int16_t v;
    std::memcpy(&v, &b_[off], 2);
    return v;
}
double RecordBuf::getReal(std::size_t off) const {
    check(off, 8);
    double v;
    std::memcpy(&v, &b_[off], 8);
    if (src_ && !std::isfinite(v)) {
        double old = 0.0;
        std::memcpy(&old, &before_[off], 8);
        v = std::isfinite(old) ? old : 0.0;
        src_->noteNonFinite();
    }
    return v;
}
std::string RecordBuf::getStr(std::size_t off, std::size_t cap) const {
    check(off, cap + 1);
    std::size_t len = b_[off];
    if (len > cap) len = cap; // damaged length byte: never read past the capacity
    return fromCp1252(std::string_view(reinterpret_cast<const char*>(&b_[off + 1]), len));
}

} // namespace beb
