/*
 * Writes the mode, the slot number under the layout number key, and the list if the optional holds
 * one. An empty list is still sent; the caller must reset the optional to leave the key out.
 */
#include "game/net/messages/base/BaseLayoutSlotSaveRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/base/LayoutSaveRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BaseLayoutSlotSaveRequest::BaseLayoutSlotSaveRequest(ServerRequestCallbackPtr callback)
    : LayoutSaveRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BaseLayoutSlotSaveRequest::GetParams() {
  ParamWriter w;
  w.Int(ProtocolKeys::kMode, mode).Int(ProtocolKeys::kLayoutNumber, slotNumber);
  if (placements) w.Value(ProtocolKeys::kPlacements3, PlacementList(*placements));
  return w.Done();
}

}  // namespace game
