/*
 * Sends opponentId and second as decimal texts and reads one number, the status, into result.
 */
#include "game/net/messages/RevengeBattleRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

RevengeBattleRequest::RevengeBattleRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> RevengeBattleRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kOpponentId, opponentId).IntText(ProtocolKeys::kRevengeValue, second).Done();
}

bool RevengeBattleRequest::ReadReply(const JsonData* payload) {
  // No payload gives false without a word to the reader; a payload of another kind is also
  // reported through Fail below.
  if (payload == nullptr) return false;
  ReplyReader r;
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) {
    r.Fail("payload", "not an object");
    return false;
  }
  return r.Int(*p, ProtocolKeys::kStatus, result, KeyUse::Untested);
}

}  // namespace game
