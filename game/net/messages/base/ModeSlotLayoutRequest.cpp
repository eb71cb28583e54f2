/*
 * Sends a mode, a layout slot and, when set, the building positions of that slot, then reads one
 * optional result. Mode and slot travel as decimal text, but the ids and grid positions inside the
 * list travel as numbers.
 */
#include "game/net/messages/base/ModeSlotLayoutRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ModeSlotLayoutRequest::ModeSlotLayoutRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ModeSlotLayoutRequest::GetParams() {
  ParamWriter params;
  params.IntText(ProtocolKeys::kMode, mode).IntText(ProtocolKeys::kLayoutSlot, layoutSlot);
  // Unset and empty differ: an unset optional leaves the key out, while the default empty vector
  // sends an empty list.
  if (positions) {
    JsonList list;
    list.reserve(positions->size());
    // The keys of the single move (140011).
    for (const BuildingMove& m : *positions) {
      list.push_back(*ParamWriter()
                          .Int(ProtocolKeys::kBuildingId, m.buildingId)
                          .Int(ProtocolKeys::kGridX, m.gridX)
                          .Int(ProtocolKeys::kGridY, m.gridY)
                          .Done());
    }
    params.Value(ProtocolKeys::kPositions, JsonData(std::move(list)));
  }
  return params.Done();
}

bool ModeSlotLayoutRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  // The result may be a number or a decimal text, so -2 and "-3" both read; "x" fails.
  return r.Int(*p, ProtocolKeys::kResult, result, KeyUse::Optional);
}

}  // namespace game
