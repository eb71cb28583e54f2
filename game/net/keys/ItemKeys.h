#pragma once
// Wire keys of owned items.

#include <string_view>

namespace game::ProtocolKeys {

// ---- owned items ----
inline constexpr std::string_view kItemKey = "item_key";
inline constexpr std::string_view kItemCount = "item_count";

// The two texts that stand for true and false in parameters and replies.
inline constexpr std::string_view kYesText = "yes";
inline constexpr std::string_view kNoText = "no";

}  // namespace game::ProtocolKeys
