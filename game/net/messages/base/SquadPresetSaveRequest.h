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

// 140042: saves a preset; only the unit ids travel. Result 1 means saved.
class SquadPresetSaveRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140042;
  explicit SquadPresetSaveRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  int32_t presetId = 0;
  std::vector<UnitCountRecord> units;
  int32_t result = 0;
};

}  // namespace game
