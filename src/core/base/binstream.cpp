/*
 * Moves fields between byte streams and fixed-size record images, turning text from UTF-8 to
 * Windows-1252 and back. Writers fill a RecordBuf and append it whole; readers overlay stream
 * bytes on one holding the current values, or decode in place. A short stream only sets a flag,
 * while a field outside its record throws.
 */
#include "core/base/binstream.h"

#include "core/base/cp1252.h"

#include <algorithm>
#include <stdexcept>

namespace beb {

std::size_t BinReader::readShort(void* dst) {
    const std::size_t k = remaining();
    if (k) std::memcpy(dst, data_ + pos_, k);
    pos_ += k;
    short_ = true;
    return k;
}

std::size_t BinReader::skip(std::size_t n) {
    std::size_t k = n <= remaining() ? n : remaining();
    pos_ += k;
    // Skipping exactly to the end does not count as short.
    if (k < n) short_ = true;
    return k;
}

void BinReader::readShortString(std::string& v, std::size_t cap) {
    if (const std::uint8_t* p = peek(cap + 1)) {
        const std::size_t len = p[0] <= cap ? p[0] : cap; // damaged length byte: never past the capacity
        assignFromCp1252(v, std::string_view(reinterpret_cast<const char*>(p + 1), len));
        pos_ += cap + 1;
        return;
    }
    // The field is cut off, so the old text is encoded first and overlaid: with cap 5, "Gleis" and
    // only the bytes 3, 'X' left, the result is "Xle".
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
void BinWriter::writeReal(double v) { write(&v, 8); }
void BinWriter::writeShortString(std::string_view utf8, std::size_t cap) {
    RecordBuf b(cap + 1);
    b.putStr(0, cap, utf8);
    b.writeTo(*this);
}

std::size_t RecordBuf::readFrom(BinReader& r, std::size_t n) {
    // A view leaves b_ empty, so there is no buffer to read into.
    if (view_) throw std::logic_error("record view read again");
    return r.read(b_.data(), std::min(n, n_));
}

void RecordBuf::outOfRange() { throw std::out_of_range("record field outside its record"); }

void RecordBuf::putU8(std::size_t off, std::uint8_t v) { putBytes(off, &v, 1); }
void RecordBuf::putI32(std::size_t off, std::int32_t v) { putBytes(off, reinterpret_cast<const std::uint8_t*>(&v), 4); }
void RecordBuf::putReal(std::size_t off, double v) { putBytes(off, reinterpret_cast<const std::uint8_t*>(&v), 8); }
void RecordBuf::putBytes(std::size_t off, const std::uint8_t* src, std::size_t n) {
    check(off, n);
    if (view_) throw std::logic_error("record view written");
    // With n = 0, off may equal the record size and pass the check, where b_[off] would lie past
    // the end.
    if (n) std::memcpy(&b_[off], src, n);
}
void RecordBuf::putStr(std::size_t off, std::size_t cap, std::string_view utf8) {
    check(off, cap + 1);
    if (view_) throw std::logic_error("record view written");
    std::string bytes = toCp1252(utf8);
    // Cut after conversion, when each character is one byte, so none is split.
    if (bytes.size() > cap) bytes.resize(cap);
    b_[off] = std::uint8_t(bytes.size());
    // Clears what a longer earlier text left behind the new one.
    std::memset(&b_[off + 1], 0, cap);
    if (!bytes.empty()) std::memcpy(&b_[off + 1], bytes.data(), bytes.size());
}

void RecordBuf::getStrInto(std::size_t off, std::size_t cap, std::string& v) const {
    check(off, cap + 1);
    const std::uint8_t* p = data() + off;
    const std::size_t len = p[0] <= cap ? p[0] : cap; // damaged length byte: never read past the capacity
    assignFromCp1252(v, std::string_view(reinterpret_cast<const char*>(p + 1), len));
}

std::string RecordBuf::getStr(std::size_t off, std::size_t cap) const {
    std::string v;
    getStrInto(off, cap, v);
    return v;
}

} // namespace beb
