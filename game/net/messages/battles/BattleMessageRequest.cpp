/*
 * Posts a text to a battle's opponent from three fields the caller fills before sending.
 */
#include "game/net/messages/battles/BattleMessageRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BattleMessageRequest::BattleMessageRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BattleMessageRequest::GetParams() {
  // The battle id goes out through Long, as a number; BattleReportRequest sends the same key as a
  // text.
  return ParamWriter()
      .Text(ProtocolKeys::kOpponentId, opponentUserId)
      .Long(ProtocolKeys::kBattleId, battleId)
      .Text(ProtocolKeys::kMessageText, messageText)
      .Done();
}

}  // namespace game
