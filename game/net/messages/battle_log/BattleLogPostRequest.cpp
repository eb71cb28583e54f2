/*
 * Packs the outcome of a finished battle into request parameters and takes one status integer back
 * from the reply.
 */
#include "game/net/messages/battle_log/BattleLogPostRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BattleLogPostRequest::BattleLogPostRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BattleLogPostRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kLogValue, logValue)
      .IntText(ProtocolKeys::kCounterSum, counterSum)
      .IntText(ProtocolKeys::kBattleValue, battleValue)
      .Value(ProtocolKeys::kLogList, JsonData(list))
      .Value(ProtocolKeys::kLogObject, JsonData(object))
      .Done();
}

bool BattleLogPostRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  // The value comes under the status key but lands in result, which stays as it was when
  // RequireObject gives null. The returned bool tells only whether it could be read.
  return r.Int(*p, ProtocolKeys::kStatus, result, KeyUse::Untested);
}

}  // namespace game
