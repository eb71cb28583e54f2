/*
 * Derives the kind from the building's level and writes it before the id: level 0 gives 1, any
 * other level, such as 3, gives 2.
 */
#include "game/net/messages/base/BuildingWorkCancelRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingWorkCancelRequest::BuildingWorkCancelRequest(ServerRequestCallbackPtr callback)
    : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingWorkCancelRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kKind, buildingLevel == 0 ? 1 : 2)
      .Int(ProtocolKeys::kBuildingId, buildingId)
      .Done();
}

}  // namespace game
