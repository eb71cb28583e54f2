/*
 * Fills the parameter object for one lane action; the caller sets unitType and lane before
 * GetParams runs, since both otherwise go out as 0.
 */
#include "game/net/messages/buffs/UnitLaneActionRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

UnitLaneActionRequest::UnitLaneActionRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitLaneActionRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kTypeId, unitType).IntText(ProtocolKeys::kLane, lane).Done();
}

}  // namespace game
