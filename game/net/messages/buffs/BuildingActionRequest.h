#pragma once
// Command 360012: one action on a placed building of the player's base, named by the building's data id. The
// reply is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BuildingActionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360012;

  explicit BuildingActionRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  int32_t dataId = 0;
};

}  // namespace game
