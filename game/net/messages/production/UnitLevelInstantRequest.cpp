/*
 * Sends the unit type as decimal text and the premium amount as a number, so type 7 for 50 gives
 * "7" and 50. No lane is sent, which is why TypeAndLane is not used.
 */
#include "game/net/messages/production/UnitLevelInstantRequest.h"

#include <array>

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

UnitLevelInstantRequest::UnitLevelInstantRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitLevelInstantRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kUnitType, unitType)
      .Int(ProtocolKeys::kPremium, premiumAmount)
      .Done();
}

}  // namespace game
