/*
 * Sends the building id as its one parameter. With no ReadReply of its own, it takes no values
 * from the answer.
 */
#include "game/net/messages/base/BuildingWorkDoneRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingWorkDoneRequest::BuildingWorkDoneRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingWorkDoneRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kBuildingId, buildingId).Done();
}

}  // namespace game
