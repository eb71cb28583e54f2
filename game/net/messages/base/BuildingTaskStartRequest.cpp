/*
 * Sends only the building id, so no start time travels with the request. Reading the reply is left
 * to the wallet base class.
 */
#include "game/net/messages/base/BuildingTaskStartRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingTaskStartRequest::BuildingTaskStartRequest(ServerRequestCallbackPtr callback)
    : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingTaskStartRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kBuildingId, buildingId).Done();
}

}  // namespace game
