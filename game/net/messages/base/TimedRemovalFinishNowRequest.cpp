/*
 * Sends a building id and a premium amount as numbers, taking the id field and the reply handling
 * from the base class.
 */
#include "game/net/messages/base/TimedRemovalFinishNowRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

TimedRemovalFinishNowRequest::TimedRemovalFinishNowRequest(ServerRequestCallbackPtr callback)
    : BuildingWorkCompleteRequest(std::move(callback)) {
  // The base constructor has already run, so this is the command that stands.
  command = kCommand;
}

std::optional<JsonData> TimedRemovalFinishNowRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kBuildingId, buildingId)
      .Int(ProtocolKeys::kPremium, premiumAmount)
      .Done();
}

}  // namespace game
