/*
 * Turns base layout placements into a wire list and back under the same three keys, so a list
 * written by one function has the form the other reads.
 */
#include "game/net/messages/base/LayoutPlacement.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

JsonData PlacementList(const std::vector<LayoutPlacement>& placements) {
  JsonList list;
  for (const LayoutPlacement& p : placements) {
    list.push_back(*ParamWriter()
                        .Int(ProtocolKeys::kBuildingId, p.objectId)
                        .Int(ProtocolKeys::kPositionX, p.x)
                        .Int(ProtocolKeys::kPositionY, p.y)
                        .Done());
  }
  return JsonData(std::move(list));
}

bool ReadPlacements(const JsonList& list, ReplyReader& r, std::vector<LayoutPlacement>& out) {
  for (const JsonData& element : list) {
    // The placement is appended before its element is examined, so positions stay aligned: object,
    // number, object added to an empty vector gives three placements, the middle one all zero.
    LayoutPlacement& placement = out.emplace_back();
    const JsonObject* object = element.If<JsonObject>();
    if (object == nullptr) continue;
    if (!(r.Int(*object, ProtocolKeys::kBuildingId, placement.objectId) &&
          r.Int(*object, ProtocolKeys::kPositionX, placement.x) &&
          r.Int(*object, ProtocolKeys::kPositionY, placement.y))) {
      return false;
    }
  }
  return true;
}

}  // namespace game
