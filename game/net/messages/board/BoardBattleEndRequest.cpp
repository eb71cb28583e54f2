/*
 * Sends the entry id and does not override the reading of replies; the board test expects even an
 * empty list as payload to pass.
 */
#include "game/net/messages/board/BoardBattleEndRequest.h"

#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BoardBattleEndRequest::BoardBattleEndRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BoardBattleEndRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kEntry, entryId).Done();
}

}  // namespace game
