/*
 * Reads the ranking, premium and item selection replies of the home battle mode and builds the
 * parameters of its item commands. The ranking payload is itself a list; the other readers here
 * require an object. The item use commands define no reader of their own: they inherit the one of
 * HomeBattleWalletRequest, which needs all four wallet amounts. Required and optional keys differ
 * between otherwise similar commands, and a chain of reads stops at its first failure.
 */
#include "game/net/messages/HomeBattleRankingRequests.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleRankingRequest::HomeBattleRankingRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattleRankingRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  entries.clear();
  ReplyReader r;
  constexpr KeyUse o = KeyUse::Optional;
  return r.ForEachObject(*list, ProtocolKeys::kRanking, [&](const JsonObject& e) {
    // The entry joins the list before its fields are read, so a failure leaves it there half
    // filled. If the nickname of the third entry is missing, that entry holds its position and
    // defaults for the rest. Use the list only after a true return.
    RankingEntry& entry = entries.emplace_back();
    // The profile text and the last two rank values may be missing. The clan keys are required
    // even for a player without a clan, whose clan id is then 0 or less.
    return r.IntText(e, ProtocolKeys::kPosition, entry.position) && r.Text(e, ProtocolKeys::kNickname, entry.nickname) &&
           r.Text(e, ProtocolKeys::kAvatar, entry.avatarId) &&
           r.Text(e, ProtocolKeys::kProfileText, entry.profileText, o) &&
           r.IntText(e, ProtocolKeys::kLevel, entry.playerLevel) &&
           r.IntText(e, ProtocolKeys::kBestLevel, entry.bestLevel) &&
           r.IntText(e, ProtocolKeys::kDefeated, entry.defeated) && r.IntText(e, ProtocolKeys::kClanId, entry.clanId) &&
           r.Text(e, ProtocolKeys::kClanName, entry.clanName) && r.Text(e, ProtocolKeys::kClanBadge, entry.clanBadge) &&
           r.Text(e, ProtocolKeys::kPlayerId, entry.userId) &&
           r.IntText(e, ProtocolKeys::kRankValue1, entry.rankValue1, o) &&
           r.IntText(e, ProtocolKeys::kPercent, entry.rankPercent, o);
  });
}

HomeBattleOwnRankRequest::HomeBattleOwnRankRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattleOwnRankRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  constexpr KeyUse o = KeyUse::Optional;
  // A missing value keeps what the member held, 0 on a new message, so a caller cannot tell a
  // missing position from a position of 0.
  return r.Int(*p, ProtocolKeys::kPosition, position, o) && r.Int(*p, ProtocolKeys::kRewardPremium, rewardPremium, o) &&
         r.Long(*p, ProtocolKeys::kEndTime, endTime, o);
}

HomeBattlePremiumRequest::HomeBattlePremiumRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattlePremiumRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // A true return does not prove that an amount was sent: without the key, premium keeps its 0.
  return r.Int(*p, ProtocolKeys::kPremium, premium, KeyUse::Optional);
}

HomeBattlePremiumCheckRequest::HomeBattlePremiumCheckRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattlePremiumCheckRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Required here, unlike in HomeBattlePremiumRequest: a reply without the amount is refused.
  return r.IntText(*p, ProtocolKeys::kPremium, premium);
}

HomeBattleItemUseRequest::HomeBattleItemUseRequest(ServerRequestCallbackPtr callback)
    : HomeBattleItemUseRequest(std::move(callback), kCommand) {}

// Lets a derived command reuse the parameters and the wallet reader under its own number.
HomeBattleItemUseRequest::HomeBattleItemUseRequest(ServerRequestCallbackPtr callback, int32_t commandNumber)
    : HomeBattleWalletRequest(std::move(callback), commandNumber) {}

std::optional<JsonData> HomeBattleItemUseRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kLevel, level).Int(ProtocolKeys::kTargetId, targetId).Done();
}

// Here kCommand is this class's own 280007, which hides the 280006 of the base. It has to be
// passed on, as the base's public constructor would set 280006.
HomeBattleAbilityItemRequest::HomeBattleAbilityItemRequest(ServerRequestCallbackPtr callback)
    : HomeBattleItemUseRequest(std::move(callback), kCommand) {}

HomeBattleLevelItemRequest::HomeBattleLevelItemRequest(ServerRequestCallbackPtr callback)
    : HomeBattleWalletRequest(std::move(callback), kCommand) {}

std::optional<JsonData> HomeBattleLevelItemRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kLevel, level).Done();
}

HomeBattleSelectionRequest::HomeBattleSelectionRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattleSelectionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Both lists are emptied before either is read, so a failure in the selected ids leaves no old
  // available ids behind.
  selectedIds.clear();
  availableIds.clear();
  return ReadOptionalIntTextList(r, *p, ProtocolKeys::kSelectedIds, selectedIds) &&
         ReadOptionalIntTextList(r, *p, ProtocolKeys::kAvailableIds, availableIds) &&
         r.IntText(*p, ProtocolKeys::kSelectionValue, selectionValue, KeyUse::Optional);
}

HomeBattleSelectRequest::HomeBattleSelectRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> HomeBattleSelectRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kItemId, itemId).Int(ProtocolKeys::kMode, mode).Done();
}

bool HomeBattleSelectRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The reply's list replaces the old selection as a whole; without one, the selection is empty.
  selectedIds.clear();
  return ReadOptionalIntTextList(r, *p, ProtocolKeys::kSelectedIds, selectedIds);
}

}  // namespace game
