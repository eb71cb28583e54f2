/*
 * Turns isNew into kind 1 or 2 and writes it ahead of four more numbers. Both kinds send the same
 * keys, so an upgrade also carries its grid values, 0 if unset.
 */
#include "game/net/messages/base/BuildingWorkStartRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingWorkStartRequest::BuildingWorkStartRequest(ServerRequestCallbackPtr callback)
    : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingWorkStartRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kKind, isNew ? 1 : 2)
      .Int(ProtocolKeys::kBuildingId, buildingId)
      .Int(ProtocolKeys::kTypeId, typeId)
      .Int(ProtocolKeys::kGridX, gridX)
      .Int(ProtocolKeys::kGridY, gridY)
      .Done();
}

}  // namespace game
