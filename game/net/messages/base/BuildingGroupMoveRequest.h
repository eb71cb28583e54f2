#pragma once
// Command 140019: moves several buildings at once, each entry with the roles
// of the single move (command 140011). The reply is not read.

#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

struct BuildingMove {
  int32_t buildingId = 0;
  int32_t gridX = 0;
  int32_t gridY = 0;
};

class BuildingGroupMoveRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140019;

  explicit BuildingGroupMoveRequest(ServerRequestCallbackPtr callback);

  // moves: a list of {building id, grid x, grid y} (numbers), in list order.
  std::optional<JsonData> GetParams() override;

  std::vector<BuildingMove> moves;
};

}  // namespace game
