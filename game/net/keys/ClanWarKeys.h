#pragma once
// Wire keys of the clan war commands, the entry board, attack results, battle log and lineups.

#include <string_view>

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"

namespace game::ProtocolKeys {

// ---- Clan war commands (family 32) and the entry board (43) ----
// The clan war's result value is kResult, its player id kOpponentId, kind
// kKind, clan id/name/emblem kClanId/kClanName/kClanEmblem, wallet amounts
// kWallet1..3/kPremium, counter points kCounterPoints, avatar kAvatar, note
// kNote, level kLevel, battle id kBattleId, report kReportText.
inline constexpr std::string_view kWarSize = "war_size";
inline constexpr std::string_view kWarSearchOption = "search_option";
inline constexpr std::string_view kWarLowerSize = "lower_size";
inline constexpr std::string_view kWarRegisteredCount = "registered_count";
inline constexpr std::string_view kWarOptionChoice = "option_choice";
inline constexpr std::string_view kWarSelectedOption = "selected_option";
inline constexpr std::string_view kWarOfferedOptions = "offered_options";
inline constexpr std::string_view kWarMarkedOptions = "marked_options";
inline constexpr std::string_view kWarRewards = "war_rewards";
inline constexpr std::string_view kWarRewardCapped = "reward_capped";
inline constexpr std::string_view kWarRewardFlag = "reward_flag";
inline constexpr std::string_view kWarOwnSide = "own_side";
inline constexpr std::string_view kWarOpponentSide = "opponent_side";
inline constexpr std::string_view kWarSideValueA = "side_value_a";
inline constexpr std::string_view kWarSideValueB = "side_value_b";
inline constexpr std::string_view kWarSideStars = "side_stars";
inline constexpr std::string_view kWarTieBreak = "tie_break";
inline constexpr std::string_view kWarOwnParticipants = "own_participants";
inline constexpr std::string_view kWarOpponentParticipants = "opponent_participants";
inline constexpr std::string_view kWarMemberId = "member_id";
inline constexpr std::string_view kWarMemberName = "member_name";
inline constexpr std::string_view kWarMarkerNumber = "marker_number";
inline constexpr std::string_view kWarParticipantNumber = "participant_number";
inline constexpr std::string_view kWarMemberValueA = "member_value_a";
inline constexpr std::string_view kWarMemberValueB = "member_value_b";
inline constexpr std::string_view kWarAttacksUsed = "attacks_used";
inline constexpr std::string_view kWarAttack1TextA = "attack1_text_a";
inline constexpr std::string_view kWarAttack1ValueA = "attack1_value_a";
inline constexpr std::string_view kWarAttack1ValueB = "attack1_value_b";
inline constexpr std::string_view kWarAttack1TextB = "attack1_text_b";
inline constexpr std::string_view kWarAttack1ValueC = "attack1_value_c";
inline constexpr std::string_view kWarAttack2TextA = "attack2_text_a";
inline constexpr std::string_view kWarAttack2ValueA = "attack2_value_a";
inline constexpr std::string_view kWarAttack2ValueB = "attack2_value_b";
inline constexpr std::string_view kWarAttack2TextB = "attack2_text_b";
inline constexpr std::string_view kWarAttack2ValueC = "attack2_value_c";
inline constexpr std::string_view kWarDefenceTextA = "defence_text_a";
inline constexpr std::string_view kWarDefenceTextB = "defence_text_b";
inline constexpr std::string_view kWarStarsLost = "stars_lost";
inline constexpr std::string_view kWarDefenceValue = "defence_value";
inline constexpr std::string_view kWarValue = "war_value";
inline constexpr std::string_view kWarOpponentValue1 = "opponent_value1";
inline constexpr std::string_view kWarOpponentValue2 = "opponent_value2";
inline constexpr std::string_view kWarOpponentValue3 = "opponent_value3";
inline constexpr std::string_view kWarOpponentValue4 = "opponent_value4";
// The battle report's client version (the replay reads it back too).
inline constexpr std::string_view kReportClientVersion = "client_version";
// The entry board (family 43). Its status is kStatus, time kTime, board
// value kBoardValue, kind kKind, stage id kId, entry kEntry, name kName,
// remaining seconds kRemainingSeconds, active kActive, commander id
// kCommanderId, amount kAmount, post value kPostValue, pairs B kPairsB,
// avatar kAvatar, second value kSecondValue, user id kUserId, the
// registration flag kRegistrationFlag; amounts 1 to 3 are kWallet1..3.
// A prefixed side key is kBoardSidePrefix, the side letter, a suffix.
inline constexpr std::string_view kBoardSidePrefix = "side_";
inline constexpr std::string_view kBoardScoreSuffix = "_score";
inline constexpr std::string_view kBoardNameSuffix = "_name";
inline constexpr std::string_view kBoardTextSuffix = "_text";
inline constexpr std::string_view kBoardSecondScoreSuffix = "_score2";
inline constexpr std::string_view kBoardFirstEntry = "first_entry";
inline constexpr std::string_view kBoardSecondEntry = "second_entry";
inline constexpr std::string_view kBoardStage = "stage";
inline constexpr std::string_view kBoardStageValues = "stage_values";
inline constexpr std::string_view kBoardRowMember = "board_row";
inline constexpr std::string_view kBoardTriples = "triples";
inline constexpr std::string_view kBoardTripleSecond = "triple_second";
inline constexpr std::string_view kBoardSideEntryIds = "side_entry_ids";
inline constexpr std::string_view kBoardSideEntries = "side_entries";
inline constexpr std::string_view kBoardPosts1 = "posts1";
inline constexpr std::string_view kBoardPosts2 = "posts2";
inline constexpr std::string_view kBoardSideTimers = "side_timers";
inline constexpr std::string_view kBoardUser = "user";
inline constexpr std::string_view kBoardRemaining2 = "remaining_seconds2";
inline constexpr std::string_view kBoardElapsed = "elapsed_seconds";
inline constexpr std::string_view kBoardCommanders = "commanders";
inline constexpr std::string_view kBoardGuest = "guest";
// A post's pairs A travel under the growth 1 key.
inline constexpr std::string_view kGrowth1 = "growth1";
inline constexpr std::string_view kGrowth2 = "growth2";
inline constexpr std::string_view kGrowth3 = "growth3";
inline constexpr std::string_view kGrowth4 = "growth4";
inline constexpr std::string_view kBoardGuestTime = "guest_time";
inline constexpr std::string_view kBoardPostOwner = "post_owner";
inline constexpr std::string_view kBoardPostName = "post_name";
inline constexpr std::string_view kBoardLetter = "letter";
inline constexpr std::string_view kBoardTimerElapsed = "timer_elapsed";
// The texts the board uses for what the server leaves out: the owner the
// server sends for a post or member without a player, a side's second text,
// a post's and a member's name.
inline constexpr std::string_view kBoardNoUser = "nobody";
inline constexpr std::string_view kBoardEmptySideText = "";
inline constexpr std::string_view kBoardUnnamedPost = "?";
inline constexpr std::string_view kBoardUnnamedMember = "?";
// Board actions: a battle report's ids are kIdList, its commander value
// kCommanderValue; a member's details hold kBoardDetail1, then kPremium
// and kCounterPoints (the wallet reply's fourth amount and first extra).
inline constexpr std::string_view kBoardFullMarks = "full_marks";
inline constexpr std::string_view kBoardCondition = "condition";
inline constexpr std::string_view kBoardCounts = "counts";
inline constexpr std::string_view kBoardAmount4 = "amount4";
inline constexpr std::string_view kBoardCommanderIds = "commander_ids";
inline constexpr std::string_view kBoardIdList = "id_list";
inline constexpr std::string_view kBoardFirstList = "first_list";
inline constexpr std::string_view kBoardSecondList = "second_list";
inline constexpr std::string_view kBoardListTextA = "list_text_a";
inline constexpr std::string_view kBoardListTextB = "list_text_b";
inline constexpr std::string_view kBoardListTextC = "list_text_c";
inline constexpr std::string_view kBoardListTextD = "list_text_d";
inline constexpr std::string_view kBoardListValue = "list_value";
inline constexpr std::string_view kBoardChallengeValue = "challenge_value";
inline constexpr std::string_view kBoardOptionA = "option_a";
inline constexpr std::string_view kBoardOptionB = "option_b";
inline constexpr std::string_view kBoardMemberList = "member_list";
inline constexpr std::string_view kBoardMemberLevel = "member_level";
inline constexpr std::string_view kBoardExtraText1 = "extra_text1";
inline constexpr std::string_view kBoardExtraText2 = "extra_text2";
inline constexpr std::string_view kBoardMemberDetails = "member_details";
inline constexpr std::string_view kBoardDetail1 = "detail1";
// Board state and sides: the switches are kSwitch1, kRegistrationFlag,
// kSwitch3, kSwitch4; the members kMembers; a member's user kBoardUser,
// value kPostValue and name kName.
inline constexpr std::string_view kBoardSwitchValue = "switch_value";
inline constexpr std::string_view kBoardSideValue = "side_value";
inline constexpr std::string_view kBoardBonusA = "bonus_a";
inline constexpr std::string_view kBoardBonusB = "bonus_b";
inline constexpr std::string_view kBoardOverrideOn = "override_on";
inline constexpr std::string_view kBoardOverrideValue = "override_value";
inline constexpr std::string_view kBoardNotice = "notice";
inline constexpr std::string_view kBoardSideData = "side_data";
inline constexpr std::string_view kBoardSubState = "sub_state";
inline constexpr std::string_view kBoardSideValues = "side_values";
inline constexpr std::string_view kBoardPairs = "pairs";
// A member name in a side's pairs that is no id: skipped.
inline constexpr std::string_view kBoardReservedMember = "total";
// Clan war progress, statistics, lineups and rewards. The level is kLevel,
// a lineup's commander id kCommanderId, its variant kCommanderVariant,
// entry value kEntryValue, unit level kUnitLevel; boost count kBoostCount.
inline constexpr std::string_view kWarPhaseTime1 = "phase_time1";
inline constexpr std::string_view kWarPhaseTime2 = "phase_time2";
inline constexpr std::string_view kWarPhaseTime3 = "phase_time3";
inline constexpr std::string_view kWarSideBlock = "side_block";
inline constexpr std::string_view kWarNoticeFlag = "notice_flag";
inline constexpr std::string_view kWarNoticeMember = "notice_member";
inline constexpr std::string_view kWarOpponentSideValueA = "opponent_side_value_a";
inline constexpr std::string_view kWarOpponentSideValueB = "opponent_side_value_b";
inline constexpr std::string_view kWarNewsBlock = "news_block";
inline constexpr std::string_view kWarLatestAttacks = "latest_attacks";
inline constexpr std::string_view kWarAttackerId = "attacker_id";
inline constexpr std::string_view kWarDefenderId = "defender_id";
inline constexpr std::string_view kWarOwnStars = "own_stars";
inline constexpr std::string_view kWarOpponentStars = "opponent_stars";
inline constexpr std::string_view kWarOwnUpdates = "own_updates";
inline constexpr std::string_view kWarOpponentUpdates = "opponent_updates";
inline constexpr std::string_view kWarAchievementBlock = "achievement_block";
inline constexpr std::string_view kWarAchievementValue = "achievement_value";
inline constexpr std::string_view kWarRankBlock = "rank_block";
inline constexpr std::string_view kWarRankValue = "rank_value";
inline constexpr std::string_view kWarMemberList = "war_members";
inline constexpr std::string_view kWarFirstMemberValue = "first_member_value";
inline constexpr std::string_view kWarSecondMemberValue = "second_member_value";
inline constexpr std::string_view kWarLineupValue1 = "lineup_value1";
inline constexpr std::string_view kWarLineupValue2 = "lineup_value2";
inline constexpr std::string_view kWarLineupValue3 = "lineup_value3";
inline constexpr std::string_view kWarLineupValue4 = "lineup_value4";
inline constexpr std::string_view kWarOpponentWarValue = "opponent_war_value";
inline constexpr std::string_view kWarOwnStatistics = "own_statistics";
inline constexpr std::string_view kWarOpponentStatistics = "opponent_statistics";
// Statistic n is kWarStatisticPrefix followed by n (1 to 10).
inline constexpr std::string_view kWarStatisticPrefix = "statistic";
inline constexpr std::string_view kWarChangeValueA = "change_value_a";
inline constexpr std::string_view kWarChangeValueB = "change_value_b";
inline constexpr std::string_view kWarChangeResult = "change_result";
inline constexpr std::string_view kWarChangeValueC = "change_value_c";
inline constexpr std::string_view kWarEntryText = "entry_text";
inline constexpr std::string_view kWarSkillLevels = "skill_levels";
inline constexpr std::string_view kWarSkillLevel1 = "skill_level1";
inline constexpr std::string_view kWarSkillLevel2 = "skill_level2";
inline constexpr std::string_view kWarSkillLevel3 = "skill_level3";
inline constexpr std::string_view kWarSecondBoostCount = "second_boost_count";
inline constexpr std::string_view kWarRewardPercent = "reward_percent";
inline constexpr std::string_view kWarBoostFlag = "boost_flag";
inline constexpr std::string_view kWarBoostValue = "boost_value";
inline constexpr std::string_view kWarUnitTypeId = kId;  // the id of a value-list element
inline constexpr std::string_view kWarCommanderLevels = "war_commander_levels";

// ---- clan war attack results, battle log and lineups ----
// A lineup's units and commanders go under the battle entry's keys.
inline constexpr std::string_view kWarUnitsUsed = kUnitsUsed;
inline constexpr std::string_view kWarCommanderIds = kCommanderIds;
inline constexpr std::string_view kWarLootBlock = "loot_block";
inline constexpr std::string_view kWarAttackerValue = "attacker_value";
inline constexpr std::string_view kWarCommanderLevelKey = "commander_level_key";
inline constexpr std::string_view kWarCommanderLevelValue = "commander_level_value";
inline constexpr std::string_view kWarSquadLevels = "squad_levels";
inline constexpr std::string_view kWarSquadLevelKey = "squad_level_key";
inline constexpr std::string_view kWarSquadLevelValue = "squad_level_value";
inline constexpr std::string_view kWarRecordText = "record_text";

}  // namespace game::ProtocolKeys
