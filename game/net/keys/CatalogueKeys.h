#pragma once
// Wire keys of statistics, commander slots, the roster, items, friendly battles, squads and chat counters.

#include <string_view>

#include "game/net/keys/BuffKeys.h"

namespace game::ProtocolKeys {

// ---- leftovers of the first catalogue: statistics, commander slots,
// roster, items, friendly battles, squads, chat counters ----
// The 41 player statistics (120011), in the order the reply is read; the
// first is the one reported to the achievements. The clan switch and the
// game flow's value travel beside them.
inline constexpr std::string_view kStatNames[41] = {
    kFirstStatistic, "stat2", "stat3", "stat4", "stat5", "stat6",
    "stat7", "stat8", "stat9", "stat10", "stat11", "stat12",
    "stat13", "stat14", "stat15", "stat16", "stat17", "stat18",
    "stat19", "stat20", "stat21", "stat22", "stat23", "stat24",
    "stat25", "stat26", "stat27", "stat28", "stat29", "stat30",
    "stat31", "stat32", "stat33", "stat34", "stat35", "stat36",
    "stat37", "stat38", "stat39", "stat40", "stat41"};
inline constexpr std::string_view kStatClanSwitch = "clan_switch";
inline constexpr std::string_view kStatFlowValue = "stat_flow_value";
// Owned items (200003) and a commander's equipped items (200003, 140027,
// 220017): an item's id is kItemId, its type kId, its state kStatus, its
// slot kBuildingId; a set's commander kCommanderId.
inline constexpr std::string_view kItemFlag = "item_flag";
inline constexpr std::string_view kItemText = "item_text";
inline constexpr std::string_view kItemSets = "item_sets";
inline constexpr std::string_view kItemList = "item_list";
// Commander roster (180001): one record per commander; its id is
// kCommanderId, its status kStatus, its kind kKind, its level kLevel (as in
// 140027), its variant kCommanderVariant (as in 140027 and 180012).
inline constexpr std::string_view kRosterSkills[3] = {"skill1", "skill2", "skill3"};
inline constexpr std::string_view kRosterSkillTimes[3] = {"skill_time1", "skill_time2", "skill_time3"};
inline constexpr std::string_view kRosterDuration = "roster_duration";
inline constexpr std::string_view kRosterFinish1 = "finish1";
inline constexpr std::string_view kRosterFinish2 = "finish2";
inline constexpr std::string_view kRosterTimeA = "roster_time_a";
inline constexpr std::string_view kRosterIds = "roster_ids";
inline constexpr std::string_view kRosterRanked = "roster_ranked";
inline constexpr std::string_view kRosterFurther = "roster_further";
inline constexpr std::string_view kRosterTimeB = "roster_time_b";
inline constexpr std::string_view kRosterSlotValues[3] = {"slot_value1", "slot_value2", "slot_value3"};
inline constexpr std::string_view kRosterCapped = "roster_capped";
inline constexpr std::string_view kRosterLast = "roster_last";
// The roster's bonus period (180022): its start kStart, its end kEndTime;
// the pairs' ids are kBonusId and kCommanderId.
inline constexpr std::string_view kBonusValueC = "bonus_value_c";
inline constexpr std::string_view kBonusList = "bonus_list";
inline constexpr std::string_view kBonusPercent = "percent";
inline constexpr std::string_view kCommanderBonus = "commander_bonus";
inline constexpr std::string_view kCommanderPercent = "commander_percent";
// A player's squad data (220017): the user id is kUserIdText, the four
// values kSquadValues[0..3], the donors kMembers (unit kUnitId, id text
// kPlayerId), a squad entry's commander kCommanderId, its items kItemList,
// its id text kPlayerId, its name kNickname, a bonus's id kBonusId.
inline constexpr std::string_view kDonorText = "donor_text";
inline constexpr std::string_view kDonorValue = "donor_value";
inline constexpr std::string_view kDonorLast = "donor_last";
inline constexpr std::string_view kSquadEntries = "squad_entries";
inline constexpr std::string_view kSquadEntryText = "entry_text";
inline constexpr std::string_view kSquadEntryOpt1 = "entry_opt1";
inline constexpr std::string_view kSquadEntryOpt2 = "entry_opt2";
inline constexpr std::string_view kSquadEntryValue = "entry_value_req";
inline constexpr std::string_view kSquadFirstValue = "first_value";
inline constexpr std::string_view kSquadEntryExtra = "entry_extra";
inline constexpr std::string_view kSquadFirstValueAgain = "first_value2";
inline constexpr std::string_view kSquadBonuses = "bonuses";
inline constexpr std::string_view kSquadBonusType = "bonus_type";
inline constexpr std::string_view kSquadBonusValues[3] = {"bonus_value1", "bonus_value2", "bonus_value3"};
inline constexpr std::string_view kSquadSlots = "squad_slots";
inline constexpr std::string_view kSquadSlotValues[3] = {"slot1", "slot2", "slot3"};
// The bonus type texts of kinds 3 and 2; any other text is kind 1.
inline constexpr std::string_view kSquadBonusKind3 = "bonus_kind3";
inline constexpr std::string_view kSquadBonusKind2 = "bonus_kind2";

}  // namespace game::ProtocolKeys
