/*
 * Writes the building ids as a JSON list beside the premium amount in one object; reading the
 * reply is left to WalletCheckRequest, so only the request side is set here.
 */
#include "game/net/messages/base/GroupUpgradePremiumRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

GroupUpgradePremiumRequest::GroupUpgradePremiumRequest(ServerRequestCallbackPtr callback)
    : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> GroupUpgradePremiumRequest::GetParams() {
  return ParamWriter()
      .Value(ProtocolKeys::kBuildingIds, JsonData(ParamWriter::IntList(buildingIds)))
      .Int(ProtocolKeys::kPremium, premiumAmount)
      .Done();
}

}  // namespace game
