#pragma once
// Wire keys of entries and their units.

#include <string_view>

namespace game::ProtocolKeys {

// ---- entries and their units ----
// A player's own user id as a parameter (the batch's uid is the envelope's).
inline constexpr std::string_view kPlayerId = "user_id";
inline constexpr std::string_view kEntryId = "entry_id";
inline constexpr std::string_view kEntryKey = "entry_key";
inline constexpr std::string_view kUsedSpace = "used_space";
inline constexpr std::string_view kCapacity = "capacity";
inline constexpr std::string_view kArmyCapacity = "army_capacity";
inline constexpr std::string_view kEntries = "entries";
inline constexpr std::string_view kUnits = "units";
inline constexpr std::string_view kUnitId = "unit_id";
inline constexpr std::string_view kUnitCount = "unit_count";
inline constexpr std::string_view kUnitLevel = "unit_level";
inline constexpr std::string_view kRaisedCounts = "raised";
inline constexpr std::string_view kLoweredCounts = "lowered";
// Numbered values of a record or a command.
inline constexpr std::string_view kValue1 = "value1";
inline constexpr std::string_view kValue2 = "value2";
inline constexpr std::string_view kValue3 = "value3";

}  // namespace game::ProtocolKeys
