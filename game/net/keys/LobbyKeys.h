#pragma once
// Wire keys of the feature lobby, clan posts and the inbox.

#include <string_view>

namespace game::ProtocolKeys {

// ---- the feature lobby, clan posts and the inbox ----
// Lobby summary (410001); the status is kStatus, the end time kEndTime.
inline constexpr std::string_view kLobbyFirst = "lobby_first";
inline constexpr std::string_view kLobbySecond = "lobby_second";
inline constexpr std::string_view kLobbyThird = "lobby_third";
inline constexpr std::string_view kLobbyFourth = "lobby_fourth";
inline constexpr std::string_view kLobbyFlag1 = "lobby_flag1";
inline constexpr std::string_view kLobbyFlag2 = "lobby_flag2";
// Lobby state (410002): the mode sent, the head, mode and tail values, the lists.
inline constexpr std::string_view kLobbyMode = "lobby_mode";
inline constexpr std::string_view kLobbyHead[11] = {"head1", "head2", "head3", "head4",  "head5", "head6",
                                                    "head7", "head8", "head9", "head10", "head11"};
inline constexpr std::string_view kLobbyModeValue1 = "mode_value1";
inline constexpr std::string_view kLobbyModeValue2 = "mode_value2";
inline constexpr std::string_view kLobbyTail[4] = {"tail1", "tail2", "tail3", "tail4"};
inline constexpr std::string_view kLobbyUnitPicks = "unit_picks";
inline constexpr std::string_view kLobbyCommanderPicks = "commander_picks";
inline constexpr std::string_view kLobbyUnitEntries = "unit_entries";
inline constexpr std::string_view kLobbyCommanderEntries = "commander_entries";
inline constexpr std::string_view kLobbyExtras = "lobby_extras";
// A lobby extra entry's first and third values (its second is kId).
inline constexpr std::string_view kLobbyExtra1 = "extra1";
inline constexpr std::string_view kLobbyExtra3 = "extra3";
// Lobby selections (410004, 410005): the kind (kKind) is one of two texts.
inline constexpr std::string_view kLobbyUnitKind = "units";
inline constexpr std::string_view kLobbyCommanderKind = "commanders";
inline constexpr std::string_view kLobbyEntryId = "lobby_entry_id";
inline constexpr std::string_view kLobbySelectText = "select_text";
inline constexpr std::string_view kLobbyNumber = "lobby_number";
inline constexpr std::string_view kLobbyEntries = "lobby_entries";
inline constexpr std::string_view kLobbyPicks = "lobby_picks";
inline constexpr std::string_view kLobbyValue1 = "lobby_value1";
inline constexpr std::string_view kLobbyValue2 = "lobby_value2";
inline constexpr std::string_view kLobbyValue3 = "lobby_value3";
inline constexpr std::string_view kLobbyPickExtra = "pick_extra";
// Lobby entry details (410008).
inline constexpr std::string_view kDetailText = "detail_text";
// Lobby offers (410015) and reward claims (410016).
inline constexpr std::string_view kLobbyOffer = "lobby_offer";
inline constexpr std::string_view kSentTime = "sent_time";
inline constexpr std::string_view kOfferRatio = "offer_ratio";
inline constexpr std::string_view kClaimA = "claim_a";
inline constexpr std::string_view kClaimB = "claim_b";
inline constexpr std::string_view kClaimC = "claim_c";
inline constexpr std::string_view kItems = "items";
// Clan posts (410020, 410021).
inline constexpr std::string_view kPostText = "post_text";
inline constexpr std::string_view kPostValue = "post_value";
// Inbox (420001 to 420007); the entry id is kId.
inline constexpr std::string_view kInboxKind = "inbox_kind";
inline constexpr std::string_view kReadState = "read_state";
inline constexpr std::string_view kBody = "body";
inline constexpr std::string_view kAttachmentState = "attachment_state";
inline constexpr std::string_view kAttachments = "attachments";
inline constexpr std::string_view kKind7Value = "kind7_value";
inline constexpr std::string_view kKind7Extra = "kind7_extra";
inline constexpr std::string_view kNewCount = "new_count";
inline constexpr std::string_view kSecondCount = "second_count";

}  // namespace game::ProtocolKeys
