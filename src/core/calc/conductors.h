#pragma once
#include <cstdint>

namespace beb {

// Conductors are counted 1..kMaxLeiter, in a profile's rows OLALtg and in the
// coupling matrix alike; slot 0 is never used.
constexpr std::int32_t kMaxLeiter = 30;

} // namespace beb
