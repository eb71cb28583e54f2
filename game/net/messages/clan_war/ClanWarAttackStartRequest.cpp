/*
 * Starts an attack on one participant by reusing the opponent search reader, then adds the
 * defender's storage stock. The base class reads first, because its results are partly overwritten
 * here.
 */
#include "game/net/messages/clan_war/ClanWarAttackStartRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarAttackStartRequest::ClanWarAttackStartRequest(ServerRequestCallbackPtr callback)
    : OpponentSearchRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarAttackStartRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kOpponentId, targetUserId).Done();
}

bool ClanWarAttackStartRequest::ReadReply(const JsonData* payload) {
  const bool read = OpponentSearchRequest::ReadReply(payload);
  // A clan war defender has no opponent type, variant or value.
  opponentType = 1;
  opponentVariant = 1;
  opponentValue = 0;
  // On a failed read or when no opponent was found, stockRecords is left as it was, since the
  // clear comes later.
  if (!read || !found) return read;
  stockRecords.clear();
  ReplyReader r;
  return OpponentBaseRequest::ReadStockRecords(r, payload->Get<JsonObject>(), stockRecords);
}

}  // namespace game
