/*
 * Reuses the clan war replay request for reading the reply and replaces its command number and
 * parameters.
 */
#include "game/net/messages/battle_log/BattleLogReplayRequest.h"

#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BattleLogReplayRequest::BattleLogReplayRequest(ServerRequestCallbackPtr callback)
    : ClanWarReplayRequest(std::move(callback)) {
  // Runs after the base constructor, so this number is the one that stays.
  command = kCommand;
}

std::optional<JsonData> BattleLogReplayRequest::GetParams() {
  return ParamWriter().Long(ProtocolKeys::kBattleId, battleId).Done();
}

}  // namespace game
