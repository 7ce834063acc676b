#pragma once
#include <string_view>

namespace beb {

// The program's version, shown by the splash window, the about box and the
// title block's footer.
inline constexpr std::string_view ProgrammVersion = "0.90b";
inline constexpr std::string_view ApplicationTitle = "Kelvor";

} // namespace beb
