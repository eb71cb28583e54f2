/*
 * Sends three id lists, each under its own key, and leaves the reply to the base class's wallet
 * reading. The caller fills the lists before GetParams runs; an empty list gets no special case
 * and is written like a full one.
 */
#include "game/net/messages/home_battle/HomeBattleUsedIdsRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/home_battle/HomeBattleWalletRequest.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleUsedIdsRequest::HomeBattleUsedIdsRequest(ServerRequestCallbackPtr callback)
    : HomeBattleWalletRequest(std::move(callback), kCommand) {}

std::optional<JsonData> HomeBattleUsedIdsRequest::GetParams() {
  return ParamWriter()
      .Value(ProtocolKeys::kIdsA, JsonData(ParamWriter::IntList(idsKind1)))
      .Value(ProtocolKeys::kIdsB, JsonData(ParamWriter::IntList(idsKind2)))
      .Value(ProtocolKeys::kIdsD, JsonData(ParamWriter::IntList(idsKind4)))
      .Done();
}

}  // namespace game
