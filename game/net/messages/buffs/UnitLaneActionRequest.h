#pragma once
// Command 360013: one action on a unit type and its upgrade lane (1, 2 or 3), both sent as decimal texts. The
// reply is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class UnitLaneActionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360013;

  explicit UnitLaneActionRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  int32_t unitType = 0;
  int32_t lane = 0;
};

}  // namespace game
