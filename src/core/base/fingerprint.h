#pragma once
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace beb {

// A 64-bit hash taken word by word: a fingerprint of an element's state, fast
// enough to take over a thousand TVs on every dialog's OK. Equal prints say
// nothing changed (up to a collision); a difference may be harmless.
class Fingerprint {
public:
    void word(std::uint64_t w) {
        h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    void bytes(const void* p, std::size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; n -= 8, b += 8) {
            std::uint64_t w;
            std::memcpy(&w, b, 8);
            word(w);
        }
        std::uint64_t w = 0;
        std::memcpy(&w, b, n);
        word(w ^ (std::uint64_t(n) << 56));
    }
    void add(const std::string& s) { bytes(s.data(), s.size()); }
    void add(bool v) { word(v ? 1 : 2); }
    void add(std::int32_t v) { word(std::uint32_t(v)); }
    void add(double v) {
        std::uint64_t w;
        std::memcpy(&w, &v, 8);
        word(w);
    }
    // An extended long double's padding holds anything: only its value's bytes count.
    void add(long double v) {
        constexpr std::size_t n = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
        bytes(&v, n);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0x243F6A8885A308D3ull;
};

} // namespace beb
