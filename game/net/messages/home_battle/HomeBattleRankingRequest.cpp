/*
 * Builds command 280001 and turns its reply into ranking entries. Unlike the other replies here,
 * the payload itself is the list, and each object in it becomes one entry in the order it is
 * visited.
 */
#include "game/net/messages/home_battle/HomeBattleRankingRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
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
  // Cleared only once the payload is known to be a list, so a null list leaves the earlier entries
  // in place.
  entries.clear();
  ReplyReader r;
  constexpr KeyUse o = KeyUse::Optional;
  return r.ForEachObject(*list, ProtocolKeys::kRanking, [&](const JsonObject& e) {
    // The entry is appended before its fields are read, so one that fails halfway stays in the
    // list partly filled; entries is meaningful only when ReadReply returns true.
    StageRankingEntry& entry = entries.emplace_back();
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

}  // namespace game
