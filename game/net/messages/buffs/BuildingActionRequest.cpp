#include "game/net/messages/buffs/BuildingActionRequest.h"

#include "game/net/keys/BuffKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingActionRequest::BuildingActionRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingActionRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kDataId, dataId).Done();
}

}  // namespace game
