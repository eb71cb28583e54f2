#pragma once
// Squad presets, a mode slot's building layout and one client setting
// (commands 140041 to 140045).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/base/BuildingGroupMoveRequest.h"
#include "game/net/messages/UnitCountRecord.h"

namespace game {

// 140043: selects a preset. The reply is not read.
class SquadPresetSelectRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140043;
  explicit SquadPresetSelectRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::string userId;
  int32_t presetId = 0;
};

}  // namespace game
