#pragma once
// Wire keys of the client models: rank, visitor cycle, obstacle clearing, rankings, gifts.

#include <string_view>

namespace game::ProtocolKeys {

// ---- client models: rank, visitor cycle, obstacle clearing, rankings ----
// Rank status (300001).
inline constexpr std::string_view kRankDisplay = "rank_display";
inline constexpr std::string_view kRankPoints = "rank_points";
inline constexpr std::string_view kRankShownPoints = "rank_shown_points";
inline constexpr std::string_view kRankSeasonLeft = "rank_season_left";
inline constexpr std::string_view kRankPeriodEnd = "rank_period_end";
inline constexpr std::string_view kTimedPassEnd = "timed_pass_end";
// Visitor status (230001).
inline constexpr std::string_view kFlowValue1 = "flow_value1";
inline constexpr std::string_view kFlowValue2 = "flow_value2";
inline constexpr std::string_view kTotalCount = "total_count";
inline constexpr std::string_view kUsedCount = "used_count";
// Visitor rewards (230002, 440001) and dismissal (230003).
inline constexpr std::string_view kStatus = "status";
inline constexpr std::string_view kRewardList = "rewards";
inline constexpr std::string_view kRewardId = "reward_id";
inline constexpr std::string_view kRewardCount = "reward_count";
inline constexpr std::string_view kRewardGrade = "reward_grade";
inline constexpr std::string_view kTime = "time";
inline constexpr std::string_view kFlowWallet = "wallet";
// Obstacle clearing (140017, 140018): the further player value.
inline constexpr std::string_view kFifthAmount = "fifth_amount";
// Rankings (310001, 310002).
inline constexpr std::string_view kRanking = "ranking";
// Ranking reply header (310001) and claim reply (310002).
inline constexpr std::string_view kRankVariant = "variant";
inline constexpr std::string_view kRefreshTime = "refresh_time";
inline constexpr std::string_view kOwnClanPosition2 = "own_clan_pos2";
inline constexpr std::string_view kOwnPlayerPosition2 = "own_player_pos2";
inline constexpr std::string_view kOwnClanPosition1 = "own_clan_pos1";
inline constexpr std::string_view kOwnPlayerPosition1 = "own_player_pos1";
inline constexpr std::string_view kOwnPlayerPosition3 = "own_player_pos3";
inline constexpr std::string_view kRewardAState = "reward_a_state";
inline constexpr std::string_view kRewardState = "reward_state";
inline constexpr std::string_view kRewardAId = "reward_a_id";
inline constexpr std::string_view kRewardOtherId = "reward_other_id";
inline constexpr std::string_view kSeasonStart = "season_start";
inline constexpr std::string_view kSeasonEnd = "season_end";
inline constexpr std::string_view kSwitches = "switches";
inline constexpr std::string_view kSwitch1 = "switch1";
inline constexpr std::string_view kSwitch2 = "switch2";
inline constexpr std::string_view kSwitch3 = "switch3";
inline constexpr std::string_view kSwitch4 = "switch4";
inline constexpr std::string_view kSwitch5 = "switch5";
inline constexpr std::string_view kSwitch6 = "switch6";
// Ranking lists and their rows; a clan row's clan keys are a player row's.
inline constexpr std::string_view kClanList1 = "clans1";
inline constexpr std::string_view kClanList2 = "clans2";
inline constexpr std::string_view kPlayerList1 = "players1";
inline constexpr std::string_view kPlayerList2 = "players2";
inline constexpr std::string_view kPlayerList3 = "players3";
inline constexpr std::string_view kClanId = "clan_id";
inline constexpr std::string_view kFigure1 = "figure1";
inline constexpr std::string_view kFigure2 = "figure2";
inline constexpr std::string_view kFigure3 = "figure3";
inline constexpr std::string_view kFigure4 = "figure4";
inline constexpr std::string_view kScore = "score";
inline constexpr std::string_view kSharedValue2 = "shared2";
inline constexpr std::string_view kText2 = "text2";
inline constexpr std::string_view kText3 = "text3";
inline constexpr std::string_view kFigure = "figure";
inline constexpr std::string_view kFigureB = "figure_b";
// The clan id a ranking list holds in place of a clan that is gone.
inline constexpr std::string_view kPlaceholderClanId = "none";

// The owned-item lists (340001): an element's reward item key and its
// entry value (the kind, item key, count, amount and reward id keys are
// the shared ones above).
inline constexpr std::string_view kRewardItemKey = "reward_item_key";
inline constexpr std::string_view kEntryValue = "entry_value";
// Timed gift chain (240001, 240002) and all-production finish (150010).
inline constexpr std::string_view kGiftStep = "step";
inline constexpr std::string_view kGiftTime2 = "time2";
inline constexpr std::string_view kGiftClanAmount = "clan_amount";
inline constexpr std::string_view kGiftGain1 = "gain1";
inline constexpr std::string_view kGiftGain2 = "gain2";
inline constexpr std::string_view kGiftGain3 = "gain3";
inline constexpr std::string_view kGiftGain4 = "gain4";
inline constexpr std::string_view kProductionNumber = "number";
// Gift code redemption (290006): the typed code, two further player
// values (work slots, boost end) and the eight granted amounts.
inline constexpr std::string_view kRedeemCode = "redeem_code";
inline constexpr std::string_view kRedeemResource3 = "redeem_res3";
inline constexpr std::string_view kRedeemValue1 = "redeem_value1";
inline constexpr std::string_view kRedeemValue2 = "redeem_value2";
inline constexpr std::string_view kRedeemGrantPrefix = "grant";

}  // namespace game::ProtocolKeys
