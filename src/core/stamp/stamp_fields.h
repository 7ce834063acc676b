#pragma once
// What the stamp dialog's verbs and its view both know of the fields.
#include "core/dialogs/value_rules.h"
#include "core/stamp/stamp_editor.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace beb::stamp_fields {

inline constexpr std::size_t kTextCap = 50;
inline constexpr FieldRule kBildFaktorRule = regel::kBildFaktor;

// The numeric fields: what they edit, their upper limit and their up-down.
enum class Limit { None, Const, X, Y };
enum class Follow { Preview, Refresh };
struct NumSpec {
    Limit limit = Limit::None;
    std::int32_t max = 0; // for Limit::Const
    std::int32_t udMin = 0;
    std::int32_t udMax = 0; // for Limit::None and Const; X and Y take the plot limits
    Follow follow = Follow::Preview;
    bool fold = false; // angle folded into 0..359
    bool minus = false; // a minus may be typed
};

std::optional<NumSpec> NumSpecOf(StampCtl c);

} // namespace beb::stamp_fields
