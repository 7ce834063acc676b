#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace beb {

// Writes the bytes to a temporary file beside the target and renames it over
// the target, so a failed save never destroys the previous file. Returns
// false with a German error text.
bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace beb
