#pragma once
// Wire keys of timed events, the timed reward, codes, clan war status and daily offers.

#include <string_view>

namespace game::ProtocolKeys {

// ---- timed events, timed reward, codes, clan war, daily offers ----
// Timed event state (280014, 280015).
inline constexpr std::string_view kRemainingSeconds = "remaining_seconds";
inline constexpr std::string_view kEventRatio = "event_ratio";
inline constexpr std::string_view kEventFlag1 = "event_flag1";
inline constexpr std::string_view kEventFlag2 = "event_flag2";
inline constexpr std::string_view kEventFlag3 = "event_flag3";
inline constexpr std::string_view kEventFlag4 = "event_flag4";
// Battle-result choice (280019): the first integer; the kind is kKind.
inline constexpr std::string_view kChoiceValue = "choice_value";
// Timed reward end time (290000, 290001; also the lobby's end time).
// One-time premium bonus (290003).
inline constexpr std::string_view kBonusId = "bonus_id";
// Clan war status (320001); the war state is kStatus.
inline constexpr std::string_view kWarFlag = "war_flag";
inline constexpr std::string_view kWarValue3 = "war_value3";
inline constexpr std::string_view kWarValue4 = "war_value4";
inline constexpr std::string_view kWarValue5 = "war_value5";
inline constexpr std::string_view kWarValue6 = "war_value6";
inline constexpr std::string_view kWarValue7 = "war_value7";
inline constexpr std::string_view kWarValue8 = "war_value8";
inline constexpr std::string_view kWarValue9 = "war_value9";
// The last phase's full length; without it the third time stands for it.
inline constexpr std::string_view kWarPhase3Length = "phase3_length";
// Daily-limited offers (330001).
inline constexpr std::string_view kDailyLimit = "daily_limit";
inline constexpr std::string_view kDailyUsed = "daily_used";
inline constexpr std::string_view kDailyThird = "daily_third";

}  // namespace game::ProtocolKeys
