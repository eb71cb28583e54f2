/*
 * Asks whether a battle against one opponent may start and stores the answer as a number.
 */
#include "game/net/messages/battle_log/RevengeBattleRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

RevengeBattleRequest::RevengeBattleRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> RevengeBattleRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kOpponentId, opponentId)
      .IntText(ProtocolKeys::kRevengeValue, second)
      .Done();
}

bool RevengeBattleRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  // True means only that a number was read. A reply that turns the battle down also returns true,
  // so the caller has to look at result as well.
  return r.Int(*p, ProtocolKeys::kStatus, result, KeyUse::Untested);
}

}  // namespace game
