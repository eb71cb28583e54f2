#pragma once
// Wire keys of buildings and objects of the base, base layouts, timers and placements.

#include <string_view>

namespace game::ProtocolKeys {

// ---- buildings and objects of the base ----
inline constexpr std::string_view kBuildingId = "building_id";
inline constexpr std::string_view kTypeId = "type_id";
inline constexpr std::string_view kGridX = "grid_x";
inline constexpr std::string_view kGridY = "grid_y";
// The further value of an instant finish; also a record's extra number.
inline constexpr std::string_view kExtraValue = "extra_value";
inline constexpr std::string_view kLastCollectTime = "last_collect_time";
inline constexpr std::string_view kCollectTime = "collect_time";
inline constexpr std::string_view kTimerValue = "timer_value";
inline constexpr std::string_view kRowValue = "row_value";
inline constexpr std::string_view kMoves = "moves";
inline constexpr std::string_view kBuildingIds = "building_ids";
inline constexpr std::string_view kPlaceIndex = "index";
inline constexpr std::string_view kPlaceFlag = "flag";
// Id/value pairs of a list reply.
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kValue = "value";
// The two slot assignments of a slot swap and their echo.
inline constexpr std::string_view kSlotA = "slot_a";
inline constexpr std::string_view kValueA = "value_a";
inline constexpr std::string_view kSlotB = "slot_b";
inline constexpr std::string_view kValueB = "value_b";
inline constexpr std::string_view kSlotId = "slot_id";
inline constexpr std::string_view kCommanderId = "commander_id";
// A small result number a reply may carry.
inline constexpr std::string_view kResult = "result";
// The boosts of running building work the player has left.
inline constexpr std::string_view kBoostCount = "boost_count";

// ---- base layouts, timers and placements (family 14) ----
// A user id as text where a command names it apart from the id-text key
// (kPlayerId): placed units, clan members.
inline constexpr std::string_view kUserIdText = "user_id_text";
inline constexpr std::string_view kLayoutValue = "layout_value";
inline constexpr std::string_view kLayoutNumber = "layout_number";
inline constexpr std::string_view kLayoutCurrent = "layout_current";
inline constexpr std::string_view kLayoutSecond = "layout_second";
inline constexpr std::string_view kLayoutSlotValue1 = "layout_slot1";
inline constexpr std::string_view kLayoutSlotValue2 = "layout_slot2";
inline constexpr std::string_view kLayoutMarked = "layout_marked";
// The placement keys: three lists, and a placement's two position values
// (its object id goes under kBuildingId).
inline constexpr std::string_view kPlacements1 = "placements1";
inline constexpr std::string_view kPlacements2 = "placements2";
inline constexpr std::string_view kPlacements3 = "placements3";
inline constexpr std::string_view kPositionX = "pos_x";
inline constexpr std::string_view kPositionY = "pos_y";
inline constexpr std::string_view kIdList = "ids";
inline constexpr std::string_view kMode = "mode";
inline constexpr std::string_view kUserNumber = "user_number";
// The end-time key: an end time in seconds.
inline constexpr std::string_view kEndTime = "end_time";

}  // namespace game::ProtocolKeys
