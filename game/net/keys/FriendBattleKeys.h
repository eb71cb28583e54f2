#pragma once
// Wire keys of the friend battle list.

#include <string_view>

namespace game::ProtocolKeys {

// ---- friend battle list (210010) ----
// The two sides of the reply, each a summary and its entry list (kEntries).
inline constexpr std::string_view kFriendSideA = "side_a";
inline constexpr std::string_view kFriendSideB = "side_b";
// A side's summary: battles, win percentages and points of its two counts.
inline constexpr std::string_view kSideBattlesA = "battles_a";
inline constexpr std::string_view kSideBattlesB = "battles_b";
inline constexpr std::string_view kSideWinPercentA = "win_percent_a";
inline constexpr std::string_view kSideWinPercentB = "win_percent_b";
inline constexpr std::string_view kSidePointsA = "points_a";
inline constexpr std::string_view kSidePointsB = "points_b";

}  // namespace game::ProtocolKeys
