/*
 * Builds command 280002 and reads the state of the mode from the reply object.
 */
#include "game/net/messages/home_battle/HomeBattleStateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleStateRequest::HomeBattleStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattleStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Only extraValue may be missing; attempts, both levels and the refill time are required. The
  // refill time goes through LongText because it is a 64-bit field, and it stays unread if an
  // earlier value fails.
  return r.IntText(*p, ProtocolKeys::kAttemptsLeft, attemptsLeft) && r.IntText(*p, ProtocolKeys::kBestLevel, bestLevel) &&
         r.IntText(*p, ProtocolKeys::kStartLevel, startLevel) &&
         r.IntText(*p, ProtocolKeys::kExtraValue, extraValue, KeyUse::Optional) &&
         r.LongText(*p, ProtocolKeys::kRefillTime, refillTime);
}

}  // namespace game
