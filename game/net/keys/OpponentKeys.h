#pragma once
// Wire keys of opponent search and the opponent's base.

#include <string_view>

namespace game::ProtocolKeys {

// ---- opponent search and the opponent's base ----
inline constexpr std::string_view kWaitSeconds = "wait_seconds";
// The other player's user id: the searched or found opponent.
inline constexpr std::string_view kOpponentId = "opponent_id";
inline constexpr std::string_view kBattleId = "battle_id";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kAvatar = "avatar";
inline constexpr std::string_view kNote = "note";
inline constexpr std::string_view kLevel = "level";
inline constexpr std::string_view kFlowValue = "flow_value";
inline constexpr std::string_view kClanName = "clan_name";
inline constexpr std::string_view kClanBadge = "clan_badge";
inline constexpr std::string_view kRecordValue1 = "record1";
inline constexpr std::string_view kRecordValue2 = "record2";
inline constexpr std::string_view kRecordValue3 = "record3";
inline constexpr std::string_view kRecordValue4 = "record4";
inline constexpr std::string_view kRecordValue5 = "record5";
inline constexpr std::string_view kOpponentType = "opponent_type";
inline constexpr std::string_view kOpponentVariant = "opponent_variant";
inline constexpr std::string_view kOpponentValue = "opponent_value";
inline constexpr std::string_view kKindRecords = "kind_records";
// The kind text of a kind record; also the resource kind of a stock record.
inline constexpr std::string_view kRecordKind = "record_kind";
inline constexpr std::string_view kPairsA = "pairs_a";
inline constexpr std::string_view kPairsB = "pairs_b";
inline constexpr std::string_view kFirst = "first";
inline constexpr std::string_view kSecond = "second";
inline constexpr std::string_view kIdsA = "ids_a";
inline constexpr std::string_view kIdsB = "ids_b";
inline constexpr std::string_view kIdsC = "ids_c";
inline constexpr std::string_view kIdsD = "ids_d";
inline constexpr std::string_view kStockRecords = "stock_records";
inline constexpr std::string_view kAmount = "amount";
inline constexpr std::string_view kSecondAmount = "second_amount";
inline constexpr std::string_view kBaseExtra = "base_extra";

// The three texts of a kind record's kind (kinds 1, 2 and 3).
inline constexpr std::string_view kRecordKindText1 = "kind1";
inline constexpr std::string_view kRecordKindText2 = "kind2";
inline constexpr std::string_view kRecordKindText3 = "kind3";

}  // namespace game::ProtocolKeys
