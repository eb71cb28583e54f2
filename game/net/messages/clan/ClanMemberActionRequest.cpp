/*
 * Sends a clan id with a member id and reads back two optional texts; the mark, update and change
 * commands inherit both methods unchanged.
 */
#include "game/net/messages/clan/ClanMemberActionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanMemberActionRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kClanId, clanId).Text(ProtocolKeys::kPlayerId, memberId).Done();
}

bool ClanMemberActionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The user id is read first, so it stays when the status read then fails.
  return r.Text(*p, ProtocolKeys::kPlayerId, replyMemberId, KeyUse::Optional) &&
         r.Text(*p, ProtocolKeys::kStatus, statusText, KeyUse::Optional);
}

}  // namespace game
