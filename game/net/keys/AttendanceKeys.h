/*
 * Gives the attendance track's field names one compile-time spelling each; being inline, the
 * constants can be included by many source files without duplicate definitions.
 */
#pragma once
// Wire keys of the attendance track.

#include <string_view>

namespace game::ProtocolKeys {

// Renaming a constant is local, but changing its text changes the protocol.
inline constexpr std::string_view kAttendanceDayCount = "day_count";
inline constexpr std::string_view kAttendanceNextDay = "next_day";
inline constexpr std::string_view kAttendanceProgress = "progress_value";
inline constexpr std::string_view kAttendanceTodayClaimed = "today_claimed";
inline constexpr std::string_view kAttendanceCatchUpCost = "catch_up_cost";
inline constexpr std::string_view kAttendanceDays = "days";
inline constexpr std::string_view kAttendanceItem = "item_id";
inline constexpr std::string_view kAttendanceAmount = "amount";
inline constexpr std::string_view kAttendanceThreshold = "threshold";

}  // namespace game::ProtocolKeys
