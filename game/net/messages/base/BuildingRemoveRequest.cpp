/*
 * Sends the building id as its only parameter, since the id alone names the object. The wallet
 * base class reads the reply.
 */
#include "game/net/messages/base/BuildingRemoveRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingRemoveRequest::BuildingRemoveRequest(ServerRequestCallbackPtr callback)
    : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingRemoveRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kBuildingId, buildingId).Done();
}

}  // namespace game
