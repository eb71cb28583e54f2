/*
 * Packs the moves into one list of objects, in the order of `moves`, and sends it under a single
 * key. Without moves the key is still sent, with an empty list.
 */
#include "game/net/messages/base/BuildingGroupMoveRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingGroupMoveRequest::BuildingGroupMoveRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingGroupMoveRequest::GetParams() {
  JsonList list;
  list.reserve(moves.size());
  for (const BuildingMove& move : moves) {
    // Done yields an optional, so it is dereferenced to store the object itself.
    list.push_back(*ParamWriter()
                        .Int(ProtocolKeys::kBuildingId, move.buildingId)
                        .Int(ProtocolKeys::kGridX, move.gridX)
                        .Int(ProtocolKeys::kGridY, move.gridY)
                        .Done());
  }
  return ParamWriter().Value(ProtocolKeys::kMoves, JsonData(std::move(list))).Done();
}

}  // namespace game
