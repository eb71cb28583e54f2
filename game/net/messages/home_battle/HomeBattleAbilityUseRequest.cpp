/*
 * Reports a used ability by posting the battle id as a number. battleId has to be set first; the
 * class adds no reply reader of its own.
 */
#include "game/net/messages/home_battle/HomeBattleAbilityUseRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleAbilityUseRequest::HomeBattleAbilityUseRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> HomeBattleAbilityUseRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kBattleId, battleId).Done();
}

}  // namespace game
