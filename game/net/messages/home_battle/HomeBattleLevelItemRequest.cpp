/*
 * Posts the level as a JSON number under command 280008 and leaves the reply to the inherited
 * wallet class. Unlike an item used on an entity, it sends no target id.
 */
#include "game/net/messages/home_battle/HomeBattleLevelItemRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/home_battle/HomeBattleWalletRequest.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleLevelItemRequest::HomeBattleLevelItemRequest(ServerRequestCallbackPtr callback)
    : HomeBattleWalletRequest(std::move(callback), kCommand) {}

std::optional<JsonData> HomeBattleLevelItemRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kLevel, level).Done();
}

}  // namespace game
