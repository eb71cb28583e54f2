/*
 * Writes the building id and the premium amount as plain numbers, so unset fields go out as 0.
 * Reading the reply is left to the wallet base class.
 */
#include "game/net/messages/base/BuildingInstantUpgradeRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingInstantUpgradeRequest::BuildingInstantUpgradeRequest(ServerRequestCallbackPtr callback)
    : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingInstantUpgradeRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kBuildingId, buildingId).Int(ProtocolKeys::kPremium, premiumAmount).Done();
}

}  // namespace game
