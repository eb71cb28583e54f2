/*
 * Sends the building id, the premium amount and the further value as numbers. The inherited
 * sentWallet members stay out of the parameters, and the wallet base reads the reply.
 */
#include "game/net/messages/base/BuildingFinishNowRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingFinishNowRequest::BuildingFinishNowRequest(ServerRequestCallbackPtr callback)
    : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingFinishNowRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kBuildingId, buildingId)
      .Int(ProtocolKeys::kPremium, premiumAmount)
      .Int(ProtocolKeys::kExtraValue, extraValue)
      .Done();
}

}  // namespace game
