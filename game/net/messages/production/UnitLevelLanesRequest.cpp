/*
 * Reads up to three lanes of a reply object, each into its own pair of unit and start fields.
 * Nothing is reset first, so a lane that is absent or not an object keeps the values it had.
 */
#include "game/net/messages/production/UnitLevelLanesRequest.h"

#include <array>

#include "game/net/ReplyReader.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

UnitLevelLanesRequest::UnitLevelLanesRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool UnitLevelLanesRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  // The three arrays run in parallel: index i must mean the same lane in each.
  const std::array<std::string_view, 3> keys = {ProtocolKeys::kLane1, ProtocolKeys::kLane2, ProtocolKeys::kLane3};
  const std::array<int32_t*, 3> units = {&lane1Unit, &lane2Unit, &lane3Unit};
  const std::array<int64_t*, 3> starts = {&lane1Start, &lane2Start, &lane3Start};
  ReplyReader r;
  for (size_t i = 0; i < keys.size(); ++i) {
    const JsonData* lane = p->find(keys[i]);
    if (lane == nullptr || !lane->IsObject()) continue;
    const JsonObject& l = lane->Get<JsonObject>();
    // The unit type is stored before the start is read, so a lane with only unit type 7 fails but
    // leaves 7 in its field.
    if (!(r.IntText(l, ProtocolKeys::kUnitType, *units[i]) && r.LongText(l, ProtocolKeys::kStart, *starts[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace game
