/*
 * Sends the pair from TypeAndLane followed by the premium amount, which goes as a number and not
 * as text: type 2, lane 1 and premium 5 give "2", "1" and 5.
 */
#include "game/net/messages/production/UnitLevelFinishNowRequest.h"

#include <array>

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/production/TypeAndLane.h"

namespace game {

UnitLevelFinishNowRequest::UnitLevelFinishNowRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitLevelFinishNowRequest::GetParams() {
  return TypeAndLane(unitType, lane).Int(ProtocolKeys::kPremium, premiumAmount).Done();
}

}  // namespace game
