#pragma once
// Command 140008: reports that a building's work time has run out. The reply
// is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BuildingWorkDoneRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140008;

  explicit BuildingWorkDoneRequest(ServerRequestCallbackPtr callback);

  // building id (a number).
  std::optional<JsonData> GetParams() override;

  int32_t buildingId = 0;
};

}  // namespace game
