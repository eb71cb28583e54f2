/*
 * Sends the building id and premium amount as numbers and the unit counts as an object of texts
 * made by CountTexts, so unit 3 with count 2 becomes {"3":"2"}. The parameters are a plain object,
 * not wrapped in a list as UnitProductionRequest does.
 */
#include "game/net/messages/production/UnitProductionFinishNowRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/production/CountTexts.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

UnitProductionFinishNowRequest::UnitProductionFinishNowRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitProductionFinishNowRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kBuildingId, buildingId)
      .Int(ProtocolKeys::kPremium, premiumAmount)
      .Value(ProtocolKeys::kUnitCounts, CountTexts(unitCounts))
      .Done();
}

}  // namespace game
