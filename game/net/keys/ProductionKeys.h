#pragma once
// Wire keys of unit production and levels, commanders, counted and timed entries, squad presets, items, battles, home battle, campaign, profile.

#include <string_view>

#include "game/net/keys/ConfirmationKeys.h"

namespace game::ProtocolKeys {

// ---- unit production, commanders, counted and timed entries (families 15, 18 to 20) ----
// The list key: a list parameter or a list of unit counts.
inline constexpr std::string_view kList = "list";
inline constexpr std::string_view kSecondValue = "second_value";
inline constexpr std::string_view kCommanderVariant = "commander_variant";
inline constexpr std::string_view kCommanderValue = "commander_value";
// The counted entries: the second id key and the fourth value of 190004,
// the count of an entry record.
inline constexpr std::string_view kEntryIdCopy = "entry_id2";
inline constexpr std::string_view kEntryValue3 = "entry_value3";
inline constexpr std::string_view kEntryCount = "entry_count";
// The timed-entry keys (their three values go under kValue1..3), and the
// one kind text the client creates and keeps.
inline constexpr std::string_view kItemId = "item_id";
inline constexpr std::string_view kEntryKind = "entry_kind";
inline constexpr std::string_view kEntry = "entry";
inline constexpr std::string_view kTimedEntryKind = "timed";

// ---- squad presets, unit production and levels, commanders, items, battles, home battle, campaign, profile ----
inline constexpr std::string_view kOwnerId = "owner_id";
inline constexpr std::string_view kPresetId = "preset_id";
inline constexpr std::string_view kLayoutSlot = "layout_slot";
inline constexpr std::string_view kPositions = "positions";
inline constexpr std::string_view kQueueSeconds = "queue_seconds";
// The unit counts of a production queue (150001, 150002, 150004, 150013).
inline constexpr std::string_view kUnitCounts = "unit_counts";
inline constexpr std::string_view kElapsedSeconds = "elapsed";
// A unit type: the unit level commands and the production orders.
inline constexpr std::string_view kUnitType = "unit_type";
inline constexpr std::string_view kCost1 = "cost1";
inline constexpr std::string_view kCost2 = "cost2";
inline constexpr std::string_view kCost3 = "cost3";
inline constexpr std::string_view kOrders = "orders";
inline constexpr std::string_view kLane1 = "lane1";
inline constexpr std::string_view kLane2 = "lane2";
inline constexpr std::string_view kLane3 = "lane3";
// A commander record (180023 to 180025) and its value.
inline constexpr std::string_view kRecordId = "record_id";
inline constexpr std::string_view kRecordValue = "record_value";
// A commander's three skill slots (180005).
inline constexpr std::string_view kSkillSlot1 = "skill_slot1";
inline constexpr std::string_view kSkillSlot2 = "skill_slot2";
inline constexpr std::string_view kSkillSlot3 = "skill_slot3";
// Skill-use points after a battle (180007).
inline constexpr std::string_view kSlotValue = "slot_value";
inline constexpr std::string_view kUseKind = "use_kind";
inline constexpr std::string_view kUseCount = "use_count";
inline constexpr std::string_view kPoints = "points";
inline constexpr std::string_view kCampaignFlag = "campaign_flag";
inline constexpr std::string_view kCommanderFlag = "commander_flag";
// The kind texts of a battle report, and in its reply the two parallel
// lists of kind results (the first under the same key).
// The home battle mode (family 28); drop ids of kinds 1 to 4 are kIdsA..kIdsD.
inline constexpr std::string_view kAttemptsLeft = "attempts_left";
inline constexpr std::string_view kBestLevel = "best_level";
inline constexpr std::string_view kStartLevel = "start_level";
inline constexpr std::string_view kRefillTime = "refill_time";
inline constexpr std::string_view kGainResource1 = "gain_res1";
inline constexpr std::string_view kGainResource2 = "gain_res2";
inline constexpr std::string_view kCounterGain = "counter_gain";
inline constexpr std::string_view kCappedGain = "capped_gain";
inline constexpr std::string_view kGain4 = "gain_fourth";
inline constexpr std::string_view kWon = "won";
inline constexpr std::string_view kPercent = "percent";
inline constexpr std::string_view kDefeated = "defeated";
inline constexpr std::string_view kWave = "wave";
inline constexpr std::string_view kPrice = "price";
inline constexpr std::string_view kPosition = "position";
// A further text of a public profile; the login settings' profile choice.
inline constexpr std::string_view kProfileText = "profile_choice";
inline constexpr std::string_view kRankValue1 = "rank_value1";
inline constexpr std::string_view kRewardPremium = "reward_premium";
inline constexpr std::string_view kTargetId = "target_id";
inline constexpr std::string_view kSelectedIds = "selected_ids";
inline constexpr std::string_view kAvailableIds = "available_ids";
inline constexpr std::string_view kSelectionValue = "selection_value";
// Battle reports of the campaign and of battles against other players.
inline constexpr std::string_view kStars = "stars";
inline constexpr std::string_view kUnitsUsed = "units_used";
inline constexpr std::string_view kCommanderIds = "commander_ids";
inline constexpr std::string_view kSquadCounts = "squad_counts";
inline constexpr std::string_view kSquadIds = "squad_ids";
inline constexpr std::string_view kTallyA1 = "tally_a1";
inline constexpr std::string_view kTallyA2 = "tally_a2";
inline constexpr std::string_view kTallyA3 = "tally_a3";
inline constexpr std::string_view kTallyA4 = "tally_a4";
inline constexpr std::string_view kTallyB1 = "tally_b1";
inline constexpr std::string_view kTallyB2 = "tally_b2";
inline constexpr std::string_view kTallyB3 = "tally_b3";
inline constexpr std::string_view kTallyB4 = "tally_b4";
inline constexpr std::string_view kBattleMillis = "battle_ms";
// A reply's reward amounts: resources 1 to 3 gained, then further values.
inline constexpr std::string_view kReward = "reward";
inline constexpr std::string_view kGainResource3 = "gain_res3";
// A nested dictionary of two further values; the second is the sixth reward value's key.
inline constexpr std::string_view kSubValues = "sub_values";
inline constexpr std::string_view kSubValue1 = "sub_value1";
inline constexpr std::string_view kSubValue2 = kRewardValue6;
// The campaign (family 17).
inline constexpr std::string_view kLocations = "locations";
inline constexpr std::string_view kLocationValue = "location_value";
inline constexpr std::string_view kMissions = "missions";
inline constexpr std::string_view kLocationId = "location_id";
inline constexpr std::string_view kMissionId = "mission_id";
inline constexpr std::string_view kRecordsStatus = "records_status";
inline constexpr std::string_view kRecordsA = "records_a";
inline constexpr std::string_view kRecordsB = "records_b";
inline constexpr std::string_view kRecordsC = "records_c";
inline constexpr std::string_view kOwnRecord = "own_record";
// Family 21: the timed effect, messages and log entries about past battles,
// the daily reward.
inline constexpr std::string_view kEffectId = "effect_id";
inline constexpr std::string_view kMessageText = "message_text";
inline constexpr std::string_view kSecondsLeft = "seconds_left";
inline constexpr std::string_view kRewardValue = "reward_value";
inline constexpr std::string_view kRewardUsed = "reward_used";
inline constexpr std::string_view kRewardLimit = "reward_limit";
inline constexpr std::string_view kLogUserId = "log_user_id";
// The battle command log's client version (210011, 210023).
inline constexpr std::string_view kClientVersion = "client_version";
inline constexpr std::string_view kPlayerName1 = "player_name1";
inline constexpr std::string_view kPlayerName2 = "player_name2";
// The store's purchase report and timed list (250001, 250010), the notice language (270004).
inline constexpr std::string_view kReceipt = "receipt";
inline constexpr std::string_view kPurchaseTextA = "purchase_a";
inline constexpr std::string_view kPurchaseTextB = "purchase_b";
inline constexpr std::string_view kPurchaseTextC = "purchase_c";
inline constexpr std::string_view kPurchaseMark = "purchase_mark";
inline constexpr std::string_view kStoreText = "store_text";
inline constexpr std::string_view kStoreFlag1 = "store_flag1";
inline constexpr std::string_view kStoreFlag2 = "store_flag2";
inline constexpr std::string_view kPairs = "pairs";
inline constexpr std::string_view kLanguageName = "language_name";
// Family 12: named values, public profiles, nicknames, push settings.
inline constexpr std::string_view kValueNames = "value_names";
inline constexpr std::string_view kUserIds = "user_ids";
inline constexpr std::string_view kProfileValue2 = "profile_value2";
inline constexpr std::string_view kProfileValue3 = "profile_value3";
inline constexpr std::string_view kProfileValue4 = "profile_value4";
inline constexpr std::string_view kProfileValue5 = "profile_value5";
inline constexpr std::string_view kNewNickname = "new_nickname";
// A battle against another player (210004, 210011, 210019) and its entry record.
inline constexpr std::string_view kBattleKind = "battle_kind";
inline constexpr std::string_view kRelatedBattleId = "related_battle_id";
inline constexpr std::string_view kCountsById = "counts_by_id";
inline constexpr std::string_view kFlowCounter = "flow_counter";
inline constexpr std::string_view kIdListE = "ids_e";
inline constexpr std::string_view kIdListF = "ids_f";
inline constexpr std::string_view kValuesById = "values_by_id";
inline constexpr std::string_view kPhaseCount = "phase_count";
inline constexpr std::string_view kDestroyedCount = "destroyed_count";
inline constexpr std::string_view kUnitPlacements = "unit_placements";
inline constexpr std::string_view kPhaseClientVersion = "phase_client_version";
inline constexpr std::string_view kResultValueA = "result_value_a";
inline constexpr std::string_view kResultValueB = "result_value_b";
inline constexpr std::string_view kBattleEntry = "battle_entry";
inline constexpr std::string_view kGroupA = "group_a";
inline constexpr std::string_view kGroupB = "group_b";
inline constexpr std::string_view kGroupC = "group_c";
inline constexpr std::string_view kGroupValues = "group_values";
inline constexpr std::string_view kGroupValueId = "group_value_id";
inline constexpr std::string_view kGroupValue1 = "group_value1";
inline constexpr std::string_view kGroupValue2 = "group_value2";
inline constexpr std::string_view kGroupValue3 = "group_value3";
inline constexpr std::string_view kGroupValue4 = "group_value4";
inline constexpr std::string_view kGroupValue5 = "group_value5";
inline constexpr std::string_view kGroupValue6 = "group_value6";
inline constexpr std::string_view kSingleValue = "single_value";
inline constexpr std::string_view kResultBonus = "result_bonus";
inline constexpr std::string_view kMarkedValue = "marked_value";
inline constexpr std::string_view kExtraValue2 = "extra_value2";
inline constexpr std::string_view kPointsChange = "points_change";
inline constexpr std::string_view kBattleTime = "battle_time";
inline constexpr std::string_view kValueList = "value_list";

}  // namespace game::ProtocolKeys
