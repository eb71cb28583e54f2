/*
 * Sends one placement list under the first list key together with the layout number. An empty list
 * is still written as [], and the reply is left to the LayoutSaveRequest base.
 */
#include "game/net/messages/base/BaseLayoutPartSaveRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/base/LayoutSaveRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BaseLayoutPartSaveRequest::BaseLayoutPartSaveRequest(ServerRequestCallbackPtr callback)
    : LayoutSaveRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BaseLayoutPartSaveRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kLayoutNumber, layoutNumber)
      .Value(ProtocolKeys::kPlacements1, PlacementList(placements))
      .Done();
}

}  // namespace game
