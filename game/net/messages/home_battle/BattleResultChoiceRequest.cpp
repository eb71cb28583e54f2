/*
 * Posts a window's choice as two JSON numbers. Both fields have to be set before GetParams runs,
 * because an unset one goes out as 0.
 */
#include "game/net/messages/home_battle/BattleResultChoiceRequest.h"

#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BattleResultChoiceRequest::BattleResultChoiceRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BattleResultChoiceRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kChoiceValue, firstValue).Int(ProtocolKeys::kKind, kind).Done();
}

}  // namespace game
