/*
 * Writes the placement lists of three save commands, which share one reply reader in their base
 * class. The commands differ in their number and in which lists they send under which key.
 */
#include "game/net/messages/LayoutSaveRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

bool LayoutSaveRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // A reply without an object still counts as good and leaves status untouched.
  if (p == nullptr) return true;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional);
}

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

BaseLayoutSlotSaveRequest::BaseLayoutSlotSaveRequest(ServerRequestCallbackPtr callback)
    : LayoutSaveRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BaseLayoutSlotSaveRequest::GetParams() {
  ParamWriter w;
  // The slot number travels under the layout number key.
  w.Int(ProtocolKeys::kMode, mode).Int(ProtocolKeys::kLayoutNumber, slotNumber);
  // The field starts as an empty list, not as none, so the key is left out only when the caller
  // resets it. The list goes under the third placement key, while the part save uses the first.
  if (placements) w.Value(ProtocolKeys::kPlacements3, PlacementList(*placements));
  return w.Done();
}

}  // namespace game
