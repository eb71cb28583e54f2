#pragma once
// Wire keys of the clan commands and the clan records (clans, members, player and pending entries).

#include <string_view>

namespace game::ProtocolKeys {

// ---- clan (family 22) ----
inline constexpr std::string_view kClanEmblem = "emblem";
inline constexpr std::string_view kJoinMode = "join_mode";
inline constexpr std::string_view kClanOption1 = "option1";
inline constexpr std::string_view kClanOption2 = "option2";
inline constexpr std::string_view kDescription = "description";
// The clan remaining-time key.
inline constexpr std::string_view kClanRemainingTime = "clan_remaining";
inline constexpr std::string_view kClanSearch = "search";
// The nickname key: a player's nickname, or another name text.
inline constexpr std::string_view kNickname = "nickname";
inline constexpr std::string_view kClanEntryId = "clan_entry_id";
inline constexpr std::string_view kPendingEntryId = "pending_id";
inline constexpr std::string_view kClanValue = "clan_value";

// ---- clan records: clans, members, player and pending entries ----
inline constexpr std::string_view kClanFirst = "clan_first";
inline constexpr std::string_view kClanExperience = "experience";
inline constexpr std::string_view kClanFurther1 = "clan_further1";
inline constexpr std::string_view kClanFurther2 = "clan_further2";
inline constexpr std::string_view kClanFurther3 = "clan_further3";
inline constexpr std::string_view kClanLast = "clan_last";
// The own clan takes the battle list's first type of challenge (1).
inline constexpr std::string_view kClanChallenge = "clan_challenge";
inline constexpr std::string_view kMembers = "members";
inline constexpr std::string_view kMemberValues[8] = {"member1", "member2", "member3", "member4",
                                                      "member5", "member6", "member7", "member8"};
inline constexpr std::string_view kMemberFlag = "member_flag";
inline constexpr std::string_view kMemberFlags[5] = {"member_flag1", "member_flag2", "member_flag3", "member_flag4",
                                                     "member_flag5"};
inline constexpr std::string_view kDisplayText = "display_text";
// The third text of a member record when the reply leaves it out.
inline constexpr std::string_view kNoMemberText = "-";

}  // namespace game::ProtocolKeys
