#pragma once
// Wire keys of buffs, task points, the slot feature and small actions.

#include <string_view>

namespace game::ProtocolKeys {

// ---- buffs, task points, the slot feature, small actions ----
// Buff counters (350000): the chat model's number, the caller's two values,
// eight counters; the fourth further counter is also the first statistic
// of the player statistics (120011).
inline constexpr std::string_view kChatMark = "chat_mark";
inline constexpr std::string_view kBuffSince = "buff_since";
inline constexpr std::string_view kBuffWindow = "buff_window";
inline constexpr std::string_view kBuffCounter1 = "buff_counter1";
inline constexpr std::string_view kBuffCounter2 = "buff_counter2";
inline constexpr std::string_view kBuffCounter3 = "buff_counter3";
inline constexpr std::string_view kBuffCounter4 = "buff_counter4";
inline constexpr std::string_view kBuffCounter5 = "buff_counter5";
inline constexpr std::string_view kBuffCounter6 = "buff_counter6";
inline constexpr std::string_view kFirstStatistic = "stat1";
inline constexpr std::string_view kBuffCounter8 = "buff_counter8";
// Buff list (350001) and buff use (350002).
inline constexpr std::string_view kFirstNumber = "first_number";
inline constexpr std::string_view kBuffIds = "buff_ids";
inline constexpr std::string_view kBuffSettings = "settings";
inline constexpr std::string_view kSlotList = "slots";
inline constexpr std::string_view kSlot = "slot";
inline constexpr std::string_view kFourthValue = "fourth_value";
inline constexpr std::string_view kRatio = "ratio";
inline constexpr std::string_view kBuffMode = "buff_mode";
inline constexpr std::string_view kBuffList = "buffs";
inline constexpr std::string_view kEffectKind = "effect_kind";
inline constexpr std::string_view kCategory = "category";
inline constexpr std::string_view kCategoryText = "category_text";
inline constexpr std::string_view kCategoryRatio = "category_ratio";
inline constexpr std::string_view kBuildingCount = "building_count";
inline constexpr std::string_view kBuildingType = "building_type";
inline constexpr std::string_view kBuffRewards = "buff_rewards";
inline constexpr std::string_view kBuffStart = "buff_start";
inline constexpr std::string_view kDuration = "duration";
inline constexpr std::string_view kBuffLast = "buff_last";
inline constexpr std::string_view kBuffFifth = "buff_fifth";
// Point milestones (350003, 350004) and task points (350005).
inline constexpr std::string_view kStep = "step";
inline constexpr std::string_view kPointTotal = "point_total";
// The slot feature (360006, 360007).
inline constexpr std::string_view kSlotFirst = "slot_first";
inline constexpr std::string_view kSlotSecond = "slot_second";
inline constexpr std::string_view kSlotThird = "slot_third";
inline constexpr std::string_view kSlotFourth = "slot_fourth";
inline constexpr std::string_view kSlotFifth = "slot_fifth";
inline constexpr std::string_view kSlotValues = "slot_values";
inline constexpr std::string_view kSlotResultValues = "slot_result_values";
inline constexpr std::string_view kSlotEntries = "slot_entries";
inline constexpr std::string_view kSlotEntryId = "slot_entry_id";
inline constexpr std::string_view kSlotCount = "slot_count";
inline constexpr std::string_view kSlotCount2 = "slot_count2";
inline constexpr std::string_view kSlotGroup = "slot_group";
// The entry list text that stands for no entries (360007).
inline constexpr std::string_view kSlotNoEntriesMarker = "empty";
// Two player counters (360011, and the timed pass in the player data's
// 130001), building and lane actions (360012, 360013).
inline constexpr std::string_view kPlayerCounter1 = "player_counter1";
inline constexpr std::string_view kPlayerCounter2 = "player_counter2";
inline constexpr std::string_view kDataId = "data_id";
inline constexpr std::string_view kLane = "lane";

}  // namespace game::ProtocolKeys
