/*
 * Posts the level and the target entity as JSON numbers; the wallet class underneath handles the
 * reply. One constructor sends command 280006, and the protected one takes the number from a
 * subclass.
 */
#include "game/net/messages/home_battle/HomeBattleItemUseRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/home_battle/HomeBattleWalletRequest.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

// Inside this class kCommand means 280006, so a subclass has to pass its own number to the other
// constructor.
HomeBattleItemUseRequest::HomeBattleItemUseRequest(ServerRequestCallbackPtr callback)
    : HomeBattleItemUseRequest(std::move(callback), kCommand) {}

HomeBattleItemUseRequest::HomeBattleItemUseRequest(ServerRequestCallbackPtr callback, int32_t commandNumber)
    : HomeBattleWalletRequest(std::move(callback), commandNumber) {}

std::optional<JsonData> HomeBattleItemUseRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kLevel, level).Int(ProtocolKeys::kTargetId, targetId).Done();
}

}  // namespace game
