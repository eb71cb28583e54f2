/*
 * Loads the game-wide constants by walking a fixed key list in step with a fixed run of
 * assignments. ParseRows wraps the table in a key lookup, and small helpers each take the next key
 * from kKeys and convert its value. Nothing but position ties a key to its field, so the list and
 * the assignments must change together. Results go to this object's fields, except for five
 * transport settings that go straight to ServerConfig.
 */
#include "game/data/GameConstants.h"

#include "game/data/KeyValueRows.h"
#include "game/core/ServerConfig.h"

namespace game {

// Index n here feeds the assignment n places after the first one in ParseRows. A new key needs a
// larger kKeyCount and an assignment at the same position; a count larger than the list would
// leave null entries at its end.
const char* const GameConstants::kKeys[GameConstants::kKeyCount] = {
    "value01", "value02", "value03", "tutorial_capped_points",
    "cost_divisor_a", "cost_divisor_b", "busy_seconds", "timed_entry_factor",
    "popup_amount_a", "popup_amount_b", "rank_value0", "rank_value1",
    "rank_value2", "value04", "float_value01", "category_cooldown_seconds",
    "battle_value_modes235", "battle_value_modes16", "request_timeout", "retry_count",
    "keepalive_interval", "idle_report_time", "background_limit", "switch_holder_value1",
    "switch_holder_value2", "chat_panel_cooldown_seconds", "chat_fetch_interval_seconds", "switch_holder_switch",
    "battle_value_from_setup", "battle_state_counter_limit", "battle_state_regen_maximum", "battle_state_regen_period_seconds",
    "battle_state_main_level", "campaign_regen_maximum", "campaign_regen_period_seconds", "skip_option_seconds1",
    "skip_option_seconds2", "skip_option_seconds3", "float_value02", "result_percent",
    "switch01", "value05", "value06", "value07",
    "value08", "value09", "switch02", "switch03",
    "skill_slot_floor0", "skill_slot_floor1", "skill_slot_floor2", "cost_scale",
    "cost_exponent", "value10", "value11", "hud_amount_a",
    "hud_amount_b", "hud_amount_c", "row_limit", "menu_factor",
    "value12", "value13", "mode_slot_price3", "mode_slot_price4",
    "mode_slot_price5", "mode_slot_price7", "mode_slot_price8", "rank_gate",
    "premium_action_cost", "clan_action_interval_seconds", "clan_war_threshold1", "clan_war_threshold2",
    "clan_war_threshold3", "clan_war_threshold4", "clan_war_threshold5", "clan_war_threshold6",
    "clan_war_threshold7", "clan_war_threshold8", "clan_war_threshold9", "clan_feature_main_level",
    "shown_duration_seconds", "message_hours", "environment_preset_id", "level_window_value1",
    "level_window_value2", "level_window_value3", "level_window_value4", "level_window_value5",
    "value14", "premium_price_a", "premium_price_b", "battle_count_limit",
    "unit_threshold_a", "unit_threshold_b", "list_shown_value", "counter_points_max",
    "level_stats_id", "time_offset_value", "production_slot_value", "production_slot_price",
    "board_score_factor", "list_threshold1", "list_threshold2", "list_threshold3",
    "value15", "buff_shown_value", "buff_price", "board_shown_value",
};

void GameConstants::ParseRows(const DataTable& reader) {
  const KeyValueRows values(reader, "game constant");
  // Set before any key is looked up, so rowCount() reports the rows even when the load stops at a
  // later key.
  rows_ = values.size();
  // Each key is read and stored before the next is looked up.
  int next = 0;
  // The counter is shared by all the helpers below, so every helper call uses up one key: the
  // first gets "value01", the second "value02".
  auto key = [&next]() -> std::string { return kKeys[next++]; };
  auto integer = [&] { return static_cast<int32_t>(values.Int(key())); };
  auto real = [&] { return values.Float(key()); };
  // Just the value 1 means true; 0, 2 or -1 all give false, also for switches whose default is
  // true.
  auto flag = [&] { return values.Int(key()) == 1; };
  // Reads a whole number and widens it to float, for setters that take fractional seconds.
  auto seconds = [&] { return static_cast<float>(values.Int(key())); };
  // One helper call per statement keeps the key order fixed; two calls among the arguments of one
  // function could run in either order.
  Value01 = integer();
  Value02 = integer();
  Value03 = integer();
  TutorialCappedPoints = integer();
  CostDivisorA = integer();
  CostDivisorB = integer();
  BusySeconds = integer();
  TimedEntryFactor = integer();
  PopupAmountA = integer();
  PopupAmountB = integer();
  RankValue0 = integer();
  RankValue1 = integer();
  RankValue2 = integer();
  Value04 = integer();
  FloatValue01 = real();
  CategoryCooldownSeconds = integer();
  BattleValueModes235 = integer();
  BattleValueModes16 = integer();
  // These five calls take indexes 18 to 22 of kKeys. They change static settings outside this
  // object, so a load that stops at a later key leaves them changed.
  ServerConfig::SetRequestTimeout(seconds());
  ServerConfig::SetRetryCount(integer());
  ServerConfig::SetKeepaliveInterval(seconds());
  ServerConfig::SetIdleReportTime(seconds());
  ServerConfig::SetBackgroundLimit(seconds());
  SwitchHolderValue1 = integer();
  SwitchHolderValue2 = integer();
  ChatPanelCooldownSeconds = real();
  // Read through the 32-bit helper and widened afterwards, so the 64-bit field gets no larger
  // range from the file.
  ChatFetchIntervalSeconds = static_cast<int64_t>(integer());
  SwitchHolderSwitch = flag();
  BattleValueFromSetup = flag();
  BattleStateCounterLimit = integer();
  BattleStateRegenMaximum = integer();
  BattleStateRegenPeriodSeconds = integer();
  BattleStateMainLevel = integer();
  CampaignRegenMaximum = integer();
  CampaignRegenPeriodSeconds = integer();
  SkipOptionSeconds1 = integer();
  SkipOptionSeconds2 = integer();
  SkipOptionSeconds3 = integer();
  FloatValue02 = real();
  ResultPercent = integer();
  Switch01 = flag();
  Value05 = integer();
  Value06 = integer();
  Value07 = integer();
  Value08 = integer();
  Value09 = integer();
  Switch02 = flag();
  Switch03 = flag();
  SkillSlotFloor0 = integer();
  SkillSlotFloor1 = integer();
  SkillSlotFloor2 = integer();
  CostScale = real();
  CostExponent = real();
  Value10 = integer();
  Value11 = integer();
  HudAmountA = integer();
  HudAmountB = integer();
  HudAmountC = integer();
  RowLimit = integer();
  MenuFactor = real();
  Value12 = integer();
  Value13 = integer();
  // The key list goes from mode_slot_price5 straight to mode_slot_price7, so no key is skipped
  // here for a 6.
  ModeSlotPrice3 = integer();
  ModeSlotPrice4 = integer();
  ModeSlotPrice5 = integer();
  ModeSlotPrice7 = integer();
  ModeSlotPrice8 = integer();
  RankGate = integer();
  PremiumActionCost = integer();
  ClanActionIntervalSeconds = integer();
  ClanWarThreshold1 = integer();
  ClanWarThreshold2 = integer();
  ClanWarThreshold3 = integer();
  ClanWarThreshold4 = integer();
  ClanWarThreshold5 = integer();
  ClanWarThreshold6 = integer();
  ClanWarThreshold7 = integer();
  ClanWarThreshold8 = integer();
  ClanWarThreshold9 = integer();
  ClanFeatureMainLevel = integer();
  // Read as a float rather than through seconds(), so a fractional duration keeps its fraction.
  ShownDurationSeconds = real();
  MessageHours = integer();
  EnvironmentPresetId = integer();
  LevelWindowValue1 = integer();
  LevelWindowValue2 = integer();
  LevelWindowValue3 = integer();
  LevelWindowValue4 = integer();
  LevelWindowValue5 = integer();
  Value14 = integer();
  PremiumPriceA = integer();
  PremiumPriceB = integer();
  BattleCountLimit = integer();
  UnitThresholdA = integer();
  UnitThresholdB = integer();
  ListShownValue = integer();
  CounterPointsMax = integer();
  LevelStatsId = integer();
  TimeOffsetValue = integer();
  ProductionSlotValue = integer();
  ProductionSlotPrice = integer();
  BoardScoreFactor = real();
  ListThreshold1 = integer();
  ListThreshold2 = integer();
  ListThreshold3 = integer();
  Value15 = integer();
  BuffShownValue = integer();
  BuffPrice = integer();
  // Takes the last key, index 107; one more helper call would read past the end of kKeys.
  BoardShownValue = integer();
  // Looked up by its own name and guarded by Has, so it neither moves the key counter nor stops
  // the load when missing. The field then keeps what it held, which is 30 on a new object.
  if (values.Has(kChatSendCooldownKey)) ChatSendCooldownSeconds = static_cast<int32_t>(values.Int(kChatSendCooldownKey));
}

}  // namespace game
