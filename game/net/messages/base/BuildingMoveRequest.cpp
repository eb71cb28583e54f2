/*
 * Writes the building id and the target cell as three numbers. It has no ReadReply of its own, so
 * whatever the server returns leaves these fields unchanged.
 */
#include "game/net/messages/base/BuildingMoveRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingMoveRequest::BuildingMoveRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingMoveRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kBuildingId, buildingId)
      .Int(ProtocolKeys::kGridX, gridX)
      .Int(ProtocolKeys::kGridY, gridY)
      .Done();
}

}  // namespace game
