/*
 * Holds the texts that chat parameters and replies are keyed by. Three entries are contents of a
 * field instead of field names: the two directions and the unanchored message id. The constants
 * share one namespace with the other key headers, so the kChat prefix helps keep names apart when
 * several are included together.
 */
#pragma once
// Wire keys of the chat server's parameters and replies.

#include <string_view>

namespace game::ProtocolKeys {

// ---- chat (the chat server's parameters and replies) ----
inline constexpr std::string_view kChatChannel = "channel";
inline constexpr std::string_view kChatMessages = "messages";
inline constexpr std::string_view kChatMessageId = "message_id";
inline constexpr std::string_view kChatDirection = "direction";
inline constexpr std::string_view kChatNewer = "newer";  // direction values
inline constexpr std::string_view kChatOlder = "older";
// This is text, so it does not compare with the integer -1 without a conversion.
inline constexpr std::string_view kChatNoAnchor = "-1";  // message id of an unanchored fetch
inline constexpr std::string_view kChatTargetUser = "target_user";
inline constexpr std::string_view kChatExtra = "extra";
inline constexpr std::string_view kChatBoardClanId = "board_clan_id";
inline constexpr std::string_view kChatMainLevel = "main_level";
inline constexpr std::string_view kChatHighlight = "highlight";
inline constexpr std::string_view kChatClanRank = "clan_rank";
inline constexpr std::string_view kChatBoardId1 = "board_id1";
inline constexpr std::string_view kChatBoardId2 = "board_id2";
inline constexpr std::string_view kChatReportNumberB = "report_b";
inline constexpr std::string_view kChatReportText = "report_text";
inline constexpr std::string_view kChatReportSender = "report_sender";
// The first and second sides have matching avatar, level, name and main level keys, but these are
// not declared in pairs.
inline constexpr std::string_view kChatSecondAvatar = "second_avatar";
inline constexpr std::string_view kChatSecondLevel = "second_level";
inline constexpr std::string_view kChatSecondName = "second_name";
inline constexpr std::string_view kChatFirstName = "first_name";
inline constexpr std::string_view kChatReportFlag = "report_flag";
inline constexpr std::string_view kChatFirstAvatar = "first_avatar";
inline constexpr std::string_view kChatFirstLevel = "first_level";
inline constexpr std::string_view kChatStars = "stars";
// Separate from kChatSecondLevel: second_main_level and second_level can both stand in one record.
inline constexpr std::string_view kChatSecondMainLevel = "second_main_level";
inline constexpr std::string_view kChatFirstMainLevel = "first_main_level";

}  // namespace game::ProtocolKeys
