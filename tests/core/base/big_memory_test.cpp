// Memory for large buffers: small and large blocks, and a list growing
// from one to the other, keep what they hold.
#include "core/base/big_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace beb {
namespace {

TEST(BigMemory, ListsGrowAcrossTheSizesAndKeepTheirContents) {
    std::vector<std::uint32_t, GrossAllokator<std::uint32_t>> v;
    for (std::uint32_t i = 0; i < (3u << 20); ++i) v.push_back(i * 7u);
    // Large blocks lie on two-megabyte boundaries, where huge pages fit.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % (std::uintptr_t(2) << 20), 0u);
    for (std::uint32_t i = 0; i < v.size(); i += 4099) ASSERT_EQ(v[i], i * 7u);
    v.resize(10);
    v.shrink_to_fit(); // back to a small block
    EXPECT_EQ(v.back(), 63u);
    std::vector<std::uint32_t, GrossAllokator<std::uint32_t>> leer;
    leer.reserve(0);
    EXPECT_TRUE(leer.empty());
}

} // namespace
} // namespace beb
