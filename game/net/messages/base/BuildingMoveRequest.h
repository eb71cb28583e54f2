#pragma once
// Command 140011: moves a placed building to another cell. The reply is not
// read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BuildingMoveRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140011;

  explicit BuildingMoveRequest(ServerRequestCallbackPtr callback);

  // building id, grid x, grid y (numbers).
  std::optional<JsonData> GetParams() override;

  int32_t buildingId = 0;
  int32_t gridX = 0;
  int32_t gridY = 0;
};

}  // namespace game
