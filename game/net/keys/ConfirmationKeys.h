#pragma once
// Wire keys of confirmations and their actions, the battle log, the meta event, inbox texts, lobby state, effect times, slot entries.

#include <string_view>

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/LobbyKeys.h"

namespace game::ProtocolKeys {

// ---- confirmations, battle log, meta event ----
// Confirmation state (431001); the kind key is kKind (also the inbox
// attachment flag), the count kItemCount, the timer kTimerValue, the extra
// value kExtraValue, the name and note kName and kNote.
inline constexpr std::string_view kConfirmEntries = "confirm_entries";
inline constexpr std::string_view kConfirmNumber = "confirm_number";
inline constexpr std::string_view kConfirmOrder = "confirm_order";
inline constexpr std::string_view kConfirmSummary = "confirm_summary";
inline constexpr std::string_view kConfirmCountdown = "countdown";
inline constexpr std::string_view kConfirmList = "confirm_list";
inline constexpr std::string_view kConfirmCurrent = "confirm_current";
inline constexpr std::string_view kConfirmDetail = "confirm_detail";
inline constexpr std::string_view kConfirmCounter1 = "confirm_counter1";
inline constexpr std::string_view kConfirmCounter2 = "confirm_counter2";
inline constexpr std::string_view kConfirmCounter3 = "confirm_counter3";
// Revenge battles and battle-log posts (450002, 450003); the opponent is kOpponentId.
inline constexpr std::string_view kRevengeValue = "revenge_value";
inline constexpr std::string_view kLogValue = "log_value";
inline constexpr std::string_view kCounterSum = "counter_sum";
inline constexpr std::string_view kBattleValue = "battle_value";
inline constexpr std::string_view kLogList = "log_list";
inline constexpr std::string_view kLogObject = "log_object";
// Meta event (460001 to 460003).
inline constexpr std::string_view kMetaCounter1 = "meta_counter1";
inline constexpr std::string_view kMetaCounter2 = "meta_counter2";
inline constexpr std::string_view kMetaCounter3 = "meta_counter3";
inline constexpr std::string_view kMetaCounter4 = "meta_counter4";
inline constexpr std::string_view kMetaEntries = "meta_entries";
inline constexpr std::string_view kMetaEntryId = "meta_entry_id";
inline constexpr std::string_view kMetaLast = "meta_last";
inline constexpr std::string_view kMetaProgress = "meta_progress";
inline constexpr std::string_view kMetaProgressValue = "progress_value";
inline constexpr std::string_view kMetaProgressFlag = "progress_flag";
inline constexpr std::string_view kMetaPlayers = "meta_players";
inline constexpr std::string_view kMetaFurther = "meta_further";
inline constexpr std::string_view kMetaIds = "meta_ids";
inline constexpr std::string_view kMetaText = "meta_text";
inline constexpr std::string_view kMetaValue = "meta_value";

// The separator between the texts of a member directory entry.
inline constexpr std::string_view kMemberTextSeparator = "|";
// Bonus values (370004, 370005): three source lists, the exchange's
// catalogue types 1 to 3; each source an id, a second value and effects.
// The source id is kEntryId, the effect value kValue.
inline constexpr std::string_view kBonusList1 = "equipment";
inline constexpr std::string_view kBonusList2 = "relics";
inline constexpr std::string_view kBonusList3 = "charms";
inline constexpr std::string_view kBonusSecondValue = "entry_value";
inline constexpr std::string_view kBonusEffects = "effects";
inline constexpr std::string_view kEffectType = "effect_type";
// The exchange (family 37). The tier is kLevel, the purchase count
// kExchangePurchases; an entry's id kId and its kind kKind; a result
// kStatus; a trade's row id kId.
inline constexpr std::string_view kExchangePurchases = "purchases";
inline constexpr std::string_view kExchangeEntries = "entries";
inline constexpr std::string_view kExchangeValue2 = "value2";
inline constexpr std::string_view kExchangeValue3 = "value3";
inline constexpr std::string_view kExchangeValue4 = "value4";
inline constexpr std::string_view kExchangeActive = "active";
inline constexpr std::string_view kExchangeCosts = "costs";
inline constexpr std::string_view kExchangeCostId = "cost_id";
inline constexpr std::string_view kExchangeCostAmount = "cost_amount";
inline constexpr std::string_view kExchangeMaterials = "materials";
inline constexpr std::string_view kExchangeJob = "job";
inline constexpr std::string_view kExchangeJobValue = "job_value";
inline constexpr std::string_view kExchangeJobMaterial = "job_material";
inline constexpr std::string_view kExchangeJobSeconds = "job_seconds";
inline constexpr std::string_view kExchangeMaterialKey = "material_key";
inline constexpr std::string_view kExchangeTradeValue = "trade_value";
inline constexpr std::string_view kExchangePremiumBalance = "premium_balance";
// A section the server sends in place of an empty one.
inline constexpr std::string_view kExchangeEmptyMarker = "none";

// ---- confirmation actions, inbox text, buff list, lobby state, effect times, slot entries, items ----
// 431003/431004: the entry's id is kId, the tab kKind, the result kResult.
inline constexpr std::string_view kConfirmRecordKey = "record_key";
// The object an action names; 440003 sends the building id under it.
inline constexpr std::string_view kObjectId = kBuildingId;
inline constexpr std::string_view kItemAmount = "item_amount";
inline constexpr std::string_view kItemKind = "item_kind";
inline constexpr std::string_view kText1 = "text1";
// 350006: the buff entry is both the parameter and the first key of a list element.
inline constexpr std::string_view kBuffEntry = "buff_entry";
inline constexpr std::string_view kBuffBox = "buff_box";
inline constexpr std::string_view kBuffEntries = "buff_entries";
inline constexpr std::string_view kBuffValue1 = "buff_value1";
inline constexpr std::string_view kBuffValue2 = "buff_value2";
inline constexpr std::string_view kBuffValue3 = "buff_value3";
inline constexpr std::string_view kBuffValue4 = "buff_value4";
inline constexpr std::string_view kListState = "list_state";
// The lobby state (410011) and its lists: offers and entries take the keys
// of 410002's lists, the stages its extra list (stage number kLobbyExtra1).
inline constexpr std::string_view kLobbyStageNumber = kLobbyExtra1;
inline constexpr std::string_view kLobbyOpen = "lobby_open";
inline constexpr std::string_view kLobbyState1 = "lobby_state1";
inline constexpr std::string_view kLobbyState2 = "lobby_state2";
inline constexpr std::string_view kLobbyState3 = "lobby_state3";
inline constexpr std::string_view kLobbyState4 = "lobby_state4";
inline constexpr std::string_view kLobbyState5 = "lobby_state5";
inline constexpr std::string_view kLobbyState6 = "lobby_state6";
inline constexpr std::string_view kLobbyState7 = "lobby_state7";
inline constexpr std::string_view kLobbyState8 = "lobby_state8";
inline constexpr std::string_view kLobbyState9 = "lobby_state9";
inline constexpr std::string_view kLobbyState10 = "lobby_state10";
inline constexpr std::string_view kLobbyState11 = "lobby_state11";
// 410011's extra value and 410006/410012's result are one key.
inline constexpr std::string_view kLobbyResult = "lobby_result";
inline constexpr std::string_view kLobbyTroopCounter = "troop_counter";
inline constexpr std::string_view kLobbyCommanderCounter = "commander_counter";
inline constexpr std::string_view kLobbyPoints = "lobby_points";
// 410003: the kind's counter and the offer list; the price is kPremium.
inline constexpr std::string_view kLobbyKindCounter = "kind_counter";
inline constexpr std::string_view kLobbyOffers = "lobby_offers";
// 410014: the end times of the item effects of types 50, 51 and 52.
inline constexpr std::string_view kEffectEnd1 = "effect_end1";
inline constexpr std::string_view kEffectEnd2 = "effect_end2";
inline constexpr std::string_view kEffectEnd3 = "effect_end3";
// Slot entries (360001 to 360004): an entry's id is kSlotEntryId, its
// unlocked value kStatus, the premium kPremium; the list's price percent:
inline constexpr std::string_view kSlotPricePercent = "price_percent";
inline constexpr std::string_view kSlotPresetA = "preset_a";
inline constexpr std::string_view kSlotPresetB = "preset_b";
inline constexpr std::string_view kSlotLayoutMode = "layout_mode";
// Timed boosts (360014, 360015): the count is kCount, the id kId.
inline constexpr std::string_view kBoostValue = "boost_value";
inline constexpr std::string_view kBoostTable1 = "boost_table1";
inline constexpr std::string_view kBoostTable2 = "boost_table2";
// Items and scenes (340002 to 340008): the item key is kItemKey, a count
// kCount, a reward id kLobbyStageNumber, a kind kKind.
inline constexpr std::string_view kItemUseCount = "use_count";
inline constexpr std::string_view kItemUseExtra = "use_extra";
inline constexpr std::string_view kSceneValue1 = "scene_value1";
inline constexpr std::string_view kSceneValue2 = "scene_value2";
inline constexpr std::string_view kSceneValue3 = "scene_value3";
inline constexpr std::string_view kSceneValue4 = "scene_value4";
inline constexpr std::string_view kSceneValue5 = "scene_value5";
inline constexpr std::string_view kSceneValue6 = "scene_value6";
inline constexpr std::string_view kSceneValue7 = "scene_value7";
inline constexpr std::string_view kSceneValue8 = "scene_value8";
inline constexpr std::string_view kSceneValue9 = "scene_value9";
inline constexpr std::string_view kSceneValue10 = "scene_value10";
inline constexpr std::string_view kSceneItems = "scene_items";
inline constexpr std::string_view kSceneItemMode = "item_mode";
inline constexpr std::string_view kAccountFlag1 = "account_flag1";
inline constexpr std::string_view kAccountFlag2 = "account_flag2";
inline constexpr std::string_view kPairId = "pair_id";
// The lobby battle (410007 to 410018). The stage number is
// kLobbyStageNumber, the phase kStatus, the commander id kCommanderId, the
// commander's lobby value kLobbyValue2, capped points kCappedPoints.
inline constexpr std::string_view kOutcome = "outcome";
inline constexpr std::string_view kLobbyBattleValue1 = "battle_value1";
inline constexpr std::string_view kLobbyBattleValue2 = "battle_value2";
inline constexpr std::string_view kLobbyBattleValue3 = "battle_value3";
inline constexpr std::string_view kCountTableA = "count_table_a";
inline constexpr std::string_view kCommanderValues = "commander_values";
inline constexpr std::string_view kCountTableB = "count_table_b";
inline constexpr std::string_view kOtherIds = "other_ids";
inline constexpr std::string_view kBattleCounter1 = "battle_counter1";
inline constexpr std::string_view kBattleCounter2 = "battle_counter2";
inline constexpr std::string_view kBattleCounter3 = "battle_counter3";
inline constexpr std::string_view kBattleCounter4 = "battle_counter4";
// The kind texts of a battle report, and in its reply the two parallel
// lists of kind results (the first under the same key). A result's id is
// kId, its values kValue1 to kValue3, its extras kParams and kExtra2.
inline constexpr std::string_view kKindTexts = "kind_texts";
inline constexpr std::string_view kKindResultExtras = "kind_extras";
inline constexpr std::string_view kElapsedMillis = "elapsed_ms";
inline constexpr std::string_view kResultValue1 = "result_value1";
inline constexpr std::string_view kResultValue2 = "result_value2";
inline constexpr std::string_view kResultValue3 = "result_value3";
// Inside it the resource keys kWallet1 to kWallet3.
inline constexpr std::string_view kExtraAmounts = "extra_amounts";
inline constexpr std::string_view kResultIds = "result_ids";
// Inside it kWallet1 to kWallet3, then these three.
inline constexpr std::string_view kBattleRewards = "battle_rewards";
inline constexpr std::string_view kRewardValue4 = "reward_value4";
inline constexpr std::string_view kRewardValue5 = "reward_value5";
inline constexpr std::string_view kRewardValue6 = "reward_value6";
inline constexpr std::string_view kLobbyAccepted = "accepted";
inline constexpr std::string_view kLobbySlotValue = "slot_value";
inline constexpr std::string_view kLobbyUseKind = "use_kind";
inline constexpr std::string_view kLobbyUseCount = "use_times";
inline constexpr std::string_view kLobbyPointsSpent = "points_spent";
// A battle factor: its id is kId.
inline constexpr std::string_view kFactor1 = "factor1";
inline constexpr std::string_view kFactor2 = "factor2";
inline constexpr std::string_view kFactor3 = "factor3";
inline constexpr std::string_view kFactor4 = "factor4";

}  // namespace game::ProtocolKeys
