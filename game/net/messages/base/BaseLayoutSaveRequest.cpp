/*
 * Writes the layout number and then three lists, each under its own key. Empty lists are written
 * too, so a caller that fills only placements2 sends [] for the other two.
 */
#include "game/net/messages/base/BaseLayoutSaveRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/base/LayoutSaveRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BaseLayoutSaveRequest::BaseLayoutSaveRequest(ServerRequestCallbackPtr callback)
    : LayoutSaveRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BaseLayoutSaveRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kLayoutNumber, layoutNumber)
      .Value(ProtocolKeys::kPlacements1, PlacementList(placements1))
      .Value(ProtocolKeys::kPlacements2, PlacementList(placements2))
      .Value(ProtocolKeys::kPlacements3, PlacementList(placements3))
      .Done();
}

}  // namespace game
