/*
 * Sends a unit type, written with IntText, and the premium amount, written with Int; no lane goes
 * with them. Reading the reply is left to WalletReplyRequest.
 */
#include "game/net/messages/UnitLevelInstantRequest.h"

#include <array>

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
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
